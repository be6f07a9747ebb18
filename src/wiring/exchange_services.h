// The design exchange as the trusses reach it: reading a truss's exchange
// file back (the driver's sections and the design program's results, both
// checked before anything reaches the truss). The other questions of the
// interface answer as the trusses would answer them without it, until the
// Parts that serve them (wall-panel boxes, joints, the designed frame's outer
// ends and support joints) are built.
#pragma once

#include "truss/truss_services.h"

class CRTrussExchangeForTrusses final : public CRTrussExchangeServices {
 public:
  void vReadExchange(CRTruss& truss, int nParts) override;
  void vGetChordOutlines(const CRTruss&, CVogDoc*, int, std::vector<CGPointArray>&) override {}
  void vGetChordRects(const CRTruss&, CVogDoc*, int, std::vector<CGPointArray>&) override {}
  void vGetPanelBoxes(const CRTruss&, CVogDoc*, std::vector<CRSideBox>&) override {}
  void vGetChordTopEdges(const CRTruss&, std::vector<CGLine>&) override {}
  bool bGetKbwOrigin(const CRTruss& truss, int nPosition, int nPly, CGPoint& out) override;
  bool bGetSupportJointAt(const CRTruss&, CVogDoc*, int, CGPoint&) override { return false; }
  bool bGetOuterEnd(const CRTruss&, int, CGPoint&) override { return false; }
  bool bCountInPlan(const CRTruss& truss) override;
  void vDrawJoints(const CRTruss&, CDC*, CRDrawContext&, short) override {}
};

// Idempotent.
void vInstallExchangeLinkServices();
