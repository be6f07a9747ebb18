// CRCmdFloorMacro (33335) lays floor trusses with a truss macro chosen in the
// truss-macro dialog (floor list): the trusses bear on a support line given
// by clicking a wall or by two points, and a last point tells on which side
// of the line the floor lies. The line's ends are brought to the walls that
// meet it; the macro then makes its trusses on that floor area as one undo
// step, and the command ends.
#pragma once

#include <memory>

#include "commands/command.h"
#include "geometry/line.h"
#include "geometry/point.h"
#include "platform/string_ids.h"

class CRCommandTable;
class CRTrussMacroBas;
class CRWall;
class CVogDoc;

enum : UINT {
  IDS_FLOOR_MACRO_PROMPT_WALL = 65238,  // click the supporting wall
  IDS_FLOOR_MACRO_PROMPT_FIRST = IDS_PROMPT_FIRST_POINT,
  IDS_FLOOR_MACRO_PROMPT_SECOND = IDS_PROMPT_SECOND_POINT,
  IDS_FLOOR_MACRO_PROMPT_SIDE = IDS_PROMPT_START_POINT,
};

// True when the point equals one of the four within 0.5 in x and y.
bool bSameAsCorner(const CGPoint& pnt, const CGPoint corners[4]);
// Of two points, the one nearer to the reference point.
CGPoint pntNearerEnd(const CGPoint& a, const CGPoint& b, const CGPoint& ref);

class CRCmdFloorMacro : public CRCommand {
  DECLARE_DYNAMIC(CRCmdFloorMacro)

 public:
  enum class EStep : short { kDialog = 0, kWall = 1, kFirst = 2, kSecond = 3, kSide = 4 };

  explicit CRCmdFloorMacro(UINT nID);
  ~CRCmdFloorMacro() override;

  void vOnEscape() override;
  void vOnReturn() override { vDo(); }
  void vStepBack() override;
  void vOnFunction() override;
  void vDo() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override { return nID == ID_CMD_ESCAPE || nID == ID_CMD_STEP_BACK; }
  // The wall picked for the side is the project's: an undo drops it (and the
  // wall is asked again), and it may not be deleted while held.
  bool bMayDelete(CRObject* pObj) override;
  void vBeforeReload() override;
  void vAfterReload() override;
  UINT nGetMessageID(UINT nID) const override;

  // The support line for the side point: the picked wall's side facing it, or
  // the two points, each end brought to the wall that meets it there.
  CGLine lnSupport(CVogDoc& doc, const CGPoint& pntSide);
  // The first wall, not parallel to the line, with an end or a layer corner
  // at the line's end (0 start, 1 end) whose nearer end lies on the side point's side.
  CRWall* pEndWall(CVogDoc& doc, const CGLine& line, int nEnd, const CGPoint& pntSide);
  // The floor of the side point: one undo step; dropped when nothing was made.
  void vCreateFloor(CVogDoc& doc, const CGPoint& pntSide);

  // Members, in order.
  std::unique_ptr<CRTrussMacroBas> m_pMacro;
  bool m_bFirst = true;
  CRWall* m_pWall = nullptr;
  CGPoint m_pntLineStart;
  CGPoint m_pntLineEnd;
  // An undo took the picked wall: the side waits for a wall again.
  bool m_bWallLost = false;

 private:
  void vEnterWall();
  void vEnterFirst();
  void vEnterSide();
};

void vAddFloorMacroCommand(CRCommandTable& table);
