// The editor's commands as a person meets them: the menus item by item, the
// toolbars button by button, the keys, the status prompts and tool tips, the
// drawing's context menu, and the file types the desktop learns.
#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "app/MenuBuilder.h"
#include "app/StringTable.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "model/SvgList.h"
#include "shapes/SvgShapeText.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeDatabase>
#include <QPixmap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// One line per entry: "text = id", "---" for a separator, "> title" for a
// pop-up whose entries follow indented.
void Dump(const QList<QAction*>& actions, const QString& indent, QStringList& out)
{
    // Entries are appended depth first, so a pop-up's title comes just before its own entries and
    // the list keeps the order seen on screen. Each level adds two spaces: Left in Format > Align
    // comes out as "    &Left = 32777", two levels in.
    for (QAction* action : actions) {
        // Separators are sorted out first. They carry neither text nor id and would otherwise come
        // out as " = 0".
        if (action->isSeparator())
            out << indent + QStringLiteral("---");
        else if (QMenu* popup = QMenu::menuInAction(action)) {
            // The title is written with its ampersand, so a changed mnemonic fails the comparison
            // just as a changed word does.
            out << indent + QStringLiteral("> ") + popup->title();
            Dump(popup->actions(), indent + QStringLiteral("  "), out);
        } else
            out << indent + action->text() + QStringLiteral(" = ") + QString::number(action->data().toInt());
    }
}

// Taking a QWidget lets one function serve both a menu bar and a pop-up menu, as both keep their
// entries in QWidget::actions(). The top level starts without indent.
QStringList Dump(const QWidget* menuOrBar)
{
    QStringList out;
    Dump(menuOrBar->actions(), QString(), out);
    return out;
}

// Builds the expected list in the same QStringList form that Dump returns, so a mismatch prints
// both lists in full.
QStringList Lines(std::initializer_list<const char*> lines)
{
    QStringList out;
    for (const char* line : lines)
        out << QString::fromUtf8(line);
    return out;
}

// Lists a bar as bare ids with 0 for a separator, so the expected lists can show the grouping as
// well as the order. No command in those lists has the id 0.
std::vector<int> ButtonIds(const QToolBar& bar)
{
    std::vector<int> ids;
    for (QAction* action : bar.actions())
        ids.push_back(action->isSeparator() ? 0 : action->data().toInt());
    return ids;
}

// qgetenv returns a null array for a variable that was not set, which is different from one set to
// an empty text. Testing isNull() rather than isEmpty() keeps that difference: the first is unset
// again, the second is put back as empty.
void RestoreEnvironment(const char* name, const QByteArray& value)
{
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

// Kind 10 is the element whose shape yields a CSvgShapeText through GetText(), which the check
// mark test relies on. The caller owns the element and must keep it alive while a menu is being
// built from its raw pointer.
std::unique_ptr<CSvgElement> MakeText()
{
    std::unique_ptr<CSvgElement> element = CreateElement(10);
    element->SetPoints(10, 10, 110, 60);
    return element;
}

} // namespace

// The whole bar is compared as one list, so an added, missing, moved or renamed entry fails, and
// so does a changed id or key text. The numbers are written out instead of the ID_ constants, so
// renumbering a constant shows up here.
TEST(MenuTest, MainFrameMenuHoldsEveryItemInOrder)
{
    CCommandActions actions;
    QMenuBar bar;
    BuildMainFrameMenu(&bar, actions.Map());
    EXPECT_EQ(Dump(&bar), Lines({
        "> &File",
        "  &New\tCtrl+N = 57600",
        "  &Open...\tCtrl+O = 57601",
        "  ---",
        "  P&rint Setup... = 57606",
        "  ---",
        "  &Stencils... = 32833",
        "  ---",
        "  Recent File = 57616",
        "  Recent File = 57617",
        "  Recent File = 57618",
        "  Recent File = 57619",
        "  ---",
        "  E&xit = 57665",
        "> &View",
        "  &Toolbar = 59392",
        "  &Status Bar = 59393",
        "> &Help",
        "  &Help Topics = 57667",
        "  ---",
        "  &About Dravik... = 57664",
    }));
}

