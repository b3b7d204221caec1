#pragma once
// The unit a drawing is made of: two corner points as drawn, the shape that
// paints the item, a hyperlink and motion animations. Lines and connectors
// derive from it and override the geometry.

#include "model/BlockPool.h"
#include "model/SvgAnimation.h"
#include "model/SvgShape.h"
#include "platform/DC.h"
#include "platform/Geometry.h"
#include "platform/Cursor.h"
#include "platform/Object.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CSvgElement;
class CSvgLine;
class CSvgConnector;

class CSvgElementVisitor {
public:
    virtual ~CSvgElementVisitor() = default;
    virtual bool VisitConnector(CSvgConnector* connector) = 0;
    virtual bool VisitLine(CSvgLine* line) = 0;
    virtual bool VisitElement(CSvgElement* element) = 0;
};

class CSvgElement : public CObject, public CPooledObject {
    DECLARE_SERIAL(CSvgElement)
public:
    CSvgElement();
    ~CSvgElement() override;

    void Store(CArchive& ar) const override;
    void Load(CArchive& ar) override;
    virtual bool Accept(CSvgElementVisitor& visitor);
    virtual bool SetPoints(int x1, int y1, int x2, int y2);
    // The corners of a creation drag: where it started and ended.
    virtual void SetFromDrag(CPoint start, CPoint end);
    // The property dialog of the element's kind (see
    // SetPropertiesVisitorFactory); true on OK.
    virtual bool EditProperties();
    virtual std::unique_ptr<CSvgElement> Clone() const;
    virtual void SetHeight(int h);
    virtual int GetHeight() const;
    virtual void SetWidth(int w);
    virtual int GetWidth() const;
    virtual CRect GetRect() const;
    virtual void SetRect(int left, int top, int right, int bottom);
    // Final and inline: the extent of an export asks every element.
    virtual int GetRight() const final { return std::max(m_pt1.x, m_pt2.x); }
    virtual int GetLeft() const final { return std::min(m_pt1.x, m_pt2.x); }
    virtual int GetBottom() const final { return std::max(m_pt1.y, m_pt2.y); }
    virtual int GetTop() const final { return std::min(m_pt1.y, m_pt2.y); }
    virtual void MoveEndBy(int dx, int dy);
    virtual void MoveBy(int dx, int dy);
    // The cursor the element's tracker shows over (x, y), in drawing units;
    // none where the tracker is not.
    virtual std::optional<CursorShape> GetTrackerCursor(int x, int y) const;
    virtual CRect GetTrackerRect() const;
    virtual void DrawTracker(CDC* dc) const;
    virtual bool HitTest(int x, int y) const;
    // A rectangle that holds every pixel Draw paints, in drawing units
    // (empty for an element that paints nothing). What a change of the
    // element reports, and what a repaint of part of a view asks.
    CRect GetPaintBounds() const;
    // The same as a few rectangles that fit closer (see the shape's).
    void ForEachPaintArea(const std::function<void(const CRect&)>& take) const;
    virtual void Draw(CDC* dc);
    virtual void OnBeforeDraw();

    CPoint GetPoint1() const { return m_pt1; }
    CPoint GetPoint2() const { return m_pt2; }
    void SetPoint1(int x, int y) { m_pt1 = { x, y }; }
    void SetPoint2(int x, int y) { m_pt2 = { x, y }; }

    const CSvgShape* GetShape() const { return m_pShape.get(); }
    CSvgShape* GetShape() { return m_pShape.get(); }
    // Takes ownership; hands the previous shape back.
    std::unique_ptr<CSvgShape> SetShape(std::unique_ptr<CSvgShape> shape);
    const std::string& GetHyperlink() const { return m_strHyperlink; }
    void SetHyperlink(std::string link) { m_strHyperlink = std::move(link); }
    // Never null. Most elements have no animations, so the list is made on
    // the first use that may change it; until then the const getter gives
    // an empty list shared by all.
    const CSvgAnimationList* GetAnimations() const;
    CSvgAnimationList* GetAnimations();
    void SetAnimations(std::unique_ptr<CSvgAnimationList> list);

    std::string GetSvg(int depth);
    void AppendSvg(TextAppender& out, int depth);
    bool IsInsideRect(const CRect& rect) const;

    // Elements that refer to others (connectors) drop every reference to an
    // element without the list mark; used after a list is read, with its
    // members marked, so that nothing refers to an element the list does
    // not hold.
    virtual bool HasReferences() const { return false; }
    virtual void DropUnmarkedReferences();
    // The mark is set only for the moment of that check: a flag costs no
    // allocation, where a set of the members costs one or one per element.
    void SetListMark(bool mark) { m_bListMark = mark; }
    bool HasListMark() const { return m_bListMark; }

    // The element's place in its drawing's painting order as a number that
    // grows upwards, kept by the drawing (so that the elements a spatial
    // query finds are put in order without a search of the list).
    std::int64_t GetOrderKey() const { return m_nOrderKey; }
    void SetOrderKey(std::int64_t key) { m_nOrderKey = key; }
    // Its slot in the drawing's spatial index (-1: none), kept by the index.
    std::int32_t GetIndexSlot() const { return m_nIndexSlot; }
    void SetIndexSlot(std::int32_t slot) { m_nIndexSlot = slot; }

    // The elements that refer to this one (the connectors attached to it).
    // Each entry appears once; the referring element registers and
    // unregisters itself. When this element is destroyed, every dependent
    // is told through OnReferenceDestroyed, so that no reference outlives
    // the element. Moves use the list to find the connectors to re-attach.
    void AddDependent(CSvgElement* dependent);
    void RemoveDependent(CSvgElement* dependent);
    const std::vector<CSvgElement*>& Dependents() const { return m_dependents; }
    // Called while referenced is being destroyed (it is no longer a whole
    // object then: compare its address, do not call it).
    virtual void OnReferenceDestroyed(CSvgElement* referenced);
    // Brings whatever of this element is attached to moved back onto moved's
    // current connection points (connectors); nothing for other elements.
    virtual void Reattach(CSvgElement* moved);

protected:
    // The element's own fields (for subclasses that add theirs).
    void StoreElement(CArchive& ar) const;
    void LoadElement(CArchive& ar);

    std::unique_ptr<CSvgShape> m_pShape;
    CPoint m_pt1;
    CPoint m_pt2;
    std::string m_strHyperlink;
    // Null until needed (the non-const GetAnimations makes it).
    std::unique_ptr<CSvgAnimationList> m_pAnimations;

private:
    std::vector<CSvgElement*> m_dependents;
    std::int64_t m_nOrderKey { 0 };
    std::int32_t m_nIndexSlot { -1 };
    bool m_bListMark { false };
};

// Tool codes, also the element kinds the factory makes.
enum ElementKind : int {
    kindPointer = 0, kindLine = 1, kindRect = 2, kindEllipse = 3, kindConnector = 4, kindHarddisk = 5,
    kindDocument = 6, kindStorage = 7, kindTerminator = 8, kindActor = 9, kindText = 10, kindPolygon = 11,
    kindGroup = 12, kindChord = 13, kindArc = 14,
};

// A new element of the kind with its default shape; any kind without a class
// of its own gives a rectangle.
std::unique_ptr<CSvgElement> CreateElement(int kind);

// The properties dialogs, reached through a shape visitor the application
// installs; without one, EditProperties changes nothing.
using PropertiesVisitorFactory = std::unique_ptr<CSvgShapeVisitor> (*)();
void SetPropertiesVisitorFactory(PropertiesVisitorFactory factory);
