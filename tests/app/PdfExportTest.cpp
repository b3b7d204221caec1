// The PDF export through the real program: a drawing of every kind with
// dashed pens of several widths and texts in each alignment, written to a
// PDF and to the (smoothed) PNG. The PDF's page rendered at 96 dots an inch
// must show what the PNG shows; its texts must be text in embedded fonts;
// a write that fails must leave the old file as it was.
#include "app/support/ProgramRun.h"
#include "support/EveryKindDrawing.h"

#include "model/SvgDocument.h"
#include "model/kvFont.h"
#include "model/kvPen.h"
#include "shapes/SvgLine.h"
#include "shapes/SvgShapeText.h"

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
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

constexpr int kDashStyles[] = { PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT };
constexpr int kDashWidths[] = { 0, 1, 4 };
constexpr const char* kTexts[] = { "Größe und Maß links", "a centred line of words", "Ω right aligned" };

// Below the every-kind grid: a row of lines for each dash style and width,
// then a text in each alignment, each a line with blanks to be justified.
void FillDrawing(CSvgDocument& drawing)
{
    FillEveryKindDrawing(drawing);
    int y = 660;
    for (const int style : kDashStyles)
        for (const int width : kDashWidths) {
            auto line = CreateElement(kindLine);
            line->SetPoints(25, y, 695, y);
            line->GetShape()->SetPen(std::make_unique<kvPen>(style, width, RGB(0x20, 0x20, 0x80)));
            if (auto* shape = dynamic_cast<CSvgShapeLine*>(line->GetShape()))
                shape->SetArrowMode(arrowNone);
            drawing.Add(std::move(line));
            y += 12;
        }
    const int justify[] = { CSvgShapeText::justifyLeft, CSvgShapeText::justifyCentre, CSvgShapeText::justifyRight };
    for (int i = 0; i < 3; ++i) {
        auto text = CreateElement(kindText);
        text->SetPoints(25, y + 10, 695, y + 50);
        if (auto* shape = text->GetShape()->GetText()) {
            kvFont* font = shape->GetFont();
            font->SetLogFont(CreatePointFont(140, "Arial"));
            font->Recreate();
            font->SetSize(14);
            font->SetColour(RGB(0x80, 0x10, 0x10));
            font->SetItalic(i == 2);
            shape->SetJustify(justify[i]);
            shape->SetTextString(kTexts[i]);
        }
        drawing.Add(std::move(text));
        y += 45;
    }
}

class PdfExportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        for (const char* tool : { "pdftoppm", "pdftotext", "pdffonts" })
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                s_missing = tool;
        s_dir = new QTemporaryDir;
        CSvgDocument drawing;
        FillDrawing(drawing);
        drawing.SaveFile(Path("drawing.dkd").toStdString());
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    void SetUp() override
    {
        if (s_missing)
            GTEST_SKIP() << s_missing << " is not installed";
    }

    static QString Path(const QString& name) { return s_dir->filePath(name); }
    static QString Path(const char* name) { return Path(QString::fromUtf8(name)); }
    static ProgramRun Export(const QString& out)
    {
        return RunProgram(QStringLiteral(DRAVIK_EXECUTABLE),
                          { QStringLiteral("--export-filename=") + out, Path("drawing.dkd") });
    }

    static inline QTemporaryDir* s_dir = nullptr;
    static inline const char* s_missing = nullptr;
};

// Mean and largest per-block difference of two pictures, 0..255 per channel.
struct Difference {
    double mean { 0 };
    double worstBlock { 0 };
    int worstX { 0 }, worstY { 0 };
};

Difference Compare(const QImage& a, const QImage& b)
{
    constexpr int kBlock = 16;
    Difference d;
    double total = 0;
    for (int by = 0; by < a.height(); by += kBlock)
        for (int bx = 0; bx < a.width(); bx += kBlock) {
            double block = 0;
            int pixels = 0;
            for (int y = by; y < std::min(by + kBlock, a.height()); ++y)
                for (int x = bx; x < std::min(bx + kBlock, a.width()); ++x, ++pixels) {
                    const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                    const double diff = (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q))
                                         + std::abs(qBlue(p) - qBlue(q)))
                        / 3.0;
                    block += diff;
                    total += diff;
                }
            if (block / pixels > d.worstBlock) {
                d.worstBlock = block / pixels;
                d.worstX = bx;
                d.worstY = by;
            }
        }
    d.mean = total / (double(a.width()) * a.height());
    return d;
}

} // namespace

