#include "app/MenuBuilder.h"

#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "app/StringTable.h"
#include "model/SvgElement.h"
#include "model/SvgShape.h"
#include "shapes/SvgShapeGroup.h"
#include "shapes/SvgShapeText.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <array>
#include <span>

namespace {

// A menu as data: commands, separators and pop-ups, in their order.
struct CMenuItem {
    // AddItems reads only the fields that belong to the kind: id for a command, text and items for
    // a pop-up, nothing more for a separator.
    enum class Kind { command, separator, popup };
    Kind kind;
    int id;
    // The source text, still untranslated: QT_TRANSLATE_NOOP only marks it for the translation
    // tools, and MenuTitle looks it up when the menu is built.
    const char* text;                 // pop-ups only
    // A view, not a copy: it points into one of the constexpr arrays below, so a submenu's array
    // must be defined above the menu that names it and must outlive the building.
    std::span<const CMenuItem> items; // pop-ups only
};

constexpr CMenuItem Item(int id)
{
    return { CMenuItem::Kind::command, id, nullptr, {} };
}
constexpr CMenuItem Separator()
{
    return { CMenuItem::Kind::separator, 0, nullptr, {} };
}
constexpr CMenuItem Popup(const char* text, std::span<const CMenuItem> items)
{
    return { CMenuItem::Kind::popup, 0, text, items };
}

// The recent files are listed one by one, so a larger kRecentFileCount also needs more entries
// here and in kFileMenu. All four go into the menu; those set invisible simply do not show.
constexpr auto kFileMenuNoDocument = std::to_array<CMenuItem>({
    Item(ID_FILE_NEW), Item(ID_FILE_OPEN), Separator(),
    Item(ID_FILE_PRINT_SETUP), Separator(),
    Item(ID_FILE_STENCILS), Separator(),
    Item(ID_FILE_MRU_FILE1), Item(ID_FILE_MRU_FILE2), Item(ID_FILE_MRU_FILE3), Item(ID_FILE_MRU_FILE4),
    Separator(), Item(ID_APP_EXIT),
});
constexpr auto kViewMenuNoDocument = std::to_array<CMenuItem>({
    Item(ID_VIEW_TOOLBAR), Item(ID_VIEW_STATUS_BAR),
});
// Used by both menu bars, so a change here shows with and without an open document.
constexpr auto kHelpMenu = std::to_array<CMenuItem>({
    Item(ID_HELP_FINDER), Separator(), Item(ID_APP_ABOUT),
});
// The top level of a menu bar holds pop-ups only: BuildMenuBar does not look at the kind.
constexpr auto kMainFrameMenu = std::to_array<CMenuItem>({
    Popup(QT_TRANSLATE_NOOP("Menus", "&File"), kFileMenuNoDocument),
    Popup(QT_TRANSLATE_NOOP("Menus", "&View"), kViewMenuNoDocument),
    Popup(QT_TRANSLATE_NOOP("Menus", "&Help"), kHelpMenu),
});

// Save Stencil sits beside Save SVG: no other way leads to it.
constexpr auto kFileMenu = std::to_array<CMenuItem>({
    Item(ID_FILE_NEW), Item(ID_FILE_OPEN), Item(ID_FILE_CLOSE), Item(ID_FILE_SAVE), Item(ID_FILE_SAVE_AS),
    Item(ID_FILE_SAVE_SVG), Item(ID_FILE_SAVE_STENCIL), Separator(),
    Item(ID_FILE_PRINT), Item(ID_FILE_PRINT_PREVIEW), Item(ID_FILE_PRINT_SETUP), Separator(),
    Item(ID_FILE_MRU_FILE1), Item(ID_FILE_MRU_FILE2), Item(ID_FILE_MRU_FILE3), Item(ID_FILE_MRU_FILE4),
    Separator(), Item(ID_APP_EXIT),
});
constexpr auto kEditMenu = std::to_array<CMenuItem>({
    Item(ID_EDIT_UNDO), Item(ID_EDIT_REDO), Separator(),
    Item(ID_EDIT_CUT), Item(ID_EDIT_COPY), Item(ID_EDIT_PASTE), Item(ID_EDIT_DUPLICATE), Separator(),
    Item(ID_EDIT_DELETE), Separator(),
    Item(ID_EDIT_BRING_TO_FRONT), Item(ID_EDIT_SEND_TO_BACK), Separator(),
    Item(ID_EDIT_SELECT_ALL), Separator(),
    Item(ID_EDIT_PROPERTIES),
});
constexpr auto kViewMenu = std::to_array<CMenuItem>({
    Item(ID_VIEW_TOOLBAR), Item(ID_VIEW_STATUS_BAR), Separator(),
    Item(ID_VIEW_GRID), Separator(),
    Item(ID_VIEW_SNAP), Separator(),
    Item(ID_VIEW_ZOOM_IN), Item(ID_VIEW_ZOOM_OUT), Item(ID_VIEW_ZOOM_ACTUAL), Item(ID_VIEW_ZOOM_FIT),
    Item(ID_VIEW_ZOOM_SELECTION), Separator(),
    Item(ID_VIEW_PREVIEW), Item(ID_VIEW_SVG),
});
constexpr auto kShapeMenu = std::to_array<CMenuItem>({
    Item(ID_SHAPE_LINE_COLOUR), Item(ID_SHAPE_FILL_COLOUR), Item(ID_SHAPE_FONT), Separator(),
    Item(ID_SHAPE_PROPERTIES), Item(ID_SHAPE_ANIMATIONS),
});
// Used by the Format menu of the menu bar and by BuildFormatPopup for the context menu; a change
// shows in both.
constexpr auto kAlignMenu = std::to_array<CMenuItem>({
    Item(ID_ALIGN_LEFT), Item(ID_ALIGN_RIGHT), Item(ID_ALIGN_VERTICAL_CENTRE), Separator(),
    Item(ID_ALIGN_TOP), Item(ID_ALIGN_BOTTOM), Item(ID_ALIGN_HORIZONTAL_CENTRE), Separator(),
    Item(ID_ALIGN_DISTRIBUTE_HORIZONTALLY), Item(ID_ALIGN_DISTRIBUTE_VERTICALLY),
});
constexpr auto kSizeMenu = std::to_array<CMenuItem>({
    Item(ID_SIZE_HEIGHT), Item(ID_SIZE_WIDTH),
});
constexpr auto kFormatMenu = std::to_array<CMenuItem>({
    Popup(QT_TRANSLATE_NOOP("Menus", "&Align"), kAlignMenu), Popup(QT_TRANSLATE_NOOP("Menus", "&Size"), kSizeMenu),
    Item(ID_FORMAT_GROUP), Item(ID_FORMAT_UNGROUP),
});
constexpr auto kTextStyleMenu = std::to_array<CMenuItem>({
    Item(ID_TEXT_BOLD), Item(ID_TEXT_UNDERLINE), Item(ID_TEXT_ITALIC),
});
constexpr auto kJustifyMenu = std::to_array<CMenuItem>({
    Item(ID_TEXT_JUSTIFY_LEFT), Item(ID_TEXT_JUSTIFY_CENTRE), Item(ID_TEXT_JUSTIFY_RIGHT),
});
constexpr auto kTextAlignMenu = std::to_array<CMenuItem>({
    Item(ID_TEXT_ALIGN_TOP), Item(ID_TEXT_ALIGN_MIDDLE), Item(ID_TEXT_ALIGN_BOTTOM),
});
// CContextMenu::Build removes the first two entries by position when several elements are
// selected, so Edit and its separator have to stay at the top.
constexpr auto kTextMenu = std::to_array<CMenuItem>({
    Item(ID_TEXT_EDIT), Separator(),
    Popup(QT_TRANSLATE_NOOP("Menus", "&Format"), kTextStyleMenu), Popup(QT_TRANSLATE_NOOP("Menus", "&Justify"), kJustifyMenu),
    Popup(QT_TRANSLATE_NOOP("Menus", "&Align"), kTextAlignMenu),
});
constexpr auto kToolsMenu = std::to_array<CMenuItem>({
    Item(ID_TOOL_POINTER), Separator(),
    Item(ID_TOOL_LINE), Item(ID_TOOL_RECT), Item(ID_TOOL_ELLIPSE), Item(ID_TOOL_POLYGON),
    Item(ID_TOOL_CURVE), Item(ID_TOOL_CHORD), Item(ID_TOOL_TEXT), Item(ID_TOOL_CONNECTOR), Separator(),
    Item(ID_TOOL_ACTOR), Item(ID_TOOL_DOCUMENT), Item(ID_TOOL_HARDDISK), Item(ID_TOOL_STORAGE),
    Item(ID_TOOL_TERMINATOR),
});
constexpr auto kWindowMenu = std::to_array<CMenuItem>({
    Item(ID_WINDOW_NEW), Item(ID_WINDOW_CASCADE), Item(ID_WINDOW_TILE_HORZ), Item(ID_WINDOW_ARRANGE),
});
constexpr auto kDocumentMenu = std::to_array<CMenuItem>({
    Popup(QT_TRANSLATE_NOOP("Menus", "&File"), kFileMenu), Popup(QT_TRANSLATE_NOOP("Menus", "&Edit"), kEditMenu),
    Popup(QT_TRANSLATE_NOOP("Menus", "&View"), kViewMenu), Popup(QT_TRANSLATE_NOOP("Menus", "&Shape"), kShapeMenu),
    Popup(QT_TRANSLATE_NOOP("Menus", "F&ormat"), kFormatMenu), Popup(QT_TRANSLATE_NOOP("Menus", "&Text"), kTextMenu),
    Popup(QT_TRANSLATE_NOOP("Menus", "&Tools"), kToolsMenu), Popup(QT_TRANSLATE_NOOP("Menus", "&Window"), kWindowMenu),
    Popup(QT_TRANSLATE_NOOP("Menus", "&Help"), kHelpMenu),
});

// Toolbars: 0 stands for a separator.
constexpr auto kMainToolBar = std::to_array<int>({
    ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0,
    ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_UNDO, 0,
    ID_FILE_PRINT, 0,
    ID_TOOL_POINTER, 0,
    ID_TOOL_LINE, ID_TOOL_RECT, ID_TOOL_ELLIPSE, ID_TOOL_POLYGON, ID_TOOL_CHORD, ID_TOOL_CURVE,
    ID_TOOL_TEXT, ID_TOOL_CONNECTOR, 0,
    ID_TOOL_ACTOR, ID_TOOL_DOCUMENT, ID_TOOL_HARDDISK, ID_TOOL_STORAGE, ID_TOOL_TERMINATOR, 0,
    ID_VIEW_GRID, ID_VIEW_SNAP, 0,
    ID_VIEW_PREVIEW, ID_FILE_SAVE_SVG, ID_VIEW_SVG, 0,
    ID_APP_ABOUT, ID_CONTEXT_HELP,
});
constexpr auto kFormatToolBar = std::to_array<int>({
    ID_BLANK_BUTTON, 0,
    ID_SHAPE_PROPERTIES, 0,
    ID_SHAPE_FILL_COLOUR, ID_SHAPE_LINE_COLOUR, 0,
    ID_SHAPE_FONT, ID_TEXT_EDIT, 0,
    ID_TEXT_BOLD, ID_TEXT_UNDERLINE, ID_TEXT_ITALIC, 0,
    ID_TEXT_JUSTIFY_LEFT, ID_TEXT_JUSTIFY_CENTRE, ID_TEXT_JUSTIFY_RIGHT, 0,
    ID_TEXT_ALIGN_TOP, ID_TEXT_ALIGN_MIDDLE, ID_TEXT_ALIGN_BOTTOM, 0,
    ID_ALIGN_TOP, ID_ALIGN_BOTTOM, ID_ALIGN_VERTICAL_CENTRE, 0,
    ID_ALIGN_LEFT, ID_ALIGN_RIGHT, ID_ALIGN_HORIZONTAL_CENTRE, 0,
    ID_ALIGN_DISTRIBUTE_HORIZONTALLY, ID_ALIGN_DISTRIBUTE_VERTICALLY, 0,
    ID_SIZE_WIDTH, ID_SIZE_HEIGHT,
});

// Runs while a menu is being built, so a translator installed later does not change titles already
// set.
QString MenuTitle(const char* text)
{
    return QCoreApplication::translate("Menus", text);
}

// Null for an id without an action. The builders and CContextMenu rely on this to leave such a
// command out instead of failing.
QAction* Find(const CActionMap& actions, int id)
{
    const auto found = actions.find(id);
    return found == actions.end() ? nullptr : found->second;
}

// Fills the menu in table order and calls itself for each pop-up. A command without an action is
// skipped, but the separators around it are still added; QMenu by default collapses neighbouring
// separators and hides those at the ends, so no double lines appear.
void AddItems(QMenu* menu, std::span<const CMenuItem> items, const CActionMap& actions)
{
    for (const CMenuItem& item : items) {
        switch (item.kind) {
        case CMenuItem::Kind::command:
            // The menu only refers to the action and does not own it, which is what lets the same
            // action sit in several menus and toolbars.
            if (QAction* action = Find(actions, item.id))
                menu->addAction(action);
            break;
        case CMenuItem::Kind::separator:
            menu->addSeparator();
            break;
        case CMenuItem::Kind::popup:
            // The submenu made by addMenu belongs to the menu and is deleted with it.
            AddItems(menu->addMenu(MenuTitle(item.text)), item.items, actions);
            break;
        }
    }
}

void BuildMenuBar(QMenuBar* bar, std::span<const CMenuItem> popups, const CActionMap& actions)
{
    for (const CMenuItem& popup : popups)
        AddItems(bar->addMenu(MenuTitle(popup.text)), popup.items, actions);
}

// The caller gets a menu that is not attached to any other; its lifetime hangs on the parent.
QMenu* BuildPopup(const CMenuItem& popup, const CActionMap& actions, QWidget* parent)
{
    auto* menu = new QMenu(MenuTitle(popup.text), parent);
    AddItems(menu, popup.items, actions);
    return menu;
}

void BuildToolBar(QToolBar* bar, std::span<const int> ids, QSize buttonSize, const CActionMap& actions)
{
    bar->setIconSize(buttonSize);
    for (int id : ids) {
        // As 0 marks a separator, a command with the id 0 could not be put on a toolbar.
        if (id == 0)
            bar->addSeparator();
        else if (QAction* action = Find(actions, id))
            bar->addAction(action);
    }
}

// False for an id that the command table does not know, so such an id counts as an ordinary
// command.
bool IsAlwaysDisabled(int id)
{
    const CCommandInfo* info = FindCommand(id);
    return info && info->alwaysDisabled;
}

} // namespace

