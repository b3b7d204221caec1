#include "platform/MeasuringDC.h"

#include <stdexcept>

namespace {
MeasuringDCFactory g_factory = nullptr;
}

void SetMeasuringDCFactory(MeasuringDCFactory factory)
{
    g_factory = factory;
}

std::unique_ptr<CDC> CreateMeasuringDC()
{
    // Every program installs its surface before the first text is laid
    // out (the real fonts, or the tests' fixed metrics).
    if (!g_factory)
        throw std::logic_error("no surface for measuring text is installed");
    return g_factory();
}
