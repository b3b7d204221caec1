#pragma once
// The editing operations that come beside the classic arrange commands:
// Duplicate, Ungroup and Distribute, and the undo records they are made
// of. Each operation is one undo step, built from the plain commands of
// UndoCommands.h where they fit:
//
//   CCompoundCommand  several steps of one operation, undone newest first;
//   CInsertCommand    a new element put at a given place in the stacking
//                     order (an ungrouped member where its group was).

#include "editing/UndoCommands.h"
#include "platform/Geometry.h"

#include <memory>
#include <span>
#include <vector>

class CRemovedStore;
class CSvgDocument;
class CSvgElement;

// Steps taken in order as one operation. Undo takes them back newest first,
// so that each finds the drawing as it left it; Do makes them again oldest
// first.
class CCompoundCommand final : public CUndoCommand {
public:
    CCompoundCommand() : CUndoCommand(nullptr) { }
    void Add(std::unique_ptr<CUndoCommand> step) { AddSub(std::move(step)); }
    bool IsEmpty() const { return GetSubCount() == 0; }
    void Do() override { DoSubs(); }
    void Undo() override;
};

// A new element inserted into the drawing at index (the top when index is
// beyond it), which the command does as it is made. Undo takes the element
// out and destroys it.
class CInsertCommand final : public CUndoCommand {
public:
    CInsertCommand(std::unique_ptr<CSvgElement> element, CSvgDocument& drawing, int index);
    void Undo() override;
    int GetIndex() const { return m_nIndex; }

private:
    CSvgDocument& m_drawing;
    int m_nIndex;
};

// New elements appended to the top of the drawing in order, recorded as one
// step (the first element's addition carrying the others). Null for none.
std::unique_ptr<CUndoCommand> AddElements(std::vector<std::unique_ptr<CSvgElement>> elements, CSvgDocument& drawing);

// Each new element of an ungrouped member: a copy of the member's shape with
// its styles, as an element spanning the rectangle the group draws the
// member in (a line or a connector's line becomes a line element). The
// group is left as it is.
std::vector<std::unique_ptr<CSvgElement>> MembersAsElements(const CSvgElement& group);
// Whether the element is a group whose members Ungroup can put back.
bool IsUngroupable(const CSvgElement* element);
// Ungroups group in the drawing: the group goes to the removed store and
// its members take its place in the stacking order, first member lowest.
// members receives them. Null (and nothing changed) for an element that is
// no group.
std::unique_ptr<CUndoCommand> UngroupElement(CSvgElement& group, CSvgDocument& drawing, CRemovedStore& store,
                                             std::vector<CSvgElement*>& members);

enum class DistributeAxis { horizontal, vertical };
// Moves the elements between the first and the last (by their left or top
// edges; the two ends stay) so that the gaps between neighbours are equal.
// One snapshot step for the elements that moved; null when there are
// fewer than three or nothing moves.
std::unique_ptr<CUndoCommand> DistributeElements(std::span<CSvgElement* const> elements, DistributeAxis axis,
                                                 CSvgDocument* drawing);
