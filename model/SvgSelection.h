#pragma once
// What the drawing needs of its document's selection: the selection itself
// lives with the editing code.

#include "platform/DC.h"

class CSvgElement;

class CSvgSelection {
public:
    virtual ~CSvgSelection() = default;
    virtual bool HitTest(int x, int y) const = 0;
    virtual CSvgElement* GetFirst() const = 0;
    virtual void Add(CSvgElement* element) = 0;
    virtual void RemoveAll() = 0;
    virtual void DrawHandles(CDC* dc) const = 0;
};
