// dravik's command line, run as a separate process the way a user or a
// script runs it: exports of drawings and stencils to every format, the
// failures that must leave no output behind, and the informational options.
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "platform/Stream.h"
#include "platform/qt/QtDC.h"
#include "shapes/SvgShapeText.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kBackground = RGB(0x20, 0x60, 0xE0);
constexpr COLORREF kFill = RGB(0xC0, 0x20, 0x40);
// The filled rectangle of the sample drawing.
const CRect kFilledRect { 20, 30, 140, 110 };

struct ProcessResult {
    int exitCode { -1 };
    std::string out;
    std::string err;
};

// Runs the program with neither a display nor a platform named, as on a
// build machine: the export must choose a headless platform by itself.
ProcessResult RunDravik(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(DRAVIK_EXECUTABLE), arguments);
    ProcessResult run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        run.err = "dravik did not finish normally";
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

ProcessResult Export(const std::string& in, const std::string& out)
{
    return RunDravik({ QStringLiteral("--export-filename=") + QString::fromStdString(out),
                       QString::fromStdString(in) });
}

// The program's own message among what Qt may print on standard error.
std::string MessageOf(const ProcessResult& run)
{
    std::size_t start = 0;
    while (start < run.err.size()) {
        const std::size_t end = std::min(run.err.find('\n', start), run.err.size());
        const std::string line = run.err.substr(start, end - start);
        if (line.rfind("dravik: ", 0) == 0)
            return line;
        start = end + 1;
    }
    return {};
}

std::string ReadText(const std::string& path)
{
    const auto bytes = ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

bool Exists(const std::string& path)
{
    return QFile::exists(QString::fromStdString(path));
}

// A rectangle filled in a colour whose red and blue differ, so a swapped
// colour order shows; an ellipse; two lines of text, whose SVG depends on
// the fonts' measurements; a background that is not the default.
void FillSampleDrawing(CSvgDocument& drawing)
{
    drawing.SetBackgroundColor(kBackground);
    auto rect = CreateElement(kindRect);
    rect->SetPoints(kFilledRect.left, kFilledRect.top, kFilledRect.right, kFilledRect.bottom);
    rect->GetShape()->GetBrush()->SetColour(kFill);
    rect->GetShape()->GetBrush()->SetFilled(true);
    drawing.Add(std::move(rect));
    auto ellipse = CreateElement(kindEllipse);
    ellipse->SetPoints(160, 40, 300, 180);
    drawing.Add(std::move(ellipse));
    auto text = CreateElement(kindText);
    text->SetPoints(20, 200, 220, 260);
    text->GetShape()->GetText()->SetTextString("Exported & measured\r\nwith the real fonts");
    drawing.Add(std::move(text));
}

std::vector<std::uint8_t> Truncated(std::vector<std::uint8_t> bytes, std::size_t size)
{
    bytes.resize(size);
    return bytes;
}

class CommandLineTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Lay texts out as the program does, with the real fonts.
        InstallQtMeasuringDC();
        FillSampleDrawing(m_drawing);
        m_drawingBytes = m_drawing.ToBytes();
        m_drawing.SaveFile(m_drawingPath);
        m_drawing.GetList().WriteStencil(m_stencilPath);
        m_drawing.ComputeExtent();
        m_extent = m_drawing.GetExtent();
    }

    std::string Path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)).toStdString(); }

    QStringList DirEntries() const
    {
        return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir m_dir;
    CSvgDocument m_drawing;
    std::vector<std::uint8_t> m_drawingBytes;
    CSize m_extent;
    const std::string m_drawingPath { Path("sample.dkd") };
    const std::string m_stencilPath { Path("sample.dks") };
};

bool HasTool(const char* name)
{
    return !QStandardPaths::findExecutable(QString::fromUtf8(name)).isEmpty();
}

} // namespace

