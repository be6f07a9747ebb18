/*
 * Answers, from one fixed table of command numbers, whether a command belongs to the plan window
 * alone. The function looks only at the number it is given and not at which window is active, so
 * the caller has to combine the answer with that check. It keeps no state and changes nothing, so
 * it can be asked as often as menus and buttons need it. The command headers are included for the
 * constants the table names; nothing in them is called from here.
 */
#include "app/three_d_greyed.h"

#include <algorithm>
#include <iterator>

#include "app/childfrm.h"
#include "app/doc_commands.h"
#include "app/project_commands.h"
#include "commands/cmd_3d_object.h"
#include "commands/cmd_arc.h"
#include "commands/cmd_circle.h"
#include "commands/cmd_distance.h"
#include "commands/cmd_help_lines.h"
#include "commands/cmd_line.h"
#include "commands/cmd_move_multi.h"
#include "commands/cmd_rectangle.h"
#include "commands/cmd_split.h"
#include "commands/cmd_symbol.h"
#include "commands/cmd_text.h"
#include "commands/cmd_wall_dims.h"
#include "commands/menu_ids.h"
#include "dialogs/prefs/prog_pref.h"
#include "model/command_ids.h"

namespace {

// A command is greyed by being listed here and in no other way: one that is left out stays
// available over a 3-D window. The order carries no meaning, and a number listed twice would do no
// harm, since the search ends at the first match. Entries must be compile-time constants, so the
// header that defines a new command's number has to be included above. Besides commands that start
// something, the table holds ones such as ID_CMD_RETURN, ID_CMD_STEP_BACK and ID_CMD_ESCAPE;
// without them, a command begun in a plan window could still be fed from the 3-D window.
constexpr UINT kPlanWindowOnlyCommands[] = {ID_SHOW_TRUSS_OUTLINES,
                                            ID_BRACING,
                                            ID_CMD_RETURN,
                                            ID_CMD_STEP_BACK,
                                            ID_CMD_TOGGLE,
                                            ID_CMD_FUNCTION,
                                            ID_CMD_ESCAPE,
                                            ID_COORD_ABSOLUTE,
                                            ID_COORD_POLAR,
                                            ID_COORD_RELATIVE,
                                            ID_HELP_LINE_POINT,
                                            ID_HELP_LINE_PARALLEL,
                                            ID_HELP_LINE_CENTRE,
                                            ID_CMD_MLINE,
                                            ID_MEASURE_DISTANCE,
                                            ID_CMD_SELECT,
                                            ID_CMD_SELECT_AREA,
                                            ID_CMD_WALL,
                                            ID_SPACE_LINE,
                                            ID_PLACE_ROOF_TRUSS,
                                            ID_PLACE_INFILL,
                                            ID_INFILL_SECTION,
                                            ID_CMD_OPENING,
                                            ID_CMD_ROOF,
                                            ID_PROGRAM_PREFS_WALL_TYPES,
                                            ID_CMD_COLLECT,
                                            ID_FIND_IDENTICAL_TRUSSES,
                                            ID_CMD_NEW_MARK,
                                            ID_QUOTATION,
                                            ID_SPLIT_INTO_MANUAL_PLANES,
                                            ID_CMD_SURFACE,
                                            ID_CMD_MANUAL_ROOF,
                                            ID_NEW_PROJECT_GUIDE,
                                            ID_CMD_WALL_MACRO,
                                            ID_CMD_PLANE_MACRO,
                                            ID_CMD_TRUSS_PLANE,
                                            ID_HELP_CIRCLE,
                                            ID_HELP_CIRCLE_2PNT,
                                            ID_HELP_CIRCLE_3PNT,
                                            ID_CAMERA,
                                            ID_FILE_PRINT_PREVIEW,
                                            ID_DRAW_LINE,
                                            ID_DRAW_LINES,
                                            ID_DRAW_TEXT,
                                            ID_DRAW_CIRCLE,
                                            ID_DRAW_ARC,
                                            ID_DRAW_RECTANGLE,
                                            ID_MOVE_MULTI_MLINE,
                                            ID_MOVE_SYMBOL,
                                            ID_DELETE_HELP_GEOMETRY,
                                            ID_WALL_DIMENSIONS,
                                            ID_CMD_AUTO_PLANES,
                                            ID_CMD_MARK_ORDER,
                                            ID_BUILD_LAYOUT_GRID,
                                            ID_CMD_CANCEL_ROOF_AREAS,
                                            ID_DISPLAY_SETTINGS_PAGE1,
                                            ID_TOGGLE_LAYOUT_GRID,
                                            ID_CMD_AUTO_BRACING,
                                            ID_SPLIT_OBJECTS,
                                            ID_BUILD_MODULE_LINE,
                                            ID_BUILD_HOIST_LOAD,
                                            ID_BUILD_ROOF_SECTION,
                                            ID_BUILD_FLOOR_MACRO,
                                            ID_CMD_FLOOR_OPENING,
                                            ID_PLACE_FLOOR_TRUSS,
                                            ID_PLACE_WALL_PANEL,
                                            ID_DRAW_IMAGE_RECT,
                                            ID_BUILD_POLYGON,
                                            ID_BUILD_TRUSSES_FROM_POLYGON,
                                            ID_BUILD_BEAM_MACRO,
                                            ID_BUILD_LOAD_AREA,
                                            ID_SURFACE_MODE_SWITCH,
                                            ID_TOGGLE_FLOOR_MODE,
                                            ID_IMPORT_FORMATS,
                                            ID_CONVERT_DXF,
                                            ID_IMPORT_KBP_FILES,
                                            ID_EXPORT_CHOOSE,
                                            ID_EXPORT_DXF_QUICK,
                                            ID_EXPORT_VGE_QUICK,
                                            ID_EXPORT_VIEWER_PACKAGE,
                                            ID_DRAW_3D_OBJECT,
                                            ID_DRAW_3D_OBJECTS};

}  // namespace

// The comparison is by number, so two names with the same value get the same answer. On the second
// tool bar, for example, ID_DRAW_LINES and ID_HELP_CIRCLE are in the table and answer true, while
// ID_ZOOM_EXTENTS and ID_EDIT_MOVE are not listed by name. An unknown number is no error; it
// answers false, which means "do not grey for this reason" and not that the command can run.
bool bGreyedIn3DWindow(UINT nID) {
  // std::find answers the end position when nothing matches, so inequality with the end means
  // "listed". Both ends are taken from the array itself, so a new entry needs no count kept in
  // step.
  return std::find(std::begin(kPlanWindowOnlyCommands), std::end(kPlanWindowOnlyCommands), nID) !=
         std::end(kPlanWindowOnlyCommands);
}
