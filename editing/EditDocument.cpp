#include "editing/EditDocument.h"

#include "editing/Clipboard.h"
#include "model/Snap.h"
#include "editing/SvgSelectionList.h"
#include "editing/UndoManager.h"
#include "editing/UndoStyleCommands.h"
#include "editing/UserChoices.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "shapes/SvgShapeText.h"

// Reports a change of the modified state when an operation ends.
class CEditDocument::ModifiedWatch {
public:
    explicit ModifiedWatch(CEditDocument& document) : m_document(document) { }
    ~ModifiedWatch() { m_document.NotifyModified(); }
    ModifiedWatch(const ModifiedWatch&) = delete;
    ModifiedWatch& operator=(const ModifiedWatch&) = delete;

private:
    CEditDocument& m_document;
};

CEditDocument::CEditDocument(CUserChoices* choices, CClipboard* clipboard)
    : m_pChoices(choices), m_pClipboard(clipboard)
{
    ReplaceContents(std::make_unique<CSvgDocument>());
}

CEditDocument::~CEditDocument() = default;

void CEditDocument::ReplaceContents(std::unique_ptr<CSvgDocument> drawing)
{
    // The old undo manager goes first: its commands refer to the old
    // drawing's elements.
    m_pUndo.reset();
    m_pSelection.reset();
    m_pDrawing = std::move(drawing);
    m_pSelection = std::make_unique<CSvgSelectionList>();
    m_pUndo = std::make_unique<CUndoManager>();
    m_pDrawing->SetSelection(m_pSelection.get());
    m_pSelection->SetDrawing(m_pDrawing.get());
    m_bModifiedOutside = false;
}

void CEditDocument::ResetContents()
{
    const ModifiedWatch watch(*this);
    ReplaceContents(std::make_unique<CSvgDocument>());
}

void CEditDocument::LoadFile(const std::string& path)
{
    auto drawing = std::make_unique<CSvgDocument>();
    drawing->LoadFile(path);
    const ModifiedWatch watch(*this);
    ReplaceContents(std::move(drawing));
}

void CEditDocument::SaveFile(const std::string& path)
{
    m_pDrawing->SaveFile(path);
    MarkSaved();
}

bool CEditDocument::IsModified() const
{
    return m_bModifiedOutside || !m_pUndo->IsAtSavedState();
}

void CEditDocument::MarkSaved()
{
    const ModifiedWatch watch(*this);
    m_pUndo->MarkSaved();
    m_bModifiedOutside = false;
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

bool CEditDocument::SelectAt(CWnd* view, int x, int y)
{
    CSvgSelectionList& selection = *m_pSelection;
    if (selection.HitTest(x, y))
        return true;
    selection.Clear(view);
    const std::vector<CSvgElement*>& items = m_pDrawing->GetList().Items();
    for (std::size_t i = items.size(); i-- > 0;) {
        // A large drawing does not fit the caches: ask for an element a few
        // steps ahead, so that the wait for memory overlaps the tests.
        if (i >= kPrefetchAhead)
            __builtin_prefetch(items[i - kPrefetchAhead]);
        CSvgElement* element = items[i];
        if (element->HitTest(x, y)) {
            selection.AddElement(element);
            element->RedrawArea(view);
            return true;
        }
    }
    return false;
}

void CEditDocument::SelectInRect(CWnd* view, int x1, int y1, int x2, int y2)
{
    const CRect rect = CRect(x1, y1, x2, y2).Normalized();
    CSvgSelectionList& selection = *m_pSelection;
    selection.InvalidateArea(view);
    selection.Clear(view);
    const std::vector<CSvgElement*>& items = m_pDrawing->GetList().Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        // As in SelectAt: the next elements are fetched while this one is
        // tested.
        if (i + kPrefetchAhead < items.size())
            __builtin_prefetch(items[i + kPrefetchAhead]);
        if (items[i]->IsInsideRect(rect))
            selection.AddElement(items[i]);
    }
}

void CEditDocument::ClearSelection(CWnd* view)
{
    m_pSelection->Clear(view);
}

bool CEditDocument::TrackSelection(CWnd* view, int x, int y, int snap)
{
    const ModifiedWatch watch(*this);
    std::unique_ptr<CUndoCommand> snapshot = CUndoManager::CreateSnapshot(*m_pSelection);
    if (!snapshot)
        return false;
    const bool changed = m_pSelection->Track(view, x, y, snap);
    // The step stays even when the drag changed nothing; it then does not
    // count as a change of the drawing.
    snapshot->SetChangesDrawing(changed);
    m_pUndo->Push(std::move(snapshot));
    return changed;
}

