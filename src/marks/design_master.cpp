#include "marks/design_master.h"

#include <cmath>
#include <vector>

#include "document/vogdoc.h"
#include "marks/layout_policies.h"
#include "marks/mark_lookup.h"
#include "marks/side_distance.h"
#include "model/common_settings.h"
#include "truss/truss.h"

namespace {

// The design's trusses grouped by their side-1 distance: a truss joins the
// first group whose first distance lies within 1.0 of its own; trusses
// without the distance stay out.
std::vector<std::vector<const CRTruss*>> GroupsBySideDistance(CVogDoc& doc, const CObArray& design) {
  std::vector<std::vector<const CRTruss*>> groups;
  std::vector<double> distances;
  for (CObject* o : design) {
    const auto* t = dynamic_cast<const CRTruss*>(o);
    double d = 0;
    if (!t || !bGetSideDistance(doc, *t, 1, d)) continue;
    size_t i = 0;
    while (i < distances.size() && std::fabs(distances[i] - d) > 1.0) ++i;
    if (i == distances.size()) {
      distances.push_back(d);
      groups.emplace_back();
    }
    groups[i].push_back(t);
  }
  return groups;
}

bool bDesignMasterHolds(const std::vector<const CRTruss*>& group, const CRTruss* t) {
  for (const CRTruss* g : group)
    if (g == t) return true;
  return false;
}

}  // namespace

CRTruss* pGetDesignMaster(CVogDoc& doc, CRTruss* pTruss, const CObArray& trusses, const DesignMasterAsk& ask) {
  if (!pTruss) return nullptr;
  CRTruss& t = *pTruss;
  if (t.m_sMark == t.sGetDesignName() || t.m_nMainType != kMainTypeCommon) return pTruss;
  switch (t.m_nSubType) {
    case 1:
    case 5: {
      const short nMode = doc.nGetCommonShort(kCommonShortHipType);
      if ((nMode != 2 && nMode != 3) || !bIsCentrePolicy(t.m_nSupportOption)) return pTruss;
      break;
    }
    case 3:
      if (doc.nGetCommonShort(kCommonShortGirderSideDistance) == 0) return pTruss;
      break;
    default:
      return pTruss;
  }
  const std::unique_ptr<CRPolicy> pPolicy = pCreatePolicy(&doc, t.m_nSupportOption);
  CObArray design;
  vGetTrussesByVariant(trusses, t.sGetDesignName(), design);
  const auto groups = GroupsBySideDistance(doc, design);
  // The girder of a run takes the design of the run's end truss, a rule that
  // waits for the truss runs' end-truss choice: until then a girder is its
  // own candidate.
  CRTruss* pCandidate = t.m_nSubType == 3 || !pPolicy ? pTruss : pPolicy->pFindNeighbour(trusses, pTruss);
  for (const auto& g : groups)
    if (bDesignMasterHolds(g, pTruss) && bDesignMasterHolds(g, pCandidate)) return pCandidate;
  if (!pCandidate || pCandidate == pTruss) return pTruss;
  switch (ask ? ask(t, *pCandidate) : EDesignMasterAnswer::Yes) {
    case EDesignMasterAnswer::Yes:
      return pCandidate;
    case EDesignMasterAnswer::No:
      return pTruss;
    case EDesignMasterAnswer::Cancel:
      break;
  }
  return nullptr;
}
