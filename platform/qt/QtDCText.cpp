// Fonts and text of the QPainter surface.
#include "platform/qt/QtDC.h"

#include "platform/qt/QtDCConvert.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kDefaultPixelSize = kDefaultFontPixels;
// Larger sizes are no text anyone reads; a damaged file must not make the
// rasteriser build glyphs of them.
constexpr std::int64_t kMaxPixelSize = kMaxFontPixels;

QString FamilyOf(const LOGFONT& font)
{
    const std::string_view face = font.FaceName();
    return face.empty() ? QStringLiteral("Arial") : QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()));
}

// lfHeight < 0 is the character (em) height, > 0 the cell height
// (ascent + descent), 0 the default size.
int PixelSizeOf(const LOGFONT& font, const QString& family)
{
    const std::int64_t height = font.lfHeight;
    if (height == 0)
        return kDefaultPixelSize;
    if (height < 0)
        return static_cast<int>(std::min(-height, kMaxPixelSize));
    QFont reference(family);
    reference.setPixelSize(1000);
    const QFontMetricsF metrics(reference);
    const qreal cell = metrics.ascent() + metrics.descent();
    const qreal size = cell > 0 ? static_cast<qreal>(std::min(height, kMaxPixelSize)) * 1000 / cell : height;
    return static_cast<int>(std::clamp<qreal>(std::round(size), 1, kMaxPixelSize));
}

// How the justification extra falls on the blank with index i: an equal
// share for each, the remainder one unit each to the first blanks.
int ShareOfBlank(int extra, int breaks, int i)
{
    if (breaks <= 0)
        return 0;
    const int remainder = extra % breaks;
    return extra / breaks + (i < std::abs(remainder) ? (remainder < 0 ? -1 : 1) : 0);
}

} // namespace

QFont CQtDC::ToQFont(const LOGFONT& font)
{
    const QString family = FamilyOf(font);
    QFont qfont(family);
    qfont.setPixelSize(PixelSizeOf(font, family));
    const int weight = font.lfWeight == 0 ? FW_NORMAL : std::clamp<int>(font.lfWeight, 1, 1000);
    qfont.setWeight(static_cast<QFont::Weight>(weight));
    qfont.setItalic(font.lfItalic != 0);
    qfont.setUnderline(font.lfUnderline != 0);
    qfont.setStrikeOut(font.lfStrikeOut != 0);
    return qfont;
}

bool CQtDC::SetTextJustification(int extra, int breakCount)
{
    m_state.justifyExtra = breakCount > 0 ? extra : 0;
    m_state.justifyBreaks = std::max(breakCount, 0);
    return true;
}

CSize CQtDC::GetTextExtent(std::string_view text) const
{
    // Measured without the justification extra, so that a layout measured
    // here equals one measured on a fresh surface.
    const QFontMetrics metrics(QtFont());
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return { metrics.horizontalAdvance(s), metrics.ascent() + metrics.descent() };
}

TEXTMETRIC CQtDC::GetTextMetrics() const
{
    const QFontMetrics metrics(QtFont());
    TEXTMETRIC tm;
    tm.tmAscent = metrics.ascent();
    tm.tmDescent = metrics.descent();
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmExternalLeading = std::max(0, metrics.leading());
    tm.tmInternalLeading = std::max(0, tm.tmHeight - QtFont().pixelSize());
    tm.tmAveCharWidth = metrics.averageCharWidth();
    return tm;
}

bool CQtDC::TextOut(int x, int y, std::string_view text)
{
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetricsF metrics(QtFont());
    const QFontMetrics intMetrics(QtFont());
    const bool justified = m_state.justifyBreaks > 0 && m_state.justifyExtra != 0 && s.contains(u' ');

    // Positions in floating point: a damaged file puts texts at the ends
    // of the int range, where the sums below would wrap.
    qreal width = intMetrics.horizontalAdvance(s);
    if (justified) {
        int blank = 0;
        for (QChar c : s)
            if (c == u' ')
                width += ShareOfBlank(m_state.justifyExtra, m_state.justifyBreaks, blank++);
    }
    const qreal ascent = intMetrics.ascent(), height = intMetrics.ascent() + intMetrics.descent();

    qreal left = x;
    if ((m_state.textAlign & TA_CENTER) == TA_CENTER)
        left = x - std::trunc(width / 2);
    else if ((m_state.textAlign & TA_CENTER) == TA_RIGHT)
        left = x - width;
    qreal top = y;
    if ((m_state.textAlign & TA_BASELINE) == TA_BASELINE)
        top = y - ascent;
    else if ((m_state.textAlign & TA_BASELINE) == TA_BOTTOM)
        top = y - height;

    const qreal baseline = top + ascent;
    if (m_inPath) {
        // Inside a path bracket the text adds its outlines to the path.
        m_path.addText(QPointF(left, baseline), QtFont(), s);
        m_figureOpen = false;
        return true;
    }

    // Text is painted over what is there, whatever the raster operation.
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (m_state.bkMode == OPAQUE)
        m_painter.fillRect(QRectF(left, top, width, height), ToQColor(m_state.bkColour));
    m_painter.setFont(QtFont());
    m_painter.setPen(ToQColor(m_state.textColour));
    m_painter.setBrush(Qt::NoBrush);
    if (!justified) {
        m_painter.drawText(QPointF(left, baseline), s);
        return true;
    }
    // Word by word, each blank widened by its share of the extra.
    qreal pen = left;
    int blank = 0;
    qsizetype start = 0;
    while (start <= s.size()) {
        qsizetype end = s.indexOf(u' ', start);
        if (end < 0)
            end = s.size();
        const QString word = s.mid(start, end - start);
        if (!word.isEmpty()) {
            m_painter.drawText(QPointF(pen, baseline), word);
            pen += metrics.horizontalAdvance(word);
        }
        if (end >= s.size())
            break;
        pen += metrics.horizontalAdvance(u' ') + ShareOfBlank(m_state.justifyExtra, m_state.justifyBreaks, blank++);
        start = end + 1;
    }
    return true;
}
