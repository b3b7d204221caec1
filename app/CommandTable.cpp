#include "app/CommandTable.h"

#include "app/CommandIds.h"
#include "editing/EditDocument.h"

#include <QPixmap>

#include <algorithm>
#include <array>

namespace {

// The document answers update queries under its own names for the same
// numbers; a renumbering on either side must show here.
static_assert(idUndo == ID_EDIT_UNDO && idRedo == ID_EDIT_REDO && idSelectAll == ID_EDIT_SELECT_ALL && idCut == ID_EDIT_CUT && idCopy == ID_EDIT_COPY
              && idPaste == ID_EDIT_PASTE && idDelete == ID_EDIT_DELETE
              && idBringToFront == ID_EDIT_BRING_TO_FRONT && idSendToBack == ID_EDIT_SEND_TO_BACK);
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
static_assert(idViewSvg == ID_VIEW_SVG && idSaveSvg == ID_FILE_SAVE_SVG && idPreview == ID_VIEW_PREVIEW
              && idSaveStencil == ID_FILE_SAVE_STENCIL);

// Rows: a plain command, a checkable one, a tool with its code.
constexpr CCommandInfo Cmd(int id, const char* text, const char* icon = nullptr)
{
    return { id, text, icon, false, false, -1 };
}
constexpr CCommandInfo Toggle(int id, const char* text, const char* icon = nullptr)
{
    return { id, text, icon, true, false, -1 };
}
constexpr CCommandInfo Tool(int id, const char* text, const char* icon, int code)
{
    return { id, text, icon, true, false, code };
}
constexpr CCommandInfo Disabled(int id, const char* text, const char* icon = nullptr)
{
    return { id, text, icon, false, true, -1 };
}

constexpr std::array kCommands = std::to_array<CCommandInfo>({
    // File
    Cmd(ID_FILE_NEW, "&New\tCtrl+N", ":/icons/new.svg"),
    Cmd(ID_FILE_OPEN, "&Open...\tCtrl+O", ":/icons/open.svg"),
    Cmd(ID_FILE_CLOSE, "&Close"),
    Cmd(ID_FILE_SAVE, "&Save\tCtrl+S", ":/icons/save.svg"),
    Cmd(ID_FILE_SAVE_AS, "Save &As..."),
    Cmd(ID_FILE_SAVE_SVG, "Save SV&G...", ":/icons/save-svg.svg"),
    Cmd(ID_FILE_SAVE_STENCIL, "Save S&tencil..."),
    Cmd(ID_FILE_PRINT, "&Print...\tCtrl+P", ":/icons/print.svg"),
    Cmd(ID_FILE_PRINT_PREVIEW, "Print Pre&view"),
    Cmd(ID_FILE_PRINT_SETUP, "P&rint Setup..."),
    Cmd(ID_FILE_STENCILS, "&Stencils..."),
    Cmd(ID_FILE_MRU_FILE1, "Recent File"),
    Cmd(ID_FILE_MRU_FILE2, "Recent File"),
    Cmd(ID_FILE_MRU_FILE3, "Recent File"),
    Cmd(ID_FILE_MRU_FILE4, "Recent File"),
    Cmd(ID_APP_EXIT, "E&xit"),

    // Edit
    Cmd(ID_EDIT_UNDO, "&Undo\tCtrl+Z", ":/icons/undo.svg"),
    Cmd(ID_EDIT_REDO, "&Redo\tCtrl+Shift+Z"),
    Cmd(ID_EDIT_CUT, "Cu&t\tCtrl+X", ":/icons/cut.svg"),
    Cmd(ID_EDIT_COPY, "&Copy\tCtrl+C", ":/icons/copy.svg"),
    Cmd(ID_EDIT_PASTE, "&Paste\tCtrl+V", ":/icons/paste.svg"),
    Cmd(ID_EDIT_DELETE, "&Delete"),
    Cmd(ID_EDIT_BRING_TO_FRONT, "Bring to &front"),
    Cmd(ID_EDIT_SEND_TO_BACK, "Send to &back"),
    Disabled(ID_EDIT_PROPERTIES, "&Properties"),
    Cmd(ID_EDIT_SELECT_ALL, "Select &All\tCtrl+A"),

    // View
    Toggle(ID_VIEW_TOOLBAR, "&Toolbar"),
    Toggle(ID_VIEW_STATUS_BAR, "&Status Bar"),
    Toggle(ID_VIEW_GRID, "&Grid", ":/icons/grid.svg"),
    Toggle(ID_VIEW_SNAP, "&Snap", ":/icons/snap.svg"),
    Cmd(ID_VIEW_PREVIEW, "Preview", ":/icons/preview.svg"),
    Cmd(ID_VIEW_SVG, "&View SVG...", ":/icons/view-svg.svg"),
    Cmd(ID_VIEW_ZOOM_IN, "Zoom &In\tCtrl++"),
    Cmd(ID_VIEW_ZOOM_OUT, "Zoom &Out\tCtrl+-"),
    Cmd(ID_VIEW_ZOOM_ACTUAL, "&Actual Size\tCtrl+0"),
    Cmd(ID_VIEW_ZOOM_FIT, "Zoom to &Fit"),
    Cmd(ID_VIEW_ZOOM_SELECTION, "Zoom to S&election"),

    // Shape
    Cmd(ID_SHAPE_LINE_COLOUR, "&Line Color...", ":/icons/line-colour.svg"),
    Cmd(ID_SHAPE_FILL_COLOUR, "&Fill Color...", ":/icons/fill-colour.svg"),
    Cmd(ID_SHAPE_FONT, "F&ont...", ":/icons/font.svg"),
    Cmd(ID_SHAPE_PROPERTIES, "&Properties...", ":/icons/properties.svg"),
    Cmd(ID_SHAPE_ANIMATIONS, "&Animations..."),

    // Format
    Cmd(ID_ALIGN_LEFT, "&Left", ":/icons/align-left.svg"),
    Cmd(ID_ALIGN_RIGHT, "&Right", ":/icons/align-right.svg"),
    Cmd(ID_ALIGN_VERTICAL_CENTRE, "&Vertical centre", ":/icons/align-vertical-centre.svg"),
    Cmd(ID_ALIGN_TOP, "&Top", ":/icons/align-top.svg"),
    Cmd(ID_ALIGN_BOTTOM, "&Bottom", ":/icons/align-bottom.svg"),
    Cmd(ID_ALIGN_HORIZONTAL_CENTRE, "&Horizontal centre", ":/icons/align-horizontal-centre.svg"),
    Cmd(ID_SIZE_HEIGHT, "&Height", ":/icons/same-height.svg"),
    Cmd(ID_SIZE_WIDTH, "&Width", ":/icons/same-width.svg"),
    Cmd(ID_FORMAT_GROUP, "&Group"),

    // Text
    Cmd(ID_TEXT_EDIT, "&Edit...", ":/icons/edit-text.svg"),
    Toggle(ID_TEXT_BOLD, "&Bold", ":/icons/bold.svg"),
    Toggle(ID_TEXT_UNDERLINE, "&Underline", ":/icons/underline.svg"),
    Toggle(ID_TEXT_ITALIC, "&Italic", ":/icons/italic.svg"),
    Toggle(ID_TEXT_JUSTIFY_LEFT, "&Left", ":/icons/justify-left.svg"),
    Toggle(ID_TEXT_JUSTIFY_CENTRE, "&Centre", ":/icons/justify-centre.svg"),
    Toggle(ID_TEXT_JUSTIFY_RIGHT, "&Right", ":/icons/justify-right.svg"),
    Toggle(ID_TEXT_ALIGN_TOP, "&Top", ":/icons/text-top.svg"),
    Toggle(ID_TEXT_ALIGN_MIDDLE, "&Middle", ":/icons/text-middle.svg"),
    Toggle(ID_TEXT_ALIGN_BOTTOM, "&Bottom", ":/icons/text-bottom.svg"),

    // Tools, with the codes of the drawing view
    Tool(ID_TOOL_POINTER, "&Pointer", ":/icons/pointer.svg", 0),
    Tool(ID_TOOL_LINE, "&Line", ":/icons/line.svg", 1),
    Tool(ID_TOOL_RECT, "&Rectangle", ":/icons/rectangle.svg", 2),
    Tool(ID_TOOL_ELLIPSE, "&Ellipse", ":/icons/ellipse.svg", 3),
    Tool(ID_TOOL_CONNECTOR, "&Connector", ":/icons/connector.svg", 4),
    Tool(ID_TOOL_HARDDISK, "Hard &disk", ":/icons/harddisk.svg", 5),
    Tool(ID_TOOL_DOCUMENT, "D&ocument", ":/icons/document.svg", 6),
    Tool(ID_TOOL_STORAGE, "Offline &storage", ":/icons/storage.svg", 7),
    Tool(ID_TOOL_TERMINATOR, "Term&inator", ":/icons/terminator.svg", 8),
    Tool(ID_TOOL_ACTOR, "&Actor", ":/icons/actor.svg", 9),
    Tool(ID_TOOL_TEXT, "&Text", ":/icons/text.svg", 10),
    Tool(ID_TOOL_POLYGON, "Pol&ygon", ":/icons/polygon.svg", 11),
    Tool(ID_TOOL_CHORD, "C&hord", ":/icons/chord.svg", 13),
    Tool(ID_TOOL_CURVE, "C&urve", ":/icons/curve.svg", 14),

    // Window
    Cmd(ID_WINDOW_NEW, "&New Window"),
    Cmd(ID_WINDOW_CASCADE, "&Cascade"),
    Cmd(ID_WINDOW_TILE_HORZ, "&Tile"),
    Cmd(ID_WINDOW_ARRANGE, "&Arrange Icons"),
    Cmd(ID_NEXT_PANE, "Ne&xt Pane"),
    Cmd(ID_PREV_PANE, "Pre&vious Pane"),

    // Help
    Cmd(ID_HELP_FINDER, "&Help Topics"),
    Cmd(ID_APP_ABOUT, "&About Dravik...", ":/icons/about.svg"),
    Cmd(ID_CONTEXT_HELP, "Context &Help", ":/icons/context-help.svg"),
    Cmd(ID_HELP, "&Help"),
    Cmd(ID_DEFAULT_HELP, "Default Help"),

    Disabled(ID_BLANK_BUTTON, "", ":/icons/blank.svg"),
});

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
    QKeySequence::StandardKey key;
    int id;
    QKeyCombination fallback {};
};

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

