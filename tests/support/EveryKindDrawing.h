#pragma once
// A drawing that holds one element of every kind the factory makes (1..14),
// laid out on a grid of four columns so that no two pictures overlap, each
// element with a pen and a fill colour of its own, for tests that compare
// pictures of the whole drawing (screen against SVG) and benchmarks that want
// every shape's code once.
//
//   CSvgDocument drawing;
//   FillEveryKindDrawing(drawing);
//   for (const EveryKindEntry& entry : EveryKindEntries()) ... entry.bounds
//
// The entries are in the drawing's list order: entry i describes element i.

#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "model/kvBrush.h"
#include "model/kvFont.h"
#include "model/kvPen.h"
#include "platform/Font.h"
#include "platform/Geometry.h"
#include "shapes/SvgConnector.h"
#include "shapes/SvgLine.h"
#include "shapes/SvgShapeGroup.h"
#include "shapes/SvgShapePolygon.h"
#include "shapes/SvgShapeRect.h"
#include "shapes/SvgShapeText.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace every_kind {

inline constexpr COLORREF kBackground = RGB(0xFF, 0xFF, 0xFF);

// Column and row origins of the grid: cells of 130 x 100 with gaps of 50,
// wide enough that a region enlarged by a few units, or an element moved by
// up to 40 units, meets no neighbour's region.
inline constexpr std::array<int, 4> kColumn { 25, 205, 385, 565 };
inline constexpr std::array<int, 4> kRow { 25, 185, 345, 505 };
inline constexpr int kCellWidth = 130;
inline constexpr int kCellHeight = 100;

inline CRect Cell(int column, int row)
{
    const int left = kColumn[static_cast<std::size_t>(column)];
    const int top = kRow[static_cast<std::size_t>(row)];
    return CRect(left, top, left + kCellWidth, top + kCellHeight);
}

// The rounded rectangle sits in the first cell and the ellipse in the third,
// lowered by 20 so that the connector between them runs slantwise.
inline CRect RectangleBounds() { return Cell(0, 0); }
inline CRect EllipseBounds()
{
    CRect r = Cell(2, 0);
    r.OffsetRect(0, 20);
    return r;
}

// Connection point indexes of the generic nine: right middle and left middle.
inline constexpr int kRightMiddle = 5;
inline constexpr int kLeftMiddle = 4;

// Room beside a line's points for its heads' barbs (about 6 units across
// the shaft) and its pen: a line's picture lies within its points' box grown
// by this much.
inline constexpr int kLineMargin = 10;

struct Style {
    COLORREF pen;
    COLORREF fill;
};

// Distinct, saturated colours, none near the background or near another.
inline constexpr std::array<Style, 16> kStyles { {
    { RGB(0x80, 0x00, 0x00), RGB(0xFF, 0x60, 0x60) },   // rectangle
    { RGB(0x00, 0x60, 0x00), RGB(0x60, 0xE0, 0x60) },   // ellipse
    { RGB(0x00, 0x00, 0x90), RGB(0x30, 0x30, 0xF0) },   // connector (fill: its head)
    { RGB(0x90, 0x00, 0x90), RGB(0xE0, 0x60, 0xE0) },   // line (fill: its heads)
    { RGB(0x00, 0x70, 0x70), RGB(0x40, 0xD0, 0xD0) },   // hard disk
    { RGB(0x70, 0x50, 0x00), RGB(0xF0, 0xC0, 0x30) },   // document
    { RGB(0x30, 0x30, 0x30), RGB(0xA0, 0xA0, 0xA0) },   // offline storage
    { RGB(0xA0, 0x30, 0x00), RGB(0xFF, 0x90, 0x20) },   // terminator
    { RGB(0x00, 0x40, 0x80), RGB(0x70, 0xB0, 0xFF) },   // actor
    { RGB(0x60, 0x00, 0xA0), RGB(0x00, 0x00, 0x00) },   // text (pen: the font's colour)
    { RGB(0x50, 0x70, 0x00), RGB(0xB0, 0xE0, 0x00) },   // polygon
    { RGB(0x00, 0x00, 0x00), RGB(0x00, 0x00, 0x00) },   // group (its own, never drawn)
    { RGB(0x90, 0x00, 0x40), RGB(0xFF, 0x70, 0xB0) },   // chord
    { RGB(0x00, 0x50, 0x30), RGB(0x00, 0x00, 0x00) },   // curve (never filled)
    { RGB(0x60, 0x30, 0x00), RGB(0xD0, 0x90, 0x60) },   // group's rectangle
    { RGB(0x30, 0x00, 0x60), RGB(0x90, 0x70, 0xD0) },   // group's ellipse
} };

