#pragma once
// The selected elements of one document, in the order they were selected.
// It refers to elements owned by the drawing. For two or more elements it
// keeps a frame (a tracker without handles) around all of them; it draws the
// handles, sets the cursor, hit-tests and drags the selection, and moves or
// resizes every selected element by a keyboard step.

#include "model/SvgList.h"
#include "model/SvgSelection.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <memory>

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

    // The element array as an object array (the clipboard's stream).
    void Serialize(CArchive& ar) override;

    void SetDrawing(CSvgDocument* drawing) { m_pDrawing = drawing; }
    CSvgDocument* GetDrawing() const { return m_pDrawing; }

    // CSvgSelection
    bool HitTest(int x, int y) const override;
    CSvgElement* GetFirst() const override;
    void Add(CSvgElement* element) override { AddElement(element); }
    void RemoveAll() override { RemoveAllQuiet(); }
    void InvalidateArea(CWnd* wnd) override;
    void DrawHandles(CDC* dc) override;

    bool AddElement(CSvgElement* element);
    void Remove(CSvgElement* element);
    int IndexOf(const CSvgElement* element) const { return m_elements.IndexOf(element); }
    int GetCount() const { return m_elements.GetSize(); }
    CSvgElement* GetAt(int i) const { return m_elements.GetAt(i); }
    const CSvgList& GetList() const { return m_elements; }

    void Clear(CWnd* wnd);
    void RemoveAllQuiet();
    CRect RecomputeBounds();
    CRect GetBounds() const;
    void Redraw(CWnd* wnd);
    bool SetCursor(CWnd* wnd, int hitTest);
    bool Track(CWnd* wnd, int x, int y, int snap);
    bool MoveBy(CWnd* wnd, int dx, int dy, bool moveFrame);
    bool ResizeBy(CWnd* wnd, int dx, int dy, bool moveFrame);
    void ReattachConnectors(CWnd* wnd);

    bool HasText() const;
    CSvgShapeText* FindText() const;
    bool IsBold() const;
    bool IsItalic() const;
    bool IsUnderline() const;
    int GetJustification() const;
    int GetVerticalAlignment() const;

private:
    CSvgList m_elements;
    std::unique_ptr<CShapeTracker> m_pFrame;
    CSvgDocument* m_pDrawing { nullptr };
};
