#pragma once
// The numbers of the editor's commands and resources. The standard commands
// keep the numbers desktop frameworks have always given them (New is 57600,
// the toolbar toggle 59392); the program's own commands start at 32771. The
// editing commands are the same numbers the document answers update queries
// for (EditCommandId in editing/EditDocument.h); CommandTable.cpp checks
// that the two agree.

// File
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_CLOSE = 57602;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_FILE_SAVE_AS = 57604;
inline constexpr int ID_FILE_PRINT_SETUP = 57606;
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr int ID_FILE_MRU_FILE1 = 57616; // the recent-file list: four ids
inline constexpr int ID_FILE_MRU_FILE2 = 57617;
inline constexpr int ID_FILE_MRU_FILE3 = 57618;
inline constexpr int ID_FILE_MRU_FILE4 = 57619;
inline constexpr int kRecentFileCount = 4;
inline constexpr int ID_FILE_SAVE_SVG = 32854;
inline constexpr int ID_FILE_SAVE_STENCIL = 32832;
inline constexpr int ID_FILE_STENCILS = 32833;
inline constexpr int ID_APP_EXIT = 57665;

// Edit
inline constexpr int ID_EDIT_UNDO = 57643;
inline constexpr int ID_EDIT_REDO = 57644;
inline constexpr int ID_EDIT_SELECT_ALL = 57642;
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_PASTE = 57637;
inline constexpr int ID_EDIT_DELETE = 32772;
inline constexpr int ID_EDIT_BRING_TO_FRONT = 32771;
inline constexpr int ID_EDIT_SEND_TO_BACK = 32774;
inline constexpr int ID_EDIT_PROPERTIES = 32773; // has no handler: always disabled
inline constexpr int ID_EDIT_DUPLICATE = 32870;

// View
inline constexpr int ID_VIEW_TOOLBAR = 59392;
inline constexpr int ID_VIEW_STATUS_BAR = 59393;
inline constexpr int ID_VIEW_GRID = 32812;
inline constexpr int ID_VIEW_SNAP = 32813;
inline constexpr int ID_VIEW_PREVIEW = 32825;
inline constexpr int ID_VIEW_SVG = 32804;
inline constexpr int ID_VIEW_ZOOM_IN = 32901;
inline constexpr int ID_VIEW_ZOOM_OUT = 32902;
inline constexpr int ID_VIEW_ZOOM_ACTUAL = 32903; // 100%
inline constexpr int ID_VIEW_ZOOM_FIT = 32904;
inline constexpr int ID_VIEW_ZOOM_SELECTION = 32905;

// Shape
inline constexpr int ID_SHAPE_LINE_COLOUR = 32792;
inline constexpr int ID_SHAPE_FILL_COLOUR = 32787;
inline constexpr int ID_SHAPE_FONT = 32788;
inline constexpr int ID_SHAPE_PROPERTIES = 32793;
inline constexpr int ID_SHAPE_ANIMATIONS = 32824;

// Format: align, same size, group
inline constexpr int ID_ALIGN_LEFT = 32777;
inline constexpr int ID_ALIGN_RIGHT = 32778;
inline constexpr int ID_ALIGN_VERTICAL_CENTRE = 32780;
inline constexpr int ID_ALIGN_TOP = 32779;
inline constexpr int ID_ALIGN_BOTTOM = 32775;
inline constexpr int ID_ALIGN_HORIZONTAL_CENTRE = 32776;
inline constexpr int ID_SIZE_HEIGHT = 32781;
inline constexpr int ID_SIZE_WIDTH = 32782;
inline constexpr int ID_FORMAT_GROUP = 32829;
inline constexpr int ID_FORMAT_UNGROUP = 32871;
inline constexpr int ID_ALIGN_DISTRIBUTE_HORIZONTALLY = 32872;
inline constexpr int ID_ALIGN_DISTRIBUTE_VERTICALLY = 32873;

// Text
inline constexpr int ID_TEXT_EDIT = 32844;
inline constexpr int ID_TEXT_BOLD = 32794;
inline constexpr int ID_TEXT_UNDERLINE = 32797;
inline constexpr int ID_TEXT_ITALIC = 32796;
inline constexpr int ID_TEXT_JUSTIFY_LEFT = 32790;
inline constexpr int ID_TEXT_JUSTIFY_CENTRE = 32789;
inline constexpr int ID_TEXT_JUSTIFY_RIGHT = 32791;
inline constexpr int ID_TEXT_ALIGN_TOP = 32786;
inline constexpr int ID_TEXT_ALIGN_MIDDLE = 32785;
inline constexpr int ID_TEXT_ALIGN_BOTTOM = 32853;

// Tools (the tool code each selects is in the command table)
inline constexpr int ID_TOOL_POINTER = 32809;
inline constexpr int ID_TOOL_LINE = 32808;
inline constexpr int ID_TOOL_RECT = 32800;
inline constexpr int ID_TOOL_ELLIPSE = 32801;
inline constexpr int ID_TOOL_POLYGON = 32836;
inline constexpr int ID_TOOL_CURVE = 32839;
inline constexpr int ID_TOOL_CHORD = 32838;
inline constexpr int ID_TOOL_TEXT = 32811;
inline constexpr int ID_TOOL_CONNECTOR = 32827;
inline constexpr int ID_TOOL_ACTOR = 32822;
inline constexpr int ID_TOOL_DOCUMENT = 32817;
inline constexpr int ID_TOOL_HARDDISK = 32818;
inline constexpr int ID_TOOL_STORAGE = 32819;
inline constexpr int ID_TOOL_TERMINATOR = 32799;

// Window
inline constexpr int ID_WINDOW_NEW = 57648;
inline constexpr int ID_WINDOW_ARRANGE = 57649;
inline constexpr int ID_WINDOW_CASCADE = 57650;
inline constexpr int ID_WINDOW_TILE_HORZ = 57651;
inline constexpr int ID_NEXT_PANE = 57680;
inline constexpr int ID_PREV_PANE = 57681;

// Help
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_HELP_FINDER = 57667; // Help Topics
inline constexpr int ID_CONTEXT_HELP = 57669;
inline constexpr int ID_HELP = 57670;
inline constexpr int ID_DEFAULT_HELP = 57671;

// The formatting toolbar's first button: a blank spacer, never enabled.
inline constexpr int ID_BLANK_BUTTON = 65535;

// Status-bar panes (their strings are in the string table).
inline constexpr int ID_SEPARATOR = 0;
inline constexpr int ID_INDICATOR_CAPS = 59137;
inline constexpr int ID_INDICATOR_NUM = 59138;
inline constexpr int ID_INDICATOR_SCRL = 59139;
inline constexpr int ID_INDICATOR_SPARE = 59142; // pane 1: sized to "0,0", left blank

// Strings that are not command prompts.
inline constexpr int IDS_APP_TITLE = 57344;   // "DraVik": settings and message-box caption
inline constexpr int IDS_IDLE_MESSAGE = 57345; // pane 0 when no prompt shows
inline constexpr int IDR_MAINFRAME = 128;     // main frame: menu, toolbar, accelerators, title
inline constexpr int IDR_DRAVIKTYPE = 129;    // document windows: menu, document template string
inline constexpr int IDR_FORMATBAR = 131;     // the formatting toolbar
inline constexpr int IDR_CONTEXT_TEXT = 141;  // context menu: the Text pop-up
inline constexpr int IDR_CONTEXT_FORMAT = 142; // context menu: the Align and Size pop-ups
inline constexpr int IDC_CONNECTOR_CURSOR = 147;
