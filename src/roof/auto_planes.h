// Automatic roof planes: the outer walls of a project chained into loops and
// open chains, each chain turned into a roof outline outside the walls by the
// eaves overhang, bays and wings split off into overlapping outlines, one
// roof plane per outline with a sloped surface on every eaves edge, and the
// planes grouped by eaves height and cut into surfaces.
#pragma once

#include <memory>
#include <vector>

#include "geometry/point.h"
#include "geometry/point_array.h"
#include "platform/collections.h"

class CObArray;
class CRRoofPlane;
class CRRoofPlaneAr;
class CRRoofSurface;
class CRWall;
class CVogDoc;

class CRAutoPlanes {
 public:
  // One roof outline: edge i runs from point i to point i + 1 (the last back
  // to point 0); each edge carries an eaves flag (it gets a sloped surface)
  // and a join flag (its surface reaches into the neighbouring outline).
  class CRData {
   public:
    CGPoint m_pntRef;
    CGPointArray m_aPnts;
    std::vector<bool> m_abEaves;
    std::vector<bool> m_abJoinAtTop;

    int nCount() const { return m_aPnts.GetSize(); }
    void vAdd(const CGPoint& p, bool bEaves, bool bJoin);
    void vRemoveAt(int i);
    // Every point and flag one place forward: the first goes to the end.
    void vRotate(int nTimes);
    // The roof plane of the outline with a surface at the pitch on every
    // eaves edge (only the first when the roof is flat); null when the
    // outline has no eaves edge or its limit lines do not close. The plane
    // and its surfaces take the project's defaults.
    CRRoofPlane* pCreatePlane(CVogDoc* pDoc, double dPitch) const;
  };

  // A reflex corner of an outline projected onto an edge.
  struct CRProjection {
    int nCorner = 0;
    int nEdge = 0;
    CGPoint pnt;
  };

  CRAutoPlanes(double dOverhang, double dPitch);
  ~CRAutoPlanes();
  CRAutoPlanes(const CRAutoPlanes&) = delete;
  CRAutoPlanes& operator=(const CRAutoPlanes&) = delete;

  // The whole computation over the walls (walls on hidden layers are taken
  // out of the array first); the groups hold the result.
  void vCreate(CVogDoc* pDoc, CObArray& walls);
  int nGetGroupCount() const { return static_cast<int>(m_aGroups.size()); }
  // The point of group i, where the height is asked.
  CGPoint pntGetGroupPnt(int i) const;
  // Appends the planes of group i to the array and lets them go: the caller
  // adds them to the document and owns them.
  void vTakeGroup(int i, CObArray& out);

  // Steps 1 to 4 of the run: the walls filtered, the planes of every chain
  // with bays split, neither grouped nor cut; the caller owns the planes.
  void vCreatePlanes(CVogDoc* pDoc, CObArray& walls, std::vector<CRRoofPlane*>& planes, CGPointArray& points) const;

  // The steps of the run, open to tests.
  // Chains of outer walls joined end to end, in walking order.
  static void vGetWallChains(const CObArray& walls, std::vector<std::vector<CRWall*>>& chains);
  // The outline of a chain (nothing for fewer than two walls).
  void vBuildData(CVogDoc* pDoc, const std::vector<CRWall*>& chain, const CObArray& walls,
                  std::vector<CRData>& out) const;
  // Bays cut off each outline of the list as it was.
  static void vSplitBays(std::vector<CRData>& list);
  // Every outline split at its reflex corners, the pieces in turn.
  static void vSplitCorners(std::vector<CRData>& list);

 private:
  using Groups = std::vector<std::unique_ptr<CRRoofPlaneAr>>;
  // Walls on layers the active window hides are taken out of the array.
  static void vFilterWalls(CVogDoc* pDoc, CObArray& walls);
  // Planes of every chain (bays or corners split), in chain order.
  void vMakePlanes(CVogDoc* pDoc, const CObArray& walls, bool bCorners, std::vector<CRRoofPlane*>& planes,
                   CGPointArray& points) const;
  void vGroupPlanes(std::vector<CRRoofPlane*>& planes, CGPointArray& points);
  // Holds back the join flags, cuts every group and checks that its surfaces tile it.
  bool bCutAndCheck();
  void vDeleteGroups(Groups& groups);

  double m_dOverhang;
  double m_dPitch;
  Groups m_aGroups;
  CGPointArray m_aGroupPnts;
  std::vector<CRRoofSurface*> m_aHeldSurfaces;  // not owned
};

// The one-shot entry over every wall of the document: overhang 500, pitch 30,
// bays split, neither grouped nor cut; the planes go to the document.
void vCreateAutoPlanes(CVogDoc* pDoc);
