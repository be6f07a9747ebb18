// Command ids of the menus, tool bars and accelerators, as a resource header
// lists them. The numbers are those the menu file and the macro files use.
#pragma once

#include "platform/types.h"

// The truss preferences and the design program's input tool, which the
// preference sheet and the house guide hand over to.
enum : UINT {
  ID_TRUSS_PREFS = 32855,
  ID_INPUT_TOOL = 33114,
};

// Truss placement: the four commands that place single trusses, each with its
// own list of types (roof trusses, floor trusses, infill, wall panels).
enum : UINT {
  ID_PLACE_ROOF_TRUSS = 32793,
  ID_PLACE_INFILL = 33027,
  ID_PLACE_FLOOR_TRUSS = 33346,
  ID_PLACE_WALL_PANEL = 33368,
};

// Command engine: the steps the inputs post, coordinate modes, the selection
// commands and the commands the main frame routes to the engine.
enum : UINT {
  // Steps of the current command.
  ID_CMD_NEXT_STEP = 32813,
  ID_CMD_RETURN = 32802,
  ID_CMD_ESCAPE = 32799,
  ID_CMD_STEP_BACK = 32801,
  ID_CMD_TOGGLE = 32800,
  ID_CMD_FUNCTION = 32981,
  // Back to the selection command.
  ID_CMD_CANCEL = 32814,
  // Back to the selection command, then the roof areas looked up again.
  ID_CMD_CANCEL_ROOF_AREAS = 33231,
  // Coordinate entry modes 0 (absolute), 1 (relative) and 2 (polar).
  ID_COORD_ABSOLUTE = 32778,
  ID_COORD_RELATIVE = 32780,
  ID_COORD_POLAR = 32779,
  // The selection commands.
  ID_CMD_SELECT = 32771,
  ID_CMD_SELECT_AREA = 32840,
  ID_SELECT_ALL = 32884,
  ID_SELECT_ALL_TRUSSES = 33019,
  // Undo and redo, which ask the current command.
  ID_EDIT_UNDO = 32834,
  ID_EDIT_REDO = 32835,
  // The roof-surface colour mode (common setting 208): off, on, switched.
  ID_SURFACE_MODE_OFF = 893,
  ID_SURFACE_MODE_ON = 33303,
  ID_SURFACE_MODE_SWITCH = 3095,
  // The building-command range; an id whose command is not there yet is offered greyed.
  ID_BUILD_FIRST = 33126,
  ID_BUILD_LAST = 33226,
  // Building tools of the range (CRCmdLayoutGrid, CRCmdModuleLine, CRCmdRoofSection,
  // CRCmdPolygon, CRCmdLoadArea).
  ID_BUILD_LAYOUT_GRID = 33128,
  ID_BUILD_MODULE_LINE = 33131,
  ID_BUILD_ROOF_SECTION = 33133,
  ID_BUILD_POLYGON = 33135,
  ID_BUILD_LOAD_AREA = 33136,
  // The hoist-load command (CRCmdHoistLoad).
  ID_BUILD_HOIST_LOAD = 33132,
  // The truss-plane command, whose cancel shows a trace box under test flag 40.
  ID_CMD_TRUSS_PLANE = 32839,
  // Commands that take the first selected object of a single-object selection.
  ID_TC_ANT = 32845,
  ID_TC_AREA = 32846,
  ID_TC_DIST = 32847,
  // The truss toggle, checked in the context menu when its one truss is toggled.
  ID_TRUSS_TOGGLE = 33376,
};

// Commands on the selection that the context menus offer, by what they do.
enum : UINT {
  // Editing the selection.
  ID_EDIT_DELETE = 32773,
  ID_EDIT_MOVE = 32774,
  ID_EDIT_ROTATE = 32775,
  ID_EDIT_COPY = 32776,
  ID_EDIT_STRETCH = 32878,
  ID_EDIT_MEASURE_POINTS = 32885,
  ID_EDIT_MOVE_ANGLED = 32898,
  ID_EDIT_CUT = 32899,
  ID_EDIT_PASTE = 32900,
  ID_EDIT_MOVE_WALL_ANGLED = 33001,
  ID_EDIT_Z_LEVEL = 33236,
  ID_EDIT_SCALE = 33297,
  ID_PROPERTIES = 32816,
  ID_CHANGE_LAYER = 32986,
  ID_LAYERS = 32983,
  ID_PRINT_COLOUR = 33305,
  ID_JOIN = 32990,
  ID_SPLIT_CIRCLE = 32939,
  ID_GROUP = 3062,
  ID_UNGROUP = 3063,
  ID_IMAGE_RECT_PICTURE = 981,
  ID_DRAW_TO_FRONT = 33088,
  ID_DRAW_TO_BACK = 33089,
  ID_MOVE_TO_BACKGROUND = 33379,
  ID_TEST_FLAGS = 32796,
  ID_TRACE_SELECTION = 32877,
  ID_CMD_MLINE = 32784,

