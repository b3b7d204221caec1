#pragma once
// Straight lines: the line element, whose two points are the line's start
// and end (not the corners of a rectangle), and the line shape, which draws
// the segment with its arrow heads and writes its SVG text. Connectors are
// lines too and share all of this.

#include "model/SvgElement.h"
#include "model/SvgShape.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// Which ends carry a head: bit value 1 the end (second point), 2 the start.
enum ArrowMode : int { arrowNone = 0, arrowAtEnd = 1, arrowAtStart = 2, arrowBoth = 3 };

// The form of a head. Any other value draws and writes no head.
enum ArrowStyle : int { arrowBlock = 0, arrowBlades = 1, arrowHead = 2, arrowDiamond = 3, arrowCrowsFoot = 4 };

// The geometry of one arrow head: tip at (x2, y2) on a shaft coming from
// (x1, y1). P0 to P3 are the tip, the first barb, the point on the shaft
// and the second barb (the crow's foot starts its strokes on the shaft).
class CSvgArrowHead {
public:
    void Compute(int x1, int y1, int x2, int y2, int style);
    // Draws with the pen and brush selected in dc.
    void Draw(CDC* dc, int x1, int y1, int x2, int y2, int style);
    void AppendSvg(TextAppender& out, int x1, int y1, int x2, int y2, int style, int depth);
    std::string GetSvg(int x1, int y1, int x2, int y2, int style, int depth);

    const std::array<CPoint, 4>& GetPoints() const { return m_pt; }

private:
    std::array<CPoint, 4> m_pt { };
};

class CSvgShapeLine : public CSvgShape {
    DECLARE_SERIAL(CSvgShapeLine)
public:
    // Heads are filled black until the user changes the fill.
    CSvgShapeLine();

    void Store(CArchive& ar) const override;
    void Load(CArchive& ar) override;
    bool Accept(CSvgShapeVisitor& visitor) override;
    // Writing a start head also takes the start arrow style (a stored
    // field), so a drawing saved afterwards stores it.
    void AppendSvg(TextAppender& out, int x1, int y1, int x2, int y2, int depth) override;
    void DrawShape(CDC* dc, int x1, int y1, int x2, int y2) override;
    // The segment's box, the pen, and the heads' reach from the ends.
    CRect GetPaintBounds(int x1, int y1, int x2, int y2) const override;
    // A long line as a chain of boxes along it, the heads' reach at the
    // ends.
    void ForEachPaintArea(int x1, int y1, int x2, int y2, const std::function<void(const CRect&)>& take) const override;

    int GetArrowMode() const { return m_nArrowMode; }
    void SetArrowMode(int mode) { m_nArrowMode = mode; }
    int GetArrowStyle() const { return m_nArrowStyle; }
    void SetArrowStyle(int style) { m_nArrowStyle = style; }
    int GetStartArrowStyle() const { return m_nStartArrowStyle; }
    // Copies the arrow style into the start arrow style and returns it.
    int TakeStartArrowStyle();
    // The heads, with a solid pen of width 1 in the line's colour, whatever
    // the line's own width and dash style.
    void DrawArrows(CDC* dc, int x1, int y1, int x2, int y2);

private:
    std::int32_t m_nArrowMode { arrowNone };
    std::int32_t m_nArrowStyle { arrowBlock };
    std::int32_t m_nStartArrowStyle { arrowBlock };
};

class CSvgLine : public CSvgElement {
    DECLARE_SERIAL(CSvgLine)
public:
    void Store(CArchive& ar) const override;
    void Load(CArchive& ar) override;
    bool Accept(CSvgElementVisitor& visitor) override;
    std::unique_ptr<CSvgElement> Clone() const override;
    // The end with the larger y (the first point when equal) moves.
    void SetHeight(int h) override;
    // The end with the larger x (the first point when equal) moves.
    void SetWidth(int w) override;
    // Moves the second point.
    void MoveEndBy(int dx, int dy) override;
    // Moves both points.
    void MoveBy(int dx, int dy) override;
    // The bounds of the two points, 25 units more on every side.
    CRect GetTrackerRect() const override;
    // The line tracker's cursor for the point.
    std::optional<CursorShape> GetTrackerCursor(int x, int y) const override;
    // The line tracker's handles and dotted line.
    void DrawTracker(CDC* dc) const override;
    // Inside the tracker rectangle and on the line by the line tracker's
    // rule.
    bool HitTest(int x, int y) const override;
};
