/*
 * Collects a page's content as text and passes it to the PDF stream in large blocks. The number
 * and text operators make room through Reserve, which flushes a buffer that would outgrow the
 * block, and then append, so the output keeps the order of the calls. A refused write is
 * remembered in m_failed. The destructor flushes the rest, so the stream has to outlive this
 * object.
 */
#include "app/picture/HpdfContent.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

constexpr std::size_t kBlock = std::size_t { 256 } << 10;

// The 256 values of a colour byte as PDF numbers: four decimals give every
// byte back exactly.
const std::array<std::string, 256>& ComponentTexts()
{
    static const std::array<std::string, 256> texts = [] {
        std::array<std::string, 256> t;
        for (int i = 0; i < 256; ++i) {
            std::array<char, 16> digits {};
            const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), i / 255.0,
                                           std::chars_format::fixed, 4).ptr;
            std::string s(digits.data(), end);
            // Trailing zeros go first, then a bare dot: 128 gives 0.5020 and ends as 0.502, 255
            // gives 1.0000 and ends as 1. Without a dot the loop stops, which keeps the 0 of byte
            // 0.
            while (s.size() > 1 && s.find('.') != std::string::npos && (s.back() == '0' || s.back() == '.'))
                s.pop_back();
            t[static_cast<std::size_t>(i)] = s + ' ';
        }
        return t;
    }();
    return texts;
}

} // namespace

CHpdfContent::CHpdfContent(HPDF_Stream stream) : m_stream(stream)
{
    m_buffer.reserve(kBlock + 256);
}

CHpdfContent::~CHpdfContent()
{
    Flush();
}

void CHpdfContent::Reserve(std::size_t n)
{
    if (m_buffer.size() + n > kBlock)
        Flush();
}

bool CHpdfContent::Flush()
{
    // After one refused write nothing more is sent, but the buffer is still emptied and cannot
    // pile up.
    if (!m_buffer.empty() && !m_failed)
        m_failed = HPDF_Stream_Write(m_stream, reinterpret_cast<const HPDF_BYTE*>(m_buffer.data()),
                                     static_cast<HPDF_UINT>(m_buffer.size()))
            != HPDF_OK;
    m_buffer.clear();
    return !m_failed;
}

CHpdfContent& CHpdfContent::operator<<(int value)
{
    Reserve(16);
    std::array<char, 16> digits {};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    m_buffer.append(digits.data(), end);
    m_buffer.push_back(' ');
    return *this;
}

CHpdfContent& CHpdfContent::operator<<(double value)
{
    Reserve(40);
    // To a thousandth; beyond what any page shows, a damaged file's values
    // are held (PDF readers take numbers of this size, not infinities).
    constexpr double kLimit = 1e12;
    double v = std::isfinite(value) ? std::round(value * 1000) / 1000 : 0;
    v = v > kLimit ? kLimit : v < -kLimit ? -kLimit : v;
    std::array<char, 40> digits {};
    char* end = nullptr;
    // Whole values are written as integers, which also turns -0.0004, rounded to negative zero,
    // into a plain 0.
    if (v == std::trunc(v)) {
        end = std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<std::int64_t>(v)).ptr;
    } else {
        end = std::to_chars(digits.data(), digits.data() + digits.size(), v, std::chars_format::fixed, 3).ptr;
        // One of the three decimals is not zero here, so the trimming ends before the dot: 2.500
        // becomes 2.5.
        while (end[-1] == '0')
            --end;
    }
    m_buffer.append(digits.data(), end);
    m_buffer.push_back(' ');
    return *this;
}

CHpdfContent& CHpdfContent::operator<<(std::string_view text)
{
    // Text longer than a block goes out in one write of its own, after what was buffered before
    // it.
    if (text.size() > kBlock) {
        Flush();
        m_buffer.assign(text);
        Flush();
        return *this;
    }
    Reserve(text.size());
    m_buffer.append(text);
    return *this;
}

void CHpdfContent::Component(int byte)
{
    *this << std::string_view(ComponentTexts()[static_cast<std::size_t>(byte & 0xFF)]);
}
