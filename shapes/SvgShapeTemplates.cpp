#include "shapes/SvgShapeTemplates.h"

#include "platform/TextAppender.h"
#include "shapes/ShapeMath.h"

IMPLEMENT_SERIAL(CSvgShapeTerminator, CSvgShape, 4, true)
IMPLEMENT_SERIAL(CSvgShapeDocument, CSvgShape, 4, true)
IMPLEMENT_SERIAL(CSvgShapeHarddisk, CSvgShape, 4, true)
IMPLEMENT_SERIAL(CSvgShapeStorage, CSvgShape, 4, true)
IMPLEMENT_SERIAL(CSvgShapeActor, CSvgShape, 4, true)

namespace {

// " A rx,ry 0 0 sweep x,y": an elliptic arc segment without rotation,
// always the small arc.
[[gnu::always_inline]] inline void AppendArcSegment(TextRun& out, std::int64_t rx, std::int64_t ry, char sweep,
                                                     std::int64_t x, std::int64_t y)
{
    out << " A";
    out.Pair(rx, ry) << " 0 0 " << sweep << ' ';
    out.Pair(x, y);
}

[[gnu::always_inline]] inline void AppendLineSegment(TextRun& out, std::int64_t x, std::int64_t y)
{
    out << " L";
    out.Pair(x, y);
}

// A path of a straight edge, an arc, a straight edge and an arc back to the
// start: "M x1,y1 L x2,y2 A ... L x3,y3 A ...", then "' ".
struct BandPath {
    Point64 start, topEnd, bottomStart;
    std::int64_t rx, ry;
    char firstSweep;
};

TextRun AppendBandPath(TextRun out, const BandPath& p)
{
    out << "<path d='M";
    out.Pair(p.start.x, p.start.y);
    AppendLineSegment(out, p.topEnd.x, p.topEnd.y);
    AppendArcSegment(out, p.rx, p.ry, p.firstSweep, p.topEnd.x, p.bottomStart.y);
    AppendLineSegment(out, p.bottomStart.x, p.bottomStart.y);
    AppendArcSegment(out, p.rx, p.ry, '1', p.start.x, p.start.y);
    return out << "' ";
}

void DrawLine(CDC* dc, CPoint from, CPoint to)
{
    dc->MoveTo(from);
    dc->LineTo(to);
}

void DrawArc(CDC* dc, const CRect& box, CPoint from, CPoint to)
{
    dc->Arc(box.left, box.top, box.right, box.bottom, from.x, from.y, to.x, to.y);
}

std::array<Point64, 8> DocumentPoints(const ShapeBounds& s)
{
    const std::int64_t ey = s.Y(0.7);
    return { {
        { s.l, ey },
        { s.l, s.t },
        { s.r - 1, s.t },
        { s.r - 1, ey - 1 },
        { s.r - 1, ey - 1 },
        { s.X(0.75), s.b - s.PartOfHeight(0.4) },
        { s.X(0.25), s.b + s.PartOfHeight(0.4) },
        { s.l, ey },
    } };
}

struct ActorLayout {
    std::int64_t headLeft, headTop, headRight, headBottom;
    std::array<Point64, CSvgShapeActor::kBodyPointCount> body;
};

ActorLayout LayOutActor(const ShapeBounds& s)
{
    const std::int64_t e = s.Y(0.2), f = s.Y(0.55), bottom = s.b - 1;
    return { s.X(0.25), s.t, s.X(0.75), e,
             { {
                 { s.l, f },
                 { s.X(0.2), e },
                 { s.X(0.8), e },
                 { s.r - 1, f },
                 { s.X(0.85), f },
                 { s.X(0.7), s.Y(0.3) },
                 { s.X(0.9), bottom },
                 { s.X(0.7), bottom },
                 { s.X(0.5), s.Y(0.6) },
                 { s.X(0.3), bottom },
                 { s.X(0.1), bottom },
                 { s.X(0.3), s.Y(0.3) },
                 { s.X(0.15), f },
             } } };
}

} // namespace

// Terminator.

void CSvgShapeTerminator::Layout(int left, int top, int right, int bottom)
{
    const ShapeBounds s(left, top, right, bottom);
    m_rcLeftCap = SaturatedRect(s.l, s.t, s.X(0.4), s.b);
    m_rcMiddle = SaturatedRect(s.X(0.2) - 1, s.t, s.X(0.8) + 1, s.b);
    m_rcRightCap = SaturatedRect(s.X(0.6), s.t, s.r, s.b);
}

