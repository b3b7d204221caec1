#include "model/SvgDocument.h"

#include "model/SvgElement.h"
#include "platform/Archive.h"
#include "platform/Format.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

IMPLEMENT_SERIAL(CSvgDocument, CObject, 4, true)

CSvgDocument::~CSvgDocument()
{
    m_list.DeleteAll();
}

void NoteElementArea(CChangeSink* sink, const CSvgElement* element)
{
    if (sink && element && sink->IsListening())
        element->ForEachPaintArea([sink](const CRect& area) { sink->AreaChanged(area); });
}

namespace {

// The gap between the order keys of neighbours, so that most inserts find
// a free key between two.
constexpr std::int64_t kOrderStep = std::int64_t(1) << 20;

} // namespace

void CSvgDocument::NoteElement(CSvgElement& element)
{
    // Only elements of the drawing are in the index.
    m_index.MarkChanged(&element);
    NoteElementArea(m_pChanges, &element);
}

void CSvgDocument::Reindex()
{
    m_index.Clear();
    std::int64_t key = 0;
    for (CSvgElement* element : m_list.Items()) {
        element->SetOrderKey(key += kOrderStep);
        m_index.Add(element);
    }
}

void CSvgDocument::OrderInserted(int index)
{
    const std::vector<CSvgElement*>& items = m_list.Items();
    const std::size_t i = static_cast<std::size_t>(index);
    const bool hasBelow = i > 0, hasAbove = i + 1 < items.size();
    const std::int64_t below = hasBelow ? items[i - 1]->GetOrderKey() : 0;
    const std::int64_t above = hasAbove ? items[i + 1]->GetOrderKey() : 0;
    std::int64_t key = 0;
    if (!hasAbove)
        key = below + kOrderStep;
    else if (!hasBelow)
        key = above - kOrderStep;
    else if (above - below > 1)
        key = below + (above - below) / 2;
    else {
        // No room left between the two: every element gets a fresh key.
        std::int64_t fresh = 0;
        for (CSvgElement* element : items)
            element->SetOrderKey(fresh += kOrderStep);
        return;
    }
    items[i]->SetOrderKey(key);
}

bool CSvgDocument::Add(CSvgElement* element)
{
    if (!element)
        return false;
    m_list.Add(element);
    OrderInserted(m_list.GetSize() - 1);
    m_index.Add(element);
    NoteElementArea(m_pChanges, element);
    return true;
}

void CSvgDocument::InsertAt(int index, CSvgElement* element)
{
    m_list.InsertAt(index, element);
    OrderInserted(index);
    m_index.Add(element);
    NoteElementArea(m_pChanges, element);
}

void CSvgDocument::Remove(CSvgElement* element)
{
    if (!m_index.Contains(element))
        return;
    // The topmost, the usual case for an undone addition, without a search.
    const int last = m_list.GetSize() - 1;
    const int index = last >= 0 && m_list.GetAt(last) == element ? last : m_list.IndexOf(element);
    if (index < 0)
        return;
    m_list.RemoveAt(index);
    m_index.Remove(element);
    NoteElementArea(m_pChanges, element);
}

void CSvgDocument::RemoveElements(const std::vector<CSvgElement*>& elements)
{
    if (elements.size() == 1) {
        Remove(elements.front());
        return;
    }
    const std::unordered_set<const CSvgElement*> removed(elements.begin(), elements.end());
    std::vector<CSvgElement*> kept;
    kept.reserve(m_list.Items().size());
    for (CSvgElement* element : m_list.Items())
        if (!removed.count(element))
            kept.push_back(element);
    for (CSvgElement* element : elements) {
        if (!m_index.Contains(element))
            continue;
        m_index.Remove(element);
        NoteElementArea(m_pChanges, element);
    }
    m_list.RemoveAll();
    m_list.Reserve(static_cast<int>(kept.size()));
    for (CSvgElement* element : kept)
        m_list.Add(element);
}

std::vector<CSvgElement*> CSvgDocument::ElementsMeeting(const std::vector<CRect>& areas)
{
    std::vector<CSvgElement*> found;
    m_index.Query(areas, found);
    std::sort(found.begin(), found.end(), [](const CSvgElement* a, const CSvgElement* b) {
        return a->GetOrderKey() < b->GetOrderKey();
    });
    return found;
}

void CSvgDocument::SetBackgroundColor(COLORREF colour)
{
    if (colour == m_background)
        return;
    m_background = colour;
    if (m_pChanges)
        m_pChanges->AllChanged();
}

void CSvgDocument::DeleteAll()
{
    m_index.Clear();
    m_list.DeleteAll();
    if (m_pChanges)
        m_pChanges->AllChanged();
}

