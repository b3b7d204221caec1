// The undo manager and its commands: what each records, what one Undo
// reverses, the store of removed elements, snapshots, and connectors that
// are attached to elements being removed, grouped or undone.

#include "editing/UndoStyleCommands.h"
#include "shapes/ConnectionPoints.h"
#include "shapes/SvgShapeGroup.h"
#include "editing/support/ScriptedChoices.h"

#include <gtest/gtest.h>

using namespace edittest;

namespace {

using ElementList = std::vector<CSvgElement*>;

// Collects the points afresh on each call, so the answer follows the element's present geometry:
// called after a move, it gives the moved point. The index must be one the element has.
CPoint ConnectionPoint(CSvgElement& element, int index)
{
    return CollectConnectionPoints(element).GetAt(index);
}

// GoogleTest builds a new fixture object for each TEST_F, so no test sees the drawing, selection
// or undo steps of another.
class UndoTest : public ::testing::Test, public DocumentFixture { };

TEST_F(UndoTest, RectangleSnapshotIsSmallAndPutsTheStateBack)
{
    CSvgElement* rect = PutRect(10, 20, 110, 70);
    rect->SetHyperlink("http://example.com/");
    // Taken before the snapshot and before any change, so the comparison after Undo covers
    // whatever StoredFields writes, not just the three properties altered below.
    const auto before = StoredFields(*rect);

    CSnapshotCommand snapshot(rect);
    EXPECT_LT(snapshot.GetStateSize(), 300u);

    rect->MoveBy(5, 5);
    rect->SetHyperlink("changed");
    rect->GetShape()->GetPen()->SetColour(RGB(1, 2, 3));
    snapshot.Undo();
    EXPECT_EQ(StoredFields(*rect), before);
    // The shape is fetched again here: even if Undo gave the element another shape object, its
    // back pointer must name this same element.
    EXPECT_EQ(rect->GetShape()->GetOwner(), rect);
}

TEST_F(UndoTest, DeleteTwoThenUndoPutsThemOnTopFirstSelectedTopmost)
{
    CSvgElement* a = PutRect(0, 0, 10, 10);
    CSvgElement* b = PutRect(20, 0, 30, 10);
    CSvgElement* c = PutRect(40, 0, 50, 10);
    CSvgElement* d = PutRect(60, 0, 70, 10);
    // Selected against the drawing order (a lies below b), so the result of Undo shows which of
    // the two orders it follows.
    Select({ b, a });

    doc.DeleteSelection();
    EXPECT_EQ(Elements(), (ElementList { c, d }));
    EXPECT_EQ(Selection().GetCount(), 0);
    EXPECT_EQ(Undo().GetRemoved().GetCount(), 2);
    ASSERT_EQ(Undo().GetCount(), 1);
    // One command carries both elements; the number of elements shows in the removed store, not in
    // the sub-count.
    EXPECT_EQ(Undo().GetTop()->GetSubCount(), 1);

    doc.UndoLast();
    // Undo appends rather than using the old indices: c and d stay at 0 and 1, then a and b
    // follow. b was selected first, so it goes in last and ends topmost.
    EXPECT_EQ(Elements(), (ElementList { c, d, a, b }));
    EXPECT_EQ(Undo().GetRemoved().GetCount(), 0);
    EXPECT_FALSE(doc.CanUndo());
}

TEST_F(UndoTest, ZOrderUndoPutsTheElementBackAtItsIndex)
{
    CSvgElement* a = PutRect(0, 0, 10, 10);
    CSvgElement* b = PutRect(0, 0, 10, 10);
    CSvgElement* c = PutRect(0, 0, 10, 10);

    // a goes from index 0 to 2 and must return to 0. The end of the list is the front of the
    // drawing.
    Select({ a });
    doc.BringToFront();
    EXPECT_EQ(Elements(), (ElementList { b, c, a }));
    EXPECT_EQ(Selected(), (ElementList { a }));
    doc.UndoLast();
    EXPECT_EQ(Elements(), (ElementList { a, b, c }));

    Select({ c });
    doc.SendToBack();
    EXPECT_EQ(Elements(), (ElementList { c, a, b }));
    // Sending to back leaves nothing selected, whereas bringing to front kept a selected above.
    EXPECT_EQ(Selection().GetCount(), 0);
    doc.UndoLast();
    EXPECT_EQ(Elements(), (ElementList { a, b, c }));
}

TEST_F(UndoTest, GroupReplacesTheSelectionAndUndoPutsTheMembersBackInSelectionOrder)
{
    CSvgElement* bottom = PutRect(500, 500, 600, 600);
    CSvgElement* a = PutRect(0, 0, 100, 50);
    CSvgElement* b = Put(kindEllipse, 100, 50, 200, 100);
    CSvgElement* c = PutRect(50, 0, 60, 10);
    // The selection order c, a, b differs from the drawing order a, b, c, so the list after Undo
    // tells them apart.
    Select({ c, a, b });

    doc.GroupSelection();
    // Four elements, plus the group, less its three members, leaves 2: bottom at index 0 and the
    // group at 1. It is an ASSERT because the GetAt calls below rely on that count.
    ASSERT_EQ(Drawing().GetCount(), 4 + 1 - 3);
    CSvgElement* group = Drawing().GetAt(1);
    EXPECT_EQ(Drawing().GetAt(0), bottom);
    // The union of the members' rectangles: a gives the left and top at 0, the ellipse gives the
    // right at 200 and the bottom at 100, and c lies inside.
    EXPECT_EQ(group->GetRect(), CRect(0, 0, 200, 100));
    auto* shape = dynamic_cast<CSvgShapeGroup*>(group->GetShape());
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetMemberCount(), 3);
    EXPECT_EQ(Selection().GetCount(), 0);
    EXPECT_EQ(Undo().GetRemoved().GetCount(), 3);
    EXPECT_EQ(Undo().GetCount(), 1);

