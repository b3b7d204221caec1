#include "app/StringTable.h"

#include "app/CommandIds.h"

#include <algorithm>
#include <array>

namespace {

// The prompts of the drawing tools, the grid and snap toggles, the align and
// size commands, Preview and Save Stencil are the program's established
// wording and stay exactly as they are, spelling included ("selctions").
constexpr std::array kStrings = std::to_array<CStringResource>({
    // Application and document type
    { IDS_APP_TITLE, "DraVik" },
    { IDS_IDLE_MESSAGE, "Ready" },
    { IDR_MAINFRAME, "DraVik" },
    { IDR_DRAVIKTYPE, "\nDraVik\nDraVik\nDraVik Files (*.dkd)\n.dkd\nDraVik.Document\nDraVik Document" },

    // Status-bar indicators
    { ID_INDICATOR_CAPS, "CAP" },
    { ID_INDICATOR_NUM, "NUM" },
    { ID_INDICATOR_SCRL, "SCRL" },
    { ID_INDICATOR_SPARE, "0,0" },

    // File
    { ID_FILE_NEW, "Create a new document\nNew" },
    { ID_FILE_OPEN, "Open an existing document\nOpen" },
    { ID_FILE_CLOSE, "Close the active document\nClose" },
    { ID_FILE_SAVE, "Save the active document\nSave" },
    { ID_FILE_SAVE_AS, "Save the active document with a new name\nSave As" },
    { ID_FILE_SAVE_SVG, "Saves the drawing as an SVG file\nSave SVG" },
    { ID_FILE_SAVE_STENCIL, "Save this file as an DraVik stencil\nSave Stencil" },
    { ID_FILE_STENCILS, "Chooses the stencil shown in the stencil bar\nStencils" },
    { ID_FILE_PRINT, "Print the active document\nPrint" },
    { ID_FILE_PRINT_PREVIEW, "Display full pages\nPrint Preview" },
    { ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPrint Setup" },
    { ID_FILE_MRU_FILE1, "Open this document" },
    { ID_FILE_MRU_FILE2, "Open this document" },
    { ID_FILE_MRU_FILE3, "Open this document" },
    { ID_FILE_MRU_FILE4, "Open this document" },
    { ID_APP_EXIT, "Quit the application; prompts to save documents\nExit" },

    // Edit
    { ID_EDIT_UNDO, "Undo the last action\nUndo" },
    { ID_EDIT_REDO, "Redo the previously undone action\nRedo" },
    { ID_EDIT_SELECT_ALL, "Select every shape of the drawing\nSelect All" },
    { ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut" },
    { ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy" },
    { ID_EDIT_PASTE, "Insert Clipboard contents\nPaste" },
    { ID_EDIT_DELETE, "Deletes the selected shapes\nDelete" },
    { ID_EDIT_BRING_TO_FRONT, "Brings the selected shape to the front\nBring to Front" },
    { ID_EDIT_SEND_TO_BACK, "Sends the selected shape to the back\nSend to Back" },
    { ID_EDIT_PROPERTIES, "Edits the properties of the selection\nProperties" },

    // View
    { ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle Toolbar" },
    { ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle Status Bar" },
    { ID_VIEW_GRID, "Toggles the grid on and off\nGrid" },
    { ID_VIEW_SNAP, "Toggles Snap on and off\nSnap" },
    { ID_VIEW_PREVIEW, "Shows SVG output in the preview screen\nPreview" },
    { ID_VIEW_SVG, "Shows the SVG code of the drawing\nView SVG" },
    { ID_VIEW_ZOOM_IN, "Shows the drawing larger\nZoom In" },
    { ID_VIEW_ZOOM_OUT, "Shows the drawing smaller\nZoom Out" },
    { ID_VIEW_ZOOM_ACTUAL, "Shows the drawing at 100%, one unit a pixel\nActual Size" },
    { ID_VIEW_ZOOM_FIT, "Shows the whole drawing in the window\nZoom to Fit" },
    { ID_VIEW_ZOOM_SELECTION, "Shows the selected shapes as large as the window allows\nZoom to Selection" },

    // Shape
    { ID_SHAPE_LINE_COLOUR, "Changes the line colour of the selected shapes\nLine Colour" },
    { ID_SHAPE_FILL_COLOUR, "Changes the fill colour of the selected shapes\nFill Colour" },
    { ID_SHAPE_FONT, "Changes the font of the selected text\nFont" },
    { ID_SHAPE_PROPERTIES, "Edits the properties of the selected shape\nProperties" },
    { ID_SHAPE_ANIMATIONS, "Edits the animations of the selected shape\nAnimations" },

    // Format
    { ID_ALIGN_BOTTOM, "Aligns selected shapes at the bottom\nAlign Bottom" },
    { ID_ALIGN_HORIZONTAL_CENTRE, "Aligns selected shapes at the horizontal centre\nAlign Horizontal Centre" },
    { ID_ALIGN_LEFT, "Aligns selected shapes to the left\nAlign Left" },
    { ID_ALIGN_RIGHT, "Aligns selected shapes at the right\nAlign Right" },
    { ID_ALIGN_TOP, "Aligns selected shapes at the top\nAlign Top" },
    { ID_ALIGN_VERTICAL_CENTRE, "Aligns selected shapes at the vertical centre\nAlign Vertical Centre" },
    { ID_SIZE_HEIGHT, "Makes selections the same height\nSame Height" },
    { ID_SIZE_WIDTH, "Makes selctions the same width\nSame Width" },
    { ID_FORMAT_GROUP, "Groups the selected shapes into one shape\nGroup" },

    // Text
    { ID_TEXT_EDIT, "Edits the selected text\nEdit Text" },
    { ID_TEXT_BOLD, "Makes the selected text bold\nBold" },
    { ID_TEXT_UNDERLINE, "Underlines the selected text\nUnderline" },
    { ID_TEXT_ITALIC, "Makes the selected text italic\nItalic" },
    { ID_TEXT_JUSTIFY_LEFT, "Justifies the selected text to the left\nJustify Left" },
    { ID_TEXT_JUSTIFY_CENTRE, "Centres the selected text\nJustify Centre" },
    { ID_TEXT_JUSTIFY_RIGHT, "Justifies the selected text to the right\nJustify Right" },
    { ID_TEXT_ALIGN_TOP, "Places the selected text at the top of its shape\nText Align Top" },
    { ID_TEXT_ALIGN_MIDDLE, "Places the selected text in the middle of its shape\nText Align Middle" },
    { ID_TEXT_ALIGN_BOTTOM, "Places the selected text at the bottom of its shape\nText Align Bottom" },

    // Tools
    { ID_TOOL_POINTER, "Selects the pointer tool\nPointer" },
    { ID_TOOL_LINE, "Selects the line tool\nLine" },
    { ID_TOOL_RECT, "Selects the rectangle tool\nRectangle" },
    { ID_TOOL_ELLIPSE, "Selects the ellipse tool\nEllipse" },
    { ID_TOOL_CONNECTOR, "Selects the connector tool\nConnector" },
    { ID_TOOL_HARDDISK, "Selects the harddisk template tool\nHard disk" },
    { ID_TOOL_DOCUMENT, "Selects the document template tool\nDocument" },
    { ID_TOOL_STORAGE, "Selects the offline storage template tool\nOffline storage" },
    { ID_TOOL_TERMINATOR, "Selects the terminator template tool\nTerminator" },
    { ID_TOOL_ACTOR, "Selects the actor template tool\nActor" },
    { ID_TOOL_TEXT, "Selects the text tool\nText" },
    { ID_TOOL_POLYGON, "Selects the polygon tool\nPolygon" },
    { ID_TOOL_CHORD, "Selects the chord drawing tool\nChord" },
    { ID_TOOL_CURVE, "Selects the curve drawing tool\nCurve" },

    // Window
    { ID_WINDOW_NEW, "Open another window for the active document\nNew Window" },
    { ID_WINDOW_ARRANGE, "Arrange icons at the bottom of the window\nArrange Icons" },
    { ID_WINDOW_CASCADE, "Arrange windows so they overlap\nCascade Windows" },
    { ID_WINDOW_TILE_HORZ, "Arrange windows as non-overlapping tiles\nTile Windows" },
    { ID_NEXT_PANE, "Switch to the next window pane\nNext Pane" },
    { ID_PREV_PANE, "Switch back to the previous window pane\nPrevious Pane" },

    // Help
    { ID_APP_ABOUT, "Display program information, version number and copyright\nAbout" },
    { ID_HELP_FINDER, "List Help topics\nHelp Topics" },
    { ID_CONTEXT_HELP, "Display help for clicked on buttons, menus and windows\nHelp" },
    { ID_HELP, "Display help for current task or command\nHelp" },
    { ID_DEFAULT_HELP, "Display help for current task or command\nHelp" },
});

} // namespace

std::span<const CStringResource> StringTable()
{
    return kStrings;
}

QString LoadStringResource(int id)
{
    const auto* found = std::find_if(kStrings.begin(), kStrings.end(),
                                     [id](const CStringResource& s) { return s.id == id; });
    return found == kStrings.end() ? QString() : QString::fromUtf8(found->text);
}

QString PromptOf(int id)
{
    const QString text = LoadStringResource(id);
    return text.left(text.indexOf(u'\n')); // left(-1) is the whole string
}

QString TipOf(int id)
{
    const QString text = LoadStringResource(id);
    const qsizetype newLine = text.indexOf(u'\n');
    return newLine < 0 ? QString() : text.mid(newLine + 1);
}
