#include "platform/qt/QtDC.h"

#include "platform/qt/QtDCConvert.h"
#include "platform/qt/QtPixelLines.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <unordered_map>
#include <utility>

namespace {

// Figures are built in pixel indices: the point (x, y) is the pixel (x, y).
// A figure over (l, t, r, b) runs through its first and last pixels, so its
// outline lies on l..r-1 and t..b-1 and its fill (pixel centres inside)
// stays within that outline.
// Wide strokes are laid over the pixel centres, a little short of them:
// the raster engine gives an edge that falls exactly on a pixel centre to
// the pixel after it, so a dash from x = a to x = b would cover a+1 .. b.
// Shifted, it covers a .. b-1, the pixels the SVG's dash covers, and an
// even width covers the same rows as in the SVG.
constexpr qreal kStrokeShift = 0.5 - 1.0 / 64;

QPointF At(int x, int y)
{
    return { static_cast<qreal>(x), static_cast<qreal>(y) };
}

QPointF At(CPoint p)
{
    return At(p.x, p.y);
}

// Spans are taken in floating point: corners from a damaged file may lie
// further apart than an int32 holds.
QRectF FigureBox(const CRect& r)
{
    return { QPointF(r.left, r.top), QPointF(r.right - 1.0, r.bottom - 1.0) };
}

// The pixels of r as an area.
QRectF Area(const CRect& r)
{
    return { QPointF(r.left, r.top), QPointF(r.right, r.bottom) };
}

// Angle of a point of the ellipse in box, as the ellipse's own parameter
// (what QPainterPath::arcTo takes), from the radial through p; degrees,
// counter-clockwise as seen on screen.
qreal ParametricAngle(const QRectF& box, QPointF p)
{
    const QPointF c = box.center();
    qreal dx = p.x() - c.x(), dy = c.y() - p.y();
    if (box.width() > 0 && box.height() > 0) {
        dx /= box.width();
        dy /= box.height();
    }
    if (dx == 0 && dy == 0)
        return 0;
    return std::atan2(dy, dx) * 180 / std::numbers::pi;
}

// Sweep from a to b in degrees, in (0, 360] counter-clockwise or [-360, 0)
// clockwise; equal ends give the whole ellipse.
qreal Sweep(qreal a, qreal b, bool counterClockwise)
{
    qreal s = std::fmod(counterClockwise ? b - a : a - b, 360.0);
    if (s <= 0)
        s += 360;
    return counterClockwise ? s : -s;
}

QPainterPath ClosedFigures(const QPainterPath& path)
{
    QPainterPath out;
    out.setFillRule(path.fillRule());
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            if (i > 0)
                out.closeSubpath();
            out.moveTo(e);
            break;
        case QPainterPath::LineToElement:
            out.lineTo(e);
            break;
        case QPainterPath::CurveToElement:
            if (i + 2 < path.elementCount()) {
                out.cubicTo(e, path.elementAt(i + 1), path.elementAt(i + 2));
                i += 2;
            }
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    out.closeSubpath();
    return out;
}

// The path of a region's area. Combined regions take path operations that
// cost far more than filling the result, and a view paints the same shapes
// over and over: their paths are kept (a few thousand of them, the oldest
// dropped at once), keyed by the region's exact description.
QPainterPath ComputeRegionPath(const CRgn& region);

void DescribeRegion(const CRgn& region, std::string& key)
{
    auto put = [&key](std::int32_t v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
    put(static_cast<std::int32_t>(region.GetKind()));
    switch (region.GetKind()) {
    case CRgn::Kind::empty: break;
    case CRgn::Kind::rect:
    case CRgn::Kind::ellipse: {
        const CRect& r = region.GetRect();
        put(r.left), put(r.top), put(r.right), put(r.bottom);
        break;
    }
    case CRgn::Kind::polygon:
        put(static_cast<std::int32_t>(region.GetPoints().size()));
        for (const CPoint& p : region.GetPoints())
            put(p.x), put(p.y);
        break;
    case CRgn::Kind::combined:
        put(static_cast<std::int32_t>(region.GetCombine()));
        DescribeRegion(region.First(), key);
        DescribeRegion(region.Second(), key);
        break;
    }
}

QPainterPath RegionPath(const CRgn& region)
{
    if (region.GetKind() != CRgn::Kind::combined)
        return ComputeRegionPath(region);
    constexpr std::size_t kKept = 4096;
    static thread_local std::unordered_map<std::string, QPainterPath> kept;
    std::string key;
    DescribeRegion(region, key);
    if (const auto it = kept.find(key); it != kept.end())
        return it->second;
    if (kept.size() >= kKept)
        kept.clear();
    QPainterPath path = ComputeRegionPath(region);
    kept.emplace(std::move(key), path);
    return path;
}

QPainterPath ComputeRegionPath(const CRgn& region)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    const CRect& r = region.GetRect();
    switch (region.GetKind()) {
    case CRgn::Kind::empty:
        break;
    case CRgn::Kind::rect:
        path.addRect(Area(r));
        break;
    case CRgn::Kind::ellipse:
        path.addEllipse(Area(r));
        break;
    case CRgn::Kind::polygon: {
        QPolygonF polygon;
        for (const CPoint& p : region.GetPoints())
            polygon << QPointF(p.x, p.y);
        path.addPolygon(polygon);
        path.closeSubpath();
        break;
    }
    case CRgn::Kind::combined: {
        const QPainterPath a = RegionPath(region.First()), b = RegionPath(region.Second());
        switch (region.GetCombine()) {
        case CRgn::Combine::unite: return a.united(b);
        case CRgn::Combine::intersect: return a.intersected(b);
        case CRgn::Combine::subtract: return a.subtracted(b);
        case CRgn::Combine::exclusiveOr: return a.subtracted(b).united(b.subtracted(a));
        }
        break;
    }
    }
    return path;
}

} // namespace

