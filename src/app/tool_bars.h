// The tool bars' buttons and pictures. A tool bar is made from a bar resource:
// its buttons' command ids in order (0 is a separator) and a picture strip
// "<bar id>.png" holding one square picture per button, left to right. Menu
// items of the same commands show the same pictures.
#pragma once

#include <QIcon>
#include <map>
#include <vector>

#include "model/command_ids.h"
#include "platform/types.h"

// The bars of the main frame.
enum : UINT {
  IDR_DEFAULT_MENU_IMAGES = 128,  // pictures of the menu without a project window
  IDR_MAIN_BAR = 3072,            // bar 0, shown while no project window is open
  IDR_SECOND_BAR = 3073,          // bar 1, the plan windows' bar
  IDR_LAYER_BAR = 376,            // the layer tool bar
  IDR_PREVIEW_BAR = 330,          // the print preview's bar
  IDR_PREVIEW_MENU = 291,         // the frame's menu while print preview runs
};

// The button on the layer tool bar whose place the current-layer combo takes.
inline constexpr UINT kLayerComboButton = ID_TEST_FLAGS;

// The buttons of a bar resource; empty for an unknown id.
const std::vector<UINT>& GetToolBarButtons(UINT nBarId);
// The pictures of a bar's buttons by command id; false when the strip is
// missing or holds fewer pictures than the bar has buttons (then none are
// given, the bar shows its buttons' texts).
bool bLoadToolBarPictures(UINT nBarId, std::map<UINT, QIcon>& icons);
