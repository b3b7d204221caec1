#pragma once
// What every property dialog shares: control ids as object names, sizes in
// dialog units, the OK / Cancel row, reading numbers out of edit boxes with
// the validation messages, and the colour dialog.

#include "platform/Geometry.h"

#include <QSize>
#include <QString>

class QAbstractButton;
class QBoxLayout;
class QIcon;
class QDialog;
class QFont;
class QLineEdit;
class QWidget;

// Control ids of the dialog buttons.
enum : int { IDOK = 1, IDCANCEL = 2 };

// Dialog units of a font: a horizontal unit is a quarter of the average
// character width, a vertical unit an eighth of the font height, so a layout
// given in them keeps its proportions whatever the font.
struct DialogUnits {
    int baseX { 4 };
    int baseY { 8 };

    static DialogUnits Of(const QFont& font);
    int ToPixelsX(int units) const { return units * baseX / 4; }
    int ToPixelsY(int units) const { return units * baseY / 8; }
    QSize ToPixels(int width, int height) const { return { ToPixelsX(width), ToPixelsY(height) }; }
};

// Tests and accessibility find a control by its id.
void SetControlId(QWidget* control, int id);
template <typename Widget>
Widget* WithId(Widget* control, int id)
{
    SetControlId(control, id);
    return control;
}

// Gives the dialog its caption and its size in dialog units of its own font
// (grown to what its layout needs where the font asks for more), fixed as a
// dialog resource is.
void SetUpDialogFrame(QDialog& dialog, const QString& caption, int widthUnits, int heightUnits);

// Adds OK (id 1, the default button, accepting) and, unless withCancel is
// false, Cancel (id 2, rejecting) to the layout; returns the OK button. The
// caller connects OK when it checks the values first.
QAbstractButton* AddOkCancel(QBoxLayout& layout, QDialog& dialog, bool withCancel = true);
// OK and Cancel on a row of their own at the right, added to layout.
QAbstractButton* AddOkCancelRow(QBoxLayout& layout, QDialog& dialog);

// Reading edit boxes as the dialogs' data exchange does: a value that does
// not parse (or lies outside the range) shows the message, puts the focus
// back into the box and returns false.
bool ReadInteger(QLineEdit* edit, int& value);
bool ReadIntegerInRange(QLineEdit* edit, int minimum, int maximum, int& value);
bool ReadNumber(QLineEdit* edit, double& value);
// A floating-point number with up to 15 significant digits.
QString FormatNumber(double value);
// The warning the data exchange shows; the focus goes to control.
void ShowValidationMessage(QWidget* control, const QString& text);

// The colour dialog opened on colour (RGB-init, any colour); the choice
// comes back in colour on OK.
bool ChooseColour(QWidget* parent, COLORREF& colour);

// A swatch of colour: a small filled box with a dark edge.
QIcon ColourSwatch(COLORREF colour);
// The buttons that choose a colour show the current one as a swatch, and
// name it ("#RRGGBB") for screen readers.
void ShowColourOn(QAbstractButton* button, COLORREF colour);
// The swatch size on the buttons.
inline constexpr QSize kSwatchSize { 24, 12 };