QPainterPath RegionOutline(const CRgn& region)
{
    return RegionPath(region);
}

CQtDC::CQtDC(QPainter& painter, Edges edges) : m_painter(painter)
{
    m_painter.save();
    m_baseTransform = m_painter.worldTransform();
    const QPaintEngine* engine = m_painter.paintEngine();
    m_rasterOps = engine && engine->hasFeature(QPaintEngine::RasterOpModes);
    const qreal ratio = m_painter.device() ? m_painter.device()->devicePixelRatioF() : 1.0;
    const bool translateOnly = m_baseTransform.type() <= QTransform::TxTranslate;
    m_unitIsPixel = translateOnly && ratio == 1.0;
    const bool smooth = edges == Edges::smooth;
    m_smooth = smooth;
    m_pixelExact = !smooth && m_unitIsPixel && engine && engine->type() == QPaintEngine::Raster;
    // On a screen of two pixels per unit a unit-wide line is two pixels
    // wide, as the picture is everywhere else.
    m_thinIsUnitWide = translateOnly && ratio != 1.0;
    m_deviceScale = std::sqrt(std::abs(m_baseTransform.determinant())) * ratio;
    // Crisp shapes as the graphics device interface draws them; smooth text.
    m_painter.setRenderHint(QPainter::Antialiasing, smooth);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    ResetFont();
}

CQtDC::~CQtDC()
{
    m_painter.restore();
}

void CQtDC::ApplyTransform()
{
    m_painter.setWorldTransform(QTransform::fromTranslate(m_state.viewportOrg.x, m_state.viewportOrg.y) * m_baseTransform);
}

void CQtDC::ApplyRasterOp(int rop)
{
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    if (m_rasterOps) {
        switch (rop) {
        case R2_NOT: mode = QPainter::RasterOp_NotDestination; break;
        case R2_XORPEN: mode = QPainter::RasterOp_SourceXorDestination; break;
        case R2_NOTXORPEN: mode = QPainter::RasterOp_NotSourceXorDestination; break;
        default: break;
        }
    }
    m_painter.setCompositionMode(mode);
}

bool CQtDC::AddOrDrawFigure(const QPainterPath& path, Paint paint)
{
    // Inside BeginPath .. EndPath a figure joins the path instead.
    if (m_inPath) {
        m_path.addPath(path);
        m_figureOpen = false;
        return true;
    }
    DrawFigure(path, paint);
    return true;
}

