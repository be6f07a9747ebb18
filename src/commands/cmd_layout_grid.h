// CRCmdLayoutGrid (33128) places the project's layout grid: it asks the
// origin, the spacing (both directions alike), the interval of the main lines
// and the angle, then switches the grid on with those values as one undo step
// and starts over, so the next grid can be placed at once. Esc while the
// origin or the spacing is asked leaves; later it starts over at the origin.
// Step back returns to the value asked before.
#pragma once

#include "commands/command.h"
#include "platform/string_ids.h"

class CRCommandTable;

enum : UINT {
  IDS_GRID_PROMPT_ORIGIN = 65150,                 // the grid's origin
  IDS_GRID_PROMPT_SPACING = IDS_PROMPT_DISTANCE,  // the spacing (a click takes the value offered)
  IDS_GRID_PROMPT_INTERVAL = 65151,               // every how many lines a main line is drawn
  IDS_GRID_PROMPT_ANGLE = 65152,                  // the grid's angle
  IDS_GRID_BAD_SPACING = 65153,                   // a spacing of zero or less was typed
};

class CRCmdLayoutGrid : public CRCommand {
  DECLARE_DYNAMIC(CRCmdLayoutGrid)

 public:
  // Each ask installs the input of the value and moves one step on: at
  // kAsk the origin is asked, so the command then waits at kOrigin.
  enum class EStep : short { kAsk = 0, kOrigin = 1, kSpacing = 2, kInterval = 3, kAngle = 4 };

  explicit CRCmdLayoutGrid(UINT nID);

  void vDo() override;
  void vOnReturn() override { vDo(); }
  void vOnEscape() override;
  void vStepBack() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override;

  // The values taken so far.
  CGPoint m_pntOrigin;
  double m_dSpacing = 0;
  double m_dAngle = 0;
  int m_nInterval = 1;

 private:
  // Installs the input of the value the current step asks and moves on by one.
  void vAsk();
  // The grid on, with the values taken, as one undo step.
  void vApply();
};

void vAddLayoutGridCommand(CRCommandTable& table);
