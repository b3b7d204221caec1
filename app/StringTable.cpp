/*
 * Keeps the program's command and status texts in one constant table and hands them out by id. A
 * lookup finds the entry by a linear scan, translates its whole text, and only then do PromptOf
 * and TipOf cut the result at its first new-line. Nothing is cached: the table itself stays in
 * English, and the translation is made afresh on each call, so a lookup follows the translators
 * installed at that moment. An id without an entry gives an empty string all the way through and
 * is not treated as an error.
 */
#include "app/StringTable.h"

#include "app/CommandIds.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace {

// The prompts of the drawing tools, the grid and snap toggles, the align and
// size commands, Preview and Save Stencil are the program's established
// wording and stay exactly as they are, spelling included ("selctions").
constexpr std::array kStrings = std::to_array<CStringResource>({
    // Application and document type
    { IDS_APP_TITLE, "DraVik" },
    { IDS_IDLE_MESSAGE, QT_TRANSLATE_NOOP("StringTable", "Ready") },
    { IDR_MAINFRAME, "DraVik" },
    { IDR_DRAVIKTYPE, "\nDraVik\nDraVik\nDraVik Files (*.dkd)\n.dkd\nDraVik.Document\nDraVik Document" },

    // Status-bar indicators
    { ID_INDICATOR_CAPS, QT_TRANSLATE_NOOP("StringTable", "CAP") },
    { ID_INDICATOR_NUM, QT_TRANSLATE_NOOP("StringTable", "NUM") },
    { ID_INDICATOR_SCRL, QT_TRANSLATE_NOOP("StringTable", "SCRL") },
    { ID_INDICATOR_SPARE, "0,0" },

    // File
    { ID_FILE_NEW, QT_TRANSLATE_NOOP("StringTable", "Create a new document\nNew") },
    { ID_FILE_OPEN, QT_TRANSLATE_NOOP("StringTable", "Open an existing document\nOpen") },
    { ID_FILE_CLOSE, QT_TRANSLATE_NOOP("StringTable", "Close the active document\nClose") },
    { ID_FILE_SAVE, QT_TRANSLATE_NOOP("StringTable", "Save the active document\nSave") },
    { ID_FILE_SAVE_AS, QT_TRANSLATE_NOOP("StringTable", "Save the active document with a new name\nSave As") },
    { ID_FILE_SAVE_SVG, QT_TRANSLATE_NOOP("StringTable", "Saves the drawing as an SVG file\nSave SVG") },
    { ID_FILE_SAVE_STENCIL, QT_TRANSLATE_NOOP("StringTable", "Save this file as an DraVik stencil\nSave Stencil") },
    { ID_FILE_STENCILS, QT_TRANSLATE_NOOP("StringTable", "Chooses the stencil shown in the stencil bar\nStencils") },
    { ID_FILE_PRINT, QT_TRANSLATE_NOOP("StringTable", "Print the active document\nPrint") },
    { ID_FILE_PRINT_PREVIEW, QT_TRANSLATE_NOOP("StringTable", "Display full pages\nPrint Preview") },
    { ID_FILE_PRINT_SETUP, QT_TRANSLATE_NOOP("StringTable", "Change the printer and printing options\nPrint Setup") },
    { ID_FILE_MRU_FILE1, QT_TRANSLATE_NOOP("StringTable", "Open this document") },
    { ID_FILE_MRU_FILE2, QT_TRANSLATE_NOOP("StringTable", "Open this document") },
    { ID_FILE_MRU_FILE3, QT_TRANSLATE_NOOP("StringTable", "Open this document") },
    { ID_FILE_MRU_FILE4, QT_TRANSLATE_NOOP("StringTable", "Open this document") },
    { ID_APP_EXIT, QT_TRANSLATE_NOOP("StringTable", "Quit the application; prompts to save documents\nExit") },

    // Edit
    { ID_EDIT_UNDO, QT_TRANSLATE_NOOP("StringTable", "Undo the last action\nUndo") },
    { ID_EDIT_REDO, QT_TRANSLATE_NOOP("StringTable", "Redo the previously undone action\nRedo") },
    { ID_EDIT_SELECT_ALL, QT_TRANSLATE_NOOP("StringTable", "Select every shape of the drawing\nSelect All") },
    { ID_EDIT_CUT, QT_TRANSLATE_NOOP("StringTable", "Cut the selection and put it on the Clipboard\nCut") },
    { ID_EDIT_COPY, QT_TRANSLATE_NOOP("StringTable", "Copy the selection and put it on the Clipboard\nCopy") },
    { ID_EDIT_PASTE, QT_TRANSLATE_NOOP("StringTable", "Insert Clipboard contents\nPaste") },
    { ID_EDIT_DELETE, QT_TRANSLATE_NOOP("StringTable", "Deletes the selected shapes\nDelete") },
    { ID_EDIT_BRING_TO_FRONT, QT_TRANSLATE_NOOP("StringTable", "Brings the selected shape to the front\nBring to Front") },
    { ID_EDIT_SEND_TO_BACK, QT_TRANSLATE_NOOP("StringTable", "Sends the selected shape to the back\nSend to Back") },
    { ID_EDIT_PROPERTIES, QT_TRANSLATE_NOOP("StringTable", "Edits the properties of the selection\nProperties") },
    { ID_EDIT_DUPLICATE, QT_TRANSLATE_NOOP("StringTable", "Copies the selected shapes a little to the right and down\nDuplicate") },

    // View
    { ID_VIEW_TOOLBAR, QT_TRANSLATE_NOOP("StringTable", "Show or hide the toolbar\nToggle Toolbar") },
    { ID_VIEW_STATUS_BAR, QT_TRANSLATE_NOOP("StringTable", "Show or hide the status bar\nToggle Status Bar") },
    { ID_VIEW_GRID, QT_TRANSLATE_NOOP("StringTable", "Toggles the grid on and off\nGrid") },
    { ID_VIEW_SNAP, QT_TRANSLATE_NOOP("StringTable", "Toggles Snap on and off\nSnap") },
    { ID_VIEW_PREVIEW, QT_TRANSLATE_NOOP("StringTable", "Shows SVG output in the preview screen\nPreview") },
    { ID_VIEW_SVG, QT_TRANSLATE_NOOP("StringTable", "Shows the SVG code of the drawing\nView SVG") },
    { ID_VIEW_ZOOM_IN, QT_TRANSLATE_NOOP("StringTable", "Shows the drawing larger\nZoom In") },
    { ID_VIEW_ZOOM_OUT, QT_TRANSLATE_NOOP("StringTable", "Shows the drawing smaller\nZoom Out") },
    { ID_VIEW_ZOOM_ACTUAL, QT_TRANSLATE_NOOP("StringTable", "Shows the drawing at 100%, one unit a pixel\nActual Size") },
    { ID_VIEW_ZOOM_FIT, QT_TRANSLATE_NOOP("StringTable", "Shows the whole drawing in the window\nZoom to Fit") },
    { ID_VIEW_ZOOM_SELECTION,
      QT_TRANSLATE_NOOP("StringTable", "Shows the selected shapes as large as the window allows\nZoom to Selection") },

    // Shape
    { ID_SHAPE_LINE_COLOUR, QT_TRANSLATE_NOOP("StringTable", "Changes the line colour of the selected shapes\nLine Colour") },
    { ID_SHAPE_FILL_COLOUR, QT_TRANSLATE_NOOP("StringTable", "Changes the fill colour of the selected shapes\nFill Colour") },
    { ID_SHAPE_FONT, QT_TRANSLATE_NOOP("StringTable", "Changes the font of the selected text\nFont") },
    { ID_SHAPE_PROPERTIES, QT_TRANSLATE_NOOP("StringTable", "Edits the properties of the selected shape\nProperties") },
    { ID_SHAPE_ANIMATIONS, QT_TRANSLATE_NOOP("StringTable", "Edits the animations of the selected shape\nAnimations") },

    // Format
    { ID_ALIGN_BOTTOM, QT_TRANSLATE_NOOP("StringTable", "Aligns selected shapes at the bottom\nAlign Bottom") },
    { ID_ALIGN_HORIZONTAL_CENTRE, QT_TRANSLATE_NOOP("StringTable", "Aligns selected shapes at the horizontal centre\nAlign Horizontal Centre") },
    { ID_ALIGN_LEFT, QT_TRANSLATE_NOOP("StringTable", "Aligns selected shapes to the left\nAlign Left") },
    { ID_ALIGN_RIGHT, QT_TRANSLATE_NOOP("StringTable", "Aligns selected shapes at the right\nAlign Right") },
    { ID_ALIGN_TOP, QT_TRANSLATE_NOOP("StringTable", "Aligns selected shapes at the top\nAlign Top") },
    { ID_ALIGN_VERTICAL_CENTRE, QT_TRANSLATE_NOOP("StringTable", "Aligns selected shapes at the vertical centre\nAlign Vertical Centre") },
    { ID_SIZE_HEIGHT, QT_TRANSLATE_NOOP("StringTable", "Makes selections the same height\nSame Height") },
    { ID_SIZE_WIDTH, QT_TRANSLATE_NOOP("StringTable", "Makes selctions the same width\nSame Width") },
    { ID_FORMAT_GROUP, QT_TRANSLATE_NOOP("StringTable", "Groups the selected shapes into one shape\nGroup") },
    { ID_FORMAT_UNGROUP, QT_TRANSLATE_NOOP("StringTable", "Puts the shapes of the selected groups back as shapes of their own\nUngroup") },
    { ID_ALIGN_DISTRIBUTE_HORIZONTALLY,
      QT_TRANSLATE_NOOP("StringTable", "Spaces the selected shapes with equal gaps from left to right\nDistribute Horizontally") },
    { ID_ALIGN_DISTRIBUTE_VERTICALLY,
      QT_TRANSLATE_NOOP("StringTable", "Spaces the selected shapes with equal gaps from top to bottom\nDistribute Vertically") },

    // Text
    { ID_TEXT_EDIT, QT_TRANSLATE_NOOP("StringTable", "Edits the selected text\nEdit Text") },
    { ID_TEXT_BOLD, QT_TRANSLATE_NOOP("StringTable", "Makes the selected text bold\nBold") },
    { ID_TEXT_UNDERLINE, QT_TRANSLATE_NOOP("StringTable", "Underlines the selected text\nUnderline") },
    { ID_TEXT_ITALIC, QT_TRANSLATE_NOOP("StringTable", "Makes the selected text italic\nItalic") },
    { ID_TEXT_JUSTIFY_LEFT, QT_TRANSLATE_NOOP("StringTable", "Justifies the selected text to the left\nJustify Left") },
    { ID_TEXT_JUSTIFY_CENTRE, QT_TRANSLATE_NOOP("StringTable", "Centres the selected text\nJustify Centre") },
    { ID_TEXT_JUSTIFY_RIGHT, QT_TRANSLATE_NOOP("StringTable", "Justifies the selected text to the right\nJustify Right") },
    { ID_TEXT_ALIGN_TOP, QT_TRANSLATE_NOOP("StringTable", "Places the selected text at the top of its shape\nText Align Top") },
    { ID_TEXT_ALIGN_MIDDLE, QT_TRANSLATE_NOOP("StringTable", "Places the selected text in the middle of its shape\nText Align Middle") },
    { ID_TEXT_ALIGN_BOTTOM, QT_TRANSLATE_NOOP("StringTable", "Places the selected text at the bottom of its shape\nText Align Bottom") },

    // Tools
    { ID_TOOL_POINTER, QT_TRANSLATE_NOOP("StringTable", "Selects the pointer tool\nPointer") },
    { ID_TOOL_LINE, QT_TRANSLATE_NOOP("StringTable", "Selects the line tool\nLine") },
    { ID_TOOL_RECT, QT_TRANSLATE_NOOP("StringTable", "Selects the rectangle tool\nRectangle") },
    { ID_TOOL_ELLIPSE, QT_TRANSLATE_NOOP("StringTable", "Selects the ellipse tool\nEllipse") },
    { ID_TOOL_CONNECTOR, QT_TRANSLATE_NOOP("StringTable", "Selects the connector tool\nConnector") },
    { ID_TOOL_HARDDISK, QT_TRANSLATE_NOOP("StringTable", "Selects the harddisk template tool\nHard disk") },
    { ID_TOOL_DOCUMENT, QT_TRANSLATE_NOOP("StringTable", "Selects the document template tool\nDocument") },
    { ID_TOOL_STORAGE, QT_TRANSLATE_NOOP("StringTable", "Selects the offline storage template tool\nOffline storage") },
    { ID_TOOL_TERMINATOR, QT_TRANSLATE_NOOP("StringTable", "Selects the terminator template tool\nTerminator") },
    { ID_TOOL_ACTOR, QT_TRANSLATE_NOOP("StringTable", "Selects the actor template tool\nActor") },
    { ID_TOOL_TEXT, QT_TRANSLATE_NOOP("StringTable", "Selects the text tool\nText") },
    { ID_TOOL_POLYGON, QT_TRANSLATE_NOOP("StringTable", "Selects the polygon tool\nPolygon") },
    { ID_TOOL_CHORD, QT_TRANSLATE_NOOP("StringTable", "Selects the chord drawing tool\nChord") },
    { ID_TOOL_CURVE, QT_TRANSLATE_NOOP("StringTable", "Selects the curve drawing tool\nCurve") },

    // Window
    { ID_WINDOW_NEW, QT_TRANSLATE_NOOP("StringTable", "Open another window for the active document\nNew Window") },
    { ID_WINDOW_ARRANGE, QT_TRANSLATE_NOOP("StringTable", "Arrange icons at the bottom of the window\nArrange Icons") },
    { ID_WINDOW_CASCADE, QT_TRANSLATE_NOOP("StringTable", "Arrange windows so they overlap\nCascade Windows") },
    { ID_WINDOW_TILE_HORZ, QT_TRANSLATE_NOOP("StringTable", "Arrange windows as non-overlapping tiles\nTile Windows") },
    { ID_NEXT_PANE, QT_TRANSLATE_NOOP("StringTable", "Switch to the next window pane\nNext Pane") },
    { ID_PREV_PANE, QT_TRANSLATE_NOOP("StringTable", "Switch back to the previous window pane\nPrevious Pane") },

    // Help
    { ID_APP_ABOUT, QT_TRANSLATE_NOOP("StringTable", "Display program information, version number and copyright\nAbout") },
    { ID_HELP_FINDER, QT_TRANSLATE_NOOP("StringTable", "List Help topics\nHelp Topics") },
    { ID_CONTEXT_HELP, QT_TRANSLATE_NOOP("StringTable", "Display help for clicked on buttons, menus and windows\nHelp") },
    { ID_HELP, QT_TRANSLATE_NOOP("StringTable", "Display help for current task or command\nHelp") },
    { ID_DEFAULT_HELP, QT_TRANSLATE_NOOP("StringTable", "Display help for current task or command\nHelp") },
});

} // namespace

