/*
 * Holds elements through owning pointers and moves them in and out of archives, byte buffers and
 * stencil files. Store, ToBytes and WriteStencil all end in StoreElements, so they write the same
 * records, which Load reads back. Load builds the new elements on the side and settles the
 * references between them before it replaces the old ones. The destructor, move assignment and
 * Load clear the old contents through DeleteAll, because the order of deletion matters.
 */
#include "model/SvgList.h"

#include "model/SvgElement.h"
#include "platform/Archive.h"
#include "platform/AtomicFile.h"

#include <algorithm>
#include <memory>
#include <utility>

IMPLEMENT_SERIAL(CSvgList, CObject, 4, true)

CSvgList::CSvgList() = default;
CSvgList::~CSvgList()
{
    DeleteAll();
}
CSvgList::CSvgList(CSvgList&& other) noexcept = default;
CSvgList& CSvgList::operator=(CSvgList&& other) noexcept
{
    // Without this test a list assigned to itself would delete its own elements.
    if (this != &other) {
        DeleteAll();
        m_items = std::move(other.m_items);
    }
    return *this;
}

int CSvgList::IndexOf(const CSvgElement* element) const
{
    const auto it = std::find_if(m_items.begin(), m_items.end(), [&](const auto& e) { return e.get() == element; });
    return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

CSvgElement* CSvgList::Add(std::unique_ptr<CSvgElement> element)
{
    if (!element)
        return nullptr;
    m_items.push_back(std::move(element));
    return m_items.back().get();
}

CSvgElement* CSvgList::InsertAt(int index, std::unique_ptr<CSvgElement> element)
{
    if (!element)
        return nullptr;
    // An index equal to the size appends; otherwise the elements from index on move up by one.
    return m_items.insert(m_items.begin() + index, std::move(element))->get();
}

std::unique_ptr<CSvgElement> CSvgList::TakeAt(int index)
{
    // The pointer is moved out first, so that erase removes an empty slot and deletes no element.
    std::unique_ptr<CSvgElement> element = std::move(m_items[static_cast<std::size_t>(index)]);
    m_items.erase(m_items.begin() + index);
    return element;
}

std::unique_ptr<CSvgElement> CSvgList::Take(const CSvgElement* element)
{
    const int index = IndexOf(element);
    return index < 0 ? nullptr : TakeAt(index);
}

std::vector<std::unique_ptr<CSvgElement>> CSvgList::TakeAll()
{
    // No element is destroyed, so no dependent is told and references between the elements stay.
    return std::exchange(m_items, {});
}

void CSvgList::Reserve(int count)
{
    m_items.reserve(static_cast<std::size_t>(count));
}

void CSvgList::DeleteAll()
{
    // Top first, one at a time: an element's destructor tells the ones
    // that refer to it (connectors), which must still be whole then.
    while (!m_items.empty()) {
        // The slot leaves the list before the destructor runs, so code called from there does not
        // find the dying element in it.
        std::unique_ptr<CSvgElement> element = std::move(m_items.back());
        m_items.pop_back();
        element.reset();
    }
}

namespace {

std::vector<const CSvgElement*> Refs(const std::vector<std::unique_ptr<CSvgElement>>& items)
{
    // The pointers are borrowed and hold only while the list keeps its elements.
    std::vector<const CSvgElement*> elements;
    elements.reserve(items.size());
    for (const auto& element : items)
        elements.push_back(element.get());
    return elements;
}

} // namespace

void CSvgList::Store(CArchive& ar) const
{
    StoreElements(ar, Refs(m_items));
}

void CSvgList::Load(CArchive& ar)
{
    // Read into owning slots first, so that a failure part way frees what
    // was read and the list is only replaced by a complete one. Every entry
    // takes at least a two-byte tag.
    const std::uint32_t count = ar.ReadCount(2);
    // Two objects for each entry: the element and its shape.
    ar.ReserveObjects(std::size_t { count } * 2);
    std::vector<std::unique_ptr<CSvgElement>> read;
    read.reserve(count);
    bool anyReferences = false;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::unique_ptr<CSvgElement> element = ar.ReadOwned<CSvgElement>();
        if (!element)
            continue; // a null entry is dropped
        anyReferences = anyReferences || element->HasReferences();
        read.push_back(std::move(element));
    }
    if (anyReferences) {
        // Marking, checking and clearing are separate passes because an element may refer to one
        // further on: a connector at index 0 attached to index 2 would lose it if the marks were
        // set along the way.
        for (const auto& element : read)
            element->SetListMark(true);
        for (const auto& element : read)
            if (element->HasReferences())
                element->DropUnmarkedReferences();
        for (const auto& element : read)
            element->SetListMark(false);
    }
    DeleteAll();
    m_items = std::move(read);
}

void CSvgList::StoreElements(CArchive& ar, std::span<const CSvgElement* const> elements)
{
    ar.WriteCount(static_cast<std::uint32_t>(elements.size()));
    // Every element is written with its shape at least.
    ar.ReserveObjects(elements.size() * 2);
    for (const CSvgElement* element : elements)
        ar.WriteObject(element);
}

std::vector<std::uint8_t> CSvgList::ElementsToBytes(std::span<const CSvgElement* const> elements)
{
    CMemFile file;
    {
        // The archive is closed before the bytes are taken, so that nothing is still waiting in
        // its buffer.
        CArchive ar(file, CArchive::store);
        StoreElements(ar, elements);
        ar.Close();
    }
    return file.TakeData();
}

bool CSvgList::LoadFromStencil(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadWholeFile(path);
    } catch (const CFileException&) {
        return false;
    }
    CMemFile file(std::move(bytes));
    file.SetFileName(path);
    CArchive ar(file, CArchive::load);
    Load(ar);
    return true;
}

std::vector<std::uint8_t> CSvgList::ToBytes() const
{
    return ElementsToBytes(Refs(m_items));
}

void CSvgList::WriteStencil(const std::string& path) const
{
    // Written as it is stored, a buffer at a time, never whole in memory.
    CAtomicOutputFile file(path);
    CAtomicFileStream stream(file);
    {
        CArchive ar(stream, CArchive::store, kFileWriteBufferSize);
        Store(ar);
        ar.Close();
    }
    // Reached only when everything was stored and the archive closed; an exception before this
    // skips the commit.
    file.Commit();
}
