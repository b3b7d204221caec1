#pragma once
// The operators of a PDF page's content, formatted into a buffer that goes
// to the page's stream in large blocks.
//
// Numbers are written here rather than through libharu's page functions:
// those take single-precision values, hold every number to ±32767 and
// line widths to 100, and format each figure on its own; a drawing's
// coordinates reach further, and a million elements are millions of
// numbers. Integers (most of a drawing's figures) are written as such,
// everything else to a thousandth of a unit.

#include <hpdf.h>

#include <string>
#include <string_view>

class CHpdfContent {
public:
    explicit CHpdfContent(HPDF_Stream stream);
    ~CHpdfContent();
    CHpdfContent(const CHpdfContent&) = delete;
    CHpdfContent& operator=(const CHpdfContent&) = delete;

    // A number followed by a blank.
    CHpdfContent& operator<<(double value);
    CHpdfContent& operator<<(int value);
    // An operator or any other text, as it stands.
    CHpdfContent& operator<<(std::string_view text);
    CHpdfContent& operator<<(const char* text) { return *this << std::string_view(text); }
    // A colour component (0..255) as PDF's 0..1, exact to the byte.
    void Component(int byte);

    // Hands what is buffered to the stream; before libharu writes into it
    // itself, and at the end. Returns false when the stream refused it.
    bool Flush();

private:
    void Reserve(std::size_t n);

    HPDF_Stream m_stream;
    std::string m_buffer;
    bool m_failed { false };
};
