/*
 * Places the widgets at fixed spots, fills the list once from the palette, and turns button
 * presses into calls on the palette and its settings. The list is read in the constructor alone,
 * so stencils that appear later are not listed until another dialog is made. Both handlers act on
 * the palette first and then store the current stencil's name, which FillList reads to mark a row.
 * The palette is held by reference and must outlive the dialog.
 */
#include "app/stencils/StencilsDlg.h"

#include "app/stencils/StencilFiles.h"
#include "app/stencils/StencilPalette.h"

#include <QHeaderView>
#include <QPushButton>
#include <QSettings>
#include <QTreeWidget>

namespace {

// The dialog's layout in dialog units, at 1.5 pixels across and 1.625 down
// per unit.
QRect Units(int x, int y, int w, int h)
{
    // Multiplies before dividing, so that the integer division drops only the last fraction: (187,
    // 7, 50, 14) gives 280, 11, 75, 22.
    return { x * 3 / 2, y * 13 / 8, w * 3 / 2, h * 13 / 8 };
}

} // namespace

CStencilsDlg::CStencilsDlg(CStencilPalette& palette, QWidget* parent)
    : QDialog(parent), m_palette(palette), m_pList(new QTreeWidget(this)),
      m_pSelect(new QPushButton(tr("&Select"), this)),
      m_pNoStencil(new QPushButton(tr("&No Stencil"), this)),
      m_pQuit(new QPushButton(tr("Quit"), this))
{
    setObjectName(QStringLiteral("stencilsDialog"));
    setWindowTitle(tr("Stencils"));
    setFixedSize(Units(0, 0, 244, 178).size());

    m_pList->setObjectName(QStringLiteral("stencilFiles"));
    m_pList->setGeometry(Units(7, 7, 170, 164));
    m_pList->setHeaderLabels({ tr("Stencils") });
    m_pList->header()->setStretchLastSection(true);
    m_pList->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pList->setRootIsDecorated(false);
    m_pList->setItemsExpandable(false);
    m_pList->setUniformRowHeights(true);
    m_pList->setAllColumnsShowFocus(true);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);

    m_pSelect->setObjectName(QStringLiteral("selectStencil"));
    m_pSelect->setGeometry(Units(187, 7, 50, 14));
    m_pSelect->setDefault(true);
    m_pNoStencil->setObjectName(QStringLiteral("noStencil"));
    m_pNoStencil->setGeometry(Units(187, 29, 50, 14));
    // Push buttons in a dialog are auto-default: with the focus they would take Enter. Turned off
    // here and on Quit, so that Enter still means Select.
    m_pNoStencil->setAutoDefault(false);
    m_pQuit->setObjectName(QStringLiteral("quitStencils"));
    m_pQuit->setGeometry(Units(187, 157, 50, 14));
    m_pQuit->setAutoDefault(false);

    connect(m_pSelect, &QPushButton::clicked, this, &CStencilsDlg::OnOK);
    connect(m_pList, &QTreeWidget::itemDoubleClicked, this, &CStencilsDlg::OnOK);
    connect(m_pNoStencil, &QPushButton::clicked, this, &CStencilsDlg::OnNoStencil);
    connect(m_pQuit, &QPushButton::clicked, this, &QDialog::reject);

    FillList();
}

void CStencilsDlg::FillList()
{
    const QString current = GetCurrentStencil(m_palette.GetSettings());
    for (const QString& name : m_palette.ListStencils()) {
        auto* item = new QTreeWidgetItem(m_pList, { name });
        // The match ignores case, so a stored name marks its row even if the file's case differs.
        // Without a match no row is marked here.
        if (!current.isEmpty() && name.compare(current, Qt::CaseInsensitive) == 0)
            m_pList->setCurrentItem(item);
    }
}

void CStencilsDlg::OnOK()
{
    // Null when no row is current, as with an empty list; the press then does nothing.
    const QTreeWidgetItem* marked = m_pList->currentItem();
    if (!marked)
        return;
    const QString name = marked->text(0);
    bool damaged = false;
    m_palette.ShowStencilBar();
    m_palette.OpenStencil(name, &damaged);
    // A stencil that could not be read leaves the current one as it was;
    // one that is missing is still remembered, as chosen.
    if (!damaged)
        SetCurrentStencil(m_palette.GetSettings(), name);
}

void CStencilsDlg::OnNoStencil()
{
    m_palette.UnloadStencil();
    SetCurrentStencil(m_palette.GetSettings(), QString());
}
