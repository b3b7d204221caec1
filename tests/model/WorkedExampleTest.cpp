// The ellipse drawing of the file format's worked example, byte for byte.
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds by hand the bytes of a drawing with one ellipse and checks the program against them in
// both directions. A drawing made in code must store to exactly these bytes; the bytes, once
// loaded, must give the same element and store unchanged. Hex turns the digit pairs between the
// class names into bytes, skipping spaces.
std::vector<std::uint8_t> Hex(const std::string& text)
{
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < text.size();) {
        if (text[i] == ' ') { ++i; continue; }
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

void AppendAscii(std::vector<std::uint8_t>& v, const char* s)
{
    for (; *s; ++s)
        v.push_back(static_cast<std::uint8_t>(*s));
}

std::vector<std::uint8_t> EllipseDrawingBytes()
{
    // A class record is FF FF, a schema word, a length word and the name, so 0C 00 announces the
    // 12 letters that follow.
    std::vector<std::uint8_t> v = Hex("FF FF 04 00 0C 00");
    AppendAscii(v, "CSvgDocument");
    for (auto b : Hex("01 00 FF FF 04 00 0B 00")) v.push_back(b);
    AppendAscii(v, "CSvgElement");
    for (auto b : Hex("00 00 00 0A 00 00 00 14 00 00 00 6E 00 00 00 46 00 00 00 FF FF 04 00 10 00")) v.push_back(b);
    AppendAscii(v, "CSvgShapeEllipse");
    // 04 80 is a class tag, 0x8000 plus index 4: CSvgDocument took 1, CSvgElement 2, its object 3
    // and CSvgShapeEllipse 4.
    for (auto b : Hex("04 80 0000000000000000 000000000000F03F 0000000000000000 000000000000F03F 00000000 FF FF 04 00 05 00"))
        v.push_back(b);
    AppendAscii(v, "kvPen");
    for (auto b : Hex("01 00 00 00 00 00 00 00 FF FF FF 00 FF FF 04 00 07 00")) v.push_back(b);
    AppendAscii(v, "kvBrush");
    for (auto b : Hex("00 00 00 00 01 00 00 00 00 00 00 00 FF FF F0 00")) v.push_back(b);
    return v;
}

} // namespace

TEST(WorkedExample, EllipseDrawingIsWrittenAndReadByteForByte)
{
    const auto expected = EllipseDrawingBytes();
    ASSERT_EQ(expected.size(), 168u);

    CSvgDocument drawing;
    auto element = CreateElement(kindEllipse);
    element->SetPoints(10, 20, 110, 70);
    drawing.Add(std::move(element));
    EXPECT_EQ(drawing.ToBytes(), expected);

    // Loading starts from the hand-built bytes, not from ToBytes, so a mistake shared by writer
    // and reader cannot cancel out.
    CSvgDocument loaded;
    CMemFile file(expected);
    CArchive ar(file, CArchive::load);
    loaded.Load(ar);
    ASSERT_EQ(loaded.GetCount(), 1);
    EXPECT_EQ(loaded.GetAt(0)->GetPoint1(), CPoint(10, 20));
    EXPECT_EQ(loaded.GetAt(0)->GetShape()->GetOwner(), loaded.GetAt(0));
    EXPECT_EQ(loaded.ToBytes(), expected);
}
