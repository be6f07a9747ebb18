// The building tools of the range ID_BUILD_FIRST..ID_BUILD_LAST
// (model/command_ids.h) whose commands are not there yet. A tool without a
// command is offered greyed, with what it waits for in its tool tip and
// status tip, and does nothing when its id arrives anyway (a key or a
// macro), rather than ending the running command for an inert one. A
// building command that exists adds its own id before this range, and its
// entry is found first.
#pragma once

#include "model/command_ids.h"
#include "platform/tstring.h"
#include "platform/types.h"

class CRCommandTable;

enum : UINT {
  // The dormer wizards (standard and UK) and the beam-macro command lay truss macros.
  ID_BUILD_DORMER_WIZARD = 33129,
  IDS_TOOL_WAITS_TRUSS_MACROS = 65154,  // what the dormer wizards and the beam macro wait for
  IDS_TOOL_NO_COMMAND = 65155,          // an id of the range that no command answers
  // The truss-macro command, the guide and the floor macro lay truss macros
  // too; the building commands answer their ids.
  ID_BUILD_TRUSS_MACRO = ID_CMD_TRUSS_PLANE,
  ID_BUILD_GUIDE = ID_NEW_PROJECT_GUIDE,
};

void vAddBuildTools(CRCommandTable& table);
// Why a tool of the range is greyed; empty for a tool with a command.
CString sBuildToolReason(UINT nID);
