// CRCmdDistance (32785) measures without changing the plan: a drag from one
// snapped point to another shows the plan distances, the direction and, for
// points at different heights, the height difference, the 3-D distance and
// the slope in the status bar; a click shows the snapped point's
// coordinates. Each measured line stays drawn until the view is redrawn. It
// repeats until Esc.
#pragma once

#include "commands/command.h"

class CRCommandTable;

enum : UINT {
  ID_MEASURE_DISTANCE = 32785,
  IDS_DISTANCE_PROMPT = 62320,     // press on the first point
  IDS_DISTANCE_PROMPT_TO = 62321,  // release on the second point
  IDS_DISTANCE_PLAN = 62948,       // dx, dy, distance, direction
  IDS_DISTANCE_POINT = 62949,      // x, y, z of a clicked point
  IDS_DISTANCE_SLOPE = 62950,      // dx, dy, distance, direction, dz, 3-D distance, slope
};

class CRCmdDistance : public CRCommand {
  DECLARE_DYNAMIC(CRCmdDistance)

 public:
  enum class EStep : short { kAsk = 0, kFrom = 1, kTo = 2 };

  explicit CRCmdDistance(UINT nID);

  void vOnEscape() override;
  void vDo() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override { return nID == ID_CMD_ESCAPE; }

  // The status text of a measurement from a to b (a click when they coincide).
  static CString sMeasure(const CGPoint& a, const CGPoint& b);

  CGPoint m_pntFrom;
  CGPoint m_pntTo;
  int m_bDrag = 0;
  // The measured lines drawn so far (they stay until the view is redrawn).
  int m_nDrawn = 0;
};

void vAddDistanceCommand(CRCommandTable& table);
