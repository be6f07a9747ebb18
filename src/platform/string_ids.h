// Ids of the string catalogue (data/ZuzUdezuv_SA.lang) by meaning: messages,
// labels, file filters and the INI names that come from the catalogue. The
// numbers are the catalogue's.
#pragma once

#include "platform/types.h"

// The command engine, roof, walls and annotation.
enum : UINT {
  // Prompts and status texts of the command engine.
  IDS_PROMPT_SELECT = 62232,  // the selection command's prompt
  // A command step ended by an error the program did not expect ("%s": what
  // went wrong): its change taken back, or (the second) left as it was.
  IDS_COMMAND_FAULT_UNDONE = 65475,
  IDS_COMMAND_FAULT_KEPT = 65476,
  // Why what needs the truss property sheet is greyed: it is not there yet.
  IDS_TRUSS_SHEET_LATER = 65457,
  IDS_SELECT_QUERY_TIP = 64353,     // tip of the selection command's function button
  IDS_INSERT_POINT_FORMAT = 62882,  // status-bar pane 2: the insertion point
  IDS_VARIABLE_TEXT_FIRST = 64254,  // the variable texts of the insert menu, numbered from here

  // DXF layer names of the wall parts and of dimension texts.
  IDS_DXF_WALL_OUTLINE = 62593,
  IDS_DXF_WALL_LAYERS = 62594,
  IDS_DXF_WALL_AXIS = 62595,
  IDS_DXF_DIMENSION_TEXTS = 65144,

  // A wall type's profile text, and the stored-text file's section and key names.
  IDS_WALL_PROFILE_FORMAT = 62278,
  IDS_TEXT_STORE_INDEX_KEY = 64157,      // "Text%d": the index keys
  IDS_TEXT_STORE_INDEX_SECTION = 64160,  // "Index"
  IDS_TEXT_STORE_TEXT_KEY = 64161,       // "Text"
};

enum : UINT {
  // INI sections and numbered keys.
  IDS_INI_REOPEN_SECTION = 63119,    // "Reopen": the projects open at exit
  IDS_INI_REOPEN_KEY = 63120,        // "File%d"
  IDS_INI_AUTOSAVE_SECTION = 63121,  // "Autosave": the temporary saves
  IDS_INI_AUTOSAVE_KEY = 63122,      // "File%d"

  // The save-in version of new saves: its INI section, and the start's question.
  IDS_INI_SAVE_VERSION_SECTION = 62670,  // "SaveVersion"
  IDS_STORED_SETTING_DAMAGED = 60502,    // "%s", "%s", "%s": a stored value read as its default
  IDS_ASK_KEEP_SAVE_VERSION = 65127,     // keep saving projects for an older version?

  // File names and filters.
  IDS_FILTER_PROJECTS = 62420,   // "Project files|*.vgp"
  IDS_FILTER_TEMPLATES = 62425,  // "Template files|*.vgt"
  IDS_BACKUP_EXTENSION = 62430,  // "bak"

  // Messages and questions.
  IDS_ASK_REPLACE_FILE = 62508,    // "The file %s already exists. Do you want to replace it?"
  IDS_SAVING_SAFETY_COPY = 62436,  // status bar while the temporary save is written
  IDS_ZIP_FOLDER_FAILED = 64614,   // "The project folder could not be packed into a zip archive."

  // Labels and names.
  IDS_LABEL_OVERHANG = 59020,  // "Overhang:"
  IDS_LABEL_ADDITION = 59021,  // "Addition:"
  IDS_UNTREATED = 64292,       // the timber-treatment name of untreated timber
  IDS_FIRM_CODE = 65140,       // the firm's two-letter code
};

