#include "model/kvPoint.h"

#include "platform/Archive.h"

IMPLEMENT_SERIAL(kvPoint, CObject, 4, true)

void kvPoint::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << x << y;
    else
        ar >> x >> y;
}
