/*
 * Writes and reads x before y, with no class tag between.
 */
#include "model/kvPoint.h"

#include "platform/Archive.h"

IMPLEMENT_SERIAL(kvPoint, CObject, 4, true)

void kvPoint::Store(CArchive& ar) const
{
    ar << x << y;
}

void kvPoint::Load(CArchive& ar)
{
    ar >> x >> y;
}
