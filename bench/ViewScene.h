#pragma once
// The drawing the view's benchmarks and the screen-latency runs edit: a
// cluster of small rectangles at the top left of the canvas, each with a
// connector to a rectangle far away, and around it the rest of the elements
// of every kind spread over the canvas, dense enough that the visible part
// of the view holds thousands of them. The cluster area is kept clear of the
// rest, so that a click there hits a cluster cell and a press between the
// cells starts a rubber band.

#include "platform/Geometry.h"

#include <cstddef>
#include <memory>

class CSvgDocument;

namespace view_scene {

inline constexpr int kColumns = 40;
inline constexpr int kPitch = 12;
inline constexpr int kCellSize = 8;
inline constexpr int kLeft = 10;
inline constexpr int kTop = 10;
inline constexpr std::size_t kClusterCells = 1'000;

// The rectangle of cluster cell i (0 .. kClusterCells - 1).
CRect Cell(std::size_t i);
// The area the rest of the drawing keeps clear of.
CRect ClusterArea();
// The centre of a cell, where a click selects it.
CPoint CellCentre(std::size_t i);

// A drawing of total elements (at least three times the cluster).
std::unique_ptr<CSvgDocument> Build(std::size_t total);

} // namespace view_scene