    doc.UndoLast();
    // The members come back above bottom in the order they were selected. Undo of a delete
    // differs: there the first selected ends topmost.
    EXPECT_EQ(Elements(), (ElementList { bottom, c, a, b }));
    EXPECT_EQ(Undo().GetRemoved().GetCount(), 0);
}

TEST_F(UndoTest, ValueCommandsRecordEachElementAndUndoAsOneStep)
{
    CSvgElement* a = PutText(0, 0, 100, 40, "a");
    CSvgElement* rect = PutRect(0, 50, 100, 90);
    CSvgElement* b = PutText(0, 100, 100, 140, "b");
    // The two texts start with different justifications, so an Undo that gave both the first one's
    // value would fail.
    Text(a)->SetJustify(0);
    Text(b)->SetJustify(1);
    Text(a)->SetVAlign(2);
    Select({ a, rect, b });

    doc.SetJustification(2);
    doc.SetVerticalAlignment(0);
    EXPECT_EQ(Text(a)->GetJustify(), 2);
    EXPECT_EQ(Text(b)->GetJustify(), 2);
    EXPECT_EQ(Text(b)->GetVAlign(), 0);
    ASSERT_EQ(Undo().GetCount(), 2);
    // Three elements are selected but two commands are expected: the texts a and b account for
    // them, and rect, which is no text, adds none.
    EXPECT_EQ(Undo().GetTop()->GetSubCount(), 2); // one command per selected element

    doc.UndoLast();
    EXPECT_EQ(Text(a)->GetVAlign(), 2);
    // The test never set this 1; it is the alignment the text had from PutText. The justifications
    // are still 2 here, as they belong to the earlier step.
    EXPECT_EQ(Text(b)->GetVAlign(), 1);
    doc.UndoLast();
    EXPECT_EQ(Text(a)->GetJustify(), 0);
    EXPECT_EQ(Text(b)->GetJustify(), 1);
}

// Two texts, the first bold: Bold makes both plain; Undo applies the
// opposite of the recorded state, so both end up bold.
TEST_F(UndoTest, BoldUndoSetsTheOppositeOfTheRecordedState)
{
    CSvgElement* a = PutText(0, 0, 100, 40, "bold");
    CSvgElement* b = PutText(0, 50, 100, 90, "plain");
    Text(a)->SetBold(true);
    Select({ a, b });

    doc.ToggleBold();
    EXPECT_FALSE(Text(a)->IsBold());
    // The toggle does not flip each text separately: b was plain already and stays plain, while a
    // changes from bold.
    EXPECT_FALSE(Text(b)->IsBold());
    doc.UndoLast();
    EXPECT_TRUE(Text(a)->IsBold());
    EXPECT_TRUE(Text(b)->IsBold());
}

