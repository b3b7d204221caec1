/*
 * Carries out the editing operations on one drawing: selecting, dragging, arranging, styling,
 * text, clipboard and undo, with command ids mapped onto them at the end. The document owns the
 * drawing, its selection and its undo manager, and ReplaceContents swaps the three together
 * because the last two refer to the first. An operation usually checks the selection, sets up a
 * ModifiedWatch, then changes elements through the undo manager or with a command built here. Such
 * a command holds the old state, so it is made before the change and pushed after it. A drag spans
 * several calls and keeps its pending commands in members until EndDrag.
 */
#include "editing/EditDocument.h"

#include "editing/ArrangeCommands.h"
#include "editing/Clipboard.h"
#include "editing/SvgSelectionList.h"
#include "editing/UndoManager.h"
#include "editing/UndoStyleCommands.h"
#include "editing/UserChoices.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "shapes/SvgShapeText.h"

#include <algorithm>
#include <string_view>

// Reports a change of the modified state when an operation ends.
class CEditDocument::ModifiedWatch {
public:
    explicit ModifiedWatch(CEditDocument& document) : m_document(document) { }
    // Runs on each way out of the operation, early returns and exceptions included, so it sees the
    // undo stack as the operation left it. Watches may nest or repeat, since NotifyModified stays
    // silent while the state is the one last reported. The handler runs inside a destructor here,
    // so it must not throw.
    ~ModifiedWatch() { m_document.NotifyModified(); }
    ModifiedWatch(const ModifiedWatch&) = delete;
    ModifiedWatch& operator=(const ModifiedWatch&) = delete;

private:
    CEditDocument& m_document;
};

// Both pointers may be null and are not owned; operations that need a missing one return without
// doing anything. ReplaceContents also serves for the first drawing, when the members it resets
// are still empty.
CEditDocument::CEditDocument(CUserChoices* choices, CClipboard* clipboard)
    : m_pChoices(choices), m_pClipboard(clipboard)
{
    ReplaceContents(std::make_unique<CSvgDocument>());
}

CEditDocument::~CEditDocument()
{
    // A drag still running refers to elements about to go: it goes first,
    // and nobody is told of the elements going.
    m_pDrag.reset();
    m_pDragSnapshot.reset();
    m_pDragOrder.reset();
    if (m_pDrawing)
        m_pDrawing->SetChangeSink(nullptr);
}

// The drawing must not be null. The modified state is not reported from here: callers hold a
// ModifiedWatch, which reports once they have finished adjusting the undo manager and the flags.
void CEditDocument::ReplaceContents(std::unique_ptr<CSvgDocument> drawing)
{
    // A running drag refers to the old drawing's elements; so does the old
    // undo manager, which goes next.
    m_pDrag.reset();
    m_pDragSnapshot.reset();
    m_pDragOrder.reset();
    // The next paste counts as a first one again, even if the clipboard still holds the same
    // content.
    m_pastedContent.reset();
    m_pUndo.reset();
    m_pSelection.reset();
    if (m_pDrawing)
        m_pDrawing->SetChangeSink(nullptr);
    // The old drawing and its elements are destroyed by this assignment, so the drag, undo manager
    // and selection that point into it have to be gone by now.
    m_pDrawing = std::move(drawing);
    m_pSelection = std::make_unique<CSvgSelectionList>();
    m_pUndo = std::make_unique<CUndoManager>(m_pDrawing.get());
    m_pDrawing->SetSelection(m_pSelection.get());
    m_pDrawing->SetChangeSink(&m_changes);
    m_pSelection->SetDrawing(m_pDrawing.get());
    m_pSelection->SetChangeSink(&m_changes);
    m_bModifiedOutside = false;
    m_keyRun.reset();
    // Comes last, when drawing, selection and undo manager are connected to each other, so that a
    // listener asking the document back gets answers from the new contents.
    m_changes.AllChanged();
}

void CEditDocument::ResetContents()
{
    const ModifiedWatch watch(*this);
    ReplaceContents(std::make_unique<CSvgDocument>());
}

// The file is read into a separate drawing first. If the load throws, the present drawing,
// selection and undo steps stay as they were.
void CEditDocument::LoadFile(const std::string& path)
{
    auto drawing = std::make_unique<CSvgDocument>();
    drawing->LoadFile(path);
    const ModifiedWatch watch(*this);
    ReplaceContents(std::move(drawing));
}

// If the write throws, MarkSaved is not reached and the document keeps its modified state.
void CEditDocument::SaveFile(const std::string& path)
{
    m_pDrawing->SaveFile(path);
    MarkSaved();
}

// The undo manager handed in must belong to the drawing handed in. It takes the place of the empty
// one that ReplaceContents has just made.
void CEditDocument::RestoreContents(std::unique_ptr<CSvgDocument> drawing, std::unique_ptr<CUndoManager> undo,
                                   bool modified)
{
    const ModifiedWatch watch(*this);
    ReplaceContents(std::move(drawing));
    m_pUndo = std::move(undo);
    // The flag is set only when the undo position cannot tell the change by itself. With two steps
    // past the saved state it stays false, so undoing both makes the document unmodified; at the
    // saved state it is set and lasts until the next save.
    m_bModifiedOutside = modified && m_pUndo->IsAtSavedState();
}

