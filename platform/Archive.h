#pragma once
// The object-stream archive that drawings, stencils, the element clipboard
// and clones are written with. Little-endian primitives, a count form, a
// string form, class and object records sharing one index numbering, and
// schema checks. A loading archive trusts nothing it reads: counts and
// lengths are checked against the bytes left, object nesting is capped, and
// every failure is a CArchiveException naming the file.

#include "platform/Exceptions.h"
#include "platform/Object.h"
#include "platform/Stream.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    static constexpr std::size_t kDefaultBufferSize = 4096;
    static constexpr std::uint32_t kMaxMapCount = 0x3FFFFFFE;
    // Objects nested inside objects while loading (a group of groups, say).
    static constexpr int kMaxNesting = 1500;
    static constexpr std::uint32_t kNoSchema = 0xFFFFFFFF;

    CArchive(CStream& stream, Mode mode, std::size_t bufferSize = kDefaultBufferSize);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }
    std::string GetFileName() const { return m_stream.GetFileName(); }

    // Writes out what is buffered (storing).
    void Flush();
    // Flushes a storing archive; afterwards the archive is not used again.
    void Close();

    // Bytes still to be read, buffered or in the stream (loading).
    std::uint64_t BytesLeft() const { return (m_end - m_pos) + m_stream.BytesLeft(); }

    // Primitives.
    CArchive& operator<<(std::uint8_t v) { return Put(v); }
    CArchive& operator<<(std::uint16_t v) { return Put(v); }
    CArchive& operator<<(std::int32_t v) { return Put(v); }
    CArchive& operator<<(std::uint32_t v) { return Put(v); }
    CArchive& operator<<(double v) { return Put(v); }
    CArchive& operator>>(std::uint8_t& v) { return Get(v); }
    CArchive& operator>>(std::uint16_t& v) { return Get(v); }
    CArchive& operator>>(std::int32_t& v) { return Get(v); }
    CArchive& operator>>(std::uint32_t& v) { return Get(v); }
    CArchive& operator>>(double& v) { return Get(v); }
    CArchive& operator<<(const std::string& s) { WriteString(s); return *this; }
    CArchive& operator>>(std::string& s) { s = ReadString(); return *this; }

    // Raw blocks: the bytes as they are.
    void Write(const void* bytes, std::size_t n);
    // Returns how many bytes it got; does not raise by itself.
    std::size_t Read(void* bytes, std::size_t n);
    // A raw block that must be there in full: a short one is end of file.
    void ReadExact(void* bytes, std::size_t n);

    // Count form: a WORD below 0xFFFF, else 0xFFFF and a DWORD.
    void WriteCount(std::uint32_t count);
    std::uint32_t ReadCount();
    // A count of items each taking at least minItemBytes in the stream; a
    // count the rest of the stream cannot hold is end of file.
    std::uint32_t ReadCount(std::size_t minItemBytes);

    // String form. Read strings are UTF-8: bytes that are not valid UTF-8
    // are taken as Windows-1252; the wide form is converted from UTF-16LE.
    void WriteString(std::string_view s);
    std::string ReadString();

    // Object records.
    void WriteObject(const CObject* obj);
    // Reads an object the caller takes ownership of: a new object, or one
    // first read by ReadReference. A second owning read of the same object is
    // a bad index; so is an object that would contain itself.
    CObject* ReadObject(const CRuntimeClass* expected);
    // Reads an object the caller only refers to (a connector's end). One read
    // here first stays the archive's until an owning read takes it; one that
    // no owning read takes is deleted with the archive.
    CObject* ReadReference(const CRuntimeClass* expected);

    // An archive about to write or read about count more objects sizes its
    // object table for them at once, instead of growing it step by step.
    void ReserveObjects(std::size_t count);

    template <class T> std::unique_ptr<T> ReadOwned()
    {
        return std::unique_ptr<T>(static_cast<T*>(ReadObject(RUNTIME_CLASS(T))));
    }

    // Class reference: storing writes the class record or tag; loading reads
    // one, checks it against cls (or derived) and delivers its schema.
    void SerializeClass(const CRuntimeClass* cls);
    // The schema slot; reading it resets it.
    std::uint32_t GetObjectSchema()
    {
        const std::uint32_t schema = m_nObjectSchema;
        m_nObjectSchema = kNoSchema;
        return schema;
    }

    // Loading: the element whose fields are being read (its shape's owner).
    CObject* GetCurrentElement() const { return m_pCurrentElement; }
    void SetCurrentElement(CObject* element) { m_pCurrentElement = element; }

    // Storing: objects only referred to (a connector's ends) are to be
    // written as none.
    bool IsDroppingReferences() const { return m_bDroppingReferences; }
    void SetDroppingReferences(bool drop) { m_bDroppingReferences = drop; }

    [[noreturn]] void ThrowError(CArchiveException::Cause cause) const;

