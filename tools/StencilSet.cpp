#include "tools/StencilSet.h"

#include "model/SvgElement.h"
#include "model/SvgList.h"
#include "model/kvBrush.h"
#include "model/kvPen.h"
#include "platform/Geometry.h"
#include "platform/Stream.h"
#include "shapes/SvgShapeGroup.h"
#include "shapes/SvgShapePolygon.h"
#include "shapes/SvgShapeText.h"

#include <algorithm>
#include <initializer_list>
#include <span>

namespace {

using ElementPtr = std::unique_ptr<CSvgElement>;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// An element of kind spanning (l, t)-(r, b), filled with fill.
ElementPtr Shape(int kind, int l, int t, int r, int b, COLORREF fill = kWhite)
{
    ElementPtr element = CreateElement(kind);
    element->SetPoints(l, t, r, b);
    CSvgShape* shape = element->GetShape();
    shape->GetPen()->SetColour(kBlack);
    shape->GetBrush()->SetColour(fill);
    return element;
}

// A closed polygon through the points, in the order given.
ElementPtr Polygon(std::initializer_list<CPoint> points, COLORREF fill)
{
    ElementPtr element = Shape(kindPolygon, 0, 0, 0, 0, fill);
    auto* polygon = DynamicDowncast<CSvgShapePolygon>(element->GetShape());
    polygon->CreateFromPoints(std::span<const CPoint>(points.begin(), points.size()));
    return element;
}

enum class Align { centre, topLeft };

// Text in Arial (the text shape's font) inside (l, t)-(r, b).
ElementPtr Text(const char* text, int l, int t, int r, int b, Align align = Align::centre, bool bold = false)
{
    ElementPtr element = CreateElement(kindText);
    element->SetPoints(l, t, r, b);
    CSvgShapeText* shape = element->GetShape()->GetText();
    shape->SetTextString(text);
    if (align == Align::topLeft) {
        shape->SetJustify(CSvgShapeText::justifyLeft);
        shape->SetVAlign(CSvgShapeText::alignTop);
    }
    shape->SetBold(bold);
    return element;
}

// One group element of the parts, spanning their common bounds; each part
// keeps its place inside it. The parts themselves are not kept.
template <class... Parts> ElementPtr Labelled(Parts&&... parts)
{
    const ElementPtr owned[] = { std::forward<Parts>(parts)... };
    std::vector<CSvgElement*> members;
    CRect bounds = owned[0]->GetRect();
    for (const ElementPtr& part : owned) {
        const CRect r = part->GetRect();
        bounds = CRect(std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right),
                       std::max(bounds.bottom, r.bottom));
        members.push_back(part.get());
    }
    return CreateGroupElement(bounds, members);
}

std::vector<ElementPtr> FlowChart()
{
    std::vector<ElementPtr> set;
    set.push_back(Shape(kindTerminator, 0, 0, 120, 50, RGB(226, 239, 218)));   // start / end
    set.push_back(Shape(kindRect, 0, 0, 120, 60, RGB(221, 235, 247)));         // process
    set.push_back(Polygon({ { 60, 0 }, { 120, 40 }, { 60, 80 }, { 0, 40 } }, RGB(255, 242, 204))); // decision
    set.push_back(Polygon({ { 24, 0 }, { 120, 0 }, { 96, 60 }, { 0, 60 } }, RGB(252, 228, 214))); // data
    set.push_back(Shape(kindDocument, 0, 0, 120, 70, kWhite));                   // document
    set.push_back(Polygon({ { 24, 0 }, { 96, 0 }, { 120, 30 }, { 96, 60 }, { 24, 60 }, { 0, 30 } },
                          RGB(237, 237, 237)));                                  // preparation
    set.push_back(Polygon({ { 0, 0 }, { 120, 0 }, { 96, 60 }, { 24, 60 } }, RGB(237, 237, 237))); // manual operation
    set.push_back(Shape(kindStorage, 0, 0, 120, 60, RGB(221, 235, 247)));      // stored data
    set.push_back(Shape(kindHarddisk, 0, 0, 80, 90, RGB(221, 235, 247)));      // direct-access storage
    return set;
}

