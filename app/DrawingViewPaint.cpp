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
#include "model/kvPen.h"
#include "shapes/SvgLine.h"
#include "platform/MeasuringDC.h"
#include "platform/qt/QtDC.h"

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_set>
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

// About how many device pixels an element paints where shown (drawing
// units) is shown at scale pixels a unit: a line's along it, a figure's
// over its box.
double PixelsShown(const CSvgElement& element, const CRect& shown, double scale)
{
    const CRect bounds = Intersection(element.GetPaintBounds(), shown);
    const double width = static_cast<double>(bounds.Width()) * scale;
    const double height = static_cast<double>(bounds.Height()) * scale;
    const CSvgShape* shape = element.GetShape();
    return shape && DynamicDowncast<CSvgShapeLine>(shape)
               ? (width + height) * std::max(1.0, shape->GetPen()->GetWidth() * scale)
               : width * height;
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
    CancelRenderJob();
    m_picture.Scroll(dx, dy);
    m_feedbackArea.translate(dx, dy);
    viewport()->scroll(dx, dy);
}

// Change notices: drawing units through the view transform.

void CDravikViewDrawing::AreaChanged(const CRect& area)
{
    // A repaint spread over paints goes on; what changed is painted after
    // it (the area is invalid), and its list of elements is taken again.
    if (m_pJob)
        m_pJob->stale = true;
    const QRect shown = m_transform.ToViewport(area);
    const QRect r = shown.intersected(viewport()->rect());
    if (!r.isEmpty())
        m_picture.Invalidate(r);
    // A selected element's handles keep their size on the screen and can
    // reach past a small element: the overlay is painted around it too.
    const QRect handles = shown.adjusted(-kHandlePixels - 1, -kHandlePixels - 1, kHandlePixels + 1, kHandlePixels + 1);
    viewport()->update(handles.intersected(viewport()->rect()));
    OverviewAreaChanged(area);
}

void CDravikViewDrawing::AllChanged()
{
    CancelRenderJob();
    m_pOverviewJob.reset();
    if (m_overviewScale > 0)
        m_overview.InvalidateAll();
    m_picture.InvalidateAll();
    viewport()->update();
}

void CDravikViewDrawing::InvalidatePicture()
{
    CancelRenderJob();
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
    CancelRenderJob();
    FitPicture();
    FitOverview();
    if (m_overviewScale > 0) {
        RenderOverviewWithin(std::nullopt);
        PaintFromOverview(m_picture.TakeInvalid());
        return;
    }
    while (m_picture.HasInvalid())
        RenderRegion(m_picture.TakeInvalid());
}

void CDravikViewDrawing::FitPicture()
{
    if (m_picture.Size() != viewport()->size().expandedTo(QSize(1, 1))
        || m_picture.Ratio() != viewport()->devicePixelRatioF()) {
        CancelRenderJob();
        m_picture.Resize(viewport()->size(), viewport()->devicePixelRatioF());
    }
}

CDravikViewDrawing::RegionParts CDravikViewDrawing::PartsOf(const QRegion& region) const
{
    // Each part as a rectangle of drawing units; the elements are visited
    // once for all of them.
    RegionParts parts;
    for (const QRect& r : region) {
        parts.areas.push_back(m_transform.ToDrawing(r));
        const CRect& a = parts.areas.back();
        parts.units.emplace_back(QPoint(a.left, a.top), QPoint(a.right - 1, a.bottom - 1));
    }
    return parts;
}

void CDravikViewDrawing::PaintBackground(QPainter& painter, CQtDC& dc, const QRegion& region,
                                         const std::vector<CRect>& areas, const QTransform& pixels) const
{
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
    PaintGrid(painter, region, pixels);
}

std::vector<CSvgElement*> CDravikViewDrawing::ElementsMeetingAreas(const std::vector<CRect>& areas) const
{
    CRect bounds = areas.empty() ? CRect() : areas.front();
    for (const CRect& area : areas)
        bounds = { std::min(bounds.left, area.left), std::min(bounds.top, area.top),
                   std::max(bounds.right, area.right), std::max(bounds.bottom, area.bottom) };
    const CRect seen = Intersection(bounds, CRect(0, 0, kCanvasSize, kCanvasSize));
    const bool muchOfCanvas =
        std::int64_t { seen.Width() } * seen.Height() * 4 >= std::int64_t { kCanvasSize } * kCanvasSize;
    if (!muchOfCanvas)
        return Edit().GetSvgDocument()->ElementsMeeting(areas);
    // Much of the drawing: one pass over the list in its order costs less
    // than sorting what the index finds.
    std::vector<CSvgElement*> elements;
    for (const auto& element : Edit().GetSvgDocument()->GetList().Items())
        if (Intersects(element->GetPaintBounds(), bounds))
            elements.push_back(element.get());
    return elements;
}

