// Writes the load fuzzer's seed corpus: a handful of valid drawings and
// stencils into the folder given on the command line.
//   dravik_make_seeds FOLDER
#include "editing/EditingClasses.h"
#include "model/SvgAnimation.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "model/SvgList.h"
#include "platform/Archive.h"
#include "platform/Stream.h"
#include "shapes/SvgConnector.h"
#include "shapes/SvgShapeGroup.h"
#include "shapes/SvgShapeRect.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The kind must be one that CreateElement can make, as the result is used without a test. The
// points are passed on unsorted.
std::unique_ptr<CSvgElement> Element(int kind, int x1, int y1, int x2, int y2)
{
    auto element = CreateElement(kind);
    element->SetPoints(x1, y1, x2, y2);
    return element;
}

// Fills in more than the bare shape, so that the seeds also hold corner radii, a link and an
// animation.
std::unique_ptr<CSvgElement> RoundedRectangle()
{
    auto element = Element(kindRect, 10, 20, 210, 120);
    if (auto* rect = DynamicDowncast<CSvgShapeRect>(element->GetShape()))
        rect->SetCornerRadii(8, 6);
    // The ampersand and the quotes have to be escaped in XML, so this link exercises the escaping
    // in the SVG text.
    element->SetHyperlink("http://example.com/?a=1&b='2'");
    auto animation = std::make_unique<CSvgAnimation>();
    animation->m_nDx = 100;
    animation->m_nDy = -40;
    animation->m_nRepeat = 3;
    element->GetAnimations()->Add(std::move(animation));
    return element;
}

void WriteDrawing(const std::string& path, CSvgDocument& drawing)
{
    drawing.SaveFile(path);
}

// A stencil of elements the caller keeps.
void WriteStencil(const std::string& path, const std::vector<const CSvgElement*>& elements)
{
    WriteFileAtomically(path, CSvgList::ElementsToBytes(elements));
}

} // namespace

// Returns 0 when all seeds are written, 2 on a wrong argument count and 1 on a CException. Files
// written before the exception stay in the folder.
int main(int argc, char** argv)
{
    RegisterEditingClasses();
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    try {
        CSvgDocument empty;
        WriteDrawing(folder + "/empty.dkd", empty);

        CSvgDocument ellipse;
        ellipse.Add(Element(kindEllipse, 10, 20, 110, 70));
        WriteDrawing(folder + "/ellipse.dkd", ellipse);

        CSvgDocument rect;
        rect.Add(RoundedRectangle());
        rect.SetBackgroundColor(RGB(255, 255, 255));
        WriteDrawing(folder + "/rect.dkd", rect);

        auto first = RoundedRectangle();
        // The second point lies above and to the left of the first, so this seed has its corners
        // in reverse order.
        auto second = Element(kindEllipse, 300, 200, 250, 150);
        WriteStencil(folder + "/two.dks", { first.get(), second.get() });

        // One element of every kind the factory makes, so that every shape
        // family that exists is in the corpus.
        CSvgDocument kinds;
        // Counts through the kind values, so they must be consecutive from kindLine to kindArc.
        // The kind shifts and stretches each element: a value of 3 would give (60, 13) to (120,
        // 59).
        for (int kind = kindLine; kind <= kindArc; ++kind)
            kinds.Add(Element(kind, 20 * kind, 10 + kind, 20 * kind + 60, 50 + 3 * kind));
        WriteDrawing(folder + "/kinds.dkd", kinds);
        // A group holding a rectangle, an ellipse and a group of its own.
        CSvgDocument groups;
        {
            auto a = RoundedRectangle();
            auto b = Element(kindEllipse, 100, 100, 160, 140);
            CSvgElement* inner[] = { a.get(), b.get() };
            // The rectangle is the union of the members' bounds: (10, 20, 210, 120) and (100, 100,
            // 160, 140) give (10, 20, 210, 140). Adding c at (0, 0, 30, 30) gives the outer (0, 0,
            // 210, 140). Only plain pointers are passed; a, b, c and innerGroup are released at
            // the end of this block, before the save.
            auto innerGroup = CreateGroupElement(CRect(10, 20, 210, 140), inner);
            auto c = Element(kindRect, 0, 0, 30, 30);
            CSvgElement* outer[] = { innerGroup.get(), c.get() };
            groups.Add(CreateGroupElement(CRect(0, 0, 210, 140), outer));
        }
        WriteDrawing(folder + "/group.dkd", groups);

        // A connector attached to two rectangles: references to elements
        // written before and after it.
        CSvgDocument connected;
        {
            auto from = Element(kindRect, 10, 10, 60, 40);
            // Starts at the middle of the rectangle's right side (60, 25) and ends at the middle
            // of the ellipse's left side (200, 125).
            auto connector = Element(kindConnector, 60, 25, 200, 125);
            auto to = Element(kindEllipse, 200, 100, 260, 150);
            if (auto* c = DynamicDowncast<CSvgConnector>(connector.get())) {
                // Both ends are attached before the moves below, which leave from and to null.
                c->SetStart(from.get(), 1);
                c->SetEnd(to.get(), 3);
            }
            connected.Add(std::move(from));
            connected.Add(std::move(connector));
            connected.Add(std::move(to));
        }
        WriteDrawing(folder + "/connector.dkd", connected);

        // Borrows the elements from kinds, which must live until the stencil is written.
        std::vector<const CSvgElement*> kindList;
        for (const auto& element : kinds.GetList().Items())
            kindList.push_back(element.get());
        WriteStencil(folder + "/kinds.dks", kindList);
    } catch (const CException& e) {
        std::fprintf(stderr, "%s\n", e.GetErrorMessage().c_str());
        return 1;
    }
    return 0;
}
