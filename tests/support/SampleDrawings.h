#pragma once
// Drawings for archive tests, and loading drawings and stencils from bytes.

#include "model/SvgAnimation.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "shapes/SvgConnector.h"
#include "shapes/SvgShapeGroup.h"
#include "shapes/SvgShapeRect.h"
#include "support/ArchiveBytes.h"

#include <memory>
#include <string>

// A rectangle with radii, a hyperlink and two animations; an ellipse with
// both point lists and its own pen and brush; a second rectangle (named by
// class tags); an element without a shape; a group holding a copy of the
// first two; a connector from the first rectangle to an ellipse written
// after it, so that the ellipse is first read as a reference.
inline void FillSampleDrawing(CSvgDocument& drawing)
{
    auto rect = CreateElement(kindRect);
    rect->SetPoints(10, 20, 210, 120);
    auto* rectShape = static_cast<CSvgShapeRect*>(rect->GetShape());
    rectShape->SetCornerRadii(5, 7);
    rectShape->SetRelativePosition(CRect(0, 0, 100, 50), CRect(0, 0, 100, 50));
    rect->SetHyperlink("http://example.com/a?b=1&c='2'");
    for (int i = 0; i < 2; ++i) {
        auto animation = std::make_unique<CSvgAnimation>();
        animation->m_nDx = 40 + i;
        animation->m_nDy = -30;
        animation->m_nRepeat = i;
        rect->GetAnimations()->Add(std::move(animation));
    }
    drawing.Add(std::move(rect));

    auto ellipse = CreateElement(kindEllipse);
    ellipse->SetPoints(300, 300, 250, 260);
    CSvgShape* ellipseShape = ellipse->GetShape();
    ellipseShape->GetPrecisePoints() = { kvPoint(0.25, 0.5), kvPoint(-1.0, 3.0) };
    ellipseShape->GetPoints() = { CPoint(1, 2), CPoint(3, 4), CPoint(-5, 6) };
    ellipseShape->SetPen(std::make_unique<kvPen>(PS_DASH, 3, RGB(0x12, 0x34, 0x56)));
    auto brush = std::make_unique<kvBrush>();
    brush->SetColour(RGB(0xAB, 0xCD, 0xEF));
    ellipseShape->SetBrush(std::move(brush));
    drawing.Add(std::move(ellipse));

    auto second = CreateElement(kindRect);
    second->SetPoints(0, 0, 40, 30);
    drawing.Add(std::move(second));

    auto bare = std::make_unique<CSvgElement>();
    bare->SetPoints(1, 1, 2, 2);
    drawing.Add(std::move(bare));

    CSvgElement* members[] = { drawing.GetAt(0), drawing.GetAt(1) };
    drawing.Add(CreateGroupElement(CRect(10, 20, 300, 300), members));

    auto connector = CreateElement(kindConnector);
    connector->SetPoints(210, 70, 400, 420);
    auto target = CreateElement(kindEllipse);
    target->SetPoints(400, 400, 440, 440);
    if (auto* c = DynamicDowncast<CSvgConnector>(connector.get())) {
        c->SetStart(drawing.GetAt(0), 1);
        c->SetEnd(target.get(), 2);
    }
    drawing.Add(std::move(connector));
    drawing.Add(std::move(target));
    drawing.SetBackgroundColor(RGB(1, 2, 3));
}

inline Bytes SampleDrawingBytes()
{
    CSvgDocument drawing;
    FillSampleDrawing(drawing);
    return drawing.ToBytes();
}

inline void LoadDrawing(CSvgDocument& drawing, const Bytes& bytes, const std::string& name = {})
{
    CMemFile file(bytes);
    file.SetFileName(name);
    CArchive ar(file, CArchive::load);
    drawing.Load(ar);
}

inline void LoadStencil(CSvgList& list, const Bytes& bytes)
{
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    list.Load(ar);
}

inline Bytes StencilBytes(const CSvgList& list)
{
    return Store([&](CArchive& ar) { list.Store(ar); });
}
