#pragma once
// Copying selected elements to the clipboard and reading them back.
//
// A copy offers three formats: the program's own element stream (exactly
// the bytes the selection's Store writes, so that copies move between
// documents and versions of the program), the selection as an SVG drawing,
// and a PNG picture of it for other programs (when a picture painter is
// given).

#include "platform/Clipboard.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CSvgElement;
class CSvgSelectionList;

inline constexpr std::string_view kElementsMimeType = "application/x-dravik-elements";
inline constexpr std::string_view kSvgMimeType = "image/svg+xml";
inline constexpr std::string_view kPngMimeType = "image/png";

// The selection's element stream: what its Store writes.
std::vector<std::uint8_t> StoreSelection(const CSvgSelectionList& selection);
// The selected elements, in selection order, inside the SVG envelope of a
// drawing holding just them.
std::string SelectionSvg(const CSvgSelectionList& selection);

// Puts the selection on the clipboard; false when the selection is empty
// or the clipboard could not be written. png may be empty (no picture).
bool CopyToClipboard(CClipboard& clipboard, CSvgSelectionList& selection, const PngPainter& png);

// Whether the clipboard offers the element stream.
bool CanPasteFrom(const CClipboard& clipboard);
// New elements read from the clipboard's element stream, in stream order;
// none when it offers no stream, or the stream is damaged.
std::vector<std::unique_ptr<CSvgElement>> ReadClipboardElements(const CClipboard& clipboard);
// New elements read from an element stream (what StoreSelection writes);
// none when it is damaged.
std::vector<std::unique_ptr<CSvgElement>> ReadElementStream(std::vector<std::uint8_t> bytes);
