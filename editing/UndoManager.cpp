/*
 * Runs the undo and redo lists of a drawing and builds the editing steps that go on them. An
 * operation makes a command per affected element before changing it, so the old state can still be
 * recorded, hangs the later commands under the first and hands that one to Push. Push records a
 * step without carrying it out; Undo and Redo shift a command to the other list and then run it.
 * All three keep m_nChanges in step with the changing commands on the stack, and MarkSaved stores
 * that count for later comparison.
 */
#include "editing/UndoManager.h"

#include "editing/SvgSelectionList.h"
#include "editing/UndoStyleCommands.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "shapes/SvgShapeGroup.h"

CUndoManager::~CUndoManager()
{
    // The undone commands (with the additions they hold) first, then the
    // stack newest first, as Undo would take them.
    while (!m_redo.empty())
        m_redo.pop_back();
    // Popped one by one because a vector's own destructor does not promise an order. The removed
    // store is still intact here, as members go after this body has run.
    while (!m_commands.empty())
        m_commands.pop_back();
}

// Called on both sides of a change, so that the element is reported as it was and as it has
// become. Without a drawing it does nothing.
void CUndoManager::NoteArea(CSvgElement* element) const
{
    if (m_pDrawing && element)
        m_pDrawing->NoteElement(*element);
}

// Neither Do nor Redo is called here: the change must already have been made. A null command
// leaves the stack, the redo list and the version as they were.
void CUndoManager::Push(std::unique_ptr<CUndoCommand> command)
{
    if (!command)
        return;
    command->SetDrawing(m_pDrawing);
    // The answer must stay the same for as long as the command is on either list. Undo and Redo
    // ask again to adjust m_nChanges, and a different answer would make the count drift.
    if (command->ChangesDrawing()) {
        // A change recorded below the saved position: the saved state was
        // on the redo list, which goes now, and can never come back.
        if (m_nChanges < m_nSavedChanges)
            m_bSavedReachable = false;
        // Raised after the comparison above. Saved at 3 and undone to 2, a new change finds 2 < 3
        // and marks the saved state lost; raised first, the count would be 3 and look saved again.
        ++m_nChanges;
        // The last undone first, as they were undone the other way round.
        while (!m_redo.empty())
            m_redo.pop_back();
    }
    m_commands.push_back(std::move(command));
    ++m_nVersion;
}

void CUndoManager::Push(std::unique_ptr<CUndoCommand> command, std::string name)
{
    // Named before the move below, which leaves this pointer null.
    if (command)
        command->SetName(std::move(name));
    Push(std::move(command));
}

void CUndoManager::Undo()
{
    if (m_commands.empty())
        return;
    // Moved first, so that the lists are consistent whatever the command
    // does.
    m_redo.push_back(std::move(m_commands.back()));
    // The move left a null pointer at the back of the stack; this drops it.
    m_commands.pop_back();
    ++m_nVersion;
    CUndoCommand& command = *m_redo.back();
    // Counted before the command runs, so anything it calls that asks IsAtSavedState gets the
    // answer for the new position.
    if (command.ChangesDrawing())
        --m_nChanges;
    command.Undo();
}

// The mirror of Undo: the same order of steps, with the lists swapped and the count going up.
void CUndoManager::Redo()
{
    if (m_redo.empty())
        return;
    m_commands.push_back(std::move(m_redo.back()));
    m_redo.pop_back();
    ++m_nVersion;
    CUndoCommand& command = *m_commands.back();
    if (command.ChangesDrawing())
        ++m_nChanges;
    command.Redo();
}

std::string CUndoManager::GetUndoName() const
{
    return m_commands.empty() ? std::string() : m_commands.back()->GetName();
}

std::string CUndoManager::GetRedoName() const
{
    return m_redo.empty() ? std::string() : m_redo.back()->GetName();
}

void CUndoManager::MarkSaved()
{
    // Also revives a saved state that was lost, since the present position becomes the one to
    // return to. The stack is untouched, so the version stays.
    m_nSavedChanges = m_nChanges;
    m_bSavedReachable = true;
}

CSvgElement* CUndoManager::RecordAdd(std::unique_ptr<CSvgElement> element, CSvgDocument& drawing, std::string name)
{
    if (!element)
        return nullptr;
    // Taken before the move, after which element is null.
    CSvgElement* added = element.get();
    Push(std::make_unique<CAddCommand>(std::move(element), drawing), std::move(name));
    return added;
}

