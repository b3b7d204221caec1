// The screen picture and the SVG agree, element by element: a drawing with
// one element of every kind goes through the real program twice, once to a
// PNG painted on the Qt surface and once to SVG, which rsvg-convert renders
// at the same size. In each element's region the pixels painted (those that
// differ from the background) must largely coincide in the two pictures, and
// nothing may be painted outside the regions. A copy of the SVG with one
// element recoloured, one dropped and one moved must fail the same
// comparison, naming exactly those three.
#include "app/support/ProgramRun.h"
#include "support/EveryKindDrawing.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A pixel is painted when one of its channels is this far from the
// background's: anti-aliasing fringes below it are left out of both sides.
// Two painted pixels have the same colour when no channel differs by as much.
constexpr int kPaintedDistance = 64;

// Each element's region is its bounds grown by this much, for pen widths and
// anti-aliasing. Where regions meet (the connector's ends lie on the shapes
// it joins) the shared pixels count for neither.
constexpr int kRegionMargin = 4;

// Fewest painted pixels a region must hold in each picture.
constexpr int kMinPaintedArea = 150;

// Painted pixels tolerated outside every region.
constexpr int kMaxStrayPixels = 0;

// Least share of the pixels painted in both pictures that have the same
// colour there (fills nearly all; text and thin strokes lose their
// anti-aliased edges).
constexpr double kMinSameColour = 0.5;

// The least overlap (intersection over union of the painted pixels) per
// kind, set 0.08 to 0.18 below what this drawing measures (each run prints
// its measurements). The screen surface paints shapes without smoothing on
// the pixel grid, as the classic device context does, while SVG strokes are
// smoothed and straddle the grid lines, so every outline differs by up to a
// pixel; beyond that:
// - line and connector heads keep a one-pixel outline on screen but take the
//   line's width in SVG;
// - the terminator's and the offline storage's round ends are elliptic arcs
//   through the top and bottom - 1 with the radius half the height, so in SVG
//   each end is a few pixels flatter than the screen's half ellipses;
// - the curve is a thin stroke, so a pixel of rounding is a large share;
// - text is drawn from its top on screen and written at computed baselines
//   in SVG, and the two renderers shape and smooth the glyphs differently.
double MinOverlap(int kind)
{
    switch (kind) {
    case kindRect:
    case kindEllipse:
        return 0.90;
    case kindStorage:
    case kindTerminator:
        return 0.82;
    case kindConnector:
    case kindLine:
        return 0.60;
    case kindArc:
        return 0.60;
    case kindText:
        return 0.50;
    default:
        return 0.85;
    }
}

QRgb Background()
{
    return qRgb(GetRValue(every_kind::kBackground), GetGValue(every_kind::kBackground),
                GetBValue(every_kind::kBackground));
}

bool IsPainted(QRgb pixel)
{
    const QRgb bg = Background();
    return std::abs(qRed(pixel) - qRed(bg)) >= kPaintedDistance
        || std::abs(qGreen(pixel) - qGreen(bg)) >= kPaintedDistance
        || std::abs(qBlue(pixel) - qBlue(bg)) >= kPaintedDistance;
}

bool IsSameColour(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) < kPaintedDistance && std::abs(qGreen(a) - qGreen(b)) < kPaintedDistance
        && std::abs(qBlue(a) - qBlue(b)) < kPaintedDistance;
}

