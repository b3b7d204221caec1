#pragma once
// The values the command line's options take, read without Qt.

#include "app/CommandLineExport.h"
#include "platform/Geometry.h"

#include <optional>
#include <string_view>

// A finite decimal number, whatever the locale.
std::optional<double> ParseNumber(std::string_view text);
// A whole number from low to high.
std::optional<int> ParseWholeNumber(std::string_view text, int low, int high);
// #RRGGBB, #RGB or one of SVG's colour names, in any case.
std::optional<COLORREF> ParseColour(std::string_view text);
// x0:y0:x1:y1 in drawing units, x0 < x1 and y0 < y1.
std::optional<ExportArea> ParseArea(std::string_view text);
