// The drawing view's overview: far out, a large drawing is painted once
// into a picture of the whole canvas at a power of two of device pixels per
// unit, kept up to date by the change notices, and the view's picture is
// that overview scaled (smoothly) into the viewport. A scroll, a zoom step
// or an expose then costs a scaled copy instead of drawing every element.
#include "app/DrawingView.h"

#include "app/DravikDoc.h"
#include "model/Snap.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "platform/qt/QtDC.h"

#include <QElapsedTimer>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr COLORREF kBeyondCanvasColour = RGB(160, 160, 160);
// Rows of the overview each painting thread takes at a time.
constexpr int kOverviewBandRows = 64;

QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// From drawing units to the overview's pixels.
CViewTransform OverviewTransform(double scale)
{
    CViewTransform t;
    t.SetZoom(scale);
    return t;
}

} // namespace

double CDravikViewDrawing::WantedOverviewScale() const
{
    // Only where drawing every element would cost more than a paint: a
    // large drawing, far out. The grid is drawn in screen pixels under the
    // elements, which an overview cannot keep at every zoom.
    if (!m_pDoc || m_bGrid || Edit().GetSvgDocument()->GetCount() <= kBandedFromElements)
        return 0;
    const double device = m_transform.GetZoom() * m_picture.Ratio();
    if (device > kMaxOverviewScale)
        return 0;
    // The coarsest power of two at or above the screen's pixels per unit:
    // scaled down at most by half, never up.
    double scale = kMaxOverviewScale;
    while (scale / 2 >= device && scale / 2 >= CViewTransform::kMinZoom)
        scale /= 2;
    return scale;
}

double CDravikViewDrawing::GetOverviewScale() const
{
    return m_overviewScale > 0 ? WantedOverviewScale() : 0;
}

void CDravikViewDrawing::FitOverview()
{
    const double wanted = WantedOverviewScale();
    if (wanted <= 0) {
        m_pOverviewJob.reset();
        m_overviewScale = 0;
        m_overview = CViewPicture();
        m_overviewLevels.clear();
        return;
    }
    if (m_overviewScale >= wanted)
        return; // a coarser level of the overview there is shows it
    // A step finer than asked for, so that zooming in by a step does not
    // paint the overview again; the coarser levels come from halving it.
    m_pOverviewJob.reset();
    m_overviewScale = std::min(kMaxOverviewScale, 2 * wanted);
    const int side = static_cast<int>(std::ceil(kCanvasSize * m_overviewScale));
    m_overview = CViewPicture();
    m_overview.Resize(QSize(side, side), 1.0);
    m_overviewLevels.clear();
    // Halved while a level still serves a zoom the view allows.
    for (int levelSide = (side + 1) / 2; m_overviewScale * levelSide / side >= CViewTransform::kMinZoom;
         levelSide = (levelSide + 1) / 2) {
        m_overviewLevels.push_back(
            { QImage(levelSide, levelSide, QImage::Format_RGB32), QRegion(0, 0, levelSide, levelSide) });
        if (levelSide == 1)
            break;
    }
}

