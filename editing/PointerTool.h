#pragma once
// The Pointer tool: a press on the selection or an element selects it and
// drags it (moving or resizing by the handle pressed); a press on empty
// canvas, or any press with Ctrl held, starts a rubber band, whose release
// selects what lies wholly inside it.

#include "editing/Tool.h"

class CPointerTool final : public CTool {
public:
    void OnPress(CDrawingTools& tools, const CToolEvent& event) override;
    void OnRelease(CDrawingTools& tools, const CToolEvent& event) override;
    // The selection's sizing cursor over its handles and body, else the
    // arrow.
    CursorShape GetCursor(const CDrawingTools& tools, CPoint p) const override;
};
