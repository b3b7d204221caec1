/*
 * Builds benchmark drawings by asking a mix for each position's kind and drawing every other
 * property from one seeded generator. BuildDrawing makes an element, sets its corners and style,
 * lets Complete add what its kind needs, and then hands it to the drawing. Because the Varier is
 * shared by all these steps, adding, dropping or reordering a draw changes everything made after
 * it. The last two boxed shapes are remembered along the way as ends for later connectors.
 */
#include "bench/DrawingBuilder.h"

#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "platform/MeasuringDC.h"
#include "shapes/SvgConnector.h"
#include "shapes/SvgLine.h"
#include "shapes/SvgShapeGroup.h"
#include "shapes/SvgShapePolygon.h"
#include "shapes/SvgShapeRect.h"
#include "shapes/SvgShapeText.h"

#include <array>
#include <random>
#include <string>
#include <vector>

int RectEllipseKind(std::size_t index)
{
    return index % 2 == 0 ? kindRect : kindEllipse;
}

int EveryKindKind(std::size_t index)
{
    // Index 0 gives kindLine, index 13 the fourteenth kind and index 14 kindLine again; this
    // relies on the kind codes being consecutive.
    return static_cast<int>(index % 14) + kindLine;
}

int TextKind(std::size_t)
{
    return kindText;
}

std::span<const DrawingMix> DrawingMixes()
{
    // Static storage keeps the table alive behind the returned span.
    static constexpr std::array mixes {
        DrawingMix { "RectEllipse", &RectEllipseKind },
        DrawingMix { "EveryKind", &EveryKindKind },
        DrawingMix { "Text", &TextKind },
    };
    return mixes;
}

namespace {

// A fixed generator, so that every run measures the same drawings.
class Varier {
public:
    // Both ends are included, and low must not exceed high. The standard fixes the engine's
    // numbers but not how the distribution maps them, so another standard library may give other
    // drawings.
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_engine); }
    COLORREF Colour() { return static_cast<COLORREF>(m_engine() & 0x00FFFFFF); }

private:
    std::mt19937 m_engine { 20240611u };
};

void VaryStyle(CSvgShape& shape, Varier& vary)
{
    kvPen* pen = shape.GetPen();
    pen->SetColour(vary.Colour());
    pen->SetWidth(vary.Between(0, 6));
    // The range takes in PS_NULL, so some shapes have no visible outline.
    pen->SetStyle(vary.Between(PS_SOLID, PS_NULL));
    kvBrush* brush = shape.GetBrush();
    brush->SetColour(vary.Colour());
    // Zero is one of four equally likely values, so about three shapes in four are filled.
    brush->SetFilled(vary.Between(0, 3) != 0);
}

void AddAnimations(CSvgElement& element, Varier& vary)
{
    const int count = vary.Between(1, 2);
    for (int i = 0; i < count; ++i) {
        auto animation = std::make_unique<CSvgAnimation>();
        // Whole hundredths are drawn and then scaled: 137 becomes 1.37.
        animation->m_dBegin = vary.Between(0, 400) / 100.0;
        animation->m_dDuration = vary.Between(50, 2000) / 100.0;
        animation->m_nRepeat = vary.Between(-1, 3);
        animation->m_bFreeze = vary.Between(0, 1);
        animation->m_bFromCurrent = vary.Between(0, 1);
        animation->m_nDx = vary.Between(-300, 300);
        animation->m_nDy = vary.Between(-300, 300);
        element.GetAnimations()->Add(std::move(animation));
    }
}

bool IsBoxedShape(int kind)
{
    // The range test relies on the codes from kindHarddisk to kindActor being consecutive.
    return kind == kindRect || kind == kindEllipse || (kind >= kindHarddisk && kind <= kindActor);
}

// The vertices of a polygon (a concave hexagon) or a curve or chord (four
// points) in the box from (x, y) spanning (dx, dy).
std::vector<CPoint> VerticesIn(int kind, int x, int y, int dx, int dy)
{
    // fx and fy are percentages of the span. A negative span mirrors the figure: x = 1000, dx =
    // -200 and fx = 25 give 950.
    auto at = [&](int fx, int fy) { return CPoint { x + dx * fx / 100, y + dy * fy / 100 }; };
    if (kind == kindPolygon)
        return { at(0, 100), at(25, 0), at(100, 25), at(65, 55), at(90, 100), at(40, 75) };
    return { at(0, 100), at(10, 0), at(90, 0), at(100, 100) };
}

