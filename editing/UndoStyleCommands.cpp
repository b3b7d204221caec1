/*
 * Applies recorded style changes and takes them back: the colours of a whole shape tree, the flags
 * and alignment of a text, and a text's full state. The colour commands walk the shape in one
 * fixed order, first when they are built, to fill a list, and again in Undo, to read it back by
 * position, so the tree must have the same members both times. Undo and Redo call NoteArea before
 * and after the change. An element without a shape or text is not changed, but the sub-commands
 * still run.
 */
#include "editing/UndoStyleCommands.h"

#include "model/SvgElement.h"
#include "shapes/GroupVisitors.h"
#include "shapes/SvgLine.h"
#include "shapes/SvgShapeGroup.h"
#include "shapes/SvgShapePolygon.h"
#include "shapes/SvgShapeRect.h"
#include "shapes/SvgShapeText.h"

#include <functional>
#include <utility>

namespace {

// Visits the brushes the fill applier changes, or the pens the line applier
// changes, in the order the applier reaches them, so that recorded values
// can be given back one by one.
class CStyleWalker final : public CSvgShapeVisitor {
public:
    enum class Part { brush, pen };
    CStyleWalker(Part part, std::function<void(kvBrush*)> onBrush, std::function<void(kvPen*)> onPen)
        : m_part(part), m_onBrush(std::move(onBrush)), m_onPen(std::move(onPen)) { }

    // Goes depth first: a nested group comes back here through Accept. A group of a rectangle and
    // an inner group with one line gives four brushes (group, rectangle, inner group, line) but
    // only two pens (rectangle, line).
    bool VisitGroup(CSvgShapeGroup* shape) override
    {
        // The fill applier also sets the group's own brush; the line
        // applier leaves the group's own pen.
        if (m_part == Part::brush)
            m_onBrush(shape->GetOwnBrush());
        for (int i = 0; i < shape->GetMemberCount(); ++i)
            shape->GetMember(i)->Accept(*this);
        return true;
    }
    bool VisitPolygon(CSvgShapePolygon* shape) override { return VisitShape(shape); }
    bool VisitRect(CSvgShapeRect* shape) override { return VisitShape(shape); }
    bool VisitLine(CSvgShapeLine* shape) override { return VisitShape(shape); }
    bool VisitText(CSvgShapeText* shape) override { return VisitShape(shape); }
    bool VisitShape(CSvgShape* shape) override
    {
        // The pointer is handed on even when it is null. The callback must still count it, or the
        // later values would go to the wrong shapes.
        if (m_part == Part::brush)
            m_onBrush(shape->GetBrush());
        else
            m_onPen(shape->GetPen());
        return true;
    }

private:
    Part m_part;
    std::function<void(kvBrush*)> m_onBrush;
    std::function<void(kvPen*)> m_onPen;
};

void ForEachBrush(CSvgElement* element, const std::function<void(kvBrush*)>& action)
{
    if (CSvgShape* shape = element ? element->GetShape() : nullptr) {
        // The pen callback stays empty, which works because a brush walk doesn't call it; calling
        // an empty std::function throws std::bad_function_call.
        CStyleWalker walker(CStyleWalker::Part::brush, action, nullptr);
        shape->Accept(walker);
    }
}

void ForEachPen(CSvgElement* element, const std::function<void(kvPen*)>& action)
{
    if (CSvgShape* shape = element ? element->GetShape() : nullptr) {
        CStyleWalker walker(CStyleWalker::Part::pen, nullptr, action);
        shape->Accept(walker);
    }
}

} // namespace

CSvgShapeText* TextOf(CSvgElement* element)
{
    CSvgShape* shape = element ? element->GetShape() : nullptr;
    return shape && shape->HasText() ? shape->GetText() : nullptr;
}

const CSvgShapeText* TextOf(const CSvgElement* element)
{
    const CSvgShape* shape = element ? element->GetShape() : nullptr;
    return shape && shape->HasText() ? shape->GetText() : nullptr;
}

// ---------------------------------------------------------------------------

