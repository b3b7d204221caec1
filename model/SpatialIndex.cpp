/*
 * Finds the elements that may paint into given areas without visiting the whole drawing. Each
 * element carries the number of its slot in m_entries, and that entry records the cells listing
 * it. Add and MarkChanged only queue a slot; Query or Prepare then takes it out of its old cells
 * and enters it by its current paint areas. The index holds plain pointers, so an element has to
 * be removed, or the index cleared, before it is destroyed.
 */
#include "model/SpatialIndex.h"

#include "model/SvgElement.h"

#include <algorithm>

namespace {

std::int32_t CellOf(std::int64_t v)
{
    // Cells are 64 units wide: 130 falls into cell 2, while 5000 would be cell 78 and is held at
    // 63. Negative positions go to cell 0.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v >= 0 ? v / CSpatialIndex::kCellSize : -1, 0, CSpatialIndex::kCells - 1));
}

struct CellRange {
    std::int32_t left, top, right, bottom; // inclusive
};

// The last cell comes from right - 1, so a right edge of 128 ends in cell 1 and one of 129 in cell
// 2. The subtraction is done in 64 bits because the edge may be INT32_MIN.
CellRange CellsOf(const CRect& r)
{
    // Rectangles exclude their right and bottom edges.
    return { CellOf(r.left), CellOf(r.top), CellOf(std::int64_t { r.right } - 1), CellOf(std::int64_t { r.bottom } - 1) };
}

} // namespace

void CSpatialIndex::Clear()
{
    for (std::vector<CellEntry>& cell : m_cells)
        cell.clear();
    // The elements must still be alive here, as each is told that it has no slot any more.
    for (const Entry& entry : m_entries)
        if (entry.element)
            entry.element->SetIndexSlot(-1);
    m_big.clear();
    m_entries.clear();
    m_freeSlots.clear();
    m_changed.clear();
    m_bAllChanged = false;
    m_reported.clear();
    m_nCount = 0;
}

void CSpatialIndex::Rebuild(const std::vector<std::unique_ptr<CSvgElement>>& elements)
{
    Clear();
    m_entries.reserve(elements.size());
    for (const std::unique_ptr<CSvgElement>& element : elements) {
        element->SetIndexSlot(static_cast<std::int32_t>(m_entries.size()));
        m_entries.push_back(Entry { element.get(), {}, false, true });
    }
    m_nCount = static_cast<int>(m_entries.size());
    // One flag stands for all slots, so none is put into m_changed. The entries are already marked
    // changed, and a later MarkChanged queues nothing more.
    m_bAllChanged = true;
    m_bScannedOnce = false;
}

bool CSpatialIndex::Contains(const CSvgElement* element) const
{
    const std::int32_t slot = element ? element->GetIndexSlot() : -1;
    // The slot number alone proves nothing, since it may be stale or from another index; the entry
    // must also point back to this element.
    return slot >= 0 && static_cast<std::size_t>(slot) < m_entries.size() && m_entries[static_cast<std::size_t>(slot)].element == element;
}

void CSpatialIndex::Add(CSvgElement* element)
{
    if (!element || Contains(element))
        return;
    std::int32_t slot;
    // Freed slots are reused first, so m_entries grows only when there is no gap.
    if (!m_freeSlots.empty()) {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        slot = static_cast<std::int32_t>(m_entries.size());
        m_entries.emplace_back();
    }
    Entry& entry = m_entries[static_cast<std::size_t>(slot)];
    entry = Entry { element, {}, false, true };
    element->SetIndexSlot(slot);
    m_changed.push_back(slot);
    ++m_nCount;
}

void CSpatialIndex::Unlink(std::int32_t slot)
{
    Entry& entry = m_entries[static_cast<std::size_t>(slot)];
    if (entry.big)
        std::erase(m_big, slot);
    // The cells recorded on entry are used because the element's geometry may have changed since
    // and would lead to other cells.
    for (const std::int32_t index : entry.cells) {
        std::vector<CellEntry>& cell = m_cells[static_cast<std::size_t>(index)];
        const auto it = std::find_if(cell.begin(), cell.end(), [&](const CellEntry& e) { return e.slot == slot; });
        if (it != cell.end()) {
            *it = cell.back();
            // The last item has filled the gap, which avoids shifting the rest; the order within a
            // cell means nothing.
            cell.pop_back();
        }
    }
    entry.cells.clear();
    entry.big = false;
}

void CSpatialIndex::Remove(CSvgElement* element)
{
    if (!Contains(element))
        return;
    const std::int32_t slot = element->GetIndexSlot();
    // This must come before the entry is reset, which would lose the list of cells to clean up.
    Unlink(slot);
    // A changed mark left for the slot finds no element and is passed over.
    m_entries[static_cast<std::size_t>(slot)] = Entry {};
    element->SetIndexSlot(-1);
    m_freeSlots.push_back(slot);
    --m_nCount;
}