void CQtDC::DrawFeedbackStroke(const QPainterPath& path)
{
    // Both strokes run through the middle of the first device pixel of
    // each unit, so that the thin line covers whole device pixels.
    const qreal centre = m_deviceScale > 0 ? 0.5 / m_deviceScale : 0.5;
    const QPainterPath placed = path.translated(centre, centre);
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.setBrush(Qt::NoBrush);
    QPen halo(QColor(255, 255, 255, 210), 3.0);
    halo.setCosmetic(true);
    halo.setCapStyle(Qt::RoundCap);
    halo.setJoinStyle(Qt::RoundJoin);
    m_painter.setPen(halo);
    m_painter.drawPath(placed);
    QPen line = ToQPen(LOGPEN { m_state.pen.style, 0, m_state.pen.colour }, true);
    line.setCosmetic(true);
    line.setWidthF(1.0);
    m_painter.setPen(line);
    m_painter.drawPath(placed);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

void CQtDC::DrawFigure(const QPainterPath& path, Paint paint)
{
    if (m_bFeedback) {
        if (paint != Paint::fill && m_state.pen.style != PS_NULL)
            DrawFeedbackStroke(path);
        return;
    }
    const bool stroke = paint != Paint::fill && m_state.pen.style != PS_NULL;
    const bool fill = paint != Paint::stroke && !m_state.brush.hollow;
    if (!stroke && !fill)
        return;
    ApplyRasterOp(m_state.rop);
    if (fill) {
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(ToQBrush(m_state.brush));
        // Smoothed, the fill reaches the middle of the outline's pixels.
        m_painter.drawPath(m_smooth ? path.translated(0.5, 0.5) : path);
    }
    if (!stroke)
        return;
    m_painter.setBrush(Qt::NoBrush);
    if (m_pixelExact && IsCosmetic(m_state.pen, true)) {
        // Each part worked out on its own gives the same pixels there as
        // the whole line would (the runs are exact at any clip), and a long
        // line crossing a small part costs only that part.
        const QRect visible = VisiblePixels();
        QList<QRect> runs;
        if (m_paintedParts.empty()) {
            runs = PixelOutline(path, m_state.pen.style, visible);
        } else {
            const QRect reach = path.controlPointRect().toAlignedRect().adjusted(-1, -1, 1, 1);
            for (const QRect& part : m_paintedParts)
                if (part.intersects(reach))
                    runs += PixelOutline(path, m_state.pen.style, part.intersected(visible));
        }
        const QColor colour = ToQColor(m_state.pen.colour);
        if (m_runWriter.Fill(m_painter, runs, colour))
            return;
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(colour);
        m_painter.drawRects(runs.constData(), static_cast<int>(runs.size()));
    } else {
        // Wide pens are stroked as areas sampled at pixel centres; printers,
        // vector devices and smooth surfaces get Qt's own lines.
        QPen pen = ToQPen(m_state.pen, m_unitIsPixel);
        if (m_thinIsUnitWide && pen.widthF() == 0)
            pen.setWidthF(1.0);
        if (m_smooth && pen.style() != Qt::SolidLine) {
            // Smoothed dashes are laid out on the whole figure, one unit
            // wide: the painter's own dashing starts afresh where the device
            // cuts a figure off, and a picture painted in parts would show
            // the seams.
            pen.setWidthF(std::max<qreal>(pen.widthF(), 1.0));
            const QPainterPath dashes = QPainterPathStroker(pen).createStroke(path.translated(0.5, 0.5));
            m_painter.setPen(Qt::NoPen);
            m_painter.setBrush(pen.color());
            m_painter.drawPath(dashes);
            return;
        }
        m_painter.setPen(pen);
        // Smoothed strokes sit on the pixel centres; sampled ones a hair
        // short of them (see kStrokeShift).
        const qreal shift = m_smooth ? 0.5 : kStrokeShift;
        m_painter.drawPath(path.translated(shift, shift));
    }
}

// The pixels of the device, in logical units, with a margin.
QRect CQtDC::VisiblePixels() const
{
    const QPaintDevice* device = m_painter.device();
    if (!device)
        return { };
    const QRectF logical = m_painter.worldTransform().inverted().mapRect(QRectF(0, 0, device->width(), device->height()));
    return logical.toAlignedRect().adjusted(-2, -2, 2, 2);
}

void CQtDC::EnsureFigureStarted()
{
    if (!m_figureOpen) {
        m_path.moveTo(At(m_state.position));
        m_figureOpen = true;
    }
}

// Selections and state

LOGPEN CQtDC::SelectPen(const LOGPEN& pen)
{
    return std::exchange(m_state.pen, pen);
}

LOGBRUSH CQtDC::SelectBrush(const LOGBRUSH& brush)
{
    return std::exchange(m_state.brush, brush);
}

LOGFONT CQtDC::SelectFont(const LOGFONT& font)
{
    LOGFONT previous = std::exchange(m_state.font, font);
    if (!(previous == font))
        ResetFont();
    return previous;
}

void CQtDC::ResetFont()
{
    // Made when a text needs it: a recording played in several layers
    // selects every text's font in each, and most draw none of them.
    m_qfont.reset();
}

const QFont& CQtDC::QtFont() const
{
    if (!m_qfont)
        m_qfont = ToQFont(m_state.font);
    return *m_qfont;
}

int CQtDC::SetROP2(int mode)
{
    return std::exchange(m_state.rop, mode);
}

COLORREF CQtDC::SetTextColor(COLORREF colour)
{
    return std::exchange(m_state.textColour, colour);
}

COLORREF CQtDC::SetBkColor(COLORREF colour)
{
    return std::exchange(m_state.bkColour, colour);
}

int CQtDC::SetBkMode(int mode)
{
    return std::exchange(m_state.bkMode, mode);
}

unsigned CQtDC::SetTextAlign(unsigned flags)
{
    return std::exchange(m_state.textAlign, flags);
}

int CQtDC::SetArcDirection(int direction)
{
    if (direction != AD_COUNTERCLOCKWISE && direction != AD_CLOCKWISE)
        return 0;
    return std::exchange(m_state.arcDirection, direction);
}

int CQtDC::SaveDC()
{
    m_saved.push_back(m_state);
    return static_cast<int>(m_saved.size());
}

bool CQtDC::RestoreDC(int saved)
{
    const int depth = static_cast<int>(m_saved.size());
    // Negative: relative to the latest save; positive: the index SaveDC gave.
    const int index = saved < 0 ? depth + 1 + saved : saved;
    if (saved == 0 || index < 1 || index > depth)
        return false;
    const LOGFONT font = m_state.font;
    m_state = m_saved[static_cast<std::size_t>(index - 1)];
    m_saved.resize(static_cast<std::size_t>(index - 1));
    if (!(font == m_state.font))
        ResetFont();
    ApplyTransform();
    return true;
}

CPoint CQtDC::SetViewportOrg(int x, int y)
{
    const CPoint previous = std::exchange(m_state.viewportOrg, CPoint(x, y));
    ApplyTransform();
    return previous;
}

// Lines and figures

CPoint CQtDC::MoveTo(int x, int y)
{
    if (m_inPath) {
        m_path.moveTo(At(x, y));
        m_figureOpen = true;
    }
    return std::exchange(m_state.position, CPoint(x, y));
}

bool CQtDC::LineTo(int x, int y)
{
    if (m_inPath) {
        EnsureFigureStarted();
        m_path.lineTo(At(x, y));
    } else {
        QPainterPath line(At(m_state.position));
        line.lineTo(At(x, y));
        DrawFigure(line, Paint::stroke);
    }
    m_state.position = { x, y };
    return true;
}

bool CQtDC::Rectangle(int l, int t, int r, int b)
{
    const CRect box = CRect(l, t, r, b).Normalized();
    if (box.IsRectEmpty())
        return true;
    // Without an outline the fill alone is one unit smaller, as in GDI.
    QPainterPath path;
    path.addRect(FigureBox(box));
    return AddOrDrawFigure(path, Paint::strokeAndFill);
}

void CQtDC::DrawHandle(double x, double y, HandlePlace placeX, HandlePlace placeY, bool round)
{
    // Where the point is on the painter's device, in its pixels; the
    // handle's square from there, on whole pixels.
    const QPointF at = m_painter.worldTransform().map(QPointF(x, y));
    const CHandleSquare square = CHandleSquare::At(at.x(), at.y(), placeX, placeY, kHandlePixels);
    const QRectF box(std::round(square.left), std::round(square.top), kHandlePixels, kHandlePixels);
    m_painter.save();
    m_painter.resetTransform();
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const qreal penWidth = std::max(1, m_state.pen.width);
    QPen pen(ToQColor(m_state.pen.colour), penWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter.setPen(m_state.pen.style == PS_NULL ? QPen(Qt::NoPen) : pen);
    m_painter.setBrush(m_state.brush.hollow ? QBrush() : ToQBrush(m_state.brush));
    // The outline inside the square.
    if (round) {
        const QRectF inside = box.adjusted(penWidth / 2, penWidth / 2, -penWidth / 2, -penWidth / 2);
        m_painter.setRenderHint(QPainter::Antialiasing, true);
        m_painter.drawEllipse(inside);
    } else {
        // Whole pixels: the pen's frame, the brush within.
        const QRectF within = box.adjusted(penWidth, penWidth, -penWidth, -penWidth);
        if (!m_state.brush.hollow)
            m_painter.fillRect(within, ToQBrush(m_state.brush));
        if (m_state.pen.style != PS_NULL) {
            QPainterPath frame;
            frame.addRect(box);
            frame.addRect(within);
            frame.setFillRule(Qt::OddEvenFill);
            m_painter.fillPath(frame, pen.color());
        }
    }
    m_painter.restore();
}

bool CQtDC::RoundRect(int l, int t, int r, int b, int ellipseWidth, int ellipseHeight)
{
    const CRect box = CRect(l, t, r, b).Normalized();
    if (box.IsRectEmpty())
        return true;
    const QRectF figure = FigureBox(box);
    // In floating point: radii from a damaged file reach INT_MIN, whose
    // integer magnitude does not exist.
    const qreal rx = std::min(std::abs(static_cast<qreal>(ellipseWidth)) / 2.0, figure.width() / 2);
    const qreal ry = std::min(std::abs(static_cast<qreal>(ellipseHeight)) / 2.0, figure.height() / 2);
    QPainterPath path;
    if (rx > 0 && ry > 0)
        path.addRoundedRect(figure, rx, ry);
    else
        path.addRect(figure);
    return AddOrDrawFigure(path, Paint::strokeAndFill);
}

bool CQtDC::Ellipse(int l, int t, int r, int b)
{
    const CRect box = CRect(l, t, r, b).Normalized();
    if (box.IsRectEmpty())
        return true;
    QPainterPath path;
    path.addEllipse(FigureBox(box));
    return AddOrDrawFigure(path, Paint::strokeAndFill);
}

bool CQtDC::Polygon(const CPoint* points, int count)
{
    if (!points || count < 2)
        return false;
    QPolygonF polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i)
        polygon << At(points[i]);
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addPolygon(polygon);
    path.closeSubpath();
    return AddOrDrawFigure(path, Paint::strokeAndFill);
}

bool CQtDC::Polyline(const CPoint* points, int count)
{
    if (!points || count < 2)
        return false;
    QPainterPath path;
    path.moveTo(At(points[0]));
    for (int i = 1; i < count; ++i)
        path.lineTo(At(points[i]));
    return AddOrDrawFigure(path, Paint::stroke);
}

bool CQtDC::PolyBezier(const CPoint* points, int count)
{
    if (!points || count < 4 || (count - 1) % 3 != 0)
        return false;
    QPainterPath path;
    path.moveTo(At(points[0]));
    for (int i = 1; i + 2 < count; i += 3)
        path.cubicTo(At(points[i]), At(points[i + 1]), At(points[i + 2]));
    return AddOrDrawFigure(path, Paint::stroke);
}

bool CQtDC::PolyBezierTo(const CPoint* points, int count)
{
    if (!points || count < 3 || count % 3 != 0)
        return false;
    QPainterPath path;
    QPainterPath& target = m_inPath ? m_path : path;
    if (m_inPath)
        EnsureFigureStarted();
    else
        path.moveTo(At(m_state.position));
    for (int i = 0; i + 2 < count; i += 3)
        target.cubicTo(At(points[i]), At(points[i + 1]), At(points[i + 2]));
    m_state.position = points[count - 1];
    if (!m_inPath)
        DrawFigure(path, Paint::stroke);
    return true;
}

CQtDC::ArcGeometry CQtDC::MakeArc(int l, int t, int r, int b, int x3, int y3, int x4, int y4) const
{
    ArcGeometry arc;
    const CRect box = CRect(l, t, r, b).Normalized();
    arc.box = FigureBox(box);
    arc.startAngle = ParametricAngle(arc.box, At(x3, y3));
    const qreal endAngle = ParametricAngle(arc.box, At(x4, y4));
    arc.sweep = Sweep(arc.startAngle, endAngle, m_state.arcDirection != AD_CLOCKWISE);
    const qreal radians = endAngle * std::numbers::pi / 180;
    const QPointF c = arc.box.center();
    const QPointF end(c.x() + arc.box.width() / 2 * std::cos(radians), c.y() - arc.box.height() / 2 * std::sin(radians));
    arc.end = { static_cast<int>(std::lround(end.x())), static_cast<int>(std::lround(end.y())) };
    return arc;
}

bool CQtDC::Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4)
{
    const ArcGeometry arc = MakeArc(l, t, r, b, x3, y3, x4, y4);
    QPainterPath path;
    path.arcMoveTo(arc.box, arc.startAngle);
    path.arcTo(arc.box, arc.startAngle, arc.sweep);
    return AddOrDrawFigure(path, Paint::stroke);
}

