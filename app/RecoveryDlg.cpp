/*
 * Shows the recovery entries in a list and gives back one choice for each. A list item carries the
 * index of its entry, so that Decide can write to the matching slot of m_choices whichever items
 * have gone before. Decided items leave the list, and the dialog closes by itself once the list is
 * empty; what is still listed when it is closed earlier keeps the choice later. The thumbnail and
 * the text come from free functions, which need no dialog.
 */
#include "app/RecoveryDlg.h"

#include "app/FileNames.h"
#include "app/ShellPrompts.h"
#include "model/SvgDocument.h"
#include "platform/qt/QtDC.h"
#include "platform/qt/QtDCConvert.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

QImage DrawingThumbnail(CSvgDocument& drawing, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds arbitrary pixels. White also stays visible beside a canvas of other
    // proportions than the thumbnail.
    image.fill(Qt::white);
    // The part of the canvas the SVG would show, scaled down to fit.
    const CSize extent = SvgExtentOf(drawing.GetList().Items());
    // The smaller ratio makes both sides fit, and 1.0 keeps a small drawing from being enlarged. A
    // canvas of 1280 x 480 in 128 x 96 gives min(1.0, 0.1, 0.2) = 0.1 and covers 128 x 48 at the
    // top left. An extent of 0 counts as 1, so nothing is divided by zero.
    const double scale = std::min({ 1.0, double(size.width()) / std::max(1, extent.cx),
                                    double(size.height()) / std::max(1, extent.cy) });
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.fillRect(QRect(0, 0, extent.cx, extent.cy), ToQColor(drawing.GetBackgroundColor()));
    CQtDC dc(painter, CQtDC::Edges::smooth);
    drawing.Draw(&dc);
    return image;
}

QString RecoveryEntryText(const CRecoveryEntry& entry)
{
    const QString title = QString::fromStdString(entry.header.title);
    const QString where = entry.header.path.empty()
        ? QCoreApplication::translate("CRecoveryDlg", "Never saved")
        : FileNameForDisplay(FileNameFromBytes(entry.header.path));
    const QDateTime changed = QDateTime::fromMSecsSinceEpoch(entry.header.lastChange).toLocalTime();
    // One arg call fills the three places in a single pass, so a title that itself contains "%2"
    // stays as it is.
    return QCoreApplication::translate("CRecoveryDlg", "%1\n%2\nLast changed %3")
        .arg(title, where, QLocale().toString(changed, QLocale::ShortFormat));
}

// The entries are held by reference and must outlive the dialog.
CRecoveryDlg::CRecoveryDlg(const std::vector<CRecoveryEntry>& entries, CShellPrompts& prompts, QWidget* parent)
    : QDialog(parent), m_entries(entries), m_prompts(prompts), m_choices(entries.size(), RecoveryChoice::later)
{
    setObjectName(QStringLiteral("recoveryDialog"));
    setWindowTitle(tr("Recover Drawings"));

    auto* intro = new QLabel(tr("DraVik did not close properly, and these drawings had changes that were not saved. "
                                "Recover them to go on where you left off, with Undo as it was."),
                             this);
    intro->setWordWrap(true);

    m_pList = new QListWidget(this);
    m_pList->setObjectName(QStringLiteral("recoveryList"));
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pList->setIconSize(kThumbnailSize);
    m_pList->setSpacing(4);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(entries[i].thumbnail)),
                                         RecoveryEntryText(entries[i]), m_pList);
        // Rows move up as items are deleted, the index does not: with the first of three entries
        // decided, row 0 holds index 1.
        item->setData(Qt::UserRole, static_cast<int>(i));
        item->setSelected(true);
    }

    m_pRecover = new QPushButton(tr("&Recover"), this);
    m_pRecover->setObjectName(QStringLiteral("recoverButton"));
    m_pRecover->setDefault(true);
    m_pDiscard = new QPushButton(tr("&Discard"), this);
    m_pDiscard->setObjectName(QStringLiteral("discardButton"));
    auto* later = new QPushButton(tr("&Later"), this);
    later->setObjectName(QStringLiteral("laterButton"));
    connect(m_pRecover, &QPushButton::clicked, this, [this] { Decide(RecoveryChoice::recover); });
    connect(m_pDiscard, &QPushButton::clicked, this, [this] { Decide(RecoveryChoice::discard); });
    connect(later, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pList, &QListWidget::itemSelectionChanged, this, &CRecoveryDlg::UpdateButtons);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pRecover);
    buttons->addWidget(m_pDiscard);
    buttons->addWidget(later);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(m_pList);
    layout->addLayout(buttons);
    resize(520, 380);
    // The items were selected before the signal was connected, so the buttons are set once by
    // hand.
    UpdateButtons();
}

void CRecoveryDlg::UpdateButtons()
{
    const bool any = !m_pList->selectedItems().isEmpty();
    m_pRecover->setEnabled(any);
    m_pDiscard->setEnabled(any);
}

void CRecoveryDlg::Decide(RecoveryChoice choice)
{
    // A list of its own, since deleting an item below takes it out of the widget's selection.
    const QList<QListWidgetItem*> chosen = m_pList->selectedItems();
    if (chosen.isEmpty())
        return;
    // A No returns before any choice is stored, with the list and its selection unchanged.
    if (choice == RecoveryChoice::discard) {
        QStringList titles;
        for (const QListWidgetItem* item : chosen)
            titles.append(QString::fromStdString(m_entries[item->data(Qt::UserRole).toUInt()].header.title));
        const QString question = tr("Discard the unsaved changes to %1? They cannot be recovered afterwards.")
                                     .arg(titles.join(QStringLiteral(", ")));
        if (!m_prompts.AskYesNo(this, question))
            return;
    }
    for (QListWidgetItem* item : chosen) {
        m_choices[item->data(Qt::UserRole).toUInt()] = choice;
        delete item;
    }
    // The remaining items lost their selection or never had one; selecting the first gives the
    // buttons something to act on.
    if (m_pList->count() == 0)
        accept();
    else
        m_pList->item(0)->setSelected(true);
}
