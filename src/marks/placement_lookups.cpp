/*
 * Answers a truss's placement questions, mostly by passing them on to the free roof-surface
 * queries. The truss met at an end is read from the truss's own link and then checked against the
 * document's list, while two lookups give fixed answers. Only vWarnPlacement can show the user
 * something.
 */
#include "marks/placement_lookups.h"

#include "document/setting_warnings.h"
#include "document/vogdoc.h"
#include "marks/roof_lines.h"
#include "marks/roof_queries.h"
#include "marks/truss_geometry_functions.h"
#include "truss/truss.h"

namespace {

// The warning texts: trusses of the mark placed differently, partly mirrored.
constexpr UINT kIdsPlacedDifferently = 64932;
constexpr UINT kIdsPlacedPartlyMirrored = 64935;

}  // namespace

// The link type is read only for a link in use. A link to anything but a truss, or to the truss
// itself, also gives null. Find takes a non-const pointer, hence the cast; nothing is changed
// through it.
const CRTruss* CRPlacementLookups::pMetTruss(CVogDoc& doc, const CRTruss& truss, int nEnd) {
  // Link types of 100 and more are roof-surface lines, not trusses.
  if (!truss.bLinkUsed(nEnd) || truss.nGetLinkType(nEnd) >= 100) return nullptr;
  const auto* pMet = dynamic_cast<const CRTruss*>(truss.pGetLink(nEnd));
  const CRTrussAr* pTrusses = doc.pGetTrussAr();
  if (!pMet || pMet == &truss || !pTrusses || pTrusses->Find(const_cast<CRTruss*>(pMet)) < 0) return nullptr;
  return pMet;
}

double CRPlacementLookups::dNeighbourSearchLimit(CVogDoc&, const CRTruss&) { return 0; }

bool CRPlacementLookups::bGetRidgeLine(const CRTruss&, CGPoint&, CGPoint&) { return false; }

bool CRPlacementLookups::bIsHipEndOfTwoSurfaces(CVogDoc& doc, const CRTruss& truss) {
  return bLiesUnderTwoSurfaces(doc, truss);
}

// States other than 1 and 2 return before any text is built.
void CRPlacementLookups::vWarnPlacement(CVogDoc& doc, const CString& sMark, int nState) {
  if (nState != 1 && nState != 2) return;
  CString sText;
  sText.Format(nState == 2 ? kIdsPlacedDifferently : kIdsPlacedPartlyMirrored, sMark);
  vShowChamferWarningOnce(doc, kCommonNoPlacementWarning, sText);
}

const CRRoofSurface* CRPlacementLookups::pParallelSurface(CVogDoc& doc, const CRTruss& truss) {
  return pGetRoofSurface(&doc, truss);
}

const CRRoofSurface* CRPlacementLookups::pSurfaceBeside(CVogDoc& doc, const CRTruss& truss, double dAngle) {
  return pGetSideSurface(doc, truss, dAngle);
}

const CRRoofSurface* CRPlacementLookups::pSurfaceBesideChamfered(CVogDoc& doc, const CRTruss& truss) {
  return pGetSurfaceBeside(doc, truss);
}
