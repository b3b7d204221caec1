#include "platform/Format.h"

#include <cstdio>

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

void AppendFixed(std::string& out, double v, int width, int precision)
{
    // to_chars with a precision gives exactly printf's digits, rounding
    // included; only the padding to the width is left to do here. The
    // buffer holds the largest double (309 digits) with its decimals, so the
    // locale-dependent printf below is reached only for absurd precisions.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, precision);
    if (res.ec != std::errc()) {
        AppendFormat(out, "%*.*f", width, precision, v); // very large values
        return;
    }
    const auto length = static_cast<int>(res.ptr - buf);
    if (length < width)
        out.append(static_cast<std::size_t>(width - length), ' ');
    out.append(buf, res.ptr);
}

void AppendXmlEscaped(std::string& out, std::string_view text)
{
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c; break;
        }
    }
}

std::string XmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    AppendXmlEscaped(out, text);
    return out;
}
