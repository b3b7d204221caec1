#include "shapes/SvgConnector.h"

#include "platform/Archive.h"
#include "shapes/ConnectionPoints.h"
#include "shapes/ConnectorTracker.h"

// Recorded as derived from the element base, not from the line: files
// name it so.
IMPLEMENT_SERIAL(CSvgConnector, CSvgElement, 4, true)

CSvgConnector::~CSvgConnector()
{
    if (m_pStart)
        m_pStart->RemoveDependent(this);
    if (m_pEnd && m_pEnd != m_pStart)
        m_pEnd->RemoveDependent(this);
}

void CSvgConnector::Attach(CSvgElement* start, int startIndex, CSvgElement* end, int endIndex)
{
    CSvgElement* const oldStart = m_pStart;
    CSvgElement* const oldEnd = m_pEnd;
    auto wasAttached = [&](const CSvgElement* e) { return e == oldStart || e == oldEnd; };
    auto isAttached = [&](const CSvgElement* e) { return e == start || e == end; };

    // Register with the new elements first: only that can fail.
    const bool addStart = start && !wasAttached(start);
    const bool addEnd = end && end != start && !wasAttached(end);
    if (addStart)
        start->AddDependent(this);
    if (addEnd) {
        try {
            end->AddDependent(this);
        } catch (...) {
            if (addStart)
                start->RemoveDependent(this);
            throw;
        }
    }

    m_pStart = start;
    m_nStartIndex = startIndex;
    m_pEnd = end;
    m_nEndIndex = endIndex;

    if (oldStart && !isAttached(oldStart))
        oldStart->RemoveDependent(this);
    if (oldEnd && oldEnd != oldStart && !isAttached(oldEnd))
        oldEnd->RemoveDependent(this);
}

void CSvgConnector::SetStart(CSvgElement* element, int index)
{
    Attach(element, index, m_pEnd, m_nEndIndex);
}

void CSvgConnector::SetEnd(CSvgElement* element, int index)
{
    Attach(m_pStart, m_nStartIndex, element, index);
}

void CSvgConnector::Reverse()
{
    // The same elements stay attached, so the registrations stand.
    std::swap(m_pStart, m_pEnd);
    std::swap(m_nStartIndex, m_nEndIndex);
    std::swap(m_pt1, m_pt2);
}

void CSvgConnector::Reattach(CSvgElement* moved)
{
    if (!moved || (moved != m_pStart && moved != m_pEnd))
        return;
    const CPointList points = CollectConnectionPoints(*moved);
    // The attached shape may offer fewer points than when the end was
    // attached; such an end keeps its place.
    if (moved == m_pStart && points.IsValidIndex(m_nStartIndex))
        m_pt1 = points.GetAt(m_nStartIndex);
    if (moved == m_pEnd && points.IsValidIndex(m_nEndIndex))
        m_pt2 = points.GetAt(m_nEndIndex);
}

void CSvgConnector::DropUnmarkedReferences()
{
    const bool keepStart = m_pStart && m_pStart->HasListMark();
    const bool keepEnd = m_pEnd && m_pEnd->HasListMark();
    Attach(keepStart ? m_pStart : nullptr, keepStart ? m_nStartIndex : -1, keepEnd ? m_pEnd : nullptr,
           keepEnd ? m_nEndIndex : -1);
}

void CSvgConnector::OnReferenceDestroyed(CSvgElement* referenced)
{
    // referenced is going away and unregisters everyone itself.
    if (m_pStart == referenced) {
        m_pStart = nullptr;
        m_nStartIndex = -1;
    }
    if (m_pEnd == referenced) {
        m_pEnd = nullptr;
        m_nEndIndex = -1;
    }
}

// The element base's fields directly, as the line's add nothing but their
// own class reference.
void CSvgConnector::Store(CArchive& ar) const
{
    StoreElement(ar);
    ar.SerializeClass(RUNTIME_CLASS(CSvgConnector));
    // An attached element is written in full where the archive first meets
    // it and as a back-reference afterwards.
    const bool free = ar.IsDroppingReferences();
    ar << (free ? std::int32_t { -1 } : m_nStartIndex);
    ar.WriteObject(free ? nullptr : m_pStart);
    ar << (free ? std::int32_t { -1 } : m_nEndIndex);
    ar.WriteObject(free ? nullptr : m_pEnd);
}

void CSvgConnector::Load(CArchive& ar)
{
    LoadElement(ar);
    ar.SerializeClass(RUNTIME_CLASS(CSvgConnector));
    ar.GetObjectSchema(); // every version carries the four items
    std::int32_t startIndex = -1, endIndex = -1;
    ar >> startIndex;
    // Not owned: the element belongs to the list that reads it (or, until
    // then, to the archive).
    auto* start = static_cast<CSvgElement*>(ar.ReadReference(RUNTIME_CLASS(CSvgElement)));
    ar >> endIndex;
    auto* end = static_cast<CSvgElement*>(ar.ReadReference(RUNTIME_CLASS(CSvgElement)));
    Attach(start, startIndex, end, endIndex);
}

bool CSvgConnector::Accept(CSvgElementVisitor& visitor)
{
    return visitor.VisitConnector(this);
}

std::unique_ptr<CSvgElement> CSvgConnector::Clone() const
{
    return ::CloneThroughArchive<CSvgElement>(*this, RUNTIME_CLASS(CSvgConnector), CloneReferences::drop);
}

bool CReattachVisitor::VisitConnector(CSvgConnector* connector)
{
    connector->Reattach(m_pMoved);
    return true;
}

// The connector tracker's cursor (over the end handles only) and its round
// end handles.
std::optional<CursorShape> CSvgConnector::GetTrackerCursor(int x, int y) const
{
    return CConnectorTracker(m_pt1, m_pt2).GetCursor(x, y);
}

void CSvgConnector::DrawTracker(CDC* dc) const
{
    CConnectorTracker(m_pt1, m_pt2).Draw(dc);
}
