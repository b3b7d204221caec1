/*
 * Turns GDI-style drawing calls into vector figures for a PDF page. Shapes are built in the
 * scratch path m_figure, and AddOrDraw paints them at once or, between BeginPath and EndPath,
 * appends them to m_path, which StrokePath, FillPath or StrokeAndFillPath paints later. LineTo,
 * PolyBezierTo and ArcTo continue from the current position, so inside a bracket they write into
 * m_path directly and extend its open figure. Pen, brush, font, modes, position and origin live in
 * m_state, which SaveDC and RestoreDC stack; the measurer is told of the same fonts, origins and
 * saves.
 */
#include "app/picture/HpdfDC.h"

#include "app/picture/HpdfContent.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

// A quarter ellipse as a cubic curve: the control points lie this share of
// the radius along the tangents (what Qt's ellipses use).
constexpr double kKappa = 0.5522847498;

// PDF's miter limit is SVG's (the miter's length over the width): 4, the
// SVG default; Qt's 2 counts from the corner and is the same.
constexpr const char* kPageSetup = "4 M\n";

// Angle of a point of the ellipse in box, as the ellipse's own parameter,
// from the radial through (px, py); degrees, counter-clockwise as seen.
double ParametricAngle(double l, double t, double r, double b, double px, double py)
{
    const double cx = (l + r) / 2, cy = (t + b) / 2;
    double dx = px - cx, dy = cy - py;
    // Dividing by width and height turns the ellipse into a circle, so the result fits the cos and
    // sin of AddArc. In a box of 200 by 100 the radial through the top right corner gives (0.5,
    // 0.5), hence 45 degrees, not the 26.6 seen on the page. A box without width or height is left
    // unscaled, which avoids a division by zero.
    if (r - l > 0 && b - t > 0) {
        dx /= r - l;
        dy /= b - t;
    }
    if (dx == 0 && dy == 0)
        return 0;
    return std::atan2(dy, dx) * 180 / std::numbers::pi;
}

// Sweep from a to b in degrees, in (0, 360] counter-clockwise or [-360, 0)
// clockwise; equal ends give the whole ellipse.
double Sweep(double a, double b, bool counterClockwise)
{
    // From 350 to 10 counter-clockwise fmod gives -340, and adding 360 makes it 20; clockwise the
    // same ends give -340. Equal ends give 0, which becomes a full turn.
    double s = std::fmod(counterClockwise ? b - a : a - b, 360.0);
    if (s <= 0)
        s += 360;
    return counterClockwise ? s : -s;
}

} // namespace

// Paths

void CHpdfDC::Path::MoveTo(double x, double y)
{
    // ops and xy run side by side: a move or line owns two numbers in xy, a cubic six, a rectangle
    // four and a close none. Whoever reads a path has to advance through xy by exactly these
    // amounts.
    ops.push_back(Op::move);
    xy.insert(xy.end(), { x, y });
}

void CHpdfDC::Path::LineTo(double x, double y)
{
    ops.push_back(Op::line);
    xy.insert(xy.end(), { x, y });
}

void CHpdfDC::Path::CubicTo(double x1, double y1, double x2, double y2, double x3, double y3)
{
    ops.push_back(Op::cubic);
    xy.insert(xy.end(), { x1, y1, x2, y2, x3, y3 });
}

void CHpdfDC::Path::Rect(double x, double y, double w, double h)
{
    ops.push_back(Op::rect);
    xy.insert(xy.end(), { x, y, w, h });
}

void CHpdfDC::Path::Append(const Path& other)
{
    ops.insert(ops.end(), other.ops.begin(), other.ops.end());
    xy.insert(xy.end(), other.xy.begin(), other.xy.end());
}

