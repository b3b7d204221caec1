#pragma once
// Where the elements of a drawing can paint: a grid of square cells over
// the canvas, each listing the elements that can paint into it, so that a
// repaint of part of a view visits the elements there instead of the whole
// drawing. An element is entered by its paint areas (a long line by the
// chain of small areas along it, not by the box around it). Coordinates
// beyond the grid fall into its border cells; an element covering very
// many cells is kept in a list of its own that every query returns.
//
// Entering is lazy: the drawing marks an element whose geometry changed,
// and the marked ones are entered again before the next query, so that a
// change of a thousand elements costs one pass.

#include "platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

class CSvgElement;

class CSpatialIndex {
public:
    static constexpr int kCellSize = 64;
    static constexpr int kCells = 64; // per side: the 4096 canvas
    // Elements covering more cells than this are kept apart.
    static constexpr std::size_t kMaxCellsPerElement = 256;

    void Clear();
    bool Contains(const CSvgElement* element) const;
    int GetCount() const { return m_nCount; }

    // A new element, entered at the next query.
    void Add(CSvgElement* element);
    // Every element of a drawing just read, in place of what was here; all
    // are entered at the next query.
    void Rebuild(const std::vector<std::unique_ptr<CSvgElement>>& elements);
    void Remove(CSvgElement* element);
    // The element's geometry changed: it is entered again at the next
    // query. Nothing for an element not in the index.
    void MarkChanged(CSvgElement* element);

    // Appends every element that can paint into one of areas, and some
    // near them, each once, in no particular order. The first query after
    // Rebuild looks at every element's paint bounds instead of entering
    // them all, so that a drawing just read is painted without waiting for
    // its index; Prepare or the next query enters them.
    void Query(const std::vector<CRect>& areas, std::vector<CSvgElement*>& out);
    // Enters what waits to be entered now (at a quiet moment), so that the
    // next query need not.
    void Prepare() { EnterChanged(); }

private:
    struct Entry {
        CSvgElement* element { nullptr };
        std::vector<std::int32_t> cells; // the cells it is listed in
        bool big { false };
        bool changed { true };
    };
    struct CellEntry {
        CSvgElement* element;
        std::int32_t slot;
    };

    void Enter(std::int32_t slot);
    void Unlink(std::int32_t slot);
    void EnterChanged();

    std::vector<std::vector<CellEntry>> m_cells { static_cast<std::size_t>(kCells * kCells) };
    std::vector<std::int32_t> m_big;
    std::vector<Entry> m_entries;
    std::vector<std::int32_t> m_freeSlots;
    std::vector<std::int32_t> m_changed;
    // Every slot waits to be entered (after Rebuild).
    bool m_bAllChanged { false };
    // Whether a query was answered by looking at every element since Rebuild.
    bool m_bScannedOnce { false };
    // The query each slot was last reported in, so that an element in
    // several of the cells met is reported once.
    std::vector<std::uint32_t> m_reported;
    std::uint32_t m_nQuery { 0 };
    int m_nCount { 0 };
};
