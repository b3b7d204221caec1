#pragma once
// The questions the editing operations ask the user. The application answers
// them with its dialogs; tests answer them from a script. Each returns true
// when the user chose OK, and then has changed what it was given; on false
// (Cancel) it leaves everything as it was. The dialogs belong to whatever
// window the application decides (the active one).

#include "platform/Geometry.h"

class CSvgAnimationList;
class CSvgElement;
class CSvgShapeText;
class kvFont;

class CUserChoices {
public:
    virtual ~CUserChoices() = default;

    // The colour dialog, opened on colour; the choice comes back in it.
    virtual bool PickColour(COLORREF& colour) = 0;
    // The font dialog on font (description, size and colour).
    virtual bool PickFont(kvFont& font) = 0;
    // The Text Properties dialog on a text shape: its text, justification,
    // vertical alignment and (through its Font button) its font.
    virtual bool EditText(CSvgShapeText& text) = 0;
    // The property dialog of the element's kind.
    virtual bool EditProperties(CSvgElement& element) = 0;
    // The Edit Animations dialog, which edits the list directly.
    virtual bool EditAnimations(CSvgAnimationList& animations) = 0;
};
