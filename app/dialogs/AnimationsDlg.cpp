/*
 * Shows a list of motion animations as table rows and lets the user add, edit and delete them,
 * changing the list itself and not a copy. The first cell of a row stores the address of its
 * animation, and the button handlers go from the selected row through that address to the object.
 * The table owns no animation, so a row must go when its animation does. After a row is added or
 * edited the columns are measured again, and the fixed-size dialog grows if they need more room.
 */
#include "app/dialogs/AnimationsDlg.h"

#include "app/dialogs/DialogSupport.h"
#include "app/dialogs/Dialogs.h"
#include "model/SvgAnimation.h"

#include <QCoreApplication>
#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int kColumns = 4;

Qt::Alignment ColumnAlignment(int column)
{
    return (column == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
}

QTableWidgetItem* MakeItem(int column)
{
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setTextAlignment(ColumnAlignment(column));
    return item;
}

} // namespace

void FillListControl(QTableWidget& list, const CSvgAnimationList& animations)
{
    // clear() drops the cells and headers but keeps the row count, so the rows are removed
    // separately before new ones are appended.
    list.clear();
    list.setRowCount(0);
    list.setColumnCount(kColumns);
    list.setShowGrid(true);
    list.setSelectionBehavior(QAbstractItemView::SelectRows);
    // The titles are only marked for translation here and looked up in the loop below; both places
    // must name the same context, or the lookup misses.
    const char* const titles[kColumns] { QT_TRANSLATE_NOOP("CAnimationsDlg", "Animations"),
        QT_TRANSLATE_NOOP("CAnimationsDlg", "Start Time"), QT_TRANSLATE_NOOP("CAnimationsDlg", "Duration"),
        QT_TRANSLATE_NOOP("CAnimationsDlg", "Repeat") };
    for (int column = 0; column < kColumns; ++column) {
        auto* header = new QTableWidgetItem(QCoreApplication::translate("CAnimationsDlg", titles[column]));
        header->setTextAlignment(ColumnAlignment(column));
        list.setHorizontalHeaderItem(column, header);
    }
    for (int i = 0; i < animations.GetSize(); ++i)
        AddRow(list, *animations.GetAt(i));
    FitColumns(list);
}

void FitColumns(QTableWidget& list)
{
    // Each column fits its header and its contents, and the list is wide
    // enough to show all of them in full; the last takes what is left.
    list.horizontalHeader()->setStretchLastSection(false);
    // Stretching is off while measuring, since a stretched last column would report the leftover
    // width and not what its texts need.
    list.resizeColumnsToContents();
    // Room for the scroll bar is counted even while it is hidden. With a frame of 1, a bar of 16
    // and columns of 90, 70, 65 and 60 the minimum is 2 + 16 + 285 = 303.
    int width = 2 * list.frameWidth() + list.verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < list.columnCount(); ++column)
        width += list.columnWidth(column);
    list.setMinimumWidth(width);
    list.horizontalHeader()->setStretchLastSection(true);
}

int AddRow(QTableWidget& list, CSvgAnimation& animation)
{
    const int row = list.rowCount();
    list.insertRow(row);
    for (int column = 0; column < kColumns; ++column)
        list.setItem(row, column, MakeItem(column));
    // A plain address without ownership: the animation has to outlive the row. UpdateRow skips
    // missing cells, so the cells are created before it is called.
    list.item(row, 0)->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(&animation)));
    UpdateRow(list, row, animation);
    return row;
}

void UpdateRow(QTableWidget& list, int row, const CSvgAnimation& animation)
{
    // The format pads to five characters, so 1.5 becomes " 1.50" and 12.25 stays "12.25".
    const QString texts[kColumns] { QCoreApplication::translate("CAnimationsDlg", "Move"),
                                    QString::asprintf("%5.2f", animation.m_dBegin),
        QString::asprintf("%5.2f", animation.m_dDuration), QString::fromStdString(animation.GetRepeatText()) };
    for (int column = 0; column < kColumns; ++column)
        if (QTableWidgetItem* item = list.item(row, column))
            item->setText(texts[column]);
}

