// The view's tools driven through their event path, as the view drives
// them: every tool through press, move and release and through a cancel
// (Esc, the right button, a lost mouse), what each leaves in the drawing
// and on the undo stack, the feedback shown meanwhile, and a document
// replaced or destroyed under a running drag.

#include "editing/DrawingTools.h"
#include "editing/support/ScriptedChoices.h"
#include "support/RecordingDC.h"
#include "shapes/SvgConnector.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace edittest;

namespace {

constexpr int kEscape = 27;

// What the view is told.
struct ObserverLog : CToolObserver {
    void FeedbackChanged() override { ++feedback; }
    void ToolStateChanged() override { ++state; }
    void DocumentEdited() override { ++edited; }
    int feedback { 0 };
    int state { 0 };
    int edited { 0 };
};

// A drawing with one rectangle, and the tools of a view on it.
class ToolsTest : public ::testing::Test, public DocumentFixture {
protected:
    CSvgElement* rect = PutRect(100, 100, 200, 160);
    ObserverLog log;
    std::unique_ptr<CDrawingTools> tools = std::make_unique<CDrawingTools>(doc, &log);

    static CToolEvent At(int x, int y, bool shift = false) { return { { x, y }, shift }; }
    CSvgElement* Top() { return Drawing().GetAt(Drawing().GetCount() - 1); }
    bool FeedbackShows()
    {
        CRecordingDC dc;
        tools->DrawFeedback(dc);
        return !dc.Calls().empty() && !tools->GetFeedbackBounds().IsRectEmpty();
    }
};

// How a gesture ends.
enum class End { release, escape, rightButton, lostMouse };

struct ToolCase {
    const char* name;
    int tool;
    CPoint press;
    CPoint move;
    End end;
    // What the drawing holds afterwards.
    int elements;
    const char* topClass; // the top element's class, or null for the rectangle
    CRect rect;           // where the rectangle is
    int steps;            // undo steps recorded
    bool backToPointer;
};

class ToolTable : public ToolsTest, public ::testing::WithParamInterface<ToolCase> { };

TEST_P(ToolTable, PressMoveAndEndLeaveWhatTheToolMakes)
{
    const ToolCase& c = GetParam();
    tools->SetTool(c.tool);
    tools->LeftPress(At(c.press.x, c.press.y));
    tools->Move(At(c.move.x, c.move.y));
    EXPECT_GT(log.feedback, 0) << "the move changed the feedback";
    EXPECT_TRUE(FeedbackShows()) << "an outline, a frame or a line shows during the drag";
    EXPECT_EQ(rect->GetRect(), CRect(100, 100, 200, 160)) << "nothing changes before the end";
    switch (c.end) {
    case End::release: tools->LeftRelease(At(c.move.x, c.move.y)); break;
    case End::escape: EXPECT_TRUE(tools->KeyDuringDrag(kEscape)); break;
    case End::rightButton: EXPECT_TRUE(tools->RightPress(At(c.move.x, c.move.y))); break;
    case End::lostMouse: tools->CaptureLost(); break;
    }
    EXPECT_FALSE(tools->IsDragging());
    EXPECT_EQ(Drawing().GetCount(), c.elements);
    if (c.topClass) {
        EXPECT_STREQ(Top()->GetRuntimeClass()->m_lpszClassName, c.topClass);
    }
    EXPECT_EQ(rect->GetRect(), c.rect);
    EXPECT_EQ(Undo().GetCount(), c.steps);
    EXPECT_EQ(tools->GetTool() == kindPointer, c.backToPointer);
    if (c.backToPointer) {
        EXPECT_FALSE(tools->IsCreating());
        EXPECT_FALSE(FeedbackShows()) << "nothing is left on the overlay";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTool, ToolTable, testing::Values(
    // The pointer on the rectangle drags it; Esc, the right button cancel
    // (recording nothing, since nothing changed); a lost mouse ends where
    // it is.
    ToolCase { "pointer drag", kindPointer, { 150, 130 }, { 170, 150 }, End::release, 1, nullptr, { 120, 120, 220, 180 }, 1, true },
    ToolCase { "pointer Esc", kindPointer, { 150, 130 }, { 170, 150 }, End::escape, 1, nullptr, { 100, 100, 200, 160 }, 0, true },
    ToolCase { "pointer right", kindPointer, { 150, 130 }, { 170, 150 }, End::rightButton, 1, nullptr, { 100, 100, 200, 160 }, 0, true },
    ToolCase { "pointer lost", kindPointer, { 150, 130 }, { 170, 150 }, End::lostMouse, 1, nullptr, { 120, 120, 220, 180 }, 1, true },
    // The handle at the bottom-right corner resizes.
    ToolCase { "pointer handle", kindPointer, { 197, 157 }, { 227, 187 }, End::release, 1, nullptr, { 100, 100, 230, 190 }, 1, true },
    // On empty canvas: a rubber band, which selects and records nothing.
    ToolCase { "rubber band", kindPointer, { 300, 300 }, { 400, 400 }, End::release, 1, nullptr, { 100, 100, 200, 160 }, 0, true },
    // The drag tools create their element at the release.
    ToolCase { "line", kindLine, { 300, 300 }, { 400, 350 }, End::release, 2, "CSvgLine", { 100, 100, 200, 160 }, 1, true },
    ToolCase { "rectangle", kindRect, { 300, 300 }, { 400, 350 }, End::release, 2, "CSvgElement", { 100, 100, 200, 160 }, 1, true },
    ToolCase { "ellipse", kindEllipse, { 300, 300 }, { 400, 350 }, End::release, 2, "CSvgElement", { 100, 100, 200, 160 }, 1, true },
    ToolCase { "text", kindText, { 300, 300 }, { 400, 350 }, End::release, 2, "CSvgElement", { 100, 100, 200, 160 }, 1, true },
    ToolCase { "actor", kindActor, { 300, 300 }, { 400, 350 }, End::release, 2, "CSvgElement", { 100, 100, 200, 160 }, 1, true },
    ToolCase { "terminator", kindTerminator, { 300, 300 }, { 400, 350 }, End::release, 2, "CSvgElement", { 100, 100, 200, 160 }, 1, true },
    // A creation drag is not cancelled by a lost mouse: it goes on.
    ToolCase { "rectangle lost", kindRect, { 300, 300 }, { 400, 350 }, End::lostMouse, 1, nullptr, { 100, 100, 200, 160 }, 0, false },
    // Point entry: the release adds a point and the entry goes on; the
    // right button ends a polygon.
    ToolCase { "polygon", kindPolygon, { 300, 300 }, { 400, 350 }, End::release, 1, nullptr, { 100, 100, 200, 160 }, 0, false },
    ToolCase { "polygon right", kindPolygon, { 300, 300 }, { 400, 350 }, End::rightButton, 2, "CSvgElement", { 100, 100, 200, 160 }, 1, true },
    ToolCase { "curve", kindArc, { 300, 300 }, { 400, 350 }, End::release, 1, nullptr, { 100, 100, 200, 160 }, 0, false },
    // The connector: added at the press, its end dragged at once; the
    // addition and the drag are two steps, a cancelled drag adds none.
    ToolCase { "connector", kindConnector, { 300, 300 }, { 400, 350 }, End::release, 2, "CSvgConnector", { 100, 100, 200, 160 }, 2, true },
    ToolCase { "connector Esc", kindConnector, { 300, 300 }, { 400, 350 }, End::escape, 2, "CSvgConnector", { 100, 100, 200, 160 }, 1, true }),
    [](const testing::TestParamInfo<ToolCase>& param) {
        std::string name = param.param.name;
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

TEST_F(ToolsTest, SnapShiftAndTheQuirksOfAnOpenEntryHold)
{
    // Snap and Shift on a creation: the corner snapped, then squared.
    tools->SetSnap(20);
    tools->SetTool(kindEllipse);
    tools->LeftPress(At(101, 99));
    tools->Move(At(115, 85, true));
    tools->LeftRelease(At(112, 78, true));
    EXPECT_EQ(Top()->GetRect(), CRect(100, 100, 120, 120));
    tools->SetSnap(0);

    // A tool chosen during a point entry ends it as Esc does: two points
    // make no polygon, and the next tool starts afresh, not from them.
    tools->SetTool(kindPolygon);
    tools->LeftPress(At(500, 500));
    tools->LeftRelease(At(520, 500));
    EXPECT_TRUE(tools->IsCreating());
    const int count = Drawing().GetCount();
    tools->SetTool(kindRect);
    EXPECT_FALSE(tools->IsCreating()) << "the entry is over";
    EXPECT_EQ(Drawing().GetCount(), count);
    tools->Move(At(560, 540));
    tools->LeftRelease(At(560, 540));
    EXPECT_EQ(Drawing().GetCount(), count) << "a release alone makes no rectangle";
    EXPECT_EQ(tools->GetTool(), kindRect);

    // Shift-click toggles the element under the first selected one, with
    // any tool, and starts nothing.
    CSvgElement* over = PutRect(150, 130, 250, 190);
    Select({ over });
    tools->SetTool(kindLine);
    tools->LeftPress(At(160, 140, true));
    EXPECT_EQ(Selected(), (std::vector<CSvgElement*> { over, rect }));
    EXPECT_FALSE(tools->IsCreating());
}

TEST_F(ToolsTest, CursorsFollowTheToolAndTheSelectionButNotADrag)
{
    EXPECT_EQ(tools->GetCursor({ 150, 130 }), CursorShape::arrow);
    Select({ rect });
    EXPECT_EQ(tools->GetCursor({ 150, 130 }), CursorShape::sizeAll);
    EXPECT_EQ(tools->GetCursor({ 102, 102 }), CursorShape::sizeNWSE);
    tools->SetTool(kindRect);
    EXPECT_EQ(tools->GetCursor({ 150, 130 }), CursorShape::cross);
    tools->SetTool(kindPointer);
    tools->LeftPress(At(150, 130));
    EXPECT_TRUE(tools->IsDragging());
    EXPECT_EQ(tools->GetCursor({ 102, 102 }), std::nullopt) << "a drag keeps its cursor";
    tools->LeftRelease(At(150, 130));
}

TEST_F(ToolsTest, ADrawingReplacedUnderADragDropsIt)
{
    Select({ rect });
    tools->LeftPress(At(150, 130));
    tools->Move(At(180, 160));
    ASSERT_TRUE(tools->IsDragging());
    doc.ResetContents();
    EXPECT_FALSE(doc.IsTracking());
    EXPECT_FALSE(tools->IsDragging()) << "the tools see the drag gone";
    // The rest of the gesture finds nothing to drag, and nothing breaks.
    tools->Move(At(200, 200));
    tools->LeftRelease(At(200, 200));
    EXPECT_EQ(Drawing().GetCount(), 0);
    EXPECT_EQ(Undo().GetCount(), 0);
    EXPECT_FALSE(FeedbackShows());

    // A connector being created when its drawing goes: the creation ends
    // all the same.
    tools->SetTool(kindConnector);
    tools->LeftPress(At(50, 50));
    ASSERT_TRUE(tools->IsDragging());
    doc.ResetContents();
    tools->LeftRelease(At(90, 90));
    EXPECT_EQ(Drawing().GetCount(), 0);
    EXPECT_EQ(tools->GetTool(), kindPointer) << "the creation is over";
    EXPECT_FALSE(tools->IsCreating());
}

TEST_F(ToolsTest, ToolsGoingAwayCancelTheirDragAndADocumentGoingAwayTakesItsDrag)
{
    Select({ rect });
    tools->LeftPress(At(150, 130));
    tools->Move(At(180, 160));
    tools.reset();
    EXPECT_FALSE(doc.IsTracking());
    EXPECT_EQ(rect->GetRect(), CRect(100, 100, 200, 160)) << "cancelled, not applied";
    EXPECT_EQ(Undo().GetCount(), 0) << "nothing changed, nothing recorded";

    // A document destroyed while its drag runs frees it with itself.
    auto other = std::make_unique<CEditDocument>();
    auto element = CreateElement(kindRect);
    element->SetPoints(0, 0, 50, 50);
    CSvgElement* added = other->AddElement(std::move(element));
    ASSERT_TRUE(other->SelectAt(10, 10));
    ASSERT_TRUE(other->BeginTrackSelection(10, 10, 0));
    other->TrackTo(30, 30);
    EXPECT_EQ(added->GetRect(), CRect(0, 0, 50, 50));
    other.reset(); // the sanitizers watch the drag's references here
}

} // namespace
