#pragma once
// A drawing surface that records what the model draws, to be played back
// on other surfaces, each over a part of the picture, on several threads at
// once. Drawing a model is not safe from two threads (shapes lay themselves
// out while they draw), but a recording is plain data.
//
// Each drawing call is stored with the device area it can paint (its
// points, grown for the pen; texts measured), so that playback over a band
// of the picture skips what lies outside it. A figure built in a path
// bracket is kept or skipped whole. The state the model reads back (the
// selections, modes, viewport origin, text metrics) comes from a measuring
// surface with the real fonts, which follows every state call.

#include "platform/DC.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDrawingRecorder : public CDC {
public:
    // measurer: answers the state and text queries; owned.
    explicit CDrawingRecorder(std::unique_ptr<CDC> measurer);
    ~CDrawingRecorder() override;

    // Plays every call that can paint inside band (device pixels) on dc.
    // With a window of calls [from, to), only the painting calls inside it
    // paint; every state call is played, so that each call in the window
    // finds the state it was recorded in.
    void Replay(CDC& dc, const CRect& band, std::size_t from = 0, std::size_t to = SIZE_MAX) const;
    // The calls recorded so far: a window's bound.
    std::size_t CallCount() const { return m_commands.size(); }

    using CDC::Ellipse;
    using CDC::LineTo;
    using CDC::MoveTo;
    using CDC::Rectangle;

    LOGPEN SelectPen(const LOGPEN& pen) override;
    LOGBRUSH SelectBrush(const LOGBRUSH& brush) override;
    LOGFONT SelectFont(const LOGFONT& font) override;
    LOGPEN GetCurrentPen() const override;
    LOGBRUSH GetCurrentBrush() const override;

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
    CPoint GetViewportOrg() const override;

private:
    enum class Op : std::uint8_t {
        selectPen, selectBrush, selectFont, setRop2, setTextColor, setBkColor, setBkMode, setTextAlign,
        setArcDirection, saveDC, restoreDC, moveTo, lineTo, rectangle, roundRect, ellipse, polygon, polyline,
        polyBezier, polyBezierTo, arc, arcTo, chord, beginPath, endPath, closeFigure, strokePath, fillPath,
        strokeAndFillPath, fillRgn, fillSolidRect, textOut, setTextJustification, setViewportOrg,
    };
    struct Command {
        Op op { Op::saveDC };
        std::uint32_t first { 0 }; // its arguments in m_args
        std::uint32_t count { 0 };
        // Where it can paint (device pixels), for calls that paint; calls
        // that change state only are always played.
        bool paints { false };
        CRect area;
        // A path bracket's BeginPath: the index of the call that ends it.
        std::uint32_t skipTo { 0 };
    };

    // A call that changes state only.
    void Record(Op op, std::initializer_list<int> args);
    // A call that paints inside area.
    void RecordPainting(Op op, std::initializer_list<int> args, const CRect& area);
    void RecordPoints(Op op, const CPoint* points, int count, const CRect& area);
    // The device area of a figure over these logical points, grown for the
    // selected pen.
    CRect FigureArea(const CPoint* points, int count) const;
    CRect FigureArea(int l, int t, int r, int b) const;
    CRect DeviceArea(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, std::int64_t margin) const;
    void Place(Command& c, const CRect& area);
    CPoint CurrentPosition() const;
    static bool ChangesStateOnly(Op op);
    void Play(CDC& dc, const Command& c) const;
    void Skip(CDC& dc, const Command& c) const;

    std::unique_ptr<CDC> m_measurer;
    std::vector<Command> m_commands;
    std::vector<int> m_args;
    std::vector<LOGFONT> m_fonts;
    std::vector<CRgn> m_regions;
    std::vector<std::string> m_texts;
    bool m_inPath { false };
    std::size_t m_pathStart { 0 };
    CRect m_pathArea;
};