enum : UINT {
  // The first line of the stored files: kind, file version and the program that wrote it.
  IDS_PROJECT_HEADER = 62433,   // "Tegvald project, file version %d, written by %s"
  IDS_TEMPLATE_HEADER = 62435,  // "Tegvald template, file version %d, written by %s"
  IDS_PACKAGE_HEADER = 62030,   // "Tegvald viewer package, file version %d, written by %s"
  IDS_VERSION_NAME = 64802,     // "Project of version %s"
  IDS_NUMBER_RANGE = 59001,     // "Enter a whole number from %d to %d."

  // Program INI names shared by the settings and the common settings' upgrade.
  IDS_INI_VIEW_SECTION = 62503,         // "View"
  IDS_INI_SHOW_TRUSS_INFO_KEY = 64237,  // "ShowTrussInfo"
  IDS_AUTO_SCALE_DEFAULT = 64701,       // "10,20,50,100,200": the scales offered at first
  IDS_YES = 62213,                      // "Yes"
  IDS_NO = 62212,                       // "No"

  // The warnings a user may switch off, which the common settings switch on again.
  IDS_WARN_PLACEMENT_SWITCHED_OFF = 62116,
  IDS_WARN_CHAMFER_TRUSS = 62115,
  IDS_WARN_CHAMFER_AFTER_DESIGN = 62112,
  IDS_WARN_LOAD_TRANSFER_CYCLE = 62020,
};

// Default type names of the truss formats, per group.
enum : UINT {
  IDS_FORMAT_COMMON_TRUSS = 62461,            // "Common truss"
  IDS_FORMAT_ATTIC_TRUSS = 62462,             // "Attic truss"
  IDS_FORMAT_SPANDREL_TRUSS = 63098,          // "Spandrel truss"
  IDS_FORMAT_SCISSOR_TRUSS = 62464,           // "Scissor truss"
  IDS_FORMAT_STUB_TRUSS = 62974,              // "Stub truss"
  IDS_FORMAT_ROOM_IN_ROOF_TRUSS = 64380,      // "Room-in-roof truss"
  IDS_FORMAT_RAISED_TIE_TRUSS = 64816,        // "Raised-tie truss"
  IDS_FORMAT_MONO_TRUSS = 62104,              // "Mono truss"
  IDS_FORMAT_SCISSOR_ATTIC_TRUSS = 62103,     // "Scissor attic truss"
  IDS_FORMAT_PURLIN = 63100,                  // "Purlin"
  IDS_FORMAT_BEAM = 62459,                    // "Beam"
  IDS_FORMAT_TILTED_BEAM = 64910,             // "Tilted beam"
  IDS_FORMAT_MAIN_BEAM = 62782,               // "Main beam"
  IDS_FORMAT_PLATE_BEAM = 62973,              // "Plate beam"
  IDS_FORMAT_WIND_BRACE = 65187,              // "Wind brace"
  IDS_FORMAT_WIND_BRACE_LYING = 61979,        // "Wind brace, lying"
  IDS_FORMAT_WIND_BRACE_STANDING = 61978,     // "Wind brace, standing"
  IDS_FORMAT_INFILL_RAFTER = 64294,           // "Infill rafter"
  IDS_FORMAT_INFILL_JACK = 64295,             // "Infill jack"
  IDS_FORMAT_INFILL_CEILING_JOIST = 64297,    // "Infill ceiling joist"
  IDS_FORMAT_INFILL_POST = 64319,             // "Infill post"
  IDS_FORMAT_INFILL_VALLEY_JACK = 64386,      // "Infill valley jack"
  IDS_FORMAT_INFILL_HIP_JACK = 62037,         // "Infill hip jack"
  IDS_FORMAT_INFILL_PURLIN = 64449,           // "Infill purlin"
  IDS_FORMAT_INFILL_STRUT = 64450,            // "Infill strut"
  IDS_FORMAT_INFILL_TRIMMER = 64470,          // "Infill trimmer"
  IDS_FORMAT_INFILL_COLLAR = 64506,           // "Infill collar"
  IDS_FORMAT_INFILL_HEADER = 64535,           // "Infill header"
  IDS_FORMAT_INFILL_SOLE_PLATE = 64654,       // "Infill sole plate"
  IDS_FORMAT_INFILL_WALL_PLATE = 64655,       // "Infill wall plate"
  IDS_FORMAT_INFILL_EDGE_RAFTER = 64817,      // "Infill edge rafter"
  IDS_FORMAT_INFILL_EDGE_JOIST = 64818,       // "Infill edge joist"
  IDS_FORMAT_INFILL_FLOOR_JOIST = 65415,      // "Infill floor joist"
  IDS_FORMAT_INFILL_FLOOR_HEADER = 65416,     // "Infill floor header"
  IDS_FORMAT_INFILL_FLOOR_TRIMMER = 65417,    // "Infill floor trimmer"
  IDS_FORMAT_INFILL_RIDGE_BOARD = 62039,      // "Infill ridge board"
  IDS_FORMAT_GABLE_LADDER = 65189,            // "Gable ladder"
  IDS_FORMAT_GABLE_TRUSS = 65190,             // "Gable truss"
  IDS_FORMAT_GABLE_TRUSS_SECOND = 65289,      // "Gable truss, second"
  IDS_FORMAT_METAL_WEB_JOIST = 65191,         // "Metal-web joist"
  IDS_FORMAT_METAL_WEB_GIRDER_JOIST = 65182,  // "Metal-web girder joist"
  IDS_FORMAT_WALL_PANEL = 65192,              // "Wall panel"
  IDS_FORMAT_GABLE_WALL_PANEL = 61871,        // "Gable wall panel"
  IDS_FORMAT_FLOOR_TRUSS = 65193,             // "Floor truss"
  IDS_FORMAT_RIM_JOIST = 65194,               // "Rim joist"
};