void CSpatialIndex::MarkChanged(CSvgElement* element)
{
    if (!Contains(element))
        return;
    const std::int32_t slot = element->GetIndexSlot();
    Entry& entry = m_entries[static_cast<std::size_t>(slot)];
    if (!entry.changed) {
        entry.changed = true;
        m_changed.push_back(slot);
    }
}

void CSpatialIndex::Enter(std::int32_t slot)
{
    Entry& entry = m_entries[static_cast<std::size_t>(slot)];
    entry.changed = false;
    // The cells of every paint area, each once.
    std::vector<std::int32_t>& cells = entry.cells;
    entry.element->ForEachPaintArea([&](const CRect& area) {
        // A size above the limit doubles as the mark for too many cells, so the remaining areas
        // are skipped.
        if (area.IsRectEmpty() || cells.size() > kMaxCellsPerElement)
            return;
        const CellRange r = CellsOf(area);
        // An area of 16 by 16 cells makes 256 and still fits; 17 by 16 makes 272 and sets the mark
        // without listing any of them.
        if (std::int64_t { r.right - r.left + 1 } * (r.bottom - r.top + 1) > static_cast<std::int64_t>(kMaxCellsPerElement)) {
            cells.resize(kMaxCellsPerElement + 1);
            return;
        }
        for (std::int32_t y = r.top; y <= r.bottom; ++y)
            for (std::int32_t x = r.left; x <= r.right; ++x)
                cells.push_back(y * kCells + x);
    });
    // Repeats still count here: nine areas over the same 30 cells give 270 and put the element on
    // the big list.
    if (cells.size() > kMaxCellsPerElement) {
        cells.clear();
        entry.big = true;
        m_big.push_back(slot);
        return;
    }
    // Each cell may appear only once, because Unlink removes a single item per recorded cell and a
    // second one would be left behind with an old pointer.
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    for (const std::int32_t index : cells)
        m_cells[static_cast<std::size_t>(index)].push_back({ entry.element, slot });
}

void CSpatialIndex::EnterChanged()
{
    if (m_bAllChanged) {
        // Nothing is listed yet: every slot is entered afresh.
        m_bAllChanged = false;
        // Slots queued since Rebuild are among the entries walked next, so their queue can be
        // dropped.
        m_changed.clear();
        for (std::size_t slot = 0; slot < m_entries.size(); ++slot)
            if (m_entries[slot].element)
                Enter(static_cast<std::int32_t>(slot));
    }
    for (const std::int32_t slot : m_changed) {
        Entry& entry = m_entries[static_cast<std::size_t>(slot)];
        // A slot freed and reused between queries can be queued twice; Enter clears the mark the
        // first time and the second is passed over.
        if (!entry.element || !entry.changed)
            continue;
        Unlink(slot);
        Enter(slot);
    }
    m_changed.clear();
}

void CSpatialIndex::Query(const std::vector<CRect>& areas, std::vector<CSvgElement*>& out)
{
    if (m_bAllChanged && !m_bScannedOnce) {
        // One look at each element's bounds costs a fraction of entering it.
        m_bScannedOnce = true;
        for (const Entry& entry : m_entries) {
            if (!entry.element)
                continue;
            // The bounds are read fresh from the element, so changes not yet entered are seen too.
            // m_bAllChanged stays set, which leaves the entering to the next call.
            const CRect bounds = entry.element->GetPaintBounds();
            if (bounds.IsRectEmpty())
                continue;
            const auto meets = [&](const CRect& area) {
                return !area.IsRectEmpty() && bounds.left < area.right && area.left < bounds.right
                    && bounds.top < area.bottom && area.top < bounds.bottom;
            };
            if (std::any_of(areas.begin(), areas.end(), meets))
                out.push_back(entry.element);
        }
        return;
    }
    EnterChanged();
    m_reported.resize(m_entries.size(), 0);
    // Slots new to m_reported hold 0, so 0 must never be a query number; when the counter wraps,
    // old marks are wiped and counting resumes at 1.
    if (++m_nQuery == 0) {
        std::fill(m_reported.begin(), m_reported.end(), 0);
        m_nQuery = 1;
    }
    auto report = [&](std::int32_t slot, CSvgElement* element) {
        std::uint32_t& mark = m_reported[static_cast<std::size_t>(slot)];
        if (mark != m_nQuery) {
            mark = m_nQuery;
            out.push_back(element);
        }
    };
    bool any = false;
    for (const CRect& area : areas) {
        if (area.IsRectEmpty())
            continue;
        any = true;
        const CellRange q = CellsOf(area);
        for (std::int32_t y = q.top; y <= q.bottom; ++y)
            for (std::int32_t x = q.left; x <= q.right; ++x)
                for (const CellEntry& e : m_cells[static_cast<std::size_t>(y * kCells + x)])
                    report(e.slot, e.element);
    }
    // Big elements are in no cell, so they are added without a position test, but only if some
    // area was not empty.
    if (any)
        for (const std::int32_t slot : m_big)
            report(slot, m_entries[static_cast<std::size_t>(slot)].element);
}
