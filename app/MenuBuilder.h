#pragma once
// Actions, menus, toolbars and the drawing's context menu, built from the
// command table.
//
// A window keeps one CCommandActions: one QAction per command (text,
// shortcuts, status tip = prompt, tool tip = tip, icon, checkable, the id in
// data()). The builders put those actions into menu bars, pop-ups and
// toolbars; they take the plain map id -> action, so any owner of actions
// will do. Every action appears once however many menus show it, so its
// enabled and checked state is the same everywhere.

#include "editing/EditDocument.h"

#include <QMenu>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class CSvgElement;
class QAction;
class QMenu;
class QMenuBar;
class QObject;
class QPoint;
class QToolBar;
class QWidget;

using CActionMap = std::map<int, QAction*>;

class CCommandActions {
public:
    // Answers the enabled and checked state of one command; nullopt leaves
    // the action as it is (a command this window does not handle).
    using UpdateQuery = std::function<std::optional<CCommandState>(int id)>;
    // Answers a command's menu text when it depends on the state (Undo and
    // Redo name their step); nullopt keeps the table's text.
    using TextQuery = std::function<std::optional<QString>(int id)>;

    CCommandActions();
    ~CCommandActions();
    CCommandActions(const CCommandActions&) = delete;
    CCommandActions& operator=(const CCommandActions&) = delete;

    // The action of id; null for an id the command table lacks.
    QAction* Action(int id) const;
    const CActionMap& Map() const { return m_actions; }

    // Runs handler whenever the command is chosen (menu, button, key); then,
    // when an update query is set, refreshes every action.
    void Connect(int id, std::function<void()> handler);

    // Edit > Properties and the blank toolbar button stay disabled whatever
    // is asked.
    void SetEnabled(int id, bool enabled);
    void SetChecked(int id, bool checked);
    void SetState(int id, const CCommandState& state);

    void SetUpdateQuery(UpdateQuery query) { m_query = std::move(query); }
    void SetTextQuery(TextQuery query) { m_textQuery = std::move(query); }
    // Asks the update query about every command and applies the answers,
    // and the text query about the commands whose text may change.
    void Refresh();
    // Refreshes before the menu (every menu of a menu bar, every sub-menu)
    // shows.
    void RefreshBeforeShowing(QWidget* menuOrMenuBar);

    // Adds every action that has keys to window, so that the accelerators
    // work in it whatever its menus and toolbars hold (Ctrl+L, F6, F1 are on
    // no menu of a document window).
    void AddShortcutsTo(QWidget* window) const;

private:
    std::unique_ptr<QObject> m_owner; // parent of every action
    CActionMap m_actions;
    UpdateQuery m_query;
    TextQuery m_textQuery;
};

// The menu text of Undo or Redo naming the step it takes: "&Undo Move\tCtrl+Z";
// the table's own text when the name is empty.
QString StepMenuText(int id, const QString& stepName);
// The text queries' answer for Undo and Redo from the step names.
std::optional<QString> StepMenuTextOf(int id, const std::string& undoName, const std::string& redoName);

// Menu 128: the main frame's menu while no document is open.
void BuildMainFrameMenu(QMenuBar* bar, const CActionMap& actions);
// Menu 129: the menu of the document windows.
void BuildDocumentMenu(QMenuBar* bar, const CActionMap& actions);
// Menu 141: the "&Text" pop-up (the Text menu's items).
QMenu* BuildTextPopup(const CActionMap& actions, QWidget* parent);
// Menu 142: the "F&ormat" pop-up holding the "&Align" and "&Size" pop-ups.
QMenu* BuildFormatPopup(const CActionMap& actions, QWidget* parent);

// Toolbar 128 (buttons 16 x 15) and toolbar 131 (18 x 18, its first button
// the blank one).
void BuildMainToolBar(QToolBar* bar, const CActionMap& actions);
void BuildFormatToolBar(QToolBar* bar, const CActionMap& actions);

// The drawing's context menu: a pop-up built for the current selection. A
// short-lived object: build it, show it, let it go; the menu and its
// pop-ups go with it.
class CContextMenu {
public:
    explicit CContextMenu(const CActionMap& actions, QWidget* parent = nullptr);
    ~CContextMenu();
    CContextMenu(const CContextMenu&) = delete;
    CContextMenu& operator=(const CContextMenu&) = delete;

    // Fills the menu from the first selected element (null when nothing is
    // selected), the number of selected elements, whether there is
    // something to undo and whether the clipboard holds elements. The check
    // marks of the Text pop-up come from the first element's text shape.
    QMenu* Build(CSvgElement* first, int count, bool canUndo, bool canPaste);
    // Paste in this menu runs pasteHere instead of the shared command (the
    // drawing view pastes at the pointer). Set before Build.
    void SetPasteHandler(std::function<void()> pasteHere) { m_pasteHere = std::move(pasteHere); }

    QMenu* GetMenu() const;
    bool IsEmpty() const;
    // Shows the menu at a screen position and returns the action chosen; an
    // empty menu is not shown.
    QAction* Exec(const QPoint& globalPos);

private:
    void AddCommand(int id, const char* text = nullptr);
    void AddPaste();

    CActionMap m_actions;
    QPointer<QMenu> m_menu;
    std::function<void()> m_pasteHere;
};