TEST_F(UndoTest, TextCommandUndoRestoresTextJustificationAlignmentAndFont)
{
    CSvgElement* element = PutText(0, 0, 200, 100, "before");
    CSvgShapeText* text = Text(element);
    text->GetFont()->SetColour(RGB(10, 20, 30));
    const auto before = StoredFields(*element);
    Select({ element });

    // Plays the user in the text dialog: it edits the text it is handed and returns true to
    // accept. It changes every property that the Undo has to restore.
    choices.textAnswer = [](CSvgShapeText& t) {
        t.SetTextString("after\r\nline");
        t.SetJustify(0);
        t.SetVAlign(2);
        kvFont& font = *t.GetFont();
        font.SetColour(RGB(200, 0, 0));
        font.SetSize(20);
        // lf is a local copy, so the face name and italic flag reach the font only through
        // SetLogFont below.
        LOGFONT lf = font.GetLogFont();
        lf.SetFaceName("Courier New");
        lf.lfItalic = 1;
        font.SetLogFont(lf);
        font.Recreate();
        return true;
    };
    doc.EditText();
    ASSERT_EQ(Undo().GetCount(), 1);
    EXPECT_EQ(text->GetTextString(), "after\r\nline");

    doc.UndoLast();
    EXPECT_EQ(text->GetTextString(), "before");
    // The split lines have to follow the string back: the edited text had a line break, the
    // restored one has none.
    EXPECT_EQ(text->GetLines().size(), 1u);
    EXPECT_EQ(StoredFields(*element), before);
}

// A fill or line colour on a group changes every member; Undo gives each
// member its own colour back, not the first member's.
TEST_F(UndoTest, ColourUndoOnAGroupRestoresEveryMember)
{
    CSvgElement* a = PutRect(0, 0, 100, 50);
    CSvgElement* b = Put(kindEllipse, 100, 50, 200, 100);
    a->GetShape()->GetBrush()->SetColour(RGB(255, 0, 0));
    b->GetShape()->GetBrush()->SetColour(RGB(0, 255, 0));
    // An unfilled member: choosing a fill colour also switches filling on, as checked below, so
    // Undo has to restore this flag as well as the colour.
    b->GetShape()->GetBrush()->SetFilled(false);
    b->GetShape()->GetPen()->SetColour(RGB(0, 0, 255));
    Select({ a, b });
    doc.GroupSelection();
    CSvgElement* group = Drawing().GetAt(0);
    // Recorded after grouping, because the two Undos below take back only the colours. Grouping is
    // a step of its own and stays in place, which keeps the group pointer usable.
    const auto before = StoredFields(*group);
    Select({ group });

    choices.colourAnswer = RGB(1, 2, 3);
    doc.ChooseFillColor();
    doc.ChooseLineColor();
    auto* shape = static_cast<CSvgShapeGroup*>(group->GetShape());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(shape->GetMember(i)->GetBrush()->GetColour(), RGB(1, 2, 3));
        EXPECT_TRUE(shape->GetMember(i)->GetBrush()->IsFilled());
        EXPECT_EQ(shape->GetMember(i)->GetPen()->GetColour(), RGB(1, 2, 3));
    }
    doc.UndoLast();
    doc.UndoLast();
    EXPECT_EQ(StoredFields(*group), before);
}

TEST_F(UndoTest, AnimationsUndoRestoresTheListAndAnUnchangedListIsNoChange)
{
    CSvgElement* element = PutRect(0, 0, 10, 10);
    auto first = std::make_unique<CSvgAnimation>();
    // Marks the original animation, so that the restored list can be told from the two entries the
    // dialog puts in its place.
    first->m_nDx = 7;
    element->GetAnimations()->Add(std::move(first));
    Select({ element });

    choices.animationsAnswer = [](CSvgAnimationList& list) {
        list.DeleteAll();
        auto added = std::make_unique<CSvgAnimation>();
        added->m_nDy = 30;
        list.Add(std::move(added));
        list.Add(std::make_unique<CSvgAnimation>());
        return true;
    };
    doc.EditAnimations();
    EXPECT_EQ(element->GetAnimations()->GetSize(), 2);
    EXPECT_TRUE(doc.IsModified());
    doc.UndoLast();
    ASSERT_EQ(element->GetAnimations()->GetSize(), 1);
    EXPECT_EQ(element->GetAnimations()->GetAt(0)->m_nDx, 7);
    // The first animation was added directly to the element, not through the document, so taking
    // back the only edit leaves the document unmodified.
    EXPECT_FALSE(doc.IsModified());

    // Cancel: the step is recorded all the same, but changes nothing.
    choices.animationsAnswer = nullptr;
    Select({ element });
    doc.EditAnimations();
    // The earlier step was used up by UndoLast, so this one comes from the cancelled dialog.
    EXPECT_EQ(Undo().GetCount(), 1);
    EXPECT_FALSE(doc.IsModified());
}

// ---------------------------------------------------------------------------
// Connectors

