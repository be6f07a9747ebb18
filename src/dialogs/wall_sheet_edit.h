// What the wall property sheet shows and writes, without the sheet: for each
// control the value every wall concerned agrees on (reals within 0.01), empty
// when they differ; on OK only what holds a value is written, into every wall.
// Page 1 works on the chains of the sheet's walls (walls joined end to end
// through wall links), pages 2 to 4 on the sheet's walls.
#pragma once

#include <optional>
#include <vector>

class CRWall;
class CRWallType;
class CVogDoc;

// The sheet's walls and every wall reached from them by following the wall
// links (kind 2) backwards over start links and forwards over end links, up to
// a wall without such a link, a side link or a wall already collected.
std::vector<CRWall*> CollectWallChains(const std::vector<CRWall*>& walls);

// Page 1: wall type and placement.
struct CRWallPlacement {
  std::optional<int> nWallType;  // index in the document's wall types
  std::optional<double> dBase;   // both ends, when all agree and the ends differ by less than 0.1
  std::optional<double> dTop;    // the effective top height, the same way
  std::optional<double> dCavity;
  std::optional<double> dOffset;
  std::optional<int> nDir;  // 1 or 2
  std::optional<int> nRef;  // reference position 0 to 4
};
CRWallPlacement ReadPlacement(const std::vector<CRWall*>& chains, CVogDoc& doc);
void vApplyPlacement(const CRWallPlacement& values, const std::vector<CRWall*>& chains, CVogDoc& doc);

// The reference radio (0 to 4 from radio 1028) standing for a position with a
// direction: the picture is mirrored for direction 2, where radio k stands for
// position 5 - k (k = 1 to 4; radio 0 stays). The mapping is its own inverse.
int nRefRadio(int nRef, int nDir);

// Page 2: geometry and behaviour.
struct CRWallGeometry {
  std::optional<double> dStartX, dStartY, dEndX, dEndY;
  std::optional<double> dStartBase, dStartTop, dEndBase, dEndTop;
  bool bSameHeights = false;  // box 1253: the end takes the start's heights
  std::optional<int> nWallType;
  std::optional<int> nRole;  // 0 none, 1 side wall, 2 head wall
  std::optional<bool> bOpen;
  std::optional<bool> bBearing;
  std::optional<bool> bCutTruss;
  std::optional<bool> bFromRoof;  // effective: by wall type while undecided
  std::optional<double> dTolerance;
};
CRWallGeometry ReadGeometry(const std::vector<CRWall*>& walls, CVogDoc& doc);
// What applying page 2 changed that the sheet acts on.
struct CRGeometryChanges {
  bool bBearingChanged = false;
  bool bCutTrussNewlySet = false;
};
CRGeometryChanges ApplyGeometry(const CRWallGeometry& values, const std::vector<CRWall*>& walls, CVogDoc& doc);

// Page 3: the ends [0 start, 1 end].
struct CRWallEnds {
  std::optional<bool> bLinked[2];
  bool bCanLink[2] = {true, true};  // false when a wall has no linked object there
  std::optional<double> dAngle[2];
  std::optional<double> dOffset[2];
  std::optional<bool> bEndFlag[2];
  std::optional<bool> bAbsAngle[2];
};
CRWallEnds ReadEnds(const std::vector<CRWall*>& walls);
void vApplyEnds(const CRWallEnds& values, const std::vector<CRWall*>& walls);

// Page 4: the three counted quantities, each a manual flag and a count.
struct CRWallCounts {
  std::optional<bool> bManual[3];
  std::optional<int> nCount[3];  // the current count: the manual one when set, else the computed one
};
CRWallCounts ReadCounts(const std::vector<CRWall*>& walls);
void vApplyCounts(const CRWallCounts& values, const std::vector<CRWall*>& walls);

// The document's walls of a fire-wall type.
int nCountFireWalls(CVogDoc& doc);
// The document's wall types, in order.
std::vector<CRWallType*> DocWallTypes(CVogDoc& doc);