// The flag stands for changes without an undo step. Undoing does not clear it, so after
// MarkModified the document stays modified until it is saved or its contents are replaced.
bool CEditDocument::IsModified() const
{
    return m_bModifiedOutside || !m_pUndo->IsAtSavedState();
}

void CEditDocument::MarkSaved()
{
    const ModifiedWatch watch(*this);
    m_pUndo->MarkSaved();
    m_bModifiedOutside = false;
    // A press after the save is a step of its own, or the saved state
    // would be lost in the run.
    m_keyRun.reset();
}

void CEditDocument::MarkModified()
{
    const ModifiedWatch watch(*this);
    m_bModifiedOutside = true;
}

void CEditDocument::NotifyModified()
{
    const bool modified = IsModified();
    if (modified == m_bReportedModified)
        return;
    // Stored before the handler is called, so that a handler which runs another operation on the
    // document does not get the same state reported twice.
    m_bReportedModified = modified;
    if (m_onModified)
        m_onModified(modified);
}

// ---------------------------------------------------------------------------
// The view's calls

namespace {

// How many elements ahead a scan over the whole drawing asks for memory.
constexpr std::size_t kPrefetchAhead = 16;

} // namespace

// A press on the present selection keeps it whole, which lets several elements be dragged
// together. Otherwise the selection is replaced by the one element hit, or left empty when nothing
// is hit.
bool CEditDocument::SelectAt(int x, int y)
{
    CSvgSelectionList& selection = *m_pSelection;
    if (selection.HitTest(x, y))
        return true;
    selection.Clear();
    const std::vector<std::unique_ptr<CSvgElement>>& items = m_pDrawing->GetList().Items();
    // Goes from the last element to the first, so where elements overlap the later one in the list
    // is taken. The decrement inside the test visits size - 1 down to 0 and skips an empty list;
    // the index is unsigned, so the look-ahead below needs its guard: 16 asks for element 0, while
    // 15 would wrap around.
    for (std::size_t i = items.size(); i-- > 0;) {
        // A large drawing does not fit the caches: ask for an element a few
        // steps ahead, so that the wait for memory overlaps the tests.
        if (i >= kPrefetchAhead)
            __builtin_prefetch(items[i - kPrefetchAhead].get());
        CSvgElement* element = items[i].get();
        if (element->HitTest(x, y)) {
            selection.AddElement(element);
            return true;
        }
    }
    return false;
}

void CEditDocument::SelectInRect(int x1, int y1, int x2, int y2)
{
    // The corners may come in any order, as a rubber band can be pulled in any direction.
    const CRect rect = CRect(x1, y1, x2, y2).Normalized();
    CSvgSelectionList& selection = *m_pSelection;
    selection.Clear();
    const std::vector<std::unique_ptr<CSvgElement>>& items = m_pDrawing->GetList().Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        // As in SelectAt: the next elements are fetched while this one is
        // tested.
        if (i + kPrefetchAhead < items.size())
            __builtin_prefetch(items[i + kPrefetchAhead].get());
        if (items[i]->IsInsideRect(rect))
            selection.AddElement(items[i].get());
    }
}

void CEditDocument::ClearSelection()
{
    m_pSelection->Clear();
}

void CEditDocument::SelectAll()
{
    std::vector<CSvgElement*> elements;
    elements.reserve(m_pDrawing->GetList().Items().size());
    for (const std::unique_ptr<CSvgElement>& element : m_pDrawing->GetList().Items())
        elements.push_back(element.get());
    // The selection is filled with one call for the whole list and its bounds are worked out once
    // afterwards, instead of adding element by element.
    m_pSelection->RemoveAllQuiet();
    m_pSelection->AddElements(elements);
    m_pSelection->RecomputeBounds();
}

// Takes down the state before the press, then lets the selection start the drag. True means a drag
// runs and must be ended by EndTrack, EndTrackHere or CancelTrack; on false nothing is left
// pending.
bool CEditDocument::BeginTrackSelection(int x, int y, int snap)
{
    if (m_pDrag)
        return false; // one drag at a time
    // Made before BeginTrack, which may already change the order of the elements. Without a
    // snapshot there is nothing to undo to, so no drag is started.
    std::unique_ptr<CUndoCommand> snapshot = CUndoManager::CreateSnapshot(*m_pSelection);
    if (!snapshot)
        return false;
    // The press brings a single element to the front: its place before.
    std::unique_ptr<CUndoCommand> order;
    if (m_pSelection->GetCount() == 1)
        order = std::make_unique<CZOrderCommand>(m_pSelection->GetFirst(), *m_pDrawing);
    m_pDrag = m_pSelection->BeginTrack(x, y, snap);
    // Stored even when no drag came about: EndDrag takes a pending snapshot, not m_pDrag, as the
    // sign that a press has to be settled.
    m_pDragSnapshot = std::move(snapshot);
    m_pDragOrder = std::move(order);
    if (m_pDrag)
        return true;
    // Nothing to drag: what the press changed is recorded now.
    EndDrag(false);
    return false;
}

