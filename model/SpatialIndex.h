#pragma once
// Where the elements of a drawing can paint: a grid of square cells over
// the canvas, each listing the elements whose paint bounds meet it, so that
// a repaint of part of a view, or a hit test, visits the elements there
// instead of the whole drawing. Coordinates beyond the grid fall into its
// border cells; an element covering very many cells is kept in a list of
// its own that every query returns.
//
// The index holds the bounds each element had when it was entered; whoever
// changes an element's geometry enters it again (the drawing does, on the
// change notices it is given).

#include "platform/Geometry.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class CSvgElement;

class CSpatialIndex {
public:
    static constexpr int kCellSize = 64;
    static constexpr int kCells = 64; // per side: the 4096 canvas
    // Elements covering more cells than this are kept apart.
    static constexpr std::int64_t kMaxCellsPerElement = 256;

    void Clear();
    bool Contains(const CSvgElement* element) const { return m_entries.count(element) != 0; }
    int GetCount() const { return static_cast<int>(m_entries.size()); }

    // Enters element with bounds, or moves it there.
    void Insert(CSvgElement* element, const CRect& bounds);
    void Remove(const CSvgElement* element);

    // Appends every element whose bounds meet area, each once, in no
    // particular order.
    void Query(const CRect& area, std::vector<CSvgElement*>& out) const;

private:
    struct Entry {
        CRect bounds;
        bool big { false };
    };
    struct CellRange {
        int left, top, right, bottom; // inclusive
        std::int64_t Count() const { return std::int64_t { right - left + 1 } * (bottom - top + 1); }
    };
    static CellRange CellsOf(const CRect& bounds);
    // An element in a cell, with the first cell of its range: a query
    // reports it only in the first of its cells the query meets, so each
    // element once without a search.
    struct CellEntry {
        CSvgElement* element;
        std::int16_t left;
        std::int16_t top;
    };
    std::vector<CellEntry>& Cell(int x, int y) { return m_cells[static_cast<std::size_t>(y * kCells + x)]; }
    const std::vector<CellEntry>& Cell(int x, int y) const { return m_cells[static_cast<std::size_t>(y * kCells + x)]; }
    void Unlink(const CSvgElement* element, const Entry& entry);

    std::vector<std::vector<CellEntry>> m_cells { static_cast<std::size_t>(kCells * kCells) };
    std::vector<CSvgElement*> m_big;
    std::unordered_map<const CSvgElement*, Entry> m_entries;
};
