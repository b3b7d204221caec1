#pragma once
// A drawing surface that draws nothing: it logs one text line per call, so
// tests can see exactly what a shape asked of the surface, and keeps the
// real state (selections, modes, current position, viewport origin, the
// SaveDC stack) so save/restore logic is observable. Text is measured with
// fixed metrics, independent of the installed fonts.
//
// Line format (colours as #RRGGBB, numbers in decimal; the only spaces are
// the ones between the points of a point list):
//   SelectPen(style,width,#RRGGBB)
//   SelectBrush(#RRGGBB)            SelectBrush(null)   (hollow)
//   SelectFont("face",height,weight,italic,underline,strikeOut)
//   SetROP2(mode)  SetTextColor(#RRGGBB)  SetBkColor(#RRGGBB)  SetBkMode(mode)
//   SetTextAlign(flags)  SetArcDirection(direction)
//   SaveDC()  RestoreDC(saved)
//   MoveTo(x,y)  LineTo(x,y)
//   Rectangle(l,t,r,b)  RoundRect(l,t,r,b,w,h)  Ellipse(l,t,r,b)
//   Polygon(x,y x,y ...)  Polyline(...)  PolyBezier(...)  PolyBezierTo(...)
//   Arc(l,t,r,b,x3,y3,x4,y4)  ArcTo(...)  Chord(...)
//   BeginPath()  EndPath()  CloseFigure()  StrokePath()  FillPath()  StrokeAndFillPath()
//   FillRgn(region,brush)  with region one of Rect(l,t,r,b), Ellipse(l,t,r,b),
//       Polygon(x,y x,y ...), Empty(), Unite(a,b), Intersect(a,b),
//       Subtract(a,b), Xor(a,b); brush as in SelectBrush: #RRGGBB or null
//   FillSolidRect(l,t,r,b,#RRGGBB)
//   TextOut(x,y,"text")   (the UTF-8 text; " and \ escaped with \)
//   SetTextJustification(extra,breakCount)
//   SetViewportOrg(x,y)
// The queries (GetCurrentPen, GetTextExtent, GetTextMetrics, ...) are not
// logged.

#include "platform/DC.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct RecordingTextMetrics {
    int charWidth { 7 }; // every character advances the same
    int tmHeight { 15 };
    int tmAscent { 12 };
    int tmDescent { 3 };
    int tmExternalLeading { 0 };
};

class CRecordingDC : public CDC {
public:
    CRecordingDC() = default;
    explicit CRecordingDC(const RecordingTextMetrics& metrics) : m_metrics(metrics) { }

    // The log.
    const std::vector<std::string>& Calls() const { return m_calls; }
    void Clear() { m_calls.clear(); }
    // Lines beginning with prefix, e.g. "TextOut(" or "SelectPen(0,1,".
    std::size_t CountCalls(std::string_view prefix) const;
    // The index of the first line at or after from beginning with prefix, or
    // npos.
    std::size_t FindCall(std::string_view prefix, std::size_t from = 0) const;
    std::vector<std::string> CallsWithPrefix(std::string_view prefix) const;
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // The state, for tests.
    const LOGFONT& GetCurrentFont() const { return m_state.font; }
    int GetROP2() const { return m_state.rop; }
    COLORREF GetTextColor() const { return m_state.textColour; }
    COLORREF GetBkColor() const { return m_state.bkColour; }
    int GetBkMode() const { return m_state.bkMode; }
    unsigned GetTextAlign() const { return m_state.textAlign; }
    int GetArcDirection() const { return m_state.arcDirection; }
    CPoint GetCurrentPosition() const { return m_state.position; }
    int GetJustificationExtra() const { return m_state.justifyExtra; }
    int GetJustificationBreaks() const { return m_state.justifyBreaks; }
    bool IsInPath() const { return m_inPath; }
    std::size_t GetSaveDepth() const { return m_saved.size(); }
    const RecordingTextMetrics& GetFixedMetrics() const { return m_metrics; }
    void SetFixedMetrics(const RecordingTextMetrics& metrics) { m_metrics = metrics; }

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

    // The text forms used in the log, for building expected lines.
    static std::string ColourText(COLORREF colour);
    static std::string BrushText(const LOGBRUSH& brush);
    static std::string RegionText(const CRgn& region);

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

    void Log(std::string line) { m_calls.push_back(std::move(line)); }
    void LogPoints(const char* name, const CPoint* points, int count);
    void LogArc(const char* name, int l, int t, int r, int b, int x3, int y3, int x4, int y4);

    RecordingTextMetrics m_metrics;
    State m_state;
    std::vector<State> m_saved;
    bool m_inPath { false };
    std::vector<std::string> m_calls;
};

// Makes CreateMeasuringDC measure with a recording surface of the fixed
// metrics: the tests' stand-in for the fonts, installed by their main.
void InstallRecordingMeasuringDC();