  // Walls, roof surfaces and roof sections.
  ID_EXTEND_WALLS = 33013,
  ID_WALL_PANEL_TRUSSES = 33359,
  ID_SPLIT_INTO_MANUAL_PLANES = 32896,
  ID_MATCH_HEIGHT = 32997,
  ID_CHANGE_PITCH = 33006,
  ID_EQUAL_CANTILEVER = 33046,
  ID_OVERHANG = 33259,
  ID_GENERATE_SECTION = 33309,

  // Trusses.
  ID_FIT_TRUSSES_TO_ROOF = 32881,
  ID_TURN_TRUSSES = 32888,
  ID_TRUSS_RUN = 32893,
  ID_WRITE_EXCHANGE_FILES = 33003,
  ID_DELETE_INFILL_SECTIONS = 33018,
  ID_REMOVE_INFILL_TRUSSES = 33021,
  ID_REMOVE_INFILL_SECTIONS = 33022,
  ID_PARTNER_TRUSSES_CREATE = 33015,
  ID_PARTNER_TRUSSES_REMOVE = 33016,
  ID_UNIQUE_MARKS = 33020,
  ID_MARKS_DOWN = 33048,
  ID_MARKS_UP = 33049,
  ID_MANUAL_CUT = 33123,
  ID_CLEAR_MANUAL_CUTS = 33124,
  ID_CLEAR_LOAD_TRANSFERS = 33228,
  ID_TOGGLE_CHORD_OFFSET = 33283,
  ID_INTER_BEAMS = 33299,
  ID_WIND_BRACING = 33301,
  ID_EVEN_SPACING = 33307,
  ID_EDIT_TRUSS_LABEL = 33334,
  ID_NOGGINS = 33348,
  ID_PRINT_TRUSS_DRAWINGS = 3107,
  ID_SEND_BRACED_TRUSSES = 3016,

  // Cassettes and load areas.
  ID_CREATE_CASSETTE = 33373,
  ID_EXTEND_CASSETTE = 33381,
  ID_PRINT_CASSETTES = 33382,
  ID_EXPORT_CASSETTES_DXF = 33383,
  ID_LOAD_AREA_EXCLUDE = 33389,
  ID_LOAD_AREA_CLEAR_EXCLUDED = 33390,

  // The design program (the truss submenu).
  ID_SEND_TRUSS = 32861,
  ID_SEND_SELECTED_TRUSS = 32862,
  ID_DELETE_DESIGN_RESULTS = 32863,
  ID_DESIGN_REQUEST = 32864,
  ID_COPY_DESIGN = 32865,
  ID_PASTE_DESIGN = 33281,
  ID_SEND_NAMES = 32886,
  ID_SEND_DESIGNED_TRUSSES = 32892,
  ID_AUTO_NEW_JOB = 32989,
  ID_COPY_PLATE = 32992,
  ID_PRINT_TRUSSES = 33060,
  // The truss printout with the mail's "print first" values, posted by the
  // mail command (in no menu).
  ID_PRINT_TRUSSES_PRESET = 1000,
  ID_AUTO_DESIGN_JOB = 33074,
  ID_SEND_MARKS_IN_SCOPE = 33306,
  ID_SEND_STATUS_NAMES = 33392,
  ID_COPY_THING = 33393,

  // Background objects, layers and time cases (the whitespace menu).
  ID_SELECT_BACKGROUND = 33353,
  ID_DELETE_BACKGROUND = 33354,
  ID_TOGGLE_BACKGROUND = 33355,
  ID_TAKE_OVER_BACKGROUND = 33378,
  ID_LAYER_DIALOG_PAGE_1 = 33360,
  ID_TIME_CASE_NEXT = 33356,
  ID_TIME_CASE_PREVIOUS = 33357,
  ID_TIME_CASE_NONE = 33369,
  ID_TIME_CASE_LAST = 33370,
};

