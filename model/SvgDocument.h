#pragma once
// The drawing: its elements in painting order (which it owns), background
// colour, extent and complete SVG text, and the list-level operations the
// editing code uses. Every change it makes to its list is reported to its
// change sink (when it has one) as the area of the element concerned.

#include "model/SpatialIndex.h"
#include "model/SvgBlockWriter.h"
#include "model/SvgList.h"
#include "model/SvgSelection.h"
#include "platform/DC.h"
#include "platform/Geometry.h"
#include "platform/ChangeNotice.h"
#include "platform/Object.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

class CSvgElement;

class CSvgDocument : public CObject {
    DECLARE_SERIAL(CSvgDocument)
public:
    static constexpr COLORREF kDefaultBackground = 0x00F0FFFF;

    CSvgDocument() = default;
    ~CSvgDocument() override;
    CSvgDocument(const CSvgDocument&) = delete;
    CSvgDocument& operator=(const CSvgDocument&) = delete;

    void Store(CArchive& ar) const override;
    void Load(CArchive& ar) override;

    // The elements, to read; every change of the list goes through the
    // drawing, which keeps its index and order and reports the change.
    const CSvgList& GetList() const { return m_list; }
    int GetCount() const { return m_list.GetSize(); }
    CSvgElement* GetAt(int index) const { return m_list.GetAt(index); }
    // Takes ownership and returns the element (null for null).
    CSvgElement* Add(std::unique_ptr<CSvgElement> element);
    // Takes every element of the list, in its order.
    void AddAll(CSvgList list);
    void Reserve(int count) { m_list.Reserve(count); }
    CSvgElement* InsertAt(int index, std::unique_ptr<CSvgElement> element);
    // Takes the element out and hands it to the caller (null for one not
    // in the drawing).
    std::unique_ptr<CSvgElement> Remove(CSvgElement* element);
    int IndexOf(const CSvgElement* element) const { return m_list.IndexOf(element); }
    // Takes several elements out in one pass and hands them to the caller,
    // in the order given.
    std::vector<std::unique_ptr<CSvgElement>> RemoveElements(const std::vector<CSvgElement*>& elements);
    // Takes every element out, in order, and hands them to the caller.
    std::vector<std::unique_ptr<CSvgElement>> RemoveAll();
    void BringElementToFront(CSvgElement* element);
    void SendElementToBack(CSvgElement* element);
    void DeleteAll();
    bool Contains(const CSvgElement* element) const { return m_index.Contains(element); }
    // Makes the spatial index whole now (after a drawing was read its first
    // query looks at every element instead), so that later queries are fast.
    void PrepareIndex() { m_index.Prepare(); }

    // The elements that can paint into any of areas (drawing units), each
    // once, bottom first: what a repaint of those areas draws. A few more
    // may come along (those near the areas).
    // (Not const: elements changed since the last query are entered into
    // the index first.)
    std::vector<CSvgElement*> ElementsMeeting(const std::vector<CRect>& areas);

    // The topmost element under (x, y) other than the first selected one;
    // the second form skips the element given instead.
    CSvgElement* ElementAt(int x, int y) const;
    CSvgElement* ElementAt(int x, int y, const CSvgElement* skipped) const;
    bool SelectAt(int x, int y);
    int SelectInRect(const CRect& rect);
    void Draw(CDC* dc);
    // After moved was moved or resized: every connector attached to it
    // follows it. Only moved's dependents are visited, not the whole list;
    // a connector held outside the drawing (by the undo store) follows too,
    // so it comes back in its right place.
    void ReattachConnectors(CSvgElement* moved);

    // Where the drawing reports its changes (not owned; none when null).
    void SetChangeSink(CChangeSink* sink) { m_pChanges = sink; }
    CChangeSink* GetChangeSink() const { return m_pChanges; }
    // Reports the area element paints now as changed: called before and
    // after every change of an element of the drawing (a move, a new
    // colour), so that the views repaint both places and the spatial index
    // follows the element.
    void NoteElement(CSvgElement& element);

    COLORREF GetBackgroundColor() const { return m_background; }
    void SetBackgroundColor(COLORREF colour);
    void SetSelection(CSvgSelection* selection) { m_pSelection = selection; }
    CSvgSelection* GetSelection() const { return m_pSelection; }

    void ComputeExtent();
    CSize GetExtent() const { return m_extent; }
    std::string GetSvgHeader();
    std::string GetSvg();
    // Hands the same text as GetSvg to sink a block at a time as it is
    // made, the header first (the extent is worked out before), so that
    // an export to a file never holds the whole text.
    void WriteSvg(const SvgBlockSink& sink, const SvgBlockOptions& options = {});
    // Appends the SVG text of the elements only, in list order.
    void AppendSvgElements(std::string& out);

    // Reads a drawing file; archive and file errors propagate and leave this
    // drawing as it was.
    void LoadFile(const std::string& path);
    // Writes the drawing file atomically.
    void SaveFile(const std::string& path) const;
    std::vector<std::uint8_t> ToBytes() const;

private:
    // Appends the elements' SVG text and returns the drawing's extent.
    CSize AppendElementsGatheringExtent(std::string& out);

    COLORREF m_background { kDefaultBackground };
    // As last computed; a new drawing is empty.
    CSize m_extent { 4096, 4096 };
    CSvgList m_list;
    // After the list changed in more than one place: every element again
    // in the index and in order.
    void Reindex();
    // An order key for an element just put at index.
    void OrderInserted(int index);

    CSvgSelection* m_pSelection { nullptr };
    CChangeSink* m_pChanges { nullptr };
    CSpatialIndex m_index;
};

// Reports element's area to sink (nothing for a null sink or element).
void NoteElementArea(CChangeSink* sink, const CSvgElement* element);

// The extent the SVG header names for these elements: their far edges plus
// the margins they leave at the left and top, at least 10 each; 4096 square
// when there are none.
CSize SvgExtentOf(std::span<CSvgElement* const> elements);
CSize SvgExtentOf(const std::vector<std::unique_ptr<CSvgElement>>& elements);

// The SVG envelope around a body of element text for an extent.
void AppendSvgEnvelopeStart(std::string& out, CSize extent);
void AppendSvgEnvelopeEnd(std::string& out);
