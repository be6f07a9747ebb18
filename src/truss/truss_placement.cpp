// Placement edges of a truss: the bevels of up to four places (ends, top
// edge, sides) found from its outline, its links and its neighbours, and the
// comparison of the placements of the trusses of one mark, which are made
// from one design and so must be placed alike.
#include <algorithm>
#include <cmath>

#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_services.h"

namespace {

// Null when no service is registered; each caller tests for that before using it.
CRTrussPlacementServices* pPlacement() { return TRService<CRTrussPlacementServices>::Get(); }

// The project setting's 16-bit value.
int nSetting(const CVogDoc* pDoc, int n) { return pDoc ? pDoc->nGetCommonShort(n) : 0; }

bool bIs0Sub3or8(const CRTruss& t) { return CRTrussKind(&t).bIs0Sub3or8(); }

// Where the line through p at direction d meets the nearer (to ref) of the
// two long sides of the truss's basic rectangle.
bool bMeetNearerSide(const CRTruss& t, const CGPoint& p, double d, const CGPoint& ref, CGPoint& out) {
  // Both sides are treated as endless lines, so the meeting point may lie beyond the ends of the
  // other truss. If both points are equally far from ref, the one on side 0-3 stays.
  CGPoint r[4];
  t.vGetBasicOutline(r);
  bool bFound = false;
  for (int s = 0; s < 2; ++s) {
    const CGPoint& a = r[s == 0 ? 0 : 1];
    const CGPoint& b = r[s == 0 ? 3 : 2];
    CGPoint x;
    if (!bIntersectDir(p, d, a, dGetDirection(a, b), x)) continue;
    if (!bFound || x.dDist2D(ref) < out.dDist2D(ref)) out = x;
    bFound = true;
  }
  return bFound;
}

// The points where the lines along this truss's long sides (corner 0
// towards 3, corner 1 towards 2) meet the other truss's sides nearer to
// corners 0 and 1.
bool bSideCrossings(const CRTruss& t, const CRTruss& other, CGPoint& a, CGPoint& b) {
  CGPoint r[4];
  t.vGetBasicOutline(r);
  return bMeetNearerSide(other, r[0], dGetDirection(r[0], r[3]), r[0], a) &&
         bMeetNearerSide(other, r[1], dGetDirection(r[1], r[2]), r[1], b);
}

// Both trusses of type code 161, resting at end 1 on the same object: the
// end's own outline places them.
bool bShareEnd1As161(const CRTruss& t, const CRTruss& other) {
  // The test for a non-null link matters: without it two trusses with nothing at end 1 would count
  // as resting on the same object.
  return t.m_nTypeCode == 161 && other.m_nTypeCode == 161 && t.m_pLink[1] && t.m_pLink[1] == other.m_pLink[1];
}

// The bevel of the line through the points where the truss's long sides meet
// the other truss; setting 39 of 3 equalizes it.
bool bBevelAtSides(const CVogDoc* pDoc, const CRTruss& t, const CRTruss& other, CRAvfInfo& rec) {
  CGPoint a;
  CGPoint b;
  if (!bSideCrossings(t, other, a, b) || !rec.bSetFromLine(a, b, t.dGetAngle())) return false;
  if (nSetting(pDoc, 39) == 3) rec.vEqualize();
  return true;
}

// The place of an end whose outline turns at p[1], from p[0] to p[2].
void vSetFromCorner(const CRTruss& t, const CGPoint p[3], CRAvfInfo& rec) {
  // Both angles are measured from a square cut. For a truss at direction 0, edges leaving the
  // corner at 90 and 270 give 0 and 0; edges at 120 and 240 give 120 - 90 = 30 and 270 - 240 = 30.
  const double d = t.dGetAngle();
  rec.dBackAngle = dAngle180(dGetDirection(p[1], p[0]) - d - 90);
  rec.dFrontAngle = dAngle180(270 - (dGetDirection(p[1], p[2]) - d));
  rec.bSetOffset(t.lnGetOuterLineOrAxis(), p[1]);
}

}  // namespace

// ---------------------------------------------------------------- the outline of an end

int CRTruss::nGetEndOutline(int nEnd, CGPoint pnts[6]) const {
  // Cuts the outline at its first long side: the points up to and including index k belong to end
  // 0, the rest to end 1. With five points and k = 2, end 0 gets three points, a corner, and end 1
  // gets two, a plain edge. The callers choose their method by this count.
  CGPoint all[6];
  const int n = nGetOutlinePoints(all);
  const int k = nGetFirstLongSide(all, n, dGetAngle());
  int m = 0;
  if (nEnd == 0) {
    for (int i = 0; i <= k && i < n; ++i) pnts[m++] = all[i];
  } else {
    for (int i = k + 1; i < n; ++i) pnts[m++] = all[i];
  }
  return m;
}