void CEditDocument::TrackTo(int x, int y)
{
    if (m_pDrag)
        m_pDrag->MoveTo({ x, y });
}

bool CEditDocument::EndTrack(int x, int y)
{
    TrackTo(x, y);
    return EndDrag(true);
}

bool CEditDocument::EndTrackHere()
{
    return EndDrag(true);
}

// Cancelling takes back the drag but not the change of order the press made; EndDrag still records
// that as a step. With nothing pending, EndDrag returns at once.
void CEditDocument::CancelTrack()
{
    if (m_pDrag)
        m_pDrag->Cancel();
    EndDrag(false);
}

// Settles a press: ends the drag, then pushes at most one undo step. The result tells whether the
// drag changed something; a mere change of order gives false although a step is pushed.
bool CEditDocument::EndDrag(bool apply)
{
    if (!m_pDragSnapshot)
        return false;
    const ModifiedWatch watch(*this);
    // Off the document first: whatever finishing does, no drag runs after.
    const std::unique_ptr<CSelectionDrag> drag = std::move(m_pDrag);
    std::unique_ptr<CUndoCommand> snapshot = std::move(m_pDragSnapshot);
    std::unique_ptr<CUndoCommand> order = std::move(m_pDragOrder);
    // The tests run from left to right, so Finish is not called when the drag was cancelled or
    // never started.
    const bool changed = apply && drag && drag->Finish();
    // One step of what changed: the order (its Undo puts the element back
    // in its place, then undoes the drag), the drag, both or nothing.
    const auto* place = static_cast<const CZOrderCommand*>(order.get());
    // Compares the place recorded before the press with the present one. An element recorded at 1
    // and found at 4 was moved; one recorded and found at 4 was not, and gets no order step.
    const bool reordered = place && m_pDrawing->IndexOf(place->GetElement()) != place->GetIndex();
    // The fallback name only fills the variable: without a drag, changed is false and the name is
    // not used for a step.
    const std::string dragName = drag ? drag->GetStepName() : std::string("Move");
    if (reordered) {
        if (changed)
            order->AddSub(std::move(snapshot));
        // A change of order together with a drag carries the drag's name, because that is what the
        // user did; alone it is named as the arrange command is.
        m_pUndo->Push(std::move(order), changed ? dragName : std::string("Bring to Front"));
    } else if (changed) {
        m_pUndo->Push(std::move(snapshot), dragName);
    }
    m_changes.SelectionChanged();
    return changed;
}

void CEditDocument::MoveSelection(int dx, int dy)
{
    if (m_pSelection->GetCount() == 0)
        return;
    const ModifiedWatch watch(*this);
    // The step is pushed before the move, while the elements still have the places that Undo has
    // to bring back. ResizeSelection keeps the same order.
    m_pUndo->SnapshotSelection(*m_pSelection, "Move");
    m_pSelection->MoveBy(dx, dy, true);
}

void CEditDocument::ResizeSelection(int dx, int dy)
{
    if (m_pSelection->GetCount() == 0)
        return;
    const ModifiedWatch watch(*this);
    m_pUndo->SnapshotSelection(*m_pSelection, "Resize");
    m_pSelection->ResizeBy(dx, dy, true);
}

// Joins repeated presses of one key into a single undo step. Three presses with dx 5 push one
// step, made at the first press, and move by 15; one Undo takes back all 15.
void CEditDocument::KeyStep(int key, int dx, int dy, bool resize)
{
    if (m_pSelection->GetCount() == 0)
        return;
    // The run goes on while its step is the last one and the same elements
    // are selected; Shift makes another key.
    const int runKey = resize ? -key : key;
    // The element lists are compared in order as well as in content. The version ties the run to
    // the undo stack, so a step pushed by something else in between ends the run.
    const bool goesOn = m_keyRun && m_keyRun->key == runKey && m_keyRun->version == m_pUndo->GetVersion()
                        && m_keyRun->elements == m_pSelection->GetList().Items();
    if (!goesOn) {
        if (resize)
            ResizeSelection(dx, dy);
        else
            MoveSelection(dx, dy);
        // The version is read after the step was pushed; read before, it would not match at the
        // next press and no run would go on.
        m_keyRun = KeyRun { runKey, m_pSelection->GetList().Items(), m_pUndo->GetVersion() };
        return;
    }
    // No step is pushed from here on: the snapshot of the first press already holds the state
    // before the run.
    const ModifiedWatch watch(*this);
    if (resize)
        m_pSelection->ResizeBy(dx, dy, true);
    else
        m_pSelection->MoveBy(dx, dy, true);
}

std::optional<CursorShape> CEditDocument::GetSelectionCursor(int x, int y) const
{
    return m_pSelection->GetCursor(x, y);
}

void CEditDocument::DrawDrawing(CDC* dc)
{
    m_pDrawing->Draw(dc);
}

COLORREF CEditDocument::GetBackgroundColor() const
{
    return m_pDrawing->GetBackgroundColor();
}

// The element passes into the undo manager's and the drawing's hands, and the pointer returned is
// not owned by the caller. The present selection is extended, not replaced, so a caller that wants
// the new element alone clears it beforehand.
CSvgElement* CEditDocument::AddElement(std::unique_ptr<CSvgElement> element, std::string stepName)
{
    const ModifiedWatch watch(*this);
    CSvgElement* added = m_pUndo->RecordAdd(std::move(element), *m_pDrawing, std::move(stepName));
    m_pSelection->AddElement(added);
    return added;
}

