// Far out, a large drawing is shown from an overview of the whole canvas
// kept up to date by the change notices: what the view shows after edits
// must be what a view opened afresh on the drawing shows.
#include "app/CommandIds.h"
#include "app/DrawingView.h"
#include "editing/SvgSelectionList.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "model/kvBrush.h"
#include "app/view/ImageDifference.h"
#include "app/view/ViewFixture.h"

#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class OverviewViewTest : public ViewFixture {
protected:
    void AddLargeDrawing()
    {
        for (int i = 0; i <= CDravikViewDrawing::kBandedFromElements; ++i) {
            std::unique_ptr<CSvgElement> e = CreateElement(i % 2 ? kindRect : kindEllipse);
            const int x = (i * 37) % 4000, y = (i * 101) % 4000;
            e->SetPoints(x, y, x + 30 + i % 90, y + 20 + i % 70);
            e->GetShape()->GetBrush()->SetColour(static_cast<COLORREF>(i * 2654435761u & 0x00FFFFFF));
            Drawing().Add(std::move(e));
        }
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    // What the view shows once every paint asked for is done.
    QImage Shown()
    {
        for (int i = 0; i < 10000 && !view->IsPictureUpToDate(); ++i) {
            view->viewport()->repaint();
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE(view->IsPictureUpToDate());
        return view->GetPicture().Image().copy();
    }
};

// The thinnest outlines cut off at the edge of a part painted anew may
// take a pixel more or less than painted whole, which the smooth scaling
// into the view thins to a few levels; an element missed or left behind
// differs by far more.
bool LooksTheSame(const ImageDifference& d)
{
    return d.most <= 24;
}

} // namespace

TEST_F(OverviewViewTest, IsUsedFarOutForALargeDrawingWithoutTheGrid)
{
    const double ratio = view->devicePixelRatioF();
    view->SetZoom(0.1);
    view->RenderPicture();
    EXPECT_EQ(view->GetOverviewScale(), 0) << "a small drawing is drawn";

    AddLargeDrawing();
    view->RenderPicture();
    const double scale = view->GetOverviewScale();
    // Never scaled up, and down by half at most.
    EXPECT_GE(scale, 0.1 * ratio);
    EXPECT_LE(scale, 0.2 * ratio);

    ASSERT_TRUE(view->ExecuteCommand(ID_VIEW_GRID));
    view->RenderPicture();
    EXPECT_EQ(view->GetOverviewScale(), 0) << "the grid is drawn in screen pixels";
    ASSERT_TRUE(view->ExecuteCommand(ID_VIEW_GRID));

    view->SetZoom(1);
    view->RenderPicture();
    EXPECT_EQ(view->GetOverviewScale(), 0) << "close up the drawing is drawn";
}

TEST_F(OverviewViewTest, EditsFarOutShowAsInAViewOpenedAfresh)
{
    AddLargeDrawing();
    view->SetZoom(0.15);
    view->horizontalScrollBar()->setValue(40);
    view->verticalScrollBar()->setValue(30);
    view->RenderPicture();
    ASSERT_GT(view->GetOverviewScale(), 0);
    const QImage before = Shown();

    // A large element added on top, one deleted, a drag of the top one.
    std::unique_ptr<CSvgElement> big = CreateElement(kindEllipse);
    big->SetPoints(300, 400, 1500, 1100);
    big->GetShape()->GetBrush()->SetColour(RGB(200, 20, 20));
    CSvgElement* added = big.get();
    Drawing().Add(std::move(big));
    EXPECT_PRED1(LooksTheSame, DifferenceOf(Shown(), FreshPicture()));
    EXPECT_FALSE(Shown() == before);

    Selection().AddElement(Element(10));
    ASSERT_TRUE(view->ExecuteCommand(ID_EDIT_DELETE));
    EXPECT_PRED1(LooksTheSame, DifferenceOf(Shown(), FreshPicture()));

    const QRect onScreen = view->GetTransform().ToViewport(added->GetRect());
    Click(onScreen.center());
    Drag(onScreen.center(), onScreen.center() + QPoint(40, 25));
    EXPECT_NE(added->GetRect().left, 300);

    ASSERT_TRUE(view->ExecuteCommand(ID_EDIT_UNDO));
    ASSERT_TRUE(view->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_PRED1(LooksTheSame, DifferenceOf(Shown(), FreshPicture()));

    // A scroll moves the picture and paints the strip from the overview.
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() + 17);
    EXPECT_PRED1(LooksTheSame, DifferenceOf(Shown(), FreshPicture()));
}
