#include "model/SpatialIndex.h"

#include <algorithm>

namespace {

int CellOf(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v >= 0 ? v / CSpatialIndex::kCellSize : -1, 0, CSpatialIndex::kCells - 1));
}

} // namespace

CSpatialIndex::CellRange CSpatialIndex::CellsOf(const CRect& bounds)
{
    // Rectangles exclude their right and bottom edges.
    return { CellOf(bounds.left), CellOf(bounds.top), CellOf(std::int64_t { bounds.right } - 1),
             CellOf(std::int64_t { bounds.bottom } - 1) };
}

void CSpatialIndex::Clear()
{
    for (std::vector<CellEntry>& cell : m_cells)
        cell.clear();
    m_big.clear();
    m_entries.clear();
}

void CSpatialIndex::Unlink(const CSvgElement* element, const Entry& entry)
{
    if (entry.big) {
        std::erase(m_big, element);
        return;
    }
    const CellRange r = CellsOf(entry.bounds);
    for (int y = r.top; y <= r.bottom; ++y) {
        for (int x = r.left; x <= r.right; ++x) {
            std::vector<CellEntry>& cell = Cell(x, y);
            const auto it = std::find_if(cell.begin(), cell.end(), [&](const CellEntry& e) { return e.element == element; });
            if (it != cell.end()) {
                *it = cell.back();
                cell.pop_back();
            }
        }
    }
}

void CSpatialIndex::Insert(CSvgElement* element, const CRect& bounds)
{
    if (const auto it = m_entries.find(element); it != m_entries.end()) {
        if (it->second.bounds == bounds)
            return;
        Unlink(element, it->second);
        m_entries.erase(it);
    }
    // An element that paints nothing is kept, so that it is known, in no
    // cell.
    Entry entry { bounds, false };
    if (!bounds.IsRectEmpty()) {
        const CellRange r = CellsOf(bounds);
        if (r.Count() > kMaxCellsPerElement) {
            entry.big = true;
            m_big.push_back(element);
        } else {
            for (int y = r.top; y <= r.bottom; ++y)
                for (int x = r.left; x <= r.right; ++x)
                    Cell(x, y).push_back({ element, static_cast<std::int16_t>(r.left), static_cast<std::int16_t>(r.top) });
        }
    }
    m_entries.emplace(element, entry);
}

void CSpatialIndex::Remove(const CSvgElement* element)
{
    const auto it = m_entries.find(element);
    if (it == m_entries.end())
        return;
    if (!it->second.bounds.IsRectEmpty())
        Unlink(element, it->second);
    m_entries.erase(it);
}

void CSpatialIndex::Query(const CRect& area, std::vector<CSvgElement*>& out) const
{
    if (area.IsRectEmpty())
        return;
    out.insert(out.end(), m_big.begin(), m_big.end());
    const CellRange q = CellsOf(area);
    for (int y = q.top; y <= q.bottom; ++y) {
        for (int x = q.left; x <= q.right; ++x) {
            for (const CellEntry& e : Cell(x, y)) {
                // Only in the first cell of the element's range that the
                // query meets.
                if (std::max<int>(e.left, q.left) == x && std::max<int>(e.top, q.top) == y)
                    out.push_back(e.element);
            }
        }
    }
}
