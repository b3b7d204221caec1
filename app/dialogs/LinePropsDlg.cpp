#include "app/dialogs/LinePropsDlg.h"

#include "app/dialogs/DialogSupport.h"
#include "app/dialogs/LineCombos.h"
#include "shapes/SvgLine.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CLinePropsDlg::CLinePropsDlg(CSvgShapeLine& line, QWidget* parent)
    : CPenBrushDlg(line, QStringLiteral("&Fill Color..."), parent),
      m_line(line),
      m_nArrowMode(line.GetArrowMode()),
      m_nArrowStyle(line.GetArrowStyle())
{
    // Index = arrow mode: none, at the end, at the start, at both ends.
    m_pArrows = WithId(new QComboBox(this), IDC_ARROWS);
    m_pArrows->addItems({ QStringLiteral("none"), QStringLiteral("----------------------->"),
                          QStringLiteral("<----------------------"), QStringLiteral("<--------------------->") });
    m_pArrows->setCurrentIndex(m_nArrowMode >= 0 && m_nArrowMode < m_pArrows->count() ? m_nArrowMode : -1);

    // Button id = arrow style.
    auto* styles = new QGroupBox(QStringLiteral(" Arrow style "), this);
    auto* styleLayout = new QVBoxLayout(styles);
    m_pArrowStyles = new QButtonGroup(this);
    const std::pair<const char*, int> buttons[] = { { "Bloc&k", IDC_ARROW_BLOCK }, { "&Blades", IDC_ARROW_BLADES },
        { "Arrow&head", IDC_ARROW_HEAD }, { "&Diamond", IDC_ARROW_DIAMOND }, { "&Crows foot", IDC_ARROW_CROWSFOOT } };
    for (int style = 0; style < 5; ++style) {
        const auto& [text, id] = buttons[style];
        auto* radio = WithId(new QRadioButton(QString::fromLatin1(text), styles), id);
        m_pArrowStyles->addButton(radio, style);
        styleLayout->addWidget(radio);
    }
    if (QAbstractButton* current = m_pArrowStyles->button(m_nArrowStyle))
        current->setChecked(true);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(m_pLineColour, 0, 0);
    grid->addWidget(MakeLabel(QStringLiteral("Line &Thickness:"), m_pWidths), 1, 0);
    grid->addWidget(m_pWidths, 1, 1);
    grid->addWidget(MakeLabel(QStringLiteral("Line &Style:"), m_pStyles), 2, 0);
    grid->addWidget(m_pStyles, 2, 1);
    grid->addWidget(MakeLabel(QStringLiteral("H&yperlink:"), m_pHyperlink), 3, 0);
    grid->addWidget(m_pHyperlink, 3, 1);
    grid->setRowStretch(4, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(MakeLabel(QStringLiteral("&Arrows"), m_pArrows));
    right->addWidget(m_pArrows);
    right->addWidget(styles);
    right->addWidget(m_pNoFill);
    right->addWidget(m_pFillColour);
    right->addStretch();

    auto* columns = new QHBoxLayout;
    columns->addLayout(grid, 3);
    columns->addLayout(right, 2);
    layout->addLayout(columns);
    auto* okCancel = new QHBoxLayout;
    okCancel->addStretch();
    QAbstractButton* ok = AddOkCancel(*okCancel, *this);
    layout->addLayout(okCancel);
    connect(ok, &QAbstractButton::clicked, this, &CLinePropsDlg::OnOK);

    SetUpDialogFrame(*this, QStringLiteral("Line Properties"), 223, 146);
}

void CLinePropsDlg::OnOK()
{
    ReadStyleControls();
    if (m_pArrows->currentIndex() >= 0)
        m_nArrowMode = m_pArrows->currentIndex();
    if (m_pArrowStyles->checkedId() >= 0)
        m_nArrowStyle = m_pArrowStyles->checkedId();

    kvPen& pen = *m_line.GetPen();
    pen.SetStyle(m_nStyle);
    pen.SetWidth(m_nWidth);
    pen.SetColour(m_lineColour);
    kvBrush& brush = *m_line.GetBrush();
    brush.SetColour(m_fillColour);
    brush.SetFilled(!m_bNoFill);
    m_line.SetArrowMode(m_nArrowMode);
    m_line.SetArrowStyle(m_nArrowStyle);
    WriteHyperlink();
    accept();
}
