// The drawing view in a window, driven as a user drives it: mouse events on
// its viewport and keys on the view; the cached picture, the overlay of
// feedback and handles above it, and the screen's device-pixel ratio.
#include "app/CommandIds.h"
#include "app/DravikDoc.h"
#include "app/DrawingView.h"
#include "editing/SvgSelectionList.h"
#include "editing/UndoManager.h"
#include "editing/support/ScriptedChoices.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "shapes/SvgConnector.h"
#include "shapes/SvgShapeText.h"
#include "app/view/ViewFixture.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QPrinter>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

class DrawingViewTest : public ViewFixture {
protected:
    void RightPress(QPoint p) { Mouse(QEvent::MouseButtonPress, p, Qt::RightButton, Qt::RightButton); }
    // A press that starts a drag, then its steps; afterwards no drag runs.
    void PressAndTrack(QPoint from, const std::function<void()>& steps)
    {
        Press(from);
        EXPECT_TRUE(view->IsTracking());
        steps();
        QCoreApplication::processEvents();
        EXPECT_FALSE(view->IsTracking());
    }
    // A click on an element: its press runs a drag that the release ends.
    void ClickOnElement(QPoint p)
    {
        PressAndTrack(p, [this, p] { Release(p); });
    }
    void TrackDrag(QPoint from, QPoint to)
    {
        PressAndTrack(from, [this, to] {
            MoveHeld(to);
            Release(to);
        });
    }

    void Select(int tool) { ASSERT_TRUE(view->ExecuteCommand(CommandOfToolCode(tool))); }
    static int CommandOfToolCode(int tool)
    {
        switch (tool) {
        case kindPointer: return ID_TOOL_POINTER;
        case kindLine: return ID_TOOL_LINE;
        case kindRect: return ID_TOOL_RECT;
        case kindEllipse: return ID_TOOL_ELLIPSE;
        case kindConnector: return ID_TOOL_CONNECTOR;
        case kindHarddisk: return ID_TOOL_HARDDISK;
        case kindDocument: return ID_TOOL_DOCUMENT;
        case kindStorage: return ID_TOOL_STORAGE;
        case kindTerminator: return ID_TOOL_TERMINATOR;
        case kindActor: return ID_TOOL_ACTOR;
        case kindText: return ID_TOOL_TEXT;
        case kindPolygon: return ID_TOOL_POLYGON;
        case kindChord: return ID_TOOL_CHORD;
        case kindArc: return ID_TOOL_CURVE;
        default: return 0;
        }
    }
};

CRect RectOf(const CSvgElement* e)
{
    return CRect(e->GetPoint1(), e->GetPoint2());
}

// The SVG an element of kind has at those two points, made directly.
std::string ReferenceSvg(int kind, CPoint a, CPoint b)
{
    std::unique_ptr<CSvgElement> element = CreateElement(kind);
    element->SetPoints(a.x, a.y, b.x, b.y);
    return element->GetSvg(1);
}

TEST_F(DrawingViewTest, EveryDragToolCreatesItsElementAndReturnsToThePointer)
{
    struct Case {
        int tool;
        const char* className;
    };
    const Case cases[] = {
        { kindLine, "CSvgLine" },           { kindRect, "CSvgElement" },        { kindEllipse, "CSvgElement" },
        { kindHarddisk, "CSvgElement" },    { kindDocument, "CSvgElement" },    { kindStorage, "CSvgElement" },
        { kindTerminator, "CSvgElement" },  { kindActor, "CSvgElement" },       { kindText, "CSvgElement" },
    };
    int count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        Select(c.tool);
        EXPECT_EQ(view->QueryCommand(CommandOfToolCode(c.tool)), (CCommandState { true, true }));
        // Dragged from lower right to upper left: the corners stay as drawn.
        const QPoint from(300, 200 + 20 * count), to(120, 150 + 20 * count);
        Drag(from, to);
        ASSERT_EQ(Drawing().GetCount(), ++count);
        CSvgElement* e = Element(count - 1);
        EXPECT_STREQ(e->GetRuntimeClass()->m_lpszClassName, c.className);
        EXPECT_STREQ(e->GetShape()->GetRuntimeClass()->m_lpszClassName,
                     CreateElement(c.tool)->GetShape()->GetRuntimeClass()->m_lpszClassName);
        EXPECT_EQ(e->GetPoint1(), CPoint(from.x(), from.y()));
        EXPECT_EQ(e->GetPoint2(), CPoint(to.x(), to.y()));
        EXPECT_EQ(e->GetSvg(1), ReferenceSvg(c.tool, e->GetPoint1(), e->GetPoint2()));
        EXPECT_EQ(Selection().GetCount(), 1);
        EXPECT_EQ(Selection().GetFirst(), e);
        EXPECT_EQ(view->GetTool(), kindPointer);
        EXPECT_FALSE(view->IsCreating());
    }
    EXPECT_TRUE(doc.IsModified());

    // A click without movement gives an element of zero size at the point.
    Select(kindEllipse);
    Click(QPoint(500, 500));
    ASSERT_EQ(Drawing().GetCount(), count + 1);
    EXPECT_EQ(RectOf(Element(count)), CRect(500, 500, 500, 500));
}