std::vector<CSvgElement*> CDravikViewDrawing::ElementsToPaint(const std::vector<CRect>& areas) const
{
    // The drawing as DrawDrawing paints it, bottom first, but only the
    // elements that can reach the parts taken last (with a unit and a pixel
    // to spare, for the smoothed edges of a surface of more pixels per
    // unit).
    std::vector<CRect> reach = areas;
    for (CRect& area : reach)
        area.InflateRect(1, 1);
    std::vector<CSvgElement*> elements = ElementsMeetingAreas(reach);
    if (m_picture.TouchesAllTaken())
        return elements;
    std::erase_if(elements, [this](const CSvgElement* element) {
        return !m_picture.TouchesTaken(m_transform.ToViewport(element->GetPaintBounds()).adjusted(-1, -1, 1, 1));
    });
    return elements;
}

void CDravikViewDrawing::RenderRegion(const QRegion& region)
{
    if (region.isEmpty())
        return;
    const RegionParts parts = PartsOf(region);
    PaintRegion(region, parts, m_pDoc ? ElementsToPaint(parts.areas) : std::vector<CSvgElement*> {});
}

CDravikViewDrawing::RecordedElements::RecordedElements(const CRect& painted, double pixelsPerUnit)
    : calls(CreateMeasuringDC()), shown(painted), scale(pixelsPerUnit)
{
}

void CDravikViewDrawing::RecordedElements::Add(CSvgElement& element)
{
    const std::size_t before = calls.CallCount();
    element.Draw(&calls);
    ends.push_back(calls.CallCount());
    // About a microsecond for a few calls and for a few hundred pixels.
    const double cost = static_cast<double>(calls.CallCount() - before) + PixelsShown(element, shown, scale) / 1000;
    work.push_back((work.empty() ? 0 : work.back()) + cost);
}

void CDravikViewDrawing::PaintRegion(const QRegion& region, const RegionParts& parts,
                                     const std::vector<CSvgElement*>& elements)
{
    const CRect shown = m_transform.ToDrawing(region.boundingRect());
    const double scale = m_transform.GetZoom() * m_picture.Ratio();
    // Threads pay where there are many elements or many pixels to fill.
    double pixels = 0;
    if (elements.size() < kPlayedFromElements)
        for (const CSvgElement* element : elements)
            pixels += PixelsShown(*element, shown, scale);
    if (elements.size() >= kPlayedFromElements || pixels >= kPlayedFromPixels) {
        RecordedElements recording(shown, scale);
        for (CSvgElement* element : elements)
            recording.Add(*element);
        PlayIntoPicture(region, parts, recording);
        return;
    }
    QPainter painter(&m_picture.Image());
    painter.setClipRegion(region);
    painter.setTransform(m_transform.ToViewportTransform());
    CQtDC dc(painter);
    dc.SetPaintedParts(parts.units);
    PaintBackground(painter, dc, region, parts.areas);
    if (!m_pDoc)
        return;
    dc.SetZoomedIn(m_transform.GetZoom() > 1);
    for (CSvgElement* element : elements)
        element->Draw(&dc);
}