// The value names of the plane macros, short and long form, per variant (the
// macro without a variant uses those of 1A).
enum : UINT {
  IDS_PLANE_MACRO_1A_SHORT_NAMES = 62544,
  IDS_PLANE_MACRO_1A_LONG_NAMES = 62545,
  IDS_PLANE_MACRO_1B_SHORT_NAMES = 62546,
  IDS_PLANE_MACRO_1B_LONG_NAMES = 62547,
  IDS_PLANE_MACRO_1C_SHORT_NAMES = 64185,
  IDS_PLANE_MACRO_1C_LONG_NAMES = 64186,
  IDS_PLANE_MACRO_2A_SHORT_NAMES = 62548,
  IDS_PLANE_MACRO_2A_LONG_NAMES = 62549,
  IDS_PLANE_MACRO_2B_SHORT_NAMES = 62550,
  IDS_PLANE_MACRO_2B_LONG_NAMES = 62551,
  IDS_PLANE_MACRO_2C_SHORT_NAMES = 64189,
  IDS_PLANE_MACRO_2C_LONG_NAMES = 64190,
  IDS_PLANE_MACRO_3A_SHORT_NAMES = 62552,
  IDS_PLANE_MACRO_3A_LONG_NAMES = 62553,
  IDS_PLANE_MACRO_3B_SHORT_NAMES = 62554,
  IDS_PLANE_MACRO_3B_LONG_NAMES = 62555,
  IDS_PLANE_MACRO_3C_SHORT_NAMES = 64191,
  IDS_PLANE_MACRO_3C_LONG_NAMES = 64192,
  IDS_PLANE_MACRO_5A_SHORT_NAMES = 63024,
  IDS_PLANE_MACRO_5A_LONG_NAMES = 63025,
  IDS_PLANE_MACRO_5B_SHORT_NAMES = 63026,
  IDS_PLANE_MACRO_5B_LONG_NAMES = 63027,
  IDS_PLANE_MACRO_5C_SHORT_NAMES = 64193,
  IDS_PLANE_MACRO_5C_LONG_NAMES = 64194,
};

