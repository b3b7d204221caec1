#pragma once
// The base of every painter of an item. A shape never stores where it is:
// its element passes the two corner points on every call, and the shape
// paints or writes itself inside the rectangle they span, after mapping it
// through its relative position (where it sits inside a group).

#include "model/kvBrush.h"
#include "model/kvPen.h"
#include "model/BlockPool.h"
#include "model/kvPoint.h"
#include "platform/DC.h"
#include "platform/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CSvgElement;
class CSvgShape;
class CSvgShapeGroup;
class CSvgShapePolygon;
class CSvgShapeRect;
class CSvgShapeLine;
class CSvgShapeText;

class CSvgShapeVisitor {
public:
    virtual ~CSvgShapeVisitor() = default;
    virtual bool VisitGroup(CSvgShapeGroup* shape) = 0;
    // Also used for arcs (curves) and chords.
    virtual bool VisitPolygon(CSvgShapePolygon* shape) = 0;
    virtual bool VisitRect(CSvgShapeRect* shape) = 0;
    virtual bool VisitLine(CSvgShapeLine* shape) = 0;
    virtual bool VisitText(CSvgShapeText* shape) = 0;
    virtual bool VisitShape(CSvgShape* shape) = 0;
};

// The four fractions of a shape's own rectangle inside the rectangle given.
struct RelativePosition {
    double x0 { 0.0 };
    double x1 { 1.0 };
    double y0 { 0.0 };
    double y1 { 1.0 };
    friend bool operator==(const RelativePosition&, const RelativePosition&) = default;
};

class CSvgShape : public CObject, public CPooledObject {
    DECLARE_SERIAL(CSvgShape)
public:
    CSvgShape();
    ~CSvgShape() override;

    void Store(CArchive& ar) const override;
    // The owner is the archive's current element (the one being read).
    void Load(CArchive& ar) override;
    virtual void SetRelativePosition(const CRect& outer, const CRect& inner);
    virtual void SetBrushStyle(const kvBrush& brush);
    virtual void SetPenStyle(const kvPen& pen);
    virtual bool Accept(CSvgShapeVisitor& visitor);
    virtual CSvgShapeText* GetText();
    virtual const CSvgShapeText* GetText() const;
    virtual bool HasText() const;
    // The pen and brush are part of the shape (a group answers with its
    // first member's).
    virtual const kvPen* GetPen() const { return &m_pen; }
    virtual kvPen* GetPen() { return &m_pen; }
    // Replaces the pen and hands the previous one back to the caller.
    virtual std::unique_ptr<kvPen> SetPen(std::unique_ptr<kvPen> pen);
    virtual const kvBrush* GetBrush() const { return &m_brush; }
    virtual kvBrush* GetBrush() { return &m_brush; }
    virtual std::unique_ptr<kvBrush> SetBrush(std::unique_ptr<kvBrush> brush);
    // Appends the SVG text of the shape placed in (x1, y1)-(x2, y2), each
    // line indented by depth tabs.
    virtual void AppendSvg(TextAppender& out, int x1, int y1, int x2, int y2, int depth);
    virtual void Draw(CDC* dc, int x1, int y1, int x2, int y2);
    // Paints the shape with whatever pen and brush the surface holds.
    virtual void DrawOutline(CDC* dc, int x1, int y1, int x2, int y2);
    virtual void ResetRelativePosition();
    virtual void ApplyRelativePosition(CPoint& p1, CPoint& p2);
    virtual void DrawShape(CDC* dc, int x1, int y1, int x2, int y2);
    // A rectangle holding every pixel Draw (x1, y1, x2, y2) paints, for the
    // shape placed in those bounds. Without a way of its own to know, a
    // shape is taken to reach up to half its size beyond its rectangle.
    virtual CRect GetPaintBounds(int x1, int y1, int x2, int y2) const;
    // Rectangles that together hold every pixel Draw paints: for most
    // shapes their paint bounds, for a long line a chain of small ones
    // along it, so that a change reports the area it touches and not the
    // box around a diagonal.
    virtual void ForEachPaintArea(int x1, int y1, int x2, int y2, const std::function<void(const CRect&)>& take) const;

    std::string GetSvg(int x1, int y1, int x2, int y2, int depth);
    void AppendSvgPlaced(TextAppender& out, int x1, int y1, int x2, int y2, int depth);
    std::string GetSvgPlaced(int x1, int y1, int x2, int y2, int depth);

    CSvgElement* GetOwner() const { return m_pOwner; }
    void SetOwner(CSvgElement* owner) { m_pOwner = owner; }
    const RelativePosition& GetRelativePosition() const { return m_rel; }
    void SetRelativeFractions(const RelativePosition& rel) { m_rel = rel; }

    std::vector<CPoint>& GetPoints() { return m_points; }
    const std::vector<CPoint>& GetPoints() const { return m_points; }
    std::vector<kvPoint>& GetPrecisePoints() { return m_precisePoints; }
    const std::vector<kvPoint>& GetPrecisePoints() const { return m_precisePoints; }

    // A deep copy through an in-memory archive; its owner is null.
    std::unique_ptr<CSvgShape> Clone() const;

protected:
    // Appends the pen's text, one blank and the brush's text.
    TextRun AppendStyle(TextRun out) const;
    // The bounds' corners mapped through the relative position (what the
    // base's ApplyRelativePosition does), and the rectangle they span.
    void MapCorners(CPoint& p1, CPoint& p2) const;
    CRect PlacedRect(int x1, int y1, int x2, int y2) const;
    // How far the pen's stroke can reach beyond the figure's outline.
    int PenReach() const;

    std::vector<CPoint> m_points;
    std::vector<kvPoint> m_precisePoints;
    CSvgElement* m_pOwner { nullptr };
    // Held by value: every shape has exactly one of each, and a drawing
    // loads faster without two allocations per shape.
    kvPen m_pen;
    kvBrush m_brush;
    RelativePosition m_rel;
};

// r grown by d on every side, held inside the int32 range.
CRect InflatedClamped(const CRect& r, std::int64_t dx, std::int64_t dy);

// A double truncated toward zero to int32. Values outside the range (from
// fractions of an empty group or a damaged file) are clamped to it, and not
// a number gives 0, instead of an undefined conversion.
std::int32_t TruncateToInt32(double value);
