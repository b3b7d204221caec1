/*
 * Moves numbers, strings and linked objects through a buffered binary stream, numbering classes
 * and objects as they first appear so that later mentions need only a tag. Writing runs from
 * WriteObject through WriteClass to the object's Store; reading runs from ReadAny through
 * ReadClassOrObject to its Load. Both sides draw numbers from NextIndex in the same order, a class
 * before its object, and tags are only meaningful while that order holds. A writer should finish
 * with Close, because the destructor swallows errors. Objects read as references belong to the
 * archive until an owning read claims them.
 */
#include "platform/Archive.h"

#include "platform/TextEncoding.h"

#include <algorithm>

namespace {

// The top bit of a tag tells a class from an object: 0x8005 is class 5, 0x0005 is object 5. The
// word 0x7FFF announces a 32-bit tag with its own top bit, so indexes from 0x7FFF up need the long
// form.
constexpr std::uint16_t kNullTag = 0x0000;
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassTag = 0x8000;
constexpr std::uint32_t kBigClassTag = 0x80000000;
constexpr std::uint16_t kBigObjectTag = 0x7FFF;
constexpr std::size_t kMaxClassNameLength = 64;

} // namespace

CArchive::CArchive(CStream& stream, Mode mode, std::size_t bufferSize)
    : m_stream(stream), m_mode(mode), m_bufferSize(std::max<std::size_t>(bufferSize, 16)),
      m_buffer(new std::uint8_t[m_bufferSize])
{
    // An empty buffer: with both pointers equal, the first read has to go to the stream.
    m_pos = m_end = m_buffer.get();
    if (mode == load)
        m_loadArray.emplace_back(); // index 0: null
}

CArchive::~CArchive()
{
    if (IsStoring() && !m_bClosed) {
        try {
            FlushBuffer();
        } catch (...) {
            // A destructor cannot report; Close() is how a writer learns of it.
        }
    }
    // These were created by ReadReference and never claimed by ReadObject, so pointers to them end
    // with the archive.
    for (CObject* orphan : m_orphans)
        delete orphan;
}

void CArchive::ThrowError(CArchiveException::Cause cause) const
{
    throw CArchiveException(cause, GetFileName());
}

void CArchive::Flush()
{
    if (IsStoring()) {
        FlushBuffer();
        m_stream.Flush();
    }
}

void CArchive::Close()
{
    if (m_bClosed)
        return;
    Flush();
    m_bClosed = true;
}

void CArchive::FlushBuffer()
{
    if (m_used != 0) {
        const std::size_t n = m_used;
        // Emptied before the write: if the stream throws, the destructor's flush finds nothing
        // left and does not send the same bytes twice.
        m_used = 0;
        m_stream.Write(m_buffer.get(), n);
    }
}

void CArchive::Refill(std::size_t need)
{
    // Keep the unread tail, then top the buffer up from the stream.
    const std::size_t tail = static_cast<std::size_t>(m_end - m_pos);
    // The tail may overlap the start of the buffer, which memcpy would not allow.
    std::memmove(m_buffer.get(), m_pos, tail);
    std::size_t have = tail;
    while (have < m_bufferSize) {
        const std::size_t got = m_stream.Read(m_buffer.get() + have, m_bufferSize - have);
        if (got == 0)
            break;
        have += got;
    }
    m_pos = m_buffer.get();
    m_end = m_buffer.get() + have;
    // Falls short at the end of the stream, and also when need is larger than the buffer itself.
    if (have < need)
        ThrowError(CArchiveException::endOfFile);
}

void CArchive::Write(const void* bytes, std::size_t n)
{
    if (n == 0)
        return; // an empty block may come with a null pointer
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    // With a 16-byte buffer holding 10, a block of 6 still fits, one of 7 is buffered after a
    // flush, and one of 16 or more goes straight to the stream. The flush comes first in both
    // cases, so the bytes keep their order.
    if (n <= m_bufferSize - m_used) {
        std::memcpy(m_buffer.get() + m_used, p, n);
        m_used += n;
        return;
    }
    FlushBuffer();
    if (n < m_bufferSize) {
        std::memcpy(m_buffer.get(), p, n);
        m_used = n;
    } else {
        m_stream.Write(p, n);
    }
}

