#pragma once
// The Connector tool: the press adds a connector of no length there, whose
// start attaches to the nearest connection point of the element beneath,
// and drags its other end at once; the end attaches to what it is released
// over. Then the two ends swap, so that the end the user dragged is the
// connector's start and the point pressed first its end.

#include "editing/Tool.h"

class CConnectorTool final : public CTool {
public:
    void OnPress(CDrawingTools& tools, const CToolEvent& event) override;
    // Only reached when no connector drag could start.
    void OnRelease(CDrawingTools& tools, const CToolEvent& event) override;
};
