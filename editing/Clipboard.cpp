/*
 * Turns the selection into clipboard formats and turns stored bytes back into elements. Copying
 * builds the element stream, then the picture, then the SVG text, and hands them to the clipboard
 * in a single call. Reading takes only the element stream, through a load archive into a temporary
 * list that gives its elements up to the caller. Storing and loading must therefore stay in step,
 * while the SVG and PNG go outwards only.
 */
#include "editing/Clipboard.h"

#include "editing/SvgSelectionList.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "platform/Archive.h"
#include "platform/Format.h"

#include <algorithm>

namespace {

// Room around the elements' rectangles for their outlines: half the widest
// pen, at least one unit.
int PictureMargin(const std::vector<CSvgElement*>& elements)
{
    // Starting at 1 covers elements without a shape or pen. Widths count up to 64, so the margin
    // runs from 1 (1 / 2 + 1) to 33 (64 / 2 + 1); a pen of 5 gives 3.
    int widest = 1;
    for (const CSvgElement* element : elements)
        if (const CSvgShape* shape = element->GetShape())
            if (const kvPen* pen = shape->GetPen())
                widest = std::max(widest, std::min(pen->GetWidth(), 64));
    return widest / 2 + 1;
}

std::vector<std::uint8_t> SelectionPng(CSvgSelectionList& selection, const PngPainter& png)
{
    if (!png)
        return {};
    const std::vector<CSvgElement*>& elements = selection.GetList().Items();
    CRect frame = selection.RecomputeBounds();
    const int margin = PictureMargin(elements);
    frame.InflateRect(margin, margin);
    // The upper limit keeps the casts to 32 bits below from losing bits; an empty result makes the
    // copy go on without a picture.
    if (frame.Width() <= 0 || frame.Height() <= 0 || frame.Width() > 0x7FFFFFFF || frame.Height() > 0x7FFFFFFF)
        return {};
    const CSize size { static_cast<std::int32_t>(frame.Width()), static_cast<std::int32_t>(frame.Height()) };
    return png(size, [&](CDC& dc) {
        // Shifts the drawing so that the frame's top left corner lands on pixel (0, 0): with
        // frame.left at 90, x = 90 is painted in column 0.
        dc.SetViewportOrg(-frame.left, -frame.top);
        for (CSvgElement* element : elements)
            element->Draw(&dc);
    });
}

} // namespace

std::vector<std::uint8_t> StoreSelection(const CSvgSelectionList& selection)
{
    CMemFile file;
    {
        // The archive is closed and gone before the file's bytes are taken, so nothing it still
        // buffers is missing from them.
        CArchive ar(file, CArchive::store);
        selection.Store(ar);
        ar.Close();
    }
    return file.TakeData();
}

std::string SelectionSvg(const CSvgSelectionList& selection)
{
    const std::vector<CSvgElement*>& elements = selection.GetList().Items();
    std::string out;
    AppendSvgEnvelopeStart(out, SvgExtentOf(elements));
    {
        TextAppender text(out);
        for (CSvgElement* element : elements)
            element->AppendSvg(text, 1);
    }
    AppendSvgEnvelopeEnd(out);
    return out;
}

bool CopyToClipboard(CClipboard& clipboard, CSvgSelectionList& selection, const PngPainter& png)
{
    // Returns before SetFormats, so copying nothing leaves the clipboard's present contents alone.
    if (selection.GetCount() == 0)
        return false;
    std::vector<CClipboardFormat> formats;
    formats.push_back({ std::string(kElementsMimeType), StoreSelection(selection) });
    // The picture first: texts laid out while it is painted are placed in
    // the SVG as they are drawn.
    std::vector<std::uint8_t> picture = SelectionPng(selection, png);
    const std::string svg = SelectionSvg(selection);
    formats.push_back({ std::string(kSvgMimeType), std::vector<std::uint8_t>(svg.begin(), svg.end()) });
    if (!picture.empty())
        formats.push_back({ std::string(kPngMimeType), std::move(picture) });
    return clipboard.SetFormats(std::move(formats));
}

bool CanPasteFrom(const CClipboard& clipboard)
{
    return clipboard.HasFormat(kElementsMimeType);
}

std::vector<std::unique_ptr<CSvgElement>> ReadClipboardElements(const CClipboard& clipboard)
{
    std::optional<std::vector<std::uint8_t>> bytes = clipboard.GetFormat(kElementsMimeType);
    if (!bytes)
        return {};
    return ReadElementStream(std::move(*bytes));
}

std::vector<std::unique_ptr<CSvgElement>> ReadElementStream(std::vector<std::uint8_t> bytes)
{
    // The list reads either all elements or none, and keeps only the
    // attachments between elements it read.
    CSvgList read;
    try {
        CMemFile file(std::move(bytes));
        CArchive ar(file, CArchive::load);
        read.Load(ar);
    } catch (const std::exception&) {
        // Damaged data (or data too large to hold) pastes nothing.
        return {};
    }
    return read.TakeAll();
}