// With a document open the bar has more pop-ups, and File gains Close, the Save items and
// printing. Items found in both bars, such as New and Exit, must have the same ids here as in the
// main frame's menu, since one handler per command serves both.
TEST(MenuTest, DocumentMenuHoldsEveryItemInOrder)
{
    CCommandActions actions;
    QMenuBar bar;
    BuildDocumentMenu(&bar, actions.Map());
    // Align, Size, Format and Justify are pop-ups inside pop-ups, so their entries stand four
    // spaces in. The title "&Align" occurs twice: under Format it moves whole shapes (32777 and
    // on), under Text it places the text (32786, 32785, 32853).
    EXPECT_EQ(Dump(&bar), Lines({
        "> &File",
        "  &New\tCtrl+N = 57600",
        "  &Open...\tCtrl+O = 57601",
        "  &Close = 57602",
        "  &Save\tCtrl+S = 57603",
        "  Save &As... = 57604",
        "  Save SV&G... = 32854",
        "  Save S&tencil... = 32832",
        "  ---",
        "  &Print...\tCtrl+P = 57607",
        "  Print Pre&view = 57609",
        "  P&rint Setup... = 57606",
        "  ---",
        "  Recent File = 57616",
        "  Recent File = 57617",
        "  Recent File = 57618",
        "  Recent File = 57619",
        "  ---",
        "  E&xit = 57665",
        "> &Edit",
        "  &Undo\tCtrl+Z = 57643",
        "  &Redo\tCtrl+Shift+Z = 57644",
        "  ---",
        "  Cu&t\tCtrl+X = 57635",
        "  &Copy\tCtrl+C = 57634",
        "  &Paste\tCtrl+V = 57637",
        "  Dup&licate\tCtrl+D = 32870",
        "  ---",
        "  &Delete = 32772",
        "  ---",
        "  Bring to &front = 32771",
        "  Send to &back = 32774",
        "  ---",
        "  Select &All\tCtrl+A = 57642",
        "  ---",
        "  &Properties = 32773",
        "> &View",
        "  &Toolbar = 59392",
        "  &Status Bar = 59393",
        "  ---",
        "  &Grid = 32812",
        "  ---",
        "  &Snap = 32813",
        "  ---",
        "  Zoom &In\tCtrl++ = 32901",
        "  Zoom &Out\tCtrl+- = 32902",
        "  &Actual Size\tCtrl+0 = 32903",
        "  Zoom to &Fit = 32904",
        "  Zoom to S&election = 32905",
        "  ---",
        "  Preview = 32825",
        "  &View SVG... = 32804",
        "> &Shape",
        "  &Line Color... = 32792",
        "  &Fill Color... = 32787",
        "  F&ont... = 32788",
        "  ---",
        "  &Properties... = 32793",
        "  &Animations... = 32824",
        "> F&ormat",
        "  > &Align",
        "    &Left = 32777",
        "    &Right = 32778",
        "    &Vertical centre = 32780",
        "    ---",
        "    &Top = 32779",
        "    &Bottom = 32775",
        "    &Horizontal centre = 32776",
        "    ---",
        "    Distribute h&orizontally = 32872",
        "    Distribute v&ertically = 32873",
        "  > &Size",
        "    &Height = 32781",
        "    &Width = 32782",
        "  &Group = 32829",
        "  &Ungroup\tShift+Ctrl+G = 32871",
        "> &Text",
        "  &Edit... = 32844",
        "  ---",
        "  > &Format",
        "    &Bold = 32794",
        "    &Underline = 32797",
        "    &Italic = 32796",
        "  > &Justify",
        "    &Left = 32790",
        "    &Centre = 32789",
        "    &Right = 32791",
        "  > &Align",
        "    &Top = 32786",
        "    &Middle = 32785",
        "    &Bottom = 32853",
        "> &Tools",
        "  &Pointer = 32809",
        "  ---",
        "  &Line = 32808",
        "  &Rectangle = 32800",
        "  &Ellipse = 32801",
        "  Pol&ygon = 32836",
        "  C&urve = 32839",
        "  C&hord = 32838",
        "  &Text = 32811",
        "  &Connector = 32827",
        "  ---",
        "  &Actor = 32822",
        "  D&ocument = 32817",
        "  Hard &disk = 32818",
        "  Offline &storage = 32819",
        "  Term&inator = 32799",
        "> &Window",
        "  &New Window = 57648",
        "  &Cascade = 57650",
        "  &Tile = 57651",
        "  &Arrange Icons = 57649",
        "> &Help",
        "  &Help Topics = 57667",
        "  ---",
        "  &About Dravik... = 57664",
    }));
}

TEST(MenuTest, CheckableAndAlwaysDisabledCommands)
{
    CCommandActions actions;
    // Commands that show a state, such as the current tool, a view option or a text attribute,
    // must be checkable, or their mark could not be set by a refresh.
    for (int id : { ID_TOOL_POINTER, ID_TOOL_RECT, ID_TOOL_CURVE, ID_VIEW_GRID, ID_VIEW_SNAP, ID_TEXT_BOLD,
                    ID_TEXT_JUSTIFY_CENTRE, ID_TEXT_ALIGN_BOTTOM, ID_VIEW_TOOLBAR })
        EXPECT_TRUE(actions.Action(id)->isCheckable()) << id;
    for (int id : { ID_FILE_NEW, ID_EDIT_DELETE, ID_VIEW_PREVIEW, ID_ALIGN_LEFT })
        EXPECT_FALSE(actions.Action(id)->isCheckable()) << id;

    // Edit > Properties has no handler anywhere; the blank button is a spacer.
    for (int id : { ID_EDIT_PROPERTIES, ID_BLANK_BUTTON }) {
        // Both ways of enabling are tried, the direct call and a state of enabled and unchecked,
        // and neither may get through. A caller can therefore refresh all commands alike without
        // making an exception for these two.
        actions.SetEnabled(id, true);
        actions.SetState(id, { true, false });
        EXPECT_FALSE(actions.Action(id)->isEnabled()) << id;
    }
    // The counterpart to the loop above: an ordinary command follows SetEnabled in both
    // directions, so the two that stay disabled do so by rule and not because the call has no
    // effect.
    actions.SetEnabled(ID_SHAPE_PROPERTIES, false);
    EXPECT_FALSE(actions.Action(ID_SHAPE_PROPERTIES)->isEnabled());
    actions.SetEnabled(ID_SHAPE_PROPERTIES, true);
    EXPECT_TRUE(actions.Action(ID_SHAPE_PROPERTIES)->isEnabled());

    // Tool codes are looked up in the command table, and their order is not that of the menu: 2 is
    // the rectangle, 0 the pointer, 14 the curve. A code without a tool gives 0, which callers
    // must not treat as a command.
    EXPECT_EQ(CommandOfTool(2), ID_TOOL_RECT);
    EXPECT_EQ(CommandOfTool(0), ID_TOOL_POINTER);
    EXPECT_EQ(CommandOfTool(14), ID_TOOL_CURVE);
    EXPECT_EQ(CommandOfTool(12), 0); // the group has no tool
}

