#pragma once
// Rectangle Properties: the Shape Properties controls plus the radii of the
// rounded corners (0 to 999; the spin arrows stop at 24). OK writes every
// value straight into the rectangle, its pen and brush.

#include "app/dialogs/PenBrushDlg.h"

class CSvgShapeRect;

enum : int { IDC_RADIUS_X = 1004, IDC_RADIUS_Y = 1005, IDC_RADIUS_X_SPIN = 1006, IDC_RADIUS_Y_SPIN = 1007 };

class CRectPropsDlg : public CPenBrushDlg {
    Q_DECLARE_TR_FUNCTIONS(CRectPropsDlg)

public:
    CRectPropsDlg(CSvgShapeRect& rect, QWidget* parent);

private:
    void OnOK();

    CSvgShapeRect& m_rect;
    QLineEdit* m_pRadiusX;
    QLineEdit* m_pRadiusY;
};