std::unique_ptr<CUndoCommand> CUndoManager::CreateSnapshot(const CSvgSelectionList& selection)
{
    std::unique_ptr<CUndoCommand> command;
    for (CSvgElement* element : selection.GetList().Items()) {
        auto snapshot = std::make_unique<CSnapshotCommand>(element);
        // The first snapshot becomes the head and the rest its sub-commands, so one Undo covers
        // them all: A, B and C give a snapshot of A that carries B and C.
        if (command)
            command->AddSub(std::move(snapshot));
        else
            command = std::move(snapshot);
    }
    return command;
}

void CUndoManager::SnapshotSelection(CSvgSelectionList& selection, std::string name)
{
    if (std::unique_ptr<CUndoCommand> command = CreateSnapshot(selection))
        PushAndRefresh(std::move(command), &selection, std::move(name));
}

void CUndoManager::PushAndRefresh(std::unique_ptr<CUndoCommand> command, CSvgSelectionList* selection,
                                  std::string name)
{
    if (command)
        command->SetName(std::move(name));
    PushAndRefresh(std::move(command), selection);
}

void CUndoManager::PushAndRefresh(std::unique_ptr<CUndoCommand> command, CSvgSelectionList* selection)
{
    // A null command is dropped by Push, yet a selection that was given is still refreshed below.
    Push(std::move(command));
    if (!selection)
        return;
    selection->RecomputeBounds();
    selection->ReattachConnectors();
    // Reached only with a selection; callers that pass null, such as BringToFront, send no
    // SelectionChanged from here.
    if (CChangeSink* changes = m_pDrawing ? m_pDrawing->GetChangeSink() : nullptr)
        changes->SelectionChanged();
}

// ---------------------------------------------------------------------------
// Arrange

void CUndoManager::BringToFront(CSvgElement* element, CSvgDocument& drawing)
{
    if (!element)
        return;
    // Built while the element still has its old place in the order, which Undo has to restore. A
    // step is pushed even when the element is already in front.
    auto command = std::make_unique<CZOrderCommand>(element, drawing);
    drawing.BringElementToFront(element);
    PushAndRefresh(std::move(command), nullptr, "Bring to Front");
}

void CUndoManager::SendToBack(CSvgElement* element, CSvgDocument& drawing)
{
    if (!element)
        return;
    auto command = std::make_unique<CZOrderCommand>(element, drawing);
    drawing.SendElementToBack(element);
    PushAndRefresh(std::move(command), nullptr, "Send to Back");
}

namespace {

// A delete command per element, all taken out of the drawing in one pass.
std::vector<std::unique_ptr<CUndoCommand>> DeleteElements(const std::vector<CSvgElement*>& elements,
                                                          CSvgDocument& drawing, CRemovedStore& store)
{
    std::vector<std::unique_ptr<CUndoCommand>> deletions;
    deletions.reserve(elements.size());

    // The commands are all built before the first element leaves, so they see the drawing whole.
    // Removal::byCaller leaves the taking out to the single RemoveElements call below.
    for (CSvgElement* element : elements)
        deletions.push_back(
            std::make_unique<CDeleteCommand>(element, drawing, store, CDeleteCommand::Removal::byCaller));
    // The store becomes the owner of what was removed, which keeps the element pointers in the
    // commands valid.
    for (std::unique_ptr<CSvgElement>& removed : drawing.RemoveElements(elements))
        store.Take(std::move(removed));
    return deletions;
}

} // namespace

void CUndoManager::DeleteSelection(CSvgSelectionList& selection, CSvgDocument& drawing)
{
    // Needed for more than speed: front() below is undefined on an empty vector.
    if (selection.GetCount() == 0)
        return;
    std::vector<std::unique_ptr<CUndoCommand>> deletions = DeleteElements(selection.GetList().Items(), drawing, m_removed);
    // The first carries the others: its Undo puts them back first, so the
    // first selected element ends up topmost.
    std::unique_ptr<CUndoCommand> command = std::move(deletions.front());
    for (std::size_t i = 1; i < deletions.size(); ++i)
        command->AddSub(std::move(deletions[i]));
    // Cleared before the refresh, which would otherwise work on elements that are no longer in the
    // drawing.
    selection.Clear();
    PushAndRefresh(std::move(command), &selection, "Delete");
}