bool CQtDC::ArcTo(int l, int t, int r, int b, int x3, int y3, int x4, int y4)
{
    const ArcGeometry arc = MakeArc(l, t, r, b, x3, y3, x4, y4);
    QPainterPath path;
    QPainterPath& target = m_inPath ? m_path : path;
    if (m_inPath)
        EnsureFigureStarted();
    else
        path.moveTo(At(m_state.position));
    // arcTo joins the current point to the arc's start with a line.
    target.arcTo(arc.box, arc.startAngle, arc.sweep);
    m_state.position = arc.end;
    if (!m_inPath)
        DrawFigure(path, Paint::stroke);
    return true;
}

bool CQtDC::Chord(int l, int t, int r, int b, int x3, int y3, int x4, int y4)
{
    const ArcGeometry arc = MakeArc(l, t, r, b, x3, y3, x4, y4);
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.arcMoveTo(arc.box, arc.startAngle);
    path.arcTo(arc.box, arc.startAngle, arc.sweep);
    path.closeSubpath();
    return AddOrDrawFigure(path, Paint::strokeAndFill);
}

// Paths

bool CQtDC::BeginPath()
{
    m_path = QPainterPath();
    m_path.setFillRule(Qt::OddEvenFill);
    m_inPath = true;
    m_figureOpen = false;
    m_pathReady = false;
    return true;
}

