// The main window's placement in the program INI: [SizeAndPosition] "VOG" =
// "left,top,width,height" (kept only for a normal window) and [WindowState]
// "VOG" = 1 (normal) or 3 (maximised). A minimised window writes nothing.
#pragma once

#include "platform/tstring.h"
#include "platform/types.h"

enum : int { SHOW_NORMAL = 1, SHOW_MINIMIZED = 2, SHOW_MAXIMIZED = 3 };

struct CRPlacement {
  int nState = SHOW_MAXIMIZED;
  bool bUseRect = false;  // move and size the window to rect
  CRect rect;             // left, top, right, bottom
};

// The placement to restore: the stored size and position text, the stored
// state (-1 when absent) and the primary screen's size.
CRPlacement RestorePlacementFrom(const CString& sSizeAndPosition, int nStoredState, int nScreenWidth,
                                 int nScreenHeight);
// Writes the placement of a window in the show state (normal, minimised, maximised).
void vSavePlacement(int nState, const CRect& rect, const CString& sIni);
CRPlacement ReadPlacement(const CString& sIni, int nScreenWidth, int nScreenHeight);
