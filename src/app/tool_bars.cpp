/*
 * Holds the button order of the tool bars in one table and cuts each bar's picture strip into
 * icons by that same order. A button's place in the table therefore decides which picture it gets,
 * so table and strip have to change together.
 */
#include "app/tool_bars.h"

#include <QImage>
#include <QPixmap>

#include "commands/cmd_arc.h"
#include "commands/cmd_circle.h"
#include "commands/cmd_help_lines.h"
#include "commands/cmd_line.h"
#include "commands/cmd_rectangle.h"
#include "commands/cmd_text.h"
#include "model/command_ids.h"
#include "platform/qt/pictures.h"

namespace {

// Built on the first call and kept until the program ends, so references into it stay valid. A 0
// stands for no command and has no picture in the strip.
const std::map<UINT, std::vector<UINT>>& BarTable() {
  static const std::map<UINT, std::vector<UINT>> s_bars = {
      {IDR_DEFAULT_MENU_IMAGES, {ID_FILE_OPEN, ID_APP_ABOUT, ID_QUICK_REF}},
      {IDR_MAIN_BAR, {ID_FILE_OPEN, 0, ID_APP_ABOUT, ID_QUICK_REF}},
      {IDR_SECOND_BAR,
       {ID_FILE_OPEN,
        0,
        ID_ZOOM_EXTENTS,
        ID_ZOOM_OUT_HALF,
        ID_ZOOM_PREVIOUS,
        ID_REFRESH_VIEW,
        0,
        ID_DISPLAY_SETTINGS,
        ID_SHOW_3D_VIEW,
        0,
        ID_DRAW_LINES,
        ID_DRAW_RECTANGLE,
        ID_DRAW_CIRCLE,
        ID_DRAW_ARC,
        ID_DRAW_TEXT,
        ID_CMD_MLINE,
        0,
        ID_HELP_LINE_POINT,
        ID_HELP_CIRCLE,
        0,
        ID_EDIT_MOVE,
        ID_EDIT_ROTATE,
        ID_EDIT_COPY,
        ID_EDIT_PASTE}},
      {IDR_LAYER_BAR, {kLayerComboButton}},
      {IDR_PREVIEW_BAR,
       {ID_PREVIEW_PRINT, 0, ID_PREVIEW_NEXT, ID_PREVIEW_PREV, ID_PREVIEW_PAGES, 0, ID_PREVIEW_ZOOM_IN,
        ID_PREVIEW_ZOOM_OUT, 0, ID_PREVIEW_CLOSE}},
  };
  return s_bars;
}

}  // namespace

// An unknown bar gets the shared empty list. Zeros are left in, so callers must expect them.
const std::vector<UINT>& GetToolBarButtons(UINT nBarId) {
  static const std::vector<UINT> s_none;
  const auto it = BarTable().find(nBarId);
  return it == BarTable().end() ? s_none : it->second;
}

bool bLoadToolBarPictures(UINT nBarId, std::map<UINT, QIcon>& icons) {
  std::vector<UINT> buttons;
  // Zeros are dropped first, or each picture after one would shift by a place.
  for (UINT nID : GetToolBarButtons(nBarId))
    if (nID != 0) buttons.push_back(nID);
  QImage strip;
  if (buttons.empty() || !bLoadResourcePicture(nBarId, strip)) return false;
  // The pictures are squares in one row, so the height gives the side. IDR_MAIN_BAR has three
  // buttons: a strip 16 high must be at least 48 wide, and ID_QUICK_REF is cut from x = 32.
  const int nSide = strip.height();
  if (nSide <= 0 || strip.width() < nSide * static_cast<int>(buttons.size())) return false;
  // Reached only after the checks, so a false answer leaves the icons untouched. A command already
  // in the map, such as ID_FILE_OPEN from another bar, takes the newer picture.
  for (size_t i = 0; i < buttons.size(); ++i)
    icons[buttons[i]] = QIcon(QPixmap::fromImage(strip.copy(static_cast<int>(i) * nSide, 0, nSide, nSide)));
  return true;
}