TEST_F(DrawingViewTest, SnapAndShiftConstrainTheDraggedCorner)
{
    ASSERT_TRUE(view->ExecuteCommand(ID_VIEW_SNAP));
    EXPECT_EQ(view->GetSnap(), 20);
    EXPECT_EQ(view->QueryCommand(ID_VIEW_SNAP), (CCommandState { true, true }));
    DrawRect({ 29, 31 }, { 101, 9 });
    EXPECT_EQ(RectOf(Element(0)), CRect(20, 40, 100, 0));
    ASSERT_TRUE(view->ExecuteCommand(ID_VIEW_SNAP));
    EXPECT_EQ(view->GetSnap(), 0);

    // Shift on the release puts the end on the diagonal through the start.
    Select(kindEllipse);
    Press({ 100, 100 });
    MoveHeld({ 105, 90 }, Qt::ShiftModifier);
    Release({ 110, 80 }, Qt::ShiftModifier);
    EXPECT_EQ(RectOf(Element(1)), CRect(100, 100, 110, 110));

    // Positions are logical: the scroll position is added.
    view->horizontalScrollBar()->setValue(100);
    view->verticalScrollBar()->setValue(40);
    DrawRect({ 10, 10 }, { 50, 30 });
    EXPECT_EQ(RectOf(Element(2)), CRect(110, 50, 150, 70));
}

TEST_F(DrawingViewTest, PointEntryToolsTakeClickedPoints)
{
    // Polygon: press, release, clicks; the right button adds the last point.
    Select(kindPolygon);
    Press({ 10, 10 });
    MoveHeld({ 110, 10 });
    Release({ 110, 10 });
    EXPECT_TRUE(view->IsCreating());
    MoveFree({ 60, 60 });
    RightPress({ 60, 60 });
    ASSERT_EQ(Drawing().GetCount(), 1);
    EXPECT_EQ(RectOf(Element(0)), CRect(10, 10, 110, 60));
    EXPECT_NE(Element(0)->GetSvg(1).find("<polygon points='10,10 110,10 60,60 '"), std::string::npos);
    EXPECT_EQ(view->GetTool(), kindPointer);
    EXPECT_FALSE(view->IsCreating());

    // Curve and chord: press, release, click, click; the fourth point
    // creates the element.
    struct Case {
        int tool;
        const char* svg;
    };
    const Case cases[] = {
        { kindArc, "<path d='M100,300 C125,350 175,350 200,300' " },
        { kindChord, "<path d='M100,300 C125,350 175,350 200,300 L100,300' " },
    };
    int count = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        Select(c.tool);
        Press({ 100, 300 });
        Release({ 125, 350 });
        Click({ 175, 350 });
        EXPECT_EQ(Drawing().GetCount(), count);
        EXPECT_TRUE(view->IsCreating());
        Click({ 200, 300 });
        ASSERT_EQ(Drawing().GetCount(), ++count);
        EXPECT_NE(Element(count - 1)->GetSvg(1).find(c.svg), std::string::npos) << Element(count - 1)->GetSvg(1);
        EXPECT_EQ(view->GetTool(), kindPointer);
    }
}

TEST_F(DrawingViewTest, ConnectorToolAttachesBothEndsAndFollowsTheShapes)
{
    CSvgElement* a = DrawRect({ 100, 100 }, { 200, 160 });
    CSvgElement* b = DrawRect({ 400, 100 }, { 500, 160 });
    const int stepsBefore = doc.GetUndoManager()->GetCount();

    // Pressed near A's right middle, released near B's left middle.
    Select(kindConnector);
    PressAndTrack({ 195, 128 }, [this] {
        MoveHeld({ 300, 140 });
        MoveHeld({ 405, 128 });
        Release({ 405, 128 });
    });
    ASSERT_EQ(Drawing().GetCount(), 3);
    auto* connector = DynamicDowncast<CSvgConnector>(Element(2));
    ASSERT_NE(connector, nullptr);
    // The end dragged is the start, the pressed one the end.
    EXPECT_EQ(connector->GetStart(), b);
    EXPECT_EQ(connector->GetStartIndex(), 4);
    EXPECT_EQ(connector->GetPoint1(), CPoint(400, 130));
    EXPECT_EQ(connector->GetEnd(), a);
    EXPECT_EQ(connector->GetEndIndex(), 5);
    EXPECT_EQ(connector->GetPoint2(), CPoint(200, 130));
    EXPECT_EQ(view->GetTool(), kindPointer);
    EXPECT_FALSE(view->IsCreating());
    // The addition and the drag's snapshot.
    EXPECT_EQ(doc.GetUndoManager()->GetCount(), stepsBefore + 2);
    EXPECT_EQ(connector->GetSvg(1), ReferenceSvg(kindConnector, { 400, 130 }, { 200, 130 }));

    // A moved down by 50: the connector's end goes with it.
    TrackDrag({ 150, 130 }, { 150, 180 });
    EXPECT_EQ(RectOf(a), CRect(100, 150, 200, 210));
    EXPECT_EQ(connector->GetPoint2(), CPoint(200, 180));
    EXPECT_EQ(connector->GetPoint1(), CPoint(400, 130));
}

