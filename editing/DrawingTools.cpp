#include "editing/DrawingTools.h"

#include "editing/ConnectorTool.h"
#include "editing/CreationTools.h"
#include "editing/EditDocument.h"
#include "editing/PointerTool.h"
#include "editing/SvgSelectionList.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "shapes/ConnectionPoints.h"
#include "shapes/ConnectorTracker.h"
#include "shapes/SvgShapePolygon.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <string>
#include <utility>

namespace {

constexpr int kEscape = 27;

bool IsPointEntryTool(int tool)
{
    return tool == kindPolygon || tool == kindChord || tool == kindArc;
}

// The fewest points that make a polygon entered so far.
constexpr std::size_t kPolygonMinPoints = 3;

// The undo step of a creation with the tool: "Draw Rectangle".
std::string CreationStepName(int tool)
{
    static constexpr const char* kNames[] = {
        "", "Line", "Rectangle", "Ellipse", "Connector", "Hard Disk", "Document", "Offline Storage", "Terminator",
        "Actor", "Text", "Polygon", "Group", "Chord", "Curve",
    };
    const bool known = tool > 0 && tool < static_cast<int>(std::size(kNames));
    return known ? std::string("Draw ") + kNames[tool] : std::string("Draw");
}

} // namespace

std::unique_ptr<CTool> MakeTool(int tool)
{
    switch (tool) {
    case kindPointer: return std::make_unique<CPointerTool>();
    case kindConnector: return std::make_unique<CConnectorTool>();
    case kindPolygon: return std::make_unique<CPolygonTool>();
    case kindChord:
    case kindArc: return std::make_unique<CBezierTool>();
    case kindLine:
    case kindRect:
    case kindEllipse:
    case kindHarddisk:
    case kindDocument:
    case kindStorage:
    case kindTerminator:
    case kindActor:
    case kindText: return std::make_unique<CDragTool>();
    default: return std::make_unique<CPointerTool>();
    }
}

CDrawingTools::CDrawingTools(CEditDocument& document, CToolObserver* observer)
    : m_document(document), m_pObserver(observer), m_pTool(MakeTool(kindPointer))
{
    m_outline.Begin(0, 0, 0, 0);
}

CDrawingTools::~CDrawingTools()
{
    m_pObserver = nullptr;
    CancelDrag();
}

void CDrawingTools::SetTool(int tool)
{
    // What the last tool began ends as Esc ends it, with that tool: a
    // polygon entered so far is a polygon, never a shape of the next tool.
    if (m_bCreating && !IsDragging())
        Escape();
    m_nTool = tool;
    m_pTool = MakeTool(tool);
    if (m_hover && !m_pTool->ShowsHover()) {
        m_hover.reset();
        NotifyFeedback();
    }
    NotifyState();
}

bool CDrawingTools::IsDragging() const
{
    // The document drops a drag when its drawing is replaced.
    return m_bDragging && m_document.IsTracking();
}

// Events

void CDrawingTools::ForgetVanishedDrag()
{
    if (!m_bDragging || m_document.IsTracking())
        return;
    m_bDragging = false;
    if (std::exchange(m_pNewConnector, nullptr))
        EndCreation();
    NotifyFeedback();
    NotifyState();
}

void CDrawingTools::LeftPress(const CToolEvent& event)
{
    ForgetVanishedDrag();
    if (IsDragging())
        return;
    m_hover.reset();
    if (event.shift) {
        ToggleInSelection(event.point);
        return;
    }
    m_pTool->OnPress(*this, event);
}

void CDrawingTools::Move(const CToolEvent& event)
{
    ForgetVanishedDrag();
    if (IsDragging()) {
        m_document.TrackTo(event.point.x, event.point.y);
        NotifyFeedback();
        return;
    }
    if (m_bCreating) {
        DragOutlineTo(event);
        NotifyFeedback();
        return;
    }
    if (m_pTool->ShowsHover()) {
        m_hover = event.point;
        NotifyFeedback();
    }
}

