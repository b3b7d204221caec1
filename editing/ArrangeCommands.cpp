/*
 * Makes commands that insert, ungroup and distribute elements so that one undo takes each edit
 * back. Distributing and inserting change the drawing while the command is being built, so the
 * command handed back stands for a change already made. Null from a builder means there was
 * nothing to do. Several changes become one undo step, either as sub-commands of the first command
 * or inside a compound command. The order in which commands are created is therefore the order of
 * the edits, and undo must run against it.
 */
#include "editing/ArrangeCommands.h"

#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "shapes/SvgLine.h"
#include "shapes/SvgShapeGroup.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

void CCompoundCommand::Undo()
{
    // Newest first, since each step recorded its positions in the drawing that the steps before it
    // had left.
    for (int i = GetSubCount(); i-- > 0;)
        GetSub(i)->Undo();
}

// ---------------------------------------------------------------------------

CInsertCommand::CInsertCommand(std::unique_ptr<CSvgElement> element, CSvgDocument& drawing, int index)
    : CUndoCommand(element.get()), m_drawing(drawing), m_nIndex(std::clamp(index, 0, drawing.GetCount()))
{
    // The base class got its raw pointer before this move empties the unique_ptr. The index is
    // already clamped: in a drawing of 10, 12 becomes 10 (on top) and -1 becomes 0.
    m_drawing.InsertAt(m_nIndex, std::move(element));
}

void CInsertCommand::Undo()
{
    // Destroyed here; connectors attached to it since are freed by its
    // destructor.
    if (CSvgElement* element = GetElement())
        m_drawing.Remove(element);
    UndoSubs();
}

// ---------------------------------------------------------------------------

std::unique_ptr<CUndoCommand> AddElements(std::vector<std::unique_ptr<CSvgElement>> elements, CSvgDocument& drawing)
{
    std::unique_ptr<CUndoCommand> first;
    for (std::unique_ptr<CSvgElement>& element : elements) {
        if (!element)
            continue;
        auto addition = std::make_unique<CAddCommand>(std::move(element), drawing);
        // The first command carries the others, so one undo covers them all. Null entries are
        // skipped; with no element left the result is null.
        if (first)
            first->AddSub(std::move(addition));
        else
            first = std::move(addition);
    }
    return first;
}

// ---------------------------------------------------------------------------

bool IsUngroupable(const CSvgElement* element)
{
    return element && DynamicDowncast<CSvgShapeGroup>(element->GetShape()) != nullptr;
}

std::vector<std::unique_ptr<CSvgElement>> MembersAsElements(const CSvgElement& group)
{
    std::vector<std::unique_ptr<CSvgElement>> made;
    const auto* shape = DynamicDowncast<CSvgShapeGroup>(group.GetShape());
    if (!shape)
        return made;
    // The rectangle the group draws its members in: its own, through its
    // place in an outer group (none for an element of the drawing).
    const std::unique_ptr<CSvgShape> placer = std::make_unique<CSvgShape>();
    placer->SetRelativeFractions(shape->GetRelativePosition());
    CPoint outer1 = group.GetPoint1(), outer2 = group.GetPoint2();
    placer->ApplyRelativePosition(outer1, outer2);

    made.reserve(static_cast<std::size_t>(shape->GetMemberCount()));
    for (int i = 0; i < shape->GetMemberCount(); ++i) {
        std::unique_ptr<CSvgShape> copy = shape->GetMember(i)->Clone();
        // A member that cannot be cloned is left out, so the result can be shorter than the member
        // count.
        if (!copy)
            continue;
        // Where the group draws the member is where the element goes; the
        // member then fills its element's rectangle.
        CPoint p1 = outer1, p2 = outer2;
        // Rewrites p1 and p2 in place, which is why each member starts from fresh copies of the
        // outer corners.
        copy->ApplyRelativePosition(p1, p2);
        // Only after the corners are worked out; otherwise the fractions would shrink the shape a
        // second time inside its own element.
        copy->ResetRelativePosition();
        std::unique_ptr<CSvgElement> element;
        if (DynamicDowncast<CSvgShapeLine>(copy.get()))
            element = CreateElement(kindLine);
        if (!element)
            element = std::make_unique<CSvgElement>();
        SetOwnerDeep(*copy, element.get());
        const std::unique_ptr<CSvgShape> replaced = element->SetShape(std::move(copy));
        element->SetPoints(p1.x, p1.y, p2.x, p2.y);
        made.push_back(std::move(element));
    }
    return made;
}