std::size_t CArchive::Read(void* bytes, std::size_t n)
{
    auto* out = static_cast<std::uint8_t*>(bytes);
    // Buffered bytes go first; the stream is touched only once the buffer is drained. A result
    // below n means the stream ended, and the caller has to check for it.
    std::size_t done = std::min(n, static_cast<std::size_t>(m_end - m_pos));
    if (done != 0)
        std::memcpy(out, m_pos, done);
    m_pos += done;
    if (done < n) {
        // Large blocks go straight from the stream.
        while (done < n) {
            const std::size_t got = m_stream.Read(out + done, n - done);
            if (got == 0)
                break;
            done += got;
        }
    }
    return done;
}

void CArchive::ReadExact(void* bytes, std::size_t n)
{
    if (IsBuffered(n)) {
        if (n != 0)
            std::memcpy(bytes, m_pos, n);
        m_pos += n;
        return;
    }
    // Checked before anything is consumed, so a length beyond the end of the data does not move
    // the position.
    if (n > BytesLeft())
        ThrowError(CArchiveException::endOfFile);
    if (Read(bytes, n) != n)
        ThrowError(CArchiveException::endOfFile);
}

void CArchive::WriteCount(std::uint32_t count)
{
    // 65534 takes two bytes; 65535 is the marker itself, so from there on the marker is followed
    // by the full 32-bit count.
    if (count < 0xFFFF) {
        *this << static_cast<std::uint16_t>(count);
    } else {
        *this << static_cast<std::uint16_t>(0xFFFF);
        *this << count;
    }
}

std::uint32_t CArchive::ReadCount()
{
    std::uint16_t w;
    *this >> w;
    if (w != 0xFFFF)
        return w;
    std::uint32_t dw;
    *this >> dw;
    return dw;
}

// Lets a caller size a container by the count: with 4000 bytes left and items of at least 8, a
// count of 1000 is refused because only 500 could follow. A minimum of 0 turns the check off.
std::uint32_t CArchive::ReadCount(std::size_t minItemBytes)
{
    const std::uint32_t count = ReadCount();
    if (minItemBytes != 0 && !IsBuffered(std::uint64_t { count } * minItemBytes)
        && count > BytesLeft() / minItemBytes)
        ThrowError(CArchiveException::endOfFile);
    return count;
}

void CArchive::WriteString(std::string_view s)
{
    const std::size_t n = s.size();
    // A length of 254 takes one byte, 255 takes 0xFF and a 16-bit word. The word form stops below
    // 0xFFFE because ReadString takes that value as its wide marker.
    if (n < 255) {
        *this << static_cast<std::uint8_t>(n);
    } else if (n < 0xFFFE) {
        *this << static_cast<std::uint8_t>(0xFF) << static_cast<std::uint16_t>(n);
    } else {
        *this << static_cast<std::uint8_t>(0xFF) << static_cast<std::uint16_t>(0xFFFF)
              << static_cast<std::uint32_t>(n);
    }
    Write(s.data(), n);
}

std::string CArchive::ReadString()
{
    auto readLength = [this](bool& wide) -> std::uint32_t {
        std::uint8_t b;
        *this >> b;
        if (b < 0xFF)
            return b;
        std::uint16_t w;
        *this >> w;
        if (w == 0xFFFE && !wide) {
            wide = true;
            // Only a placeholder: the caller sees wide set and reads the real length next.
            return 0;
        }
        if (w == 0xFFFF) {
            std::uint32_t dw;
            *this >> dw;
            return dw;
        }
        return w;
    };

    bool wide = false;
    std::uint32_t length = readLength(wide);
    if (wide) {
        // After the wide marker the length is read again; a second marker
        // there is a length, not another marker.
        length = readLength(wide);
        // The length counts 16-bit units, so the byte count is formed in 64 bits, where doubling
        // cannot overflow.
        const std::uint64_t bytes = std::uint64_t { length } * 2;
        if (bytes > BytesLeft())
            ThrowError(CArchiveException::endOfFile);
        std::vector<std::uint8_t> units(static_cast<std::size_t>(bytes));
        ReadExact(units.data(), units.size());
        return Utf16LeToUtf8(units.data(), length);
    }
    if (length == 0)
        return {}; // most hyperlinks
    if (!IsBuffered(length) && length > BytesLeft())
        ThrowError(CArchiveException::endOfFile);
    // The length has been held against the remaining data by now, so a damaged one cannot cause a
    // huge allocation.
    std::string s(length, '\0');
    ReadExact(s.data(), length);
    return ToUtf8(std::move(s));
}

