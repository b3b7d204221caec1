#pragma once
// A drag of the selection (or of one element of it), started by a press on
// it and driven by the view's events until it ends: MoveTo for every
// pointer position (the release's included), then Finish, which applies
// what the drag reached, or Cancel, which leaves everything as it was.
// Meanwhile the drag paints its feedback on the view's overlay.

#include "platform/DC.h"
#include "platform/Geometry.h"

class CSelectionDrag {
public:
    virtual ~CSelectionDrag() = default;

    virtual void MoveTo(CPoint p) = 0;
    // Applies the drag's result to the elements; true when that changed
    // anything.
    virtual bool Finish() = 0;
    virtual void Cancel() = 0;

    virtual void DrawFeedback(CDC& dc) = 0;
    // The area the feedback covers, in drawing units.
    virtual CRect GetFeedbackBounds() const = 0;
    // The name of the undo step the drag makes ("Move", "Resize").
    virtual const char* GetStepName() const { return "Move"; }
};
