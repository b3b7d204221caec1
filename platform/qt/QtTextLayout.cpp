/*
 * Places a text by its alignment flags and splits a justified line into one run per word.
 * LayOutText measures the box first, since left and top depend on its width and height, then walks
 * the words with a pen starting at the left edge. ShareOfBlank serves both the width and the pen,
 * so the two spread the extra alike.
 */
#include "platform/qt/QtTextLayout.h"

#include "platform/DC.h"

#include <QFontMetrics>
#include <QFontMetricsF>

#include <cmath>
#include <cstdlib>

int ShareOfBlank(int extra, int breaks, int i)
{
    if (breaks <= 0)
        return 0;
    // The remainder takes the sign of extra, so shrinking works too: -7 over 3 breaks gives -3,
    // -2, -2.
    const int remainder = extra % breaks;
    return extra / breaks + (i < std::abs(remainder) ? (remainder < 0 ? -1 : 1) : 0);
}

TextLayout LayOutText(const QFont& font, const QString& s, int x, int y, unsigned textAlign, int justifyExtra,
                      int justifyBreaks)
{
    const QFontMetricsF metrics(font);
    const QFontMetrics intMetrics(font);
    const bool justified = justifyBreaks > 0 && justifyExtra != 0 && s.contains(u' ');

    TextLayout layout;
    // The width and ascent in whole pixels, the words of a justified line at
    // their fractional advances.
    layout.width = intMetrics.horizontalAdvance(s);
    if (justified) {
        int blank = 0;
        for (QChar c : s)
            if (c == u' ')
                layout.width += ShareOfBlank(justifyExtra, justifyBreaks, blank++);
    }
    const qreal ascent = intMetrics.ascent();
    layout.height = intMetrics.ascent() + intMetrics.descent();

    layout.left = x;
    // TA_CENTER includes the bit of TA_RIGHT, so the whole mask is compared, not a single bit;
    // TA_BASELINE and TA_BOTTOM below work likewise.
    if ((textAlign & TA_CENTER) == TA_CENTER)
        layout.left = x - std::trunc(layout.width / 2);
    else if ((textAlign & TA_CENTER) == TA_RIGHT)
        layout.left = x - layout.width;
    layout.top = y;
    if ((textAlign & TA_BASELINE) == TA_BASELINE)
        layout.top = y - ascent;
    else if ((textAlign & TA_BASELINE) == TA_BOTTOM)
        layout.top = y - layout.height;
    layout.baseline = layout.top + ascent;

    if (!justified) {
        layout.runs.push_back({ layout.left, s });
        return layout;
    }
    // Word by word, each blank widened by its share of the extra.
    qreal pen = layout.left;
    int blank = 0;
    qsizetype start = 0;
    // A trailing blank leaves start equal to the size, which gives an empty word and ends the
    // loop. Neighbouring blanks give empty words too: no run, but each blank still moves the pen.
    while (start <= s.size()) {
        qsizetype end = s.indexOf(u' ', start);
        if (end < 0)
            end = s.size();
        const QString word = s.mid(start, end - start);
        if (!word.isEmpty()) {
            layout.runs.push_back({ pen, word });
            pen += metrics.horizontalAdvance(word);
        }
        if (end >= s.size())
            break;
        pen += metrics.horizontalAdvance(u' ') + ShareOfBlank(justifyExtra, justifyBreaks, blank++);
        start = end + 1;
    }
    return layout;
}
