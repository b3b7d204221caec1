// The gestures users bring from other diagram editors, through the tools'
// event path: where a connector's press attaches, the connection points
// shown while the Connector hovers, how Esc and a change of tool end what a
// tool began, the Ctrl rubber band; and the document's Duplicate, Ungroup,
// Distribute and in-place text operations.

#include "editing/ArrangeCommands.h"
#include "editing/Clipboard.h"
#include "editing/DrawingTools.h"
#include "editing/support/ScriptedChoices.h"
#include "support/RecordingDC.h"
#include "shapes/ConnectionPoints.h"
#include "shapes/SvgConnector.h"
#include "shapes/SvgShapeGroup.h"
#include "shapes/SvgShapePolygon.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

using namespace edittest;

namespace {

constexpr int kEscape = 27;

class GesturesTest : public ::testing::Test, public DocumentFixture {
protected:
    CDrawingTools tools { doc };

    static CToolEvent At(int x, int y, bool shift = false, bool control = false) { return { { x, y }, shift, control }; }
    CSvgElement* Top() { return Drawing().GetAt(Drawing().GetCount() - 1); }
    void Click(int x, int y)
    {
        tools.LeftPress(At(x, y));
        tools.LeftRelease(At(x, y));
    }
    // A connector pressed at from and released at to.
    CSvgConnector* Connect(CPoint from, CPoint to)
    {
        tools.SetTool(kindConnector);
        tools.LeftPress(At(from.x, from.y));
        EXPECT_TRUE(tools.IsDragging());
        tools.Move(At(to.x, to.y));
        tools.LeftRelease(At(to.x, to.y));
        EXPECT_FALSE(tools.IsDragging());
        return DynamicDowncast<CSvgConnector>(Top());
    }
};

// Any press inside a shape attaches the pressed end to the connection point
// it aims at: the nearest one, but the centre only when aimed at closely
// (within kInnerPointAim), so that an end seldom hides under a filled shape.
// However near that point the press lies, the pressed end stays attached and
// follows its shape; the end released over a shape takes its point by the
// same rule.
TEST_F(GesturesTest, AConnectorPressInsideAShapeAttachesToThePointItAimsAt)
{
    struct Case {
        const char* name;
        int kind;
        CPoint press;
        int index; // of the pressed shape's point taken
    };
    // The pressed shape spans (100,100)-(200,160): centre (150,130).
    const Case cases[] = {
        { "rectangle, exactly at the centre", kindRect, { 150, 130 }, 8 },
        { "rectangle, 4 off the centre", kindRect, { 154, 130 }, 8 },
        { "rectangle, 10 off the centre", kindRect, { 160, 130 }, 6 },
        // The right and bottom edges are outside the rectangle's box, but
        // their points are the shape's all the same.
        { "rectangle, exactly on the right middle", kindRect, { 200, 130 }, 5 },
        { "rectangle, exactly on the bottom right", kindRect, { 200, 160 }, 2 },
        { "rectangle, just outside the left middle", kindRect, { 98, 131 }, 4 },
        { "rectangle, 2 from the right middle", kindRect, { 198, 131 }, 5 },
        { "rectangle, at a corner", kindRect, { 100, 100 }, 0 },
        { "ellipse, near the bottom", kindEllipse, { 152, 150 }, 7 },
        { "ellipse, exactly at the centre", kindEllipse, { 150, 130 }, 8 },
        { "text, left of the centre", kindText, { 120, 128 }, 4 },
        { "terminator, at the centre", kindTerminator, { 151, 131 }, 8 },
        // A triangle's vertices come first, its centre last.
        { "polygon, near the centre", kindPolygon, { 160, 130 }, 0 },
        { "polygon, at the centre", kindPolygon, { 150, 130 }, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentFixture t;
        CDrawingTools tools2(t.doc);
        CSvgElement* a = t.Put(c.kind, 100, 100, 200, 160);
        if (c.kind == kindPolygon) {
            const CPoint triangle[] = { { 170, 100 }, { 200, 160 }, { 100, 160 } };
            DynamicDowncast<CSvgShapePolygon>(a->GetShape())->CreateFromPoints(triangle);
            CRecordingDC placed; // a polygon's vertices are placed by drawing it
            a->Draw(&placed);
        }
        CSvgElement* b = t.PutRect(400, 100, 500, 160);
        tools2.SetTool(kindConnector);
        tools2.LeftPress(At(c.press.x, c.press.y));
        ASSERT_TRUE(tools2.IsDragging());
        tools2.Move(At(300, 300));
        tools2.Move(At(451, 131)); // B's centre, aimed at
        tools2.LeftRelease(At(451, 131));
        auto* connector = DynamicDowncast<CSvgConnector>(t.Drawing().GetAt(t.Drawing().GetCount() - 1));
        ASSERT_NE(connector, nullptr);
        EXPECT_EQ(connector->GetEnd(), a) << "the pressed end";
        EXPECT_EQ(connector->GetEndIndex(), c.index);
        EXPECT_EQ(connector->GetStart(), b) << "the dragged end";
        EXPECT_EQ(connector->GetStartIndex(), 8);
        EXPECT_EQ(connector->GetPoint1(), CPoint(450, 130));

        // Moving the pressed shape takes the end along.
        t.Select({ a });
        t.doc.MoveSelection(0, 50);
        EXPECT_EQ(connector->GetPoint2(), CollectConnectionPoints(*a).GetAt(c.index));
        t.Select({ b });
        t.doc.MoveSelection(30, 0);
        EXPECT_EQ(connector->GetPoint1(), CPoint(480, 130));
    }
}

// While the Connector is over a shape, the shape's connection points show,
// the one a press would take ringed; nothing shows over empty canvas,
// once the pointer left, or with another tool.
TEST_F(GesturesTest, TheConnectorShowsThePointsOfTheShapeItIsOver)
{
    PutRect(100, 100, 200, 160);
    const auto feedback = [this] {
        CRecordingDC dc;
        tools.DrawFeedback(dc);
        return dc;
    };
    tools.SetTool(kindConnector);
    tools.Move(At(197, 128));
    CRecordingDC shown = feedback();
    EXPECT_EQ(shown.CountCalls("MoveTo("), 9u * 2) << "a cross on each of the nine points";
    EXPECT_EQ(shown.CallsWithPrefix("Ellipse("), (std::vector<std::string> { "Ellipse(196,126,205,135)" }))
        << "the ring round the right middle";
    const CRect bounds = tools.GetFeedbackBounds();
    EXPECT_TRUE(bounds.PtInRect({ 96, 96 }) && bounds.PtInRect({ 204, 164 }));

    tools.Move(At(151, 129));
    EXPECT_EQ(feedback().CallsWithPrefix("Ellipse("), (std::vector<std::string> { "Ellipse(146,126,155,135)" }));
    tools.Move(At(600, 600));
    EXPECT_TRUE(feedback().Calls().empty());
    tools.Move(At(150, 130));
    tools.PointerLeft();
    EXPECT_TRUE(feedback().Calls().empty());
    tools.Move(At(150, 130));
    tools.SetTool(kindRect);
    EXPECT_TRUE(feedback().Calls().empty());
    EXPECT_TRUE(tools.GetFeedbackBounds().IsRectEmpty());
}

// Esc, or choosing another tool, ends what a tool began, with that tool:
// a polygon whose points already make one is created, every other entry
// or drag is dropped; nothing is ever made as a shape of the next tool.
TEST_F(GesturesTest, EscAndAChangeOfToolEndWhatTheToolBegan)
{
    enum class End { escape, rectangleTool };
    struct Case {
        const char* name;
        int tool;
        std::vector<CPoint> clicks; // after a press at (300,300) and a release at (400,300)
        End end;
        const char* made;           // the shape class created, or null
        int toolAfter;
    };
    const Case cases[] = {
        { "polygon of two points, Esc", kindPolygon, {}, End::escape, nullptr, kindPolygon },
        { "polygon of two points, new tool", kindPolygon, {}, End::rectangleTool, nullptr, kindRect },
        { "polygon of three points, Esc", kindPolygon, { { 350, 380 } }, End::escape, "CSvgShapePolygon", kindPointer },
        { "polygon of three points, new tool", kindPolygon, { { 350, 380 } }, End::rectangleTool, "CSvgShapePolygon",
          kindRect },
        { "polygon clicked twice on one point", kindPolygon, { { 400, 300 } }, End::escape, nullptr, kindPolygon },
        { "curve of three points, Esc", kindArc, { { 350, 380 } }, End::escape, nullptr, kindArc },
        { "chord of two points, new tool", kindChord, {}, End::rectangleTool, nullptr, kindRect },
        { "rectangle being dragged, Esc", kindRect, {}, End::escape, nullptr, kindRect },
        { "ellipse being dragged, new tool", kindEllipse, {}, End::rectangleTool, nullptr, kindRect },
        { "rubber band, Esc", kindPointer, {}, End::escape, nullptr, kindPointer },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentFixture t;
        CDrawingTools tools2(t.doc);
        tools2.SetTool(c.tool);
        tools2.LeftPress(At(300, 300));
        tools2.Move(At(400, 300));
        const bool entry = c.tool == kindPolygon || c.tool == kindArc || c.tool == kindChord;
        if (entry)
            tools2.LeftRelease(At(400, 300));
        for (const CPoint p : c.clicks) {
            tools2.LeftPress(At(p.x, p.y));
            tools2.LeftRelease(At(p.x, p.y));
        }
        ASSERT_TRUE(tools2.IsCreating());
        if (c.end == End::escape)
            EXPECT_TRUE(tools2.Escape());
        else
            tools2.SetTool(kindRect);
        EXPECT_FALSE(tools2.IsCreating());
        EXPECT_EQ(tools2.GetTool(), c.toolAfter);
        CRecordingDC dc;
        tools2.DrawFeedback(dc);
        EXPECT_TRUE(dc.Calls().empty()) << "no outline is left";
        // The button still held after Esc makes nothing on its release.
        if (!entry)
            tools2.LeftRelease(At(420, 320));
        if (!c.made) {
            EXPECT_EQ(t.Drawing().GetCount(), 0);
            EXPECT_EQ(t.Undo().GetCount(), 0);
            continue;
        }
        ASSERT_EQ(t.Drawing().GetCount(), 1);
        CSvgElement* made = t.Drawing().GetAt(0);
        EXPECT_STREQ(made->GetShape()->GetRuntimeClass()->m_lpszClassName, c.made);
        EXPECT_NE(made->GetSvg(1).find("points='300,300 400,300 350,380 '"), std::string::npos) << made->GetSvg(1);
        EXPECT_EQ(t.Selected(), (std::vector<CSvgElement*> { made }));
        EXPECT_EQ(t.Undo().GetCount(), 1);
    }
    // Esc with nothing begun is left to the view (it clears the selection).
    EXPECT_FALSE(tools.Escape());
}

// With Ctrl held, a press with the Pointer starts a rubber band even on an
// element; without, it drags the element.
TEST_F(GesturesTest, CtrlDragAlwaysStartsARubberBand)
{
    CSvgElement* big = PutRect(0, 0, 1000, 1000);
    CSvgElement* small = PutRect(100, 100, 200, 160);
    tools.LeftPress(At(50, 50, false, true));
    EXPECT_FALSE(tools.IsDragging());
    EXPECT_TRUE(tools.IsCreating());
    tools.Move(At(250, 250, false, true));
    tools.LeftRelease(At(250, 250, false, true));
    EXPECT_EQ(Selected(), (std::vector<CSvgElement*> { small }));
    EXPECT_EQ(big->GetRect(), CRect(0, 0, 1000, 1000));
    EXPECT_EQ(Undo().GetCount(), 0);

    tools.LeftPress(At(50, 50));
    EXPECT_TRUE(tools.IsDragging()) << "without Ctrl the press takes the element";
    tools.LeftRelease(At(50, 50));
}

// Duplicate: copies of the selection a step right and down, selected, one
// step; connectors among the copies are attached to each other.
TEST_F(GesturesTest, DuplicateCopiesTheSelectionAStepAwayAsOneStep)
{
    CSvgElement* a = PutRect(10, 10, 110, 60);
    CSvgElement* b = Put(kindEllipse, 200, 100, 260, 180);
    CSvgConnector* connector = PutConnector(a, 5, b, 4);
    Select({ a, b, connector });
    const auto before = Bytes();
    doc.DuplicateSelection();
    ASSERT_EQ(Drawing().GetCount(), 6);
    EXPECT_EQ(Undo().GetCount(), 1);
    CSvgElement* copyA = Drawing().GetAt(3);
    CSvgElement* copyB = Drawing().GetAt(4);
    auto* copyConnector = DynamicDowncast<CSvgConnector>(Drawing().GetAt(5));
    ASSERT_NE(copyConnector, nullptr);
    EXPECT_EQ(copyA->GetRect(), CRect(20, 20, 120, 70));
    EXPECT_EQ(copyB->GetRect(), CRect(210, 110, 270, 190));
    EXPECT_EQ(copyConnector->GetStart(), copyA);
    EXPECT_EQ(copyConnector->GetEnd(), copyB);
    EXPECT_EQ(Selected(), (std::vector<CSvgElement*> { copyA, copyB, copyConnector }));
    EXPECT_FALSE(clipboard.GetFormat(kElementsMimeType).has_value()) << "the clipboard is not used";
    // The copy's connector follows the copies, not the originals.
    Select({ copyA });
    doc.MoveSelection(0, 100);
    EXPECT_EQ(copyConnector->GetPoint1(), CollectConnectionPoints(*copyA).GetAt(5));
    EXPECT_EQ(connector->GetPoint1(), CollectConnectionPoints(*a).GetAt(5));

    doc.UndoLast();
    doc.UndoLast();
    EXPECT_EQ(Bytes(), before);
    EXPECT_FALSE(doc.IsModified());
}

// Ungroup puts the members back as elements with their own styles, where
// the group draws them and where it lay in the stacking order; nested
// groups come out one level at a time. One step, which Undo reverses.
TEST_F(GesturesTest, UngroupPutsTheMembersBackWhereTheGroupLay)
{
    // Corners at fractions a double holds exactly, so that the group draws
    // its members where they were.
    CSvgElement* below = PutRect(0, 0, 50, 50);
    CSvgElement* rect = PutRect(100, 100, 200, 150);
    rect->GetShape()->GetBrush()->SetColour(RGB(10, 20, 30));
    rect->GetShape()->GetPen()->SetWidth(3);
    CSvgElement* line = Put(kindLine, 300, 300, 200, 150);
    CSvgElement* text = PutText(100, 250, 300, 300, "Label");
    CSvgElement* const inner[] = { rect, line };
    std::unique_ptr<CSvgElement> innerGroup = CreateGroupElement(CRect(100, 100, 300, 300), inner);
    CSvgElement* const outer[] = { innerGroup.get(), text };
    std::unique_ptr<CSvgElement> group = CreateGroupElement(CRect(100, 100, 300, 300), outer);
    std::string svgBefore;
    for (CSvgElement* e : { rect, line, text })
        svgBefore += e->GetSvg(1);
    for (CSvgElement* e : { rect, line, text })
        Drawing().Remove(e); // the group holds copies of their shapes
    CSvgElement* g = Drawing().Add(std::move(group));
    CSvgElement* above = PutRect(400, 400, 450, 450);
    const auto before = Bytes();

    Select({ g });
    ASSERT_TRUE(doc.CanUngroup());
    doc.UngroupSelection();
    ASSERT_EQ(Drawing().GetCount(), 4);
    EXPECT_EQ(Drawing().GetAt(0), below);
    EXPECT_EQ(Drawing().GetAt(3), above);
    CSvgElement* innerBack = Drawing().GetAt(1);
    CSvgElement* textBack = Drawing().GetAt(2);
    EXPECT_EQ(Selected(), (std::vector<CSvgElement*> { innerBack, textBack }));
    EXPECT_TRUE(IsUngroupable(innerBack)) << "a nested group comes out whole";
    EXPECT_EQ(textBack->GetRect(), CRect(100, 250, 300, 300));
    EXPECT_EQ(Undo().GetCount(), 1);

    // The inner group, ungrouped too: the rectangle and the line as they
    // were drawn, styles and all (the line as a line element).
    Select({ innerBack });
    doc.UngroupSelection();
    ASSERT_EQ(Drawing().GetCount(), 5);
    CSvgElement* rectBack = Drawing().GetAt(1);
    CSvgElement* lineBack = Drawing().GetAt(2);
    EXPECT_STREQ(lineBack->GetRuntimeClass()->m_lpszClassName, "CSvgLine");
    EXPECT_EQ(rectBack->GetSvg(1) + lineBack->GetSvg(1) + textBack->GetSvg(1), svgBefore);
    EXPECT_FALSE(doc.CanUngroup());

    doc.UndoLast();
    doc.UndoLast();
    EXPECT_EQ(Bytes(), before);
    EXPECT_FALSE(doc.IsModified());
}

// Distribute: the elements between the first and the last along the axis
// move so that the gaps between neighbours are equal; the ends stay. One
// step; nothing when the gaps are equal already or fewer than three are
// selected.
TEST_F(GesturesTest, DistributeMakesTheGapsEqual)
{
    struct Case {
        const char* name;
        DistributeAxis axis;
        std::vector<CRect> rects;
        std::vector<CRect> after; // null rectangle: no step
    };
    const Case cases[] = {
        { "across", DistributeAxis::horizontal,
          { { 300, 0, 400, 10 }, { 0, 50, 100, 60 }, { 120, 20, 140, 30 } },
          { { 300, 0, 400, 10 }, { 0, 50, 100, 60 }, { 190, 20, 210, 30 } } },
        { "down, four", DistributeAxis::vertical,
          { { 0, 0, 10, 10 }, { 0, 15, 10, 25 }, { 0, 30, 10, 60 }, { 0, 100, 10, 110 } },
          // Gaps of 17, 16 and 17: the room left over is shared out whole.
          { { 0, 0, 10, 10 }, { 0, 27, 10, 37 }, { 0, 53, 10, 83 }, { 0, 100, 10, 110 } } },
        { "overlapping: gaps below zero", DistributeAxis::horizontal,
          { { 0, 0, 100, 10 }, { 10, 0, 90, 10 }, { 50, 0, 150, 10 } },
          { { 0, 0, 100, 10 }, { 35, 0, 115, 10 }, { 50, 0, 150, 10 } } },
        { "equal already", DistributeAxis::horizontal, { { 0, 0, 10, 10 }, { 20, 0, 30, 10 }, { 40, 0, 50, 10 } }, {} },
        { "two", DistributeAxis::horizontal, { { 0, 0, 10, 10 }, { 50, 0, 60, 10 } }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentFixture t;
        std::vector<CSvgElement*> elements;
        for (const CRect& r : c.rects)
            elements.push_back(t.PutRect(r.left, r.top, r.right, r.bottom));
        t.Selection().RemoveAllQuiet();
        for (CSvgElement* e : elements)
            t.Selection().AddElement(e);
        const auto before = t.Bytes();
        if (c.axis == DistributeAxis::horizontal)
            t.doc.DistributeHorizontally();
        else
            t.doc.DistributeVertically();
        if (c.after.empty()) {
            EXPECT_EQ(t.Undo().GetCount(), 0);
            EXPECT_EQ(t.Bytes(), before);
            continue;
        }
        for (std::size_t i = 0; i < elements.size(); ++i)
            EXPECT_EQ(elements[i]->GetRect(), c.after[i]) << i;
        EXPECT_EQ(t.Undo().GetCount(), 1);
        t.doc.UndoLast();
        EXPECT_EQ(t.Bytes(), before);
    }
}

// The in-place editor's text reaches the element as one step; the same
// text, or an element gone meanwhile, records nothing.
TEST_F(GesturesTest, TextTypedInPlaceIsOneStep)
{
    CSvgElement* text = PutText(10, 10, 200, 60, "Old");
    EXPECT_TRUE(doc.SetElementText(text, "New\r\nlines"));
    EXPECT_EQ(Text(text)->GetTextString(), "New\r\nlines");
    EXPECT_EQ(Undo().GetCount(), 1);
    EXPECT_FALSE(doc.SetElementText(text, "New\r\nlines"));
    EXPECT_EQ(Undo().GetCount(), 1);
    CSvgElement* rect = PutRect(0, 0, 10, 10);
    EXPECT_FALSE(doc.SetElementText(rect, "x")) << "no text of its own";
    doc.UndoLast();
    EXPECT_EQ(Text(text)->GetTextString(), "Old");
    std::unique_ptr<CSvgElement> gone = Drawing().Remove(text);
    EXPECT_FALSE(doc.SetElementText(text, "late"));
}

} // namespace
