// The archive's primitives, count and string forms, byte for byte, and how
// strings from other programs are converted when read.
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the stored form of numbers, strings and counts by writing values and comparing the bytes,
// then reading bytes back through a loading archive over a memory file. Hand-written byte strings
// cover forms that the writing tests do not produce, such as UTF-16 text and streams cut short.
// Failing reads run inside Outcome, which gives the exception's cause as text. The last tests
// cover buffer size and the wording of the exceptions.
constexpr CArchive::Mode load = CArchive::load;

// Lets the archive's exception pass to the caller, which the tests of short strings rely on. Bytes
// left after the string are not checked.
std::string ReadStringFrom(const Bytes& bytes)
{
    CMemFile file(bytes);
    CArchive ar(file, load);
    return ar.ReadString();
}

} // namespace

TEST(ArchivePrimitives, AreLittleEndianWithoutPadding)
{
    const Bytes bytes = Store([](CArchive& ar) {
        ar << std::uint8_t { 0x12 } << std::uint16_t { 0x3456 } << std::int32_t { -2 }
           << std::uint32_t { 0x89ABCDEF } << 1.0;
    });
    // The fields take 1, 2, 4, 4 and 8 bytes, so the first four-byte value starts at offset 3,
    // where a padded struct would put it at 4.
    EXPECT_EQ(bytes, Hex("12 5634 FEFFFFFF EFCDAB89 000000000000F03F"));

    CMemFile file(bytes);
    CArchive ar(file, load);
    std::uint8_t b;
    std::uint16_t w;
    std::int32_t i;
    std::uint32_t u;
    double d;
    // The stream carries no type marks, so the values must be read with the types and in the order
    // they were written.
    ar >> b >> w >> i >> u >> d;
    EXPECT_EQ(b, 0x12);
    EXPECT_EQ(w, 0x3456);
    EXPECT_EQ(i, -2);
    EXPECT_EQ(u, 0x89ABCDEFu);
    EXPECT_EQ(d, 1.0);
    EXPECT_EQ(ar.BytesLeft(), 0u);
}

TEST(ArchivePrimitives, StringLengthForms)
{
    // Lengths up to 254 take one byte, then FF and a word, then FF FF FF and a dword. The word
    // form ends at 0xFFFD because 0xFFFE would come out as FF FE FF, the marker of a wide string.
    const struct {
        std::size_t length;
        Bytes prefix;
    } cases[] = {
        { 0, Hex("00") },
        { 254, Hex("FE") },
        { 255, Hex("FF FF 00") },
        { 0xFFFD, Hex("FF FD FF") },
        { 0xFFFE, Hex("FF FF FF FE FF 00 00") },
        { 0x12345, Hex("FF FF FF 45 23 01 00") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        std::string text(c.length, 'x');
        // Every seventh letter depends on its position (a at 0, h at 7, o at 14), since a uniform
        // text would hide blocks that were swapped or repeated.
        for (std::size_t i = 0; i < text.size(); i += 7)
            text[i] = static_cast<char>('a' + i % 26);
        const Bytes bytes = Store([&](CArchive& ar) { ar.WriteString(text); });
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(c.prefix.size())), c.prefix);
        EXPECT_EQ(ReadStringFrom(bytes), text);
    }
}

