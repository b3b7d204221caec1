#pragma once
// The tools that create elements from the creation record:
//   CDragTool     lines, rectangles, ellipses, texts and the template
//                 shapes, by one press, drag and release;
//   CPolygonTool  a press at the first point, a release or click for each
//                 further one, the right button for the last;
//   CBezierTool   curves and chords: a press at the first point, a release
//                 at the second, one click each for the third and fourth.

#include "editing/Tool.h"

class CDragTool final : public CTool {
public:
    void OnPress(CDrawingTools& tools, const CToolEvent& event) override;
    void OnRelease(CDrawingTools& tools, const CToolEvent& event) override;
};

class CPolygonTool final : public CTool {
public:
    void OnPress(CDrawingTools& tools, const CToolEvent& event) override;
    void OnRelease(CDrawingTools& tools, const CToolEvent& event) override;
    bool OnRightPress(CDrawingTools& tools, const CToolEvent& event) override;
};

class CBezierTool final : public CTool {
public:
    void OnPress(CDrawingTools& tools, const CToolEvent& event) override;
    void OnRelease(CDrawingTools& tools, const CToolEvent& event) override;
};
