/*
 * Hands the runtime class records of ten model classes to the class registry in one list; a
 * further class that is to be read back from an archive has to be added to it.
 */
#include "model/ModelClasses.h"

#include "model/SvgAnimation.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "model/SvgList.h"
#include "model/SvgShape.h"
#include "model/kvBrush.h"
#include "model/kvFont.h"
#include "model/kvPen.h"
#include "model/kvPoint.h"

void RegisterModelClasses()
{
    CRuntimeClass::Register({
        RUNTIME_CLASS(kvPen), RUNTIME_CLASS(kvBrush), RUNTIME_CLASS(kvFont), RUNTIME_CLASS(kvPoint),
        RUNTIME_CLASS(CSvgShape), RUNTIME_CLASS(CSvgElement), RUNTIME_CLASS(CSvgAnimation),
        RUNTIME_CLASS(CSvgAnimationList), RUNTIME_CLASS(CSvgList), RUNTIME_CLASS(CSvgDocument),
    });
}