TEST_F(DrawingViewTest, PointerDragsMoveAndResizeTheSelection)
{
    CSvgElement* r = DrawRect({ 100, 100 }, { 200, 160 });
    TrackDrag({ 150, 130 }, { 170, 140 });
    EXPECT_EQ(RectOf(r), CRect(120, 110, 220, 170));

    // The bottom-right handle (6 x 6 inside the corner).
    TrackDrag({ 217, 167 }, { 247, 187 });
    EXPECT_EQ(RectOf(r), CRect(120, 110, 250, 190));
    EXPECT_EQ(r->GetSvg(1), ReferenceSvg(kindRect, { 120, 110 }, { 250, 190 }));

    // Esc cancels a drag: nothing moves.
    PressAndTrack({ 150, 130 }, [this] {
        MoveHeld({ 300, 300 });
        Key(Qt::Key_Escape);
    });
    EXPECT_EQ(RectOf(r), CRect(120, 110, 250, 190));
    // The release after the cancel starts nothing.
    Release({ 300, 300 });
    EXPECT_EQ(RectOf(r), CRect(120, 110, 250, 190));
    EXPECT_EQ(Selection().GetCount(), 1);

    // Esc outside a drag clears the selection.
    Key(Qt::Key_Escape);
    EXPECT_EQ(Selection().GetCount(), 0);

    // Undo steps back through both drags (the cancelled one recorded
    // nothing).
    view->ExecuteCommand(ID_EDIT_UNDO);
    EXPECT_EQ(RectOf(r), CRect(120, 110, 220, 170));
    view->ExecuteCommand(ID_EDIT_UNDO);
    EXPECT_EQ(RectOf(r), CRect(100, 100, 200, 160));
}

TEST_F(DrawingViewTest, RubberBandSelectsWhatLiesWhollyInside)
{
    CSvgElement* onEdge = DrawRect({ 10, 10 }, { 100, 50 });
    CSvgElement* inside = DrawRect({ 10, 60 }, { 99, 90 });
    DrawRect({ 300, 300 }, { 400, 400 });
    Click({ 600, 500 });
    EXPECT_EQ(Selection().GetCount(), 0);

    Press({ 0, 0 });
    MoveHeld({ 50, 50 });
    EXPECT_TRUE(view->IsCreating());
    MoveHeld({ 100, 100 });
    Release({ 120, 120 }); // the release point is not used
    EXPECT_FALSE(view->IsCreating());
    ASSERT_EQ(Selection().GetCount(), 1);
    EXPECT_EQ(Selection().GetFirst(), inside);
    EXPECT_EQ(Selection().IndexOf(onEdge), -1);
}

TEST_F(DrawingViewTest, ShiftClickTogglesTheElementBeneathTheFirstSelected)
{
    CSvgElement* below = DrawRect({ 300, 300 }, { 400, 400 });
    CSvgElement* above = DrawRect({ 350, 350 }, { 450, 450 });
    ASSERT_EQ(Selection().GetFirst(), above);

    Click({ 375, 375 }, Qt::ShiftModifier);
    ASSERT_EQ(Selection().GetCount(), 2);
    EXPECT_EQ(Selection().GetAt(1), below);
    Click({ 375, 375 }, Qt::ShiftModifier);
    ASSERT_EQ(Selection().GetCount(), 1);
    EXPECT_EQ(Selection().GetFirst(), above);
    // Only the first selected element there: nothing changes.
    Click({ 420, 420 }, Qt::ShiftModifier);
    EXPECT_EQ(Selection().GetCount(), 1);

    // Also in the middle of a polygon entry, which goes on.
    Select(kindPolygon);
    Press({ 600, 100 });
    Release({ 650, 100 });
    ASSERT_EQ(Selection().GetCount(), 0); // the entry began by clearing it
    Click({ 375, 375 }, Qt::ShiftModifier);
    EXPECT_EQ(Selection().GetFirst(), above);
    EXPECT_TRUE(view->IsCreating());
    RightPress({ 620, 150 });
    EXPECT_EQ(Drawing().GetCount(), 3);
}

