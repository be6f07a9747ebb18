// The plan window's selection, editing, building and export commands (print
// preview among them): greyed while a 3-D window is the active window, so a
// command started in a plan window cannot be continued there.
#pragma once

#include "platform/types.h"

bool bGreyedIn3DWindow(UINT nID);
