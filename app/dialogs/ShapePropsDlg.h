#pragma once
// Shape Properties: a shape's pen and brush and its element's hyperlink.
// Only what changed is handed to the shape (a group passes it on to its
// members), so a new hyperlink alone leaves pen and brush untouched.

#include "app/dialogs/PenBrushDlg.h"

class CShapePropsDlg : public CPenBrushDlg {
    Q_DECLARE_TR_FUNCTIONS(CShapePropsDlg)

public:
    CShapePropsDlg(CSvgShape& shape, QWidget* parent);

private:
    void OnOK();
};
