/*
 * Keeps one drawing item as two corner points and a shape, and passes drawing, bounds and SVG
 * output on to that shape with the points as they stand. The points need not be ordered; the edge
 * getters sort them when asked. Elements that refer to this one are listed as its dependents and
 * are told when it is destroyed. Storing and loading follow one field order with the shape last,
 * and CreateElement pairs an element class with a shape class by kind.
 */
#include "model/SvgElement.h"

#include "model/ShapeTracker.h"
#include "platform/Archive.h"
#include "platform/Format.h"

#include <algorithm>

IMPLEMENT_SERIAL(CSvgElement, CObject, 4, false)

namespace {
// Null until one is installed; EditProperties returns false meanwhile.
PropertiesVisitorFactory g_propertiesFactory = nullptr;
}

void SetPropertiesVisitorFactory(PropertiesVisitorFactory factory)
{
    g_propertiesFactory = factory;
}

CSvgElement::CSvgElement() = default;

const CSvgAnimationList* CSvgElement::GetAnimations() const
{
    static const CSvgAnimationList none;
    return m_pAnimations ? m_pAnimations.get() : &none;
}

CSvgAnimationList* CSvgElement::GetAnimations()
{
    if (!m_pAnimations)
        m_pAnimations = std::make_unique<CSvgAnimationList>();
    return m_pAnimations.get();
}

CSvgElement::~CSvgElement()
{
    // Taken out first, so that a dependent unregistering itself meanwhile
    // finds nothing to change.
    const std::vector<CSvgElement*> dependents = std::move(m_dependents);
    m_dependents.clear();
    // The pointers are not owned: a dependent that dies first must have taken itself out with
    // RemoveDependent, or this loop would call a deleted object.
    for (CSvgElement* dependent : dependents)
        dependent->OnReferenceDestroyed(this);
}

void CSvgElement::AddDependent(CSvgElement* dependent)
{
    if (dependent && std::find(m_dependents.begin(), m_dependents.end(), dependent) == m_dependents.end())
        m_dependents.push_back(dependent);
}

void CSvgElement::RemoveDependent(CSvgElement* dependent)
{
    const auto it = std::find(m_dependents.begin(), m_dependents.end(), dependent);
    if (it != m_dependents.end())
        m_dependents.erase(it);
}

void CSvgElement::OnReferenceDestroyed(CSvgElement*) { }

void CSvgElement::Reattach(CSvgElement*) { }

bool CSvgElement::Accept(CSvgElementVisitor& visitor)
{
    return visitor.VisitElement(this);
}

bool CSvgElement::SetPoints(int x1, int y1, int x2, int y2)
{
    m_pt1 = { x1, y1 };
    m_pt2 = { x2, y2 };
    return true;
}

bool CSvgElement::EditProperties()
{
    if (!g_propertiesFactory || !m_pShape)
        return false;
    const std::unique_ptr<CSvgShapeVisitor> visitor = g_propertiesFactory();
    return visitor && m_pShape->Accept(*visitor);
}

std::unique_ptr<CSvgElement> CSvgElement::Clone() const
{
    // The copy goes through the stored form, and the dependents, order key and index slot are not
    // among the stored fields.
    return CloneThroughArchive<CSvgElement>(*this);
}

void CSvgElement::SetHeight(int h)
{
    // The height is laid off from the first point, whichever corner that is: with y from 10 to 30,
    // a height of 50 puts the second point at 60. Going through SetPoints lets an override of it
    // take part.
    SetPoints(m_pt1.x, m_pt1.y, m_pt2.x, m_pt1.y + h);
}

int CSvgElement::GetHeight() const
{
    return GetBottom() - GetTop();
}

void CSvgElement::SetWidth(int w)
{
    SetPoints(m_pt1.x, m_pt1.y, m_pt1.x + w, m_pt2.y);
}

int CSvgElement::GetWidth() const
{
    return GetRight() - GetLeft();
}

CRect CSvgElement::GetRect() const
{
    return CRect(m_pt1, m_pt2);
}

void CSvgElement::SetRect(int left, int top, int right, int bottom)
{
    // Orders the corners, so (30, 40, 10, 20) gives the points (10, 20) and (30, 40). They are set
    // directly, so an override of SetPoints is not called.
    const CRect r = CRect(left, top, right, bottom).Normalized();
    m_pt1 = r.TopLeft();
    m_pt2 = r.BottomRight();
}

