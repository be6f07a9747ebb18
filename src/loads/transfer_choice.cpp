/*
 * Reduces the candidate receivers of one support of a source truss to at most one and records the
 * resulting pair. bChooseForSupport drives this: it narrows the list by kind, plays the candidates
 * off two at a time through pChooseReceiver, and then applies the girder, height and
 * return-transfer checks to the survivor. Candidates and their points travel in two parallel
 * vectors that are cut in step. The order of the pairwise rules matters, because the first rule
 * that decides ends the comparison. bTrussTouchesPolygon is a separate plan test that the choice
 * itself does not call.
 */
#include "loads/transfer_choice.h"

#include <algorithm>
#include <cmath>

#include "geometry/plane.h"
#include "geometry/polygon.h"
#include "loads/hoist_line.h"
#include "loads/transfer_tree.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_loads.h"

namespace {

using transferkinds::bKind;
// A null truss matches no main type here or in bMainSubIn, so both may be asked about an absent
// truss.
bool bMain(const CRTruss* p, short nMain) { return p && p->m_nMainType == nMain; }
bool bMainSubIn(const CRTruss* p, short nMain, std::initializer_list<short> subs) {
  return p && p->m_nMainType == nMain && std::find(subs.begin(), subs.end(), p->m_nSubType) != subs.end();
}

bool bSetA(const CRTruss* p) {
  return CRTrussKind(p).bIs0Sub2() || CRTrussKind(p).bIs5Sub2() || CRTrussKind(p).bIs5Sub4();
}
bool bSide1(const CRTruss* p) { return bMainSubIn(p, kMainTypeInfill, {0, 2, 4, 5, 6, 11, 13, 16, 18}); }
// Shares no sub-type with bSide1. Sub-type 10 is in neither list, so such a truss passes rules 2
// and 3 undecided.
bool bSide0(const CRTruss* p) { return bMainSubIn(p, kMainTypeInfill, {1, 3, 7, 8, 9, 12, 14, 15, 17}); }
bool bSetM(const CRTruss* p) {
  return bMain(p, kMainTypeBeam) || bMainSubIn(p, kMainTypeInfill, {1, 3, 4, 5, 6, 7, 8, 9, 12, 14, 15, 16, 17, 18}) ||
         bKind(p, kMainTypeJoist, 0);
}
using transferkinds::b03or08;
bool b50or513(const CRTruss* p) { return CRTrussKind(p).bIs5Sub0() || CRTrussKind(p).bIs5Sub13(); }
bool b02or52(const CRTruss* p) { return CRTrussKind(p).bIs0Sub2() || CRTrussKind(p).bIs5Sub2(); }
bool b01or05(const CRTruss* p) { return CRTrussKind(p).bIs0Sub1() || CRTrussKind(p).bIs0Sub5(); }
bool b0sub0or5(const CRTruss* p) { return bMainSubIn(p, kMainTypeCommon, {0, 5}); }

bool bParallelTrusses(const CRTruss& a, const CRTruss& b) { return bParallel(a.dGetAngle(), b.dGetAngle(), 0.005); }
// The null test comes first because an empty link slot would otherwise equal a null truss.
bool bIsLinkOf(const CRTruss* pLinked, const CRTruss& t) {
  return pLinked && (t.pGetLink(0) == pLinked || t.pGetLink(1) == pLinked);
}
// Gives -1 for a truss outside the array. Rule 17 depends on this: -1 for a candidate fails its >=
// 0 test, and -1 for the source makes nA < nT impossible.
int nChoiceIndexOf(const CObArray& all, const CRTruss* p) {
  for (int i = 0; i < all.GetSize(); ++i)
    if (all.GetAt(i) == p) return i;
  return -1;
}

// The part of a segment that lies between a truss's two face lines, as a
// share of the segment; 0 for a truss parallel to the segment.
double dShareBetweenFaces(const CRTruss& c, const CGLine& seg) {
  if (bParallel(c.dGetAngle(), seg.dGetDirection(), 0.005)) return 0;
  const double dLen = seg.dLength2D();
  if (dLen <= 0) return 0;
  const double dAngle = c.dGetAngle();
  // Signed distances across the candidate of both face lines and both segment ends.
  const auto across = [&](const CGPoint& p) { return dProjectOnDir(c.pntGetSideEnd(-1, 0, 0), dAngle + 90, p); };
  // Distances are measured from this face line, so its own is zero by definition.
  const double f0 = 0;
  const double f2 = across(c.pntGetSideEnd(-1, 0, 2));
  const double s0 = across(seg.m_pntStart);
  const double s1 = across(seg.m_pntEnd);
  if (s0 == s1) return 0;
  // Positions along the segment, 0 at its start and 1 at its end, where it meets each face line.
  // With f2 = 100, s0 = -50 and s1 = 150 they are 0.25 and 0.75, a share of 0.5.
  const double t0 = (f0 - s0) / (s1 - s0);
  const double t2 = (f2 - s0) / (s1 - s0);
  // Clamping drops what lies beyond the segment's ends: positions -0.5 and 0.5 leave 0 to 0.5. A
  // segment wholly outside the faces ends with hi not above lo and gives 0.
  const double lo = std::max(0.0, std::min(t0, t2));
  const double hi = std::min(1.0, std::max(t0, t2));
  return hi > lo ? hi - lo : 0;
}

}  // namespace