void CSvgShapeTerminator::DrawShape(CDC* dc, int left, int top, int right, int bottom)
{
    Layout(left, top, right, bottom);
    if (m_brush.IsFilled()) {
        const LOGBRUSH brush = dc->GetCurrentBrush();
        dc->FillRgn(CRgn::Rect(m_rcMiddle), brush);
        dc->FillRgn(CRgn::Ellipse(m_rcLeftCap), brush);
        dc->FillRgn(CRgn::Ellipse(m_rcRightCap), brush);
    }
    const int t = m_rcMiddle.top, b = m_rcMiddle.bottom;
    const int middleLeft = m_rcMiddle.left, middleRight = m_rcMiddle.right;
    DrawLine(dc, { middleLeft, t }, { middleRight, t });
    DrawLine(dc, { middleLeft, SaturateToInt32(std::int64_t { b } - 1) },
             { middleRight, SaturateToInt32(std::int64_t { b } - 1) });
    // Arcs run counter-clockwise: the left half of the left cap, the right
    // half of the right cap.
    DrawArc(dc, m_rcLeftCap, { middleLeft, t }, { middleLeft, b });
    DrawArc(dc, m_rcRightCap, { middleRight, b }, { middleRight, t });
}

void CSvgShapeTerminator::AppendSvg(TextAppender& out, int left, int top, int right, int bottom, int depth)
{
    const ShapeBounds s(left, top, right, bottom);
    const std::int64_t x1 = s.X(0.2), x2 = s.X(0.8);
    TextRun text = AppendBandPath(out.Line(depth), { { x1, s.t }, { x2, s.t }, { x1, s.b - 1 }, s.PartOfWidth(0.2),
                                                     s.PartOfHeight(0.5), '1' });
    text = AppendStyle(text);
    out.End(text << "/>");
}

// Document.

void CSvgShapeDocument::Layout(int left, int top, int right, int bottom)
{
    const std::array<Point64, 8> points = DocumentPoints(ShapeBounds(left, top, right, bottom));
    for (std::size_t i = 0; i < points.size(); ++i)
        m_pt[i] = SaturatedPoint(points[i]);
}

void CSvgShapeDocument::DrawShape(CDC* dc, int left, int top, int right, int bottom)
{
    Layout(left, top, right, bottom);
    dc->BeginPath();
    dc->MoveTo(m_pt[0]);
    dc->LineTo(m_pt[1]);
    dc->LineTo(m_pt[2]);
    dc->LineTo(m_pt[3]);
    // The wavy bottom: from P3 through the control points P5, P6 to P7.
    dc->PolyBezierTo(&m_pt[5], 3);
    dc->EndPath();
    dc->StrokeAndFillPath();
}

void CSvgShapeDocument::AppendSvg(TextAppender& out, int left, int top, int right, int bottom, int depth)
{
    const std::array<Point64, 8> p = DocumentPoints(ShapeBounds(left, top, right, bottom));
    // The straight outline and the curved bottom are two subpaths.
    TextRun text = out.Line(depth);
    text << "<path d='M";
    text.Pair(p[0].x, p[0].y) << " L";
    text.Pair(p[1].x, p[1].y) << " L";
    text.Pair(p[2].x, p[2].y) << " L";
    text.Pair(p[3].x, p[3].y) << " M";
    text.Pair(p[4].x, p[4].y) << " C";
    text.Pair(p[5].x, p[5].y) << ' ';
    text.Pair(p[6].x, p[6].y) << ' ';
    text.Pair(p[7].x, p[7].y) << "' ";
    text = AppendStyle(text);
    out.End(text << "/>");
}

// Hard disk.

void CSvgShapeHarddisk::Layout(int left, int top, int right, int bottom)
{
    const ShapeBounds s(left, top, right, bottom);
    m_rcTop = SaturatedRect(s.l, s.t, s.r, s.Y(0.4));
    m_ptTopLeft = SaturatedPoint(s.l, s.Y(0.2));
    m_ptBottomLeft = SaturatedPoint(s.l, s.Y(0.8));
    m_rcBottom = SaturatedRect(s.l, s.Y(0.6), s.r, s.b);
    m_ptBottomRight = SaturatedPoint(s.r - 1, s.Y(0.8));
    m_ptTopRight = SaturatedPoint(s.r - 1, s.Y(0.2));
}

