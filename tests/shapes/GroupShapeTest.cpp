// The group shape: members placed by their fractions of the group's bounds,
// style and text queries through nested groups, SVG nesting, the stored
// member array, refusing cycles, the fill and line appliers, building a group
// from elements, and groups nested as deep as the archive reads.
#include "model/ModelTestSupport.h"

#include "model/SvgElement.h"
#include "support/RecordingDC.h"
#include "shapes/GroupVisitors.h"
#include "shapes/SvgShapeGroup.h"
#include "shapes/SvgShapeRect.h"
#include "shapes/SvgShapeText.h"
#include "support/ArchiveBytes.h"
#include "support/NamingShapeVisitor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using testing::ElementsAre;

namespace {

// The two spaces before fill belong to the text: expected SVG strings embed this constant and are
// compared exactly, so tidying the spacing here would fail the tests that use it.
constexpr const char* kDefaultStyle = "stroke='#000000' stroke-width='1'  fill='#FFFFFF'";

// CreateElement picks the shape that goes with the kind, and the corner points are stored in the
// order given. ReversedElementCornersKeepTheirOrderInTheGroup relies on that by passing the larger
// corner first.
std::unique_ptr<CSvgElement> NewElement(int kind, int x1, int y1, int x2, int y2)
{
    auto element = CreateElement(kind);
    element->SetPoints(x1, y1, x2, y2);
    return element;
}

// The cast yields null when the element's shape is not a group, which is why several tests assert
// on the result before using it. The pointer is borrowed; the element keeps the shape.
CSvgShapeGroup* GroupOf(CSvgElement& element)
{
    return dynamic_cast<CSvgShapeGroup*>(element.GetShape());
}

// AddMember hands back a shape it refuses and returns null once it has taken ownership, so a null
// result means the member was accepted. Called with an empty list, this simply gives an empty
// group to fill later.
std::unique_ptr<CSvgShapeGroup> GroupOfShapes(std::vector<std::unique_ptr<CSvgShape>> shapes)
{
    auto group = std::make_unique<CSvgShapeGroup>();
    for (auto& shape : shapes)
        EXPECT_EQ(group->AddMember(std::move(shape)), nullptr);
    return group;
}

// A chain of depth groups, each holding the next; the innermost holds one
// rectangle.
std::unique_ptr<CSvgShapeGroup> NestedGroups(int depth)
{
    // Built from the inside out: the rectangle is wrapped first, and each pass moves what exists
    // so far into a new group. With depth 3 the result is group(group(group(rectangle))).
    std::unique_ptr<CSvgShape> inner = std::make_unique<CSvgShapeRect>();
    for (int i = 0; i < depth; ++i) {
        auto group = std::make_unique<CSvgShapeGroup>();
        EXPECT_EQ(group->AddMember(std::move(inner)), nullptr);
        inner = std::move(group);
    }
    // The static cast counts on at least one pass of the loop, since before that inner still holds
    // the rectangle. Callers must therefore pass a depth of 1 or more.
    return std::unique_ptr<CSvgShapeGroup>(static_cast<CSvgShapeGroup*>(inner.release()));
}

// Counts matches that do not overlap, as each search resumes behind the previous match. The part
// must not be empty, or the search would find the same position again without end. "<g>" does not
// match inside "</g>", so opening and closing tags can be counted separately.
std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// Members are kept as fractions of the group's bounds, not as coordinates, so changing the
// element's points is enough to move and scale them. The same two members are drawn before no
// resize is needed on either of them individually.
TEST(GroupShape, MembersFollowTheGroupsBoundsWhenResized)
{
    const auto a = NewElement(kindRect, 0, 0, 100, 50);
    const auto b = NewElement(kindRect, 100, 50, 200, 100);
    CSvgElement* elements[] = { a.get(), b.get() };
    const auto groupElement = CreateGroupElement(CRect(0, 0, 200, 100), elements);
    EXPECT_EQ(groupElement->GetPoint1(), CPoint(0, 0));
    EXPECT_EQ(groupElement->GetPoint2(), CPoint(200, 100));
    CSvgShapeGroup* group = GroupOf(*groupElement);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetMemberCount(), 2);
    // The fractions are ordered x1, x2, y1, y2. The first rectangle ends at 100 of 200 across and
    // 50 of 100 down, which gives 0.5 on both axes.
    EXPECT_EQ(group->GetMember(0)->GetRelativePosition(), (RelativePosition { 0.0, 0.5, 0.0, 0.5 }));
    EXPECT_EQ(group->GetMember(1)->GetRelativePosition(), (RelativePosition { 0.5, 1.0, 0.5, 1.0 }));
    // An index outside the range, on either side, answers with null instead of failing.
    EXPECT_EQ(group->GetMember(2), nullptr);
    EXPECT_EQ(group->GetMember(-1), nullptr);

