/*
 * Draws combo box entries as sample lines in place of text, for line widths and line styles. A
 * common base class holds two function pointers, one to draw an entry and one for its height, and
 * each derived list passes its own pair. The popup reaches them through an item delegate and the
 * closed field through paintEvent, and both go through PaintItem, so a sample looks alike in
 * either place. The painter is wrapped in a CDC there, which lets the drawing functions work on
 * any CDC surface.
 */
#include "app/dialogs/LineCombos.h"

#include "platform/qt/QtDC.h"

#include <QCoreApplication>
#include <QAbstractItemDelegate>
#include <QFontInfo>
#include <QListView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <array>

namespace {

constexpr COLORREF kSelectedFrame = RGB(128, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kSampleColour = RGB(0, 0, 128);
constexpr int kSampleInset = 20;

// Parallel to the sample widths and names below, so an entry has to be changed in all three: entry
// 4 is 30 pixels high, drawn 8 wide and named "8 pixels".
constexpr std::array<int, kLineWidthEntries> kWidthItemHeights { 18, 18, 20, 22, 30, 33, 40 };
constexpr std::array<int, kLineWidthEntries> kWidthSampleWidths { 0, 2, 3, 5, 8, 10, 12 };

// Names for screen readers; the entries themselves show only samples.
constexpr const char* kWidthNames[kLineWidthEntries] {
    QT_TRANSLATE_NOOP("CLineSampleCombo", "No Line"),  QT_TRANSLATE_NOOP("CLineSampleCombo", "2 pixels"),
    QT_TRANSLATE_NOOP("CLineSampleCombo", "3 pixels"), QT_TRANSLATE_NOOP("CLineSampleCombo", "5 pixels"),
    QT_TRANSLATE_NOOP("CLineSampleCombo", "8 pixels"), QT_TRANSLATE_NOOP("CLineSampleCombo", "10 pixels"),
    QT_TRANSLATE_NOOP("CLineSampleCombo", "12 pixels"),
};
constexpr const char* kStyleNames[kLineStyleEntries] {
    QT_TRANSLATE_NOOP("CLineSampleCombo", "Solid"),    QT_TRANSLATE_NOOP("CLineSampleCombo", "Dashed"),
    QT_TRANSLATE_NOOP("CLineSampleCombo", "Dotted"),   QT_TRANSLATE_NOOP("CLineSampleCombo", "Dash dot"),
    QT_TRANSLATE_NOOP("CLineSampleCombo", "Dash dot dot"),
};

QString Translated(const char* name)
{
    return QCoreApplication::translate("CLineSampleCombo", name);
}

// The white field with its frame: dark red for the selected entry.
void DrawItemFrame(CDC& dc, const CRect& item, bool selected)
{
    // Pen and brush stay selected on return, so callers save the DC before and restore it after
    // drawing their sample.
    dc.SelectPen(LOGPEN { PS_SOLID, 3, selected ? kSelectedFrame : kWhite });
    dc.SelectBrush(LOGBRUSH { false, kWhite });
    dc.Rectangle(item);
}

LOGFONT LogFontOf(const QFont& font)
{
    LOGFONT logFont;
    // A negative height asks for the character height without internal leading. QFontInfo gives
    // pixels even for a font set in points, where QFont::pixelSize() would return -1.
    logFont.lfHeight = -QFontInfo(font).pixelSize();
    logFont.lfWeight = font.weight();
    logFont.lfItalic = font.italic() ? 1 : 0;
    logFont.SetFaceName(font.family().toStdString());
    return logFont;
}

class CLineSampleDelegate : public QAbstractItemDelegate {
public:
    // The combo box does not take ownership of its delegate; being its child is what gets the
    // delegate deleted, and it keeps m_combo valid.
    explicit CLineSampleDelegate(CLineSampleCombo* combo) : QAbstractItemDelegate(combo), m_combo(combo) { }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_combo->PaintItem(*painter, option.rect, index.row(), option.state.testFlag(QStyle::State_Selected));
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return { option.rect.width(), m_combo->ItemHeightOf(index.row()) };
    }

private:
    CLineSampleCombo* m_combo;
};

} // namespace

int LineWidthItemHeight(int index)
{
    // An index outside the table gets the height of the first entry, 18, and is never used to read
    // the array.
    return index >= 0 && index < kLineWidthEntries ? kWidthItemHeights[static_cast<std::size_t>(index)] : kWidthItemHeights[0];
}

int LineWidthSampleWidth(int index)
{
    return index >= 0 && index < kLineWidthEntries ? kWidthSampleWidths[static_cast<std::size_t>(index)] : 0;
}

