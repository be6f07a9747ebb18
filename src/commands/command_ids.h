// Command ids of the command engine: the steps the inputs post, the command
// bar's buttons and controls, and the two selection commands.
#pragma once

#include "platform/types.h"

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
  // Coordinate entry modes 0 (absolute), 1 (relative) and 2 (polar).
  ID_COORD_ABSOLUTE = 32778,
  ID_COORD_RELATIVE = 32780,
  ID_COORD_POLAR = 32779,
  // The selection commands.
  ID_CMD_SELECT = 32771,
  ID_CMD_SELECT_AREA = 32840,
  // Undo and redo, which ask the current command.
  ID_EDIT_UNDO = 32834,
  ID_EDIT_REDO = 32835,
  // The roof-surface colour mode (common setting 208): off, on, switched.
  ID_SURFACE_MODE_OFF = 893,
  ID_SURFACE_MODE_ON = 33303,
  ID_SURFACE_MODE_SWITCH = 3095,
  // The building-command range whose ids without a command of their own install an inert command.
  ID_BUILD_FIRST = 33126,
  ID_BUILD_LAST = 33226,
};

// Controls of the command bar.
enum : UINT {
  IDC_ENTRY_BAR = 3,
  IDC_ENTRY_FIELD = 1,
  IDC_ENTRY_COMBO = 10,
  IDC_ENTRY_EDIT = 11,
  // The combo box's notification "selection changed".
  CBN_SELCHANGE = 1,
};

// Catalogue texts of the engine.
enum : UINT {
  IDS_PROMPT_SELECT = 62232,
  IDS_SELECT_QUERY_TIP = 64353,
  IDS_INSERT_POINT_FORMAT = 62882,
};

// Toolbar resource of the command bar.
inline constexpr UINT kIdEntryBarButtons = 296;
