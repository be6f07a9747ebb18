// The design exchange as the trusses reach it: reading a truss's exchange
// file back (the driver's sections and the design program's results, both
// checked before anything reaches the truss). The other questions of the
// interface answer as the trusses would answer them without it, until what
// serves them (wall-panel boxes, joints) is built.
#pragma once

#include "document/doc_services.h"
#include "exchange/kbp_order.h"
#include "truss/truss_services.h"

class CRTrussExchangeForTrusses final : public CRTrussExchangeServices {
 public:
  void vReadExchange(CRTruss& truss, int nParts) override;
  void vGetChordOutlines(const CRTruss&, CVogDoc*, int, std::vector<CGPointArray>&) override {}
  void vGetChordRects(const CRTruss&, CVogDoc*, int, std::vector<CGPointArray>&) override {}
  // The boxes of the members of types 5, 6 and 10 placed on the line from the
  // design origin of face position 2 along the truss, its plan length long.
  void vGetPanelBoxes(const CRTruss& truss, CVogDoc* pDoc, std::vector<CRSideBox>& out) override;
  void vGetChordTopEdges(const CRTruss&, std::vector<CGLine>&) override {}
  bool bGetKbwOrigin(const CRTruss& truss, int nPosition, int nPly, CGPoint& out) override;
  // The design program's support joint nearest to the end, in the frame of
  // the design origin (x along the truss, z above the origin).
  bool bGetSupportJointAt(const CRTruss& truss, CVogDoc* pDoc, int nEnd, CGPoint& out) override;
  // The outermost outline point at the end, on the truss's reference line.
  bool bGetOuterEnd(const CRTruss& truss, int nEnd, CGPoint& out) override;
  bool bCountInPlan(const CRTruss& truss) override;
  void vDrawJoints(const CRTruss& truss, CDC* pDC, CRDrawContext& ctx, short nMode) override;
  void vCutMembersByOpenings(const CString& sPath, std::vector<std::unique_ptr<CRChord>>& chords) override;
  bool bPlateInOpening(const CString& sPath, const CGPoint& pos) override;
  double dGetZref(const CRTruss& truss, CVogDoc* pDoc, const CString& sPath) override;
  bool bGetSideDistance(CVogDoc& doc, const CRTruss& truss, int nSide, double& dDistance) override;
  double dGetHipSupportPos(CVogDoc& doc, const CRTruss& truss, int nKind, double dPos) override;
};

// What the document asks of the design exchange: the paths of "general.kbi"
// and of a variant's exchange file, reading a truss's results back when a
// project opens, emptying the trusses' design caches, and rebuilding the order
// of marks for the design program. The metal-work and joint tables of a design
// name are read again from its exchange file; the metal work is drawn by the loads.
class CRDocExchangeForDocument final : public CRDocExchangeServices {
 public:
  void vRebuildKbpOrder(CVogDoc& doc) override;
  CString sGetGeneralKbiPath(CVogDoc& doc) override;
  CString sGetVariantKbiPath(CVogDoc& doc, const CString& sVariant) override;
  void vReadTrussKbi(CVogDoc& doc, CObject* pTruss) override;
  void vReloadKbiData(CVogDoc& doc, const CString& sDesignName) override;
  void vReloadAllKbiData(CVogDoc& doc) override;
  void vDrawMetalWork(CVogDoc& doc, CDC* pDC, CRDrawContext* pCtx, CObject* pTruss) override;
  void vClearTrussCaches(CVogDoc& doc) override;
};

// The order of marks for the design program of a document (the project data
// will own it; until then it is kept here, one per document).
CRKbpOrder& GetKbpOrder(const CVogDoc& doc);

// Idempotent.
void vInstallExchangeLinkServices();
