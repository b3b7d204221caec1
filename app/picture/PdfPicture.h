#pragma once
// A drawing as a one-page vector PDF: shapes as paths, texts as text in the
// embedded fonts, the page the drawing's size at 96 units an inch.

#include <cstdint>
#include <vector>

class CSvgDocument;

// The PDF file of drawing over (0, 0, width, height). Throws
// std::runtime_error when the PDF cannot be made.
std::vector<std::uint8_t> RenderPdf(CSvgDocument& drawing, int width, int height);