    // Doubling the width alone shows that the axes scale independently. The second member starts
    // at 0.5 * 400 = 200 and ends at 400, while its vertical range stays 50 to 100.
    groupElement->SetPoints(0, 0, 400, 100);
    CRecordingDC dc;
    groupElement->Draw(&dc);
    EXPECT_THAT(dc.CallsWithPrefix("RoundRect("), ElementsAre("RoundRect(0,0,200,50,0,0)", "RoundRect(200,50,400,100,0,0)"));
    // Each member selects its own pen and brush; the group selects none.
    EXPECT_EQ(dc.CountCalls("SelectPen("), 4u);

    // Without clearing, the calls of the full drawing would still be in the list, and the next
    // check compares the whole list.
    dc.Clear();
    // The outline goes straight to the members' figures. The exact list shows that no pen or brush
    // is selected, so the caller's own drawing tools stay in effect.
    group->DrawOutline(&dc, 0, 0, 400, 100);
    EXPECT_THAT(dc.Calls(), ElementsAre("RoundRect(0,0,200,50,0,0)", "RoundRect(200,50,400,100,0,0)"));
}

// Placement is applied once per level: the group first narrows the given bounds by its own
// fractions, then its member takes its fractions of what is left.
TEST(GroupShape, GroupsOwnRelativePositionPlacesItsMembers)
{
    auto inner = GroupOfShapes({});
    auto rect = std::make_unique<CSvgShapeRect>();
    // The first rectangle is the reference area and the second the part taken up in it: x from
    // 5/10 to 10/10 and y over the full height, so the member fills the right half of its group.
    rect->SetRelativePosition(CRect(0, 0, 10, 10), CRect(5, 0, 10, 10));
    EXPECT_EQ(inner->AddMember(std::move(rect)), nullptr);
    // The group takes the lower half of its surroundings. In 200 by 200 that is (0,100)-(200,200),
    // and the right half of this is (100,100)-(200,200), the rectangle expected below.
    inner->SetRelativePosition(CRect(0, 0, 100, 100), CRect(0, 50, 100, 100));
    CRecordingDC dc;
    inner->Draw(&dc, 0, 0, 200, 200);
    EXPECT_THAT(dc.CallsWithPrefix("RoundRect("), ElementsAre("RoundRect(100,100,200,200,0,0)"));
    // The SVG goes through the same two placement steps as the drawing. Width and height are
    // written one less than the drawn extent: 200 - 100 gives 99.
    EXPECT_EQ(inner->GetSvgPlaced(0, 0, 200, 200, 0),
              "\r\n<g>\r\n\t<rect x='100' y='100' width='99' height='99' " + std::string(kDefaultStyle) + "/>\r\n</g>");
}

// The last argument of GetSvg is the number of tabs in front of the outermost tag, and each group
// level adds one for its members.
TEST(GroupShape, SvgOfTwoEllipsesNestsOneGroupLevel)
{
    const auto a = NewElement(kindEllipse, 0, 0, 10, 8);
    const auto b = NewElement(kindEllipse, 10, 8, 20, 16);
    CSvgElement* elements[] = { a.get(), b.get() };
    const auto groupElement = CreateGroupElement(CRect(0, 0, 20, 16), elements);
    // The centres are the midpoints of the members' bounds, and each radius is one less than half
    // the extent: the 10 by 8 ellipse has rx 5 - 1 = 4 and ry 4 - 1 = 3.
    EXPECT_EQ(groupElement->GetShape()->GetSvg(0, 0, 20, 16, 1),
              "\r\n\t<g>"
              "\r\n\t\t<ellipse cx='5' cy='4' rx='4' ry='3' " + std::string(kDefaultStyle) + "/>"
              "\r\n\t\t<ellipse cx='15' cy='12' rx='4' ry='3' " + std::string(kDefaultStyle) + "/>"
              "\r\n\t</g>");
    // The element wraps it in its own group: two group elements, the inner
    // one without attributes.
    const std::string svg = groupElement->GetSvg(1);
    // Searching backwards from position 0 can match at the start alone, so this is a starts-with
    // check. It pins the indentation of both groups and of the first ellipse.
    EXPECT_EQ(svg.rfind("\r\n\t<g>\r\n\t\t<g>\r\n\t\t\t<ellipse", 0), 0u) << svg;
    EXPECT_TRUE(svg.ends_with("/>\r\n\t\t</g>\r\n\t</g>")) << svg;
}