TEST(ArchivePrimitives, CountForms)
{
    // The word 0xFFFF announces a dword, so a count of 0xFFFF itself already needs the long form.
    const struct {
        std::uint32_t count;
        Bytes bytes;
    } cases[] = {
        { 0, Hex("00 00") },
        { 0xFFFE, Hex("FE FF") },
        { 0xFFFF, Hex("FF FF FF FF 00 00") },
        { 0x12345678, Hex("FF FF 78 56 34 12") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(Store([&](CArchive& ar) { ar.WriteCount(c.count); }), c.bytes);
        CMemFile file(c.bytes);
        CArchive ar(file, load);
        EXPECT_EQ(ar.ReadCount(), c.count);
    }
}

TEST(ArchivePrimitives, CountOfItemsTheStreamCannotHoldIsEndOfFile)
{
    // 60000 two-byte items claimed, ten bytes there.
    const Bytes bytes = Hex("60 EA") + Bytes(10, 0);
    // The argument is the size of one item: 60000 items need 120000 bytes, so the count is refused
    // before a caller could reserve room for it.
    EXPECT_EQ(Outcome([&] {
        CMemFile file(bytes);
        CArchive ar(file, load);
        ar.ReadCount(2);
    }), "endOfFile");
    // Five items of two bytes fit exactly.
    CMemFile file(Hex("05 00") + Bytes(10, 0));
    CArchive ar(file, load);
    EXPECT_EQ(ar.ReadCount(2), 5u);
}

TEST(ArchivePrimitives, WideStringsAreReadFromUtf16)
{
    // After the marker FF FE FF comes a length in 16-bit units, not bytes, in the same three forms
    // as for narrow strings. D83D DE00 joins into U+1F600, while a lone half becomes U+FFFD and
    // the unit after it is kept. The expected text is split around "A" because the escape \xBD
    // would otherwise take the A as another hex digit.
    const struct {
        const char* bytes;
        std::string text;
    } cases[] = {
        { "FF FE FF 02 41 00 E9 00", "A\xC3\xA9" },
        { "FF FE FF 00", "" },
        { "FF FE FF 02 3D D8 00 DE", "\xF0\x9F\x98\x80" },                 // surrogate pair
        { "FF FE FF 03 00 D8 41 00 00 DC", "\xEF\xBF\xBD" "A" "\xEF\xBF\xBD" }, // unpaired
        { "FF FE FF 01 3D D8", "\xEF\xBF\xBD" },                           // high one at the end
        { "FF FE FF FF 01 00 41 00", "A" },                                // word length
        { "FF FE FF FF FF FF 01 00 00 00 41 00", "A" },                    // dword length
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(ReadStringFrom(Hex(c.bytes)), c.text);
    }
}

TEST(ArchivePrimitives, SecondWideMarkerIsALength)
{
    // Only the first FF FE FF is a marker. The second reads as FF and the word 0xFFFE, so 65534
    // units must follow.
    Bytes bytes = Hex("FF FE FF FF FE FF");
    for (int i = 0; i < 0xFFFE; ++i) {
        bytes.push_back('w');
        bytes.push_back(0);
    }
    EXPECT_EQ(ReadStringFrom(bytes), std::string(0xFFFE, 'w'));
}

TEST(ArchivePrimitives, BytesThatAreNotUtf8AreWindows1252)
{
    // Text that is not valid UTF-8 is converted byte by byte and can grow: ED A0 80 becomes seven
    // bytes. C3 A9 would be two characters in Windows-1252 but is kept as the one it encodes.
    const struct {
        const char* bytes;
        std::string text;
    } cases[] = {
        { "03 80 E9 78", "\xE2\x82\xAC\xC3\xA9x" },         // euro sign, e acute
        { "02 C3 A9", "\xC3\xA9" },                         // valid UTF-8 stays
        { "02 C0 80", "\xC3\x80\xE2\x82\xAC" },             // overlong form
        { "03 ED A0 80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC" },  // encoded surrogate
        { "01 81", "\xC2\x81" },                            // unassigned: the C1 control
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(ReadStringFrom(Hex(c.bytes)), c.text);
    }
}

TEST(ArchivePrimitives, ShortStringsAreEndOfFile)
{
    // The streams end in the length, in the marker or in the text. The huge lengths must fail as
    // endOfFile, not as a failed allocation; the wide one, doubled to bytes, no longer fits 32
    // bits.
    const char* cases[] = {
        "",
        "05 41 42",
        "FF",
        "FF 00",
        "FF 00 01",
        "FF FF FF FF",
        "FF FF FF FF FF FF FF 41",    // length 0xFFFFFFFF
        "FF FE FF",
        "FF FE FF 02 41 00",
        "FF FE FF FF FF FF FF FF FF", // wide length 0xFFFFFFFF
    };
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        EXPECT_EQ(Outcome([&] { ReadStringFrom(Hex(c)); }), "endOfFile");
    }
}

