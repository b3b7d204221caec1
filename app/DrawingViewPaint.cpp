// The drawing view's picture: the back buffer, the damage painted into it
// from the drawing, the grid, the scroll position, and printing.
#include "app/DrawingView.h"

#include "app/Application.h"
#include "app/DravikDoc.h"
#include "app/ViewPaintBounds.h"
#include "model/Snap.h"
#include "editing/SvgSelectionList.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "platform/qt/QtDC.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <cstdint>

namespace {

// Far beyond any viewport; keeps Qt's width arithmetic inside int.
constexpr int kDeviceLimit = 1 << 24;

int ClampDevice(int v)
{
    return std::clamp(v, -kDeviceLimit, kDeviceLimit);
}

QRect ToQRect(const CRect& r)
{
    const CRect n = r.Normalized();
    return QRect(QPoint(ClampDevice(n.left), ClampDevice(n.top)),
                 QPoint(ClampDevice(n.right) - 1, ClampDevice(n.bottom) - 1));
}

constexpr COLORREF kGridColour = RGB(240, 240, 240);
constexpr COLORREF kGridTenthColour = RGB(255, 192, 192);

} // namespace

CPoint CDravikViewDrawing::GetScrollOrigin() const
{
    return { horizontalScrollBar()->value(), verticalScrollBar()->value() };
}

void CDravikViewDrawing::UpdateScrollBars()
{
    const QSize size = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, kCanvasSize - size.width()));
    horizontalScrollBar()->setPageStep(std::max(1, size.width()));
    verticalScrollBar()->setRange(0, std::max(0, kCanvasSize - size.height()));
    verticalScrollBar()->setPageStep(std::max(1, size.height()));
}

void CDravikViewDrawing::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    m_buffer.Resize(viewport()->size());
}

void CDravikViewDrawing::scrollContentsBy(int, int)
{
    RedrawAll();
}

void CDravikViewDrawing::RedrawAll()
{
    m_buffer.DamageAll();
    viewport()->update();
}

// CWnd: the invalidated areas are painted into the buffer before anything
// looks at it (a paint, a surface for XOR drawing, an update request), so
// "now" and "later" give the same pixels.

void CDravikViewDrawing::InvalidateRect(const CRect& deviceRect, bool)
{
    const QRect r = ToQRect(deviceRect);
    m_buffer.Damage(r);
    viewport()->update(r.intersected(viewport()->rect()));
}

void CDravikViewDrawing::RedrawWindow(const CRect& deviceRect)
{
    InvalidateRect(deviceRect, true);
}

void CDravikViewDrawing::UpdateWindow()
{
    RenderDamage();
}

std::unique_ptr<CDC> CDravikViewDrawing::GetDC()
{
    RenderDamage();
    QWidget* target = viewport();
    // What was drawn on the buffer reaches the screen when the surface goes.
    return m_buffer.OpenSurface(GetScrollOrigin(), [target] { target->update(); });
}

void CDravikViewDrawing::RenderDamage()
{
    m_buffer.ApplyPendingResize();
    if (!m_buffer.HasDamage() || !m_pDoc)
        return;
    const QRect damage = m_buffer.TakeDamage();
    QPainter& painter = m_buffer.Painter();
    // A surface may be open on the painter (a drag): its state comes back
    // afterwards.
    painter.save();
    painter.resetTransform();
    painter.setClipRect(damage);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    {
        CQtDC dc(painter);
        const CPoint origin = GetScrollOrigin();
        dc.SetViewportOrg(-origin.x, -origin.y);
        CRect area(damage.left(), damage.top(), damage.right() + 1, damage.bottom() + 1);
        area.OffsetRect(origin.x, origin.y);
        RenderPicture(dc, area, true);
        // The outline of a creation in progress stays on the screen.
        if (m_bCreating && m_bOutlineShown)
            m_pDragOutline->DrawXor(&dc);
    }
    painter.restore();
}

void CDravikViewDrawing::paintEvent(QPaintEvent* event)
{
    RenderDamage();
    QPainter painter(viewport());
    const QImage& image = m_buffer.Image();
    for (const QRect& r : event->region()) {
        const QRect inside = r.intersected(image.rect());
        if (!inside.isEmpty())
            painter.drawImage(inside, image, inside);
    }
    // Until a pending resize of the buffer is done, the rest is background.
    const QRegion outside = event->region().subtracted(QRegion(image.rect()));
    if (!outside.isEmpty() && m_pDoc) {
        const COLORREF bg = Edit().GetBackgroundColor();
        for (const QRect& r : outside)
            painter.fillRect(r, QColor(GetRValue(bg), GetGValue(bg), GetBValue(bg)));
    }
}

void CDravikViewDrawing::RenderPicture(CDC& dc, const CRect& area, bool handles) const
{
    CEditDocument& edit = Edit();
    dc.FillSolidRect(area, edit.GetBackgroundColor());
    DrawGrid(dc, area);
    // The drawing as DrawDrawing paints it, bottom first, leaving out the
    // elements that cannot reach the area.
    for (CSvgElement* element : edit.GetSvgDocument()->GetList().Items())
        if (MayPaintInto(*element, area))
            element->Draw(&dc);
    if (handles)
        edit.GetSelection()->DrawHandles(&dc);
}

void CDravikViewDrawing::DrawGrid(CDC& dc, const CRect& area) const
{
    if (!m_bGrid)
        return;
    const LOGPEN oldPen = dc.GetCurrentPen();
    auto penFor = [](std::int64_t v) {
        return LOGPEN { PS_SOLID, 0, v % 200 == 0 ? kGridTenthColour : kGridColour };
    };
    // The first line is at the multiple of the step at or below (toward
    // zero) the area's top or left edge.
    for (std::int64_t y = area.top / kGridStep * kGridStep; y < area.bottom; y += kGridStep) {
        dc.SelectPen(penFor(y));
        dc.MoveTo(area.left, static_cast<int>(y));
        dc.LineTo(area.right, static_cast<int>(y));
    }
    for (std::int64_t x = area.left / kGridStep * kGridStep; x < area.right; x += kGridStep) {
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
    RenderPicture(dc, CRect(logical.left(), logical.top(), logical.right() + 1, logical.bottom() + 1), false);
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