void CEditDocument::MoveSelection(CWnd* view, int dx, int dy)
{
    if (m_pSelection->GetCount() == 0)
        return;
    const ModifiedWatch watch(*this);
    m_pUndo->SnapshotSelection(view, *m_pSelection);
    m_pSelection->MoveBy(view, dx, dy, true);
}

void CEditDocument::ResizeSelection(CWnd* view, int dx, int dy)
{
    if (m_pSelection->GetCount() == 0)
        return;
    const ModifiedWatch watch(*this);
    m_pUndo->SnapshotSelection(view, *m_pSelection);
    m_pSelection->ResizeBy(view, dx, dy, true);
}

bool CEditDocument::SetSelectionCursor(CWnd* view, int hitTest)
{
    return m_pSelection->SetCursor(view, hitTest);
}

void CEditDocument::DrawDrawing(CDC* dc)
{
    m_pDrawing->Draw(dc);
}

COLORREF CEditDocument::GetBackgroundColor() const
{
    return m_pDrawing->GetBackgroundColor();
}

CSvgElement* CEditDocument::AddElement(std::unique_ptr<CSvgElement> element)
{
    const ModifiedWatch watch(*this);
    CSvgElement* added = m_pUndo->RecordAdd(std::move(element), *m_pDrawing);
    m_pSelection->AddElement(added);
    return added;
}

// ---------------------------------------------------------------------------
// Arrange

void CEditDocument::BringToFront(CWnd* view)
{
    if (m_pSelection->GetCount() != 1)
        return;
    const ModifiedWatch watch(*this);
    CSvgElement* element = m_pSelection->GetFirst();
    m_pUndo->BringToFront(view, element, *m_pDrawing);
    element->RedrawArea(view);
}

void CEditDocument::SendToBack(CWnd* view)
{
    if (m_pSelection->GetCount() != 1)
        return;
    const ModifiedWatch watch(*this);
    m_pUndo->SendToBack(view, m_pSelection->GetFirst(), *m_pDrawing);
    m_pSelection->Clear(view);
}

void CEditDocument::DeleteSelection(CWnd* view)
{
    if (m_pSelection->GetCount() == 0)
        return;
    const ModifiedWatch watch(*this);
    m_pUndo->DeleteSelection(view, *m_pSelection, *m_pDrawing);
}

void CEditDocument::GroupSelection(CWnd* view)
{
    if (m_pSelection->GetCount() < 2)
        return;
    const ModifiedWatch watch(*this);
    m_pUndo->GroupSelection(view, *m_pSelection, *m_pDrawing);
}

void CEditDocument::RunOnSeveral(CWnd* view, bool (CUndoManager::*operation)(CWnd*, CSvgSelectionList&))
{
    if (m_pSelection->GetCount() < 2)
        return;
    const ModifiedWatch watch(*this);
    (m_pUndo.get()->*operation)(view, *m_pSelection);
}

void CEditDocument::AlignLeft(CWnd* view) { RunOnSeveral(view, &CUndoManager::AlignLeft); }
void CEditDocument::AlignRight(CWnd* view) { RunOnSeveral(view, &CUndoManager::AlignRight); }
void CEditDocument::AlignTop(CWnd* view) { RunOnSeveral(view, &CUndoManager::AlignTop); }
void CEditDocument::AlignBottom(CWnd* view) { RunOnSeveral(view, &CUndoManager::AlignBottom); }
void CEditDocument::AlignHorizontalCentre(CWnd* view) { RunOnSeveral(view, &CUndoManager::AlignHorizontalCentre); }
void CEditDocument::AlignVerticalCentre(CWnd* view) { RunOnSeveral(view, &CUndoManager::AlignVerticalCentre); }
void CEditDocument::SameHeight(CWnd* view) { RunOnSeveral(view, &CUndoManager::SameHeight); }
void CEditDocument::SameWidth(CWnd* view) { RunOnSeveral(view, &CUndoManager::SameWidth); }

// ---------------------------------------------------------------------------
// Colours, font and text

void CEditDocument::ChooseFillColor(CWnd* view)
{
    if (m_pSelection->GetCount() == 0 || !m_pChoices)
        return;
    const CSvgShape* shape = m_pSelection->GetFirst()->GetShape();
    const kvBrush* brush = shape ? shape->GetBrush() : nullptr;
    COLORREF colour = brush ? brush->GetColour() : RGB(255, 255, 255);
    if (!m_pChoices->PickColour(view, colour))
        return;
    const ModifiedWatch watch(*this);
    m_pUndo->SetFillColor(view, *m_pSelection, colour);
}

