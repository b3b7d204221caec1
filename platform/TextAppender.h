#pragma once
// Building long texts (the SVG of a drawing) from many small pieces without
// a library call per piece.

#include <algorithm>
#include <bit>
#include <cassert>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace text_detail {

// The digits of v < 10000 at p; returns how many. Four bytes are always
// written, the digits first. Without branches: the number of digits of
// coordinates and sizes varies from one to the next, and a mispredicted
// branch costs more than the arithmetic.
[[gnu::always_inline]] inline std::size_t WriteSmall(char* p, unsigned v)
{
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    // The four digits as one word, put together in registers: two stores
    // and a wider load of them would stall the load. The leading zeros
    // (at most three) are then shifted out; they are the first bytes in
    // memory. A bit set in the last digit's byte stops the count there,
    // and makes the word never zero, which spares the count a test.
    std::uint16_t high, low;
    std::memcpy(&high, kPairs + 2 * (v / 100), 2);
    std::memcpy(&low, kPairs + 2 * (v % 100), 2);
    std::uint32_t word;
    unsigned zeroBits;
    if constexpr (std::endian::native == std::endian::little) {
        word = high | (std::uint32_t { low } << 16);
        zeroBits = static_cast<unsigned>(std::countr_zero((word ^ 0x30303030u) | 0x01000000u)) & ~7u;
        word >>= zeroBits;
    } else {
        word = (std::uint32_t { high } << 16) | low;
        zeroBits = static_cast<unsigned>(std::countl_zero((word ^ 0x30303030u) | 0x00000080u)) & ~7u;
        word <<= zeroBits;
    }
    const std::size_t count = 4 - zeroBits / 8;
    std::memcpy(p, &word, sizeof word);
    return count;
}

// The longest decimal int64: "-9223372036854775808".
constexpr std::size_t kMaxIntDigits = 20;

// The decimal text of v at p, and of "x,y"; each returns the end. Out of
// line on purpose: a shape's SVG writes a dozen numbers or more, and a copy
// of this code at each of them overflows the instruction cache once every
// kind of shape takes its turn.
char* PutInt(char* p, std::int64_t v);
char* PutPair(char* p, std::int64_t x, std::int64_t y);

} // namespace text_detail

// A stretch of text of bounded length written straight into a
// TextAppender's buffer. A char store may alias anything, so an appender
// reached through a reference reloads its position after every byte; a run
// is a pointer held by value, which stays in a register. A run takes
// literals, integers, single characters and short texts only, at most
// TextAppender::kRunRoom bytes between TextAppender::Run() and End(); pass
// it to helpers by value and take it back from them.
class TextRun {
public:
    template <std::size_t N> [[gnu::always_inline]] TextRun& operator<<(const char (&literal)[N])
    {
        static_assert(N > 0);
        return Put(literal, N - 1);
    }
    [[gnu::always_inline]] TextRun& operator<<(char c) { return Put(&c, 1); }
    // A text from a table of short ones; anything past kMaxShort bytes is
    // left out, so that a run can never overflow.
    static constexpr std::size_t kMaxShort = 64;
    [[gnu::always_inline]] TextRun& Short(std::string_view text)
    {
        return Put(text.data(), std::min(text.size(), kMaxShort));
    }
    // The first length bytes of an array of N: the whole array is copied,
    // since a copy of fixed size is a few moves where one of varying size
    // is a call, and the run moves on by length only.
    template <std::size_t N> [[gnu::always_inline]] TextRun& Padded(const char (&array)[N], std::size_t length)
    {
        static_assert(N <= kMaxShort);
        CheckRoom(N);
        std::memcpy(m_p, array, N);
        m_p += std::min(length, N);
        return *this;
    }
    // The first length (at most eight) bytes of word as it lies in memory:
    // text put together in a register goes out in one store.
    [[gnu::always_inline]] TextRun& Word(std::uint64_t word, std::size_t length)
    {
        CheckRoom(sizeof word);
        std::memcpy(m_p, &word, sizeof word);
        m_p += std::min(length, sizeof word);
        return *this;
    }
    [[gnu::always_inline]] TextRun& Int(std::int64_t v)
    {
        CheckRoom(text_detail::kMaxIntDigits);
        m_p = text_detail::PutInt(m_p, v);
        return *this;
    }
    // "x,y", as SVG writes coordinate pairs.
    [[gnu::always_inline]] TextRun& Pair(std::int64_t x, std::int64_t y)
    {
        CheckRoom(2 * text_detail::kMaxIntDigits + 1);
        m_p = text_detail::PutPair(m_p, x, y);
        return *this;
    }

private:
    friend class TextAppender;
    TextRun(char* p, [[maybe_unused]] char* end) : m_p(p)
    {
#ifndef NDEBUG
        m_end = end;
#endif
    }
    [[gnu::always_inline]] TextRun& Put(const char* text, std::size_t size)
    {
        // An empty text may come without data, which memcpy must not see.
        if (size != 0) {
            CheckRoom(size);
            std::memcpy(m_p, text, size);
            m_p += size;
        }
        return *this;
    }
    [[gnu::always_inline]] void CheckRoom([[maybe_unused]] std::size_t size) const
    {
#ifndef NDEBUG
        assert(size <= static_cast<std::size_t>(m_end - m_p) && "a text run outgrew its room");
#endif
    }

