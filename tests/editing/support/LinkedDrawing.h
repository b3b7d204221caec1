#pragma once
// A drawing with its selection linked both ways; Add makes an element of a
// kind at the given corners, hands it to the drawing and returns it.

#include "editing/SvgSelectionList.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"

namespace edittest {

struct LinkedDrawing {
    CSvgDocument doc;
    CSvgSelectionList selection;
    LinkedDrawing()
    {
        doc.SetSelection(&selection);
        selection.SetDrawing(&doc);
    }
    template <class T = CSvgElement> T* Add(int kind, int x1, int y1, int x2, int y2)
    {
        auto element = CreateElement(kind);
        element->SetPoints(x1, y1, x2, y2);
        return static_cast<T*>(doc.Add(std::move(element)));
    }
};

} // namespace edittest