TEST_F(DrawingViewTest, KeysMoveResizeDeleteAndUndo)
{
    CSvgElement* r = DrawRect({ 100, 100 }, { 200, 160 });
    Key(Qt::Key_Right);
    EXPECT_EQ(RectOf(r), CRect(101, 100, 201, 160));
    Key(Qt::Key_Home);
    EXPECT_EQ(RectOf(r), CRect(96, 100, 196, 160));
    Key(Qt::Key_PageDown);
    EXPECT_EQ(RectOf(r), CRect(96, 105, 196, 165));
    Key(Qt::Key_Up);
    EXPECT_EQ(RectOf(r), CRect(96, 104, 196, 164));
    // With Shift the second corner moves.
    Key(Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(RectOf(r), CRect(96, 104, 201, 164));
    Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(RectOf(r), CRect(96, 104, 201, 165));
    // Shift is up again.
    Key(Qt::Key_Left);
    EXPECT_EQ(RectOf(r), CRect(95, 104, 200, 165));

    for (int i = 0; i < 7; ++i)
        view->ExecuteCommand(ID_EDIT_UNDO);
    EXPECT_EQ(RectOf(r), CRect(100, 100, 200, 160));

    ClickOnElement({ 150, 130 });
    Key(Qt::Key_Delete);
    EXPECT_EQ(Drawing().GetCount(), 0);
    EXPECT_EQ(view->QueryCommand(ID_EDIT_UNDO), (CCommandState { true, false }));
    view->ExecuteCommand(ID_EDIT_UNDO);
    EXPECT_EQ(Drawing().GetCount(), 1);
}

TEST_F(DrawingViewTest, DoubleClickAndEnterOpenTheProperties)
{
    DrawRect({ 100, 100 }, { 200, 160 });
    Click({ 600, 500 });
    ClickOnElement({ 150, 130 });
    Mouse(QEvent::MouseButtonDblClick, { 150, 130 }, Qt::LeftButton, Qt::LeftButton);
    Release({ 150, 130 });
    EXPECT_EQ(choices.asked, 1);
    Key(Qt::Key_Return);
    EXPECT_EQ(choices.asked, 2);
}

TEST_F(DrawingViewTest, RightButtonSelectsAndShowsTheContextMenu)
{
    DrawRect({ 100, 100 }, { 200, 160 });
    Click({ 600, 500 });
    std::set<int> ids;
    QTimer::singleShot(0, view, [&ids] {
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        for (QAction* action : popup->actions())
            ids.insert(action->data().toInt());
        popup->close();
    });
    RightPress({ 150, 130 });
    EXPECT_EQ(Selection().GetCount(), 1);
    EXPECT_TRUE(ids.count(ID_SHAPE_PROPERTIES));
    EXPECT_TRUE(ids.count(ID_EDIT_DELETE));
    EXPECT_TRUE(ids.count(ID_EDIT_UNDO));
}

TEST_F(DrawingViewTest, OutlinesLeaveNoTraceAndTheGridIsDrawn)
{
    ASSERT_TRUE(view->ExecuteCommand(ID_VIEW_GRID));
    EXPECT_EQ(view->QueryCommand(ID_VIEW_GRID), (CCommandState { true, true }));
    DrawRect({ 100, 100 }, { 200, 160 });
    Click({ 600, 500 });
    const QImage before = Screen();
    // Grid lines every 20, every tenth in the stronger colour (in device
    // pixels of the screen's ratio).
    const int r = static_cast<int>(view->devicePixelRatioF());
    EXPECT_EQ(before.pixelColor(7 * r, 200 * r), QColor(255, 192, 192));
    EXPECT_EQ(before.pixelColor(7 * r, 20 * r), QColor(240, 240, 240));
    EXPECT_EQ(before.pixelColor(7 * r, 7 * r), QColor(255, 255, 240)); // the drawing's background

    // A rubber band over the rectangle shows while it is dragged; each move
    // takes the last outline away.
    Press({ 50, 50 });
    MoveHeld({ 250, 190 });
    const QImage band = Screen();
    EXPECT_NE(band, before);
    MoveHeld({ 300, 250 });
    MoveHeld({ 250, 190 });
    EXPECT_EQ(Screen(), band);
    // Nothing is left behind (the rectangle is selected now).
    Release({ 300, 250 });
    ASSERT_EQ(Selection().GetCount(), 1);
    Key(Qt::Key_Escape);
    EXPECT_EQ(Screen(), before);

    // The same for a tracker's frame, drawn through the drag's surface.
    QImage frame, again;
    PressAndTrack({ 150, 130 }, [&] {
        MoveHeld({ 170, 150 });
        frame = Screen();
        MoveHeld({ 190, 170 });
        MoveHeld({ 170, 150 });
        again = Screen();
        Release({ 150, 130 });
    });
    EXPECT_NE(frame, before);
    EXPECT_EQ(frame, again);
    Key(Qt::Key_Escape);
    EXPECT_EQ(Screen(), before);
}

TEST_F(DrawingViewTest, FeedbackIsPaintedOverThePictureWithAHaloNeverIntoIt)
{
    // A black rectangle, so that the feedback crosses dark and light.
    CSvgElement* r = DrawRect({ 100, 100 }, { 200, 160 });
    r->GetShape()->GetBrush()->SetColour(RGB(0, 0, 0));
    Drawing().NoteElement(*r);
    Click({ 600, 500 });
    const QImage picture = Picture(), screen = Screen();

    // The rubber band: on the screen, not in the picture.
    Press({ 150, 50 });
    MoveHeld({ 250, 190 });
    EXPECT_EQ(Picture(), picture);
    const QImage band = Screen();
    EXPECT_NE(band, screen);
    // Its left edge crosses the black rectangle: a dark line with light
    // pixels beside it, where XOR would have left the inverse of black.
    const int ratio = static_cast<int>(view->devicePixelRatioF());
    const int edge = 150 * ratio;
    bool dark = false, light = false;
    for (int y = 60 * ratio; y < 90 * ratio; ++y)
        dark = dark || qGray(band.pixel(edge, y)) < 60;
    for (int y = 120 * ratio; y < 140 * ratio; ++y)
        light = light || qGray(band.pixel(edge + 1, y)) > 180;
    EXPECT_TRUE(dark) << "the line";
    EXPECT_TRUE(light) << "the halo beside it, over black";
    Release({ 250, 190 });
    Key(Qt::Key_Escape);
    EXPECT_EQ(Screen(), screen);

    // A tracker's outline, and a connector's target highlight, the same.
    PressAndTrack({ 150, 130 }, [&] {
        MoveHeld({ 190, 170 });
        EXPECT_EQ(Picture(), picture) << "the picture waits for the drop";
        EXPECT_NE(Screen(), screen);
        Key(Qt::Key_Escape);
    });
    Click({ 600, 500 });
    EXPECT_EQ(Screen(), screen);
    Select(kindConnector);
    PressAndTrack({ 400, 400 }, [&] {
        const QImage withConnector = Picture();
        MoveHeld({ 150, 130 });
        EXPECT_EQ(Picture(), withConnector) << "the highlight is feedback only";
        Key(Qt::Key_Escape);
    });
}

TEST_F(DrawingViewTest, RepaintsOfChangedPartsGiveWhatAWholeRepaintGives)
{
    // Elements of several kinds, overlapping, some moved by keys and by
    // drags, one undone, the view scrolled by the wheel and back.
    CSvgElement* a = DrawRect({ 100, 100 }, { 200, 160 });
    Select(kindEllipse);
    Drag({ 150, 120 }, { 300, 260 });
    Select(kindText);
    Drag({ 50, 200 }, { 250, 260 });
    Select(kindConnector);
    PressAndTrack({ 120, 120 }, [&] {
        MoveHeld({ 280, 250 });
        Release({ 280, 250 });
    });
    ClickOnElement({ 110, 110 });
    for (int i = 0; i < 7; ++i)
        Key(Qt::Key_Right);
    TrackDrag({ 130, 130 }, { 170, 180 });
    view->ExecuteCommand(ID_EDIT_UNDO);
    EXPECT_NE(a->GetRect(), CRect(100, 100, 200, 160));
    auto wheel = [&](int delta) {
        const QPointF at(200, 200);
        QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &event);
        QCoreApplication::processEvents();
    };
    wheel(-120);
    wheel(-120);
    view->horizontalScrollBar()->setValue(45);
    wheel(120);
    QCoreApplication::processEvents();
    const QImage incremental = Picture();

    // A second view of the document, at the same place, painted whole.
    CDravikViewDrawing fresh(&doc);
    fresh.resize(view->size());
    fresh.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
    fresh.horizontalScrollBar()->setValue(view->horizontalScrollBar()->value());
    fresh.verticalScrollBar()->setValue(view->verticalScrollBar()->value());
    ASSERT_EQ(fresh.viewport()->size(), view->viewport()->size());
    fresh.RenderPicture();
    EXPECT_TRUE(fresh.GetPicture().Image() == incremental);
}

