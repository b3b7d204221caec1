#pragma once
// The TrueType fonts a PDF embeds for a drawing's texts: each LOGFONT is
// matched through fontconfig to a font file (face, weight, italic), the
// same way Qt finds the font it measures with, and each file is loaded
// into the document once, for UTF-8 text.

#include "platform/Font.h"

#include <hpdf.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

class CHpdfDocument;

// A font file and its face's index in it (files of several faces).
struct FontFile {
    std::string path;
    int index { 0 };
    friend auto operator<=>(const FontFile&, const FontFile&) = default;
};

// The best TrueType file fontconfig has for the face (empty: "Arial", as
// the screen's), weight and slant; none when there is no TrueType font at all.
std::optional<FontFile> FindTrueTypeFile(std::string_view face, int weight, bool italic);

class CPdfFonts {
public:
    explicit CPdfFonts(CHpdfDocument& document) : m_document(document) { }

    // The embedded font for font's face, weight and slant. A file libharu
    // cannot embed gives way to the default sans serif's; throws
    // std::runtime_error when not even that can be embedded.
    HPDF_Font FontFor(const LOGFONT& font);

private:
    HPDF_Font Load(const FontFile& file);

    CHpdfDocument& m_document;
    // By face, weight and slant; and by file.
    std::map<std::tuple<std::string, int, bool>, HPDF_Font> m_byDescription;
    std::map<FontFile, HPDF_Font> m_byFile;
};
