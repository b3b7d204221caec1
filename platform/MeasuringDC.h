#pragma once
// A surface for measuring text when no window is painting: the SVG of a
// text shape that was never drawn is laid out through one. The Qt layer
// installs a factory that measures with the real fonts; without it, a
// surface of fixed metrics is used.

#include "platform/DC.h"

#include <memory>

using MeasuringDCFactory = std::unique_ptr<CDC> (*)();

void SetMeasuringDCFactory(MeasuringDCFactory factory);
std::unique_ptr<CDC> CreateMeasuringDC();