    char* m_p;
#ifndef NDEBUG
    char* m_end;
#endif
};

// Puts text together on the stack and appends it to the string a few
// kilobytes at a time: each append to a string is a library call, and a
// shape's line is made of a dozen small pieces. One appender serves a whole
// export, handed down through every element. Flush() hands the text to the
// string (a piece that does not fit flushes by itself); call it before the
// string is read or written to in any other way. The appender flushes when
// it goes.
class TextAppender {
public:
    // The room a TextRun has: more than any line of bounded pieces needs.
    static constexpr std::size_t kRunRoom = 1024;

    explicit TextAppender(std::string& out) : m_out(out) { }
    ~TextAppender() { Flush(); }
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
        // Never so; said for the compiler, whose bounds warnings assume the
        // subtraction below may wrap.
        if (m_length > kCapacity)
            __builtin_unreachable();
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
    TextAppender& Int(std::int64_t v)
    {
        if (kCapacity - m_length < text_detail::kMaxIntDigits)
            Flush();
        m_length = static_cast<std::size_t>(text_detail::PutInt(m_text + m_length, v) - m_text);
        return *this;
    }
    // CR LF and depth tabs: the start of every SVG line.
    [[gnu::always_inline]] TextAppender& Indent(int depth)
    {
        if (depth >= 0 && static_cast<std::size_t>(depth) <= kLineStart.size() - 2
            && kCapacity - m_length >= kLineStart.size()) {
            // The whole start is copied, a fixed-size copy; the length
            // then keeps only depth tabs of it.
            std::memcpy(m_text + m_length, kLineStart.data(), kLineStart.size());
            m_length += 2 + static_cast<std::size_t>(depth);
            return *this;
        }
        return IndentSlowly(depth);
    }

    // A run of bounded pieces at the end of the text; nothing else may be
    // appended until End(run).
    [[gnu::always_inline]] TextRun Run()
    {
        if (kCapacity - m_length < kRunRoom)
            Flush();
        char* start = m_text + m_length;
        return TextRun(start, start + kRunRoom);
    }
    // Starts an SVG line at depth and returns a run for its text.
    [[gnu::always_inline]] TextRun Line(int depth)
    {
        Indent(depth);
        return Run();
    }
    [[gnu::always_inline]] void End(TextRun run) { m_length = static_cast<std::size_t>(run.m_p - m_text); }

    // Kept out of line, so that the inlined pieces stay small.
    [[gnu::noinline]] void Flush()
    {
        m_out.append(m_text, m_length);
        m_length = 0;
    }

private:
    static constexpr char kLineStartArray[] = "\r\n\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
    static constexpr std::string_view kLineStart = kLineStartArray;

    // A full buffer, or a depth beyond the tabs at hand.
    [[gnu::noinline]] TextAppender& IndentSlowly(int depth)
    {
        if (depth <= 0)
            return *this << kLineStart.substr(0, 2);
        if (static_cast<std::size_t>(depth) <= kLineStart.size() - 2)
            return *this << kLineStart.substr(0, 2 + static_cast<std::size_t>(depth));
        *this << kLineStart.substr(0, 2);
        for (int i = 0; i < depth; ++i)
            *this << '\t';
        return *this;
    }
    [[gnu::noinline]] void AppendLong(std::string_view text)
    {
        Flush();
        m_out.append(text);
    }
    static constexpr std::size_t kCapacity = 4096;
    std::string& m_out;
    std::size_t m_length { 0 };
    char m_text[kCapacity];
};

// What write(appender) appends, as a string of its own.
template <typename Write> std::string AppendedText(Write&& write)
{
    std::string out;
    {
        TextAppender text(out);
        write(text);
    }
    return out;
}