namespace {

// The bounds of the elements' rectangles (the selection's rule).
CRect BoundsOf(const std::vector<std::unique_ptr<CSvgElement>>& elements)
{
    CRect bounds;
    // Marks that a first rectangle was taken, so that the initial value of bounds does not stretch
    // the result. For an empty list that initial value is returned; the callers here rule that out
    // first.
    bool any = false;
    for (const std::unique_ptr<CSvgElement>& e : elements) {
        const CRect r(e->GetLeft(), e->GetTop(), e->GetRight(), e->GetBottom());
        bounds = any ? CRect(std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right),
                             std::max(bounds.bottom, r.bottom))
                     : r;
        any = true;
    }
    return bounds;
}

// A step that keeps coordinates inside the int range.
int ClampedStep(std::int64_t from, std::int64_t to)
{
    // The difference is formed in 64 bits, where it cannot overflow for int coordinates. From
    // -2000000000 to 2000000000 it is 4000000000, which is cut to 1073741823.
    return static_cast<int>(std::clamp<std::int64_t>(to - from, INT32_MIN / 2, INT32_MAX / 2));
}

void MoveAll(const std::vector<std::unique_ptr<CSvgElement>>& elements, int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    // Connectors among them move with them, so their attachments still fit.
    for (const std::unique_ptr<CSvgElement>& e : elements)
        e->MoveBy(dx, dy);
}

} // namespace

// Takes the elements over, moves them as a block and adds them as one undo step. Null entries are
// dropped, and if nothing remains the selection is left as it was.
bool CEditDocument::InsertElementsAt(std::vector<std::unique_ptr<CSvgElement>> elements, CPoint centre)
{
    std::erase(elements, nullptr);
    if (elements.empty())
        return false;
    const ModifiedWatch watch(*this);
    const CRect bounds = BoundsOf(elements);
    // The step leads from the middle of the common bounds to the wanted centre: bounds from 100 to
    // 300 have their middle at 200, so a centre of 500 gives a step of 300. The edges are added in
    // 64 bits since their sum may exceed an int.
    MoveAll(elements, ClampedStep((std::int64_t { bounds.left } + bounds.right) / 2, centre.x),
            ClampedStep((std::int64_t { bounds.top } + bounds.bottom) / 2, centre.y));
    // The plain pointers are collected now because the vector is moved away below. The elements
    // themselves stay where they are in memory, so the pointers can be selected afterwards.
    std::vector<CSvgElement*> added;
    for (const std::unique_ptr<CSvgElement>& e : elements)
        added.push_back(e.get());
    m_pSelection->Clear();
    m_pUndo->Push(AddElements(std::move(elements), *m_pDrawing), "Insert Stencil");
    for (CSvgElement* e : added)
        m_pSelection->AddElement(e);
    m_pSelection->RecomputeBounds();
    return true;
}

bool CEditDocument::SetElementText(CSvgElement* element, const std::string& text)
{
    // The element may have gone while its text was typed (an undo).
    if (!element || m_pDrawing->IndexOf(element) < 0)
        return false;
    // An element without text, or a text that is the same as before, gives false and no undo step.
    CSvgShapeText* shape = TextOf(element);
    if (!shape || shape->GetTextString() == text)
        return false;
    const ModifiedWatch watch(*this);
    auto command = std::make_unique<CTextCommand>(element);
    // NoteElement is called on both sides of the change: the first call meets the element in its
    // old state, the second in its new one. The other edits made directly in this class follow the
    // same pattern.
    m_pDrawing->NoteElement(*element);
    shape->SetTextString(text);
    m_pDrawing->NoteElement(*element);
    m_pUndo->PushAndRefresh(std::move(command), m_pSelection.get(), "Edit Text");
    return true;
}

// ---------------------------------------------------------------------------
// Arrange

void CEditDocument::BringToFront()
{
    if (m_pSelection->GetCount() != 1)
        return;
    const ModifiedWatch watch(*this);
    CSvgElement* element = m_pSelection->GetFirst();
    m_pUndo->BringToFront(element, *m_pDrawing);
}

void CEditDocument::SendToBack()
{
    if (m_pSelection->GetCount() != 1)
        return;
    const ModifiedWatch watch(*this);
    m_pUndo->SendToBack(m_pSelection->GetFirst(), *m_pDrawing);
    // Unlike BringToFront, this leaves nothing selected.
    m_pSelection->Clear();
}

void CEditDocument::DeleteSelection()
{
    if (m_pSelection->GetCount() == 0)
        return;
    const ModifiedWatch watch(*this);
    m_pUndo->DeleteSelection(*m_pSelection, *m_pDrawing);
}

void CEditDocument::GroupSelection()
{
    if (m_pSelection->GetCount() < 2)
        return;
    const ModifiedWatch watch(*this);
    m_pUndo->GroupSelection(*m_pSelection, *m_pDrawing);
}