double dBaseHeight(const CRTruss& truss) { return truss.m_dHeight[0]; }

// The numbered rules run from specific to general, and the first one that settles the pair
// returns, so moving a rule changes its priority. Both candidates must be non-null, since several
// rules dereference them untested. The result is one of the two in every case, because the last
// line falls back to A.
CRTruss* pChooseReceiver(CVogDoc* pDoc, const CRTruss& T, CRTruss* A, CRTruss* B, double x, const CRSupportFacts& S,
                         const CObArray& all) {
  const CRTruss* t = &T;
  // 1
  if (b50or513(t)) {
    if (bMain(B, kMainTypeInfill) && bSetA(A)) return A;
    if (bMain(A, kMainTypeInfill) && bSetA(B)) return B;
  }
  // 2
  if (bSide1(t) && bMain(A, kMainTypeInfill) && bMain(B, kMainTypeInfill)) {
    if (bSide1(A) && bSide0(B)) return A;
    if (bSide0(A) && bSide1(B)) return B;
  }
  // 3
  if (bSide0(t) && bMain(A, kMainTypeInfill) && bMain(B, kMainTypeInfill)) {
    // Sub-type 9 reverses the rule: the source normally goes to the candidate of its own side
    // group, but this one goes to the bSide1 candidate.
    const bool b59 = CRTrussKind(t).bIs5Sub9();
    if (bSide0(A) && bSide1(B)) return b59 ? B : A;
    if (bSide1(A) && bSide0(B)) return b59 ? A : B;
  }
  // 4
  if (b50or513(t) && bMain(A, kMainTypeInfill) && bMain(B, kMainTypeInfill)) {
    if (bParallelTrusses(*A, T)) return A;
    if (bParallelTrusses(*B, T)) return B;
  }
  // 5
  if (bKind(t, kMainTypeInfill, 1) || CRTrussKind(t).bIs5Sub14()) {
    const int nT = T.nGetTypeIndex(pDoc);
    // B is looked at as the set's member only when A is not one, so A's branch is taken if both
    // are. When the source and the other candidate share a type index, the set's member wins only
    // if its own index is 2.
    if (bSetA(A)) {
      if (nT == B->nGetTypeIndex(pDoc)) return A->nGetTypeIndex(pDoc) == 2 ? A : B;
      if (b50or513(B)) return A;
    } else if (bSetA(B)) {
      if (nT == A->nGetTypeIndex(pDoc)) return B->nGetTypeIndex(pDoc) == 2 ? B : A;
      if (b50or513(A)) return B;
    }
  }
  // 6
  if (b01or05(t) && !T.bIsGirder()) {
    if (b03or08(B) && bSetA(A)) return A;
    if (b03or08(A) && bSetA(B)) return B;
  }
  // 7
  if (b03or08(t)) {
    if (CRTrussKind(A).bIs5Sub4() && !B->bIsGirder()) return A;
    if (CRTrussKind(B).bIs5Sub4() && !A->bIsGirder()) return A;
  }
  // 8
  if (b03or08(t) && S.nExclusion == 2) {
    // Under exclusion code 2 a candidate of this group loses to the other one. The exception is a
    // candidate linked from both the source and a b03or08 rival; that pair goes on to the later
    // rules.
    if (b02or52(A) && !(b03or08(B) && bIsLinkOf(A, T) && bIsLinkOf(A, *B))) return B;
    if (b02or52(B) && !(b03or08(A) && bIsLinkOf(B, T) && bIsLinkOf(B, *A))) return A;
  }
  // 9
  if (b03or08(t)) {
    if (b01or05(B) && b02or52(A)) return A;
    if (b01or05(A) && b02or52(B)) return B;
  }
  // 10
  if (CRTrussKind(t).bIs5Sub2()) {
    if (b0sub0or5(A) && CRTrussKind(B).bIs5Sub4()) return A;
    if (CRTrussKind(A).bIs5Sub4() && b0sub0or5(B)) return A;
    if (b03or08(A)) return B;
    if (b03or08(B)) return A;
  }
  // 11
  if (CRTrussKind(t).bIs0Sub2()) {
    if (b03or08(A)) return B;
    if (b03or08(B)) return A;
  }
  // 12
  if (CRTrussKind(t).bIs5Sub4() && CRTrussKind(A).bIs0Sub0() && CRTrussKind(B).bIs0Sub0()) {
    if (A->bIsGirder()) return A;
    if (B->bIsGirder()) return B;
  }
  // 13
  if (bSetM(A) && bSetM(B)) {
    // The base nearer to the support height x wins, and a tie goes to B. With x = 2700, A at 2650
    // and B at 2400 the gaps are 50 and 300, so A keeps the support.
    const double h = std::fabs(dBaseHeight(*A) - x);
    const double k = std::fabs(dBaseHeight(*B) - x);
    if (h < 100 && k > 100) return A;
    return h >= k ? B : A;
  }
  // 14
  if (bMain(A, kMainTypeBeam) && !bMain(B, kMainTypeBeam) && std::fabs(dBaseHeight(*A) - x) < 100) return A;
  // A beam beats a non-beam only when its base is less than 100 from the support height; at 100 or
  // more the pair stays open for the later rules.
  if (bMain(B, kMainTypeBeam) && !bMain(A, kMainTypeBeam) && std::fabs(dBaseHeight(*B) - x) < 100) return B;
  // 15
  if (CRTrussKind(t).bIs5Sub9()) {
    // The height gap is taken from the source's own base here, not from x.
    if (CRTrussKind(A).bIs5Sub8() && std::fabs(dBaseHeight(*A) - dBaseHeight(T)) > 300) return B;
    if (CRTrussKind(B).bIs5Sub8() && std::fabs(dBaseHeight(*B) - dBaseHeight(T)) > 300) return A;
  }
  // 16
  if ((bSetM(A) && bMain(B, kMainTypeRafter)) || (bMain(A, kMainTypeRafter) && bSetM(B))) {
    const double dT = dBaseHeight(T);
    return std::fabs(dBaseHeight(*B) - dT) <= std::fabs(dBaseHeight(*A) - dT) ? B : A;
  }
  // 17
  if (T.pGetLink(0) == A) return A;
  // Link 0 is tried for both candidates before link 1, and both links outrank the girder test.
  if (T.pGetLink(0) == B) return B;
  if (T.pGetLink(1) == A) return A;
  if (T.pGetLink(1) == B) return B;
  if (A->bIsGirder() && !B->bIsGirder()) return A;
  if (B->bIsGirder() && !A->bIsGirder()) return B;
  const int nT = nChoiceIndexOf(all, &T);
  const int nA = nChoiceIndexOf(all, A);
  const int nB = nChoiceIndexOf(all, B);
  // Only when both candidates stand before the source in the array does the bearing decide. The
  // segment is the support's width, centred on the support point along the source, and B must
  // cover strictly more of it. With zero width both shares are 0 and A wins.
  if (S.nExclusion != 2 && nA >= 0 && nB >= 0 && nA < nT && nB < nT) {
    const double dDir = T.dGetAngle();
    CGPoint p0;
    CGPoint p1;
    vPolarPnt(S.pntSupport, S.dWidth / 2, dDir + 180, p0);
    vPolarPnt(S.pntSupport, S.dWidth / 2, dDir, p1);
    const CGLine seg(p0, p1);
    return dShareBetweenFaces(*B, seg) > dShareBetweenFaces(*A, seg) ? B : A;
  }
  if (S.nKindFilter == -1) {
    const auto bLong = [](const CRTruss* p) {
      return CRTrussKind(p).bIs5Sub4() || bKind(p, kMainTypeInfill, 6) || bKind(p, kMainTypeInfill, 7);
    };
    if (bLong(A) && !bLong(B)) return A;
    if (bLong(B) && !bLong(A)) return B;
  }
  return A;
}

