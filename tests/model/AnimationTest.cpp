// Motion animations: their animateMotion texts, the list, and the stored
// form.
#include "ModelTestSupport.h"

#include "model/SvgAnimation.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <clocale>

using namespace modeltest;

namespace {

// Checks how motion animations become SVG text, how a list keeps them, and how they are stored and
// read back. One table of cases fills an animation field by field and compares the complete text,
// while smaller tests look at its parts and starting values. The locale test switches the whole
// process to a decimal comma, so it must restore the old locale on both ways out. The stored-form
// tests spell out the expected bytes by hand, then try wrong and short records.
struct AnimationCase {
    const char* name;
    double duration, begin;
    int repeat, freeze, fromCurrent, dx, dy;
    int depth;
    const char* svg;
};

class AnimationSvg : public testing::TestWithParam<AnimationCase> { };

TEST_P(AnimationSvg, AnimateMotionText)
{
    const AnimationCase& c = GetParam();
    CSvgAnimation a;
    a.m_dDuration = c.duration;
    a.m_dBegin = c.begin;
    a.m_nRepeat = c.repeat;
    a.m_bFreeze = c.freeze;
    a.m_bFromCurrent = c.fromCurrent;
    a.m_nDx = c.dx;
    a.m_nDy = c.dy;
    EXPECT_EQ(a.GetSvg(c.depth), c.svg);
}

// Times take at least five characters with two decimals: 5.0 gives ' 5.00', and 123.456 widens to
// '123.46'. An empty fill or repeat text still leaves its separating blank, so two blanks precede
// the closing mark without a repeat and three without either. The case name becomes part of the
// test name, so it must be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Texts, AnimationSvg,
    testing::Values(
        AnimationCase { "Defaults", 5.0, 0.0, -1, 1, 1, 100, 0, 1,
                        "\r\n\t<animateMotion path='M0,0 L100,0' begin=' 0.00s' dur=' 5.00s' fill='freeze' "
                        "repeatCount='indefinite' />" },
        AnimationCase { "NoRepeatLeavesBothBlanks", 5.0, 0.0, 0, 1, 1, 100, 0, 1,
                        "\r\n\t<animateMotion path='M0,0 L100,0' begin=' 0.00s' dur=' 5.00s' fill='freeze'  />" },
        AnimationCase { "ThreeRepeats", 5.0, 0.0, 3, 1, 1, 1, 2, 1,
                        "\r\n\t<animateMotion path='M0,0 L1,2' begin=' 0.00s' dur=' 5.00s' fill='freeze' repeatCount='3' />" },
        AnimationCase { "NoFreezeNoRepeat", 5.0, 0.0, 0, 0, 1, 0, 0, 1,
                        "\r\n\t<animateMotion path='M0,0 L0,0' begin=' 0.00s' dur=' 5.00s'   />" },
        AnimationCase { "ToCurrentPosition", 5.0, 0.0, -1, 1, 0, 30, -20, 1,
                        "\r\n\t<animateMotion path='M30,-20 L0,0' begin=' 0.00s' dur=' 5.00s' fill='freeze' "
                        "repeatCount='indefinite' />" },
        AnimationCase { "WideNumbersAreNotCut", 123.456, 12.5, -1, 1, 1, 0, 0, 1,
                        "\r\n\t<animateMotion path='M0,0 L0,0' begin='12.50s' dur='123.46s' fill='freeze' "
                        "repeatCount='indefinite' />" },
        AnimationCase { "RoundsToTwoDecimals", 0.005, 1.994, -1, 1, 1, 0, 0, 1,
                        "\r\n\t<animateMotion path='M0,0 L0,0' begin=' 1.99s' dur=' 0.01s' fill='freeze' "
                        "repeatCount='indefinite' />" },
        AnimationCase { "Negative", -1.5, -0.25, -1, 1, 1, 0, 0, 1,
                        "\r\n\t<animateMotion path='M0,0 L0,0' begin='-0.25s' dur='-1.50s' fill='freeze' "
                        "repeatCount='indefinite' />" },
        AnimationCase { "DepthTwo", 5.0, 0.0, 0, 0, 1, 0, 0, 2,
                        "\r\n\t\t<animateMotion path='M0,0 L0,0' begin=' 0.00s' dur=' 5.00s'   />" }),
    [](const testing::TestParamInfo<AnimationCase>& c) { return std::string(c.param.name); });