void CEditDocument::ChooseLineColor(CWnd* view)
{
    if (m_pSelection->GetCount() == 0 || !m_pChoices)
        return;
    const CSvgShape* shape = m_pSelection->GetFirst()->GetShape();
    const kvPen* pen = shape ? shape->GetPen() : nullptr;
    COLORREF colour = pen ? pen->GetColour() : 0;
    if (!m_pChoices->PickColour(view, colour))
        return;
    const ModifiedWatch watch(*this);
    m_pUndo->SetLineColor(view, *m_pSelection, colour);
}

void CEditDocument::ChooseFont(CWnd* view)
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
    kvFont& font = *TextOf(owner)->GetFont();
    kvFont chosen = font;
    chosen.RefreshDescription();
    if (!m_pChoices->PickFont(view, chosen))
        return;

    const ModifiedWatch watch(*this);
    auto command = std::make_unique<CTextCommand>(owner);
    font.Assign(chosen);
    for (CSvgElement* element : m_pSelection->GetList().Items()) {
        CSvgShapeText* text = element == owner ? nullptr : TextOf(element);
        if (!text)
            continue;
        command->AddSub(std::make_unique<CTextCommand>(element));
        text->GetFont()->Assign(chosen);
    }
    m_pUndo->PushAndRefresh(std::move(command), m_pSelection.get(), view);
}

void CEditDocument::EditText(CWnd* view)
{
    if (m_pSelection->GetCount() != 1 || !m_pChoices)
        return;
    CSvgElement* element = m_pSelection->GetFirst();
    CSvgShapeText* text = TextOf(element);
    if (!text)
        return;
    auto command = std::make_unique<CTextCommand>(element);
    if (!m_pChoices->EditText(view, *text))
        return;
    const ModifiedWatch watch(*this);
    m_pUndo->PushAndRefresh(std::move(command), m_pSelection.get(), view);
}

void CEditDocument::ToggleBold(CWnd* view)
{
    if (!HasText())
        return;
    const ModifiedWatch watch(*this);
    m_pUndo->SetBold(view, *m_pSelection, !m_pSelection->IsBold());
}

void CEditDocument::ToggleItalic(CWnd* view)
{
    if (!HasText())
        return;
    const ModifiedWatch watch(*this);
    m_pUndo->SetItalic(view, *m_pSelection, !m_pSelection->IsItalic());
}

void CEditDocument::ToggleUnderline(CWnd* view)
{
    if (!HasText())
        return;
    const ModifiedWatch watch(*this);
    m_pUndo->SetUnderline(view, *m_pSelection, !m_pSelection->IsUnderline());
}

void CEditDocument::SetJustification(CWnd* view, int justify)
{
    if (!HasText())
        return;
    const ModifiedWatch watch(*this);
    m_pUndo->SetJustification(view, *m_pSelection, justify);
}

void CEditDocument::SetVerticalAlignment(CWnd* view, int vAlign)
{
    if (!HasText())
        return;
    const ModifiedWatch watch(*this);
    m_pUndo->SetVerticalAlignment(view, *m_pSelection, vAlign);
}

// ---------------------------------------------------------------------------
// Properties, animations, undo

bool CEditDocument::EditSelectionProperties(CWnd* view)
{
    if (m_pSelection->GetCount() != 1 || !m_pChoices)
        return false;
    CSvgElement* element = m_pSelection->GetFirst();
    auto snapshot = std::make_unique<CSnapshotCommand>(element);
    element->InvalidateTrackerArea(view);
    const bool ok = m_pChoices->EditProperties(view, *element);
    if (ok) {
        const ModifiedWatch watch(*this);
        m_pUndo->PushAndRefresh(std::move(snapshot), m_pSelection.get(), view);
    }
    element->RedrawArea(view);
    return ok;
}

void CEditDocument::EditAnimations(CWnd* view)
{
    if (m_pSelection->GetCount() != 1 || !m_pChoices)
        return;
    const ModifiedWatch watch(*this);
    m_pUndo->EditAnimations(m_pSelection->GetFirst(), [this, view](CSvgAnimationList& animations) {
        return m_pChoices->EditAnimations(view, animations);
    });
}