TEST(ArchivePrimitives, FailedReadConsumesNothing)
{
    CMemFile file(Hex("01 02 03"));
    CArchive ar(file, load);
    std::uint32_t dw = 0;
    EXPECT_EQ(Outcome([&] { ar >> dw; }), "endOfFile");
    std::uint16_t w = 0;
    ar >> w;
    EXPECT_EQ(w, 0x0201);
}

TEST(ArchivePrimitives, RawBlocks)
{
    CMemFile file(Hex("01 02 03"));
    CArchive ar(file, load);
    std::uint8_t block[8] = {};
    EXPECT_EQ(Outcome([&] { ar.ReadExact(block, 4); }), "endOfFile");
    // All three bytes are still there, so the failed ReadExact did not move the position.
    EXPECT_EQ(ar.Read(block, 8), 3u); // a short plain read does not raise
    EXPECT_EQ(block[2], 0x03);
}

TEST(ArchivePrimitives, SmallBuffersGiveTheSameBytes)
{
    // With a 16-byte buffer, values fall across its edge and most strings exceed it. The loop also
    // crosses both changes of form: strings reach 260 bytes at i = 20, and counts reach 68000 at i
    // = 17.
    auto write = [](CArchive& ar) {
        for (int i = 0; i < 50; ++i) {
            ar << static_cast<std::uint8_t>(i) << static_cast<std::uint32_t>(i * 77777) << i * 0.5;
            ar.WriteString(std::string(static_cast<std::size_t>(i * 13), static_cast<char>('A' + i % 26)));
            ar.WriteCount(static_cast<std::uint32_t>(i * 4000));
        }
    };
    CMemFile small;
    {
        CArchive ar(small, CArchive::store, 16);
        write(ar);
        // What the buffer still holds has to reach the file before its data is compared.
        ar.Close();
    }
    const Bytes bytes = Store(write);
    ASSERT_EQ(small.Data(), bytes);

    CMemFile file(bytes);
    CArchive ar(file, load, 16);
    for (int i = 0; i < 50; ++i) {
        std::uint8_t b;
        std::uint32_t u;
        double d;
        ar >> b >> u >> d;
        ASSERT_EQ(b, i);
        ASSERT_EQ(u, static_cast<std::uint32_t>(i * 77777));
        ASSERT_EQ(d, i * 0.5);
        ASSERT_EQ(ar.ReadString().size(), static_cast<std::size_t>(i * 13));
        ASSERT_EQ(ar.ReadCount(), static_cast<std::uint32_t>(i * 4000));
    }
    EXPECT_EQ(ar.BytesLeft(), 0u);
}

TEST(ArchiveExceptions, MessagesNameTheFile)
{
    // An empty name is replaced by "an unnamed file", left in lower case even where it opens the
    // sentence.
    const struct {
        CArchiveException::Cause cause;
        const char* named;
        const char* unnamed;
    } cases[] = {
        { CArchiveException::generic, "An unknown error occurred while accessing a.dkd.",
          "An unknown error occurred while accessing an unnamed file." },
        { CArchiveException::endOfFile, "An attempt was made to access a.dkd past its end.",
          "An attempt was made to access an unnamed file past its end." },
        { CArchiveException::badIndex, "a.dkd has a bad format.", "an unnamed file has a bad format." },
        { CArchiveException::badClass, "a.dkd contained an unexpected object.",
          "an unnamed file contained an unexpected object." },
        { CArchiveException::badSchema, "a.dkd contains an incorrect schema.",
          "an unnamed file contains an incorrect schema." },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CArchiveException(c.cause, "a.dkd").GetErrorMessage(), c.named);
        EXPECT_EQ(CArchiveException(c.cause, "").GetErrorMessage(), c.unnamed);
    }

    // A loading archive puts its stream's name into what it raises.
    CMemFile file(Hex("01"));
    file.SetFileName("/tmp/short.dkd");
    CArchive ar(file, load);
    // Caught by hand because both the cause and the text are checked. One byte is too short for a
    // count's word, and the message keeps the full path given to the file.
    try {
        ar.ReadCount();
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.GetCause(), CArchiveException::endOfFile);
        EXPECT_STREQ(e.what(), "An attempt was made to access /tmp/short.dkd past its end.");
    }
}