CHpdfDC::Path CHpdfDC::ClosedFigures(const Path& path) const
{
    // Copies the path and adds a close wherever a figure is still open when the next move or
    // rectangle begins, or when the path ends. Figures that were closed already do not get a
    // second close.
    Path out;
    std::size_t at = 0;
    bool open = false;
    for (const Path::Op op : path.ops) {
        switch (op) {
        case Path::Op::move:
            if (open)
                out.Close();
            out.MoveTo(path.xy[at], path.xy[at + 1]);
            open = true;
            at += 2;
            break;
        case Path::Op::line:
            out.LineTo(path.xy[at], path.xy[at + 1]);
            at += 2;
            break;
        case Path::Op::cubic:
            out.CubicTo(path.xy[at], path.xy[at + 1], path.xy[at + 2], path.xy[at + 3], path.xy[at + 4],
                        path.xy[at + 5]);
            at += 6;
            break;
        case Path::Op::close:
            out.Close();
            open = false;
            break;
        case Path::Op::rect:
            if (open)
                out.Close();
            out.Rect(path.xy[at], path.xy[at + 1], path.xy[at + 2], path.xy[at + 3]);
            open = false;
            at += 4;
            break;
        }
    }
    if (open)
        out.Close();
    return out;
}

CHpdfDC::CHpdfDC(HPDF_Page page, CHpdfContent& content, CPdfFonts& fonts, std::unique_ptr<CDC> measurer,
                 double offsetX, double offsetY, double pageWidth, double pageHeight)
    : m_page(page), m_content(content), m_fonts(fonts), m_measurer(std::move(measurer)), m_offsetX(offsetX),
      m_offsetY(offsetY), m_pageWidth(pageWidth), m_pageHeight(pageHeight)
{
    // The origin has to be set before the first figure, as it combines the page offset with the
    // viewport origin. It is kept ready-made, so whatever changes the viewport origin must call
    // UpdateOrigin again.
    UpdateOrigin();
    m_content << kPageSetup;
}

CHpdfDC::~CHpdfDC()
{
    // The content is held by reference and has to outlive this object, which hands over what is
    // still buffered.
    m_content.Flush();
}

void CHpdfDC::UpdateOrigin()
{
    m_originX = m_offsetX + m_state.viewportOrg.x;
    m_originY = m_offsetY + m_state.viewportOrg.y;
}

// Selections and state

LOGPEN CHpdfDC::SelectPen(const LOGPEN& pen)
{
    return std::exchange(m_state.pen, pen);
}

LOGBRUSH CHpdfDC::SelectBrush(const LOGBRUSH& brush)
{
    return std::exchange(m_state.brush, brush);
}

LOGFONT CHpdfDC::SelectFont(const LOGFONT& font)
{
    // The measurer has to carry the same font, or text would be measured in one font and drawn in
    // another. The cached Qt font is given up only when the new font really differs, so selecting
    // the same font again costs nothing.
    m_measurer->SelectFont(font);
    LOGFONT previous = std::exchange(m_state.font, font);
    if (!(previous == font))
        m_qfontValid = false;
    return previous;
}

int CHpdfDC::SetROP2(int mode)
{
    return std::exchange(m_state.rop, mode);
}

COLORREF CHpdfDC::SetTextColor(COLORREF colour)
{
    return std::exchange(m_state.textColour, colour);
}

COLORREF CHpdfDC::SetBkColor(COLORREF colour)
{
    return std::exchange(m_state.bkColour, colour);
}

int CHpdfDC::SetBkMode(int mode)
{
    return std::exchange(m_state.bkMode, mode);
}

unsigned CHpdfDC::SetTextAlign(unsigned flags)
{
    return std::exchange(m_state.textAlign, flags);
}

int CHpdfDC::SetArcDirection(int direction)
{
    // An unknown direction returns 0 and leaves the current one as it is.
    if (direction != AD_COUNTERCLOCKWISE && direction != AD_CLOCKWISE)
        return 0;
    return std::exchange(m_state.arcDirection, direction);
}

int CHpdfDC::SaveDC()
{
    // The measurer is saved at the same moment, so its stack stays as deep as m_saved and
    // RestoreDC can give both the same number. The returned index counts from 1.
    m_measurer->SaveDC();
    m_saved.push_back(m_state);
    return static_cast<int>(m_saved.size());
}