void CSvgShapeHarddisk::DrawShape(CDC* dc, int left, int top, int right, int bottom)
{
    Layout(left, top, right, bottom);
    // The body: the front half of the lid, the right side, the front half
    // of the base and the left side, as one filled path.
    dc->BeginPath();
    const int previousDirection = dc->SetArcDirection(AD_COUNTERCLOCKWISE);
    dc->MoveTo(m_ptTopLeft);
    dc->ArcTo(m_rcTop.left, m_rcTop.top, m_rcTop.right, m_rcTop.bottom, m_ptTopLeft.x, m_ptTopLeft.y,
              m_ptTopRight.x, m_ptTopRight.y);
    dc->LineTo(m_ptBottomRight);
    dc->SetArcDirection(AD_CLOCKWISE);
    dc->ArcTo(m_rcBottom.left, m_rcBottom.top, m_rcBottom.right, m_rcBottom.bottom, m_ptBottomRight.x,
              m_ptBottomRight.y, m_ptBottomLeft.x, m_ptBottomLeft.y);
    dc->LineTo(m_ptTopLeft);
    dc->EndPath();
    dc->StrokeAndFillPath();
    // The whole lid over it.
    dc->Ellipse(m_rcTop);
    // The surface is shared by every shape of the paint: the arcs drawn
    // after this one expect the direction they found.
    dc->SetArcDirection(previousDirection);
}

void CSvgShapeHarddisk::AppendSvg(TextAppender& out, int left, int top, int right, int bottom, int depth)
{
    const ShapeBounds s(left, top, right, bottom);
    // Here the sum is truncated, not the proportion alone.
    const std::int64_t y2 = TruncToInt64(static_cast<double>(s.t) + static_cast<double>(s.h) * 0.2);
    const std::int64_t y8 = TruncToInt64(static_cast<double>(s.t) + static_cast<double>(s.h) * 0.8);
    const std::int64_t rx = s.PartOfWidth(0.5), ry = s.PartOfHeight(0.2);

    TextRun body = out.Line(depth);
    body << "<path d='M";
    body.Pair(s.l, y8);
    AppendLineSegment(body, s.l, y2);
    AppendArcSegment(body, rx, ry, '1', s.r, y2);
    AppendLineSegment(body, s.r, y8 + 1);
    AppendArcSegment(body, rx, ry, '1', s.l, y8);
    body << "' ";
    body = AppendStyle(body);
    out.End(body << "/>");

    // The lid, written after the body whose first arc it covers.
    TextRun lid = out.Line(depth);
    lid << "<ellipse  cx='";
    lid.Int(s.X(0.5)) << "' cy='";
    lid.Int(s.Y(0.2)) << "' rx='";
    lid.Int(rx) << "' ry='";
    lid.Int(ry) << "' ";
    lid = AppendStyle(lid);
    out.End(lid << "/>");
}

// Offline storage.

void CSvgShapeStorage::DrawShape(CDC* dc, int left, int top, int right, int bottom)
{
    const ShapeBounds s(left, top, right, bottom);
    const std::int64_t x1 = s.X(0.2);
    const CRect leftEnd = SaturatedRect(s.l, s.t, s.X(0.4), s.b);
    const CRect rightCut = SaturatedRect(s.X(0.8), s.t, s.r + s.PartOfWidth(0.2), s.b);
    if (m_brush.IsFilled()) {
        const LOGBRUSH brush = dc->GetCurrentBrush();
        dc->FillRgn(CRgn::Ellipse(leftEnd), brush);
        const CRgn band = CRgn::Rect(SaturatedRect(x1, s.t, s.r, s.b));
        dc->FillRgn(CRgn::Combined(band, CRgn::Ellipse(rightCut), CRgn::Combine::subtract), brush);
    }
    const CPoint topLeft = SaturatedPoint(x1, s.t), topRight = SaturatedPoint(s.r - 1, s.t);
    const CPoint bottomLeft = SaturatedPoint(x1, s.b - 1), bottomRight = SaturatedPoint(s.r - 1, s.b - 1);
    DrawLine(dc, topLeft, topRight);
    // Counter-clockwise: the concave left half of the right cut.
    DrawArc(dc, rightCut, SaturatedPoint(s.r, s.t), SaturatedPoint(s.r, s.b));
    DrawLine(dc, bottomRight, bottomLeft);
    // The convex left half of the left end.
    DrawArc(dc, leftEnd, topLeft, SaturatedPoint(x1, s.b));
}

