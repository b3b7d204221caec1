#pragma once
// The colour part shared by pens and brushes, and the SVG colour text.

#include "platform/Geometry.h"

#include <string>

class CArchive;
class TextAppender;
class TextRun;

// "#RRGGBB" for a colour word 0x00BBGGRR: the "%06X" digits reordered. A
// word with a non-zero top byte keeps that reordering literally.
TextRun AppendSvgColour(TextRun out, COLORREF colour, bool withHash);

class kvColour {
public:
    explicit kvColour(COLORREF colour = 0) : m_colour(colour) { }
    virtual ~kvColour() = default;

    COLORREF GetColour() const { return m_colour; }
    void SetColour(COLORREF colour) { m_colour = colour; }
    std::string GetSvgColour() const;
    virtual void Serialize(CArchive& ar);

protected:
    kvColour(const kvColour&) = default;
    kvColour& operator=(const kvColour&) = default;

    COLORREF m_colour;
};
