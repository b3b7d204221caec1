#pragma once
// The editor's command table: one row per command with its menu text (the
// '&' mnemonic and, after a tab, the shortcut shown), its toolbar image and
// how it behaves as a button. Prompts and tips are in the string table;
// the keys are the accelerator table below. Everything the windows show of
// a command is built from these tables (see MenuBuilder.h).

#include <QCursor>
#include <QKeySequence>
#include <QList>
#include <QString>

#include <span>

struct CCommandInfo {
    int id;
    // Menu text with '&' and "\tShortcut" where the menu shows one; for a
    // command no menu holds (help, panes, the blank button) a plain name.
    // In English, marked for translation: CommandText gives it translated.
    const char* text;
    // Qt resource path of the toolbar image; null when the command has none.
    const char* icon;
    // A checked state is shown (tools, grid, snap, text style, bars).
    bool checkable;
    // Never enabled, whatever the windows ask (Edit > Properties, the
    // formatting toolbar's blank first button).
    bool alwaysDisabled;
    // The drawing view's tool code the command selects; -1 for the others.
    int toolCode;
};

// One key combination of accelerator table 128 and the command it runs.
struct CAccelerator {
    QKeyCombination keys;
    int id;
};

std::span<const CCommandInfo> CommandTable();
// The menu text of a command in the user's language.
QString CommandText(const CCommandInfo& command);
// The row of id; null for an id the table lacks.
const CCommandInfo* FindCommand(int id);

// Accelerator table 128, used by the main frame and the document windows
// alike, in the table's order.
std::span<const CAccelerator> AcceleratorTable();
// The keys of id's accelerators, in table order (the first is the one the
// menu text shows), then the desktop's standard keys for the command, less
// those the table gives to another command (X11 binds Ctrl+D to Delete,
// the table to Duplicate: a key two actions claim runs neither).
QList<QKeySequence> ShortcutsOf(int id);
// The same with the desktop's bindings of a standard key from bindings.
using StandardKeyBindings = QList<QKeySequence> (*)(QKeySequence::StandardKey);
QList<QKeySequence> ShortcutsOf(int id, StandardKeyBindings bindings);

// The command that selects the tool with this code; 0 when none does.
int CommandOfTool(int toolCode);

// Resource paths of the pictures that are not toolbar images.
inline constexpr const char* kAppIconResource = ":/dravik.svg";
inline constexpr const char* kDocumentIconResource = ":/document.svg";
inline constexpr const char* kSplashResource = ":/splash.svg";   // 520 x 317
inline constexpr const char* kAboutResource = ":/about.svg";     // 520 x 317
inline constexpr const char* kConnectorCursorResource = ":/cursors/connector.svg"; // 32 x 32

// The connector cursor (resource 147): drawn 32 x 32, its hot spot the centre
// of the cross at (9, 9).
inline constexpr int kConnectorCursorHotX = 9;
inline constexpr int kConnectorCursorHotY = 9;
QCursor ConnectorCursor();
