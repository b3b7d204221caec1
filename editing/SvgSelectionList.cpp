#include "editing/SvgSelectionList.h"

#include "model/ShapeTracker.h"
#include "model/Snap.h"
#include "editing/TrackVisitor.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "platform/Archive.h"
#include "shapes/SvgShapeText.h"

#include <algorithm>

IMPLEMENT_SERIAL(CSvgSelectionList, CObject, 4, false)

namespace {

// The bounds an empty selection starts from when the first element is
// added: every element's edges replace them.
constexpr CRect kOpenBounds { 10000, 10000, 0, 0 };

CRect Extend(const CRect& bounds, const CSvgElement& e)
{
    return { std::min(bounds.left, e.GetLeft()), std::min(bounds.top, e.GetTop()), std::max(bounds.right, e.GetRight()),
             std::max(bounds.bottom, e.GetBottom()) };
}

} // namespace

CSvgSelectionList::CSvgSelectionList()
    : m_pFrame(std::make_unique<CShapeTracker>(CRect(), CShapeTracker::styleFrame))
{
    // No handles: the frame is moved as a whole, never resized.
    m_pFrame->SetHandleSize(0);
}

CSvgSelectionList::~CSvgSelectionList() = default;

void CSvgSelectionList::Serialize(CArchive& ar)
{
    // Reading replaces the selection with the elements read; they belong to
    // the caller, who must give them a home (the drawing).
    m_elements.Serialize(ar);
    if (ar.IsLoading())
        RecomputeBounds();
}

bool CSvgSelectionList::AddElement(CSvgElement* element)
{
    if (!element)
        return false;
    if (m_elements.GetSize() == 0)
        m_pFrame->SetRect(kOpenBounds);
    m_elements.Add(element);
    m_pFrame->SetRect(Extend(m_pFrame->GetRect(), *element));
    return true;
}

void CSvgSelectionList::Remove(CSvgElement* element)
{
    // The bounds stay until the next RecomputeBounds.
    m_elements.Remove(element);
}

CSvgElement* CSvgSelectionList::GetFirst() const
{
    return m_elements.GetSize() > 0 ? m_elements.GetAt(0) : nullptr;
}

void CSvgSelectionList::Clear(CWnd* wnd)
{
    InvalidateArea(wnd);
    m_elements.RemoveAll();
    m_pFrame->SetRect(CRect());
    Redraw(wnd);
}

void CSvgSelectionList::RemoveAllQuiet()
{
    m_elements.RemoveAll();
}

CRect CSvgSelectionList::RecomputeBounds()
{
    CRect bounds;
    if (m_elements.GetSize() > 0) {
        bounds = kOpenBounds;
        for (const CSvgElement* element : m_elements.Items())
            bounds = Extend(bounds, *element);
    }
    m_pFrame->SetRect(bounds);
    return bounds;
}

CRect CSvgSelectionList::GetBounds() const
{
    return m_pFrame->GetRect();
}

void CSvgSelectionList::DrawHandles(CDC* dc)
{
    const int count = m_elements.GetSize();
    if (count == 0)
        return;
    for (CSvgElement* element : m_elements.Items())
        element->DrawTracker(dc);
    if (count > 1)
        m_pFrame->Draw(dc);
}

void CSvgSelectionList::InvalidateArea(CWnd* wnd)
{
    const int count = m_elements.GetSize();
    if (!wnd || count == 0)
        return;
    CRect area = count == 1 ? m_elements.GetAt(0)->GetTrackerRect() : m_pFrame->GetTrueRect();
    wnd->LPtoDP(area);
    area.InflateRect(5, 5);
    wnd->InvalidateRect(area, true);
}

void CSvgSelectionList::Redraw(CWnd* wnd)
{
    RedrawWholeView(wnd);
}

bool CSvgSelectionList::SetCursor(CWnd* wnd, int hitTest)
{
    switch (m_elements.GetSize()) {
    case 0: return false;
    case 1: return m_elements.GetAt(0)->SetTrackerCursor(wnd, hitTest);
    default: return m_pFrame->SetCursor(wnd, hitTest);
    }
}

bool CSvgSelectionList::HitTest(int x, int y) const
{
    switch (m_elements.GetSize()) {
    case 0: return false;
    case 1: return m_elements.GetAt(0)->HitTest(x, y);
    default: return m_pFrame->GetTrueRect().PtInRect({ x, y });
    }
}

