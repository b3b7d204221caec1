#pragma once
// The creation-drag record of the drawing view: where a new element's drag
// started and where the pointer is now.

#include "platform/Geometry.h"

struct CDragOutline {
    int m_nKind { 0 };
    CPoint m_ptStart;
    CPoint m_ptEnd;
};
