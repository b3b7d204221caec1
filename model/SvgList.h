#pragma once
// An ordered list of elements in painting order: index 0 is painted first
// and lies at the bottom. The list refers to its elements; whoever keeps the
// list decides who owns them (the drawing owns its list's elements and
// deletes them with DeleteAll).

#include "platform/Object.h"

#include <cstdint>
#include <string>
#include <vector>

class CSvgElement;

class CSvgList : public CObject {
    DECLARE_SERIAL(CSvgList)
public:
    CSvgList() = default;
    CSvgList(const CSvgList&) = delete;
    CSvgList& operator=(const CSvgList&) = delete;

    void Serialize(CArchive& ar) override;

    int GetSize() const { return static_cast<int>(m_items.size()); }
    CSvgElement* GetAt(int index) const { return m_items[static_cast<std::size_t>(index)]; }
    void SetAt(int index, CSvgElement* element) { m_items[static_cast<std::size_t>(index)] = element; }
    void Add(CSvgElement* element) { m_items.push_back(element); }
    void InsertAt(int index, CSvgElement* element);
    void RemoveAt(int index, int count = 1);
    void RemoveAll() { m_items.clear(); }
    void Reserve(int count) { m_items.reserve(static_cast<std::size_t>(count)); }
    const std::vector<CSvgElement*>& Items() const { return m_items; }

    int IndexOf(const CSvgElement* element) const;
    void Remove(const CSvgElement* element);
    // Deletes every element, then empties the list.
    void DeleteAll();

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

    // Reads a stencil file into the list (replacing what it held). False
    // when the file cannot be opened; archive errors propagate, and the
    // elements read before the error stay in the list for the caller.
    bool LoadFromStencil(const std::string& path);
    // The list in the stored form of a stencil file.
    std::vector<std::uint8_t> ToBytes() const;
    // Writes the list as a stencil file, atomically.
    void WriteStencil(const std::string& path) const;

private:
    std::vector<CSvgElement*> m_items;
};