inline void SetStyle(CSvgShape& shape, const Style& style, int penWidth)
{
    shape.SetPen(std::make_unique<kvPen>(PS_SOLID, penWidth, style.pen));
    auto brush = std::make_unique<kvBrush>(style.fill);
    brush->SetFilled(true);
    shape.SetBrush(std::move(brush));
}

inline std::unique_ptr<CSvgElement> Boxed(int kind, const CRect& r, const Style& style, int penWidth = 2)
{
    auto element = CreateElement(kind);
    element->SetPoints(r.left, r.top, r.right, r.bottom);
    SetStyle(*element->GetShape(), style, penWidth);
    return element;
}

inline std::unique_ptr<CSvgElement> FromPoints(int kind, std::span<const CPoint> points, const Style& style,
                                               int penWidth)
{
    auto element = CreateElement(kind);
    SetStyle(*element->GetShape(), style, penWidth);
    if (auto* polygon = DynamicDowncast<CSvgShapePolygon>(element->GetShape()))
        polygon->CreateFromPoints(points);
    return element;
}

inline std::unique_ptr<CSvgElement> Line(int kind, CPoint from, CPoint to, int mode, int style,
                                         const Style& colours, int penWidth)
{
    auto element = CreateElement(kind);
    element->SetPoints(from.x, from.y, to.x, to.y);
    SetStyle(*element->GetShape(), colours, penWidth);
    if (auto* line = DynamicDowncast<CSvgShapeLine>(element->GetShape())) {
        line->SetArrowMode(mode);
        line->SetArrowStyle(style);
    }
    return element;
}

inline CPoint RightMiddle(const CRect& r) { return { r.right, (r.top + r.bottom) / 2 }; }
inline CPoint LeftMiddle(const CRect& r) { return { r.left, (r.top + r.bottom) / 2 }; }

inline const std::array<CPoint, 6>& PolygonPoints()
{
    // A concave hexagon filling the cell's box.
    static const std::array<CPoint, 6> points { {
        { 385, 445 }, { 420, 345 }, { 515, 370 }, { 470, 400 }, { 505, 445 }, { 440, 420 },
    } };
    return points;
}

inline const std::array<CPoint, 4>& ChordPoints()
{
    // A dome: start and end on the base, controls above the corners.
    static const std::array<CPoint, 4> points { { { 25, 605 }, { 35, 505 }, { 145, 505 }, { 155, 605 } } };
    return points;
}

inline const std::array<CPoint, 4>& CurvePoints()
{
    // An S from the cell's left edge to its right edge.
    static const std::array<CPoint, 4> points { { { 205, 555 }, { 255, 505 }, { 285, 605 }, { 335, 555 } } };
    return points;
}

} // namespace every_kind

struct EveryKindEntry {
    int kind;                // the factory's kind number
    std::string_view name;   // for messages
    CRect bounds;            // where the element's picture lies, normalised
};

// Entry i describes element i of the drawing FillEveryKindDrawing makes.
inline std::vector<EveryKindEntry> EveryKindEntries()
{
    using namespace every_kind;
    auto boxOf = [](auto points) {
        CRect r(points[0], points[0]);
        for (const CPoint& p : points) {
            r.left = std::min(r.left, p.x);
            r.top = std::min(r.top, p.y);
            r.right = std::max(r.right, p.x);
            r.bottom = std::max(r.bottom, p.y);
        }
        return r;
    };
    auto lineBox = [](CPoint a, CPoint b) {
        CRect r = CRect(a, b).Normalized();
        r.InflateRect(kLineMargin, kLineMargin);
        return r;
    };
    return {
        { kindRect, "rectangle", RectangleBounds() },
        { kindEllipse, "ellipse", EllipseBounds() },
        { kindConnector, "connector", lineBox(RightMiddle(RectangleBounds()), LeftMiddle(EllipseBounds())) },
        { kindLine, "line", lineBox(Cell(3, 0).TopLeft(), Cell(3, 0).BottomRight()) },
        { kindHarddisk, "hard disk", Cell(0, 1) },
        { kindDocument, "document", Cell(1, 1) },
        { kindStorage, "offline storage", Cell(2, 1) },
        { kindTerminator, "terminator", Cell(3, 1) },
        { kindActor, "actor", Cell(0, 2) },
        { kindText, "text", Cell(1, 2) },
        { kindPolygon, "polygon", boxOf(PolygonPoints()) },
        { kindGroup, "group", Cell(3, 2) },
        { kindChord, "chord", boxOf(ChordPoints()) },
        { kindArc, "curve", boxOf(CurvePoints()) },
    };
}