TEST_F(PdfExportTest, PageShowsWhatThePngShows)
{
    const ProgramRun pdf = Export(Path("drawing.pdf"));
    ASSERT_EQ(pdf.exitCode, 0) << pdf.err;
    const ProgramRun png = Export(Path("drawing.png"));
    ASSERT_EQ(png.exitCode, 0) << png.err;
    const ProgramRun raster = RunProgram(QStringLiteral("pdftoppm"), { QStringLiteral("-r"), QStringLiteral("96"),
                                                               QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                                               Path("drawing.pdf"), Path("page") });
    ASSERT_EQ(raster.exitCode, 0) << raster.err;
    const QImage page = QImage(Path("page.png")).convertToFormat(QImage::Format_RGB32);
    const QImage picture = QImage(Path("drawing.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(picture.isNull());
    ASSERT_EQ(page.size(), picture.size());

    // The renderers smooth edges and glyphs each in their own way; a shape
    // missing, moved by a pixel or dashed otherwise shows in its block.
    const Difference d = Compare(page, picture);
    EXPECT_LT(d.mean, 2.0);
    EXPECT_LT(d.worstBlock, 24.0) << "at " << d.worstX << "," << d.worstY;
    std::cout << "PDF page against the PNG: mean difference " << d.mean << ", worst block " << d.worstBlock << " at "
              << d.worstX << "," << d.worstY << '\n';
}

TEST_F(PdfExportTest, TextsAreSelectableInEmbeddedFonts)
{
    ASSERT_EQ(Export(Path("text.pdf")).exitCode, 0);
    const ProgramRun text = RunProgram(QStringLiteral("pdftotext"), { Path("text.pdf"), QStringLiteral("-") });
    ASSERT_EQ(text.exitCode, 0) << text.err;
    for (const char* expected : { "Every", "kind", "Größe und Maß links", "a centred line of words", "Ω right aligned" })
        EXPECT_NE(text.out.find(expected), std::string::npos) << expected << " in:\n" << text.out;

    // Regular, bold and italic faces, each embedded.
    const ProgramRun fonts = RunProgram(QStringLiteral("pdffonts"), { Path("text.pdf") });
    ASSERT_EQ(fonts.exitCode, 0) << fonts.err;
    std::istringstream lines(fonts.out);
    std::string line;
    int listed = 0;
    for (int i = 0; std::getline(lines, line); ++i) {
        if (i < 2)
            continue; // the heading and its rule
        std::vector<std::string> words;
        std::istringstream columns(line);
        for (std::string word; columns >> word;)
            words.push_back(word);
        ASSERT_GE(words.size(), 6u) << line;
        EXPECT_EQ(words[words.size() - 5], "yes") << "not embedded: " << line;
        ++listed;
    }
    EXPECT_EQ(listed, 3) << fonts.out;
}

// A disk that fills up while the PDF is written (a file-size limit, its
// signal ignored, stands in for it): the failure is reported and the old
// file is left as it was, with nothing beside it.
TEST_F(PdfExportTest, AFailedWriteKeepsTheOldFile)
{
    const QString out = Path("full/old.pdf");
    ASSERT_TRUE(QDir().mkpath(Path("full")));
    {
        QFile old(out);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the old contents\n");
    }
    const ProgramRun run = RunProgram(QStringLiteral("/bin/sh"),
                               { QStringLiteral("-c"),
                                 QStringLiteral("trap '' XFSZ; ulimit -f 8; exec \"$0\" \"$@\""),
                                 QStringLiteral(DRAVIK_EXECUTABLE), QStringLiteral("--export-filename=") + out,
                                 Path("drawing.dkd") });
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("old.pdf"), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes(out), "the old contents\n");
    EXPECT_EQ(QDir(Path("full")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList { QStringLiteral("old.pdf") });
}

// Values a damaged file may hold: figures at the ends of the coordinate
// range, pens and fonts of absurd sizes, texts that are no UTF-8 or lie
// beyond the fonts' plane. The page is still made, and a reader takes it.
TEST_F(PdfExportTest, ExtremeValuesStillMakeAReadablePage)
{
    constexpr int kFar = 2147483000;
    CSvgDocument drawing;
    const auto add = [&](int kind, int l, int t, int r, int b, int penStyle, int penWidth) {
        auto element = CreateElement(kind);
        element->SetPoints(l, t, r, b);
        element->GetShape()->SetPen(std::make_unique<kvPen>(penStyle, penWidth, RGB(0x10, 0x60, 0x10)));
        drawing.Add(std::move(element));
    };
    add(kindRect, -kFar, -kFar, kFar, kFar, PS_SOLID, 3);
    add(kindEllipse, -kFar, 10, 60, 90, PS_DASH, 1 << 30);
    add(kindLine, 10, 10, kFar, 190, PS_DASHDOT, 7);
    add(kindTerminator, 20, 20, 180, 180, PS_DOT, -5);
    add(kindChord, 30, 30, 30, 30, PS_SOLID, 0);
    for (const int height : { -100000, 100000, 0 }) {
        auto text = CreateElement(kindText);
        text->SetPoints(0, 0, 200, 200);
        if (auto* shape = text->GetShape()->GetText()) {
            LOGFONT face = CreatePointFont(100, "No Such Face At All");
            face.lfHeight = height;
            shape->GetFont()->SetLogFont(face);
            shape->GetFont()->Recreate();
            shape->SetTextString("\xff\xfe no \xc3 UTF-8 \xF0\x9F\x98\x80 \xe2\x82 end\r\n\x01\x02");
        }
        drawing.Add(std::move(text));
    }
    drawing.SaveFile(Path("extreme.dkd").toStdString());

    const ProgramRun run = RunProgram(QStringLiteral(DRAVIK_EXECUTABLE),
                                      { QStringLiteral("--export-area=0:0:200:200"),
                                        QStringLiteral("--export-filename=") + Path("extreme.pdf"),
                                        Path("extreme.dkd") });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const ProgramRun raster = RunProgram(QStringLiteral("pdftoppm"), { QStringLiteral("-r"), QStringLiteral("96"),
                                                                      QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                                                      Path("extreme.pdf"), Path("extreme") });
    ASSERT_EQ(raster.exitCode, 0) << raster.err;
    EXPECT_EQ(QImage(Path("extreme.png")).size(), QSize(200, 200));
}
