// Texts of the PDF surface: placed by the real fonts' metrics as the Qt
// surface places them, written as text in the embedded fonts.
#include "app/picture/HpdfDC.h"

#include "app/picture/HpdfContent.h"
#include "app/picture/PdfFonts.h"
#include "platform/qt/QtDC.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// How the justification extra falls on the blank with index i: an equal
// share for each, the remainder one unit each to the first blanks.
int ShareOfBlank(int extra, int breaks, int i)
{
    if (breaks <= 0)
        return 0;
    const int remainder = extra % breaks;
    return extra / breaks + (i < std::abs(remainder) ? (remainder < 0 ? -1 : 1) : 0);
}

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
    const QFontMetricsF metrics(qfont);
    const QFontMetrics intMetrics(qfont);
    const bool justified = m_state.justifyBreaks > 0 && m_state.justifyExtra != 0 && s.contains(u' ');

    // The Qt surface's layout, to the unit: the width and ascent in whole
    // pixels, the words of a justified line at their fractional advances.
    double width = intMetrics.horizontalAdvance(s);
    if (justified) {
        int blank = 0;
        for (QChar c : s)
            if (c == u' ')
                width += ShareOfBlank(m_state.justifyExtra, m_state.justifyBreaks, blank++);
    }
    const double ascent = intMetrics.ascent(), height = intMetrics.ascent() + intMetrics.descent();
    double left = x;
    if ((m_state.textAlign & TA_CENTER) == TA_CENTER)
        left = x - std::trunc(width / 2);
    else if ((m_state.textAlign & TA_CENTER) == TA_RIGHT)
        left = x - width;
    double top = y;
    if ((m_state.textAlign & TA_BASELINE) == TA_BASELINE)
        top = y - ascent;
    else if ((m_state.textAlign & TA_BASELINE) == TA_BOTTOM)
        top = y - height;
    const double baseline = top + ascent;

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
    if (!justified) {
        runs.push_back({ AreaX(left), EncodableUtf8(s) });
    } else {
        // Word by word, each blank widened by its share of the extra.
        double pen = left;
        int blank = 0;
        qsizetype start = 0;
        while (start <= s.size()) {
            qsizetype end = s.indexOf(u' ', start);
            if (end < 0)
                end = s.size();
            const QString word = s.mid(start, end - start);
            if (!word.isEmpty()) {
                runs.push_back({ AreaX(pen), EncodableUtf8(word) });
                pen += metrics.horizontalAdvance(word);
            }
            if (end >= s.size())
                break;
            pen += metrics.horizontalAdvance(u' ') + ShareOfBlank(m_state.justifyExtra, m_state.justifyBreaks, blank++);
            start = end + 1;
        }
    }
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
