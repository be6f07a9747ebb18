// CRCmdRectangle2Pnt (33087) draws rectangles by two corners, one after the
// other; the band shows the rectangle and its diagonal. Each rectangle goes
// into the project as one undo step; the option (32800) opens its dialog
// first, and cancelling it adds nothing.
#pragma once

#include "commands/command.h"
#include "platform/string_ids.h"

class CRCommandTable;
class CRImageRect;

enum : UINT {
  ID_DRAW_RECTANGLE = 33087,
  ID_DRAW_IMAGE_RECT = 33358,
  IDS_RECT_PROMPT_FIRST = IDS_PROMPT_START_POINT,  // the first corner
  IDS_RECT_PROMPT_SECOND = IDS_PROMPT_NEXT_POINT,  // the second corner
};

// The corner-by-corner steps both rectangle commands share: the step asks
// for the first corner (undo allowed) or the second (undo not allowed), and
// stepping back is only offered at the first corner.
class CRCmdCornerPair : public CRCommand {
 public:
  enum class EStep : short { kAsk = 0, kFirst = 1, kSecond = 2 };

  bool bInUse(UINT nID) const override;
  // Esc at the second corner puts the insertion point back and asks for the
  // first corner again; at any other step it leaves the command.
  void vOnEscape() override;
  // A rectangle half entered gives undo back and takes its band away.
  void vTerminate() override;
  // The band: the rectangle from the first corner to the cursor's corner
  // (pntFitted) with its diagonal.
  void vDrawBand() override;
  // The second corner for a cursor position: the position itself unless the
  // command fits the rectangle to something.
  virtual CGPoint pntFitted(const CGPoint& pnt) const { return pnt; }
  // Hands the view the input of the step and stores it.
  void nSetStep(short nStep);

  CGPoint m_pntCorner1;
  CGPoint m_pntCorner2;
  CGPoint m_pntStart;
};

class CRCmdRectangle2Pnt : public CRCmdCornerPair {
  DECLARE_DYNAMIC(CRCmdRectangle2Pnt)

 public:
  explicit CRCmdRectangle2Pnt(UINT nID);

  void vOnReturn() override { vDo(); }
  void vDo() override;

  static int s_bOption;
};

// CRCmdImageRect2Pnt (33358) draws image rectangles: the first corner, the
// picture file, then the second corner, whose height follows the picture's
// proportions. A cancelled file choice asks for the first corner again; each
// rectangle is one undo step.
class CRCmdImageRect2Pnt : public CRCmdCornerPair {
  DECLARE_DYNAMIC(CRCmdImageRect2Pnt)

 public:
  explicit CRCmdImageRect2Pnt(UINT nID);
  ~CRCmdImageRect2Pnt() override;

  void vOnEscape() override;
  void vOnReturn() override { vDo(); }
  void vDo() override;
  void vTerminate() override;
  // The second corner moved so that the rectangle has the picture's proportions.
  CGPoint pntFitted(const CGPoint& pnt) const override;

  // The option of its own (nothing reads it).
  static int s_bOption;

  CRImageRect* m_pImageRect = nullptr;
  float m_fAspect = 0;

 private:
  void vDropPending();
};

// Commands 33087 and 33358 (a running one goes on).
void vAddRectangleCommand(CRCommandTable& table);
