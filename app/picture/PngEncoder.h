#pragma once
// PNG encoding through libpng, tuned for speed: zlib's fastest level and
// one cheap row filter, which on drawings (large even areas, smooth edges)
// costs a few per cent in size against the default settings and a fifth of
// their time.

#include <cstdint>
#include <vector>

class QImage;

// The PNG file of image (Format_RGB32): 8-bit RGB, as Qt writes such an
// image. Throws std::runtime_error when libpng fails.
std::vector<std::uint8_t> EncodePng(const QImage& image);
