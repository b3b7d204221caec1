/*
 * Answers colour and font questions by opening a modal dialog and writing the result back through
 * the caller's references. The values are converted to Qt's types before the dialog opens and back
 * once it is accepted, and a cancel returns false before any choice is written. The text, property
 * and animation questions are passed on to the editor's own dialogs, whose answer is returned
 * unchanged.
 */
#include "app/QtUserChoices.h"

#include "app/dialogs/Dialogs.h"
#include "model/kvFont.h"
#include "platform/TextEncoding.h"

#include <QCoreApplication>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

QColor ToQColor(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

COLORREF ToColorRef(const QColor& colour)
{
    // RGB takes three channels, so any alpha in the QColor is dropped.
    return RGB(colour.red(), colour.green(), colour.blue());
}

// The font dialog embedded in a dialog of our own, which adds the colour the
// text is drawn in (Qt's font dialog has no colour choice).
class CFontColourDlg : public QDialog {
public:
    CFontColourDlg(QWidget* parent, const QFont& font, QColor colour)
        : QDialog(parent), m_pFonts(new QFontDialog(font, this)), m_colour(colour)
    {
        setWindowTitle(QCoreApplication::translate("CFontDialog", "Font"));
        // The outer dialog supplies OK and Cancel, so the inner one shows none. A native font
        // dialog cannot be embedded as a child widget, hence Qt's own.
        m_pFonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
        // QFontDialog is a top-level window by default even with a parent; as a plain Qt::Widget
        // it takes its place in the layout below.
        m_pFonts->setWindowFlags(Qt::Widget);
        m_pFonts->setCurrentFont(font);

        m_pColourButton = new QPushButton(QCoreApplication::translate("CFontDialog", "&Color..."), this);
        connect(m_pColourButton, &QPushButton::clicked, this, [this] {
            const QColor chosen = QColorDialog::getColor(m_colour, this);
            // Cancelling the colour dialog gives an invalid colour, which leaves the earlier
            // choice and its swatch as they were.
            if (chosen.isValid()) {
                m_colour = chosen;
                ShowColour();
            }
        });
        // Shows the starting colour; the button must exist by now, as ShowColour sets its icon.
        ShowColour();

        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

        auto* bottom = new QHBoxLayout;
        bottom->addWidget(m_pColourButton);
        bottom->addStretch();
        bottom->addWidget(buttons);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_pFonts);
        layout->addLayout(bottom);
    }

    QFont SelectedFont() const { return m_pFonts->currentFont(); }
    QColor SelectedColour() const { return m_colour; }

private:
    void ShowColour()
    {
        QPixmap swatch(16, 16);
        swatch.fill(m_colour);
        m_pColourButton->setIcon(QIcon(swatch));
    }

    QFontDialog* m_pFonts;
    QPushButton* m_pColourButton { nullptr };
    QColor m_colour;
};

} // namespace

QWidget* DialogParent()
{
    // Null when no window of the application is active; a dialog then opens without a parent.
    return QApplication::activeWindow();
}

QFont QFontFromLogFont(const LOGFONT& font, int tenthsOfPoint)
{
    QFont result(QString::fromStdString(ToUtf8(std::string(font.FaceName()))));
    // The point size wins over lfHeight: 105 tenths give 10.5 points. Without one, lfHeight is
    // taken as pixels whatever its sign, and with both zero Qt's default size stays.
    if (tenthsOfPoint > 0)
        result.setPointSizeF(tenthsOfPoint / 10.0);
    else if (font.lfHeight != 0)
        result.setPixelSize(std::abs(font.lfHeight));
    // Weights share the 1-1000 scale; 0 asks for the normal one.
    const int weight = font.lfWeight <= 0 ? FW_NORMAL : std::min(font.lfWeight, 1000);
    result.setWeight(static_cast<QFont::Weight>(weight));
    result.setItalic(font.lfItalic != 0);
    result.setUnderline(font.lfUnderline != 0);
    result.setStrikeOut(font.lfStrikeOut != 0);
    return result;
}

LOGFONT LogFontFromQFont(const QFont& font, const LOGFONT& base, int* tenthsOfPoint)
{
    LOGFONT result = base;
    // A QFont sized in pixels reports a point size of -1, so its pixels are converted: 16 pixels
    // at 96 dpi are 12 points, or 120 tenths, which the lfHeight line turns back into -16.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / kLogPixelsY;
    const int tenths = static_cast<int>(std::lround(points * 10));
    // What the desktop's font dialog returns: the character height in
    // pixels of the 96-dpi screen, negative.
    result.lfHeight = -static_cast<std::int32_t>(std::lround(tenths * kLogPixelsY / 720.0));
    result.lfWeight = font.weight();
    result.lfItalic = font.italic() ? 1 : 0;
    result.lfUnderline = font.underline() ? 1 : 0;
    result.lfStrikeOut = font.strikeOut() ? 1 : 0;
    result.SetFaceName(font.family().toStdString());
    if (tenthsOfPoint)
        *tenthsOfPoint = tenths;
    return result;
}

bool PickFontWithDialog(QWidget* parent, LOGFONT& font, int& tenthsOfPoint, COLORREF& colour)
{
    CFontColourDlg dialog(parent, QFontFromLogFont(font, tenthsOfPoint), ToQColor(colour));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The old font serves as the base before it is overwritten, so the fields Qt does not carry
    // survive the edit.
    font = LogFontFromQFont(dialog.SelectedFont(), font, &tenthsOfPoint);
    colour = ToColorRef(dialog.SelectedColour());
    return true;
}

bool PickFontForModel(LOGFONT& font, int& tenthsOfPoint, COLORREF& colour)
{
    return PickFontWithDialog(nullptr, font, tenthsOfPoint, colour);
}

bool CQtUserChoices::PickColour(COLORREF& colour)
{
    const QColor chosen = QColorDialog::getColor(ToQColor(colour), DialogParent());
    if (!chosen.isValid())
        return false;
    colour = ToColorRef(chosen);
    return true;
}

bool CQtUserChoices::PickFont(kvFont& font)
{
    // As the style primitive's own PickFont: the dialog opens on the
    // created font, the size in tenths of a point.
    font.RefreshDescription();
    // The dialog works on copies, so a cancel writes none of its choices to the font.
    LOGFONT edited = font.GetLogFont();
    int tenths = font.GetSize() * 10;
    COLORREF colour = font.GetColour();
    if (!PickFontWithDialog(DialogParent(), edited, tenths, colour))
        return false;
    font.SetLogFont(edited);
    font.Recreate();
    font.SetColour(colour);
    font.SetSize(tenths / 10);
    return true;
}

bool CQtUserChoices::EditText(CSvgShapeText& text)
{
    return RunTextPropertiesDialog(DialogParent(), text);
}

bool CQtUserChoices::EditProperties(CSvgElement& element)
{
    return RunElementPropertiesDialog(DialogParent(), element);
}

bool CQtUserChoices::EditAnimations(CSvgAnimationList& animations)
{
    return RunEditAnimationsDialog(DialogParent(), animations);
}