// The per-kind items of the context menus, which choose the class of objects a
// command acts on.
enum : UINT {
  // "All kinds" of a per-kind submenu.
  ID_KIND_ALL = 32817,
  // 33311 + i chooses class code 1 + i (i = 0 .. 19).
  ID_KIND_FIRST = 33311,
  ID_KIND_LAST = 33330,
  ID_KIND_GROUP_OBJECT = 33385,
  ID_KIND_POLYGON = 33387,
  ID_KIND_LOAD_AREA = 33388,
  ID_KIND_3D_OBJECT = 33391,
};

// Controls and the tool-bar resource of the command bar.
enum : UINT {
  IDC_ENTRY_BAR = 3,
  IDC_ENTRY_FIELD = 1,
  IDC_ENTRY_COMBO = 10,
  IDC_ENTRY_EDIT = 11,
  // The combo box's notification "selection changed".
  CBN_SELCHANGE = 1,
  IDR_ENTRY_BAR_BUTTONS = 296,
};

enum : UINT {
  ID_FILE_NEW = 57600,
  ID_FILE_OPEN = 57601,
  ID_FILE_CLOSE = 57602,
  ID_FILE_MRU_FILE1 = 57616,
  ID_APP_ABOUT = 57664,
  ID_APP_EXIT = 57665,
  ID_CLOSE_ALL = 3015,
  // The plan of the active project window written as a DXF file.
  ID_EXPORT_DXF = 32838,
  ID_QUICK_REF = 3118,
  ID_WINDOW_CASCADE = 57650,
  ID_WINDOW_TILE = 57651,

  // Plan view and its window.
  ID_TOGGLE_SCROLL_MODE = 32786,
  ID_ZOOM_EXTENTS = 32787,
  ID_ZOOM_PREVIOUS = 32788,
  ID_DISPLAY_SETTINGS = 32874,
  ID_DISPLAY_SETTINGS_FRAME = 32875,
  ID_ZOOM_OUT_HALF = 32901,
  ID_LAYER_CHOSEN = 32950,
  ID_TOGGLE_LIST = 32951,
  ID_REFRESH_VIEW = 33007,
  ID_REFRESH_DRAWING = 32987,
  ID_STYLE_0 = 33023,
  ID_STYLE_1 = 33024,
  ID_STYLE_2 = 33025,

  // Snap toggles: one bit of the document's snap mode each.
  ID_SNAP_INTERSECTIONS = 32809,
  ID_SNAP_END_POINTS = 32810,
  ID_SNAP_MIDPOINTS = 32811,
  ID_SNAP_ORTHOGONAL = 32897,

  // Display toggles: one display item of the view each (display_items.h).
  ID_SHOW_SUPPORT_MARKS = 3077,
  ID_SHOW_DIMENSION_LINES = 32803,
  ID_SHOW_HELP_GEOMETRY = 32804,
  ID_SHOW_TRUSSES = 32805,
  ID_SHOW_ROOF_SURFACES = 32806,
  ID_SHOW_WALLS = 32807,
  ID_SHOW_TRUSS_MARKS = 32808,
  ID_SHOW_TRUSS_CENTRE = 32880,
  ID_SHOW_ROOF_PLANES = 32935,
  ID_SHOW_3D_WALL_STYLE_A = 32961,
  ID_SHOW_3D_WALL_STYLE_B = 32962,
  ID_SHOW_3D_ROOF_STYLE_A = 32963,
  ID_SHOW_3D_ROOF_STYLE_B = 32964,
  ID_SHOW_3D_TRUSS_STYLE_A = 32965,
  ID_SHOW_3D_TRUSS_STYLE_B = 32966,
  ID_SHOW_WALL_OUTSIDE = 32967,
  ID_SHOW_ALL_LAYERS = 32982,
  ID_SHOW_WALL_REFERENCE = 33004,
  ID_SHOW_BRACING_ALL_TYPES = 33031,
  ID_SHOW_BRACING = 33032,
  ID_SHOW_3D_WALL_STYLE_C = 33037,
  ID_SHOW_TRUSS_DIRECTION = 33229,
  ID_SHOW_TRUSS_STANDARD = 33365,
  ID_SHOW_TRUSS_OUTLINES = 33366,
  ID_SHOW_3D_ROOF_STYLE_C = 33374,

