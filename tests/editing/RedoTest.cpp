// Redo, named steps, Select All and the keyboard's runs: every kind of step
// the undo manager records is taken back and carried out again to the byte,
// a new change discards what could be redone, the modified state follows
// the saved position both ways, and Edit > Undo and Redo can name each step.

#include "editing/support/ConnectedScene.h"
#include "editing/support/ScriptedChoices.h"
#include "shapes/ConnectionPoints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

using namespace edittest;

namespace {

using ElementList = std::vector<CSvgElement*>;

// The common drawing, with every dialog answered.
class Scene : public ConnectedScene {
public:
    Scene()
    {
        choices.colourAnswer = RGB(9, 8, 7);
        choices.fontAnswer = [](kvFont& font) {
            font.SetSize(30);
            return true;
        };
        choices.textAnswer = [](CSvgShapeText& text) {
            text.SetTextString("edited");
            return true;
        };
        choices.propertiesAnswer = [](CSvgElement& element) {
            element.SetHyperlink("http://example.com/");
            element.SetPoints(0, 0, 50, 50);
            return true;
        };
        choices.animationsAnswer = [](CSvgAnimationList& list) {
            list.Add(std::make_unique<CSvgAnimation>());
            return true;
        };
    }

    void Drag(CPoint from, CPoint to)
    {
        ASSERT_TRUE(doc.BeginTrackSelection(from.x, from.y, 0));
        doc.TrackTo(to.x, to.y);
        doc.EndTrack(to.x, to.y);
    }
};

class RedoTest : public ::testing::Test, public Scene { };

// Every kind of step: done, undone, redone, undone and redone again. Undo
// gives the drawing back as it was and Redo as the step left it, to the
// byte (or, where Undo puts removed elements back on top, every element in
// its state); the step keeps its name and the document is modified exactly
// when it differs from the saved state.
TEST_F(RedoTest, EveryKindOfStepIsRedoneAfterUndo)
{
    using T = Scene;
    struct Case {
        const char* name; // the step's name, as Edit > Undo shows it
        std::function<void(T&)> step;
        // Undo puts removed elements back on top, and a press on an
        // element brings it to the front unrecorded: the elements compare
        // in their states, not in their order.
        bool reorders { false };
        bool paints { true }; // the step changes what the drawing shows
    };
    using Members = std::vector<CSvgElement* T::*>;
    const auto selectThen = [](Members members, std::function<void(T&)> then) {
        return [members, then](T& t) {
            t.Selection().RemoveAllQuiet();
            for (auto member : members)
                t.Selection().AddElement(t.*member);
            t.Selection().RecomputeBounds();
            then(t);
        };
    };
    const auto command = [&selectThen](Members members, int id) {
        return selectThen(std::move(members), [id](T& t) {
            ASSERT_TRUE(t.doc.GetCommandState(id)->enabled) << id;
            t.doc.ExecuteCommand(id);
        });
    };
    const Case cases[] = {
        { "Delete", command({ &T::r1, &T::t1 }, idDelete), true },
        { "Cut", command({ &T::r2 }, idCut), true },
        { "Bring to Front", command({ &T::r1 }, idBringToFront) },
        { "Send to Back", command({ &T::t2 }, idSendToBack) },
        { "Group", command({ &T::r2, &T::r1 }, idGroup), true },
        { "Align Left", command({ &T::r2, &T::t1, &T::t2 }, idAlignLeft) },
        { "Align Right", command({ &T::r1, &T::t2 }, idAlignRight) },
        { "Align Top", command({ &T::t1, &T::r2 }, idAlignTop) },
        { "Align Bottom", command({ &T::r1, &T::t1 }, idAlignBottom) },
        { "Align Horizontal Centre", command({ &T::r1, &T::r2 }, idAlignHorizontalCentre) },
        { "Align Vertical Centre", command({ &T::t2, &T::r1 }, idAlignVerticalCentre) },
        { "Same Height", command({ &T::r1, &T::r2 }, idSameHeight) },
        { "Same Width", command({ &T::r2, &T::t1 }, idSameWidth) },
        { "Change Fill", command({ &T::r1, &T::r2 }, idFillColour) },
        { "Change Line Color", command({ &T::line, &T::t1 }, idLineColour) },
        { "Change Font", command({ &T::r1, &T::t1, &T::t2 }, idFont) },
        { "Edit Text", command({ &T::t1 }, idEditText) },
        { "Bold", command({ &T::t1, &T::r1, &T::t2 }, idBold) },
        { "Italic", command({ &T::t2 }, idItalic) },
        { "Underline", command({ &T::t1, &T::t2 }, idUnderline) },
        { "Justify Right", command({ &T::t1 }, idJustifyRight) },
        { "Justify Centre", command({ &T::t2, &T::t1 }, idJustifyCentre) },
        { "Align Text Bottom", command({ &T::t1 }, idTextBottom) },
        { "Change Properties", command({ &T::r1 }, idProperties) },
        { "Edit Animations", command({ &T::r2 }, idAnimations), false, false },
        { "Duplicate", command({ &T::r1, &T::t2 }, idDuplicate) },
        { "Distribute Horizontally", command({ &T::r1, &T::t2, &T::r2 }, idDistributeHorizontally) },
        { "Distribute Vertically", command({ &T::r1, &T::t1, &T::t2 }, idDistributeVertically) },
        { "Edit Text", [](T& t) { ASSERT_TRUE(t.doc.SetElementText(t.t2, "Typed in place")); } },
        { "Paste",
          [](T& t) {
              t.Select({ t.t1 });
              ASSERT_TRUE(t.doc.CopySelection());
              t.doc.PasteClipboard();
          } },
        { "Draw Rectangle",
          [](T& t) {
              auto element = CreateElement(kindRect);
              element->SetPoints(5, 5, 25, 25);
              t.doc.AddElement(std::move(element), "Draw Rectangle");
          } },
        { "Move", selectThen({ &T::r1, &T::t2 }, [](T& t) { t.doc.KeyStep(39, 1, 0, false); }) },
        { "Resize", selectThen({ &T::r2 }, [](T& t) { t.doc.KeyStep(40, 0, 5, true); }) },
        { "Move", selectThen({ &T::r1 }, [](T& t) { t.Drag({ 60, 30 }, { 90, 70 }); }), true },
        { "Resize", selectThen({ &T::r1 }, [](T& t) { t.Drag({ 12, 12 }, { 0, 0 }); }), true },
        { "Move", selectThen({ &T::r1, &T::r2 }, [](T& t) { t.Drag({ 60, 30 }, { 70, 30 }); }), true },
        { "Resize", selectThen({ &T::line }, [](T& t) { t.Drag({ 600, 550 }, { 640, 600 }); }), true },
        // The connector's end taken off the ellipse onto empty canvas.
        { "Connect",
          [](T& t) {
              t.Select({ t.connector });
              t.Drag(t.connector->GetPoint2(), { 650, 650 });
          },
          true },
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene t;
        const auto before = t.Bytes();
        const auto statesBefore = t.ElementStates();
        c.step(t);
        ASSERT_EQ(t.Undo().GetCount(), 1);
        EXPECT_EQ(t.doc.GetUndoName(), c.name);
        const auto after = t.Bytes();
        const auto statesAfter = t.ElementStates();
        ASSERT_NE(after, before);
        EXPECT_TRUE(t.doc.IsModified());

        for (int round = 0; round < 2; ++round) {
            t.doc.UndoLast();
            if (c.reorders)
                EXPECT_EQ(t.ElementStates(), statesBefore);
            else
                EXPECT_EQ(t.Bytes(), before);
            EXPECT_FALSE(t.doc.IsModified());
            EXPECT_FALSE(t.doc.CanUndo());
            ASSERT_TRUE(t.doc.CanRedo());
            EXPECT_EQ(t.doc.GetRedoName(), c.name);
            ASSERT_TRUE(t.doc.GetCommandState(idRedo)->enabled);

            t.changes.Clear();
            ASSERT_TRUE(t.doc.ExecuteCommand(idRedo));
            if (c.reorders)
                EXPECT_EQ(t.ElementStates(), statesAfter);
            else
                EXPECT_EQ(t.Bytes(), after);
            if (c.paints) {
                EXPECT_FALSE(t.changes.areas.empty()) << "the views are told what Redo changed";
            }
            EXPECT_TRUE(t.doc.IsModified());
            EXPECT_FALSE(t.doc.CanRedo());
            EXPECT_EQ(t.doc.GetUndoName(), c.name);
            EXPECT_EQ(t.Selection().GetCount(), 0);
        }
    }
}

// The connectors of a drawing keep their attachments through Undo and Redo
// of the steps that made them: a connector drawn between two shapes, then
// a shape added under its free end.
TEST_F(RedoTest, ConnectorsComeBackAttachedAsTheyWere)
{
    CSvgElement* a = doc.AddElement([] {
        auto e = CreateElement(kindRect);
        e->SetPoints(700, 0, 800, 100);
        return e;
    }());
    auto made = CreateElement(kindConnector);
    auto* drawn = static_cast<CSvgConnector*>(made.get());
    drawn->SetPoints(750, 50, 750, 50);
    doc.AddElement(std::move(made), "Draw Connector");
    drawn->SetStart(a, 0);
    drawn->Reattach(a);
    Select({ drawn });
    Drag(drawn->GetPoint2(), { 230, 140 });
    ASSERT_EQ(drawn->GetEnd(), r2);
    const auto done = Bytes();

    while (doc.CanUndo())
        doc.UndoLast();
    EXPECT_EQ(Drawing().IndexOf(a), -1);
    EXPECT_TRUE(r2->Dependents() == (ElementList { connector })) << "the undone connector let go of r2";
    while (doc.CanRedo())
        doc.RedoLast();
    EXPECT_EQ(Bytes(), done);
    EXPECT_EQ(drawn->GetStart(), a);
    EXPECT_EQ(drawn->GetEnd(), r2);
    EXPECT_EQ(a->Dependents(), (ElementList { drawn }));

    // Moving the shapes moves the redone connector's ends with them.
    Select({ a });
    doc.MoveSelection(0, 10);
    EXPECT_EQ(drawn->GetPoint1(), CollectConnectionPoints(*a).GetAt(0));
}

// A change recorded after Undo discards what could be redone (and the
// additions it held go with it); a step that changed nothing keeps it.
TEST_F(RedoTest, ANewChangeDiscardsTheRedoList)
{
    // The ellipse on top first (a click brings it there), and that saved:
    // a later click on it changes nothing.
    Select({ r2 });
    Drag({ 230, 140 }, { 230, 140 });
    doc.MarkSaved();
    doc.AddElement(CreateElement(kindRect), "Draw Rectangle");
    Select({ r1 });
    doc.MoveSelection(5, 5);
    doc.UndoLast();
    doc.UndoLast();
    EXPECT_EQ(Undo().GetRedoCount(), 2);

    // A click on a shape without moving it: a step that changes nothing.
    Select({ r2 });
    Drag({ 230, 140 }, { 230, 140 });
    EXPECT_EQ(Undo().GetRedoCount(), 2);
    EXPECT_FALSE(doc.IsModified());

    Select({ r2 });
    doc.MoveSelection(1, 0);
    EXPECT_FALSE(doc.CanRedo());
    EXPECT_FALSE(doc.GetCommandState(idRedo)->enabled);
    EXPECT_EQ(doc.GetRedoName(), "");
    doc.RedoLast(); // nothing to redo: nothing happens
    EXPECT_EQ(r2->GetRect(), CRect(201, 100, 261, 180));
}

// Modified means "differs from the saved state", by Undo and by Redo.
TEST_F(RedoTest, ModifiedFollowsTheSavedPositionThroughRedo)
{
    enum Step { add, undo, redo, save };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<bool> modified; // after each step
    };
    const Case cases[] = {
        { "redo to the save", { add, save, undo, redo }, { true, false, true, false } },
        { "save below redo", { add, add, undo, undo, save, redo, redo, undo, undo }, { true, true, true, false, false, true, true, true, false } },
        { "saved state discarded", { add, add, save, undo, add, undo, redo }, { true, true, false, true, true, true, true } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene t;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            switch (c.steps[i]) {
            case add: t.doc.AddElement(CreateElement(kindRect)); break;
            case undo: t.doc.UndoLast(); break;
            case redo: t.doc.RedoLast(); break;
            case save: t.doc.MarkSaved(); break;
            }
            EXPECT_EQ(t.doc.IsModified(), c.modified[i]) << "after step " << i;
        }
    }
}

