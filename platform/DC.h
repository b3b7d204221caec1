#pragma once
// The drawing surface the model paints on: a device context with the
// graphics-device-interface semantics the shapes are written against.
// Coordinates are logical units (int32, one unit per pixel, y down);
// rectangles exclude their right and bottom edges; a selection returns the
// previously selected object so the caller can put it back.
//
// Implementations: a QPainter surface (platform/qt) for screen, image and
// printer; the PDF export's surface on libharu (app/picture); the tests have a recording surface of their own
// (tests/support/RecordingDC.h) that logs every call.

#include "platform/Font.h"
#include "platform/Geometry.h"
#include "platform/Handles.h"

#include <memory>
#include <string_view>
#include <vector>

// Pen styles.
enum : int { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5 };

// The widest pen a surface draws; wider ones are drawn this wide (no device
// shows more, and a damaged file must not make a stroker work on them).
inline constexpr int kMaxPenWidth = 4096;
// Text heights a surface draws, in pixels: a font of height 0 gets the
// default, a larger one is held at the most.
inline constexpr int kDefaultFontPixels = 15;
inline constexpr int kMaxFontPixels = 4096;

// Feedback (creation outlines, tracker frames, rubber bands, a connector's
// target) is painted on the view's overlay above the drawing, never into
// it: each stroke in one of these colours with a light halo around it, so
// that it shows on any background.
inline constexpr COLORREF kFeedbackColour = 0x00202020;
inline constexpr COLORREF kFeedbackAccent = 0x00C05A00; // a strong blue

struct LOGPEN {
    int style { PS_SOLID };
    int width { 1 };   // 0 with a visible style: the thinnest line the device draws
    COLORREF colour { 0 };
    friend bool operator==(const LOGPEN&, const LOGPEN&) = default;
};
inline constexpr LOGPEN kNullPen { PS_NULL, 0, 0 };

struct LOGBRUSH {
    bool hollow { false }; // the stock null brush: no fill
    COLORREF colour { 0x00FFFFFF };
    friend bool operator==(const LOGBRUSH&, const LOGBRUSH&) = default;
};
inline constexpr LOGBRUSH kNullBrush { true, 0 };

// Raster operations (the binary ROP2 codes).
enum : int { R2_NOT = 6, R2_XORPEN = 7, R2_NOTXORPEN = 10, R2_COPYPEN = 13 };
// Background modes.
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
// Text alignment flags (top alignment is 0).
enum : unsigned { TA_LEFT = 0, TA_TOP = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_BOTTOM = 8, TA_BASELINE = 24 };
// Arc directions.
enum : int { AD_COUNTERCLOCKWISE = 1, AD_CLOCKWISE = 2 };

struct TEXTMETRIC {
    int tmHeight { 0 };
    int tmAscent { 0 };
    int tmDescent { 0 };
    int tmInternalLeading { 0 };
    int tmExternalLeading { 0 };
    int tmAveCharWidth { 0 };
};

// A region: rectangles, ellipses and polygons combined by set operations.
// A plain value; a surface fills it with a brush.
class CRgn {
public:
    enum class Kind { empty, rect, ellipse, polygon, combined };
    enum class Combine { unite, intersect, subtract, exclusiveOr };

    static CRgn Rect(const CRect& r);
    static CRgn Ellipse(const CRect& r);
    static CRgn Polygon(std::vector<CPoint> points);
    static CRgn Combined(const CRgn& a, const CRgn& b, Combine op);

    Kind GetKind() const { return m_kind; }
    const CRect& GetRect() const { return m_rect; }
    const std::vector<CPoint>& GetPoints() const { return m_points; }
    Combine GetCombine() const { return m_combine; }
    const CRgn& First() const { return *m_first; }
    const CRgn& Second() const { return *m_second; }
    // Whether a point lies inside, by the edge rule of rectangles.
    bool PtInRegion(CPoint p) const;

private:
    Kind m_kind { Kind::empty };
    CRect m_rect;
    std::vector<CPoint> m_points;
    Combine m_combine { Combine::unite };
    std::shared_ptr<const CRgn> m_first;
    std::shared_ptr<const CRgn> m_second;
};

class CDC {
public:
    virtual ~CDC() = default;

    // Selection of drawing objects; each returns the one selected before.
    virtual LOGPEN SelectPen(const LOGPEN& pen) = 0;
    virtual LOGBRUSH SelectBrush(const LOGBRUSH& brush) = 0;
    virtual LOGFONT SelectFont(const LOGFONT& font) = 0;
    virtual LOGPEN GetCurrentPen() const = 0;
    virtual LOGBRUSH GetCurrentBrush() const = 0;

