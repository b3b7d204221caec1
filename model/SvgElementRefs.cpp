/*
 * Finds elements in a list of plain pointers, by address or by an extreme of their geometry. The
 * FindMax and FindMin methods share one scan, FindBest, and give it a function that measures an
 * element, a comparison and a start value. Entries are called without a test, so the list must
 * hold no null when they run.
 */
#include "model/SvgElementRefs.h"

#include "model/SvgElement.h"

#include <algorithm>

int CSvgElementRefs::IndexOf(const CSvgElement* element) const
{
    const auto it = std::find(m_items.begin(), m_items.end(), element);
    return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

void CSvgElementRefs::Remove(const CSvgElement* element)
{
    const auto it = std::find(m_items.begin(), m_items.end(), element);
    if (it != m_items.end())
        m_items.erase(it);
}

namespace {

template <class Value, class Better>
CSvgElement* FindBest(const std::vector<CSvgElement*>& items, int start, int& out, Value value, Better better)
{
    // The comparison is strict, so among equals the first wins: for widths 30, 50 and 50 the
    // second element is returned, with out at 50.
    CSvgElement* found = nullptr;
    int best = start;
    for (CSvgElement* element : items) {
        const int v = value(element);
        if (better(v, best)) {
            best = v;
            found = element;
        }
    }
    out = best;
    return found;
}

constexpr auto greater = [](int a, int b) { return a > b; };
constexpr auto less = [](int a, int b) { return a < b; };

} // namespace

CSvgElement* CSvgElementRefs::FindMaxWidth(int& value) const
{
    return FindBest(m_items, 0, value, [](const CSvgElement* e) { return e->GetWidth(); }, greater);
}

CSvgElement* CSvgElementRefs::FindMaxHeight(int& value) const
{
    return FindBest(m_items, 0, value, [](const CSvgElement* e) { return e->GetHeight(); }, greater);
}

CSvgElement* CSvgElementRefs::FindMaxRight(int& value) const
{
    return FindBest(m_items, 0, value, [](const CSvgElement* e) { return e->GetRight(); }, greater);
}

CSvgElement* CSvgElementRefs::FindMaxBottom(int& value) const
{
    return FindBest(m_items, 0, value, [](const CSvgElement* e) { return e->GetBottom(); }, greater);
}

CSvgElement* CSvgElementRefs::FindMinLeft(int& value) const
{
    // An element whose left edge is at 4096 or beyond does not beat the start value.
    return FindBest(m_items, 4096, value, [](const CSvgElement* e) { return e->GetLeft(); }, less);
}

CSvgElement* CSvgElementRefs::FindMinTop(int& value) const
{
    return FindBest(m_items, 4096, value, [](const CSvgElement* e) { return e->GetTop(); }, less);
}

CSvgElement* CSvgElementRefs::FindMinCentreX(int& value) const
{
    return FindBest(m_items, 4096, value, [](const CSvgElement* e) {
        const CRect r = e->GetRect();
        // Integer halving drops the fraction: 10 and 21 give 15. The sum is the same whichever
        // side is larger.
        return (r.left + r.right) / 2;
    }, less);
}

CSvgElement* CSvgElementRefs::FindMinCentreY(int& value) const
{
    return FindBest(m_items, 4096, value, [](const CSvgElement* e) {
        const CRect r = e->GetRect();
        return (r.top + r.bottom) / 2;
    }, less);
}

