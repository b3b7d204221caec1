// One layer of the model linked whole, with only the layers below it: the
// program exists only if no code of the layer reaches a layer above (that
// would be an undefined symbol at link time). Run, it checks that the
// layer's registration function enters exactly its classes and those of
// the layers below into the class registry.
//
// Built once per layer, with DRAVIK_LAYER set to 0 (platform), 1 (model),
// 2 (shapes) or 3 (editing).
#include "platform/Object.h"

#if DRAVIK_LAYER >= 1
#include "model/ModelClasses.h"
#endif
#if DRAVIK_LAYER >= 2
#include "shapes/ShapeClasses.h"
#endif
#if DRAVIK_LAYER >= 3
#include "editing/EditingClasses.h"
#endif

#include <cstdio>
#include <set>
#include <string>

namespace {

// The persistent classes of each layer, by name.
const std::set<std::string> kLayerClasses[] = {
    {},
    { "kvPen", "kvBrush", "kvFont", "kvPoint", "CSvgShape", "CSvgElement", "CSvgAnimation", "CSvgAnimationList",
      "CSvgList", "CSvgDocument" },
    { "CSvgShapeRect", "CSvgShapeEllipse", "CSvgShapePolygon", "CSvgShapeArc", "CSvgShapeChord", "CSvgShapeGroup",
      "CSvgShapeTerminator", "CSvgShapeDocument", "CSvgShapeHarddisk", "CSvgShapeStorage", "CSvgShapeActor",
      "CSvgShapeText", "CSvgShapeLine", "CSvgLine", "CSvgConnector" },
    { "CSvgSelectionList" },
};

} // namespace

int main()
{
#if DRAVIK_LAYER == 1
    RegisterModelClasses();
#elif DRAVIK_LAYER == 2
    RegisterShapeClasses();
#elif DRAVIK_LAYER == 3
    RegisterEditingClasses();
#endif
    std::set<std::string> expected;
    for (int layer = 0; layer <= DRAVIK_LAYER; ++layer)
        expected.insert(kLayerClasses[layer].begin(), kLayerClasses[layer].end());
    std::set<std::string> registered;
    for (const CRuntimeClass* cls : CRuntimeClass::AllRegistered())
        registered.insert(cls->m_lpszClassName);
    if (registered == expected)
        return 0;
    for (const std::string& name : expected)
        if (!registered.count(name))
            std::fprintf(stderr, "not registered: %s\n", name.c_str());
    for (const std::string& name : registered)
        if (!expected.count(name))
            std::fprintf(stderr, "registered but not of these layers: %s\n", name.c_str());
    return 1;
}
