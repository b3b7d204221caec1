#pragma once
// A shape made of other shapes. Each member keeps its own relative position
// (fractions of the group's bounds), so drawing the group in new bounds
// scales the layout of all members. Members may be groups themselves, to any
// depth the archive reads.
//
// The group's own pen and brush are kept and stored but never drawn; pen and
// brush queries answer with the first member's.

#include "model/SvgShape.h"

#include <memory>
#include <span>
#include <vector>

class CSvgElement;

class CSvgShapeGroup : public CSvgShape {
    DECLARE_SERIAL(CSvgShapeGroup)
public:
    CSvgShapeGroup();
    // Deletes the members, nested groups without recursion.
    ~CSvgShapeGroup() override;

    void Store(CArchive& ar) const override;
    void Load(CArchive& ar) override;
    // Handed to every member, so nested groups pass them on.
    void SetBrushStyle(const kvBrush& brush) override;
    void SetPenStyle(const kvPen& pen) override;
    bool Accept(CSvgShapeVisitor& visitor) override;
    // The text of the first member that has one, at any depth.
    CSvgShapeText* GetText() override;
    const CSvgShapeText* GetText() const override;
    bool HasText() const override;
    // The first member's; the group's own for a group without members.
    const kvPen* GetPen() const override;
    kvPen* GetPen() override;
    const kvBrush* GetBrush() const override;
    kvBrush* GetBrush() override;
    // Bounds already placed by the caller: one SVG group holding every
    // member placed in them, one level deeper.
    void AppendSvg(TextAppender& out, int x1, int y1, int x2, int y2, int depth) override;
    void Draw(CDC* dc, int x1, int y1, int x2, int y2) override;
    void DrawOutline(CDC* dc, int x1, int y1, int x2, int y2) override;
    // The members' bounds, each placed in the group's.
    CRect GetPaintBounds(int x1, int y1, int x2, int y2) const override;
    void ForEachPaintArea(int x1, int y1, int x2, int y2, const std::function<void(const CRect&)>& take) const override;

    // Appends the shape; the group takes ownership and null comes back. A
    // shape that would make the group contain itself (the group itself, or
    // a group that holds it) is refused and handed back, as is null.
    [[nodiscard]] std::unique_ptr<CSvgShape> AddMember(std::unique_ptr<CSvgShape> shape);
    // Makes a member from an element of the drawing: a copy of its shape,
    // owned by the group's element, placed by the fractions of the element's
    // rectangle (GetRect) inside groupRect. The element's hyperlink and
    // animations stay with the element.
    void AddFromElement(CSvgElement& element, const CRect& groupRect);
    // The member at index, or null outside 0 .. count - 1.
    CSvgShape* GetMember(int index) const;
    int GetMemberCount() const { return static_cast<int>(m_members.size()); }
    // Takes the member at index out of the group and hands it to the
    // caller; null outside 0 .. count - 1.
    std::unique_ptr<CSvgShape> ReleaseMember(int index);

    // The group's own pen and brush (the base's), which GetPen and GetBrush
    // do not answer with.
    const kvPen* GetOwnPen() const { return &m_pen; }
    kvPen* GetOwnPen() { return &m_pen; }
    const kvBrush* GetOwnBrush() const { return &m_brush; }
    kvBrush* GetOwnBrush() { return &m_brush; }

    // Whether shape is this group or one of its members at any depth.
    bool Contains(const CSvgShape* shape) const;

private:
    [[gnu::noinline]] void ClearMembers();
    // Takes a member just read (null is dropped).
    [[gnu::noinline]] void AdoptMember(std::unique_ptr<CSvgShape> member);

    std::vector<std::unique_ptr<CSvgShape>> m_members;
};

// Sets the owner of shape and, through groups, of every member at any depth.
void SetOwnerDeep(CSvgShape& shape, CSvgElement* owner);

// The group element the selection's Group command puts into the drawing: a
// new element of kind group spanning bounds (its corners bounds' top-left
// and bottom-right), holding a copy of each element's shape placed by the
// element's rectangle inside bounds, in the order given. bounds is the
// bounding rectangle of the elements (the selection's), so that every
// fraction lies in 0 .. 1. The elements themselves are left unchanged; the
// caller removes them from the drawing.
std::unique_ptr<CSvgElement> CreateGroupElement(const CRect& bounds, std::span<CSvgElement* const> elements);