// The search runs through the members in order and descends into groups. It returns the live shape
// itself, so the test can compare addresses.
TEST(GroupShape, TextIsFoundInNestedMembers)
{
    auto text = std::make_unique<CSvgShapeText>();
    // The raw pointer is taken before ownership moves into the group. It stays valid because the
    // group keeps this same object.
    CSvgShapeText* textShape = text.get();
    auto nested = GroupOfShapes({});
    EXPECT_EQ(nested->AddMember(std::make_unique<CSvgShapeRect>()), nullptr);
    EXPECT_EQ(nested->AddMember(std::move(text)), nullptr);
    auto outer = GroupOfShapes({});
    EXPECT_EQ(outer->AddMember(std::make_unique<CSvgShapeEllipse>()), nullptr);
    // Asked while the group holds just an ellipse, so the later answers can come from nothing but
    // the nested group.
    EXPECT_FALSE(outer->HasText());
    EXPECT_EQ(outer->GetText(), nullptr);
    EXPECT_EQ(outer->AddMember(std::move(nested)), nullptr);
    EXPECT_TRUE(outer->HasText());
    EXPECT_EQ(outer->GetText(), textShape);

    // The first member with text wins.
    auto first = std::make_unique<CSvgShapeText>();
    CSvgShapeText* firstShape = first.get();
    auto group = GroupOfShapes({});
    EXPECT_EQ(group->AddMember(std::move(first)), nullptr);
    EXPECT_EQ(group->AddMember(std::move(outer)), nullptr);
    EXPECT_EQ(group->GetText(), firstShape);
}

// Setting a style on a group passes it down to the shapes at the bottom and leaves the group's own
// pen and brush alone. FillReachesTheGroupsAndEveryMember shows the contrast: the fill applier
// changes the groups' own brushes too.
TEST(GroupShape, PenAndBrushStylesReachEveryMemberAtEveryDepth)
{
    auto nested = GroupOfShapes({});
    EXPECT_EQ(nested->AddMember(std::make_unique<CSvgShapeRect>()), nullptr);
    // This chain puts one rectangle three groups further down, so passing the style on by a single
    // level would not be enough.
    EXPECT_EQ(nested->AddMember(NestedGroups(3)), nullptr);
    auto group = GroupOfShapes({});
    EXPECT_EQ(group->AddMember(std::make_unique<CSvgShapeEllipse>()), nullptr);
    EXPECT_EQ(group->AddMember(std::move(nested)), nullptr);

    kvBrush brush(RGB(1, 2, 3));
    // A default brush is filled, so turning that off makes it visible that the flag travels along
    // with the colour.
    brush.SetFilled(false);
    group->SetPenStyle(kvPen(PS_DASH, 4, RGB(9, 8, 7)));
    group->SetBrushStyle(brush);

    // The tree is walked with an explicit stack: groups are put back for a later visit, and any
    // other member counts as a leaf.
    std::vector<CSvgShape*> leaves;
    std::vector<const CSvgShapeGroup*> pending { group.get() };
    while (!pending.empty()) {
        const CSvgShapeGroup* current = pending.back();
        pending.pop_back();
        // The groups' own styles stay as they were.
        EXPECT_EQ(current->GetOwnPen()->GetColour(), 0u);
        // The own pen and brush have to be asked for by name here, because GetPen and GetBrush on
        // a group answer with a member's and would show the new style.
        EXPECT_TRUE(current->GetOwnBrush()->IsFilled());
        for (int i = 0; i < current->GetMemberCount(); ++i) {
            if (auto* inner = dynamic_cast<CSvgShapeGroup*>(current->GetMember(i)))
                pending.push_back(inner);
            else
                leaves.push_back(current->GetMember(i));
        }
    }
    // The ellipse, the rectangle beside the chain and the one at its bottom. The count also keeps
    // the loop below from passing because it found nothing to check.
    ASSERT_EQ(leaves.size(), 3u);
    for (CSvgShape* leaf : leaves) {
        EXPECT_EQ(leaf->GetPen()->GetStyle(), PS_DASH);
        EXPECT_EQ(leaf->GetPen()->GetWidth(), 4);
        EXPECT_EQ(leaf->GetPen()->GetColour(), RGB(9, 8, 7));
        EXPECT_EQ(leaf->GetBrush()->GetColour(), RGB(1, 2, 3));
        EXPECT_FALSE(leaf->GetBrush()->IsFilled());
    }
}

