// CRCmdManCut (33123) cuts the selected trusses along a line the user gives
// by a point and an angle; every truss records the cut (a truss parallel to
// the line keeps none). The command repeats, offering the last angle again.
#pragma once

#include <vector>

#include "commands/command.h"
#include "geometry/point.h"
#include "platform/string_ids.h"

class CRCommandTable;
class CRMenuRules;
class CRTruss;

enum : UINT {
  IDS_CUT_PROMPT_POINT = IDS_PROMPT_START_POINT,         // the cut point
  IDS_CUT_PROMPT_DIRECTION = IDS_PROMPT_NEXT_DIRECTION,  // the cut direction
};

class CRCmdManCut : public CRCommand {
  DECLARE_DYNAMIC(CRCmdManCut)

 public:
  enum class EStep : short { kStart = 0, kPoint = 1, kAngle = 2 };

  CRCmdManCut(UINT nID, const std::vector<CRTruss*>& trusses);

  void vDo() override;
  // A typed point or angle arrives as Enter.
  void vOnReturn() override { vDo(); }
  void vTerminate() override { vStopBand(); }
  bool bInUse(UINT nID) const override { return nID == ID_CMD_RETURN || nID == ID_CMD_ESCAPE; }
  void vBeforeReload() override;
  void vAfterReload() override;

  const std::vector<CRTruss*>& Trusses() const { return m_trusses; }
  double dGetCutAngle() const { return m_dCutAngle; }

  // Records the cut on every truss, recalculates and redraws.
  void vApplyCut();

  // The angle offered first (the last one given, for the whole run).
  static double s_dCutAngle;

 private:
  std::vector<CRTruss*> m_trusses;
  std::vector<int> m_indices;
  CGPoint m_pntCut;
  double m_dCutAngle = 0;
};

void vAddManualCutCommand(CRCommandTable& table);
// When the object menus offer these commands for the selection.
void vAddManualCutMenuRules(CRMenuRules& rules);