// The names of the steps the tools and the view record.
TEST_F(RedoTest, StepsAreNamedForWhatTheyDid)
{
    EXPECT_EQ(doc.GetUndoName(), "");
    Select({ r1 });
    doc.KeyStep(37, -1, 0, false);
    EXPECT_EQ(doc.GetUndoName(), "Move");
    Select({ r1, t1 });
    doc.ChooseFillColor();
    EXPECT_EQ(doc.GetUndoName(), "Change Fill");
    doc.UndoLast();
    EXPECT_EQ(doc.GetUndoName(), "Move");
    EXPECT_EQ(doc.GetRedoName(), "Change Fill");
}

TEST_F(RedoTest, SelectAllSelectsEveryElementInDrawingOrder)
{
    EXPECT_TRUE(doc.GetCommandState(idSelectAll)->enabled);
    changes.Clear();
    ASSERT_TRUE(doc.ExecuteCommand(idSelectAll));
    EXPECT_EQ(Selected(), Elements());
    EXPECT_LE(changes.selection, 2) << "a notice for the whole selection, not one an element";
    EXPECT_EQ(Selection().GetBounds(), CRect(10, 10, 600, 550));
    EXPECT_FALSE(doc.CanUndo()) << "selecting records nothing";

    // Everything moves as one, and one Undo takes it back.
    const auto before = Bytes();
    doc.KeyStep(39, 1, 0, false);
    EXPECT_EQ(t2->GetLeft(), 301);
    doc.UndoLast();
    EXPECT_EQ(Bytes(), before);

    doc.ResetContents();
    EXPECT_FALSE(doc.GetCommandState(idSelectAll)->enabled);
}

