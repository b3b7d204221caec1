// The editing gestures users bring from other diagram editors, driven
// through the drawing view as a user drives them: what the screen shows of
// a clicked shape, connectors pressed anywhere inside a shape and the
// points shown while the Connector hovers, undo steps that each change
// something, Esc and a tool change in a polygon entry, the Ctrl selection
// frame, typing texts in place, Paste at the pointer and Duplicate.
#include "app/CanvasGestures.h"
#include "app/CommandIds.h"
#include "app/DravikDoc.h"
#include "app/DrawingView.h"
#include "app/InPlaceTextEdit.h"
#include "editing/SvgSelectionList.h"
#include "editing/UndoManager.h"
#include "editing/support/ScriptedChoices.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "shapes/ConnectionPoints.h"
#include "shapes/SvgConnector.h"
#include "shapes/SvgShapeText.h"
#include "app/view/ViewFixture.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class GesturesViewTest : public ViewFixture {
protected:
    int Steps() { return doc.GetUndoManager()->GetCount(); }

    void Command(int id) { ASSERT_TRUE(view->ExecuteCommand(id)); }

    // The device pixel of a drawing point on the screen and in the picture.
    QPoint Pixel(QPoint p) const
    {
        const double r = view->devicePixelRatioF();
        return QPoint(static_cast<int>(p.x() * r), static_cast<int>(p.y() * r));
    }
    std::vector<std::uint8_t> Bytes() { return Drawing().ToBytes(); }

    CInPlaceTextEdit* TextEditor() const
    {
        CCanvasGestures* gestures = FindCanvasGestures(*view);
        return gestures ? gestures->GetTextEditor() : nullptr;
    }
};

// A shape clicked once, as it lies or from under another, keeps its black
// border on the screen: the handles go over it, nothing fades it.
TEST_F(GesturesViewTest, AClickedShapeKeepsItsLook)
{
    CSvgElement* rect = DrawRect({ 100, 100 }, { 200, 160 });
    DrawRect({ 170, 130 }, { 260, 200 }); // lies over the first one's corner
    Key(Qt::Key_Escape);
    ASSERT_EQ(Selection().GetCount(), 0);
    const struct {
        const char* name;
        QPoint at;
    } clicks[] = { { "the covered one, brought to the front", { 120, 120 } }, { "the same again", { 120, 120 } } };
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.name);
        Click(click.at);
        QCoreApplication::processEvents();
        ASSERT_EQ(Selection().GetFirst(), rect);
        EXPECT_EQ(Top(), rect);
        const QImage screen = Screen();
        // Along the top and left edges, between the handles.
        for (const QPoint edge : { QPoint(125, 100), QPoint(175, 100), QPoint(100, 115), QPoint(100, 145) })
            EXPECT_EQ(screen.pixelColor(Pixel(edge)), QColor(Qt::black)) << edge.x() << "," << edge.y();
        // Where the two overlap, the clicked one's edge now shows on top.
        EXPECT_EQ(screen.pixelColor(Pixel({ 185, 159 })), QColor(Qt::black));
        EXPECT_EQ(Picture().pixelColor(Pixel({ 125, 100 })), QColor(Qt::black));
    }
}

// Any press inside a shape attaches the pressed end to one of its points,
// centre or not, and the connector follows that shape when it moves.
TEST_F(GesturesViewTest, AConnectorPressedAnywhereInsideAShapeFollowsIt)
{
    const struct {
        const char* name;
        QPoint press; // in a rectangle (100,0)-(200,60) of its row
    } cases[] = {
        { "exactly at the centre", { 150, 30 } },
        { "4 off the centre", { 154, 30 } },
        { "near the top edge", { 130, 3 } },
        { "on the right border", { 199, 40 } },
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int y = 20 + 130 * row++;
        CSvgElement* a = DrawRect({ 100, y }, { 200, y + 60 });
        CSvgElement* b = DrawRect({ 400, y }, { 500, y + 60 });
        Command(ID_TOOL_CONNECTOR);
        Press(c.press + QPoint(0, y));
        EXPECT_TRUE(view->IsTracking());
        MoveHeld({ 300, y + 100 });
        MoveHeld({ 420, y + 50 });
        Release({ 420, y + 50 });
        auto* connector = DynamicDowncast<CSvgConnector>(Top());
        ASSERT_NE(connector, nullptr);
        EXPECT_EQ(connector->GetEnd(), a);
        EXPECT_EQ(connector->GetStart(), b);

        // A moved by the keyboard: the pressed end goes with it.
        Selection().RemoveAllQuiet();
        Selection().AddElement(a);
        for (int i = 0; i < 4; ++i)
            Key(Qt::Key_PageDown);
        EXPECT_EQ(a->GetTop(), y + 20);
        EXPECT_EQ(connector->GetPoint2(), CollectConnectionPoints(*a).GetAt(connector->GetEndIndex()));
        EXPECT_EQ(connector->GetPoint1(), CollectConnectionPoints(*b).GetAt(connector->GetStartIndex()));
    }
}