TEST_F(DrawingViewTest, PictureAndFeedbackFollowTheDeviceRatio)
{
    // Run once as the screen is, and once on a screen of two pixels per
    // unit (QT_SCALE_FACTOR=2, with DRAVIK_EXPECT_RATIO=2 to make sure).
    const qreal ratio = view->devicePixelRatioF();
    if (const char* expected = std::getenv("DRAVIK_EXPECT_RATIO")) {
        ASSERT_EQ(ratio, std::atof(expected));
    }
    const QSize size = view->viewport()->size();
    const QImage& picture = view->GetPicture().Image();
    EXPECT_EQ(picture.size(), QSize(qRound(size.width() * ratio), qRound(size.height() * ratio)));
    EXPECT_EQ(picture.devicePixelRatio(), ratio);

    // A rectangle's one-unit outline covers whole device pixels: ratio
    // rows, in the pen's own colour, nothing smeared above or below.
    DrawRect({ 100, 100 }, { 200, 160 });
    Click({ 600, 500 });
    const QImage drawn = Picture();
    const int r = static_cast<int>(ratio);
    const int x = 150 * r;
    for (int dy = 0; dy < r; ++dy)
        EXPECT_EQ(drawn.pixel(x, 100 * r + dy) & 0xFFFFFF, 0u) << "the top edge, device row " << dy;
    EXPECT_EQ(drawn.pixel(x, 100 * r - 1) & 0xFFFFFF, 0xFFFFF0u) << "the background above";
    EXPECT_EQ(drawn.pixel(x, 100 * r + r) & 0xFFFFFF, 0xFFFFFFu) << "the white fill below";

    // The feedback's line is one device pixel wide at any ratio.
    Press({ 300, 300 });
    MoveHeld({ 400, 380 });
    const QImage band = Screen();
    // Along its left edge (dotted), no row has more than one dark pixel.
    int darkest = 255, width = 0;
    for (int y = 320 * r; y < 360 * r; ++y) {
        int run = 0;
        for (int px = 300 * r - 3; px <= 300 * r + 3; ++px) {
            darkest = std::min(darkest, qGray(band.pixel(px, y)));
            run += qGray(band.pixel(px, y)) < 100;
        }
        width = std::max(width, run);
    }
    EXPECT_LT(darkest, 100) << "the band's left edge shows";
    EXPECT_EQ(width, 1) << "one device pixel, crisp";
    Release({ 400, 380 });
}

TEST_F(DrawingViewTest, PrintsToPdf)
{
    DrawRect({ 100, 100 }, { 200, 160 });
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("drawing.pdf")));
    view->PrintTo(printer);
    QFile pdf(printer.outputFileName());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

} // namespace

