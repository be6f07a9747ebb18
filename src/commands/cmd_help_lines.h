// The help-line commands place construction lines to draw and snap against:
// a help line through a point at an angle (32781), parallel to a picked line
// at a distance (32782), at right angles through the middle of two points
// (32783), and a space line from a point in space at a direction and slope
// up to the roof (32882). Each switches the help geometry on in the active
// view, makes one object per run of its steps as one undo step, and starts
// over for the next until Esc at its first step.
#pragma once

#include "commands/command.h"
#include "platform/string_ids.h"

class CRCommandTable;
class CRHelpLine;

enum : UINT {
  ID_HELP_LINE_POINT = 32781,
  ID_HELP_LINE_PARALLEL = 32782,
  ID_HELP_LINE_CENTRE = 32783,
  ID_SPACE_LINE = 32882,
  IDS_HELP_PROMPT_POINT = IDS_PROMPT_START_POINT,     // the point of the line
  IDS_HELP_PROMPT_ANGLE = IDS_PROMPT_NEXT_DIRECTION,  // its direction
  IDS_HELP_PROMPT_HEIGHT = IDS_PROMPT_ROOF_HEIGHT,    // the start height of a space line
  IDS_HELP_PROMPT_DISTANCE = IDS_PROMPT_DISTANCE,     // the distance from the picked line
  IDS_HELP_PROMPT_FIRST = 62228,                      // the first of two points
  IDS_HELP_PROMPT_SECOND = 62229,                     // the second
  IDS_HELP_PROMPT_LINE = 62230,                       // a click on a drawn line
  IDS_HELP_PROMPT_SPACE_ANGLE = 62971,                // the direction of a space line
  IDS_HELP_PROMPT_SPACE_SLOPE = 62972,                // its slope
};

// What the help-line commands share: the start (help geometry shown) and the
// finish of each object (undo point, current layer, into the project, drawn).
class CRCmdHelpBase : public CRCommand {
  DECLARE_DYNAMIC(CRCmdHelpBase)

 public:
  void vTerminate() override;

 protected:
  explicit CRCmdHelpBase(UINT nID);
  // Undo kind 1 for help lines, 5 for space lines.
  void vFinish(CRHelpLine* pLine, int nUndoKind);
  // The line's first point is taken: typed lengths count from it and the
  // band starts there.
  void vStartFrom(const CGPoint& pnt);
};

class CRHlPnt : public CRCmdHelpBase {
  DECLARE_DYNAMIC(CRHlPnt)

 public:
  enum class EStep : short { kAsk = 0, kPoint = 1, kAngle = 2 };

  CRHlPnt();
  void vDo() override;
  void vOnReturn() override { vDo(); }
  bool bInUse(UINT nID) const override { return nID == ID_CMD_RETURN || nID == ID_CMD_ESCAPE; }

  CGPoint m_pnt;
  double m_dLastAngle = 0;  // offered next, for this run of the command
};

class CRHlPar : public CRCmdHelpBase {
  DECLARE_DYNAMIC(CRHlPar)

 public:
  enum class EStep : short { kAsk = 0, kLine = 1, kDistance = 2 };

  CRHlPar();
  void vDo() override;
  // Enter goes on except while a line is asked for.
  void vOnReturn() override;
  void vOnEscape() override;
  void vTerminate() override;
  void vDraw(CDC* pDC, CRDrawContext* pCtx) override;
  bool bInUse(UINT nID) const override;
  // The new line beside the picked one, on the side of the side point.
  void vCreateLine();
  // The XOR arrow from the line point towards the side: drawn twice, gone.
  void vDrawSideArrow();

  CGPoint m_pntLine;  // on the picked line
  double m_dLineAngle = 0;
  CGPoint m_pntSide;
  double m_dAcross = 0;
  // The distance entered last, offered by every parallel help line of the run.
  static double s_dLastDistance;

 private:
  // The across direction for the side point: the line's direction + 90 on its positive side, else - 90.
  double dAcrossFor(const CGPoint& side) const;
};

class CRCmdHlCenter : public CRCmdHelpBase {
  DECLARE_DYNAMIC(CRCmdHlCenter)

 public:
  enum class EStep : short { kAsk = 0, kFirst = 1, kSecond = 2 };

  CRCmdHlCenter();
  void vDo() override;
  bool bInUse(UINT nID) const override { return nID == ID_CMD_ESCAPE; }

  CGPoint m_pntFirst;
  CGPoint m_pntSecond;
};

class CRCmdSlPnt : public CRCmdHelpBase {
  DECLARE_DYNAMIC(CRCmdSlPnt)

 public:
  enum class EStep : short { kAsk = 0, kPoint = 1, kHeight = 2, kAngle = 3, kSlope = 4 };

  CRCmdSlPnt();
  void vDo() override;
  void vOnReturn() override { vDo(); }
  bool bInUse(UINT nID) const override { return nID == ID_CMD_RETURN || nID == ID_CMD_ESCAPE; }

  CGPoint m_pnt;
  double m_dLastAngle = 0;
  double m_dLastSlope = 0;
};

void vAddHelpLineCommands(CRCommandTable& table);