// While the Connector is over a shape, its connection points show on the
// screen over the picture; away from it, or with another tool, the screen
// is the picture again.
TEST_F(GesturesViewTest, TheConnectorShowsTheShapesPointsWhileOverIt)
{
    DrawRect({ 100, 100 }, { 200, 160 });
    Key(Qt::Key_Escape);
    QCoreApplication::processEvents();
    const QImage plain = Screen();
    Command(ID_TOOL_CONNECTOR);
    MoveFree({ 190, 128 });
    QCoreApplication::processEvents();
    const QImage hovered = Screen();
    // The cross of the left middle point, away from the pointer.
    const QPoint cross = Pixel({ 100, 130 }) + QPoint(2, 0);
    EXPECT_NE(hovered.pixelColor(cross), plain.pixelColor(cross));
    MoveFree({ 600, 500 });
    QCoreApplication::processEvents();
    EXPECT_EQ(Screen(), plain);
    MoveFree({ 190, 128 });
    Command(ID_TOOL_POINTER);
    QCoreApplication::processEvents();
    EXPECT_EQ(Screen(), plain);
}

// The steps of a session each change something: undoing a delete, a resize
// and a click on a covered shape each shows a change; a click that changes
// nothing adds no step.
TEST_F(GesturesViewTest, EveryUndoStepChangesWhatTheScreenShows)
{
    CSvgElement* r = DrawRect({ 100, 100 }, { 200, 160 });
    DrawRect({ 300, 300 }, { 400, 360 });
    CSvgElement* over = DrawRect({ 150, 130 }, { 250, 200 });
    Key(Qt::Key_Escape);
    const int created = Steps();

    Click({ 120, 120 }); // r, from under `over`: to the front
    EXPECT_EQ(Top(), r);
    EXPECT_EQ(Steps(), created + 1);
    Click({ 120, 120 }); // again: nothing changes
    EXPECT_EQ(Steps(), created + 1);
    Drag({ 197, 157 }, { 227, 187 }); // the bottom-right handle
    EXPECT_EQ(r->GetRect(), CRect(100, 100, 230, 190));
    Key(Qt::Key_Delete);
    EXPECT_EQ(Drawing().IndexOf(r), -1);
    EXPECT_EQ(Steps(), created + 3);

    std::vector<QImage> shown { (QCoreApplication::processEvents(), Screen()) };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Command(ID_EDIT_UNDO);
        QCoreApplication::processEvents();
        shown.push_back(Screen());
        EXPECT_NE(shown[shown.size() - 1], shown[shown.size() - 2]) << "the step changed something";
    }
    EXPECT_EQ(Steps(), created);
    EXPECT_EQ(Drawing().IndexOf(r), 0);
    EXPECT_EQ(Top(), over);
    EXPECT_EQ(r->GetRect(), CRect(100, 100, 200, 160));
}

// Esc or another tool ends a polygon entry with the polygon's own rule: two
// points make nothing, and the next tool's click starts afresh, never from
// the polygon's first point; three points make the polygon.
TEST_F(GesturesViewTest, EscAndAnotherToolEndAPolygonEntry)
{
    Command(ID_TOOL_POLYGON);
    Click({ 100, 100 });
    Click({ 200, 100 });
    EXPECT_TRUE(view->IsCreating());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(view->IsCreating());
    EXPECT_EQ(Drawing().GetCount(), 0);
    Click({ 150, 200 }); // a new entry begins here
    EXPECT_TRUE(view->IsCreating());
    Command(ID_TOOL_RECT);
    EXPECT_FALSE(view->IsCreating());
    Click({ 300, 300 });
    EXPECT_EQ(Drawing().GetCount(), 1) << "the click makes a rectangle of its own";
    EXPECT_EQ(Top()->GetRect(), CRect(300, 300, 300, 300));
    EXPECT_EQ(Steps(), 1);

    Command(ID_TOOL_POLYGON);
    Drag({ 100, 100 }, { 200, 100 });
    Click({ 150, 200 });
    Command(ID_TOOL_ELLIPSE);
    ASSERT_EQ(Drawing().GetCount(), 2);
    EXPECT_NE(Top()->GetSvg(1).find("<polygon points='100,100 200,100 150,200 '"), std::string::npos)
        << Top()->GetSvg(1);
    EXPECT_EQ(view->GetTool(), kindEllipse);
}