void CEditDocument::UngroupSelection()
{
    if (!CanUngroup())
        return;
    const ModifiedWatch watch(*this);
    // A copy of the list, as the loop takes groups apart and the selection is rebuilt afterwards.
    const std::vector<CSvgElement*> selected = m_pSelection->GetList().Items();
    auto command = std::make_unique<CCompoundCommand>();
    std::vector<CSvgElement*> kept, members;
    for (CSvgElement* element : selected) {
        // A null step means that the element is not a group that can be taken apart; it is kept as
        // it is. The members of the groups taken apart gather in one list across the loop.
        if (std::unique_ptr<CUndoCommand> step = UngroupElement(*element, *m_pDrawing, m_pUndo->RemovedStore(), members))
            command->Add(std::move(step));
        else
            kept.push_back(element);
    }
    // The groups are no longer in the drawing, so the selection is built anew. A group of three
    // selected with a loose rectangle ends as four selected elements and a single undo step.
    m_pSelection->Clear();
    for (CSvgElement* element : kept)
        m_pSelection->AddElement(element);
    for (CSvgElement* element : members)
        m_pSelection->AddElement(element);
    m_pUndo->PushAndRefresh(std::move(command), m_pSelection.get(), "Ungroup");
}

bool CEditDocument::CanUngroup() const
{
    const std::vector<CSvgElement*>& items = m_pSelection->GetList().Items();
    return std::any_of(items.begin(), items.end(), [](const CSvgElement* e) { return IsUngroupable(e); });
}

void CEditDocument::DuplicateSelection()
{
    if (m_pSelection->GetCount() == 0)
        return;
    // Through the element stream, as a copy and paste would go, so that
    // connectors among the copies are attached to each other.
    std::vector<std::unique_ptr<CSvgElement>> copies = ReadElementStream(StoreSelection(*m_pSelection));
    if (copies.empty())
        return;
    const ModifiedWatch watch(*this);
    // One common offset keeps the copies' positions to each other. It does not touch the
    // remembered paste position, so a later paste is not shifted by a duplicate.
    MoveAll(copies, kPasteOffset, kPasteOffset);
    std::vector<CSvgElement*> added;
    for (const std::unique_ptr<CSvgElement>& e : copies)
        added.push_back(e.get());
    m_pSelection->Clear();
    // All copies go into one step, so one Undo removes them together, unlike a paste.
    m_pUndo->Push(AddElements(std::move(copies), *m_pDrawing), "Duplicate");
    for (CSvgElement* e : added)
        m_pSelection->AddElement(e);
    m_pSelection->RecomputeBounds();
}

// Needs three elements, as with two there is none between the outer ones to space out. Axis 0 is
// horizontal and other values are vertical; a null command means nothing was changed, so no step
// is pushed.
void CEditDocument::Distribute(int axis)
{
    if (m_pSelection->GetCount() < 3)
        return;
    std::unique_ptr<CUndoCommand> command = DistributeElements(
        m_pSelection->GetList().Items(), axis == 0 ? DistributeAxis::horizontal : DistributeAxis::vertical,
        m_pDrawing.get());
    if (!command)
        return;
    const ModifiedWatch watch(*this);
    m_pUndo->PushAndRefresh(std::move(command), m_pSelection.get(),
                            axis == 0 ? "Distribute Horizontally" : "Distribute Vertically");
}

void CEditDocument::DistributeHorizontally() { Distribute(0); }
void CEditDocument::DistributeVertically() { Distribute(1); }

// Holds the guard and the watch for the align and same size commands, which differ only in the
// undo manager's method they pass. The method's own result is not used; the watch finds out
// whether the modified state changed.
void CEditDocument::RunOnSeveral(bool (CUndoManager::*operation)(CSvgSelectionList&))
{
    if (m_pSelection->GetCount() < 2)
        return;
    const ModifiedWatch watch(*this);
    (m_pUndo.get()->*operation)(*m_pSelection);
}

void CEditDocument::AlignLeft() { RunOnSeveral(&CUndoManager::AlignLeft); }
void CEditDocument::AlignRight() { RunOnSeveral(&CUndoManager::AlignRight); }
void CEditDocument::AlignTop() { RunOnSeveral(&CUndoManager::AlignTop); }
void CEditDocument::AlignBottom() { RunOnSeveral(&CUndoManager::AlignBottom); }
void CEditDocument::AlignHorizontalCentre() { RunOnSeveral(&CUndoManager::AlignHorizontalCentre); }
void CEditDocument::AlignVerticalCentre() { RunOnSeveral(&CUndoManager::AlignVerticalCentre); }
void CEditDocument::SameHeight() { RunOnSeveral(&CUndoManager::SameHeight); }
void CEditDocument::SameWidth() { RunOnSeveral(&CUndoManager::SameWidth); }

// ---------------------------------------------------------------------------
// Colours, font and text

void CEditDocument::ChooseFillColor()
{
    if (m_pSelection->GetCount() == 0 || !m_pChoices)
        return;
    const CSvgShape* shape = m_pSelection->GetFirst()->GetShape();
    const kvBrush* brush = shape ? shape->GetBrush() : nullptr;
    // The picker opens on the first selected element's colour, or on white if that element has no
    // shape or brush. The picker writes its choice into this variable, which then goes to the
    // whole selection.
    COLORREF colour = brush ? brush->GetColour() : RGB(255, 255, 255);
    if (!m_pChoices->PickColour(colour))
        return;
    const ModifiedWatch watch(*this);
    m_pUndo->SetFillColor(*m_pSelection, colour);
}

