// CRCmdLittOrder (33047) renumbers truss marks in the order the user clicks
// trusses: the command bar's text field holds the mark to give next; each
// click pairs the clicked truss's mark with it, labels every truss of the old
// mark with the new one in red and advances the field. Return applies all
// pairs at once, with the marks' design files. Then the next renumbering.
#pragma once

#include "model/command_ids.h"

#include "commands/cmd_sel.h"
#include "platform/collections.h"

class CRCommandTable;
class CRTruss;
class CVogDoc;

enum : UINT {
  IDS_MARK_ORDER_PROMPT = 64543,
  IDS_MARK_ORDER_REFUSED = 64542,
};

// Whether old marks may become new marks: no old mark twice (without regard
// to case), and a new mark that some truss bears already only when it is
// itself among the old marks and given once.
bool bCanShiftMarks(CVogDoc& doc, const CStringArray& oldMarks, const CStringArray& newMarks);
// The mark one step after a mark: the last run of digits counted up (written
// without leading zeros), else the last letter advanced with carry.
CString sNextMark(const CString& sMark);

class CRCmdLittOrder : public CRCmdSel {
  DECLARE_DYNAMIC(CRCmdLittOrder)

 public:
  enum class EStep : short { kStart = 0, kPick = 1 };

  explicit CRCmdLittOrder(UINT nID);

  void vOnEscape() override;
  void vOnReturn() override;
  void vStepBack() override;
  void vOnTab(UINT nChar, UINT nRepeat, UINT nFlags) override;
  void vDraw(CDC* pDC, CRDrawContext* pCtx) override;
  void vDo() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override;
  // Draws a new mark beside a truss, in red, reading left to right or upwards.
  static void vDrawMarkText(CDC* pDC, CRDrawContext* pCtx, const CRTruss& truss, const CString& sMark);

  // The mark to give next (the command bar's field).
  CString sGetNextText() const;
  void vSetNextText(const CString& s);
  void vProposeFirstMark();

  // Members, in order.
  CStringArray m_asOldMarks;
  CStringArray m_asNewMarks;

 private:
  void vUpdateViews();
  CString m_sNext;
};

void vAddMarkOrderCommand(CRCommandTable& table);
