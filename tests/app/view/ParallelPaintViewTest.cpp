// A repaint of many elements is recorded and played in layers on several
// threads: the picture must be the one drawing them one by one gives.
#include "app/CommandIds.h"
#include "app/DrawingView.h"
#include "model/SvgDocument.h"
#include "model/Snap.h"
#include "model/SvgElement.h"
#include "model/kvBrush.h"
#include "model/kvPen.h"
#include "platform/qt/QtDC.h"
#include "shapes/SvgConnector.h"
#include "shapes/SvgShapePolygon.h"
#include "shapes/SvgShapeText.h"
#include "app/view/ImageDifference.h"
#include "app/view/ViewFixture.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class ParallelPaintViewTest : public ViewFixture { };

// Every kind, overlapping, in every pen style at thin and wide widths,
// filled and hollow, texts among them, connectors between the shapes.
void AddEveryKind(CSvgDocument& drawing, int count)
{
    std::vector<CSvgElement*> shapes;
    for (int i = 0; i < count; ++i) {
        const int kind = kindLine + i % 14;
        // Inside the part of the canvas the view shows at 200%, so that every
        // zoom tried paints all of them.
        const int x = (i * 53) % 300, y = (i * 97) % 210;
        const int dx = 20 + (i * 7) % 80, dy = 15 + (i * 11) % 70;
        std::unique_ptr<CSvgElement> element = CreateElement(kind == kindGroup ? kindRect : kind);
        element->SetPoints(x, y, x + dx, y + dy);
        if (CSvgShape* shape = element->GetShape()) {
            shape->GetPen()->SetStyle(i % 6);
            shape->GetPen()->SetWidth(i % 5 == 0 ? 6 : i % 3);
            shape->GetPen()->SetColour(static_cast<COLORREF>(i * 2654435761u & 0x00FFFFFF));
            shape->GetBrush()->SetColour(static_cast<COLORREF>(i * 40503u & 0x00FFFFFF));
            shape->GetBrush()->SetFilled(i % 4 != 0);
            if (auto* polygon = DynamicDowncast<CSvgShapePolygon>(shape)) {
                const std::vector<CPoint> corners { { x, y + dy }, { x + dx / 4, y }, { x + dx, y + dy / 4 },
                                                    { x + dx / 2, y + dy } };
                polygon->CreateFromPoints(corners);
            }
            if (CSvgShapeText* text = shape->GetText())
                text->SetTextString("Label " + std::to_string(i) + "\r\nGröße");
        }
        auto* connector = DynamicDowncast<CSvgConnector>(element.get());
        if (connector && shapes.size() >= 2) {
            connector->SetStart(shapes[shapes.size() - 2], i % 9);
            connector->SetEnd(shapes.back(), (i + 4) % 9);
        }
        if (kind == kindRect || kind == kindEllipse)
            shapes.push_back(element.get());
        drawing.Add(std::move(element));
    }
}

} // namespace

TEST_F(ParallelPaintViewTest, ManyElementsPaintedOnSeveralThreadsAreAsDrawnOneByOne)
{
    AddEveryKind(Drawing(), 3 * static_cast<int>(CDravikViewDrawing::kPlayedFromElements));
    for (const double zoom : { 1.0, 2.0, 0.5 }) {
        SCOPED_TRACE(zoom);
        view->SetZoom(zoom);
        view->horizontalScrollBar()->setValue(0);
        view->verticalScrollBar()->setValue(0);
        view->InvalidatePicture();
        view->RenderPicture();
        const QImage& played = view->GetPicture().Image();

        // The same elements drawn in order on the GUI thread.
        QImage drawn(played.size(), played.format());
        drawn.setDevicePixelRatio(played.devicePixelRatio());
        {
            QPainter painter(&drawn);
            painter.fillRect(QRectF(QPointF(0, 0), QSizeF(view->viewport()->size())), QColor(160, 160, 160));
            painter.setTransform(view->GetTransform().ToViewportTransform());
            CQtDC dc(painter);
            dc.FillSolidRect(CRect(0, 0, kCanvasSize, kCanvasSize), Drawing().GetBackgroundColor());
            dc.SetZoomedIn(zoom > 1);
            for (const auto& element : Drawing().GetList().Items())
                element->Draw(&dc);
        }
        // Opaque pixels come out the same; the smoothed edges of texts,
        // put over in layers, may round one level apart.
        const ImageDifference difference = DifferenceOf(played, drawn);
        EXPECT_LE(difference.most, 1);
        EXPECT_LT(difference.pixels, played.width() * played.height() / 1000);
    }
}
