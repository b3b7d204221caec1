#include "app/dialogs/ShapePropsDlg.h"

#include "app/dialogs/DialogSupport.h"
#include "app/dialogs/LineCombos.h"
#include "model/SvgShape.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CShapePropsDlg::CShapePropsDlg(CSvgShape& shape, QWidget* parent)
    : CPenBrushDlg(shape, QStringLiteral("&Fill Color..."), parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(m_pLineColour, 0, 0);
    grid->addWidget(MakeLabel(QStringLiteral("Line &Thickness:"), m_pWidths), 1, 0);
    grid->addWidget(m_pWidths, 1, 1);
    grid->addWidget(MakeLabel(QStringLiteral("Line &Style:"), m_pStyles), 2, 0);
    grid->addWidget(m_pStyles, 2, 1);
    grid->addWidget(m_pFillColour, 3, 0);
    grid->addWidget(m_pNoFill, 3, 1);
    grid->addWidget(MakeLabel(QStringLiteral("H&yperlink:"), m_pHyperlink), 4, 0);
    grid->addWidget(m_pHyperlink, 4, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QAbstractButton* ok = AddOkCancel(*buttons, *this);
    layout->addLayout(buttons);
    connect(ok, &QAbstractButton::clicked, this, &CShapePropsDlg::OnOK);

    SetUpDialogFrame(*this, QStringLiteral("Shape Properties"), 167, 150);
}

void CShapePropsDlg::OnOK()
{
    ReadStyleControls();
    const kvPen& pen = *m_shape.GetPen();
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
