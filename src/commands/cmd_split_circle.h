// CRCmdSplitCircle (32939) divides the help circle handed over with the
// selection into equal parts between two points on it: the first point, the
// second point and the number of parts (the last number offered next time).
// The division is one undo step; then the command ends. Without a help
// circle among its objects it asks all three and changes nothing.
#pragma once

#include <memory>

#include "commands/command.h"
#include "model/obarray.h"
#include "platform/string_ids.h"

class CRHelpCircle;

enum : UINT {
  IDS_SPLIT_CIRCLE_FIRST = IDS_PROMPT_FIRST_POINT,    // the first point
  IDS_SPLIT_CIRCLE_SECOND = IDS_PROMPT_SECOND_POINT,  // the second point
  IDS_SPLIT_CIRCLE_PARTS = 63139,                     // the number of parts
};

class CRCmdSplitCircle : public CRCommand {
  DECLARE_DYNAMIC(CRCmdSplitCircle)

 public:
  enum class EStep : short { kAsk = 0, kFirst = 1, kSecond = 2, kParts = 3 };

  // Takes ownership of the objects; keeps the first help circle among them.
  CRCmdSplitCircle(UINT nID, CRSelAr* pSel);

  void vOnReturn() override { vDo(); }
  void vDo() override;
  void vDraw(CDC* pDC, CRDrawContext* pCtx) override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override { return nID == ID_CMD_RETURN || nID == ID_CMD_ESCAPE; }
  bool bAllowUndo() override { return false; }
  // The circle may not be deleted from under the command.
  bool bMayDelete(CRObject* pObj) override;

  CGPoint m_pntFirst;
  CGPoint m_pntSecond;
  CRHelpCircle* m_pCircle = nullptr;

  // The default number of parts, for the whole program run.
  static short s_nParts;

 private:
  std::unique_ptr<CRSelAr> m_pSel;
};
