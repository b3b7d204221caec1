/*
 * Puts editing steps into effect, takes them back and repeats them, each on one element, with
 * sub-commands run along with their parent. Elements that leave the drawing change owner instead
 * of being destroyed: they pass between the drawing, the removed store and an undone addition, so
 * the raw pointers the commands hold stay valid. Snapshot and animation commands work by exchange:
 * one swap stores the present state, loads the held one and serves both Undo and Redo. Undo and
 * Redo must therefore alternate, starting with Undo. Repeated deletions are gathered from the
 * whole command tree first and leave the drawing together.
 */
#include "editing/UndoCommands.h"

#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "platform/Archive.h"
#include "shapes/SvgConnector.h"

#include <algorithm>
#include <utility>

namespace {

// What the object's Store writes.
template <class T>
std::vector<std::uint8_t> StoreState(const T& object, CloneReferences references = CloneReferences::keep)
{
    CMemFile file;
    {
        // The inner scope closes and destroys the archive before the file gives up its buffer, so
        // the bytes taken are the complete stored form.
        CArchive ar(file, CArchive::store);
        ar.SetDroppingReferences(references == CloneReferences::drop);
        object.Store(ar);
        ar.Close();
    }
    std::vector<std::uint8_t> bytes = file.TakeData();
    bytes.shrink_to_fit(); // kept for the life of the command
    return bytes;
}

template <class T> void LoadState(T& object, const std::vector<std::uint8_t>& bytes)
{
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(file, CArchive::load);
    object.Load(ar);
}

} // namespace

// ---------------------------------------------------------------------------

void CUndoCommand::Do()
{
    DoSubs();
}

void CUndoCommand::Undo()
{
    UndoSubs();
}

void CUndoCommand::Redo()
{
    RedoSubs();
}

void CUndoCommand::SetDrawing(CSvgDocument* drawing)
{
    m_pDrawing = drawing;
    // Reaches only the sub-commands present now; one hung under the command later has no drawing
    // until this is called again.
    for (const auto& sub : m_subs)
        sub->SetDrawing(drawing);
}

void CUndoCommand::NoteArea(CSvgElement* element) const
{
    // A command without a drawing still undoes its change, it just reports nothing.
    if (m_pDrawing && element)
        m_pDrawing->NoteElement(*element);
}

void CUndoCommand::DoSubs()
{
    for (const auto& sub : m_subs)
        sub->Do();
}

// Runs in the same forward order as DoSubs, not in reverse. The order decides how deleted elements
// are stacked when they return.
void CUndoCommand::UndoSubs()
{
    for (const auto& sub : m_subs)
        sub->Undo();
}

void CUndoCommand::RedoSubs()
{
    for (const auto& sub : m_subs)
        sub->Redo();
}

// ---------------------------------------------------------------------------

void CRemovedStore::Take(std::unique_ptr<CSvgElement> element)
{
    if (element) {
        const CSvgElement* key = element.get();
        m_elements.emplace(key, std::move(element));
    }
}

std::unique_ptr<CSvgElement> CRemovedStore::Release(const CSvgElement* element)
{
    // Looks the element up by its address alone and never reads the object.
    const auto it = m_elements.find(element);
    if (it == m_elements.end())
        return nullptr;
    std::unique_ptr<CSvgElement> released = std::move(it->second);
    m_elements.erase(it);
    return released;
}

// ---------------------------------------------------------------------------

CAddCommand::CAddCommand(std::unique_ptr<CSvgElement> element, CSvgDocument& drawing)
    : CUndoCommand(element.get()), m_drawing(drawing)
{
    // The base class has already recorded the raw pointer, and moving the ownership leaves the
    // address unchanged.
    m_drawing.Add(std::move(element));
}

CAddCommand::~CAddCommand() = default;

void CAddCommand::Undo()
{
    if (CSvgElement* element = GetElement()) {
        m_pUndone = m_drawing.Remove(element);
        // The drawing's connectors let go of it as if it were destroyed;
        // those outside the drawing (undone or deleted themselves) keep
        // their ends, to come back with it.
        const std::vector<CSvgElement*> dependents = element->Dependents();
        // Walks a copy, because RemoveDependent alters the element's own list during the loop.
        for (CSvgElement* dependent : dependents) {
            if (!m_drawing.Contains(dependent))
                continue;
            dependent->OnReferenceDestroyed(element);
            element->RemoveDependent(dependent);
        }
    }
    UndoSubs();
}

void CAddCommand::Redo()
{
    if (m_pUndone)
        m_drawing.Add(std::move(m_pUndone));
    // A group's members leave the drawing again.
    std::vector<CUndoCommand*> subs;
    // The sub-commands go to RedoDeletions instead of RedoSubs, so that the members' deletions
    // share one pass. The addition itself has been made by then.
    for (int i = 0; i < GetSubCount(); ++i)
        subs.push_back(GetSub(i));
    CDeleteCommand::RedoDeletions(subs);
}

// ---------------------------------------------------------------------------

CDeleteCommand::CDeleteCommand(CSvgElement* element, CSvgDocument& drawing, CRemovedStore& store, Removal removal)
    : CUndoCommand(element), m_drawing(drawing), m_store(store)
{
    if (removal == Removal::now)
        m_store.Take(m_drawing.Remove(element));
}

void CDeleteCommand::Undo()
{
    // For a deletion of A with sub-commands for B and C, B is appended first, then C, then A,
    // which leaves A on top.
    UndoSubs();
    if (std::unique_ptr<CSvgElement> element = m_store.Release(GetElement()))
        m_drawing.Add(std::move(element));
}

void CDeleteCommand::Redo()
{
    RedoDeletions({ this });
}

