/*
 * Turns calls from the model and roof libraries, which know trusses only as CObject or CRIDTruss,
 * into calls on CRTruss. Apart from the listing of linkable trusses, which walks the document's
 * array, each call casts its object first and gives a neutral answer when the cast fails: a
 * default point, 0, false or no action. Nothing is stored here, so the calls need no order among
 * themselves.
 */
#include "truss/truss_provides.h"

#include <algorithm>

#include "document/vogdoc.h"
#include "model/meas_obj.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"

void CRTrussesForModel::vGetTrussPoint(const CRIDTruss& ref, CGPoint& pnt) {
  // Reset first, so a reference without a truss does not leave the caller's old point standing.
  pnt = CGPoint();
  if (const auto* pTruss = dynamic_cast<const CRTruss*>(ref.pGetObj()))
    pTruss->vGetRefPoint(ref.m_nPly, ref.m_nEnd, ref.m_nCorner, pnt);
}

int CRTrussesForModel::nGetPlyCount(const CRMeasObj& obj) {
  const auto* pTruss = dynamic_cast<const CRTruss*>(&obj);
  return pTruss ? pTruss->m_nPlies : 0;
}

void CRTrussesForRoof::vReleaseTrussEnd(CObject& obj, CRRoofSurfaceLine& line) {
  if (auto* pTruss = dynamic_cast<CRTruss*>(&obj)) pTruss->vClearLinkTo(&line);
}

bool CRTrussesForRoof::bGetTrussEnd(const CObject& obj, int nEnd, CGPoint& out) {
  const auto* pTruss = dynamic_cast<const CRTruss*>(&obj);
  if (!pTruss) return false;
  out = pTruss->m_pntEnd[nEnd & 1];
  return true;
}

void CRTrussesForRoof::vTieTrussEnd(CObject& obj, int nEnd, CRRoofSurfaceLine& line) {
  if (auto* pTruss = dynamic_cast<CRTruss*>(&obj)) pTruss->vSetLink(nEnd, &line);
}

void CRTrussesForRoof::vGetLinkableTrusses(CVogDoc& doc, CObArray& out) {
  const CRTrussAr* pTrusses = doc.pGetTrussAr();
  if (!pTrusses) return;
  // Appends to out without emptying it, and leaves rafters out.
  for (CObject* p : *pTrusses)
    if (const auto* pTruss = dynamic_cast<const CRTruss*>(p); pTruss && pTruss->m_nMainType != kMainTypeRafter)
      out.Add(p);
}

bool CRTrussesForRoof::bTrussEndFree(const CObject& obj, int nEnd) {
  const auto* pTruss = dynamic_cast<const CRTruss*>(&obj);
  return pTruss && pTruss->nGetLinkUsed(nEnd) == 0;
}

void CRTrussesForRoof::vSetTrussEndType(CObject& obj, int nEnd, short nType) {
  if (auto* pTruss = dynamic_cast<CRTruss*>(&obj)) pTruss->vSetLinkType(nEnd, nType);
}