void CDrawingTools::LeftRelease(const CToolEvent& event)
{
    ForgetVanishedDrag();
    if (IsDragging()) {
        m_document.EndTrack(event.point.x, event.point.y);
        DragEnded();
        return;
    }
    if (m_bCreating)
        m_pTool->OnRelease(*this, event);
}

bool CDrawingTools::RightPress(const CToolEvent& event)
{
    ForgetVanishedDrag();
    if (IsDragging()) {
        m_document.CancelTrack();
        DragEnded();
        return true;
    }
    if (m_bCreating && m_pTool->OnRightPress(*this, event))
        return true;
    // With at most one element selected, the Pointer selects what lies under
    // the press before the menu opens on it.
    if (m_document.GetSelectedCount() < 2 && m_nTool == kindPointer)
        m_document.SelectAt(event.point.x, event.point.y);
    return false;
}

bool CDrawingTools::KeyDuringDrag(int key)
{
    if (!IsDragging())
        return false;
    if (key == kEscape) {
        m_document.CancelTrack();
        DragEnded();
    }
    return true;
}

bool CDrawingTools::Escape()
{
    if (!m_bCreating || IsDragging())
        return false;
    if (IsPointEntryTool(m_nTool) && EntryMakesShape())
        FinishCreation();
    else
        DropCreation();
    return true;
}

void CDrawingTools::PointerLeft()
{
    if (!m_hover)
        return;
    m_hover.reset();
    NotifyFeedback();
}

bool CDrawingTools::EntryMakesShape() const
{
    // Only a polygon ends early: a curve or chord is made by its fourth
    // point. A click enters its point twice (press and release), so only
    // points that differ from the one before count.
    if (m_nTool != kindPolygon)
        return false;
    const std::vector<CPoint>& points = m_outline.GetPoints();
    std::size_t distinct = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
        distinct += i == 0 || points[i] != points[i - 1];
    return distinct >= kPolygonMinPoints;
}

void CDrawingTools::DropCreation()
{
    // The tool stays, ready for the next try.
    m_bCreating = false;
    m_bOutlineShown = false;
    NotifyFeedback();
    NotifyState();
}

void CDrawingTools::CaptureLost()
{
    if (!IsDragging())
        return;
    m_document.EndTrackHere();
    DragEnded();
}

void CDrawingTools::CancelDrag()
{
    if (!IsDragging())
        return;
    m_document.CancelTrack();
    DragEnded();
}

// Feedback and cursor

bool CDrawingTools::HoverTarget(CSvgElement*& target, CPointList& points, int& chosen) const
{
    if (!m_hover || m_bCreating || IsDragging() || !m_pTool->ShowsHover())
        return false;
    // What a press here would attach to: the topmost element, whatever is
    // selected (the press clears the selection first).
    target = FindConnectionTarget(*m_document.GetSvgDocument(), *m_hover, nullptr);
    if (!target)
        return false;
    points = CollectConnectionPoints(*target);
    if (points.IsEmpty())
        return false;
    chosen = points.NearestForEnd(m_hover->x, m_hover->y);
    return true;
}

void CDrawingTools::DrawFeedback(CDC& dc) const
{
    if (IsDragging()) {
        if (CSelectionDrag* drag = m_document.GetTrack())
            drag->DrawFeedback(dc);
        return;
    }
    if (m_bCreating && m_bOutlineShown)
        m_outline.DrawOutline(&dc);
    CSvgElement* target = nullptr;
    CPointList points;
    int chosen = -1;
    if (HoverTarget(target, points, chosen))
        DrawConnectionTarget(&dc, *target, points, chosen);
}

CRect CDrawingTools::GetFeedbackBounds() const
{
    if (IsDragging()) {
        const CSelectionDrag* drag = m_document.GetTrack();
        return drag ? drag->GetFeedbackBounds() : CRect();
    }
    if (m_bCreating && m_bOutlineShown)
        return m_outline.GetOutlineBounds();
    CSvgElement* target = nullptr;
    CPointList points;
    int chosen = -1;
    if (HoverTarget(target, points, chosen))
        return ConnectionTargetBounds(*target, points);
    return {};
}

