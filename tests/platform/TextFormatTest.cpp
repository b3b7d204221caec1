// The text builders of the SVG writers: escaping, fixed-point numbers and
// the appender's buffer, checked against plain reference implementations.
#include "platform/Format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

// The escaping rules of an attribute value, one character at a time.
std::string ReferenceEscape(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (text.substr(i, 3) == "\xEF\xBF\xBE" || text.substr(i, 3) == "\xEF\xBF\xBF") {
            i += 2; // U+FFFE, U+FFFF
            continue;
        }
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\'': out += "&apos;"; break;
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        default:
            if (static_cast<unsigned char>(c) >= 0x20)
                out += c;
        }
    }
    return out;
}

std::string Printf(double v, int width, int precision)
{
    char buf[512];
    std::snprintf(buf, sizeof buf, "%*.*f", width, precision, v);
    return buf;
}

} // namespace

TEST(XmlEscape, EverySpecialCharacterAtEveryPositionOfALongText)
{
    // The escaper skips over plain text several characters at a time, so
    // each special character is tried at every offset of such a stretch,
    // next to multi-byte UTF-8 (U+FFFD and U+F8FF share the lead byte of
    // U+FFFE and U+FFFF) and the whitespace kept as references.
    const std::string specials[] = { "&", "<", ">", "'", "\x01", "\x1f", "\t", "\n", "\r", "\x7f", "\xc3\xa9", "\"",
                                     "\xef\xbf\xbe", "\xef\xbf\xbf", "\xef\xbf\xbd", "\xef\xa3\xbf", "\xef" };
    for (const std::string& special : specials) {
        for (std::size_t at = 0; at <= 40; ++at) {
            std::string text(40, 'a');
            text.insert(at, special);
            EXPECT_EQ(XmlEscape(text), ReferenceEscape(text)) << "at " << at;
        }
    }
    const std::string mixed = "https://example.org/a?b=1&c='2'<3>\x02\xe2\x82\xac tab\there&&&&&&&&&&";
    EXPECT_EQ(XmlEscape(mixed), ReferenceEscape(mixed));
    EXPECT_EQ(XmlEscape(""), "");
    EXPECT_EQ(XmlEscape("&"), "&amp;");
}

TEST(FixedText, MatchesPrintfForWidthsPrecisionsAndTies)
{
    const double values[] = { 0.0, -0.0, 1.0, 0.125, 0.375, 2.675, 1.005, -1.5, 12.345, 999.995, 0.004999,
                              123456789.0, 1e15, -1e300, 4.0 / 3.0 };
    for (const double v : values) {
        for (const int precision : { 0, 1, 2, 3, 6, 12 }) {
            for (const int width : { 0, 5, 12, 40 }) {
                std::string out;
                AppendFixed(out, v, width, precision);
                EXPECT_EQ(out, Printf(v, width, precision)) << v << " " << width << " " << precision;
            }
        }
    }
}

TEST(TextAppenderBuffer, LongTextsAndDeepIndentsSurviveTheBufferEdge)
{
    std::string expected;
    const std::string out = AppendedText([&](TextAppender& text) {
        // Fill the buffer to just short of its edge many times over, with
        // pieces of every kind falling across it.
        for (int i = 0; i < 3000; ++i) {
            text << std::string_view("<piece>");
            expected += "<piece>";
            text.Int(i * 7919 - 1000000);
            expected += std::to_string(i * 7919 - 1000000);
            const int depth = i % 20 == 0 ? 1000 : i % 19 - 1;
            text.Indent(depth);
            expected += "\r\n" + std::string(static_cast<std::size_t>(std::max(depth, 0)), '\t');
            TextRun run = text.Run();
            run << "run ";
            run.Pair(i, -i) << ' ';
            run.Short("short");
            text.End(run);
            expected += "run " + std::to_string(i) + "," + std::to_string(-i) + " short";
            if (i % 500 == 0) {
                const std::string big(5000, static_cast<char>('a' + i % 26));
                text << big;
                expected += big;
            }
        }
    });
    EXPECT_EQ(out, expected);
}

TEST(TextAppenderBuffer, IntegersAtEveryDigitCount)
{
    const std::int64_t values[] = { 0, 7, 9, 10, 42, 99, 100, 305, 999, 1000, 4096, 9999, 10000, 123456, -1, -10000,
                                    std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max() };
    for (const std::int64_t v : values) {
        EXPECT_EQ(AppendedText([v](TextAppender& text) { text.Int(v); }), std::to_string(v));
        EXPECT_EQ(AppendedText([v](TextAppender& text) {
                      TextRun run = text.Run();
                      run << '<';
                      run.Int(v) << '>';
                      text.End(run);
                  }),
                  "<" + std::to_string(v) + ">");
        // A pair is written in one go when both numbers are small, apart
        // otherwise: every mix of the two.
        const std::int64_t others[] = { 0, 9999, 10000, -1 };
        for (const std::int64_t w : others) {
            EXPECT_EQ(AppendedText([v, w](TextAppender& text) {
                          TextRun run = text.Run();
                          run.Pair(v, w).Pair(w, v);
                          text.End(run);
                      }),
                      std::to_string(v) + "," + std::to_string(w) + std::to_string(w) + "," + std::to_string(v));
        }
    }
}
