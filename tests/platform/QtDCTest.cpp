// Pixel tests of the QPainter surface: the drawing rules the shapes and the
// editing feedback rely on.
#include "platform/MeasuringDC.h"
#include "platform/qt/QtDC.h"
#include "support/RecordingDC.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <climits>

#include <algorithm>
#include <vector>

#include <functional>
#include <limits>
#include <string>
#include <memory>

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr LOGPEN kBlackPen { PS_SOLID, 1, 0 };

QImage Paint(const std::function<void(CDC&)>& draw, int size = 120)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(kWhite);
    QPainter painter(&image);
    {
        CQtDC dc(painter);
        draw(dc);
    }
    painter.end();
    return image;
}

// The smallest rectangle holding every pixel that is not white, as
// (left, top, right, bottom) with right and bottom inclusive; all -1 when
// nothing was painted.
struct Ink {
    int left { -1 }, top { -1 }, right { -1 }, bottom { -1 };
    int count { 0 };
    friend bool operator==(const Ink&, const Ink&) = default;
};

Ink InkOf(const QImage& image, QRect area = { })
{
    if (area.isNull())
        area = image.rect();
    Ink ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) == kWhite)
                continue;
            if (ink.count++ == 0) {
                ink = { x, y, x, y, 1 };
                continue;
            }
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x);
            ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

std::ostream& operator<<(std::ostream& os, const Ink& ink)
{
    return os << "(" << ink.left << "," << ink.top << ")-(" << ink.right << "," << ink.bottom << ") n=" << ink.count;
}

} // namespace

// Figures over (l, t, r, b) leave out the right and bottom edges; without an
// outline the fill is one unit smaller, as in GDI.
TEST(QtDC, FiguresExcludeRightAndBottomEdges)
{
    struct Case {
        const char* name;
        LOGPEN pen;
        std::function<void(CDC&)> draw;
        Ink expected;
    };
    const Case cases[] = {
        { "rectangle", kBlackPen, [](CDC& dc) { dc.Rectangle(10, 20, 30, 35); }, { 10, 20, 29, 34, 2 * 20 + 2 * 13 } },
        { "reversed corners", kBlackPen, [](CDC& dc) { dc.Rectangle(30, 35, 10, 20); }, { 10, 20, 29, 34, 2 * 20 + 2 * 13 } },
        { "ellipse", kBlackPen, [](CDC& dc) { dc.Ellipse(10, 20, 30, 35); }, { 10, 20, 29, 34, -1 } },
        { "round rect", kBlackPen, [](CDC& dc) { dc.RoundRect(10, 20, 30, 35, 8, 6); }, { 10, 20, 29, 34, -1 } },
        { "square round rect", kBlackPen, [](CDC& dc) { dc.RoundRect(10, 20, 30, 35, 0, 0); }, { 10, 20, 29, 34, 66 } },
        // Radii of a damaged file: no magnitude of INT_MIN is taken as an int.
        { "most negative radii", kBlackPen, [](CDC& dc) { dc.RoundRect(10, 20, 30, 35, INT_MIN, INT_MIN); }, { 10, 20, 29, 34, -1 } },
        { "null pen fill", kNullPen, [](CDC& dc) { dc.SelectBrush({ false, 0 }); dc.Rectangle(10, 20, 30, 35); }, { 10, 20, 28, 33, 19 * 14 } },
        { "filled rectangle", kBlackPen, [](CDC& dc) { dc.SelectBrush({ false, RGB(255, 0, 0) }); dc.Rectangle(10, 20, 30, 35); }, { 10, 20, 29, 34, 20 * 15 } },
        { "filled ellipse", kBlackPen, [](CDC& dc) { dc.SelectBrush({ false, RGB(255, 0, 0) }); dc.Ellipse(10, 20, 30, 35); }, { 10, 20, 29, 34, -1 } },
        { "polygon", kBlackPen, [](CDC& dc) { const CPoint p[] { { 10, 20 }, { 29, 20 }, { 29, 34 } }; dc.Polygon(p, 3); }, { 10, 20, 29, 34, 19 + 14 + 19 } },
        { "wide pen", { PS_SOLID, 3, 0 }, [](CDC& dc) { dc.Rectangle(10, 20, 30, 35); }, { 9, 19, 30, 35, -1 } },
        { "line", kBlackPen, [](CDC& dc) { dc.MoveTo(10, 20); dc.LineTo(30, 35); }, { 10, 20, 29, 34, 20 } },
        { "line backwards", kBlackPen, [](CDC& dc) { dc.MoveTo(30, 35); dc.LineTo(10, 20); }, { 11, 21, 30, 35, 20 } },
        { "polyline", kBlackPen, [](CDC& dc) { const CPoint p[] { { 10, 20 }, { 30, 20 }, { 30, 35 } }; dc.Polyline(p, 3); }, { 10, 20, 30, 34, 35 } },
        { "fill solid rect", kNullPen, [](CDC& dc) { dc.FillSolidRect(CRect(10, 20, 30, 35), 0); }, { 10, 20, 29, 34, 20 * 15 } },
    };
    for (const Case& c : cases) {
        const QImage image = Paint([&](CDC& dc) {
            dc.SelectPen(c.pen);
            dc.SelectBrush(kNullBrush);
            c.draw(dc);
        });
        Ink ink = InkOf(image);
        if (c.expected.count < 0)
            ink.count = -1;
        EXPECT_EQ(ink, c.expected) << c.name;
    }
}