bool CHpdfDC::RestoreDC(int saved)
{
    // With three saves, -1 gives index 3, the latest, and -3 gives index 1; -4 gives 0 and is
    // refused. A refused call changes neither this state nor the measurer's.
    const int depth = static_cast<int>(m_saved.size());
    // Negative: relative to the latest save; positive: the index SaveDC gave.
    const int index = saved < 0 ? depth + 1 + saved : saved;
    if (saved == 0 || index < 1 || index > depth)
        return false;
    m_measurer->RestoreDC(saved);
    const LOGFONT font = m_state.font;
    m_state = m_saved[static_cast<std::size_t>(index - 1)];
    // The restored entry and those saved after it are dropped, so going back to index 1 of three
    // empties the stack.
    m_saved.resize(static_cast<std::size_t>(index - 1));
    if (!(font == m_state.font))
        m_qfontValid = false;
    // The restored state may bring back another viewport origin, and coordinates would keep using
    // the old one without this.
    UpdateOrigin();
    return true;
}

CPoint CHpdfDC::SetViewportOrg(int x, int y)
{
    m_measurer->SetViewportOrg(x, y);
    const CPoint previous = std::exchange(m_state.viewportOrg, CPoint(x, y));
    UpdateOrigin();
    return previous;
}

bool CHpdfDC::AddOrDraw(Paint paint)
{
    // Inside BeginPath .. EndPath a figure joins the path instead.
    if (m_inPath) {
        m_path.Append(m_figure);
        m_figureOpen = false;
        return true;
    }
    DrawFigure(m_figure, paint);
    return true;
}

void CHpdfDC::EnsureFigureStarted()
{
    // A line or curve inside a path bracket may come without a MoveTo, for instance right after
    // BeginPath or CloseFigure. The figure then starts at the current position; while one is open,
    // nothing is added and the segments join up.
    if (!m_figureOpen) {
        m_path.MoveTo(X(m_state.position.x), Y(m_state.position.y));
        m_figureOpen = true;
    }
}

// Figures, built on the pixel centres (see the header).

void CHpdfDC::AddRect(Path& path, double l, double t, double r, double b) const
{
    path.Rect(l, t, r - l, b - t);
}

void CHpdfDC::AddEllipse(Path& path, double l, double t, double r, double b) const
{
    // From the right end downwards (as seen), as Qt's ellipses run, so that
    // a dash pattern starts in the same place.
    const double cx = (l + r) / 2, cy = (t + b) / 2;
    // The control points stand off from the axis ends by kKappa times the radius. With a radius of
    // 100 that is about 55.2 units along the tangent.
    const double kx = (r - l) / 2 * kKappa, ky = (b - t) / 2 * kKappa;
    path.MoveTo(r, cy);
    path.CubicTo(r, cy + ky, cx + kx, b, cx, b);
    path.CubicTo(cx - kx, b, l, cy + ky, l, cy);
    path.CubicTo(l, cy - ky, cx - kx, t, cx, t);
    path.CubicTo(cx + kx, t, r, cy - ky, r, cy);
    path.Close();
}

void CHpdfDC::AddArc(Path& path, double l, double t, double r, double b, double start, double sweep, bool join) const
{
    const double cx = (l + r) / 2, cy = (t + b) / 2, rx = (r - l) / 2, ry = (b - t) / 2;
    const auto pointAt = [&](double a) { return std::pair { cx + rx * std::cos(a), cy - ry * std::sin(a) }; };
    const double from = start * std::numbers::pi / 180;
    const double total = sweep * std::numbers::pi / 180;
    // At most a quarter turn a curve.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / 90 - 1e-9)));
    const double step = total / pieces;
    // This is the length of the control arms in radii; for a quarter turn it comes to 0.5523, the
    // same as kKappa. A clockwise sweep makes step and k negative, which turns the arms round as
    // needed.
    const double k = 4.0 / 3 * std::tan(step / 4);
    const auto [x0, y0] = pointAt(from);
    if (join)
        path.LineTo(x0, y0);
    else
        path.MoveTo(x0, y0);
    for (int i = 0; i < pieces; ++i) {
        const double a = from + step * i, e = a + step;
        const auto [ax, ay] = pointAt(a);
        const auto [ex, ey] = pointAt(e);
        // The tangent at angle a is (-rx sin a, -ry cos a) on a page that
        // runs downwards.
        path.CubicTo(ax - k * rx * std::sin(a), ay - k * ry * std::cos(a), ex + k * rx * std::sin(e),
                     ey + k * ry * std::cos(e), ex, ey);
    }
}