void CDravikViewDrawing::PlayIntoPicture(const QRegion& region, const RegionParts& parts,
                                         const RecordedElements& recording)
{
    const QTransform toViewport = m_transform.ToViewportTransform();
    const bool zoomedIn = m_transform.GetZoom() > 1;
    {
        QPainter painter(&m_picture.Image());
        painter.setClipRegion(region);
        painter.setTransform(toViewport);
        CQtDC dc(painter);
        PaintBackground(painter, dc, region, parts.areas);
    }
    // What can paint in the region's drawing units, with a unit to spare
    // for the smoothed edges of a surface of more pixels per unit.
    CRect reach = m_transform.ToDrawing(region.boundingRect());
    reach.InflateRect(1, 1);
    // The elements in runs of about equal work, one a layer; each thread
    // draws its run, and the layers go over the background in order.
    const std::size_t elements = recording.ends.size();
    const int layers = std::min(static_cast<int>(std::clamp<std::size_t>(elements / 64, 1, PaintingThreads())),
                                CPaintLayers::MostLayers(m_picture.Image()));
    const double total = elements == 0 ? 0 : recording.work.back();
    // The call where the run of work up to share * total ends.
    auto callAt = [&](double share) -> std::size_t {
        if (share <= 0)
            return 0;
        if (share >= 1)
            return recording.calls.CallCount();
        const auto end = std::lower_bound(recording.work.begin(), recording.work.end(), share * total);
        return end == recording.work.end() ? recording.calls.CallCount()
                                           : recording.ends[static_cast<std::size_t>(end - recording.work.begin())];
    };
    if (!m_pLayersRelease) {
        m_pLayersRelease = new QTimer(this);
        m_pLayersRelease->setSingleShot(true);
        m_pLayersRelease->setInterval(kKeepLayers);
        connect(m_pLayersRelease, &QTimer::timeout, this, [this] { m_layers.Release(); });
    }
    m_pLayersRelease->start();
    m_layers.Paint(m_picture.Image(), region, layers, [&](QImage& layer, int index) {
        const std::size_t from = callAt(static_cast<double>(index) / layers);
        const std::size_t to = callAt(static_cast<double>(index + 1) / layers);
        QPainter painter(&layer);
        painter.setClipRegion(region);
        painter.setTransform(toViewport);
        CQtDC dc(painter);
        dc.SetPaintedParts(parts.units);
        dc.SetZoomedIn(zoomedIn);
        recording.calls.Replay(dc, reach, from, to);
    });
}

bool CDravikViewDrawing::RenderPictureWithin(std::chrono::milliseconds budget)
{
    FitPicture();
    FitOverview();
    // A drawing this small is painted whole at every paint.
    if (!m_pDoc || Edit().GetSvgDocument()->GetCount() <= kBandedFromElements) {
        RenderPicture();
        return false;
    }
    if (m_overviewScale > 0) {
        // Far out: the picture shows what it has until the overview is
        // whole, then the invalid parts are copied from it.
        CancelRenderJob();
        if (RenderOverviewWithin(budget))
            return true;
        PaintFromOverview(m_picture.TakeInvalid());
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    if (!m_pJob) {
        if (!m_picture.HasInvalid())
            return false;
        QRegion region = m_picture.TakeInvalid();
        RegionParts parts = PartsOf(region);
        std::vector<CSvgElement*> elements = ElementsToPaint(parts.areas);
        if (elements.size() <= kDirectPaintElements) {
            // Few enough to paint now, as an edit's usual change is.
            PaintRegion(region, parts, elements);
            return false;
        }
        // The picture keeps showing what it held there until the job is
        // done.
        m_pJob = std::make_unique<RenderJob>();
        RenderJob& job = *m_pJob;
        job.region = std::move(region);
        job.areas = std::move(parts.areas);
        job.units = std::move(parts.units);
        job.elements = std::move(elements);
        job.recording = std::make_unique<RecordedElements>(m_transform.ToDrawing(job.region.boundingRect()),
                                                           m_transform.GetZoom() * m_picture.Ratio());
    }
    RenderJob& job = *m_pJob;
    if (job.stale)
        job.Retake(ElementsToPaint(job.areas));
    // The elements in their order, a few between looks at the clock.
    constexpr std::size_t kBetweenLooks = 64;
    while (job.next < job.elements.size()) {
        job.recording->Add(*job.elements[job.next++]);
        if (job.next % kBetweenLooks == 0 && std::chrono::nanoseconds(clock.nsecsElapsed()) >= budget)
            break;
    }
    if (job.next < job.elements.size())
        return true;
    // Recorded: played into the picture at once.
    const std::unique_ptr<RenderJob> done = std::move(m_pJob);
    PlayIntoPicture(done->region, RegionParts { done->areas, done->units }, *done->recording);
    return m_picture.HasInvalid();
}

void CDravikViewDrawing::RenderJob::Retake(std::vector<CSvgElement*> now)
{
    const std::unordered_set<const CSvgElement*> recorded(elements.begin(),
                                                          elements.begin() + static_cast<std::ptrdiff_t>(next));
    std::erase_if(now, [&recorded](const CSvgElement* e) { return recorded.count(e) > 0; });
    elements = std::move(now);
    next = 0;
    stale = false;
}

void CDravikViewDrawing::CancelRenderJob()
{
    // What it was to paint is invalid again (the elements it listed may be
    // going).
    if (!m_pJob)
        return;
    for (const QRect& r : m_pJob->region)
        m_picture.Invalidate(r);
    m_pJob.reset();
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

void CDravikViewDrawing::PaintGrid(QPainter& painter, const QRegion& region, const QTransform& pixels) const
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
    painter.setTransform(pixels);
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
