// What the truss library serves the libraries below it. The composition root
// installs one of each (src/wiring/).
#pragma once

#include "model/model_services.h"
#include "roof/roof_services.h"

// Truss references of the model (CRIDTruss).
class CRTrussesForModel final : public CRModelTrussServices {
 public:
  // The end of a ply's centre line, or an outline corner counted from that
  // end, with the end's height as z.
  void vGetTrussPoint(const CRIDTruss& ref, CGPoint& pnt) override;
  // The truss's ply count; 0 for an object that is no truss.
  int nGetPlyCount(const CRMeasObj& truss) override;
};

// Roof-surface lines going away free the truss ends tied to them.
class CRTrussesForRoof final : public CRRoofTrussServices {
 public:
  void vReleaseTrussEnd(CObject& truss, CRRoofSurfaceLine& line) override;
  bool bGetTrussEnd(const CObject& truss, int nEnd, CGPoint& out) override;
  void vTieTrussEnd(CObject& truss, int nEnd, CRRoofSurfaceLine& line) override;
  void vGetLinkableTrusses(CVogDoc& doc, CObArray& out) override;
  bool bTrussEndFree(const CObject& truss, int nEnd) override;
  void vSetTrussEndType(CObject& truss, int nEnd, short nType) override;
};