// Gives a usable line in either case, so offsets can be measured even when the truss has no outer
// line.
CGLine CRTruss::lnGetOuterLineOrAxis() const {
  CGLine line;
  if (!bGetOuterLine(line)) line = lnGetLine();
  return line;
}

// ---------------------------------------------------------------- the methods of the places

bool CRTruss::bGetEdgesOutline(int nEnd, CRAvfInfo* pRec) const {
  // The overload without a record decides whether the outline applies at this end; with a null
  // record that answer is all the caller gets.
  if (!bGetEdgesOutline(nEnd)) return false;
  if (!pRec) return true;
  CGPoint p[6];
  const int n = nGetEndOutline(nEnd, p);
  return nEnd == 0 ? pRec->bSetFromOutlineStart(p, n, dGetAngle()) : pRec->bSetFromOutlineEnd(p, n, dGetAngle());
}

bool CRTruss::bGetEdgesPoints(CVogDoc* pDoc, int nEnd, CRAvfInfo& rec) const {
  if (!bProjectOptionSet(pDoc, 36)) return false;
  CRTrussPlacementServices* pServices = pPlacement();
  const CRTruss* pMet = pServices && pDoc ? pServices->pMetTruss(*pDoc, *this, nEnd) : nullptr;
  if (!pMet) return false;
  CGPoint r[4];
  vGetBasicOutline(r);
  CGPoint a;
  CGPoint b;
  // At end 1 the meeting points are sought near corners 3 and 2, at end 0 near 0 and 1, so that
  // the side of the met truss facing this end is used.
  if (!bMeetNearerSide(*pMet, r[0], dGetDirection(r[0], r[3]), nEnd == 1 ? r[3] : r[0], a) ||
      !bMeetNearerSide(*pMet, r[1], dGetDirection(r[1], r[2]), nEnd == 1 ? r[2] : r[1], b))
    return false;
  if (!rec.bSetFromLine(a, b, dGetAngle())) return false;
  // The line was built from corner side 0 to corner side 1 for both ends; at end 1 the truss is
  // seen from the other direction, so the record is turned.
  if (nEnd == 1) rec.vReverse();
  if (nSetting(pDoc, 36) == 4) rec.vEqualize();
  return true;
}

// Finds the truss whose line crosses this truss's axis closest to its start, but no closer than
// the service's limit. The result depends on list order, through the tolerance in the comparison
// and through the early return at this truss's own entry.
CRTruss* CRTruss::pGetNearestNeighbour(CVogDoc* pDoc) const {
  const CRTrussAr* pTrusses = pDoc ? pDoc->pGetTrussAr() : nullptr;
  if (!pTrusses) return nullptr;
  CRTrussPlacementServices* pServices = pPlacement();
  const double dLimit = pServices ? pServices->dNeighbourSearchLimit(*pDoc, *this) : 0.0;
  const CGLine axis = lnGetLine();
  const double t = dGetAngle();
  CRTruss* pBest = nullptr;
  double dBest = 0;
  const auto vOffer = [&](CRTruss* u, const CGPoint& x) {
    const double d = m_pntEnd[0].dDist2D(x);
    if (d < dLimit) return;
    // A later truss has to be at least 0.05 nearer to take over: after 1000.00, a distance of
    // 999.97 changes nothing. Crossings that are practically equal therefore go to the earlier
    // entry.
    if (!pBest || d <= dBest - 0.05) {
      pBest = u;
      dBest = d;
    }
  };
  for (CObject* p : *pTrusses) {
    auto* u = static_cast<CRTruss*>(p);
    if (u == this) {
      // Trusses listed after this one count only when none before it did.
      if (pBest) return pBest;
      continue;
    }
    // The truss that carries the start is not a neighbour.
    if (u == m_pLink[0]) continue;
    const int nIndex = u->nGetTypeIndex(pDoc);
    if (nIndex == 0 || nIndex == 1 || nIndex == 2 || nIndex == 5 || nIndex == 7) {
      // A candidate of type index 2 is passed over when end 1 rests on a different truss that is
      // itself of sub type 2 of 0 or 5.
      if (nIndex == 2 && m_nLinkType[1] < 100 && m_pLink[1] && m_pLink[1] != u) {
        const auto* pEnd1 = dynamic_cast<const CRTruss*>(m_pLink[1]);
        if (pEnd1 && pEnd1->GetKind().bIsSub2Of0or5()) continue;
      }
      CGPoint x;
      // The crossing has to fall between the candidate's own ends; a mere extension of its line
      // does not count.
      if (bIntersectDir(m_pntEnd[0], t, u->m_pntEnd[0], u->dGetAngle(), x) &&
          bProjectsBetween(x, u->m_pntEnd[0], u->m_pntEnd[1]))
        vOffer(u, x);
    } else if ((nIndex == 3 || nIndex == 8) && m_aLinkedBy.Find(u) < 0 && pServices) {
      // For these two type indices the ridge line stands in for the truss's own line, and trusses
      // linked to this one are left out.
      CGPoint a;
      CGPoint b;
      if (!pServices->bGetRidgeLine(*u, a, b)) continue;
      CGPoint x;
      if (bIntersectDir(m_pntEnd[0], t, a, dGetDirection(a, b), x) &&
          (CGLine(a, b).dDistToSeg(x) <= 0.05 || axis.dDistToLine(x) <= 0.05))
        vOffer(u, x);
    }
  }
  return pBest;
}