QRect RegionOf(const EveryKindEntry& entry)
{
    CRect r = entry.bounds;
    r.InflateRect(kRegionMargin, kRegionMargin);
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

std::vector<QRect> Regions()
{
    std::vector<QRect> regions;
    for (const EveryKindEntry& entry : EveryKindEntries())
        regions.push_back(RegionOf(entry));
    return regions;
}

// How many of the regions hold p.
int RegionsHolding(const std::vector<QRect>& regions, QPoint p)
{
    return static_cast<int>(std::count_if(regions.begin(), regions.end(), [&](const QRect& r) { return r.contains(p); }));
}

struct RegionScore {
    int screen { 0 };
    int svg { 0 };
    int both { 0 };
    int either { 0 };
    int sameColour { 0 };
    double Overlap() const { return either ? double(both) / either : 0.0; }
    double SameColour() const { return both ? double(sameColour) / both : 0.0; }
};

// The painted pixels of region index that belong to no other region.
RegionScore Score(const QImage& screen, const QImage& svg, const std::vector<QRect>& regions, std::size_t index)
{
    RegionScore score;
    const QRect clipped = regions[index] & screen.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            if (RegionsHolding(regions, QPoint(x, y)) != 1)
                continue;
            const QRgb a = screen.pixel(x, y);
            const QRgb b = svg.pixel(x, y);
            const bool paintedA = IsPainted(a);
            const bool paintedB = IsPainted(b);
            score.screen += paintedA;
            score.svg += paintedB;
            score.both += paintedA && paintedB;
            score.either += paintedA || paintedB;
            score.sameColour += paintedA && paintedB && IsSameColour(a, b);
        }
    return score;
}

// Painted pixels of image that lie in no region.
int StrayPixels(const QImage& image, const std::vector<QRect>& regions)
{
    int stray = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            stray += IsPainted(image.pixel(x, y)) && RegionsHolding(regions, QPoint(x, y)) == 0;
    return stray;
}

struct Comparison {
    // The names of the elements whose regions disagree, in drawing order.
    std::vector<std::string> mismatches;
    int strayScreen { 0 };
    int straySvg { 0 };
    // One line per element: areas, overlap and colour agreement.
    std::string report;
};

Comparison Compare(const QImage& screen, const QImage& svg)
{
    const std::vector<EveryKindEntry> entries = EveryKindEntries();
    const std::vector<QRect> regions = Regions();
    Comparison result;
    std::ostringstream report;
    report.precision(3);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const EveryKindEntry& entry = entries[i];
        const RegionScore score = Score(screen, svg, regions, i);
        const bool good = score.screen >= kMinPaintedArea && score.svg >= kMinPaintedArea
            && score.Overlap() >= MinOverlap(entry.kind) && score.SameColour() >= kMinSameColour;
        if (!good)
            result.mismatches.emplace_back(entry.name);
        report << "  " << entry.name << ": painted " << score.screen << " on screen, " << score.svg
               << " in SVG; overlap " << score.Overlap() << " (at least " << MinOverlap(entry.kind)
               << "); same colour " << score.SameColour() << (good ? "" : "  MISMATCH") << '\n';
    }
    result.strayScreen = StrayPixels(screen, regions);
    result.straySvg = StrayPixels(svg, regions);
    report << "  painted outside the regions: " << result.strayScreen << " on screen, " << result.straySvg
           << " in SVG\n";
    result.report = report.str();
    return result;
}

// The pixels painted in only one picture: red where only the screen paints,
// blue where only the SVG does, grey where both do.
QImage DifferencePicture(const QImage& screen, const QImage& svg)
{
    QImage diff(screen.size(), QImage::Format_RGB32);
    for (int y = 0; y < diff.height(); ++y)
        for (int x = 0; x < diff.width(); ++x) {
            const bool a = IsPainted(screen.pixel(x, y));
            const bool b = IsPainted(svg.pixel(x, y));
            diff.setPixel(x, y, a && b ? qRgb(0xC8, 0xC8, 0xC8) : a ? qRgb(0xE0, 0, 0) : b ? qRgb(0, 0, 0xE0)
                                                                                          : qRgb(0xFF, 0xFF, 0xFF));
        }
    return diff;
}

// Writes text (the program's SVG, or a copy of it) to a file.
bool WriteText(const QString& path, const std::string& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly)
        && file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
}

std::string ReadText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

// Every element's SVG is a group at depth 1, opened by this text; nested
// groups are indented deeper.
constexpr std::string_view kElementOpen = "\r\n\t<g>";
constexpr std::string_view kElementClose = "\r\n\t</g>";

// The position of element index's group in svg, or npos.
std::size_t ElementStart(const std::string& svg, int index)
{
    std::size_t at = svg.find(kElementOpen);
    for (int i = 0; i < index && at != std::string::npos; ++i)
        at = svg.find(kElementOpen, at + kElementOpen.size());
    return at;
}

