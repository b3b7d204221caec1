// Fonts and text of the QPainter surface.
#include "platform/qt/QtDC.h"
#include "platform/qt/QtTextLayout.h"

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
    const TextLayout layout = LayOutText(QtFont(), s, x, y, m_state.textAlign, m_state.justifyExtra,
                                         m_state.justifyBreaks);
    if (m_inPath) {
        // Inside a path bracket the text adds its outlines to the path.
        m_path.addText(QPointF(layout.left, layout.baseline), QtFont(), s);
        m_figureOpen = false;
        return true;
    }

    // Text is painted over what is there, whatever the raster operation.
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (m_state.bkMode == OPAQUE)
        m_painter.fillRect(QRectF(layout.left, layout.top, layout.width, layout.height), ToQColor(m_state.bkColour));
    m_painter.setFont(QtFont());
    m_painter.setPen(ToQColor(m_state.textColour));
    m_painter.setBrush(Qt::NoBrush);
    for (const TextLayout::Run& run : layout.runs)
        m_painter.drawText(QPointF(run.x, layout.baseline), run.text);
    return true;
}
