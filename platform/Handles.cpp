#include "platform/Handles.h"

namespace {

// One view handles an event at a time, on the thread of the windows.
thread_local double g_unitsPerPixel = 1.0;

} // namespace

double HandleUnitsPerPixel()
{
    return g_unitsPerPixel;
}

CHandleScale::CHandleScale(double unitsPerPixel) : m_previous(g_unitsPerPixel)
{
    g_unitsPerPixel = unitsPerPixel > 0 ? unitsPerPixel : 1.0;
}

CHandleScale::~CHandleScale()
{
    g_unitsPerPixel = m_previous;
}
