// The main frame's window, project and maintenance commands, and the print
// and quotation entries that open the printouts' dialogs (app/mainfrm_window.cpp).
#pragma once

#include "platform/types.h"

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
  ID_PRINT_GRID = 32994,
  ID_QUOTATION = 32887,
  ID_PRINT_WIZARD = 3050,
};
