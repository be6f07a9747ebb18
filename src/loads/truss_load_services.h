// What a truss asks of its load container: the trusses it hands load to, its
// supports in plan, the strongback markers of a joist, the end regions up to
// the end supports, and the load areas' strips drawn over it.
#pragma once

#include "truss/truss_services.h"

class CRLoadsForTrusses final : public CRTrussLoadServices {
 public:
  // The receivers of the automatic pairs, then of the manual transfers, once each.
  void vGetReceivers(const CRTruss& truss, CObArray& out) override;
  // The apex of the load line of side 0 in plan, its height above end 0 as
  // z, with the rising slope towards end 0 and the falling one towards end 1.
  bool bLoadLineApex(CVogDoc& doc, const CRTruss& truss, CGPoint& apex, double& dSlope0, double& dSlope1) override;
  // The lowest bearing height of the truss: its walls and the trusses it hangs on.
  bool bNearestWallHeight(CVogDoc& doc, const CRTruss& truss, double& dHeight) override;
  // The metal work of the truss's design name, each an item whose marks can be dragged.
  void vMetalWorkItems(const CRTruss& truss, CObArray& items) override;
  bool bMetalWorkFindNearest(const CObject& item, const CRTruss& truss, const CGPoint& pnt, double& dDist,
                             int& nIndex) override;
  bool bTakesRovingLoads(const CRTruss& truss) override;
  // A roving load line on the stretch of the outer line that a chord
  // rectangle of the truss covers within the walls' plates.
  CObject* pNewRovingLoadLine(CRTruss& truss, const CGPointArray& rect, const CGLine& outer) override;
  void vGetSupportPositions(const CRTruss& truss, int nSide, std::vector<CRSupportPos>& out) override;
  // A joist's strongback points: kind 1 in the plan and the design program's
  // data, 2 the design program's only, 3 the plan's only.
  void vGetLoadMarkers(const CRTruss& truss, std::vector<CRLoadMarker>& out) override;
  // The region of an end that reaches its link and rests on an end support.
  bool bGetEndPiece(const CRTruss& truss, int nEnd, CGPoint pnts[4]) override;
  void vDrawLoadAreasOver(CVogDoc& doc, const CRTruss& truss, CDC* pDC, CRDrawContext& ctx) override;
};