// The plane macros' refusal of values that make no roof.
enum : UINT {
  IDS_PLANE_MACRO_INVALID_VALUES = 62370,
};

// Sections and keys of a truss's design file.
enum : UINT {
  IDS_KBI_RESULT_SECTION = 62687,     // "Result"
  IDS_KBI_STATUS_KEY = 62688,         // "Status"
  IDS_KBI_TRUSS_SECTION = 64777,      // "Geo_Kbw"
  IDS_KBI_PLATE_COUNT_KEY = 64176,    // "Plate_no"
  IDS_KBI_MEMBER_COUNT_KEY = 62886,   // "Member_no"
  IDS_KBI_MEMBER_KEY_FORMAT = 62887,  // "Member_%d"
  IDS_KBI_PLATE_KEY_FORMAT = 64177,   // "Plate_%d"
};

// DXF layers of the truss drawing's passes.
enum : UINT {
  IDS_DXF_TRUSS_DRAG = 61874,        // "TRUSS_DRAG"
  IDS_DXF_TRUSS_LADDER = 64627,      // "TRUSS_LADDER"
  IDS_DXF_TRUSS_TYPE5_MARK = 64629,  // "TRUSS_TYPE5_MARK"
  IDS_DXF_TRUSS_MARK = 64628,        // "TRUSS_MARK"
  IDS_DXF_TRUSS_TYPE0_4 = 64625,     // "TRUSS_TYPE0_4"
  IDS_DXF_TRUSS_TYPE5 = 64626,       // "TRUSS_TYPE5"
  IDS_DXF_TRUSS = 62597,             // "TRUSS"
};

// Files dropped on the main window.
enum : UINT {
  IDS_DROP_NOT_HANDLED = 62118,  // a file of no kind the program takes ("%s")
  IDS_DROP_NO_PROJECT = 62117,   // design-program files dropped with no project open
};

// The import of the design program's project files.
enum : UINT {
  IDS_KBP_IMPORT_TITLE = 62113,       // the file dialog's title
  IDS_KBP_IMPORT_FILTER = 62114,      // the file dialog's filter
  IDS_KBP_IMPORT_OTHER_CODE = 62111,  // some files were made under another design code
  IDS_KBP_IMPORT_MARK_TAKEN = 65236,  // a truss has the mark already ("%s"); Yes: a new mark
  IDS_FILE_COPY_FAILED = 63031,       // followed by the quoted source path
};

// The truss marks, the truss list and the design files of marks.
enum : UINT {
  IDS_LIST_CASSETTES = 62119,             // the truss list's cassette section
  IDS_LIST_TRUSSES = 64169,               // the truss list's truss section
  IDS_LIST_BRACES = 65462,                // the truss list's brace section
  IDS_LIST_TYPE5_GROUP = 64480,           // the node of every main-type-5 kind
  IDS_MARK_KBP_EXISTS = 64492,            // "%s": the mark's design files exist; delete them?
  IDS_MARK_KBP_CANCEL = 64493,            // the cancel button of that question
  IDS_MARK_RENAME_DESIGNED = 64537,       // "%s" has design files: rename anyway?
  IDS_MARK_RENAME_CONFLICT = 64538,       // "%s": design files of marks no truss carries
  IDS_MATCH_NONE = 64623,                 // no identical trusses found
  IDS_OFFER_DELETE_DESIGN_FILES = 65133,  // the project has no trusses left: delete design files?
  IDS_LIST_NAME_SHOWN = 65233,            // the list already shows that design name
  IDS_LIST_RENAME_INFO = 65234,           // the design files follow the new mark
  IDS_LIST_RENAME_INFO_KEY = 65235,       // the information dialog's entry name
  IDS_DELETE_DESIGN_DATA = 65251,         // delete the design program's data files?
  IDS_FREED_MARK_FILES = 64624,           // marks fell free: delete their design files?
  IDS_MARK_NOT_FILE_NAME = 61993,         // "%s" cannot name a file in the project folder
  IDS_BRACING_UNBRACED = 64633,           // automatic bracing left trusses unbraced (they are selected)
  IDS_BRACING_DELETE_MANUAL = 64634,      // delete the braces placed by hand too?
};