private:
    template <class T> CArchive& Put(T v)
    {
        if (m_bufferSize - m_used < sizeof(T))
            FlushBuffer();
        std::memcpy(m_buffer.get() + m_used, &v, sizeof(T)); // little-endian host
        m_used += sizeof(T);
        return *this;
    }
    template <class T> CArchive& Get(T& v)
    {
        if (static_cast<std::size_t>(m_end - m_pos) < sizeof(T))
            Refill(sizeof(T));
        std::memcpy(&v, m_pos, sizeof(T));
        m_pos += sizeof(T);
        return *this;
    }

    struct LoadEntry {
        const CRuntimeClass* cls { nullptr }; // set for class entries
        CObject* obj { nullptr };             // set for object entries
        bool owned { false };
        bool reading { false };               // its fields are being read
    };

    // The indices of the objects (or classes) a storing archive has written.
    // Open addressing over a power-of-two table, no node per entry. Slots follow
    // the address, so objects allocated one after another (a drawing's
    // elements and shapes) fill neighbouring slots and the table is walked
    // nearly in order; a layout that makes probe runs long switches the
    // table to a mixing hash for good.
    class StoredObjectIndex {
    public:
        // The index of key, or 0 when it was not written yet.
        std::uint32_t Find(const void* key) const;
        void Insert(const void* key, std::uint32_t index);
        void Reserve(std::size_t count);

    private:
        struct Slot {
            const void* key { nullptr };
            std::uint32_t index { 0 };
        };
        static constexpr std::size_t kMaxRun = 64;
        std::size_t SlotOf(const void* key) const;
        // Puts the entry into a free slot; false when that took a run past
        // kMaxRun on the address-following table.
        bool Place(const void* key, std::uint32_t index);
        // Rebuilds the table with 2^bits slots.
        void Rebuild(int bits);

        std::vector<Slot> m_slots;
        std::size_t m_count { 0 };
        int m_bits { 0 };
        bool m_bMixing { false };
    };

    // Whether n bytes are buffered already (loading), so that the bounds
    // checks need not ask the stream.
    bool IsBuffered(std::uint64_t n) const { return n <= static_cast<std::uint64_t>(m_end - m_pos); }

    void FlushBuffer();
    void Refill(std::size_t need);
    std::uint32_t NextIndex();
    void WriteClass(const CRuntimeClass* cls);
    // Reads the tag of an object or class record. Returns the object index
    // (class == null), or the class read and the schema it delivers.
    const CRuntimeClass* ReadClassOrObject(const CRuntimeClass* expected, std::uint32_t& objectIndex,
                                           std::uint32_t& schema);
    const CRuntimeClass* ReadClassRecord(std::uint32_t& schema);
    CObject* ReadAny(const CRuntimeClass* expected, bool owning);

    CStream& m_stream;
    Mode m_mode;
    std::size_t m_bufferSize;
    std::unique_ptr<std::uint8_t[]> m_buffer;
    std::size_t m_used { 0 };                 // storing: bytes buffered
    const std::uint8_t* m_pos { nullptr };    // loading: next byte
    const std::uint8_t* m_end { nullptr };    // loading: end of buffered bytes

    std::uint32_t m_nMapCount { 1 };          // entry 0 is null
    // Storing: the indices of the classes and of the objects written.
    StoredObjectIndex m_storeClasses;
    StoredObjectIndex m_storeObjects;
    std::vector<LoadEntry> m_loadArray;
    std::unordered_map<const CRuntimeClass*, std::uint16_t> m_loadedSchemas;
    std::unordered_set<CObject*> m_orphans;

    std::uint32_t m_nObjectSchema { kNoSchema };
    CObject* m_pCurrentElement { nullptr };
    int m_nNesting { 0 };
    bool m_bClosed { false };
    bool m_bDroppingReferences { false };
};

// A deep copy of obj through an in-memory archive: written as an object
// record, read back by a fresh archive expecting cls (or derived), so the
// copy owns new parts of its own. Null if the stream names no object.
// With CloneReferences::drop the objects obj only refers to are written as
// none (a connector copied alone has free ends).
enum class CloneReferences { keep, drop };
CObject* CloneThroughArchive(const CObject& obj, const CRuntimeClass* cls,
                             CloneReferences references = CloneReferences::keep);

template <class T>
std::unique_ptr<T> CloneThroughArchive(const CObject& obj, const CRuntimeClass* cls = RUNTIME_CLASS(T),
                                       CloneReferences references = CloneReferences::keep)
{
    return std::unique_ptr<T>(static_cast<T*>(CloneThroughArchive(obj, cls, references)));
}