TEST(MenuTest, UpdateQueryRefreshesAfterEachCommand)
{
    CCommandActions actions;
    // This variable plays the part of the view's current tool. The handlers write it and the query
    // reads it, and the actions learn about a change only by asking the query again.
    int tool = 0;
    // The query gives no answer for an unknown id or a command with a negative tool code. For a
    // tool it answers enabled, and checked only if the code is the current one: with tool at 3,
    // the ellipse is checked and the pointer, code 0, is not.
    actions.SetUpdateQuery([&tool](int id) -> std::optional<CCommandState> {
        const CCommandInfo* info = FindCommand(id);
        if (!info || info->toolCode < 0)
            return std::nullopt;
        return CCommandState { true, info->toolCode == tool };
    });
    actions.Connect(ID_TOOL_ELLIPSE, [&tool] { tool = 3; });
    actions.Connect(ID_TOOL_POINTER, [&tool] { tool = 0; });
    // The first refresh is asked for by hand because no command has run yet. From here on the test
    // never calls it, so the marks below can only be right if running a command refreshes them.
    actions.Refresh();
    EXPECT_TRUE(actions.Action(ID_TOOL_POINTER)->isChecked());

    // The handler sets tool to 3 first and the query is asked afterwards. If the refresh came
    // before the handler, the pointer would still be checked.
    actions.Action(ID_TOOL_ELLIPSE)->trigger();
    EXPECT_TRUE(actions.Action(ID_TOOL_ELLIPSE)->isChecked());
    EXPECT_FALSE(actions.Action(ID_TOOL_POINTER)->isChecked());
    // Choosing the current tool again leaves it checked, not toggled off.
    actions.Action(ID_TOOL_ELLIPSE)->trigger();
    // A checkable QAction outside an exclusive group flips its own mark when triggered, so the
    // second trigger would leave the ellipse unchecked. The query, asked after the handler, still
    // finds tool at 3 and has to put the mark back.
    EXPECT_TRUE(actions.Action(ID_TOOL_ELLIPSE)->isChecked());
}

TEST(ToolBarTest, MainToolBarButtonsInOrder)
{
    CCommandActions actions;
    QToolBar bar;
    BuildMainToolBar(&bar, actions.Map());
    // The zeros are the separators between groups. The order differs from the Tools menu on
    // purpose of this list: here the chord (32838) stands before the curve (32839), so one list
    // cannot be copied from the other.
    EXPECT_EQ(ButtonIds(bar), (std::vector<int> {
        57600, 57601, 57603, 0,
        57635, 57634, 57637, 57643, 0,
        57607, 0,
        32809, 0,
        32808, 32800, 32801, 32836, 32838, 32839, 32811, 32827, 0,
        32822, 32817, 32818, 32819, 32799, 0,
        32812, 32813, 0,
        32825, 32854, 32804, 0,
        57664, 57669,
    }));
    EXPECT_EQ(bar.iconSize(), QSize(16, 15));
}

TEST(ToolBarTest, FormatToolBarButtonsInOrder)
{
    CCommandActions actions;
    QToolBar bar;
    BuildFormatToolBar(&bar, actions.Map());
    // The bar opens with the blank button, id 65535, and a separator. It is a real action in the
    // list and has to be counted when buttons are added or moved.
    EXPECT_EQ(ButtonIds(bar), (std::vector<int> {
        65535, 0,
        32793, 0,
        32787, 32792, 0,
        32788, 32844, 0,
        32794, 32797, 32796, 0,
        32790, 32789, 32791, 0,
        32786, 32785, 32853, 0,
        32779, 32775, 32780, 0,
        32777, 32778, 32776, 0,
        32872, 32873, 0,
        32782, 32781,
    }));
    EXPECT_EQ(bar.iconSize(), QSize(18, 18));
    EXPECT_FALSE(actions.Action(ID_BLANK_BUTTON)->isEnabled());
}

// Every button shows a picture: its image is in the resources and paints
// something at the button's size.
TEST(ToolBarTest, EveryButtonHasAPicture)
{
    CCommandActions actions;
    QToolBar main;
    QToolBar format;
    BuildMainToolBar(&main, actions.Map());
    BuildFormatToolBar(&format, actions.Map());
    // Both bars are built from the same action map, but each is tested at its own icon size, 16 by
    // 15 and 18 by 18, because an icon may hold a good picture for one size and none for the
    // other.
    for (const QToolBar* bar : { &main, &format }) {
        for (QAction* action : bar->actions()) {
            const int id = action->data().toInt();
            // Separators have no icon, and the blank button is only a spacer, so neither is
            // expected to paint anything.
            if (action->isSeparator() || id == ID_BLANK_BUTTON)
                continue;
            const QImage image = action->icon().pixmap(bar->iconSize()).toImage();
            // A null image means that no picture could be loaded at all. Stopping here tells that
            // case apart from a picture that loads but is transparent, which the count below
            // finds.
            ASSERT_FALSE(image.isNull()) << id;
            // Counts the pixels that are not fully transparent. More than 10 are asked for, out of
            // 240 at 16 by 15, so an empty picture or one with a few stray dots does not pass.
            int painted = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    painted += qAlpha(image.pixel(x, y)) > 0;
            EXPECT_GT(painted, 10) << id;
        }
    }
    // A misspelt resource path raises no error in Qt, it just gives a null pixmap. These lines
    // turn that into a failure for the pictures that belong to no button.
    EXPECT_FALSE(QIcon(QString::fromLatin1(kAppIconResource)).pixmap(48, 48).isNull());
    EXPECT_FALSE(QPixmap(QString::fromLatin1(kSplashResource)).isNull());
    EXPECT_EQ(QPixmap(QString::fromLatin1(kSplashResource)).size(), QSize(520, 317));
    EXPECT_EQ(QPixmap(QString::fromLatin1(kConnectorCursorResource)).size(), QSize(32, 32));
    // The hot spot is the pixel that counts as the pointer's position, so it must agree with the
    // constants, which are measured on the 32 by 32 picture checked above.
    EXPECT_EQ(ConnectorCursor().hotSpot(), QPoint(kConnectorCursorHotX, kConnectorCursorHotY));
}