  // Bars.
  ID_BAR_SECOND = 32930,
  ID_BAR_LAYERS = 32984,
  // Show/hide commands of bars the bar list does not hold yet.
  ID_BAR_TOGGLE_1 = 32940,
  ID_BAR_TOGGLE_2 = 32993,
  ID_BAR_TOGGLE_3 = 33026,
  ID_BAR_TOGGLE_4 = 33029,
  ID_BAR_TOGGLE_5 = 33034,
  ID_BAR_TOGGLE_6 = 33035,
  ID_BAR_TOGGLE_7 = 33036,
  ID_BAR_TOGGLE_8 = 33235,
  ID_BAR_TOGGLE_9 = 33284,
  ID_BAR_TOGGLE_10 = 33302,
  ID_BAR_TOGGLE_11 = 33332,
  ID_BAR_TOGGLE_12 = 33350,
  ID_BAR_TOGGLE_13 = 33364,
  ID_BAR_TOGGLE_14 = 33386,
  // The main tool bar's show/hide command, which is also the bar's control id.
  ID_VIEW_TOOLBAR = 59392,
  ID_RESET_BARS = 33230,

  // Tables the text dialog inserts (its "Insert table" menu).
  ID_TABLE_MEMBER_STOCK = 614,
  ID_TABLE_MEMBER_STOCK_LENGTHS = 615,
  ID_TABLE_TRUSS_SCHEDULE = 616,
  ID_TABLE_TRUSS_SCHEDULE_SIZES = 980,
  ID_TABLE_JOISTS_LENGTH = 3028,
  ID_TABLE_JOISTS = 3029,
  ID_TABLE_PROFILED_JOISTS_LENGTH = 3030,
  ID_TABLE_PROFILED_JOISTS = 3031,
  ID_TABLE_PIECES = 32941,
  // In the plan windows' menus the same number opens the separate pieces' dialog.
  ID_SEPARATE_PIECES = ID_TABLE_PIECES,
  ID_TABLE_PLATES = 33115,
  ID_TABLE_QUOTATION_ROOFS = 33116,
  ID_TABLE_METAL_WORK = 33117,
  ID_TABLE_SCABS = 33252,
  ID_TABLE_METAL_WORK_SHORT = 33300,
  ID_TABLE_CASSETTES = 33384,
};

// The 3-D window: its opening command, camera, standard views, picture
// output, bookmarks and animations.
enum : UINT {
  ID_SHOW_3D_VIEW = 32952,
  ID_3D_COLOUR_DEPTH_INFO = 32956,
  ID_3D_PREFERENCES = 32872,
  ID_3D_VIEW_FRONT = 32957,
  ID_3D_VIEW_BACK = 32958,
  ID_3D_VIEW_LEFT = 32959,
  ID_3D_VIEW_RIGHT = 32960,
  ID_3D_VIEW_TOP = 32972,
  ID_3D_PROJECTION = 32971,
  ID_3D_ELEVATION = 32973,
  ID_3D_EXPORT_BITMAP = 32969,
  ID_3D_COPY_BITMAP = 32970,
  ID_FILE_PRINT = 57607,
  ID_FILE_PRINT_DIRECT = 57608,
  // Print preview, and the preview's commands.
  ID_FILE_PRINT_PREVIEW = 57609,
  ID_PREVIEW_CLOSE = 58112,
  ID_PREVIEW_NEXT = 58113,
  ID_PREVIEW_PREV = 58114,
  ID_PREVIEW_PRINT = 58115,
  ID_PREVIEW_ZOOM_IN = 58116,
  ID_PREVIEW_ZOOM_OUT = 58117,
  ID_PREVIEW_PAGES = 58118,
  ID_PREVIEW_MOVE = 32873,
  ID_PREVIEW_RESET_OFFSET = 32895,
  // The preview's page details: new plan and 3-D details, every detail
  // deleted, 3-D details shown as pictures; and a detail's context menu.
  ID_PREVIEW_NEW_DETAIL = 32946,
  ID_PREVIEW_NEW_3D_DETAIL = 33121,
  ID_PREVIEW_DELETE_DETAILS = 33125,
  ID_PREVIEW_3D_DETAIL_PICTURES = 33282,
  ID_PREVIEW_PRINTER_SETUP = 32949,
  ID_DETAIL_DELETE = 32947,
  ID_DETAIL_SCALE = 32948,
  ID_DETAIL_DISPLAY_SETTINGS = 33122,
  ID_DETAIL_FOLLOW_VIEW = 33232,
  ID_3D_GEOMETRY_FILE = 33253,
  ID_3D_LIGHTS = 33255,
  ID_3D_RELOAD_TEXTURES = 33258,
  ID_3D_RELOAD_NAMED_TEXTURES = 32996,
  ID_3D_ADD_BOOKMARK = 32979,
  ID_3D_EDIT_BOOKMARKS = 33063,
  ID_3D_NEXT_BOOKMARK = 3086,
  ID_3D_PREVIOUS_BOOKMARK = 3087,
  ID_3D_BOOKMARK_FIRST = 33064,
  ID_3D_BOOKMARK_LAST = 33073,
  ID_3D_PLAY_BOOKMARKS = 33082,
  ID_3D_ANIMATION_STEP = 33254,
  ID_3D_DAY_ANIMATION = 33256,
  ID_3D_SUN_STEP = 33257,
  // The 3-D window's roof shift one step up and down (common real setting 29).
  ID_3D_ROOF_SHIFT_UP = 33040,
  ID_3D_ROOF_SHIFT_DOWN = 33041,
  // How the 3-D window draws trusses: display item 37 becomes 0, 1 or 2.
  ID_3D_TRUSS_DRAWING_0 = 33042,
  ID_3D_TRUSS_DRAWING_1 = 33043,
  ID_3D_TRUSS_DRAWING_2 = 33044,
  // The hovered truss is highlighted once the cursor rests (option flag 9).
  ID_3D_HOVER_REST = 33380,
};

