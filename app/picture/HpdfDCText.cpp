// Texts of the PDF surface: placed by the real fonts' metrics as the Qt
// surface places them, written as text in the embedded fonts.
#include "app/picture/HpdfDC.h"

#include "app/picture/HpdfContent.h"
#include "app/picture/PdfFonts.h"
#include "platform/qt/QtDC.h"
#include "platform/qt/QtTextLayout.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The text as libharu's UTF-8 encoding reads it: characters of the basic
// plane only (the rest, and what was no UTF-8, shows as the replacement
// character).
std::string EncodableUtf8(const QString& text)
{
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        clean.append(c.isSurrogate() ? QChar(QChar::ReplacementCharacter) : c);
    }
    return clean.toStdString();
}

} // namespace

const QFont& CHpdfDC::SelectedQFont()
{
    if (!m_qfontValid) {
        m_qfont = CQtDC::ToQFont(m_state.font);
        m_qfontValid = true;
    }
    return m_qfont;
}

bool CHpdfDC::SetTextJustification(int extra, int breakCount)
{
    m_measurer->SetTextJustification(extra, breakCount);
    m_state.justifyExtra = breakCount > 0 ? extra : 0;
    m_state.justifyBreaks = std::max(breakCount, 0);
    return true;
}

CSize CHpdfDC::GetTextExtent(std::string_view text) const
{
    return m_measurer->GetTextExtent(text);
}

TEXTMETRIC CHpdfDC::GetTextMetrics() const
{
    return m_measurer->GetTextMetrics();
}

bool CHpdfDC::TextOut(int x, int y, std::string_view text)
{
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFont& qfont = SelectedQFont();
    // The Qt surface's layout, to the unit.
    const TextLayout layout = LayOutText(qfont, s, x, y, m_state.textAlign, m_state.justifyExtra,
                                         m_state.justifyBreaks);
    const double left = layout.left, top = layout.top, width = layout.width, height = layout.height;
    const double baseline = layout.baseline;

    if (m_inPath) {
        // Inside a path bracket the text adds its outlines to the path.
        QPainterPath outlines;
        outlines.addText(QPointF(left, baseline), qfont, s);
        for (int i = 0; i < outlines.elementCount(); ++i) {
            const QPainterPath::Element e = outlines.elementAt(i);
            if (e.type == QPainterPath::MoveToElement)
                m_path.MoveTo(X(e.x), Y(e.y));
            else if (e.type == QPainterPath::LineToElement)
                m_path.LineTo(X(e.x), Y(e.y));
            else if (e.type == QPainterPath::CurveToElement && i + 2 < outlines.elementCount()) {
                const QPainterPath::Element c2 = outlines.elementAt(i + 1), end = outlines.elementAt(i + 2);
                m_path.CubicTo(X(e.x), Y(e.y), X(c2.x), Y(c2.y), X(end.x), Y(end.y));
                i += 2;
            }
        }
        m_figureOpen = false;
        return true;
    }

    if (m_state.bkMode == OPAQUE) {
        SetFill(m_state.bkColour);
        m_content << AreaX(left) << AreaY(top) << width << height << "re\nf\n";
    }
    std::vector<TextRun> runs;
    for (const TextLayout::Run& run : layout.runs)
        runs.push_back({ AreaX(run.x), EncodableUtf8(run.text) });
    SetFill(m_state.textColour);
    WriteTexts(runs, AreaY(baseline), qfont.pixelSize());
    if (qfont.underline() || qfont.strikeOut())
        WriteDecorations(qfont, AreaX(left), AreaY(baseline), width);
    return true;
}

void CHpdfDC::WriteTexts(const std::vector<TextRun>& runs, double baseline, int pixelSize)
{
    if (runs.empty())
        return;
    HPDF_Font font = m_fonts.FontFor(m_state.font);
    // The font is set at size 1 and scaled by the text matrix, which also
    // turns the glyphs upright on the page's downward units (libharu holds
    // sizes to 600 points, texts reach 4096 pixels).
    m_content.Flush();
    HPDF_Page_BeginText(m_page);
    HPDF_Page_SetFontAndSize(m_page, font, 1);
    for (const TextRun& run : runs) {
        if (run.utf8.empty())
            continue;
        m_content << pixelSize << 0 << 0 << -pixelSize << run.left << baseline << "Tm\n";
        m_content.Flush();
        HPDF_Page_ShowText(m_page, run.utf8.c_str());
    }
    HPDF_Page_EndText(m_page);
}

void CHpdfDC::WriteDecorations(const QFont& qfont, double left, double baseline, double width)
{
    const QFontMetricsF metrics(qfont);
    const double thickness = std::max<double>(metrics.lineWidth(), 1);
    // Each line centred where the font puts it, below or above the baseline.
    const auto line = [&](double centre) {
        m_content << left << centre - thickness / 2 << width << thickness << "re\nf\n";
    };
    if (qfont.underline())
        line(baseline + metrics.underlinePos());
    if (qfont.strikeOut())
        line(baseline - metrics.strikeOutPos());
}