TEST(QtDC, FillStaysInsideTheOutline)
{
    const QImage image = Paint([](CDC& dc) {
        dc.SelectPen(kBlackPen);
        dc.SelectBrush({ false, RGB(255, 0, 0) });
        dc.Rectangle(10, 20, 30, 35);
    });
    EXPECT_EQ(image.pixel(10, 25), kBlack);
    EXPECT_EQ(image.pixel(29, 25), kBlack);
    EXPECT_EQ(image.pixel(20, 34), kBlack);
    EXPECT_EQ(image.pixel(11, 21), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(28, 33), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(30, 25), kWhite);
}

TEST(QtDC, InvisiblePensDrawNothing)
{
    const LOGPEN pens[] = { kNullPen, { PS_NULL, 3, 0 }, { PS_NULL, 1, RGB(255, 0, 0) } };
    for (const LOGPEN& pen : pens) {
        const QImage image = Paint([&](CDC& dc) {
            dc.SelectPen(pen);
            dc.SelectBrush(kNullBrush);
            dc.Rectangle(10, 10, 50, 50);
            dc.Ellipse(10, 10, 50, 50);
            dc.MoveTo(0, 0);
            dc.LineTo(100, 100);
            const CPoint p[] { { 5, 5 }, { 90, 20 }, { 30, 80 }, { 100, 100 } };
            dc.Polyline(p, 4);
            dc.PolyBezier(p, 4);
            dc.Arc(10, 10, 50, 50, 50, 30, 30, 10);
        });
        EXPECT_EQ(InkOf(image).count, 0) << pen.style << " " << pen.width;
    }
}

// Width 0 with a visible style is the thinnest line (the dotted XOR
// outlines of the editor use it).
TEST(QtDC, WidthZeroPenIsOnePixelLine)
{
    const QImage image = Paint([](CDC& dc) {
        dc.SelectPen({ PS_SOLID, 0, 0 });
        dc.MoveTo(10, 30);
        dc.LineTo(60, 30);
    });
    EXPECT_EQ(InkOf(image), (Ink { 10, 30, 59, 30, 50 }));
}

TEST(QtDC, DashStylesDifferFromSolid)
{
    std::vector<QImage> lines;
    for (int style = PS_SOLID; style <= PS_DASHDOTDOT; ++style)
        lines.push_back(Paint([&](CDC& dc) {
            dc.SelectPen({ style, 1, 0 });
            dc.MoveTo(0, 10);
            dc.LineTo(110, 10);
        }));
    const int solid = InkOf(lines[0]).count;
    EXPECT_EQ(solid, 110);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int n = InkOf(lines[i]).count;
        EXPECT_GT(n, 20) << "style " << i;
        EXPECT_LT(n, solid - 10) << "style " << i;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(lines[i], lines[j]) << "styles " << i << " and " << j;
    }
}

// The lengths of the painted and unpainted runs along row y from x0 to x1
// (exclusive), starting with a painted one.
std::vector<int> RunsAlongRow(const QImage& image, int y, int x0, int x1)
{
    std::vector<int> runs;
    bool painted = true;
    for (int x = x0; x < x1; ++x) {
        const bool here = image.pixel(x, y) != kWhite;
        if (runs.empty() || here != painted) {
            if (runs.empty() && !here)
                runs.push_back(0);
            runs.push_back(0);
            painted = here;
        }
        ++runs.back();
    }
    return runs;
}

