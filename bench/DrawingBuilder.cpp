#include "bench/DrawingBuilder.h"

#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "shapes/SvgShapeRect.h"

#include <array>
#include <random>
#include <string>

int RectEllipseKind(std::size_t index)
{
    return index % 2 == 0 ? kindRect : kindEllipse;
}

std::span<const DrawingMix> DrawingMixes()
{
    static constexpr std::array mixes {
        DrawingMix { "RectEllipse", &RectEllipseKind },
    };
    return mixes;
}

namespace {

// A fixed generator, so that every run measures the same drawings.
class Varier {
public:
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
    pen->SetStyle(vary.Between(PS_SOLID, PS_NULL));
    kvBrush* brush = shape.GetBrush();
    brush->SetColour(vary.Colour());
    brush->SetFilled(vary.Between(0, 3) != 0);
}

void AddAnimations(CSvgElement& element, Varier& vary)
{
    const int count = vary.Between(1, 2);
    for (int i = 0; i < count; ++i) {
        auto animation = std::make_unique<CSvgAnimation>();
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

} // namespace

std::unique_ptr<CSvgDocument> BuildDrawing(std::size_t count, KindForIndex kindFor)
{
    auto drawing = std::make_unique<CSvgDocument>();
    drawing->GetList().Reserve(static_cast<int>(count));
    Varier vary;
    for (std::size_t i = 0; i < count; ++i) {
        std::unique_ptr<CSvgElement> element = CreateElement(kindFor(i));
        const int x = vary.Between(0, 3900), y = vary.Between(0, 3900);
        // Drawn in any direction: the corners are kept as given.
        const int dx = vary.Between(-200, 200), dy = vary.Between(-200, 200);
        element->SetPoints(x, y, x + dx, y + dy);
        if (CSvgShape* shape = element->GetShape()) {
            VaryStyle(*shape, vary);
            if (auto* rect = DynamicDowncast<CSvgShapeRect>(shape); rect && i % 3 == 0)
                rect->SetCornerRadii(vary.Between(1, 20), vary.Between(1, 20));
        }
        if (i % 5 == 0)
            element->SetHyperlink("https://example.org/item?id=" + std::to_string(i) + "&view=full");
        if (i % 8 == 0)
            AddAnimations(*element, vary);
        drawing->Add(element.release());
    }
    return drawing;
}