// Linking and matching the trusses of marks.
enum : UINT {
  IDS_MARK_REDESIGN = 62160,        // "%s": marks whose variants changed; design them again?
  IDS_MATCH_CONFIRM_GROUP = 64622,  // "%s" identical to "%s": give them that mark?
};

// The truss marks' names and the truss list's nodes.
enum : UINT {
  IDS_VALLEY_GROUP = 65131,           // "Valley group %d": a valley group's name, counted from 1
  IDS_LIST_BRACE_TYPE_COUNT = 65421,  // how many positions the brace-type list has, as a number
  IDS_LIST_BRACE_TYPE_FIRST = 65422,  // "Longitudinal braces" ... "CB braces": the first plus the brace type (0 to 16)
};

// The design program's hip-definition lists: their section and keys.
enum : UINT {
  IDS_HIPDEF_LIST_SECTION = 62998,  // the section listing the definitions
  IDS_HIPDEF_LIST_KEY = 62999,      // its keys, a format with one number
  IDS_HIPDEF_TYPE_KEY = 63000,      // a definition's first number
  IDS_HIPDEF_ANGLE_KEY = 63001,     // a definition's second number
  IDS_HIPDEF_ITEM_KEY = 63002,      // a definition's items, a format with one number
};

// The design program's configuration and the warnings of the truss library.
enum : UINT {
  IDS_LOAD_TRANSFER_CYCLES = 62021,  // loads pass round in a circle; the circles follow
};

// The brace and cassette lists of the text tables.
enum : UINT {
  IDS_LIST_COUNT_UNIT = 65419,    // the unit word after a count of pieces
  IDS_LIST_WEIGHT_LABEL = 61999,  // the label before a cassette's weight
  IDS_LIST_SIZE_LABEL = 62038,    // the label before a cassette's size
};

