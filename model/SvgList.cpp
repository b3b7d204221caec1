#include "model/SvgList.h"

#include "model/SvgElement.h"
#include "platform/Archive.h"

#include <algorithm>
#include <memory>

IMPLEMENT_SERIAL(CSvgList, CObject, 4, true)

void CSvgList::InsertAt(int index, CSvgElement* element)
{
    m_items.insert(m_items.begin() + index, element);
}

void CSvgList::RemoveAt(int index, int count)
{
    m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
}

int CSvgList::IndexOf(const CSvgElement* element) const
{
    const auto it = std::find(m_items.begin(), m_items.end(), element);
    return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

void CSvgList::Remove(const CSvgElement* element)
{
    const auto it = std::find(m_items.begin(), m_items.end(), element);
    if (it != m_items.end())
        m_items.erase(it);
}

void CSvgList::DeleteAll()
{
    for (CSvgElement* element : m_items) {
        try {
            delete element;
        } catch (...) {
            // Go on with the rest.
        }
    }
    m_items.clear();
}

namespace {

template <class Value, class Better>
CSvgElement* FindBest(const std::vector<CSvgElement*>& items, int start, int& out, Value value, Better better)
{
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

CSvgElement* CSvgList::FindMaxWidth(int& value) const
{
    return FindBest(m_items, 0, value, [](const CSvgElement* e) { return e->GetWidth(); }, greater);
}

CSvgElement* CSvgList::FindMaxHeight(int& value) const
{
    return FindBest(m_items, 0, value, [](const CSvgElement* e) { return e->GetHeight(); }, greater);
}

CSvgElement* CSvgList::FindMaxRight(int& value) const
{
    return FindBest(m_items, 0, value, [](const CSvgElement* e) { return e->GetRight(); }, greater);
}

CSvgElement* CSvgList::FindMaxBottom(int& value) const
{
    return FindBest(m_items, 0, value, [](const CSvgElement* e) { return e->GetBottom(); }, greater);
}

CSvgElement* CSvgList::FindMinLeft(int& value) const
{
    return FindBest(m_items, 4096, value, [](const CSvgElement* e) { return e->GetLeft(); }, less);
}

CSvgElement* CSvgList::FindMinTop(int& value) const
{
    return FindBest(m_items, 4096, value, [](const CSvgElement* e) { return e->GetTop(); }, less);
}

CSvgElement* CSvgList::FindMinCentreX(int& value) const
{
    return FindBest(m_items, 4096, value, [](const CSvgElement* e) {
        const CRect r = e->GetRect();
        return (r.left + r.right) / 2;
    }, less);
}

CSvgElement* CSvgList::FindMinCentreY(int& value) const
{
    return FindBest(m_items, 4096, value, [](const CSvgElement* e) {
        const CRect r = e->GetRect();
        return (r.top + r.bottom) / 2;
    }, less);
}

void CSvgList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<std::uint32_t>(m_items.size()));
        // Every element is written with its shape at least.
        ar.ReserveObjects(m_items.size() * 2);
        for (const CSvgElement* element : m_items)
            ar.WriteObject(element);
        return;
    }

    // Read into owning slots first, so that a failure part way frees what
    // was read and the list is only replaced by a complete one. Every entry
    // takes at least a two-byte tag.
    const std::uint32_t count = ar.ReadCount(2);
    ar.ReserveObjects(std::size_t { count } * 2);
    std::vector<std::unique_ptr<CSvgElement>> read;
    read.reserve(count);
    bool anyReferences = false;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::unique_ptr<CSvgElement> element(static_cast<CSvgElement*>(ar.ReadObject(RUNTIME_CLASS(CSvgElement))));
        if (!element)
            continue; // a null entry is dropped
        anyReferences = anyReferences || element->HasReferences();
        read.push_back(std::move(element));
    }
    if (anyReferences) {
        for (const auto& element : read)
            element->SetListMark(true);
        for (const auto& element : read)
            if (element->HasReferences())
                element->DropUnmarkedReferences();
        for (const auto& element : read)
            element->SetListMark(false);
    }
    m_items.clear();
    m_items.reserve(read.size());
    for (auto& element : read)
        m_items.push_back(element.release());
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
    Serialize(ar);
    return true;
}

std::vector<std::uint8_t> CSvgList::ToBytes() const
{
    CMemFile file;
    {
        CArchive ar(file, CArchive::store);
        // Storing does not change the list.
        const_cast<CSvgList*>(this)->Serialize(ar);
        ar.Close();
    }
    return file.TakeData();
}

void CSvgList::WriteStencil(const std::string& path) const
{
    WriteFileAtomically(path, ToBytes());
}