bool CRTruss::bGetEdgesNeighbour(CVogDoc* pDoc, CRAvfInfo& rec) const {
  if (m_nMainType == kMainTypeInfill) return false;
  if (bIs0Sub3or8(*this)) {
    if (!bProjectOptionSet(pDoc, 39)) return false;
    const CRTruss* pNeighbour = pGetNearestNeighbour(pDoc);
    if (!pNeighbour) return false;
    if (bShareEnd1As161(*this, *pNeighbour)) return bGetEdgesEnd(pDoc, rec);
    return bBevelAtSides(pDoc, *this, *pNeighbour, rec);
  }
  // Counts as found without writing to the record, which vGetPlacementEdges has cleared
  // beforehand.
  if (m_nSubType != 2) return true;
  // A hip: the truss it runs to, and the jack or hip beside it on that truss.
  const CRTruss* pFirst = pGetHipTarget();
  if (!pFirst) return false;
  const CRTruss* pSecond = pGetSideNeighbour(pDoc, *pFirst);
  // Without a separate truss beside it, the hip is cut by its target alone, under the same setting
  // as an ordinary neighbour.
  if (!pSecond || pSecond == pFirst) return bProjectOptionSet(pDoc, 39) && bBevelAtSides(pDoc, *this, *pFirst, rec);
  if (!bProjectOptionSet(pDoc, 40)) return false;
  if (bShareEnd1As161(*this, *pSecond)) return bGetEdgesEnd(pDoc, rec);
  CGPointArray polygon;
  // Beside a truss of type index 2 the hip's own end outline already has the corner. Otherwise the
  // basic rectangle is cut by the target and then by the truss beside it, and the corner is read
  // from what remains.
  if (pSecond->nGetTypeIndex(pDoc) == 2) {
    CGPoint p[6];
    const int n = nGetEndOutline(1, p);
    for (int i = 0; i < n; ++i) polygon.Add(p[i]);
  } else {
    CGPoint r[4];
    vGetBasicOutline(r);
    for (const CGPoint& q : r) polygon.Add(q);
    pFirst->vCutAtTruss(1, *this, false, polygon);
    pSecond->vCutAtTruss(1, *this, false, polygon);
  }
  // The corners near the start belong to the other end.
  const double dNear = 2 * dGetPlanWidth();
  CGPoint p[3];
  int n = 0;
  for (const CGPoint& q : polygon)
    if (q.dDist2D(m_pntEnd[0]) >= dNear && n < 3) p[n++] = q;
  // Fewer than three points describe no corner, so the place stays unset.
  if (n < 3) return false;
  vSetFromCorner(*this, p, rec);
  return true;
}

