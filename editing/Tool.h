#pragma once
// The tools of the drawing view, one object per tool, in the manner of
// small paint programs: the view hands each input event (in drawing units)
// to its tools (CDrawingTools), which pass it on to the current tool; a
// tool acts on the document and on the tools' shared state (the creation
// record, the drag in progress) and keeps nothing of its own between
// events. Feedback is painted on the view's overlay from that state.

#include "platform/Cursor.h"
#include "platform/Geometry.h"

class CDrawingTools;

// One pointer event of the view, converted to drawing units.
struct CToolEvent {
    CPoint point;
    // Shift was held with the event.
    bool shift { false };
    // Ctrl was held: with the Pointer a press always starts a rubber band,
    // wherever it lands. (Not Alt, which window managers take for moving
    // windows.)
    bool control { false };
};

class CTool {
public:
    virtual ~CTool() = default;

    // The left button went down (a Shift-click was handled already).
    virtual void OnPress(CDrawingTools& tools, const CToolEvent& event) = 0;
    // The left button came up while a creation, a rubber band or a point
    // entry is open.
    virtual void OnRelease(CDrawingTools& tools, const CToolEvent& event) = 0;
    // The right button went down outside a drag; true when the tool took it
    // (otherwise the view shows the context menu).
    virtual bool OnRightPress(CDrawingTools&, const CToolEvent&) { return false; }
    // The cursor over p while no drag runs.
    virtual CursorShape GetCursor(const CDrawingTools&, CPoint) const { return CursorShape::cross; }
    // Whether the pointer's place is shown while no button is held (the
    // Connector shows the connection points it would take).
    virtual bool ShowsHover() const { return false; }
};