std::uint32_t CArchive::NextIndex()
{
    // Running out of numbers is an error on both sides, since a wrapped index would point at
    // another object.
    if (m_nMapCount >= kMaxMapCount)
        ThrowError(CArchiveException::badIndex);
    return m_nMapCount++;
}

std::size_t CArchive::StoredObjectIndex::SlotOf(const void* key) const
{
    // Slots per 64 bytes of address: an element and its shape, allocated one
    // after the other, land a few slots apart, so writing a drawing walks
    // the table almost in order. Objects sharing a unit just probe on.
    const auto unit = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key) >> 6);
    if (m_bMixing)
        return static_cast<std::size_t>((unit * 0x9E3779B97F4A7C15ull) >> (64 - m_bits));
    // The table size is a power of two, so the mask works as a remainder. Addresses 0x1000 and
    // 0x1040 are units 64 and 65, neighbouring slots in a table of 128.
    return static_cast<std::size_t>(unit & (m_slots.size() - 1));
}

std::uint32_t CArchive::StoredObjectIndex::Find(const void* key) const
{
    // Also covers a table not yet built, where there is no slot to look at. A result of 0 means
    // the key is absent.
    if (m_count == 0)
        return 0;
    const std::size_t mask = m_slots.size() - 1;
    // The search ends because Insert keeps at least half of the slots empty.
    for (std::size_t i = SlotOf(key);; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.key == key)
            return slot.index;
        if (!slot.key)
            return 0;
    }
}

void CArchive::StoredObjectIndex::Insert(const void* key, std::uint32_t index)
{
    // At most half full, so that probe runs stay short.
    if ((m_count + 1) * 2 > m_slots.size())
        Rebuild(m_bits == 0 ? 6 : m_bits + 1);
    // A table of 64 slots takes 32 entries, and the 33rd doubles it first. Place refuses only
    // while mixing is off, so the second attempt below succeeds.
    if (!Place(key, index)) {
        m_bMixing = true;
        Rebuild(m_bits);
        Place(key, index);
    }
    ++m_count;
}

void CArchive::StoredObjectIndex::Reserve(std::size_t count)
{
    // A table twice the entries, within reason: this is only a hint.
    const std::size_t wanted = std::min<std::size_t>(m_count + count, std::size_t { 1 } << 22) * 2;
    // For 100 entries in a new table, wanted is 200 and bits ends at 8, which is 256 slots.
    // Starting from the present size means the table never shrinks here.
    int bits = m_bits == 0 ? 6 : m_bits;
    while ((std::size_t { 1 } << bits) < wanted)
        ++bits;
    if (bits != m_bits)
        Rebuild(bits);
}

void CArchive::ReserveObjects(std::size_t count)
{
    if (IsStoring()) {
        m_storeObjects.Reserve(count);
        return;
    }
    // The count comes from the file: no more room than the bytes left could
    // hold objects of a realistic size (an element with its shape takes
    // well over a hundred bytes).
    const std::uint64_t plausible = BytesLeft() / 32;
    m_loadArray.reserve(m_loadArray.size() + static_cast<std::size_t>(std::min<std::uint64_t>(count, plausible)));
}

// Puts the key in the first free slot from its home position. It does not look for an equal key,
// so callers must have tried Find. A long run is reported as false only before mixing, with
// nothing written.
bool CArchive::StoredObjectIndex::Place(const void* key, std::uint32_t index)
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = SlotOf(key);
    for (std::size_t run = 0; m_slots[i].key; ++run) {
        if (run == kMaxRun && !m_bMixing)
            return false;
        i = (i + 1) & mask;
    }
    m_slots[i] = Slot { key, index };
    return true;
}

void CArchive::StoredObjectIndex::Rebuild(int bits)
{
    std::vector<Slot> old(std::size_t { 1 } << bits);
    // The swap leaves the old entries in the local vector and an empty table in the member. The
    // new bit count must be set before placing, as SlotOf uses it.
    old.swap(m_slots);
    m_bits = bits;
    for (const Slot& slot : old) {
        if (slot.key && !Place(slot.key, slot.index)) {
            // The addresses crowd together: start over with mixing.
            m_bMixing = true;
            std::fill(m_slots.begin(), m_slots.end(), Slot { });
            for (const Slot& again : old)
                if (again.key)
                    Place(again.key, again.index);
            return;
        }
    }
}