CPoint CHpdfDC::MoveTo(int x, int y)
{
    // Outside a path bracket only the position is remembered. Inside one the move also begins a
    // new figure, leaving the one before it unclosed unless CloseFigure was called.
    if (m_inPath) {
        m_path.MoveTo(X(x), Y(y));
        m_figureOpen = true;
    }
    return std::exchange(m_state.position, CPoint(x, y));
}

bool CHpdfDC::LineTo(int x, int y)
{
    if (m_inPath) {
        EnsureFigureStarted();
        m_path.LineTo(X(x), Y(y));
    } else {
        m_figure.Clear();
        m_figure.MoveTo(X(m_state.position.x), Y(m_state.position.y));
        m_figure.LineTo(X(x), Y(y));
        DrawFigure(m_figure, Paint::stroke);
    }
    m_state.position = { x, y };
    return true;
}

bool CHpdfDC::Rectangle(int l, int t, int r, int b)
{
    // Corners may come in any order. The right and bottom edges do not belong to the box, hence
    // the 1.0 taken off below: a box from 0 to 10 gets its outline from 0 to 9. An empty box
    // counts as done and adds nothing, not even to an open path.
    const CRect box = CRect(l, t, r, b).Normalized();
    if (box.IsRectEmpty())
        return true;
    m_figure.Clear();
    // Spans in floating point: corners of a damaged file may lie further
    // apart than an int32 holds.
    AddRect(m_figure, X(box.left), Y(box.top), X(box.right - 1.0), Y(box.bottom - 1.0));
    return AddOrDraw(Paint::strokeAndFill);
}

bool CHpdfDC::RoundRect(int l, int t, int r, int b, int ellipseWidth, int ellipseHeight)
{
    const CRect box = CRect(l, t, r, b).Normalized();
    if (box.IsRectEmpty())
        return true;
    const double left = X(box.left), top = Y(box.top), right = X(box.right - 1.0), bottom = Y(box.bottom - 1.0);
    // The ellipse sizes are full corner diameters, so they are halved, and no radius exceeds half
    // its side: a width of 40 on an outline 30 wide gives 15, not 20. If either radius is zero, a
    // plain rectangle is drawn.
    const double rx = std::min(std::abs(static_cast<double>(ellipseWidth)) / 2, (right - left) / 2);
    const double ry = std::min(std::abs(static_cast<double>(ellipseHeight)) / 2, (bottom - top) / 2);
    m_figure.Clear();
    if (rx > 0 && ry > 0) {
        // As Qt's rounded rectangles run: from the left edge's upper end
        // clockwise (as seen), each corner a quarter ellipse.
        const double kx = rx * kKappa, ky = ry * kKappa;
        m_figure.MoveTo(left, top + ry);
        m_figure.CubicTo(left, top + ry - ky, left + rx - kx, top, left + rx, top);
        m_figure.LineTo(right - rx, top);
        m_figure.CubicTo(right - rx + kx, top, right, top + ry - ky, right, top + ry);
        m_figure.LineTo(right, bottom - ry);
        m_figure.CubicTo(right, bottom - ry + ky, right - rx + kx, bottom, right - rx, bottom);
        m_figure.LineTo(left + rx, bottom);
        m_figure.CubicTo(left + rx - kx, bottom, left, bottom - ry + ky, left, bottom - ry);
        m_figure.LineTo(left, top + ry);
        m_figure.Close();
    } else {
        AddRect(m_figure, left, top, right, bottom);
    }
    return AddOrDraw(Paint::strokeAndFill);
}