TEST_F(CommandLineTest, SvgIsTheDrawingsSvgTextByteForByte)
{
    const std::string out = Path("out.svg");
    const ProcessResult run = Export(m_drawingPath, out);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    CSvgDocument expected;
    FillSampleDrawing(expected);
    EXPECT_EQ(ReadText(out), expected.GetSvg());

    // The set-up installs both checkers: without them this would pass
    // unseen.
    ASSERT_TRUE(HasTool("xmllint")) << "xmllint is not installed (scripts/setup.sh)";
    EXPECT_EQ(std::system(("xmllint --noout --nonet '" + out + "'").c_str()), 0);
    ASSERT_TRUE(HasTool("rsvg-convert")) << "rsvg-convert is not installed (scripts/setup.sh)";
    const std::string png = Path("rsvg.png");
    ASSERT_EQ(std::system(("rsvg-convert -o '" + png + "' '" + out + "'").c_str()), 0);
    const QImage rendered(QString::fromStdString(png));
    EXPECT_EQ(rendered.size(), QSize(m_extent.cx, m_extent.cy));
}

TEST_F(CommandLineTest, DrawingAndStencilOutputsAreTheModelsFiles)
{
    const std::string dkd = Path("out.dkd");
    const std::string dks = Path("out.dks");
    ProcessResult run = Export(m_drawingPath, dkd);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadWholeFile(dkd), m_drawingBytes);
    run = Export(m_drawingPath, dks);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadWholeFile(dks), ReadWholeFile(m_stencilPath));
}

TEST_F(CommandLineTest, ExtensionIsMatchedInAnyCase)
{
    const std::string out = Path("OUT.Svg");
    const ProcessResult run = Export(m_drawingPath, out);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadText(out), m_drawing.GetSvg());
}

TEST_F(CommandLineTest, StencilIsExportedAsADrawingOfItsElements)
{
    // The stencil holds no background: its drawing has the default one.
    CSvgDocument expected;
    FillSampleDrawing(expected);
    expected.SetBackgroundColor(CSvgDocument::kDefaultBackground);

    const std::string svg = Path("stencil.svg");
    const std::string dkd = Path("stencil.dkd");
    const std::string dks = Path("stencil.dks");
    for (const std::string& out : { svg, dkd, dks }) {
        const ProcessResult run = Export(m_stencilPath, out);
        ASSERT_EQ(run.exitCode, 0) << out << ": " << run.err;
    }
    EXPECT_EQ(ReadWholeFile(dks), ReadWholeFile(m_stencilPath));
    EXPECT_EQ(ReadWholeFile(dkd), expected.ToBytes());
    EXPECT_EQ(ReadText(svg), expected.GetSvg());
}

TEST_F(CommandLineTest, PngIsThePaintedDrawingAtItsExtent)
{
    const std::string out = Path("out.png");
    const ProcessResult run = Export(m_drawingPath, out);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QImage image(QString::fromStdString(out));
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.size(), QSize(m_extent.cx, m_extent.cy));
    const QColor background(GetRValue(kBackground), GetGValue(kBackground), GetBValue(kBackground));
    const QColor fill(GetRValue(kFill), GetGValue(kFill), GetBValue(kFill));
    EXPECT_EQ(image.pixelColor(0, 0), background);
    EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), background);
    EXPECT_EQ(image.pixelColor((kFilledRect.left + kFilledRect.right) / 2, (kFilledRect.top + kFilledRect.bottom) / 2),
              fill);
}

TEST_F(CommandLineTest, PdfIsOnePageOfTheExtent)
{
    const std::string out = Path("out.pdf");
    const ProcessResult run = Export(m_drawingPath, out);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string pdf = ReadText(out);
    ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
    // The page is the extent at 96 pixels an inch, in points.
    const QRegularExpression mediaBox(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    const auto boxes = mediaBox.globalMatch(QString::fromLatin1(pdf.data(), static_cast<qsizetype>(pdf.size())));
    std::vector<std::pair<double, double>> pages;
    for (auto it = boxes; it.hasNext();) {
        const auto match = it.next();
        pages.emplace_back(match.captured(1).toDouble(), match.captured(2).toDouble());
    }
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].first, m_extent.cx * 72.0 / 96.0, 1.0);
    EXPECT_NEAR(pages[0].second, m_extent.cy * 72.0 / 96.0, 1.0);
}