// Texts of the catalogue that several libraries use.
enum : UINT {
  IDS_APP_TITLE = 57344,               // the program's name
  IDS_FILE_NOT_WRITTEN = 58730,        // "The file %s could not be written."
  IDS_ASK_PACK_ON_CLOSE = 61897,       // "Pack the project %s back into its archive?" (%s: the project folder)
  IDS_ATTACH_PDF_COUNT = 61919,        // "Attach the trusses' PDF drawings (%d of %d found)": found, expected
  IDS_PROMPT_START_POINT = 62224,      // "Start point:"
  IDS_PROMPT_NEXT_DIRECTION = 62225,   // "Direction of the next point:"
  IDS_PROMPT_ROOF_HEIGHT = 62226,      // "Roof height at the point:"
  IDS_PROMPT_DISTANCE = 62227,         // "Distance (a click takes the distance offered, on the clicked side)"
  IDS_PROMPT_NEXT_POINT = 62231,       // "Next point:"
  IDS_LANGUAGE_CODE = 62238,           // "ENG": the language the converters and DXF sections are told
  IDS_NOT_PRINTED = 62239,             // "(not printed)": also the first entry of lists that may name nothing
  IDS_PROMPT_BASE_POINT = 62240,       // "Base point"
  IDS_PROJECT_NAME = 62352,            // "Project name", also the caption of the macro dialogs' refusals
  IDS_VALUE_COLUMNS = 62368,           // "Value| |Value": corner text and column headers of the macro tables
  IDS_WARNING = 62417,                 // "Warning"
  IDS_FILTER_TEMPLATE_FILES = 62426,   // "Template files (*.vgt)|*.vgt|All files (*.*)|*.*|"
  IDS_CHOOSE_TEMPLATE_TITLE = 62427,   // "Choose the template of the new project"
  IDS_PROMPT_FIRST_POINT = 62448,      // "First point"
  IDS_PROMPT_SECOND_POINT = 62449,     // "Second point"
  IDS_PROMPT_CLICK_TRUSS = 62450,      // "Click a truss"
  IDS_PROMPT_EAVES_FIRST = 62522,      // "First point of the eaves line:"
  IDS_PROMPT_EAVES_SECOND = 62523,     // "Second point of the eaves line:"
  IDS_PROMPT_PITCH = 62525,            // "Pitch (an angle, or a ratio such as 1:2):"
  IDS_PROMPT_POINT_OR_HEIGHT = 62526,  // "Point of the roof height, or the height:"
  IDS_PROMPT_HEIGHT_AT_POINT = 62527,  // "Roof height at the point:" of the roof commands
  IDS_PROMPT_HEIGHT_POINT_OR_VALUE =
      62528,                       // "Point of the roof height, or the height:" of the guide and the plane macro
  IDS_ONE_VALUE_PER_SIDE = 62531,  // "One value per side"
  IDS_PROMPT_POINT_N = 62532,      // "Point %d:"
  IDS_DXF_ROOF = 62596,            // "ROOF": the DXF layer of roof planes and surfaces
  IDS_FILTER_DXF = 62600,          // "DXF files (*.dxf)|*.dxf||"
  IDS_KBI_CODE_SECTION = 62676,    // the design exchange's code section
  IDS_KBI_PRODUCTION_KEY =
      62679,  // "Prod": the design exchange's production key, also the code section's code-loads key
  IDS_KBI_SNOW_LOAD_KEY = 62712,      // the code section's snow-load key
  IDS_LOAD_KIND_FIRST = 62736,        // the first of the standard load kinds' names; kind n is this + n
  IDS_LOAD_OWN_KIND_FIRST = 62767,    // the first of the design program's own kinds' names; kind n is this + n
  IDS_ASK_REMOVE_DESIGN = 62834,      // "Design results will be removed ...": before trusses lose their design
  IDS_CODE_LABEL_KEY = 62926,         // "Desc": a design-code file's label key
  IDS_CODE_LIVE_UNIT_KEY = 62927,     // a design-code file's live-load unit key
  IDS_CODE_LIVE_UNIT2_KEY = 62928,    // a design-code file's second live-load unit key
  IDS_PROMPT_TRUSS_HEIGHT = 63005,    // "Height of the truss"
  IDS_PROMPT_BEAM_HEIGHT = 63006,     // "Height of the beam"
  IDS_PROMPT_ROW_COUNT = 63097,       // "How many in the row (negative copies go to the other side)"
  IDS_PROMPT_RADIUS = 63138,          // "Radius"
  IDS_DONT_SHOW_AGAIN = 64171,        // "Do not show this message again"
  IDS_INFO_DLG_SECTION = 64173,       // "InfoDlg": the section of the notes not shown again
  IDS_CODE_LIVE_SECTION = 64322,      // a design-code file's live-load section
  IDS_MAIN_OVERHANG_TYPES = 64451,    // string block: the overhang types
  IDS_PROMPT_SIZE = 64520,            // "Size: type it or click"
  IDS_POSITION_TEXTS = 64579,         // string block: the positions (a count, then the items)
  IDS_NO_RESULT = 64620,              // "No result: check the values"
  IDS_THICKNESS_CODE3 = 64707,        // "thin": the entry of line thickness code 3 (no visible line)
  IDS_USE_ANOTHER_NAME = 64779,       // "Use &another name:"
  IDS_MAIN_SPLICE_METHODS = 64804,    // string block: the splice methods
  IDS_MAIN_HEEL_TYPES = 64819,        // string block: the heel types
  IDS_MAIN_NO_OVERHANG = 64820,       // "None": the overhang list's first entry
  IDS_MAIN_SPLICE_PIN_FIRST = 65117,  // + the type number: a splice-pin type's name
  IDS_END_LINK_KINDS = 62162,         // string block: the link kinds of a wall-panel or rim-joist end
  IDS_SIDES = 65148,                  // "Side 0|Side 1": "|"-separated sides
  IDS_JOIST_PRODUCTS = 65239,         // "Joist products"
  IDS_PRINTING_LATER = 65456,         // "The printing comes with a later version of the program."
  IDS_OUTPUT = 65531,                 // "Output"
};