bool CHpdfDC::Ellipse(int l, int t, int r, int b)
{
    const CRect box = CRect(l, t, r, b).Normalized();
    if (box.IsRectEmpty())
        return true;
    m_figure.Clear();
    AddEllipse(m_figure, X(box.left), Y(box.top), X(box.right - 1.0), Y(box.bottom - 1.0));
    return AddOrDraw(Paint::strokeAndFill);
}

bool CHpdfDC::Polygon(const CPoint* points, int count)
{
    if (!points || count < 2)
        return false;
    m_figure.Clear();
    m_figure.MoveTo(X(points[0].x), Y(points[0].y));
    for (int i = 1; i < count; ++i)
        m_figure.LineTo(X(points[i].x), Y(points[i].y));
    m_figure.Close();
    return AddOrDraw(Paint::strokeAndFill);
}

bool CHpdfDC::Polyline(const CPoint* points, int count)
{
    if (!points || count < 2)
        return false;
    m_figure.Clear();
    m_figure.MoveTo(X(points[0].x), Y(points[0].y));
    for (int i = 1; i < count; ++i)
        m_figure.LineTo(X(points[i].x), Y(points[i].y));
    return AddOrDraw(Paint::stroke);
}

bool CHpdfDC::PolyBezier(const CPoint* points, int count)
{
    // One start point and three points for each curve: 4, 7 or 10 points are accepted, 5 or 6 are
    // refused before anything is drawn. The current position is neither used nor moved.
    if (!points || count < 4 || (count - 1) % 3 != 0)
        return false;
    m_figure.Clear();
    m_figure.MoveTo(X(points[0].x), Y(points[0].y));
    for (int i = 1; i + 2 < count; i += 3)
        m_figure.CubicTo(X(points[i].x), Y(points[i].y), X(points[i + 1].x), Y(points[i + 1].y), X(points[i + 2].x),
                         Y(points[i + 2].y));
    return AddOrDraw(Paint::stroke);
}

bool CHpdfDC::PolyBezierTo(const CPoint* points, int count)
{
    // Here the current position is the start point, so the count is a plain multiple of three. The
    // last point becomes the new position, from which a following LineTo goes on.
    if (!points || count < 3 || count % 3 != 0)
        return false;
    m_figure.Clear();
    Path& target = m_inPath ? m_path : m_figure;
    if (m_inPath)
        EnsureFigureStarted();
    else
        m_figure.MoveTo(X(m_state.position.x), Y(m_state.position.y));
    for (int i = 0; i + 2 < count; i += 3)
        target.CubicTo(X(points[i].x), Y(points[i].y), X(points[i + 1].x), Y(points[i + 1].y), X(points[i + 2].x),
                       Y(points[i + 2].y));
    m_state.position = points[count - 1];
    if (!m_inPath)
        DrawFigure(m_figure, Paint::stroke);
    return true;
}

CHpdfDC::ArcGeometry CHpdfDC::MakeArc(int l, int t, int r, int b, int x3, int y3, int x4, int y4) const
{
    ArcGeometry arc {};
    const CRect box = CRect(l, t, r, b).Normalized();
    // The geometry stays in the caller's coordinates, as the two radial points and the current
    // position do; X and Y are applied only when the arc is added to a path.
    arc.l = box.left;
    arc.t = box.top;
    arc.r = box.right - 1.0;
    arc.b = box.bottom - 1.0;
    arc.start = ParametricAngle(arc.l, arc.t, arc.r, arc.b, x3, y3);
    const double endAngle = ParametricAngle(arc.l, arc.t, arc.r, arc.b, x4, y4);
    arc.sweep = Sweep(arc.start, endAngle, m_state.arcDirection != AD_CLOCKWISE);
    const double radians = endAngle * std::numbers::pi / 180;
    const double ex = (arc.l + arc.r) / 2 + (arc.r - arc.l) / 2 * std::cos(radians);
    const double ey = (arc.t + arc.b) / 2 - (arc.b - arc.t) / 2 * std::sin(radians);
    // The end is rounded to whole units because the position is a CPoint, and held to the int
    // range so that the conversion cannot overflow. In a box from 0 to 101 both ways, an end angle
    // of 90 degrees gives (50, 0).
    arc.end = { static_cast<int>(std::clamp<double>(std::lround(ex), INT32_MIN, INT32_MAX)),
                static_cast<int>(std::clamp<double>(std::lround(ey), INT32_MIN, INT32_MAX)) };
    return arc;
}

