/*
 * Gives the dialogs their common parts: pixel sizes derived from the font, the OK and Cancel
 * buttons, checked input and colour buttons. The read functions build on each other, from parsing
 * through the message to the range check, and change the caller's variable only on success. A
 * dialog can therefore stop at the first one that returns false, with the message already shown.
 */
#include "app/dialogs/DialogSupport.h"

#include "platform/qt/QtDCConvert.h"

#include <QCoreApplication>
#include <QBoxLayout>
#include <QColorDialog>
#include <QDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QIcon>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include <cmath>

DialogUnits DialogUnits::Of(const QFont& font)
{
    // The average width as the platform takes it: the 52 letters, rounded.
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    DialogUnits units;
    // Halves the width of an upper and lower case pair, rounding up. If the 52 letters take 338
    // pixels, 338 / 26 is 13 and (13 + 1) / 2 gives 7. The lower limit of 1 keeps sizes from
    // collapsing to zero.
    units.baseX = std::max(1, (letters / 26 + 1) / 2);
    units.baseY = std::max(1, metrics.height());
    return units;
}

void SetControlId(QWidget* control, int id)
{
    control->setObjectName(QString::number(id));
}

void SetUpDialogFrame(QDialog& dialog, const QString& caption, int widthUnits, int heightUnits)
{
    dialog.setWindowTitle(caption);
    const QSize size = DialogUnits::Of(dialog.font()).ToPixels(widthUnits, heightUnits);
    // Call this after the layout is filled, or the minimum size hint misses its controls. With
    // bases 7 and 16, 328 x 127 units are 574 x 254 pixels before any growth.
    dialog.setFixedSize(size.expandedTo(dialog.minimumSizeHint()));
}

QAbstractButton* AddOkCancel(QBoxLayout& layout, QDialog& dialog, bool withCancel)
{
    auto* ok = WithId(new QPushButton(QCoreApplication::translate("Dialogs", "OK"), &dialog), IDOK);
    ok->setDefault(true);
    layout.addWidget(ok);
    if (withCancel) {
        auto* cancel = WithId(new QPushButton(QCoreApplication::translate("Dialogs", "Cancel"), &dialog), IDCANCEL);
        cancel->setAutoDefault(false);
        QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
        layout.addWidget(cancel);
    }
    // Nothing is connected to OK here, so the button closes the dialog only once the caller
    // connects it.
    return ok;
}

QAbstractButton* AddOkCancelRow(QBoxLayout& layout, QDialog& dialog)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    QAbstractButton* ok = AddOkCancel(*row, dialog);
    layout.addLayout(row);
    return ok;
}

void ShowValidationMessage(QWidget* control, const QString& text)
{
    // The box blocks until it is closed, so the focus is moved afterwards. Selecting the text lets
    // the next keystroke replace the bad value.
    QMessageBox::warning(control ? control->window() : nullptr, QStringLiteral("DraVik"), text);
    if (control) {
        control->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->selectAll();
    }
}

namespace {

// An integer in the box, blanks around it allowed, within int32.
bool ParseInteger(const QLineEdit* edit, int& value)
{
    bool ok = false;
    // Fails on empty text, on "12.5" and on 2147483648, which is one above the largest int.
    const int parsed = edit->text().trimmed().toInt(&ok, 10);
    if (ok)
        value = parsed;
    return ok;
}

} // namespace

bool ReadInteger(QLineEdit* edit, int& value)
{
    if (ParseInteger(edit, value))
        return true;
    ShowValidationMessage(edit, QCoreApplication::translate("Dialogs", "Please enter an integer."));
    return false;
}

bool ReadIntegerInRange(QLineEdit* edit, int minimum, int maximum, int& value)
{
    // Parsed into a local first, so a number outside the range never reaches value. Both bounds
    // are allowed: with 1 to 100, 100 passes and 101 does not.
    int parsed = 0;
    if (!ReadInteger(edit, parsed))
        return false;
    if (parsed < minimum || parsed > maximum) {
        ShowValidationMessage(
            edit, QCoreApplication::translate("Dialogs", "Please enter an integer between %1 and %2.").arg(minimum).arg(maximum));
        return false;
    }
    value = parsed;
    return true;
}

bool ReadNumber(QLineEdit* edit, double& value)
{
    // Infinities and not-a-number would end up as text like "inf" in the
    // SVG times, so they count as no number.
    bool ok = false;
    const double parsed = edit->text().trimmed().toDouble(&ok);
    if (ok && std::isfinite(parsed)) {
        value = parsed;
        return true;
    }
    ShowValidationMessage(edit, QCoreApplication::translate("Dialogs", "Please enter a number."));
    return false;
}

QString FormatNumber(double value)
{
    // Fifteen digits hide binary rounding noise: 0.1 + 0.2 gives "0.3", where 17 digits would show
    // the error.
    return QString::number(value, 'g', 15);
}

bool ChooseColour(QWidget* parent, COLORREF& colour)
{
    // The dialog the editor's colour commands open, here on top of the
    // property dialog.
    const QColor chosen = QColorDialog::getColor(ToQColor(colour), parent);
    // Cancel yields an invalid colour, and the caller's colour then stays as it was.
    if (!chosen.isValid())
        return false;
    colour = RGB(chosen.red(), chosen.green(), chosen.blue());
    return true;
}

QIcon ColourSwatch(COLORREF colour)
{
    QPixmap swatch(kSwatchSize);
    swatch.fill(ToQColor(colour));
    QPainter painter(&swatch);
    painter.setPen(QColor(64, 64, 64));
    // A one-pixel outline covers one pixel more than the rectangle's size, so 23 x 11 is what fits
    // the 24 x 12 swatch; without it the right and bottom edges would be cut off.
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    return QIcon(swatch);
}

void ShowColourOn(QAbstractButton* button, COLORREF colour)
{
    button->setIcon(ColourSwatch(colour));
    button->setIconSize(kSwatchSize);
    button->setAccessibleDescription(ToQColor(colour).name(QColor::HexRgb).toUpper());
}