const QImage& CDravikViewDrawing::OverviewAt(double scale)
{
    std::size_t levels = 0;
    for (double s = m_overviewScale; s / 2 >= scale && levels < m_overviewLevels.size(); s /= 2)
        ++levels;
    // Each level needed made from the one above where it is stale: every
    // two by two pixels averaged into one.
    const QImage* above = &m_overview.Image();
    for (std::size_t i = 0; i < levels; ++i) {
        OverviewLevel& level = m_overviewLevels[i];
        for (const QRect& r : level.stale) {
            const QRect source = QRect(r.x() * 2, r.y() * 2, r.width() * 2, r.height() * 2).intersected(above->rect());
            const QImage halved = above->copy(source).scaled((source.width() + 1) / 2, (source.height() + 1) / 2,
                                                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            QPainter painter(&level.image);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(r.topLeft(), halved);
        }
        level.stale = QRegion();
        above = &level.image;
    }
    return *above;
}

void CDravikViewDrawing::OverviewAreaChanged(const CRect& area)
{
    if (m_overviewScale <= 0)
        return;
    if (m_pOverviewJob)
        m_pOverviewJob->stale = true;
    m_overview.Invalidate(OverviewTransform(m_overviewScale).ToViewport(area).adjusted(-1, -1, 1, 1));
}

std::vector<CSvgElement*> CDravikViewDrawing::ElementsForOverview(const QRegion& region) const
{
    // A pixel of the overview covers several units: the elements that can
    // reach each part by a pixel.
    const CViewTransform overview = OverviewTransform(m_overviewScale);
    const int margin = static_cast<int>(std::ceil(1 / m_overviewScale)) + 1;
    std::vector<CRect> areas;
    for (const QRect& r : region) {
        areas.push_back(overview.ToDrawing(r));
        areas.back().InflateRect(margin, margin);
    }
    std::vector<CSvgElement*> elements = ElementsMeetingAreas(areas);
    std::erase_if(elements, [&](const CSvgElement* element) {
        return !m_overview.TouchesTaken(overview.ToViewport(element->GetPaintBounds()).adjusted(-1, -1, 1, 1));
    });
    return elements;
}

bool CDravikViewDrawing::RenderOverviewWithin(std::optional<std::chrono::milliseconds> budget)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (!m_pOverviewJob) {
            if (!m_overview.HasInvalid())
                return false;
            auto job = std::make_unique<RenderJob>();
            job->region = m_overview.TakeInvalid();
            job->elements = ElementsForOverview(job->region);
            job->recording = std::make_unique<RecordedElements>(CRect(0, 0, kCanvasSize, kCanvasSize), m_overviewScale);
            m_pOverviewJob = std::move(job);
        }
        RenderJob& job = *m_pOverviewJob;
        if (job.stale)
            job.Retake(ElementsForOverview(job.region));
        constexpr std::size_t kBetweenLooks = 64;
        while (job.next < job.elements.size()) {
            job.recording->Add(*job.elements[job.next++]);
            if (budget && job.next % kBetweenLooks == 0 && std::chrono::nanoseconds(clock.nsecsElapsed()) >= *budget)
                return true;
        }
        const std::unique_ptr<RenderJob> done = std::move(m_pOverviewJob);
        PlayIntoOverview(done->region, *done->recording);
        // What the levels below show of those parts is stale.
        int factor = 1;
        for (OverviewLevel& level : m_overviewLevels) {
            factor *= 2;
            for (const QRect& r : done->region) {
                const QRect covered(QPoint(r.left() / factor, r.top() / factor),
                                    QPoint(r.right() / factor, r.bottom() / factor));
                level.stale += covered.intersected(level.image.rect());
            }
        }
        if (budget && std::chrono::nanoseconds(clock.nsecsElapsed()) >= *budget)
            return m_overview.HasInvalid();
    }
}

void CDravikViewDrawing::PlayIntoOverview(const QRegion& region, const RecordedElements& recording)
{
    QImage& image = m_overview.Image();
    const double scale = m_overviewScale;
    const CViewTransform overview = OverviewTransform(scale);
    const QColor background = ToQColor(Edit().GetBackgroundColor());
    const int margin = static_cast<int>(std::ceil(1 / scale)) + 1;
    // The figures are small beside the overview: bands, each painted with
    // what reaches it.
    PaintInBands(image, kOverviewBandRows, [&](QImage& rows, int top) {
        const QRegion part = region.intersected(QRect(0, top, image.width(), rows.height()));
        if (part.isEmpty())
            return;
        QPainter painter(&rows);
        painter.translate(0, -top);
        painter.setClipRegion(part);
        for (const QRect& r : part)
            painter.fillRect(r, background);
        painter.setTransform(QTransform::fromScale(scale, scale) * QTransform::fromTranslate(0, -top));
        CQtDC dc(painter);
        CRect reach = overview.ToDrawing(part.boundingRect());
        reach.InflateRect(margin, margin);
        recording.calls.Replay(dc, reach);
    });
}

void CDravikViewDrawing::PaintFromOverview(const QRegion& region)
{
    if (region.isEmpty())
        return;
    // The whole picture, whatever part is invalid: scaling it all costs
    // little, and a part scaled on its own rounds its smoothed pixels a
    // level apart from its neighbours.
    QPainter painter(&m_picture.Image());
    painter.fillRect(QRect(QPoint(0, 0), m_picture.Size()), ToQColor(kBeyondCanvasColour));
    painter.setTransform(m_transform.ToViewportTransform());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const double side = m_overview.Image().width() / m_overviewScale;
    painter.drawImage(QRectF(0, 0, side, side), OverviewAt(WantedOverviewScale()));
}