void CSvgDocument::BringElementToFront(CSvgElement* element)
{
    const int index = m_list.IndexOf(element);
    if (index < 0)
        return;
    // Already topmost: nothing changes on the screen.
    if (index + 1 < m_list.GetSize()) {
        m_list.RemoveAt(index);
        m_list.Add(element);
        OrderInserted(m_list.GetSize() - 1);
        NoteElementArea(m_pChanges, element);
    }
}

void CSvgDocument::SendElementToBack(CSvgElement* element)
{
    const int index = m_list.IndexOf(element);
    if (index < 0)
        return;
    m_list.RemoveAt(index);
    m_list.InsertAt(0, element);
    OrderInserted(0);
    NoteElementArea(m_pChanges, element);
}

CSvgElement* CSvgDocument::ElementAt(int x, int y) const
{
    return ElementAt(x, y, m_pSelection ? m_pSelection->GetFirst() : nullptr);
}

CSvgElement* CSvgDocument::ElementAt(int x, int y, const CSvgElement* skipped) const
{
    for (int i = m_list.GetSize() - 1; i >= 0; --i) {
        CSvgElement* element = m_list.GetAt(i);
        if (element != skipped && element->HitTest(x, y))
            return element;
    }
    return nullptr;
}

bool CSvgDocument::SelectAt(int x, int y)
{
    if (!m_pSelection)
        return false;
    if (m_pSelection->HitTest(x, y))
        return true;
    m_pSelection->RemoveAll();
    for (int i = m_list.GetSize() - 1; i >= 0; --i) {
        CSvgElement* element = m_list.GetAt(i);
        if (element->HitTest(x, y)) {
            m_pSelection->Add(element);
            return true;
        }
    }
    return false;
}

int CSvgDocument::SelectInRect(const CRect& rect)
{
    const CRect r = rect.Normalized();
    int count = 0;
    if (m_pSelection)
        m_pSelection->RemoveAll();
    for (CSvgElement* element : m_list.Items()) {
        if (element->IsInsideRect(r)) {
            if (m_pSelection)
                m_pSelection->Add(element);
            ++count;
        }
    }
    return count;
}

void CSvgDocument::Draw(CDC* dc)
{
    for (CSvgElement* element : m_list.Items())
        element->Draw(dc);
    if (m_pSelection)
        m_pSelection->DrawHandles(dc);
}

void CSvgDocument::ReattachConnectors(CSvgElement* moved)
{
    if (!moved)
        return;
    // A copy: re-attaching must not depend on the list staying as it is.
    const std::vector<CSvgElement*> dependents = moved->Dependents();
    for (CSvgElement* dependent : dependents) {
        NoteElement(*dependent);
        dependent->Reattach(moved);
        NoteElement(*dependent);
    }
}

namespace {

// The extent of a drawing: its elements' far edges plus the margins they
// leave at the left and top, at least 10 each; 4096 square when empty.
class ExtentGatherer {
public:
    [[gnu::always_inline]] void Add(const CSvgElement& element)
    {
        m_minLeft = std::max(0, std::min(m_minLeft, element.GetLeft()));
        m_width = std::max(m_width, element.GetRight());
        m_minTop = std::max(0, std::min(m_minTop, element.GetTop()));
        m_height = std::max(m_height, element.GetBottom());
        m_any = true;
    }

    CSize Extent() const
    {
        if (!m_any)
            return { 4096, 4096 };
        // Edges near the integer limit (a damaged file) must not wrap round.
        constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();
        return { static_cast<int>(std::min<std::int64_t>(limit, std::int64_t { m_width } + std::max(10, m_minLeft))),
                 static_cast<int>(std::min<std::int64_t>(limit, std::int64_t { m_height } + std::max(10, m_minTop))) };
    }

private:
    int m_width { 0 }, m_height { 0 }, m_minLeft { 4096 }, m_minTop { 4096 };
    bool m_any { false };
};

} // namespace

CSize SvgExtentOf(const std::vector<CSvgElement*>& elements)
{
    ExtentGatherer extent;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // A large drawing does not fit the caches: ask for an element well
        // ahead, so that the waits for memory overlap. The work per element
        // is a few instructions, so it must be far ahead to have arrived.
        if (i + 32 < elements.size())
            __builtin_prefetch(elements[i + 32]);
        extent.Add(*elements[i]);
    }
    return extent.Extent();
}

void CSvgDocument::ComputeExtent()
{
    m_extent = SvgExtentOf(m_list.Items());
}

