#pragma once
// Fill style: a solid colour or no fill; selected around each paint and
// written as the SVG fill attribute.

#include "model/kvColour.h"
#include "platform/DC.h"
#include "platform/Object.h"

class kvBrush : public CObject, public kvColour {
    DECLARE_SERIAL(kvBrush)
public:
    kvBrush() : kvBrush(0x00FFFFFF) { }
    explicit kvBrush(COLORREF colour) : kvColour(colour) { }

    bool IsFilled() const { return m_bFilled != 0; }
    void SetFilled(bool filled) { m_bFilled = filled ? 1 : 0; }
    std::int32_t GetReserved() const { return m_nReserved; }
    void SetReserved(std::int32_t reserved) { m_nReserved = reserved; }
    void CopyStyle(const kvBrush& other);

    void Select(CDC* dc);
    void Unselect(CDC* dc);

    std::string GetSvgFill() const;
    TextRun AppendSvgFill(TextRun out) const;
    void Store(CArchive& ar) const override;
    void Load(CArchive& ar) override;

private:
    std::int32_t m_bFilled { 1 };
    std::int32_t m_nReserved { 0 };
    LOGBRUSH m_previous { };
    bool m_bSelected { false };
};
