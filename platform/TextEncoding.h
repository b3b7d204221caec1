#pragma once
// Conversions for strings read from files: texts are UTF-8 inside the
// program; bytes that are not valid UTF-8 come from an 8-bit Windows code
// page (Windows-1252), and the archive's wide form is UTF-16LE.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

bool IsValidUtf8(std::string_view bytes);
std::string Cp1252ToUtf8(std::string_view bytes);
// Unpaired surrogates become U+FFFD.
std::string Utf16LeToUtf8(const std::uint8_t* bytes, std::size_t units);
// The bytes as UTF-8: kept when valid, converted from Windows-1252 otherwise.
std::string ToUtf8(std::string bytes);