void CEditDocument::ChooseLineColor()
{
    if (m_pSelection->GetCount() == 0 || !m_pChoices)
        return;
    const CSvgShape* shape = m_pSelection->GetFirst()->GetShape();
    const kvPen* pen = shape ? shape->GetPen() : nullptr;
    // Black when the first element has no pen to take a colour from.
    COLORREF colour = pen ? pen->GetColour() : 0;
    if (!m_pChoices->PickColour(colour))
        return;
    const ModifiedWatch watch(*this);
    m_pUndo->SetLineColor(*m_pSelection, colour);
}

void CEditDocument::ChooseFont()
{
    if (!m_pChoices)
        return;
    // The dialog opens on the font of the first selected element with text;
    // that element's state is the one recorded first.
    CSvgElement* owner = nullptr;
    for (CSvgElement* element : m_pSelection->GetList().Items()) {
        if (TextOf(element)) {
            owner = element;
            break;
        }
    }
    if (!owner)
        return;
    // A reference to the element's own font, while the dialog gets a copy. A cancelled dialog
    // therefore leaves the element untouched, and the command need not be made until the choice is
    // known.
    kvFont& font = *TextOf(owner)->GetFont();
    kvFont chosen = font;
    chosen.RefreshDescription();
    if (!m_pChoices->PickFont(chosen))
        return;

    const ModifiedWatch watch(*this);
    auto command = std::make_unique<CTextCommand>(owner);
    m_pDrawing->NoteElement(*owner);
    font.Assign(chosen);
    m_pDrawing->NoteElement(*owner);
    // The remaining elements with text get the same font, each with its old state in a
    // sub-command. The owner is skipped because it is already done; one Undo restores them all.
    for (CSvgElement* element : m_pSelection->GetList().Items()) {
        CSvgShapeText* text = element == owner ? nullptr : TextOf(element);
        if (!text)
            continue;
        command->AddSub(std::make_unique<CTextCommand>(element));
        m_pDrawing->NoteElement(*element);
        text->GetFont()->Assign(chosen);
        m_pDrawing->NoteElement(*element);
    }
    m_pUndo->PushAndRefresh(std::move(command), m_pSelection.get(), "Change Font");
}

void CEditDocument::EditText()
{
    if (m_pSelection->GetCount() != 1 || !m_pChoices)
        return;
    CSvgElement* element = m_pSelection->GetFirst();
    CSvgShapeText* text = TextOf(element);
    if (!text)
        return;
    // Made before the dialog, unlike in ChooseFont, because the dialog works on the element's own
    // text. If it is cancelled, the command is dropped without being pushed.
    auto command = std::make_unique<CTextCommand>(element);
    m_pDrawing->NoteElement(*element);
    if (!m_pChoices->EditText(*text))
        return;
    const ModifiedWatch watch(*this);
    m_pDrawing->NoteElement(*element);
    m_pUndo->PushAndRefresh(std::move(command), m_pSelection.get(), "Edit Text");
}

void CEditDocument::ToggleBold()
{
    if (!HasText())
        return;
    const ModifiedWatch watch(*this);
    // The selection gives one answer, and its opposite is set for the whole selection, so elements
    // do not flip one by one. Italic and underline work the same way.
    m_pUndo->SetBold(*m_pSelection, !m_pSelection->IsBold());
}

void CEditDocument::ToggleItalic()
{
    if (!HasText())
        return;
    const ModifiedWatch watch(*this);
    m_pUndo->SetItalic(*m_pSelection, !m_pSelection->IsItalic());
}

void CEditDocument::ToggleUnderline()
{
    if (!HasText())
        return;
    const ModifiedWatch watch(*this);
    m_pUndo->SetUnderline(*m_pSelection, !m_pSelection->IsUnderline());
}

// The codes are 0 left, 1 right and 2 centre, as the command table passes them. Vertical alignment
// counts differently: 0 top, 1 middle, 2 bottom.
void CEditDocument::SetJustification(int justify)
{
    if (!HasText())
        return;
    const ModifiedWatch watch(*this);
    m_pUndo->SetJustification(*m_pSelection, justify);
}

void CEditDocument::SetVerticalAlignment(int vAlign)
{
    if (!HasText())
        return;
    const ModifiedWatch watch(*this);
    m_pUndo->SetVerticalAlignment(*m_pSelection, vAlign);
}

// ---------------------------------------------------------------------------
// Properties, animations, undo

bool CEditDocument::EditSelectionProperties()
{
    if (m_pSelection->GetCount() != 1 || !m_pChoices)
        return false;
    CSvgElement* element = m_pSelection->GetFirst();
    // The dialog changes the element itself, so its state is taken first. An accepted dialog
    // pushes a step without comparing old and new; a cancelled one drops the snapshot.
    auto snapshot = std::make_unique<CSnapshotCommand>(element);
    m_pDrawing->NoteElement(*element);
    const bool ok = m_pChoices->EditProperties(*element);
    if (ok) {
        const ModifiedWatch watch(*this);
        m_pDrawing->NoteElement(*element);
        m_pUndo->PushAndRefresh(std::move(snapshot), m_pSelection.get(), "Change Properties");
    }
    return ok;
}