// A copy of svg in which element index is moved by (dx, dy).
std::optional<std::string> WithElementMoved(std::string svg, int index, int dx, int dy)
{
    const std::size_t at = ElementStart(svg, index);
    if (at == std::string::npos)
        return std::nullopt;
    svg.replace(at, kElementOpen.size(),
                "\r\n\t<g transform='translate(" + std::to_string(dx) + "," + std::to_string(dy) + ")'>");
    return svg;
}

// A copy of svg without element index.
std::optional<std::string> WithElementDropped(std::string svg, int index)
{
    const std::size_t at = ElementStart(svg, index);
    if (at == std::string::npos)
        return std::nullopt;
    const std::size_t end = svg.find(kElementClose, at);
    if (end == std::string::npos)
        return std::nullopt;
    svg.erase(at, end + kElementClose.size() - at);
    return svg;
}

// A copy of svg in which the first from inside element index's group reads
// to instead.
std::optional<std::string> WithElementTextReplaced(std::string svg, int index, std::string_view from,
                                                   std::string_view to)
{
    const std::size_t at = ElementStart(svg, index);
    if (at == std::string::npos)
        return std::nullopt;
    const std::size_t end = svg.find(kElementClose, at);
    const std::size_t found = svg.find(from, at);
    if (found == std::string::npos || found > end)
        return std::nullopt;
    svg.replace(found, from.size(), to);
    return svg;
}

// "#RRGGBB", as the SVG writes colours.
std::string SvgColour(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)).name().toUpper().toStdString();
}

int IndexOfKind(int kind)
{
    const auto entries = EveryKindEntries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].kind == kind)
            return static_cast<int>(i);
    return -1;
}

class PictureMatchesSvgTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
        m_xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
        // The set-up installs both: without them the comparison would pass
        // unseen.
        ASSERT_FALSE(m_rsvg.isEmpty()) << "rsvg-convert is not installed (scripts/setup.sh)";
        ASSERT_FALSE(m_xmllint.isEmpty()) << "xmllint is not installed (scripts/setup.sh)";
        ASSERT_TRUE(m_dir.isValid());

        CSvgDocument drawing;
        FillEveryKindDrawing(drawing);
        drawing.ComputeExtent();
        m_size = QSize(drawing.GetExtent().cx, drawing.GetExtent().cy);
        const QString input = Path("every-kind.dkd");
        drawing.SaveFile(input.toStdString());

        // The picture as the screen shows it, pixel for pixel.
        for (const QString& output : { Path("screen.png"), Path("drawing.svg") }) {
            const ProgramRun run = RunProgram(QStringLiteral(DRAVIK_EXECUTABLE),
                                       { QStringLiteral("--export-antialias=0"),
                                         QStringLiteral("--export-filename=") + output, input });
            ASSERT_EQ(run.exitCode, 0) << output.toStdString() << ": " << run.err;
        }
        m_screen = Load(Path("screen.png"));
        ASSERT_EQ(m_screen.size(), m_size);
        m_svgText = ReadText(Path("drawing.svg"));
        ASSERT_FALSE(m_svgText.empty());
    }

    QString Path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    static QImage Load(const QString& path) { return QImage(path).convertToFormat(QImage::Format_RGB32); }

    // Checks svg is well-formed and renders it at the drawing's size on the
    // drawing's background.
    QImage Render(const std::string& svg, const char* name)
    {
        const QString svgPath = Path(name);
        const QString pngPath = svgPath + QStringLiteral(".png");
        if (!WriteText(svgPath, svg)) {
            ADD_FAILURE() << "cannot write " << svgPath.toStdString();
            return {};
        }
        const ProgramRun lint = RunProgram(m_xmllint, { QStringLiteral("--noout"), QStringLiteral("--nonet"), svgPath });
        EXPECT_EQ(lint.exitCode, 0) << name << " is not well-formed: " << lint.err;
        const QColor bg = QColor::fromRgb(Background());
        const ProgramRun render = RunProgram(m_rsvg, { QStringLiteral("-w"), QString::number(m_size.width()),
                                                QStringLiteral("-h"), QString::number(m_size.height()),
                                                QStringLiteral("-b"), bg.name(), QStringLiteral("-o"), pngPath,
                                                svgPath });
        EXPECT_EQ(render.exitCode, 0) << render.err;
        QImage image = Load(pngPath);
        EXPECT_EQ(image.size(), m_size) << name;
        return image;
    }

    // Keeps the pictures where a person can look at them: the screen, the
    // SVG rendered, the difference, the three side by side, and the SVG.
    void KeepPictures(const QImage& svg, const char* prefix, const std::string& svgText) const
    {
        const QDir dir(QStringLiteral(DRAVIK_PICTURE_DIR));
        if (!dir.mkpath(QStringLiteral(".")))
            return;
        const QString base = dir.filePath(QString::fromLatin1(prefix));
        const QString screenPath = base + QStringLiteral("-screen.png");
        const QString svgPath = base + QStringLiteral("-svg.png");
        const QString diffPath = base + QStringLiteral("-difference.png");
        m_screen.save(screenPath);
        svg.save(svgPath);
        DifferencePicture(m_screen, svg).save(diffPath);
        WriteText(base + QStringLiteral(".svg"), svgText);
        const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
        if (!convert.isEmpty())
            RunProgram(convert, { screenPath, svgPath, diffPath, QStringLiteral("+append"),
                                  base + QStringLiteral("-montage.png") });
    }

    QTemporaryDir m_dir;
    QString m_rsvg;
    QString m_xmllint;
    QSize m_size;
    QImage m_screen;
    std::string m_svgText;
};

