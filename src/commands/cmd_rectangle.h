// CRCmdRectangle2Pnt (33087) draws rectangles by two corners, one after the
// other; the band shows the rectangle and its diagonal. Each rectangle goes
// into the project as one undo step; the option (32800) opens its dialog
// first, and cancelling it adds nothing.
#pragma once

#include "commands/command.h"

class CRCommandTable;

enum : UINT {
  ID_DRAW_RECTANGLE = 33087,
  IDS_RECT_PROMPT_FIRST = 62224,   // the first corner
  IDS_RECT_PROMPT_SECOND = 62231,  // the second corner
};

class CRCmdRectangle2Pnt : public CRCommand {
  DECLARE_DYNAMIC(CRCmdRectangle2Pnt)

 public:
  enum class EStep : short { kAsk = 0, kFirst = 1, kSecond = 2 };

  explicit CRCmdRectangle2Pnt(UINT nID);

  void vOnEscape() override;
  void vOnReturn() override { vDo(); }
  void vDrawBand() override;
  void vDo() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override;
  // Hands the view the input of the step and stores it.
  void nSetStep(short nStep);

  static int s_bOption;

  CGPoint m_pntCorner1;
  CGPoint m_pntCorner2;
  CGPoint m_pntStart;
};

void vAddRectangleCommand(CRCommandTable& table);
