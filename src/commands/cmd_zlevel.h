// CRCmdChangeZLevel (33236) raises or lowers the selected objects by a typed
// height difference (the last one offered as default). Walls ask whether
// their bottoms go along when the change exceeds half their height. One undo
// step; then back to the selection command.
#pragma once

#include <memory>

#include "commands/command.h"
#include "model/obarray.h"

enum : UINT {
  // The height difference. (Not the id the layout's prompts use: that one
  // names an archive dialog's check box in our catalogue.)
  IDS_ZLEVEL_PROMPT = 62216,
  IDS_ZLEVEL_WHOLE_WALLS = 62129,  // the change exceeds half a wall's height: move the bottoms too?
};

class CRCmdChangeZLevel : public CRCommand {
  DECLARE_DYNAMIC(CRCmdChangeZLevel)

 public:
  enum class EStep : short { kAsk = 0, kValue = 1 };

  CRCmdChangeZLevel(UINT nID, UINT nPrevID, CRSelAr* pSel);

  void vDo() override;
  void vOnReturn() override { vDo(); }
  void vOnEscape() override { vEnd(); }
  void vDraw(CDC* pDC, CRDrawContext* pCtx) override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override { return nID == ID_CMD_ESCAPE || nID == ID_CMD_RETURN; }
  // Undo stays open while the command waits, but an undo reads the project
  // anew: the objects taken go with it and the command ends. Nor may they
  // be deleted from under it.
  bool bMayDelete(CRObject* pObj) override { return !m_pSel || nFindPtr(*m_pSel, pObj) < 0; }
  void vBeforeReload() override {
    if (m_pSel) m_pSel->RemoveAll();
  }
  void vAfterReload() override { vEnd(); }
  void vApplyHeight(double dz);

  static double s_dLastHeight;

  std::unique_ptr<CRSelAr> m_pSel;
  UINT m_nPrevID = 0;
};
