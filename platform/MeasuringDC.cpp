#include "platform/MeasuringDC.h"

#include "platform/RecordingDC.h"

namespace {
MeasuringDCFactory g_factory = nullptr;
}

void SetMeasuringDCFactory(MeasuringDCFactory factory)
{
    g_factory = factory;
}

std::unique_ptr<CDC> CreateMeasuringDC()
{
    if (g_factory)
        return g_factory();
    return std::make_unique<CRecordingDC>();
}