// A whole session by mouse: shapes made with their tools, one moved and one
// resized, two connected and one of them moved (the connector follows), an
// undo, then a save: the reopened drawing writes the same SVG.
TEST_F(DrawingViewTest, ASessionByMouseSurvivesSaveAndReopen)
{
    CSvgElement* a = DrawRect({ 100, 100 }, { 200, 160 });
    Select(kindEllipse);
    Drag({ 400, 100 }, { 500, 160 });
    CSvgElement* b = Element(1);
    Select(kindTerminator);
    Drag({ 100, 300 }, { 220, 360 });
    // A polygon: the first side dragged, the right button adds the last point.
    Select(kindPolygon);
    Press({ 400, 300 });
    MoveHeld({ 480, 300 });
    Release({ 480, 300 });
    MoveFree({ 440, 360 });
    RightPress({ 440, 360 });
    ASSERT_EQ(Drawing().GetCount(), 4);
    EXPECT_EQ(view->GetTool(), kindPointer);

    // Move the rectangle, then resize it by its bottom-right handle.
    TrackDrag({ 150, 130 }, { 170, 150 });
    EXPECT_EQ(RectOf(a), CRect(120, 120, 220, 180));
    TrackDrag({ 218, 178 }, { 248, 198 });
    EXPECT_EQ(a->GetRect().Normalized(), CRect(120, 120, 250, 200));

    Select(kindConnector);
    PressAndTrack({ 245, 160 }, [this] {
        MoveHeld({ 320, 140 });
        MoveHeld({ 405, 130 });
        Release({ 405, 130 });
    });
    auto* connector = DynamicDowncast<CSvgConnector>(Element(Drawing().GetCount() - 1));
    ASSERT_NE(connector, nullptr);
    ASSERT_EQ(connector->GetStart(), b);
    ASSERT_EQ(connector->GetEnd(), a);

    // Moving the ellipse drags the connector's start along; undo puts both back.
    const CPoint startBefore = connector->GetPoint1();
    TrackDrag({ 450, 130 }, { 450, 230 });
    EXPECT_EQ(connector->GetPoint1(), CPoint(startBefore.x, startBefore.y + 100));
    view->ExecuteCommand(ID_EDIT_UNDO);
    EXPECT_EQ(connector->GetPoint1(), startBefore);

    const std::string svg = Drawing().GetSvg();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("session.dkd");
    QString error;
    ASSERT_TRUE(doc.SaveFile(path, &error)) << error.toStdString();
    EXPECT_FALSE(doc.IsModified());

    CDravikDoc reopened;
    ASSERT_TRUE(reopened.OpenFile(path, &error)) << error.toStdString();
    EXPECT_EQ(reopened.GetSvgDocument()->GetCount(), Drawing().GetCount());
    EXPECT_EQ(reopened.GetSvgDocument()->GetSvg(), svg);
}

// Zoom and pan

namespace {

QPoint ViewportOf(const CDravikViewDrawing& view, CPoint drawing)
{
    return view.GetTransform().ToViewport(CRect(drawing.x, drawing.y, drawing.x + 1, drawing.y + 1)).topLeft();
}

} // namespace

TEST_F(DrawingViewTest, ClicksAndSnapAreInDrawingUnitsAtEveryZoom)
{
    struct Case {
        double zoom;
        QPoint from, to;
        CRect drawn;   // without snap
        CRect snapped; // with snap (20 units)
    };
    const Case cases[] = {
        { 0.5, { 15, 25 }, { 101, 61 }, CRect(30, 50, 202, 122), CRect(40, 60, 200, 120) },
        { 1.0, { 15, 25 }, { 101, 61 }, CRect(15, 25, 101, 61), CRect(20, 20, 100, 60) },
        // At 400% a pixel is a quarter unit: positions are floored to units.
        { 4.0, { 15, 25 }, { 101, 61 }, CRect(3, 6, 25, 15), CRect(0, 0, 20, 20) },
    };
    auto removeAll = [this] {
        while (doc.Edit().CanUndo())
            doc.Edit().UndoLast();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        removeAll();
        view->SetZoom(c.zoom);
        view->horizontalScrollBar()->setValue(0);
        view->verticalScrollBar()->setValue(0);
        ASSERT_EQ(view->GetZoom(), c.zoom);
        EXPECT_EQ(RectOf(DrawRect(c.from, c.to)), c.drawn);
        ASSERT_TRUE(view->ExecuteCommand(ID_VIEW_SNAP));
        EXPECT_EQ(RectOf(DrawRect(c.from, c.to)), c.snapped);
        ASSERT_TRUE(view->ExecuteCommand(ID_VIEW_SNAP));
        // A scrolled view adds the scroll position, in units of the zoom.
        view->horizontalScrollBar()->setValue(200);
        EXPECT_EQ(RectOf(DrawRect(c.from, c.to)).left, c.drawn.left + static_cast<int>(200 / c.zoom));

        // The grid follows the zoom: a line every 20 units, every tenth
        // tinted; far out only the tinted ones.
        view->horizontalScrollBar()->setValue(0);
        view->verticalScrollBar()->setValue(static_cast<int>(100 * c.zoom));
        removeAll();
        ASSERT_TRUE(view->ExecuteCommand(ID_VIEW_GRID));
        const QImage picture = Picture();
        const int r = static_cast<int>(view->devicePixelRatioF());
        auto at = [&](CPoint p) {
            const QPoint v = ViewportOf(*view, p);
            return picture.pixelColor(v.x() * r, v.y() * r);
        };
        EXPECT_EQ(at({ 5, 200 }), QColor(255, 192, 192));
        EXPECT_EQ(at({ 5, 120 }), QColor(240, 240, 240));
        EXPECT_EQ(at({ 5, 130 }), QColor(255, 255, 240));
        ASSERT_TRUE(view->ExecuteCommand(ID_VIEW_GRID));
    }
    view->SetZoom(0.1);
    ASSERT_TRUE(view->ExecuteCommand(ID_VIEW_GRID));
    const QImage far = Picture();
    const int r = static_cast<int>(view->devicePixelRatioF());
    const QPoint tenth = ViewportOf(*view, { 55, 200 }), minor = ViewportOf(*view, { 55, 100 });
    EXPECT_EQ(far.pixelColor(tenth.x() * r, tenth.y() * r), QColor(255, 192, 192));
    EXPECT_EQ(far.pixelColor(minor.x() * r, minor.y() * r), QColor(255, 255, 240));
    // Beyond the canvas, which a view this far out shows centred, is grey.
    EXPECT_GT(ViewportOf(*view, { 0, 0 }).x(), 0);
    EXPECT_EQ(far.pixelColor(0, 0), QColor(160, 160, 160));
}