// The runs a pattern of dash and gap lengths gives over length pixels.
std::vector<int> PatternRuns(const std::vector<int>& pattern, int length)
{
    std::vector<int> runs;
    for (std::size_t i = 0; length > 0; ++i) {
        const int run = std::min(length, pattern[i % pattern.size()]);
        runs.push_back(run);
        length -= run;
    }
    return runs;
}

// Styled pens are dashed at every width: the thinnest lines in GDI's
// cosmetic patterns, every wider one in the SVG's dash array (in units,
// whatever the width) with square-cut ends, so that a dash covers exactly
// the pixels it covers in the SVG; across the line the dash is as thick as
// the pen. Rectangles and polylines run their dashes on around corners.
TEST(QtDC, StyledPensAreDashedAtEveryWidth)
{
    struct Style {
        int style;
        std::vector<int> cosmetic, svg;
    };
    const Style styles[] = {
        { PS_DASH, { 18, 6 }, { 24, 8 } },
        { PS_DOT, { 3, 3 }, { 4, 4 } },
        { PS_DASHDOT, { 9, 6, 3, 6 }, { 12, 6, 4, 6 } },
        { PS_DASHDOTDOT, { 9, 3, 3, 3, 3, 3 }, { 12, 4, 4, 4, 4, 4 } },
    };
    constexpr int kLength = 110, kRow = 40;
    for (const Style& s : styles)
        for (const int width : { 0, 1, 2, 3, 5, 8 }) {
            const std::string what = "style " + std::to_string(s.style) + " width " + std::to_string(width);
            const QImage image = Paint([&](CDC& dc) {
                dc.SelectPen({ s.style, width, 0 });
                dc.MoveTo(5, kRow);
                dc.LineTo(5 + kLength, kRow);
            });
            const std::vector<int>& pattern = width <= 1 ? s.cosmetic : s.svg;
            EXPECT_EQ(RunsAlongRow(image, kRow, 5, 5 + kLength), PatternRuns(pattern, kLength)) << what;
            // Across the first dash: the pen's width, centred on the row.
            const int thick = std::max(width, 1);
            const Ink across = InkOf(image, QRect(6, 0, 1, 120));
            EXPECT_EQ(across, (Ink { 6, kRow - thick / 2, 6, kRow - thick / 2 + thick - 1, thick })) << what;
        }

    // Around a rectangle the pattern runs on from edge to edge (one path).
    const QImage box = Paint([](CDC& dc) {
        dc.SelectPen({ PS_DASH, 3, 0 });
        dc.SelectBrush(kNullBrush);
        dc.Rectangle(10, 10, 51, 100);
    });
    // Top edge from x = 10 (pixel centres on 10 .. 50): 24 on, 8 off, the
    // remaining 9 on; the right edge goes on with the pattern.
    EXPECT_EQ(RunsAlongRow(box, 10, 10, 51), (std::vector<int> { 24, 8, 9 }));
    EXPECT_EQ(box.pixel(50, 10 + 15), kBlack);
    EXPECT_EQ(box.pixel(50, 10 + 15 + 2), kWhite);
}

// The editor removes its rubber bands by drawing them again.
TEST(QtDC, XorTwiceRestoresEveryPixel)
{
    for (QImage::Format format : { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied }) {
        QImage background(120, 120, format);
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 120; ++x)
                background.setPixel(x, y, qRgb(x * 2, y * 2, (x + y) % 256));

        for (int rop : { R2_XORPEN, R2_NOTXORPEN })
            for (const LOGPEN& pen : { LOGPEN { PS_SOLID, 1, RGB(192, 192, 192) }, LOGPEN { PS_DASH, 1, RGB(255, 0, 255) },
                     LOGPEN { PS_DOT, 0, RGB(255, 0, 255) }, LOGPEN { PS_DOT, 1, RGB(192, 0, 0) },
                     LOGPEN { PS_SOLID, 3, RGB(225, 225, 0) } }) {
                QImage image = background;
                QPainter painter(&image);
                CQtDC dc(painter);
                dc.SetROP2(rop);
                dc.SelectPen(pen);
                dc.SelectBrush(kNullBrush);
                const auto outline = [&] {
                    dc.Rectangle(10, 10, 70, 50);
                    dc.Ellipse(20, 30, 110, 100);
                    dc.MoveTo(5, 110);
                    dc.LineTo(115, 3);
                    const CPoint p[] { { 5, 5 }, { 90, 20 }, { 30, 80 }, { 100, 100 } };
                    dc.PolyBezier(p, 4);
                };
                const std::string what = std::to_string(format) + " rop " + std::to_string(rop) + " style "
                    + std::to_string(pen.style) + " width " + std::to_string(pen.width);
                outline();
                ASSERT_NE(image, background) << what;
                EXPECT_EQ(qAlpha(image.pixel(10, 10)), 255) << what;
                outline();
                EXPECT_EQ(image, background) << what;
            }
    }
}