CRTruss* CRTruss::pGetCrossingTruss(CVogDoc* pDoc) const {
  const CRTrussAr* pTrusses = pDoc ? pDoc->pGetTrussAr() : nullptr;
  if (!pTrusses) return nullptr;
  // Only trusses listed after this one are searched, so a truss that is not in the list has no
  // crossing truss.
  const int nSelf = pTrusses->Find(const_cast<CRTruss*>(this));
  if (nSelf < 0) return nullptr;
  const CGLine outer = lnGetOuterLineOrAxis();
  CGPoint r[4];
  vGetBasicOutline(r);
  for (int i = nSelf + 1; i < pTrusses->GetSize(); ++i) {
    CRTruss* u = pTrusses->pGetTruss(i);
    const bool bKind =
        (u->m_nMainType == kMainTypeCommon && u->m_nSubType != 3 && u->m_nSubType != 4 && u->m_nSubType != 8) ||
        (u->m_nMainType >= kMainTypeInfill && u->m_nMainType <= kMainTypeJoist);
    if (!bKind || m_aLinkedBy.Find(u) >= 0) continue;
    // Both long sides must be crossed between the other truss's ends, and at least 0.4 away from
    // the ends of the outer line, so that a truss merely touching an end is not taken for a
    // crossing one.
    bool bCrosses = true;
    for (int s = 0; s < 2 && bCrosses; ++s) {
      const CGPoint& a = r[s == 0 ? 0 : 1];
      const CGPoint& b = r[s == 0 ? 3 : 2];
      CGPoint x;
      bCrosses = bIntersectDir(a, dGetDirection(a, b), u->m_pntEnd[0], u->dGetAngle(), x) &&
                 bProjectsBetween(x, u->m_pntEnd[0], u->m_pntEnd[1]) && x.dDist2D(outer.m_pntStart) >= 0.4 &&
                 x.dDist2D(outer.m_pntEnd) >= 0.4;
    }
    if (bCrosses) return u;
  }
  return nullptr;
}

bool CRTruss::bGetEdgesEnd(CVogDoc* pDoc, CRAvfInfo& rec) const {
  CGPoint p[6];
  // Stays 0 when a crossing truss is found but its sides cannot be met; neither case below then
  // applies and the place is not set.
  int n = 0;
  const CRTruss* pCrossing = bIs0Sub3or8(*this) ? pGetCrossingTruss(pDoc) : nullptr;
  if (pCrossing) {
    if (bSideCrossings(*this, *pCrossing, p[0], p[1])) n = 2;
  } else {
    n = nGetEndOutline(1, p);
  }
  const double t = dGetAngle();
  // Three points are a corner under setting 32, two an edge under setting 31. With the matching
  // setting off, the end is not described at all.
  if (n == 3 && bProjectOptionSet(pDoc, 32)) {
    vSetFromCorner(*this, p, rec);
    return true;
  }
  if (n == 2 && bProjectOptionSet(pDoc, 31)) {
    const bool bSet = rec.bSetFromLine(p[1], p[0], t);
    if (bSet && nSetting(pDoc, 31) == 3 && !GetKind().bIsSub2Of0or5()) rec.vEqualize();
    return bSet;
  }
  return false;
}

bool CRTruss::bGetEdgesData(const CVogDoc* pDoc, CRAvfInfo& rec) const {
  // Selects the setting that governs a two-point start: 97 when the start rests on a truss, 153
  // otherwise.
  const bool bOnTruss = m_pLink[0] && m_nLinkType[0] < 100 && dynamic_cast<const CRTruss*>(m_pLink[0]);
  const int nOption = bOnTruss ? 97 : 153;
  CGPoint p[6];
  const int n = nGetEndOutline(0, p);
  const double t = dGetAngle();
  if (n == 3 && bProjectOptionSet(pDoc, 154)) {
    // The counterpart of vSetFromCorner for the start, where the outline runs the other way round.
    // At direction 0, edges at 90 and 270 give 0 and 0, and edges at 60 and 300 give 90 - 60 = 30
    // and 300 - 270 = 30.
    rec.dBackAngle = dAngle180(90 - (dGetDirection(p[1], p[2]) - t));
    rec.dFrontAngle = dAngle180(dGetDirection(p[1], p[0]) - t - 270);
    rec.bSetOffset(lnGetOuterLineOrAxis(), p[1]);
    return true;
  }
  if (n == 2 && bProjectOptionSet(pDoc, nOption) && rec.bSetFromOutlineStart(p, n, t)) {
    if (nSetting(pDoc, nOption) == 3) rec.vEqualize();
    return true;
  }
  return false;
}

bool CRTruss::bGetEdgesChamfer(int nEnd, CRAvfInfo& rec) const {
  if (m_nMainType != kMainTypeWallPanel || !m_bChamfer) return false;
  CGPoint p[6];
  const int n = nGetEndOutline(nEnd, p);
  return nEnd == 0 ? rec.bSetFromOutlineStart(p, n, dGetAngle()) : rec.bSetFromOutlineEnd(p, n, dGetAngle());
}