// Texts shown by more than one dialog or window.
enum : UINT {
  IDS_INFO_REMARKS = 62019,          // "Remarks"
  IDS_CHOICE_LEFT = 62627,           // "Left"
  IDS_CHOICE_RIGHT = 62629,          // "Right"
  IDS_CUT_LENGTHS = 63007,           // string block: the cut lengths of infills, stubs and single hip rafters
  IDS_CALC_SUMMARY_HEADERS = 63047,  // "Timber|Plate|...": the quotation summary's captions
  IDS_QUOTATION_TITLE = 63088,       // "Quotation"
  IDS_CHOICE_ABOVE = 63103,          // "Above"
  IDS_CHOICE_BOTH = 63107,           // "Both"
  IDS_LAYER_ZERO = 64242,            // "Layer 0"
  IDS_LAYER_HOLDS_OBJECTS = 63740,   // why a layer with objects on it stays
  IDS_ROOF_AREAS_NEED_ROOF = 63744,  // why the trusses by roof areas are greyed
  IDS_GROUP_ROOF_SURFACES = 64334,   // "Roof surfaces"
  IDS_GROUP_WALLS = 64335,           // "Walls"
  IDS_OBJECT_INFO = 64341,           // "Object info"
  IDS_LINES_SHOWN = 64344,           // "Lines shown"
  IDS_EDGE_DIRECTIONS = 64458,       // string block: along or across the first edge (also infill layouts)
  IDS_END_SUPPORT_TYPES = 64507,     // string block: the end-support types of stubs and fits
  IDS_INFO_SPACING = 64599,          // "Spacing"
  IDS_INFO_WALL_TYPE = 64602,        // "Wall type"
  IDS_INFO_ROOF_ANGLE = 64604,       // "Angle"
  IDS_POSTPROC_FILTER = 64919,       // "Programs (*)|*|All files (*.*)|*.*||"
  IDS_RAISED_TIE_SUPPORTS = 65204,   // string block: the supports of a raised tie
  IDS_INFO_PIECE_COUNTS = 65444,     // "Piece counts"
  IDS_SCALE_PREFIX = 65530,          // "Scale 1:"
};

// The separately produced pieces in the design program's "general.kbi": the
// section that counts them, and the count key (also a piece's own count).
enum : UINT {
  IDS_PIECES_SECTION = 64150,
  IDS_PIECES_COUNT_KEY = 63147,
  IDS_PIECE_KIND_FIRST = 62768,  // + kind code (0 to 14): the name of a piece's kind
};

// Texts of the printouts that the print wizard and the printouts' dialogs share.
enum : UINT {
  IDS_PRINTING_TYPE_NAME0 = 62070,   // + the printing type: its name, types up to 9
  IDS_PRINTING_TYPE_NAME10 = 62049,  // + the printing type: its name, types above 9
  IDS_PRINT_STANDARD = 69209,
  IDS_PRINT_SAVE_ONLY = 64366,  // a printout dialog's button that stores its settings without printing
  IDS_PRINT_BUTTON = 64367,     // a printout dialog's OK button        // "Standard": the design program's own
                                // configuration, the print set-up's own scale
};

// The question whether the trusses of a mark on hidden layers count too
// (the design commands and the cut bill ask it).
enum : UINT {
  IDS_MARK_ON_HIDDEN_LAYERS = 64291,
};