TEST(AnimationParts, RepeatFillAndPathTexts)
{
    CSvgAnimation a;
    EXPECT_EQ(a.GetRepeatText(), "repeatCount='indefinite'");
    a.m_nRepeat = 0;
    EXPECT_EQ(a.GetRepeatText(), "");
    a.m_nRepeat = 3;
    EXPECT_EQ(a.GetRepeatText(), "repeatCount='3'");
    EXPECT_EQ(a.GetFillText(), "fill='freeze'");
    a.m_bFreeze = 0;
    EXPECT_EQ(a.GetFillText(), "");
    a.m_nDx = 30;
    a.m_nDy = -20;
    EXPECT_EQ(a.GetPathText(), "path='M0,0 L30,-20'");
    a.m_bFromCurrent = 0;
    EXPECT_EQ(a.GetPathText(), "path='M30,-20 L0,0'");
}

// The second record in the stored-form test below is an untouched animation with these values
// written out, so a changed default must be changed there too.
TEST(AnimationParts, NewAnimationDefaults)
{
    const CSvgAnimation a;
    EXPECT_EQ(a.m_dDuration, 5.0);
    EXPECT_EQ(a.m_dBegin, 0.0);
    EXPECT_EQ(a.m_nRepeat, -1);
    EXPECT_EQ(a.m_bFreeze, 1);
    EXPECT_EQ(a.m_bFromCurrent, 1) << "from the current position";
    EXPECT_EQ(a.m_nDx, 0);
    EXPECT_EQ(a.m_nDy, 0);
}

// The user's locale must not reach the SVG text: a decimal comma would make
// the times unreadable to every SVG reader.
TEST(AnimationLocale, NumbersUseAPointWhateverTheLocale)
{
    const char* const commaLocales[] = { "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "nl_NL.UTF-8" };
    // A null name only asks for the current locale. The answer is copied because a later setlocale
    // call may overwrite it.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    bool switched = false;
    for (const char* name : commaLocales) {
        if (std::setlocale(LC_NUMERIC, name) && std::localeconv()->decimal_point[0] == ',') {
            switched = true;
            break;
        }
    }
    // No such locale installed: compile a private one, as a user's machine
    // would have it.
    char folder[] = "/tmp/dravik-locale-XXXXXX";
    // mkdtemp writes the final name over the X's, so folder must be a writable array. No folder is
    // made when a comma locale was already found.
    const bool privateLocale = !switched && mkdtemp(folder) != nullptr;
    if (privateLocale) {
        const std::string command = std::string("localedef -i de_DE -f UTF-8 ") + folder + "/de_DE.UTF-8 >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0) {
            // The C library searches LOCPATH when a locale is set, so this must come before the
            // setlocale call.
            setenv("LOCPATH", folder, 1);
            switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && std::localeconv()->decimal_point[0] == ',';
        }
    }
    // Called on the skipping path as well as the normal one, after the old locale is back; does
    // nothing when no folder was made.
    const auto removePrivateLocale = [&] {
        if (privateLocale) {
            unsetenv("LOCPATH");
            std::system((std::string("rm -rf ") + folder).c_str());
        }
    };
    if (!switched) {
        std::setlocale(LC_NUMERIC, previous.c_str());
        removePrivateLocale();
        GTEST_SKIP() << "no locale with a decimal comma is installed or can be made";
    }
    CSvgAnimation a;
    a.m_dBegin = 1.5;
    a.m_dDuration = 1e300; // wider than any short buffer
    const std::string text = a.GetSvg(1);
    std::setlocale(LC_NUMERIC, previous.c_str());
    removePrivateLocale();
    EXPECT_NE(text.find("begin=' 1.50s'"), std::string::npos) << text;
    // The begin time is followed by the duration, not by the fill, so this can only match the end
    // of the duration: its long number was written through to the decimals.
    EXPECT_NE(text.find("0.00s' fill"), std::string::npos) << text;
    // The path comes before the times, so a decimal comma in either time would move the last comma
    // past the one in L0,0.
    EXPECT_EQ(text.rfind(','), text.find("L0,0") + 2) << "the only commas are the path's";
}

// ---- List ----