// A group has no single style to report, so it answers with its first member's. An empty group has
// no member to ask and falls back on its own pen and brush.
TEST(GroupShape, PenAndBrushQueriesAnswerWithTheFirstMember)
{
    CSvgShapeGroup empty;
    EXPECT_EQ(empty.GetPen(), empty.GetOwnPen());
    EXPECT_EQ(empty.GetBrush(), empty.GetOwnBrush());

    auto first = std::make_unique<CSvgShapeRect>();
    // Both addresses are noted before the rectangle is moved. Comparing addresses proves that the
    // query reaches the member's own objects, which equal default values could not.
    kvPen* pen = first->GetPen();
    kvBrush* brush = first->GetBrush();
    auto nested = GroupOfShapes({});
    EXPECT_EQ(nested->AddMember(std::move(first)), nullptr);
    // The first member is itself a group, so the query has to go down twice to reach the
    // rectangle. The ellipse added second must not influence the answer.
    auto group = GroupOfShapes({});
    EXPECT_EQ(group->AddMember(std::move(nested)), nullptr);
    EXPECT_EQ(group->AddMember(std::make_unique<CSvgShapeEllipse>()), nullptr);
    EXPECT_EQ(group->GetPen(), pen);
    EXPECT_EQ(group->GetBrush(), brush);
}

// The visitor notes the kind of shape it was called for. A group must arrive as a group even when
// it has no members.
TEST(GroupShape, AcceptVisitsAsAGroup)
{
    NamingShapeVisitor visitor;
    CSvgShapeGroup group;
    EXPECT_TRUE(group.Accept(visitor));
    EXPECT_EQ(visitor.seen, "group ");
}

// Groups own their members, so a cycle would leave shapes owning each other and make recursive
// drawing or searching endless. AddMember checks before taking ownership and returns what it
// refuses.
TEST(GroupShape, MembersThatWouldMakeACycleAreRefused)
{
    auto outer = std::make_unique<CSvgShapeGroup>();
    auto inner = std::make_unique<CSvgShapeGroup>();
    // Both raw pointers outlive the moves below and serve to name shapes that are already held
    // when they are offered again.
    CSvgShapeGroup* innerGroup = inner.get();
    auto rect = std::make_unique<CSvgShapeRect>();
    CSvgShapeRect* rectShape = rect.get();
    EXPECT_EQ(innerGroup->AddMember(std::move(rect)), nullptr);
    EXPECT_EQ(outer->AddMember(std::move(inner)), nullptr);

    // Null, the group itself, a group that holds it, and a shape it already
    // holds come back to the caller untouched.
    EXPECT_EQ(outer->AddMember(nullptr), nullptr);
    // Null also comes back as null, just like an accepted member, so the unchanged count is what
    // shows that nothing was added.
    EXPECT_EQ(outer->GetMemberCount(), 1);
    // For a moment two owners point at the same group. That works here because the refused pointer
    // is given up with release; letting it go out of scope would delete the group twice.
    std::unique_ptr<CSvgShape> self(outer.get());
    std::unique_ptr<CSvgShape> refused = outer->AddMember(std::move(self));
    EXPECT_EQ(refused.release(), outer.get());
    std::unique_ptr<CSvgShape> ancestor(outer.get());
    // Here the outer group is offered to a group it already holds, the indirect form of the cycle.
    // The previous release left refused empty, so assigning to it deletes nothing.
    refused = innerGroup->AddMember(std::move(ancestor));
    EXPECT_EQ(refused.release(), outer.get());
    std::unique_ptr<CSvgShape> held(rectShape);
    // The rectangle sits one level further down, inside the inner group, so the check for shapes
    // already held must look through nested groups.
    refused = outer->AddMember(std::move(held));
    EXPECT_EQ(refused.release(), rectShape);
    EXPECT_EQ(outer->GetMemberCount(), 1);
    EXPECT_EQ(innerGroup->GetMemberCount(), 1);
    // Containment is deep but runs one way: the outer group contains the rectangle through the
    // inner one, and the inner group does not contain its parent.
    EXPECT_TRUE(outer->Contains(rectShape));
    EXPECT_TRUE(outer->Contains(innerGroup));
    EXPECT_FALSE(innerGroup->Contains(outer.get()));

    // Taking a member out hands it over.
    std::unique_ptr<CSvgShape> taken = outer->ReleaseMember(0);
    EXPECT_EQ(taken.get(), innerGroup);
    EXPECT_EQ(outer->GetMemberCount(), 0);
    // Releasing from an empty group gives null, the same mild answer that GetMember has for an
    // index out of range.
    EXPECT_EQ(outer->ReleaseMember(0), nullptr);
}

// --- Stored form -----------------------------------------------------------

