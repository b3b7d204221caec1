/*
 * Builds the properties dialog of a line shape and applies it. The CPenBrushDlg constructor runs
 * first, copying the pen and brush values and creating the shared controls without placing them.
 * The constructor here adds the arrow controls and arranges both sets in two columns. OnOK then
 * gathers the controls into members and writes those members to the shape, which stays untouched
 * until that point.
 */
#include "app/dialogs/LinePropsDlg.h"

#include "app/dialogs/DialogSupport.h"
#include "app/dialogs/LineCombos.h"
#include "shapes/SvgLine.h"

#include <QCoreApplication>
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
    : CPenBrushDlg(line, tr("&Fill Color..."), parent),
      m_line(line),
      m_nArrowMode(line.GetArrowMode()),
      m_nArrowStyle(line.GetArrowStyle())
{
    // Index = arrow mode: none, at the end, at the start, at both ends.
    m_pArrows = WithId(new QComboBox(this), IDC_ARROWS);
    m_pArrows->addItems({ tr("none"),
                          QStringLiteral("----------------------->"),
                          QStringLiteral("<----------------------"), QStringLiteral("<--------------------->") });
    // A mode outside the four entries, such as 4, gives index -1, so the list shows no selection
    // rather than a wrong one.
    m_pArrows->setCurrentIndex(m_nArrowMode >= 0 && m_nArrowMode < m_pArrows->count() ? m_nArrowMode : -1);

    // Button id = arrow style.
    auto* styles = new QGroupBox(tr(" Arrow style "), this);
    // Two columns of buttons, so the group stays as low as the pen controls.
    auto* styleLayout = new QGridLayout(styles);
    m_pArrowStyles = new QButtonGroup(this);
    const std::pair<const char*, int> buttons[] = {
        { QT_TRANSLATE_NOOP("CLinePropsDlg", "Bloc&k"), IDC_ARROW_BLOCK },
        { QT_TRANSLATE_NOOP("CLinePropsDlg", "&Blades"), IDC_ARROW_BLADES },
        { QT_TRANSLATE_NOOP("CLinePropsDlg", "Arrow&head"), IDC_ARROW_HEAD },
        { QT_TRANSLATE_NOOP("CLinePropsDlg", "&Diamond"), IDC_ARROW_DIAMOND },
        { QT_TRANSLATE_NOOP("CLinePropsDlg", "&Crows foot"), IDC_ARROW_CROWSFOOT },
    };
    // The counter is both button id and grid position, filling downwards: styles 0 to 2 take
    // column 0, and style 4 lands in row 4 % 3 = 1, column 4 / 3 = 1. Reordering the table would
    // therefore change which style value each button stands for.
    for (int style = 0; style < 5; ++style) {
        const auto& [text, id] = buttons[style];
        auto* radio = WithId(new QRadioButton(tr(text), styles), id);
        m_pArrowStyles->addButton(radio, style);
        styleLayout->addWidget(radio, style % 3, style / 3);
    }
    // button() returns null for an id that was not added, so an unknown style leaves every button
    // unchecked.
    if (QAbstractButton* current = m_pArrowStyles->button(m_nArrowStyle))
        current->setChecked(true);

    // Labels above their controls: the pen on the left, the arrows and
    // their fill on the right.
    auto* left = new QVBoxLayout;
    // The base class controls are placed by hand because AddStyleRows would put the fill controls
    // under the pen instead of beside the arrows.
    left->addWidget(m_pLineColour, 0, Qt::AlignLeft);
    left->addWidget(MakeLabel(tr("Line &Thickness:"), m_pWidths));
    left->addWidget(m_pWidths);
    left->addWidget(MakeLabel(tr("Line &Style:"), m_pStyles));
    left->addWidget(m_pStyles);
    left->addWidget(MakeLabel(tr("H&yperlink:"), m_pHyperlink));
    left->addWidget(m_pHyperlink);
    left->addStretch();

    auto* fill = new QHBoxLayout;
    fill->addWidget(m_pNoFill);
    fill->addWidget(m_pFillColour);
    auto* right = new QVBoxLayout;
    right->addWidget(MakeLabel(tr("&Arrows"), m_pArrows));
    right->addWidget(m_pArrows);
    right->addWidget(styles);
    right->addLayout(fill);
    right->addStretch();

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    QAbstractButton* ok = AddOkCancelRow(*layout, *this);
    connect(ok, &QAbstractButton::clicked, this, &CLinePropsDlg::OnOK);

    SetUpDialogFrame(*this, tr("Line Properties"), 223, 146);
}

void CLinePropsDlg::OnOK()
{
    ReadStyleControls();
    // Index -1 means nothing is selected. Skipping it keeps the mode read at construction, so a
    // value the list cannot show survives OK unchanged; the style below works the same way.
    if (m_pArrows->currentIndex() >= 0)
        m_nArrowMode = m_pArrows->currentIndex();
    if (m_pArrowStyles->checkedId() >= 0)
        m_nArrowStyle = m_pArrowStyles->checkedId();

    // Everything is written whether or not it was edited; the base class's change flags are not
    // consulted here.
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