TEST(AnimationList, ConcatenatesInOrderAndOwnsItsAnimations)
{
    CSvgAnimationList list;
    EXPECT_EQ(list.GetSvg(1), "");
    auto first = std::make_unique<CSvgAnimation>();
    first->m_nDx = 1;
    auto second = std::make_unique<CSvgAnimation>();
    second->m_nDx = 2;
    CSvgAnimation* const firstPtr = first.get();
    list.Add(std::move(first));
    list.Add(std::move(second));
    EXPECT_EQ(list.GetSvg(1), list.GetAt(0)->GetSvg(1) + list.GetAt(1)->GetSvg(1));
    EXPECT_LT(list.GetSvg(1).find("L1,0"), list.GetSvg(1).find("L2,0"));

    CSvgAnimation stranger;
    // An animation that is not in the list must be left alone: this one lives on the stack, and
    // deleting it would be undefined behaviour.
    list.RemoveAndDelete(&stranger);
    EXPECT_EQ(list.GetSize(), 2);
    list.RemoveAndDelete(firstPtr);
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list.GetAt(0)->m_nDx, 2);
    list.DeleteAll();
    EXPECT_EQ(list.GetSize(), 0);
}

// ---- Stored form ----

Bytes AnimationFields(double duration, double begin, int repeat, int freeze, int fromCurrent, int dx, int dy)
{
    // Two 8-byte doubles and five 4-byte integers, 36 bytes per animation.
    return ByteBuilder().F64(duration).F64(begin).I32(repeat).I32(freeze).I32(fromCurrent).I32(dx).I32(dy);
}

TEST(AnimationStored, ListIsCountThenObjectRecordsEachWithItsClassReference)
{
    CSvgAnimationList list;
    auto a = std::make_unique<CSvgAnimation>();
    a->m_dDuration = 2.5;
    a->m_dBegin = 0.75;
    a->m_nRepeat = 3;
    a->m_bFreeze = 0;
    a->m_bFromCurrent = 0;
    a->m_nDx = 30;
    a->m_nDy = -20;
    list.Add(std::move(a));
    list.Add(std::make_unique<CSvgAnimation>());

    // The count is a 16-bit word, low byte first. 01 80 is 0x8001: the high bit marks a class
    // reference and 1 is the class's number in the archive. The first record introduces the class
    // in full and then refers to it; the second needs just two references before its fields.
    const Bytes expected = ByteBuilder()
                               .Hex("02 00")
                               .ClassRecord("CSvgAnimation").Hex("01 80")
                               .Append(AnimationFields(2.5, 0.75, 3, 0, 0, 30, -20))
                               .Hex("01 80 01 80")
                               .Append(AnimationFields(5.0, 0.0, -1, 1, 1, 0, 0));
    EXPECT_EQ(HexDump(StoreFields(list)), HexDump(expected));

    CSvgAnimationList loaded;
    EXPECT_EQ(LoadFields(loaded, expected), 0u);
    ASSERT_EQ(loaded.GetSize(), 2);
    const CSvgAnimation& b = *loaded.GetAt(0);
    EXPECT_EQ(b.m_dDuration, 2.5);
    EXPECT_EQ(b.m_dBegin, 0.75);
    EXPECT_EQ(b.m_nRepeat, 3);
    EXPECT_EQ(b.m_bFreeze, 0);
    EXPECT_EQ(b.m_bFromCurrent, 0);
    EXPECT_EQ(b.m_nDx, 30);
    EXPECT_EQ(b.m_nDy, -20);
    EXPECT_EQ(StoreFields(loaded), expected);
}

TEST(AnimationStored, LoadingReplacesWhatTheListHeld)
{
    // Starts with one animation, so that loading an empty list shows replacement and not
    // appending.
    CSvgAnimationList list;
    list.Add(std::make_unique<CSvgAnimation>());
    EXPECT_EQ(LoadFields(list, ByteBuilder().Hex("00 00")), 0u);
    EXPECT_EQ(list.GetSize(), 0);
}

TEST(AnimationStored, OtherClassesInTheListAndShortRecordsAreErrors)
{
    CSvgAnimationList list;
    const Bytes pen = ByteBuilder().Hex("01 00").ClassRecord("kvPen").U32(0).ClassRecord("kvPen").I32(1).I32(0);
    EXPECT_EQ(LoadFieldsError(list, pen), CArchiveException::badClass);
    // The record stops after the repeat count, 20 of its 36 bytes, so reading the freeze flag runs
    // off the end.
    const Bytes cut = ByteBuilder().Hex("01 00").ClassRecord("CSvgAnimation").Hex("01 80").F64(1.0).F64(0.0).I32(0);
    EXPECT_EQ(LoadFieldsError(list, cut), CArchiveException::endOfFile);
    // FF FF announces a 32-bit count, here 0x7FFFFFFF, with nothing behind it. The expected error
    // is the end of the data, not a failed allocation.
    const Bytes tooMany = ByteBuilder().Hex("FF FF FF FF FF 7F");
    EXPECT_EQ(LoadFieldsError(list, tooMany), CArchiveException::endOfFile);
}

} // namespace
