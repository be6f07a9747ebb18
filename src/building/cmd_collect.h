// CRCmdCollect (32850) gathers trusses into one truss definition: the user
// picks a reference truss, then picks other trusses by clicking them or by
// dragging a window over them; Return gives every picked truss the
// reference's mark and design data. Then the next reference.
//
// Its truss-picking step (a click toggles one truss, a window toggles the
// trusses inside it; the reference never joins) is shared with the commands
// that pick trusses after a reference.
#pragma once

#include <functional>

#include "model/command_ids.h"

#include "commands/cmd_sel.h"
#include "platform/collections.h"
#include "platform/string_ids.h"

class CRCommandTable;
class CRPntBuffer;
class CRTruss;
class CVogDoc;

// The command's menu id.

enum : UINT {
  IDS_COLLECT_PROMPT_REFERENCE = IDS_PROMPT_CLICK_TRUSS,
  IDS_COLLECT_PROMPT_TARGETS = 62476,
};

// Gives every truss the reference's mark and design data: its kind and the
// definition records shared by a mark; its centre-to-centre spacing unless
// common setting 100 is set.
void vCollectToReference(CVogDoc& doc, const CRTruss& reference, const CObArray& trusses);

// The truss-picking step of the commands that pick trusses: a press starts
// the window band; a release picks by window (crossing when dragged right to
// left) or toggles the truss clicked. The reference, when given, never joins
// the selection. With a filter only the trusses it allows may join the
// selection. True when the selection changed.
bool bPickTrussStep(CRCommand& command, const CRInputEvent& ev, CGPoint& pntDown, const CRTruss* pReference,
                    const std::function<bool(const CRTruss*)>& fnAllowed = {});
// The one object of the selection (null when there are none or several), and
// that object when it is of the class T: the commands that work on one
// selected object start from it.
CObject* pOnlySelected();
template <class T>
T* pOnlySelectedAs() {
  return dynamic_cast<T*>(pOnlySelected());
}
// A truss-picking command that ends: the snap marks of the active view go and
// the picked trusses leave the selection (the band is the command's own).
void vEndTrussPick();
// A command that picks trusses with fields in the command bar ends: the
// fields go, the selection is emptied and, when it ends while picking
// (bAtPick), the prompt too.
void vEndFieldPick(bool bAtPick);
// The truss whose outline the point buffer recorded at the point, or null.
CRTruss* pTrussAtPoint(CRPntBuffer& buffer, const CGPoint& pnt);
// Draws a truss in a drawing mode in every plan view of the document.
void vDrawTrussInViews(CRTruss* pTruss, short nMode);

// The commands that pick trusses for one object (a roof section, a load
// area) until Return: the first step asks for trusses, each click or window
// after it toggles them (those the filter allows), and the end takes the
// picking marks and the band away.
class CRCmdPickTrusses : public CRCmdSel {
  DECLARE_DYNAMIC(CRCmdPickTrusses)

 public:
  enum class EStep : short { kStart = 0, kPick = 1 };

  explicit CRCmdPickTrusses(UINT nID) : CRCmdSel(nID) {}

  void vDo() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override { return nID != ID_CMD_STEP_BACK && nID != ID_CMD_TOGGLE; }

 protected:
  // Runs before every pick, for a command whose candidates may have changed.
  virtual void vBeforePick() {}
  // Which trusses may join the selection; empty: every truss.
  virtual std::function<bool(const CRTruss*)> fnMayJoin() const { return {}; }
  // Esc: with no truss picked the command is left (the cancel id posted) and
  // false answered; otherwise true with the picked trusses in was.
  bool bPickedAtEscape(CObArray& was) const;
  // After an undo or redo found the command's object again (or not): a lost
  // object leaves the command, a found one starts with nothing picked.
  void vObjectReloaded(bool bFound) const;

 private:
  CGPoint m_pntDown;
};

class CRCmdCollect : public CRCmdSel {
  DECLARE_DYNAMIC(CRCmdCollect)

 public:
  enum class EStep : short { kStart = 0, kReference = 1, kTargets = 2 };

  explicit CRCmdCollect(UINT nID);

  void vOnEscape() override;
  void vOnReturn() override;
  void vDraw(CDC* pDC, CRDrawContext* pCtx) override;
  void vDo() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override { return nID != ID_CMD_TOGGLE && nID != ID_CMD_STEP_BACK; }
  void vBeforeReload() override;
  void vAfterReload() override;
  bool bMayPick(CRObject* pObj) override;
  bool bMayDelete(CRObject* pObj) override;

  // The shared truss-picking step: a press starts the window, a release
  // picks by window or by click.
  void vPickTrusses(const CRInputEvent& ev);

  // Members, in order.
  CRTruss* m_pRefTruss = nullptr;
  int m_nRefTrussId = -1;

 protected:
  void vDrawTruss(CRTruss* pTruss, short nMode) const;
};

void vAddCollectCommand(CRCommandTable& table);