// A closed outline covers each of its pixels once: XOR leaves no holes at
// the corners.
TEST(QtDC, XorOutlineHasNoHoles)
{
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(kBlack);
    QPainter painter(&image);
    CQtDC dc(painter);
    dc.SetROP2(R2_XORPEN);
    dc.SelectPen({ PS_SOLID, 1, RGB(255, 255, 255) });
    dc.SelectBrush(kNullBrush);
    dc.Rectangle(10, 10, 50, 40);
    const CPoint triangle[] { { 5, 50 }, { 55, 45 }, { 30, 58 } };
    dc.Polygon(triangle, 3);
    for (const QPoint corner : { QPoint(10, 10), QPoint(49, 10), QPoint(49, 39), QPoint(10, 39), QPoint(5, 50),
             QPoint(55, 45), QPoint(30, 58) })
        EXPECT_EQ(image.pixel(corner), kWhite) << corner.x() << "," << corner.y();
}

// From the radial at 3 o'clock to the one at 12 o'clock: counter-clockwise
// (as seen on screen) is the upper right quarter, clockwise the other three.
TEST(QtDC, ArcDirection)
{
    const auto arc = [](int direction) {
        return Paint([&](CDC& dc) {
            dc.SelectPen(kBlackPen);
            dc.SetArcDirection(direction);
            dc.Arc(10, 10, 111, 111, 110, 60, 60, 0);
        });
    };
    const QImage ccw = arc(AD_COUNTERCLOCKWISE);
    // The end pixel is left out, as for LineTo.
    EXPECT_EQ(InkOf(ccw), (Ink { 61, 10, 110, 60, InkOf(ccw).count }));
    EXPECT_EQ(ccw.pixel(110, 60), kBlack);
    EXPECT_GT(InkOf(ccw).count, 60);

    const QImage cw = arc(AD_CLOCKWISE);
    EXPECT_EQ(InkOf(cw), (Ink { 10, 10, 110, 110, InkOf(cw).count }));
    EXPECT_EQ(InkOf(cw, QRect(65, 10, 50, 50)).count, 0);
    EXPECT_GT(InkOf(cw, QRect(10, 10, 50, 50)).count, 40);
    EXPECT_GT(InkOf(cw, QRect(10, 61, 50, 50)).count, 40);
    EXPECT_GT(InkOf(cw, QRect(61, 61, 50, 50)).count, 40);
}

// ArcTo joins the current position to the arc and moves it to the arc's end.
TEST(QtDC, ArcToMovesTheCurrentPosition)
{
    const QImage image = Paint([](CDC& dc) {
        dc.SelectPen(kBlackPen);
        dc.MoveTo(0, 60);
        dc.ArcTo(10, 10, 111, 111, 110, 60, 60, 0);
        dc.LineTo(60, 0);
    });
    EXPECT_EQ(image.pixel(5, 60), kBlack);   // the joining line, up to the arc's start at 3 o'clock
    EXPECT_EQ(image.pixel(110, 60), kBlack);
    EXPECT_EQ(image.pixel(60, 5), kBlack);   // the last line starts at 12 o'clock
    EXPECT_EQ(image.pixel(30, 30), kWhite);
}

// The hard disk's lid: a path of two arcs in opposite directions, filled.
TEST(QtDC, StrokeAndFillPathClosesOpenFigures)
{
    const QImage image = Paint([](CDC& dc) {
        dc.SelectPen(kBlackPen);
        dc.SelectBrush({ false, RGB(255, 0, 0) });
        dc.BeginPath();
        dc.MoveTo(10, 10);
        dc.LineTo(100, 10);
        dc.LineTo(100, 100);
        dc.EndPath();
        dc.StrokeAndFillPath();
    });
    EXPECT_EQ(image.pixel(90, 30), 0xFFFF0000u); // inside the triangle
    EXPECT_EQ(image.pixel(30, 80), kWhite);      // outside it
    EXPECT_EQ(image.pixel(55, 55), kBlack);      // on the closing line
    EXPECT_EQ(InkOf(image, QRect(0, 0, 120, 9)).count, 0);
}

