/*
 * Writes a new colour into the brushes or pens of a shape and, for a group, of its members. The
 * visits for single shapes all forward to VisitShape, which makes the change, while VisitGroup
 * sends the visitor on through Accept, so nested groups are handled by recursion.
 */
#include "shapes/GroupVisitors.h"

#include "shapes/SvgLine.h"
#include "shapes/SvgShapeGroup.h"
#include "shapes/SvgShapePolygon.h"
#include "shapes/SvgShapeRect.h"
#include "shapes/SvgShapeText.h"

// ---------------------------------------------------------------------------
// CFillApplier

bool CFillApplier::VisitGroup(CSvgShapeGroup* shape)
{
    // The group's brush is reached through GetOwnBrush, not the GetBrush used for single shapes,
    // and is set even when the group has no members.
    kvBrush* own = shape->GetOwnBrush();
    own->SetColour(m_colour);
    own->SetFilled(m_bFilled);
    for (int i = 0; i < shape->GetMemberCount(); ++i)
        shape->GetMember(i)->Accept(*this);
    return true;
}

bool CFillApplier::VisitPolygon(CSvgShapePolygon* shape) { return VisitShape(shape); }
bool CFillApplier::VisitRect(CSvgShapeRect* shape) { return VisitShape(shape); }
bool CFillApplier::VisitLine(CSvgShapeLine* shape) { return VisitShape(shape); }
bool CFillApplier::VisitText(CSvgShapeText* shape) { return VisitShape(shape); }

bool CFillApplier::VisitShape(CSvgShape* shape)
{
    kvBrush* brush = shape->GetBrush();
    // The colour is stored even when the filled flag is false.
    brush->SetColour(m_colour);
    brush->SetFilled(m_bFilled);
    return true;
}

// ---------------------------------------------------------------------------
// CLineApplier

bool CLineApplier::VisitGroup(CSvgShapeGroup* shape)
{
    // A group without members is left unchanged, yet the visit still returns true.
    for (int i = 0; i < shape->GetMemberCount(); ++i)
        shape->GetMember(i)->Accept(*this);
    return true;
}

bool CLineApplier::VisitPolygon(CSvgShapePolygon* shape) { return VisitShape(shape); }
bool CLineApplier::VisitRect(CSvgShapeRect* shape) { return VisitShape(shape); }
bool CLineApplier::VisitLine(CSvgShapeLine* shape) { return VisitShape(shape); }
bool CLineApplier::VisitText(CSvgShapeText* shape) { return VisitShape(shape); }

bool CLineApplier::VisitShape(CSvgShape* shape)
{
    shape->GetPen()->SetColour(m_colour);
    return true;
}
