// What the drawing looks like on every surface the editor paints: the
// canvas, the PNG export, the printed page (printed to a PDF through the
// real print dialog and rendered by a PDF renderer) and print preview, each
// against the SVG as a real renderer draws it.
//
// Dash styles: a drawing of lines in every dash style at several widths.
// Along each line the painted and the unpainted runs must be the SVG's, to
// a pixel; only the thinnest lines of the pixel surfaces (canvas, PNG) keep
// the classic cosmetic patterns, which are a little shorter.
//
// The page: printing and print preview show the drawing as the exports do,
// the background colour over the drawing's extent only, no grid.
#include "editing/EditingClasses.h"
#include "app/ChildFrame.h"
#include "app/CommandIds.h"
#include "app/DravikDoc.h"
#include "app/DrawingView.h"
#include "app/FileNames.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "model/kvBrush.h"
#include "model/kvPen.h"
#include "shapes/SvgLine.h"
#include "app/support/EditorHarness.h"

#include <QAbstractButton>
#include <QGraphicsView>
#include <QImage>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <map>
#include <sstream>
#include <vector>

using namespace editor_harness;

namespace {

constexpr int kStyles[] = { PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT };
constexpr int kWidths[] = { 1, 2, 3, 5, 8 };
constexpr const char* kStyleNames[] = { "solid", "dash", "dot", "dashdot", "dashdotdot" };

// The lines run from x = kLeft to kRight, one every kStep units from kTop.
// Two filled squares (kMarkerSize units) at (kMarker, kMarker) and
// kMarkerSpan units to the right of it tell where the drawing's origin lies
// in each picture and how many pixels a unit takes.
constexpr int kLeft = 40, kRight = 440, kTop = 50, kStep = 24;
constexpr int kMarker = 4, kMarkerSize = 20, kMarkerSpan = 400;

// The cosmetic patterns of the thinnest lines, by style.
const std::map<int, std::vector<int>> kCosmetic {
    { PS_DASH, { 18, 6 } }, { PS_DOT, { 3, 3 } }, { PS_DASHDOT, { 9, 6, 3, 6 } }, { PS_DASHDOTDOT, { 9, 3, 3, 3, 3, 3 } },
};

int RowOf(int style, int width)
{
    const int s = int(std::find(std::begin(kStyles), std::end(kStyles), style) - std::begin(kStyles));
    const int w = int(std::find(std::begin(kWidths), std::end(kWidths), width) - std::begin(kWidths));
    return kTop + kStep * (s * int(std::size(kWidths)) + w);
}

std::unique_ptr<CSvgElement> FilledRect(const CRect& r, COLORREF colour)
{
    auto element = CreateElement(kindRect);
    element->SetPoints(r.left, r.top, r.right, r.bottom);
    element->GetShape()->SetPen(std::make_unique<kvPen>(PS_SOLID, 1, colour));
    element->GetShape()->SetBrush(std::make_unique<kvBrush>(colour));
    return element;
}

void AddMarkers(CSvgDocument& drawing)
{
    for (const int x : { kMarker, kMarker + kMarkerSpan })
        drawing.Add(FilledRect(CRect(x, kMarker, x + kMarkerSize, kMarker + kMarkerSize), RGB(0, 0, 0)));
}

void FillDashDrawing(CSvgDocument& drawing)
{
    AddMarkers(drawing);
    for (const int style : kStyles)
        for (const int width : kWidths) {
            auto line = CreateElement(kindLine);
            const int y = RowOf(style, width);
            line->SetPoints(kLeft, y, kRight, y);
            line->GetShape()->SetPen(std::make_unique<kvPen>(style, width, RGB(0, 0, 0)));
            if (auto* shape = dynamic_cast<CSvgShapeLine*>(line->GetShape()))
                shape->SetArrowMode(0);
            drawing.Add(std::move(line));
        }
}

// How dark a pixel is, 0 (white) to 1 (black).
double Darkness(QRgb pixel)
{
    return 1.0 - qGray(pixel) / 255.0;
}

// Where the drawing's origin lies in a picture, and how many pixels a unit
// takes: from the marker's dark square.
struct Placement {
    double x { 0 }, y { 0 }, scale { 1 };
    bool found { false };
};

bool IsDark(const QImage& image, int x, int y)
{
    return image.valid(x, y) && Darkness(image.pixel(x, y)) > 0.5;
}

// Whether a dark square of a marker's inside starts at (x, y).
bool IsMarkerCorner(const QImage& image, int x, int y, int side)
{
    if (IsDark(image, x - 1, y) || IsDark(image, x, y - 1))
        return false;
    for (int dy = 0; dy < side; ++dy)
        for (int dx = 0; dx < side; ++dx)
            if (!IsDark(image, x + dx, y + dy))
                return false;
    return true;
}

Placement FindMarker(const QImage& image)
{
    // The inside of a marker, whatever the picture's smoothing of its edge.
    constexpr int kSide = kMarkerSize * 3 / 4;
    Placement p;
    for (int y = 0; y + kSide < image.height() && !p.found; ++y)
        for (int x = 0; x + kSide < image.width(); ++x)
            if (IsMarkerCorner(image, x, y, kSide)) {
                // The second marker on the same row, to the right.
                for (int x2 = x + kSide + 1; x2 + kSide < image.width(); ++x2)
                    if (IsMarkerCorner(image, x2, y, kSide)) {
                        p.scale = (x2 - x) / double(kMarkerSpan);
                        p.x = x - kMarker * p.scale;
                        p.y = y - kMarker * p.scale;
                        p.found = true;
                        break;
                    }
                break;
            }
    return p;
}

// The lengths of the painted and unpainted runs along the line at y, in
// units, starting with a painted one: a column is painted where a pixel
// across the line is at least half dark.
std::vector<int> RunsAlong(const QImage& image, const Placement& at, int y, int width)
{
    const int x0 = int(std::lround(at.x + kLeft * at.scale));
    const int x1 = int(std::lround(at.x + kRight * at.scale));
    const int half = int(std::ceil((width / 2.0 + 1) * at.scale));
    const int cy = int(std::lround(at.y + y * at.scale));
    std::vector<int> pixels;
    bool painted = true;
    for (int x = x0; x < x1; ++x) {
        double dark = 0;
        for (int yy = cy - half; yy <= cy + half; ++yy)
            if (image.valid(x, yy))
                dark = std::max(dark, Darkness(image.pixel(x, yy)));
        const bool here = dark >= 0.45;
        if (pixels.empty() || here != painted) {
            if (pixels.empty() && !here)
                pixels.push_back(0);
            pixels.push_back(0);
            painted = here;
        }
        ++pixels.back();
    }
    std::vector<int> units;
    for (const int n : pixels)
        units.push_back(int(std::lround(n / at.scale)));
    return units;
}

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

std::string Text(const std::vector<int>& runs)
{
    std::ostringstream out;
    for (const int n : runs)
        out << n << ' ';
    return out.str();
}

// Without a gap of at most tolerance before the first dash: the pixel
// model of the surface lays outlines over pixel centres, half a unit right
// of the SVG's, and a printed page may sit at a fraction of a pixel.
std::vector<int> Trimmed(std::vector<int> runs, int tolerance)
{
    if (runs.size() > 2 && runs[0] == 0 && runs[1] <= tolerance)
        runs.erase(runs.begin(), runs.begin() + 2);
    return runs;
}

// Whether two run lists agree: as many runs, each within tolerance, the
// last (cut by the line's end) left out.
bool RunsAgree(std::vector<int> a, std::vector<int> b, int tolerance)
{
    a = Trimmed(std::move(a), tolerance);
    b = Trimmed(std::move(b), tolerance);
    if (a.size() != b.size() || a.size() < 2)
        return false;
    for (std::size_t i = 0; i + 1 < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > tolerance)
            return false;
    return true;
}

bool Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Accepts the print dialog as soon as it shows (the printer is set to a PDF
// file beforehand).
void AcceptPrintDialogWhenShown()
{
    QTimer::singleShot(50, qApp, [] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
        else
            AcceptPrintDialogWhenShown();
    });
}

// Grabs what the print preview shows at actual size, then closes it.
void GrabPrintPreviewWhenShown(QImage* out)
{
    QTimer::singleShot(50, qApp, [out] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            GrabPrintPreviewWhenShown(out);
            return;
        }
        dialog->resize(1100, 1300);
        auto* preview = dialog->findChild<QPrintPreviewWidget*>();
        preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
        preview->setZoomFactor(1.0);
        preview->updatePreview();
        QTest::qWait(200);
        auto* view = preview->findChild<QGraphicsView*>();
        *out = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        dialog->reject();
    });
}

} // namespace

class SurfacesTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Editor> m_editor;
    std::map<QString, QImage> m_pictures;
    QImage m_svg;

    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // The page printed through File > Print and its dialog, to a PDF,
    // rendered at 96 dots an inch.
    QImage PrintedPage(const QString& name)
    {
        QPrinter& printer = CDravikApp::Printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Path(name + QStringLiteral(".pdf")));
        AcceptPrintDialogWhenShown();
        m_editor->Frame()->RunCommand(ID_FILE_PRINT);
        if (!Run(QStringLiteral("pdftoppm"), { QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                                               QStringLiteral("-singlefile"), printer.outputFileName(),
                                               Path(name) }))
            return {};
        return QImage(Path(name + QStringLiteral(".png"))).convertToFormat(QImage::Format_RGB32);
    }

    QImage PreviewedPage()
    {
        QImage page;
        GrabPrintPreviewWhenShown(&page);
        m_editor->Frame()->RunCommand(ID_FILE_PRINT_PREVIEW);
        return page;
    }

    QImage Canvas() const
    {
        CDravikViewDrawing* view = m_editor->Frame()->ActiveView();
        view->viewport()->repaint();
        return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

private slots:
    void initTestCase()
    {
        for (const char* tool : { "rsvg-convert", "pdftoppm" })
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QString::fromLatin1(tool))));
        QVERIFY(m_dir.isValid());
        CSvgDocument drawing;
        FillDashDrawing(drawing);
        const QString input = Path(QStringLiteral("dashes.dkd"));
        drawing.SaveFile(FileNameToBytes(input));

        // The SVG as a renderer draws it.
        drawing.ComputeExtent();
        const std::string svg = drawing.GetSvg();
        QFile svgFile(Path(QStringLiteral("dashes.svg")));
        QVERIFY(svgFile.open(QIODevice::WriteOnly));
        svgFile.write(svg.data(), qint64(svg.size()));
        svgFile.close();
        QVERIFY(Run(QStringLiteral("rsvg-convert"), { QStringLiteral("-b"), QStringLiteral("white"), QStringLiteral("-o"),
                                                      Path(QStringLiteral("svg.png")), svgFile.fileName() }));
        m_svg = QImage(Path(QStringLiteral("svg.png"))).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!m_svg.isNull());

        // The PNG export, drawn pixel-exact as the screen is.
        QVERIFY(Run(QStringLiteral(DRAVIK_EXECUTABLE),
                    { QStringLiteral("--export-antialias=0"),
                      QStringLiteral("--export-filename=") + Path(QStringLiteral("export.png")), input }));
        m_pictures[QStringLiteral("png")] = QImage(Path(QStringLiteral("export.png"))).convertToFormat(QImage::Format_RGB32);

        // The editor: the canvas, the printed page and the preview.
        m_editor = std::make_unique<Editor>(m_dir.path(), QStringList { input });
        QVERIFY(m_editor->Started());
        m_editor->Frame()->resize(1400, 1000);
        m_editor->Frame()->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_editor->Frame()));
        QVERIFY(m_editor->Frame()->ActiveView());
        m_pictures[QStringLiteral("canvas")] = Canvas();
        m_pictures[QStringLiteral("print")] = PrintedPage(QStringLiteral("printed"));
        m_pictures[QStringLiteral("preview")] = PreviewedPage();

        const QString keep = qEnvironmentVariable("DRAVIK_KEEP_PICTURES");
        if (!keep.isEmpty()) {
            m_svg.save(keep + QStringLiteral("/dashes-svg.png"));
            for (const auto& [name, picture] : m_pictures)
                picture.save(keep + QStringLiteral("/dashes-") + name + QStringLiteral(".png"));
        }
    }

    void cleanupTestCase() { m_editor.reset(); }

    // The printed page and its preview show the drawing as the PDF and PNG
    // exports do: the background colour over the drawing's extent only, the
    // rest of the page paper white, and no grid even where the canvas shows
    // one.
    void printedPageShowsTheDrawingAsTheExportsDo()
    {
        QVERIFY(m_editor);
        constexpr COLORREF kBackground = RGB(200, 230, 255);
        CDravikDoc* doc = m_editor->App().OnFileNew();
        CSvgDocument& drawing = *doc->GetSvgDocument();
        drawing.SetBackgroundColor(kBackground);
        AddMarkers(drawing);
        drawing.Add(FilledRect(CRect(100, 100, 300, 200), RGB(200, 0, 0)));
        drawing.ComputeExtent();
        const CSize extent = drawing.GetExtent();
        m_editor->Frame()->RunCommand(ID_VIEW_GRID);
        QVERIFY(m_editor->Frame()->ActiveView()->IsGridOn());
        // The canvas has its grid line at y = 60.
        const QImage canvas = Canvas();
        QVERIFY(canvas.pixel(50, 60) != canvas.pixel(50, 70));

        const QColor background(GetRValue(kBackground), GetGValue(kBackground), GetBValue(kBackground));
        const auto near = [](QRgb pixel, const QColor& colour) {
            return std::abs(qRed(pixel) - colour.red()) <= 3 && std::abs(qGreen(pixel) - colour.green()) <= 3
                && std::abs(qBlue(pixel) - colour.blue()) <= 3;
        };
        const std::pair<const char*, QImage> pages[] = { { "print", PrintedPage(QStringLiteral("page")) },
                                                         { "preview", PreviewedPage() } };
        for (const auto& [name, page] : pages) {
            QVERIFY2(!page.isNull(), name);
            const Placement at = FindMarker(page);
            QVERIFY2(at.found, name);
            const auto pixel = [&](int x, int y) {
                return page.pixel(int(std::lround(at.x + x * at.scale)), int(std::lround(at.y + y * at.scale)));
            };
            // Inside the extent, between the elements: the background, on
            // and off the grid's lines.
            for (const QPoint p : { QPoint(50, 70), QPoint(50, 60), QPoint(60, 150), QPoint(350, 140) })
                QVERIFY2(near(pixel(p.x(), p.y()), background),
                         qPrintable(QStringLiteral("%1 at %2,%3: %4").arg(QLatin1String(name)).arg(p.x()).arg(p.y())
                                        .arg(QColor(pixel(p.x(), p.y())).name())));
            // Beyond the extent: paper.
            for (const QPoint p : { QPoint(extent.cx + 20, 50), QPoint(50, extent.cy + 20),
                                    QPoint(extent.cx + 40, extent.cy + 40) })
                QVERIFY2(near(pixel(p.x(), p.y()), Qt::white),
                         qPrintable(QStringLiteral("%1 at %2,%3: %4").arg(QLatin1String(name)).arg(p.x()).arg(p.y())
                                        .arg(QColor(pixel(p.x(), p.y())).name())));
            QVERIFY2(near(pixel(200, 150), QColor(200, 0, 0)), name);
        }
        m_editor->Frame()->RunCommand(ID_VIEW_GRID);
    }

    void dashStylesShowAtEveryWidthOnEverySurface_data()
    {
        QTest::addColumn<QString>("surface");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("width");
        for (const char* surface : { "canvas", "png", "print", "preview" })
            for (const int style : kStyles)
                for (const int width : kWidths)
                    QTest::addRow("%s %s width %d", surface, kStyleNames[style], width)
                        << QString::fromLatin1(surface) << style << width;
    }

    void dashStylesShowAtEveryWidthOnEverySurface()
    {
        QFETCH(QString, surface);
        QFETCH(int, style);
        QFETCH(int, width);
        const QImage& picture = m_pictures[surface];
        QVERIFY2(!picture.isNull(), "no picture of the surface");
        const Placement at = FindMarker(picture);
        QVERIFY2(at.found, "the marker is not in the picture");
        QVERIFY2(std::abs(at.scale - 1.0) < 0.1, qPrintable(QStringLiteral("scale %1").arg(at.scale)));
        const Placement svgAt = FindMarker(m_svg);
        QVERIFY(svgAt.found);

        const int y = RowOf(style, width);
        const std::vector<int> shown = RunsAlong(picture, at, y, width);
        const bool pixelSurface = surface == QLatin1String("canvas") || surface == QLatin1String("png");
        const std::vector<int> expected = width == 1 && pixelSurface
            ? PatternRuns(kCosmetic.at(style), kRight - kLeft)
            : RunsAlong(m_svg, svgAt, y, width);
        // Dashed at all: several dashes, not one solid run.
        QVERIFY2(shown.size() > 6, Text(shown).c_str());
        // The pixel surfaces paint exactly; the others smooth, and place the
        // page at a fraction of a pixel.
        const int tolerance = pixelSurface && width > 1 ? 0 : 1;
        QVERIFY2(RunsAgree(shown, expected, tolerance),
                 ("shown " + Text(shown) + "\nexpected " + Text(expected)).c_str());
    }
};

int main(int argc, char** argv)
{
    RegisterEditingClasses();
    return RunTests<SurfacesTest>(argc, argv);
}

#include "SurfacesTest.moc"
