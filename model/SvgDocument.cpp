#include "model/SvgDocument.h"

#include "model/SvgElement.h"
#include "platform/Archive.h"
#include "platform/AtomicFile.h"
#include "platform/Format.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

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
    std::int64_t key = 0;
    for (const std::unique_ptr<CSvgElement>& element : m_list.Items())
        element->SetOrderKey(key += kOrderStep);
    m_index.Rebuild(m_list.Items());
}

void CSvgDocument::OrderInserted(int index)
{
    const std::vector<std::unique_ptr<CSvgElement>>& items = m_list.Items();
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
        for (const std::unique_ptr<CSvgElement>& element : items)
            element->SetOrderKey(fresh += kOrderStep);
        return;
    }
    items[i]->SetOrderKey(key);
}

CSvgElement* CSvgDocument::Add(std::unique_ptr<CSvgElement> element)
{
    CSvgElement* added = m_list.Add(std::move(element));
    if (!added)
        return nullptr;
    OrderInserted(m_list.GetSize() - 1);
    m_index.Add(added);
    NoteElementArea(m_pChanges, added);
    return added;
}

void CSvgDocument::AddAll(CSvgList list)
{
    std::vector<std::unique_ptr<CSvgElement>> elements = list.TakeAll();
    m_list.Reserve(m_list.GetSize() + static_cast<int>(elements.size()));
    for (std::unique_ptr<CSvgElement>& element : elements)
        Add(std::move(element));
}

CSvgElement* CSvgDocument::InsertAt(int index, std::unique_ptr<CSvgElement> element)
{
    CSvgElement* inserted = m_list.InsertAt(index, std::move(element));
    if (!inserted)
        return nullptr;
    OrderInserted(index);
    m_index.Add(inserted);
    NoteElementArea(m_pChanges, inserted);
    return inserted;
}

std::unique_ptr<CSvgElement> CSvgDocument::Remove(CSvgElement* element)
{
    if (!m_index.Contains(element))
        return nullptr;
    // The topmost, the usual case for an undone addition, without a search.
    const int last = m_list.GetSize() - 1;
    const int index = last >= 0 && m_list.GetAt(last) == element ? last : m_list.IndexOf(element);
    if (index < 0)
        return nullptr;
    std::unique_ptr<CSvgElement> removed = m_list.TakeAt(index);
    m_index.Remove(element);
    NoteElementArea(m_pChanges, element);
    return removed;
}

std::vector<std::unique_ptr<CSvgElement>> CSvgDocument::RemoveElements(const std::vector<CSvgElement*>& elements)
{
    std::vector<std::unique_ptr<CSvgElement>> removed;
    if (elements.size() == 1) {
        if (std::unique_ptr<CSvgElement> one = Remove(elements.front()))
            removed.push_back(std::move(one));
        return removed;
    }
    std::unordered_map<const CSvgElement*, std::unique_ptr<CSvgElement>> taken;
    for (CSvgElement* element : elements)
        if (m_index.Contains(element))
            taken.emplace(element, nullptr);
    std::vector<std::unique_ptr<CSvgElement>> kept;
    kept.reserve(m_list.Items().size());
    for (std::unique_ptr<CSvgElement>& element : m_list.TakeAll()) {
        if (const auto it = taken.find(element.get()); it != taken.end())
            it->second = std::move(element);
        else
            kept.push_back(std::move(element));
    }
    for (std::unique_ptr<CSvgElement>& element : kept)
        m_list.Add(std::move(element));
    for (CSvgElement* element : elements) {
        const auto it = taken.find(element);
        if (it == taken.end() || !it->second)
            continue;
        m_index.Remove(element);
        NoteElementArea(m_pChanges, element);
        removed.push_back(std::move(it->second));
    }
    return removed;
}

std::vector<std::unique_ptr<CSvgElement>> CSvgDocument::RemoveAll()
{
    m_index.Clear();
    if (m_pChanges)
        m_pChanges->AllChanged();
    return m_list.TakeAll();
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
        m_list.Add(m_list.TakeAt(index));
        OrderInserted(m_list.GetSize() - 1);
        NoteElementArea(m_pChanges, element);
    }
}