void CEditDocument::EditAnimations()
{
    if (m_pSelection->GetCount() != 1 || !m_pChoices)
        return;
    const ModifiedWatch watch(*this);
    // The undo manager calls the dialog back with the list to edit and learns from the result
    // whether it was accepted. The null check on m_pChoices above covers the use inside the
    // callback.
    m_pUndo->EditAnimations(m_pSelection->GetFirst(), [this](CSvgAnimationList& animations) {
        return m_pChoices->EditAnimations(animations);
    });
}

void CEditDocument::UndoLast()
{
    if (!CanUndo())
        return;
    const ModifiedWatch watch(*this);
    // The selection is emptied first because a step can take selected elements out of the drawing,
    // as undoing an addition does. The bounds are recomputed afterwards for whatever is selected
    // then. RedoLast does the same, for instance for a repeated deletion.
    m_pSelection->RemoveAllQuiet();
    m_pUndo->Undo();
    m_pSelection->RecomputeBounds();
}

bool CEditDocument::CanUndo() const
{
    return m_pUndo->GetCount() > 0;
}

void CEditDocument::RedoLast()
{
    if (!CanRedo())
        return;
    const ModifiedWatch watch(*this);
    m_pSelection->RemoveAllQuiet();
    m_pUndo->Redo();
    m_pSelection->RecomputeBounds();
}

bool CEditDocument::CanRedo() const
{
    return m_pUndo->GetRedoCount() > 0;
}

std::string CEditDocument::GetUndoName() const
{
    return m_pUndo->GetUndoName();
}

std::string CEditDocument::GetRedoName() const
{
    return m_pUndo->GetRedoName();
}

// ---------------------------------------------------------------------------
// Clipboard

bool CEditDocument::CopySelection()
{
    if (!m_pClipboard || m_pSelection->GetCount() == 0)
        return false;
    return CopyToClipboard(*m_pClipboard, *m_pSelection, m_png);
}

bool CEditDocument::CutSelection()
{
    // Nothing is deleted unless it is safely on the clipboard.
    if (!CopySelection())
        return false;
    DeleteSelection();
    // The deletion pushed its step just now, as CopySelection has already ruled out an empty
    // selection. Renaming the top step makes the undo command show the cut.
    if (CUndoCommand* step = m_pUndo->GetTop())
        step->SetName("Cut");
    return true;
}

bool CEditDocument::PasteClipboard()
{
    return Paste(std::nullopt);
}

bool CEditDocument::PasteClipboardAt(CPoint p)
{
    return Paste(p);
}

