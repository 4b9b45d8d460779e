#pragma once
// Every command id of the editor's menus, accelerators and toolbars, one list
// for the whole program. The numbers are those the design files, the string
// table (command prompts share the command's id) and the settings rely on, so
// they never change; the framework's own commands keep their historical numbers
// too (57600 new ... 57665 exit), which lie far from wx's stock ids.
//
// wx takes command ids below 0x7FFF only, so the documented ids of the 0x8000
// and 0xE000 ranges are moved one to one into free ranges below it (0x6000 and
// 0x7000, clear of wx's own ids); the names below hold the moved values, which
// handlers, menus and toolbars use. Where a documented number meets a command
// (a tool's GetToolCommandId, a string-table prompt) it goes through these two.
constexpr int CommandId(int documented)
{
    return documented >= 0xE000 ? documented - 0xE000 + 0x7000
           : documented >= 0x8000 ? documented - 0x8000 + 0x6000
                                  : documented;
}
constexpr int DocumentedCommandId(int command)
{
    return command >= 0x7000 ? command - 0x7000 + 0xE000 : command >= 0x6000 ? command - 0x6000 + 0x8000 : command;
}

// Handlers attach to these ids; the menus and toolbars (res/Menus.h) name them.
enum PelmarCommand : int {
    // ---- application and framework ------------------------------------------------
    ID_FILE_NEW = CommandId(57600),
    ID_FILE_OPEN = CommandId(57601),
    ID_FILE_CLOSE = CommandId(57602),
    ID_FILE_SAVE = CommandId(57603),
    ID_FILE_SAVE_AS = CommandId(57604),
    ID_FILE_PRINT_SETUP = CommandId(57606),
    ID_FILE_PRINT = CommandId(57607),
    ID_FILE_PRINT_DIRECT = CommandId(57608),
    ID_FILE_PRINT_PREVIEW = CommandId(57609),
    ID_FILE_MRU_FILE1 = CommandId(57616),  // the recent files take 57616 ... 57621
    ID_FILE_MRU_LAST = CommandId(57621),
    ID_APP_ABOUT = CommandId(57664),
    ID_APP_EXIT = CommandId(57665),

    ID_LIBRARIES = 171,
    ID_HELP_CONTENTS = CommandId(32817),
    ID_HELP_MANUAL = CommandId(33007),
    ID_HELP_USER_GUIDE = CommandId(32942),
    ID_HELP_WEB_SITE = CommandId(32815),
    ID_HELP_MAIL = CommandId(32866),

    // ---- main frame: bars -----------------------------------------------------------
    ID_VIEW_FILE_BAR = CommandId(32810),
    ID_VIEW_MAIN_BAR = CommandId(32811),
    ID_VIEW_BLOCKS_BAR = CommandId(32812),
    ID_VIEW_DRAWING_BAR = CommandId(32813),
    ID_VIEW_BUS_BAR = CommandId(32814),
    ID_VIEW_ELEMENTS_BAR = 1284,
    ID_VIEW_POSITION_BAR = 116,
    ID_RECALC_LAYOUT = CommandId(32841),
    // A splitter strip dragged up or down, sent to the strip's parent.
    ID_SPLITTER_MOVED = CommandId(32864),

    // Window ids of the bars (they are also the ids of their toolbar resources).
    IDW_FILE_BAR = 128,
    IDW_MAIN_BAR = 131,
    IDW_DRAWING_BAR = 133,
    IDW_BUS_BAR = 134,
    IDW_BLOCKS_BAR = 135,
    IDW_ELEMENTS_BAR = 532,
    IDW_POSITION_BAR = 550,
    IDC_POSITION_TEXT = 1003,

    // ---- drawing tools ------------------------------------------------------------------
    ID_TOOL_EDIT = CommandId(32783),
    ID_TOOL_CANCEL_DRAWING = CommandId(32827),
    ID_TOOL_WIRE = CommandId(32772),
    ID_TOOL_BUS = CommandId(32777),
    ID_TOOL_LABEL = CommandId(32771),
    ID_TOOL_JUNCTION = CommandId(32773),
    ID_TOOL_POWER = CommandId(32774),
    ID_TOOL_NO_CONNECT = CommandId(32785),
    ID_TOOL_BUS_NAME = CommandId(32775),
    ID_TOOL_BUS_ENTRY_0 = CommandId(32776),
    ID_TOOL_BUS_ENTRY_1 = CommandId(32784),
    ID_TOOL_TEXT = CommandId(32778),
    ID_TOOL_ELLIPSE = CommandId(32780),
    ID_TOOL_RECTANGLE = CommandId(32781),
    ID_TOOL_ARC = CommandId(32787),
    ID_TOOL_POLYGON = CommandId(32821),
    ID_TOOL_ORIGIN = CommandId(33001),
    ID_TOOL_RULER_HORZ = CommandId(32818),
    ID_TOOL_RULER_VERT = CommandId(32819),
    ID_TOOL_ZOOM = CommandId(32788),
    ID_BLOCK_DRAG = 163,
    ID_BLOCK_MOVE = 162,
    ID_BLOCK_DUPLICATE = 166,
    ID_BLOCK_ROTATE = 168,
    ID_TOOL_SYMBOL = CommandId(32786),
    ID_TOOL_SYMBOL_PREVIEW = 1029,
    ID_TOOL_HIERARCHICAL_SYMBOL = CommandId(32869),
    ID_PIN_TOOL = CommandId(32798),

