// CRCmdManLoadTransfer (33127) says by hand which truss carries the load of a
// truss's support: the user clicks the support, then the receiving truss.
// Enter instead of a receiver takes the support's transfer away. Several
// supports under one click are told apart by their rectangles, else the user
// chooses from a list. The command repeats until it is ended.
#pragma once

#include "commands/command.h"
#include "model/command_ids.h"

enum : UINT {
  // The building-range command that starts it.
  ID_BUILD_LOAD_TRANSFER = 33127,
};

class CRCommandTable;
class CRTruss;
class CGPoint;

enum : UINT {
  IDS_LOAD_TRANSFER_ASK_RECEIVER = 64752,  // the receiver takes no transferred load: make it?
  IDS_LOAD_TRANSFER_PROMPT_SUPPORT = 64753,
  IDS_LOAD_TRANSFER_PROMPT_RECEIVER = 64754,
  IDS_LOAD_TRANSFER_REFUSED = 64755,  // the truss cannot take that support
  IDS_LOAD_TRANSFER_REMOVED = 64756,  // Enter: the support's transfer is taken away
};

class CRCmdManLoadTransfer : public CRCommand {
  DECLARE_DYNAMIC(CRCmdManLoadTransfer)

 public:
  enum class EStep : short { kStart = 0, kSupport = 1, kReceiver = 2 };

  explicit CRCmdManLoadTransfer(UINT nID);

  void vDo() override;
  void vOnReturn() override;
  void vOnEscape() override;
  void vDraw(CDC* pDC, CRDrawContext* pCtx) override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override;
  void vBeforeReload() override;
  void vAfterReload() override;

  // The support under the point becomes the source; false when none is
  // there or the user cancelled the choice among several.
  bool bFindSupport(const CGPoint& pnt);
  // The truss under the point, or none.
  CRTruss* pTrussAt(const CGPoint& pnt) const;
  bool bCanTransfer(CRTruss* pTruss) const;
  // Hands the source's support to the receiver (none: to no truss) as one
  // undo step; a receiver that takes no transferred load is asked about first.
  void vApplyTransfer(CRTruss* pReceiver);

  // Members, in order.
  CRTruss* pFromTruss = nullptr;
  int nFromSupport = 0;
  int nFromTrussId = -1;

 private:
  void vDrawSource(short nMode) const;
};

void vAddManLoadTransferCommand(CRCommandTable& table);