bool CRTruss::bGetEdgesSub2(CRAvfInfo& rec) const {
  if (m_nSubType != 2) return false;
  const double t = dGetTilt();
  // A tilt under 0.1 degrees counts as upright and sets no place. Beyond that the sign picks the
  // edge: -15 gives a front angle of 15, +15 a back angle of 15.
  if (std::fabs(t) < 0.1) return false;
  rec.vClear();
  if (t < 0)
    rec.dFrontAngle = -t;
  else
    rec.dBackAngle = t;
  return true;
}

// ---------------------------------------------------------------- against roof surfaces

namespace {

// The surface method: setting 29 at 0 with setting 64 set; the alternative:
// setting 29 at 1 with setting 28 at -1 or -2.
bool bSurfaceMethod(const CVogDoc* pDoc) { return nSetting(pDoc, 29) == 0 && nSetting(pDoc, 64) != 0; }
// Cannot hold together with bSurfaceMethod, since setting 29 would have to be 0 and 1 at once.
// Without a document every setting reads 0, and both are false.
bool bSurfaceMethodAlt(const CVogDoc* pDoc) {
  return nSetting(pDoc, 29) == 1 && (nSetting(pDoc, 28) == -1 || nSetting(pDoc, 28) == -2);
}

double dTanDeg(double d) { return std::tan(dDegToRad(d)); }

// An angle brought into (-90, 90] by half turns.
double dNormAngle90(double d) {
  // Used where a line's direction may be turned round without changing its meaning: 135 becomes
  // -45, -120 becomes 60, and -90 becomes 90.
  d = dAngle180(d);
  if (d > 90) d -= 180;
  if (d <= -90) d += 180;
  return d;
}

}  // namespace

// Only a surface whose base line runs parallel to the truss within 0.005 degrees can bevel it;
// otherwise the record is left untouched. The side on which the base line starts decides which
// edge takes the plane's angle, and the other edge stays square.
bool CRTruss::bSurfaceBevel(const CRRoofSurface& surface, CRAvfInfo& rec) const {
  CGLine base;
  surface.vGetBaseLine(base);
  if (!bParallel(base.dGetDirection(), dGetAngle(), 0.005)) return false;
  if (bIsOnPositiveSide(m_pntEnd[0], dGetAngle(), base.m_pntStart)) {
    rec.dFrontAngle = surface.dGetPlaneAngle();
    rec.dBackAngle = 0;
  } else {
    rec.dFrontAngle = 0;
    rec.dBackAngle = surface.dGetPlaneAngle();
  }
  rec.dOffset = 0;
  // The offset is 0 but marked as not valid; the two callers below mark it valid when setting 28
  // is -2, which makes it part of the result.
  rec.bOffsetValid = false;
  return true;
}

bool CRTruss::bGetSurfaceEdges(const CVogDoc* pDoc, const CRRoofSurface* pSurface, CRAvfInfo& rec) const {
  if (!pSurface || !bSurfaceMethod(pDoc) || !bSurfaceBevel(*pSurface, rec)) return false;
  if (nSetting(pDoc, 28) == -2) rec.bOffsetValid = true;
  return true;
}

bool CRTruss::bGetSurfaceEdgesAlt(const CVogDoc* pDoc, const CRRoofSurface* pSurface, CRAvfInfo& rec) const {
  if (!pSurface || !bSurfaceMethodAlt(pDoc) || !bSurfaceBevel(*pSurface, rec)) return false;
  if (nSetting(pDoc, 28) == -2) rec.bOffsetValid = true;
  return true;
}

int CRTruss::nCountSamePlacement(CVogDoc* pDoc) const {
  // The method is chosen once for the whole count, so this truss and the others are measured in
  // the same way.
  const bool bMain = bSurfaceMethod(pDoc);
  if (!bMain && !bSurfaceMethodAlt(pDoc)) return 0;
  CRTrussPlacementServices* pServices = pPlacement();
  const auto bMethod = [&](const CRTruss& t, CRAvfInfo& rec) {
    const CRRoofSurface* pSurface = pServices && pDoc ? pServices->pParallelSurface(*pDoc, t) : nullptr;
    return bMain ? t.bGetSurfaceEdges(pDoc, pSurface, rec) : t.bGetSurfaceEdgesAlt(pDoc, pSurface, rec);
  };
  CRAvfInfo own;
  // This truss counts itself only if the method gives it a bevel.
  int n = bMethod(*this, own) ? 1 : 0;
  const CRTrussAr* pTrusses = pDoc ? pDoc->pGetTrussAr() : nullptr;
  if (!pTrusses) return n;
  const int nIndex = nGetTypeIndex(pDoc);
  for (CObject* p : *pTrusses) {
    const auto* t = static_cast<const CRTruss*>(p);
    if (t == this || t->m_sMark != m_sMark || t->nGetTypeIndex(pDoc) != nIndex) continue;
    CRAvfInfo rec;
    if (bMethod(*t, rec) && !rec.bDiffers(own)) ++n;
  }
  return n;
}

