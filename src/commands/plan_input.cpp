/*
 * Hands newly built inputs to the active plan view, deleting one that has no view or link to go
 * to, and tells which events carry a point.
 */
#include "commands/plan_input.h"

#include "commands/input.h"
#include "commands/inputs.h"
#include "commands/plan_link.h"

void vSetViewInput(CRInput* pInput) {
  CVogView* pView = pActivePlanView();
  CRPlanLink* pLink = pPlanLink();
  if (pView && pLink)
    pLink->vSetInput(pView, pInput, true);
  else
    delete pInput;
}

bool bHasInputView() { return pActivePlanView() != nullptr && pPlanLink() != nullptr; }

void vAskPoint(UINT nPrompt) { vAskInput<CRInpPnt>(nPrompt, kKindLength); }

bool bCarriesPoint(const CRInputEvent& ev) {
  return ev.eKind == EInputKind::kPoint || ev.eKind == EInputKind::kSnappedPoint || ev.eKind == EInputKind::kTypedPoint;
}
