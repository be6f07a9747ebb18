// What the editing commands share about the selection they work on: taking
// it over from the document, and going back to the selection command.
#pragma once

#include <memory>

#include "commands/command.h"
#include "platform/types.h"

class CDC;
class CRDrawContext;
class CRSelAr;
class CVogDoc;

// Takes the selected objects of the kind filter (all with filter 0) out of
// the document's selection into a new selection of the same kind; null when
// nothing is left to hand over. The filter is used up.
CRSelAr* pTakeSelection(CVogDoc* pDoc, UINT nCmd);

// A one-shot editing command is done: after its 32814, the selection command
// it was started from (32771 or 32840) is started again.
void vReturnToSelection(UINT nPrevID);

// Draws the taken selection marked as selected (nothing without one).
void vDrawTaken(const std::unique_ptr<CRSelAr>& pSel, CDC* pDC, CRDrawContext* pCtx);
// The command ends: its objects are deselected and the taken selection goes.
void vLetGoTaken(std::unique_ptr<CRSelAr>& pSel);

// The one-shot editing commands on a taken selection (scale, height): they
// ask one value, apply it and go back to the selection command. Undo stays
// open while they wait, but an undo reads the project anew: the objects
// taken go with it and the command ends. Nor may they be deleted from under it.
class CRCmdOnTaken : public CRCommand {
  DECLARE_DYNAMIC(CRCmdOnTaken)

 public:
  CRCmdOnTaken(UINT nPrevID, CRSelAr* pSel);
  ~CRCmdOnTaken() override;

  void vOnReturn() override { vDo(); }
  void vOnEscape() override { vEnd(); }
  void vDraw(CDC* pDC, CRDrawContext* pCtx) override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override;
  bool bMayDelete(CRObject* pObj) override;
  void vBeforeReload() override;
  void vAfterReload() override { vEnd(); }

  std::unique_ptr<CRSelAr> m_pSel;
  UINT m_nPrevID = 0;

 protected:
  // The value applied: the objects leave the selection, the command ends and
  // the selection command it came from starts again.
  void vFinishTaken();
};
