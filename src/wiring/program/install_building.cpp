/*
 * Passes the command engine's extension table to one add function after another, so that the
 * building commands and the drawing preferences command become part of it. The add functions
 * belong to the included headers, and nothing is run or shown here. A static flag lets the whole
 * sequence run once per process, however many callers ask for it. A further command needs its
 * header included here and its add call placed below that flag.
 */
#include "wiring/program/install_building.h"

#include "building/cmd_auto_bracing.h"
#include "building/cmd_auto_planes.h"
#include "building/cmd_bracing.h"
#include "building/cmd_cassette.h"
#include "building/cmd_collect.h"
#include "building/cmd_copy_design.h"
#include "building/cmd_dormer.h"
#include "building/cmd_floor_macro.h"
#include "building/cmd_generate_section.h"
#include "building/cmd_guide.h"
#include "building/cmd_hoist_load.h"
#include "building/cmd_infill.h"
#include "building/cmd_infill_section.h"
#include "building/cmd_inter_beam.h"
#include "building/cmd_load_area.h"
#include "building/cmd_man_load_transfer.h"
#include "building/cmd_manual_cut.h"
#include "building/cmd_mark_order.h"
#include "building/cmd_new_mark.h"
#include "building/cmd_noggin.h"
#include "building/cmd_opening.h"
#include "building/cmd_plane_macro.h"
#include "building/cmd_roof.h"
#include "building/cmd_roof_man.h"
#include "building/cmd_roof_pitch.h"
#include "building/cmd_stretch.h"
#include "building/cmd_truss.h"
#include "building/cmd_truss_from_poly.h"
#include "building/cmd_truss_macro.h"
#include "building/cmd_truss_rows.h"
#include "building/cmd_wall.h"
#include "building/cmd_wall_macro.h"
#include "building/cmd_windbrace.h"
#include "commands/engine.h"
#include "dialogs/draw_pref.h"

void vInstallBuildingCommands() {
  // The flag is static to the function, so it keeps its value between calls: the first call finds
  // false and goes on, and each later one returns before touching the table. An add call placed
  // above the test would run again on every call.
  static bool s_bDone = false;
  if (s_bDone) return;
  // Set before the adds, so a nested call made while they run would return at once instead of
  // adding the commands twice.
  s_bDone = true;
  // Each call asks the engine for its table anew, so no reference to it is held across the add
  // functions.
  vAddPlaneMacroCommand(GetCommandEngine().ExtendCommands());
  vAddAutoPlanesCommand(GetCommandEngine().ExtendCommands());
  vAddWallMacroCommand(GetCommandEngine().ExtendCommands());
  vAddWallCommand(GetCommandEngine().ExtendCommands());
  vAddAutoBracingCommand(GetCommandEngine().ExtendCommands());
  vAddOpeningCommand(GetCommandEngine().ExtendCommands());
  vAddTrussRowCommands(GetCommandEngine().ExtendCommands());
  vAddTrussCommands(GetCommandEngine().ExtendCommands());
  vAddCollectCommand(GetCommandEngine().ExtendCommands());
  vAddMarkOrderCommand(GetCommandEngine().ExtendCommands());
  vAddNewMarkCommand(GetCommandEngine().ExtendCommands());
  vAddRoofPitchCommands(GetCommandEngine().ExtendCommands());
  vAddWindBracingCommand(GetCommandEngine().ExtendCommands());
  vAddInfillCommands(GetCommandEngine().ExtendCommands());
  vAddCassetteCommands(GetCommandEngine().ExtendCommands());
  vAddNogginCommand(GetCommandEngine().ExtendCommands());
  vAddHoistLoadCommand(GetCommandEngine().ExtendCommands());
  vAddLoadAreaCommands(GetCommandEngine().ExtendCommands());
  vAddManualCutCommand(GetCommandEngine().ExtendCommands());
  vAddManLoadTransferCommand(GetCommandEngine().ExtendCommands());
  vAddGenerateSectionCommand(GetCommandEngine().ExtendCommands());
  vAddTrussFromPolyCommand(GetCommandEngine().ExtendCommands());
  vAddStretchCommand(GetCommandEngine().ExtendCommands());
  vAddManualRoofCommand(GetCommandEngine().ExtendCommands());
  vAddRoofCommands(GetCommandEngine().ExtendCommands());
  // This one comes from the dialogs, not from the building commands, but joins the same table
  // under the same guard.
  vAddDrawPrefCommand(GetCommandEngine().ExtendCommands());
  vAddInterBeamCommand(GetCommandEngine().ExtendCommands());
  vAddCopyDesignCommand(GetCommandEngine().ExtendCommands());
  vAddInfillSectionCommand(GetCommandEngine().ExtendCommands());
  vAddBracingCommand(GetCommandEngine().ExtendCommands());
  vAddTrussMacroCommand(GetCommandEngine().ExtendCommands());
  vAddFloorMacroCommand(GetCommandEngine().ExtendCommands());
  vAddGuideCommand(GetCommandEngine().ExtendCommands());
  vAddDormerCommand(GetCommandEngine().ExtendCommands());
}
