#pragma once
// An ordered list of elements in painting order: index 0 is painted first
// and lies at the bottom. The list owns its elements: the drawing's list,
// a stencil file's, the elements read from the clipboard. Lists that only
// refer to elements owned elsewhere (the selection) are CSvgElementRefs.

#include "platform/Object.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class CArchive;
class CSvgElement;

class CSvgList : public CObject {
    DECLARE_SERIAL(CSvgList)
public:
    CSvgList();
    ~CSvgList() override;
    CSvgList(const CSvgList&) = delete;
    CSvgList& operator=(const CSvgList&) = delete;
    CSvgList(CSvgList&& other) noexcept;
    CSvgList& operator=(CSvgList&& other) noexcept;

    void Store(CArchive& ar) const override;
    // Reading replaces the list only once all of it was read; a failure
    // leaves it as it was.
    void Load(CArchive& ar) override;

    int GetSize() const { return static_cast<int>(m_items.size()); }
    CSvgElement* GetAt(int index) const { return m_items[static_cast<std::size_t>(index)].get(); }
    const std::vector<std::unique_ptr<CSvgElement>>& Items() const { return m_items; }
    int IndexOf(const CSvgElement* element) const;

    // Takes ownership (nothing for null); returns the element.
    CSvgElement* Add(std::unique_ptr<CSvgElement> element);
    CSvgElement* InsertAt(int index, std::unique_ptr<CSvgElement> element);
    // Hands the element at index, or the element given, back to the caller;
    // null for one not in the list.
    std::unique_ptr<CSvgElement> TakeAt(int index);
    std::unique_ptr<CSvgElement> Take(const CSvgElement* element);
    // Hands every element back, in order; the list is empty afterwards.
    std::vector<std::unique_ptr<CSvgElement>> TakeAll();
    // Deletes every element.
    void DeleteAll();
    void Reserve(int count);

    // Reads a stencil file into the list (replacing what it held). False
    // when the file cannot be opened; archive errors propagate and leave the
    // list as it was.
    bool LoadFromStencil(const std::string& path);
    // The list in the stored form of a stencil file.
    std::vector<std::uint8_t> ToBytes() const;
    // Writes the list as a stencil file, atomically.
    void WriteStencil(const std::string& path) const;

    // Elements owned elsewhere written as a list is: a count, then each as
    // an object record. What a stencil file or the clipboard stream holds.
    static void StoreElements(CArchive& ar, std::span<const CSvgElement* const> elements);
    static std::vector<std::uint8_t> ElementsToBytes(std::span<const CSvgElement* const> elements);

private:
    std::vector<std::unique_ptr<CSvgElement>> m_items;
};