bool CRTruss::bGetEdgesLink(CVogDoc* pDoc, int nEnd, CRAvfInfo& rec) const {
  // Only the start can be bevelled this way, so a call for end 1 returns false.
  if (nEnd != 0 || !m_bChamfer) return false;
  CRTrussPlacementServices* pServices = pPlacement();
  const CRRoofSurface* pSurface = pServices && pDoc ? pServices->pSurfaceBesideChamfered(*pDoc, *this) : nullptr;
  if (!pSurface) return false;
  CGLine base;
  pSurface->vGetBaseLine(base);
  // Angle between the truss and the base line: 45 or 315 means roughly the same direction and
  // bevels the front edge; 180 means the opposite direction and bevels the back edge. Exactly 90
  // goes to the back edge and exactly 270 to the front.
  const double a = dNormAngle360(dGetAngle() - base.dGetDirection());
  if (a < 90 || a >= 270) {
    rec.dFrontAngle = pSurface->dGetPlaneAngle();
    rec.dBackAngle = 0;
  } else {
    rec.dFrontAngle = 0;
    rec.dBackAngle = pSurface->dGetPlaneAngle();
  }
  rec.bOffsetValid = false;
  return true;
}

bool CRTruss::bGetEdgesAngle(CVogDoc* pDoc, CRAvfInfo& rec) const {
  if (!bProjectOptionSet(pDoc, 37)) return false;
  CRTrussPlacementServices* pServices = pPlacement();
  if (!pServices || !pDoc) return false;
  const CRRoofSurface* pLeft = pServices->pSurfaceBeside(*pDoc, *this, 90);
  const CRRoofSurface* pRight = pServices->pSurfaceBeside(*pDoc, *this, -90);
  // A hip needs two different surfaces, one on each side; the same surface on both sides gives no
  // ridge to bevel for.
  if (!pLeft || !pRight || pLeft == pRight) return false;
  // Slope of the truss along its length, in radians.
  const double s = std::atan2(m_dHeight[1] - m_dHeight[0], dGetOverallLength());
  const auto dBevel = [&](const CRRoofSurface& surface) {
    CGLine base;
    surface.vGetBaseLine(base);
    const double a = dNormAngle90(dGetAngle() - base.dGetDirection());
    // Reduces the plane's angle by the truss's slope and by its skew to the base line. A 45 degree
    // plane with a level truss at 45 degrees to the base line gives atan(1 * 1 * 0.707), about
    // 35.3 degrees.
    return dRadToDeg(std::atan(std::fabs(dTanDeg(surface.dGetPlaneAngle())) * std::cos(s) * std::cos(dDegToRad(a))));
  };
  rec.dBackAngle = dBevel(*pLeft);
  rec.dFrontAngle = dBevel(*pRight);
  rec.dOffset = -m_dRefOffset;
  rec.bOffsetValid = true;
  return true;
}

// ---------------------------------------------------------------- the set and its comparison