CSvgElement* CUndoManager::GroupSelection(CSvgSelectionList& selection, CSvgDocument& drawing)
{
    if (selection.GetCount() < 2)
        return nullptr;
    const std::vector<CSvgElement*> members = selection.GetList().Items();
    const CRect bounds = selection.RecomputeBounds();
    // The group is made while its members are still in the drawing; they are taken out further
    // down.
    auto command = std::make_unique<CAddCommand>(CreateGroupElement(bounds, members), drawing);
    // Fetched now because command is moved away before the return.
    CSvgElement* group = command->GetElement();
    // The members go to the removed store as sub-commands of the addition,
    // so Undo takes the group away first and then puts them back on top in
    // selection order.
    for (std::unique_ptr<CUndoCommand>& deletion : DeleteElements(members, drawing, m_removed))
        command->AddSub(std::move(deletion));
    // The new group is not selected here; a caller that wants it selected has the returned
    // pointer.
    selection.Clear();
    selection.RecomputeBounds();
    PushAndRefresh(std::move(command), &selection, "Group");
    return group;
}

// ---------------------------------------------------------------------------
// Align and same size

bool CUndoManager::AlignOrSize(CSvgSelectionList& selection, Edge edge)
{
    const CSvgElementRefs& list = selection.GetList();
    int ref = 0;
    CSvgElement* reference = nullptr;
    // The finder returns the reference element and writes the value to match into ref.
    switch (edge) {
    case Edge::left: reference = list.FindMinLeft(ref); break;
    case Edge::right: reference = list.FindMaxRight(ref); break;
    case Edge::top: reference = list.FindMinTop(ref); break;
    case Edge::bottom: reference = list.FindMaxBottom(ref); break;
    case Edge::centreX: reference = list.FindMinCentreX(ref); break;
    case Edge::centreY: reference = list.FindMinCentreY(ref); break;
    case Edge::height: reference = list.FindMaxHeight(ref); break;
    case Edge::width: reference = list.FindMaxWidth(ref); break;
    }
    if (!reference)
        return false;

    std::unique_ptr<CUndoCommand> command;
    for (CSvgElement* element : list.Items()) {
        // The reference already has the value. With it as the sole selected element no command is
        // made, and the function returns false.
        if (element == reference)
            continue;
        // The snapshot has to come before the move or resize below, or Undo would bring back the
        // new state.
        auto snapshot = std::make_unique<CSnapshotCommand>(element);
        if (command)
            command->AddSub(std::move(snapshot));
        else
            command = std::move(snapshot);
        const CRect r = element->GetRect();
        NoteArea(element);
        switch (edge) {
        // Offsets are target minus present position: with ref 10, an element whose left is 35
        // moves by -25.
        case Edge::left: element->MoveBy(ref - element->GetLeft(), 0); break;
        case Edge::right: element->MoveBy(ref - element->GetRight(), 0); break;
        case Edge::top: element->MoveBy(0, ref - element->GetTop()); break;
        case Edge::bottom: element->MoveBy(0, ref - element->GetBottom()); break;
        // An element from 20 to 60 has its centre at 40, so a ref of 30 moves it by -10.
        case Edge::centreX: element->MoveBy(ref - (r.left + r.right) / 2, 0); break;
        case Edge::centreY: element->MoveBy(0, ref - (r.top + r.bottom) / 2); break;
        case Edge::height: element->SetHeight(ref); break;
        case Edge::width: element->SetWidth(ref); break;
        }
        NoteArea(element);
    }
    if (!command)
        return false;
    // Indexed by Edge, so the names must follow the order of its enumerators: centreX is 4 and
    // gives "Align Horizontal Centre". A new enumerator needs a name here too.
    static constexpr const char* kNames[] = {
        "Align Left", "Align Right", "Align Top", "Align Bottom", "Align Horizontal Centre", "Align Vertical Centre",
        "Same Height", "Same Width",
    };
    PushAndRefresh(std::move(command), &selection, kNames[static_cast<int>(edge)]);
    // Also true when the others were already in line and moved by 0; the step is recorded all the
    // same.
    return true;
}