// Reads the elements from the clipboard and adds them at the given point, or at a step from the
// last paste when there is none. Missing or unreadable content returns false before the selection
// or the drawing is touched.
bool CEditDocument::Paste(std::optional<CPoint> at)
{
    if (!m_pClipboard)
        return false;
    std::optional<std::vector<std::uint8_t>> bytes = m_pClipboard->GetFormat(kElementsMimeType);
    if (!bytes)
        return false;
    // Tells whether the clipboard still holds what was pasted last. It must be computed before the
    // bytes are moved into the reader on the next line.
    const std::size_t content = std::hash<std::string_view> {}(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    std::vector<std::unique_ptr<CSvgElement>> elements = ReadElementStream(std::move(*bytes));
    if (elements.empty())
        return false;
    const ModifiedWatch watch(*this);
    // Where the copy goes: at the point asked for, or a step on from the
    // last paste of this content (the first, from where it was copied).
    const CPoint corner = BoundsOf(elements).TopLeft();
    // The corner read from the clipboard is the same at each paste, so the remembered position
    // makes the cascade. Copied at x 100, the first paste lands one offset on and the second two
    // offsets on. After a paste at a point, the next plain paste goes one offset on from that
    // point.
    CPoint target = corner;
    if (at)
        target = *at;
    else if (m_pastedContent == content)
        target = CPoint(m_ptLastPaste.x + kPasteOffset, m_ptLastPaste.y + kPasteOffset);
    else
        target = CPoint(corner.x + kPasteOffset, corner.y + kPasteOffset);
    const int dx = ClampedStep(corner.x, target.x), dy = ClampedStep(corner.y, target.y);
    MoveAll(elements, dx, dy);
    m_pastedContent = content;
    // Built from the steps really taken, which may have been clamped, and not from the target. A
    // paste at a point is remembered too.
    m_ptLastPaste = CPoint(corner.x + dx, corner.y + dy);
    m_pSelection->Clear();
    // One step per element: a paste of n elements takes n Undos.
    for (std::unique_ptr<CSvgElement>& element : elements)
        m_pSelection->AddElement(m_pUndo->RecordAdd(std::move(element), *m_pDrawing, "Paste"));
    m_pSelection->RecomputeBounds();
    return true;
}

bool CEditDocument::CanPaste() const
{
    return m_pClipboard && CanPasteFrom(*m_pClipboard);
}

// ---------------------------------------------------------------------------
// Update queries

int CEditDocument::GetSelectedCount() const
{
    return m_pSelection->GetCount();
}

bool CEditDocument::HasText() const
{
    return m_pSelection->HasText();
}

// The first value tells whether the command is available, the second whether it shows as checked.
// No value means that the id is not known here, so the caller has to decide about it.
std::optional<CCommandState> CEditDocument::GetCommandState(int id) const
{
    const int count = GetSelectedCount();
    const bool text = HasText();
    switch (id) {
    case idViewSvg:
    case idSaveSvg:
    case idPreview:
    case idSaveStencil: return CCommandState { m_pDrawing->GetCount() > 0, false };
    case idDelete:
    case idCopy:
    case idCut:
    case idFillColour:
    case idLineColour: return CCommandState { count > 0, false };
    case idBringToFront:
    case idSendToBack:
    case idProperties:
    case idAnimations: return CCommandState { count == 1, false };
    case idAlignLeft:
    case idAlignRight:
    case idAlignTop:
    case idAlignBottom:
    case idAlignVerticalCentre:
    case idAlignHorizontalCentre:
    case idSameHeight:
    case idSameWidth:
    // Grouping, aligning and equal sizes need two elements, matching the guards in the operations;
    // distributing below needs three.
    case idGroup: return CCommandState { count > 1, false };
    case idDuplicate: return CCommandState { count > 0, false };
    case idUngroup: return CCommandState { CanUngroup(), false };
    case idDistributeHorizontally:
    case idDistributeVertically: return CCommandState { count > 2, false };
    case idFont:
    case idEditText: return CCommandState { text, false };
    case idBold: return CCommandState { text, m_pSelection->IsBold() };
    case idItalic: return CCommandState { text, m_pSelection->IsItalic() };
    case idUnderline: return CCommandState { text, m_pSelection->IsUnderline() };
    // The codes compared here must stay the same as those ExecuteCommand passes to
    // SetJustification and SetVerticalAlignment, or the wrong button would show as checked.
    case idJustifyLeft: return CCommandState { text, m_pSelection->GetJustification() == 0 };
    case idJustifyRight: return CCommandState { text, m_pSelection->GetJustification() == 1 };
    case idJustifyCentre: return CCommandState { text, m_pSelection->GetJustification() == 2 };
    case idTextTop: return CCommandState { text, m_pSelection->GetVerticalAlignment() == 0 };
    case idTextMiddle: return CCommandState { text, m_pSelection->GetVerticalAlignment() == 1 };
    case idTextBottom: return CCommandState { text, m_pSelection->GetVerticalAlignment() == 2 };
    case idPaste: return CCommandState { CanPaste(), false };
    case idUndo: return CCommandState { CanUndo(), false };
    case idRedo: return CCommandState { CanRedo(), false };
    case idSelectAll: return CCommandState { m_pDrawing->GetCount() > 0, false };
    default: return std::nullopt;
    }
}

// True means that the id belongs to this table, not that something changed: a cancelled dialog or
// a cut with nothing selected also gives true. Viewing, previewing and saving have a state above
// but no case here, so they return false and are left to the caller.
bool CEditDocument::ExecuteCommand(int id)
{
    switch (id) {
    case idUndo: UndoLast(); break;
    case idRedo: RedoLast(); break;
    case idSelectAll: SelectAll(); break;
    case idCut: CutSelection(); break;
    case idCopy: CopySelection(); break;
    case idPaste: PasteClipboard(); break;
    case idDelete: DeleteSelection(); break;
    case idBringToFront: BringToFront(); break;
    case idSendToBack: SendToBack(); break;
    case idProperties: EditSelectionProperties(); break;
    case idAnimations: EditAnimations(); break;
    case idFillColour: ChooseFillColor(); break;
    case idLineColour: ChooseLineColor(); break;
    case idFont: ChooseFont(); break;
    case idEditText: EditText(); break;
    case idBold: ToggleBold(); break;
    case idItalic: ToggleItalic(); break;
    case idUnderline: ToggleUnderline(); break;
    case idJustifyLeft: SetJustification(0); break;
    case idJustifyRight: SetJustification(1); break;
    case idJustifyCentre: SetJustification(2); break;
    case idTextTop: SetVerticalAlignment(0); break;
    case idTextMiddle: SetVerticalAlignment(1); break;
    case idTextBottom: SetVerticalAlignment(2); break;
    case idAlignLeft: AlignLeft(); break;
    case idAlignRight: AlignRight(); break;
    case idAlignTop: AlignTop(); break;
    case idAlignBottom: AlignBottom(); break;
    case idAlignVerticalCentre: AlignVerticalCentre(); break;
    case idAlignHorizontalCentre: AlignHorizontalCentre(); break;
    case idSameHeight: SameHeight(); break;
    case idSameWidth: SameWidth(); break;
    case idGroup: GroupSelection(); break;
    case idDuplicate: DuplicateSelection(); break;
    case idUngroup: UngroupSelection(); break;
    case idDistributeHorizontally: DistributeHorizontally(); break;
    case idDistributeVertically: DistributeVertically(); break;
    default: return false;
    }
    return true;
}