void CSvgElement::MoveEndBy(int dx, int dy)
{
    SetPoints(m_pt1.x, m_pt1.y, m_pt2.x + dx, m_pt2.y + dy);
}

void CSvgElement::MoveBy(int dx, int dy)
{
    m_pt1.x += dx;
    m_pt1.y += dy;
    m_pt2.x += dx;
    m_pt2.y += dy;
}

void CSvgElement::SetFromDrag(CPoint start, CPoint end)
{
    SetPoints(start.x, start.y, end.x, end.y);
}

// A shape element's handles are the rectangle tracker's on its corners.
std::optional<CursorShape> CSvgElement::GetTrackerCursor(int x, int y) const
{
    return CShapeTracker(GetRect(), CShapeTracker::styleHandles).GetCursor(x, y);
}

CRect CSvgElement::GetTrackerRect() const
{
    return CShapeTracker(GetRect(), CShapeTracker::styleHandles).GetTrueRect();
}

void CSvgElement::DrawTracker(CDC* dc) const
{
    CShapeTracker(GetRect(), CShapeTracker::styleHandles).Draw(dc);
}

bool CSvgElement::HitTest(int x, int y) const
{
    return CRect(m_pt1, m_pt2).Normalized().PtInRect({ x, y });
}

CRect CSvgElement::GetPaintBounds() const
{
    return m_pShape ? m_pShape->GetPaintBounds(m_pt1.x, m_pt1.y, m_pt2.x, m_pt2.y) : CRect();
}

void CSvgElement::ForEachPaintArea(const std::function<void(const CRect&)>& take) const
{
    if (m_pShape)
        m_pShape->ForEachPaintArea(m_pt1.x, m_pt1.y, m_pt2.x, m_pt2.y, take);
}

void CSvgElement::Draw(CDC* dc)
{
    // Comes before the points are read, so an override may still change them for this drawing.
    OnBeforeDraw();
    if (m_pShape)
        m_pShape->Draw(dc, m_pt1.x, m_pt1.y, m_pt2.x, m_pt2.y);
}

void CSvgElement::OnBeforeDraw() { }

void CSvgElement::DropUnmarkedReferences() { }

std::unique_ptr<CSvgShape> CSvgElement::SetShape(std::unique_ptr<CSvgShape> shape)
{
    // After the swap the parameter holds the previous shape, possibly null. The new shape's owner
    // is not set here; the caller does that with SetOwner.
    std::swap(shape, m_pShape);
    return shape;
}

void CSvgElement::SetAnimations(std::unique_ptr<CSvgAnimationList> list)
{
    if (list)
        m_pAnimations = std::move(list);
}

void CSvgElement::AppendSvg(TextAppender& text, int depth)
{
    // Without a shape nothing is written, not even the anchor of a hyperlink.
    if (!m_pShape)
        return;
    const bool linked = !m_strHyperlink.empty();
    if (linked) {
        // The anchor opens on its own line, the indent is repeated after the
        // opening tag, then the group follows.
        text.End(text.Line(depth) << "<a xlink:href='");
        // An ampersand or a less-than sign may not stand raw in an XML attribute value, so the
        // link is escaped.
        AppendXmlEscaped(text, m_strHyperlink);
        text << std::string_view("'>");
        for (int i = 0; i < depth; ++i)
            text << '\t';
    }
    text.End(text.Line(depth) << "<g>");
    m_pShape->AppendSvgPlaced(text, m_pt1.x, m_pt1.y, m_pt2.x, m_pt2.y, depth + 1);
    // The member is tested rather than GetAnimations(), which here would make a list for an
    // element that has none.
    if (m_pAnimations)
        m_pAnimations->AppendSvg(text, depth);
    text.End(text.Line(depth) << "</g>");
    if (linked)
        text.End(text.Line(depth) << "</a>");
}

std::string CSvgElement::GetSvg(int depth)
{
    return AppendedText([&](TextAppender& out) { AppendSvg(out, depth); });
}

bool CSvgElement::IsInsideRect(const CRect& rect) const
{
    // With both extreme corners inside, the whole element is: (10, 10)-(30, 30) fails against (0,
    // 0)-(20, 20) because its second corner lies outside.
    return rect.PtInRect({ GetLeft(), GetTop() }) && rect.PtInRect({ GetRight(), GetBottom() });
}

