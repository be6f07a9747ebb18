// CRCmdStretch (32878) lengthens or shortens the selected trusses, braces and
// lines up to a straight line: a base point and a direction give the line;
// when it crosses the objects the user clicks the side to keep. Trusses of a
// mark that would no longer share one shape may take new marks (asked), their
// design files copied along. Started on the selection.
#pragma once

#include <vector>

#include "commands/command.h"
#include "geometry/line.h"
#include "model/command_ids.h"

class CRCommandTable;
class CRMenuRules;
class CRSelAr;
class CRTruss;
class CVogDoc;

enum : UINT {
  IDS_STRETCH_PROMPT_SIDE = 62946,  // the side to keep
  IDS_STRETCH_NEW_MARKS = 62951,    // the marks would diverge: new marks?
};

class CRCmdStretch : public CRCommand {
  DECLARE_DYNAMIC(CRCmdStretch)

 public:
  enum class EStep : short { kStart = 0, kBase = 1, kDirection = 2, kSide = 3 };

  // Takes the selection it works on.
  CRCmdStretch(UINT nID, UINT nPrevCmd, CRSelAr* pPntSel);
  ~CRCmdStretch() override;

  void vOnEscape() override;
  void vOnReturn() override { vDo(); }
  void vDraw(CDC* pDC, CRDrawContext* pCtx) override;
  void vDo() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override { return nID == ID_CMD_ESCAPE || nID == ID_CMD_RETURN; }
  bool bMayPick(CRObject* pObj) override;
  // The selected objects stay in the project while it asks: none of them may
  // be deleted; an undo reads the project anew without them, and the command ends.
  bool bMayDelete(CRObject* pObj) override { return bMayPick(pObj); }
  void vBeforeReload() override;
  void vAfterReload() override { vEnd(); }

  // The stretch line over the crossed objects; false when none is crossed.
  bool bBuildLine();
  // Stretches the objects to the line, keeping the side (1: the positive one).
  void vExecute(int nSide);
  // Whether stretching would leave some mark's trusses unlike each other.
  bool bMarksDiverge(const std::vector<CRTruss*>& trusses) const;

  CRSelAr* m_pPntSel;
  CGPoint m_pntBase;
  UINT m_nPrevCmd;
  CGLine m_lnStretch;
  // The direction given last, for the whole run.
  static double s_dDirection;

 private:
  void vSplit(std::vector<CRTruss*>& trusses, std::vector<CRObject*>& others) const;
  void vRenameStretched(CVogDoc& doc, const CRTruss& first, CRTruss& truss, const CString& sNewMark,
                        bool& bHadFiles) const;
};

void vAddStretchCommand(CRCommandTable& table);
// When the object menus offer these commands for the selection.
void vAddStretchMenuRules(CRMenuRules& rules);
