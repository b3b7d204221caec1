#pragma once
// The SVG text of a long run of elements, handed out in blocks as it is
// made, so that an export holds a block or a few rather than the whole text.
// With more than one thread the elements are split into runs that the
// threads write at once, and the blocks still come out in the elements'
// order: the text is the same byte for byte.

#include <functional>
#include <memory>
#include <span>
#include <string_view>

class CSvgElement;

// Takes the text a block at a time; a block is only valid during the call.
// What it throws ends the writing and reaches the caller.
using SvgBlockSink = std::function<void(std::string_view block)>;

struct SvgBlockOptions {
    // Threads that make the text; 1 makes it on the calling thread alone.
    // Elements may be written by any of them at once, so with more than one
    // a text that must be measured needs a measuring surface that works on
    // every thread.
    unsigned threads { 1 };
};

// Appends every element's SVG at depth 1, in order, to sink; the sink is
// always called on the calling thread. An exception from an element or the
// sink stops every thread and is rethrown here.
void WriteElementsSvg(std::span<const std::unique_ptr<CSvgElement>> elements, const SvgBlockSink& sink,
                      const SvgBlockOptions& options = {});
