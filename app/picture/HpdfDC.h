#pragma once
// The drawing surface of the PDF export: each drawing call becomes the PDF
// operators of a libharu page, shapes as paths and texts as text in the
// embedded TrueType fonts (PdfFonts.h).
//
// It draws what the Qt surface draws for a smoothed picture: outlines
// through the pixel centres (figures over (l, t, r, b) run through their
// first and last pixels), fills within them, regions and solid rectangles
// over whole pixels; the thinnest pens as the device's thinnest lines
// with GDI's cosmetic dash patterns, every wider styled pen dashed as the
// SVG is, with square-cut dashes and mitred joins, wide solid pens with
// round ends and joins. Raster operations have no meaning on paper: every
// figure is painted over what is there, as the Qt surface does on vector
// devices.
//
// The state and text queries are answered by a measuring surface with the
// real fonts that follows every state call, so that texts are laid out as
// on the screen and in the SVG; texts are placed by its metrics.

#include "platform/DC.h"

#include <hpdf.h>

#include <QFont>

#include <memory>
#include <span>
#include <string>
#include <vector>

class CHpdfContent;
class CPdfFonts;
class QPainterPath;

class CHpdfDC : public CDC {
public:
    // Draws on page through content; logical (0, 0) lands on the page at
    // (offsetX, offsetY) in units; the page's own transformation (units to
    // points, y down) is set by the caller. measurer: owned.
    // pageWidth and pageHeight: the page's size in units.
    CHpdfDC(HPDF_Page page, CHpdfContent& content, CPdfFonts& fonts, std::unique_ptr<CDC> measurer, double offsetX,
            double offsetY, double pageWidth, double pageHeight);
    ~CHpdfDC() override;
    CHpdfDC(const CHpdfDC&) = delete;
    CHpdfDC& operator=(const CHpdfDC&) = delete;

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

    bool TextOut(int x, int y, std::string_view text) override;
    bool SetTextJustification(int extra, int breakCount) override;
    CSize GetTextExtent(std::string_view text) const override;
    TEXTMETRIC GetTextMetrics() const override;

    CPoint SetViewportOrg(int x, int y) override;
    CPoint GetViewportOrg() const override { return m_state.viewportOrg; }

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

    // A figure in page units: moves, lines, cubic curves (three points
    // each) and closes.
    struct Path {
        enum class Op : unsigned char { move, line, cubic, close, rect };
        std::vector<Op> ops;
        // Two numbers per point: one point for move and line, three for cubic;
        // a rectangle is its corner, width and height.
        std::vector<double> xy;
        void Clear() { ops.clear(), xy.clear(); }
        bool Empty() const { return ops.empty(); }
        void MoveTo(double x, double y);
        void LineTo(double x, double y);
        void CubicTo(double x1, double y1, double x2, double y2, double x3, double y3);
        void Close() { ops.push_back(Op::close); }
        void Rect(double x, double y, double w, double h);
        void Append(const Path& other);
    };
    // The stroke's and fill's settings as the page has them now, so that
    // each is written only when it changes.
    struct PageState {
        COLORREF fill { 0xFFFFFFFF };
        COLORREF stroke { 0xFFFFFFFF };
        double width { -1 };
        int cap { -1 };
        int join { -1 };
        int dashStyle { -1 };
        bool dashCosmetic { false };
    };

    // A logical point as the figure's pixel centre on the page.
    double X(double x) const { return x + m_originX + 0.5; }
    double Y(double y) const { return y + m_originY + 0.5; }
    // A logical point as a pixel's corner on the page (areas).
    double AreaX(double x) const { return x + m_originX; }
    double AreaY(double y) const { return y + m_originY; }

    void AddRect(Path& path, double l, double t, double r, double b) const;
    void AddEllipse(Path& path, double l, double t, double r, double b) const;
    // The arc of the ellipse in box (page units) from angle start through
    // sweep (degrees, counter-clockwise as seen); with a line to its start
    // when the path has a current point, else a move.
    void AddArc(Path& path, double l, double t, double r, double b, double start, double sweep, bool join) const;
    struct ArcGeometry {
        double l, t, r, b;
        double start { 0 };
        double sweep { 0 };
        CPoint end;
    };
    ArcGeometry MakeArc(int l, int t, int r, int b, int x3, int y3, int x4, int y4) const;

    // Adds the figure to the path being recorded, or paints it now.
    bool AddOrDraw(Paint paint);
    void DrawFigure(const Path& path, Paint paint);
    // Paints the path recorded by BeginPath .. EndPath and forgets it.
    bool PaintRecordedPath(Paint paint);
    void WritePath(const Path& path);
    void WriteQtPath(const QPainterPath& path, double dx, double dy);
    void SetFill(COLORREF colour);
    void SetStroke(const LOGPEN& pen);
    void WriteColour(COLORREF colour, const char* op);
    void EnsureFigureStarted();

    static std::span<const double> Dashes(int style, bool cosmetic);
    void WriteDash(std::span<const double> lengths, double phase);
    // A dashed outline that runs far beyond the page (a damaged file's
    // figure) is written as its pieces over the page only, each dashed from
    // where it starts: a reader would otherwise dash millions of units that
    // never show.
    bool ReachesFarBeyondPage(const Path& path) const;
    void WriteDashedOnPage(const Path& path);

    // Regions: filled as paths, combined ones by clipping where PDF's
    // clipping can say it, otherwise from their computed outline.
    void FillRegion(const CRgn& region);
    void ClipTo(const CRgn& region);
    void ClipOutside(const CRgn& region);
    void WriteRegionShape(const CRgn& region);
    static bool Fillable(const CRgn& region);
    static bool Clippable(const CRgn& region);
    static bool ClippableOutside(const CRgn& region);
    void SaveGraphics();
    void RestoreGraphics();

    // The Qt font of the selected one, made once per selection.
    const QFont& SelectedQFont();
    // Texts of the selected font, each from its own left end on a baseline
    // (page units), in one text object.
    struct TextRun {
        double left;
        std::string utf8;
    };
    void WriteTexts(const std::vector<TextRun>& runs, double baseline, int pixelSize);
    // The selected font's underline and strike-out over a text's width.
    void WriteDecorations(const QFont& qfont, double left, double baseline, double width);
    Path ClosedFigures(const Path& path) const;

    HPDF_Page m_page;
    CHpdfContent& m_content;
    CPdfFonts& m_fonts;
    std::unique_ptr<CDC> m_measurer;
    double m_offsetX;
    double m_offsetY;
    double m_pageWidth;
    double m_pageHeight;
    // The viewport origin and the page offset together.
    double m_originX { 0 };
    double m_originY { 0 };
    State m_state;
    std::vector<State> m_saved;
    PageState m_pageState;
    std::vector<PageState> m_pageStates;
    Path m_figure;
    Path m_path;
    bool m_inPath { false };
    bool m_figureOpen { false };
    bool m_pathReady { false };
    bool m_qfontValid { false };
    QFont m_qfont;

    void UpdateOrigin();
};