// The kind-specific part of an element: what SetPoints and the style do
// not give it.
void Complete(CSvgElement& element, int kind, std::size_t index, int x, int y, int dx, int dy, Varier& vary,
              CSvgElement* const (&lastShapes)[2])
{
    CSvgShape* shape = element.GetShape();
    if (kind == kindPolygon || kind == kindChord || kind == kindArc) {
        // The cast gives null when the factory fell back to another class; the element then keeps
        // the corners it already has.
        if (auto* polygon = DynamicDowncast<CSvgShapePolygon>(shape))
            polygon->CreateFromPoints(VerticesIn(kind, x, y, dx, dy));
    } else if (kind == kindLine || kind == kindConnector) {
        if (auto* line = DynamicDowncast<CSvgShapeLine>(shape)) {
            line->SetArrowMode(vary.Between(arrowNone, arrowBoth));
            line->SetArrowStyle(vary.Between(arrowBlock, arrowCrowsFoot));
        }
        auto* connector = DynamicDowncast<CSvgConnector>(&element);
        // A connector made before two boxed shapes exist stays unattached, with just its corners.
        if (connector && lastShapes[0] && lastShapes[1]) {
            connector->SetStart(lastShapes[0], vary.Between(0, 8));
            connector->SetEnd(lastShapes[1], vary.Between(0, 8));
        }
    } else if (kind == kindText) {
        if (CSvgShapeText* text = shape ? shape->GetText() : nullptr) {
            std::string words = "Item " + std::to_string(index);
            for (int line = vary.Between(0, 2); line > 0; --line)
                words += "\r\nline " + std::to_string(line) + " of the label";
            text->SetTextString(std::move(words));
            text->SetJustify(vary.Between(0, 2));
            text->SetVAlign(vary.Between(0, 2));
            text->GetFont()->SetColour(vary.Colour());
            text->SetBold(index % 4 == 0);
        }
    }
}

// A group of a rectangle and an ellipse over its box's two halves.
std::unique_ptr<CSvgElement> MakeGroup(int x, int y, int dx, int dy, Varier& vary)
{
    // Spans can be negative, so the corners are put in order before halving: x = 100 and dx = -50
    // give left 50 and right 100, split at 75.
    const CRect bounds = CRect(x, y, x + dx, y + dy).Normalized();
    std::unique_ptr<CSvgElement> members[] = { CreateElement(kindRect), CreateElement(kindEllipse) };
    members[0]->SetPoints(bounds.left, bounds.top, bounds.left + bounds.Width() / 2, bounds.bottom);
    members[1]->SetPoints(bounds.left + bounds.Width() / 2, bounds.top, bounds.right, bounds.bottom);
    for (auto& member : members)
        VaryStyle(*member->GetShape(), vary);
    // The pointers only lend the members: the array still owns both and frees them on return.
    CSvgElement* raw[] = { members[0].get(), members[1].get() };
    return CreateGroupElement(bounds, raw);
}

} // namespace

std::unique_ptr<CSvgDocument> BuildDrawing(std::size_t count, KindForIndex kindFor)
{
    auto drawing = std::make_unique<CSvgDocument>();
    drawing->Reserve(static_cast<int>(count));
    // A new generator for each call starts from the same seed, so a drawing does not depend on
    // those built before it.
    Varier vary;
    // The two shapes a connector is attached to: the last two made.
    CSvgElement* lastShapes[2] = { nullptr, nullptr };
    bool anyText = false;
    for (std::size_t i = 0; i < count; ++i) {
        const int kind = kindFor(i);
        const int x = vary.Between(0, 3900), y = vary.Between(0, 3900);
        // Drawn in any direction: the corners are kept as given.
        const int dx = vary.Between(-200, 200), dy = vary.Between(-200, 200);
        std::unique_ptr<CSvgElement> element = kind == kindGroup ? MakeGroup(x, y, dx, dy, vary) : CreateElement(kind);
        // A group got its bounds and placed its members in MakeGroup, so its corners are not set
        // again.
        if (kind != kindGroup)
            element->SetPoints(x, y, x + dx, y + dy);
        if (CSvgShape* shape = element->GetShape()) {
            VaryStyle(*shape, vary);
            // Counted by position, not by rectangle: in the RectEllipse mix rectangles sit at even
            // positions, so every sixth element is rounded.
            if (auto* rect = DynamicDowncast<CSvgShapeRect>(shape); rect && i % 3 == 0)
                rect->SetCornerRadii(vary.Between(1, 20), vary.Between(1, 20));
        }
        Complete(*element, kind, i, x, y, dx, dy, vary, lastShapes);
        anyText = anyText || kind == kindText;
        if (i % 5 == 0)
            element->SetHyperlink("https://example.org/item?id=" + std::to_string(i) + "&view=full");
        if (i % 8 == 0)
            AddAnimations(*element, vary);
        // Noted only after Complete, so a connector sees just the shapes before it. The raw
        // pointer stays valid after the move below, which passes on ownership and leaves the
        // element where it is.
        if (IsBoxedShape(kind)) {
            lastShapes[0] = lastShapes[1];
            lastShapes[1] = element.get();
        }
        drawing->Add(std::move(element));
    }
    // One text is enough to have the whole drawing drawn; mixes without texts skip that cost.
    if (anyText) {
        std::unique_ptr<CDC> dc = CreateMeasuringDC();
        drawing->Draw(dc.get());
    }
    return drawing;
}