// Table 128 works in a document window, also for the commands its menu does
// not hold (Stencils, help, panes).
TEST(AcceleratorTest, EveryKeyOfTable128ReachesItsCommand)
{
    struct Row {
        QKeyCombination keys;
        int id;
    };
    // Several commands have more than one key, for instance 57643 on both Ctrl+Z and
    // Alt+Backspace, so a row is one key and not one command. Plus and Equal both zoom in, as on
    // many keyboards they share a key.
    const Row rows[] = {
        { Qt::CTRL | Qt::Key_N, 57600 }, { Qt::CTRL | Qt::Key_O, 57601 }, { Qt::CTRL | Qt::Key_S, 57603 },
        { Qt::CTRL | Qt::Key_P, 57607 }, { Qt::CTRL | Qt::Key_Z, 57643 }, { Qt::ALT | Qt::Key_Backspace, 57643 },
        { Qt::CTRL | Qt::Key_X, 57635 }, { Qt::SHIFT | Qt::Key_Delete, 57635 },
        { Qt::CTRL | Qt::Key_C, 57634 }, { Qt::CTRL | Qt::Key_Insert, 57634 },
        { Qt::CTRL | Qt::Key_V, 57637 }, { Qt::SHIFT | Qt::Key_Insert, 57637 },
        { Qt::CTRL | Qt::Key_L, 32833 }, { Qt::CTRL | Qt::Key_D, 32870 }, { Qt::CTRL | Qt::Key_G, 32829 },
        { Qt::SHIFT | Qt::CTRL | Qt::Key_G, 32871 }, { QKeyCombination(Qt::Key_F1), 57670 },
        { Qt::SHIFT | Qt::Key_F1, 57669 }, { QKeyCombination(Qt::Key_F6), 57680 },
        { Qt::SHIFT | Qt::Key_F6, 57681 },
        { Qt::CTRL | Qt::SHIFT | Qt::Key_Z, 57644 }, { Qt::CTRL | Qt::Key_Y, 57644 },
        { Qt::CTRL | Qt::Key_A, 57642 }, { Qt::CTRL | Qt::Key_Plus, 32901 }, { Qt::CTRL | Qt::Key_Equal, 32901 },
        { Qt::CTRL | Qt::Key_Minus, 32902 }, { Qt::CTRL | Qt::Key_0, 32903 },
    };

    CCommandActions actions;
    QMainWindow window;
    BuildDocumentMenu(window.menuBar(), actions.Map());
    // The menu alone makes keys work only for the commands it holds. This call brings in the rest,
    // such as Ctrl+L for 32833, which is not in the document menu.
    actions.AddShortcutsTo(&window);
    window.show();
    window.activateWindow();
    // Qt runs a window's shortcuts only while that window is active. Without this wait the key
    // clicks could arrive too early, and failures would say nothing about the table.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    int lastId = 0;
    // All commands are connected, not just those in the rows, so a key that runs the wrong command
    // reports which one it was. The id is copied into the handler because it is called long after
    // the loop variable is gone.
    for (const CCommandInfo& command : CommandTable())
        actions.Connect(command.id, [&lastId, id = command.id] { lastId = id; });
    for (const Row& row : rows) {
        // Cleared before each key, or a dead key would pass on the result of the one before.
        // Alt+Backspace follows Ctrl+Z and expects the same 57643, so it would seem to work even
        // if it did nothing.
        lastId = 0;
        QTest::keyClick(&window, row.keys.key(), row.keys.keyboardModifiers());
        EXPECT_EQ(lastId, row.id) << QKeySequence(row.keys).toString().toStdString();
    }
    // The loop proves that the rows work, the equal count that the table holds no further keys. A
    // key added to the table therefore needs a row here as well.
    EXPECT_EQ(AcceleratorTable().size(), std::size(rows));
}