// The nearest parallel girder on E's side decides alone when it is closer than 2410; otherwise the
// wall beside Q does. In the girder case the answer is true only if at least one parallel truss
// lies between and all such trusses are infill.
bool bGirderSideOk(const CRTruss& Q, const CGPoint& E, const CObArray& all, const CRWallBesideFinder* pWalls) {
  const CGLine axis = Q.lnGetLine();
  const CGPoint mid = axis.vGetMidPnt();
  const bool bSideE = axis.bIsLeft(E);
  const CRTruss* pGirder = nullptr;
  double dBest = 0;
  for (CObject* p : all) {
    const auto* g = dynamic_cast<const CRTruss*>(p);
    if (!g || g == &Q || !g->bIsGirder() || !bParallelTrusses(*g, Q)) continue;
    CGPoint foot;
    if (!g->lnGetLine().bProject(mid, foot)) continue;
    // One end is enough to tell the side, because the girder has already been found parallel to Q.
    if (axis.bIsLeft(g->pntGetEnd(0)) != bSideE) continue;
    const double d = mid.dDist2D(foot);
    if (!pGirder || d < dBest) {
      pGirder = g;
      dBest = d;
    }
  }
  if (pGirder && dBest < 2410) {
    const CGLine gLine = pGirder->lnGetLine();
    const bool bQSideOfGirder = gLine.bIsLeft(mid);
    bool bAny = false;
    for (CObject* p : all) {
      const auto* t = dynamic_cast<const CRTruss*>(p);
      if (!t || t == &Q || t == pGirder || !bParallelTrusses(*t, Q)) continue;
      const CGPoint s = t->pntGetEnd(0);
      // Between the two means on E's side of Q and, seen from the girder, on Q's side.
      if (axis.bIsLeft(s) != bSideE || gLine.bIsLeft(s) != bQSideOfGirder) continue;
      CGPoint f1;
      CGPoint f2;
      const CGPoint tm = t->lnGetLine().vGetMidPnt();
      if (!axis.bProject(tm, f1) || !gLine.bProject(tm, f2)) continue;
      if (t->m_nMainType != kMainTypeInfill) return false;
      bAny = true;
    }
    return bAny;
  }
  CGLine wall;
  if (!pWalls || !pWalls->bFindWallBeside(Q, E, wall)) return true;
  const CGPoint outerMid = lnOuterLineOf(Q).vGetMidPnt();
  CGPoint w;
  if (!wall.bCutByDir(outerMid, Q.dGetAngle() + 90, w)) w = wall.vGetCutDir(outerMid, Q.dGetAngle() + 90);
  const CGLine toWall(outerMid, w);
  bool bFound = false;
  CGPoint nearest;
  for (CObject* p : all) {
    const auto* t = dynamic_cast<const CRTruss*>(p);
    CGPoint x;
    if (!CRTrussKind(t).bIs0Sub1() || !t->lnGetLine().bCrossing(toWall, x)) continue;
    if (!bFound || x.dDist2D(w) < nearest.dDist2D(w)) {
      nearest = x;
      bFound = true;
    }
  }
  // Only the crossing truss nearest the wall counts, measured from Q's axis: 2000 gives false,
  // 2410 gives true. With no crossing truss the answer is true.
  return !(bFound && axis.dDistToLine(nearest) < 2410);
}