// Fills an empty drawing with the every-kind elements, on a white
// background.
inline void FillEveryKindDrawing(CSvgDocument& drawing)
{
    using namespace every_kind;
    drawing.SetBackgroundColor(kBackground);

    auto rectangle = Boxed(kindRect, RectangleBounds(), kStyles[0], 3);
    if (auto* rect = DynamicDowncast<CSvgShapeRect>(rectangle->GetShape()))
        rect->SetCornerRadii(18, 12);
    auto ellipse = Boxed(kindEllipse, EllipseBounds(), kStyles[1], 3);

    // The connector joins the rectangle's right middle to the ellipse's left
    // middle, its head at the ellipse.
    auto connector = Line(kindConnector, RightMiddle(RectangleBounds()), LeftMiddle(EllipseBounds()), arrowAtEnd,
                          arrowHead, kStyles[2], 3);
    if (auto* c = DynamicDowncast<CSvgConnector>(connector.get())) {
        c->SetStart(rectangle.get(), kRightMiddle);
        c->SetEnd(ellipse.get(), kLeftMiddle);
    }
    drawing.Add(std::move(rectangle));
    drawing.Add(std::move(ellipse));
    drawing.Add(std::move(connector));

    // Top-left to bottom-right, a head at each end.
    drawing.Add(Line(kindLine, Cell(3, 0).TopLeft(), Cell(3, 0).BottomRight(), arrowBoth, arrowBlock, kStyles[3], 3));

    drawing.Add(Boxed(kindHarddisk, Cell(0, 1), kStyles[4]));
    drawing.Add(Boxed(kindDocument, Cell(1, 1), kStyles[5]));
    drawing.Add(Boxed(kindStorage, Cell(2, 1), kStyles[6]));
    drawing.Add(Boxed(kindTerminator, Cell(3, 1), kStyles[7]));
    drawing.Add(Boxed(kindActor, Cell(0, 2), kStyles[8]));

    // Two lines, bold and large enough to cover a good part of the cell.
    auto text = CreateElement(kindText);
    const CRect textBox = Cell(1, 2);
    text->SetPoints(textBox.left, textBox.top, textBox.right, textBox.bottom);
    if (auto* shape = text->GetShape()->GetText()) {
        kvFont* font = shape->GetFont();
        LOGFONT face = CreatePointFont(160, "Arial");
        font->SetLogFont(face);
        font->Recreate();
        font->SetSize(16);
        font->SetColour(kStyles[9].pen);
        font->SetBold(true);
        shape->SetTextString("Every\r\nkind");
    }
    drawing.Add(std::move(text));

    drawing.Add(FromPoints(kindPolygon, PolygonPoints(), kStyles[10], 2));

    // A rectangle over the group cell's top-left part, an ellipse over its
    // bottom-right part: the members keep their places inside the group.
    const CRect groupBox = Cell(3, 2);
    const CRect memberRect(groupBox.left, groupBox.top, groupBox.left + 60, groupBox.top + 55);
    const CRect memberEllipse(groupBox.left + 65, groupBox.top + 40, groupBox.right, groupBox.bottom);
    auto first = Boxed(kindRect, memberRect, kStyles[14]);
    auto second = Boxed(kindEllipse, memberEllipse, kStyles[15]);
    CSvgElement* members[] = { first.get(), second.get() };
    auto group = CreateGroupElement(groupBox, members);
    SetStyle(*group->GetShape(), kStyles[11], 1);
    drawing.Add(std::move(group));

    drawing.Add(FromPoints(kindChord, ChordPoints(), kStyles[12], 2));
    drawing.Add(FromPoints(kindArc, CurvePoints(), kStyles[13], 3));
}
