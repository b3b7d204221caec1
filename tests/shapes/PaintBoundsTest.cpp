// Paint bounds: every pixel an element paints lies inside its paint bounds
// and inside one of its paint areas, for every kind of element in many
// sizes, directions, pens, dash styles, heads, texts and groups. A repaint
// of part of a view draws only the elements whose bounds meet it, and a
// change repaints only the areas it reports: a pixel outside them would be
// left stale on the screen.
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "platform/qt/QtDC.h"
#include "shapes/SvgLine.h"
#include "shapes/SvgShapeGroup.h"
#include "shapes/SvgShapePolygon.h"
#include "shapes/SvgShapeText.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 900;

std::mt19937 g_random(20260417u);

int Between(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(g_random);
}

void Style(CSvgShape& shape)
{
    kvPen* pen = shape.GetPen();
    pen->SetColour(RGB(Between(0, 200), 0, Between(0, 200)));
    static constexpr int kWidths[] = { 0, 1, 2, 3, 6, 13, 30 };
    pen->SetWidth(kWidths[Between(0, 6)]);
    pen->SetStyle(Between(0, 3) == 0 ? Between(PS_DASH, PS_DASHDOTDOT) : PS_SOLID);
    kvBrush* brush = shape.GetBrush();
    brush->SetColour(RGB(0, Between(0, 200), 0));
    brush->SetFilled(Between(0, 1) == 1);
}

// An element of kind somewhere in the middle of the image, drawn in any
// direction.
std::unique_ptr<CSvgElement> Make(int kind)
{
    const int x = Between(250, 450), y = Between(250, 450);
    int dx = Between(-220, 220), dy = Between(-220, 220);
    // Lines and boxes lying flat or upright, and small ones, where heads
    // and pens reach furthest past the box of the two points.
    switch (Between(0, 4)) {
    case 0: dy = 0; break;
    case 1: dx = 0; break;
    case 2: dx /= 20, dy /= 20; break;
    default: break;
    }
    std::unique_ptr<CSvgElement> element;
    if (kind == kindGroup) {
        std::unique_ptr<CSvgElement> members[] = { Make(Between(kindRect, kindActor)), Make(kindLine), Make(kindText) };
        CSvgElement* raw[] = { members[0].get(), members[1].get(), members[2].get() };
        CRect bounds = CRect(x, y, x + dx, y + dy).Normalized();
        return CreateGroupElement(bounds, raw);
    }
    element = CreateElement(kind);
    element->SetPoints(x, y, x + dx, y + dy);
    Style(*element->GetShape());
    CSvgShape* shape = element->GetShape();
    if (auto* line = DynamicDowncast<CSvgShapeLine>(shape)) {
        line->SetArrowMode(Between(arrowNone, arrowBoth));
        line->SetArrowStyle(Between(arrowBlock, arrowCrowsFoot));
    } else if (auto* polygon = DynamicDowncast<CSvgShapePolygon>(shape)) {
        std::vector<CPoint> points;
        for (int i = Between(3, 7); i > 0; --i)
            points.emplace_back(Between(200, 700), Between(200, 700));
        polygon->CreateFromPoints(points);
    } else if (CSvgShapeText* text = shape->GetText()) {
        std::string words = "Wide WWW text " + std::to_string(Between(0, 99999));
        for (int i = Between(0, 3); i > 0; --i)
            words += "\r\nMMMM line " + std::string(static_cast<std::size_t>(Between(0, 30)), 'W');
        text->SetTextString(words);
        text->SetJustify(Between(0, 2));
        text->SetVAlign(Between(0, 2));
        text->SetBold(Between(0, 1) == 1);
        text->SetItalic(Between(0, 1) == 1);
        text->GetFont()->SetColour(RGB(0, 0, 200));
    }
    return element;
}

// The painted pixels of element drawn alone, as the screen draws it.
std::vector<CPoint> PaintedPixels(CSvgElement& element)
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        CQtDC dc(painter);
        element.Draw(&dc);
    }
    std::vector<CPoint> painted;
    for (int y = 0; y < kSide; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < kSide; ++x)
            if ((row[x] & 0xFFFFFF) != 0xFFFFFF)
                painted.emplace_back(x, y);
    }
    return painted;
}

void CheckCovered(CSvgElement& element, const std::string& what)
{
    // Twice: before the first paint (a text not laid out yet), and after.
    for (int pass = 0; pass < 2; ++pass) {
        const CRect bounds = element.GetPaintBounds();
        std::vector<CRect> areas;
        element.ForEachPaintArea([&](const CRect& area) { areas.push_back(area); });
        const std::vector<CPoint> painted = PaintedPixels(element);
        int outsideBounds = 0, outsideAreas = 0;
        for (const CPoint p : painted) {
            outsideBounds += !bounds.PtInRect(p);
            outsideAreas += std::none_of(areas.begin(), areas.end(), [&](const CRect& a) { return a.PtInRect(p); });
        }
        ASSERT_EQ(outsideBounds, 0) << what << " pass " << pass;
        ASSERT_EQ(outsideAreas, 0) << what << " pass " << pass;
    }
}

} // namespace

TEST(PaintBounds, HoldEveryPixelOfEveryKind)
{
    for (int kind = kindLine; kind <= kindArc; ++kind) {
        for (int i = 0; i < 24; ++i) {
            std::unique_ptr<CSvgElement> element = Make(kind);
            CheckCovered(*element, "kind " + std::to_string(kind) + " #" + std::to_string(i));
        }
    }
}

TEST(PaintBounds, AChainAlongALongLineAndNothingForAnEmptyShape)
{
    auto line = CreateElement(kindLine);
    line->SetPoints(10, 10, 800, 700);
    std::vector<CRect> areas;
    line->ForEachPaintArea([&](const CRect& area) { areas.push_back(area); });
    ASSERT_GT(areas.size(), 10u);
    std::int64_t covered = 0;
    for (const CRect& a : areas)
        covered += a.Width() * a.Height();
    EXPECT_LT(covered, line->GetPaintBounds().Width() * line->GetPaintBounds().Height() / 10)
        << "far less than the box around the diagonal";
    CheckCovered(*line, "long line");

    auto text = CreateElement(kindText);
    text->SetPoints(0, 0, 100, 50);
    EXPECT_TRUE(text->GetPaintBounds().IsRectEmpty()) << "a text without text paints nothing";
}
