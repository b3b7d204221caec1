// Object and class records: tags and their long forms, schema delivery,
// the checks a loading archive makes on tags, nesting, and who owns what an
// archive has read.
#include "model/SvgAnimation.h"
#include "model/kvPoint.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A persistent node owning at most one child node, so that a test can nest
// objects as deeply as it likes. Counts its live instances.
class CTestNode : public CObject {
    DECLARE_SERIAL(CTestNode)
public:
    CTestNode() { ++s_live; }
    ~CTestNode() override { --s_live; }

    void Store(CArchive& ar) const override
    {
        ar << m_nValue;
        ar.WriteObject(m_pChild.get());
    }
    void Load(CArchive& ar) override
    {
        m_nSchema = ar.GetObjectSchema();
        ar >> m_nValue;
        m_pChild = ar.ReadOwned<CTestNode>();
    }

    std::uint32_t m_nSchema { 0 };
    std::int32_t m_nValue { 0 };
    std::unique_ptr<CTestNode> m_pChild;
    static inline int s_live = 0;
};

IMPLEMENT_SERIAL(CTestNode, CObject, 4, true)

namespace {

// The test's own class is entered into the registry like the program's.
const bool s_nodeRegistered = [] {
    CRuntimeClass::Register({ RUNTIME_CLASS(CTestNode) });
    return true;
}();

// The first node of a hand-built stream: class index 1, object index 2.
const Bytes kNodeStart = ClassRecord("CTestNode") + Dword(1);

// A chain of depth nodes, each the child of the one before.
Bytes NodeChain(int depth)
{
    Bytes bytes = kNodeStart;
    for (int i = 1; i < depth; ++i)
        bytes = bytes + Hex("01 80") + Dword(static_cast<std::uint32_t>(i + 1));
    return bytes + Hex("00 00");
}

std::string LoadNode(const Bytes& bytes)
{
    return Outcome([&] {
        CMemFile file(bytes);
        CArchive ar(file, CArchive::load);
        ar.ReadOwned<CTestNode>();
    });
}

// Writes points until the next index is classIndex, then an animation
// (whose class takes classIndex and which names its class once more inside
// its record), then the last point and the animation again, as tags.
Bytes StoreAcrossTheBoundary(std::uint32_t classIndex, std::vector<std::unique_ptr<kvPoint>>& points,
                             CSvgAnimation& animation)
{
    points.clear();
    for (std::uint32_t index = 2; index < classIndex; ++index)
        points.push_back(std::make_unique<kvPoint>(index, -1.0));
    return Store([&](CArchive& ar) {
        for (const auto& p : points)
            ar.WriteObject(p.get());
        ar.WriteObject(&animation);
        ar.WriteObject(points.back().get());
        ar.WriteObject(&animation);
    });
}

} // namespace

TEST(ArchiveObjects, TagsTakeTheLongFormFromIndex0x7FFF)
{
    const struct {
        std::uint32_t classIndex;
        Bytes classTag, lastPointTag, animationTag;
    } cases[] = {
        { 0x7FFE, Hex("FE FF"), Hex("FD 7F"), Hex("FF 7F FF 7F 00 00") },
        { 0x7FFF, Hex("FF 7F FF 7F 00 80"), Hex("FE 7F"), Hex("FF 7F 00 80 00 00") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.classIndex);
        std::vector<std::unique_ptr<kvPoint>> points;
        CSvgAnimation animation;
        animation.m_nDx = 33;
        const Bytes bytes = StoreAcrossTheBoundary(c.classIndex, points, animation);

        // The first point carries the class record, the others its tag.
        const std::size_t pointBytes = ClassRecord("kvPoint").size() + 16 * points.size() + 2 * (points.size() - 1);
        const Bytes expectedTail = ClassRecord("CSvgAnimation") + c.classTag
            + Store([&](CArchive& ar) {
                  ar << animation.m_dDuration << animation.m_dBegin << animation.m_nRepeat << animation.m_bFreeze
                     << animation.m_bFromCurrent << animation.m_nDx << animation.m_nDy;
              })
            + c.lastPointTag + c.animationTag;
        ASSERT_EQ(bytes.size(), pointBytes + expectedTail.size());
        EXPECT_EQ(Bytes(bytes.begin() + static_cast<long>(pointBytes), bytes.end()), expectedTail);

        CMemFile file(bytes);
        CArchive ar(file, CArchive::load);
        std::vector<std::unique_ptr<kvPoint>> read;
        for (std::size_t i = 0; i < points.size(); ++i)
            read.push_back(ar.ReadOwned<kvPoint>());
        ASSERT_EQ(read.back()->x, static_cast<double>(c.classIndex - 1));
        const auto readAnimation = ar.ReadOwned<CSvgAnimation>();
        EXPECT_EQ(readAnimation->m_nDx, 33);
        EXPECT_EQ(ar.ReadReference(RUNTIME_CLASS(kvPoint)), read.back().get());
        EXPECT_EQ(ar.ReadReference(RUNTIME_CLASS(CSvgAnimation)), readAnimation.get());
        EXPECT_EQ(ar.BytesLeft(), 0u);
    }
}