// ---------------------------------------------------------------------------

CCommandActions::CCommandActions()
    : m_owner(std::make_unique<QObject>())
{
    // Every action is a child of m_owner, not of a window or menu: menus can be rebuilt and
    // deleted while the actions stay.
    for (const CCommandInfo& command : CommandTable()) {
        auto* action = new QAction(CommandText(command), m_owner.get());
        // The id travels with the action, so whoever receives one, for instance from
        // CContextMenu::Exec, can tell the command.
        action->setData(command.id);
        action->setStatusTip(PromptOf(command.id));
        const QString tip = TipOf(command.id);
        // Without a tool tip of its own a QAction shows one derived from its text; setting an
        // empty tip is avoided to keep that.
        if (!tip.isEmpty())
            action->setToolTip(tip);
        if (command.icon)
            action->setIcon(QIcon(QString::fromLatin1(command.icon)));
        action->setCheckable(command.checkable);
        action->setShortcuts(ShortcutsOf(command.id));
        action->setEnabled(!command.alwaysDisabled);
        m_actions.emplace(command.id, action);
    }
    // The recent-file list shows one disabled placeholder until the window
    // fills it with file names.
    m_actions.at(ID_FILE_MRU_FILE1)->setEnabled(false);
    // Starts at the second entry, since the first is the placeholder. The loop counts through the
    // ids, so those of the recent files must be consecutive, and at() throws if the command table
    // lacks one of them.
    for (int id = ID_FILE_MRU_FILE2; id < ID_FILE_MRU_FILE1 + kRecentFileCount; ++id)
        m_actions.at(id)->setVisible(false);
}

