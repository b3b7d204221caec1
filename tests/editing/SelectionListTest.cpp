// The selection: its bounds, handles, cursor and hit test, dragging one or
// several elements, keyboard steps, re-attaching only the connectors of the
// moved elements, the text queries and the clipboard stream.
#include "model/ShapeTracker.h"
#include "model/Snap.h"
#include "editing/SvgSelectionList.h"
#include "editing/support/LinkedDrawing.h"
#include "editing/support/ScriptedWindow.h"
#include "model/SvgDocument.h"
#include "platform/Archive.h"
#include "platform/Stream.h"
#include "shapes/SvgConnector.h"
#include "shapes/SvgShapeText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using edittest::ScriptedWindow;

namespace {

using Drawing = edittest::LinkedDrawing;

// An element that counts how often a move pass reaches it.
class CountingElement : public CSvgElement {
public:
    const CRuntimeClass* GetRuntimeClass() const override { return RUNTIME_CLASS(CSvgElement); }
    bool Accept(CSvgElementVisitor& visitor) override
    {
        ++visits;
        return CSvgElement::Accept(visitor);
    }
    void Reattach(CWnd*, CSvgElement*) override { ++visits; }
    int visits { 0 };
};

} // namespace

// ---- Bounds ----

TEST(SelectionBounds, AddExtendsRemoveKeepsRecomputeShrinks)
{
    Drawing d;
    CSvgElement* a = d.Add(kindRect, 50, 80, 10, 20); // stored reversed
    CSvgElement* b = d.Add(kindRect, 100, 30, 140, 200);
    CSvgSelectionList& s = d.selection;

    EXPECT_FALSE(s.AddElement(nullptr));
    EXPECT_EQ(s.GetFirst(), nullptr);
    EXPECT_EQ(s.GetBounds(), CRect());
    EXPECT_TRUE(s.AddElement(a));
    EXPECT_EQ(s.GetBounds(), CRect(10, 20, 50, 80));
    EXPECT_TRUE(s.AddElement(b));
    EXPECT_EQ(s.GetBounds(), CRect(10, 20, 140, 200));
    EXPECT_EQ(s.GetFirst(), a);
    EXPECT_EQ(s.IndexOf(b), 1);

    s.Remove(a);
    EXPECT_EQ(s.GetCount(), 1);
    EXPECT_EQ(s.GetBounds(), CRect(10, 20, 140, 200)) << "not shrunk until recomputed";
    EXPECT_EQ(s.RecomputeBounds(), CRect(100, 30, 140, 200));
    EXPECT_EQ(s.GetBounds(), CRect(100, 30, 140, 200));

    // After the list was emptied quietly, the next element starts afresh.
    s.RemoveAllQuiet();
    EXPECT_EQ(s.GetCount(), 0);
    s.AddElement(a);
    EXPECT_EQ(s.GetBounds(), CRect(10, 20, 50, 80));

    ScriptedWindow wnd;
    s.Clear(&wnd);
    EXPECT_EQ(s.GetCount(), 0);
    EXPECT_EQ(s.GetBounds(), CRect());
    EXPECT_EQ(s.RecomputeBounds(), CRect());
    ASSERT_EQ(wnd.invalidated.size(), 1u);
    EXPECT_EQ(wnd.invalidated[0], CRect(4, 14, 56, 86)) << "the tracker area, 5 larger";
    ASSERT_EQ(wnd.redrawn.size(), 1u);
    EXPECT_EQ(wnd.redrawn[0], CRect(0, 0, kCanvasSize, kCanvasSize));
}

TEST(SelectionBounds, OneElementUsesItsTrackerSeveralTheFrame)
{
    Drawing d;
    CSvgElement* a = d.Add(kindRect, 10, 20, 50, 80);
    CSvgElement* b = d.Add(kindEllipse, 100, 30, 140, 90);
    CSvgSelectionList& s = d.selection;
    ScriptedWindow wnd;
    wnd.origin = { 10, 10 };

    EXPECT_FALSE(s.HitTest(20, 30));
    EXPECT_FALSE(s.SetCursor(&wnd, HTCLIENT));
    CRecordingDC dc;
    s.DrawHandles(&dc);
    EXPECT_TRUE(dc.Calls().empty());

    s.AddElement(a);
    EXPECT_TRUE(s.HitTest(20, 30));
    EXPECT_FALSE(s.HitTest(70, 30));
    s.InvalidateArea(&wnd);
    EXPECT_EQ(wnd.invalidated.back(), CRect(-6, 4, 46, 76));
    s.DrawHandles(&dc);
    EXPECT_EQ(dc.CountCalls("Rectangle("), 8u);
    wnd.cursorPos = { 2, 12 }; // logical (12, 22): the top-left handle
    EXPECT_TRUE(s.SetCursor(&wnd, HTCLIENT));
    EXPECT_EQ(wnd.cursor, CursorShape::sizeNWSE);

    s.AddElement(b);
    EXPECT_TRUE(s.HitTest(70, 30)) << "between the elements, inside the frame";
    EXPECT_TRUE(s.HitTest(9, 19));
    EXPECT_FALSE(s.HitTest(141, 81));
    s.InvalidateArea(&wnd);
    EXPECT_EQ(wnd.invalidated.back(), CRect(-6, 4, 136, 86));
    EXPECT_TRUE(s.SetCursor(&wnd, HTCLIENT));
    EXPECT_EQ(wnd.cursor, CursorShape::sizeAll) << "the frame has no handles";
    dc.Clear();
    s.DrawHandles(&dc);
    EXPECT_EQ(dc.CountCalls("Rectangle("), 17u) << "eight handles each, then the frame";
    EXPECT_EQ(dc.Calls()[dc.FindCall("Rectangle(10,20,140,90)") - 2], "SelectPen(2,1,#C00000)");
}

