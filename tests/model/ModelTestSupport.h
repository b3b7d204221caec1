#pragma once
// Helpers for the model tests: building expected byte streams, writing and
// reading objects through fresh archives, and a small fake of the selection
// the drawing talks to.

#include "model/SvgElement.h"
#include "model/SvgSelection.h"
#include "platform/Archive.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace modeltest {

using Bytes = std::vector<std::uint8_t>;

// Builds a byte stream field by field, little-endian.
class ByteBuilder {
public:
    // Hexadecimal digit pairs; blanks are ignored.
    ByteBuilder& Hex(std::string_view text)
    {
        std::string digits;
        for (char c : text)
            if (c != ' ')
                digits += c;
        for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
            m_bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
        return *this;
    }
    ByteBuilder& Ascii(std::string_view text)
    {
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    // A class record: new-class tag, schema, name length, name.
    ByteBuilder& ClassRecord(std::string_view name, std::uint16_t schema = 4)
    {
        return U16(0xFFFF).U16(schema).U16(static_cast<std::uint16_t>(name.size())).Ascii(name);
    }
    ByteBuilder& U8(std::uint8_t v) { return Raw(&v, 1); }
    ByteBuilder& U16(std::uint16_t v) { return Raw(&v, 2); }
    ByteBuilder& I32(std::int32_t v) { return Raw(&v, 4); }
    ByteBuilder& U32(std::uint32_t v) { return Raw(&v, 4); }
    ByteBuilder& F64(double v) { return Raw(&v, 8); }
    ByteBuilder& Zeros(std::size_t n)
    {
        m_bytes.insert(m_bytes.end(), n, 0);
        return *this;
    }
    ByteBuilder& Append(const Bytes& more)
    {
        m_bytes.insert(m_bytes.end(), more.begin(), more.end());
        return *this;
    }
    const Bytes& Get() const { return m_bytes; }
    operator const Bytes&() const { return m_bytes; }

private:
    ByteBuilder& Raw(const void* p, std::size_t n)
    {
        const auto* b = static_cast<const std::uint8_t*>(p);
        m_bytes.insert(m_bytes.end(), b, b + n);
        return *this;
    }
    Bytes m_bytes;
};

// "FF FF 04 00 ...": readable in a failure message.
inline std::string HexDump(const Bytes& bytes)
{
    std::string out;
    char pair[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(pair, sizeof pair, i ? " %02X" : "%02X", bytes[i]);
        out += pair;
    }
    return out;
}

// Writes obj as an object record through a fresh storing archive.
inline Bytes StoreObject(const CObject* obj)
{
    CMemFile file;
    {
        CArchive ar(file, CArchive::store);
        ar.WriteObject(obj);
        ar.Close();
    }
    return file.TakeData();
}

// Writes obj's fields in place (its Store, no object record).
template <class T> Bytes StoreFields(const T& obj)
{
    CMemFile file;
    {
        CArchive ar(file, CArchive::store);
        obj.Store(ar);
        ar.Close();
    }
    return file.TakeData();
}

// Reads obj's fields in place; returns the bytes the reading left unread.
template <class T> std::uint64_t LoadFields(T& obj, const Bytes& bytes)
{
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    obj.Load(ar);
    return ar.BytesLeft();
}

// Reads one object record expecting T; the caller owns the result.
template <class T> std::unique_ptr<T> LoadObject(const Bytes& bytes)
{
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    return ar.ReadOwned<T>();
}

// The cause of the archive error reading bytes into obj raises, or -1 when
// it reads without one.
template <class T> int LoadFieldsError(T& obj, const Bytes& bytes)
{
    try {
        LoadFields(obj, bytes);
    } catch (const CArchiveException& e) {
        return e.GetCause();
    }
    return -1;
}

// A selection that records what the drawing asks of it.
class FakeSelection : public CSvgSelection {
public:
    bool HitTest(int x, int y) const override
    {
        for (const CSvgElement* e : items)
            if (e->HitTest(x, y))
                return true;
        return false;
    }
    CSvgElement* GetFirst() const override { return items.empty() ? nullptr : items.front(); }
    void Add(CSvgElement* element) override
    {
        items.push_back(element);
        calls.push_back("Add");
    }
    void RemoveAll() override
    {
        items.clear();
        calls.push_back("RemoveAll");
    }
    void DrawHandles(CDC*) const override { calls.push_back("DrawHandles"); }

    std::vector<CSvgElement*> items;
    mutable std::vector<std::string> calls;
};

// A plain element with a shape of the given kind placed at two corners.
inline std::unique_ptr<CSvgElement> MakeElement(int kind, int x1, int y1, int x2, int y2)
{
    auto element = CreateElement(kind);
    element->SetPoints(x1, y1, x2, y2);
    return element;
}

// A file in the temporary folder, removed when the test ends.
class TempFile {
public:
    explicit TempFile(const std::string& suffix)
    {
        char name[] = "/tmp/dravik-modeltest-XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0)
            close(fd);
        std::remove(name);
        m_path = std::string(name) + suffix;
    }
    ~TempFile() { std::remove(m_path.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

inline std::string ReadText(const std::string& path)
{
    std::string text;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            text.append(buf, n);
        std::fclose(f);
    }
    return text;
}

} // namespace modeltest
