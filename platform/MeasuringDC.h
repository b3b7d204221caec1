#pragma once
// A surface for measuring text when no window is painting: the SVG of a
// text shape that was never drawn is laid out through one. The Qt layer
// installs a factory that measures with the real fonts, the tests one of
// fixed metrics; asking before one is installed is a programming error
// (std::logic_error).

#include "platform/DC.h"

#include <memory>

using MeasuringDCFactory = std::unique_ptr<CDC> (*)();

void SetMeasuringDCFactory(MeasuringDCFactory factory);
std::unique_ptr<CDC> CreateMeasuringDC();