// A drag with Ctrl held frames what lies inside even where every point is
// on an element; without Ctrl the same drag moves the element.
TEST_F(GesturesViewTest, CtrlDragFramesEvenOverElements)
{
    CSvgElement* back = DrawRect({ 0, 0 }, { 700, 500 });
    CSvgElement* a = DrawRect({ 100, 100 }, { 200, 160 });
    CSvgElement* b = DrawRect({ 250, 100 }, { 300, 160 });
    DrawRect({ 500, 100 }, { 600, 160 });
    Drag({ 50, 50 }, { 350, 250 }, Qt::ControlModifier);
    EXPECT_EQ(Selection().GetCount(), 2);
    EXPECT_NE(Selection().IndexOf(a), -1);
    EXPECT_NE(Selection().IndexOf(b), -1);
    EXPECT_EQ(back->GetRect(), CRect(0, 0, 700, 500));

    Drag({ 50, 50 }, { 60, 50 });
    EXPECT_EQ(back->GetRect(), CRect(10, 0, 710, 500));
}

// A text box just drawn takes the typing; Enter makes a new line, Esc ends
// it as one step. A double click on a text opens it again; a click outside
// ends the typing; the text is what the drawing holds and writes.
TEST_F(GesturesViewTest, TextIsTypedInPlace)
{
    Command(ID_TOOL_TEXT);
    Drag({ 100, 100 }, { 300, 160 });
    CSvgElement* text = Top();
    const int created = Steps();
    CInPlaceTextEdit* editor = TextEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    QApplication::setActiveWindow(&window);
    // A Shift held for a capital is typing, as is a key no command takes.
    QTest::keyPress(editor, Qt::Key_Shift);
    QTest::keyClick(editor, 'H', Qt::ShiftModifier);
    QTest::keyRelease(editor, Qt::Key_Shift);
    QTest::keyClicks(editor, QStringLiteral("ello"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("world"));
    QTest::keyClick(editor, Qt::Key_F7);
    ASSERT_EQ(TextEditor(), editor) << "still typing";
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("Hello\nworld"));
    EXPECT_EQ(Steps(), created) << "nothing reaches the drawing while typing";
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(TextEditor(), nullptr);
    const auto* shape = DynamicDowncast<CSvgShapeText>(text->GetShape());
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetTextString(), "Hello\r\nworld");
    EXPECT_NE(text->GetSvg(1).find("world"), std::string::npos);
    EXPECT_EQ(Steps(), created + 1);

    // Double click, type, click outside.
    Key(Qt::Key_Escape);
    Click({ 200, 130 });
    Mouse(QEvent::MouseButtonDblClick, { 200, 130 }, Qt::LeftButton, Qt::LeftButton);
    Release({ 200, 130 });
    editor = TextEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(choices.asked, 0) << "no properties dialog for a text";
    QTest::keyClicks(editor, QStringLiteral("Bye"));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(600, 500));
    QCoreApplication::processEvents();
    EXPECT_EQ(TextEditor(), nullptr);
    EXPECT_EQ(shape->GetTextString(), "Bye");
    EXPECT_EQ(Steps(), created + 2);

    // A key that runs one of the window's commands ends the typing first,
    // so that the command finds the text in the drawing.
    QAction command(QStringLiteral("Save"), &window);
    command.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    window.addAction(&command);
    std::string seen;
    QObject::connect(&command, &QAction::triggered, [&seen, shape] { seen = shape->GetTextString(); });
    Mouse(QEvent::MouseButtonDblClick, { 200, 130 }, Qt::LeftButton, Qt::LeftButton);
    Release({ 200, 130 });
    ASSERT_NE(TextEditor(), nullptr);
    QTest::keyClicks(TextEditor(), QStringLiteral("Saved"));
    QTest::keyClick(TextEditor(), Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(TextEditor(), nullptr);
    EXPECT_EQ(seen, "Saved");
    Command(ID_EDIT_UNDO);

    Command(ID_EDIT_UNDO);
    EXPECT_EQ(shape->GetTextString(), "Hello\r\nworld");
}