std::span<const CCommandInfo> CommandTable()
{
    return kCommands;
}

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
    QList<QKeySequence> keys;
    for (const CAccelerator& accelerator : kAccelerators)
        if (accelerator.id == id)
            keys.append(QKeySequence(accelerator.keys));
    for (const CStandardShortcut& standard : kStandardShortcuts) {
        if (standard.id != id)
            continue;
        QList<QKeySequence> bindings = QKeySequence::keyBindings(standard.key);
        if (bindings.isEmpty() && standard.fallback != QKeyCombination())
            bindings.append(QKeySequence(standard.fallback));
        for (const QKeySequence& key : bindings)
            if (!keys.contains(key))
                keys.append(key);
    }
    return keys;
}

int CommandOfTool(int toolCode)
{
    const auto* found = std::find_if(kCommands.begin(), kCommands.end(),
                                     [toolCode](const CCommandInfo& c) { return c.toolCode >= 0 && c.toolCode == toolCode; });
    return found == kCommands.end() ? 0 : found->id;
}

QCursor ConnectorCursor()
{
    const QPixmap picture(QString::fromLatin1(kConnectorCursorResource));
    if (picture.isNull())
        return QCursor(Qt::CrossCursor);
    return QCursor(picture, kConnectorCursorHotX, kConnectorCursorHotY);
}