bool CQtDC::EndPath()
{
    if (!m_inPath)
        return false;
    m_inPath = false;
    m_pathReady = true;
    return true;
}

bool CQtDC::CloseFigure()
{
    if (!m_inPath || !m_figureOpen)
        return false;
    m_path.closeSubpath();
    m_figureOpen = false;
    return true;
}

bool CQtDC::PaintRecordedPath(Paint paint)
{
    if (!m_pathReady)
        return false;
    // Filling closes open figures first, for the outline as well as the fill.
    DrawFigure(paint == Paint::stroke ? m_path : ClosedFigures(m_path), paint);
    m_path = QPainterPath();
    m_pathReady = false;
    return true;
}

bool CQtDC::StrokePath()
{
    return PaintRecordedPath(Paint::stroke);
}

bool CQtDC::FillPath()
{
    return PaintRecordedPath(Paint::fill);
}

bool CQtDC::StrokeAndFillPath()
{
    return PaintRecordedPath(Paint::strokeAndFill);
}

// Areas: painted over whatever is there, whatever the raster operation.

bool CQtDC::FillRgn(const CRgn& region, const LOGBRUSH& brush)
{
    if (brush.hollow)
        return true;
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(ToQBrush(brush));
    m_painter.drawPath(RegionPath(region));
    return true;
}

void CQtDC::FillSolidRect(const CRect& r, COLORREF colour)
{
    const CRect box = r.Normalized();
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.fillRect(Area(box), ToQColor(colour));
}
