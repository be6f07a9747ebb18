#include "bracing/wind_brace.h"
#include "bracing/sa_geometry.h"

#include <algorithm>
#include <cmath>

#include "bracing/brace.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "geometry/plane.h"
#include "marks/design_files.h"
#include "marks/spacing.h"
#include "marks/split_marks.h"
#include "marks/truss_order.h"
#include "marks/truss_runs.h"
#include "roof/roof_measure.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "walls/wall.h"

namespace {

// Truss kinds made here.
constexpr short kMainStrut = 4;
constexpr short kSubFaceStrut = 0;
constexpr short kSubWebStrut = 2;
constexpr short kMainSpacer = 2;
constexpr short kSubSpacer = 0;
// Link kind of a strut end on a truss.
constexpr short kLinkOnTruss = 2;
// The dimension kind of a spacer's height.
constexpr int kSpacerHeightDim = 2;
// The common real taken off a spacer's height under a sloped roof.
constexpr int kWindCommonSpacerTopGap = 26;
// Wall crossings closer than this count as one wall.
constexpr double kSingleWall = 300;
// Face struts line up when their starts lie within this across their line.
constexpr double kLinedUp = 100;

int nTypeIndex(CVogDoc& doc, short nMain, short nSub) {
  CRFormats* pFormats = doc.pGetFormats();
  return pFormats ? pFormats->nGetTypeIndex(nMain, nSub) : 0;
}

CRTruss* pNewWindTruss(CVogDoc& doc, short nMain, short nSub) {
  if (doc.pGetFormats()) return new CRTruss(&doc, nTypeIndex(doc, nMain, nSub));
  return new CRTruss(&doc, CRTrussKind(nMain, nSub));
}

void vSetBothHeights(CRTruss& t, double h0, double h1) {
  t.m_dHeight[0] = h0;
  t.m_dHeight[1] = h1;
  t.m_bHeightSet[0] = t.m_bHeightSet[1] = 0;
}

CRRoofSurface* pHighestSurfaceAt(const CGPoint& pnt) {
  CObArray surfaces;
  vFindSurfacesAt(pnt, surfaces, false);
  CRRoofSurface* pHighest = nullptr;
  double dHighest = 0;
  for (CObject* o : surfaces) {
    auto* s = dynamic_cast<CRRoofSurface*>(o);
    if (!s) continue;
    CGPoint p = pnt;
    s->vSetPointHeight(p);
    if (!pHighest || p.z > dHighest) pHighest = s, dHighest = p.z;
  }
  return pHighest;
}

using sa::dHeightOn;

// A pitch of 90, 270 or 450 degrees stands upright.
bool bVerticalPitch(double dPitch) {
  for (double v : {90.0, 270.0, 450.0})
    if (std::fabs(dPitch - v) <= 0.005) return true;
  return false;
}

using sa::pntMoved;

// A face strut from p to q of depth G (the clear gap of the bay).
CRTruss* pMakeFaceStrut(CVogDoc& doc, const CGPoint& p, const CGPoint& q, double G, short nSide) {
  CRTruss* t = pNewWindTruss(doc, kMainStrut, kSubFaceStrut);
  t->m_pntEnd[0] = p;
  t->m_pntEnd[1] = q;
  t->m_dDepth = G;
  t->m_nRefLine = nSide;
  t->m_nMarkAnchor = 1;
  t->m_nMarkSide = 1;
  vSetBothHeights(*t, p.z, q.z);
  t->vAdd(&doc);
  return t;
}

// The side code and label placement of a spacer: side 0 when B's middle lies
// left of it; the label turns with the spacer when its upright direction differs.
void vSetStrutSide(CRTruss& spacer, const CRTruss& B) {
  const CGLine line = spacer.lnGetLine();
  const short c = line.bIsLeft(B.lnGetOuterLineOrAxis().vGetMidPnt()) ? 0 : 2;
  spacer.m_nRefLine = c;
  spacer.m_nMarkAnchor = 1;
  const double dDir = line.dGetDirection();
  const double dTurn = std::fabs(dAngle180(dUprightAngle(dDir) - dDir));
  spacer.m_nMarkSide = static_cast<short>(dTurn >= 0.1 ? c : 2 - c);
}

CRTruss* pMakeBaySpacer(CVogDoc& doc, const CGPoint& X, double dOffset, CRTruss& A, CRTruss& B) {
  const CGLine la = A.lnGetOuterLineOrAxis();
  const CGLine lb = B.lnGetOuterLineOrAxis();
  CGPoint p = la.vGetFoot(X);
  CGPoint q = lb.vGetFoot(X);
  const double pq = dGetDirection(p, q);
  const CGPoint midA = la.vGetMidPnt();
  const double dShift = bIsOnPositiveSide(p, pq, midA) ? pq - 90 : pq + 90;
  p = pntMoved(p, dOffset, dShift);
  q = pntMoved(q, dOffset, dShift);
  CRTruss* t = pNewWindTruss(doc, kMainSpacer, kSubSpacer);
  t->m_pntEnd[0] = p;
  t->m_pntEnd[1] = q;
  t->iLink(0, &A, kLinkOnTruss);
  t->iLink(1, &B, kLinkOnTruss);
  t->vFitToLinks(&doc);
  // The spacer's top follows the roof over it: the higher of the roof at its
  // middle and one plan width further away from A.
  double dHeight = 0;
  if (const CRRoofSurface* s = pHighestSurfaceAt(t->m_pntEnd[0])) {
    const CGLine axis = t->lnGetLine();
    const CGPoint mid = axis.vGetMidPnt();
    const double dAxis = axis.dGetDirection();
    const double dAway = bIsOnPositiveSide(X, dAxis, midA) ? dAxis + 90 : dAxis - 90;
    const CGPoint probe = pntMoved(mid, t->dGetPlanWidth(), dAway);
    dHeight = std::max(dHeightOn(*s, mid), dHeightOn(*s, probe));
    const double dPitch = s->dGetPlaneAngle();
    if (!bVerticalPitch(dPitch)) dHeight -= doc.dGetCommonDouble(kWindCommonSpacerTopGap) / std::cos(dDegToRad(dPitch));
    t->vSetDimension(kSpacerHeightDim, static_cast<int>(std::lround(dHeight - X.z)));
  } else {
    dHeight = t->nGetDimensionValue(kSpacerHeightDim) + X.z;
  }
  vSetBothHeights(*t, dHeight, dHeight);
  vSetStrutSide(*t, B);
  t->vAdd(&doc);
  return t;
}

// Spacers at both ends of the inner segment of A's face towards B.
void vAddBaySpacers(CVogDoc& doc, const CGLine& inner, double dOffset, CRTruss& A, CRTruss& B,
                    std::vector<CRTruss*>& out) {
  out.push_back(pMakeBaySpacer(doc, inner.m_pntStart, dOffset, A, B));
  out.push_back(pMakeBaySpacer(doc, inner.m_pntEnd, dOffset, A, B));
}

// A's face looking at B: its two ends, the side code of B, the clear gap.
struct CFace {
  CGPoint d;
  CGPoint e;
  short nSide = 0;
  double dGap = 0;
};

CFace FaceTowards(const CRTruss& A, const CRTruss& B) {
  const CGLine L = A.lnGetOuterLineOrAxis();
  const CGLine LB = B.lnGetOuterLineOrAxis();
  const bool bLeft = L.bIsLeft(LB.m_pntStart);
  const double D = L.dGetDirection() + (bLeft ? 90 : -90);
  CFace f;
  f.nSide = bLeft ? 0 : 2;
  f.d = pntMoved(L.m_pntStart, A.dGetPlanWidth() / 2, D);
  f.e = pntMoved(L.m_pntEnd, A.dGetPlanWidth() / 2, D);
  f.dGap = L.dDistToLine(LB.m_pntStart) - A.dGetPlanWidth() / 2 - B.dGetPlanWidth() / 2;
  return f;
}

// The ridge split point of a face: where it meets the highest horizontal line
// of the roof over its middle, else its middle.
CGPoint pntRidgeSplit(const CGPoint& d, const CGPoint& e) {
  CGPoint P((d.x + e.x) / 2, (d.y + e.y) / 2, (d.z + e.z) / 2);
  const CRRoofSurface* s = pHighestSurfaceAt(P);
  if (!s) return P;
  bool bFound = false;
  double dBest = 0;
  CGLine best;
  for (int i = 0; i < s->nGetLineCount(); ++i) {
    const CRRoofSurfaceLine* pLine = s->pGetLine(i);
    if (!pLine) continue;
    const CGLine l = pLine->vGetLine();
    const double h0 = dHeightOn(*s, l.m_pntStart);
    const double h1 = dHeightOn(*s, l.m_pntEnd);
    if (std::fabs(h0 - h1) > 1) continue;
    if (!bFound || h0 > dBest) bFound = true, dBest = h0, best = l;
  }
  if (!bFound) return P;
  double x = 0, y = 0;
  if (!bIntersectLinesXY(d.x, d.y, e.x, e.y, best.m_pntStart.x, best.m_pntStart.y, best.m_pntEnd.x, best.m_pntEnd.y, x,
                         y))
    return P;
  P.x = x;
  P.y = y;
  return P;
}

bool bStrutsParallel(const CRTruss& a, const CRTruss& b) {
  return bParallel(a.lnGetLine().dGetDirection(), b.lnGetLine().dGetDirection(), 0.005);
}

// A strut's face from end 0 to end 1 on the side.
CGLine FaceOf(const CRTruss& t, int nSide) {
  return CGLine(t.pntGetSideEnd(-1, 0, nSide), t.pntGetSideEnd(-1, 1, nSide));
}

}  // namespace