void CSvgElement::StoreElement(CArchive& ar) const
{
    // LoadElement reads these fields in the same order, so a change here must be made there too.
    if (m_pAnimations)
        m_pAnimations->Store(ar);
    else
        ar.WriteCount(0); // as an empty list writes itself
    ar << m_strHyperlink;
    ar << m_pt1.x << m_pt1.y << m_pt2.x << m_pt2.y;
    ar.WriteObject(m_pShape.get());
}

void CSvgElement::LoadElement(CArchive& ar)
{
    // CSvgShape::Load takes its owner from the archive, so this must come before the shape is
    // read.
    ar.SetCurrentElement(this);
    // A list already made is read into (whoever holds it keeps a valid
    // one); none is made for no animations.
    if (const std::uint32_t count = CSvgAnimationList::ReadCount(ar); count != 0 || m_pAnimations)
        GetAnimations()->ReadItems(ar, count);
    ar >> m_strHyperlink;
    ar >> m_pt1.x >> m_pt1.y >> m_pt2.x >> m_pt2.y;
    // The old shape goes first, so if reading the new one throws, the element is left without a
    // shape.
    m_pShape.reset();
    m_pShape = ar.ReadOwned<CSvgShape>();
    // The shape base class draws nothing and has no SVG element of its own:
    // an element holding one is no drawable shape.
    if (m_pShape && m_pShape->GetRuntimeClass() == RUNTIME_CLASS(CSvgShape))
        ar.ThrowError(CArchiveException::badIndex);
    // The shape took its owner from the archive's current element, which
    // a nested element may have changed meanwhile.
    if (m_pShape)
        m_pShape->SetOwner(this);
}

void CSvgElement::Store(CArchive& ar) const
{
    StoreElement(ar);
}

void CSvgElement::Load(CArchive& ar)
{
    LoadElement(ar);
}

// The factory finds the classes by name, so the model does not depend on
// the shape library that implements them.
std::unique_ptr<CSvgElement> CreateElement(int kind)
{
    // The defaults stand for a rectangle. Many kinds change only the shape: kindEllipse gives a
    // CSvgElement holding a CSvgShapeEllipse.
    const char* elementClass = "CSvgElement";
    const char* shapeClass = "CSvgShapeRect";
    switch (kind) {
    case kindLine: elementClass = "CSvgLine"; shapeClass = "CSvgShapeLine"; break;
    case kindEllipse: shapeClass = "CSvgShapeEllipse"; break;
    case kindConnector: elementClass = "CSvgConnector"; shapeClass = "CSvgShapeLine"; break;
    case kindHarddisk: shapeClass = "CSvgShapeHarddisk"; break;
    case kindDocument: shapeClass = "CSvgShapeDocument"; break;
    case kindStorage: shapeClass = "CSvgShapeStorage"; break;
    case kindTerminator: shapeClass = "CSvgShapeTerminator"; break;
    case kindActor: shapeClass = "CSvgShapeActor"; break;
    case kindText: shapeClass = "CSvgShapeText"; break;
    case kindPolygon: shapeClass = "CSvgShapePolygon"; break;
    case kindGroup: shapeClass = "CSvgShapeGroup"; break;
    case kindChord: shapeClass = "CSvgShapeChord"; break;
    case kindArc: shapeClass = "CSvgShapeArc"; break;
    default: break;
    }
    const CRuntimeClass* elementInfo = CRuntimeClass::FromName(elementClass);
    const CRuntimeClass* shapeInfo = CRuntimeClass::FromName(shapeClass);
    // If either class is missing both are replaced, so that a connector element is not paired with
    // a rectangle shape.
    if (!elementInfo || !shapeInfo) {
        // A kind whose classes are not built yet falls back to a rectangle.
        elementInfo = RUNTIME_CLASS(CSvgElement);
        shapeInfo = CRuntimeClass::FromName("CSvgShapeRect");
    }
    std::unique_ptr<CSvgElement> element(static_cast<CSvgElement*>(elementInfo->CreateObject()));
    // If even the rectangle class is not registered, the base shape is used, so that the element
    // still has one.
    std::unique_ptr<CSvgShape> shape(shapeInfo ? static_cast<CSvgShape*>(shapeInfo->CreateObject()) : new CSvgShape);
    shape->SetOwner(element.get());
    element->SetShape(std::move(shape));
    return element;
}
