/*
 * Keeps the selected elements in selection order, with a frame rectangle that drawing, hit tests
 * and drags use once there are two or more. Adding an element grows the frame at once; removing
 * one leaves it as it was, so RecomputeBounds must run before GetBounds is exact again. BeginTrack
 * returns a drag that works on this list: a lone element is dragged through CTrackVisitor, several
 * through a copy of the frame, whose shift MoveBy applies at the end. Connectors attached to moved
 * elements are then reattached.
 */
#include "editing/SvgSelectionList.h"

#include "editing/TrackVisitor.h"
#include "model/ShapeTracker.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "model/SvgList.h"
#include "platform/Archive.h"
#include "shapes/SvgShapeText.h"

#include <algorithm>

IMPLEMENT_SERIAL(CSvgSelectionList, CObject, 4, false)

namespace {

// The bounds an empty selection starts from when the first element is
// added: every element's edges replace them.
constexpr CRect kOpenBounds { 10000, 10000, 0, 0 };

// From kOpenBounds, an element at 40,30 to 90,70 gives min(10000, 40) = 40 on the left and max(0,
// 90) = 90 on the right, so the first element alone sets the result.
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

void CSvgSelectionList::Store(CArchive& ar) const
{
    CSvgList::StoreElements(ar, m_elements.Items());
}

void CSvgSelectionList::Load(CArchive& ar)
{
    ar.ThrowError(CArchiveException::badClass);
}

void CSvgSelectionList::NoteSelectionChanged() const
{
    if (m_pChanges)
        m_pChanges->SelectionChanged();
}

// Called in pairs, before and after an element changes, so that both its old and its new area are
// reported. With a drawing set, the notice goes through it and not straight to the sink.
void CSvgSelectionList::NoteElement(CSvgElement& element) const
{
    if (m_pDrawing)
        m_pDrawing->NoteElement(element);
    else
        NoteElementArea(m_pChanges, &element);
}

bool CSvgSelectionList::AddElement(CSvgElement* element)
{
    if (!element)
        return false;
    // An empty selection may still carry a frame: RemoveAllQuiet leaves the old one, and Clear
    // leaves one at the origin that would hold left and top at 0. Starting from the open bounds
    // drops either.
    if (m_elements.GetSize() == 0)
        m_pFrame->SetRect(kOpenBounds);
    m_elements.Add(element);
    m_pFrame->SetRect(Extend(m_pFrame->GetRect(), *element));
    NoteSelectionChanged();
    return true;
}

void CSvgSelectionList::AddElements(const std::vector<CSvgElement*>& elements)
{
    for (CSvgElement* element : elements) {
        if (!element)
            continue;
        // Tested inside the loop because null entries are skipped: the first real element is the
        // one that must reset the frame.
        if (m_elements.GetSize() == 0)
            m_pFrame->SetRect(kOpenBounds);
        m_elements.Add(element);
        m_pFrame->SetRect(Extend(m_pFrame->GetRect(), *element));
    }
    NoteSelectionChanged();
}

void CSvgSelectionList::Remove(CSvgElement* element)
{
    // The bounds stay until the next RecomputeBounds.
    m_elements.Remove(element);
    NoteSelectionChanged();
}

CSvgElement* CSvgSelectionList::GetFirst() const
{
    return m_elements.GetSize() > 0 ? m_elements.GetAt(0) : nullptr;
}

void CSvgSelectionList::Clear()
{
    m_elements.RemoveAll();
    m_pFrame->SetRect(CRect());
    NoteSelectionChanged();
}

// The notice still goes out; what stays is the frame, so GetBounds returns the old rectangle until
// RecomputeBounds, Clear or the next added element.
void CSvgSelectionList::RemoveAllQuiet()
{
    m_elements.RemoveAll();
    NoteSelectionChanged();
}

// Rebuilds the frame from the elements' present edges. An empty selection gives the default
// rectangle, not the inverted open bounds.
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

CRect CSvgSelectionList::GetHandlesBounds() const
{
    CRect area;
    // Tells an area not yet started from a real one; joining with the default rectangle would pull
    // the result to the origin. Tracker rectangles 40,40-60,60 and 100,20-120,50 give
    // 40,20-120,60, and the margin below makes that 38,18-122,62.
    bool any = false;
    auto take = [&](const CRect& r) {
        area = any ? CRect(std::min(area.left, r.left), std::min(area.top, r.top), std::max(area.right, r.right),
                           std::max(area.bottom, r.bottom))
                   : r;
        any = true;
    };
    for (const CSvgElement* element : m_elements.Items())
        take(element->GetTrackerRect());
    if (m_elements.GetSize() > 1)
        take(m_pFrame->GetTrueRect());
    // The round handles of connectors reach a unit past their squares.
    if (any)
        area.InflateRect(2, 2);
    return area;
}

void CSvgSelectionList::DrawHandles(CDC* dc) const
{
    const int count = m_elements.GetSize();
    if (count == 0)
        return;
    for (const CSvgElement* element : m_elements.Items())
        element->DrawTracker(dc);
    if (count > 1)
        m_pFrame->Draw(dc);
}

std::optional<CursorShape> CSvgSelectionList::GetCursor(int x, int y) const
{
    switch (m_elements.GetSize()) {
    case 0: return std::nullopt;
    case 1: return m_elements.GetAt(0)->GetTrackerCursor(x, y);
    default: return m_pFrame->GetCursor(x, y);
    }
}

bool CSvgSelectionList::HitTest(int x, int y) const
{
    switch (m_elements.GetSize()) {
    case 0: return false;
    case 1: {
        // Its handles too, which reach past its edges.
        const CSvgElement* element = m_elements.GetAt(0);
        return element->HitTest(x, y) || element->GetTrackerCursor(x, y).has_value();
    }
    // With several selected, the gaps between them count as hits too, so a press on empty canvas
    // inside the frame can drag the whole group.
    default: return m_pFrame->GetTrueRect().PtInRect({ x, y });
    }
}

namespace {

// One element's drag; afterwards the connectors attached to it follow.
class CElementTrack final : public CSelectionDrag {
public:
    CElementTrack(CSvgSelectionList& selection, std::unique_ptr<CSelectionDrag> drag)
        : m_selection(selection), m_pDrag(std::move(drag))
    {
    }
    void MoveTo(CPoint p) override { m_pDrag->MoveTo(p); }
    bool Finish() override
    {
        if (!m_pDrag->Finish())
            return false;
        // The wrapped drag changed the element directly, without MoveBy, so the connectors and the
        // frame have to be brought up to date here.
        m_selection.ReattachConnectors();
        m_selection.RecomputeBounds();
        return true;
    }
    void Cancel() override { m_pDrag->Cancel(); }
    void DrawFeedback(CDC& dc) override { m_pDrag->DrawFeedback(dc); }
    CRect GetFeedbackBounds() const override { return m_pDrag->GetFeedbackBounds(); }
    const char* GetStepName() const override { return m_pDrag->GetStepName(); }

private:
    CSvgSelectionList& m_selection;
    std::unique_ptr<CSelectionDrag> m_pDrag;
};

// Several elements: their frame (a tracker without handles) moves as a
// whole; the elements follow it when the drag ends.
class CFrameTrack final : public CSelectionDrag {
public:
    CFrameTrack(CSvgSelectionList& selection, const CRect& frame, int x, int y, int snap)
        : m_selection(selection), m_tracker(frame, CShapeTracker::styleFrame)
    {
        m_tracker.SetHandleSize(0);
        m_tracker.BeginDrag(nullptr, x, y, snap);
    }
    void MoveTo(CPoint p) override { m_tracker.DragTo(p.x, p.y); }
    bool Finish() override
    {
        m_tracker.EndDrag();
        if (!m_tracker.HasChanged())
            return false;
        // The tracker moved a copy, so the selection's own frame still has its starting place and
        // the difference is the whole shift: from 40,30 to 55,30 calls MoveBy(15, 0). Passing true
        // takes that frame along with the elements.
        const CPoint before = m_selection.GetBounds().TopLeft(), after = m_tracker.GetRect().TopLeft();
        m_selection.MoveBy(after.x - before.x, after.y - before.y, true);
        return true;
    }
    void Cancel() override { m_tracker.CancelDrag(); }
    void DrawFeedback(CDC& dc) override { m_tracker.DrawFeedback(&dc); }
    CRect GetFeedbackBounds() const override { return m_tracker.GetFeedbackBounds(); }

private:
    CSvgSelectionList& m_selection;
    CShapeTracker m_tracker;
};

} // namespace

// For several elements the frame is recomputed first, since Remove may have left it too large and
// CFrameTrack later measures the shift against it.
std::unique_ptr<CSelectionDrag> CSvgSelectionList::BeginTrack(int x, int y, int snap)
{
    const int count = m_elements.GetSize();
    if (count == 0)
        return nullptr;

    if (count == 1) {
        // Pressing on a single selected element brings it to the front,
        // whether or not it then moves.
        CSvgElement* element = m_elements.GetAt(0);
        if (m_pDrawing)
            m_pDrawing->BringElementToFront(element);
        // Accept leads to the visitor's method for the element's kind, which leaves a drag to take
        // or refuses the press.
        CTrackVisitor visitor(m_pDrawing, x, y, snap);
        if (!element->Accept(visitor))
            return nullptr;
        return std::make_unique<CElementTrack>(*this, visitor.TakeDrag());
    }

    // The frame has no handles, so every press inside it moves it whole.
    return std::make_unique<CFrameTrack>(*this, RecomputeBounds(), x, y, snap);
}

// The frame is shifted rather than recomputed, and only for two or more elements; in other cases
// GetBounds follows after RecomputeBounds. Returns true even for an empty selection.
bool CSvgSelectionList::MoveBy(int dx, int dy, bool moveFrame)
{
    if (moveFrame && m_elements.GetSize() > 1) {
        CRect frame = m_pFrame->GetRect();
        frame.OffsetRect(dx, dy);
        m_pFrame->SetRect(frame);
    }
    for (CSvgElement* element : m_elements.Items()) {
        NoteElement(*element);
        element->MoveBy(dx, dy);
        NoteElement(*element);
    }
    // Runs after the loop, so that a connector between two selected elements is reattached with
    // both in their new places.
    ReattachConnectors();
    NoteSelectionChanged();
    return true;
}

bool CSvgSelectionList::ResizeBy(int dx, int dy, bool moveFrame)
{
    if (moveFrame && m_elements.GetSize() > 1) {
        CRect frame = m_pFrame->GetRect();
        // Left and top stay: with dx 5 and dy 0 a frame 40,30-90,70 becomes 40,30-95,70.
        frame.right += dx;
        frame.bottom += dy;
        m_pFrame->SetRect(frame);
    }
    for (CSvgElement* element : m_elements.Items()) {
        NoteElement(*element);
        element->MoveEndBy(dx, dy);
        NoteElement(*element);
    }
    ReattachConnectors();
    NoteSelectionChanged();
    return true;
}

void CSvgSelectionList::ReattachConnectors()
{
    // Only the connectors attached to a selected element are visited.
    for (CSvgElement* element : m_elements.Items()) {
        if (m_pDrawing) {
            m_pDrawing->ReattachConnectors(element);
            continue;
        }
        // A local copy, so that Reattach may change the element's own list without upsetting this
        // loop.
        const std::vector<CSvgElement*> dependents = element->Dependents();
        for (CSvgElement* dependent : dependents) {
            NoteElement(*dependent);
            dependent->Reattach(element);
            NoteElement(*dependent);
        }
    }
}

bool CSvgSelectionList::HasText() const
{
    return std::any_of(m_elements.Items().begin(), m_elements.Items().end(), [](const CSvgElement* element) {
        const CSvgShape* shape = element->GetShape();
        return shape && shape->HasText();
    });
}

// Takes the first selected element that has text, in selection order. The format getters below
// report this one text, so a mixed selection shows the format of whichever was selected first.
CSvgShapeText* CSvgSelectionList::FindText() const
{
    for (CSvgElement* element : m_elements.Items()) {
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
    // -1 means that no selected element has text.
    return text ? text->GetJustify() : -1;
}

int CSvgSelectionList::GetVerticalAlignment() const
{
    const CSvgShapeText* text = FindText();
    return text ? text->GetVAlign() : -1;
}
