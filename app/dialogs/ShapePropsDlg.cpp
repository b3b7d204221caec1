/*
 * Shows the shared controls alone, in one grid. OnOK rebuilds the pen or brush from the kept
 * values and hands it over only if its change flag is set.
 */
#include "app/dialogs/ShapePropsDlg.h"

#include "app/dialogs/DialogSupport.h"
#include "app/dialogs/LineCombos.h"
#include "model/SvgShape.h"

#include <QCoreApplication>
#include <QAbstractButton>
#include <QGridLayout>
#include <QVBoxLayout>

CShapePropsDlg::CShapePropsDlg(CSvgShape& shape, QWidget* parent)
    : CPenBrushDlg(shape, tr("&Fill Color..."), parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    AddStyleRows(*grid, 1);
    layout->addLayout(grid);
    layout->addStretch();
    QAbstractButton* ok = AddOkCancelRow(*layout, *this);
    connect(ok, &QAbstractButton::clicked, this, &CShapePropsDlg::OnOK);

    SetUpDialogFrame(*this, tr("Shape Properties"), 167, 150);
}

void CShapePropsDlg::OnOK()
{
    ReadStyleControls();
    const kvPen& pen = *m_shape.GetPen();
    // The colour handler sets the flag itself, but the width and style lists do not, so their
    // values are compared with the shape's pen after ReadStyleControls has fetched them.
    if (m_nStyle != pen.GetStyle() || m_nWidth != pen.GetWidth())
        m_bPenChanged = true;
    if (m_bPenChanged)
        m_shape.SetPenStyle(kvPen(m_nStyle, m_nWidth, m_lineColour));
    if (m_bBrushChanged) {
        kvBrush brush(m_fillColour);
        brush.SetFilled(!m_bNoFill);
        m_shape.SetBrushStyle(brush);
    }
    WriteHyperlink();
    accept();
}
