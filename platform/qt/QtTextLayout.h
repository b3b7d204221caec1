#pragma once
// Where a surface puts a text, laid out with Qt's metrics of its font: the
// box by the text alignment flags, the baseline, and the runs to draw (the
// whole text, or each word of a line whose blanks share a justification
// extra). The Qt surface and the PDF surface both place texts this way, so
// that a PDF shows a text where the screen does.

#include <QFont>
#include <QString>

#include <vector>

// How the justification extra falls on the blank with index i: an equal
// share for each, the remainder one unit each to the first blanks.
int ShareOfBlank(int extra, int breaks, int i);

struct TextLayout {
    struct Run {
        qreal x { 0 };
        QString text;
    };
    // Positions in floating point: a damaged file puts texts at the ends of
    // the int range, where sums in int would wrap.
    qreal left { 0 };
    qreal top { 0 };
    qreal width { 0 };   // in whole pixels, with the justification extra
    qreal height { 0 };
    qreal baseline { 0 };
    std::vector<Run> runs;
};

TextLayout LayOutText(const QFont& font, const QString& text, int x, int y, unsigned textAlign, int justifyExtra,
                      int justifyBreaks);