// The desktop's standard keys run their commands too, beside the table's.
TEST(AcceleratorTest, StandardKeysRunTheirCommands)
{
    const struct {
        QKeySequence::StandardKey key;
        int id;
    } standard[] = {
        { QKeySequence::New, ID_FILE_NEW },       { QKeySequence::Open, ID_FILE_OPEN },
        { QKeySequence::Save, ID_FILE_SAVE },     { QKeySequence::SaveAs, ID_FILE_SAVE_AS },
        { QKeySequence::Close, ID_FILE_CLOSE },   { QKeySequence::Quit, ID_APP_EXIT },
        { QKeySequence::Undo, ID_EDIT_UNDO },     { QKeySequence::Cut, ID_EDIT_CUT },
        { QKeySequence::Copy, ID_EDIT_COPY },     { QKeySequence::Paste, ID_EDIT_PASTE },
        { QKeySequence::Delete, ID_EDIT_DELETE }, { QKeySequence::Print, ID_FILE_PRINT },
        { QKeySequence::HelpContents, ID_HELP },  { QKeySequence::Redo, ID_EDIT_REDO },
        { QKeySequence::SelectAll, ID_EDIT_SELECT_ALL }, { QKeySequence::ZoomIn, ID_VIEW_ZOOM_IN },
        { QKeySequence::ZoomOut, ID_VIEW_ZOOM_OUT },
    };
    CCommandActions actions;
    for (const auto& row : standard) {
        // Asks the action itself, so the keys are those left after the table and the desktop's
        // bindings have been merged.
        const QList<QKeySequence> keys = actions.Action(row.id)->shortcuts();
        EXPECT_FALSE(keys.isEmpty()) << row.id;
        // keyBindings depends on the platform the test runs on and may be empty for some standard
        // keys. Then this loop checks nothing, and the test above still asks that the command has
        // a key from somewhere.
        for (const QKeySequence& key : QKeySequence::keyBindings(row.key)) {
            // A key is given away if the table lists it under another command's id. A key the
            // table lists under this same command does not count, since both sources agree on it.
            const bool tableGivesItAway = std::any_of(AcceleratorTable().begin(), AcceleratorTable().end(),
                [&](const CAccelerator& a) { return a.id != row.id && QKeySequence(a.keys) == key; });
            // One comparison covers both directions: a free standard key must be among the
            // command's shortcuts, and one the table gives to another command must be missing.
            // Where the desktop binds Ctrl+D to Delete, the table has it for 32870, so Delete must
            // not hold it.
            EXPECT_EQ(keys.contains(key), !tableGivesItAway) << row.id << ": " << key.toString().toStdString();
        }
    }

    // The keys users reach for first, through a real window.
    QMainWindow window;
    BuildDocumentMenu(window.menuBar(), actions.Map());
    actions.AddShortcutsTo(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    int lastId = 0;
    for (const CCommandInfo& command : CommandTable())
        actions.Connect(command.id, [&lastId, id = command.id] { lastId = id; });
    // None of these keys is among the rows of EveryKeyOfTable128ReachesItsCommand. They have to
    // reach their commands without the table's help, which is why they are pressed here and not
    // there.
    const struct {
        QKeyCombination keys;
        int id;
    } pressed[] = {
        { Qt::CTRL | Qt::Key_W, ID_FILE_CLOSE },
        { Qt::CTRL | Qt::Key_Q, ID_APP_EXIT },
        { Qt::CTRL | Qt::SHIFT | Qt::Key_S, ID_FILE_SAVE_AS },
        { QKeyCombination(Qt::Key_Delete), ID_EDIT_DELETE },
    };
    for (const auto& row : pressed) {
        // Cleared so that a key that runs nothing shows up as 0 and not as the previous row's
        // command.
        lastId = 0;
        QTest::keyClick(&window, row.keys.key(), row.keys.keyboardModifiers());
        EXPECT_EQ(lastId, row.id) << QKeySequence(row.keys).toString().toStdString();
    }
}

// A desktop's standard key that the table gives to another command stays
// with the table's: on X11 Delete is also Ctrl+D, which is Duplicate's, and
// a key two actions claim runs neither. No key reaches two commands.
TEST(AcceleratorTest, NoKeyReachesTwoCommandsWhateverTheDesktopBinds)
{
    // Fixes the answers for four standard keys and asks the running platform for the others. The
    // clash over Ctrl+D is thus tested on all platforms, not just where the desktop really binds
    // it.
    const StandardKeyBindings x11 = [](QKeySequence::StandardKey key) -> QList<QKeySequence> {
        switch (key) {
        case QKeySequence::Delete: return { QKeySequence(Qt::Key_Delete), QKeySequence(Qt::CTRL | Qt::Key_D) };
        case QKeySequence::Undo: return { QKeySequence(Qt::CTRL | Qt::Key_Z) };
        case QKeySequence::Print: return { QKeySequence(Qt::CTRL | Qt::Key_P) };
        case QKeySequence::HelpContents: return { QKeySequence(Qt::Key_F1) };
        default: return QKeySequence::keyBindings(key);
        }
    };
    // Of the two keys offered for Delete only the first is left. Ctrl+D is dropped here and must
    // turn up in the next line under Duplicate, so it is neither shared nor lost.
    EXPECT_EQ(ShortcutsOf(ID_EDIT_DELETE, x11), (QList<QKeySequence> { QKeySequence(Qt::Key_Delete) }));
    EXPECT_EQ(ShortcutsOf(ID_EDIT_DUPLICATE, x11), (QList<QKeySequence> { QKeySequence(Qt::CTRL | Qt::Key_D) }));
    // The same check runs for the fixed bindings and for those of the platform at hand. The
    // function pointer is wrapped so that both list entries have one type, which the braces need.
    for (const StandardKeyBindings desktop : { x11, StandardKeyBindings(&QKeySequence::keyBindings) }) {
        std::map<QString, int> owner;
        for (const CCommandInfo& command : CommandTable())
            for (const QKeySequence& key : ShortcutsOf(command.id, desktop)) {
                // emplace does not overwrite, so the map keeps the first command that claimed a
                // key, and fresh tells whether this was the first claim. On a clash, at->second is
                // the earlier owner and is named in the message.
                const auto [at, fresh] = owner.emplace(key.toString(), command.id);
                // The same key met twice under one command is harmless and passes. Only a second
                // command on the same key is a failure.
                EXPECT_TRUE(fresh || at->second == command.id)
                    << key.toString().toStdString() << " for " << at->second << " and " << command.id;
            }
    }
}

// The key a menu text shows after its tab is the command's first key.
TEST(AcceleratorTest, MenuTextsShowTheCommandsKeys)
{
    CCommandActions actions;
    for (const CCommandInfo& command : CommandTable()) {
        const QString text = QString::fromUtf8(command.text);
        // Texts without a tab show no key and are passed over, even if the command has one:
        // Delete's menu text names none although the Delete key runs it.
        const qsizetype tab = text.indexOf(u'\t');
        if (tab < 0)
            continue;
        const QList<QKeySequence> keys = actions.Action(command.id)->shortcuts();
        // first() must not be called on an empty list, so the test stops here if a text promises a
        // key that the command lacks.
        ASSERT_FALSE(keys.isEmpty()) << command.id;
        // For "&New\tCtrl+N" the tab is at index 4, and mid(5) gives "Ctrl+N". Parsing it makes
        // the order of modifiers irrelevant, so "Shift+Ctrl+G" equals Ctrl+Shift+G. The order of a
        // command's keys does matter: Redo shows Ctrl+Shift+Z, so Ctrl+Y has to come after it.
        EXPECT_EQ(keys.first(), QKeySequence(text.mid(tab + 1))) << command.id;
    }
}

TEST(StringTableTest, HoldsThePromptsAsTheyStand)
{
    // The prompts are compared letter by letter, so a text changed in the string table has to be
    // changed here too.
    const std::pair<int, const char*> given[] = {
        { 32809, "Selects the pointer tool" },
        { 32808, "Selects the line tool" },
        { 32800, "Selects the rectangle tool" },
        { 32801, "Selects the ellipse tool" },
        { 32827, "Selects the connector tool" },
        { 32818, "Selects the harddisk template tool" },
        { 32817, "Selects the document template tool" },
        { 32819, "Selects the offline storage template tool" },
        { 32799, "Selects the terminator template tool" },
        { 32822, "Selects the actor template tool" },
        { 32811, "Selects the text tool" },
        { 32836, "Selects the polygon tool" },
        { 32838, "Selects the chord drawing tool" },
        { 32839, "Selects the curve drawing tool" },
        { 32812, "Toggles the grid on and off" },
        { 32813, "Toggles Snap on and off" },
        { 32775, "Aligns selected shapes at the bottom" },
        { 32776, "Aligns selected shapes at the horizontal centre" },
        { 32777, "Aligns selected shapes to the left" },
        { 32778, "Aligns selected shapes at the right" },
        { 32779, "Aligns selected shapes at the top" },
        { 32780, "Aligns selected shapes at the vertical centre" },
        { 32781, "Makes selections the same height" },
        { 32782, "Makes selctions the same width" },
    };
    for (const auto& [id, prompt] : given)
        EXPECT_EQ(PromptOf(id).toStdString(), prompt) << id;

    // A whole resource holds the prompt, a line break and the tip. PromptOf and TipOf hand out the
    // two halves: for 32825 the prompt ends before the break, and "Preview" is the tip.
    EXPECT_EQ(LoadStringResource(32825).toStdString(), "Shows SVG output in the preview screen\nPreview");
    EXPECT_EQ(LoadStringResource(32832).toStdString(), "Save this file as an DraVik stencil\nSave Stencil");
    const std::pair<int, const char*> tips[] = {
        { 32818, "Hard disk" }, { 32817, "Document" }, { 32819, "Offline storage" },
        { 32799, "Terminator" }, { 32822, "Actor" },
    };
    for (const auto& [id, tip] : tips)
        EXPECT_EQ(TipOf(id).toStdString(), tip) << id;

    EXPECT_EQ(LoadStringResource(IDS_APP_TITLE), QStringLiteral("DraVik"));
    EXPECT_EQ(LoadStringResource(IDR_MAINFRAME), QStringLiteral("DraVik"));
    // Seven fields parted by line breaks, the first of them empty. They can be told apart only by
    // position, so leaving out the leading break would move the file filter and the extension,
    // fourth and fifth, one place forward.
    EXPECT_EQ(LoadStringResource(IDR_DRAVIKTYPE).toStdString(),
              "\nDraVik\nDraVik\nDraVik Files (*.dkd)\n.dkd\nDraVik.Document\nDraVik Document");
    EXPECT_EQ(LoadStringResource(ID_INDICATOR_SPARE), QStringLiteral("0,0"));
    // An id that is not in the table gives an empty string and no error, so a caller has to test
    // for it.
    EXPECT_TRUE(LoadStringResource(12345).isEmpty());
}

TEST(StringTableTest, EveryCommandHasAPromptAndTipOnItsAction)
{
    CCommandActions actions;
    std::set<int> seen;
    // insert reports false for an id already in the set. Ids have to be unique, because a lookup
    // by id could reach only one of two entries.
    for (const CStringResource& entry : StringTable())
        EXPECT_TRUE(seen.insert(entry.id).second) << "twice: " << entry.id;
    // Goes from the commands to the strings, so a new command without a prompt fails here. The
    // blank button is left out, as it runs nothing that could be described.
    for (const CCommandInfo& command : CommandTable()) {
        if (command.id == ID_BLANK_BUTTON)
            continue;
        EXPECT_FALSE(PromptOf(command.id).isEmpty()) << command.id;
        EXPECT_EQ(actions.Action(command.id)->statusTip(), PromptOf(command.id)) << command.id;
    }
    // The tool tip is the short second half of the resource, while the status tip checked above is
    // the first half.
    EXPECT_EQ(actions.Action(ID_VIEW_PREVIEW)->toolTip(), QStringLiteral("Preview"));
    EXPECT_EQ(actions.Action(ID_TOOL_HARDDISK)->toolTip(), QStringLiteral("Hard disk"));
}

// ---------------------------------------------------------------------------

class ContextMenuTest : public testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so handlers, check marks and disabled commands
    // do not carry over. As a member it also outlives the menus the tests build on its map.
    CCommandActions actions;
};