void CRTruss::vGetPlacementEdges(CVogDoc* pDoc, bool found[4], CRAvfInfo rec[4]) const {
  // All four places start unset and cleared, so places a type does not use compare as equal. What
  // a place stands for depends on main and sub type, so results are comparable only between
  // trusses of the same kind.
  for (int i = 0; i < 4; ++i) {
    found[i] = false;
    rec[i].vClear();
  }
  const short m = m_nMainType;
  const short s = m_nSubType;
  if (m == kMainTypeCommon && s == 0) {
    found[0] = bGetEdgesOutline(0, &rec[0]);
    found[1] = bGetEdgesOutline(1, &rec[1]);
  } else if (m == kMainTypeCommon && s == 1) {
    found[0] = bGetEdgesPoints(pDoc, 0, rec[0]);
    found[1] = bGetEdgesPoints(pDoc, 1, rec[1]);
  } else if (m == kMainTypeCommon || (m == kMainTypeInfill && s == 2)) {
    // Infill of sub type 2 is handled here too and so does not reach the infill branch below.
    found[0] = bGetEdgesEnd(pDoc, rec[0]);
    found[1] = bGetEdgesNeighbour(pDoc, rec[1]);
    found[2] = bGetEdgesData(pDoc, rec[2]);
    if (s == 2) found[3] = bGetEdgesAngle(pDoc, rec[3]);
  } else if (m == kMainTypeRoofCutBeam) {
    found[0] = bGetEdgesLink(pDoc, 0, rec[0]);
    found[1] = bGetEdgesLink(pDoc, 1, rec[1]);
    found[2] = bGetEdgesDefault(pDoc, rec[2]);
  } else if (m == kMainTypeWindBrace) {
    found[0] = bGetEdgesSub2(rec[0]);
    found[1] = bGetEdgesLinks(pDoc, rec[1]);
  } else if (m == kMainTypeInfill) {
    // A hip end between two roof surfaces is bevelled against its parallel
    // surface; without one, place 0 stays unset.
    CRTrussPlacementServices* pServices = pPlacement();
    const bool bHipEnd =
        bProjectOptionSet(pDoc, 145) && pServices && pDoc && pServices->bIsHipEndOfTwoSurfaces(*pDoc, *this);
    if (bHipEnd) {
      if (const CRRoofSurface* pSurface = pServices->pParallelSurface(*pDoc, *this))
        found[0] = bSurfaceBevel(*pSurface, rec[0]);
    } else if (bProjectOptionSet(pDoc, 145)) {
      found[0] = bGetEdgesOutline(0, &rec[0]);
    }
    // Kept apart from rec[0], so that the outline found above survives when the data method has no
    // result. When it has one, it replaces the outline, and it does so whether or not setting 145
    // is on.
    CRAvfInfo data;
    // The first edge choice is the first of the two "Ovh" values.
    if (!bHipEnd && m_nOvh[0] != 3 && bGetEdgesData(pDoc, data)) {
      found[0] = true;
      rec[0] = data;
    }
    // Place 1 depends on setting 145 alone; sub types 0, 2 and 13 take the general end method and
    // the rest use the plain outline.
    if (bProjectOptionSet(pDoc, 145)) {
      if (s == 0 || s == 2 || s == 13)
        found[1] = bGetEdgesEnd(pDoc, rec[1]);
      else
        found[1] = bGetEdgesOutline(1, &rec[1]);
    }
  } else if (m == kMainTypeWallPanel) {
    found[0] = bGetEdgesChamfer(0, rec[0]);
    found[1] = bGetEdgesChamfer(1, rec[1]);
  }
}

// Returns whether the placements differ and grades it in nState: 2 for different edges, 1 for some
// places turned and others not, 0 otherwise. The records in e2 get reversed on the way, so the
// caller must pass copies it no longer needs.
bool CRTruss::bPlacementDiffers(const bool f1[4], const bool f2[4], const CRAvfInfo e1[4], CRAvfInfo e2[4],
                                int& nState) {
  const auto vLower = [&nState](int n) {
    // Once an earlier truss has set 2, later ones cannot bring it down, because nCheckPlacement
    // passes the same nState through its whole loop.
    if (nState != 2) nState = n;
  };
  // A place set on one truss and unset on the other cannot be matched by turning, so this is
  // settled before any angles are compared.
  for (int i = 0; i < 4; ++i)
    if (f1[i] != f2[i]) {
      nState = 2;
      return true;
    }
  const auto bAllAlike = [&] {
    for (int i = 0; i < 4; ++i)
      if (f1[i] && e1[i].bDiffers(e2[i])) return false;
    return true;
  };
  if (bAllAlike()) {
    vLower(0);
    return false;
  }
  for (int i = 0; i < 4; ++i) e2[i].vReverse();
  if (bAllAlike()) {
    // Wholly turned end for end: another placement, but no warning.
    vLower(0);
    return true;
  }
  // At this point e2 is reversed. Each place is tried turned and, failing that, reversed back and
  // tried as it was; a place that fits neither way makes the trusses different.
  bool bMirrored = false;
  bool bStraight = false;
  for (int i = 0; i < 4; ++i) {
    if (!f1[i]) continue;
    if (!e1[i].bDiffers(e2[i])) {
      bMirrored = true;
      continue;
    }
    e2[i].vReverse();
    if (e1[i].bDiffers(e2[i])) {
      nState = 2;
      return true;
    }
    bStraight = true;
  }
  // For example, place 0 matches as it stands and place 1 only when turned: no single turn of the
  // truss makes both match, so the state becomes 1.
  if (bMirrored && bStraight) {
    vLower(1);
    return true;
  }
  if (bStraight) {
    vLower(0);
    return true;
  }
  return false;
}