// The editor's lines stand where the element draws them: at the top, in
// the middle or at the bottom of its box.
TEST_F(GesturesViewTest, TheTypedLinesStandWhereTheTextDrawsThem)
{
    Command(ID_TOOL_TEXT);
    Drag({ 100, 100 }, { 300, 180 });
    CSvgElement* text = Top();
    CCanvasGestures* gestures = FindCanvasGestures(*view);
    ASSERT_NE(gestures, nullptr);
    gestures->FinishTextEditing();
    const struct {
        int align;
        double centre; // of the line, in the view
    } cases[] = { { CSvgShapeText::alignTop, 112 }, { CSvgShapeText::alignMiddle, 140 }, { CSvgShapeText::alignBottom, 168 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.align);
        DynamicDowncast<CSvgShapeText>(text->GetShape())->SetVAlign(c.align);
        ASSERT_TRUE(gestures->EditTextInPlace(*text));
        CInPlaceTextEdit* editor = TextEditor();
        ASSERT_NE(editor, nullptr);
        const QRect line = editor->cursorRect();
        const int top = editor->viewport()->mapTo(view->viewport(), line.topLeft()).y();
        EXPECT_NEAR(top + line.height() / 2.0, c.centre, 7.0);
        gestures->FinishTextEditing();
    }
}

// Paste from the context menu lands at the pointer; Duplicate copies the
// selection a step lower right, as one step.
TEST_F(GesturesViewTest, ContextPasteLandsAtThePointerAndDuplicateBeside)
{
    CSvgElement* r = DrawRect({ 100, 100 }, { 200, 160 });
    Command(ID_EDIT_COPY);
    const int steps = Steps();
    bool pasted = false;
    QTimer::singleShot(0, view, [&pasted] {
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        for (QAction* action : popup->actions())
            if (action->data().toInt() == ID_EDIT_PASTE) {
                popup->close();
                action->trigger();
                pasted = true;
                return;
            }
        popup->close();
    });
    Mouse(QEvent::MouseButtonPress, { 450, 300 }, Qt::RightButton, Qt::RightButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(pasted);
    ASSERT_EQ(Drawing().GetCount(), 2);
    EXPECT_EQ(Top()->GetRect(), CRect(450, 300, 550, 360));

    Selection().RemoveAllQuiet();
    Selection().AddElement(r);
    const int before = Steps();
    Command(ID_EDIT_DUPLICATE);
    ASSERT_EQ(Drawing().GetCount(), 3);
    EXPECT_EQ(Top()->GetRect(), CRect(110, 110, 210, 170));
    EXPECT_EQ(Selection().GetFirst(), Top());
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_GT(before, steps);
}

// A shape whose connector ends at its centre, moved by a drag and painted
// between the events as on a screen: the parts repainted (the picture's
// invalid tiles, merged down their rows into rectangles that overlap in
// height) give what a whole repaint gives.
TEST_F(GesturesViewTest, MovingAShapeWithAConnectorLeavesNoTrace)
{
    DrawRect({ 110, 100 }, { 260, 200 });
    DrawRect({ 410, 100 }, { 510, 200 });
    Command(ID_TOOL_CONNECTOR);
    Press({ 185, 150 });
    MoveHeld({ 310, 150 });
    MoveHeld({ 450, 160 });
    Release({ 460, 150 });
    Command(ID_TOOL_POINTER);
    // Painted between the events, as on a screen.
    const auto paint = [] { QCoreApplication::processEvents(); };
    paint();
    Press({ 140, 120 });
    paint();
    MoveHeld({ 150, 170 });
    paint();
    MoveHeld({ 160, 250 });
    paint();
    Release({ 160, 250 });
    paint();
    const QImage screen = Screen();
    const QImage incremental = Picture();

    CDravikViewDrawing fresh(&doc);
    fresh.resize(view->size());
    fresh.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
    paint();
    fresh.RenderPicture();
    const QImage whole = fresh.viewport()->grab().toImage();
    EXPECT_TRUE(whole == screen);
    EXPECT_TRUE(fresh.GetPicture().Image() == incremental);
}

} // namespace