void CArchive::WriteClass(const CRuntimeClass* cls)
{
    if (const std::uint32_t index = m_storeClasses.Find(cls); index != 0) {
        if (index < kBigObjectTag) {
            *this << static_cast<std::uint16_t>(kClassTag | index);
        } else {
            *this << kBigObjectTag << (kBigClassTag | index);
        }
        return;
    }
    const std::uint32_t index = NextIndex();
    // Entered under its number at once, so the name is written a single time per archive and later
    // objects of the class carry only a tag.
    m_storeClasses.Insert(cls, index);
    const std::string_view name = cls->m_lpszClassName;
    *this << kNewClassTag << cls->m_wSchema << static_cast<std::uint16_t>(name.size());
    Write(name.data(), name.size());
}

void CArchive::WriteObject(const CObject* obj)
{
    if (!obj) {
        *this << kNullTag;
        return;
    }
    if (const std::uint32_t index = m_storeObjects.Find(obj); index != 0) {
        if (index < kBigObjectTag) {
            *this << static_cast<std::uint16_t>(index);
        } else {
            *this << kBigObjectTag << index;
        }
        return;
    }
    WriteClass(obj->GetRuntimeClass());
    // Numbered before Store runs, so an object that leads back to itself is written as a tag there
    // and the recursion ends.
    m_storeObjects.Insert(obj, NextIndex());
    obj->Store(*this);
}

void CArchive::SerializeClass(const CRuntimeClass* cls)
{
    if (IsStoring()) {
        WriteClass(cls);
        return;
    }
    std::uint32_t objectIndex = 0;
    std::uint32_t schema = 0;
    const CRuntimeClass* read = ReadClassOrObject(cls, objectIndex, schema);
    if (!read)
        ThrowError(CArchiveException::badIndex); // an object tag where a class belongs
    // Load methods ask for this value to tell which fields a record has, as kvBrush does for its
    // reserved word.
    m_nObjectSchema = schema;
}

const CRuntimeClass* CArchive::ReadClassRecord(std::uint32_t& schema)
{
    std::uint16_t wSchema, nameLength;
    *this >> wSchema >> nameLength;
    char name[kMaxClassNameLength];
    // The length is tested before the read, so a longer name never reaches the array.
    if (nameLength >= kMaxClassNameLength || Read(name, nameLength) != nameLength)
        ThrowError(CArchiveException::badClass);
    const CRuntimeClass* cls = CRuntimeClass::FromName(std::string_view(name, nameLength));
    if (!cls)
        ThrowError(CArchiveException::badClass);
    if (wSchema != cls->m_wSchema) {
        if (!cls->m_bVersionable)
            ThrowError(CArchiveException::badSchema);
        // Only a schema that differs from the program's is kept; for other classes a later tag
        // falls back to m_wSchema.
        m_loadedSchemas[cls] = wSchema;
    }
    LoadEntry entry;
    entry.cls = cls;
    // The number and the array entry must advance together, because tags are used directly as
    // positions in m_loadArray.
    NextIndex();
    m_loadArray.push_back(entry);
    schema = wSchema;
    return cls;
}

const CRuntimeClass* CArchive::ReadClassOrObject(const CRuntimeClass* expected, std::uint32_t& objectIndex,
                                                 std::uint32_t& schema)
{
    std::uint16_t w;
    *this >> w;
    std::uint32_t tag;
    if (w == kBigObjectTag) {
        *this >> tag;
    } else {
        // Widens a short tag to the long layout by moving its top bit to bit 31: 0x8005 becomes
        // 0x80000005.
        tag = (std::uint32_t { w & 0x8000u } << 16) | (w & 0x7FFFu);
    }

    // A null result means an object tag: objectIndex then holds the number, with 0 for a null
    // object.
    if (!(tag & kBigClassTag)) {
        objectIndex = tag;
        return nullptr;
    }

    const CRuntimeClass* cls;
    if (w == kNewClassTag) {
        cls = ReadClassRecord(schema);
    } else {
        const std::uint32_t index = tag & ~kBigClassTag;
        // Index 0 is the null entry, and an entry without a class belongs to an object, so neither
        // can serve as a class here.
        if (index == 0 || index >= m_loadArray.size() || !m_loadArray[index].cls)
            ThrowError(CArchiveException::badIndex);
        cls = m_loadArray[index].cls;
        schema = cls->m_wSchema;
        if (!m_loadedSchemas.empty()) {
            if (const auto it = m_loadedSchemas.find(cls); it != m_loadedSchemas.end())
                schema = it->second;
        }
    }
    // Derived classes pass as well, and a null expected class accepts anything.
    if (expected && cls != expected && !cls->IsDerivedFrom(expected))
        ThrowError(CArchiveException::badClass);
    return cls;
}