TEST_F(ContextMenuTest, NothingSelectedNothingToUndoOrPasteIsEmpty)
{
    CContextMenu menu(actions.Map());
    // The arguments are one selected element or null, the number selected, whether there is
    // something to undo and whether there is something to paste. With none of these there is
    // nothing to offer.
    menu.Build(nullptr, 0, false, false);
    EXPECT_TRUE(menu.IsEmpty());
    EXPECT_EQ(menu.Exec(QPoint(10, 10)), nullptr); // returns without showing
}

TEST_F(ContextMenuTest, NothingSelectedOffersUndoAndPaste)
{
    CContextMenu menu(actions.Map());
    // The separator stands only between groups that have items: here between Undo and Paste, with
    // none at the top or the end.
    menu.Build(nullptr, 0, true, true);
    EXPECT_EQ(Dump(menu.GetMenu()), Lines({
        "&Undo\tCtrl+Z = 57643",
        "---",
        "&Paste\tCtrl+V = 57637",
    }));
}

TEST_F(ContextMenuTest, OneTextElement)
{
    const std::unique_ptr<CSvgElement> text = MakeText();
    CContextMenu menu(actions.Map());
    menu.Build(text.get(), 1, false, false);
    // Delete is "&Delete\tDel" here but plain "&Delete" in the document menu, both with the id
    // 32772, so the wording belongs to the menu and the command is shared. Align and Size are
    // missing, as one shape has nothing to line up with.
    EXPECT_EQ(Dump(menu.GetMenu()), Lines({
        "Cu&t\tCtrl+X = 57635",
        "&Copy\tCtrl+C = 57634",
        "Dup&licate\tCtrl+D = 32870",
        "---",
        "&Delete\tDel = 32772",
        "---",
        "&Line colour... = 32792",
        "&Fill colour... = 32787",
        "F&ont... = 32788",
        "---",
        "> Text",
        "  &Edit... = 32844",
        "  ---",
        "  > &Format",
        "    &Bold = 32794",
        "    &Underline = 32797",
        "    &Italic = 32796",
        "  > &Justify",
        "    &Left = 32790",
        "    &Centre = 32789",
        "    &Right = 32791",
        "  > &Align",
        "    &Top = 32786",
        "    &Middle = 32785",
        "    &Bottom = 32853",
        "---",
        "P&roperties... = 32793",
        "&Animations... = 32824",
    }));
}

