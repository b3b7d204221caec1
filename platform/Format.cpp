#include "platform/Format.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

void AppendV(std::string& out, const char* format, va_list args)
{
    char small[256];
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0)
        return;
    if (static_cast<std::size_t>(n) < sizeof small) {
        out.append(small, static_cast<std::size_t>(n));
        return;
    }
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(n) + 1);
    std::vsnprintf(out.data() + start, static_cast<std::size_t>(n) + 1, format, args);
    out.resize(start + static_cast<std::size_t>(n));
}

} // namespace

void AppendFormat(std::string& out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    AppendV(out, format, args);
    va_end(args);
}

std::string Format(const char* format, ...)
{
    std::string out;
    va_list args;
    va_start(args, format);
    AppendV(out, format, args);
    va_end(args);
    return out;
}

namespace {

// printf's "%.*f" digits of v when they follow from the scaled value alone:
// v * 10^precision is within half an ulp of the exact product, so when it
// lies clearly off a rounding tie, rounding it rounds the exact value the
// same way. Returns the end of the text, or null where that does not hold
// (ties, large or odd values), for the exact conversion to decide.
// The digits of the scaled value with the point before the last precision
// of them; a constant precision makes the divisions multiplications.
template <int precision> char* WriteScaled(char* p, std::uint32_t digits)
{
    constexpr std::uint32_t unit = [] {
        std::uint32_t u = 1;
        for (int i = 0; i < precision; ++i)
            u *= 10;
        return u;
    }();
    // The buffers hold at least a dozen bytes past p, as WriteSmall needs.
    const std::uint32_t whole = digits / unit;
    if (whole < 10000)
        p += text_detail::WriteSmall(p, whole);
    else
        p = std::to_chars(p, p + 12, whole).ptr;
    if constexpr (precision > 0) {
        *p++ = '.';
        digits %= unit;
        for (int i = precision - 1; i >= 0; --i, digits /= 10)
            p[i] = static_cast<char>('0' + digits % 10);
        p += precision;
    }
    return p;
}

char* FixedFast(char* p, double v, int precision)
{
    static constexpr double kPowers[] = { 1, 10, 100, 1e3, 1e4, 1e5, 1e6 };
    if (precision < 0 || precision > 6)
        return nullptr;
    const double scaled = std::fabs(v) * kPowers[precision];
    if (!(scaled < 1e9))
        return nullptr; // also not a number
    // Truncation is the floor here (0 <= scaled < 1e9), without a call.
    const double whole = static_cast<double>(static_cast<std::uint32_t>(scaled));
    if (std::fabs(scaled - whole - 0.5) < 1e-6)
        return nullptr;
    const auto digits = static_cast<std::uint32_t>(scaled - whole > 0.5 ? whole + 1 : whole);
    if (std::signbit(v))
        *p++ = '-';
    switch (precision) {
    case 0: return WriteScaled<0>(p, digits);
    case 1: return WriteScaled<1>(p, digits);
    case 2: return WriteScaled<2>(p, digits);
    case 3: return WriteScaled<3>(p, digits);
    case 4: return WriteScaled<4>(p, digits);
    case 5: return WriteScaled<5>(p, digits);
    default: return WriteScaled<6>(p, digits);
    }
}

} // namespace

void AppendFixed(TextAppender& out, double v, int width, int precision)
{
    // The usual value, a few digits (FixedFast writes at most 18), in a
    // narrow field goes in one run.
    char digits[32];
    if (const char* end = FixedFast(digits, v, precision)) {
        const auto length = static_cast<std::size_t>(end - digits);
        if (width <= 32) {
            TextRun run = out.Run();
            for (auto padded = length; padded < static_cast<std::size_t>(width); ++padded)
                run << ' ';
            out.End(run.Padded(digits, length));
            return;
        }
        for (auto padded = length; padded < static_cast<std::size_t>(width); ++padded)
            out << ' ';
        out << std::string_view(digits, length);
        return;
    }
    char buf[400];
    // to_chars with a precision gives exactly printf's digits, rounding
    // included; only the padding to the width is left to do here. The
    // buffer holds the largest double (309 digits) with its decimals, so the
    // locale-dependent printf below is reached only for absurd precisions.
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, precision);
    if (res.ec != std::errc()) {
        out << std::string_view(Format("%*.*f", width, precision, v)); // very large values
        return;
    }
    for (auto length = res.ptr - buf; length < width; ++length)
        out << ' ';
    out << std::string_view(buf, static_cast<std::size_t>(res.ptr - buf));
}

void AppendFixed(std::string& out, double v, int width, int precision)
{
    TextAppender appender(out);
    AppendFixed(appender, v, width, precision);
    appender.Flush();
}

namespace {

// Whether the eight bytes at p may hold &, <, >, ', a control character or
// the lead byte of U+FFFE and U+FFFF (which the caller then sees to one by
// one). The tests are the usual ones for a zero byte in a word.
bool MayHoldReplaced(const char* p)
{
    constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    const auto hasZero = [](std::uint64_t x) { return (x - ones) & ~x & highs; };
    const std::uint64_t below20 = (w - ones * 0x20) & ~w & highs;
    return (below20 | hasZero(w ^ (ones * '&')) | hasZero(w ^ (ones * '<')) | hasZero(w ^ (ones * '>'))
            | hasZero(w ^ (ones * '\'')) | hasZero(w ^ (ones * 0xEF))) != 0;
}

#if defined(__SSE2__)
// One bit for each of the sixteen bytes at p that is to be looked at: &, <,
// >, ', a control character, or 0xEF (which begins U+FFFE and U+FFFF).
unsigned ReplacedMask16(const char* p)
{
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto is = [x](char c) { return _mm_cmpeq_epi8(x, _mm_set1_epi8(c)); };
    const __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(x, _mm_set1_epi8(0x1F)), _mm_set1_epi8(0x1F));
    const __m128i markup = _mm_or_si128(_mm_or_si128(is('&'), is('<')), _mm_or_si128(is('>'), is('\'')));
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(control, markup), is(static_cast<char>(0xEF)))));
}
#endif