    // ---- sheet settings and dialogs -----------------------------------------------------
    ID_SHOW_GRID = CommandId(32936),
    ID_SNAP_TO_GRID = CommandId(32809),
    ID_NAME_ORDER_UP = 194,
    ID_NAME_ORDER_DOWN = 195,
    ID_NODE_ORDER_UP = 196,
    ID_NODE_ORDER_DOWN = 197,
    ID_EDIT_OPTIONS = CommandId(32824),
    ID_COLOURS = CommandId(32853),
    ID_SYMBOL_FLIP_VERTICAL = CommandId(32899),

    // ---- context commands ---------------------------------------------------------------
    ID_CONTEXT_ADD_NODE = CommandId(32836),
    ID_CONTEXT_DELETE_NODE = CommandId(32837),
    ID_CONTEXT_ARC_CONCAVE = CommandId(32828),
    ID_CONTEXT_ARC_CONVEX = CommandId(32829),
    ID_CONTEXT_LINE = CommandId(32830),
    ID_CONTEXT_VERTICAL = CommandId(32847),
    ID_CONTEXT_HORIZONTAL = CommandId(32848),
    ID_CONTEXT_REPEAT = CommandId(32863),
    ID_CONTEXT_OPEN = CommandId(32872),
    ID_CONTEXT_UPDATE_SYMBOL = CommandId(32873),
    ID_CONTEXT_FINISH_DRAWING = CommandId(32831),
    ID_DELETE = CommandId(32782),

    // ---- editing ----------------------------------------------------------------------------
    ID_COPY = 530,
    ID_PASTE = 531,
    ID_CUT = 532,
    ID_EXPORT_SELECTION = CommandId(32846),
    ID_DUPLICATE = CommandId(32843),
    ID_ROTATE_LEFT = 552,
    ID_ROTATE_RIGHT = 553,
    ID_FLIP = 554,
    ID_BRING_TO_FRONT = CommandId(32839),
    ID_SEND_TO_BACK = CommandId(32840),
    ID_SELECT_ALL = CommandId(33008),
    ID_UNDO = 169,
    ID_REDO = 160,
    ID_FIND = 510,
    ID_IMPORT = 107,
    ID_PAGE_SIZE = 106,
    ID_DRAWING_DETAILS = 109,
    ID_INSERT_PICTURE = CommandId(32865),

    // ---- sheets of a design -------------------------------------------------------------
    ID_INSERT_SHEET = CommandId(32859),
    ID_DELETE_SHEET = CommandId(32860),
    ID_RENAME_SHEET = CommandId(32861),
    ID_NEW_HIERARCHICAL_SHEET = CommandId(32867),

    // ---- zoom and pictures ------------------------------------------------------------
    ID_ZOOM_IN = CommandId(32789),
    ID_ZOOM_OUT = CommandId(32790),
    ID_ZOOM_100 = CommandId(32934),
    ID_EXPORT_PICTURE = CommandId(32850),

    // ---- checks, numbering, outputs and analyses ----------------------------------------
    ID_CHECK_DESIGN = 184,
    ID_REANNOTATE = 181,
    ID_NUMBER_ELEMENTS = CommandId(32931),
    ID_PARTS_LIST = 180,
    ID_PCB_NETLIST = 183,
    ID_SPICE_DECK = CommandId(32845),
    ID_ANALYSIS_TRAN = CommandId(32905),
    ID_ANALYSIS_AC = CommandId(32917),
    ID_ANALYSIS_OP = CommandId(32921),
    ID_ANALYSIS_DC = CommandId(32922),
    ID_ANALYSIS_KNI = CommandId(32927),
    ID_ANALYSIS_DFT = CommandId(32925),
    ID_ANALYSIS_FFT = CommandId(32926),
    ID_ANALYSIS_HIL = CommandId(32941),
    ID_ANALYSIS_OPTIONS = CommandId(32913),

    // ---- library windows ------------------------------------------------------------------
    ID_LIBRARY_NEW_ELEMENT = CommandId(32797),
    ID_LIBRARY_EDIT_ELEMENT = CommandId(32796),
    ID_LIBRARY_DELETE_ELEMENT = CommandId(32791),
    ID_LIBRARY_ELEMENT_PROPERTIES = CommandId(32855),
    ID_LIBRARY_DUPLICATE_ELEMENT = CommandId(32854),
    ID_LIBRARY_EXPORT_ELEMENT = CommandId(32858),
    ID_LIBRARY_EXPORT_ALL = CommandId(32856),
    ID_LIBRARY_IMPORT = CommandId(32857),
    // "Копировать в...": the popup of the open libraries (documented as the
    // placeholder 65535, which wx cannot take), whose items copy into the
    // open library at the position id - ID_LIBRARY_COPY_TO_FIRST.
    ID_LIBRARY_COPY_TO_MENU = 599,
    ID_LIBRARY_COPY_TO_FIRST = 600,
    ID_LIBRARY_COPY_TO_LAST = 700,

    // ---- the "Окно" menu ------------------------------------------------------------------
    // One item for each open window, in the order of the tabs.
    ID_WINDOW_FIRST = 701,
    ID_WINDOW_LAST = 799,

    // ---- symbol-editor windows (the tabs' menu) ---------------------------------------------
    ID_PARTS_IN_PACKAGE = CommandId(32862),
    ID_SHARED_DRAWING = CommandId(32876),
    ID_DRAWING_PER_PART = CommandId(32877),
};

// What the pin tool reports as its command (a tool's GetToolCommandId): a
// number no command carries, so that no toolbar button shows the pin tool as
// current; the pin tool's button follows the kind of the sheet's tool instead.
inline constexpr int kPinToolReportedId = 170;