bool CHpdfDC::Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4)
{
    const ArcGeometry arc = MakeArc(l, t, r, b, x3, y3, x4, y4);
    m_figure.Clear();
    AddArc(m_figure, X(arc.l), Y(arc.t), X(arc.r), Y(arc.b), arc.start, arc.sweep, false);
    return AddOrDraw(Paint::stroke);
}

bool CHpdfDC::ArcTo(int l, int t, int r, int b, int x3, int y3, int x4, int y4)
{
    const ArcGeometry arc = MakeArc(l, t, r, b, x3, y3, x4, y4);
    // m_figure is cleared in either case but filled only outside a bracket. Inside one the arc
    // goes into m_path and its figure stays open, unlike with Arc, which goes through AddOrDraw
    // and ends the open figure.
    m_figure.Clear();
    Path& target = m_inPath ? m_path : m_figure;
    if (m_inPath)
        EnsureFigureStarted();
    else
        m_figure.MoveTo(X(m_state.position.x), Y(m_state.position.y));
    // A line from the current position to the arc's start, then the arc.
    AddArc(target, X(arc.l), Y(arc.t), X(arc.r), Y(arc.b), arc.start, arc.sweep, true);
    m_state.position = arc.end;
    if (!m_inPath)
        DrawFigure(m_figure, Paint::stroke);
    return true;
}

bool CHpdfDC::Chord(int l, int t, int r, int b, int x3, int y3, int x4, int y4)
{
    const ArcGeometry arc = MakeArc(l, t, r, b, x3, y3, x4, y4);
    m_figure.Clear();
    AddArc(m_figure, X(arc.l), Y(arc.t), X(arc.r), Y(arc.b), arc.start, arc.sweep, false);
    // Closing the figure draws the straight line between the ends of the arc.
    m_figure.Close();
    return AddOrDraw(Paint::strokeAndFill);
}

// Path brackets

bool CHpdfDC::BeginPath()
{
    // Starting a bracket discards whatever was recorded before, whether it was painted or not.
    m_path.Clear();
    m_inPath = true;
    m_figureOpen = false;
    m_pathReady = false;
    return true;
}

bool CHpdfDC::EndPath()
{
    if (!m_inPath)
        return false;
    m_inPath = false;
    m_pathReady = true;
    return true;
}

bool CHpdfDC::CloseFigure()
{
    // After a whole shape such as Rectangle no figure counts as open, so closing fails there until
    // a MoveTo or a connected segment starts a new one.
    if (!m_inPath || !m_figureOpen)
        return false;
    m_path.Close();
    m_figureOpen = false;
    return true;
}

bool CHpdfDC::PaintRecordedPath(Paint paint)
{
    // Painting works only after EndPath and only once for each recording: the path is cleared
    // below, so FillPath followed by StrokePath fails on the second call. StrokeAndFillPath does
    // both in one go.
    if (!m_pathReady)
        return false;
    // Filling closes open figures first, for the outline as well as the fill.
    DrawFigure(paint == Paint::stroke ? m_path : ClosedFigures(m_path), paint);
    m_path.Clear();
    m_pathReady = false;
    return true;
}

bool CHpdfDC::StrokePath()
{
    return PaintRecordedPath(Paint::stroke);
}

bool CHpdfDC::FillPath()
{
    return PaintRecordedPath(Paint::fill);
}

bool CHpdfDC::StrokeAndFillPath()
{
    return PaintRecordedPath(Paint::strokeAndFill);
}