// U+FFFE and U+FFFF in UTF-8: XML cannot hold them.
bool IsNonCharacterAt(const char* p, const char* end)
{
    return end - p >= 3 && static_cast<unsigned char>(p[0]) == 0xEF && static_cast<unsigned char>(p[1]) == 0xBF
        && (static_cast<unsigned char>(p[2]) == 0xBE || static_cast<unsigned char>(p[2]) == 0xBF);
}

} // namespace

void AppendXmlEscaped(TextAppender& out, std::string_view text)
{
    // The runs between the characters to replace go over whole.
    static constexpr auto kReplaced = [] {
        std::array<bool, 256> table {};
        for (const unsigned char c : { '&', '<', '>', '\'' })
            table[c] = true;
        // Control characters cannot stand in XML at all and are left out;
        // tab, line feed and carriage return become references, which an
        // attribute value keeps (as themselves a parser reads them as
        // spaces).
        for (unsigned c = 0; c < 0x20; ++c)
            table[c] = true;
        table[0xEF] = true;
        return table;
    }();
    const char* run = text.data();
    const char* const end = run + text.size();
    // Hands over the text before p and the replacement of the character at p.
    const auto replace = [&](const char* p) {
        std::string_view entity;
        std::size_t length = 1;
        switch (*p) {
        case '&': entity = "&amp;"; break;
        case '<': entity = "&lt;"; break;
        case '>': entity = "&gt;"; break;
        case '\'': entity = "&apos;"; break;
        case '\t': entity = "&#9;"; break;
        case '\n': entity = "&#10;"; break;
        case '\r': entity = "&#13;"; break;
        case '\xEF':
            if (!IsNonCharacterAt(p, end))
                return; // some other character of U+F000 to U+FFFD
            length = 3; // left out
            break;
        default: break; // a control character: nothing in its place
        }
        out << std::string_view(run, static_cast<std::size_t>(p - run)) << entity;
        run = p + length;
    };
    const char* p = run;
#if defined(__SSE2__)
    // Sixteen characters at a time, by their mask of those to replace.
    for (; end - p >= 16; p += 16) {
        for (unsigned mask = ReplacedMask16(p); mask != 0; mask &= mask - 1)
            replace(p + std::countr_zero(mask));
    }
#endif
    // Eight characters at a time; only a block that may hold one to replace
    // is looked at character by character.
    for (; end - p >= 8; p += 8) {
        if (!MayHoldReplaced(p))
            continue;
        for (int i = 0; i < 8; ++i) {
            if (kReplaced[static_cast<unsigned char>(p[i])])
                replace(p + i);
        }
    }
    for (; p != end; ++p) {
        if (kReplaced[static_cast<unsigned char>(*p)])
            replace(p);
    }
    out << std::string_view(run, static_cast<std::size_t>(end - run));
}

void AppendXmlEscaped(std::string& out, std::string_view text)
{
    TextAppender appender(out);
    AppendXmlEscaped(appender, text);
    appender.Flush();
}

std::string XmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    AppendXmlEscaped(out, text);
    return out;
}

namespace text_detail {

namespace {

[[gnu::always_inline]] inline char* PutIntInline(char* p, std::int64_t v)
{
    // Coordinates and sizes: up to four digits, by table.
    if (v >= 0 && v < 10000)
        return p + WriteSmall(p, static_cast<unsigned>(v));
    // Motion offsets and coordinates off the canvas.
    if (v < 0 && v > -10000) {
        *p++ = '-';
        return p + WriteSmall(p, static_cast<unsigned>(-v));
    }
    return std::to_chars(p, p + kMaxIntDigits, v).ptr;
}

// Apart, so that the usual paths save no registers.
[[gnu::noinline]] char* PutIntSlowly(char* p, std::int64_t v)
{
    return PutIntInline(p, v);
}

[[gnu::noinline]] char* PutPairSlowly(char* p, std::int64_t x, std::int64_t y)
{
    p = PutIntInline(p, x);
    *p++ = ',';
    return PutIntInline(p, y);
}

} // namespace

char* PutInt(char* p, std::int64_t v)
{
    if (static_cast<std::uint64_t>(v) < 10000)
        return p + WriteSmall(p, static_cast<unsigned>(v));
    return PutIntSlowly(p, v);
}

char* PutPair(char* p, std::int64_t x, std::int64_t y)
{
    // Nearly every pair is two coordinates on the canvas.
    if (static_cast<std::uint64_t>(x) < 10000 && static_cast<std::uint64_t>(y) < 10000) {
        p += WriteSmall(p, static_cast<unsigned>(x));
        *p++ = ',';
        return p + WriteSmall(p, static_cast<unsigned>(y));
    }
    return PutPairSlowly(p, x, y);
}

} // namespace text_detail