TEST_F(ContextMenuTest, TwoTextElementsLoseEditAndGainAlignAndSize)
{
    const std::unique_ptr<CSvgElement> text = MakeText();
    CContextMenu menu(actions.Map());
    // Build takes one element and a count, so the same text with a count of 2 is enough for a
    // double selection. The count brings in Align and Size and drops Edit, Properties and
    // Animations, which are offered for a single element.
    menu.Build(text.get(), 2, true, true);
    EXPECT_EQ(Dump(menu.GetMenu()), Lines({
        "&Undo\tCtrl+Z = 57643",
        "---",
        "Cu&t\tCtrl+X = 57635",
        "&Copy\tCtrl+C = 57634",
        "&Paste\tCtrl+V = 57637",
        "Dup&licate\tCtrl+D = 32870",
        "---",
        "&Delete\tDel = 32772",
        "---",
        "&Line colour... = 32792",
        "&Fill colour... = 32787",
        "F&ont... = 32788",
        "---",
        "> Text",
        "  > &Format",
        "    &Bold = 32794",
        "    &Underline = 32797",
        "    &Italic = 32796",
        "  > &Justify",
        "    &Left = 32790",
        "    &Centre = 32789",
        "    &Right = 32791",
        "  > &Align",
        "    &Top = 32786",
        "    &Middle = 32785",
        "    &Bottom = 32853",
        "---",
        "> Align",
        "  &Left = 32777",
        "  &Right = 32778",
        "  &Vertical centre = 32780",
        "  ---",
        "  &Top = 32779",
        "  &Bottom = 32775",
        "  &Horizontal centre = 32776",
        "  ---",
        "  Distribute h&orizontally = 32872",
        "  Distribute v&ertically = 32873",
        "> Size",
        "  &Height = 32781",
        "  &Width = 32782",
    }));
    // The document window's own Text menu keeps its Edit item.
    QMenuBar bar;
    // Built from the same action map after the context menu has left Edit out. If that had been
    // done by hiding or removing the shared action, the item would be missing here too.
    BuildDocumentMenu(&bar, actions.Map());
    EXPECT_TRUE(Dump(&bar).contains(QStringLiteral("  &Edit... = 32844")));
}

TEST_F(ContextMenuTest, ShapeWithoutTextHasNoTextPopup)
{
    const std::unique_ptr<CSvgElement> rect = CreateElement(2);
    CContextMenu menu(actions.Map());
    menu.Build(rect.get(), 1, false, false);
    const QStringList lines = Dump(menu.GetMenu());
    EXPECT_FALSE(lines.contains(QStringLiteral("> Text")));
    // Twelve is the menu of a single text, 28 lines, less the 15 lines of the Text pop-up and one
    // separator. A leftover double separator where the pop-up would have been makes it 13.
    EXPECT_EQ(lines.size(), 12);
    EXPECT_EQ(lines.last(), QStringLiteral("&Animations... = 32824"));
}

// A group alone offers Ungroup; the view's Paste runs its own handler (at
// the pointer), not the shared command.
TEST_F(ContextMenuTest, AGroupOffersUngroupAndPasteCanLandElsewhere)
{
    const std::unique_ptr<CSvgElement> group = CreateElement(kindGroup);
    CContextMenu menu(actions.Map());
    // Two counters, because the outcome has two parts: the view's handler has to run, and the
    // shared command must stay quiet, or one click would paste twice.
    int pastedHere = 0, pastedShared = 0;
    menu.SetPasteHandler([&pastedHere] { ++pastedHere; });
    actions.Connect(ID_EDIT_PASTE, [&pastedShared] { ++pastedShared; });
    menu.Build(group.get(), 1, false, true);
    const QStringList lines = Dump(menu.GetMenu());
    EXPECT_EQ(lines.last(), QStringLiteral("&Ungroup\tShift+Ctrl+G = 32871"));
    // Makes sure there is a Paste item to trigger. Without it the loop below would find nothing,
    // and the failing count would not say why.
    ASSERT_GE(lines.indexOf(QStringLiteral("&Paste\tCtrl+V = 57637")), 0);
    for (QAction* action : menu.GetMenu()->actions())
        if (action->data().toInt() == ID_EDIT_PASTE)
            action->trigger();
    EXPECT_EQ(pastedHere, 1);
    EXPECT_EQ(pastedShared, 0);
}

TEST_F(ContextMenuTest, CheckMarksComeFromTheTextShape)
{
    struct Case {
        bool bold, italic, underline;
        int justify, vAlign;
        std::vector<int> checked;
    };
    // The ids show how the stored numbers map to the items. Justify 0, 1 and 2 are left, right and
    // centre, which is not the menu's order of left, centre, right. Vertical alignment 0, 1 and 2
    // are top, middle and bottom.
    const Case cases[] = {
        { true, true, false, 2, 2, { 32794, 32796, 32789, 32853 } },
        { false, false, true, 0, 0, { 32797, 32790, 32786 } },
        { false, false, false, 1, 1, { 32791, 32785 } },
    };
    // All nine commands are looked at in each case, not just those expected to be checked, so a
    // mark that is wrongly on is found as well.
    const int textCommands[] = { 32794, 32796, 32797, 32790, 32791, 32789, 32786, 32785, 32853 };
    for (const Case& c : cases) {
        const std::unique_ptr<CSvgElement> element = MakeText();
        // The pointer belongs to the element's shape, so it is good only as long as the element
        // lives.
        CSvgShapeText* text = element->GetShape()->GetText();
        text->GetFont()->SetBold(c.bold);
        text->GetFont()->SetItalic(c.italic);
        text->GetFont()->SetUnderline(c.underline);
        text->SetJustify(c.justify);
        text->SetVAlign(c.vAlign);

        CContextMenu menu(actions.Map());
        // The marks are set on the shared actions while the menu is built, so the shape has to
        // have its final values by now. The actions outlive the loop: the first case leaves Bold
        // checked, and building for the second must clear it again.
        menu.Build(element.get(), 1, false, false);
        for (int id : textCommands) {
            const bool expected = std::find(c.checked.begin(), c.checked.end(), id) != c.checked.end();
            EXPECT_EQ(actions.Action(id)->isChecked(), expected) << id << " justify " << c.justify;
        }
    }
}