TEST(QtDC, PathIsOnlyDrawnWhenStroked)
{
    const QImage image = Paint([](CDC& dc) {
        dc.SelectPen(kBlackPen);
        dc.BeginPath();
        dc.MoveTo(10, 10);
        dc.LineTo(100, 10);
        dc.Ellipse(10, 20, 50, 60);
        dc.EndPath();
    });
    EXPECT_EQ(InkOf(image).count, 0);
    EXPECT_EQ(InkOf(Paint([](CDC& dc) {
                  dc.SelectPen(kBlackPen);
                  dc.BeginPath();
                  dc.MoveTo(10, 10);
                  dc.LineTo(100, 10);
                  dc.EndPath();
                  dc.StrokePath();
                  dc.StrokePath(); // the path is gone after the first
              })),
        (Ink { 10, 10, 99, 10, 90 }));
}

TEST(QtDC, FillRgnWithSubtraction)
{
    const CRgn ring = CRgn::Combined(CRgn::Rect(CRect(10, 10, 50, 50)), CRgn::Ellipse(CRect(20, 20, 40, 40)),
        CRgn::Combine::subtract);
    const QImage image = Paint([&](CDC& dc) {
        dc.SetROP2(R2_XORPEN); // regions are painted whatever the raster operation
        dc.FillRgn(ring, { false, RGB(0, 0, 255) });
        dc.FillRgn(CRgn::Rect(CRect(60, 60, 80, 80)), kNullBrush);
    });
    EXPECT_EQ(InkOf(image), (Ink { 10, 10, 49, 49, InkOf(image).count }));
    EXPECT_EQ(image.pixel(12, 12), 0xFF0000FFu);
    EXPECT_EQ(image.pixel(21, 21), 0xFF0000FFu);
    EXPECT_EQ(image.pixel(30, 21), kWhite);
    EXPECT_EQ(image.pixel(30, 30), kWhite);
    EXPECT_EQ(image.pixel(49, 49), 0xFF0000FFu);
    EXPECT_EQ(image.pixel(50, 50), kWhite);
}

TEST(QtDC, ViewportOriginTranslatesLogicalToDevice)
{
    const QImage image = Paint([](CDC& dc) {
        dc.SelectPen(kBlackPen);
        EXPECT_EQ(dc.SetViewportOrg(-5, 7), CPoint(0, 0));
        dc.Rectangle(10, 20, 30, 35);
        CPoint p { 10, 20 };
        dc.LPtoDP(p);
        EXPECT_EQ(p, CPoint(5, 27));
    });
    EXPECT_EQ(InkOf(image), (Ink { 5, 27, 24, 41, 66 }));
}

TEST(QtDC, SaveAndRestoreState)
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    CQtDC dc(painter);
    const LOGPEN red { PS_DASH, 1, RGB(255, 0, 0) };
    dc.SelectPen(red);
    dc.SetTextAlign(TA_RIGHT);
    dc.MoveTo(3, 4);
    const int first = dc.SaveDC();
    dc.SelectPen(kBlackPen);
    dc.SelectBrush(kNullBrush);
    dc.SetROP2(R2_XORPEN);
    dc.SetArcDirection(AD_CLOCKWISE);
    dc.SetViewportOrg(9, 9);
    dc.MoveTo(7, 7);
    const int second = dc.SaveDC();
    EXPECT_EQ(second, first + 1);
    dc.SelectPen(kNullPen);

    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.GetCurrentPen(), kBlackPen);
    EXPECT_TRUE(dc.RestoreDC(first));
    EXPECT_EQ(dc.GetCurrentPen(), red);
    EXPECT_FALSE(dc.GetCurrentBrush().hollow);
    EXPECT_EQ(dc.SetROP2(R2_COPYPEN), R2_COPYPEN);
    EXPECT_EQ(dc.SetArcDirection(AD_COUNTERCLOCKWISE), AD_COUNTERCLOCKWISE);
    EXPECT_EQ(dc.SetTextAlign(TA_LEFT), TA_RIGHT);
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));
    EXPECT_EQ(dc.MoveTo(0, 0), CPoint(3, 4));
    EXPECT_FALSE(dc.RestoreDC(-1)); // nothing left to restore
    EXPECT_FALSE(dc.RestoreDC(5));
}