void CSvgShapeStorage::AppendSvg(TextAppender& out, int left, int top, int right, int bottom, int depth)
{
    const ShapeBounds s(left, top, right, bottom);
    const std::int64_t x1 = s.X(0.2);
    TextRun text = AppendBandPath(out.Line(depth), { { x1, s.t }, { s.r, s.t }, { x1, s.b - 1 }, s.PartOfWidth(0.2),
                                                     s.PartOfHeight(0.5), '0' });
    text = AppendStyle(text);
    out.End(text << "/>");
}

// Actor.

void CSvgShapeActor::Layout(int left, int top, int right, int bottom)
{
    const ActorLayout a = LayOutActor(ShapeBounds(left, top, right, bottom));
    m_rcHead = SaturatedRect(a.headLeft, a.headTop, a.headRight, a.headBottom);
    for (std::size_t i = 0; i < kBodyPointCount; ++i)
        m_ptBody[i] = SaturatedPoint(a.body[i]);
}

void CSvgShapeActor::DrawShape(CDC* dc, int left, int top, int right, int bottom)
{
    Layout(left, top, right, bottom);
    dc->Ellipse(m_rcHead);
    dc->Polygon(m_ptBody.data(), static_cast<int>(kBodyPointCount));
}

void CSvgShapeActor::AppendSvg(TextAppender& out, int left, int top, int right, int bottom, int depth)
{
    const ActorLayout a = LayOutActor(ShapeBounds(left, top, right, bottom));
    // Both elements sit one tab deeper than other shapes' elements.
    TextRun head = out.Line(depth);
    head << "\t<ellipse cx='";
    head.Int((a.headLeft + a.headRight) / 2) << "' cy='";
    head.Int((a.headTop + a.headBottom) / 2) << "' rx='";
    head.Int((a.headRight - a.headLeft) / 2) << "' ry='";
    head.Int((a.headBottom - a.headTop) / 2) << "' ";
    head = AppendStyle(head);
    out.End(head << "/>");

    // The body's points are a fixed few, so the polygon is one run too.
    TextRun body = out.Line(depth);
    body << "\t<polygon points='";
    for (const Point64& p : a.body)
        body.Pair(p.x, p.y) << ' ';
    body << " ' ";
    body = AppendStyle(body);
    out.End(body << " />");
}

// The symbols stay inside their rectangles, but for the stroke of the pen
// (the document's wavy bottom stays above its bottom edge), and the offline
// storage's right end.

CRect CSvgShapeTerminator::GetPaintBounds(int x1, int y1, int x2, int y2) const
{
    return InflatedClamped(PlacedRect(x1, y1, x2, y2), PenReach(), PenReach());
}

CRect CSvgShapeDocument::GetPaintBounds(int x1, int y1, int x2, int y2) const
{
    return InflatedClamped(PlacedRect(x1, y1, x2, y2), PenReach(), PenReach());
}

CRect CSvgShapeHarddisk::GetPaintBounds(int x1, int y1, int x2, int y2) const
{
    return InflatedClamped(PlacedRect(x1, y1, x2, y2), PenReach(), PenReach());
}

CRect CSvgShapeStorage::GetPaintBounds(int x1, int y1, int x2, int y2) const
{
    // The right end's arc is cut from an ellipse reaching a fifth of the
    // width past the right edge; a flat band draws all of it.
    const CRect r = PlacedRect(x1, y1, x2, y2);
    CRect bounds = InflatedClamped(r, PenReach(), PenReach());
    bounds.right = InflatedClamped(bounds, r.Width() / 5 + 1, 0).right;
    return bounds;
}

CRect CSvgShapeActor::GetPaintBounds(int x1, int y1, int x2, int y2) const
{
    return InflatedClamped(PlacedRect(x1, y1, x2, y2), PenReach(), PenReach());
}
