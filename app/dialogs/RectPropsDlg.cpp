/*
 * Extends the shared pen and brush dialog with two corner radius boxes, each paired with a
 * CSpinButton. The constructor puts the corner group beside the rows made by AddStyleRows. OnOK
 * checks both radii before it reads or writes anything else, so a bad radius leaves the rectangle
 * unchanged and the dialog open.
 */
#include "app/dialogs/RectPropsDlg.h"

#include "app/dialogs/DialogSupport.h"
#include "app/dialogs/LineCombos.h"
#include "app/dialogs/SpinButton.h"
#include "shapes/SvgShapeRect.h"

#include <QCoreApplication>
#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// Two separate limits: this one is enforced on typed values in OnOK, the next one only bounds the
// arrows. A typed 300 is accepted although the arrows stop at 24.
constexpr int kMaxRadius = 999;
constexpr int kMaxSpinRadius = 24;
} // namespace

CRectPropsDlg::CRectPropsDlg(CSvgShapeRect& rect, QWidget* parent)
    : CPenBrushDlg(rect, tr("Fill Color..."), parent), m_rect(rect)
{
    const CSize radii = rect.GetCornerRadii();
    m_pRadiusX = WithId(new QLineEdit(QString::number(radii.cx), this), IDC_RADIUS_X);
    m_pRadiusY = WithId(new QLineEdit(QString::number(radii.cy), this), IDC_RADIUS_Y);

    auto* corners = new QGroupBox(tr("Rounded Corners"), this);
    auto* cornerGrid = new QGridLayout(corners);
    const auto addRadius = [&](int row, const QString& name, QLineEdit* edit, int spinId) {
        cornerGrid->addWidget(new QLabel(name, corners), row, 0);
        edit->setParent(corners);
        // Room for three digits; the rest of the width goes to the lists.
        edit->setFixedWidth(DialogUnits::Of(font()).ToPixelsX(28));
        cornerGrid->addWidget(edit, row, 1);
        cornerGrid->addWidget(WithId(new CSpinButton(edit, 0, kMaxSpinRadius, corners), spinId), row, 2);
    };
    addRadius(0, QStringLiteral("x"), m_pRadiusX, IDC_RADIUS_X_SPIN);
    addRadius(1, QStringLiteral("y"), m_pRadiusY, IDC_RADIUS_Y_SPIN);
    // The empty third row takes the spare height, which keeps x and y together at the top of the
    // group.
    cornerGrid->setRowStretch(2, 1);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // Two hyperlink columns let that box run under the corner group, which fills column 2 of rows
    // 0 to 3.
    AddStyleRows(*grid, 2);
    grid->addWidget(corners, 0, 2, 4, 1);
    layout->addLayout(grid);
    layout->addStretch();
    QAbstractButton* ok = AddOkCancelRow(*layout, *this);
    connect(ok, &QAbstractButton::clicked, this, &CRectPropsDlg::OnOK);

    SetUpDialogFrame(*this, tr("Rectangle Properties"), 216, 154);
}

void CRectPropsDlg::OnOK()
{
    int x = 0;
    int y = 0;
    // The || stops at the first failure, so y is not checked until x passes.
    if (!ReadIntegerInRange(m_pRadiusX, 0, kMaxRadius, x) || !ReadIntegerInRange(m_pRadiusY, 0, kMaxRadius, y))
        return;
    ReadStyleControls();
    kvPen& pen = *m_rect.GetPen();
    pen.SetStyle(m_nStyle);
    pen.SetWidth(m_nWidth);
    pen.SetColour(m_lineColour);
    kvBrush& brush = *m_rect.GetBrush();
    brush.SetFilled(!m_bNoFill);
    WriteHyperlink();
    m_rect.SetCornerRadii(x, y);
    brush.SetColour(m_fillColour);
    accept();
}