// Presses of one key on one selection make one step, until another key,
// another selection, another step, an Undo or a save comes between.
TEST_F(RedoTest, ARunOfPressesOfOneKeyIsOneStep)
{
    constexpr int right = 39, left = 37;
    struct Press {
        int key;
        bool shift;
        CSvgElement* Scene::*selected { &Scene::r1 };
    };
    struct Case {
        const char* name;
        std::vector<Press> presses;
        int steps;
    };
    const Case cases[] = {
        { "one key", { { right, false }, { right, false }, { right, false } }, 1 },
        { "another key", { { right, false }, { right, false }, { left, false } }, 2 },
        { "Shift resizes", { { right, false }, { right, true }, { right, true } }, 2 },
        { "another selection", { { right, false }, { right, false, &Scene::r2 }, { right, false } }, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene t;
        const auto before = t.Bytes();
        CSvgElement* Scene::*last = nullptr;
        for (const Press& press : c.presses) {
            if (press.selected != last)
                t.Select({ t.*press.selected });
            last = press.selected;
            t.doc.KeyStep(press.key, press.key == right ? 1 : -1, 0, press.shift);
        }
        EXPECT_EQ(t.Undo().GetCount(), c.steps);
        while (t.doc.CanUndo())
            t.doc.UndoLast();
        EXPECT_EQ(t.Bytes(), before);
    }

    // Undo ends the run: the presses after it are a new step.
    Select({ r1 });
    doc.KeyStep(right, 1, 0, false);
    doc.KeyStep(right, 1, 0, false);
    doc.UndoLast();
    EXPECT_EQ(r1->GetLeft(), 10);
    Select({ r1 });
    doc.KeyStep(right, 1, 0, false);
    doc.KeyStep(right, 1, 0, false);
    EXPECT_EQ(r1->GetLeft(), 12);
    EXPECT_EQ(Undo().GetCount(), 1);

    // A save ends it too: the state saved stays one Undo away.
    doc.MarkSaved();
    doc.KeyStep(right, 1, 0, false);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(Undo().GetCount(), 2);
    doc.UndoLast();
    EXPECT_EQ(r1->GetLeft(), 12);
    EXPECT_FALSE(doc.IsModified());
}

} // namespace
