#pragma once
// The tracker of a connector: like the line tracker, but only its two ends
// can be dragged (the connector does not move by its body), and a dragged
// end snaps to the nearest connection point of the element under the
// pointer, which is highlighted meanwhile (its outline and the crosses of
// its points, on the view's overlay). After the drag the caller attaches
// the dragged end to GetTarget() at GetPointIndex(), or frees it when there
// is no target; after a cancel it leaves the attachment alone.

#include "shapes/ConnectionPoints.h"
#include "shapes/LineTracker.h"

class CSvgDocument;
class CSvgElement;

// How near (in drawing units, each way) a connector's end must come to a
// connection point to take it from outside its element's box: the box's
// right and bottom edges lie outside it, and their points are pressed from
// just beside them too.
inline constexpr int kConnectionPointReach = 3;

// The element a connector's end at p goes to: the topmost one under p other
// than skipped, else the topmost one with a connection point within
// kConnectionPointReach of p; null when there is none.
CSvgElement* FindConnectionTarget(const CSvgDocument& drawing, CPoint p, const CSvgElement* skipped);

// The highlight of the element a connector's end goes to: its outline, the
// crosses of its connection points and a ring round the point the end
// takes (none for -1), in the feedback accent; and the area it covers.
void DrawConnectionTarget(CDC* dc, CSvgElement& target, const CPointList& points, int chosen);
CRect ConnectionTargetBounds(const CSvgElement& target, const CPointList& points);

class CConnectorTracker : public CLineTracker {
public:
    // drawing is searched for targets (none when null). self, the element
    // being tracked, is never its own target; without it the drawing's
    // first selected element is skipped instead.
    explicit CConnectorTracker(const CSvgDocument* drawing = nullptr, const CSvgElement* self = nullptr)
        : m_pDrawing(drawing), m_pSelf(self)
    {
    }
    CConnectorTracker(CPoint p1, CPoint p2) : CLineTracker(p1, p2) { }

    // The connector cursor over the two end handles only.
    std::optional<CursorShape> GetCursor(int x, int y) const override;
    // Only a press on an end handle starts a drag (of that end).
    bool BeginDrag(int x, int y, int snap) override;
    // Round handles at both ends, while no drag runs.
    void DrawHandles(CDC* dc) const override;
    // The dragged end goes to the snapped pointer, or onto the target's
    // connection point it is aimed at (the nearest; the centre only when
    // aimed at closely).
    void MoveHandleTo(int handle, int px, int py) override;
    // The line, and the target's highlight while there is one.
    void DrawFeedback(CDC* dc) const override;
    CRect GetFeedbackBounds() const override;

    // The end dragged last: 0 the first point, 1 the second.
    int GetDraggedEnd() const { return m_nEnd; }
    // The element the dragged end was released over, or null.
    CSvgElement* GetTarget() const { return m_pTarget; }
    // The index of the target's connection point the end sits on, or -1.
    int GetPointIndex() const { return m_nPointIndex; }
    const CPointList& GetTargetPoints() const { return m_targetPoints; }
    // Whether the target is highlighted now (only while a drag runs).
    bool IsHighlightShown() const { return m_bTracking && m_pTarget; }

protected:
    void OnBeginTrack() override;
    void OnTrackTo(CPoint p) override;

private:
    CSvgElement* FindTarget(CPoint p) const;

    const CSvgDocument* m_pDrawing { nullptr };
    const CSvgElement* m_pSelf { nullptr };
    CSvgElement* m_pTarget { nullptr };
    CPointList m_targetPoints;
    int m_nEnd { 0 };
    int m_nPointIndex { -1 };
};
