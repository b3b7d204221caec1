#pragma once
// The editing operations' questions answered with the desktop's dialogs:
// colours through QColorDialog, fonts through a font dialog with a colour
// choice (the description mapped to and from the LOGFONT fields); the
// property, text and animation questions through the editor's dialogs
// (app/dialogs).

#include "editing/UserChoices.h"
#include "platform/Font.h"

#include <QFont>

class QWidget;

class CQtUserChoices final : public CUserChoices {
public:
    bool PickColour(COLORREF& colour) override;
    bool PickFont(kvFont& font) override;
    bool EditText(CSvgShapeText& text) override;
    bool EditProperties(CSvgElement& element) override;
    bool EditAnimations(CSvgAnimationList& animations) override;
};

// The window the editing operations' dialogs belong to: the active one.
QWidget* DialogParent();

// A font description and its point size in tenths as a QFont, and back.
// Back keeps the fields Qt has no notion of (width, escapement, character
// set, precision, quality, pitch) from base.
QFont QFontFromLogFont(const LOGFONT& font, int tenthsOfPoint);
LOGFONT LogFontFromQFont(const QFont& font, const LOGFONT& base, int* tenthsOfPoint);

// The font dialog with its colour choice; true on OK with the three
// edited. A FontPicker for the style primitives (no parent).
bool PickFontWithDialog(QWidget* parent, LOGFONT& font, int& tenthsOfPoint, COLORREF& colour);
bool PickFontForModel(LOGFONT& font, int& tenthsOfPoint, COLORREF& colour);
