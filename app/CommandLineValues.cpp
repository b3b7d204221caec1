/*
 * Turns the text of option values into numbers, colours and areas, answering std::nullopt for a
 * text that does not fit completely. The parsers keep no state and print nothing, so the wording
 * of a refusal is left to the caller. ParseArea cuts its text at the colons and hands each piece
 * to ParseNumber, so both accept the same notation. ParseColour reads hexadecimal digits itself
 * and looks other texts up in a sorted table of names.
 */
#include "app/CommandLineValues.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace {

// One row of the name table. Names are stored in lower case and sorted by their bytes;
// ParseColour's binary search can miss rows that break either rule.
struct NamedColour {
    std::string_view name;
    COLORREF colour;
};

// The colour keywords of SVG, in alphabetical order.
constexpr NamedColour kSvgColours[] = {
    { "aliceblue", RGB(0xF0, 0xF8, 0xFF) },
    { "antiquewhite", RGB(0xFA, 0xEB, 0xD7) },
    { "aqua", RGB(0x00, 0xFF, 0xFF) },
    { "aquamarine", RGB(0x7F, 0xFF, 0xD4) },
    { "azure", RGB(0xF0, 0xFF, 0xFF) },
    { "beige", RGB(0xF5, 0xF5, 0xDC) },
    { "bisque", RGB(0xFF, 0xE4, 0xC4) },
    { "black", RGB(0x00, 0x00, 0x00) },
    { "blanchedalmond", RGB(0xFF, 0xEB, 0xCD) },
    { "blue", RGB(0x00, 0x00, 0xFF) },
    { "blueviolet", RGB(0x8A, 0x2B, 0xE2) },
    { "brown", RGB(0xA5, 0x2A, 0x2A) },
    { "burlywood", RGB(0xDE, 0xB8, 0x87) },
    { "cadetblue", RGB(0x5F, 0x9E, 0xA0) },
    { "chartreuse", RGB(0x7F, 0xFF, 0x00) },
    { "chocolate", RGB(0xD2, 0x69, 0x1E) },
    { "coral", RGB(0xFF, 0x7F, 0x50) },
    { "cornflowerblue", RGB(0x64, 0x95, 0xED) },
    { "cornsilk", RGB(0xFF, 0xF8, 0xDC) },
    { "crimson", RGB(0xDC, 0x14, 0x3C) },
    { "cyan", RGB(0x00, 0xFF, 0xFF) },
    { "darkblue", RGB(0x00, 0x00, 0x8B) },
    { "darkcyan", RGB(0x00, 0x8B, 0x8B) },
    { "darkgoldenrod", RGB(0xB8, 0x86, 0x0B) },
    { "darkgray", RGB(0xA9, 0xA9, 0xA9) },
    { "darkgreen", RGB(0x00, 0x64, 0x00) },
    { "darkgrey", RGB(0xA9, 0xA9, 0xA9) },
    { "darkkhaki", RGB(0xBD, 0xB7, 0x6B) },
    { "darkmagenta", RGB(0x8B, 0x00, 0x8B) },
    { "darkolivegreen", RGB(0x55, 0x6B, 0x2F) },
    { "darkorange", RGB(0xFF, 0x8C, 0x00) },
    { "darkorchid", RGB(0x99, 0x32, 0xCC) },
    { "darkred", RGB(0x8B, 0x00, 0x00) },
    { "darksalmon", RGB(0xE9, 0x96, 0x7A) },
    { "darkseagreen", RGB(0x8F, 0xBC, 0x8F) },
    { "darkslateblue", RGB(0x48, 0x3D, 0x8B) },
    { "darkslategray", RGB(0x2F, 0x4F, 0x4F) },
    { "darkslategrey", RGB(0x2F, 0x4F, 0x4F) },
    { "darkturquoise", RGB(0x00, 0xCE, 0xD1) },
    { "darkviolet", RGB(0x94, 0x00, 0xD3) },
    { "deeppink", RGB(0xFF, 0x14, 0x93) },
    { "deepskyblue", RGB(0x00, 0xBF, 0xFF) },
    { "dimgray", RGB(0x69, 0x69, 0x69) },
    { "dimgrey", RGB(0x69, 0x69, 0x69) },
    { "dodgerblue", RGB(0x1E, 0x90, 0xFF) },
    { "firebrick", RGB(0xB2, 0x22, 0x22) },
    { "floralwhite", RGB(0xFF, 0xFA, 0xF0) },
    { "forestgreen", RGB(0x22, 0x8B, 0x22) },
    { "fuchsia", RGB(0xFF, 0x00, 0xFF) },
    { "gainsboro", RGB(0xDC, 0xDC, 0xDC) },
    { "ghostwhite", RGB(0xF8, 0xF8, 0xFF) },
    { "gold", RGB(0xFF, 0xD7, 0x00) },
    { "goldenrod", RGB(0xDA, 0xA5, 0x20) },
    { "gray", RGB(0x80, 0x80, 0x80) },
    { "green", RGB(0x00, 0x80, 0x00) },
    { "greenyellow", RGB(0xAD, 0xFF, 0x2F) },
    { "grey", RGB(0x80, 0x80, 0x80) },
    { "honeydew", RGB(0xF0, 0xFF, 0xF0) },
    { "hotpink", RGB(0xFF, 0x69, 0xB4) },
    { "indianred", RGB(0xCD, 0x5C, 0x5C) },
    { "indigo", RGB(0x4B, 0x00, 0x82) },
    { "ivory", RGB(0xFF, 0xFF, 0xF0) },
    { "khaki", RGB(0xF0, 0xE6, 0x8C) },
    { "lavender", RGB(0xE6, 0xE6, 0xFA) },
    { "lavenderblush", RGB(0xFF, 0xF0, 0xF5) },
    { "lawngreen", RGB(0x7C, 0xFC, 0x00) },
    { "lemonchiffon", RGB(0xFF, 0xFA, 0xCD) },
    { "lightblue", RGB(0xAD, 0xD8, 0xE6) },
    { "lightcoral", RGB(0xF0, 0x80, 0x80) },
    { "lightcyan", RGB(0xE0, 0xFF, 0xFF) },
    { "lightgoldenrodyellow", RGB(0xFA, 0xFA, 0xD2) },
    { "lightgray", RGB(0xD3, 0xD3, 0xD3) },
    { "lightgreen", RGB(0x90, 0xEE, 0x90) },
    { "lightgrey", RGB(0xD3, 0xD3, 0xD3) },
    { "lightpink", RGB(0xFF, 0xB6, 0xC1) },
    { "lightsalmon", RGB(0xFF, 0xA0, 0x7A) },
    { "lightseagreen", RGB(0x20, 0xB2, 0xAA) },
    { "lightskyblue", RGB(0x87, 0xCE, 0xFA) },
    { "lightslategray", RGB(0x77, 0x88, 0x99) },
    { "lightslategrey", RGB(0x77, 0x88, 0x99) },
    { "lightsteelblue", RGB(0xB0, 0xC4, 0xDE) },
    { "lightyellow", RGB(0xFF, 0xFF, 0xE0) },
    { "lime", RGB(0x00, 0xFF, 0x00) },
    { "limegreen", RGB(0x32, 0xCD, 0x32) },
    { "linen", RGB(0xFA, 0xF0, 0xE6) },
    { "magenta", RGB(0xFF, 0x00, 0xFF) },
    { "maroon", RGB(0x80, 0x00, 0x00) },
    { "mediumaquamarine", RGB(0x66, 0xCD, 0xAA) },
    { "mediumblue", RGB(0x00, 0x00, 0xCD) },
    { "mediumorchid", RGB(0xBA, 0x55, 0xD3) },
    { "mediumpurple", RGB(0x93, 0x70, 0xDB) },
    { "mediumseagreen", RGB(0x3C, 0xB3, 0x71) },
    { "mediumslateblue", RGB(0x7B, 0x68, 0xEE) },
    { "mediumspringgreen", RGB(0x00, 0xFA, 0x9A) },
    { "mediumturquoise", RGB(0x48, 0xD1, 0xCC) },
    { "mediumvioletred", RGB(0xC7, 0x15, 0x85) },
    { "midnightblue", RGB(0x19, 0x19, 0x70) },
    { "mintcream", RGB(0xF5, 0xFF, 0xFA) },
    { "mistyrose", RGB(0xFF, 0xE4, 0xE1) },
    { "moccasin", RGB(0xFF, 0xE4, 0xB5) },
    { "navajowhite", RGB(0xFF, 0xDE, 0xAD) },
    { "navy", RGB(0x00, 0x00, 0x80) },
    { "oldlace", RGB(0xFD, 0xF5, 0xE6) },
    { "olive", RGB(0x80, 0x80, 0x00) },
    { "olivedrab", RGB(0x6B, 0x8E, 0x23) },
    { "orange", RGB(0xFF, 0xA5, 0x00) },
    { "orangered", RGB(0xFF, 0x45, 0x00) },
    { "orchid", RGB(0xDA, 0x70, 0xD6) },
    { "palegoldenrod", RGB(0xEE, 0xE8, 0xAA) },
    { "palegreen", RGB(0x98, 0xFB, 0x98) },
    { "paleturquoise", RGB(0xAF, 0xEE, 0xEE) },
    { "palevioletred", RGB(0xDB, 0x70, 0x93) },
    { "papayawhip", RGB(0xFF, 0xEF, 0xD5) },
    { "peachpuff", RGB(0xFF, 0xDA, 0xB9) },
    { "peru", RGB(0xCD, 0x85, 0x3F) },
    { "pink", RGB(0xFF, 0xC0, 0xCB) },
    { "plum", RGB(0xDD, 0xA0, 0xDD) },
    { "powderblue", RGB(0xB0, 0xE0, 0xE6) },
    { "purple", RGB(0x80, 0x00, 0x80) },
    { "red", RGB(0xFF, 0x00, 0x00) },
    { "rosybrown", RGB(0xBC, 0x8F, 0x8F) },
    { "royalblue", RGB(0x41, 0x69, 0xE1) },
    { "saddlebrown", RGB(0x8B, 0x45, 0x13) },
    { "salmon", RGB(0xFA, 0x80, 0x72) },
    { "sandybrown", RGB(0xF4, 0xA4, 0x60) },
    { "seagreen", RGB(0x2E, 0x8B, 0x57) },
    { "seashell", RGB(0xFF, 0xF5, 0xEE) },
    { "sienna", RGB(0xA0, 0x52, 0x2D) },
    { "silver", RGB(0xC0, 0xC0, 0xC0) },
    { "skyblue", RGB(0x87, 0xCE, 0xEB) },
    { "slateblue", RGB(0x6A, 0x5A, 0xCD) },
    { "slategray", RGB(0x70, 0x80, 0x90) },
    { "slategrey", RGB(0x70, 0x80, 0x90) },
    { "snow", RGB(0xFF, 0xFA, 0xFA) },
    { "springgreen", RGB(0x00, 0xFF, 0x7F) },
    { "steelblue", RGB(0x46, 0x82, 0xB4) },
    { "tan", RGB(0xD2, 0xB4, 0x8C) },
    { "teal", RGB(0x00, 0x80, 0x80) },
    { "thistle", RGB(0xD8, 0xBF, 0xD8) },
    { "tomato", RGB(0xFF, 0x63, 0x47) },
    { "turquoise", RGB(0x40, 0xE0, 0xD0) },
    { "violet", RGB(0xEE, 0x82, 0xEE) },
    { "wheat", RGB(0xF5, 0xDE, 0xB3) },
    { "white", RGB(0xFF, 0xFF, 0xFF) },
    { "whitesmoke", RGB(0xF5, 0xF5, 0xF5) },
    { "yellow", RGB(0xFF, 0xFF, 0x00) },
    { "yellowgreen", RGB(0x9A, 0xCD, 0x32) },
};

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // The parameter is unsigned char because std::tolower is undefined for most negative values,
    // which bytes above 127 become where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Gives the digit's value from 0 to 15, or -1 for another character, which ParseColour takes as a