// Building commands that the 3-D window greys besides their own library.
enum : UINT {
  ID_CMD_ROOF = 32841,
  ID_CMD_SURFACE = 32849,
  ID_CMD_MANUAL_ROOF = 32859,
  ID_BUILD_TRUSSES_FROM_POLYGON = 33134,
};

// The main frame's save commands and the commands on the selection.
enum : UINT {
  ID_FILE_SAVE = 57603,
  ID_FILE_SAVE_AS = 57604,
  // The Delete key: every class, then delete.
  ID_DELETE_KEY = 32854,
};

// Exports of the project windows.
enum : UINT {
  // The export dialog: the format follows the chosen file's extension.
  ID_EXPORT_CHOOSE = 33055,
  // The plan as DXF into the project folder, named after the project.
  ID_EXPORT_DXF_QUICK = 3091,
  // The 3-D scene's polygons (".vge") into the project folder, named after the project.
  ID_EXPORT_VGE_QUICK = 3089,
  // A viewer package at the folder and name the program INI's [Viewer] gives.
  ID_EXPORT_VIEWER_PACKAGE = 3092,
};

// The main frame's project services: the project search, archiving and
// restoring project folders, the login of a user, mailing the project.
enum : UINT {
  ID_SEARCH_PROJECT = 3085,
  ID_ARCHIVE_PROJECTS = 33237,
  ID_RESTORE_PROJECTS = 33238,
  ID_USER_LOGIN = 33239,
  ID_MAIL_PROJECT = 994,
  // The project's notes and the notes library (the notes page in a sheet of its own).
  ID_PROJECT_NOTES = 33395,
};

// Building commands of the plan (src/building).
enum : UINT {
  // Builds a roof from a predefined plane macro (CRCmdPlaneMacro).
  ID_CMD_PLANE_MACRO = 32837,
  // Roofs the building automatically from its outer walls (CRCmdAutoPlanes).
  ID_CMD_AUTO_PLANES = 33038,
  ID_CMD_AUTO_BRACING = 33033,
  // Places a house outline of walls from a wall macro (CRCmdMacro).
  ID_CMD_WALL_MACRO = 32790,
  // Draws walls point by point (CRCmdWall).
  ID_CMD_WALL = 32791,
  // Places a roof opening, and a floor opening (CRCmdOpening).
  ID_CMD_OPENING = 33039,
  ID_CMD_FLOOR_OPENING = 33347,
  // Gives the picked trusses the reference truss's mark (CRCmdCollect).
  ID_CMD_COLLECT = 32850,
  // Gives the picked trusses a new mark of their own (CRCmdUnique).
  ID_CMD_NEW_MARK = 32851,
  // Renumbers marks in the order they are picked (CRCmdLittOrder).
  ID_CMD_MARK_ORDER = 33047,
};