TEST_F(DrawingViewTest, ZoomCommandsWheelAndPinchKeepTheirAnchor)
{
    // Ctrl with the wheel zooms about the pointer: the drawing point under
    // it stays there.
    view->horizontalScrollBar()->setValue(300);
    view->verticalScrollBar()->setValue(200);
    const QPointF pointer(250, 180);
    const CPoint under = view->GetTransform().ToDrawing(pointer);
    auto ctrlWheel = [&](int delta) {
        QWheelEvent event(pointer, view->viewport()->mapToGlobal(pointer), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &event);
    };
    for (int delta : { 120, 120, 120, -120, 240 }) {
        const double before = view->GetZoom();
        ctrlWheel(delta);
        EXPECT_NEAR(view->GetZoom(), before * std::pow(1.25, delta / 120.0), 1e-9);
        const CPoint now = view->GetTransform().ToDrawing(pointer);
        EXPECT_LE(std::abs(now.x - under.x), 1);
        EXPECT_LE(std::abs(now.y - under.y), 1);
    }
    // A pinch on a touchpad too.
    const double before = view->GetZoom();
    QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, pointer,
                              pointer, view->viewport()->mapToGlobal(pointer), 0.5, QPointF(), 0);
    QApplication::sendEvent(view->viewport(), &pinch);
    EXPECT_NEAR(view->GetZoom(), before * 1.5, 1e-9);
    EXPECT_LE(std::abs(view->GetTransform().ToDrawing(pointer).x - under.x), 1);

    // Zoom In and Out step along a ladder to the limits; Actual Size is
    // 100%.
    view->SetZoom(1);
    EXPECT_EQ(view->QueryCommand(ID_VIEW_ZOOM_ACTUAL), (CCommandState { true, true }));
    ASSERT_TRUE(view->ExecuteCommand(ID_VIEW_ZOOM_IN));
    EXPECT_DOUBLE_EQ(view->GetZoom(), 1.25);
    ASSERT_TRUE(view->ExecuteCommand(ID_VIEW_ZOOM_OUT));
    ASSERT_TRUE(view->ExecuteCommand(ID_VIEW_ZOOM_OUT));
    EXPECT_DOUBLE_EQ(view->GetZoom(), 0.75);
    for (int i = 0; i < 30; ++i)
        view->ExecuteCommand(ID_VIEW_ZOOM_IN);
    EXPECT_DOUBLE_EQ(view->GetZoom(), 32);
    EXPECT_FALSE(view->QueryCommand(ID_VIEW_ZOOM_IN)->enabled);
    for (int i = 0; i < 30; ++i)
        view->ExecuteCommand(ID_VIEW_ZOOM_OUT);
    EXPECT_DOUBLE_EQ(view->GetZoom(), 0.1);
    EXPECT_FALSE(view->QueryCommand(ID_VIEW_ZOOM_OUT)->enabled);
    ASSERT_TRUE(view->ExecuteCommand(ID_VIEW_ZOOM_ACTUAL));
    EXPECT_EQ(view->GetZoom(), 1);

    // Zoom to Fit shows every element; Zoom to Selection the selection,
    // centred and as large as the window allows.
    view->horizontalScrollBar()->setValue(0);
    view->verticalScrollBar()->setValue(0);
    CSvgElement* near = DrawRect({ 100, 100 }, { 140, 130 });
    CSvgElement* far = DrawRect({ 700, 500 }, { 760, 540 });
    view->horizontalScrollBar()->setValue(2000);
    ASSERT_TRUE(view->ExecuteCommand(ID_VIEW_ZOOM_FIT));
    const QRect all = view->GetTransform().ToViewport(view->GetFitArea());
    EXPECT_GT(all.width(), view->viewport()->width() * 3 / 4);
    for (const CSvgElement* e : { near, far })
        EXPECT_TRUE(view->viewport()->rect().contains(view->GetTransform().ToViewport(e->GetPaintBounds())));
    Selection().Clear();
    Selection().AddElement(far);
    EXPECT_TRUE(view->QueryCommand(ID_VIEW_ZOOM_SELECTION)->enabled);
    ASSERT_TRUE(view->ExecuteCommand(ID_VIEW_ZOOM_SELECTION));
    const QRect shown = view->GetTransform().ToViewport(Selection().GetBounds());
    EXPECT_TRUE(view->viewport()->rect().contains(shown));
    EXPECT_GT(shown.width(), view->viewport()->width() * 3 / 4);
    EXPECT_LE(std::abs(shown.center().x() - view->viewport()->rect().center().x()), 2);
    Selection().Clear();
    EXPECT_FALSE(view->QueryCommand(ID_VIEW_ZOOM_SELECTION)->enabled);
}

