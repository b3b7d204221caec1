#pragma once
// Helpers for tests that check archive bytes: hexadecimal literals,
// hand-built records, storing with a fresh archive, and naming how a load
// ended so that a table of cases can compare outcomes.

#include "platform/Archive.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// Pairs of hexadecimal digits; blanks between them are ignored.
inline Bytes Hex(std::string_view text)
{
    Bytes bytes;
    auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        bytes.push_back(static_cast<std::uint8_t>(digit(text[i]) * 16 + digit(text[i + 1])));
        i += 2;
    }
    return bytes;
}

inline Bytes Ascii(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

inline Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Bytes Word(std::uint16_t w)
{
    return { static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8) };
}

inline Bytes Dword(std::uint32_t d)
{
    return Word(static_cast<std::uint16_t>(d)) + Word(static_cast<std::uint16_t>(d >> 16));
}

// A new-class record: the new-class tag, schema, name length and name.
inline Bytes ClassRecord(std::string_view name, std::uint16_t schema = 4)
{
    return Hex("FF FF") + Word(schema) + Word(static_cast<std::uint16_t>(name.size())) + Ascii(name);
}

template <class Write> Bytes Store(Write&& write)
{
    CMemFile file;
    {
        CArchive ar(file, CArchive::store);
        write(ar);
        ar.Close();
    }
    return file.TakeData();
}

inline std::string CauseName(CArchiveException::Cause cause)
{
    switch (cause) {
    case CArchiveException::generic: return "generic";
    case CArchiveException::endOfFile: return "endOfFile";
    case CArchiveException::badIndex: return "badIndex";
    case CArchiveException::badClass: return "badClass";
    case CArchiveException::badSchema: return "badSchema";
    }
    return "unknown cause";
}

// "loaded", the archive exception's cause, or "memory".
template <class Load> std::string Outcome(Load&& load)
{
    try {
        load();
    } catch (const CArchiveException& e) {
        return CauseName(e.GetCause());
    } catch (const CMemoryException&) {
        return "memory";
    }
    return "loaded";
}