std::vector<ElementPtr> Network()
{
    std::vector<ElementPtr> set;
    // Server: a tower with two drive bays, its name below.
    set.push_back(Labelled(Shape(kindRect, 10, 0, 70, 90, RGB(200, 210, 225)),
                           Shape(kindRect, 20, 12, 60, 22, RGB(240, 240, 240)),
                           Shape(kindRect, 20, 28, 60, 38, RGB(240, 240, 240)),
                           Text("Server", 0, 92, 80, 112)));
    // Client: a monitor on a stand.
    set.push_back(Labelled(Shape(kindRect, 0, 0, 80, 56, RGB(200, 210, 225)),
                           Shape(kindRect, 6, 6, 74, 48, RGB(230, 242, 255)),
                           Shape(kindRect, 34, 56, 46, 64, RGB(200, 210, 225)),
                           Shape(kindRect, 18, 64, 62, 70, RGB(200, 210, 225)),
                           Text("Client", 0, 72, 80, 92)));
    // Database: a cylinder with its name on it.
    set.push_back(Labelled(Shape(kindHarddisk, 0, 0, 80, 90, RGB(221, 235, 247)),
                           Text("Database", 0, 24, 80, 84)));
    // Cloud: overlapping ellipses with a name in the middle.
    set.push_back(Labelled(Shape(kindEllipse, 0, 22, 60, 70, kWhite), Shape(kindEllipse, 30, 0, 100, 52, kWhite),
                           Shape(kindEllipse, 72, 18, 140, 70, kWhite), Shape(kindEllipse, 24, 34, 116, 84, kWhite),
                           Text("Internet", 20, 30, 120, 70)));
    set.push_back(Labelled(Shape(kindEllipse, 0, 0, 90, 44, RGB(226, 239, 218)), Text("Router", 0, 0, 90, 44)));
    set.push_back(Labelled(Shape(kindRect, 0, 0, 90, 60, RGB(244, 204, 204)), Text("Firewall", 0, 0, 90, 60)));
    return set;
}

std::vector<ElementPtr> Uml()
{
    std::vector<ElementPtr> set;
    // Class: name, attributes and operations compartments.
    set.push_back(Labelled(Shape(kindRect, 0, 0, 120, 30, RGB(255, 250, 225)), Text("Class", 0, 0, 120, 30, Align::centre, true),
                           Shape(kindRect, 0, 30, 120, 75, RGB(255, 250, 225)),
                           Text("+ field", 4, 34, 116, 73, Align::topLeft),
                           Shape(kindRect, 0, 75, 120, 120, RGB(255, 250, 225)),
                           Text("+ method()", 4, 79, 116, 118, Align::topLeft)));
    set.push_back(Labelled(Shape(kindActor, 20, 0, 60, 80, kWhite), Text("Actor", 0, 82, 80, 102)));
    set.push_back(Labelled(Shape(kindEllipse, 0, 0, 120, 60, RGB(255, 250, 225)), Text("Use case", 0, 0, 120, 60)));
    // Note: a sheet with its text at the top left.
    set.push_back(Labelled(Shape(kindDocument, 0, 0, 110, 70, RGB(255, 255, 204)),
                           Text("Note", 6, 6, 104, 56, Align::topLeft)));
    // Package: a tab on a folder.
    set.push_back(Labelled(Shape(kindRect, 0, 0, 44, 16, RGB(255, 250, 225)),
                           Shape(kindRect, 0, 16, 120, 80, RGB(255, 250, 225)),
                           Text("Package", 0, 16, 120, 80, Align::centre, true)));
    // Component: a box with two small bars on its left edge.
    set.push_back(Labelled(Shape(kindRect, 10, 0, 130, 70, RGB(255, 250, 225)),
                           Shape(kindRect, 0, 14, 20, 26, RGB(255, 250, 225)),
                           Shape(kindRect, 0, 44, 20, 56, RGB(255, 250, 225)),
                           Text("Component", 24, 0, 130, 70)));
    return set;
}

} // namespace

std::vector<CShippedStencil> MakeShippedStencils()
{
    std::vector<CShippedStencil> stencils;
    stencils.push_back({ "flowchart.dks", FlowChart() });
    stencils.push_back({ "network.dks", Network() });
    stencils.push_back({ "uml.dks", Uml() });
    return stencils;
}

std::vector<std::uint8_t> StencilFileBytes(const std::vector<std::unique_ptr<CSvgElement>>& elements)
{
    std::vector<const CSvgElement*> refs;
    for (const ElementPtr& element : elements)
        refs.push_back(element.get());
    return CSvgList::ElementsToBytes(refs);
}