// The items the context menu names its own way still run the one command.
TEST_F(ContextMenuTest, ItsOwnTextsRunTheSharedCommands)
{
    int deleted = 0;
    int properties = 0;
    actions.Connect(ID_EDIT_DELETE, [&deleted] { ++deleted; });
    actions.Connect(ID_SHAPE_PROPERTIES, [&properties] { ++properties; });
    // Disabled before the menu is built, so the item can be tested for taking over the state as
    // well as the command.
    actions.SetEnabled(ID_SHAPE_FILL_COLOUR, false);

    const std::unique_ptr<CSvgElement> rect = CreateElement(2);
    CContextMenu menu(actions.Map());
    menu.Build(rect.get(), 1, false, false);
    for (QAction* action : menu.GetMenu()->actions()) {
        // The items are found by their id, because their texts differ from those of the shared
        // actions. The id carried as data is what ties such an item to its command.
        const int id = action->data().toInt();
        if (id == ID_EDIT_DELETE || id == ID_SHAPE_PROPERTIES)
            action->trigger();
        if (id == ID_SHAPE_FILL_COLOUR) {
            EXPECT_FALSE(action->isEnabled());
        }
    }
    // Exactly once each: an item that both ran the command itself and passed the click on to the
    // shared action would count 2.
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(properties, 1);

    // Built again, the menu holds the new selection's items only.
    menu.Build(nullptr, 0, false, true);
    // Paste stands alone with no separator around it, and nothing of the rectangle's items is left
    // over from the first build.
    EXPECT_EQ(Dump(menu.GetMenu()), Lines({ "&Paste\tCtrl+V = 57637" }));
}

// ---------------------------------------------------------------------------

// The bytes of a stencil file holding `count` elements of one kind.
QByteArray StencilBytes(int kind, int count)
{
    // Writes the elements through the list's own ToBytes, so the MIME rules are tested against
    // what the program really saves and not against bytes typed in by hand.
    CSvgList list;
    for (int i = 0; i < count; ++i)
        list.Add(CreateElement(kind));
    const std::vector<std::uint8_t> bytes = list.ToBytes();
    // The array is given pointer and length, so zero bytes do not end it, and it copies the data,
    // which is needed because the vector is gone on return.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// The desktop learns the file types from the installed MIME package: a
// drawing of any schema and a stencil with elements are known by their first
// bytes whatever their names; an empty stencil by its extension.
TEST(DesktopFilesTest, MimePackageRecognisesDrawingsAndStencils)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    // The tool belongs to the desktop and not to this program, so a machine without it skips the
    // test and does not fail it.
    if (tool.isEmpty())
        GTEST_SKIP() << "update-mime-database is not installed";
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    // update-mime-database reads the packages folder inside the folder it is given and writes its
    // results beside it. Working on a copy in a temporary folder keeps the source tree and the
    // user's own types unchanged.
    ASSERT_TRUE(QDir(data.path()).mkpath(QStringLiteral("mime/packages")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(DRAVIK_RES_DIR "/dravik-mime.xml"),
                            data.filePath(QStringLiteral("mime/packages/dravik-mime.xml"))));
    // Only this folder is searched: the tool checks the package against it,
    // and the database below knows nothing but these types.
    const QByteArray oldHome = qgetenv("XDG_DATA_HOME");
    const QByteArray oldDirs = qgetenv("XDG_DATA_DIRS");
    // Set before the tool starts, as a child process inherits the environment at that moment, and
    // before the first look into QMimeDatabase below, which finds its folders through the same
    // variables.
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    qputenv("XDG_DATA_DIRS", data.path().toLocal8Bit());
    QProcess update;
    update.start(tool, { data.filePath(QStringLiteral("mime")) });
    ASSERT_TRUE(update.waitForFinished(30000));
    EXPECT_EQ(update.exitCode(), 0);
    // The error output is tested beside the exit code, so a complaint about the package is noticed
    // even if the tool ends normally.
    EXPECT_EQ(update.readAllStandardError(), QByteArray());

    CSvgDocument drawing;
    const std::vector<std::uint8_t> bytes = drawing.ToBytes();
    const QByteArray file(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));

    const QMimeDatabase mime;
    EXPECT_EQ(mime.mimeTypeForData(file).name(), QStringLiteral("application/x-dravik-drawing"));
    // MatchExtension goes by the name alone, so no file called plan.dkd has to exist.
    EXPECT_EQ(mime.mimeTypeForFile(QStringLiteral("plan.dkd"), QMimeDatabase::MatchExtension).name(),
              QStringLiteral("application/x-dravik-drawing"));
    EXPECT_EQ(mime.mimeTypeForFile(QStringLiteral("shapes.dks"), QMimeDatabase::MatchExtension).name(),
              QStringLiteral("application/x-dravik-stencil"));
    EXPECT_EQ(mime.mimeTypeForName(QStringLiteral("application/x-dravik-drawing")).comment(),
              QStringLiteral("DraVik Document"));
    // Six bytes and a name of twelve letters make the 18 given, a length that must be stated
    // because of the zero bytes. The literal is split after \x00, or the C would be read as a
    // further hex digit. With the last letter changed the data must not pass as a drawing, so the
    // whole name counts.
    EXPECT_NE(mime.mimeTypeForData(QByteArray("\xff\xff\x04\x00\x0c\x00" "CSvgDocumenX", 18)).name(),
              QStringLiteral("application/x-dravik-drawing"));
    QByteArray otherSchema = file;
    // Only the byte at index 2, part of the schema, is changed, and in a copy. The type must still
    // be recognised, so the MIME rule has to leave the schema out of its match.
    otherSchema[2] = '\x07';
    EXPECT_EQ(mime.mimeTypeForData(otherSchema).name(), QStringLiteral("application/x-dravik-drawing"));

    // Rectangles, lines and connectors first, and a list long enough for the
    // 32-bit count.
    const struct {
        int kind;
        int count;
    } stencils[] = { { 2, 1 }, { 1, 3 }, { 4, 2 }, { 2, 0xFFFF } };
    // Recognition here is by content alone, as no file name is passed. Kind 2 comes with 1 and
    // with 65535 elements, so between those two rows only the length of the list differs.
    for (const auto& stencil : stencils) {
        EXPECT_EQ(mime.mimeTypeForData(StencilBytes(stencil.kind, stencil.count)).name(),
                  QStringLiteral("application/x-dravik-stencil"))
            << "kind " << stencil.kind << ", " << stencil.count << " elements";
    }
    RestoreEnvironment("XDG_DATA_HOME", oldHome);
    RestoreEnvironment("XDG_DATA_DIRS", oldDirs);
}