void DrawLineWidthItem(CDC& dc, const CRect& item, int index, bool selected)
{
    const int saved = dc.SaveDC();
    DrawItemFrame(dc, item, selected);
    if (index == 0) {
        dc.SelectPen(LOGPEN { PS_SOLID, 1, kSampleColour });
        dc.TextOut(item.left + kSampleInset, item.top + 2, Translated(kWidthNames[0]).toStdString());
    } else {
        const int middle = (item.top + item.bottom) / 2;
        // The line is centred, so half its width lies on each side of the middle: in an entry from
        // 0 to 30, 8 pixels around 15 leave room for the frame.
        dc.SelectPen(LOGPEN { PS_SOLID, LineWidthSampleWidth(index), kSampleColour });
        dc.MoveTo(item.left + kSampleInset, middle);
        dc.LineTo(item.right - kSampleInset, middle);
    }
    dc.RestoreDC(saved);
}

void DrawLineStyleItem(CDC& dc, const CRect& item, int index, bool selected)
{
    const int saved = dc.SaveDC();
    DrawItemFrame(dc, item, selected);
    const int middle = (item.top + item.bottom) / 2;
    // The index is passed on as the pen style, so the order of kStyleNames has to follow the
    // numbers of the pen styles.
    dc.SelectPen(LOGPEN { index, 1, kSampleColour });
    dc.MoveTo(item.left + kSampleInset, middle);
    dc.LineTo(item.right - kSampleInset, middle);
    dc.RestoreDC(saved);
}

CLineSampleCombo::CLineSampleCombo(DrawItem draw, ItemHeight itemHeight, QWidget* parent)
    : QComboBox(parent), m_draw(draw), m_height(itemHeight)
{
    setItemDelegate(new CLineSampleDelegate(this));
    // Entries of different heights.
    if (auto* list = qobject_cast<QListView*>(view()))
        list->setUniformItemSizes(false);
}

void CLineSampleCombo::PaintItem(QPainter& painter, const QRect& rect, int index, bool selected) const
{
    // The clip keeps the 3-pixel frame, which straddles the edge, from spilling into neighbouring
    // entries. The inner block ends the life of the DC before the painter is restored.
    painter.save();
    painter.setClipRect(rect);
    {
        CQtDC dc(painter);
        dc.SelectFont(LogFontOf(font()));
        // QRect::right() is the last pixel inside, while CRect ends one past it: left 0 and width
        // 100 give 99, so 1 is added.
        m_draw(dc, CRect(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1), index, selected);
    }
    painter.restore();
}

void CLineSampleCombo::Fill(int entries, int selection, const char* const* names)
{
    clear();
    for (int i = 0; i < entries; ++i) {
        addItem(QString());
        // The display text stays empty and the name goes into the accessible role. names must hold
        // at least as many strings as there are entries.
        setItemData(i, Translated(names[i]), Qt::AccessibleTextRole);
    }
    // Adding to an empty list selects its first entry, so the selection is set explicitly. Out of
    // range becomes -1, for which GetSelection returns its fallback and the closed field shows no
    // sample.
    setCurrentIndex(selection >= 0 && selection < entries ? selection : -1);
}

void CLineSampleCombo::paintEvent(QPaintEvent* /*event*/)
{
    // The closed list shows the selected entry's sample in its field,
    // framed as selected while the list has the focus.
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    // Draws only the frame and arrow; the sample is painted over the edit field afterwards.
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0)
        return;
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    PaintItem(painter, field, currentIndex(), hasFocus());
}

CLineWidthCombo::CLineWidthCombo(QWidget* parent) : CLineSampleCombo(DrawLineWidthItem, LineWidthItemHeight, parent) { }

void CLineWidthCombo::FillWidths(int selection)
{
    Fill(kLineWidthEntries, selection, kWidthNames);
}

namespace {
// Matches the height callback's signature; styles share one height, so the index is ignored.
int StyleItemHeight(int /*index*/)
{
    return kLineStyleItemHeight;
}
} // namespace

CLineStyleCombo::CLineStyleCombo(QWidget* parent) : CLineSampleCombo(DrawLineStyleItem, StyleItemHeight, parent)
{
    // The names the list starts with; FillStyles puts samples in their place.
    for (const char* name : kStyleNames)
        addItem(Translated(name));
}

void CLineStyleCombo::FillStyles(int selection)
{
    // Fill clears the list first, so the names from the constructor go and repeated calls do not
    // pile up entries.
    Fill(kLineStyleEntries, selection, kStyleNames);
}