// "Arial" is served by its metric twin; 11 points are 15 pixels at 96 dpi.
TEST(QtDC, TextMetricsOfArialElevenPoints)
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    CQtDC dc(painter);
    const LOGFONT arial = CreatePointFont(110, "Arial");
    ASSERT_EQ(arial.lfHeight, -15);
    dc.SelectFont(arial);

    QFont liberation(QStringLiteral("Liberation Sans"));
    liberation.setPixelSize(15);
    const QFontMetrics expected(liberation);
    const TEXTMETRIC tm = dc.GetTextMetrics();
    EXPECT_EQ(tm.tmAscent, expected.ascent());
    EXPECT_EQ(tm.tmDescent, expected.descent());
    EXPECT_EQ(tm.tmHeight, expected.ascent() + expected.descent());
    EXPECT_GE(tm.tmHeight, 15);
    EXPECT_LE(tm.tmHeight, 20);
    EXPECT_GE(tm.tmExternalLeading, 0);
    EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - 15);
    EXPECT_GT(tm.tmAveCharWidth, 3);
    EXPECT_LT(tm.tmAveCharWidth, 12);

    const CSize extent = dc.GetTextExtent("Hello, world");
    EXPECT_EQ(extent.cx, expected.horizontalAdvance(QStringLiteral("Hello, world")));
    EXPECT_EQ(extent.cy, tm.tmHeight);
    EXPECT_GT(extent.cx, 60);
    EXPECT_LT(extent.cx, 100);
    EXPECT_EQ(dc.GetTextExtent("").cx, 0);
}

TEST(QtDC, FontHeightsAndWeights)
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    CQtDC dc(painter);
    LOGFONT font = CreatePointFont(110, "Arial");
    const int normal = dc.GetTextExtent("MMMM").cx; // the default font

    dc.SelectFont(font);
    const int plain = dc.GetTextExtent("MMMM").cx;
    font.lfWeight = FW_BOLD;
    dc.SelectFont(font);
    EXPECT_GT(dc.GetTextExtent("MMMM").cx, plain - 1);
    EXPECT_TRUE(CQtDC::ToQFont(font).bold());
    font.lfWeight = 0;
    EXPECT_FALSE(CQtDC::ToQFont(font).bold());
    EXPECT_EQ(normal, plain); // height 0 is the default of 15 pixels

    // A positive height is the cell height: ascent + descent.
    font.lfHeight = 30;
    dc.SelectFont(font);
    EXPECT_NEAR(dc.GetTextMetrics().tmHeight, 30, 1);
    // A damaged height is limited.
    font.lfHeight = std::numeric_limits<std::int32_t>::min();
    EXPECT_LE(CQtDC::ToQFont(font).pixelSize(), 4096);
}

namespace {

Ink TextInk(unsigned align, int extra, int breaks, const char* text = "ab cd ef")
{
    return InkOf(Paint([&](CDC& dc) {
        dc.SelectFont(CreatePointFont(110, "Arial"));
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextAlign(align);
        dc.SetTextJustification(extra, breaks);
        dc.TextOut(100, 20, text);
    }, 200));
}

} // namespace

TEST(QtDC, TextAlignmentAndJustification)
{
    const Ink left = TextInk(TA_LEFT, 0, 0);
    EXPECT_GE(left.left, 100);
    EXPECT_LE(left.left, 102);
    EXPECT_GE(left.top, 20);
    EXPECT_LT(left.bottom, 20 + 18);

    const Ink justified = TextInk(TA_LEFT, 10, 2);
    EXPECT_EQ(justified.left, left.left);
    EXPECT_EQ(justified.right, left.right + 10);
    // An odd extra: the remainder goes to the first blank, all of it is used.
    EXPECT_EQ(TextInk(TA_LEFT, 7, 2).right, left.right + 7);

    const Ink right = TextInk(TA_RIGHT, 0, 0);
    EXPECT_LE(right.right, 100);
    EXPECT_GE(right.right, 97);
    EXPECT_EQ(right.right - right.left, left.right - left.left);
    EXPECT_EQ(TextInk(TA_RIGHT, 10, 2).left, right.left - 10);

    const Ink centre = TextInk(TA_CENTER, 0, 0);
    EXPECT_NEAR((centre.left + centre.right) / 2.0, 100, 2);

    const Ink baseline = TextInk(TA_BASELINE, 0, 0);
    EXPECT_LT(baseline.top, 20);
    EXPECT_LE(baseline.bottom, 20);
}

