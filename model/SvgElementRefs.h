#pragma once
// An ordered list of elements that only refers to them: the selection, the
// undo manager's working lists. The elements belong to the drawing (or to
// the undo manager's store); the list never deletes one.

#include <vector>

class CSvgElement;

class CSvgElementRefs {
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    CSvgElement* GetAt(int index) const { return m_items[static_cast<std::size_t>(index)]; }
    const std::vector<CSvgElement*>& Items() const { return m_items; }
    void Add(CSvgElement* element) { m_items.push_back(element); }
    void RemoveAll() { m_items.clear(); }
    int IndexOf(const CSvgElement* element) const;
    // Removes its first occurrence.
    void Remove(const CSvgElement* element);

    // Searches for the align and same-size commands: the first element whose
    // value beats every one before it and the start value; null and the
    // start value (0 for maxima, 4096 for minima) when none does.
    CSvgElement* FindMaxWidth(int& value) const;
    CSvgElement* FindMaxHeight(int& value) const;
    CSvgElement* FindMaxRight(int& value) const;
    CSvgElement* FindMaxBottom(int& value) const;
    CSvgElement* FindMinLeft(int& value) const;
    CSvgElement* FindMinTop(int& value) const;
    CSvgElement* FindMinCentreX(int& value) const;
    CSvgElement* FindMinCentreY(int& value) const;

private:
    std::vector<CSvgElement*> m_items;
};