// ---- Dragging ----

TEST(SelectionTrack, ASingleElementComesToTheFrontEvenWhenNotMoved)
{
    Drawing d;
    CSvgElement* a = d.Add(kindRect, 10, 20, 110, 70);
    CSvgElement* b = d.Add(kindRect, 50, 40, 150, 90);
    d.selection.AddElement(a);
    ScriptedWindow wnd;
    wnd.Up(60, 45);
    EXPECT_FALSE(d.selection.Track(&wnd, 60, 45, 0));
    EXPECT_EQ(d.doc.IndexOf(a), 1);
    EXPECT_EQ(d.doc.IndexOf(b), 0);
    EXPECT_EQ(a->GetRect(), CRect(10, 20, 110, 70));
    ASSERT_FALSE(wnd.redrawn.empty());
    EXPECT_EQ(wnd.redrawn[0], CRect(5, 15, 115, 75)) << "its area is redrawn on top";
}

TEST(SelectionTrack, ADraggedElementCarriesItsConnectors)
{
    Drawing d;
    CSvgElement* a = d.Add(kindRect, 100, 100, 200, 160);
    auto* c = d.Add<CSvgConnector>(kindConnector, 0, 0, 200, 130);
    c->SetEnd(a, 5);
    d.selection.AddElement(a);
    ScriptedWindow wnd;
    wnd.Move(160, 140).Up(165, 145);
    EXPECT_TRUE(d.selection.Track(&wnd, 150, 130, 20));
    EXPECT_EQ(a->GetRect(), CRect(120, 120, 220, 180));
    EXPECT_EQ(c->GetPoint2(), CPoint(220, 150));
    EXPECT_EQ(c->GetPoint1(), CPoint(0, 0));
}

TEST(SelectionTrack, SeveralElementsMoveByTheFrame)
{
    Drawing d;
    CSvgElement* a = d.Add(kindRect, 10, 20, 50, 60);
    CSvgElement* b = d.Add(kindEllipse, 100, 30, 140, 90);
    CSvgElement* other = d.Add(kindRect, 300, 300, 340, 340);
    auto* c = d.Add<CSvgConnector>(kindConnector, 50, 40, 340, 320);
    c->SetStart(a, 5);
    c->SetEnd(other, 4);
    d.selection.AddElement(a);
    d.selection.AddElement(b);
    ScriptedWindow wnd;
    // Pressed between the two, inside the frame, moved by (+13, +4).
    wnd.Move(80, 45).Up(83, 49);
    EXPECT_TRUE(d.selection.Track(&wnd, 70, 45, 0));
    EXPECT_EQ(a->GetRect(), CRect(23, 24, 63, 64));
    EXPECT_EQ(b->GetRect(), CRect(113, 34, 153, 94));
    EXPECT_EQ(other->GetRect(), CRect(300, 300, 340, 340));
    EXPECT_EQ(c->GetPoint1(), CPoint(63, 44)) << "the attached end follows";
    EXPECT_EQ(c->GetPoint2(), CPoint(340, 320));
    EXPECT_EQ(d.selection.GetBounds(), CRect(23, 24, 153, 94));
    EXPECT_EQ(d.doc.IndexOf(a), 0) << "a multiple selection keeps its order";

    // Esc: nothing moves.
    ScriptedWindow cancel;
    cancel.Move(200, 200).Esc();
    EXPECT_FALSE(d.selection.Track(&cancel, 70, 45, 0));
    EXPECT_EQ(a->GetRect(), CRect(23, 24, 63, 64));
}

// ---- Keyboard steps ----