bool bTrussTouchesPolygon(const CRTruss& truss, const CGPointArray& polygon) {
  const int n = polygon.GetSize();
  if (n == 0) return false;
  CGPoint face[2][2];
  for (int f = 0; f < 2; ++f)
    for (int e = 0; e < 2; ++e) face[f][e] = truss.pntGetSideEnd(-1, e, f * 2);
  for (const auto& f : face) {
    const CGLine line(f[0], f[1]);
    for (int i = 0; i < n; ++i) {
      CGPoint x;
      if (line.bCrossing(CGLine(polygon[i], polygon[(i + 1) % n]), x)) return true;
      if (line.dDistToSeg(polygon[i]) < 100) return true;
    }
  }
  // The corners go along one face and back along the other, so the outline does not cross itself.
  // This test catches polygon corners lying between the faces but 100 or more from both lines.
  CGPointArray outline;
  outline.Add(face[0][0]);
  outline.Add(face[0][1]);
  outline.Add(face[1][1]);
  outline.Add(face[1][0]);
  for (int i = 0; i < n; ++i)
    if (nPntInPoly(polygon[i], outline, 0.05) >= 0) return true;
  return false;
}

// Only a support within 50 of the end point of R's outer line is shared; one further along stays
// with R alone.
bool bSharesWithLink(const CRTruss& T, const CRTruss& R, const CGPoint& pnt) {
  if (!b02or52(&R)) return false;
  if (!(b03or08(&T) || b50or513(&T))) return false;
  if (R.nGetLinkType(1) != 10 || !R.pGetLink(1)) return false;
  return lnOuterLineOf(R).m_pntEnd.dDist2D(pnt) <= 50;
}

