// CRCmdMoveWallAng (33001) moves selected walls and plane limit lines
// sideways by a distance, as CRCmdMoveAng does, but through their offset:
// a wall or limit line whose joined neighbour runs on in line gets a short
// connecting piece instead of dragging the neighbour along. The trusses that
// cross a moved wall are then looked at: those a wall moved outwards no longer
// share their mark with untouched trusses; otherwise the user sees them
// selected and may have them re-marked.
#pragma once

#include <memory>
#include <vector>

#include "commands/cmd_move.h"
#include "geometry/point_array.h"

class CRWall;
class CVogDoc;

enum : UINT {
  IDS_MOVE_WALL_ADJUST_TRUSSES = 64653,  // the crossed trusses: adjust them to the moved walls?
};

class CRCmdMoveWallAng : public CRCmdMoveAng {
  DECLARE_DYNAMIC(CRCmdMoveWallAng)

 public:
  // The walls of the selection and their outlines, taken before anything moves.
  CRCmdMoveWallAng(UINT nID, UINT nPrevID, CRSelAr* pSel);
  void vMoveSelection(double dDist) override;

  // The closed loop of walls joined end to end through the wall (its start
  // points, turned to run the other way), else the open chain it lies on
  // (the first wall's start, then every end while the next wall is joined).
  static void vGetWallOutline(const CRWall& wall, CGPointArray& out);
  // The document's trusses whose axis crosses the wall's axis.
  static void vGetCrossingTrusses(CVogDoc& doc, const CRWall& wall, CObArray& out);
  // Trusses that share a mark with trusses not in the list get a new mark of
  // their own kind.
  static void vRemarkTrusses(CVogDoc& doc, const CObArray& crossing);

 private:
  void vFixTrusses(CVogDoc& doc);

  std::vector<CRWall*> m_aWalls;
  std::vector<CGPointArray> m_aOutlines;
};
