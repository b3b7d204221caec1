#pragma once
// Line Properties: a line shape's pen, brush (the fill of its arrow heads),
// which ends carry arrow heads and their style, and its element's hyperlink.
// OK writes every value straight into the shape.

#include "app/dialogs/PenBrushDlg.h"

class CSvgShapeLine;
class QButtonGroup;
class QComboBox;

enum : int {
    IDC_ARROWS = 1015, IDC_ARROW_BLOCK = 1019, IDC_ARROW_BLADES = 1021, IDC_ARROW_HEAD = 1023,
    IDC_ARROW_DIAMOND = 1024, IDC_ARROW_CROWSFOOT = 1025,
};

class CLinePropsDlg : public CPenBrushDlg {
    Q_DECLARE_TR_FUNCTIONS(CLinePropsDlg)

public:
    CLinePropsDlg(CSvgShapeLine& line, QWidget* parent);

private:
    void OnOK();

    CSvgShapeLine& m_line;
    int m_nArrowMode;
    int m_nArrowStyle;
    QComboBox* m_pArrows;
    QButtonGroup* m_pArrowStyles;
};
