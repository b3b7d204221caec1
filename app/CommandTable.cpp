/*
 * Describes the editor's commands in constant tables and answers questions about them: the row for
 * an id, its translated text, its keys, and the command behind a drawing tool. Command ids tie the
 * tables together: kCommands holds text, icon and kind, kAccelerators the program's own keys, and
 * kStandardShortcuts the desktop's. ShortcutsOf merges the last two, own keys first, leaving out a
 * desktop key that kAccelerators gives to another command. The tables are fixed at compile time;
 * what varies at run time is the language and the desktop's bindings. The connector's mouse cursor
 * is made here too.
 */
#include "app/CommandTable.h"

#include "app/CommandIds.h"
#include "editing/EditDocument.h"

#include <QCoreApplication>
#include <QPixmap>

#include <algorithm>
#include <array>

namespace {

// The document answers update queries under its own names for the same
// numbers; a renumbering on either side must show here.
static_assert(idUndo == ID_EDIT_UNDO && idRedo == ID_EDIT_REDO && idSelectAll == ID_EDIT_SELECT_ALL && idCut == ID_EDIT_CUT && idCopy == ID_EDIT_COPY
              && idPaste == ID_EDIT_PASTE && idDelete == ID_EDIT_DELETE
              && idBringToFront == ID_EDIT_BRING_TO_FRONT && idSendToBack == ID_EDIT_SEND_TO_BACK);
// Both sides compile on their own even when their numbers differ, and the document would then
// answer for another command or for none. These checks turn such a difference into a build
// failure.
static_assert(idProperties == ID_SHAPE_PROPERTIES && idAnimations == ID_SHAPE_ANIMATIONS
              && idFillColour == ID_SHAPE_FILL_COLOUR && idLineColour == ID_SHAPE_LINE_COLOUR
              && idFont == ID_SHAPE_FONT);
static_assert(idEditText == ID_TEXT_EDIT && idBold == ID_TEXT_BOLD && idItalic == ID_TEXT_ITALIC
              && idUnderline == ID_TEXT_UNDERLINE && idJustifyLeft == ID_TEXT_JUSTIFY_LEFT
              && idJustifyRight == ID_TEXT_JUSTIFY_RIGHT && idJustifyCentre == ID_TEXT_JUSTIFY_CENTRE
              && idTextTop == ID_TEXT_ALIGN_TOP && idTextMiddle == ID_TEXT_ALIGN_MIDDLE
              && idTextBottom == ID_TEXT_ALIGN_BOTTOM);
static_assert(idAlignLeft == ID_ALIGN_LEFT && idAlignRight == ID_ALIGN_RIGHT && idAlignTop == ID_ALIGN_TOP
              && idAlignBottom == ID_ALIGN_BOTTOM && idAlignVerticalCentre == ID_ALIGN_VERTICAL_CENTRE
              && idAlignHorizontalCentre == ID_ALIGN_HORIZONTAL_CENTRE && idSameHeight == ID_SIZE_HEIGHT
              && idSameWidth == ID_SIZE_WIDTH && idGroup == ID_FORMAT_GROUP);
static_assert(idDuplicate == ID_EDIT_DUPLICATE && idUngroup == ID_FORMAT_UNGROUP
              && idDistributeHorizontally == ID_ALIGN_DISTRIBUTE_HORIZONTALLY
              && idDistributeVertically == ID_ALIGN_DISTRIBUTE_VERTICALLY);
static_assert(idViewSvg == ID_VIEW_SVG && idSaveSvg == ID_FILE_SAVE_SVG && idPreview == ID_VIEW_PREVIEW
              && idSaveStencil == ID_FILE_SAVE_STENCIL);

// Rows: a plain command, a checkable one, a tool with its code.
constexpr CCommandInfo Cmd(int id, const char* text, const char* icon = nullptr)
{
    // The two flags are checkable and disabled, in that order, and the last value is the tool
    // code. It is -1 for no tool because 0 is taken, by the pointer.
    return { id, text, icon, false, false, -1 };
}
constexpr CCommandInfo Toggle(int id, const char* text, const char* icon = nullptr)
{
    return { id, text, icon, true, false, -1 };
}
// A tool is checkable too, so that the chosen one can be shown as such; unlike in the other rows,
// the icon has no default and must be given.
constexpr CCommandInfo Tool(int id, const char* text, const char* icon, int code)
{
    return { id, text, icon, true, false, code };
}
constexpr CCommandInfo Disabled(int id, const char* text, const char* icon = nullptr)
{
    return { id, text, icon, false, true, -1 };
}

// FindCommand and CommandOfTool take the first match, so an id or a tool code used twice would
// hide the later row. The texts are sources for translation: an & marks the letter to press in the
// menu, and what follows a tab names a key for the reader. That key is bound in kAccelerators, so
// a change there must be made here and in the translations too. Tool codes need not be
// consecutive: 12 has no row.
constexpr std::array kCommands = std::to_array<CCommandInfo>({
    // File
    Cmd(ID_FILE_NEW, QT_TRANSLATE_NOOP("Commands", "&New\tCtrl+N"), ":/icons/new.svg"),
    Cmd(ID_FILE_OPEN, QT_TRANSLATE_NOOP("Commands", "&Open...\tCtrl+O"), ":/icons/open.svg"),
    Cmd(ID_FILE_CLOSE, QT_TRANSLATE_NOOP("Commands", "&Close")),
    Cmd(ID_FILE_SAVE, QT_TRANSLATE_NOOP("Commands", "&Save\tCtrl+S"), ":/icons/save.svg"),
    Cmd(ID_FILE_SAVE_AS, QT_TRANSLATE_NOOP("Commands", "Save &As...")),
    Cmd(ID_FILE_SAVE_SVG, QT_TRANSLATE_NOOP("Commands", "Save SV&G..."), ":/icons/save-svg.svg"),
    Cmd(ID_FILE_SAVE_STENCIL, QT_TRANSLATE_NOOP("Commands", "Save S&tencil...")),
    Cmd(ID_FILE_PRINT, QT_TRANSLATE_NOOP("Commands", "&Print...\tCtrl+P"), ":/icons/print.svg"),
    Cmd(ID_FILE_PRINT_PREVIEW, QT_TRANSLATE_NOOP("Commands", "Print Pre&view")),
    Cmd(ID_FILE_PRINT_SETUP, QT_TRANSLATE_NOOP("Commands", "P&rint Setup...")),
    Cmd(ID_FILE_STENCILS, QT_TRANSLATE_NOOP("Commands", "&Stencils...")),
    Cmd(ID_FILE_MRU_FILE1, QT_TRANSLATE_NOOP("Commands", "Recent File")),
    Cmd(ID_FILE_MRU_FILE2, QT_TRANSLATE_NOOP("Commands", "Recent File")),
    Cmd(ID_FILE_MRU_FILE3, QT_TRANSLATE_NOOP("Commands", "Recent File")),
    Cmd(ID_FILE_MRU_FILE4, QT_TRANSLATE_NOOP("Commands", "Recent File")),
    Cmd(ID_APP_EXIT, QT_TRANSLATE_NOOP("Commands", "E&xit")),

    // Edit
    Cmd(ID_EDIT_UNDO, QT_TRANSLATE_NOOP("Commands", "&Undo\tCtrl+Z"), ":/icons/undo.svg"),
    Cmd(ID_EDIT_REDO, QT_TRANSLATE_NOOP("Commands", "&Redo\tCtrl+Shift+Z")),
    Cmd(ID_EDIT_CUT, QT_TRANSLATE_NOOP("Commands", "Cu&t\tCtrl+X"), ":/icons/cut.svg"),
    Cmd(ID_EDIT_COPY, QT_TRANSLATE_NOOP("Commands", "&Copy\tCtrl+C"), ":/icons/copy.svg"),
    Cmd(ID_EDIT_PASTE, QT_TRANSLATE_NOOP("Commands", "&Paste\tCtrl+V"), ":/icons/paste.svg"),
    Cmd(ID_EDIT_DUPLICATE, QT_TRANSLATE_NOOP("Commands", "Dup&licate\tCtrl+D")),
    Cmd(ID_EDIT_DELETE, QT_TRANSLATE_NOOP("Commands", "&Delete")),
    Cmd(ID_EDIT_BRING_TO_FRONT, QT_TRANSLATE_NOOP("Commands", "Bring to &front")),
    Cmd(ID_EDIT_SEND_TO_BACK, QT_TRANSLATE_NOOP("Commands", "Send to &back")),
    Disabled(ID_EDIT_PROPERTIES, QT_TRANSLATE_NOOP("Commands", "&Properties")),
    Cmd(ID_EDIT_SELECT_ALL, QT_TRANSLATE_NOOP("Commands", "Select &All\tCtrl+A")),

    // View
    Toggle(ID_VIEW_TOOLBAR, QT_TRANSLATE_NOOP("Commands", "&Toolbar")),
    Toggle(ID_VIEW_STATUS_BAR, QT_TRANSLATE_NOOP("Commands", "&Status Bar")),
    Toggle(ID_VIEW_GRID, QT_TRANSLATE_NOOP("Commands", "&Grid"), ":/icons/grid.svg"),
    Toggle(ID_VIEW_SNAP, QT_TRANSLATE_NOOP("Commands", "&Snap"), ":/icons/snap.svg"),
    Cmd(ID_VIEW_PREVIEW, QT_TRANSLATE_NOOP("Commands", "Preview"), ":/icons/preview.svg"),
    Cmd(ID_VIEW_SVG, QT_TRANSLATE_NOOP("Commands", "&View SVG..."), ":/icons/view-svg.svg"),
    Cmd(ID_VIEW_ZOOM_IN, QT_TRANSLATE_NOOP("Commands", "Zoom &In\tCtrl++")),
    Cmd(ID_VIEW_ZOOM_OUT, QT_TRANSLATE_NOOP("Commands", "Zoom &Out\tCtrl+-")),
    Cmd(ID_VIEW_ZOOM_ACTUAL, QT_TRANSLATE_NOOP("Commands", "&Actual Size\tCtrl+0")),
    Cmd(ID_VIEW_ZOOM_FIT, QT_TRANSLATE_NOOP("Commands", "Zoom to &Fit")),
    Cmd(ID_VIEW_ZOOM_SELECTION, QT_TRANSLATE_NOOP("Commands", "Zoom to S&election")),

    // Shape
    Cmd(ID_SHAPE_LINE_COLOUR, QT_TRANSLATE_NOOP("Commands", "&Line Color..."), ":/icons/line-colour.svg"),
    Cmd(ID_SHAPE_FILL_COLOUR, QT_TRANSLATE_NOOP("Commands", "&Fill Color..."), ":/icons/fill-colour.svg"),
    Cmd(ID_SHAPE_FONT, QT_TRANSLATE_NOOP("Commands", "F&ont..."), ":/icons/font.svg"),
    Cmd(ID_SHAPE_PROPERTIES, QT_TRANSLATE_NOOP("Commands", "&Properties..."), ":/icons/properties.svg"),
    Cmd(ID_SHAPE_ANIMATIONS, QT_TRANSLATE_NOOP("Commands", "&Animations...")),

    // Format
    Cmd(ID_ALIGN_LEFT, QT_TRANSLATE_NOOP("Commands", "&Left"), ":/icons/align-left.svg"),
    Cmd(ID_ALIGN_RIGHT, QT_TRANSLATE_NOOP("Commands", "&Right"), ":/icons/align-right.svg"),
    Cmd(ID_ALIGN_VERTICAL_CENTRE, QT_TRANSLATE_NOOP("Commands", "&Vertical centre"), ":/icons/align-vertical-centre.svg"),
    Cmd(ID_ALIGN_TOP, QT_TRANSLATE_NOOP("Commands", "&Top"), ":/icons/align-top.svg"),
    Cmd(ID_ALIGN_BOTTOM, QT_TRANSLATE_NOOP("Commands", "&Bottom"), ":/icons/align-bottom.svg"),
    Cmd(ID_ALIGN_HORIZONTAL_CENTRE, QT_TRANSLATE_NOOP("Commands", "&Horizontal centre"), ":/icons/align-horizontal-centre.svg"),
    Cmd(ID_SIZE_HEIGHT, QT_TRANSLATE_NOOP("Commands", "&Height"), ":/icons/same-height.svg"),
    Cmd(ID_SIZE_WIDTH, QT_TRANSLATE_NOOP("Commands", "&Width"), ":/icons/same-width.svg"),
    Cmd(ID_ALIGN_DISTRIBUTE_HORIZONTALLY, QT_TRANSLATE_NOOP("Commands", "Distribute h&orizontally"),
        ":/icons/distribute-horizontally.svg"),
    Cmd(ID_ALIGN_DISTRIBUTE_VERTICALLY, QT_TRANSLATE_NOOP("Commands", "Distribute v&ertically"),
        ":/icons/distribute-vertically.svg"),
    Cmd(ID_FORMAT_GROUP, QT_TRANSLATE_NOOP("Commands", "&Group")),
    Cmd(ID_FORMAT_UNGROUP, QT_TRANSLATE_NOOP("Commands", "&Ungroup\tShift+Ctrl+G")),

    // Text
    Cmd(ID_TEXT_EDIT, QT_TRANSLATE_NOOP("Commands", "&Edit..."), ":/icons/edit-text.svg"),
    Toggle(ID_TEXT_BOLD, QT_TRANSLATE_NOOP("Commands", "&Bold"), ":/icons/bold.svg"),
    Toggle(ID_TEXT_UNDERLINE, QT_TRANSLATE_NOOP("Commands", "&Underline"), ":/icons/underline.svg"),
    Toggle(ID_TEXT_ITALIC, QT_TRANSLATE_NOOP("Commands", "&Italic"), ":/icons/italic.svg"),
    Toggle(ID_TEXT_JUSTIFY_LEFT, QT_TRANSLATE_NOOP("Commands", "&Left"), ":/icons/justify-left.svg"),
    Toggle(ID_TEXT_JUSTIFY_CENTRE, QT_TRANSLATE_NOOP("Commands", "&Centre"), ":/icons/justify-centre.svg"),
    Toggle(ID_TEXT_JUSTIFY_RIGHT, QT_TRANSLATE_NOOP("Commands", "&Right"), ":/icons/justify-right.svg"),
    Toggle(ID_TEXT_ALIGN_TOP, QT_TRANSLATE_NOOP("Commands", "&Top"), ":/icons/text-top.svg"),
    Toggle(ID_TEXT_ALIGN_MIDDLE, QT_TRANSLATE_NOOP("Commands", "&Middle"), ":/icons/text-middle.svg"),
    Toggle(ID_TEXT_ALIGN_BOTTOM, QT_TRANSLATE_NOOP("Commands", "&Bottom"), ":/icons/text-bottom.svg"),

    // Tools, with the codes of the drawing view
    Tool(ID_TOOL_POINTER, QT_TRANSLATE_NOOP("Commands", "&Pointer"), ":/icons/pointer.svg", 0),
    Tool(ID_TOOL_LINE, QT_TRANSLATE_NOOP("Commands", "&Line"), ":/icons/line.svg", 1),
    Tool(ID_TOOL_RECT, QT_TRANSLATE_NOOP("Commands", "&Rectangle"), ":/icons/rectangle.svg", 2),
    Tool(ID_TOOL_ELLIPSE, QT_TRANSLATE_NOOP("Commands", "&Ellipse"), ":/icons/ellipse.svg", 3),
    Tool(ID_TOOL_CONNECTOR, QT_TRANSLATE_NOOP("Commands", "&Connector"), ":/icons/connector.svg", 4),
    Tool(ID_TOOL_HARDDISK, QT_TRANSLATE_NOOP("Commands", "Hard &disk"), ":/icons/harddisk.svg", 5),
    Tool(ID_TOOL_DOCUMENT, QT_TRANSLATE_NOOP("Commands", "D&ocument"), ":/icons/document.svg", 6),
    Tool(ID_TOOL_STORAGE, QT_TRANSLATE_NOOP("Commands", "Offline &storage"), ":/icons/storage.svg", 7),
    Tool(ID_TOOL_TERMINATOR, QT_TRANSLATE_NOOP("Commands", "Term&inator"), ":/icons/terminator.svg", 8),
    Tool(ID_TOOL_ACTOR, QT_TRANSLATE_NOOP("Commands", "&Actor"), ":/icons/actor.svg", 9),
    Tool(ID_TOOL_TEXT, QT_TRANSLATE_NOOP("Commands", "&Text"), ":/icons/text.svg", 10),
    Tool(ID_TOOL_POLYGON, QT_TRANSLATE_NOOP("Commands", "Pol&ygon"), ":/icons/polygon.svg", 11),
    Tool(ID_TOOL_CHORD, QT_TRANSLATE_NOOP("Commands", "C&hord"), ":/icons/chord.svg", 13),
    Tool(ID_TOOL_CURVE, QT_TRANSLATE_NOOP("Commands", "C&urve"), ":/icons/curve.svg", 14),

    // Window
    Cmd(ID_WINDOW_NEW, QT_TRANSLATE_NOOP("Commands", "&New Window")),
    Cmd(ID_WINDOW_CASCADE, QT_TRANSLATE_NOOP("Commands", "&Cascade")),
    Cmd(ID_WINDOW_TILE_HORZ, QT_TRANSLATE_NOOP("Commands", "&Tile")),
    Cmd(ID_WINDOW_ARRANGE, QT_TRANSLATE_NOOP("Commands", "&Arrange Icons")),
    Cmd(ID_NEXT_PANE, QT_TRANSLATE_NOOP("Commands", "Ne&xt Pane")),
    Cmd(ID_PREV_PANE, QT_TRANSLATE_NOOP("Commands", "Pre&vious Pane")),

    // Help
    Cmd(ID_HELP_FINDER, QT_TRANSLATE_NOOP("Commands", "&Help Topics")),
    Cmd(ID_APP_ABOUT, QT_TRANSLATE_NOOP("Commands", "&About Dravik..."), ":/icons/about.svg"),
    Cmd(ID_CONTEXT_HELP, QT_TRANSLATE_NOOP("Commands", "Context &Help"), ":/icons/context-help.svg"),
    Cmd(ID_HELP, QT_TRANSLATE_NOOP("Commands", "&Help")),
    Cmd(ID_DEFAULT_HELP, QT_TRANSLATE_NOOP("Commands", "Default Help")),

    Disabled(ID_BLANK_BUTTON, "", ":/icons/blank.svg"),
});

// A command may have several keys, and their order counts: ShortcutsOf keeps it, so the first row
// is the main key. Undo gives Ctrl+Z before Alt+Backspace. A key should stand under one command
// here, since ShortcutsOf would return one listed twice for both; its check for taken keys covers
// the desktop's bindings, not these.
constexpr std::array kAccelerators = std::to_array<CAccelerator>({
    { Qt::CTRL | Qt::Key_N, ID_FILE_NEW },
    { Qt::CTRL | Qt::Key_O, ID_FILE_OPEN },
    { Qt::CTRL | Qt::Key_S, ID_FILE_SAVE },
    { Qt::CTRL | Qt::Key_P, ID_FILE_PRINT },
    { Qt::CTRL | Qt::Key_Z, ID_EDIT_UNDO },
    { Qt::ALT | Qt::Key_Backspace, ID_EDIT_UNDO },
    { Qt::CTRL | Qt::SHIFT | Qt::Key_Z, ID_EDIT_REDO },
    { Qt::CTRL | Qt::Key_Y, ID_EDIT_REDO },
    { Qt::CTRL | Qt::Key_A, ID_EDIT_SELECT_ALL },
    { Qt::CTRL | Qt::Key_X, ID_EDIT_CUT },
    { Qt::SHIFT | Qt::Key_Delete, ID_EDIT_CUT },
    { Qt::CTRL | Qt::Key_C, ID_EDIT_COPY },
    { Qt::CTRL | Qt::Key_Insert, ID_EDIT_COPY },
    { Qt::CTRL | Qt::Key_V, ID_EDIT_PASTE },
    { Qt::SHIFT | Qt::Key_Insert, ID_EDIT_PASTE },
    { Qt::CTRL | Qt::Key_L, ID_FILE_STENCILS },
    { Qt::CTRL | Qt::Key_D, ID_EDIT_DUPLICATE },
    { Qt::CTRL | Qt::Key_G, ID_FORMAT_GROUP },
    { Qt::SHIFT | Qt::CTRL | Qt::Key_G, ID_FORMAT_UNGROUP },
    { QKeyCombination(Qt::Key_F1), ID_HELP },
    { Qt::SHIFT | Qt::Key_F1, ID_CONTEXT_HELP },
    { QKeyCombination(Qt::Key_F6), ID_NEXT_PANE },
    { Qt::SHIFT | Qt::Key_F6, ID_PREV_PANE },
    // Plus is shifted on most keyboards: Ctrl with the key under it (=)
    // zooms in too.
    { Qt::CTRL | Qt::Key_Plus, ID_VIEW_ZOOM_IN },
    { Qt::CTRL | Qt::Key_Equal, ID_VIEW_ZOOM_IN },
    { Qt::CTRL | Qt::Key_Minus, ID_VIEW_ZOOM_OUT },
    { Qt::CTRL | Qt::Key_0, ID_VIEW_ZOOM_ACTUAL },
});

// The desktop's standard keys for the commands that have one, added to the
// accelerators above (which keep their place, so the menu texts still name
// the first key): Ctrl+W and Ctrl+F4 close, Ctrl+Q quits, Ctrl+Shift+S is
// Save As, and a desktop with other bindings gets its own. Where the desktop
// binds nothing to a key (Quit and Save As outside GNOME and KDE), the
// fallback serves.
struct CStandardShortcut {
    // Names a function, not a key: which keys it means is asked of the desktop when ShortcutsOf
    // runs.
    QKeySequence::StandardKey key;
    int id;
    // Left out, it is QKeyCombination(), which holds no real key and is read as no fallback.
    QKeyCombination fallback {};
};

// Close, Save As, Quit and Delete have no accelerator above, so their keys come from here alone.
// The other rows matter when the desktop binds a further key to the command; one already listed is
// dropped.
constexpr std::array kStandardShortcuts = std::to_array<CStandardShortcut>({
    { QKeySequence::New, ID_FILE_NEW },
    { QKeySequence::Open, ID_FILE_OPEN },
    { QKeySequence::Save, ID_FILE_SAVE },
    { QKeySequence::SaveAs, ID_FILE_SAVE_AS, Qt::CTRL | Qt::SHIFT | Qt::Key_S },
    { QKeySequence::Close, ID_FILE_CLOSE },
    { QKeySequence::Print, ID_FILE_PRINT },
    { QKeySequence::Quit, ID_APP_EXIT, Qt::CTRL | Qt::Key_Q },
    { QKeySequence::Undo, ID_EDIT_UNDO },
    { QKeySequence::Redo, ID_EDIT_REDO },
    { QKeySequence::SelectAll, ID_EDIT_SELECT_ALL },
    { QKeySequence::ZoomIn, ID_VIEW_ZOOM_IN },
    { QKeySequence::ZoomOut, ID_VIEW_ZOOM_OUT },
    { QKeySequence::Cut, ID_EDIT_CUT },
    { QKeySequence::Copy, ID_EDIT_COPY },
    { QKeySequence::Paste, ID_EDIT_PASTE },
    { QKeySequence::Delete, ID_EDIT_DELETE },
    { QKeySequence::HelpContents, ID_HELP },
});

} // namespace

