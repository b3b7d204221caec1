#pragma once
// Fast text building for the SVG writers: appending integers and printf
// formats to a string without temporary strings.

#include <charconv>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

inline void AppendInt(std::string& out, std::int64_t v)
{
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

// Puts a line of SVG text together on the stack and appends it to the
// string in one go: each append to a string is a library call, and a shape's
// line is made of a dozen small pieces. Flush() hands the text to the string
// (a piece that does not fit flushes by itself); call it before the string
// is written to in any other way, and before the appender goes.
class TextAppender {
public:
    explicit TextAppender(std::string& out) : m_out(out) { }
    TextAppender(const TextAppender&) = delete;
    TextAppender& operator=(const TextAppender&) = delete;

    // Inlined, so that a literal's length is known and its copy is a few
    // moves instead of a call.
    [[gnu::always_inline]] TextAppender& operator<<(std::string_view text)
    {
        // An empty view may have no data, which memcpy must not see; for a
        // literal the test folds away.
        if (text.empty())
            return *this;
        if (text.size() > kCapacity - m_length) {
            AppendLong(text);
            return *this;
        }
        std::memcpy(m_text + m_length, text.data(), text.size());
        m_length += text.size();
        return *this;
    }
    [[gnu::always_inline]] TextAppender& operator<<(char c)
    {
        if (m_length == kCapacity)
            Flush();
        m_text[m_length++] = c;
        return *this;
    }
    [[gnu::always_inline]] TextAppender& Int(std::int64_t v)
    {
        if (v >= 0 && v < 10000 && kCapacity - m_length >= 4) {
            // Coordinates and sizes: up to four digits, by table.
            m_length += WriteSmall(m_text + m_length, static_cast<unsigned>(v));
            return *this;
        }
        return IntLong(v);
    }
    // CR LF and depth tabs: the start of every SVG line.
    [[gnu::always_inline]] TextAppender& Indent(int depth)
    {
        static constexpr std::string_view kLineStart = "\r\n\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
        if (depth <= 0)
            return *this << kLineStart.substr(0, 2);
        if (static_cast<std::size_t>(depth) <= kLineStart.size() - 2)
            return *this << kLineStart.substr(0, 2 + static_cast<std::size_t>(depth));
        *this << kLineStart.substr(0, 2);
        for (int i = 0; i < depth; ++i)
            *this << '\t';
        return *this;
    }
    // Kept out of line, so that the inlined pieces stay small.
    [[gnu::noinline]] void Flush()
    {
        m_out.append(m_text, m_length);
        m_length = 0;
    }

private:
    // The digits of v < 10000; returns how many.
    static std::size_t WriteSmall(char* p, unsigned v)
    {
        static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                         "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                         "8081828384858687888990919293949596979899";
        if (v < 10) {
            p[0] = static_cast<char>('0' + v);
            return 1;
        }
        if (v < 100) {
            std::memcpy(p, kPairs + 2 * v, 2);
            return 2;
        }
        if (v < 1000) {
            p[0] = static_cast<char>('0' + v / 100);
            std::memcpy(p + 1, kPairs + 2 * (v % 100), 2);
            return 3;
        }
        std::memcpy(p, kPairs + 2 * (v / 100), 2);
        std::memcpy(p + 2, kPairs + 2 * (v % 100), 2);
        return 4;
    }

    [[gnu::noinline]] void AppendLong(std::string_view text)
    {
        Flush();
        m_out.append(text);
    }
    [[gnu::noinline]] TextAppender& IntLong(std::int64_t v)
    {
        if (kCapacity - m_length < 20)
            Flush();
        m_length = static_cast<std::size_t>(std::to_chars(m_text + m_length, m_text + kCapacity, v).ptr - m_text);
        return *this;
    }

    static constexpr std::size_t kCapacity = 256;
    std::string& m_out;
    std::size_t m_length { 0 };
    char m_text[kCapacity];
};

// printf-style formatting appended to out.
void AppendFormat(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The text of printf's "%*.*f" for (width, precision, v), without printf.
void AppendFixed(std::string& out, double v, int width, int precision);
void AppendFixed(TextAppender& out, double v, int width, int precision);

// Appends text with &, <, > and ' replaced by XML entity references.
void AppendXmlEscaped(std::string& out, std::string_view text);
void AppendXmlEscaped(TextAppender& out, std::string_view text);
std::string XmlEscape(std::string_view text);