CFillColorCommand::CFillColorCommand(CSvgElement* element, COLORREF colour)
    : CUndoCommand(element), m_newColour(colour)
{
    // A missing brush still takes a place in the list. With brushes A, none, B the list has three
    // entries, and B is found again at index 2.
    ForEachBrush(element, [this](kvBrush* brush) {
        m_old.push_back(brush ? BrushState { brush->GetColour(), brush->IsFilled() } : BrushState { 0, false });
    });
}

void CFillColorCommand::Apply() const
{
    if (CSvgShape* shape = GetElement() ? GetElement()->GetShape() : nullptr) {
        CFillApplier applier(m_newColour, true);
        shape->Accept(applier);
    }
}

void CFillColorCommand::Do()
{
    Apply();
    DoSubs();
}

// Runs the applier again rather than storing the result. The old values in m_old stay as they
// were, so Undo and Redo can alternate any number of times.
void CFillColorCommand::Redo()
{
    NoteArea(GetElement());
    Apply();
    NoteArea(GetElement());
    RedoSubs();
}

void CFillColorCommand::Undo()
{
    NoteArea(GetElement());
    std::size_t next = 0;
    ForEachBrush(GetElement(), [this, &next](kvBrush* brush) {
        // If the walk meets more brushes than were recorded, the extra ones keep their present
        // colour instead of reading past the end of the list.
        if (brush && next < m_old.size()) {
            brush->SetColour(m_old[next].colour);
            brush->SetFilled(m_old[next].filled);
        }
        // Counts outside the test, so that a null brush uses up its own entry, just as it did when
        // recorded.
        ++next;
    });
    NoteArea(GetElement());
    UndoSubs();
}

// ---------------------------------------------------------------------------

CLineColorCommand::CLineColorCommand(CSvgElement* element, COLORREF colour)
    : CUndoCommand(element), m_newColour(colour)
{
    // The 0 for a missing pen only holds its place; Undo skips a null pen and doesn't use the
    // value.
    ForEachPen(element, [this](kvPen* pen) { m_old.push_back(pen ? pen->GetColour() : 0); });
}

void CLineColorCommand::Apply() const
{
    if (CSvgShape* shape = GetElement() ? GetElement()->GetShape() : nullptr) {
        CLineApplier applier(m_newColour);
        shape->Accept(applier);
    }
}

void CLineColorCommand::Do()
{
    Apply();
    DoSubs();
}

void CLineColorCommand::Redo()
{
    NoteArea(GetElement());
    Apply();
    NoteArea(GetElement());
    RedoSubs();
}

void CLineColorCommand::Undo()
{
    NoteArea(GetElement());
    std::size_t next = 0;
    ForEachPen(GetElement(), [this, &next](kvPen* pen) {
        // The index moves on for a null pen too, which keeps each colour with the pen it was read
        // from.
        if (pen && next < m_old.size())
            pen->SetColour(m_old[next]);
        ++next;
    });
    NoteArea(GetElement());
    UndoSubs();
}

// ---------------------------------------------------------------------------

void CFontFlagCommand::Do()
{
    Apply(m_bValue);
    DoSubs();
}

// Gives the earlier look back only if the flag really had the other value before Do, since no old
// value is kept.
void CFontFlagCommand::Undo()
{
    NoteArea(GetElement());
    Apply(!m_bValue);
    NoteArea(GetElement());
    UndoSubs();
}

void CFontFlagCommand::Redo()
{
    NoteArea(GetElement());
    Apply(m_bValue);
    NoteArea(GetElement());
    RedoSubs();
}

void CFontFlagCommand::Apply(bool value) const
{
    CSvgShapeText* text = TextOf(GetElement());
    if (!text)
        return;
    switch (m_flag) {
    case Flag::bold: text->SetBold(value); break;
    case Flag::italic: text->SetItalic(value); break;
    case Flag::underline: text->SetUnderline(value); break;
    }
}

// ---------------------------------------------------------------------------