// C and P must have equal length on entry, and each erase is made in both at the same index. They
// are changed in place, and may be left shortened even when the result is false.
bool bChooseForSupport(const CRChoiceContext& ctx, CRTruss& T, int nSupport, const CRSupportFacts& S,
                       std::vector<CRTruss*>& C, std::vector<CGPoint>& P) {
  const CObArray* pAll = ctx.pAll;
  if (S.bExists && !S.bTransfer) return false;
  // An unreported support is taken at the source's base. A reported height of 150 on a base of
  // 2700 gives x = 2850.
  const double x = (S.bExists ? S.dHeight : 0) + dBaseHeight(T);
  // The kind filter keeps the matching candidates, unless none matches.
  if (S.nKindFilter != -1) {
    // The filter code splits by hundreds: 502 asks for main type 5, sub-type 2.
    std::vector<CRTruss*> c2;
    std::vector<CGPoint> p2;
    for (size_t i = 0; i < C.size(); ++i)
      if (bKind(C[i], static_cast<short>(S.nKindFilter / 100), static_cast<short>(S.nKindFilter % 100))) {
        c2.push_back(C[i]);
        p2.push_back(P[i]);
      }
    if (!c2.empty()) {
      C.swap(c2);
      P.swap(p2);
    }
  }
  // A jack of the second hip variants bearing where two supports meet takes
  // the lower of a hip and a side truss under it: the side truss when the
  // neighbouring support lies lower, else the hip.
  if (b03or08(&T) && (T.m_nSupportOption == 2 || T.m_nSupportOption == 3) && C.size() == 2 && S.bCloseNeighbour) {
    // Index 2 means not found, so the step below needs one candidate of each kind.
    const size_t n02 = CRTrussKind(C[0]).bIs0Sub2() ? 0 : CRTrussKind(C[1]).bIs0Sub2() ? 1 : 2;
    const size_t n01 = CRTrussKind(C[0]).bIs0Sub1() ? 0 : CRTrussKind(C[1]).bIs0Sub1() ? 1 : 2;
    if (n02 < 2 && n01 < 2 && n02 != n01) {
      const size_t drop = S.dNeighbourHeight < S.dHeight ? n01 : n02;
      C.erase(C.begin() + static_cast<std::ptrdiff_t>(drop));
      P.erase(P.begin() + static_cast<std::ptrdiff_t>(drop));
    }
  }
  // Each pass compares the last two and erases the loser, so the winner meets the next earlier
  // candidate. For {a, b, c}, c meets b first and the winner then meets a; the gathering order can
  // therefore affect the result.
  while (C.size() > 1 && pAll) {
    CRTruss* A = C.back();
    CRTruss* B = C[C.size() - 2];
    CRTruss* keep = pChooseReceiver(ctx.pDoc, T, A, B, x, S, *pAll);
    const size_t drop = keep == A ? C.size() - 2 : C.size() - 1;
    C.erase(C.begin() + static_cast<std::ptrdiff_t>(drop));
    P.erase(P.begin() + static_cast<std::ptrdiff_t>(drop));
  }
  if (C.empty()) return false;
  // The girder check of jack trusses beside a girder.
  const CRTruss* t = &T;
  if (ctx.bGirderCheck && pAll &&
      (CRTrussKind(t).bIs0Sub2() || b03or08(t) || b50or513(t) || CRTrussKind(t).bIs5Sub2())) {
    CRTruss* Q = C.front();
    if ((CRTrussKind(Q).bIs0Sub0() || CRTrussKind(Q).bIs0Sub4()) && !Q->bIsGirder()) {
      bool bNearGirderEnd = false;
      for (int e = 0; e < 2 && !bNearGirderEnd; ++e) {
        // The check applies only if a truss linked to Q, of kind 0/2 or 5/2, has an end within 100
        // of the support point.
        const auto* pLinked = dynamic_cast<const CRTruss*>(Q->pGetLink(e));
        if (!b02or52(pLinked)) continue;
        for (int k = 0; k < 2; ++k)
          if (pLinked->pntGetEnd(static_cast<short>(k)).dDist2D(P.front()) <= 100) bNearGirderEnd = true;
      }
      if (bNearGirderEnd) {
        const CGLine outer = lnOuterLineOf(T);
        const CGPoint E = outer.vGetMidPnt();
        // bGirderSideOk can save the receiver only under a UK code; under other codes nearness to
        // that end is enough to drop it.
        if (!(bIsUkCode(ctx.nCode) && bGirderSideOk(*Q, E, *pAll, ctx.pWalls))) {
          // The support bears beside the girder: it is settled, not open.
          if (CRTrussLoads* L = T.pGetLoads()) L->vRemoveOpen(static_cast<unsigned>(nSupport));
          C.clear();
          P.clear();
          return false;
        }
      }
    }
  }
  if (T.m_nMainType == kMainTypeRafter && x < dBaseHeight(*C.front())) return false;
  // This call can change the receiver's own pairs: if the receiver already hands load to T, its
  // stored pair is nulled and this support gets no receiver now.
  if (ctx.pTargets && !ctx.pTargets->bBreakReturnTransfer(*C.front(), T)) return false;
  // More than one candidate remains only when pAll is null and the pairwise loop was skipped.
  if (C.size() != 1) return false;
  if (ctx.pTargets) {
    // A linked truss that shares the support gets a second pair with the same support number.
    // Without pTargets nothing is recorded, yet the choice still counts as made.
    ctx.pTargets->vAdd(&T, C.front(), nSupport);
    if (bSharesWithLink(T, *C.front(), P.front()))
      if (auto* pLinked = dynamic_cast<CRTruss*>(C.front()->pGetLink(1))) ctx.pTargets->vAdd(&T, pLinked, nSupport);
  }
  return true;
}
