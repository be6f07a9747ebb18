/*
 * Adapts the trusses' service interfaces to the library functions that do the work: most overrides
 * pass their arguments straight on, and the classes declare no fields. The stage calls and the
 * transfer calls both end in CRLoadTransferSweeps, so whatever they share lies behind it. Only the
 * outer supports and the outer end point take steps of their own here.
 */
#include "wiring/load_transfer_service.h"

#include "bracing/infill.h"
#include "exchange/truss_frame.h"
#include "geometry/line.h"
#include "loads/end_supports.h"
#include "loads/load_transfer.h"
#include "loads/outer_support.h"
#include "marks/quantities.h"
#include "platform/service.h"
#include "truss/truss.h"

void CRLoadTransferForTrusses::vSetLockedQuantities(CVogDoc& doc, const CObArray& trusses) {
  vUpdateLockedQuantities(doc, trusses);
}

void CRLoadTransferForTrusses::vComputeOuterSupports(CVogDoc& doc, const CObArray& trusses) {
  // The cast drops null entries and objects that are not trusses, keeping the order of the rest.
  std::vector<CRTruss*> list;
  for (CObject* o : trusses)
    if (auto* t = dynamic_cast<CRTruss*>(o)) list.push_back(t);
  ::vComputeOuterSupports(doc, list);
}

// The outer end point of an end on the truss's own line: cut square through
// the end point when the end reaches its link, else through the outline point
// lying outermost at that end. A truss without length has none.
bool CRLoadTransferForTrusses::bGetOuterEndOnAxis(const CRTruss& truss, int nEnd, CGPoint& out) {
  const CGLine axis = truss.lnGetLine();
  // Returns before out is written, since an axis without length gives no direction to project on.
  if (axis.dLength2D() <= 0) return false;
  out = axis.vGetFoot(pntGetOuterEndOnSide(truss, nEnd, -1));
  // The foot settles x and y only; the height is the end's own.
  out.z = truss.pntGetEnd(static_cast<short>(nEnd)).z;
  return true;
}

void CRLoadTransferForTrusses::vTakeLoadLine(CVogDoc& doc, CRTruss& truss) {
  CRLoadTransferSweeps::vTakeLoadLine(doc, truss);
}

void CRLoadTransferForTrusses::vAssignSupports(CVogDoc& doc, CRTruss& truss) {
  CRLoadTransferSweeps::vAssignSupports(doc, truss);
}

void CRLoadTransferForTrusses::vCollectTransfers(CVogDoc& doc, CRTruss& truss) {
  CRLoadTransferSweeps::vCollectTransfers(doc, truss);
}

bool CRLoadTransferForTrusses::bTransfersDiffer(CVogDoc& doc, const CRTruss& truss) {
  return CRLoadTransferSweeps::bTransfersDiffer(doc, truss);
}

void CRLoadTransferForTrusses::vClearTransfer(CRTruss& truss) { CRLoadTransferSweeps::vClearTransfer(truss); }

void CRLoadStagesForTrusses::vBeginStage(CVogDoc& doc, int nStage) { CRLoadTransferSweeps::vBeginStage(doc, nStage); }

void CRLoadStagesForTrusses::vEndStages(CVogDoc& doc) { CRLoadTransferSweeps::vEndStages(doc); }

void CREndSupportsForTrusses::vFindEndSupports(CVogDoc& doc, CRTruss& truss) {
  CREndSupports::bFindEndSupports(doc, truss);
}

// The leading :: selects the free function; without it the method would call itself without end.
void CRTakeoverInfill::vRegenerateInfillOf(CVogDoc& doc, const CObArray& trusses) {
  ::vRegenerateInfillOf(doc, trusses);
}
