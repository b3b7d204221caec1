#pragma once
// A line whose ends can be attached to other elements of the drawing: each
// end remembers its element and the index of one of that element's
// connection points, and jumps to that point when the element moves.
//
// An attachment never outlives its element: the connector registers as a
// dependent of the elements it is attached to, and an element being
// destroyed frees the ends attached to it (null element, index -1).

#include "shapes/SvgLine.h"

#include <unordered_set>

class CSvgConnector : public CSvgLine {
    DECLARE_SERIAL(CSvgConnector)
public:
    CSvgConnector() = default;
    ~CSvgConnector() override;

    void Store(CArchive& ar) const override;
    void Load(CArchive& ar) override;
    bool Accept(CSvgElementVisitor& visitor) override;
    // A connector at the same points with the same shape, whose ends are
    // free: the stored form would attach the copy to fresh copies of the
    // attached elements, which belong to no drawing. Callers that need the
    // attachments (undo) set them again with SetStart / SetEnd.
    std::unique_ptr<CSvgElement> Clone() const override;
    // The connector tracker's cursor (over the end handles only) and its
    // round end handles.
    std::optional<CursorShape> GetTrackerCursor(int x, int y) const override;
    void DrawTracker(CDC* dc) const override;

    // Attach an end (a null element frees it); the point does not move.
    void SetStart(CSvgElement* element, int index);
    void SetEnd(CSvgElement* element, int index);
    CSvgElement* GetStart() const { return m_pStart; }
    CSvgElement* GetEnd() const { return m_pEnd; }
    int GetStartIndex() const { return m_nStartIndex; }
    int GetEndIndex() const { return m_nEndIndex; }

    // Brings the ends attached to moved onto moved's current connection
    // points. An end whose index moved no longer offers stays where it is.
    void Reattach(CSvgElement* moved) override;
    // Swaps the two ends completely: attachments, indexes and points.
    void Reverse();

    bool HasReferences() const override { return m_pStart || m_pEnd; }
    void DropUnmarkedReferences() override;
    void OnReferenceDestroyed(CSvgElement* referenced) override;

private:
    // Sets both ends and keeps the registrations with the attached
    // elements in step (one per distinct element). Either it succeeds or
    // nothing changes.
    void Attach(CSvgElement* start, int startIndex, CSvgElement* end, int endIndex);

    CSvgElement* m_pStart { nullptr };
    CSvgElement* m_pEnd { nullptr };
    std::int32_t m_nStartIndex { -1 };
    std::int32_t m_nEndIndex { -1 };
};

// Re-attaches the connectors attached to a moved element; only its
// connector case acts.
class CReattachVisitor : public CSvgElementVisitor {
public:
    explicit CReattachVisitor(CSvgElement* moved) : m_pMoved(moved) { }

    bool VisitConnector(CSvgConnector* connector) override;
    bool VisitLine(CSvgLine*) override { return false; }
    bool VisitElement(CSvgElement*) override { return false; }

private:
    CSvgElement* m_pMoved;
};