void AppendSvgEnvelopeStart(std::string& out, CSize extent)
{
    // The default namespace makes browsers and renderers draw the file; the
    // xlink prefix is what hyperlink anchors use.
    out += "\r\n<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.0//EN\" "
           "\"http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd\">\r\n"
           "<svg xmlns='http://www.w3.org/2000/svg' xmlns:svg='http://www.w3.org/2000/svg' "
           "xmlns:xlink='http://www.w3.org/1999/xlink' width='";
    AppendInt(out, extent.cx);
    out += "' height='";
    AppendInt(out, extent.cy);
    out += "' viewBox='0 0 ";
    AppendInt(out, extent.cx);
    out += ' ';
    AppendInt(out, extent.cy);
    out += "'>";
}

void AppendSvgEnvelopeEnd(std::string& out)
{
    out += "\r\n</svg>";
}

std::string CSvgDocument::GetSvgHeader()
{
    ComputeExtent();
    std::string out;
    AppendSvgEnvelopeStart(out, m_extent);
    return out;
}

void CSvgDocument::AppendSvgElements(std::string& out)
{
    AppendElementsGatheringExtent(out);
}

CSize CSvgDocument::AppendElementsGatheringExtent(std::string& out)
{
    const std::vector<CSvgElement*>& items = m_list.Items();
    ExtentGatherer extent;
    TextAppender text(out);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // A large drawing does not fit the caches; memory is asked for in
        // two steps: the element eight ahead (an element's SVG takes long
        // enough for that to arrive), then the shape of the element four
        // ahead, whose pointer has arrived by now. A shape's pen and brush
        // are inside it.
        if (i + 8 < items.size()) {
            const char* element = reinterpret_cast<const char*>(items[i + 8]);
            __builtin_prefetch(element);
            __builtin_prefetch(element + 64);
        }
        if (i + 4 < items.size()) {
            if (const char* shape = reinterpret_cast<const char*>(items[i + 4]->GetShape())) {
                // A rectangle's shape object spans up to five lines; its
                // radii, which every rectangle's SVG reads, are in the last.
                for (int offset = 0; offset <= 256; offset += 64)
                    __builtin_prefetch(shape + offset);
            }
        }
        extent.Add(*items[i]);
        items[i]->AppendSvg(text, 1);
    }
    return extent.Extent();
}

std::string CSvgDocument::GetSvg()
{
    // The header names the extent, which takes every element; in a drawing
    // too large for the caches a pass of its own for it costs a tenth of the
    // export. So the elements come first, behind room for a header whose
    // numbers are as long as the last extent's, and the extent is gathered
    // on the way. The room nearly always fits; when the extent's digits
    // changed, the header takes its place with one move of the text.
    std::string header;
    AppendSvgEnvelopeStart(header, m_extent);
    const std::size_t room = header.size();
    std::string out;
    // About 160 bytes for a plain shape's group, 240 for a mix of kinds;
    // room that is never written costs no memory.
    out.reserve(room + static_cast<std::size_t>(m_list.GetSize()) * 320 + 16);
    out.resize(room);
    m_extent = AppendElementsGatheringExtent(out);
    header.clear();
    AppendSvgEnvelopeStart(header, m_extent);
    if (header.size() == room)
        header.copy(out.data(), room);
    else
        out.replace(0, room, header);
    AppendSvgEnvelopeEnd(out);
    return out;
}

void CSvgDocument::Serialize(CArchive& ar)
{
    ar.SerializeClass(RUNTIME_CLASS(CSvgDocument));
    if (ar.IsStoring()) {
        m_list.Serialize(ar);
        ar << m_background;
        return;
    }
    const std::uint32_t schema = ar.GetObjectSchema();
    CSvgList loaded;
    COLORREF background = kDefaultBackground;
    try {
        loaded.Serialize(ar);
        if (schema != 0)
            ar >> background;
    } catch (...) {
        loaded.DeleteAll();
        throw;
    }
    m_list.DeleteAll();
    m_list.Reserve(loaded.GetSize());
    for (CSvgElement* element : loaded.Items())
        m_list.Add(element);
    loaded.RemoveAll();
    Reindex();
    m_background = background;
    if (m_pChanges)
        m_pChanges->AllChanged();
}

void CSvgDocument::LoadFile(const std::string& path)
{
    CMemFile file(ReadWholeFile(path));
    file.SetFileName(path);
    CArchive ar(file, CArchive::load);
    Serialize(ar);
}

std::vector<std::uint8_t> CSvgDocument::ToBytes()
{
    // Room for a plain shape's record (about 120 bytes) per element, so that
    // the block is not copied as it grows; pages never written cost nothing.
    std::vector<std::uint8_t> room;
    room.reserve(64 + static_cast<std::size_t>(m_list.GetSize()) * 160);
    CMemFile file(std::move(room));
    {
        CArchive ar(file, CArchive::store);
        Serialize(ar);
        ar.Close();
    }
    return file.TakeData();
}

void CSvgDocument::SaveFile(const std::string& path)
{
    WriteFileAtomically(path, ToBytes());
}