// A connector attached to an element that is deleted keeps its end on the
// element, which lives on in the removed store; Undo brings both together.
TEST_F(UndoTest, ConnectorKeepsItsEndOnADeletedElement)
{
    CSvgElement* a = PutRect(0, 0, 100, 100);
    CSvgElement* b = PutRect(300, 0, 400, 100);
    CSvgConnector* connector = PutConnector(a, 1, b, 3);
    Select({ a });
    doc.DeleteSelection();
    EXPECT_TRUE(Undo().GetRemoved().Contains(a));
    EXPECT_EQ(connector->GetStart(), a);

    doc.UndoLast();
    EXPECT_EQ(connector->GetStart(), a);
    // The delete left b and the connector at 0 and 1, so a returns at index 2, not at its old
    // index 0.
    EXPECT_EQ(Drawing().IndexOf(a), 2);
}

TEST_F(UndoTest, UndoneAdditionFreesTheConnectorEndsAttachedToIt)
{
    CSvgElement* b = PutRect(300, 0, 400, 100);
    // Added through the document so that the addition is an undo step. PutRect and PutConnector
    // record none, which is why UndoLast below reaches this addition although the connector was
    // made later.
    CSvgElement* a = doc.AddElement([] {
        auto e = CreateElement(kindRect);
        e->SetPoints(0, 0, 100, 100);
        return e;
    }());
    CSvgConnector* connector = PutConnector(a, 2, b, 0);
    const CPoint end1 = connector->GetPoint1();

    doc.UndoLast();
    EXPECT_EQ(connector->GetStart(), nullptr);
    EXPECT_EQ(connector->GetStartIndex(), -1);
    EXPECT_EQ(connector->GetEnd(), b);
    // Only the attachment is dropped: the start becomes null with index -1, while the point keeps
    // its last coordinates.
    EXPECT_EQ(connector->GetPoint1(), end1);
    // Moving the other end's element must not touch the freed end.
    Select({ b });
    doc.MoveSelection(10, 0);
    EXPECT_EQ(connector->GetPoint1(), end1);
    EXPECT_EQ(connector->GetPoint2(), ConnectionPoint(*b, 0));
}

TEST_F(UndoTest, ConnectorAttachedToAGroupedElementStaysWithThatElement)
{
    CSvgElement* a = PutRect(0, 0, 100, 100);
    CSvgElement* b = PutRect(200, 0, 300, 100);
    CSvgElement* c = PutRect(0, 300, 100, 400);
    CSvgConnector* connector = PutConnector(a, 1, c, 1);
    const CPoint p1 = connector->GetPoint1();
    Select({ a, b });
    doc.GroupSelection();
    CSvgElement* group = Drawing().GetAt(Drawing().GetCount() - 1);

    Select({ group });
    doc.MoveSelection(50, 50);
    EXPECT_EQ(connector->GetStart(), a);
    // The connector is attached to a itself, which grouping took out of the drawing. Moving the
    // group therefore leaves this end where it was.
    EXPECT_EQ(connector->GetPoint1(), p1);

    // The first Undo takes back the move, the second the grouping, which returns a to the drawing.
    doc.UndoLast();
    doc.UndoLast();
    EXPECT_GE(Drawing().IndexOf(a), 0);
    EXPECT_EQ(connector->GetStart(), a);
}

// A connector's snapshot keeps its attachments to the real elements: no
// copies of them are read back, and each stays registered once.
TEST_F(UndoTest, ConnectorSnapshotReattachesTheRealElements)
{
    CSvgElement* a = PutRect(0, 0, 100, 100);
    CSvgElement* b = PutRect(300, 0, 400, 100);
    CSvgElement* other = PutRect(0, 300, 100, 400);
    CSvgConnector* connector = PutConnector(a, 1, b, 3);
    const auto before = StoredFields(*connector);
    // Counted before the unattached connector below is added; that one is removed again, so the
    // final count must equal this.
    const int count = Drawing().GetCount();

    CSnapshotCommand snapshot(connector);
    CSnapshotCommand lone(PutConnector(nullptr, -1, nullptr, -1));
    EXPECT_EQ(snapshot.GetStateSize(), lone.GetStateSize()); // the ends are not in it
    // From here on lone refers to an element that no longer exists, so its Undo must not be
    // called.
    Drawing().Remove(lone.GetElement()); // and destroyed

    // One end moves to another element and the other is freed, so Undo has to replace one
    // attachment and restore one that is missing.
    connector->SetStart(other, 0);
    connector->SetEnd(nullptr, -1);
    connector->SetPoints(1, 1, 2, 2);
    snapshot.Undo();
    EXPECT_EQ(connector->GetStart(), a);
    EXPECT_EQ(connector->GetStartIndex(), 1);
    EXPECT_EQ(connector->GetEnd(), b);
    EXPECT_EQ(connector->GetEndIndex(), 3);
    EXPECT_EQ(StoredFields(*connector), before);
    // The whole list is compared, so a connector registered twice would fail as surely as one not
    // registered. other, below, must have lost its entry.
    EXPECT_EQ(a->Dependents(), (ElementList { connector }));
    EXPECT_EQ(b->Dependents(), (ElementList { connector }));
    EXPECT_TRUE(other->Dependents().empty());
    EXPECT_EQ(Drawing().GetCount(), count);
}