    // State; each setter returns the previous value.
    virtual int SetROP2(int mode) = 0;
    virtual COLORREF SetTextColor(COLORREF colour) = 0;
    virtual COLORREF SetBkColor(COLORREF colour) = 0;
    virtual int SetBkMode(int mode) = 0;
    virtual unsigned SetTextAlign(unsigned flags) = 0;
    virtual int SetArcDirection(int direction) = 0;
    // Saves pen, brush, font, colours, modes, alignment, arc direction,
    // justification, the current position and the viewport origin; SaveDC
    // returns the save's index (1, 2, ...). RestoreDC(-1) restores the
    // latest save, RestoreDC(index) that save, dropping the later ones.
    virtual int SaveDC() = 0;
    virtual bool RestoreDC(int saved) = 0;

    // Lines and shapes, drawn with the selected pen and (closed shapes)
    // filled with the selected brush.
    virtual CPoint MoveTo(int x, int y) = 0;
    virtual bool LineTo(int x, int y) = 0;
    virtual bool Rectangle(int l, int t, int r, int b) = 0;
    virtual bool RoundRect(int l, int t, int r, int b, int ellipseWidth, int ellipseHeight) = 0;
    virtual bool Ellipse(int l, int t, int r, int b) = 0;
    virtual bool Polygon(const CPoint* points, int count) = 0;
    virtual bool Polyline(const CPoint* points, int count) = 0;
    // Cubic Bézier curves: 1 + 3n points; PolyBezierTo starts at the
    // current position and takes 3n points.
    virtual bool PolyBezier(const CPoint* points, int count) = 0;
    virtual bool PolyBezierTo(const CPoint* points, int count) = 0;
    // Elliptic arcs over the bounding rectangle, from the radial through
    // (x3, y3) to the radial through (x4, y4), in the current arc direction.
    virtual bool Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4) = 0;
    // As Arc, but first a line from the current position to the arc's start,
    // and the current position moves to the arc's end.
    virtual bool ArcTo(int l, int t, int r, int b, int x3, int y3, int x4, int y4) = 0;
    // Arc closed by its chord, filled.
    virtual bool Chord(int l, int t, int r, int b, int x3, int y3, int x4, int y4) = 0;

    // Paths: between BeginPath and EndPath the calls above record a path
    // instead of drawing. StrokePath, FillPath and StrokeAndFillPath use the
    // path up; the two that fill close its open figures first.
    virtual bool BeginPath() = 0;
    virtual bool EndPath() = 0;
    virtual bool CloseFigure() = 0;
    virtual bool StrokePath() = 0;
    virtual bool FillPath() = 0;
    virtual bool StrokeAndFillPath() = 0;

    // A tracker's handle at drawing point (x, y), placed beside it along
    // each axis, in the selected pen and brush: a square (or a circle)
    // kHandlePixels wide. This surface draws it that many units wide; a
    // surface that shows units at another scale draws it in its pixels.
    virtual void DrawHandle(double x, double y, HandlePlace placeX, HandlePlace placeY, bool round);

    // Areas.
    virtual bool FillRgn(const CRgn& region, const LOGBRUSH& brush) = 0;
    virtual void FillSolidRect(const CRect& r, COLORREF colour) = 0;

    // Text, in the selected font (UTF-8). TextOut places it by the text
    // alignment and spreads the justification extra over the breaks (the
    // blanks); GetTextExtent measures without that extra.
    virtual bool TextOut(int x, int y, std::string_view text) = 0;
    virtual bool SetTextJustification(int extra, int breakCount) = 0;
    virtual CSize GetTextExtent(std::string_view text) const = 0;
    virtual TEXTMETRIC GetTextMetrics() const = 0;

    // Logical and device coordinates (the view's scroll origin).
    virtual CPoint SetViewportOrg(int x, int y) = 0;
    virtual CPoint GetViewportOrg() const = 0;
    void LPtoDP(CPoint& p) const { const CPoint o = GetViewportOrg(); p.x += o.x; p.y += o.y; }
    void DPtoLP(CPoint& p) const { const CPoint o = GetViewportOrg(); p.x -= o.x; p.y -= o.y; }
    void LPtoDP(CRect& r) const { const CPoint o = GetViewportOrg(); r.OffsetRect(o.x, o.y); }
    void DPtoLP(CRect& r) const { const CPoint o = GetViewportOrg(); r.OffsetRect(-o.x, -o.y); }

    // Convenience overloads.
    CPoint MoveTo(CPoint p) { return MoveTo(p.x, p.y); }
    bool LineTo(CPoint p) { return LineTo(p.x, p.y); }
    bool Rectangle(const CRect& r) { return Rectangle(r.left, r.top, r.right, r.bottom); }
    bool Ellipse(const CRect& r) { return Ellipse(r.left, r.top, r.right, r.bottom); }
};