CRWindBraceValues& WindBraceValues() {
  static CRWindBraceValues values;
  return values;
}

std::vector<int> vPickBays(const std::vector<int>& candidates, int nCount) {
  std::vector<int> chosen;
  if (candidates.empty() || nCount < 1) return chosen;
  if (nCount == 1) {
    chosen.push_back(candidates[candidates.size() / 2]);
    return chosen;
  }
  if (candidates.size() < 2) return chosen;
  chosen.push_back(candidates.front());
  chosen.push_back(candidates.back());
  std::vector<int> rest(candidates.begin() + 1, candidates.end() - 1);
  int nWanted = nCount - 2;
  while (nWanted > 0 && !rest.empty()) {
    if (nWanted == 1) {
      chosen.push_back(rest[rest.size() / 2]);
      break;
    }
    const size_t i = rest.size() / static_cast<size_t>(nWanted + 1);
    chosen.push_back(rest[i]);
    rest.erase(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    std::reverse(rest.begin(), rest.end());
    --nWanted;
  }
  return chosen;
}

void vRangeFromCrossings(const std::vector<double>& crossings, double dLength, double dMargin, double& dMin,
                         double& dMax) {
  if (crossings.empty()) {
    dMin = 0;
    dMax = dLength;
    return;
  }
  dMin = *std::min_element(crossings.begin(), crossings.end());
  dMax = *std::max_element(crossings.begin(), crossings.end());
  if (dMax - dMin > kSingleWall) return;
  // One wall: the face runs from it to the far end, short by the margin.
  if (dMin < dLength / 2)
    dMax = dLength - dMargin;
  else
    dMin = dMargin;
}

void vFaceBetweenWalls(CVogDoc& doc, const CGPoint& start, const CGPoint& end, double dMargin, CGLine& inner,
                       CGLine& extended) {
  const CGLine seg(start, end);
  const double dLength = seg.dLength2D();
  std::vector<double> crossings;
  if (CRWallAr* pWalls = doc.pGetWallAr())
    for (int i = 0; i < pWalls->GetSize(); ++i) {
      CRWall* w = pWalls->pGetAt(i);
      if (!w) continue;
      CGPointArray cuts;
      if (!w->nCutLine(start, end, cuts, true, false)) continue;
      for (int k = 0; k < cuts.GetSize(); ++k) crossings.push_back(CGPoint(start.x, start.y, 0).dDist2D(cuts[k]));
    }
  double dMin = 0, dMax = 0;
  vRangeFromCrossings(crossings, dLength, dMargin, dMin, dMax);
  const double dDir = seg.dGetDirection();
  const auto along = [&](double d) {
    CGPoint p = pntMoved(start, d, dDir);
    p.z = dLength > 0 ? start.z + (end.z - start.z) * d / dLength : start.z;
    return p;
  };
  inner = CGLine(along(dMin), along(dMax));
  extended = CGLine(along(dMin - dMargin), along(dMax + dMargin));
}

double dRidgeGapInPlan(const CGPoint& a, const CGPoint& b, double dLength) {
  const CGPoint mid((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
  const CRRoofSurface* s = pHighestSurfaceAt(mid);
  if (!s) return dLength;
  return dLength * std::cos(dDegToRad(s->dGetPlaneAngle()));
}

void vSetOnHighestRoof(CGPoint& pnt) {
  if (const CRRoofSurface* s = pHighestSurfaceAt(pnt)) s->vSetPointHeight(pnt);
}

CRBrace* pMakeWindBrace(CVogDoc& doc, const CGPoint& a, const CGPoint& b, const CRTruss& layerOf) {
  auto* p = new CRBrace(6, a, b);
  p->vSetLayer(layerOf.nGetLayer());
  p->vSetMarkOffset(CGPoint(CGLine(a, b).dLength2D() / 4, 0, 0));
  p->vAdd(&doc);
  return p;
}

void vBuildBay(CVogDoc& doc, int nStrutType, int nPlaneKind, double dRidgeGap, double dWallMargin, double dStrutOffset,
               CRTruss& A, CRTruss& B, std::vector<CRTruss*>& out) {
  (void)nStrutType;  // the strut kind is fixed; its type index comes from the formats
  CFace f = FaceTowards(A, B);
  CGLine inner, extended;
  vFaceBetweenWalls(doc, f.d, f.e, dWallMargin, inner, extended);
  f.d = extended.m_pntStart;
  f.e = extended.m_pntEnd;
  if (nPlaneKind == 1) {
    out.push_back(pMakeFaceStrut(doc, f.d, f.e, f.dGap, f.nSide));
    return;
  }
  vAddBaySpacers(doc, inner, dStrutOffset, A, B, out);
  const CGPoint P = pntRidgeSplit(f.d, f.e);
  if (!bPntOnSeg(f.e, P, f.d, 0.05)) {
    const CGPoint end = pntMoved(P, dRidgeGapInPlan(f.d, P, dRidgeGap), dGetDirection(P, f.d));
    out.push_back(pMakeFaceStrut(doc, f.d, end, f.dGap, f.nSide));
  }
  if (!bPntOnSeg(f.d, P, f.e, 0.05)) {
    const CGPoint end = pntMoved(P, dRidgeGapInPlan(f.e, P, dRidgeGap), dGetDirection(P, f.e));
    out.push_back(pMakeFaceStrut(doc, f.e, end, f.dGap, static_cast<short>(2 - f.nSide)));
  }
}

void vMarkNewTrusses(CVogDoc& doc, std::vector<CRTruss*> trusses) {
  while (!trusses.empty()) {
    CRTruss* pFirst = trusses.front();
    const double dLength = pFirst->lnGetLine().dLength2D();
    std::vector<CRTruss*> group;
    std::vector<CRTruss*> rest;
    for (CRTruss* t : trusses) {
      bool bSame = t == pFirst || (t->m_nMainType == pFirst->m_nMainType && t->m_nSubType == pFirst->m_nSubType &&
                                   std::fabs(t->lnGetLine().dLength2D() - dLength) <= 0.9);
      if (bSame && t != pFirst && pFirst->m_nMainType == kMainStrut)
        bSame = std::fabs(t->m_dDepth - pFirst->m_dDepth) <= 5;
      (bSame ? group : rest).push_back(t);
    }
    const CString sMark = sMakeMarkInDoc(doc, pFirst->nGetTypeIndex(&doc));
    for (CRTruss* t : group) t->iSetMark(sMark);
    trusses.swap(rest);
  }
}

// ---------------------------------------------------------------- the job

CRWindBraceJob::CRWindBraceJob(CVogDoc& doc, const CObArray& trusses, const CRWindBraceValues& values)
    : m_doc(doc), m_values(values) {
  m_trusses.Append(trusses);
}

std::vector<int> CRWindBraceJob::vChooseBays(const CObArray& run) const {
  const double S = dGetTrussSpacing(&m_doc, run);
  std::vector<int> candidates;
  for (int i = 0; i + 1 < run.GetSize(); ++i) {
    const auto* a = static_cast<const CRTruss*>(run[i]);
    const auto* b = static_cast<const CRTruss*>(run[i + 1]);
    if (b->lnGetOuterLineOrAxis().dDistToLine(a->lnGetOuterLineOrAxis().m_pntStart) >= S / 2) candidates.push_back(i);
  }
  std::vector<int> chosen = vPickBays(candidates, m_values.nCount);
  return chosen;
}

void CRWindBraceJob::vCrossStruts(const std::vector<CRTruss*>& newTrusses) {
  std::vector<CRTruss*> pool;
  for (CRTruss* t : newTrusses)
    if (t->m_nMainType == kMainStrut && t->m_nSubType != kSubWebStrut) pool.push_back(t);
  while (!pool.empty()) {
    CRTruss* F = pool.front();
    const CGLine fl = F->lnGetLine();
    std::vector<CRTruss*> group;
    std::vector<CRTruss*> rest;
    for (CRTruss* t : pool) {
      const bool bIn =
          t == F || (bStrutsParallel(*F, *t) &&
                     fl.vGetFoot(t->m_pntEnd[0]).dDist2D(CGPoint(fl.m_pntStart.x, fl.m_pntStart.y, 0)) <= kLinedUp);
      (bIn ? group : rest).push_back(t);
    }
    const double dAcross = fl.dGetDirection() + 90;
    std::stable_sort(group.begin(), group.end(), [&](const CRTruss* a, const CRTruss* b) {
      return dProjectOnDir(fl.m_pntStart, dAcross, a->m_pntEnd[0]) <
             dProjectOnDir(fl.m_pntStart, dAcross, b->m_pntEnd[0]);
    });
    for (size_t i = 0; i + 1 < group.size(); ++i) {
      const CRTruss& R = *group[i];
      const CRTruss& N = *group[i + 1];
      const bool bPositive = bIsOnPositiveSide(R.m_pntEnd[0], R.lnGetLine().dGetDirection(), N.m_pntEnd[0]);
      const CGLine r = FaceOf(R, bPositive ? 0 : 2);
      const CGLine n = FaceOf(N, bPositive ? 2 : 0);
      CGPoint p[4] = {r.m_pntStart, n.m_pntEnd, r.m_pntEnd, n.m_pntStart};
      for (CGPoint& q : p) vSetOnHighestRoof(q);
      pMakeWindBrace(m_doc, p[0], p[1], R);
      pMakeWindBrace(m_doc, p[2], p[3], R);
    }
    pool.swap(rest);
  }
}

void CRWindBraceJob::vSingleBayBraces(const std::vector<CRTruss*>& newTrusses, const CObArray& run,
                                      std::vector<CRTruss*>& out) {
  if (run.GetSize() < 2) return;
  auto* F = static_cast<CRTruss*>(run[0]);
  auto* Z = static_cast<CRTruss*>(run[run.GetSize() - 1]);
  const CGLine fl = F->lnGetLine();
  const CGLine zl = Z->lnGetLine();
  // Of the strut's two ends, the one whose foot on the line lies nearest to an end of the line: that foot.
  const auto nearest = [](const CGLine& line, const CGPoint& p0, const CGPoint& p1) {
    const auto gap = [&](const CGPoint& p) {
      const CGPoint foot = line.vGetFoot(p);
      return std::min(foot.dDist2D(line.m_pntStart), foot.dDist2D(line.m_pntEnd));
    };
    return line.vGetFoot(gap(p0) <= gap(p1) ? p0 : p1);
  };
  for (CRTruss* t : newTrusses) {
    if (t->m_nMainType != kMainStrut) continue;
    const CGPoint a = nearest(fl, t->m_pntEnd[0], t->m_pntEnd[1]);
    const CGPoint b = nearest(zl, t->m_pntEnd[0], t->m_pntEnd[1]);
    CGPoint face0 = t->pntGetSideEnd(-1, 1, 0);
    CGPoint face2 = t->pntGetSideEnd(-1, 1, 2);
    if (t->lnGetLine().bIsLeft(F->m_pntEnd[0])) std::swap(face0, face2);
    CGPoint lines[2][2] = {{a, face2}, {b, face0}};
    for (auto& l : lines) {
      vSetOnHighestRoof(l[0]);
      vSetOnHighestRoof(l[1]);
      pMakeWindBrace(m_doc, l[0], l[1], *F);
    }
  }
  if (run.GetSize() > 3) {
    const auto endSpacers = [&](CRTruss& A, CRTruss& B) {
      const CFace f = FaceTowards(A, B);
      CGLine inner, extended;
      vFaceBetweenWalls(m_doc, f.d, f.e, m_values.dWallMargin, inner, extended);
      vAddBaySpacers(m_doc, inner, m_values.dStrutOffset, A, B, out);
    };
    endSpacers(*static_cast<CRTruss*>(run[1]), *F);
    endSpacers(*static_cast<CRTruss*>(run[run.GetSize() - 2]), *Z);
  }
}

void CRWindBraceJob::vGenerateKind(int nPlaneKind, std::vector<CRTruss*>& out) {
  if (m_trusses.IsEmpty()) return;
  CRTrussAr trusses;
  for (CObject* o : m_trusses) trusses.Add(o);
  CRRunSet runs(&m_doc, trusses, false);
  trusses.RemoveAll();
  const double dAcross = static_cast<CRTruss*>(m_trusses[0])->dGetAngle() + 90;
  const int nStrutType = nTypeIndex(m_doc, kMainStrut, kSubFaceStrut);
  for (int r = 0; r < runs.nGetRunCount(); ++r) {
    CObArray run;
    for (CObject* o : *runs.pGetRun(r)) run.Add(o);
    vSortTrussesAlong(dAcross, run);
    if (run.GetSize() < 2) continue;
    std::vector<CRTruss*> made;
    for (int i : vChooseBays(run))
      vBuildBay(m_doc, nStrutType, nPlaneKind, m_values.dRidgeGap, m_values.dWallMargin, m_values.dStrutOffset,
                *static_cast<CRTruss*>(run[i]), *static_cast<CRTruss*>(run[i + 1]), made);
    if (m_values.nCount == 1 && m_values.bSingleBayBraces && nPlaneKind == 0) {
      // The end spacers join the run's new trusses; the braces go to the bay's struts only.
      const std::vector<CRTruss*> bay = made;
      vSingleBayBraces(bay, run, made);
    } else {
      vCrossStruts(made);
    }
    out.insert(out.end(), made.begin(), made.end());
  }
}

std::vector<CRTruss*> CRWindBraceJob::vGenerate() {
  std::vector<CRTruss*> made;
  if (m_values.nKind == 1 || m_values.nKind == 2) vGenerateKind(1, made);
  if (m_values.nKind == 0 || m_values.nKind == 2) vGenerateKind(0, made);
  vMarkNewTrusses(m_doc, made);
  CObArray marked;
  for (CRTruss* t : made) marked.Add(t);
  vDeleteTrussFiles(m_doc, marked);
  for (CRTruss* t : made) {
    t->vReadKbi(&m_doc, true, 0);
    t->iReadDesignStatus(&m_doc);
  }
  m_doc.vSetChanged();
  m_doc.vRecalc(kRecalcAll);
  return made;
}