bool CSvgSelectionList::Track(CWnd* wnd, int x, int y, int snap)
{
    const int count = m_elements.GetSize();
    if (count == 0)
        return false;

    if (count == 1) {
        // Pressing on a single selected element brings it to the front,
        // whether or not it then moves.
        CSvgElement* element = m_elements.GetAt(0);
        if (m_pDrawing)
            m_pDrawing->BringElementToFront(element);
        element->RedrawArea(wnd);
        CTrackVisitor visitor(m_pDrawing, wnd, x, y, snap);
        if (!element->Accept(visitor))
            return false;
        ReattachConnectors(wnd);
        return true;
    }

    RecomputeBounds();
    const CRect oldTrue = m_pFrame->GetTrueRect();
    const CPoint oldTopLeft = m_pFrame->GetRect().TopLeft();
    // The frame has no handles, so every press inside it moves it whole.
    if (!m_pFrame->Track(nullptr, wnd, x, y, snap))
        return false;
    const CPoint newTopLeft = m_pFrame->GetRect().TopLeft();
    MoveBy(wnd, newTopLeft.x - oldTopLeft.x, newTopLeft.y - oldTopLeft.y, false);
    if (wnd) {
        CRect before = oldTrue;
        wnd->LPtoDP(before);
        wnd->InvalidateRect(before, true);
        CRect after = m_pFrame->GetTrueRect();
        wnd->LPtoDP(after);
        wnd->RedrawWindow(after);
    }
    // MoveBy has re-attached the connectors already.
    return true;
}

bool CSvgSelectionList::MoveBy(CWnd* wnd, int dx, int dy, bool moveFrame)
{
    InvalidateArea(wnd);
    if (moveFrame && m_elements.GetSize() > 1) {
        CRect frame = m_pFrame->GetRect();
        frame.OffsetRect(dx, dy);
        m_pFrame->SetRect(frame);
    }
    for (CSvgElement* element : m_elements.Items())
        element->MoveBy(wnd, dx, dy);
    Redraw(wnd);
    ReattachConnectors(wnd);
    return true;
}

bool CSvgSelectionList::ResizeBy(CWnd* wnd, int dx, int dy, bool moveFrame)
{
    InvalidateArea(wnd);
    if (moveFrame && m_elements.GetSize() > 1) {
        CRect frame = m_pFrame->GetRect();
        frame.right += dx;
        frame.bottom += dy;
        m_pFrame->SetRect(frame);
    }
    for (CSvgElement* element : m_elements.Items())
        element->MoveEndBy(wnd, dx, dy);
    Redraw(wnd);
    ReattachConnectors(wnd);
    return true;
}

void CSvgSelectionList::ReattachConnectors(CWnd* wnd)
{
    // Only the connectors attached to a selected element are visited.
    for (CSvgElement* element : m_elements.Items()) {
        if (m_pDrawing) {
            m_pDrawing->ReattachConnectors(wnd, element);
            continue;
        }
        const std::vector<CSvgElement*> dependents = element->Dependents();
        for (CSvgElement* dependent : dependents)
            dependent->Reattach(wnd, element);
    }
}

bool CSvgSelectionList::HasText() const
{
    return std::any_of(m_elements.Items().begin(), m_elements.Items().end(), [](const CSvgElement* element) {
        const CSvgShape* shape = element->GetShape();
        return shape && shape->HasText();
    });
}

CSvgShapeText* CSvgSelectionList::FindText() const
{
    for (const CSvgElement* element : m_elements.Items()) {
        CSvgShape* shape = element->GetShape();
        if (shape && shape->HasText())
            return shape->GetText();
    }
    return nullptr;
}

bool CSvgSelectionList::IsBold() const
{
    const CSvgShapeText* text = FindText();
    return text && text->IsBold();
}

bool CSvgSelectionList::IsItalic() const
{
    const CSvgShapeText* text = FindText();
    return text && text->IsItalic();
}

bool CSvgSelectionList::IsUnderline() const
{
    const CSvgShapeText* text = FindText();
    return text && text->IsUnderline();
}

int CSvgSelectionList::GetJustification() const
{
    const CSvgShapeText* text = FindText();
    return text ? text->GetJustify() : -1;
}

int CSvgSelectionList::GetVerticalAlignment() const
{
    const CSvgShapeText* text = FindText();
    return text ? text->GetVAlign() : -1;
}