TEST(SelectionKeyboard, MoveAndResizeEveryElementAndTheFrame)
{
    Drawing d;
    CSvgElement* a = d.Add(kindRect, 10, 20, 50, 60);
    CSvgElement* b = d.Add(kindRect, 100, 30, 140, 90);
    auto* c = d.Add<CSvgConnector>(kindConnector, 0, 200, 140, 60);
    c->SetEnd(b, 2);
    d.selection.AddElement(a);
    d.selection.AddElement(b);
    ScriptedWindow wnd;

    EXPECT_TRUE(d.selection.MoveBy(&wnd, 5, -3, true));
    EXPECT_EQ(a->GetRect(), CRect(15, 17, 55, 57));
    EXPECT_EQ(b->GetRect(), CRect(105, 27, 145, 87));
    EXPECT_EQ(d.selection.GetBounds(), CRect(15, 17, 145, 87));
    EXPECT_EQ(c->GetPoint2(), CPoint(145, 87));
    EXPECT_NE(std::find(wnd.redrawn.begin(), wnd.redrawn.end(), CRect(0, 0, kCanvasSize, kCanvasSize)), wnd.redrawn.end());

    EXPECT_TRUE(d.selection.ResizeBy(&wnd, 10, 20, true));
    EXPECT_EQ(a->GetRect(), CRect(15, 17, 65, 77));
    EXPECT_EQ(b->GetRect(), CRect(105, 27, 155, 107));
    EXPECT_EQ(d.selection.GetBounds(), CRect(15, 17, 155, 107));
    EXPECT_EQ(c->GetPoint2(), CPoint(155, 107));

    // Without moveFrame, the frame stays where it was.
    d.selection.MoveBy(&wnd, 1, 1, false);
    EXPECT_EQ(d.selection.GetBounds(), CRect(15, 17, 155, 107));
    EXPECT_EQ(a->GetRect(), CRect(16, 18, 66, 78));
}

TEST(SelectionKeyboard, OnlyTheMovedElementsConnectorsAreVisited)
{
    Drawing d;
    CSvgElement* a = d.Add(kindRect, 10, 20, 50, 60);
    std::vector<CountingElement*> bystanders;
    for (int i = 0; i < 50; ++i) {
        auto* e = new CountingElement;
        e->SetShape(CreateElement(kindRect)->GetShape()->Clone());
        e->GetShape()->SetOwner(e);
        e->SetPoints(200 + i, 200, 220 + i, 220);
        d.doc.Add(e);
        bystanders.push_back(e);
    }
    auto* c = d.Add<CSvgConnector>(kindConnector, 0, 0, 50, 40);
    c->SetEnd(a, 5);
    d.selection.AddElement(a);
    ScriptedWindow wnd;
    d.selection.MoveBy(&wnd, 0, 10, true);
    d.selection.ResizeBy(&wnd, 10, 0, true);
    EXPECT_EQ(c->GetPoint2(), CPoint(60, 50));
    for (const CountingElement* e : bystanders)
        ASSERT_EQ(e->visits, 0);
}

// ---- Text queries ----

TEST(SelectionText, QueriesTheFirstSelectedText)
{
    Drawing d;
    CSvgElement* rect = d.Add(kindRect, 10, 10, 50, 50);
    CSvgElement* text = d.Add(kindText, 60, 10, 160, 50);
    CSvgSelectionList& s = d.selection;
    s.AddElement(rect);
    EXPECT_FALSE(s.HasText());
    EXPECT_EQ(s.FindText(), nullptr);
    EXPECT_FALSE(s.IsBold());
    EXPECT_EQ(s.GetJustification(), -1);
    EXPECT_EQ(s.GetVerticalAlignment(), -1);

    s.AddElement(text);
    auto* shape = static_cast<CSvgShapeText*>(text->GetShape());
    shape->SetBold(true);
    shape->SetUnderline(true);
    shape->SetJustify(CSvgShapeText::justifyRight);
    shape->SetVAlign(CSvgShapeText::alignBottom);
    EXPECT_TRUE(s.HasText());
    EXPECT_EQ(s.FindText(), shape);
    EXPECT_TRUE(s.IsBold());
    EXPECT_FALSE(s.IsItalic());
    EXPECT_TRUE(s.IsUnderline());
    EXPECT_EQ(s.GetJustification(), 1);
    EXPECT_EQ(s.GetVerticalAlignment(), 2);
}

// ---- Clipboard stream ----

TEST(SelectionSerialize, ReadingMakesNewElementsTheSelection)
{
    Drawing d;
    CSvgElement* a = d.Add(kindRect, 10, 20, 50, 60);
    CSvgElement* b = d.Add(kindEllipse, 100, 30, 140, 90);
    d.selection.AddElement(a);
    d.selection.AddElement(b);
    CMemFile file;
    {
        CArchive ar(file, CArchive::store);
        d.selection.Serialize(ar);
        ar.Close();
    }
    file.SeekToBegin();

    CSvgSelectionList pasted;
    CArchive ar(file, CArchive::load);
    pasted.Serialize(ar);
    ASSERT_EQ(pasted.GetCount(), 2);
    std::vector<std::unique_ptr<CSvgElement>> owned; // the caller owns what was read
    for (int i = 0; i < pasted.GetCount(); ++i)
        owned.emplace_back(pasted.GetAt(i));
    EXPECT_NE(pasted.GetAt(0), a);
    EXPECT_EQ(pasted.GetAt(0)->GetRect(), a->GetRect());
    EXPECT_EQ(pasted.GetAt(1)->GetSvg(1), b->GetSvg(1));
    EXPECT_EQ(pasted.GetBounds(), CRect(10, 20, 140, 90));
}
