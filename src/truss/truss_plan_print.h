// The trusses' plan fingerprint: every value of a truss that the plan's
// truss passes read to draw it (truss_draw.cpp and what it calls).
#pragma once

#include "model/plan_fingerprint.h"

class CRTruss;

// False when the truss's drawing would read files it has not read into
// itself yet (a designed truss without members or supports read), or other
// objects of the project than those linked to it (see the function).
bool bAddTrussPlanFingerprint(const CRTruss& truss, const CRShowMode& show, CRPlanFingerprint& print);

class CRTrussPlanFingerprints final : public CRPlanFingerprintServices {
 public:
  bool bAddPlanFingerprints(const CObArray& objects, const CRShowMode& show, std::vector<std::uint64_t>& out) override;
};

class CRTrussPlanProjectFingerprint final : public CRPlanProjectFingerprintServices {
 public:
  std::uint64_t nProjectPlanFingerprint(CVogDoc* pDoc, const CRShowMode& show) override;
};