TEST(ArchiveObjects, VersionableClassDeliversTheStoredSchema)
{
    // Schema 7 in the record; the child, named by a class tag, gets it too.
    const Bytes bytes = ClassRecord("CTestNode", 7) + Dword(1) + Hex("01 80") + Dword(2) + Hex("00 00");
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    const auto node = ar.ReadOwned<CTestNode>();
    EXPECT_EQ(node->m_nSchema, 7u);
    ASSERT_TRUE(node->m_pChild);
    EXPECT_EQ(node->m_pChild->m_nSchema, 7u);
    // The slot is restored once the object is read.
    EXPECT_EQ(ar.GetObjectSchema(), CArchive::kNoSchema);

    // Storing always writes the class's own schema.
    EXPECT_EQ(Store([&](CArchive& out) { out.WriteObject(node.get()); }),
              ClassRecord("CTestNode", 4) + Dword(1) + Hex("01 80") + Dword(2) + Hex("00 00"));
}

TEST(ArchiveObjects, TagChecks)
{
    const struct {
        Bytes childTag;
        const char* outcome;
    } cases[] = {
        { Hex("FF 7F 01 00 00 80") + Dword(2) + Hex("00 00"), "loaded" }, // long class tag of index 1
        { Hex("00 80"), "badIndex" },                   // class index 0
        { Hex("02 80"), "badIndex" },                   // class tag naming an object
        { Hex("03 80"), "badIndex" },                   // class index beyond the table
        { Hex("FF 7F FF FF FF BF"), "badIndex" },       // long class tag beyond the table
        { Hex("01 00"), "badIndex" },                   // object tag naming a class
        { Hex("05 00"), "badIndex" },                   // object index beyond the table
        { Hex("FF 7F 00 10 00 00"), "badIndex" },       // long object tag beyond the table
        { Hex("02 00"), "badIndex" },                   // the node itself: it would contain itself
        { ClassRecord("kvPoint"), "badClass" },         // not the expected class
        { ClassRecord(std::string(64, 'C')), "badClass" },
        { ClassRecord(std::string(63, 'C')), "badClass" }, // short enough, but unknown
        { ClassRecord("ctestnode"), "badClass" },       // names match exactly
        { Hex("FF FF 04 00 09 00") + Ascii("CTest"), "badClass" }, // stream ends inside the name
        { Hex("FF FF 04"), "endOfFile" },               // ... inside the schema word
        { Hex("FF FF 04 00 09"), "endOfFile" },         // ... inside the length word
        { Hex("01 80 02 00"), "endOfFile" },            // ... inside the child's fields
        { Hex("FF"), "endOfFile" },
        { Hex("FF 7F 01 00"), "endOfFile" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.childTag));
        EXPECT_EQ(LoadNode(kNodeStart + c.childTag), c.outcome);
        EXPECT_EQ(CTestNode::s_live, 0);
    }
}

TEST(ArchiveObjects, ClassReferenceChecks)
{
    const struct {
        Bytes bytes;
        const char* outcome;
    } cases[] = {
        { ClassRecord("kvPoint"), "loaded" },
        { Hex("00 00"), "badIndex" },        // the null tag
        { ClassRecord("kvPoint") + Hex("02 00"), "badIndex" }, // an object tag (of the class entry)
        { ClassRecord("kvPen"), "badClass" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(Outcome([&] {
            CMemFile file(c.bytes);
            CArchive ar(file, CArchive::load);
            while (ar.BytesLeft() != 0)
                ar.SerializeClass(RUNTIME_CLASS(kvPoint));
        }), c.outcome);
    }
}

TEST(ArchiveObjects, NestingIsCapped)
{
    EXPECT_EQ(LoadNode(NodeChain(1000)), "loaded");
    EXPECT_EQ(LoadNode(NodeChain(CArchive::kMaxNesting)), "loaded");
    EXPECT_EQ(LoadNode(NodeChain(CArchive::kMaxNesting + 1)), "badIndex");
    EXPECT_EQ(CTestNode::s_live, 0);
}

TEST(ArchiveObjects, SecondOwningReadIsBadIndex)
{
    CMemFile file(ClassRecord("kvPoint") + Bytes(16, 0) + Hex("02 00 02 00"));
    CArchive ar(file, CArchive::load);
    const auto point = ar.ReadOwned<kvPoint>();
    EXPECT_EQ(ar.ReadReference(RUNTIME_CLASS(kvPoint)), point.get());
    EXPECT_EQ(Outcome([&] { ar.ReadObject(RUNTIME_CLASS(kvPoint)); }), "badIndex");
}

TEST(ArchiveObjects, ReferencedObjectsBelongToTheArchiveUntilClaimed)
{
    // Read once by reference and never claimed: deleted with the archive.
    {
        CMemFile file(NodeChain(2));
        CArchive ar(file, CArchive::load);
        ASSERT_NE(ar.ReadReference(RUNTIME_CLASS(CTestNode)), nullptr);
        EXPECT_EQ(CTestNode::s_live, 2);
    }
    EXPECT_EQ(CTestNode::s_live, 0);

    // Claimed by a later owning read: the reader keeps it.
    std::unique_ptr<CTestNode> claimed;
    {
        CMemFile file(NodeChain(2) + Hex("02 00"));
        CArchive ar(file, CArchive::load);
        CObject* referenced = ar.ReadReference(RUNTIME_CLASS(CTestNode));
        claimed = ar.ReadOwned<CTestNode>();
        EXPECT_EQ(claimed.get(), referenced);
    }
    EXPECT_EQ(CTestNode::s_live, 2);
    claimed.reset();
    EXPECT_EQ(CTestNode::s_live, 0);

    // A referenced object cannot be claimed by its own contents.
    EXPECT_EQ(Outcome([] {
        CMemFile file(kNodeStart + Hex("02 00"));
        CArchive ar(file, CArchive::load);
        ar.ReadReference(RUNTIME_CLASS(CTestNode));
    }), "badIndex");
    EXPECT_EQ(CTestNode::s_live, 0);
}