// Truss marks (src/marks, installed by the program's root).
enum : UINT {
  // Finds trusses identical to the trusses of other marks and, group by
  // group as the user confirms, gives them those marks.
  ID_FIND_IDENTICAL_TRUSSES = 33058,
  // Writes the exchange files of the selected trusses' marks and sends them
  // to the design program.
  ID_SEND_SELECTED_MARKS = 32968,
};

// The main frame's window, project and maintenance commands, and the print
// and quotation entries that open the printouts' dialogs (app/mainfrm_window.cpp).
enum : UINT {
  ID_WINDOW_NEW = 57648,
  ID_WINDOW_TILE_VERT = 57652,
  // The plan and the 3-D window side by side.
  ID_WINDOW_SIDE_BY_SIDE = 32999,
  // Flips the command-entry option (numbered setting 3/30).
  ID_TOGGLE_TOOL_ENTRY_OPTION = 33113,
  // Shows or hides the project's layout grid.
  ID_TOGGLE_LAYOUT_GRID = 33234,
  // Every truss reads its design status and its design results again.
  ID_REFRESH_FROM_DESIGN_FILES = 33112,
  // The floor-mode switch (common 16-bit setting 245) = id - ID_FLOOR_MODE_BASE.
  ID_FLOOR_MODE_FIRST = 33336,
  ID_FLOOR_MODE_LAST = 33345,
  ID_FLOOR_MODE_BASE = 33337,
  // Sends the marks whose quantity changed to the design program.
  ID_SEND_CHANGED_MARKS = 33120,
  // The printouts (the truss printout is ID_PRINT_TRUSSES of model/command_ids.h).
  ID_PRINT_CUT_BILL = 32879,
  // The production lists, and those of the valley trusses, through the design program.
  ID_PRINT_PROD = 32934,
  ID_PRINT_PROD_VALLEYS = 902,
  ID_PRINT_GRID = 32994,
  ID_QUOTATION = 32887,
  ID_PRINT_WIZARD = 3050,
  // A cassette from the selection at once: no name, no dialog.
  ID_CREATE_CASSETTE_AT_ONCE = 32792,
};

// Building commands of the infill sections, the bracing and the plan snapshot.
enum : UINT {
  ID_INFILL_SECTION = 33017,
  ID_BRACING = 33028,
  ID_CAMERA = 32942,
};

// The sends of the design menu that name their trusses by mark, and the home
// page (app/mainfrm_design.cpp, app/mainfrm_window.cpp).
enum : UINT {
  // The marks of the selected trusses, or of every shown one, that have an
  // exchange file, as design names.
  ID_SEND_TRUSSES = 33260,
  // The same kind of set ordered by the size its exchange files give.
  ID_SEND_KIND_MARKS = 33308,
  // The maker's home page in the browser (also under two more ids).
  ID_HOME_PAGE = 32931,
  ID_HOME_PAGE_2 = 3060,
  ID_HOME_PAGE_3 = 3061,
  // The same set's marks with another request of the design program.
  ID_SEND_TRUSSES_917 = 917,
  // The set's marks after a mode digit: 1 and 0 for a reviewer, 2 (also from
  // the menu as 984), 2 over every shown truss (after signing again), and 3
  // for trusses just pasted, whose files are not written.
  ID_SEND_MARKS_MODE_1 = 943,
  ID_SEND_MARKS_MODE_0 = 944,
  ID_SEND_ALL_MARKS_MODE_2 = 945,
  ID_SEND_MARKS_MODE_2 = 968,
  ID_SEND_MARKS_MODE_2_MENU = 984,
  ID_SEND_PASTED_MARKS = 988,
};

// Commands that several libraries name.
enum : UINT {
  ID_NEW_PROJECT_GUIDE = 32836,  // the new-project guide (a building command)
  ID_PROGRAM_PREFS = 32856,      // the program preferences; the guide shows them as one of its steps
  ID_OPEN_ARCHIVE = 32944,       // opens a project archive; the text dialog fetches stored texts by it
  ID_BUILD_BEAM_MACRO = 33139,   // the beam macro (a truss-macro dialog mode)
  ID_BUILD_FLOOR_MACRO = 33335,  // the floor macro (a truss-macro dialog mode)
};

// Commands of more than one window.
enum : UINT {
  ID_SHOW_OBJECT_INFO = 33050,  // shows or hides the object-info pane of the plan and the 3-D view
};