std::optional<CursorShape> CDrawingTools::GetCursor(CPoint p) const
{
    if (IsDragging())
        return std::nullopt;
    return m_pTool->GetCursor(*this, p);
}

// The tools' shared operations

void CDrawingTools::BeginCreation(CPoint p)
{
    m_document.ClearSelection();
    m_bCreating = true;
    m_bOutlineShown = false;
    m_outline.Begin(p.x, p.y, m_nSnap, m_nTool);
    NotifyState();
}

void CDrawingTools::DragOutlineTo(const CToolEvent& event)
{
    m_outline.DragTo(event.point.x, event.point.y, event.shift);
    m_bOutlineShown = true;
}

void CDrawingTools::AddOutlinePoint(CPoint p)
{
    m_outline.AddPoint(p.x, p.y);
    NotifyFeedback();
}

void CDrawingTools::FinishCreation()
{
    CSvgElement* created = nullptr;
    const int tool = m_nTool;
    if (std::unique_ptr<CSvgElement> element = CreateElement(m_nTool)) {
        element->SetFromDrag(m_outline.GetStart(), m_outline.GetEnd());
        // The points of a polygon, chord or curve go to the element made.
        auto* polygon = DynamicDowncast<CSvgShapePolygon>(element->GetShape());
        if (polygon && IsPointEntryTool(m_nTool)) {
            std::span<const CPoint> points(m_outline.GetPoints());
            if (m_nTool != kindPolygon)
                points = points.first(std::min(points.size(), kBezierVertexCount));
            polygon->CreateFromPoints(points);
        }
        created = m_document.AddElement(std::move(element), CreationStepName(m_nTool));
    }
    EndCreation();
    NotifyEdited();
    if (created && m_onCreated)
        m_onCreated(*created, tool);
}

void CDrawingTools::FinishRubberBand()
{
    const CPoint start = m_outline.GetStart(), end = m_outline.GetEnd();
    m_document.SelectInRect(start.x, start.y, end.x, end.y);
    m_bCreating = false;
    m_bOutlineShown = false;
    NotifyFeedback();
    NotifyState();
}

bool CDrawingTools::BeginSelectionDrag(CPoint p)
{
    m_bDragging = m_document.BeginTrackSelection(p.x, p.y, m_nSnap);
    if (!m_bDragging)
        NotifyEdited(); // the step of a drag that could not start
    NotifyState();
    return m_bDragging;
}

void CDrawingTools::EndCreation()
{
    // Over first, so that choosing the pointer ends nothing more.
    m_bCreating = false;
    m_bOutlineShown = false;
    SetTool(kindPointer);
    NotifyFeedback();
    NotifyState();
}

void CDrawingTools::ToggleInSelection(CPoint p)
{
    CSvgElement* element = m_document.GetSvgDocument()->ElementAt(p.x, p.y);
    if (!element)
        return;
    CSvgSelectionList& selection = *m_document.GetSelection();
    if (selection.IndexOf(element) >= 0)
        selection.Remove(element);
    else
        selection.AddElement(element);
    selection.RecomputeBounds();
    NotifyState();
}

void CDrawingTools::DragEnded()
{
    m_bDragging = false;
    // The connector being created was made with the dragged end first: it
    // is done.
    if (std::exchange(m_pNewConnector, nullptr))
        EndCreation();
    NotifyFeedback();
    NotifyState();
    NotifyEdited();
}

void CDrawingTools::NotifyFeedback()
{
    if (m_pObserver)
        m_pObserver->FeedbackChanged();
}

void CDrawingTools::NotifyState()
{
    if (m_pObserver)
        m_pObserver->ToolStateChanged();
}

void CDrawingTools::NotifyEdited()
{
    if (m_pObserver)
        m_pObserver->DocumentEdited();
}