// refusal.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<double> ParseNumber(std::string_view text)
{
    double value = 0;
    const char* end = text.data() + text.size();
    // from_chars ignores the locale, so the decimal point is a dot everywhere. It skips no leading
    // blanks and takes no plus sign; an exponent, as in 1e3, is accepted.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Reading must stop exactly at the end, so "96dpi", which yields 96 and stops at the d, is
    // refused. from_chars also reads "inf" and "nan"; isfinite keeps those out.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Both bounds are included. With 1 and 32767, "32767" passes while "0" and "32768" are refused.
std::optional<int> ParseWholeNumber(std::string_view text, int low, int high)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // A value too large for int arrives as an error rather than wrapped round, and "4.5" fails
    // because reading stops at the dot.
    if (text.empty() || error != std::errc() || stop != end || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<COLORREF> ParseColour(std::string_view text)
{
    if (!text.empty() && text[0] == '#') {
        const std::string_view digits = text.substr(1);
        // Other lengths are refused, a bare # among them. Checking the length first also keeps the
        // loop below within the six places of d.
        if (digits.size() != 3 && digits.size() != 6)
            return std::nullopt;
        std::array<int, 6> d {};
        for (std::size_t i = 0; i < digits.size(); ++i) {
            d[i] = HexDigit(digits[i]);
            if (d[i] < 0)
                return std::nullopt;
        }
        // A single digit stands for itself twice, and 17 is 16 + 1: #F80 has the digits 15, 8 and
        // 0, giving 255, 136 and 0, the same as #FF8800.
        if (digits.size() == 3)
            return RGB(d[0] * 17, d[1] * 17, d[2] * 17);
        // Each pair is the high digit times 16 plus the low one: #1E90FF gives 1 * 16 + 14 = 30, 9
        // * 16 + 0 = 144 and 15 * 16 + 15 = 255.
        return RGB(d[0] * 16 + d[1], d[2] * 16 + d[3], d[4] * 16 + d[5]);
    }
    const std::string name = Lower(text);
    const auto it = std::lower_bound(std::begin(kSvgColours), std::end(kSvgColours), name,
                                     [](const NamedColour& c, const std::string& n) { return c.name < n; });
    // lower_bound gives the first name not less than the one sought, so an unknown name can still
    // land on a row: "whit" stops at white. Comparing the names refuses it, and the end is tested
    // first because it must not be dereferenced.
    if (it == std::end(kSvgColours) || it->name != name)
        return std::nullopt;
    return it->colour;
}

std::optional<ExportArea> ParseArea(std::string_view text)
{
    // Coordinates beyond this are no part of any drawing.
    constexpr double kFarthest = 1e6;
    std::array<double, 4> v {};
    std::size_t start = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        // The first three numbers end at a colon, the fourth at the end of the text. A fifth
        // number therefore stays in the last piece, and ParseNumber refuses "1:5" as it refuses an
        // empty piece.
        const std::size_t colon = i + 1 < v.size() ? text.find(':', start) : text.size();
        if (colon == std::string_view::npos)
            return std::nullopt;
        const std::optional<double> number = ParseNumber(text.substr(start, colon - start));
        // The limit itself is allowed, on either side of zero.
        if (!number || std::abs(*number) > kFarthest)
            return std::nullopt;
        v[i] = *number;
        // Steps over the colon. After the fourth number this lies past the end of the text, but
        // the loop ends before it is used.
        start = colon + 1;
    }
    // 0:0:100:50 passes, while 10:0:10:50 has no width and is refused. Corners given the wrong way
    // round, as in 100:0:0:50, are refused too, not swapped.
    if (!(v[0] < v[2]) || !(v[1] < v[3]))
        return std::nullopt;
    return ExportArea { v[0], v[1], v[2], v[3] };
}
