#include "bench/ViewScene.h"

#include "bench/DrawingBuilder.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "shapes/SvgConnector.h"

#include <vector>

namespace view_scene {

CRect Cell(std::size_t i)
{
    const int column = static_cast<int>(i % kColumns), row = static_cast<int>(i / kColumns);
    const int left = kLeft + column * kPitch, top = kTop + row * kPitch;
    return { left, top, left + kCellSize, top + kCellSize };
}

CRect ClusterArea()
{
    const CRect last = Cell(kClusterCells - 1);
    return { 0, 0, Cell(kColumns - 1).right + 30, last.bottom + 30 };
}

CPoint CellCentre(std::size_t i)
{
    const CRect r = Cell(i);
    return { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
}

std::unique_ptr<CSvgDocument> Build(std::size_t total)
{
    auto drawing = std::make_unique<CSvgDocument>();
    const std::size_t cluster = total >= 3 * kClusterCells ? kClusterCells : total / 3;
    // Made first, added last: the cells lie on top of the connectors that
    // run from them, so a click on a cell hits the cell.
    std::vector<std::unique_ptr<CSvgElement>> near;
    for (std::size_t i = 0; i < cluster; ++i) {
        const CRect r = Cell(i);
        near.push_back(CreateElement(kindRect));
        near.back()->SetPoints(r.left, r.top, r.right, r.bottom);
    }
    std::vector<CSvgElement*> far;
    for (std::size_t i = 0; i < cluster; ++i) {
        std::unique_ptr<CSvgElement> rect = CreateElement(kindRect);
        const int x = 2000 + static_cast<int>(i % 50) * 40, y = 2000 + static_cast<int>(i / 50) * 40;
        rect->SetPoints(x, y, x + 20, y + 20);
        far.push_back(rect.get());
        drawing->Add(std::move(rect));
    }
    for (std::size_t i = 0; i < cluster; ++i) {
        std::unique_ptr<CSvgElement> element = CreateElement(kindConnector);
        auto* connector = DynamicDowncast<CSvgConnector>(element.get());
        connector->SetStart(near[i].get(), 5);
        connector->SetEnd(far[i], 4);
        // The ends onto their connection points, as a drawn connector has them.
        connector->Reattach(near[i].get());
        connector->Reattach(far[i]);
        drawing->Add(std::move(element));
    }
    for (std::unique_ptr<CSvgElement>& cell : near)
        drawing->Add(std::move(cell));
    // The rest: every kind in turn, moved off the cluster area.
    const CRect clear = ClusterArea();
    std::unique_ptr<CSvgDocument> rest = BuildDrawing(total - 3 * cluster, &EveryKindKind);
    for (std::unique_ptr<CSvgElement>& element : rest->RemoveAll()) {
        const CRect r = element->GetRect().Normalized();
        if (r.left < clear.right && r.top < clear.bottom)
            element->MoveBy(0, clear.bottom - r.top + 10);
        drawing->Add(std::move(element));
    }
    return drawing;
}

} // namespace view_scene
