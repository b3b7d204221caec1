/*
 * Supplies the pen, brush and hyperlink controls that the property dialogs derive from. The
 * constructor copies the shape's values into members and creates the controls, but sets no layout:
 * a derived class places them, with AddStyleRows or by hand. The colour handlers update the kept
 * colours at once, while the remaining controls are read by ReadStyleControls, which a derived
 * OnOK must call before using the members.
 */
#include "app/dialogs/PenBrushDlg.h"

#include "app/dialogs/DialogSupport.h"
#include "app/dialogs/LineCombos.h"
#include "model/SvgElement.h"
#include "model/SvgShape.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The shape must have a pen and a brush, as both are dereferenced unchecked. The owner may be
// null, and the hyperlink then starts empty.
CPenBrushDlg::CPenBrushDlg(CSvgShape& shape, const QString& fillColourText, QWidget* parent)
    : QDialog(parent),
      m_shape(shape),
      m_nStyle(shape.GetPen()->GetStyle()),
      m_nWidth(shape.GetPen()->GetWidth()),
      m_lineColour(shape.GetPen()->GetColour()),
      m_fillColour(shape.GetBrush()->GetColour()),
      m_bNoFill(!shape.GetBrush()->IsFilled()),
      m_strHyperlink(shape.GetOwner() ? QString::fromStdString(shape.GetOwner()->GetHyperlink()) : QString())
{
    m_pLineColour = WithId(new QPushButton(tr("Line &Color..."), this), IDC_LINE_COLOUR);
    m_pWidths = WithId(new CLineWidthCombo(this), IDC_LINE_WIDTH);
    m_pStyles = WithId(new CLineStyleCombo(this), IDC_LINE_STYLE);
    m_pFillColour = WithId(new QPushButton(fillColourText, this), IDC_FILL_COLOUR);
    m_pNoFill = WithId(new QCheckBox(tr("&No Fill"), this), IDC_NO_FILL);
    m_pHyperlink = WithId(new QLineEdit(m_strHyperlink, this), IDC_HYPERLINK);
    // Qt makes push buttons in a dialog auto-default, so Return in the hyperlink box could
    // otherwise open a colour chooser.
    for (QPushButton* button : { m_pLineColour, m_pFillColour })
        button->setAutoDefault(false);

    ShowColourOn(m_pLineColour, m_lineColour);
    ShowColourOn(m_pFillColour, m_fillColour);
    m_pWidths->FillWidths(m_nWidth);
    m_pStyles->FillStyles(m_nStyle);
    m_pNoFill->setChecked(m_bNoFill);

    connect(m_pLineColour, &QPushButton::clicked, this, &CPenBrushDlg::OnLineColour);
    connect(m_pFillColour, &QPushButton::clicked, this, &CPenBrushDlg::OnFillColour);
    // clicked ignores setChecked, so only the user's own click counts as a change here.
    connect(m_pNoFill, &QCheckBox::clicked, this, [this] { m_bBrushChanged = true; });
}

QLabel* CPenBrushDlg::MakeLabel(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, this);
    label->setBuddy(buddy);
    return label;
}

void CPenBrushDlg::AddStyleRows(QGridLayout& grid, int hyperlinkColumns)
{
    grid.addWidget(m_pLineColour, 0, 0);
    grid.addWidget(MakeLabel(tr("Line &Thickness:"), m_pWidths), 1, 0);
    grid.addWidget(m_pWidths, 1, 1);
    grid.addWidget(MakeLabel(tr("Line &Style:"), m_pStyles), 2, 0);
    grid.addWidget(m_pStyles, 2, 1);
    grid.addWidget(m_pFillColour, 3, 0);
    grid.addWidget(m_pNoFill, 3, 1);
    grid.addWidget(MakeLabel(tr("H&yperlink:"), m_pHyperlink), 4, 0);
    grid.addWidget(m_pHyperlink, 4, 1, 1, hyperlinkColumns);
    grid.setColumnStretch(1, 1);
}

// The two colours are absent because their handlers already keep the members current.
void CPenBrushDlg::ReadStyleControls()
{
    m_nStyle = m_pStyles->GetSelection(m_nStyle);
    m_nWidth = m_pWidths->GetSelection(m_nWidth);
    m_strHyperlink = m_pHyperlink->text();
    m_bNoFill = m_pNoFill->isChecked();
}

// Without an owner there is nowhere to store the link, and the typed text is dropped.
void CPenBrushDlg::WriteHyperlink() const
{
    if (CSvgElement* owner = m_shape.GetOwner())
        owner->SetHyperlink(m_strHyperlink.toStdString());
}

void CPenBrushDlg::OnLineColour()
{
    if (ChooseColour(this, m_lineColour)) {
        m_bPenChanged = true;
        ShowColourOn(m_pLineColour, m_lineColour);
    }
}

void CPenBrushDlg::OnFillColour()
{
    if (ChooseColour(this, m_fillColour)) {
        m_bBrushChanged = true;
        ShowColourOn(m_pFillColour, m_fillColour);
        // Picking a colour implies wanting a fill. This call emits no clicked signal, hence the
        // flag set explicitly above.
        m_pNoFill->setChecked(false);
    }
}
