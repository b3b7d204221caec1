#pragma once
// Text style: the font description, its colour and point size; selected for
// text painting and written as the SVG font attributes.
//
// The created font is kept apart from the description, as the platform's
// font object is: the description is refreshed from it when the font is
// offered in the font dialog or assigned, the font is stored as it, and the
// setters re-create it from the description.

#include "platform/DC.h"
#include "platform/Font.h"
#include "platform/Object.h"

#include <string>

class TextAppender;

class kvFont : public CObject {
    DECLARE_SERIAL(kvFont)
public:
    kvFont();

    COLORREF GetColour() const { return m_colour; }
    void SetColour(COLORREF colour) { m_colour = colour; }
    int GetSize() const { return m_nSize; }
    void SetSize(int points) { m_nSize = points; }

    bool IsBold() const { return m_logFont.lfWeight >= FW_BOLD; }
    bool IsItalic() const { return m_logFont.lfItalic != 0; }
    bool IsUnderline() const { return m_logFont.lfUnderline != 0; }
    bool IsStrikeOut() const { return m_logFont.lfStrikeOut != 0; }
    void SetBold(bool bold);
    void SetItalic(bool italic);
    void SetUnderline(bool underline);

    // The description (used for SVG) and the created font (used to paint).
    const LOGFONT& GetLogFont() const { return m_logFont; }
    void SetLogFont(const LOGFONT& font) { m_logFont = font; }
    const LOGFONT& GetCreatedFont() const { return m_created; }
    void RefreshDescription() { m_logFont = m_created; }

    void Recreate() { m_created = m_logFont; }
    bool PickFont();
    void Assign(const kvFont& other);

    std::string GetSvgColour() const;
    std::string GetSvgStyle() const;
    void AppendSvgStyle(TextAppender& out) const;
    // The stored description is the created font's.
    void Store(CArchive& ar) const override;
    void Load(CArchive& ar) override;

private:
    void LoadBody(CArchive& ar);

    LOGFONT m_logFont;
    LOGFONT m_created;
    COLORREF m_colour { 0 };
    int m_nSize { 11 };
};

// The font dialog, installed by the application: edits the description in
// place with the point size in tenths and the colour; true on OK.
using FontPicker = bool (*)(LOGFONT& font, int& tenthsOfPoint, COLORREF& colour);
void SetFontPicker(FontPicker picker);
