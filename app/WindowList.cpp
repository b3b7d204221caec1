/*
 * Binds the window cycling keys to the MDI area and rebuilds the window entries of a menu each
 * time it is about to show. Refill first removes the entries of the previous filling, then adds a
 * separator and one action per listed window. m_entries records what was added, so the menu's own
 * commands are left alone.
 */
#include "app/WindowList.h"

#include <QAction>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QShortcut>

namespace {

// The menu shows this many windows, as the classic Window menus do; more
// are reached with the cycling keys.
constexpr int kListedWindows = 9;

} // namespace

CWindowList::CWindowList(QMdiArea* area, QWidget* shortcutWindow) : QObject(area), m_pArea(area)
{
    const auto add = [&](QKeyCombination keys, void (QMdiArea::*step)()) {
        auto* shortcut = new QShortcut(QKeySequence(keys), shortcutWindow);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, m_pArea, step);
    };
    // Shift+Tab arrives as Backtab; both spellings are taken.
    add(Qt::CTRL | Qt::Key_Tab, &QMdiArea::activateNextSubWindow);
    add(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, &QMdiArea::activatePreviousSubWindow);
    add(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, &QMdiArea::activatePreviousSubWindow);
    add(Qt::CTRL | Qt::Key_F6, &QMdiArea::activateNextSubWindow);
    add(Qt::CTRL | Qt::SHIFT | Qt::Key_F6, &QMdiArea::activatePreviousSubWindow);
}

CWindowList::~CWindowList() = default;

void CWindowList::AttachTo(QMenu* menu)
{
    // Without this, the old menu would go on triggering Refill, and attaching the same menu twice
    // would fill it twice per opening.
    if (m_pMenu)
        disconnect(m_pMenu, nullptr, this, nullptr);
    m_entries.clear(); // they went with the old menu
    m_pMenu = menu;
    if (m_pMenu)
        connect(m_pMenu, &QMenu::aboutToShow, this, &CWindowList::Refill);
}

void CWindowList::Clear()
{
    for (QAction* entry : m_entries) {
        if (m_pMenu)
            m_pMenu->removeAction(entry);
        // Deletion waits for the event loop, so an action that is still delivering its signal is
        // not destroyed under it.
        entry->deleteLater();
    }
    m_entries.clear();
}

void CWindowList::Refill()
{
    Clear();
    if (!m_pMenu)
        return;
    const QList<QMdiSubWindow*> windows = m_pArea->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return;
    // Recorded like the entries, so Clear takes the separator away too.
    m_entries.append(m_pMenu->addSeparator());
    const QMdiSubWindow* active = m_pArea->currentSubWindow();
    for (int i = 0; i < windows.size() && i < kListedWindows; ++i) {
        QMdiSubWindow* window = windows[i];
        QString title = ShownTitle(window->widget() ? window->widget() : window);
        // A single ampersand would mark a shortcut letter: "R&D" is passed as "R&&D" and shows as
        // "R&D".
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The title is inserted last, so a "%1" inside it stays as it is.
        QAction* entry = m_pMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(title));
        entry->setObjectName(QStringLiteral("windowListEntry"));
        // A check mark, not the round mark of a group of choices.
        entry->setCheckable(true);
        entry->setChecked(window == active);
        // The window may be destroyed while its entry still exists; the pointer is then null and
        // choosing the entry does nothing.
        const QPointer<QMdiSubWindow> target(window);
        connect(entry, &QAction::triggered, this, [this, target] {
            if (target)
                m_pArea->setActiveSubWindow(target);
        });
        m_entries.append(entry);
    }
}

QString CWindowList::ShownTitle(const QWidget* window)
{
    const QString raw = window->windowTitle();
    QString shown;
    for (qsizetype i = 0; i < raw.size();) {
        // The six-character form is tested first, or it would be read as two placeholders.
        // "plan[*]" becomes "plan*" while modified and "plan" otherwise; "a[*][*]" becomes "a[*]"
        // in both cases.
        if (raw.mid(i, 6) == QLatin1String("[*][*]")) {
            shown += QLatin1String("[*]");
            i += 6;
        } else if (raw.mid(i, 3) == QLatin1String("[*]")) {
            if (window->isWindowModified())
                shown += QLatin1Char('*');
            i += 3;
        } else {
            shown += raw[i++];
        }
    }
    return shown;
}