CObject* CArchive::ReadObject(const CRuntimeClass* expected)
{
    return ReadAny(expected, true);
}

CObject* CArchive::ReadReference(const CRuntimeClass* expected)
{
    return ReadAny(expected, false);
}

CObject* CArchive::ReadAny(const CRuntimeClass* expected, bool owning)
{
    std::uint32_t objectIndex = 0;
    std::uint32_t schema = 0;
    const CRuntimeClass* cls = ReadClassOrObject(expected, objectIndex, schema);

    if (!cls) {
        if (objectIndex == 0)
            return nullptr;
        if (objectIndex >= m_loadArray.size())
            ThrowError(CArchiveException::badIndex);
        LoadEntry& entry = m_loadArray[objectIndex];
        // Rejects a tag that names a class, and an object whose loading failed and cleared its
        // entry.
        if (entry.cls || !entry.obj)
            ThrowError(CArchiveException::badIndex);
        if (expected && !entry.obj->IsKindOf(expected))
            ThrowError(CArchiveException::badClass);
        if (owning) {
            // An object still being read cannot be owned by its own parts.
            if (entry.owned || entry.reading)
                ThrowError(CArchiveException::badIndex);
            // One owner per object: a second owning read of the same number is refused, otherwise
            // two holders would delete it. Leaving m_orphans keeps the archive from deleting it
            // too.
            entry.owned = true;
            m_orphans.erase(entry.obj);
        }
        return entry.obj;
    }

    // Each level is another Load on the call stack, so the limit keeps deeply nested data from
    // exhausting it.
    if (m_nNesting >= kMaxNesting)
        ThrowError(CArchiveException::badIndex);

    std::unique_ptr<CObject> obj(cls->CreateObject());
    if (!obj)
        throw CMemoryException();

    const std::uint32_t index = NextIndex();
    LoadEntry entry;
    entry.obj = obj.get();
    entry.owned = owning;
    entry.reading = true;
    // Entered before Load, so that parts of the object can refer back to it by number while it is
    // still being read.
    m_loadArray.push_back(entry);

    // Loading nested objects changes the current schema; it is put back below so that the
    // enclosing object goes on reading under its own.
    const std::uint32_t savedSchema = m_nObjectSchema;
    m_nObjectSchema = schema;
    ++m_nNesting;
    try {
        obj->Load(*this);
    } catch (...) {
        --m_nNesting;
        // The unique_ptr deletes the half-read object as the exception leaves, so the entry must
        // not keep its address. It is reached by index because nested reads may have moved the
        // array.
        m_loadArray[index].obj = nullptr;
        throw;
    }
    --m_nNesting;
    m_nObjectSchema = savedSchema;
    m_loadArray[index].reading = false;

    // Without an owner yet, the object is kept for a later owning read or for the destructor. The
    // release below leaves either this set or the caller responsible for it.
    if (!owning)
        m_orphans.insert(obj.get());
    return obj.release();
}

// Writes the object to memory and reads it back as a new one, which the caller owns.
CObject* CloneThroughArchive(const CObject& obj, const CRuntimeClass* cls, CloneReferences references)
{
    CMemFile file;
    {
        CArchive store(file, CArchive::store);
        store.SetDroppingReferences(references == CloneReferences::drop);
        store.WriteObject(&obj);
        // Closed explicitly so that a failed write throws here; the bytes must be in the file
        // before it is rewound.
        store.Close();
    }
    file.SeekToBegin();
    CArchive load(file, CArchive::load);
    return load.ReadObject(cls);
}
