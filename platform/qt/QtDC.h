#pragma once
// The drawing surface on a QPainter: screen back-buffers, images, printers
// and PDF. It keeps the device-context state itself (selections, modes,
// current position, the SaveDC stack) and turns each call into QPainter
// drawing with the pixel rules of the graphics device interface:
// rectangles and ellipses leave out their right and bottom edges, a
// 1-unit outline of Rectangle(l, t, r, b) covers x = l..r-1, y = t..b-1,
// shapes are drawn without antialiasing, text with it. A surface made
// smooth draws the same figures antialiased, outlines centred on the same
// pixels (pictures for other programs).
//
// The painter may already be scaled (printers, a zoomed view), or paint on
// a device of more than one pixel per unit (a screen's device-pixel ratio);
// logical units are then scaled with it, shapes are drawn at the device's
// resolution and the thinnest lines are one logical unit wide. Raster
// operations other than copy only take effect on devices that support
// them (QImage).
//
// In feedback mode (the view's overlay) every stroke is drawn as a light
// halo with a thin line in the pen's colour and dash style on it, one
// device pixel wide and smoothed, whatever the scale; nothing is filled.

#include "platform/DC.h"
#include "platform/qt/QtPixelRuns.h"

#include <QFont>
#include <QPainterPath>
#include <QTransform>

#include <optional>
#include <vector>

class QPainter;

class CQtDC : public CDC {
public:
    enum class Edges { pixelExact, smooth };
    explicit CQtDC(QPainter& painter, Edges edges = Edges::pixelExact);
    ~CQtDC() override;
    CQtDC(const CQtDC&) = delete;
    CQtDC& operator=(const CQtDC&) = delete;

    using CDC::Ellipse;
    using CDC::LineTo;
    using CDC::MoveTo;
    using CDC::Rectangle;

    LOGPEN SelectPen(const LOGPEN& pen) override;
    LOGBRUSH SelectBrush(const LOGBRUSH& brush) override;
    LOGFONT SelectFont(const LOGFONT& font) override;
    LOGPEN GetCurrentPen() const override { return m_state.pen; }
    LOGBRUSH GetCurrentBrush() const override { return m_state.brush; }

    int SetROP2(int mode) override;
    COLORREF SetTextColor(COLORREF colour) override;
    COLORREF SetBkColor(COLORREF colour) override;
    int SetBkMode(int mode) override;
    unsigned SetTextAlign(unsigned flags) override;
    int SetArcDirection(int direction) override;
    int SaveDC() override;
    bool RestoreDC(int saved) override;

    CPoint MoveTo(int x, int y) override;
    bool LineTo(int x, int y) override;
    bool Rectangle(int l, int t, int r, int b) override;
    bool RoundRect(int l, int t, int r, int b, int ellipseWidth, int ellipseHeight) override;
    bool Ellipse(int l, int t, int r, int b) override;
    bool Polygon(const CPoint* points, int count) override;
    bool Polyline(const CPoint* points, int count) override;
    bool PolyBezier(const CPoint* points, int count) override;
    bool PolyBezierTo(const CPoint* points, int count) override;
    bool Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4) override;
    bool ArcTo(int l, int t, int r, int b, int x3, int y3, int x4, int y4) override;
    bool Chord(int l, int t, int r, int b, int x3, int y3, int x4, int y4) override;

    bool BeginPath() override;
    bool EndPath() override;
    bool CloseFigure() override;
    bool StrokePath() override;
    bool FillPath() override;
    bool StrokeAndFillPath() override;

    bool FillRgn(const CRgn& region, const LOGBRUSH& brush) override;
    void FillSolidRect(const CRect& r, COLORREF colour) override;
    // In the painter's pixels (device independent): the same size at every
    // zoom, on whole pixels.
    void DrawHandle(double x, double y, HandlePlace placeX, HandlePlace placeY, bool round) override;

    bool TextOut(int x, int y, std::string_view text) override;
    bool SetTextJustification(int extra, int breakCount) override;
    CSize GetTextExtent(std::string_view text) const override;
    TEXTMETRIC GetTextMetrics() const override;
    // The font texts are measured and drawn in now.
    const LOGFONT& GetSelectedFont() const { return m_state.font; }

    CPoint SetViewportOrg(int x, int y) override;
    CPoint GetViewportOrg() const override { return m_state.viewportOrg; }

    // The Qt font a LOGFONT stands for (family, pixel size, weight, style).
    static QFont ToQFont(const LOGFONT& font);

    // Feedback mode, see above.
    void SetFeedbackMode(bool on) { m_bFeedback = on; }
    // The parts of the surface that will be kept (logical units; the
    // painter is clipped to them): the thinnest lines are worked out only
    // there. Empty: everywhere.
    void SetPaintedParts(std::vector<QRect> parts) { m_paintedParts = std::move(parts); }
    // A screen view zoomed in: the thinnest lines are one unit wide, as on a
    // screen of more pixels per unit, so that outlines grow with the zoom.
    void SetZoomedIn(bool on) { m_thinIsUnitWide = m_thinIsUnitWide || on; }

private:
    struct State {
        LOGPEN pen { };
        LOGBRUSH brush { };
        LOGFONT font { };
        int rop { R2_COPYPEN };
        COLORREF textColour { 0 };
        COLORREF bkColour { 0x00FFFFFF };
        int bkMode { OPAQUE };
        unsigned textAlign { TA_LEFT };
        int arcDirection { AD_COUNTERCLOCKWISE };
        int justifyExtra { 0 };
        int justifyBreaks { 0 };
        CPoint position { };
        CPoint viewportOrg { };
    };
    enum class Paint { stroke, fill, strokeAndFill };

    // Geometry of a figure as drawn (outlines run through pixel centres).
    struct ArcGeometry {
        QRectF box;
        qreal startAngle { 0 };
        qreal sweep { 0 };
        CPoint end;
    };
    ArcGeometry MakeArc(int l, int t, int r, int b, int x3, int y3, int x4, int y4) const;

    QRect VisiblePixels() const;
    void ApplyTransform();
    void ApplyRasterOp(int rop);
    void DrawFigure(const QPainterPath& path, Paint paint);
    void DrawFeedbackStroke(const QPainterPath& path);
    // Adds a closed figure to the path being recorded, or draws it.
    bool AddOrDrawFigure(const QPainterPath& path, Paint paint);
    // Paints the path recorded by BeginPath .. EndPath and forgets it.
    bool PaintRecordedPath(Paint paint);
    // Inside a path bracket, the figure being built needs a start point.
    void EnsureFigureStarted();
    void ResetFont();
    const QFont& QtFont() const;

    QPainter& m_painter;
    QTransform m_baseTransform;
    bool m_rasterOps { false };
    bool m_unitIsPixel { true }; // the painter does not scale
    bool m_pixelExact { true };  // ... and paints pixels: thin lines are ours
    bool m_thinIsUnitWide { false }; // more than one device pixel per unit
    qreal m_deviceScale { 1 };   // device pixels per logical unit
    bool m_bFeedback { false };
    std::vector<QRect> m_paintedParts;
    CPixelRunWriter m_runWriter;
    bool m_smooth { false };      // antialiased figures
    State m_state;
    std::vector<State> m_saved;
    // The selected font as Qt's, made at its first use.
    mutable std::optional<QFont> m_qfont;

    bool m_inPath { false };
    bool m_figureOpen { false };
    bool m_pathReady { false };
    QPainterPath m_path;
};

// Makes CreateMeasuringDC (platform/MeasuringDC.h) measure with the real
// fonts, on a small offscreen image. Call once a QGuiApplication exists.
void InstallQtMeasuringDC();
