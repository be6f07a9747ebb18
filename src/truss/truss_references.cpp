// Points of a truss that measuring objects refer to persistently: an address
// of end, corner and ply, the reference for a picked point, and the edge
// through a picked point.
//
// Two readings of the geometry: per ply (the centre line of each ply) while
// the active plan view shows the plies and the truss is no rafter (main types
// 1 and 2), else the cut outline with its corners split between the ends.
#include <algorithm>

#include <vector>

#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "geometry/rect.h"
#include "model/layers.h"
#include "model/meas_obj.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_services.h"

namespace {

constexpr int kShowItemPlies = 8;

}  // namespace

bool CRTruss::bPerPlyReading() const {
  // The active view takes part in the choice, so one stored address can give different points in
  // different views. Without view services or a document the outline is read.
  if (m_nMainType == kMainTypeRafter || m_nMainType == kMainTypeBeam) return false;
  CRTrussViewServices* pViews = TRService<CRTrussViewServices>::Get();
  CVogDoc* pDoc = pDocOf(*this);
  return pViews && pDoc && pViews->bShowItemInActiveView(*pDoc, kShowItemPlies);
}

CGPoint& CRTruss::pntGetRefPoint(CGPoint& out, int nPly, int nEnd, int nCorner) const {
  // Any end other than 1 is read as end 0, and a ply the truss no longer has falls back to ply 0.
  // Ply -1 passes through and stands for the truss's own line.
  nEnd = nEnd == 1 ? 1 : 0;
  if (nPly >= m_nPlies) nPly = 0;
  if (bPerPlyReading() || nCorner < 0) {
    out = pntGetSideEnd(nPly, nEnd, 1);
    return out;
  }
  CGPoint corners[6];
  const int n = nGetOutlinePoints(corners);
  if (n <= 0) {
    out = pntGetSideEnd(nPly, nEnd, 1);
    return out;
  }
  const int g = nGetFirstLongSide(corners, n, dGetAngle());
  // Corners 0 to g belong to end 0, the rest to end 1. With n = 4 and g = 1, corner 1 of end 1 is
  // index 1 + 1 + 1 = 3; corner 5 of end 1 gives 4, which the clamp below brings back to 3.
  const int i = nEnd == 0 ? std::min(nCorner, g) : g + 1 + std::min(nCorner, n - g - 1);
  out = corners[std::clamp(i, 0, n - 1)];
  return out;
}

void CRTruss::vGetRefPoint(int nPly, int nEnd, int nCorner, CGPoint& out) const {
  pntGetRefPoint(out, nPly, nEnd, nCorner);
  // Overrides whatever height the point came with by that of the chosen end.
  out.z = m_dHeight[nEnd == 1 ? 1 : 0];
}

CRID* CRTruss::pGetID(const CGPoint& pnt) {
  short nEnd = -1;
  short nCorner = -1;
  short nPly = -1;
  const auto bTry = [&](const CGPoint& q, int e, int c, int p) {
    // The first match wins, so the order of the tries below sets which address a shared point
    // gets.
    if (nEnd >= 0 || !q.bSame2D(pnt)) return;
    nEnd = static_cast<short>(e);
    nCorner = static_cast<short>(c);
    nPly = static_cast<short>(p);
  };
  if (!bPerPlyReading()) {
    CGPoint corners[6];
    const int n = nGetOutlinePoints(corners);
    const int g = nGetFirstLongSide(corners, n, dGetAngle());
    // The inverse of the corner split in pntGetRefPoint; change both together. With n = 4 and g =
    // 1, index 3 becomes end 1, corner 1.
    for (int i = 0; i < n; ++i) bTry(corners[i], i <= g ? 0 : 1, i <= g ? i : i - g - 1, -1);
    for (int e = 0; e < 2; ++e) bTry(pntGetSideEnd(-1, e, 1), e, -1, -1);
  } else {
    // The truss's own line goes before the plies, so where they coincide the reference is not
    // bound to one ply.
    for (int e = 0; e < 2; ++e) bTry(pntGetSideEnd(-1, e, 1), e, -1, -1);
    for (int p = 0; p < m_nPlies; ++p)
      for (int e = 0; e < 2; ++e) bTry(pntGetSideEnd(p, e, 1), e, -1, p);
  }
  if (nEnd < 0) return nullptr;
  // A new object that the caller has to delete or hand on.
  return new CRIDTruss(this, nEnd, nCorner, nPly);
}

bool CRTruss::bGetSegment(const CGPoint& pnt, CGLine& line) const {
  const auto bOn = [&](const CGPoint& a, const CGPoint& b) {
    // The line is written only on a hit within 0.05, so it stays untouched when the function
    // returns false.
    if (!bPntOnSeg(a, b, pnt, 0.05)) return false;
    line = CGLine(a, b);
    return true;
  };
  if (!bPerPlyReading()) {
    CGPoint corners[6];
    const int n = nGetOutlinePoints(corners);
    // The modulo closes the outline from the last corner to the first.
    for (int i = 0; i < n; ++i)
      if (bOn(corners[i], corners[(i + 1) % n])) return true;
    return bOn(pntGetSideEnd(-1, 0, 1), pntGetSideEnd(-1, 1, 1));
  }
  if (bOn(pntGetSideEnd(-1, 0, 1), pntGetSideEnd(-1, 1, 1))) return true;
  for (int p = 0; p < m_nPlies; ++p)
    if (bOn(pntGetSideEnd(p, 0, 1), pntGetSideEnd(p, 1, 1))) return true;
  return false;
}

// ---------------------------------------------------------------- measure points

void CRTruss::vGetMeasurePoints(const CGRect& rect, int nMode, CObArray& out) {
  CVogDoc* pDoc = pDocOf(*this);
  CRTrussViewServices* pView = TRService<CRTrussViewServices>::Get();
  if (pDoc) {
    const CRLayers* pLayers = pDoc->pGetLayers();
    // A truss on a hidden layer gives no points unless the view shows item 26 and the layer is not
    // a background one.
    const bool bBackgroundShown =
        pView && pView->bShowItemInActiveView(*pDoc, 26) && !(pLayers && pLayers->bIsBackground(m_nLayer));
    if (!bBackgroundShown && pView && pView->bLayerHiddenInActiveView(*pDoc, m_nLayer)) return;
  }
  std::vector<CRID*> refs;
  if (nMode == 1) {
    for (int j = 0; j < m_nPlies; ++j)
      for (int e = 0; e < 2; ++e) {
        const CGPoint p = pntGetSideEnd(j, e, 1);
        if (!rect.bContains(p)) continue;
        CRID* pRef = pGetID(p);
        // In the outline reading a ply's end need not be a corner, so pGetID may find nothing and
        // the address is built from end and ply directly. The other modes drop such a point.
        refs.push_back(pRef ? pRef : new CRIDTruss(this, static_cast<short>(e), -1, static_cast<short>(j)));
      }
  } else {
    for (int e = 0; e < 2; ++e) {
      const CGPoint p = pntGetSideEnd(-1, e, nMode);
      if (!rect.bContains(p)) continue;
      if (CRID* pRef = pGetID(p)) refs.push_back(pRef);
    }
  }
  CRTrussMeasureServices* pMeasure = TRService<CRTrussMeasureServices>::Get();
  for (CRID* pRef : refs) {
    if (!pMeasure) {
      // No measure points to make: deleting the reference unbinds it.
      delete pRef;
      continue;
    }
    if (CObject* pPoint = pMeasure->pNewBoundMeasurePoint(pRef)) out.Add(pPoint);
  }
}
