#include "shapes/SvgShapeGroup.h"

#include "model/SvgElement.h"
#include "platform/Archive.h"
#include "platform/Format.h"

#include <algorithm>
#include <utility>

IMPLEMENT_SERIAL(CSvgShapeGroup, CSvgShape, 4, true)

namespace {

using MemberList = std::vector<std::unique_ptr<CSvgShape>>;

// Deletes the shapes, taking the members out of every group before the
// group itself goes, so that a deeply nested group is freed in a loop
// rather than by one destructor call per level.
void DeleteShapes(MemberList shapes)
{
    while (!shapes.empty()) {
        std::unique_ptr<CSvgShape> shape = std::move(shapes.back());
        shapes.pop_back();
        if (auto* group = dynamic_cast<CSvgShapeGroup*>(shape.get()))
            for (int i = group->GetMemberCount() - 1; i >= 0; --i)
                shapes.push_back(group->ReleaseMember(i));
    }
}

} // namespace

CSvgShapeGroup::CSvgShapeGroup() = default;

CSvgShapeGroup::~CSvgShapeGroup()
{
    DeleteShapes(std::move(m_members));
}

std::unique_ptr<CSvgShape> CSvgShapeGroup::ReleaseMember(int index)
{
    if (index < 0 || index >= GetMemberCount())
        return nullptr;
    std::unique_ptr<CSvgShape> member = std::move(m_members[static_cast<std::size_t>(index)]);
    m_members.erase(m_members.begin() + index);
    return member;
}

void CSvgShapeGroup::Store(CArchive& ar) const
{
    CSvgShape::Store(ar);
    ar.SerializeClass(RUNTIME_CLASS(CSvgShapeGroup));
    ar.WriteCount(static_cast<std::uint32_t>(m_members.size()));
    for (const std::unique_ptr<CSvgShape>& member : m_members)
        ar.WriteObject(member.get());
}

void CSvgShapeGroup::Load(CArchive& ar)
{
    CSvgShape::Load(ar);
    ar.SerializeClass(RUNTIME_CLASS(CSvgShapeGroup));
    ClearMembers();
    // Every entry takes at least a two-byte tag. The members' owner comes
    // from the archive: the group's element. A null entry draws nothing and
    // is dropped, as in the element list.
    //
    // Reading a member recurses through the archive for nested groups, so
    // this loop keeps its frame small (the work with locals is in helpers
    // off the recursion's path): a group nested as deep as the archive
    // reads fits the stack even with the larger frames of a sanitizer build.
    const std::uint32_t count = ar.ReadCount(2);
    for (std::uint32_t i = 0; i < count; ++i)
        AdoptMember(ar.ReadOwned<CSvgShape>());
}

void CSvgShapeGroup::ClearMembers()
{
    DeleteShapes(std::move(m_members));
    m_members.clear();
}

void CSvgShapeGroup::AdoptMember(std::unique_ptr<CSvgShape> member)
{
    if (member)
        m_members.push_back(std::move(member));
}

void CSvgShapeGroup::SetBrushStyle(const kvBrush& brush)
{
    for (const std::unique_ptr<CSvgShape>& member : m_members)
        member->SetBrushStyle(brush);
}

void CSvgShapeGroup::SetPenStyle(const kvPen& pen)
{
    for (const std::unique_ptr<CSvgShape>& member : m_members)
        member->SetPenStyle(pen);
}

bool CSvgShapeGroup::Accept(CSvgShapeVisitor& visitor)
{
    return visitor.VisitGroup(this);
}

CSvgShapeText* CSvgShapeGroup::GetText()
{
    // A shape has text exactly when GetText answers one, so asking GetText
    // directly finds the same member without walking each subtree twice.
    for (const std::unique_ptr<CSvgShape>& member : m_members)
        if (CSvgShapeText* text = member->GetText())
            return text;
    return nullptr;
}

const CSvgShapeText* CSvgShapeGroup::GetText() const
{
    for (const std::unique_ptr<CSvgShape>& member : m_members)
        if (const CSvgShapeText* text = std::as_const(*member).GetText())
            return text;
    return nullptr;
}

bool CSvgShapeGroup::HasText() const
{
    for (const std::unique_ptr<CSvgShape>& member : m_members)
        if (member->HasText())
            return true;
    return false;
}

const kvPen* CSvgShapeGroup::GetPen() const
{
    return m_members.empty() ? &m_pen : std::as_const(*m_members.front()).GetPen();
}

kvPen* CSvgShapeGroup::GetPen()
{
    return m_members.empty() ? &m_pen : m_members.front()->GetPen();
}

const kvBrush* CSvgShapeGroup::GetBrush() const
{
    return m_members.empty() ? &m_brush : std::as_const(*m_members.front()).GetBrush();
}

kvBrush* CSvgShapeGroup::GetBrush()
{
    return m_members.empty() ? &m_brush : m_members.front()->GetBrush();
}

