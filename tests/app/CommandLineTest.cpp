// dravik's command line, run as a separate process the way a user or a
// script runs it: exports of drawings and stencils to every format, the
// failures that must leave no output behind, and the informational options.
#include "support/EveryKindDrawing.h"

#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "platform/Stream.h"
#include "platform/qt/QtDC.h"
#include "shapes/SvgShapeText.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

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
ProcessResult RunDravik(const QStringList& arguments, const QStringList& extraEnvironment = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : extraEnvironment)
        env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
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

// The program started with arguments of any bytes (QProcess would recode
// them), its standard error going to errPath; -1 when it cannot start.
pid_t SpawnDravik(const std::vector<std::string>& arguments, const std::string& errPath)
{
    std::vector<char*> argv;
    std::string program = DRAVIK_EXECUTABLE;
    argv.push_back(program.data());
    std::vector<std::string> copies(arguments);
    for (std::string& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) {
        const std::string_view entry(*e);
        if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("WAYLAND_DISPLAY=", 0) != 0
            && entry.rfind("QT_QPA_PLATFORM=", 0) != 0)
            env.push_back(*e);
    }
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

ProcessResult RunDravikWithBytes(const std::vector<std::string>& arguments)
{
    char errName[] = "/tmp/dravik-stderr-XXXXXX";
    const int fd = mkstemp(errName);
    if (fd >= 0)
        close(fd);
    ProcessResult run;
    const pid_t pid = SpawnDravik(arguments, errName);
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    const auto err = ReadWholeFile(errName);
    run.err.assign(err.begin(), err.end());
    unlink(errName);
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

// The width and height of each page's media box in a PDF, in points
// (however the numbers are written).
std::vector<std::pair<double, double>> PdfPageSizes(const std::string& pdf)
{
    const QRegularExpression mediaBox(
        QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
    std::vector<std::pair<double, double>> pages;
    for (auto it = mediaBox.globalMatch(QString::fromLatin1(pdf.data(), static_cast<qsizetype>(pdf.size())));
         it.hasNext();) {
        const auto match = it.next();
        pages.emplace_back(match.captured(1).toDouble(), match.captured(2).toDouble());
    }
    return pages;
}

bool Exists(const std::string& path)
{
    struct stat info { };
    return lstat(path.c_str(), &info) == 0;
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

// One ellipse 16,370 units across: a tiny file, a picture of 268 megapixels.
std::vector<std::uint8_t> HugeEllipseDrawing()
{
    CSvgDocument drawing;
    auto ellipse = CreateElement(kindEllipse);
    ellipse->SetPoints(0, 0, 16370, 16370);
    drawing.Add(std::move(ellipse));
    return drawing.ToBytes();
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
    // A name of any bytes in the test's folder.
    std::string Path(const std::string& name) const { return m_dir.path().toStdString() + '/' + name; }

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

// A drawing large enough that its SVG is made on several threads, its
// texts measured on each with the real fonts: the text is still the
// drawing's, byte for byte, and so are its stored forms.
TEST_F(CommandLineTest, ALargeDrawingsOutputsAreItsTextsByteForByte)
{
    CSvgDocument kinds;
    FillEveryKindDrawing(kinds);
    CSvgDocument many;
    for (int copy = 0; copy < 1200; ++copy) {
        for (int i = 0; i < kinds.GetCount(); ++i) {
            std::unique_ptr<CSvgElement> element = kinds.GetAt(i)->Clone();
            element->MoveBy(copy % 50, copy / 50);
            many.Add(std::move(element));
        }
    }
    const std::string in = Path("large.dkd");
    many.SaveFile(in);
    CSvgDocument expected;
    expected.LoadFile(in); // never laid out, like the program's copy
    // Stored before the SVG lays its texts out.
    const std::vector<std::uint8_t> drawingBytes = expected.ToBytes();
    const std::vector<std::uint8_t> stencilBytes = expected.GetList().ToBytes();
    for (const char* name : { "large.svg", "large-copy.dkd", "large.dks" }) {
        SCOPED_TRACE(name);
        const std::string out = Path(name);
        const ProcessResult run = Export(in, out);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string written = ReadText(out);
        if (std::string_view(name).ends_with(".svg")) {
            EXPECT_TRUE(written == expected.GetSvg()) << "the SVG differs from the drawing's";
        } else {
            const std::vector<std::uint8_t>& bytes
                = std::string_view(name).ends_with(".dkd") ? drawingBytes : stencilBytes;
            EXPECT_TRUE(std::vector<std::uint8_t>(written.begin(), written.end()) == bytes);
        }
    }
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
    const auto pages = PdfPageSizes(pdf);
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

// The input's name says what it is; only for another name does its content.
// A file that does not read as what its name says is refused, and nothing
// is written: a damaged drawing never turns into an empty one.
TEST_F(CommandLineTest, TheInputsNameSaysWhetherItIsADrawingOrAStencil)
{
    std::vector<std::uint8_t> zeroedHead = m_drawingBytes;
    std::fill(zeroedHead.begin(), zeroedHead.begin() + 8, 0);
    const std::vector<std::uint8_t> zeros(40000, 0);
    const std::vector<std::uint8_t> stencil = ReadWholeFile(m_stencilPath);
    const std::vector<std::uint8_t> emptyStencil { 0, 0 };
    const std::string badFormat = " has a bad format.";
    const std::string unexpected = " contained an unexpected object.";

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::string error; // after the file's name; empty: the export works
    };
    const std::vector<Case> cases {
        { "zeroed-head.dkd", zeroedHead, badFormat },
        { "zeros.DKD", zeros, badFormat },
        { "zeros.bin", zeros, badFormat },
        { "zeroed-head", zeroedHead, badFormat },
        { "cut-in-class-name.dkd", Truncated(m_drawingBytes, 10), unexpected },
        { "drawing-named.dks", m_drawingBytes, "past its end" },
        { "stencil-named.dkd", stencil, badFormat },
        { "two-zeros.dkd", emptyStencil, badFormat },
        { "drawing.bin", m_drawingBytes, "" },
        { "stencil.Dks", stencil, "" },
        { "stencil.bin", stencil, "" },
        { "empty-stencil.bin", emptyStencil, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string in = Path(c.name);
        WriteFileAtomically(in, c.bytes);
        const std::string out = Path("kind.svg");
        QFile::remove(QString::fromStdString(out));
        const ProcessResult run = Export(in, out);
        if (c.error.empty()) {
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_TRUE(Exists(out));
        } else if (c.error == "past its end") {
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(MessageOf(run), "dravik: An attempt was made to access " + in + " past its end.") << run.err;
            EXPECT_FALSE(Exists(out));
        } else {
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(MessageOf(run), "dravik: " + in + c.error) << run.err;
            EXPECT_FALSE(Exists(out));
        }
    }

    // Exported onto itself, a damaged drawing stays as it was.
    const std::string work = Path("work.dkd");
    WriteFileAtomically(work, zeroedHead);
    EXPECT_EQ(Export(work, work).exitCode, 1);
    EXPECT_EQ(ReadWholeFile(work), zeroedHead);
}

// What is no regular file, or too large to be a drawing, is refused at once
// (a FIFO with no writer would wait forever).
TEST_F(CommandLineTest, SpecialAndOversizedInputsAreRefusedBeforeReading)
{
    const std::string fifo = Path("fifo.dkd");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = Path("folder.dkd");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const std::string huge = Path("sparse.dkd");
    {
        const int fd = open(huge.c_str(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, off_t { 2 } << 30), 0);
        close(fd);
    }
    struct Case {
        std::string in;
        std::string message;
    };
    const std::vector<Case> cases {
        { fifo, "dravik: " + fifo + ": not a regular file" },
        { folder, "dravik: " + folder + ": not a regular file" },
        { "/dev/zero", "dravik: /dev/zero: not a regular file" },
        { huge, "dravik: " + huge + ": the file is 2147483648 bytes long, more than the 1 GiB a drawing or stencil "
                                  "may take; it was not read" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        const auto start = std::chrono::steady_clock::now();
        const ProcessResult run = Export(c.in, Path("out.svg"));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(MessageOf(run), c.message) << run.err;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        EXPECT_FALSE(Exists(Path("out.svg")));
    }
}

// Names are bytes: not UTF-8, or as long as the system allows.
TEST_F(CommandLineTest, NamesAreReadAndWrittenAsTheirBytes)
{
    const std::string in = Path(std::string("in\xff\xfe.dkd"));
    WriteFileAtomically(in, m_drawingBytes);
    // A decoding of the name that replaced the bytes would find this file.
    WriteFileAtomically(Path(std::string("in\xef\xbf\xbd\xef\xbf\xbd.dkd")), std::string("decoy"));
    const std::string outputs[] = {
        Path(std::string("out\x80.svg")),
        Path(std::string("\xc3(.dkd")),
        Path(std::string(251, 'n') + ".svg"),
    };
    for (const std::string& out : outputs) {
        SCOPED_TRACE(out);
        const ProcessResult run = RunDravikWithBytes({ "--export-filename=" + out, in });
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(Exists(out));
    }
    EXPECT_EQ(ReadWholeFile(outputs[1]), m_drawingBytes);
    EXPECT_EQ(ReadText(outputs[0]), m_drawing.GetSvg());
    EXPECT_EQ(RunDravikWithBytes({ "--export-filename=" + Path("copy.dkd"), Path(std::string("x\xff.dkd")) }).exitCode, 1);
}

// Writing through a link writes the file it points to and keeps the link; a
// read-only output, or one of another user, is refused and stays.
TEST_F(CommandLineTest, LinksAreFollowedAndProtectedOutputsRefused)
{
    ASSERT_EQ(mkdir(Path("real").c_str(), 0700), 0);
    WriteFileAtomically(Path("real/out.svg"), std::string("old"));
    ASSERT_EQ(symlink("real/out.svg", Path("link.svg").c_str()), 0);
    ProcessResult run = Export(m_drawingPath, Path("link.svg"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadText(Path("real/out.svg")), m_drawing.GetSvg());
    struct stat info { };
    ASSERT_EQ(lstat(Path("link.svg").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(QDir(QString::fromStdString(Path("real"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList { QStringLiteral("out.svg") });

    const std::string readOnly = Path("read-only.svg");
    WriteFileAtomically(readOnly, std::string("kept"));
    ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
    run = Export(m_drawingPath, readOnly);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(MessageOf(run), "dravik: " + readOnly + ": the file is read-only; it was left as it was");
    EXPECT_EQ(ReadText(readOnly), "kept");

    if (geteuid() == 0) {
        const std::string others = Path("others.svg");
        WriteFileAtomically(others, std::string("theirs"));
        ASSERT_EQ(chown(others.c_str(), 65534, 65534), 0);
        run = Export(m_drawingPath, others);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(MessageOf(run), "dravik: " + others + ": the file belongs to another user; it was left as it was");
        EXPECT_EQ(ReadText(others), "theirs");
    }
}

// A few bytes may describe a picture of gigabytes: over 50 megapixels one
// must be asked for.
TEST_F(CommandLineTest, PicturesOverTheMegapixelCapAreRefusedUnlessAllowed)
{
    const std::string huge = Path("huge.dkd");
    WriteFileAtomically(huge, HugeEllipseDrawing());
    for (const char* out : { "huge.png", "huge.pdf" }) {
        const ProcessResult run = Export(huge, Path(out));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(MessageOf(run), "dravik: " + Path(out)
                                      + ": the picture would be 16380 x 16380 pixels (268.3 megapixels), more than "
                                        "the 50 megapixels allowed; --max-megapixels=N raises the limit")
            << run.err;
        EXPECT_FALSE(Exists(Path(out)));
    }

    // The sample drawing is a tenth of a megapixel.
    const auto exportWithCap = [&](const char* cap) {
        return RunDravik({ QStringLiteral("--max-megapixels=") + QLatin1String(cap),
                           QStringLiteral("--export-filename=") + QString::fromStdString(Path("capped.png")),
                           QString::fromStdString(m_drawingPath) });
    };
    ProcessResult run = exportWithCap("0.01");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(MessageOf(run).find("more than the 0.01 megapixels allowed; --max-megapixels=N"), std::string::npos)
        << run.err;
    run = exportWithCap("1");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(QImage(QString::fromStdString(Path("capped.png"))).isNull());
    for (const char* bad : { "0", "-3", "many" })
        EXPECT_EQ(exportWithCap(bad).exitCode, 1) << bad;
}

// kill -9 at any moment of an export: the folder holds the old file or the
// whole new one, and nothing else.
TEST_F(CommandLineTest, AKillAtAnyMomentLeavesTheOldFileOrTheNewOne)
{
    CSvgDocument big;
    for (int i = 0; i < 60000; ++i) {
        auto rect = CreateElement(kindRect);
        rect->SetPoints(i % 4000, i % 3000, i % 4000 + 50, i % 3000 + 40);
        rect->SetHyperlink("https://example.com/" + std::to_string(i));
        big.Add(std::move(rect));
    }
    const std::string in = Path("big.dkd");
    big.SaveFile(in);
    const std::string newSvg = big.GetSvg();
    const std::string out = Path("big.svg");
    const std::string old = "the old contents";
    QTemporaryDir errFolder;
    const std::string errPath = errFolder.filePath(QStringLiteral("stderr.txt")).toStdString();

    // How long a whole export takes, to spread the kills over it.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(RunDravikWithBytes({ "--export-filename=" + out, in }).exitCode, 0);
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    std::mt19937 random(11);
    std::uniform_int_distribution<long> moment(0, whole.count());
    int finished = 0, killed = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        WriteFileAtomically(out, old);
        const QStringList before = DirEntries();
        const pid_t pid = SpawnDravik({ "--export-filename=" + out, in }, errPath);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        (WIFSIGNALED(status) ? killed : finished) += 1;
        const std::string now = ReadText(out);
        EXPECT_TRUE(now == old || now == newSvg) << "attempt " << attempt << ": " << now.size() << " bytes";
        EXPECT_EQ(DirEntries(), before) << "attempt " << attempt;
    }
    EXPECT_GT(killed, 0);
}

TEST_F(CommandLineTest, UnwritableOutputIsReportedAndLeavesNothing)
{
    const std::string out = Path("no-such-folder/out.svg");
    const ProcessResult run = Export(m_drawingPath, out);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(MessageOf(run).find(out), std::string::npos) << run.err;
    EXPECT_FALSE(Exists(out));
}

// Many inputs in one call, in several types: each input's outputs are named
// after it, every good one is written, each failure is named on standard
// error in the order of the inputs, and the exit status says that not all
// succeeded. The batch is large enough to be spread over worker processes.
TEST_F(CommandLineTest, ABatchExportsEachInputAndNamesEachFailure)
{
    std::vector<std::string> inputs;
    for (int i = 0; i < 24; ++i) {
        inputs.push_back(Path(("in" + std::to_string(i) + (i % 2 ? ".dks" : ".dkd")).c_str()));
        WriteFileAtomically(inputs.back(), ReadWholeFile(i % 2 ? m_stencilPath : m_drawingPath));
    }
    const std::string damaged = inputs[5], missing = Path("in9.dkd");
    WriteFileAtomically(damaged, Truncated(ReadWholeFile(m_stencilPath), 7));
    inputs[9] = missing;

    QStringList arguments { QStringLiteral("--export-type=svg,png") };
    for (const std::string& in : inputs)
        arguments << QString::fromStdString(in);
    ProcessResult run = RunDravik(arguments);
    EXPECT_EQ(run.exitCode, 1);
    CSvgDocument stencilDrawing;
    FillSampleDrawing(stencilDrawing);
    stencilDrawing.SetBackgroundColor(CSvgDocument::kDefaultBackground);
    std::vector<std::string> failures;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const std::string stem = inputs[i].substr(0, inputs[i].size() - 4);
        if (inputs[i] == damaged || inputs[i] == missing) {
            EXPECT_FALSE(Exists(stem + ".svg")) << stem;
            EXPECT_FALSE(Exists(stem + ".png")) << stem;
            failures.push_back(inputs[i]);
            continue;
        }
        EXPECT_EQ(ReadText(stem + ".svg"), i % 2 ? stencilDrawing.GetSvg() : m_drawing.GetSvg()) << stem;
        EXPECT_EQ(QImage(QString::fromStdString(stem + ".png")).size(), QSize(m_extent.cx, m_extent.cy)) << stem;
    }
    // Two messages for each failed input (its SVG and its PNG), in order,
    // then the count.
    std::vector<std::string> named;
    for (std::size_t start = 0; start < run.err.size();) {
        const std::size_t end = std::min(run.err.find('\n', start), run.err.size());
        const std::string line = run.err.substr(start, end - start);
        for (const std::string& input : failures)
            if (line.rfind("dravik: ", 0) == 0 && line.find(input) != std::string::npos)
                named.push_back(input);
        start = end + 1;
    }
    EXPECT_EQ(named, (std::vector<std::string> { damaged, damaged, missing, missing })) << run.err;
    EXPECT_NE(run.err.find("dravik: 4 of 48 exports failed.\n"), std::string::npos) << run.err;

    // Without the failures, the call succeeds.
    arguments.removeAll(QString::fromStdString(damaged));
    arguments.removeAll(QString::fromStdString(missing));
    run = RunDravik(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(MessageOf(run), "");
}

// "-" as the output writes the export to standard output, whole, and a
// failed export writes nothing there; nothing is left in between.
TEST_F(CommandLineTest, DashWritesToStandardOutput)
{
    const QString runtime = m_dir.filePath(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    ASSERT_EQ(chmod(runtime.toLocal8Bit().constData(), 0700), 0);
    const QStringList environment { QStringLiteral("XDG_RUNTIME_DIR=") + runtime };
    const auto toStdout = [&](const char* type, const std::string& in) {
        return RunDravik({ QStringLiteral("--export-filename=-"), QStringLiteral("--export-type=") + QLatin1String(type),
                           QString::fromStdString(in) },
                         environment);
    };
    ProcessResult run = toStdout("svg", m_drawingPath);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, m_drawing.GetSvg());
    run = toStdout("dkd", m_drawingPath);
    EXPECT_EQ(std::vector<std::uint8_t>(run.out.begin(), run.out.end()), m_drawingBytes);
    run = toStdout("png", m_drawingPath);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QImage image;
    ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(run.out.data()), static_cast<int>(run.out.size())));
    EXPECT_EQ(image.size(), QSize(m_extent.cx, m_extent.cy));

    const std::string huge = Path("huge.dkd");
    WriteFileAtomically(huge, HugeEllipseDrawing());
    for (const std::string& in : { Path("missing.dkd"), huge }) {
        SCOPED_TRACE(in);
        run = toStdout("png", in);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.empty());
        EXPECT_EQ(MessageOf(run).rfind("dravik: " + (in == huge ? std::string("-") : in) + ": ", 0), 0u) << run.err;
    }
    EXPECT_TRUE(QDir(runtime).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// The size, the area and the background of pictures; the SVG stays the
// drawing's own text whatever they say.
TEST_F(CommandLineTest, PictureSizeAreaAndBackgroundAreAsAsked)
{
    const QColor background(GetRValue(kBackground), GetGValue(kBackground), GetBValue(kBackground));
    const QColor fill(GetRValue(kFill), GetGValue(kFill), GetBValue(kFill));
    const QColor green(0, 0xFF, 0);
    const int w = m_extent.cx, h = m_extent.cy;
    struct Case {
        QStringList options;
        QSize size;
        QPointF probe; // a point of the picture, as a fraction of its size
        QColor colour; // what it shows there
    };
    const QPointF corner(0.0, 0.0), filledCentre(80.0 / w, 70.0 / h);
    const std::vector<Case> cases {
        { {}, QSize(w, h), filledCentre, fill },
        { { QStringLiteral("--export-dpi=192") }, QSize(2 * w, 2 * h), filledCentre, fill },
        { { QStringLiteral("--export-dpi=48") }, QSize((w + 1) / 2, (h + 1) / 2), corner, background },
        { { QStringLiteral("--export-width=150") }, QSize(150, static_cast<int>(std::lround(150.0 * h / w))),
          filledCentre, fill },
        { { QStringLiteral("--export-height=100") }, QSize(static_cast<int>(std::lround(100.0 * w / h)), 100),
          filledCentre, fill },
        { { QStringLiteral("--export-width=40"), QStringLiteral("--export-height=300") }, QSize(40, 300),
          filledCentre, fill },
        { { QStringLiteral("--export-background=#00FF00") }, QSize(w, h), corner, green },
        { { QStringLiteral("--export-background=lime"), QStringLiteral("--export-area-drawing") }, QSize(w, h),
          corner, green },
        // The filled rectangle alone, and at twice the size.
        // (Inside its outline.)
        { { QStringLiteral("--export-area=20:30:140:110") }, QSize(120, 80), QPointF(0.05, 0.07), fill },
        { { QStringLiteral("--export-area=20:30:140:110"), QStringLiteral("--export-width=240") }, QSize(240, 160),
          QPointF(0.95, 0.93), fill },
        // Beyond the drawing: its background.
        { { QStringLiteral("--export-area=-50:-50:0:0") }, QSize(50, 50), QPointF(0.5, 0.5), background },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(QLatin1Char(' ')).toStdString());
        const std::string out = Path("sized.png");
        const ProcessResult run = RunDravik(QStringList { QStringLiteral("--export-filename=") + QString::fromStdString(out) }
                                            + c.options + QStringList { QString::fromStdString(m_drawingPath) });
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const QImage image(QString::fromStdString(out));
        ASSERT_EQ(image.size(), c.size);
        const QPoint at(std::min(c.size.width() - 1, static_cast<int>(c.probe.x() * c.size.width())),
                        std::min(c.size.height() - 1, static_cast<int>(c.probe.y() * c.size.height())));
        EXPECT_EQ(image.pixelColor(at), c.colour) << at.x() << "," << at.y();
    }

    // A PDF's page is the area, at 96 units an inch; the SVG beside it is
    // the drawing's text.
    const ProcessResult run = RunDravik({ QStringLiteral("--export-type=pdf,svg"),
                                          QStringLiteral("--export-area=20:30:140:110"),
                                          QStringLiteral("--export-background=white"),
                                          QString::fromStdString(m_drawingPath) });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadText(Path("sample.svg")), m_drawing.GetSvg());
    const auto pages = PdfPageSizes(ReadText(Path("sample.pdf")));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_DOUBLE_EQ(pages[0].first, 90.0);
    EXPECT_DOUBLE_EQ(pages[0].second, 60.0);
}

// Qt sees its options: the editor starts on the platform named, without a
// display, and lays itself out from right to left when asked.
TEST_F(CommandLineTest, QtOptionsReachTheEditor)
{
    // The editor's settings, recent files and preview files stay in the
    // test's folder, away from other editors running meanwhile.
    const QString runtime = m_dir.filePath(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    ASSERT_EQ(chmod(runtime.toLocal8Bit().constData(), 0700), 0);
    const QStringList environment { QStringLiteral("XDG_CONFIG_HOME=") + m_dir.filePath(QStringLiteral("config")),
                                    QStringLiteral("XDG_DATA_HOME=") + m_dir.filePath(QStringLiteral("data")),
                                    QStringLiteral("XDG_RUNTIME_DIR=") + runtime };
    const auto screenshot = [&](const QStringList& qtOptions, const char* name) {
        const std::string out = Path(name);
        const ProcessResult run = RunDravik(qtOptions + QStringList { QStringLiteral("--preview-and-screenshot=")
                                                                          + QString::fromStdString(out),
                                                                      QString::fromStdString(m_drawingPath) },
                                            environment);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return QImage(QString::fromStdString(out));
    };
    const QImage leftToRight = screenshot({ QStringLiteral("-platform"), QStringLiteral("offscreen") }, "ltr.png");
    const QImage rightToLeft =
        screenshot({ QStringLiteral("--platform=offscreen"), QStringLiteral("-reverse") }, "rtl.png");
    ASSERT_FALSE(leftToRight.isNull());
    ASSERT_EQ(rightToLeft.size(), leftToRight.size());
    // The toolbars begin at the left, or at the right: what their strip
    // holds at its right end.
    const auto inkAtTheRightEnd = [](const QImage& image) {
        int ink = 0;
        for (int y = 24; y < 46; ++y)
            for (int x = image.width() - 200; x < image.width(); ++x)
                ink += qGray(image.pixel(x, y)) < 128;
        return ink;
    };
    EXPECT_LT(inkAtTheRightEnd(leftToRight), 20);
    EXPECT_GT(inkAtTheRightEnd(rightToLeft), 100);
}

TEST(CommandLine, InformationOptionsExitZero)
{
    ProcessResult run = RunDravik({ QStringLiteral("--version") });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "dravik " DRAVIK_VERSION "\n");

    // A plain start opens the editor; the help is asked for, Qt's options
    // with it in --help-all, which loads nothing of Qt.
    for (const char* option : { "--help", "--help-all" }) {
        run = RunDravik({ QLatin1String(option) }, { QStringLiteral("LD_DEBUG=files") });
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_NE(run.out.find("Usage: dravik"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("--export-filename"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("--platform <") != std::string::npos, std::string_view(option) == "--help-all");
        EXPECT_EQ(run.err.find("libQt6"), std::string::npos);
    }
}

// The drawing with an element of every kind, painted here on the Qt surface
// with the pixel rules given: what the program's picture must show.
QImage PaintedHere(CQtDC::Edges edges)
{
    CSvgDocument drawing;
    FillEveryKindDrawing(drawing);
    drawing.ComputeExtent();
    QImage image(drawing.GetExtent().cx, drawing.GetExtent().cy, QImage::Format_RGB32);
    QPainter painter(&image);
    const COLORREF background = drawing.GetBackgroundColor();
    painter.fillRect(image.rect(), QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
    CQtDC dc(painter, edges);
    drawing.Draw(&dc);
    return image;
}

// The largest difference of a channel between the two pictures, and how
// many pixels differ at all.
std::pair<int, int> Difference(const QImage& a, const QImage& b)
{
    int largest = 0, pixels = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({ std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                     std::abs(qBlue(p) - qBlue(q)) });
            largest = std::max(largest, d);
            pixels += d > 0;
        }
    }
    return { largest, pixels };
}

// The picture is smoothed unless asked not to be; then it is the screen's,
// pixel for pixel. The smoothed picture is painted in bands of rows from a
// recording: it must show what one painting of the whole drawing shows,
// with nothing left out where an element crosses from one band into the
// next (antialiasing at a band's edge may round a step differently).
TEST_F(CommandLineTest, PngIsSmoothedByDefaultAndPixelExactOnRequest)
{
    CSvgDocument everyKind;
    FillEveryKindDrawing(everyKind);
    const std::string in = Path("every-kind.dkd");
    everyKind.SaveFile(in);

    const std::string smooth = Path("smooth.png"), exact = Path("exact.png"), explicitSmooth = Path("smooth1.png");
    ASSERT_EQ(Export(in, smooth).exitCode, 0);
    ProcessResult run = RunDravik({ QStringLiteral("--export-antialias=0"),
                                    QStringLiteral("--export-filename=") + QString::fromStdString(exact),
                                    QString::fromStdString(in) });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    run = RunDravik({ QStringLiteral("--export-antialias"), QStringLiteral("1"),
                      QStringLiteral("--export-filename=") + QString::fromStdString(explicitSmooth),
                      QString::fromStdString(in) });
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const QImage smoothImage = QImage(QString::fromStdString(smooth)).convertToFormat(QImage::Format_RGB32);
    const QImage exactImage = QImage(QString::fromStdString(exact)).convertToFormat(QImage::Format_RGB32);
    const QImage exactHere = PaintedHere(CQtDC::Edges::pixelExact);
    const QImage smoothHere = PaintedHere(CQtDC::Edges::smooth);
    ASSERT_EQ(smoothImage.size(), exactHere.size());
    ASSERT_EQ(exactImage.size(), exactHere.size());

    EXPECT_EQ(Difference(exactImage, exactHere), std::make_pair(0, 0));
    EXPECT_EQ(QImage(QString::fromStdString(explicitSmooth)).convertToFormat(QImage::Format_RGB32), smoothImage);
    const auto [largest, pixels] = Difference(smoothImage, smoothHere);
    EXPECT_LE(largest, 8);
    EXPECT_LE(pixels, smoothImage.width() * smoothImage.height() / 500);
    // Smoothing shows: the edges blend into the background.
    EXPECT_GT(Difference(smoothImage, exactHere).second, 1000);
}

TEST_F(CommandLineTest, PdfIsVectorWithTheTextInEmbeddedFonts)
{
    const std::string out = Path("text.pdf");
    ASSERT_EQ(Export(m_drawingPath, out).exitCode, 0);
    const std::string pdf = ReadText(out);
    // A TrueType font program embedded, with the map from its glyphs back
    // to the characters, so that the text can be selected and searched.
    EXPECT_NE(pdf.find("/FontFile2"), std::string::npos);
    EXPECT_NE(pdf.find("/ToUnicode"), std::string::npos);
    EXPECT_EQ(pdf.find("/Subtype /Image"), std::string::npos);
}

// What each request loads, as the dynamic linker reports it: the version
// and an SVG without texts load nothing of Qt; texts to measure and
// pictures load Qt's GUI layer, and never the windows, the web engine or
// QtQuick.
TEST_F(CommandLineTest, EachRequestLoadsOnlyWhatItNeeds)
{
    CSvgDocument shapesOnly;
    auto rect = CreateElement(kindRect);
    rect->SetPoints(10, 10, 50, 40);
    shapesOnly.Add(std::move(rect));
    const std::string shapes = Path("shapes.dkd");
    shapesOnly.SaveFile(shapes);

    auto loaded = [&](const QStringList& arguments) {
        const ProcessResult run = RunDravik(arguments, { QStringLiteral("LD_DEBUG=files") });
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.err;
    };
    auto exportOf = [&](const std::string& in, const char* out) {
        return QStringList { QStringLiteral("--export-filename=") + QString::fromStdString(Path(out)),
                             QString::fromStdString(in) };
    };
    const char* never[] = { "libQt6Widgets", "libQt6WebEngine", "libQt6Quick", "libdravik-editor" };

    for (const QStringList& arguments : { QStringList { QStringLiteral("--version") }, exportOf(shapes, "a.svg"),
                                          exportOf(shapes, "a.dkd") }) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const std::string files = loaded(arguments);
        EXPECT_EQ(files.find("libQt6"), std::string::npos);
        EXPECT_EQ(files.find("libfontconfig"), std::string::npos);
    }
    for (const QStringList& arguments : { exportOf(m_drawingPath, "b.svg"), exportOf(shapes, "b.png"),
                                          exportOf(shapes, "b.pdf") }) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const std::string files = loaded(arguments);
        EXPECT_NE(files.find("libdravik-picture"), std::string::npos);
        for (const char* library : never)
            EXPECT_EQ(files.find(library), std::string::npos) << library;
    }
}

TEST(CommandLine, MisuseIsRefused)
{
    const std::vector<QStringList> cases {
        { QStringLiteral("-x") },
        { QStringLiteral("-hx") },
        { QStringLiteral("--version=2") },
        { QStringLiteral("--export-antialias=2"), QStringLiteral("--export-filename=out.png"), QStringLiteral("a.dkd") },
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