// The span refers to a constant that lasts as long as the program, so it may be kept.
std::span<const CCommandInfo> CommandTable()
{
    return kCommands;
}

// Looks the text up at the time of the call, so a result kept from before a change of language
// stays in the old one. The context must match the one in the table's marks. The & and the tab
// with its key are not taken out of the result.
QString CommandText(const CCommandInfo& command)
{
    return QCoreApplication::translate("Commands", command.text);
}

// Walks the table from the start. The pointer leads into the table itself: the caller does not
// delete it, and must expect nullptr for an id that has no row.
const CCommandInfo* FindCommand(int id)
{
    const auto* found = std::find_if(kCommands.begin(), kCommands.end(),
                                     [id](const CCommandInfo& c) { return c.id == id; });
    return found == kCommands.end() ? nullptr : found;
}

std::span<const CAccelerator> AcceleratorTable()
{
    return kAccelerators;
}

QList<QKeySequence> ShortcutsOf(int id)
{
    return ShortcutsOf(id, &QKeySequence::keyBindings);
}

// Collects the keys in two passes, the program's accelerators and then the desktop's. The source
// of the desktop keys is a parameter, so the same merging can be run with bindings other than the
// current ones. A command without keys gives an empty list.
QList<QKeySequence> ShortcutsOf(int id, StandardKeyBindings desktop)
{
    QList<QKeySequence> keys;
    for (const CAccelerator& accelerator : kAccelerators)
        if (accelerator.id == id)
            keys.append(QKeySequence(accelerator.keys));
    // The program's own keys win over the desktop's. If a desktop binds Ctrl+D to Delete, that key
    // is left out for ID_EDIT_DELETE because it duplicates here; otherwise two commands would
    // claim it.
    const auto takenByAnother = [id](const QKeySequence& key) {
        return std::any_of(kAccelerators.begin(), kAccelerators.end(), [&](const CAccelerator& accelerator) {
            return accelerator.id != id && QKeySequence(accelerator.keys) == key;
        });
    };
    for (const CStandardShortcut& standard : kStandardShortcuts) {
        if (standard.id != id)
            continue;
        QList<QKeySequence> bindings = desktop(standard.key);
        // The fallback stands in for an empty answer only; when the desktop names keys that are
        // then dropped, it is not tried. For ID_FILE_SAVE_AS on a desktop without a binding, the
        // result is Ctrl+Shift+S.
        if (bindings.isEmpty() && standard.fallback != QKeyCombination())
            bindings.append(QKeySequence(standard.fallback));
        // The first test drops keys already collected, from the accelerators or from an earlier
        // binding: when the desktop binds Ctrl+Z to Undo as well, the list still holds it once, in
        // first place.
        for (const QKeySequence& key : bindings)
            if (!keys.contains(key) && !takenByAnother(key))
                keys.append(key);
    }
    return keys;
}

// Reads the table backwards, from code to id: 2 gives ID_TOOL_RECT. The answer 0 stands for no
// command, as for the code 12, so a caller has to test for it before using the id.
int CommandOfTool(int toolCode)
{
    // Without the test for 0 or more, asking for -1 would match the first plain command, since
    // rows that are not tools hold -1.
    const auto* found = std::find_if(kCommands.begin(), kCommands.end(),
                                     [toolCode](const CCommandInfo& c) { return c.toolCode >= 0 && c.toolCode == toolCode; });
    return found == kCommands.end() ? 0 : found->id;
}

QCursor ConnectorCursor()
{
    const QPixmap picture(QString::fromLatin1(kConnectorCursorResource));
    // A picture that cannot be loaded leaves the pixmap null; the plain cross then serves in its
    // place.
    if (picture.isNull())
        return QCursor(Qt::CrossCursor);
    // The hot spot is counted in pixels from the picture's top left corner and marks the point a
    // click refers to, so it must be adjusted when the picture is redrawn or resized.
    return QCursor(picture, kConnectorCursorHotX, kConnectorCursorHotY);
}
