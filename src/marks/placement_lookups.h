// What the placement edges of a truss look up around it, answered from the
// mark lists and the roof-surface queries: the truss an end runs into, the
// roof surfaces beside and along the truss, whether a hip end lies under two
// surfaces, and the warning when the trusses of one mark are placed
// differently.
#pragma once

#include "truss/truss_services.h"

class CRPlacementLookups final : public CRTrussPlacementServices {
 public:
  // The truss the end is linked to (a link in use, of a type below 100, to a
  // truss of the document); null for a free end, a roof-line link or a truss
  // that is no longer in the document.
  const CRTruss* pMetTruss(CVogDoc& doc, const CRTruss& truss, int nEnd) override;
  // Waits for the mark lists' rule of how near to its end 0 a truss's
  // nearest neighbour may lie; until then no truss needs a limit (0).
  double dNeighbourSearchLimit(CVogDoc& doc, const CRTruss& truss) override;
  // Waits for the mark lists' rule of the ridge line of a hip-side truss;
  // until then no truss has one (false), and the nearest-neighbour search
  // offers none of them.
  bool bGetRidgeLine(const CRTruss& truss, CGPoint& a, CGPoint& b) override;
  // A truss of kind (5, 0) with first overhang number 3 whose line's
  // midpoint lies in exactly two roof surfaces.
  bool bIsHipEndOfTwoSurfaces(CVogDoc& doc, const CRTruss& truss) override;
  // State 2 (placed differently) or 1 (partly mirrored): the chamfer warning
  // with the mark, unless the project's common setting 123 silences it; the
  // user's "do not show again" sets that setting. State 0 warns of nothing.
  void vWarnPlacement(CVogDoc& doc, const CString& sMark, int nState) override;
  // The roof surface above the truss, along it and nearest its bearing height.
  const CRRoofSurface* pParallelSurface(CVogDoc& doc, const CRTruss& truss) override;
  // The surface 100 beside the truss's midpoint at its angle plus dAngle,
  // the highest there; none when it rises away from the truss.
  const CRRoofSurface* pSurfaceBeside(CVogDoc& doc, const CRTruss& truss, double dAngle) override;
  // The lowest surface 0.2 timber thicknesses to the left of the truss's midpoint.
  const CRRoofSurface* pSurfaceBesideChamfered(CVogDoc& doc, const CRTruss& truss) override;
};

// The project's common 16-bit setting that silences the placement warning.
inline constexpr int kCommonNoPlacementWarning = 123;
