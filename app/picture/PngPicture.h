#pragma once
// A drawing as a PNG picture, one pixel per unit unless scaled.

#include "app/Parts.h"

#include <cstdint>
#include <vector>

// The PNG file of drawing, width x height pixels, placed as options say. Throws std::bad_alloc
// when the picture does not fit in memory, std::runtime_error when it cannot
// be encoded.
std::vector<std::uint8_t> RenderPng(CSvgDocument& drawing, const PictureOptions& options, int width, int height);