TEST_F(PictureMatchesSvgTest, EveryElementIsPaintedAlikeOnScreenAndInSvg)
{
    const QImage svg = Render(m_svgText, "drawing-rendered.svg");
    ASSERT_EQ(svg.size(), m_size);
    KeepPictures(svg, "every-kind", m_svgText);

    const Comparison comparison = Compare(m_screen, svg);
    std::cout << "screen against SVG, per element:\n" << comparison.report;
    EXPECT_TRUE(comparison.mismatches.empty()) << comparison.report;
    EXPECT_LE(comparison.strayScreen, kMaxStrayPixels) << comparison.report;
    EXPECT_LE(comparison.straySvg, kMaxStrayPixels) << comparison.report;
}

// The comparison itself must catch a fault: in a copy of the program's SVG
// the rectangle gets another fill, the actor is left out and the polygon is
// moved by 40 units right and down. Exactly those three must be named.
TEST_F(PictureMatchesSvgTest, AWrongColourAMissingAndAMovedElementAreCaught)
{
    const int recoloured = IndexOfKind(kindRect);
    const int dropped = IndexOfKind(kindActor);
    const int moved = IndexOfKind(kindPolygon);
    ASSERT_TRUE(recoloured >= 0 && dropped >= 0 && moved >= 0);
    ASSERT_TRUE(recoloured < dropped && dropped < moved);

    // Elements are found by counting their groups: the drop goes before the
    // move, and the moved element then sits one place earlier.
    const std::string fill = "fill='" + SvgColour(every_kind::kStyles[0].fill) + "'";
    std::optional<std::string> broken = WithElementTextReplaced(m_svgText, recoloured, fill, "fill='#60A0FF'");
    ASSERT_TRUE(broken) << "the rectangle's fill is not in the SVG";
    broken = WithElementDropped(*broken, dropped);
    ASSERT_TRUE(broken);
    broken = WithElementMoved(*broken, moved - 1, 40, 40);
    ASSERT_TRUE(broken);

    const QImage svg = Render(*broken, "broken.svg");
    ASSERT_EQ(svg.size(), m_size);
    KeepPictures(svg, "broken", *broken);

    const Comparison comparison = Compare(m_screen, svg);
    std::cout << "screen against the broken SVG, per element:\n" << comparison.report;
    const std::vector<std::string> expected { "rectangle", "actor", "polygon" };
    EXPECT_EQ(comparison.mismatches, expected) << comparison.report;
    EXPECT_GT(comparison.straySvg, kMaxStrayPixels) << "the moved polygon leaves its region";
    EXPECT_LE(comparison.strayScreen, kMaxStrayPixels);
}

} // namespace