void CSvgShapeGroup::AppendSvg(TextAppender& out, int x1, int y1, int x2, int y2, int depth)
{
    out.Indent(depth);
    out << "<g>";
    for (const std::unique_ptr<CSvgShape>& member : m_members)
        member->AppendSvgPlaced(out, x1, y1, x2, y2, depth + 1);
    out.Indent(depth);
    out << "</g>";
}

void CSvgShapeGroup::Draw(CDC* dc, int x1, int y1, int x2, int y2)
{
    CPoint p1(x1, y1), p2(x2, y2);
    ApplyRelativePosition(p1, p2);
    for (const std::unique_ptr<CSvgShape>& member : m_members)
        member->Draw(dc, p1.x, p1.y, p2.x, p2.y);
}

void CSvgShapeGroup::DrawOutline(CDC* dc, int x1, int y1, int x2, int y2)
{
    CPoint p1(x1, y1), p2(x2, y2);
    ApplyRelativePosition(p1, p2);
    for (const std::unique_ptr<CSvgShape>& member : m_members)
        member->DrawOutline(dc, p1.x, p1.y, p2.x, p2.y);
}

CRect CSvgShapeGroup::GetPaintBounds(int x1, int y1, int x2, int y2) const
{
    // The members go into the group's mapped corners, as Draw puts them.
    CPoint p1(x1, y1), p2(x2, y2);
    MapCorners(p1, p2);
    CRect bounds;
    bool any = false;
    for (const std::unique_ptr<CSvgShape>& member : m_members) {
        const CRect r = member->GetPaintBounds(p1.x, p1.y, p2.x, p2.y);
        if (r.IsRectEmpty())
            continue;
        bounds = any ? CRect(std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right),
                             std::max(bounds.bottom, r.bottom))
                     : r;
        any = true;
    }
    return any ? bounds : CRect();
}

void CSvgShapeGroup::ForEachPaintArea(int x1, int y1, int x2, int y2,
                                      const std::function<void(const CRect&)>& take) const
{
    CPoint p1(x1, y1), p2(x2, y2);
    MapCorners(p1, p2);
    for (const std::unique_ptr<CSvgShape>& member : m_members)
        member->ForEachPaintArea(p1.x, p1.y, p2.x, p2.y, take);
}

std::unique_ptr<CSvgShape> CSvgShapeGroup::AddMember(std::unique_ptr<CSvgShape> shape)
{
    if (!shape || Contains(shape.get()))
        return shape;
    if (const auto* group = dynamic_cast<const CSvgShapeGroup*>(shape.get()); group && group->Contains(this))
        return shape;
    m_members.push_back(std::move(shape));
    return nullptr;
}

void CSvgShapeGroup::AddFromElement(CSvgElement& element, const CRect& groupRect)
{
    CSvgShape* source = element.GetShape();
    if (!source)
        return;
    std::unique_ptr<CSvgShape> copy = source->Clone();
    if (!copy)
        return;
    // The copy comes back without owners; it and its own members belong to
    // the group's element from now on.
    SetOwnerDeep(*copy, GetOwner());
    copy->SetRelativePosition(groupRect, element.GetRect());
    // A fresh copy can neither be nor hold this group.
    const std::unique_ptr<CSvgShape> refused = AddMember(std::move(copy));
}

CSvgShape* CSvgShapeGroup::GetMember(int index) const
{
    if (index < 0 || index >= GetMemberCount())
        return nullptr;
    return m_members[static_cast<std::size_t>(index)].get();
}

bool CSvgShapeGroup::Contains(const CSvgShape* shape) const
{
    std::vector<const CSvgShapeGroup*> pending { this };
    while (!pending.empty()) {
        const CSvgShapeGroup* group = pending.back();
        pending.pop_back();
        if (group == shape)
            return true;
        for (const std::unique_ptr<CSvgShape>& member : group->m_members) {
            if (member.get() == shape)
                return true;
            if (const auto* inner = dynamic_cast<const CSvgShapeGroup*>(member.get()))
                pending.push_back(inner);
        }
    }
    return false;
}

void SetOwnerDeep(CSvgShape& shape, CSvgElement* owner)
{
    std::vector<CSvgShape*> pending { &shape };
    while (!pending.empty()) {
        CSvgShape* current = pending.back();
        pending.pop_back();
        current->SetOwner(owner);
        if (const auto* group = dynamic_cast<const CSvgShapeGroup*>(current))
            for (int i = 0; i < group->GetMemberCount(); ++i)
                pending.push_back(group->GetMember(i));
    }
}

std::unique_ptr<CSvgElement> CreateGroupElement(const CRect& bounds, std::span<CSvgElement* const> elements)
{
    std::unique_ptr<CSvgElement> element = CreateElement(kindGroup);
    auto* group = dynamic_cast<CSvgShapeGroup*>(element->GetShape());
    if (!group) {
        auto shape = std::make_unique<CSvgShapeGroup>();
        group = shape.get();
        shape->SetOwner(element.get());
        element->SetShape(std::move(shape));
    }
    element->SetPoints(bounds.left, bounds.top, bounds.right, bounds.bottom);
    for (CSvgElement* member : elements)
        if (member)
            group->AddFromElement(*member, bounds);
    return element;
}