void CEditDocument::UndoLast(CWnd* view)
{
    if (!CanUndo())
        return;
    const ModifiedWatch watch(*this);
    m_pSelection->RemoveAllQuiet();
    m_pUndo->Undo();
    m_pSelection->RecomputeBounds();
    RedrawWholeView(view);
}

bool CEditDocument::CanUndo() const
{
    return m_pUndo->GetCount() > 0;
}

// ---------------------------------------------------------------------------
// Clipboard

bool CEditDocument::CopySelection()
{
    if (!m_pClipboard || m_pSelection->GetCount() == 0)
        return false;
    return CopyToClipboard(*m_pClipboard, *m_pSelection, m_png);
}

bool CEditDocument::CutSelection(CWnd* view)
{
    // Nothing is deleted unless it is safely on the clipboard.
    if (!CopySelection())
        return false;
    DeleteSelection(view);
    return true;
}

bool CEditDocument::PasteClipboard(CWnd* view)
{
    if (!m_pClipboard)
        return false;
    std::vector<std::unique_ptr<CSvgElement>> elements = ReadClipboardElements(*m_pClipboard);
    if (elements.empty())
        return false;
    const ModifiedWatch watch(*this);
    m_pSelection->Clear(view);
    // One step per element: a paste of n elements takes n Undos.
    for (std::unique_ptr<CSvgElement>& element : elements)
        m_pSelection->AddElement(m_pUndo->RecordAdd(std::move(element), *m_pDrawing));
    m_pSelection->RecomputeBounds();
    RedrawWholeView(view);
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
    case idGroup: return CCommandState { count > 1, false };
    case idFont:
    case idEditText: return CCommandState { text, false };
    case idBold: return CCommandState { text, m_pSelection->IsBold() };
    case idItalic: return CCommandState { text, m_pSelection->IsItalic() };
    case idUnderline: return CCommandState { text, m_pSelection->IsUnderline() };
    case idJustifyLeft: return CCommandState { text, m_pSelection->GetJustification() == 0 };
    case idJustifyRight: return CCommandState { text, m_pSelection->GetJustification() == 1 };
    case idJustifyCentre: return CCommandState { text, m_pSelection->GetJustification() == 2 };
    case idTextTop: return CCommandState { text, m_pSelection->GetVerticalAlignment() == 0 };
    case idTextMiddle: return CCommandState { text, m_pSelection->GetVerticalAlignment() == 1 };
    case idTextBottom: return CCommandState { text, m_pSelection->GetVerticalAlignment() == 2 };
    case idPaste: return CCommandState { CanPaste(), false };
    case idUndo: return CCommandState { CanUndo(), false };
    default: return std::nullopt;
    }
}

bool CEditDocument::ExecuteCommand(int id, CWnd* view)
{
    switch (id) {
    case idUndo: UndoLast(view); break;
    case idCut: CutSelection(view); break;
    case idCopy: CopySelection(); break;
    case idPaste: PasteClipboard(view); break;
    case idDelete: DeleteSelection(view); break;
    case idBringToFront: BringToFront(view); break;
    case idSendToBack: SendToBack(view); break;
    case idProperties: EditSelectionProperties(view); break;
    case idAnimations: EditAnimations(view); break;
    case idFillColour: ChooseFillColor(view); break;
    case idLineColour: ChooseLineColor(view); break;
    case idFont: ChooseFont(view); break;
    case idEditText: EditText(view); break;
    case idBold: ToggleBold(view); break;
    case idItalic: ToggleItalic(view); break;
    case idUnderline: ToggleUnderline(view); break;
    case idJustifyLeft: SetJustification(view, 0); break;
    case idJustifyRight: SetJustification(view, 1); break;
    case idJustifyCentre: SetJustification(view, 2); break;
    case idTextTop: SetVerticalAlignment(view, 0); break;
    case idTextMiddle: SetVerticalAlignment(view, 1); break;
    case idTextBottom: SetVerticalAlignment(view, 2); break;
    case idAlignLeft: AlignLeft(view); break;
    case idAlignRight: AlignRight(view); break;
    case idAlignTop: AlignTop(view); break;
    case idAlignBottom: AlignBottom(view); break;
    case idAlignVerticalCentre: AlignVerticalCentre(view); break;
    case idAlignHorizontalCentre: AlignHorizontalCentre(view); break;
    case idSameHeight: SameHeight(view); break;
    case idSameWidth: SameWidth(view); break;
    case idGroup: GroupSelection(view); break;
    default: return false;
    }
    return true;
}