void CSvgDocument::SendElementToBack(CSvgElement* element)
{
    const int index = m_list.IndexOf(element);
    if (index < 0)
        return;
    m_list.InsertAt(0, m_list.TakeAt(index));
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
    for (const std::unique_ptr<CSvgElement>& element : m_list.Items()) {
        if (element->IsInsideRect(r)) {
            if (m_pSelection)
                m_pSelection->Add(element.get());
            ++count;
        }
    }
    return count;
}

void CSvgDocument::Draw(CDC* dc)
{
    for (const std::unique_ptr<CSvgElement>& element : m_list.Items())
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

namespace {

const CSvgElement* Raw(const CSvgElement* element) { return element; }
const CSvgElement* Raw(const std::unique_ptr<CSvgElement>& element) { return element.get(); }

template <class Range> CSize ExtentOf(const Range& elements)
{
    ExtentGatherer extent;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // A large drawing does not fit the caches: ask for an element well
        // ahead, so that the waits for memory overlap. The work per element
        // is a few instructions, so it must be far ahead to have arrived.
        if (i + 32 < elements.size())
            __builtin_prefetch(Raw(elements[i + 32]));
        extent.Add(*elements[i]);
    }
    return extent.Extent();
}

} // namespace

CSize SvgExtentOf(std::span<CSvgElement* const> elements)
{
    return ExtentOf(elements);
}

CSize SvgExtentOf(const std::vector<std::unique_ptr<CSvgElement>>& elements)
{
    return ExtentOf(elements);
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
    const std::vector<std::unique_ptr<CSvgElement>>& items = m_list.Items();
    ExtentGatherer extent;
    TextAppender text(out);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // A large drawing does not fit the caches; memory is asked for in
        // two steps: the element eight ahead (an element's SVG takes long
        // enough for that to arrive), then the shape of the element four
        // ahead, whose pointer has arrived by now. A shape's pen and brush
        // are inside it.
        if (i + 8 < items.size()) {
            const char* element = reinterpret_cast<const char*>(items[i + 8].get());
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

void CSvgDocument::WriteSvg(const SvgBlockSink& sink, const SvgBlockOptions& options)
{
    ComputeExtent();
    std::string text;
    AppendSvgEnvelopeStart(text, m_extent);
    sink(text);
    WriteElementsSvg(m_list.Items(), sink, options);
    text.clear();
    AppendSvgEnvelopeEnd(text);
    sink(text);
}

void CSvgDocument::Store(CArchive& ar) const
{
    ar.SerializeClass(RUNTIME_CLASS(CSvgDocument));
    m_list.Store(ar);
    ar << m_background;
}

void CSvgDocument::Load(CArchive& ar)
{
    ar.SerializeClass(RUNTIME_CLASS(CSvgDocument));
    const std::uint32_t schema = ar.GetObjectSchema();
    // Read aside: a failure part way leaves the drawing as it was.
    CSvgList loaded;
    COLORREF background = kDefaultBackground;
    loaded.Load(ar);
    if (schema != 0)
        ar >> background;
    m_index.Clear();
    m_list = std::move(loaded);
    Reindex();
    m_background = background;
    if (m_pChanges)
        m_pChanges->AllChanged();
}

void CSvgDocument::LoadFile(const std::string& path)
{
    // Read as the archive goes, never whole.
    CFile file(path, CFile::Mode::read);
    CArchive ar(file, CArchive::load, kFileReadBufferSize);
    Load(ar);
}

std::vector<std::uint8_t> CSvgDocument::ToBytes() const
{
    // Room for a plain shape's record (about 120 bytes) per element, so that
    // the block is not copied as it grows; pages never written cost nothing.
    std::vector<std::uint8_t> room;
    room.reserve(64 + static_cast<std::size_t>(m_list.GetSize()) * 160);
    CMemFile file(std::move(room));
    {
        CArchive ar(file, CArchive::store);
        Store(ar);
        ar.Close();
    }
    return file.TakeData();
}

void CSvgDocument::SaveFile(const std::string& path) const
{
    // Written as it is stored, a buffer at a time, never whole in memory.
    CAtomicOutputFile file(path);
    CAtomicFileStream stream(file);
    {
        CArchive ar(stream, CArchive::store, kFileWriteBufferSize);
        Store(ar);
        ar.Close();
    }
    file.Commit();
}
