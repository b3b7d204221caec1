/*
 * Keeps two font descriptions in step, m_logFont for editing and SVG text, m_created for storing,
 * with colour and point size beside them. The setters change m_logFont and then copy it whole over
 * m_created; Assign and PickFont start from a created font instead. The size in the SVG text is
 * m_nSize, not the height inside either description. Load reads into m_logFont and recreates the
 * font last.
 */
#include "model/kvFont.h"

#include "model/Diagnostics.h"
#include "model/kvColour.h"
#include "platform/Archive.h"
#include "platform/Format.h"
#include "platform/TextEncoding.h"

IMPLEMENT_SERIAL(kvFont, CObject, 4, true)

namespace {
FontPicker g_fontPicker = nullptr;
}

void SetFontPicker(FontPicker picker)
{
    g_fontPicker = picker;
}

// CreatePointFont takes tenths of a point, so 110 is the 11 points m_nSize starts with.
kvFont::kvFont() : m_created(CreatePointFont(110, "Arial"))
{
    m_logFont.SetFaceName("Arial");
}

void kvFont::SetBold(bool bold)
{
    m_logFont.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    Recreate();
}

void kvFont::SetItalic(bool italic)
{
    m_logFont.lfItalic = italic ? 1 : 0;
    Recreate();
}

void kvFont::SetUnderline(bool underline)
{
    m_logFont.lfUnderline = underline ? 1 : 0;
    Recreate();
}

bool kvFont::PickFont()
{
    // This runs before the picker is checked, so m_logFont is overwritten from the created font
    // even when the method returns false.
    RefreshDescription();
    if (!g_fontPicker)
        return false;
    // The picker edits copies, so a cancelled dialog changes neither colour nor size.
    LOGFONT edited = m_logFont;
    int tenths = m_nSize * 10;
    COLORREF colour = m_colour;
    if (!g_fontPicker(edited, tenths, colour))
        return false;
    m_logFont = edited;
    Recreate();
    m_colour = colour;
    // Whole points only: 105 tenths become 10.
    m_nSize = tenths / 10;
    return true;
}

void kvFont::Assign(const kvFont& other)
{
    // Taken from the other font's created description: an edit made there with SetLogFont but not
    // yet recreated is not carried over.
    m_logFont = other.m_created;
    m_colour = other.m_colour;
    m_nSize = other.m_nSize;
    Recreate();
}

std::string kvFont::GetSvgColour() const
{
    return AppendedText([this](TextAppender& text) { text.End(AppendSvgColour(text.Run(), m_colour, false)); });
}

void kvFont::AppendSvgStyle(TextAppender& out) const
{
    out << "font-family='";
    // Face names from Windows files are in its 8-bit code page; the stored
    // bytes are kept, the SVG text gets them as UTF-8.
    const std::string_view face = m_logFont.FaceName();
    if (IsValidUtf8(face))
        AppendXmlEscaped(out, face);
    else
        AppendXmlEscaped(out, Cp1252ToUtf8(face));
    TextRun run = out.Run();
    run << (m_logFont.lfItalic ? "' font-style='italic' font-weight='" : "' font-style='normal' font-weight='");
    run.Int(m_logFont.lfWeight) << "' font-size='";
    run.Int(m_nSize) << "pt' text-decoration='";
    // The two flags add up: both give "underline line-through", strike-out alone gives "
    // line-through" with its leading blank, neither gives "none".
    if (m_logFont.lfUnderline)
        run << "underline";
    if (m_logFont.lfStrikeOut)
        run << " line-through";
    if (!m_logFont.lfUnderline && !m_logFont.lfStrikeOut)
        run << "none";
    run << "' stroke='none' fill='#";
    // No hash is asked for here because the text above already ends with one.
    run = AppendSvgColour(run, m_colour, false);
    out.End(run << "' ");
}

std::string kvFont::GetSvgStyle() const
{
    return AppendedText([this](TextAppender& out) { AppendSvgStyle(out); });
}

void kvFont::Store(CArchive& ar) const
{
    ar.SerializeClass(RUNTIME_CLASS(kvFont));
    const LOGFONT& f = m_created;
    ar << m_colour;
    ar << f.lfCharSet << f.lfClipPrecision << f.lfEscapement << f.lfHeight << f.lfItalic << f.lfOrientation
       << f.lfOutPrecision << f.lfPitchAndFamily << f.lfQuality << f.lfStrikeOut << f.lfUnderline << f.lfWeight
       << f.lfWidth;
    ar << static_cast<std::int32_t>(m_nSize);
    // The whole array is written, whatever the length of the name, because LoadBody reads back
    // exactly that many bytes.
    ar.Write(f.lfFaceName, sizeof f.lfFaceName);
}

void kvFont::Load(CArchive& ar)
{
    // A damaged font record is recorded and passed over: the object holding
    // the font reads on after it.
    try {
        LoadBody(ar);
    } catch (const CException& e) {
        Diagnostics::ReportException(e, "kvFont", 124);
    } catch (...) {
        Diagnostics::ReportError("Unhandled Exception", "kvFont", 124);
    }
}

void kvFont::LoadBody(CArchive& ar)
{
    ar.SerializeClass(RUNTIME_CLASS(kvFont));
    LOGFONT& f = m_logFont;
    std::int32_t size;
    ar >> m_colour;
    ar >> f.lfCharSet >> f.lfClipPrecision >> f.lfEscapement >> f.lfHeight >> f.lfItalic >> f.lfOrientation
        >> f.lfOutPrecision >> f.lfPitchAndFamily >> f.lfQuality >> f.lfStrikeOut >> f.lfUnderline >> f.lfWeight
        >> f.lfWidth;
    ar >> size;
    m_nSize = size;
    ar.ReadExact(f.lfFaceName, sizeof f.lfFaceName);
    // Reached only after a complete read: a record that breaks off leaves m_created as it was,
    // though m_logFont may hold some new fields.
    Recreate();
}
