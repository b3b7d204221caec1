/*
 * Turns a requested face, weight and slant into a font handle embedded in the PDF.
 * CPdfFonts::FontFor first looks in a cache keyed by the request; on a miss, FindTrueTypeFile asks
 * fontconfig for candidates and Load hands the chosen file to libharu. Load keeps a second cache
 * keyed by file, so different requests that end at the same file share one handle. Failed loads
 * are cached there as null, which sends FontFor to its sans-serif fallback.
 */
#include "app/picture/PdfFonts.h"

#include "app/picture/HpdfDocument.h"
#include "platform/Translation.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSet = std::unique_ptr<FcFontSet, FontSetDeleter>;

// libharu reads TrueType outlines only (no CFF), from .ttf and .ttc files.
bool IsLoadableTrueType(FcPattern* font, std::string_view file)
{
    FcChar8* format = nullptr;
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch
        || std::string_view(reinterpret_cast<const char*>(format)) != "TrueType")
        return false;
    // The tail must be given in lower case, since only the path's letters are folded: "A.TTF"
    // matches ".ttf". The size test comes first so that the backward comparison cannot run past
    // the start of a short path.
    const auto endsWith = [file](std::string_view tail) {
        return file.size() >= tail.size()
            && std::equal(tail.rbegin(), tail.rend(), file.rbegin(),
                          [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b); });
    };
    return endsWith(".ttf") || endsWith(".ttc");
}

} // namespace

std::optional<FontFile> FindTrueTypeFile(std::string_view face, int weight, bool italic)
{
    if (!FcInit())
        return std::nullopt;
    Pattern pattern(FcPatternCreate());
    const std::string family(face.empty() ? std::string_view("Arial") : face);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Weight 0 counts as FW_NORMAL, and the rest is held to 1..1000, so 1200 becomes 1000.
    // Fontconfig has a weight scale of its own, hence the conversion on the next line.
    const int openTypeWeight = std::clamp(weight == 0 ? FW_NORMAL : weight, 1, 1000);
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(openTypeWeight));
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    // The fonts in order of fit: the first TrueType one is the match
    // (usually the very first; a face only found as CFF gives way).
    FcResult result = FcResultNoMatch;
    // FcFalse keeps fonts that add no new characters in the list; trimming could drop the TrueType
    // file sought here.
    const FontSet fonts(FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
    if (!fonts)
        return std::nullopt;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcChar8* file = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        const std::string_view path(reinterpret_cast<const char*>(file));
        if (!IsLoadableTrueType(font, path))
            continue;
        int index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        // The path is copied because file points into the font set, which is freed on return.
        return FontFile { std::string(path), index };
    }
    return std::nullopt;
}

HPDF_Font CPdfFonts::Load(const FontFile& file)
{
    if (const auto it = m_byFile.find(file); it != m_byFile.end())
        return it->second;
    HPDF_Doc doc = m_document.Handle();
    const bool collection = file.path.size() > 4 && (file.path.ends_with(".ttc") || file.path.ends_with(".TTC"));
    const char* name = collection
        ? HPDF_LoadTTFontFromFile2(doc, file.path.c_str(), static_cast<HPDF_UINT>(file.index), HPDF_TRUE)
        : HPDF_LoadTTFontFromFile(doc, file.path.c_str(), HPDF_TRUE);
    HPDF_Font font = name ? HPDF_GetFont(doc, name, "UTF-8") : nullptr;
    // A font that cannot be embedded (its licence forbids it, or its tables
    // are damaged) is remembered as such, and the next choice is tried.
    if (m_document.TakeFailure())
        font = nullptr;
    // A null is stored too, so a file that failed is not loaded again.
    m_byFile.emplace(file, font);
    return font;
}

HPDF_Font CPdfFonts::FontFor(const LOGFONT& logFont)
{
    const bool italic = logFont.lfItalic != 0;
    const int weight = logFont.lfWeight;
    auto key = std::make_tuple(std::string(logFont.FaceName()), weight, italic);
    if (const auto it = m_byDescription.find(key); it != m_byDescription.end())
        return it->second;
    HPDF_Font font = nullptr;
    if (const std::optional<FontFile> file = FindTrueTypeFile(logFont.FaceName(), weight, italic))
        font = Load(*file);
    // If the fallback resolves to the file that just failed, Load returns its cached null and the
    // exception follows.
    if (!font)
        if (const std::optional<FontFile> fallback = FindTrueTypeFile("sans-serif", FW_NORMAL, false))
            font = Load(*fallback);
    if (!font)
        throw std::runtime_error(FormatText(
            Translate("CommandLine",
                      QT_TRANSLATE_NOOP("CommandLine", "no TrueType font could be embedded in the PDF for the font \"%1\"")),
            { std::get<0>(key) }));
    // Stored under the requested face even when the fallback was used, so the next such request
    // skips both searches.
    m_byDescription.emplace(std::move(key), font);
    return font;
}