TEST(GroupShape, StoredAsTheBaseThenTheMemberArray)
{
    // Two members of one class are needed to see both forms of a stored class: the full record at
    // its first use and a short tag afterwards.
    auto group = GroupOfShapes({});
    EXPECT_EQ(group->AddMember(std::make_unique<CSvgShapeEllipse>()), nullptr);
    EXPECT_EQ(group->AddMember(std::make_unique<CSvgShapeEllipse>()), nullptr);
    const modeltest::Bytes bytes = modeltest::StoreObject(group.get());

    using modeltest::ByteBuilder;
    // Writes the fields common to the shapes here. The four doubles are the default fractions 0,
    // 1, 0, 1. On first use the pen and brush classes are spelled out by name; later they are tags
    // made of 0x8000 plus the class index.
    auto base = [](ByteBuilder& b, std::uint16_t classTag, bool first) {
        b.U16(classTag).F64(0.0).F64(1.0).F64(0.0).F64(1.0);
        if (first)
            b.U32(0).ClassRecord("kvPen").I32(1).I32(0).U32(0x00FFFFFF).ClassRecord("kvBrush").I32(0).I32(1);
        else
            b.U32(0).U16(0x8003).I32(1).I32(0).U32(0x00FFFFFF).U16(0x8004).I32(0).I32(1);
        b.U16(0).U16(0);
    };
    // Classes and objects draw their indexes from one running count. The pen and brush take an
    // index for their class but none as objects, so after group 1 and 2, pen 3 and brush 4 the
    // ellipse class gets 5.
    ByteBuilder expected;
    expected.ClassRecord("CSvgShapeGroup");    // class 1, object 2
    base(expected, 0x8001, true);              // kvPen class 3, kvBrush class 4
    expected.U16(0x8001).U16(2);               // version marker, two members
    expected.ClassRecord("CSvgShapeEllipse");  // class 5, object 6
    base(expected, 0x8005, false);
    expected.U16(0x8005);                      // second ellipse: object 7
    base(expected, 0x8005, false);
    // Comparing hex dumps instead of raw bytes makes a mismatch readable in the test output.
    EXPECT_EQ(modeltest::HexDump(bytes), modeltest::HexDump(expected.Get()));

    const auto loaded = modeltest::LoadObject<CSvgShapeGroup>(bytes);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetMemberCount(), 2);
    // Storing the loaded group again must give the same bytes, which also covers fields that the
    // checks above do not look at.
    EXPECT_EQ(modeltest::StoreObject(loaded.get()), bytes);
}

// The owner is not part of the stored group form, so it has to be set while loading. It must be
// the newly loaded element, at each of the three levels: the group, the group in it and the
// rectangle.
TEST(GroupShape, LoadedMembersBelongToTheGroupsElement)
{
    auto element = NewElement(kindGroup, 0, 0, 100, 100);
    auto nested = GroupOfShapes({});
    EXPECT_EQ(nested->AddMember(std::make_unique<CSvgShapeRect>()), nullptr);
    EXPECT_EQ(GroupOf(*element)->AddMember(std::move(nested)), nullptr);
    const auto loaded = modeltest::LoadObject<CSvgElement>(modeltest::StoreObject(element.get()));
    ASSERT_NE(loaded, nullptr);
    CSvgShapeGroup* group = GroupOf(*loaded);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetOwner(), loaded.get());
    auto* loadedNested = dynamic_cast<CSvgShapeGroup*>(group->GetMember(0));
    ASSERT_NE(loadedNested, nullptr);
    EXPECT_EQ(loadedNested->GetOwner(), loaded.get());
    EXPECT_EQ(loadedNested->GetMember(0)->GetOwner(), loaded.get());
}

