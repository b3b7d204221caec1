#include "editing/UndoCommands.h"

#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "platform/Archive.h"
#include "shapes/SvgConnector.h"

#include <algorithm>

namespace {

// What the object's Store writes.
template <class T>
std::vector<std::uint8_t> StoreState(const T& object, CloneReferences references = CloneReferences::keep)
{
    CMemFile file;
    {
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

void CUndoCommand::SetDrawing(CSvgDocument* drawing)
{
    m_pDrawing = drawing;
    for (const auto& sub : m_subs)
        sub->SetDrawing(drawing);
}

void CUndoCommand::NoteArea(CSvgElement* element) const
{
    if (m_pDrawing && element)
        m_pDrawing->NoteElement(*element);
}

void CUndoCommand::DoSubs()
{
    for (const auto& sub : m_subs)
        sub->Do();
}

void CUndoCommand::UndoSubs()
{
    for (const auto& sub : m_subs)
        sub->Undo();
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
    m_drawing.Add(std::move(element));
}

void CAddCommand::Undo()
{
    // Destroyed here; connectors attached to it are freed by its destructor.
    if (CSvgElement* element = GetElement())
        m_drawing.Remove(element);
    UndoSubs();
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
    UndoSubs();
    if (std::unique_ptr<CSvgElement> element = m_store.Release(GetElement()))
        m_drawing.Add(std::move(element));
}

// ---------------------------------------------------------------------------

CZOrderCommand::CZOrderCommand(CSvgElement* element, CSvgDocument& drawing)
    : CUndoCommand(element), m_drawing(drawing), m_nIndex(drawing.IndexOf(element))
{
}

void CZOrderCommand::Undo()
{
    CSvgElement* element = GetElement();
    if (m_nIndex >= 0 && m_drawing.IndexOf(element) >= 0) {
        std::unique_ptr<CSvgElement> taken = m_drawing.Remove(element);
        m_drawing.InsertAt(std::min(m_nIndex, m_drawing.GetCount()), std::move(taken));
    }
    UndoSubs();
}

// ---------------------------------------------------------------------------

CSnapshotCommand::CSnapshotCommand(CSvgElement* element) : CUndoCommand(element)
{
    auto* connector = DynamicDowncast<CSvgConnector>(element);
    if (connector && connector->HasReferences()) {
        m_attachments = Attachments { connector->GetStart(), connector->GetStartIndex(), connector->GetEnd(),
                                      connector->GetEndIndex() };
        // Stored with free ends, otherwise as it is.
        m_state = StoreState(*connector, CloneReferences::drop);
        return;
    }
    m_state = StoreState(*element);
}

void CSnapshotCommand::Undo()
{
    CSvgElement* element = GetElement();
    NoteArea(element);
    LoadState(*element, m_state);
    NoteArea(element);
    if (m_attachments) {
        auto* connector = static_cast<CSvgConnector*>(element);
        connector->SetStart(m_attachments->start, m_attachments->startIndex);
        connector->SetEnd(m_attachments->end, m_attachments->endIndex);
    }
    // A copy: re-attaching must not depend on the list staying as it is.
    const std::vector<CSvgElement*> dependents = element->Dependents();
    for (CSvgElement* dependent : dependents) {
        NoteArea(dependent);
        dependent->Reattach(element);
        NoteArea(dependent);
    }
    UndoSubs();
}

// ---------------------------------------------------------------------------

CAnimationsCommand::CAnimationsCommand(CSvgElement* element)
    : CUndoCommand(element), m_state(StoreState(*element->GetAnimations()))
{
}

void CAnimationsCommand::Undo()
{
    CSvgAnimationList* animations = GetElement()->GetAnimations();
    animations->DeleteAll();
    LoadState(*animations, m_state);
    UndoSubs();
}

bool CAnimationsCommand::HasChanged() const
{
    return StoreState(*GetElement()->GetAnimations()) != m_state;
}