CJustifyCommand::CJustifyCommand(CSvgElement* element, int value) : CUndoCommand(element), m_nNew(value)
{
    // Without text m_nOld keeps its 0, and Do, Undo and Redo then find no text to set it on.
    if (const CSvgShapeText* text = TextOf(element))
        m_nOld = text->GetJustify();
}

void CJustifyCommand::Do()
{
    if (CSvgShapeText* text = TextOf(GetElement()))
        text->SetJustify(m_nNew);
    DoSubs();
}

void CJustifyCommand::Undo()
{
    NoteArea(GetElement());
    if (CSvgShapeText* text = TextOf(GetElement()))
        text->SetJustify(m_nOld);
    NoteArea(GetElement());
    UndoSubs();
}

void CJustifyCommand::Redo()
{
    NoteArea(GetElement());
    if (CSvgShapeText* text = TextOf(GetElement()))
        text->SetJustify(m_nNew);
    NoteArea(GetElement());
    RedoSubs();
}

// Works as CJustifyCommand does, with the old value read here, before Do overwrites it.
CVAlignCommand::CVAlignCommand(CSvgElement* element, int value) : CUndoCommand(element), m_nNew(value)
{
    if (const CSvgShapeText* text = TextOf(element))
        m_nOld = text->GetVAlign();
}

void CVAlignCommand::Do()
{
    if (CSvgShapeText* text = TextOf(GetElement()))
        text->SetVAlign(m_nNew);
    DoSubs();
}

void CVAlignCommand::Undo()
{
    NoteArea(GetElement());
    if (CSvgShapeText* text = TextOf(GetElement()))
        text->SetVAlign(m_nOld);
    NoteArea(GetElement());
    UndoSubs();
}

void CVAlignCommand::Redo()
{
    NoteArea(GetElement());
    if (CSvgShapeText* text = TextOf(GetElement()))
        text->SetVAlign(m_nNew);
    NoteArea(GetElement());
    RedoSubs();
}

// ---------------------------------------------------------------------------

CTextCommand::CTextCommand(CSvgElement* element) : CUndoCommand(element)
{
    // Must run before the edit, as this is the only copy of the old state. Calling Record here is
    // fine: the base already holds the element and m_state is constructed.
    m_bHasText = Record(m_state);
}

// On false the state passed in is left untouched. A text shape must have a font, because the
// pointer is used without a test.
bool CTextCommand::Record(TextState& state) const
{
    const CSvgShapeText* text = TextOf(GetElement());
    if (!text)
        return false;
    const kvFont& font = *text->GetFont();
    // The created font is the one in use; the description can lag behind it.
    state = TextState { text->GetTextString(), text->GetJustify(), text->GetVAlign(), font.GetColour(),
                        font.GetSize(), font.GetCreatedFont() };
    return true;
}

// Exchanges the shape's state with m_state, so one method serves both directions. With "A"
// recorded and "B" typed, Undo shows "A" and keeps "B", and Redo shows "B" and keeps "A". The
// calls must therefore alternate.
void CTextCommand::Swap()
{
    NoteArea(GetElement());
    // If there was no text at recording time, m_state holds only defaults, and they must not be
    // written to a text found later.
    CSvgShapeText* text = m_bHasText ? TextOf(GetElement()) : nullptr;
    if (text) {
        TextState now;
        // Has to come before the setters, which overwrite what it reads.
        Record(now);
        text->SetTextString(m_state.text);
        text->SetJustify(m_state.justify);
        text->SetVAlign(m_state.vAlign);
        kvFont& font = *text->GetFont();
        font.SetColour(m_state.colour);
        font.SetSize(m_state.size);
        font.SetLogFont(m_state.font);
        // Comes after the size and description are set, so that the font in use is built from
        // them; Record reads that created font at the next swap.
        font.Recreate();
        m_state = std::move(now);
    }
    NoteArea(GetElement());
}

void CTextCommand::Undo()
{
    Swap();
    UndoSubs();
}

void CTextCommand::Redo()
{
    Swap();
    RedoSubs();
}