CSvgAnimation* AnimationOfRow(const QTableWidget& list, int row)
{
    const QTableWidgetItem* item = list.item(row, 0);
    return item ? static_cast<CSvgAnimation*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
}

CAnimationsDlg::CAnimationsDlg(CSvgAnimationList& animations, QWidget* parent)
    : QDialog(parent), m_animations(animations)
{
    m_pList = WithId(new QTableWidget(this), IDC_ANIMATION_LIST);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pList->verticalHeader()->hide();
    m_pList->horizontalHeader()->setHighlightSections(false);
    m_pList->setWordWrap(false);
    // An item view gets its mouse events on the viewport, so the filter sits there. m_pList must
    // be set by now, because eventFilter reads it.
    m_pList->viewport()->installEventFilter(this);
    FillListControl(*m_pList, animations);

    auto* buttons = new QVBoxLayout;
    const auto addButton = [this, buttons](const QString& text, int id, void (CAnimationsDlg::*handler)()) {
        auto* button = WithId(new QPushButton(text, this), id);
        // Otherwise a focused button would take over as the default and Enter would no longer mean
        // OK.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, handler);
        buttons->addWidget(button);
    };
    addButton(tr("&New..."), IDC_ANIMATION_NEW, &CAnimationsDlg::OnNew);
    addButton(tr("&Delete"), IDC_ANIMATION_DELETE, &CAnimationsDlg::OnDelete);
    addButton(tr("&Edit..."), IDC_ANIMATION_EDIT, &CAnimationsDlg::OnEdit);
    buttons->addStretch();
    // No Cancel: Escape and the close box end the dialog with Cancel.
    QAbstractButton* ok = AddOkCancel(*buttons, *this, false);
    connect(ok, &QAbstractButton::clicked, this, &QDialog::accept);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_pList, 1);
    layout->addLayout(buttons);

    // Comes last because the frame size takes in the minimum size of the finished layout.
    SetUpDialogFrame(*this, tr("Edit Animations"), 328, 127);
}

int CAnimationsDlg::SelectedRow() const
{
    const QModelIndexList rows = m_pList->selectionModel()->selectedRows();
    int first = -1;
    for (const QModelIndex& index : rows)
        if (first < 0 || index.row() < first)
            first = index.row();
    return first;
}

void CAnimationsDlg::OnNew()
{
    auto animation = std::make_unique<CSvgAnimation>();
    if (!RunMovePropertiesDialog(this, *animation))
        return;
    // The row is made before the move, which leaves the pointer empty. The object keeps its
    // address, so the one stored in the row stays valid.
    const int row = AddRow(*m_pList, *animation);
    m_pList->selectRow(row);
    m_animations.Add(std::move(animation));
    FitToList();
}

void CAnimationsDlg::FitToList()
{
    // A longer text than before widens the list, and the dialog with it.
    FitColumns(*m_pList);
    // The dialog never shrinks: 574 x 254 with a hint of 600 x 240 becomes 600 x 254.
    setFixedSize(size().expandedTo(minimumSizeHint()));
}

void CAnimationsDlg::OnEdit()
{
    const int row = SelectedRow();
    CSvgAnimation* animation = row < 0 ? nullptr : AnimationOfRow(*m_pList, row);
    if (!animation)
        return;
    // The result is not needed, as the row is rewritten from the animation after OK and Cancel
    // alike.
    RunMovePropertiesDialog(this, *animation);
    UpdateRow(*m_pList, row, *animation);
    FitToList();
}

void CAnimationsDlg::OnDelete()
{
    const int row = SelectedRow();
    CSvgAnimation* animation = row < 0 ? nullptr : AnimationOfRow(*m_pList, row);
    if (!animation)
        return;
    m_animations.RemoveAndDelete(animation);
    m_pList->removeRow(row);
}

bool CAnimationsDlg::eventFilter(QObject* watched, QEvent* event)
{
    // A double click anywhere in the list edits the selected row.
    if (watched == m_pList->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        OnEdit();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
