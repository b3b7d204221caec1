// The drawing view's picture: the cached picture painted from the drawing
// where change notices made it invalid, scrolling, the overlay of handles
// and feedback, the grid, and printing.
#include "app/DrawingView.h"

#include "app/Application.h"
#include "app/DravikDoc.h"
#include "editing/SvgSelectionList.h"
#include "model/Snap.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "platform/qt/QtDC.h"

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr COLORREF kGridColour = RGB(240, 240, 240);
constexpr COLORREF kGridTenthColour = RGB(255, 192, 192);
constexpr COLORREF kBeyondCanvasColour = RGB(160, 160, 160);

CRect ToCRect(const QRect& r)
{
    return { r.left(), r.top(), r.right() + 1, r.bottom() + 1 };
}

QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

bool Intersects(const CRect& a, const CRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

CRect Intersection(const CRect& a, const CRect& b)
{
    if (!Intersects(a, b))
        return {};
    return { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom) };
}

} // namespace

// Scrolling

void CDravikViewDrawing::SyncTransform()
{
    // The scroll bars count viewport pixels of the zoomed canvas.
    const double zoom = m_transform.GetZoom();
    const QPoint offset = CanvasOffset();
    m_transform.SetOrigin(QPointF((horizontalScrollBar()->value() - offset.x()) / zoom,
                                  (verticalScrollBar()->value() - offset.y()) / zoom));
}

void CDravikViewDrawing::UpdateScrollBars()
{
    const QSize size = viewport()->size(), canvas = CanvasPixels();
    horizontalScrollBar()->setRange(0, std::max(0, canvas.width() - size.width()));
    horizontalScrollBar()->setPageStep(std::max(1, size.width()));
    verticalScrollBar()->setRange(0, std::max(0, canvas.height() - size.height()));
    verticalScrollBar()->setPageStep(std::max(1, size.height()));
    SyncTransform();
}

void CDravikViewDrawing::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    m_picture.Resize(viewport()->size(), viewport()->devicePixelRatioF());
}

void CDravikViewDrawing::scrollContentsBy(int dx, int dy)
{
    // The picture moves; only the strip that came into view is painted.
    SyncTransform();
    if (m_bZooming)
        return; // the zoom shows its own picture
    m_picture.Scroll(dx, dy);
    m_feedbackArea.translate(dx, dy);
    viewport()->scroll(dx, dy);
}

// Change notices: drawing units through the view transform.

void CDravikViewDrawing::AreaChanged(const CRect& area)
{
    const QRect shown = m_transform.ToViewport(area);
    const QRect r = shown.intersected(viewport()->rect());
    if (!r.isEmpty())
        m_picture.Invalidate(r);
    // A selected element's handles keep their size on the screen and can
    // reach past a small element: the overlay is painted around it too.
    const QRect handles = shown.adjusted(-kHandlePixels - 1, -kHandlePixels - 1, kHandlePixels + 1, kHandlePixels + 1);
    viewport()->update(handles.intersected(viewport()->rect()));
}

void CDravikViewDrawing::AllChanged()
{
    m_picture.InvalidateAll();
    viewport()->update();
}

void CDravikViewDrawing::SelectionChanged()
{
    // The handles are painted over the cached picture on every paint: the
    // picture stays valid, and copying it out is cheap.
    viewport()->update();
}

// Painting

void CDravikViewDrawing::RenderPicture()
{
    FitPicture();
    while (m_picture.HasInvalid())
        RenderRegion(m_picture.TakeInvalid());
}

