#pragma once
// Fast text building for the SVG writers: appending integers and printf
// formats to a string without temporary strings.

#include "platform/TextAppender.h"

#include <charconv>
#include <cstdarg>
#include <cstdint>
#include <string>
#include <string_view>

inline void AppendInt(std::string& out, std::int64_t v)
{
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

// printf-style formatting appended to out.
void AppendFormat(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The text of printf's "%*.*f" for (width, precision, v), without printf.
void AppendFixed(std::string& out, double v, int width, int precision);
void AppendFixed(TextAppender& out, double v, int width, int precision);

// Appends text as an XML attribute value between single quotes: &, <, >
// and ' as entity references, tab, line feed and carriage return as
// character references (kept, where a parser would read them as spaces);
// other control characters, U+FFFE and U+FFFF, which XML cannot hold, left
// out.
void AppendXmlEscaped(std::string& out, std::string_view text);
void AppendXmlEscaped(TextAppender& out, std::string_view text);
std::string XmlEscape(std::string_view text);