bool CRTruss::bDiffersInPlacement(CVogDoc* pDoc, const CRTruss& t1, const CRTruss& t2) {
  bool f1[4];
  bool f2[4];
  CRAvfInfo e1[4];
  CRAvfInfo e2[4];
  t1.vGetPlacementEdges(pDoc, f1, e1);
  t2.vGetPlacementEdges(pDoc, f2, e2);
  int nState = 0;
  return bPlacementDiffers(f1, f2, e1, e2, nState);
}

void CRTruss::vCountPlacements(CVogDoc* pDoc, int& nSame, int& nMirrored, int& nDifferent) const {
  nSame = nMirrored = nDifferent = 0;
  CObArray marks;
  vCollectSameMark(marks);
  // Types without placement edges are told apart by m_nChamfer alone, with -1 meaning no side that
  // could be compared.
  if (!bHasPlacementEdges(pDoc, m_nMainType, m_nSubType)) {
    if (m_nChamfer == -1) return;
    for (CObject* p : marks) {
      const int nSide = static_cast<const CRTruss*>(p)->m_nChamfer;
      if (nSide == -1)
        ++nDifferent;
      else if (nSide == 0)
        ++nSame;
      else
        ++nMirrored;
    }
    // The loop counted as seen from a truss with value 0. For a truss with value 1 the roles
    // change: values 0, 1, 1 give 1 same and 2 mirrored, swapped to 2 same and 1 mirrored.
    if (m_nChamfer == 1) std::swap(nSame, nMirrored);
    return;
  }
  bool f1[4];
  CRAvfInfo e1[4];
  vGetPlacementEdges(pDoc, f1, e1);
  for (CObject* p : marks) {
    bool f2[4];
    CRAvfInfo e2[4];
    static_cast<const CRTruss*>(p)->vGetPlacementEdges(pDoc, f2, e2);
    // The same places must be set on both, otherwise comparing the records would say nothing.
    if (!std::equal(f1, f1 + 4, f2)) {
      ++nDifferent;
      continue;
    }
    const auto bAllAlike = [&] {
      for (int i = 0; i < 4; ++i)
        if (f1[i] && e1[i].bDiffers(e2[i])) return false;
      return true;
    };
    if (bAllAlike()) {
      ++nSame;
      continue;
    }
    // Turned as a whole, unlike the place-by-place test in bPlacementDiffers: a truss that matches
    // only partly turned counts as different here. The records are local to this pass, so
    // reversing them affects nothing else.
    for (CRAvfInfo& r : e2) r.vReverse();
    if (bAllAlike())
      ++nMirrored;
    else
      ++nDifferent;
  }
}

// Returns the plies that can be made together: this truss's own plus those of each other truss of
// the same types and mark that is placed alike. With 1 ply here, two alike trusses of 2 plies and
// one placed differently, the result is 5.
int CRTruss::nCheckPlacement(CVogDoc* pDoc, const CObArray& trusses, int* pState) const {
  bool f1[4];
  CRAvfInfo e1[4];
  vGetPlacementEdges(pDoc, f1, e1);
  int nState = 0;
  int nPlies = m_nPlies;
  for (CObject* p : trusses) {
    const auto* t = dynamic_cast<const CRTruss*>(p);
    if (!t || t == this || t->m_nMainType != m_nMainType || t->m_nSubType != m_nSubType || t->m_sMark != m_sMark)
      continue;
    bool f2[4];
    CRAvfInfo e2[4];
    t->vGetPlacementEdges(pDoc, f2, e2);
    if (!bPlacementDiffers(f1, f2, e1, e2, nState)) nPlies += t->m_nPlies;
  }
  // Handed over before the warning and whether or not one is given, so a caller can act on the
  // state even when m_bChamfer is off.
  if (pState) *pState = nState;
  // Trusses of one mark placed differently are one design made wrongly: the
  // shell warns (or stops a batch of exchange-file writes).
  if (nState != 0 && m_bChamfer)
    if (CRTrussPlacementServices* pServices = pPlacement(); pServices && pDoc)
      pServices->vWarnPlacement(*pDoc, m_sMark, nState);
  return nPlies;
}
