#pragma once
// The selected elements of one document, in the order they were selected.
// It refers to elements owned by the drawing. For two or more elements it
// keeps a frame (a tracker without handles) around all of them; it draws the
// handles, gives the cursor, hit-tests and drags the selection, and moves or
// resizes every selected element by a keyboard step. It reports changes of
// what is selected, and of the elements it moves, to its change sink.

#include "model/SvgElementRefs.h"
#include "model/SvgSelection.h"
#include "editing/SelectionDrag.h"
#include "platform/ChangeNotice.h"
#include "platform/Cursor.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <memory>
#include <optional>
#include <vector>

class CSvgDocument;
class CSvgElement;
class CSvgShapeText;
class CShapeTracker;

class CSvgSelectionList : public CSvgSelection, public CObject {
    DECLARE_SERIAL(CSvgSelectionList)
public:
    CSvgSelectionList();
    ~CSvgSelectionList() override;
    CSvgSelectionList(const CSvgSelectionList&) = delete;
    CSvgSelectionList& operator=(const CSvgSelectionList&) = delete;

    // Writes the selected elements as an element list (the clipboard's
    // stream); the stream is read back into an owning list (CSvgList), so
    // a selection is never read.
    void Store(CArchive& ar) const override;
    void Load(CArchive& ar) override;

    void SetDrawing(CSvgDocument* drawing) { m_pDrawing = drawing; }
    CSvgDocument* GetDrawing() const { return m_pDrawing; }
    // Where changes of the selection are reported (not owned; may be null).
    void SetChangeSink(CChangeSink* sink) { m_pChanges = sink; }

    // CSvgSelection
    bool HitTest(int x, int y) const override;
    CSvgElement* GetFirst() const override;
    void Add(CSvgElement* element) override { AddElement(element); }
    void RemoveAll() override { RemoveAllQuiet(); }
    void DrawHandles(CDC* dc) const override;

    bool AddElement(CSvgElement* element);
    // Adds several with one notice of the change (Select All).
    void AddElements(const std::vector<CSvgElement*>& elements);
    void Remove(CSvgElement* element);
    int IndexOf(const CSvgElement* element) const { return m_elements.IndexOf(element); }
    int GetCount() const { return m_elements.GetSize(); }
    CSvgElement* GetAt(int i) const { return m_elements.GetAt(i); }
    const CSvgElementRefs& GetList() const { return m_elements; }

    // Empties the selection and its bounds.
    void Clear();
    // Empties the selection and leaves the bounds for RecomputeBounds.
    void RemoveAllQuiet();
    CRect RecomputeBounds();
    CRect GetBounds() const;
    // The area the handles cover (drawing units): each element's tracker
    // area, and the frame.
    CRect GetHandlesBounds() const;
    // The cursor of the handle or body under (x, y); none elsewhere.
    std::optional<CursorShape> GetCursor(int x, int y) const;
    // Starts a drag of the selection from a press at (x, y): a single
    // element is brought to the front and tracked by its kind, several move
    // with their frame. Null when the press starts no drag.
    std::unique_ptr<CSelectionDrag> BeginTrack(int x, int y, int snap);
    bool MoveBy(int dx, int dy, bool moveFrame);
    bool ResizeBy(int dx, int dy, bool moveFrame);
    void ReattachConnectors();

    bool HasText() const;
    CSvgShapeText* FindText() const;
    bool IsBold() const;
    bool IsItalic() const;
    bool IsUnderline() const;
    int GetJustification() const;
    int GetVerticalAlignment() const;

private:
    void NoteSelectionChanged() const;
    void NoteElement(CSvgElement& element) const;

    CSvgElementRefs m_elements;
    std::unique_ptr<CShapeTracker> m_pFrame;
    CSvgDocument* m_pDrawing { nullptr };
    CChangeSink* m_pChanges { nullptr };
};
