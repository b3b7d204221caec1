// The diagnostic reporter: record format, numbering, the detached default,
// and the one place that reports, the font reader, which swallows its error
// so the object holding the font reads on.
#include "ModelTestSupport.h"

#include "model/Diagnostics.h"
#include "model/kvFont.h"

#include <gtest/gtest.h>

#include <regex>

using namespace modeltest;

namespace {

// Attaches a fresh log for one test and detaches it afterwards.
class AttachedLog {
public:
    AttachedLog() { Diagnostics::AttachLogFile(m_file.Path()); }
    ~AttachedLog() { Diagnostics::AttachLogFile(""); }
    std::string Text() const { return ReadText(m_file.Path()); }
    const std::string& Path() const { return m_file.Path(); }

private:
    TempFile m_file { ".log" };
};

TEST(DiagnosticsRecord, StampNameNumberMessageSourceAndLine)
{
    const std::string record = Diagnostics::FormatRecord("Something broke", "kvFont", 124, 3);
    const std::regex pattern(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d  DraVik  :000003\n)"
                             R"(\tError: Something broke\n\tFile: kvFont\n\tLine: 000124\n)");
    EXPECT_TRUE(std::regex_match(record, pattern)) << record;
}

TEST(DiagnosticsRecord, NothingHappensWithoutALog)
{
    Diagnostics::AttachLogFile("");
    const int before = Diagnostics::RecordCount();
    Diagnostics::ReportError("dropped", "test", 1);
    Diagnostics::ReportException(CArchiveException(CArchiveException::badClass, "x.dkd"), "test", 2);
    EXPECT_EQ(Diagnostics::RecordCount(), before);
}

TEST(DiagnosticsRecord, RecordsAreNumberedAndAppended)
{
    AttachedLog log;
    const int before = Diagnostics::RecordCount();
    Diagnostics::ReportError("one", "a", 1);
    Diagnostics::ReportError("two", "b", 22);
    Diagnostics::ReportError("three", "c", 124);
    EXPECT_EQ(Diagnostics::RecordCount(), before + 3);

    const std::string text = log.Text();
    char third[16];
    std::snprintf(third, sizeof third, "  :%06d\n", before + 3);
    EXPECT_NE(text.find(std::string(third) + "\tError: three\n\tFile: c\n\tLine: 000124\n"), std::string::npos) << text;
    EXPECT_LT(text.find("Error: one"), text.find("Error: two"));
    EXPECT_NE(text.find("\tLine: 000022\n"), std::string::npos);
}

TEST(DiagnosticsRecord, ExceptionTextEndsWithTheExceptionsClassName)
{
    AttachedLog log;
    Diagnostics::ReportException(CArchiveException(CArchiveException::endOfFile, "plan.dkd"), "kvFont", 124);
    EXPECT_NE(log.Text().find("\tError: An attempt was made to access plan.dkd past its end.\n\tException: "
                              "CArchiveException\n\tFile: kvFont\n\tLine: 000124\n"),
              std::string::npos)
        << log.Text();
}

TEST(DiagnosticsRecord, AnUnwritableLogIsIgnored)
{
    Diagnostics::AttachLogFile("/nonexistent-folder/sub/dravik.log");
    EXPECT_NO_THROW(Diagnostics::ReportError("lost", "test", 3));
    Diagnostics::AttachLogFile("");
}

// ---- The font reader ----

// A font record cut after `keep` bytes, followed by what the holder of the
// font reads next.
Bytes CutFontRecord(std::size_t keep, const Bytes& after)
{
    kvFont font;
    font.SetColour(0x00112233);
    Bytes bytes = StoreFields(font);
    bytes.resize(keep);
    bytes.insert(bytes.end(), after.begin(), after.end());
    return bytes;
}

// Class record, colour, eight bytes and five words of the description, size, face name.
constexpr std::size_t kFontRecordSize = 12 + 4 + 8 + 4 * 5 + 4 + 32;
constexpr std::size_t kFaceNameOffset = kFontRecordSize - 32;

TEST(FontReadFailure, IsReportedAndTheHolderReadsOnFromWhereTheFontStopped)
{
    ASSERT_EQ(StoreFields(*std::make_unique<kvFont>()).size(), kFontRecordSize);
    AttachedLog log;
    const int before = Diagnostics::RecordCount();

    // Cut inside the face name: the 32-byte block is not there in full, so
    // nothing of it is taken and the 6 bytes after are the holder's.
    const Bytes bytes = CutFontRecord(kFaceNameOffset, ByteBuilder().I32(42).U16(7));
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    kvFont font;
    EXPECT_NO_THROW(font.Load(ar));
    std::int32_t next = 0;
    std::uint16_t last = 0;
    ar >> next >> last;
    EXPECT_EQ(next, 42);
    EXPECT_EQ(last, 7);
    EXPECT_EQ(font.GetColour(), 0x00112233u) << "the fields before the failure were read";
    EXPECT_EQ(font.GetSize(), 11);

    EXPECT_EQ(Diagnostics::RecordCount(), before + 1);
    EXPECT_NE(log.Text().find("past its end.\n\tException: CArchiveException\n\tFile: kvFont\n\tLine: 000124\n"),
              std::string::npos)
        << log.Text();
}

TEST(FontReadFailure, ACutPrimitiveIsLeftToTheHolder)
{
    // Only two bytes where the weight belongs: the int32 read fails and consumes
    // nothing, so the holder gets those two bytes.
    const std::size_t weightOffset = 12 + 4 + 1 + 1 + 4 + 4 + 1 + 4 + 1 + 1 + 1 + 1 + 1;
    const Bytes bytes = CutFontRecord(weightOffset, ByteBuilder().Hex("AB CD"));
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    kvFont font;
    font.Load(ar);
    ASSERT_EQ(ar.BytesLeft(), 2u);
    std::uint16_t rest = 0;
    ar >> rest;
    EXPECT_EQ(rest, 0xCDAB);
}

TEST(FontReadFailure, AForeignClassIsReportedAndReadingGoesOnAfterItsRecord)
{
    AttachedLog log;
    const Bytes bytes = ByteBuilder().ClassRecord("kvPen").I32(99);
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    kvFont font;
    font.Load(ar);
    std::int32_t next = 0;
    ar >> next;
    EXPECT_EQ(next, 99);
    EXPECT_NE(log.Text().find("contained an unexpected object.\n\tException: CArchiveException"), std::string::npos)
        << log.Text();
}

TEST(FontReadFailure, WithoutALogTheFailureIsStillSwallowed)
{
    Diagnostics::AttachLogFile("");
    CMemFile file(ByteBuilder().ClassRecord("kvFont").Hex("00 00").Get());
    CArchive ar(file, CArchive::load);
    kvFont font;
    EXPECT_NO_THROW(font.Load(ar));
}

} // namespace