void CDeleteCommand::RedoDeletions(const std::vector<CUndoCommand*>& commands)
{
    // Every deletion of the operation at once: one at a time would search
    // the drawing for each.
    std::vector<CDeleteCommand*> deletions;
    auto collect = [&deletions](auto& self, CUndoCommand* command) -> void {
        auto* deletion = dynamic_cast<CDeleteCommand*>(command);
        // Any other command is redone at once, before the gathered deletions take effect. Its Redo
        // looks after its own sub-commands, so the walk does not go below it.
        if (!deletion) {
            command->Redo();
            return;
        }
        deletions.push_back(deletion);
        for (int i = 0; i < deletion->GetSubCount(); ++i)
            self(self, deletion->GetSub(i));
    };
    for (CUndoCommand* command : commands)
        collect(collect, command);
    if (deletions.empty())
        return;
    std::vector<CSvgElement*> elements;
    elements.reserve(deletions.size());
    for (const CDeleteCommand* deletion : deletions)
        elements.push_back(deletion->GetElement());
    // The first deletion's store and drawing serve for all of them, so the commands passed in must
    // share both.
    CRemovedStore& store = deletions.front()->m_store;
    for (std::unique_ptr<CSvgElement>& removed : deletions.front()->m_drawing.RemoveElements(elements))
        store.Take(std::move(removed));
}

// ---------------------------------------------------------------------------

CZOrderCommand::CZOrderCommand(CSvgElement* element, CSvgDocument& drawing)
    : CUndoCommand(element), m_drawing(drawing), m_nIndex(drawing.IndexOf(element))
{
}

void CZOrderCommand::Undo()
{
    CSvgElement* element = GetElement();
    m_nRedoIndex = m_drawing.IndexOf(element);
    // Either index is -1 when the element was not in the drawing at that moment; the move is then
    // skipped, but the sub-commands are still undone.
    if (m_nIndex >= 0 && m_nRedoIndex >= 0) {
        std::unique_ptr<CSvgElement> taken = m_drawing.Remove(element);
        // The count is taken after the removal. With a recorded index of 5 and 4 elements left,
        // the element goes in at 4, the top.
        m_drawing.InsertAt(std::min(m_nIndex, m_drawing.GetCount()), std::move(taken));
    }
    UndoSubs();
}

void CZOrderCommand::Redo()
{
    CSvgElement* element = GetElement();
    // Before the first Undo the redo index is still -1, so the element stays where it is.
    if (m_nRedoIndex >= 0 && m_drawing.IndexOf(element) >= 0) {
        std::unique_ptr<CSvgElement> taken = m_drawing.Remove(element);
        m_drawing.InsertAt(std::min(m_nRedoIndex, m_drawing.GetCount()), std::move(taken));
    }
    RedoSubs();
}

// ---------------------------------------------------------------------------

CSnapshotCommand::CSnapshotCommand(CSvgElement* element) : CUndoCommand(element)
{
    Record();
}

void CSnapshotCommand::Record()
{
    CSvgElement* element = GetElement();
    auto* connector = DynamicDowncast<CSvgConnector>(element);
    // State and attachments are always recorded as a pair, since Swap needs both from the same
    // moment.
    if (connector && connector->HasReferences()) {
        m_attachments = Attachments { connector->GetStart(), connector->GetStartIndex(), connector->GetEnd(),
                                      connector->GetEndIndex() };
        // Stored with free ends, otherwise as it is.
        m_state = StoreState(*connector, CloneReferences::drop);
        return;
    }
    m_attachments.reset();
    m_state = StoreState(*element);
}

void CSnapshotCommand::Swap()
{
    CSvgElement* element = GetElement();
    // The held state and attachments are taken out first, because Record overwrites both members
    // with the present ones.
    std::vector<std::uint8_t> held = std::move(m_state);
    const std::optional<Attachments> attachments = m_attachments;
    Record();
    // Reported before and after loading, as the element may paint a different area in each state.
    NoteArea(element);
    LoadState(*element, held);
    NoteArea(element);
    if (auto* connector = DynamicDowncast<CSvgConnector>(element)) {
        // A connector stored with free ends gets its real ones back; one
        // recorded free has free ends now.
        const Attachments ends = attachments.value_or(Attachments {});
        connector->SetStart(ends.start, ends.startIndex);
        connector->SetEnd(ends.end, ends.endIndex);
    }
    // A copy: re-attaching must not depend on the list staying as it is.
    const std::vector<CSvgElement*> dependents = element->Dependents();
    for (CSvgElement* dependent : dependents) {
        NoteArea(dependent);
        dependent->Reattach(element);
        NoteArea(dependent);
    }
}

void CSnapshotCommand::Undo()
{
    Swap();
    UndoSubs();
}

void CSnapshotCommand::Redo()
{
    Swap();
    RedoSubs();
}

// ---------------------------------------------------------------------------

CAnimationsCommand::CAnimationsCommand(CSvgElement* element)
    : CUndoCommand(element), m_state(StoreState(*element->GetAnimations()))
{
}

void CAnimationsCommand::Swap()
{
    // The current list is stored before the held bytes are replaced, and emptied before loading so
    // that the recorded entries do not join the present ones.
    CSvgAnimationList* animations = GetElement()->GetAnimations();
    std::vector<std::uint8_t> held = std::exchange(m_state, StoreState(*animations));
    animations->DeleteAll();
    LoadState(*animations, held);
}

void CAnimationsCommand::Undo()
{
    Swap();
    UndoSubs();
}

void CAnimationsCommand::Redo()
{
    Swap();
    RedoSubs();
}

bool CAnimationsCommand::HasChanged() const
{
    // Compares the stored forms byte by byte, without changing either the list or the record.
    return StoreState(*GetElement()->GetAnimations()) != m_state;
}
