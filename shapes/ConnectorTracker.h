#pragma once
// The tracker of a connector: like the line tracker, but only its two ends
// can be dragged (the connector does not move by its body), and a dragged
// end snaps to the nearest connection point of the element under the
// pointer, which is highlighted meanwhile. After the drag the caller
// attaches the dragged end to GetTarget() at GetPointIndex(), or frees it
// when there is no target; after a cancel it leaves the attachment alone.

#include "shapes/LineTracker.h"
#include "shapes/ConnectionPoints.h"

class CSvgDocument;
class CSvgElement;

class CConnectorTracker : public CLineTracker {
public:
    // drawing is searched for targets (none when null). self, the element
    // being tracked, is never its own target; without it the drawing's
    // first selected element is skipped instead.
    explicit CConnectorTracker(CSvgDocument* drawing = nullptr, const CSvgElement* self = nullptr)
        : m_pDrawing(drawing), m_pSelf(self)
    {
    }
    CConnectorTracker(CPoint p1, CPoint p2) : CLineTracker(p1, p2) { }

    // The connector cursor over the two end handles only.
    bool SetCursor(CWnd* wnd, int hitTest) override;
    // Only a press on an end handle starts a drag (of that end).
    bool Track(CWnd* wnd, int x, int y, int snap) override;
    // Round handles at both ends, while no drag runs.
    void DrawHandles(CDC* dc) override;
    // The dragged end goes to the snapped pointer, or onto the target's
    // connection point nearest to it.
    void MoveHandleTo(CDC* dc, int handle, int px, int py) override;
    bool TrackLoop(int handle, CWnd* wnd, int x, int y) override;

    // The end dragged last: 0 the first point, 1 the second.
    int GetDraggedEnd() const { return m_nEnd; }
    // The element the dragged end was released over, or null.
    CSvgElement* GetTarget() const { return m_pTarget; }
    // The index of the target's connection point the end sits on, or -1.
    int GetPointIndex() const { return m_nPointIndex; }
    const CPointList& GetTargetPoints() const { return m_targetPoints; }

protected:
    void OnTrackTo(CDC* dc, CPoint p) override;
    void OnEndTrack(CDC* dc, bool cancelled) override;

private:
    CSvgElement* FindTarget(CPoint p) const;
    void ShowHighlight(CDC* dc);
    void HideHighlight(CDC* dc);
    void DrawHighlight(CDC* dc);

    CSvgDocument* m_pDrawing { nullptr };
    const CSvgElement* m_pSelf { nullptr };
    CSvgElement* m_pTarget { nullptr };
    CPointList m_targetPoints;
    int m_nEnd { 0 };
    int m_nPointIndex { -1 };
    bool m_bHighlightShown { false };
};