bool CDravikViewDrawing::RenderPictureWithin(std::chrono::milliseconds budget)
{
    // Band by band from the top, until the time is up; what is left stays
    // invalid (showing what the picture held) for the next paint.
    FitPicture();
    // A drawing this small is painted whole in one go: cheaper than bands,
    // and thin lines a surface works out itself come out the same as
    // across a band's edge.
    if (!m_pDoc || Edit().GetSvgDocument()->GetCount() <= kBandedFromElements) {
        RenderPicture();
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    while (m_picture.HasInvalid()) {
        RenderRegion(m_picture.TakeInvalidBand(kRenderBandRows));
        if (std::chrono::nanoseconds(clock.nsecsElapsed()) >= budget)
            break;
    }
    return m_picture.HasInvalid();
}

void CDravikViewDrawing::FitPicture()
{
    if (m_picture.Size() != viewport()->size().expandedTo(QSize(1, 1))
        || m_picture.Ratio() != viewport()->devicePixelRatioF())
        m_picture.Resize(viewport()->size(), viewport()->devicePixelRatioF());
}

void CDravikViewDrawing::RenderRegion(const QRegion& region)
{
    if (region.isEmpty())
        return;
    QPainter painter(&m_picture.Image());
    painter.setClipRegion(region);
    painter.setTransform(m_transform.ToViewportTransform());
    CQtDC dc(painter);
    // Each part as a rectangle of drawing units; the elements are visited
    // once for all of them.
    std::vector<CRect> areas;
    std::vector<QRect> parts;
    for (const QRect& r : region) {
        areas.push_back(m_transform.ToDrawing(r));
        const CRect& a = areas.back();
        parts.emplace_back(QPoint(a.left, a.top), QPoint(a.right - 1, a.bottom - 1));
    }
    dc.SetPaintedParts(std::move(parts));
    if (!m_pDoc) {
        for (const CRect& area : areas)
            dc.FillSolidRect(area, CSvgDocument::kDefaultBackground);
        return;
    }
    // Beyond the canvas (a zoomed-out view) a neutral grey; the canvas in
    // the drawing's background.
    const CRect canvas(0, 0, kCanvasSize, kCanvasSize);
    for (const CRect& area : areas) {
        const CRect inside = Intersection(area, canvas);
        if (inside != area)
            dc.FillSolidRect(area, kBeyondCanvasColour);
        if (!inside.IsRectEmpty())
            dc.FillSolidRect(inside, Edit().GetBackgroundColor());
    }
    PaintGrid(painter, region);
    dc.SetZoomedIn(m_transform.GetZoom() > 1);
    // The drawing as DrawDrawing paints it, bottom first, but only the
    // elements the spatial index finds there that can reach the parts
    // painted (with a unit and a pixel to spare, for the smoothed edges of
    // a surface of more pixels per unit).
    std::vector<CRect> reach = areas;
    for (CRect& area : reach)
        area.InflateRect(1, 1);
    for (CSvgElement* element : Edit().GetSvgDocument()->ElementsMeeting(reach))
        if (m_picture.TouchesTaken(m_transform.ToViewport(element->GetPaintBounds()).adjusted(-1, -1, 1, 1)))
            element->Draw(&dc);
}

void CDravikViewDrawing::paintEvent(QPaintEvent* event)
{
    // A large repaint (a zoom, a whole drawing far out) is spread over
    // several paints, so that input is never kept waiting long; the next
    // one is asked for at once.
    if (RenderPictureWithin(kRenderBudget))
        QMetaObject::invokeMethod(viewport(), qOverload<>(&QWidget::update), Qt::QueuedConnection);
    QPainter painter(viewport());
    const QImage& image = m_picture.Image();
    const qreal ratio = m_picture.Ratio();
    for (const QRect& r : event->region()) {
        const QRectF source(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio);
        painter.drawImage(QRectF(r), image, source);
    }
    PaintOverlay(painter, event->region());
}

void CDravikViewDrawing::PaintOverlay(QPainter& painter, const QRegion& region) const
{
    if (!m_pDoc)
        return;
    painter.save();
    painter.setClipRegion(region);
    painter.setTransform(m_transform.ToViewportTransform());
    {
        // The handles, as the drawing's own surface draws them.
        CQtDC dc(painter);
        Edit().GetSelection()->DrawHandles(&dc);
    }
    if (m_pTools) {
        CQtDC dc(painter);
        dc.SetFeedbackMode(true);
        m_pTools->DrawFeedback(dc);
    }
    painter.restore();
}

void CDravikViewDrawing::PaintPicture(CDC& dc, const CRect& area) const
{
    CEditDocument& edit = Edit();
    dc.FillSolidRect(area, edit.GetBackgroundColor());
    DrawGrid(dc, area, kGridStep);
    for (const auto& element : edit.GetSvgDocument()->GetList().Items())
        if (Intersects(element->GetPaintBounds(), area))
            element->Draw(&dc);
}

void CDravikViewDrawing::PaintGrid(QPainter& painter, const QRegion& region) const
{
    if (!m_bGrid)
        return;
    // One viewport pixel wide at every zoom, drawn in viewport pixels.
    // Zoomed far out, lines closer than a few pixels would grey the canvas
    // over: only every tenth (the tinted ones) is drawn then.
    const int step = kGridStep * m_transform.GetZoom() < 4 ? 10 * kGridStep : kGridStep;
    auto colourAt = [](std::int64_t v) { return ToQColor(v % 200 == 0 ? kGridTenthColour : kGridColour); };
    const QRect canvas = m_transform.ToViewport(CRect(0, 0, kCanvasSize, kCanvasSize));
    painter.save();
    painter.resetTransform();
    for (const QRect& part : region) {
        const QRect r = part.intersected(canvas);
        if (r.isEmpty())
            continue;
        const CRect area = Intersection(m_transform.ToDrawing(r), CRect(0, 0, kCanvasSize, kCanvasSize));
        // The first line at the multiple of the step at or below the edge.
        for (std::int64_t y = area.top / step * step; y < area.bottom; y += step) {
            const int at = m_transform.ToViewport(CRect(0, static_cast<int>(y), 1, static_cast<int>(y) + 1)).top();
            painter.fillRect(QRect(r.left(), at, r.width(), 1).intersected(r), colourAt(y));
        }
        for (std::int64_t x = area.left / step * step; x < area.right; x += step) {
            const int at = m_transform.ToViewport(CRect(static_cast<int>(x), 0, static_cast<int>(x) + 1, 1)).left();
            painter.fillRect(QRect(at, r.top(), 1, r.height()).intersected(r), colourAt(x));
        }
    }
    painter.restore();
}

void CDravikViewDrawing::DrawGrid(CDC& dc, const CRect& area, int step) const
{
    if (!m_bGrid)
        return;
    const LOGPEN oldPen = dc.GetCurrentPen();
    auto penFor = [](std::int64_t v) {
        return LOGPEN { PS_SOLID, 0, v % 200 == 0 ? kGridTenthColour : kGridColour };
    };
    // The first line is at the multiple of the step at or below (toward
    // zero) the area's top or left edge.
    for (std::int64_t y = area.top / step * step; y < area.bottom; y += step) {
        dc.SelectPen(penFor(y));
        dc.MoveTo(area.left, static_cast<int>(y));
        dc.LineTo(area.right, static_cast<int>(y));
    }
    for (std::int64_t x = area.left / step * step; x < area.right; x += step) {
        dc.SelectPen(penFor(x));
        dc.MoveTo(static_cast<int>(x), area.top);
        dc.LineTo(static_cast<int>(x), area.bottom);
    }
    dc.SelectPen(oldPen);
}

// Printing

void CDravikViewDrawing::PaintDrawing(QPainter& painter) const
{
    if (!m_pDoc || !painter.device())
        return;
    const QRectF device(0, 0, painter.device()->width(), painter.device()->height());
    const QRect logical = painter.worldTransform().inverted().mapRect(device).toAlignedRect();
    CQtDC dc(painter);
    PaintPicture(dc, ToCRect(logical));
}

void CDravikViewDrawing::PrintTo(QPrinter& printer) const
{
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    // One logical unit is one pixel of a 96 dpi screen.
    const double scale = printer.resolution() / 96.0;
    painter.scale(scale, scale);
    PaintDrawing(painter);
    painter.end();
}

void CDravikViewDrawing::RunPrintDialog()
{
    // The application's printer: the page File > Print Setup chose.
    QPrinter& printer = CDravikApp::Printer();
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        PrintTo(printer);
}

void CDravikViewDrawing::RunPrintPreview()
{
    QPrintPreviewDialog dialog(&CDravikApp::Printer(), this);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { PrintTo(*p); });
    dialog.exec();
}
