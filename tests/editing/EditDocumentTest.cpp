// The document's editing operations driven as the view and the menus drive
// them: scripted dialog answers, the change notices recorded, and checks of the
// elements, the selection, the undo stack and the modified state.

#include "editing/support/ConnectedScene.h"
#include "editing/support/ScriptedChoices.h"
#include "shapes/ConnectionPoints.h"
#include "shapes/SvgShapeGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

using namespace edittest;

namespace {

using ElementList = std::vector<CSvgElement*>;

using Scene = ConnectedScene;

// Every test gets a new scene through the base class. The tests that run a table of cases build a
// further Scene for each case, so that undo steps and changes of one case do not reach the next.
class EditDocumentTest : public ::testing::Test, public Scene { };

// Every editing command of the menus: run on its selection, it changes the
// drawing as one Undo step, and Undo gives back the drawing to the byte
// (or, where elements come back on top, every element as it was).
TEST_F(EditDocumentTest, EveryEditingCommandIsOneStepThatUndoReverses)
{
    using T = Scene;
    // One command with the selection it needs and a check of its effect. Both functions take the
    // scene as an argument, because the table is built before the scenes it runs on.
    struct Case {
        int id;
        std::function<void(T&)> setUp;
        std::function<void(T&)> check;
        bool reorders { false }; // removed elements come back on top
    };
    // Makes a setUp function that selects the given elements in the given order. They are named by
    // pointers to members, since each case has its own scene with its own elements; the list is
    // captured by value because the parameter is gone when the function runs.
    const auto select = [](std::vector<CSvgElement* T::*> members) {
        return [members](T& t) {
            t.Selection().RemoveAllQuiet();
            for (auto member : members)
                t.Selection().AddElement(t.*member);
        };
    };
    // The scene starts with 6 elements, so deleting two leaves 4 and grouping two leaves 5. The
    // positions come from the scene's rectangles: r1 spans 10 to 110 with its centre at 60, and r2
    // is 60 wide, so centring r2 on it puts its left edge at 60 - 30 = 30. Likewise r2 runs from
    // 100 to 180 down the page, which gives r1 a height of 80.
    const Case cases[] = {
        { idDelete, select({ &T::r1, &T::t1 }), [](T& t) { EXPECT_EQ(t.Drawing().GetCount(), 4); }, true },
        { idCut, select({ &T::r2 }), [](T& t) { EXPECT_EQ(t.Drawing().IndexOf(t.r2), -1); }, true },
        { idBringToFront, select({ &T::r1 }), [](T& t) { EXPECT_EQ(t.Drawing().IndexOf(t.r1), 5); } },
        { idSendToBack, select({ &T::t2 }), [](T& t) { EXPECT_EQ(t.Drawing().IndexOf(t.t2), 0); } },
        { idGroup, select({ &T::r2, &T::r1 }), [](T& t) { EXPECT_EQ(t.Drawing().GetCount(), 5); }, true },
        { idAlignLeft, select({ &T::r2, &T::t1, &T::t2 }), [](T& t) { EXPECT_EQ(t.t2->GetLeft(), 20); } },
        { idAlignRight, select({ &T::r1, &T::t2 }), [](T& t) { EXPECT_EQ(t.r1->GetRight(), 400); } },
        { idAlignTop, select({ &T::t1, &T::r2 }), [](T& t) { EXPECT_EQ(t.t1->GetTop(), 100); } },
        { idAlignBottom, select({ &T::r1, &T::t1 }), [](T& t) { EXPECT_EQ(t.r1->GetBottom(), 260); } },
        { idAlignHorizontalCentre, select({ &T::r1, &T::r2 }), [](T& t) { EXPECT_EQ(t.r2->GetLeft(), 30); } },
        { idAlignVerticalCentre, select({ &T::t2, &T::r1 }), [](T& t) { EXPECT_EQ(t.t2->GetTop(), 15); } },
        { idSameHeight, select({ &T::r1, &T::r2 }), [](T& t) { EXPECT_EQ(t.r1->GetHeight(), 80); } },
        { idSameWidth, select({ &T::r2, &T::t1 }), [](T& t) { EXPECT_EQ(t.r2->GetWidth(), 200); } },
        { idFillColour, select({ &T::r1, &T::r2 }),
          [](T& t) { EXPECT_EQ(t.r2->GetShape()->GetBrush()->GetColour(), RGB(9, 8, 7)); } },
        { idLineColour, select({ &T::line, &T::t1 }),
          [](T& t) { EXPECT_EQ(t.line->GetShape()->GetPen()->GetColour(), RGB(9, 8, 7)); } },
        { idFont, select({ &T::r1, &T::t1, &T::t2 }), [](T& t) { EXPECT_EQ(Text(t.t2)->GetFont()->GetSize(), 30); } },
        { idEditText, select({ &T::t1 }), [](T& t) { EXPECT_EQ(Text(t.t1)->GetTextString(), "edited"); } },
        { idBold, select({ &T::t1, &T::r1, &T::t2 }), [](T& t) { EXPECT_TRUE(Text(t.t2)->IsBold()); } },
        { idItalic, select({ &T::t2 }), [](T& t) { EXPECT_TRUE(Text(t.t2)->IsItalic()); } },
        { idUnderline, select({ &T::t1, &T::t2 }), [](T& t) { EXPECT_TRUE(Text(t.t1)->IsUnderline()); } },
        { idJustifyLeft, select({ &T::t1, &T::t2 }), [](T& t) { EXPECT_EQ(Text(t.t2)->GetJustify(), 0); } },
        { idJustifyRight, select({ &T::t1 }), [](T& t) { EXPECT_EQ(Text(t.t1)->GetJustify(), 1); } },
        { idJustifyCentre, select({ &T::t2, &T::t1 }), [](T& t) { EXPECT_EQ(Text(t.t1)->GetJustify(), 2); } },
        { idTextTop, select({ &T::t2 }), [](T& t) { EXPECT_EQ(Text(t.t2)->GetVAlign(), 0); } },
        { idTextMiddle, select({ &T::t1, &T::t2 }), [](T& t) { EXPECT_EQ(Text(t.t1)->GetVAlign(), 1); } },
        { idTextBottom, select({ &T::t1 }), [](T& t) { EXPECT_EQ(Text(t.t1)->GetVAlign(), 2); } },
        { idProperties, select({ &T::r1 }), [](T& t) { EXPECT_EQ(t.r1->GetHyperlink(), "http://example.com/"); } },
        { idAnimations, select({ &T::r2 }), [](T& t) { EXPECT_EQ(t.r2->GetAnimations()->GetSize(), 1); } },
        { idPaste,
          [](T& t) {
              // Copying records no undo step, so the paste is still the only one counted.
              t.Select({ t.t1 });
              ASSERT_TRUE(t.doc.CopySelection());
          },
          [](T& t) { EXPECT_EQ(t.Drawing().GetCount(), 7); } },
        { idDuplicate, select({ &T::r1, &T::t1 }),
          [](T& t) {
              ASSERT_EQ(t.Drawing().GetCount(), 8);
              // The copy of r1, which lies at (10,10)-(110,60), is 10 further right and down.
              EXPECT_EQ(t.Drawing().GetAt(6)->GetRect(), CRect(20, 20, 120, 70));
              EXPECT_EQ(Text(t.Drawing().GetAt(7))->GetTextString(), "Hello");
          } },
        { idUngroup,
          [](T& t) {
              // The group gets its own copies: r2 and the line stay in the drawing beside it. That
              // makes 7 elements, and ungrouping puts two in the place of one, giving 8.
              CSvgElement* const members[] = { t.r2, t.line };
              // Inserted in the drawing itself and not through the document, so that it leaves no
              // undo step.
              t.Drawing().InsertAt(2, CreateGroupElement(CRect(200, 100, 600, 550), members));
              t.Select({ t.Drawing().GetAt(2) });
          },
          [](T& t) {
              ASSERT_EQ(t.Drawing().GetCount(), 8);
              EXPECT_EQ(t.Drawing().GetAt(2)->GetRect(), t.r2->GetRect()) << "in the group's place";
              EXPECT_EQ(t.Drawing().GetAt(3)->GetRect(), t.line->GetRect());
          } },
        { idDistributeHorizontally, select({ &T::t2, &T::r1, &T::r2 }), [](T& t) { EXPECT_EQ(t.r2->GetLeft(), 175); } },
        { idDistributeVertically, select({ &T::r1, &T::t1, &T::r2 }), [](T& t) { EXPECT_EQ(t.r2->GetTop(), 90); } },
    };

    for (const Case& c : cases) {
        SCOPED_TRACE("command " + std::to_string(c.id));
        Scene t;
        // The answers are set for every case and only used by the commands that ask. Each one
        // returns true, as a dialog closed with OK does, and changes something, so that the
        // drawing's bytes must differ afterwards.
        t.choices.colourAnswer = RGB(9, 8, 7);
        t.choices.fontAnswer = [](kvFont& font) {
            font.SetSize(30);
            font.SetItalic(true);
            return true;
        };
        t.choices.textAnswer = [](CSvgShapeText& text) {
            text.SetTextString("edited");
            return true;
        };
        // Changes the link and the position together, so that Undo has to bring back both.
        t.choices.propertiesAnswer = [](CSvgElement& element) {
            element.SetHyperlink("http://example.com/");
            element.SetPoints(0, 0, 50, 50);
            return true;
        };
        t.choices.animationsAnswer = [](CSvgAnimationList& list) {
            list.Add(std::make_unique<CSvgAnimation>());
            return true;
        };
        c.setUp(t);
        // Taken after setUp, so that what it put in the drawing, such as the group to be
        // ungrouped, belongs to the state Undo must return to.
        const auto before = t.Bytes();
        const auto states = t.ElementStates();
        ASSERT_TRUE(t.doc.GetCommandState(c.id)->enabled);

        ASSERT_TRUE(t.doc.ExecuteCommand(c.id));
        c.check(t);
        EXPECT_NE(t.Bytes(), before);
        // One step even where several elements changed; a single Undo below has to reverse them
        // all.
        EXPECT_EQ(t.Undo().GetCount(), 1);
        EXPECT_TRUE(t.doc.IsModified());

        t.doc.UndoLast();
        // Delete, cut and group take elements out, and Undo puts them back on top. The order then
        // differs, and with it the bytes, so the elements' own states are compared instead.
        if (c.reorders)
            EXPECT_EQ(t.ElementStates(), states);
        else
            EXPECT_EQ(t.Bytes(), before);
        EXPECT_FALSE(t.doc.CanUndo());
        EXPECT_FALSE(t.doc.IsModified());
        // Undo leaves nothing selected, so a test that goes on after it must select again.
        EXPECT_EQ(t.Selection().GetCount(), 0);
    }
}

TEST_F(EditDocumentTest, CommandStatesFollowTheSelection)
{
    // With only t2 bold, the result for idBold shows which text decides the check mark: r1, t2, t1
    // gives checked, as r1 has no text and t2 comes next, while t1, t2 gives unchecked.
    Text(t2)->SetBold(true);
    struct Case {
        ElementList selected;
        int id;
        // Enabled first, then checked.
        CCommandState state;
    };
    // The rows pair the number of elements a command needs with one too few or too many: bringing
    // to front is for a single element, aligning needs two, and text commands need an element with
    // text, whatever else is selected.
    const Case cases[] = {
        { {}, idDelete, { false, false } },
        { { r1 }, idDelete, { true, false } },
        { { r1 }, idFillColour, { true, false } },
        { { r1 }, idBringToFront, { true, false } },
        { { r1, r2 }, idBringToFront, { false, false } },
        { { r1 }, idAnimations, { true, false } },
        { { r1 }, idAlignLeft, { false, false } },
        { { r1, r2 }, idSameWidth, { true, false } },
        { { r1, r2 }, idGroup, { true, false } },
        { { r1 }, idFont, { false, false } },
        { { r1, t1 }, idEditText, { true, false } },
        { { r1, t2, t1 }, idBold, { true, true } },
        { { t1, t2 }, idBold, { true, false } },
        { { t1 }, idJustifyLeft, { true, true } },
        { { t2 }, idJustifyRight, { true, true } },
        { { t2 }, idJustifyCentre, { true, false } },
        { { r1 }, idJustifyLeft, { false, false } },
        { { t2 }, idTextBottom, { true, true } },
        { { t1 }, idTextTop, { true, true } },
        { {}, idPaste, { false, false } },
        { {}, idUndo, { false, false } },
        { {}, idViewSvg, { true, false } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("command " + std::to_string(c.id) + " with " + std::to_string(c.selected.size()) + " selected");
        Selection().RemoveAllQuiet();
        for (CSvgElement* element : c.selected)
            Selection().AddElement(element);
        EXPECT_EQ(doc.GetCommandState(c.id), c.state);
    }
    // A command that is not the document's gives no state at all, which differs from a disabled
    // one.
    EXPECT_FALSE(doc.GetCommandState(32800).has_value()); // a tool, not the document's

    Select({ r1 });
    doc.CopySelection();
    // The move is there to put a step on the undo stack; the copy before it fills the clipboard.
    doc.MoveSelection(1, 1);
    EXPECT_TRUE(doc.GetCommandState(idPaste)->enabled);
    EXPECT_TRUE(doc.GetCommandState(idUndo)->enabled);
    CEditDocument empty;
    EXPECT_FALSE(empty.GetCommandState(idSaveSvg)->enabled);
}

TEST_F(EditDocumentTest, SelectingByPointAndRectangle)
{
    // Both rectangles hold the point (60,40): r1 reaches to (110,60) and this one starts at
    // (50,30).
    CSvgElement* over = PutRect(50, 30, 150, 90); // on top of r1
    EXPECT_TRUE(doc.SelectAt(60, 40));
    EXPECT_EQ(Selected(), (ElementList { over }));
    // A click on nothing also drops the selection there was.
    EXPECT_FALSE(doc.SelectAt(4000, 4000));
    EXPECT_EQ(Selection().GetCount(), 0);

    // A click inside the selection keeps it.
    Select({ r1 });
    EXPECT_TRUE(doc.SelectAt(60, 40));
    EXPECT_EQ(Selected(), (ElementList { r1 }));

    // Only elements wholly inside, in drawing order; both directions alike.
    doc.SelectInRect(0, 0, 270, 190);
    // The texts are left out because they reach beyond the rectangle: t1 ends at 260 down the page
    // and t2 at 400 across.
    EXPECT_EQ(Selected(), (ElementList { r1, r2, connector, over }));
    doc.SelectInRect(270, 190, 0, 0);
    EXPECT_EQ(Selected(), (ElementList { r1, r2, connector, over }));
    doc.ClearSelection();
    EXPECT_EQ(Selection().GetCount(), 0);
}

// A press on the selection records what it changes and nothing else: a
// click that changes nothing records nothing; a press that brings a covered
// element to the front records that, and its Undo puts the element back in
// its place (with the drag's change, when it moved too).
TEST_F(EditDocumentTest, PressesRecordOnlyWhatTheyChange)
{
    enum class End { click, drag, cancel };
    struct Case {
        const char* name;
        bool covered; // the element pressed lies under another
        int selected; // elements selected
        End end;
        int steps;
    };
    // The press and the drag share one step: a covered element that is dragged gives 1, not 2.
    // Cancelling takes back only the drag, so the covered element stays in front and its step
    // remains. With two selected the press leaves the order alone, and a click records nothing.
    const Case cases[] = {
        { "click on the topmost", false, 1, End::click, 0 },
        { "click on a covered one", true, 1, End::click, 1 },
        { "drag of the topmost", false, 1, End::drag, 1 },
        { "drag of a covered one", true, 1, End::drag, 1 },
        { "cancelled drag of the topmost", false, 1, End::cancel, 0 },
        { "cancelled drag of a covered one", true, 1, End::cancel, 1 },
        { "click on two", true, 2, End::click, 0 },
        { "drag of two", true, 2, End::drag, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene t;
        CSvgElement* over = t.PutRect(50, 30, 150, 90); // on top of r1
        // Done on the drawing itself, so the reordering is not an undo step.
        if (!c.covered)
            t.Drawing().BringElementToFront(t.r1);
        if (c.selected == 1)
            t.Select({ t.r1 });
        else
            t.Select({ t.r1, over });
        // The bytes and the place are taken after the scene is arranged and before the press,
        // which may already change the order.
        const auto before = t.Bytes();
        const int index = t.Drawing().IndexOf(t.r1);

        // The point lies in r1 only, as the rectangle above it starts at x = 50; r1 is pressed
        // even when it is partly covered.
        ASSERT_TRUE(t.doc.BeginTrackSelection(20, 20, 0));
        switch (c.end) {
        // EndTrack() tells whether the drag changed anything; released where it was pressed, it
        // did not.
        case End::click: EXPECT_FALSE(t.doc.EndTrack(20, 20)); break;
        case End::drag: EXPECT_TRUE(t.doc.EndTrack(40, 50)); break;
        case End::cancel:
            // Moves the element first, so that there is a change for the cancel to take back.
            t.doc.TrackTo(40, 50);
            t.doc.CancelTrack();
            break;
        }
        EXPECT_FALSE(t.doc.IsTracking());
        EXPECT_EQ(t.Undo().GetCount(), c.steps);
        EXPECT_EQ(t.doc.IsModified(), c.steps > 0);
        if (c.selected == 1) {
            EXPECT_EQ(t.Drawing().IndexOf(t.r1), t.Drawing().GetCount() - 1) << "a press brings it to the front";
        }
        if (c.steps == 0) {
            EXPECT_EQ(t.Bytes(), before);
            // There is no step to undo in this case.
            continue;
        }
        t.doc.UndoLast();
        EXPECT_EQ(t.Drawing().IndexOf(t.r1), index) << "back in its place";
        EXPECT_EQ(t.Bytes(), before);
        EXPECT_FALSE(t.doc.CanUndo());
        EXPECT_FALSE(t.doc.IsModified());
    }
}

TEST_F(EditDocumentTest, DragAndKeyboardStepsAreUndoable)
{
    // Pressed away from the handles (and the reach around them): a move.
    Select({ r1 });
    // From (30,30) to (70,80) is a move by (40,50), which takes r1 from (10,10) to (50,60). The
    // stop at (50,50) on the way adds neither distance nor a step.
    ASSERT_TRUE(doc.BeginTrackSelection(30, 30, 0));
    doc.TrackTo(50, 50);
    EXPECT_TRUE(doc.EndTrack(70, 80));
    EXPECT_EQ(r1->GetRect(), CRect(50, 60, 150, 110));
    // The connector is attached to r1 and not selected, yet its end follows; Undo must move it
    // back too.
    EXPECT_EQ(connector->GetPoint1(), CollectConnectionPoints(*r1).GetAt(1));
    EXPECT_TRUE(doc.IsModified());

    Select({ r1, r2 });
    doc.MoveSelection(5, 0);
    doc.ResizeSelection(10, 20);
    // The move by 5 gives (205,100)-(265,180); resizing then adds 10 and 20 to the right and
    // bottom edges only.
    EXPECT_EQ(r2->GetRect(), CRect(205, 100, 275, 200));
    // The drag, the move and the resize, one step each although the last two changed two elements.
    EXPECT_EQ(Undo().GetCount(), 3);

    doc.UndoLast();
    EXPECT_EQ(r2->GetRect(), CRect(205, 100, 265, 180));
    doc.UndoLast();
    doc.UndoLast();
    EXPECT_EQ(r1->GetRect(), CRect(10, 10, 110, 60));
    EXPECT_EQ(connector->GetPoint1(), CollectConnectionPoints(*r1).GetAt(1));
    EXPECT_FALSE(doc.IsModified());

    // Nothing selected: nothing recorded, nothing changed.
    doc.MoveSelection(5, 5);
    // The selection is empty here because Undo cleared it.
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(EditDocumentTest, AlignAndSameSizeTakeTheFirstBestReference)
{
    // The left edges are 30, 10 and 10. The smallest wins and the first of equals is kept, so b is
    // the reference and c, though level with it, counts as one to be moved.
    CSvgElement* a = PutRect(30, 0, 40, 10);
    CSvgElement* b = PutRect(10, 20, 20, 30);
    CSvgElement* c = PutRect(10, 40, 30, 50);
    Select({ a, b, c });
    doc.AlignLeft();
    EXPECT_EQ(a->GetLeft(), 10);
    ASSERT_EQ(Undo().GetCount(), 1);
    // The first and the third moved (the third by 0), the reference did not.
    EXPECT_EQ(Undo().GetTop()->GetElement(), a);
    // The step belongs to the first element changed, and each further one hangs below it as a
    // sub-step.
    ASSERT_EQ(Undo().GetTop()->GetSubCount(), 1);
    EXPECT_EQ(Undo().GetTop()->GetSub(0)->GetElement(), c);

    CSvgElement* narrow = PutRect(0, 100, 40, 110);
    CSvgElement* wide = PutRect(100, 100, 180, 110);
    CSvgElement* wide2 = PutRect(200, 100, 280, 110);
    Select({ narrow, wide, wide2 });
    doc.SameWidth();
    EXPECT_EQ(narrow->GetWidth(), 80);
    EXPECT_EQ(wide2->GetRect(), CRect(200, 100, 280, 110));
    // The sub-step is for wide2, recorded even though it already had the width of 80.
    EXPECT_EQ(Undo().GetTop()->GetSubCount(), 1);

    CSvgElement* left = PutRect(0, 200, 100, 210);    // x-centre 50
    CSvgElement* right = PutRect(100, 200, 200, 210); // x-centre 150
    Select({ right, left });
    doc.AlignHorizontalCentre();
    // The smaller centre is the reference, so the first element selected moves from 150 to 50,
    // that is by 100 to the left.
    EXPECT_EQ(right->GetRect(), CRect(0, 200, 100, 210));

    // No element beats the start value: nothing happens, nothing recorded.
    CSvgElement* far1 = PutRect(4096, 0, 4100, 10);
    CSvgElement* far2 = PutRect(5000, 0, 5010, 10);
    Select({ far1, far2 });
    // Earlier commands have left steps on the stack, so the count is compared with this one and
    // not with zero.
    const int steps = Undo().GetCount();
    doc.AlignLeft();
    EXPECT_EQ(Undo().GetCount(), steps);
    EXPECT_EQ(far2->GetLeft(), 5000);
}

TEST_F(EditDocumentTest, CancelledDialogsRecordNothing)
{
    const auto before = Bytes();
    Select({ r2, r1 });
    // No colour in the script stands for a cancelled dialog.
    choices.colourAnswer.reset();
    doc.ChooseFillColor();
    // The dialog opens on the colour of the first element selected, r2.
    EXPECT_EQ(choices.offeredColour, r2->GetShape()->GetBrush()->GetColour());
    doc.ChooseLineColor();
    Select({ t1, t2 });
    doc.ChooseFont();
    doc.EditText(); // two selected: not run at all
    Select({ t1 });
    doc.EditText();
    EXPECT_FALSE(doc.EditSelectionProperties());
    // Fill colour, line colour, font, the text of t1 and the properties; the call with two texts
    // selected never got as far as asking.
    EXPECT_EQ(choices.asked, 5);
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(Bytes(), before);
}

// The font dialog opens on the first selected element with text; when the
// first selected element has none, that text's old font is still recorded.
TEST_F(EditDocumentTest, ChooseFontRecordsEveryTextItChanges)
{
    // Taken before the colour is changed by hand, which is why the colour is set back to 0 at the
    // end before the bytes are compared.
    const auto before = Bytes();
    // A colour that marks this font, so that the test can tell whose font the dialog was offered.
    Text(t1)->GetFont()->SetColour(RGB(1, 1, 1));
    int offeredColour = -1;
    choices.fontAnswer = [&](kvFont& font) {
        offeredColour = static_cast<int>(font.GetColour());
        font.SetColour(RGB(0, 0, 255));
        font.SetBold(true);
        return true;
    };
    Select({ r1, t1, t2 });
    doc.ChooseFont();
    EXPECT_EQ(offeredColour, static_cast<int>(RGB(1, 1, 1)));
    EXPECT_TRUE(Text(t1)->IsBold());
    EXPECT_EQ(Text(t2)->GetFont()->GetColour(), RGB(0, 0, 255));
    // The second text takes over the whole chosen font, not just the attributes changed in the
    // dialog.
    EXPECT_EQ(Text(t2)->GetFont()->GetLogFont(), Text(t1)->GetFont()->GetLogFont());

    doc.UndoLast();
    Text(t1)->GetFont()->SetColour(0);
    EXPECT_EQ(Bytes(), before);
}

TEST_F(EditDocumentTest, TextStyleSkipsElementsWithoutText)
{
    Select({ r1, t1 });
    // The rectangle's stored fields, to show that the style commands pass over it and do not stop
    // at it.
    const auto rectBefore = StoredFields(*r1);
    doc.ToggleBold();
    doc.ToggleUnderline();
    EXPECT_TRUE(Text(t1)->IsBold());
    EXPECT_TRUE(Text(t1)->IsUnderline());
    EXPECT_EQ(StoredFields(*r1), rectBefore);
}

TEST_F(EditDocumentTest, AddElementSelectsItAndIsOneStep)
{
    Select({ r1 });
    auto element = CreateElement(kindEllipse);
    element->SetPoints(1, 2, 3, 4);
    CSvgElement* added = doc.AddElement(std::move(element));
    EXPECT_EQ(Drawing().GetAt(Drawing().GetCount() - 1), added);
    // The new element joins the selection and does not replace it.
    EXPECT_EQ(Selected(), (ElementList { r1, added }));
    EXPECT_TRUE(doc.IsModified());
    doc.UndoLast();
    EXPECT_EQ(Drawing().GetCount(), 6);
    EXPECT_FALSE(doc.IsModified());
    // Null is passed back as null, and no step is recorded for it.
    EXPECT_EQ(doc.AddElement(nullptr), nullptr);
    EXPECT_FALSE(doc.CanUndo());
}

// Modified means "differs from the saved state": steps after a save, undone
// steps below it, and any change recorded below it (which makes the saved
// state unreachable).
TEST_F(EditDocumentTest, ModifiedFollowsTheSavedPosition)
{
    // Undo may also be called with nothing on the stack, where it does nothing; "touch" is a
    // change made without an undo step.
    enum Step { add, undo, save, click, touch };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<bool> modified; // after each step
    };
    // In "change below the save" the save is at two steps. After one Undo another add brings the
    // count back to two, but with a different second element, so the drawing stays modified even
    // when all steps are undone.
    const Case cases[] = {
        { "add and undo", { add, undo }, { true, false } },
        { "undo past a save", { add, add, save, undo, undo }, { true, true, false, true, true } },
        { "back to the save", { add, save, add, undo }, { true, false, true, false } },
        { "change below the save", { add, add, save, undo, add, undo, undo }, { true, true, false, true, true, true, true } },
        { "clicks change nothing", { click, save, click, undo, undo }, { false, false, false, false, false } },
        { "outside change", { touch, undo, save }, { true, true, false } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene t;
        std::vector<bool> reported;
        // The handler is expected to be called only when the state flips. For "undo past a save"
        // the states are true, true, false, true, true, so the reports are true, false, true.
        t.doc.SetModifiedHandler([&](bool modified) { reported.push_back(modified); });
        std::vector<bool> expectedReports;
        // A new document counts as unmodified, so a first step that changes nothing must not be
        // reported.
        bool last = false;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            switch (c.steps[i]) {
            case add: t.doc.AddElement(CreateElement(kindRect)); break;
            case undo: t.doc.UndoLast(); break;
            case save: t.doc.MarkSaved(); break;
            case click:
                // On the topmost element: the press brings nothing forward.
                t.Drawing().BringElementToFront(t.r1);
                t.Select({ t.r1 });
                t.doc.BeginTrackSelection(20, 20, 0);
                t.doc.EndTrack(20, 20);
                break;
            case touch: t.doc.MarkModified(); break;
            }
            EXPECT_EQ(t.doc.IsModified(), c.modified[i]) << "after step " << i;
            if (c.modified[i] != last)
                expectedReports.push_back(c.modified[i]);
            last = c.modified[i];
        }
        EXPECT_EQ(reported, expectedReports);
    }
}

TEST_F(EditDocumentTest, SaveAndLoadMarkTheDocumentSaved)
{
    // An array and not a pointer to a literal, because mkstemp() writes the final name over the X
    // characters.
    char name[] = "/tmp/dravik-edit-XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    // Only the unique name is needed; SaveFile() opens the path itself.
    close(fd);
    const std::string path = name;

    Select({ r1 });
    doc.DeleteSelection();
    doc.SaveFile(path);
    EXPECT_FALSE(doc.IsModified());
    // Saving keeps the undo steps, so the deletion can still be taken back afterwards.
    EXPECT_TRUE(doc.CanUndo());

    CEditDocument loaded;
    loaded.LoadFile(path);
    // One fewer than the scene's 6, as r1 was deleted before the save.
    EXPECT_EQ(loaded.GetSvgDocument()->GetCount(), 5);
    EXPECT_FALSE(loaded.IsModified());
    EXPECT_FALSE(loaded.CanUndo());
    // The drawing and the selection refer to each other, and loading must leave both links
    // matching.
    EXPECT_EQ(loaded.GetSvgDocument()->GetSelection(), loaded.GetSelection());
    EXPECT_EQ(loaded.GetSelection()->GetDrawing(), loaded.GetSvgDocument());

    // A damaged file leaves the document as it was.
    WriteFileAtomically(path, std::string("not a drawing"));
    // Kept to show that the failed load leaves the same drawing object in place, not an equal one.
    CSvgDocument* drawing = loaded.GetSvgDocument();
    EXPECT_THROW(loaded.LoadFile(path), CArchiveException);
    EXPECT_EQ(loaded.GetSvgDocument(), drawing);
    EXPECT_EQ(drawing->GetCount(), 5);
    std::remove(path.c_str());
}

} // namespace
