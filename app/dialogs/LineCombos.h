#pragma once
// The two owner-drawn drop-down lists of the property dialogs: line
// thickness (7 entries, the entry index is the pen width) and line style
// (5 entries, the index is the pen style). Each entry is drawn as a sample
// line on a white field framed in dark red when it is the selected one.

#include "platform/DC.h"

#include <QComboBox>

// Entry heights in pixels: the thickness entries grow with their samples;
// the style entries are tall enough to show their pattern clearly.
int LineWidthItemHeight(int index);
constexpr int kLineStyleItemHeight = 20;
// The width the thickness sample of an entry is drawn with (entry 0 shows
// the text "No Line" instead).
int LineWidthSampleWidth(int index);
constexpr int kLineWidthEntries = 7;
constexpr int kLineStyleEntries = 5;

// Draw one entry into its item rectangle, with the surface's font for text.
void DrawLineWidthItem(CDC& dc, const CRect& item, int index, bool selected);
void DrawLineStyleItem(CDC& dc, const CRect& item, int index, bool selected);

class CLineSampleCombo : public QComboBox {
public:
    using DrawItem = void (*)(CDC& dc, const CRect& item, int index, bool selected);
    using ItemHeight = int (*)(int index);

    CLineSampleCombo(DrawItem draw, ItemHeight itemHeight, QWidget* parent);

    // The selected entry, or fallback while none is (a stored value outside
    // the list), so that an untouched list changes nothing.
    int GetSelection(int fallback) const { return currentIndex() < 0 ? fallback : currentIndex(); }
    // Draws the sample of entry index as the list does.
    void PaintItem(QPainter& painter, const QRect& rect, int index, bool selected) const;
    int ItemHeightOf(int index) const { return m_height(index); }

protected:
    void Fill(int entries, int selection, const char* const* names);
    void paintEvent(QPaintEvent* event) override;

private:
    DrawItem m_draw;
    ItemHeight m_height;
};

class CLineWidthCombo : public CLineSampleCombo {
public:
    explicit CLineWidthCombo(QWidget* parent = nullptr);
    // Seven entries, entry selection selected.
    void FillWidths(int selection);
};

class CLineStyleCombo : public CLineSampleCombo {
public:
    explicit CLineStyleCombo(QWidget* parent = nullptr);
    // Replaces the style names the list starts with by five drawn entries,
    // entry selection selected.
    void FillStyles(int selection);
};
