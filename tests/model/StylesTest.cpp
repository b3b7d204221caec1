// Pens, brushes, fonts and points: their SVG attribute texts, to the
// character, and their stored forms, to the byte.
#include "ModelTestSupport.h"

#include "model/kvBrush.h"
#include "model/kvColour.h"
#include "model/kvFont.h"
#include "model/kvPen.h"
#include "model/kvPoint.h"

#include <gtest/gtest.h>

using namespace modeltest;

namespace {

// A colour as a COLORREF, whose lowest byte is red, with the SVG text expected for it, including
// the '#'.
struct ColourCase {
    COLORREF colour;
    const char* svg;
};

class ColourText : public testing::TestWithParam<ColourCase> { };

// Each row is run through a pen and a font, so the two colour texts must agree digit for digit and
// differ only in the '#'.
TEST_P(ColourText, ReordersTheHexDigitsRedFirst)
{
    const ColourCase& c = GetParam();
    kvPen pen(PS_SOLID, 1, c.colour);
    EXPECT_EQ(pen.GetSvgColour(), c.svg);
    kvFont font;
    font.SetColour(c.colour);
    // Adding 1 to the pointer steps over the '#', so "#FF0000" is compared as "FF0000".
    EXPECT_EQ(font.GetSvgColour(), std::string(c.svg + 1)) << "the font's text has no '#'";
}

// The number printed in hex has blue first, so its pairs are taken from the end: 0x00ABCDEF gives
// EF, CD, AB. With a top byte set there are eight digits, and the expected text takes the last
// pair 44, the second pair 22 and the first pair 11 of 11223344; the 33 is dropped.
INSTANTIATE_TEST_SUITE_P(Colours, ColourText,
                         testing::Values(ColourCase { 0x000000FF, "#FF0000" }, ColourCase { 0x0000FF00, "#00FF00" },
                                         ColourCase { 0x00FF0000, "#0000FF" }, ColourCase { 0x00000000, "#000000" },
                                         ColourCase { 0x00FFFFFF, "#FFFFFF" }, ColourCase { RGB(0x12, 0x34, 0x56), "#123456" },
                                         ColourCase { 0x00ABCDEF, "#EFCDAB" },
                                         // A top byte the program never sets: the reordering taken literally.
                                         ColourCase { 0x11223344, "#442211" }));

// Pen settings and the whole stroke text they must give, blanks included.
struct PenCase {
    int style;
    int width;
    COLORREF colour;
    const char* stroke;
};

class PenStroke : public testing::TestWithParam<PenCase> { };

TEST_P(PenStroke, WritesColourWidthAndDash)
{
    const PenCase& c = GetParam();
    const kvPen pen(c.style, c.width, c.colour);
    EXPECT_EQ(pen.GetSvgStroke(), c.stroke);
}

// The blank after stroke-width belongs to the width part, so it stays at the end when no dash text
// follows, while a dashed text ends at its closing quote. The dash lengths do not scale with the
// width: PS_DASH gives '24 8' at width 0 as well as at width 1.
INSTANTIATE_TEST_SUITE_P(
    Styles, PenStroke,
    testing::Values(PenCase { PS_SOLID, 1, 0, "stroke='#000000' stroke-width='1' " },
                    PenCase { PS_DASH, 1, 0, "stroke='#000000' stroke-width='1' stroke-dasharray='24 8'" },
                    PenCase { PS_DOT, 2, 0x000000FF, "stroke='#FF0000' stroke-width='2' stroke-dasharray='4 4'" },
                    PenCase { PS_DASHDOT, 3, 0, "stroke='#000000' stroke-width='3' stroke-dasharray='12 6 4 6'" },
                    PenCase { PS_DASHDOTDOT, 1, 0, "stroke='#000000' stroke-width='1' stroke-dasharray='12 4 4 4 4 4'" },
                    // The null style still writes colour and width, and no dash.
                    PenCase { PS_NULL, 4, 0x00FF0000, "stroke='#0000FF' stroke-width='4' " },
                    // Width 0 draws nothing on screen but is written as it is.
                    PenCase { PS_SOLID, 0, 0, "stroke='#000000' stroke-width='0' " },
                    PenCase { PS_DASH, 0, 0, "stroke='#000000' stroke-width='0' stroke-dasharray='24 8'" },
                    // A style outside the table has no dash text.
                    PenCase { 9, 1, 0, "stroke='#000000' stroke-width='1' " }));

// PS_SOLID has an empty dash text, which is why the solid rows above end after the width.
TEST(PenStyle, DefaultPenIsSolidBlackOneWideAndCopyStyleCopiesAll)
{
    const kvPen pen;
    EXPECT_EQ(pen.GetStyle(), PS_SOLID);
    EXPECT_EQ(pen.GetWidth(), 1);
    EXPECT_EQ(pen.GetColour(), 0u);
    EXPECT_EQ(pen.GetSvgDash(), "");

    kvPen copy;
    // The three values all differ from the default pen's, so a member left uncopied shows up
    // below.
    copy.CopyStyle(kvPen(PS_DOT, 7, 0x00123456));
    EXPECT_EQ(copy.GetStyle(), PS_DOT);
    EXPECT_EQ(copy.GetWidth(), 7);
    EXPECT_EQ(copy.GetColour(), 0x00123456u);
}

// A new brush is filled and white. The filled flag decides before the colour is looked at, but the
// colour is still kept while unfilled.
TEST(BrushFill, FilledWritesTheColourUnfilledWritesNone)
{
    kvBrush brush;
    EXPECT_EQ(brush.GetSvgFill(), "fill='#FFFFFF'");
    brush.SetColour(RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(brush.GetSvgFill(), "fill='#123456'");
    brush.SetFilled(false);
    EXPECT_EQ(brush.GetSvgFill(), "fill='none'") << "whatever the colour";
    brush.SetColour(0);
    EXPECT_EQ(brush.GetSvgFill(), "fill='none'");
    // A top byte the program never sets takes the long colour text.
    brush.SetColour(0x11223344);
    EXPECT_EQ(brush.GetSvgFill(), "fill='none'");
    // Filling again brings out the colour that was set while the brush was unfilled, with the same
    // pairs 44, 22 and 11 as in the pen's text.
    brush.SetFilled(true);
    EXPECT_EQ(brush.GetSvgFill(), "fill='#442211'");
}

// Colour, flag and reserved word are all moved away from a new brush's values first, so each
// comparison proves a copy.
TEST(BrushFill, CopyStyleCopiesColourFilledAndReserved)
{
    kvBrush source(0x000000FF);
    source.SetFilled(false);
    source.SetReserved(42);
    kvBrush copy;
    copy.CopyStyle(source);
    EXPECT_EQ(copy.GetColour(), 0x000000FFu);
    EXPECT_FALSE(copy.IsFilled());
    EXPECT_EQ(copy.GetReserved(), 42);
}

// ---- Font style text ----

TEST(FontStyle, NewFontIsArialWeightZeroElevenPoints)
{
    const kvFont font;
    // The 11pt comes from the font's own size and not from the description, whose lfHeight is
    // still 0 in a new font. The text ends in a blank.
    EXPECT_EQ(font.GetSvgStyle(), "font-family='Arial' font-style='normal' font-weight='0' font-size='11pt' "
                                  "text-decoration='none' stroke='none' fill='#000000' ");
}

TEST(FontStyle, ItalicColourSizeUnderlineAndStrikeOut)
{
    kvFont font;
    font.SetItalic(true);
    font.SetUnderline(true);
    // The description is fetched after the italic and underline setters, so that writing it back
    // keeps what they set. SetLogFont does not re-create the font, so the style text must come
    // from the description, as the line-through below shows.
    LOGFONT description = font.GetLogFont();
    description.lfStrikeOut = 1;
    font.SetLogFont(description);
    font.SetColour(0x000000FF);
    font.SetSize(24);
    EXPECT_EQ(font.GetSvgStyle(), "font-family='Arial' font-style='italic' font-weight='0' font-size='24pt' "
                                  "text-decoration='underline line-through' stroke='none' fill='#FF0000' ");
}

// The strike-out word carries its own leading blank to part it from "underline"; without an
// underline that blank is left at the start of the value.
TEST(FontStyle, StrikeOutAloneKeepsItsLeadingBlank)
{
    kvFont font;
    LOGFONT description = font.GetLogFont();
    description.lfStrikeOut = 1;
    font.SetLogFont(description);
    EXPECT_NE(font.GetSvgStyle().find("text-decoration=' line-through' "), std::string::npos) << font.GetSvgStyle();
}

// The attribute is enclosed in single quotes, so an apostrophe in the name would end it early
// unless it is written as &apos;. The first 46 characters reach just past the name into the next
// attribute.
TEST(FontStyle, FaceNameIsEscaped)
{
    kvFont font;
    LOGFONT description = font.GetLogFont();
    description.SetFaceName("A&B<C>D'E");
    font.SetLogFont(description);
    EXPECT_EQ(font.GetSvgStyle().substr(0, 46), "font-family='A&amp;B&lt;C&gt;D&apos;E' font-st");
}

TEST(FontStyle, FaceNameInTheWindowsCodePageIsWrittenAsUtf8)
{
    // Files from the Windows program hold face names in its 8-bit code
    // page; the SVG text is UTF-8, and the stored bytes stay as they were.
    kvFont font;
    LOGFONT description = font.GetLogFont();
    // In code page 1252 the byte C4 is U+00C4, in UTF-8 C3 84, and 96 is the en dash U+2013, in
    // UTF-8 E2 80 93. Taken alone, neither byte is valid UTF-8 here.
    description.SetFaceName("\xC4rial \x96 Sans");
    font.SetLogFont(description);
    EXPECT_EQ(font.GetSvgStyle().substr(0, 30), "font-family='\xC3\x84rial \xE2\x80\x93 Sans' ");
    // Storing writes the created font, so without this step the bytes would still hold the old
    // face name.
    font.Recreate();
    const Bytes stored = StoreFields(font);
    // The face name is the last 32 bytes of the record; this name fills the first 12 of them.
    EXPECT_EQ(std::string(stored.end() - 32, stored.end() - 20), "\xC4rial \x96 Sans");

    // These six bytes form two three-byte sequences; read as code page text they would turn into
    // other characters.
    description.SetFaceName("\xE5\xAE\x8B\xE4\xBD\x93"); // valid UTF-8 is kept as it is
    font.SetLogFont(description);
    EXPECT_EQ(font.GetSvgStyle().substr(0, 21), "font-family='\xE5\xAE\x8B\xE4\xBD\x93' ");
}

// A new font has weight 0 and is not bold. Turning bold off sets 400 and does not go back to that
// 0.
TEST(FontStyle, SetBoldSetsWeight700Or400)
{
    kvFont font;
    EXPECT_FALSE(font.IsBold());
    font.SetBold(true);
    EXPECT_TRUE(font.IsBold());
    EXPECT_EQ(font.GetLogFont().lfWeight, 700);
    EXPECT_EQ(font.GetCreatedFont().lfWeight, 700) << "the setter re-creates the font";
    font.SetBold(false);
    EXPECT_FALSE(font.IsBold());
    EXPECT_NE(font.GetSvgStyle().find("font-weight='400' "), std::string::npos) << font.GetSvgStyle();
}

TEST(FontStyle, ItalicAndUnderlineSettersAndQueries)
{
    kvFont font;
    font.SetItalic(true);
    font.SetUnderline(true);
    EXPECT_TRUE(font.IsItalic());
    EXPECT_TRUE(font.IsUnderline());
    // The created font is looked at too, since the italic setter must re-create it and not only
    // change the description.
    EXPECT_EQ(font.GetCreatedFont().lfItalic, 1);
    font.SetItalic(false);
    font.SetUnderline(false);
    EXPECT_FALSE(font.IsItalic());
    EXPECT_FALSE(font.IsUnderline());
}

// The font dialog, faked: it applies what the test put here.
struct FakeFontDialog {
    // False plays a cancelled dialog. These members are static because Pick is handed over without
    // an object; they last from one test to the next, so each test sets ok before it picks.
    static inline bool ok = true;
    // The size the dialog hands back, in tenths of a point.
    static inline int tenths = 0;
    // The size and the description the dialog was opened with, kept for the test to look at.
    static inline int seenTenths = 0;
    static inline LOGFONT seenFont;
    static bool Pick(LOGFONT& font, int& tenthsOfPoint, COLORREF& colour)
    {
        // Recorded before the cancel check, so a cancelled dialog also shows what it was given; on
        // cancel the three arguments are left as they came.
        seenFont = font;
        seenTenths = tenthsOfPoint;
        if (!ok)
            return false;
        font.lfWeight = 700;
        tenthsOfPoint = tenths;
        colour = 0x00FF0000;
        return true;
    }
};

// The size goes out as 11 * 10 = 110 tenths and comes back as 125, which is cut to 12 points and
// not rounded to 13.
TEST(FontDialog, PointSizeIsTruncatedFromTenthsAndTheFontRecreated)
{
    SetFontPicker(&FakeFontDialog::Pick);
    kvFont font;
    FakeFontDialog::ok = true;
    FakeFontDialog::tenths = 125;
    EXPECT_TRUE(font.PickFont());
    EXPECT_EQ(FakeFontDialog::seenTenths, 110);
    EXPECT_EQ(font.GetSize(), 12);
    EXPECT_EQ(font.GetColour(), 0x00FF0000u);
    EXPECT_TRUE(font.IsBold());
    EXPECT_EQ(font.GetCreatedFont().lfWeight, 700);
    // Takes the fake out again for the tests that follow. The checks above are EXPECTs, which go
    // on after a failure, so this line is still reached.
    SetFontPicker(nullptr);
}

// The created font still has weight 0 while the description says 900. PickFont sets the
// description back from the created font before it opens the dialog, so the 900 is gone even
// though the user cancels.
TEST(FontDialog, CancelChangesNothingButRefreshesTheDescription)
{
    SetFontPicker(&FakeFontDialog::Pick);
    kvFont font;
    LOGFONT stale = font.GetLogFont();
    stale.lfWeight = 900;
    font.SetLogFont(stale); // not re-created
    FakeFontDialog::ok = false;
    EXPECT_FALSE(font.PickFont());
    EXPECT_EQ(FakeFontDialog::seenFont, font.GetCreatedFont()) << "the dialog sees the refreshed description";
    EXPECT_EQ(font.GetLogFont(), font.GetCreatedFont());
    EXPECT_EQ(font.GetSize(), 11);
    EXPECT_EQ(font.GetColour(), 0u);
    SetFontPicker(nullptr);
}

// Weight 900 stands only in the other's description and 700 in its created font, so the 700 below
// shows which one was taken. Setting colour and size afterwards does not re-create the font, and
// both are carried over as they are.
TEST(FontAssign, TakesTheOthersCreatedFontNotItsDescription)
{
    kvFont other;
    other.SetBold(true); // created font: weight 700
    LOGFONT stale = other.GetLogFont();
    stale.lfWeight = 900;
    other.SetLogFont(stale);
    other.SetColour(0x00010203);
    other.SetSize(30);

    kvFont font;
    font.Assign(other);
    EXPECT_EQ(font.GetLogFont().lfWeight, 700);
    EXPECT_EQ(font.GetCreatedFont().lfWeight, 700);
    EXPECT_EQ(font.GetColour(), 0x00010203u);
    EXPECT_EQ(font.GetSize(), 30);
}

// ---- Stored forms ----

TEST(PenStored, ColourClassReferenceWidthStyle)
{
    kvPen pen(PS_DASHDOT, 3, RGB(1, 2, 3));
    // The colour stands before the class reference, low byte first, so red leads. The width
    // precedes the style, the reverse of the constructor's order.
    const Bytes expected = ByteBuilder().Hex("01 02 03 00").ClassRecord("kvPen").I32(3).I32(PS_DASHDOT);
    EXPECT_EQ(HexDump(StoreFields(pen)), HexDump(expected));

    kvPen loaded;
    EXPECT_EQ(LoadFields(loaded, expected), 0u);
    EXPECT_EQ(loaded.GetStyle(), PS_DASHDOT);
    EXPECT_EQ(loaded.GetWidth(), 3);
    EXPECT_EQ(loaded.GetColour(), RGB(1, 2, 3));
}

// The first pen writes the class in full; the second only refers back to it with the tag 0x8001,
// stored as 01 80. Both must go through the same archive, which keeps the table of classes already
// written.
TEST(PenStored, SecondPenInOneArchiveNamesItsClassByTag)
{
    kvPen a, b(PS_DOT, 2, 0);
    CMemFile file;
    {
        CArchive ar(file, CArchive::store);
        a.Store(ar);
        b.Store(ar);
        // Closing flushes the archive's buffer, so the file holds all the bytes before they are
        // compared.
        ar.Close();
    }
    const Bytes expected = ByteBuilder()
                               .Hex("00 00 00 00").ClassRecord("kvPen").I32(1).I32(0)
                               .Hex("00 00 00 00 01 80").I32(2).I32(PS_DOT);
    EXPECT_EQ(HexDump(file.Data()), HexDump(expected));
}

TEST(PenStored, ARecordNamingAnotherClassIsRejected)
{
    kvPen pen;
    // After the class this record has two words, as a pen's has, so only the class name can be the
    // ground for the rejection.
    const Bytes brushRecord = ByteBuilder().Hex("00 00 00 00").ClassRecord("kvBrush").I32(1).I32(0);
    EXPECT_EQ(LoadFieldsError(pen, brushRecord), CArchiveException::badClass);
    // Here the class is right, but the data ends after the width, before the style.
    const Bytes cut = ByteBuilder().Hex("00 00 00 00").ClassRecord("kvPen").I32(1);
    EXPECT_EQ(LoadFieldsError(pen, cut), CArchiveException::endOfFile);
}

TEST(BrushStored, ColourClassReferenceReservedFilled)
{
    kvBrush brush(RGB(0xAA, 0xBB, 0xCC));
    brush.SetFilled(false);
    brush.SetReserved(0x01020304);
    // The reserved word comes first, low byte first, and then the filled flag as a full 32-bit
    // word.
    const Bytes expected = ByteBuilder().Hex("AA BB CC 00").ClassRecord("kvBrush").Hex("04 03 02 01 00 00 00 00");
    EXPECT_EQ(HexDump(StoreFields(brush)), HexDump(expected));

    kvBrush loaded;
    EXPECT_EQ(LoadFields(loaded, expected), 0u);
    EXPECT_EQ(loaded.GetColour(), RGB(0xAA, 0xBB, 0xCC));
    EXPECT_FALSE(loaded.IsFilled());
    EXPECT_EQ(loaded.GetReserved(), 0x01020304);
}

TEST(BrushStored, SchemaZeroRecordHasNoReservedWordAndKeepsIt)
{
    const Bytes record = ByteBuilder().Hex("00 00 FF 00").ClassRecord("kvBrush", 0).I32(0);
    kvBrush brush;
    // A value no record here holds, so the check below can tell a word left alone from one set to
    // 0.
    brush.SetReserved(77);
    EXPECT_EQ(LoadFields(brush, record), 0u) << "exactly the colour, class and filled word";
    EXPECT_EQ(brush.GetReserved(), 77);
    EXPECT_FALSE(brush.IsFilled());
    EXPECT_EQ(brush.GetColour(), RGB(0, 0, 0xFF));

    // Written again it carries the current schema and the reserved word.
    EXPECT_EQ(HexDump(StoreFields(brush)),
              HexDump(ByteBuilder().Hex("00 00 FF 00").ClassRecord("kvBrush").I32(77).I32(0)));
}

// A loader that took the tag for the current schema would want four more bytes for the second
// brush and run into the end.
TEST(BrushStored, LaterRecordsOfASchemaZeroClassAlsoLackTheReservedWord)
{
    // The second brush names the class by tag; the schema remembered for it
    // is still 0.
    const Bytes bytes = ByteBuilder()
                            .Hex("01 00 00 00").ClassRecord("kvBrush", 0).I32(1)
                            .Hex("02 00 00 00 01 80").I32(0);
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    kvBrush a, b;
    b.SetReserved(5);
    // The order matters: the first record defines the class that the second one's tag refers to.
    a.Load(ar);
    b.Load(ar);
    EXPECT_EQ(ar.BytesLeft(), 0u);
    EXPECT_TRUE(a.IsFilled());
    EXPECT_FALSE(b.IsFilled());
    EXPECT_EQ(b.GetReserved(), 5);
    EXPECT_EQ(b.GetColour(), 2u);
}

// A font record field by field, in the stored order.
Bytes FontRecord(const LOGFONT& f, COLORREF colour, int size)
{
    ByteBuilder b;
    // Unlike in a pen or brush, the class reference comes before the colour.
    b.ClassRecord("kvFont").U32(colour);
    b.U8(f.lfCharSet).U8(f.lfClipPrecision).I32(f.lfEscapement).I32(f.lfHeight).U8(f.lfItalic).I32(f.lfOrientation);
    b.U8(f.lfOutPrecision).U8(f.lfPitchAndFamily).U8(f.lfQuality).U8(f.lfStrikeOut).U8(f.lfUnderline);
    b.I32(f.lfWeight).I32(f.lfWidth).I32(size);
    // The whole array is written, with whatever follows the terminator, so the record's length
    // does not depend on the name.
    for (char c : f.lfFaceName)
        b.U8(static_cast<std::uint8_t>(c));
    return b.Get();
}

// The values run from 0x11 to 0x1D in stored order, not in the order of the members, so two
// swapped fields or a wrong width show up in the bytes. The flags hold odd values as well, which
// must survive as plain bytes.
LOGFONT DistinctFields()
{
    LOGFONT f;
    f.lfHeight = 0x14;
    f.lfWidth = 0x1D;
    f.lfEscapement = 0x13;
    f.lfOrientation = 0x16;
    f.lfWeight = 0x1C;
    f.lfItalic = 0x15;
    f.lfUnderline = 0x1B;
    f.lfStrikeOut = 0x1A;
    f.lfCharSet = 0x11;
    f.lfOutPrecision = 0x17;
    f.lfClipPrecision = 0x12;
    f.lfQuality = 0x19;
    f.lfPitchAndFamily = 0x18;
    f.SetFaceName("Courier New");
    return f;
}

// F1FFFFFF is -15, a negative height being the character height in a LOGFONT, and 0B is the size
// of 11. The name's 5 letters and 27 zeros fill the 32 bytes.
TEST(FontStored, NewFontBytes)
{
    kvFont font;
    // The created 11-point Arial (the description has no height yet).
    const Bytes expected = ByteBuilder()
                               .ClassRecord("kvFont").U32(0)
                               .Hex("01 00 00000000 F1FFFFFF 00 00000000 00 00 00 00 00 00000000 00000000 0B000000")
                               .Ascii("Arial").Zeros(27);
    EXPECT_EQ(HexDump(StoreFields(font)), HexDump(expected));
    EXPECT_EQ(font.GetLogFont().lfHeight, 0) << "storing changes nothing";
}

TEST(FontStored, FieldsAreInAlphabeticalOrderOfTheirNames)
{
    kvFont font;
    font.SetLogFont(DistinctFields());
    // SetLogFont changes only the description; the created font, which is what gets stored, takes
    // these fields here.
    font.Recreate();
    font.SetColour(0x00332211);
    font.SetSize(0x1E);
    const Bytes expected = ByteBuilder()
                               .ClassRecord("kvFont").Hex("11 22 33 00")
                               .Hex("11 12 13000000 14000000 15 16000000 17 18 19 1A 1B 1C000000 1D000000 1E000000")
                               .Ascii("Courier New").Zeros(21);
    EXPECT_EQ(HexDump(StoreFields(font)), HexDump(expected));
    // Holds the FontRecord helper to the bytes written out by hand, since the tests below rely on
    // it for their expected records.
    EXPECT_EQ(FontRecord(DistinctFields(), 0x00332211, 0x1E), expected);
}

// Weight 100 and the name "Stale" exist only in the description, so neither may reach the file,
// and storing must not refresh the description as the font dialog does.
TEST(FontStored, StoringWritesTheCreatedFontAndChangesNothing)
{
    kvFont font;
    font.SetBold(true);
    LOGFONT stale = font.GetLogFont();
    stale.lfWeight = 100;
    stale.SetFaceName("Stale");
    font.SetLogFont(stale); // the created font is still bold Arial
    const Bytes written = StoreFields(font);
    EXPECT_EQ(written, FontRecord(font.GetCreatedFont(), 0, 11));
    EXPECT_EQ(font.GetLogFont(), stale);
    EXPECT_EQ(font.GetCreatedFont().FaceName(), "Arial");
}

TEST(FontStored, FaceNameBytesAfterTheTerminatorAreKept)
{
    LOGFONT f = DistinctFields();
    // Nine bytes are copied, the zero in the middle included, over "Courier New". After the
    // terminator the array then holds XYZ and the "ew" left from the old name, all of which must
    // come back.
    std::memcpy(f.lfFaceName, "Arial\0XYZ", 9);
    const Bytes record = FontRecord(f, 7, 9);
    kvFont font;
    EXPECT_EQ(LoadFields(font, record), 0u);
    EXPECT_EQ(font.GetLogFont(), f);
    EXPECT_EQ(font.GetCreatedFont(), f) << "re-created from the loaded description";
    EXPECT_EQ(font.GetLogFont().FaceName(), "Arial");
    EXPECT_EQ(font.GetColour(), 7u);
    EXPECT_EQ(font.GetSize(), 9);
    EXPECT_EQ(StoreFields(font), record) << "written back unchanged, stale bytes and all";
}

TEST(FontStored, FaceNameWithoutATerminatorIsAllThirtyTwoBytes)
{
    LOGFONT f = DistinctFields();
    // The text has exactly 32 characters, so the copy leaves out the literal's closing zero and
    // the array has no terminator. Reading the name must stop at the array's end.
    std::memcpy(f.lfFaceName, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", 32);
    kvFont font;
    EXPECT_EQ(LoadFields(font, FontRecord(f, 0, 11)), 0u);
    EXPECT_EQ(font.GetLogFont().FaceName(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    // 13 characters up to the opening quote, 32 of the name and the closing quote make 46.
    EXPECT_EQ(font.GetSvgStyle().substr(0, 46), "font-family='ABCDEFGHIJKLMNOPQRSTUVWXYZ012345'");
}

TEST(PointStored, TwoDoublesNoClassReference)
{
    kvPoint point(1.5, -2.0);
    EXPECT_EQ(HexDump(StoreFields(point)), HexDump(ByteBuilder().F64(1.5).F64(-2.0)));
    kvPoint loaded;
    EXPECT_EQ(LoadFields(loaded, ByteBuilder().F64(0.25).F64(1e300)), 0u);
    EXPECT_EQ(loaded.x, 0.25);
    EXPECT_EQ(loaded.y, 1e300);
    kvPoint cut;
    // Twelve of the sixteen bytes: x is complete and y breaks off halfway.
    EXPECT_EQ(LoadFieldsError(cut, ByteBuilder().F64(1.0).U32(0)), CArchiveException::endOfFile);
}

} // namespace