TEST_F(DrawingViewTest, WheelMiddleButtonAndSpacePan)
{
    view->SetZoom(2);
    QScrollBar* h = view->horizontalScrollBar();
    QScrollBar* v = view->verticalScrollBar();
    h->setValue(400);
    v->setValue(400);
    auto wheel = [&](int delta, Qt::KeyboardModifiers m) {
        const QPointF at(200, 200);
        QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, m,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &event);
    };
    // The wheel scrolls down, with Shift sideways; the zoom stays.
    wheel(-120, {});
    EXPECT_GT(v->value(), 400);
    EXPECT_EQ(h->value(), 400);
    const int down = v->value();
    wheel(-120, Qt::ShiftModifier);
    EXPECT_GT(h->value(), 400);
    EXPECT_EQ(v->value(), down);
    EXPECT_EQ(view->GetZoom(), 2);

    // The middle button drags the drawing along with the pointer.
    h->setValue(400);
    v->setValue(400);
    const CPoint grabbed = view->GetTransform().ToDrawing(QPointF(300, 300));
    Mouse(QEvent::MouseButtonPress, { 300, 300 }, Qt::MiddleButton, Qt::MiddleButton);
    EXPECT_TRUE(view->IsPanning());
    Mouse(QEvent::MouseMove, { 260, 280 }, Qt::NoButton, Qt::MiddleButton);
    Mouse(QEvent::MouseMove, { 200, 250 }, Qt::NoButton, Qt::MiddleButton);
    Mouse(QEvent::MouseButtonRelease, { 200, 250 }, Qt::MiddleButton, Qt::NoButton);
    EXPECT_FALSE(view->IsPanning());
    EXPECT_EQ(h->value(), 500);
    EXPECT_EQ(v->value(), 450);
    EXPECT_EQ(view->GetTransform().ToDrawing(QPointF(200, 250)), grabbed);

    // Space held turns a left drag of any tool into a pan that creates
    // nothing; released, the tool draws again.
    Select(kindRect);
    QTest::keyPress(view, Qt::Key_Space);
    Drag({ 300, 300 }, { 250, 300 });
    QTest::keyRelease(view, Qt::Key_Space);
    EXPECT_EQ(h->value(), 550);
    EXPECT_EQ(Drawing().GetCount(), 0);
    Drag({ 300, 300 }, { 250, 340 });
    EXPECT_EQ(Drawing().GetCount(), 1);
}

TEST_F(DrawingViewTest, PrintingIsTheSameAtEveryZoom)
{
    DrawRect({ 100, 100 }, { 200, 160 });
    auto printed = [&] {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        view->PaintDrawing(painter);
        return image;
    };
    const QImage actual = printed();
    view->SetZoom(4);
    EXPECT_EQ(printed(), actual);
    view->SetZoom(0.1);
    EXPECT_EQ(printed(), actual);
}

TEST_F(DrawingViewTest, HandlesAreSevenScreenPixelsAndHitAroundThemAtEveryZoom)
{
    CSvgElement* r = DrawRect({ 40, 40 }, { 140, 120 });
    ASSERT_EQ(Selection().GetCount(), 1);
    const int ratio = static_cast<int>(view->devicePixelRatioF());
    for (const double zoom : { 0.5, 1.0, 4.0 }) {
        SCOPED_TRACE(zoom);
        view->SetZoom(zoom);
        view->horizontalScrollBar()->setValue(0);
        view->verticalScrollBar()->setValue(0);
        // The top-left handle: 7 red pixels from the corner on, along its
        // top row and down its left column.
        const QPoint corner = ViewportOf(*view, { 40, 40 });
        const QImage screen = Screen();
        auto red = [&](int x, int y) { return screen.pixelColor(x * ratio, y * ratio) == QColor(255, 0, 0); };
        EXPECT_TRUE(red(corner.x(), corner.y()));
        EXPECT_TRUE(red(corner.x() + 6, corner.y()));
        EXPECT_FALSE(red(corner.x() + 7, corner.y()));
        EXPECT_TRUE(red(corner.x(), corner.y() + 6));
        EXPECT_FALSE(red(corner.x(), corner.y() + 7));

        // Pressed 3 pixels outside the corner, a drag resizes from it.
        const QPoint outside = corner - QPoint(3, 3);
        TrackDrag(outside, outside - QPoint(20, 20));
        const int moved = static_cast<int>(20 / zoom);
        EXPECT_EQ(RectOf(r), CRect(40 - moved, 40 - moved, 140, 120));
        ASSERT_TRUE(view->ExecuteCommand(ID_EDIT_UNDO));
        Selection().AddElement(r);
    }
}

TEST_F(DrawingViewTest, ALargeDrawingIsPaintedInBandsThatEndAsAWholeRepaint)
{
    // More elements than a paint records at once: rectangles, ellipses and
    // texts of several lines (each line measured) over the canvas.
    for (int i = 0; i < 10 * CDravikViewDrawing::kBandedFromElements; ++i) {
        std::unique_ptr<CSvgElement> e = CreateElement(i % 3 == 2 ? kindText : i % 2 ? kindRect : kindEllipse);
        const int x = (i * 37) % 4000, y = (i * 101) % 4000;
        e->SetPoints(x, y, x + 30 + i % 50, y + 20 + i % 40);
        if (CSvgShapeText* text = e->GetShape()->GetText())
            text->SetTextString("one\r\ntwo lines\r\nthree lines of\r\nfour lines of text\r\nfive");
        Drawing().Add(std::move(e));
    }
    // Without scroll bars, whose coming and going would change the sizes.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->InvalidatePicture();
    ASSERT_TRUE(view->ExecuteCommand(ID_VIEW_ZOOM_FIT));
    // The paints follow one another until the picture is whole.
    view->viewport()->repaint();
    const bool spread = !view->IsPictureUpToDate();
    for (int i = 0; i < 10000 && !view->IsPictureUpToDate(); ++i) {
        view->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(view->IsPictureUpToDate());
    EXPECT_TRUE(spread) << "one paint did not paint it all";
    const QImage banded = view->GetPicture().Image().copy();
    EXPECT_TRUE(FreshPicture() == banded);
}