// Counts and tags are little-endian words. A count of FF FF announces that the real count follows
// in four bytes, here 0x10000000 members, which the stream cannot supply.
TEST(GroupShape, DamagedMemberArrays)
{
    auto group = GroupOfShapes({});
    EXPECT_EQ(group->AddMember(std::make_unique<CSvgShapeRect>()), nullptr);
    // Both forms are taken from real groups, so the damaged streams below differ from valid ones
    // just in the member array.
    const modeltest::Bytes one = modeltest::StoreObject(group.get());
    const modeltest::Bytes empty = modeltest::StoreObject(std::make_unique<CSvgShapeGroup>().get());
    // The empty group ends with its count word; the base before it is the
    // same in both.
    const modeltest::Bytes head(empty.begin(), empty.end() - 2);

    // Outcome turns the result of loading into text: "loaded" on success, otherwise the cause of
    // the archive error.
    auto load = [](const modeltest::Bytes& bytes) {
        return Outcome([&] { modeltest::LoadObject<CSvgShapeGroup>(bytes); });
    };
    // Loading the intact stream first shows that the failures below come from the damage and not
    // from the setup. In those streams the group is object 2, which the member tag 02 00 refers
    // to.
    EXPECT_EQ(load(one), "loaded");
    // A member naming the group being read: it would contain itself.
    EXPECT_EQ(load(head + Hex("01 00 02 00")), "badIndex");
    // A member that is not a shape (an element) is the wrong class.
    EXPECT_EQ(load(head + Hex("01 00") + ClassRecord("CSvgElement") + Hex("00 00")), "badClass");
    // More members than the stream can hold, and a member cut short.
    EXPECT_EQ(load(head + Hex("FF FF 00 00 00 10")), "endOfFile");
    // The last three bytes belong to the rectangle, so the count is satisfied but the member
    // itself ends too early.
    EXPECT_EQ(load(modeltest::Bytes(one.begin(), one.end() - 3)), "endOfFile");

    // Null members are dropped; the rest load.
    const modeltest::Bytes rectRecord(one.begin() + static_cast<std::ptrdiff_t>(head.size()) + 2, one.end());
    // The rectangle's record begins behind the head and the two-byte count. The count is raised to
    // 3 to cover a null tag on each side of it.
    const modeltest::Bytes withNulls = head + Hex("03 00 00 00") + rectRecord + Hex("00 00");
    const auto loaded = modeltest::LoadObject<CSvgShapeGroup>(withNulls);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetMemberCount(), 1);
    EXPECT_NE(dynamic_cast<CSvgShapeRect*>(loaded->GetMember(0)), nullptr);
}

// A repeated tag is a valid way to refer to an object in the archive, but a member has a single
// owner. Accepting it would have the group own the same rectangle twice.
TEST(GroupShape, ASecondReferenceToAMemberIsABadIndex)
{
    auto group = GroupOfShapes({});
    EXPECT_EQ(group->AddMember(std::make_unique<CSvgShapeRect>()), nullptr);
    modeltest::Bytes bytes = modeltest::StoreObject(group.get());
    const modeltest::Bytes empty = modeltest::StoreObject(std::make_unique<CSvgShapeGroup>().get());
    // The empty group ends with its count word, and the base before it is equally long in both
    // groups, so this offset also locates the count in the longer stream.
    const std::size_t countAt = empty.size() - 2;
    // Member count 2, the second naming the rectangle (object 6) again.
    bytes[countAt] = 2;
    // Class indexes 1, 3, 4 and 5 go to the group, pen, brush and rectangle, with 2 and 6 for the
    // two objects. That makes 06 00 the rectangle just read.
    bytes = bytes + Hex("06 00");
    EXPECT_EQ(Outcome([&] { modeltest::LoadObject<CSvgShapeGroup>(bytes); }), "badIndex");
}

// --- Grouping elements -----------------------------------------------------

TEST(GroupShape, AddFromElementCopiesTheShapeOnly)
{
    // Within the 200 by 100 group the element spans 50/200 to 150/200 across and 20/100 to 70/100
    // down, hence the fractions 0.25, 0.75, 0.2 and 0.7 checked below.
    auto source = NewElement(kindRect, 50, 20, 150, 70);
    source->SetHyperlink("http://example.com");
    // Corner radii exist on the rectangle alone, so finding them in the copy proves that the full
    // shape was cloned and not just its common part.
    static_cast<CSvgShapeRect*>(source->GetShape())->SetCornerRadii(3, 4);
    auto nestedSource = NewElement(kindGroup, 0, 0, 10, 10);
    EXPECT_EQ(GroupOf(*nestedSource)->AddMember(std::make_unique<CSvgShapeEllipse>()), nullptr);

    CSvgElement* elements[] = { source.get(), nestedSource.get() };
    const auto groupElement = CreateGroupElement(CRect(0, 0, 200, 100), elements);
    CSvgShapeGroup* group = GroupOf(*groupElement);
    ASSERT_EQ(group->GetMemberCount(), 2);
    EXPECT_EQ(group->GetOwner(), groupElement.get());

    auto* copy = dynamic_cast<CSvgShapeRect*>(group->GetMember(0));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source->GetShape());
    EXPECT_EQ(copy->GetCornerRadii(), (CSize { 3, 4 }));
    EXPECT_EQ(copy->GetRelativePosition(), (RelativePosition { 0.25, 0.75, 0.2, 0.7 }));
    EXPECT_EQ(copy->GetOwner(), groupElement.get());
    // Owners reach into a copied group's own members.
    auto* nestedCopy = dynamic_cast<CSvgShapeGroup*>(group->GetMember(1));
    ASSERT_NE(nestedCopy, nullptr);
    // The ellipse was copied along with its group and must point to the new element. An owner left
    // from the source would tie the copy to an element with its own lifetime.
    EXPECT_EQ(nestedCopy->GetMember(0)->GetOwner(), groupElement.get());

    // The sources are unchanged and keep their owners.
    EXPECT_EQ(source->GetShape()->GetOwner(), source.get());
    // The fractions are set on the copy. The source shape still has the default ones and fills its
    // own element as before.
    EXPECT_EQ(source->GetShape()->GetRelativePosition(), RelativePosition {});
    EXPECT_EQ(GroupOf(*nestedSource)->GetOwner(), nestedSource.get());
    // Hyperlinks and animations stay with the elements.
    EXPECT_EQ(groupElement->GetHyperlink(), "");
    // Looks for the opening of a link tag, since the source's hyperlink would show up there if it
    // had come along.
    EXPECT_EQ(groupElement->GetSvg(1).find("<a "), std::string::npos);
}