// Each failure prints one message naming the culprit, exits non-zero and
// leaves the output as it was: absent, or with its old contents; and no
// temporary file is left beside it.
TEST_F(CommandLineTest, FailuresLeaveNoOutputAndKeepAnOldOne)
{
    const std::string truncatedDrawing = Path("truncated.dkd");
    const std::string truncatedStencil = Path("truncated.dks");
    const std::string headOnly = Path("head.dkd");
    WriteFileAtomically(truncatedDrawing, Truncated(m_drawingBytes, m_drawingBytes.size() - 1));
    WriteFileAtomically(headOnly, Truncated(m_drawingBytes, 30));
    const auto stencilBytes = ReadWholeFile(m_stencilPath);
    WriteFileAtomically(truncatedStencil, Truncated(stencilBytes, stencilBytes.size() / 2));
    const std::string missing = Path("missing.dkd");
    // An element far outside the canvas: its picture would take gigabytes.
    const std::string huge = Path("huge.dkd");
    {
        CSvgDocument drawing;
        auto far = CreateElement(kindRect);
        far->SetPoints(40000, 40000, 40100, 40100);
        drawing.Add(std::move(far));
        drawing.SaveFile(huge);
    }

    struct Case {
        std::string in;
        const char* out;
        std::string named; // what the message must name
    };
    const std::vector<Case> cases {
        { truncatedDrawing, "out.svg", truncatedDrawing },
        { truncatedDrawing, "out.png", truncatedDrawing },
        { headOnly, "out.dkd", headOnly },
        { truncatedStencil, "out.dks", truncatedStencil },
        { missing, "out.pdf", missing },
        { missing, "out.svg", missing },
        { huge, "out.png", "out.png" },
        { m_drawingPath, "out.txt", "out.txt" },
        { m_drawingPath, "out", "out" },
    };
    const std::string old = "the old contents\n";
    for (bool outputExisted : { false, true }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.in + " -> " + c.out + (outputExisted ? " (over an old file)" : ""));
            const std::string out = Path(c.out);
            QFile::remove(QString::fromStdString(out));
            if (outputExisted)
                WriteFileAtomically(out, old);
            const QStringList before = DirEntries();

            const ProcessResult run = Export(c.in, out);
            EXPECT_NE(run.exitCode, 0);
            EXPECT_NE(MessageOf(run).find(c.named), std::string::npos) << run.err;
            if (outputExisted) {
                EXPECT_EQ(ReadText(out), old);
            } else {
                EXPECT_FALSE(Exists(out));
            }
            EXPECT_EQ(DirEntries(), before);
        }
    }
}

TEST_F(CommandLineTest, UnwritableOutputIsReportedAndLeavesNothing)
{
    const std::string out = Path("no-such-folder/out.svg");
    const ProcessResult run = Export(m_drawingPath, out);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(MessageOf(run).find(out), std::string::npos) << run.err;
    EXPECT_FALSE(Exists(out));
}

TEST(CommandLine, InformationOptionsExitZero)
{
    ProcessResult run = RunDravik({ QStringLiteral("--version") });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "dravik " DRAVIK_VERSION "\n");

    // A plain start opens the editor; the help is asked for.
    for (const QStringList& arguments : { QStringList { QStringLiteral("--help") } }) {
        run = RunDravik(arguments);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_NE(run.out.find("Usage: dravik"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("--export-filename"), std::string::npos) << run.out;
    }
}

TEST(CommandLine, MisuseIsRefused)
{
    const std::vector<QStringList> cases {
        { QStringLiteral("--no-such-option") },
        { QStringLiteral("--export-filename=out.svg") },
        { QStringLiteral("--export-filename=out.svg"), QStringLiteral("a.dkd"), QStringLiteral("b.dkd") },
        { QStringLiteral("--export-filename") },
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const ProcessResult run = RunDravik(arguments);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_FALSE(MessageOf(run).empty()) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}
