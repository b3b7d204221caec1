#pragma once
// Synthetic drawings for the benchmarks. A drawing is described by a mix: a
// function choosing the element kind (the factory's tool code) for each
// position. Every element gets varied corners, pen and brush; some get a
// hyperlink or motion animations. Kinds whose classes are not built fall
// back to rectangles in the factory, so any mix builds.

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

class CSvgDocument;

using KindForIndex = int (*)(std::size_t index);

struct DrawingMix {
    std::string_view name;
    KindForIndex kindFor;
};

// Rectangles (some with corner radii) alternating with ellipses.
int RectEllipseKind(std::size_t index);
// Every kind the factory makes, 1..14 in turn: lines with heads, shapes,
// connectors attached to the two shapes before them, the templates, texts,
// polygons, groups of two members, chords and curves.
int EveryKindKind(std::size_t index);
// Texts only, of one to three lines.
int TextKind(std::size_t index);

// The mixes the benchmarks run over; a new mix is one function above and one
// entry in this table.
std::span<const DrawingMix> DrawingMixes();

// A drawing of count elements; the same arguments give the same drawing.
// Texts are laid out once on the measuring surface, as a drawn (or once
// exported) drawing has them, so that SVG export measures the writing.
std::unique_ptr<CSvgDocument> BuildDrawing(std::size_t count, KindForIndex kindFor);
