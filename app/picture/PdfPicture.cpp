#include "app/picture/PdfPicture.h"

#include "app/Parts.h"
#include "app/picture/HpdfContent.h"
#include "app/picture/HpdfDC.h"
#include "app/picture/HpdfDocument.h"
#include "app/picture/PdfFonts.h"

#include "model/SvgDocument.h"
#include "platform/MeasuringDC.h"
#include "platform/Translation.h"

#include <QtGlobal>

#include <stdexcept>
#include <string>

namespace {

// 96 units an inch on a page of 72 points an inch.
constexpr double kPointsPerUnit = 72.0 / 96.0;

} // namespace

void RenderPdf(CSvgDocument& drawing, const PictureOptions& options, int width, int height, CAtomicOutputFile& output)
{
    CHpdfDocument document;
    HPDF_Doc doc = document.Handle();
    HPDF_SetInfoAttr(doc, HPDF_INFO_CREATOR, "DraVik " DRAVIK_VERSION);
    HPDF_UseUTFEncodings(doc);
    // The page's operators stay uncompressed: deflating them costs twice as
    // long as making them (a large drawing's PDF is dominated by them), and
    // the file is written once and read as often by programs that mind its
    // time more than its size. The embedded fonts are compressed.
    HPDF_SetCompressionMode(doc, HPDF_COMP_METADATA);
    document.Check(Translate("CommandLine", QT_TRANSLATE_NOOP("CommandLine", "the PDF could not be started")));

    const std::string finished = Translate("CommandLine", QT_TRANSLATE_NOOP("CommandLine", "the PDF could not be finished"));
    const double pageWidth = width * kPointsPerUnit, pageHeight = height * kPointsPerUnit;
    HPDF_Page page = document.AddPage(pageWidth, pageHeight);
    {
        CHpdfContent content(document.ContentStream());
        // One unit is 0.75 points, and the page runs downwards from its top
        // left corner, as the drawing does.
        content << kPointsPerUnit << 0 << 0 << -kPointsPerUnit << 0 << pageHeight << "cm\n";
        const COLORREF background = drawing.GetBackgroundColor();
        content.Component(GetRValue(background));
        content.Component(GetGValue(background));
        content.Component(GetBValue(background));
        content << "rg\n" << 0 << 0 << width << height << "re\nf\n";
        CPdfFonts fonts(document);
        {
            CHpdfDC dc(page, content, fonts, CreateMeasuringDC(), -options.originX, -options.originY, width, height);
            drawing.Draw(&dc);
        }
        if (!content.Flush())
            document.Fail(finished);
    }
    document.Check(finished);
    document.SaveTo(output, finished);
}