// Moving an element re-attaches the connectors attached to it, and only
// those; Undo of the move brings them back with it.
TEST_F(UndoTest, MoveTouchesOnlyConnectorsOfMovedElementsAndUndoBringsThemBack)
{
    CSvgElement* a = PutRect(0, 0, 100, 100);
    CSvgElement* b = PutRect(300, 0, 400, 100);
    CSvgElement* c = PutRect(0, 300, 100, 400);
    CSvgConnector* ab = PutConnector(a, 1, b, 3);
    CSvgConnector* bc = PutConnector(b, 2, c, 0);
    // Off its attachment point: a re-attach of bc would show.
    bc->SetPoints(111, 222, bc->GetPoint2().x, bc->GetPoint2().y);
    const CPoint abStart = ab->GetPoint1();

    Select({ a });
    doc.MoveSelection(20, 30);
    EXPECT_EQ(ab->GetPoint1(), ConnectionPoint(*a, 1));
    EXPECT_NE(ab->GetPoint1(), abStart);
    // bc joins b and c, neither of which moved, so its displaced start must stay at (111, 222),
    // both now and after the Undo.
    EXPECT_EQ(bc->GetPoint1(), CPoint(111, 222));

    doc.UndoLast();
    EXPECT_EQ(a->GetRect(), CRect(0, 0, 100, 100));
    EXPECT_EQ(ab->GetPoint1(), abStart);
    EXPECT_EQ(bc->GetPoint1(), CPoint(111, 222));
}

// Removed and re-added elements with connectors between them are destroyed
// cleanly with the document, whatever is in the store: every element goes
// (a connector kept outside the document, attached to both shapes, is told
// of each), and none is touched after it went (the address sanitizer).
TEST(UndoLifetimeTest, DocumentWithStoredElementsAndConnectorsIsDestroyedCleanly)
{
    // Round 0 stores a and ab and leaves b and ba in the drawing; round 1 stores ba and b and
    // leaves a and ab. Either way, connectors on both sides have an end on a shape held on the
    // other.
    for (int order = 0; order < 2; ++order) {
        // Held by pointer so that the document can be destroyed in mid-test, while the watcher
        // lives on to be examined.
        auto fixture = std::make_unique<DocumentFixture>();
        CSvgElement* a = fixture->PutRect(0, 0, 100, 100);
        CSvgElement* b = fixture->PutRect(300, 0, 400, 100);
        CSvgConnector* ab = fixture->PutConnector(a, 1, b, 3);
        CSvgConnector* ba = fixture->PutConnector(b, 0, a, 0);
        std::unique_ptr<CSvgElement> watcherElement = CreateElement(kindConnector);
        auto* watcher = static_cast<CSvgConnector*>(watcherElement.get());
        watcher->SetStart(a, 0);
        watcher->SetEnd(b, 0);
        if (order == 0)
            fixture->Select({ a, ab });
        else
            fixture->Select({ ba, b });
        fixture->doc.DeleteSelection();
        EXPECT_EQ(fixture->Undo().GetRemoved().GetCount(), 2);
        // Picks the shape still in the drawing. Both connectors have an end on it, one of them in
        // the store, so the move happens while attachments cross between the two.
        fixture->Select({ order == 0 ? b : a });
        fixture->doc.MoveSelection(5, 5);
        fixture.reset();
        // The watcher has its own owner, so reading it after the reset is valid. In round 0 its
        // start was in the store and its end in the drawing; round 1 swaps them.
        EXPECT_EQ(watcher->GetStart(), nullptr) << "the stored element and the drawing's are gone";
        EXPECT_EQ(watcher->GetEnd(), nullptr);
        EXPECT_EQ(watcher->GetStartIndex(), -1);
    }
}

} // namespace
