/*
 * Turns a press on an element into a drag of the right kind: a Visit method leaves the drag in
 * m_pDrag and returns true, or returns false when the tracker of a line or connector refuses the
 * press. While the drag runs, pointer positions go to its tracker. Finish ends the tracking, hands
 * the result to the element and tells whether anything changed. Line and connector drags do this
 * through Apply, which Cancel runs as well.
 */
#include "editing/TrackVisitor.h"

#include "model/ShapeTracker.h"
#include "model/SvgDocument.h"
#include "shapes/ConnectorTracker.h"
#include "shapes/LineTracker.h"
#include "shapes/SvgConnector.h"
#include "shapes/SvgLine.h"

namespace {

// Before and after a change: the drawing tells the views and its index.
void Note(CSvgDocument* drawing, CSvgElement& element)
{
    if (drawing)
        drawing->NoteElement(element);
}

// A shape element: its rectangle tracker, with the element's outline as the
// feedback. The element takes the tracked rectangle normalised.
class CShapeElementDrag final : public CSelectionDrag {
public:
    CShapeElementDrag(CSvgDocument* drawing, CSvgElement& element, int x, int y, int snap)
        : m_pDrawing(drawing), m_element(element), m_tracker(element.GetRect(), CShapeTracker::styleHandles)
    {
        m_tracker.BeginDrag(&element, x, y, snap);
    }

    void MoveTo(CPoint p) override { m_tracker.DragTo(p.x, p.y); }
    bool Finish() override
    {
        m_tracker.EndDrag();
        if (!m_tracker.HasChanged())
            return false;
        // The first note reports the area the element leaves, the second the one it takes. A drag
        // that changed nothing sends neither and leaves the element untouched.
        Note(m_pDrawing, m_element);
        const CRect r = m_tracker.GetRect();
        m_element.SetRect(r.left, r.top, r.right, r.bottom);
        Note(m_pDrawing, m_element);
        return true;
    }
    void Cancel() override { m_tracker.CancelDrag(); }
    void DrawFeedback(CDC& dc) override { m_tracker.DrawFeedback(&dc); }
    CRect GetFeedbackBounds() const override { return m_tracker.GetFeedbackBounds(); }
    const char* GetStepName() const override
    {
        return m_tracker.GetDragHandle() == CShapeTracker::hitBody ? "Move" : "Resize";
    }

private:
    CSvgDocument* m_pDrawing;
    CSvgElement& m_element;
    CShapeTracker m_tracker;
};

// A line: the line tracker on its two points.
class CLineDrag : public CSelectionDrag {
public:
    CLineDrag(CSvgDocument* drawing, CSvgLine& line, std::unique_ptr<CLineTracker> tracker)
        : m_pDrawing(drawing), m_line(line), m_p1(line.GetPoint1()), m_p2(line.GetPoint2()), m_pTracker(std::move(tracker))
    {
    }

    void MoveTo(CPoint p) override { m_pTracker->DragTo(p.x, p.y); }
    bool Finish() override
    {
        m_pTracker->EndDrag();
        return Apply();
    }
    // CancelDrag comes first, so that Apply writes the points the tracker holds once cancelled.
    void Cancel() override
    {
        m_pTracker->CancelDrag();
        Apply();
    }
    void DrawFeedback(CDC& dc) override { m_pTracker->DrawFeedback(&dc); }
    CRect GetFeedbackBounds() const override { return m_pTracker->GetFeedbackBounds(); }
    const char* GetStepName() const override
    {
        const int handle = m_pTracker->GetDragHandle();
        return handle == CLineTracker::hitStart || handle == CLineTracker::hitEnd ? "Resize" : "Move";
    }

protected:
    // The line takes the tracker's points; true when they moved.
    virtual bool Apply()
    {
        const CPoint n1 = m_pTracker->GetPoint1(), n2 = m_pTracker->GetPoint2();
        const bool changed = n1 != m_p1 || n2 != m_p2;
        if (changed)
            Note(m_pDrawing, m_line);
        m_line.SetPoints(n1.x, n1.y, n2.x, n2.y);
        if (changed)
            Note(m_pDrawing, m_line);
        return changed;
    }

    CSvgDocument* m_pDrawing;
    CSvgLine& m_line;
    CPoint m_p1;
    CPoint m_p2;
    std::unique_ptr<CLineTracker> m_pTracker;
};

// A connector: the dragged end attaches to the element it was dropped on,
// or comes free over empty canvas; a cancelled drag leaves the attachment.
class CConnectorDrag final : public CLineDrag {
public:
    CConnectorDrag(CSvgDocument* drawing, CSvgConnector& connector, std::unique_ptr<CConnectorTracker> tracker)
        : CLineDrag(drawing, connector, std::move(tracker)), m_connector(connector)
    {
    }

    const char* GetStepName() const override { return "Connect"; }

private:
    bool Apply() override
    {
        // The constructor accepts nothing but a CConnectorTracker for m_pTracker, which is what
        // makes this cast valid.
        const auto& tracker = static_cast<const CConnectorTracker&>(*m_pTracker);
        Note(m_pDrawing, m_connector);
        bool changed = CLineDrag::Apply();
        if (!tracker.WasCancelled()) {
            CSvgElement* target = tracker.GetTarget();
            // A free end has index -1. A start that sat on point 2 of an element and is dropped on
            // empty canvas gives null and -1, so it counts as changed.
            const int index = target ? tracker.GetPointIndex() : -1;
            if (tracker.GetDraggedEnd() == CLineTracker::hitStart) {
                // Compared before SetStart overwrites the old attachment. Another point of the
                // same element counts as a change too, through the index.
                changed = changed || m_connector.GetStart() != target || m_connector.GetStartIndex() != index;
                m_connector.SetStart(target, index);
            } else {
                changed = changed || m_connector.GetEnd() != target || m_connector.GetEndIndex() != index;
                m_connector.SetEnd(target, index);
            }
        }
        return changed;
    }

    CSvgConnector& m_connector;
};

} // namespace

// BeginDrag's result is not tested for a shape, so this visit always yields a drag. The drag
// refers to the element, which must outlive it.
bool CTrackVisitor::VisitElement(CSvgElement* element)
{
    m_pDrag = std::make_unique<CShapeElementDrag>(m_pDrawing, *element, m_x, m_y, m_nSnap);
    return true;
}

bool CTrackVisitor::VisitLine(CSvgLine* line)
{
    auto tracker = std::make_unique<CLineTracker>(line->GetPoint1(), line->GetPoint2());
    // The tracker judges the press before a drag is made; on a refusal m_pDrag is left alone and
    // BeginTrack returns null.
    if (!tracker->BeginDrag(m_x, m_y, m_nSnap))
        return false;
    m_pDrag = std::make_unique<CLineDrag>(m_pDrawing, *line, std::move(tracker));
    return true;
}

bool CTrackVisitor::VisitConnector(CSvgConnector* connector)
{
    auto tracker = std::make_unique<CConnectorTracker>(m_pDrawing, connector);
    const CPoint p1 = connector->GetPoint1(), p2 = connector->GetPoint2();
    // The tracker's constructor is given no points, so the connector's present ends must be set
    // before BeginDrag looks at the press.
    tracker->SetPoints(p1.x, p1.y, p2.x, p2.y);
    if (!tracker->BeginDrag(m_x, m_y, m_nSnap))
        return false;
    m_pDrag = std::make_unique<CConnectorDrag>(m_pDrawing, *connector, std::move(tracker));
    return true;
}