CCommandActions::~CCommandActions() = default;

QAction* CCommandActions::Action(int id) const
{
    return Find(m_actions, id);
}

// Does nothing for an unknown id. A second call for the same id adds a handler rather than
// replacing the first, and both then run. The connection ends with m_owner.
void CCommandActions::Connect(int id, std::function<void()> handler)
{
    QAction* action = Action(id);
    if (!action)
        return;
    // A handler may close the window that owns these actions (Close, Exit):
    // the refresh only runs while they still exist.
    QPointer<QObject> alive(m_owner.get());
    QObject::connect(action, &QAction::triggered, m_owner.get(), [this, alive, handler = std::move(handler)] {
        // The handler runs first so that the refresh sees the state it left behind.
        handler();
        // The order of the test matters: m_query is a member of this object, so it may be read
        // only once alive has shown that the object still exists. As it is read at trigger time,
        // handlers can be connected before the query is set.
        if (alive && m_query)
            Refresh();
    });
}

void CCommandActions::SetEnabled(int id, bool enabled)
{
    // The command table has the last word: a command marked alwaysDisabled stays disabled even
    // when the query answers that it is enabled.
    if (QAction* action = Action(id))
        action->setEnabled(enabled && !IsAlwaysDisabled(id));
}

void CCommandActions::SetChecked(int id, bool checked)
{
    // setChecked emits toggled but not triggered, so updating a check mark does not run the
    // command's handler.
    if (QAction* action = Action(id); action && action->isCheckable())
        action->setChecked(checked);
}

