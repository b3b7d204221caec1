/*
 * Holds a pen's lasting style together with the short-lived state of one selection. Select fills
 * that state and Unselect uses it up; neither copying a style nor storing the pen touches it.
 */
#pragma once
// Line style: colour, width and dash style; selected around each paint and
// written as the SVG stroke attributes.

#include "model/kvColour.h"
#include "platform/DC.h"
#include "platform/Object.h"

class kvPen : public CObject, public kvColour {
    DECLARE_SERIAL(kvPen)
public:
    kvPen() : kvPen(PS_SOLID, 1, 0) { }
    // Style comes before width here, while the members and the archive have width first.
    kvPen(int style, int width, COLORREF colour) : kvColour(colour), m_nWidth(width), m_nStyle(style) { }

    int GetWidth() const { return m_nWidth; }
    void SetWidth(int width) { m_nWidth = width; }
    int GetStyle() const { return m_nStyle; }
    void SetStyle(int style) { m_nStyle = style; }
    void CopyStyle(const kvPen& other);

    void Select(CDC* dc);
    void Unselect(CDC* dc);

    std::string GetSvgDash() const;
    std::string GetSvgStroke() const;
    TextRun AppendSvgStroke(TextRun out) const;
    void Store(CArchive& ar) const override;
    void Load(CArchive& ar) override;

private:
    int m_nWidth;
    int m_nStyle;
    // Means something only while m_bSelected is true.
    LOGPEN m_previous { };
    bool m_bSelected { false };
};