bool CUndoManager::AlignLeft(CSvgSelectionList& selection) { return AlignOrSize(selection, Edge::left); }
bool CUndoManager::AlignRight(CSvgSelectionList& selection) { return AlignOrSize(selection, Edge::right); }
bool CUndoManager::AlignTop(CSvgSelectionList& selection) { return AlignOrSize(selection, Edge::top); }
bool CUndoManager::AlignBottom(CSvgSelectionList& selection) { return AlignOrSize(selection, Edge::bottom); }

bool CUndoManager::AlignHorizontalCentre(CSvgSelectionList& selection)
{
    // Matches the x centres, so elements move sideways and keep their height on the page.
    return AlignOrSize(selection, Edge::centreX);
}

bool CUndoManager::AlignVerticalCentre(CSvgSelectionList& selection)
{
    return AlignOrSize(selection, Edge::centreY);
}

bool CUndoManager::SameHeight(CSvgSelectionList& selection) { return AlignOrSize(selection, Edge::height); }
bool CUndoManager::SameWidth(CSvgSelectionList& selection) { return AlignOrSize(selection, Edge::width); }

// ---------------------------------------------------------------------------
// Values

template <class Command, class Value>
void CUndoManager::RecordValue(CSvgSelectionList& selection, Value value, const char* name)
{
    std::unique_ptr<CUndoCommand> first;
    // Each element's old value is recorded just before that element changes.
    for (CSvgElement* element : selection.GetList().Items()) {
        auto command = std::make_unique<Command>(element, value);
        NoteArea(element);
        // Carried out here because Push will not do it. Do runs after the constructor has had the
        // chance to record the old value.
        command->Do();
        NoteArea(element);
        if (first)
            first->AddSub(std::move(command));
        else
            first = std::move(command);
    }
    // An empty selection leaves first null, so no step is pushed and the redo list survives.
    if (first)
        PushAndRefresh(std::move(first), &selection, name);
}

void CUndoManager::SetFillColor(CSvgSelectionList& selection, COLORREF colour)
{
    RecordValue<CFillColorCommand>(selection, colour, "Change Fill");
}

void CUndoManager::SetLineColor(CSvgSelectionList& selection, COLORREF colour)
{
    RecordValue<CLineColorCommand>(selection, colour, "Change Line Color");
}

void CUndoManager::SetBold(CSvgSelectionList& selection, bool bold)
{
    RecordValue<CBoldCommand>(selection, bold, "Bold");
}

void CUndoManager::SetItalic(CSvgSelectionList& selection, bool italic)
{
    RecordValue<CItalicCommand>(selection, italic, "Italic");
}

void CUndoManager::SetUnderline(CSvgSelectionList& selection, bool underline)
{
    RecordValue<CUnderlineCommand>(selection, underline, "Underline");
}

void CUndoManager::SetJustification(CSvgSelectionList& selection, int justify)
{
    static constexpr const char* kNames[] = { "Justify Left", "Justify Right", "Justify Centre" };
    // The range check guards the name table alone; the value goes to the elements as given. 1 is
    // named "Justify Right" and 2 "Justify Centre", while 3 falls back to "Justify".
    RecordValue<CJustifyCommand>(selection, justify, justify >= 0 && justify < 3 ? kNames[justify] : "Justify");
}

void CUndoManager::SetVerticalAlignment(CSvgSelectionList& selection, int vAlign)
{
    static constexpr const char* kNames[] = { "Align Text Top", "Align Text Middle", "Align Text Bottom" };
    // The same fallback as for justification: 1 gives "Align Text Middle", -1 gives "Align Text".
    RecordValue<CVAlignCommand>(selection, vAlign, vAlign >= 0 && vAlign < 3 ? kNames[vAlign] : "Align Text");
}

bool CUndoManager::EditAnimations(CSvgElement* element, const std::function<bool(CSvgAnimationList&)>& edit)
{
    if (!element || !edit)
        return false;
    // Made before edit runs, since edit changes the element's own list in place and HasChanged
    // needs the earlier one to compare with.
    auto command = std::make_unique<CAnimationsCommand>(element);
    const bool ok = edit(*element->GetAnimations());
    // Must come before Push, which reads the flag to decide whether to count the step and empty
    // the redo list. An edit that answers false but altered the list still counts.
    command->SetChangesDrawing(command->HasChanged());
    Push(std::move(command), "Edit Animations");
    return ok;
}
