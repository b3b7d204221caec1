#pragma once
// Finding the open drawings: the Window menu lists the document windows
// below its commands, "&1 title", "&2 title", ... in the order they were
// opened, the active one checked, a changed drawing marked "*"; choosing
// one activates it. Ctrl+Tab and Ctrl+F6 go to the next window, with Shift
// to the previous one, whatever has the keyboard focus in the main window.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QMdiArea;
class QMenu;
class QWidget;

class CWindowList : public QObject {
    Q_OBJECT
public:
    // shortcutWindow: where the cycling keys work (the main window).
    CWindowList(QMdiArea* area, QWidget* shortcutWindow);
    ~CWindowList() override;

    // Keeps the list at the end of menu, filled each time it opens. A
    // menu given before is let go.
    void AttachTo(QMenu* menu);
    // The list's entries now (what the menu shows when it opens).
    QList<QAction*> Entries() const { return m_entries; }
    void Refill();

    // A window's title as a title bar shows it: the modified placeholder
    // "[*]" is "*" while the window is modified and nothing otherwise, and
    // "[*][*]" stands for a literal "[*]".
    static QString ShownTitle(const QWidget* window);

private:
    void Clear();

    QMdiArea* m_pArea;
    QPointer<QMenu> m_pMenu;
    QList<QAction*> m_entries;
};