// Gives the entries as they are written, in English and with prompt and tip still joined; a caller
// that wants the user's language has to go through LoadStringResource or the two functions after
// it. The span copies nothing. It looks straight into the constant array, which lives as long as
// the program, so the span and the text pointers in it may be kept.
std::span<const CStringResource> StringTable()
{
    return kStrings;
}

// Both PromptOf and TipOf rest on this function, so a change to how an id is found or translated
// reaches prompts and tips alike. The result is a string of its own: one that a caller keeps does
// not change when another translator is installed later, and has to be fetched again.
QString LoadStringResource(int id)
{
    // The table is not sorted by id, so the scan goes from the front and stops at the first match.
    // Entries can therefore be added or moved freely, but if an id were entered twice the later
    // entry would never be found here, although StringTable would still show it.
    const auto* found = std::find_if(kStrings.begin(), kStrings.end(),
                                     [id](const CStringResource& s) { return s.id == id; });
    // The end test has to come first, since there is no entry to read the text from when the id is
    // unknown. The context must be the same "StringTable" that the entries are marked with, and
    // the English text is the key within it: rewording an entry parts it from its existing
    // translation, and two entries with the same text, such as ID_HELP and ID_DEFAULT_HELP, share
    // one. Text with no translation comes back in English, as do unmarked entries like "0,0"
    // unless a translation is supplied for them.
    return found == kStrings.end() ? QString() : QCoreApplication::translate("StringTable", found->text);
}