void CCommandActions::SetState(int id, const CCommandState& state)
{
    SetEnabled(id, state.enabled);
    SetChecked(id, state.checked);
}

// Works in two independent steps: the Undo and Redo texts from m_textQuery, then the states from
// m_query. Either query may be unset, and its step is then left out.
void CCommandActions::Refresh()
{
    if (m_textQuery) {
        for (int id : { ID_EDIT_UNDO, ID_EDIT_REDO }) {
            QAction* action = Action(id);
            const CCommandInfo* info = FindCommand(id);
            if (!action || !info)
                continue;
            // Without an answer the text falls back to the command table's, which also removes a
            // step name set earlier.
            const QString text = m_textQuery(id).value_or(CommandText(*info));
            if (action->text() != text)
                action->setText(text);
        }
    }
    if (!m_query)
        return;
    // An action for which the query gives no answer keeps the state it had.
    for (const auto& [id, action] : m_actions)
        if (const std::optional<CCommandState> state = m_query(id))
            SetState(id, *state);
}

// Puts the step's name between the command's text and its shortcut. With the text "&Undo\tCtrl+Z"
// and the step "Move", the tab is at 5, so left(5) gives "&Undo", the pattern makes "&Undo Move",
// and mid(5) adds the tab and "Ctrl+Z" again. A step "Cut & Paste" becomes "Cut && Paste" and
// shows a single '&'. An empty name returns the text unchanged.
QString StepMenuText(int id, const QString& stepName)
{
    const CCommandInfo* info = FindCommand(id);
    const QString text = info ? CommandText(*info) : QString();
    if (stepName.isEmpty())
        return text;
    // The step's name (in the user's language: app/UndoStepNames.cpp) goes
    // before the shortcut; an '&' in it is no mnemonic.
    const QString name = QCoreApplication::translate("UndoSteps", stepName.toUtf8().constData());
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    // Both values go into one arg() call, which replaces the places in a single pass; with two
    // chained calls, a "%2" inside the first value would be taken for a place to fill.
    QString named = QCoreApplication::translate("Commands", "%1 %2", "Undo or Redo, then the step's name")
                        .arg(text.left(tab < 0 ? text.size() : tab), QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
    if (tab >= 0)
        named += text.mid(tab);
    return named;
}

// Picks the name that belongs to the id, and gives nullopt for a command other than Undo and Redo.
// An empty name still gives a text, the plain one from the command table.
std::optional<QString> StepMenuTextOf(int id, const std::string& undoName, const std::string& redoName)
{
    if (id == ID_EDIT_UNDO)
        return StepMenuText(id, QString::fromStdString(undoName));
    if (id == ID_EDIT_REDO)
        return StepMenuText(id, QString::fromStdString(redoName));
    return std::nullopt;
}

// Takes a menu, or a menu bar, for which it hooks each top-level pop-up; any other widget is
// ignored. Deeper submenus need no hook, because their shared actions are already refreshed when
// the menu above them opens. Pop-ups added to a bar later are not covered, so a rebuilt bar has to
// be passed in again.
void CCommandActions::RefreshBeforeShowing(QWidget* menuOrMenuBar)
{
    if (auto* menu = qobject_cast<QMenu*>(menuOrMenuBar)) {
        // With m_owner as context the connection ends together with the actions, so a menu that
        // outlives them does not call into a deleted object.
        QObject::connect(menu, &QMenu::aboutToShow, m_owner.get(), [this] { Refresh(); });
    } else if (auto* bar = qobject_cast<QMenuBar*>(menuOrMenuBar)) {
        for (QAction* action : bar->actions())
            if (QMenu* popup = QMenu::menuInAction(action))
                RefreshBeforeShowing(popup);
    }
}

// Qt only reacts to an action's shortcut while the action is on some widget. Adding it to the
// window keeps the shortcut working for commands that the menu shown does not list.
void CCommandActions::AddShortcutsTo(QWidget* window) const
{
    for (const auto& [id, action] : m_actions)
        if (!action->shortcuts().isEmpty())
            window->addAction(action);
}

// ---------------------------------------------------------------------------

void BuildMainFrameMenu(QMenuBar* bar, const CActionMap& actions)
{
    BuildMenuBar(bar, kMainFrameMenu, actions);
}

void BuildDocumentMenu(QMenuBar* bar, const CActionMap& actions)
{
    BuildMenuBar(bar, kDocumentMenu, actions);
}

QMenu* BuildTextPopup(const CActionMap& actions, QWidget* parent)
{
    return BuildPopup(Popup(QT_TRANSLATE_NOOP("Menus", "&Text"), kTextMenu), actions, parent);
}

QMenu* BuildFormatPopup(const CActionMap& actions, QWidget* parent)
{
    // CContextMenu::Build takes Align and Size from this menu by position, 0 and 1, so their order
    // and number must match there.
    static constexpr auto kAlignAndSize = std::to_array<CMenuItem>({
        Popup(QT_TRANSLATE_NOOP("Menus", "&Align"), kAlignMenu), Popup(QT_TRANSLATE_NOOP("Menus", "&Size"), kSizeMenu),
    });
    return BuildPopup(Popup(QT_TRANSLATE_NOOP("Menus", "F&ormat"), kAlignAndSize), actions, parent);
}

void BuildMainToolBar(QToolBar* bar, const CActionMap& actions)
{
    BuildToolBar(bar, kMainToolBar, QSize(16, 15), actions);
}

void BuildFormatToolBar(QToolBar* bar, const CActionMap& actions)
{
    BuildToolBar(bar, kFormatToolBar, QSize(18, 18), actions);
}

// ---------------------------------------------------------------------------

CContextMenu::CContextMenu(const CActionMap& actions, QWidget* parent)
    : m_actions(actions)
    , m_menu(new QMenu(parent))
{
}

// m_menu is a guarded pointer, since the parent widget also owns the menu and may delete it before
// this object goes.
CContextMenu::~CContextMenu()
{
    delete m_menu.data(); // null when the parent took it along already
}

QMenu* CContextMenu::GetMenu() const
{
    return m_menu;
}

// A menu already deleted with its parent counts as empty, which spares Exec a test of its own.
bool CContextMenu::IsEmpty() const
{
    return !m_menu || m_menu->actions().isEmpty();
}

QAction* CContextMenu::Exec(const QPoint& globalPos)
{
    return IsEmpty() ? nullptr : m_menu->exec(globalPos);
}

// Uses the shared Paste action unless m_pasteHere is set. Build calls this only after checking
// that m_menu still exists.
void CContextMenu::AddPaste()
{
    QAction* shared = Find(m_actions, ID_EDIT_PASTE);
    if (!shared)
        return;
    if (!m_pasteHere) {
        m_menu->addAction(shared);
        return;
    }
    // Pasted where the menu was asked for, not beside the copied elements.
    auto* standIn = new QAction(shared->text(), m_menu);
    standIn->setData(ID_EDIT_PASTE);
    standIn->setIcon(shared->icon());
    standIn->setStatusTip(shared->statusTip());
    standIn->setToolTip(shared->toolTip());
    standIn->setEnabled(shared->isEnabled());
    // Calls m_pasteHere directly and does not go through the shared action or the handler
    // connected to it.
    QObject::connect(standIn, &QAction::triggered, m_menu, m_pasteHere);
    m_menu->addAction(standIn);
}

// The shared action when the context menu shows the command under the same
// text; otherwise a stand-in with the context menu's own text that runs the
// shared action.
void CContextMenu::AddCommand(int id, const char* text)
{
    QAction* shared = Find(m_actions, id);
    if (!shared)
        return;
    const QString label = text ? MenuTitle(text) : shared->text();
    if (label == shared->text()) {
        m_menu->addAction(shared);
        return;
    }
    auto* standIn = new QAction(label, m_menu);
    standIn->setData(id);
    standIn->setIcon(shared->icon());
    standIn->setStatusTip(shared->statusTip());
    standIn->setToolTip(shared->toolTip());
    standIn->setEnabled(shared->isEnabled());
    // Triggering the shared action runs the handler given to Connect and the refresh after it,
    // just as from the menu bar. If the shared action has been disabled in the meantime, trigger()
    // does nothing.
    QObject::connect(standIn, &QAction::triggered, shared, [shared] { shared->trigger(); });
    m_menu->addAction(standIn);
}

// Chooses the entries by the number of selected elements. With count 0 only Undo and Paste can
// appear; from 1 on come the editing, colour and font commands; exactly 1 adds Properties and
// Animations, more than 1 adds Align and Size. For several elements, first alone decides whether
// the Text pop-up appears and what it has checked; it may be null, and then there is none. Returns
// null if the menu is gone; otherwise the menu stays owned by this object.
QMenu* CContextMenu::Build(CSvgElement* first, int count, bool canUndo, bool canPaste)
{
    if (!m_menu)
        return nullptr;
    // A second build starts afresh: the stand-ins go with clear(), the
    // pop-ups of the last build are children of the menu.
    m_menu->clear();
    // clear() removes the entries but not the submenu objects, which would pile up with every
    // build. Direct children are enough, as nested pop-ups are deleted with their parents.
    qDeleteAll(m_menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly));

    if (canUndo) {
        AddCommand(ID_EDIT_UNDO);
        m_menu->addSeparator();
    }
    if (count > 0) {
        AddCommand(ID_EDIT_CUT);
        AddCommand(ID_EDIT_COPY);
    }
    // Paste depends on canPaste alone, so it is offered on an empty spot too, and sits between
    // Copy and Duplicate when something is selected.
    if (canPaste)
        AddPaste();
    if (count > 0)
        AddCommand(ID_EDIT_DUPLICATE);
    if (count > 0) {
        m_menu->addSeparator();
        AddCommand(ID_EDIT_DELETE, QT_TRANSLATE_NOOP("Menus", "&Delete\tDel"));

        m_menu->addSeparator();
        AddCommand(ID_SHAPE_LINE_COLOUR, QT_TRANSLATE_NOOP("Menus", "&Line colour..."));
        AddCommand(ID_SHAPE_FILL_COLOUR, QT_TRANSLATE_NOOP("Menus", "&Fill colour..."));
        AddCommand(ID_SHAPE_FONT, QT_TRANSLATE_NOOP("Menus", "F&ont..."));

        CSvgShape* shape = first ? first->GetShape() : nullptr;
        if (shape && shape->HasText()) {
            m_menu->addSeparator();
            // Made as a child of m_menu so that the next Build finds and deletes it.
            QMenu* text = BuildTextPopup(m_actions, m_menu);
            text->setTitle(QCoreApplication::translate("Menus", "Text"));
            if (count > 1) {
                // Edit works on one text only: drop it and its separator.
                text->removeAction(text->actions().at(0));
                // Again position 0: after the first removal the separator has moved up. This
                // counts on Edit having an action; if it were skipped, the separator would go
                // first and then the Format pop-up.
                text->removeAction(text->actions().at(0));
            }
            m_menu->addMenu(text);
            if (const CSvgShapeText* textShape = shape->GetText()) {
                // The check marks are set on the shared actions themselves, so a toolbar showing
                // them changes as well, until a Refresh sets them again.
                const auto check = [this](int id, bool on) {
                    if (QAction* action = Find(m_actions, id); action && action->isCheckable())
                        action->setChecked(on);
                };
                check(ID_TEXT_BOLD, textShape->IsBold());
                check(ID_TEXT_ITALIC, textShape->IsItalic());
                check(ID_TEXT_UNDERLINE, textShape->IsUnderline());
                // The three comparisons set one mark and clear the others: for centred text, left
                // and right get false and centre gets true. The vertical alignment below works the
                // same way.
                check(ID_TEXT_JUSTIFY_LEFT, textShape->GetJustify() == CSvgShapeText::justifyLeft);
                check(ID_TEXT_JUSTIFY_RIGHT, textShape->GetJustify() == CSvgShapeText::justifyRight);
                check(ID_TEXT_JUSTIFY_CENTRE, textShape->GetJustify() == CSvgShapeText::justifyCentre);
                check(ID_TEXT_ALIGN_TOP, textShape->GetVAlign() == CSvgShapeText::alignTop);
                check(ID_TEXT_ALIGN_MIDDLE, textShape->GetVAlign() == CSvgShapeText::alignMiddle);
                check(ID_TEXT_ALIGN_BOTTOM, textShape->GetVAlign() == CSvgShapeText::alignBottom);
            }
        }
    }
    if (count == 1) {
        m_menu->addSeparator();
        AddCommand(ID_SHAPE_PROPERTIES, QT_TRANSLATE_NOOP("Menus", "P&roperties..."));
        AddCommand(ID_SHAPE_ANIMATIONS);
        // A group alone: what takes it apart.
        if (first && DynamicDowncast<CSvgShapeGroup>(first->GetShape()))
            AddCommand(ID_FORMAT_UNGROUP);
    } else if (count > 1) {
        m_menu->addSeparator();
        // The pop-ups of the format menu, under the context menu's titles.
        QMenu* format = BuildFormatPopup(m_actions, m_menu);
        // The format menu itself is never shown; only its two submenus are entered in m_menu. They
        // remain its children, so it has to live as long as they are displayed, and the next Build
        // deletes all three through it.
        const QList<QAction*> popups = format->actions();
        QMenu* align = QMenu::menuInAction(popups.at(0));
        QMenu* size = QMenu::menuInAction(popups.at(1));
        align->setTitle(QCoreApplication::translate("Menus", "Align"));
        size->setTitle(QCoreApplication::translate("Menus", "Size"));
        m_menu->addMenu(align);
        m_menu->addMenu(size);
    }
    return m_menu;
}
