// Damaged drawings: every cut and every changed byte of a drawing either
// loads or raises an archive error; nothing crashes, hangs or allocates what
// the stream cannot back.
#include "support/SampleDrawings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Loads the bytes as a drawing; when they load, what is written back must
// load again to the same bytes, and the SVG text must be producible.
std::string LoadAndRewrite(const Bytes& bytes)
{
    CSvgDocument drawing;
    const std::string outcome = Outcome([&] { LoadDrawing(drawing, bytes); });
    if (outcome == "loaded") {
        drawing.GetSvg();
        const Bytes written = drawing.ToBytes();
        CSvgDocument again;
        LoadDrawing(again, written);
        EXPECT_EQ(again.ToBytes(), written);
    }
    return outcome;
}

std::string LoadAsStencil(const Bytes& bytes)
{
    CSvgList list;
    const std::string outcome = Outcome([&] { LoadStencil(list, bytes); });
    list.DeleteAll();
    return outcome;
}

} // namespace

TEST(ArchiveRobustness, EveryCutIsAnError)
{
    const Bytes bytes = SampleDrawingBytes();
    ASSERT_EQ(LoadAndRewrite(bytes), "loaded");
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const Bytes cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
        const std::string outcome = LoadAndRewrite(cut);
        // A cut inside a class name is a bad class; any other is the end of
        // the file, raw blocks included.
        ASSERT_TRUE(outcome == "endOfFile" || outcome == "badClass") << n << ": " << outcome;
        LoadAsStencil(cut);
    }
}

TEST(ArchiveRobustness, EveryChangedByteLoadsOrFails)
{
    const Bytes bytes = SampleDrawingBytes();
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        // Small values, both ends of a byte, and single flipped bits.
        const std::uint8_t b = bytes[at];
        const std::uint8_t values[] = { 0x00, 0x01, 0x02, 0x7F, 0x80, 0xFF, static_cast<std::uint8_t>(b ^ 0x01),
                                        static_cast<std::uint8_t>(b ^ 0x10) };
        for (const std::uint8_t value : values) {
            Bytes changed = bytes;
            changed[at] = value;
            ASSERT_NE(LoadAndRewrite(changed), "memory") << at;
            LoadAsStencil(changed);
        }
    }
}

TEST(ArchiveRobustness, ClaimsTheStreamCannotBackFailFast)
{
    const Bytes doc = ClassRecord("CSvgDocument");
    const Bytes elementStart = doc + Hex("01 00") + ClassRecord("CSvgElement");
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        { "60000 elements in 30 bytes", doc + Hex("60 EA") + Bytes(10, 0) },
        { "0xFFFFFFFF elements", doc + Hex("FF FF FF FF FF FF") + Bytes(10, 0) },
        { "60000 animations", elementStart + Hex("60 EA") + Bytes(40, 0) },
        { "a hyperlink of 0xFFFFFFFF bytes", elementStart + Hex("00 00 FF FF FF FF FF FF FF") + Bytes(40, 0) },
        { "a wide hyperlink of 0xFFFFFFFF units", elementStart + Hex("00 00 FF FE FF FF FF FF FF FF FF") + Bytes(40, 0) },
    };
    ASSERT_EQ(cases[0].bytes.size(), 30u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoadAndRewrite(c.bytes), "endOfFile");
    }

    // The ellipse's point lists claiming 0xFFFE records.
    const Bytes sample = SampleDrawingBytes();
    for (const Bytes& list : { Hex("02 00 44 45 46 00"), Hex("03 00 01 00 00 00 02 00 00 00") }) {
        Bytes changed = sample;
        const auto at = std::search(changed.begin(), changed.end(), list.begin(), list.end());
        ASSERT_NE(at, changed.end());
        at[0] = 0xFE;
        at[1] = 0xFF;
        EXPECT_EQ(LoadAndRewrite(changed), "endOfFile");
    }
}