// For ID_FILE_NEW the English text is "Create a new document\nNew": the new-line is at index 21,
// so the first 21 characters are the prompt. Where a text begins with a new-line, as that of
// IDR_DRAVIKTYPE does, the prompt is empty.
QString PromptOf(int id)
{
    const QString text = LoadStringResource(id);
    // The position is looked for in the translated text, whose length differs from the English. A
    // translation therefore has to keep the new-line; without it the whole text, tip included,
    // would be taken as the prompt.
    return text.left(text.indexOf(u'\n')); // left(-1) is the whole string
}

// The counterpart of PromptOf: when the text has a new-line, the prompt, that new-line and the tip
// put together give the whole string again. Each of the two does its own lookup, so asking for
// both scans and translates twice.
QString TipOf(int id)
{
    const QString text = LoadStringResource(id);
    const qsizetype newLine = text.indexOf(u'\n');
    // The test for a missing new-line is needed because indexOf gives -1 then, and mid(-1 + 1)
    // would return the whole string: "Ready" would become its own tip. With ID_FILE_NEW the
    // new-line at 21 makes the tip start at 22, "New". Only the first new-line divides the text,
    // so later ones stay in the result; for IDR_DRAVIKTYPE that is everything after its leading
    // new-line, the remaining fields still parted by new-lines.
    return newLine < 0 ? QString() : text.mid(newLine + 1);
}