std::unique_ptr<CUndoCommand> UngroupElement(CSvgElement& group, CSvgDocument& drawing, CRemovedStore& store,
                                             std::vector<CSvgElement*>& members)
{
    // Read before any command touches the order; negative when the group is not in this drawing.
    const int index = drawing.IndexOf(&group);
    if (!IsUngroupable(&group) || index < 0)
        return nullptr;
    std::vector<std::unique_ptr<CSvgElement>> made = MembersAsElements(group);
    // Undone newest first: the members go, the group comes back on top,
    // then down to where it was.
    auto command = std::make_unique<CCompoundCommand>();
    command->Add(std::make_unique<CZOrderCommand>(&group, drawing));
    command->Add(std::make_unique<CDeleteCommand>(&group, drawing, store));
    for (std::size_t i = 0; i < made.size(); ++i) {
        // Taken before the move below gives the element away. The pointers do not own, and undoing
        // the insert destroys what they point to. A group at index 4 with three members yields
        // indexes 4, 5 and 6, keeping their stacking.
        members.push_back(made[i].get());
        command->Add(std::make_unique<CInsertCommand>(std::move(made[i]), drawing, index + static_cast<int>(i)));
    }
    return command;
}

// ---------------------------------------------------------------------------

namespace {

// Edges in 64 bits, so that sums and differences of far-apart coordinates cannot overflow.
struct Span {
    CSvgElement* element;
    std::int64_t low;
    std::int64_t high;
};

} // namespace

std::unique_ptr<CUndoCommand> DistributeElements(std::span<CSvgElement* const> elements, DistributeAxis axis,
                                                 CSvgDocument* drawing)
{
    if (elements.size() < 3)
        return nullptr;
    const bool across = axis == DistributeAxis::horizontal;
    std::vector<Span> spans;
    spans.reserve(elements.size());
    for (CSvgElement* element : elements)
        spans.push_back({ element, across ? element->GetLeft() : element->GetTop(),
                          across ? element->GetRight() : element->GetBottom() });
    // In order along the axis; on equal edges in the order of selection.
    std::stable_sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.low < b.low; });

    // The first and the last stay; the room between them, less the sizes of
    // those between, is shared out in equal gaps.
    const std::size_t gaps = spans.size() - 1;
    std::int64_t inner = 0;
    for (std::size_t i = 1; i < gaps; ++i)
        inner += spans[i].high - spans[i].low;
    // Negative when the elements overlap, which then shares out equal overlaps. Spans 0-10, 12-22
    // and 50-60 give 50 - 10 - 10 = 30, so the middle one goes to 25, with gaps of 15.
    const std::int64_t room = spans.back().low - spans.front().high - inner;

    std::unique_ptr<CUndoCommand> command;
    std::int64_t sizesBefore = 0;
    for (std::size_t i = 1; i < gaps; ++i) {
        // Computed from the whole room each time, so rounding does not add up: room 10 over 3 gaps
        // gives offsets 3 and 7, thus gaps 3, 4 and 3.
        const double share = static_cast<double>(room) * static_cast<double>(i) / static_cast<double>(gaps);
        const std::int64_t low = spans.front().high + sizesBefore + std::llround(share);
        // Before the skip below, because an element that stays put still takes up its size.
        sizesBefore += spans[i].high - spans[i].low;
        const std::int64_t step = low - spans[i].low;
        if (step == 0 || step < INT32_MIN || step > INT32_MAX)
            continue;
        CSvgElement* element = spans[i].element;
        // Made before MoveBy, while the element is still at its old place.
        auto snapshot = std::make_unique<CSnapshotCommand>(element);
        if (command)
            command->AddSub(std::move(snapshot));
        else
            command = std::move(snapshot);
        if (drawing)
            drawing->NoteElement(*element);
        const int d = static_cast<int>(step);
        element->MoveBy(across ? d : 0, across ? 0 : d);
        if (drawing)
            drawing->NoteElement(*element);
    }
    return command;
}
