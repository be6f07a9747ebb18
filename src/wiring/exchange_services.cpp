#include "wiring/exchange_services.h"

#include "document/vogdoc.h"
#include "exchange/design_result.h"
#include "exchange/kbi_exchange.h"
#include "platform/service.h"
#include "truss/truss.h"

void CRTrussExchangeForTrusses::vReadExchange(CRTruss& truss, int nParts) {
  CVogDoc* pDoc = pGetCurrentDoc();
  if (!pDoc) return;
  vExchangeKbi(truss, pDoc, false, nParts, false);
  CRDesignResult result;
  CString sWhy;
  bReadDesignResults(truss, pDoc, result, sWhy);  // a refusal is logged and leaves the truss
}

bool CRTrussExchangeForTrusses::bGetKbwOrigin(const CRTruss& truss, int nPosition, int nPly, CGPoint& out) {
  out = truss.pntGetKbwOrigin(nPosition, nPly);
  return true;
}

bool CRTrussExchangeForTrusses::bCountInPlan(const CRTruss& truss) { return truss.bInPlan(); }

void vInstallExchangeLinkServices() { ProvideService<CRTrussExchangeServices, CRTrussExchangeForTrusses>(); }
