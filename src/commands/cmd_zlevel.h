// CRCmdChangeZLevel (33236) raises or lowers the selected objects by a typed
// height difference (the last one offered as default). Walls ask whether
// their bottoms go along when the change exceeds half their height. One undo
// step; then back to the selection command.
#pragma once

#include <memory>

#include "commands/edit_selection.h"
#include "model/obarray.h"

enum : UINT {
  // The height difference. (Not the id the layout's prompts use: that one
  // names an archive dialog's check box in our catalogue.)
  IDS_ZLEVEL_PROMPT = 62216,
  IDS_ZLEVEL_WHOLE_WALLS = 62129,  // the change exceeds half a wall's height: move the bottoms too?
};

class CRCmdChangeZLevel : public CRCmdOnTaken {
  DECLARE_DYNAMIC(CRCmdChangeZLevel)

 public:
  enum class EStep : short { kAsk = 0, kValue = 1 };

  CRCmdChangeZLevel(UINT nID, UINT nPrevID, CRSelAr* pSel);

  void vDo() override;
  void vApplyHeight(double dz);

  static double s_dLastHeight;
};