TEST(QtDC, OpaqueTextFillsItsBox)
{
    const QImage image = Paint([](CDC& dc) {
        dc.SelectFont(CreatePointFont(110, "Arial"));
        dc.SetBkColor(RGB(0, 255, 0));
        dc.TextOut(10, 10, "Tx");
        const CSize size = dc.GetTextExtent("Tx");
        EXPECT_EQ(size.cy, dc.GetTextMetrics().tmHeight);
    });
    QFont liberation(QStringLiteral("Liberation Sans"));
    liberation.setPixelSize(15);
    const QFontMetrics metrics(liberation);
    EXPECT_EQ(InkOf(image), (Ink { 10, 10, 10 + metrics.horizontalAdvance(QStringLiteral("Tx")) - 1,
                                10 + metrics.ascent() + metrics.descent() - 1, InkOf(image).count }));
    EXPECT_EQ(image.pixel(10, 10), 0xFF00FF00u);
}

TEST(QtDC, MeasuringSurfaceUsesTheRealFonts)
{
    InstallQtMeasuringDC();
    std::unique_ptr<CDC> dc = CreateMeasuringDC();
    dc->SelectFont(CreatePointFont(110, "Arial"));
    QFont liberation(QStringLiteral("Liberation Sans"));
    liberation.setPixelSize(15);
    EXPECT_EQ(dc->GetTextExtent("Measure me").cx, QFontMetrics(liberation).horizontalAdvance(QStringLiteral("Measure me")));
    dc.reset();
    InstallRecordingMeasuringDC();
    EXPECT_EQ(CreateMeasuringDC()->GetTextExtent("abc").cx, 21); // the fixed metrics again
}

// Coordinates far outside the device cost nothing and still draw exactly.
TEST(QtDC, HugeCoordinatesAreClipped)
{
    const QImage image = Paint([](CDC& dc) {
        dc.SelectPen({ PS_DOT, 1, 0 });
        dc.MoveTo(-1000000000, -1000000000);
        dc.LineTo(1000000000, 1000000000);
        dc.SelectPen(kBlackPen);
        dc.MoveTo(-2000000000, 50);
        dc.LineTo(2000000000, 50);
        dc.SelectPen({ PS_SOLID, 5, 0 });
        dc.SelectBrush(kNullBrush);
        dc.Ellipse(-2000000000, -2000000000, 2000000000, 2000000000); // its outline is far away
    }, 100);
    EXPECT_EQ(InkOf(image, QRect(0, 50, 100, 1)).count, 100);
    int diagonal = 0;
    for (int k = 0; k < 100; ++k)
        diagonal += image.pixel(k, k) == kBlack ? 1 : 0;
    EXPECT_EQ(diagonal, 50); // 3 on, 3 off, in the phase the start far away gives
    EXPECT_EQ(InkOf(image).count, 100 + 50 - 1);

    const QImage filled = Paint([](CDC& dc) {
        dc.SelectBrush({ false, 0 });
        dc.Ellipse(-2000000000, -2000000000, 2000000000, 2000000000);
    }, 100);
    EXPECT_EQ(InkOf(filled).count, 100 * 100);

    // Texts of a damaged file at the ends of the int range, in every
    // alignment, opaque: nothing shows, and nothing wraps round, justified
    // by the most extra space either (the sanitizer builds check the
    // arithmetic).
    const auto farTexts = [](CDC& dc) {
        for (const unsigned align : { unsigned(TA_LEFT), unsigned(TA_CENTER | TA_BASELINE), unsigned(TA_RIGHT | TA_BOTTOM) })
            for (const int at : { INT_MAX, INT_MAX - 3, INT_MIN, INT_MIN + 3 }) {
                dc.SetTextAlign(align);
                dc.TextOut(at, at, "far away text");
                dc.TextOut(at, 10, "far away text");
                dc.TextOut(10, at, "far away text");
            }
    };
    EXPECT_EQ(InkOf(Paint([&](CDC& dc) {
                  dc.SetBkMode(OPAQUE);
                  farTexts(dc);
              }, 100)).count,
        0);
    Paint([&](CDC& dc) {
        for (const int extra : { INT_MAX, INT_MIN }) {
            dc.SetTextJustification(extra, 1);
            farTexts(dc);
        }
    }, 100);
}