// Corners are not sorted on the way into the group. Here x runs from 100/100 to 0/100, so the
// fractions fall from 1.0 to 0.0, and drawing returns the corners in their reversed order.
TEST(GroupShape, ReversedElementCornersKeepTheirOrderInTheGroup)
{
    const auto reversed = NewElement(kindRect, 100, 50, 0, 0);
    CSvgElement* elements[] = { reversed.get() };
    const auto groupElement = CreateGroupElement(CRect(0, 0, 100, 50), elements);
    EXPECT_EQ(GroupOf(*groupElement)->GetMember(0)->GetRelativePosition(), (RelativePosition { 1.0, 0.0, 1.0, 0.0 }));
    CRecordingDC dc;
    groupElement->Draw(&dc);
    EXPECT_THAT(dc.CallsWithPrefix("RoundRect("), ElementsAre("RoundRect(100,50,0,0,0,0)"));
}

// --- Fill and line appliers ------------------------------------------------

TEST(GroupVisitors, FillReachesTheGroupsAndEveryMember)
{
    auto nested = GroupOfShapes({});
    EXPECT_EQ(nested->AddMember(std::make_unique<CSvgShapeRect>()), nullptr);
    EXPECT_EQ(nested->AddMember(std::make_unique<CSvgShapeText>()), nullptr);
    auto group = GroupOfShapes({});
    EXPECT_EQ(group->AddMember(std::make_unique<CSvgShapeEllipse>()), nullptr);
    EXPECT_EQ(group->AddMember(std::move(nested)), nullptr);

    CFillApplier fill(RGB(10, 20, 30), false);
    EXPECT_TRUE(group->Accept(fill));
    auto* inner = static_cast<CSvgShapeGroup*>(group->GetMember(1));
    // Two group brushes and three member brushes. The groups' own have to be named separately
    // because GetBrush on a group would just repeat a member's.
    for (const kvBrush* brush : { group->GetOwnBrush(), inner->GetOwnBrush(), group->GetMember(0)->GetBrush(),
                                  inner->GetMember(0)->GetBrush(), inner->GetMember(1)->GetBrush() }) {
        EXPECT_EQ(brush->GetColour(), RGB(10, 20, 30));
        EXPECT_FALSE(brush->IsFilled());
    }

    CSvgShapeRect rect;
    // Starting from an unfilled brush makes the refill below prove that the flag can be switched
    // on too, and that the applier works on a shape outside any group.
    rect.GetBrush()->SetFilled(false);
    CFillApplier refill(RGB(1, 1, 1), true);
    EXPECT_TRUE(rect.Accept(refill));
    EXPECT_TRUE(rect.GetBrush()->IsFilled());
    EXPECT_EQ(rect.GetBrush()->GetColour(), RGB(1, 1, 1));
}

