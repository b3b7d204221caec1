#pragma once
// The Connector tool: the press adds a connector of no length there, whose
// pressed end attaches to the connection point of the element beneath that
// the press aims at, and drags its other end at once; that end attaches to
// what it is released over. The end the user dragged is the connector's
// start, the point pressed first its end.
//
// While no button is held, the element under the pointer shows its
// connection points, the one a press would take ringed.

#include "editing/Tool.h"

class CConnectorTool final : public CTool {
public:
    void OnPress(CDrawingTools& tools, const CToolEvent& event) override;
    // Only reached when no connector drag could start.
    void OnRelease(CDrawingTools& tools, const CToolEvent& event) override;
    bool ShowsHover() const override { return true; }
};