// Unlike the fill applier, the line applier passes through a group without touching the group's
// own pen.
TEST(GroupVisitors, LineColourReachesEveryMemberButNotTheGroupsOwnPen)
{
    auto nested = GroupOfShapes({});
    EXPECT_EQ(nested->AddMember(std::make_unique<CSvgShapeRect>()), nullptr);
    auto group = GroupOfShapes({});
    EXPECT_EQ(group->AddMember(std::make_unique<CSvgShapeEllipse>()), nullptr);
    EXPECT_EQ(group->AddMember(std::move(nested)), nullptr);

    CLineApplier line(RGB(200, 0, 0));
    EXPECT_TRUE(group->Accept(line));
    auto* inner = static_cast<CSvgShapeGroup*>(group->GetMember(1));
    EXPECT_EQ(group->GetMember(0)->GetPen()->GetColour(), RGB(200, 0, 0));
    EXPECT_EQ(inner->GetMember(0)->GetPen()->GetColour(), RGB(200, 0, 0));
    // GetPen would answer with the first member's pen and show the new colour, so the check asks
    // for the own pen, which is still black.
    EXPECT_EQ(group->GetOwnPen()->GetColour(), 0u);
    EXPECT_EQ(inner->GetOwnPen()->GetColour(), 0u);
    // The width and style are the members' own.
    EXPECT_EQ(inner->GetMember(0)->GetPen()->GetWidth(), 1);
}

// --- Deep nesting ----------------------------------------------------------

TEST(GroupShape, NestedAsDeepAsTheArchiveReads)
{
    // An element, its group chain and the rectangle at the bottom are
    // nested object reads; the archive accepts kMaxNesting of them.
    const int depth = CArchive::kMaxNesting - 2;
    auto element = CreateElement(kindRect);
    element->SetPoints(0, 0, 400, 300);
    element->SetShape(NestedGroups(depth));
    const modeltest::Bytes bytes = modeltest::StoreObject(element.get());

    auto loaded = modeltest::LoadObject<CSvgElement>(bytes);
    ASSERT_NE(loaded, nullptr);

    CRecordingDC dc;
    loaded->Draw(&dc);
    // Each group has the default fractions 0 to 1, so the bounds must arrive unchanged at the
    // rectangle however many levels they pass.
    EXPECT_THAT(dc.CallsWithPrefix("RoundRect("), ElementsAre("RoundRect(0,0,400,300,0,0)"));

    const std::string svg = loaded->GetSvg(1);
    // One tag pair per group in the chain plus the pair the element writes around its shape.
    EXPECT_EQ(Occurrences(svg, "<g>"), static_cast<std::size_t>(depth + 1));
    EXPECT_EQ(Occurrences(svg, "</g>"), static_cast<std::size_t>(depth + 1));
    // The element's tag has one tab and the outermost group two, so the innermost group has depth
    // + 1 and the rectangle depth + 2.
    EXPECT_NE(svg.find("\r\n" + std::string(static_cast<std::size_t>(depth + 2), '\t') + "<rect x='0' y='0' "),
              std::string::npos);

    EXPECT_FALSE(loaded->GetShape()->HasText());
    // Style changes, queries and visitors all recurse through the chain. Reading the values back
    // from the top shows that they reached the rectangle, since the top group answers with its
    // first member's.
    loaded->GetShape()->SetPenStyle(kvPen(PS_DOT, 2, RGB(1, 2, 3)));
    CFillApplier fill(RGB(4, 5, 6), true);
    loaded->GetShape()->Accept(fill);
    EXPECT_EQ(loaded->GetShape()->GetPen()->GetColour(), RGB(1, 2, 3));
    EXPECT_EQ(loaded->GetShape()->GetBrush()->GetColour(), RGB(4, 5, 6));

    auto clone = loaded->Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->GetSvg(1) == loaded->GetSvg(1)); // too long to print
    std::unique_ptr<CSvgShape> shapeClone = loaded->GetShape()->Clone();
    ASSERT_NE(shapeClone, nullptr);
    // Destroying the copies and the original here makes the release of the long ownership chains
    // part of the test. The three are independent, so the order does not matter.
    clone.reset();
    shapeClone.reset();
    loaded.reset();

    // One level more than the archive reads is refused, without harm.
    element->SetShape(NestedGroups(depth + 1));
    // Storing has no such limit here: the deeper chain is written in full, and it is reading it
    // back that fails.
    const modeltest::Bytes deeper = modeltest::StoreObject(element.get());
    EXPECT_EQ(Outcome([&] { modeltest::LoadObject<CSvgElement>(deeper); }), "badIndex");
}

// The chain must stay within the nesting limit. Otherwise loading would stop with badIndex before
// it ever reached the missing bytes.
TEST(GroupShape, DeepGroupCutShortFailsCleanly)
{
    auto element = CreateElement(kindRect);
    element->SetShape(NestedGroups(1000));
    const modeltest::Bytes bytes = modeltest::StoreObject(element.get());
    // Cut inside the innermost rectangle: every level is unwound and freed.
    const modeltest::Bytes shorter(bytes.begin(), bytes.end() - 10);
    EXPECT_EQ(Outcome([&] { modeltest::LoadObject<CSvgElement>(shorter); }), "endOfFile");
}

} // namespace
