#include "loads/load_transfer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "document/doc_shell.h"
#include "document/vogdoc.h"
#include "exchange/truss_bearings.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "loads/end_supports.h"
#include "loads/hoist_line.h"
#include "loads/support_pick.h"
#include "loads/transfer_choice.h"
#include "loads/transfer_tree.h"
#include "marks/design_supports.h"
#include "marks/support_search.h"
#include "model/common_settings.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "truss/truss_census.h"
#include "truss/truss_kind.h"
#include "truss/truss_loads.h"
#include "truss/truss_pair.h"
#include "walls/wall.h"

namespace {

// The test flag that makes the load-change check say what it found.
constexpr int kTestFlagLoadChange = 42;
// Common settings read by the transfer.
constexpr int kSettingOtherLayers = 157;

using transferkinds::b03or08;
using transferkinds::bKind;
bool bSubIn(const CRTruss* p, std::initializer_list<short> subs) {
  return p && std::find(subs.begin(), subs.end(), p->m_nSubType) != subs.end();
}

// Kinds that never take part in the transfer as sources.
bool bPassiveKind(const CRTruss& t) {
  return CRTrussKind(&t).bIs0Sub4() || CRTrussKind(&t).bIsInfillPost() || bKind(&t, kMainTypeInfill, 11) ||
         bKind(&t, kMainTypeInfill, 12) || CRTrussKind(&t).bIs5Sub18() || t.m_nMainType == kMainTypeRimJoist;
}

CGLine lnAxis(const CRTruss& t) { return CGLine(t.pntGetEnd(0), t.pntGetEnd(1)); }

// Distance of a point along the truss's axis from its start.
double dAlong(const CRTruss& t, const CGPoint& p) { return dProjectOnDir(t.pntGetEnd(0), t.dGetAngle(), p); }

double dOriginOffset(const CRTruss& t) {
  double x = 0;
  double z = 0;
  t.vGetKbwOrigin(x, z);
  return x;
}

// X lies alongside T: their outer lines parallel and X's outer line as far
// from T's as half their two widths (within 1).
bool bLiesAlongsideSource(const CRTruss& T, const CRTruss& X) {
  const CGLine outerT = T.lnGetOuterLineOrAxis();
  const CGLine outerX = X.lnGetOuterLineOrAxis();
  if (!outerT.bParallel(outerX)) return false;
  const double d = outerT.dDistToLine(outerX.vGetMidPnt());
  return std::fabs(d - (T.dGetPlanWidth() + X.dGetPlanWidth()) / 2) <= 1;
}

double dReach(const CRTruss& t) { return std::min(t.dGetThickness(), 50.0) + t.dGetPlanWidth() / 2; }

// Crossing of the two infinite lines through p in direction a and q in direction b.
bool bLinesMeet(const CGPoint& p, double a, const CGPoint& q, double b, CGPoint& out) {
  const double ax = std::cos(dDegToRad(a));
  const double ay = std::sin(dDegToRad(a));
  const double bx = std::cos(dDegToRad(b));
  const double by = std::sin(dDegToRad(b));
  const double den = ax * by - ay * bx;
  if (std::fabs(den) < 1e-12) return false;
  const double t = ((q.x - p.x) * by - (q.y - p.y) * bx) / den;
  out = CGPoint(p.x + t * ax, p.y + t * ay, p.z);
  return true;
}

CGPoint pntAt(const CGPoint& p, double d, double a) {
  CGPoint out;
  vPolarPnt(p, d, a, out);
  return out;
}

// The truss keeps no height offset apart from its heights.
double dHeightOffset(const CRTruss&) { return 0; }

unsigned long long g_nTrussesVisited = 0;

// Candidate Q has a support of its own right under T's bearing at distance d
// from Q's start and height x.
bool bHasOwnSupportAt(CVogDoc* pDoc, const CRTruss& Q, const CRTruss& T, double d, double x) {
  if (Q.m_nMainType == kMainTypeRafter) return false;
  const std::vector<CRSupportResult>& sups = Q.GetSupportResults(pDoc);
  for (const CRSupportResult& s : sups) {
    if (!s.bIsBearing() || s.m_nType == -1) continue;
    const double q = dSupportPlace(pDoc, Q, s);
    if (!bSupportInSpan(pDoc, Q, s, q)) continue;
    if (std::fabs(q - d) >= s.m_pntPos.y / 2 + T.dGetPlanWidth() / 2 + 50) continue;
    const bool bHeightsMatter = b03or08(&T) && (CRTrussKind(&Q).bIs0Sub2() || b03or08(&Q));
    if (!bHeightsMatter) return true;
    double ox = 0;
    double oz = 0;
    Q.vGetKbwOrigin(ox, oz);
    if (std::fabs(s.m_pntPos.z + dBaseHeight(Q) + oz - x) <= 200) return true;
  }
  return false;
}

// A truss linked at one of T's ends within 100 of the support takes it when
// every candidate was dropped.
CRTruss* pLinkedReceiver(CVogDoc* pDoc, const CRTruss& T, const CRSupportResult& S) {
  if (!S.bIsBearing()) return nullptr;
  const double a = T.dGetAngle();
  // The truss keeps no start offset of its own: the support is measured
  // from the outer end point of face 0.
  const CGPoint sup = pntAt(T.pntGetSideEnd(-1, 0, 0), T.dGetSupportPosition(pDoc, S), a);
  for (int e = 0; e < 2; ++e) {
    const short nType = T.nGetLinkType(e);
    if (nType < 1 || nType > 99) continue;
    auto* pLinked = dynamic_cast<CRTruss*>(T.pGetLink(e));
    if (!pLinked || !pLinked->m_bActLTReceiver) continue;
    if (sup.dDist2D(T.pntGetSideEnd(-1, e, 1)) <= 100) return pLinked;
  }
  return nullptr;
}

// Of the crossing trusses of a (0,2) source, those of kind (0,3) or (0,8)
// leave where they cross alone or beside a (0,1) or (0,5) truss.
void vFilterCrossings(std::vector<CRTruss*>& C, std::vector<CGPoint>& P) {
  std::vector<CGPoint> distinct;
  for (const CGPoint& p : P)
    if (std::none_of(distinct.begin(), distinct.end(), [&](const CGPoint& d) { return d.dDist2D(p) < 100; }))
      distinct.push_back(p);
  std::vector<bool> drop(C.size(), false);
  for (const CGPoint& d : distinct) {
    std::vector<size_t> group;
    for (size_t i = 0; i < C.size(); ++i)
      if (P[i].dDist2D(d) < 100) group.push_back(i);
    const bool bHasSide = std::any_of(group.begin(), group.end(), [&](size_t i) {
      return CRTrussKind(C[i]).bIs0Sub1() || CRTrussKind(C[i]).bIs0Sub5();
    });
    const bool bHasJack = std::any_of(group.begin(), group.end(), [&](size_t i) { return b03or08(C[i]); });
    if ((bHasSide && bHasJack) || group.size() == 1)
      for (size_t i : group)
        if (b03or08(C[i])) drop[i] = true;
  }
  std::vector<CRTruss*> c2;
  std::vector<CGPoint> p2;
  for (size_t i = 0; i < C.size(); ++i)
    if (!drop[i]) {
      c2.push_back(C[i]);
      p2.push_back(P[i]);
    }
  C.swap(c2);
  P.swap(p2);
}

// The absolute height of a support: what the design reports above the
// design origin of face 1.
double dSupportHeight(const CRTruss& T, const CRSupportResult& S) { return T.pntGetKbwOrigin(1, -1).z + S.m_pntPos.z; }

// The nearest wall of the project beside a truss's outer line on the side
// of a point: the first wall met by the perpendicular through the middle of
// the outer line on that side.
class CRDocWallBeside final : public CRWallBesideFinder {
 public:
  explicit CRDocWallBeside(CVogDoc& doc) : m_doc(doc) {}
  bool bFindWallBeside(const CRTruss& truss, const CGPoint& side, CGLine& wallLine) const override {
    const CGLine outer = lnOuterLineOf(truss);
    const CGPoint mid = outer.vGetMidPnt();
    const bool bLeft = outer.bIsLeft(side);
    const double dDir = truss.dGetAngle() + (bLeft ? 90 : -90);
    const CRWallAr* pWalls = m_doc.pGetWallAr();
    if (!pWalls) return false;
    bool bFound = false;
    double dBest = 0;
    for (CObject* p : *pWalls) {
      const auto* w = dynamic_cast<const CRWall*>(p);
      CGPoint x;
      if (!w || !w->lnGetLine().bCutByDir(mid, dDir, x)) continue;
      const double d = mid.dDist2D(x);
      if (d < 0.05 || outer.bIsLeft(x) != bLeft) continue;
      if (!bFound || d < dBest) {
        bFound = true;
        dBest = d;
        wallLine = w->lnGetLine();
      }
    }
    return bFound;
  }

 private:
  CVogDoc& m_doc;
};

// The crossings of a main-type-5 source with its walls other than inner
// walls, as pairs in its frame, heights raised by its base height.
void vOuterWallPairs(CVogDoc& doc, const CRTruss& T, std::vector<CGPoint>& pairs) {
  CGPointArray pnts;
  std::vector<double> reals;
  std::vector<int> flags;
  vGetWallCrossingsEx(doc, T, pnts, &reals, &flags, true);
  for (int i = 0; i + 1 < pnts.GetSize(); i += 2) {
    if (static_cast<size_t>(i / 2) >= flags.size() || flags[static_cast<size_t>(i / 2)] == 0) continue;
    for (int k = 0; k < 2; ++k) {
      CGPoint p = pnts[i + k];
      p.z += dBaseHeight(T);
      pairs.push_back(p);
    }
  }
}

CRSupportFacts FactsOf(const std::vector<CRSupportResult>& sups, int k, CVogDoc* pDoc, const CRTruss& T) {
  CRSupportFacts f;
  if (k < 0 || k >= static_cast<int>(sups.size())) {
    f.bExists = false;
    return f;
  }
  const CRSupportResult& s = sups[static_cast<size_t>(k)];
  f.bTransfer = s.bIsBearing();
  f.nExclusion = s.m_nCode;
  f.nKindFilter = s.m_nKindFilter;
  f.dHeight = s.m_pntPos.z;
  f.dWidth = s.m_pntPos.y;
  f.pntSupport = pntAt(T.pntGetEnd(0), dSupportPlace(pDoc, T, s), T.dGetAngle());
  // The first other support whose extent meets this one's.
  for (size_t i = 0; i < sups.size(); ++i) {
    if (static_cast<int>(i) == k) continue;
    if (std::fabs(sups[i].m_pntPos.x - s.m_pntPos.x) < (s.m_pntPos.y + sups[i].m_pntPos.y) / 2) {
      f.bCloseNeighbour = true;
      f.dNeighbourHeight = sups[i].m_pntPos.z;
      break;
    }
  }
  return f;
}

}  // namespace

bool bIsActiveLoadSource(const CRTruss& truss) { return truss.m_bActLTSource && !bPassiveKind(truss); }

int nClassifyReceiver(const CRTruss& T, const CRTruss& m, CGPoint& out) {
  if (!m.m_bActLTReceiver) return 0;
  const CGPoint q = m.pntGetSideEndLinked(-1, 0, 1);
  const CGPoint r = m.pntGetSideEndLinked(-1, 1, 1);
  const CGLine axisT = lnAxis(T);
  if (axisT.dDistToLine(q) > 1.2 * q.dDist2D(r)) return 0;
  if (T.m_nMainType != kMainTypeRafter && m.m_nMainType != kMainTypeRafter) {
    const CGLine segM(q, r);
    if (axisT.bCrossing(segM, out)) {
      for (int e = 0; e < 2; ++e)
        if (T.pGetLink(e) == &m && T.nGetLinkType(e) != 0) return 1;
      if (axisT.dDistToSeg(out) > dReach(m)) return 0;
      return segM.dDistToSeg(out) <= dReach(T) ? 1 : 0;
    }
    if (T.m_nMainType == kMainTypeInfill) {
      const double w = m.dGetPlanWidth() + T.dGetPlanWidth() + 1;
      const CGLine lineM = lnAxis(m);
      const bool bEndsNearM = lineM.dDistToLine(T.pntGetEnd(0)) <= w || lineM.dDistToLine(T.pntGetEnd(1)) <= w;
      if (m.m_nMainType == kMainTypeInfill) {
        if (bSubIn(&T, {0, 13}) && bSubIn(&m, {1, 14}) && (axisT.dDistToSeg(q) <= w || axisT.dDistToSeg(r) <= w))
          return 2;
        if (bSubIn(&T, {1, 14}) && bSubIn(&m, {0, 13}) && bEndsNearM) return 2;
        if (bSubIn(&T, {9}) && bSubIn(&m, {0, 13}) && bEndsNearM) return 2;
      } else if (m.m_nMainType == kMainTypeCommon) {
        if (bSubIn(&T, {4}) && bSubIn(&m, {0, 1})) {
          const double w2 = 1.1 * m.dGetPlanWidth();
          if (lineM.dDistToSeg(T.pntGetEnd(0)) <= w2 || lineM.dDistToSeg(T.pntGetEnd(1)) <= w2) return 2;
        }
        if (bSubIn(&T, {9}) && bSubIn(&m, {3, 8}) && bEndsNearM) return 2;
      }
    }
    const CRTrussPair* pPair = T.pGetPair();
    return pPair && pPair->bIsFirst(&T) && pPair->bIsSecond(&m) ? 2 : 0;
  }
  // One of them is a main-type-1 girder: the other rests on it when the
  // girder's midpoint lies within half the girder's width of it.
  const CRTruss& G = T.m_nMainType == kMainTypeRafter ? T : m;
  const CRTruss& J = T.m_nMainType == kMainTypeRafter ? m : T;
  const CGPoint mid = lnAxis(G).vGetMidPnt();
  if (lnAxis(J).dDistToSeg(mid) > G.dGetPlanWidth() / 2) return 0;
  out = lnAxis(J).vGetFoot(mid);
  return 1;
}

double dSupportPlace(CVogDoc* pDoc, const CRTruss& T, const CRSupportResult& S) {
  return T.dGetSupportPosition(pDoc, S) + dOriginOffset(T);
}

bool bSupportInSpan(CVogDoc* pDoc, const CRTruss& T, const CRSupportResult& S, double p) {
  const CRTrussLoads* L = T.pGetLoads();
  const double w = S.m_pntPos.y;
  if (L && T.bEndAtLink(0) && T.pntGetEnd(0).dDist2D(L->m_pntEndSupport[0]) > p + w / 2 + 10) return false;
  if (L && T.bEndAtLink(1) && T.pntGetEnd(0).dDist2D(L->m_pntEndSupport[1]) < p - w / 2 - 10) return false;
  // Without a document given, the truss's own project's rule.
  if (!pDoc) pDoc = pDocOf(T);
  if (pDoc && pDoc->nGetCommonShort(kCommonShortGirderSideDistance) != 0 && b03or08(&T) &&
      (S.m_nType == 4 || S.m_nType == 5))
    if (S.m_nType == 5 && std::fabs(S.m_pntPos.x - p) > 1) return false;
  return true;
}

bool bSupportAt(CVogDoc* pDoc, CRTruss& T, int i, double a, const CRTruss& X) {
  const double dT = T.dGetAngle();
  const double dX = X.dGetAngle();
  double e = 0;
  if (X.m_nMainType == kMainTypeRafter) {
    // The angle between both axes folded into 0..90.
    double d = std::fmod(std::fabs(dX - dT), 180.0);
    if (d > 90) d = 180 - d;
    e = d < 90 - d ? X.dGetOverallLength() : X.dGetPlanWidth();
  } else if (bParallel(dX, dT, 0.005)) {
    e = X.dGetPlanWidth();
  } else {
    double d = std::fmod(std::fabs(dX - dT), 180.0);
    e = X.dGetPlanWidth() / std::fabs(std::sin(dDegToRad(d)));
  }
  const double t = e / 2 + 50;
  const std::vector<CRSupportResult>& sups = T.GetSupportResults(pDoc);
  if (i < 0 || i >= static_cast<int>(sups.size())) return false;
  const CRSupportResult& S = sups[static_cast<size_t>(i)];
  if (!S.bIsBearing()) return false;
  const double P = dSupportPlace(pDoc, T, S);
  if (!bSupportInSpan(pDoc, T, S, P)) {
    if (CRTrussLoads* L = T.pGetLoads()) L->vRemoveOpen(static_cast<unsigned>(i));
    return false;
  }
  if (bSupportOnWall(T, P, S.m_pntPos.y, dSupportHeight(T, S))) return false;
  return S.m_pntPos.y / 2 + t > std::fabs(P - a);
}

bool bSupportOnWall(const CRTruss& T, double p, double w, double h) {
  const CRTrussLoads* L = T.pGetLoads();
  if (!L) return false;
  const auto rests = [&](const std::vector<CGPoint>& pnts, const std::vector<double>& values) {
    for (size_t i = 0; i + 1 < pnts.size() && i / 2 < values.size(); i += 2) {
      const CGPoint& a = pnts[i];
      const CGPoint& b = pnts[i + 1];
      if (h > a.z + 100 || h < values[i / 2]) continue;
      if (p - w / 2 <= std::max(a.x, b.x) + 1 && p + w / 2 >= std::min(a.x, b.x) - 1) return true;
    }
    return false;
  };
  return rests(L->m_aWallPnts, L->m_aWallValues) || rests(L->m_aEndWallPnts, L->m_aEndWallValues);
}

int nFindSupportAt(CVogDoc* pDoc, CRTruss& T, double a, const CRTruss& X) {
  if (T.m_nMainType == kMainTypeRafter) return -1;
  CRTrussLoads* L = T.pGetLoads();
  const std::vector<CRSupportResult>& sups = T.GetSupportResults(pDoc);
  for (size_t i = 0; i < sups.size(); ++i) {
    const CRSupportResult& S = sups[i];
    if (!S.bIsBearing() || S.m_nType == -1) continue;
    const double P = dSupportPlace(pDoc, T, S);
    if (bSupportOnWall(T, P, S.m_pntPos.y, dSupportHeight(T, S))) {
      if (L) L->vRemoveOpen(static_cast<unsigned>(i));
      continue;
    }
    if (bSupportInSpan(pDoc, T, S, P) && S.m_pntPos.y / 2 + (X.dGetPlanWidth() / 2 + 50) > std::fabs(P - a))
      return static_cast<int>(i);
  }
  return -1;
}

bool bSupportOnWallLine(CVogDoc* pDoc, const CRTruss& T, int i, const std::vector<CGPoint>& pairs) {
  if (pairs.empty()) return false;
  const std::vector<CRSupportResult>& sups = T.GetSupportResults(pDoc);
  if (i < 0 || i >= static_cast<int>(sups.size())) return false;
  const CRSupportResult& S = sups[static_cast<size_t>(i)];
  if (!S.bIsBearing()) return true;
  const double p = S.m_pntPos.x + dOriginOffset(T);
  const double w = S.m_pntPos.y;
  const double dMinShare = T.GetKind().dGetCoverRatio();
  for (size_t k = 0; k + 1 < pairs.size(); k += 2) {
    const CGPoint& a = pairs[k];
    const CGPoint& b = pairs[k + 1];
    const double lo = std::max(std::min(a.x, b.x), p - w / 2);
    const double hi = std::min(std::max(a.x, b.x), p + w / 2);
    if (hi < lo) continue;
    if (std::fabs(a.x - b.x) < 1) {
      if (std::fabs(p - a.x) < w) return true;
      continue;
    }
    if (w > 0 && (hi - lo) / w >= dMinShare) return true;
  }
  return false;
}

void vDropOpenOnTrusses(CVogDoc& doc, CRTruss& T, const std::vector<CRTruss*>& others) {
  CRTrussLoads* L = T.pGetLoads();
  if (!L || others.empty()) return;
  const std::vector<CRSupportResult>& sups = T.GetSupportResults(&doc);
  const CGPoint s = T.pntGetSideEnd(-1, 0, 1);
  const CGPoint s1 = T.pntGetSideEnd(-1, 1, 1);
  const CGPoint origin = T.pntGetKbwOrigin(1, -1);
  for (size_t n = L->m_aOpenSupports.size(); n-- > 0;) {
    const unsigned i = L->m_aOpenSupports[n];
    if (i >= sups.size()) continue;
    const double x = sups[i].m_pntPos.x;
    const CGPoint e = origin.dDist2D(s1) < x ? s1 : pntAt(origin, x, dGetDirection(s, s1));
    const CGLine toSupport(s, e);
    for (CRTruss* O : others) {
      const CGPoint o0 = O->pntGetSideEnd(-1, 0, 1);
      const CGPoint o1 = O->pntGetSideEnd(-1, 1, 1);
      const CGLine other(o0, o1);
      CGPoint test;
      if (!other.bCrossing(toSupport, test)) {
        if (!CRTrussKind(O).bIsInfillPost() || !bParallel(O->dGetAngle(), T.dGetAngle(), 0.005)) continue;
        test = o0.vGetMid(o1);
        if (other.dDistToSeg(test) > 100 || toSupport.dDistToSeg(test) > 100) continue;
      }
      if (bSupportAt(&doc, T, static_cast<int>(i), dAlong(T, test), *O)) {
        L->vRemoveOpen(i);
        break;
      }
    }
  }
}

void vDropOpenOnWalls(CVogDoc& doc, CRTruss& T) {
  CRTrussLoads* L = T.pGetLoads();
  if (!L) return;
  const std::vector<CRSupportResult>& sups = T.GetSupportResults(&doc);
  // The truss keeps no start offset of its own.
  double dRef = dOriginOffset(T);
  if (std::fabs(dRef) <= 10) dRef = T.pntGetKbwOrigin(1, -1).dDist2D(T.pntGetEnd(0));
  for (size_t n = L->m_aOpenSupports.size(); n-- > 0;) {
    const unsigned i = L->m_aOpenSupports[n];
    if (i >= sups.size()) continue;
    const CRSupportResult& S = sups[i];
    if (!S.bIsBearing() || bSupportOnWall(T, S.m_pntPos.x + dRef, S.m_pntPos.y, dSupportHeight(T, S)))
      L->vRemoveOpen(i);
  }
}

void vDropOpenOnWallEnds(CVogDoc& doc, CRTruss& T) {
  CRTrussLoads* L = T.pGetLoads();
  if (!L || L->m_aOpenSupports.empty()) return;
  const std::vector<CRSupportResult>& sups = T.GetSupportResults(&doc);
  // The walls the outer line crosses, tested 25 beyond both of its ends:
  // their crossings along the truss from its start, the wall's top and
  // foot above the truss's base height.
  const CGLine outer = lnOuterLineOf(T);
  const double dDir = outer.dGetDirection();
  CGPoint a;
  CGPoint b;
  vPolarPnt(outer.m_pntStart, -25, dDir, a);
  vPolarPnt(outer.m_pntEnd, 25, dDir, b);
  const double dBase = dBaseHeight(T);
  std::vector<std::pair<double, double>> ranges;
  std::vector<std::pair<double, double>> heights;  // top, foot
  CObArray walls;
  doc.vGetWallsForTruss(&T, walls);
  for (CObject* p : walls) {
    auto* w = dynamic_cast<CRWall*>(p);
    CGPointArray c;
    if (!w || w->nCutLine(a, b, c, false, false) == 0) continue;
    for (int k = 0; k + 1 < c.GetSize(); k += 2) {
      const double x0 = dAlong(T, c[k]);
      const double x1 = dAlong(T, c[k + 1]);
      ranges.emplace_back(std::min(x0, x1), std::max(x0, x1));
      heights.emplace_back(c[k].z - dBase, w->dGetEndHeight(0, 0) - dBase);
    }
  }
  const double dStart = T.pntGetKbwOrigin(1, -1).dDist2D(T.pntGetEnd(0));
  for (size_t n = L->m_aOpenSupports.size(); n-- > 0;) {
    const unsigned i = L->m_aOpenSupports[n];
    if (i >= sups.size()) continue;
    const CRSupportResult& S = sups[i];
    bool bDrop = !S.bIsBearing();
    const double p = S.m_pntPos.x + dStart;
    const double w = S.m_pntPos.y;
    const double h = S.m_pntPos.z;
    for (size_t k = 0; k < ranges.size() && !bDrop; ++k)
      bDrop = heights[k].second <= h - 100 + 1 && heights[k].first >= h + 250 - 1 &&
              p - w / 2 - 25 <= ranges[k].second + 1 && p + w / 2 + 25 >= ranges[k].first - 1;
    if (bDrop) L->vRemoveOpen(i);
  }
}

void vTakeWallPairs(CVogDoc& doc, CRTruss& T) {
  CRTrussLoads* L = T.pGetLoads();
  if (!L) return;
  const double z0 = T.m_dHeight[0];
  CGPointArray pnts;
  std::vector<double> heights;
  vGetWallCrossings(doc, T, 0, pnts, &heights);
  L->m_aWallPnts.clear();
  for (int i = 0; i < pnts.GetSize(); ++i) L->m_aWallPnts.push_back(CGPoint(pnts[i].x, pnts[i].y, pnts[i].z + z0));
  L->m_aWallValues = heights;
  CGPointArray ends;
  CRDoubleAr endHeights;
  vGetEndWalls(doc, T, ends, endHeights);
  L->m_aEndWallPnts.clear();
  for (int i = 0; i < ends.GetSize(); ++i) L->m_aEndWallPnts.push_back(CGPoint(ends[i].x, ends[i].y, ends[i].z + z0));
  L->m_aEndWallValues.assign(endHeights.GetData(), endHeights.GetData() + endHeights.GetSize());
}

CGPoint pntTransferPoint(CVogDoc* pDoc, const CRTruss& T, const CRTruss* pReceiver, int nSupport) {
  const std::vector<CRSupportResult>& sups = T.GetSupportResults(pDoc);
  if (!pReceiver || nSupport < 0 || nSupport >= static_cast<int>(sups.size())) return CGPoint();
  if (pReceiver->m_nMainType == kMainTypeRafter) return lnAxis(T).vGetFoot(lnAxis(*pReceiver).vGetMidPnt());
  if (bParallel(T.dGetAngle(), pReceiver->dGetAngle(), 0.005))
    return pntAt(T.pntGetKbwOrigin(1, -1), T.dGetSupportPosition(pDoc, sups[static_cast<size_t>(nSupport)]),
                 T.dGetAngle());
  CGPoint out;
  if (!bLinesMeet(T.pntGetEnd(0), T.dGetAngle(), pReceiver->pntGetEnd(0), pReceiver->dGetAngle(), out))
    return CGPoint();
  return out;
}

void vTransferLoads(CVogDoc& doc, CRTruss& T, CRTransferTargets& targets) {
  CRTrussLoads* L = T.pGetLoads();
  if (!L) return;
  targets.vClear(&T);
  L->m_aOpenSupports.clear();
  const std::vector<CRSupportResult>& sups = T.GetSupportResults(&doc);
  const int n = static_cast<int>(sups.size());
  if (n == 0 || n == static_cast<int>(L->m_aManual.size()) || !T.bHasDesignStatus() || !bIsActiveLoadSource(T)) return;
  if (!CRTrussKind(&T).bIs0Sub4())
    for (int i = 0; i < n; ++i) L->m_aOpenSupports.push_back(static_cast<unsigned>(i));

  // The other trusses sorted into crossing, near and the rest.
  std::vector<CRTruss*> crossing;
  std::vector<CGPoint> crossPts;
  std::vector<CRTruss*> near;
  std::vector<CRTruss*> others;
  const bool bOtherLayers = doc.nGetCommonShort(kSettingOtherLayers) != 0;
  std::unique_ptr<CRTransferSweep> pOwn;
  CRTransferSweep* pSweep = CRTransferSweep::pActive(doc);
  if (!pSweep) {
    pOwn = std::make_unique<CRTransferSweep>(doc);
    pSweep = pOwn.get();
  }
  std::vector<CRTruss*> candidates;
  pSweep->vCandidates(T, candidates);
  for (CRTruss* m : candidates) {
    if (m == &T) continue;
    if (m->m_sMark.CompareNoCase(T.m_sMark) == 0) {
      others.push_back(m);
      continue;
    }
    if (!bOtherLayers && m->nGetLayer() != T.nGetLayer()) continue;
    if (bPassiveKind(*m)) {
      if (CRTrussKind(m).bIs5Sub18()) continue;
      if (T.pGetLink(1) != m) {
        others.push_back(m);
        continue;
      }
    }
    CGPoint c;
    switch (nClassifyReceiver(T, *m, c)) {
      case 1:
        crossing.push_back(m);
        crossPts.push_back(c);
        break;
      case 2:
        near.push_back(m);
        break;
      default:
        others.push_back(m);
        break;
    }
  }
  if (CRTrussKind(&T).bIs0Sub2()) vFilterCrossings(crossing, crossPts);

  // The candidates of every support.
  std::vector<std::vector<CRTruss*>> C(static_cast<size_t>(n));
  std::vector<std::vector<CGPoint>> P(static_cast<size_t>(n));
  const double dT = T.dGetAngle();
  for (size_t k = 0; k < crossing.size(); ++k) {
    const double a = dAlong(T, crossPts[k]);
    for (int i = 0; i < n; ++i)
      if (bSupportAt(&doc, T, i, a, *crossing[k])) {
        C[static_cast<size_t>(i)].push_back(crossing[k]);
        P[static_cast<size_t>(i)].push_back(crossPts[k]);
      }
  }
  const CRTrussPair* pPair = T.pGetPair();
  for (CRTruss* X : near) {
    const double x0 = dAlong(T, X->pntGetEnd(0));
    const double x1 = dAlong(T, X->pntGetEnd(1));
    const double lo = std::min(x0, x1);
    const double hi = std::max(x0, x1);
    const auto add = [&](int i, double dAt) {
      C[static_cast<size_t>(i)].push_back(X);
      P[static_cast<size_t>(i)].push_back(pntAt(T.pntGetEnd(0), dAt, dT));
    };
    if (pPair && pPair->bIsFirst(&T) && pPair->bIsSecond(X)) {
      int iMin = -1;
      int iMax = -1;
      for (int i = 0; i < n; ++i) {
        const double v = sups[static_cast<size_t>(i)].m_pntPos.x + dOriginOffset(T);
        if (v <= lo || v >= hi) continue;
        if (iMin < 0 || v < sups[static_cast<size_t>(iMin)].m_pntPos.x + dOriginOffset(T)) iMin = i;
        if (iMax < 0 || v > sups[static_cast<size_t>(iMax)].m_pntPos.x + dOriginOffset(T)) iMax = i;
      }
      if (iMin >= 0) add(iMin, sups[static_cast<size_t>(iMin)].m_pntPos.x + dOriginOffset(T));
      if (iMax >= 0 && iMax != iMin) add(iMax, sups[static_cast<size_t>(iMax)].m_pntPos.x + dOriginOffset(T));
      continue;
    }
    // A truss lying alongside a (5,4) source, face to face, carries it over
    // its whole length: it is a candidate of every support.
    if (CRTrussKind(&T).bIs5Sub4() && bLiesAlongsideSource(T, *X)) {
      const CGPoint origin = T.pntGetKbwOrigin(0, -1);
      for (int i = 0; i < n; ++i) {
        C[static_cast<size_t>(i)].push_back(X);
        P[static_cast<size_t>(i)].push_back(
            pntAt(origin, sups[static_cast<size_t>(i)].m_pntPos.x + dOriginOffset(T), dT));
      }
      continue;
    }
    if (T.m_nMainType == kMainTypeInfill) {
      const CGPoint mid = lnAxis(*X).vGetMidPnt();
      int iBest = -1;
      double dBest = 0;
      for (int i = 0; i < n; ++i) {
        const double d = pntAt(T.pntGetEnd(0), sups[static_cast<size_t>(i)].m_pntPos.x, dT).dDist2D(mid);
        if (iBest < 0 || d < dBest) {
          iBest = i;
          dBest = d;
        }
      }
      if (iBest >= 0) {
        C[static_cast<size_t>(iBest)].push_back(X);
        P[static_cast<size_t>(iBest)].push_back(pntAt(X->pntGetEnd(0), dBest, dT));
      }
      continue;
    }
    int iBest = -1;
    for (int i = 0; i < n; ++i) {
      const double v = sups[static_cast<size_t>(i)].m_pntPos.x;
      if (v > lo && v < hi && (iBest < 0 || v < sups[static_cast<size_t>(iBest)].m_pntPos.x)) iBest = i;
    }
    if (iBest >= 0 && sups[static_cast<size_t>(iBest)].bIsBearing() &&
        !((bKind(&T, kMainTypeInfill, 1) || CRTrussKind(&T).bIs5Sub14()) &&
          (CRTrussKind(X).bIs5Sub0() || CRTrussKind(X).bIs5Sub13()) && dHeightOffset(T) <= 100))
      add(iBest, sups[static_cast<size_t>(iBest)].m_pntPos.x);
  }
  // Supports assigned by hand take no automatic receiver.
  for (int i = 0; i < n; ++i)
    if (L->nFindManual(i) >= 0) {
      C[static_cast<size_t>(i)].clear();
      P[static_cast<size_t>(i)].clear();
      L->vRemoveOpen(static_cast<unsigned>(i));
    }

  // One receiver per support.
  CRChoiceContext ctx;
  ctx.pDoc = &doc;
  ctx.pAll = doc.pGetTrussAr();
  ctx.pTargets = &targets;
  ctx.nCode = doc.m_nDesignCode;
  ctx.bGirderCheck = doc.nGetCommonShort(kCommonShortNoGirderCheck) == 0;
  const CRDocWallBeside walls(doc);
  ctx.pWalls = &walls;
  L->m_aIncoming.clear();
  std::vector<CGPoint> wallPairs;
  if (T.m_nMainType == kMainTypeInfill) vOuterWallPairs(doc, T, wallPairs);
  for (int k = 0; k < n; ++k) {
    std::vector<CRTruss*>& c = C[static_cast<size_t>(k)];
    std::vector<CGPoint>& p = P[static_cast<size_t>(k)];
    const CRSupportResult& S = sups[static_cast<size_t>(k)];
    if (!S.bIsBearing() || (T.m_nMainType == kMainTypeInfill && bSupportOnWallLine(&doc, T, k, wallPairs))) {
      L->vRemoveOpen(static_cast<unsigned>(k));
      continue;
    }
    const CRSupportFacts facts = FactsOf(sups, k, &doc, T);
    const double x = facts.dHeight + dBaseHeight(T);
    if (c.size() >= 2)
      for (size_t j = c.size(); j-- > 0;) {
        if ((CRTrussKind(&T).bIs5Sub0() || CRTrussKind(&T).bIs5Sub13()) && bKind(c[j], kMainTypeInfill, 6)) continue;
        if (bHasOwnSupportAt(&doc, *c[j], T, c[j]->pntGetEnd(0).dDist2D(p[j]), x)) {
          c.erase(c.begin() + static_cast<std::ptrdiff_t>(j));
          p.erase(p.begin() + static_cast<std::ptrdiff_t>(j));
        }
      }
    if (c.empty()) {
      CRTruss* R = pLinkedReceiver(&doc, T, S);
      if (!R) continue;
      CGPoint meet;
      if (!bLinesMeet(T.pntGetSideEnd(-1, 0, 1), dT, R->pntGetSideEnd(-1, 0, 1), R->dGetAngle(), meet))
        meet = T.pntGetSideEnd(-1, 0, 1);
      c = {R};
      p = {meet};
    }
    if (bChooseForSupport(ctx, T, k, facts, c, p)) L->vRemoveOpen(static_cast<unsigned>(k));
  }
  // What is still open may rest on a truss that reaches the support from
  // its side, on a wall, or in a wall that rises past it.
  vDropOpenOnTrusses(doc, T, others);
  vDropOpenOnWalls(doc, T);
  vDropOpenOnWallEnds(doc, T);
}

void vCollectIncoming(CVogDoc& doc, CRTruss& R, const CRTransferTargets& targets) {
  CRTrussLoads* L = R.pGetLoads();
  if (!L) return;
  for (CRTruss* S : ProjectTrusses(doc)) {
    ++g_nTrussesVisited;
    if (S == &R) continue;
    for (const CRTransferPair& pair : targets.GetTargets(S))
      if (pair.first == &R) L->m_aIncoming.emplace_back(pair.second, S, pntTransferPoint(&doc, *S, &R, pair.second));
  }
}

bool bOnReceiver(CVogDoc* pDoc, const CRTransferData& t, const CRTruss& source) {
  if (!t.m_pTruss) return true;
  std::vector<CRSupportPos> positions;
  source.vGetSupportPositions(pDoc, 0, positions);
  for (const CRSupportPos& pos : positions) {
    if (pos.nIndex != t.m_nSupport) continue;
    CGPointArray rect;
    vGetSupportRect(source, pos.pnt, pos.dWidth, rect);
    if (bTrussTouchesPolygon(*t.m_pTruss, rect)) return true;
  }
  return false;
}

void vCheckManual(CVogDoc& doc, CRTruss& T) {
  CRTrussLoads* L = T.pGetLoads();
  if (!L || L->m_aManual.empty()) return;
  const int n = static_cast<int>(T.GetSupportResults(&doc).size());
  // A design whose supports cannot be read (no design file at hand) tells
  // nothing about the hand-made transfers: they are kept, not thrown away.
  if (n == 0) return;
  std::unique_ptr<CRTransferSweep> pOwn;
  const CRTransferSweep* pSweep = CRTransferSweep::pActive(doc);
  if (!pSweep) {
    pOwn = std::make_unique<CRTransferSweep>(doc);
    pSweep = pOwn.get();
  }
  std::vector<CRTransferData>& manual = L->m_aManual;
  for (size_t i = manual.size(); i-- > 0;) {
    const CRTransferData& t = manual[i];
    if (!t.m_pTruss) continue;
    if (t.m_nSupport >= n || !pSweep->bContains(t.m_pTruss))
      manual.erase(manual.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (CRTransferData& t : manual)
    if (t.m_pTruss) t.m_pntTransfer = pntTransferPoint(&doc, T, t.m_pTruss, t.m_nSupport);
  for (size_t i = manual.size(); i-- > 0;)
    if (!bOnReceiver(&doc, manual[i], T)) manual.erase(manual.begin() + static_cast<std::ptrdiff_t>(i));
}

int nCollectManualIn(CVogDoc& doc, CRTruss& R) {
  CRTrussLoads* L = R.pGetLoads();
  if (!L) return 0;
  L->m_aIncomingDist.clear();
  L->m_aManualIn.clear();
  CRTransferSweep* pSweep = CRTransferSweep::pActive(doc);
  const std::vector<CRTruss*> all = pSweep ? std::vector<CRTruss*>() : ProjectTrusses(doc);
  for (CRTruss* S : pSweep ? pSweep->ManualSources(&R) : all) {
    ++g_nTrussesVisited;
    if (S == &R || !S->pGetLoads()) continue;
    for (const CRTransferData& t : S->pGetLoads()->m_aManual)
      if (t.m_pTruss == &R) {
        // The copy names the source: every arriving entry carries one.
        L->m_aManualIn.push_back(t);
        L->m_aManualIn.back().m_pTruss = S;
      }
  }
  return L->nFillDistances(R.pntGetEnd(0), L->m_aIncomingDist);
}

bool bLoadsChanged(CVogDoc& doc, const CRTruss& R) {
  const CRTrussLoads* L = R.pGetLoads();
  if (!L) return false;
  CRDocShellServices* pShell = TRService<CRDocShellServices>::Get();
  const bool bTell = pShell && pShell->nGetTestFlag(kTestFlagLoadChange) != 0;
  const size_t c = L->m_aIncomingDist.size();
  const size_t m = L->m_aIncoming.size() + L->m_aManualIn.size();
  if (c != m) {
    if (bTell)
      nMessageBoxText(CString::Formatted("Different number of loads to %s. Was %d, is now %d", R.sGetDesignName(),
                                         static_cast<int>(c), static_cast<int>(m)));
    return true;
  }
  std::vector<double> now;
  L->nFillDistances(R.pntGetEnd(0), now);
  for (double d : L->m_aIncomingDist) {
    if (std::any_of(now.begin(), now.end(), [&](double x) { return std::fabs(x - d) < 10; })) continue;
    if (bTell) {
      // The nearest current position is the one named.
      double dNear = now.empty() ? 0 : now.front();
      for (double x : now)
        if (std::fabs(x - d) < std::fabs(dNear - d)) dNear = x;
      nMessageBoxText(
          CString::Formatted("Different load position for %s: %.1f vs. %.1f", R.sGetDesignName(), d, dNear));
    }
    (void)doc;
    return true;
  }
  return false;
}

unsigned long long nTransferTrussesVisited() { return g_nTrussesVisited; }

void vGetTransferNeighbours(const CRTruss& truss, std::vector<CRTruss*>& out) {
  const CRTrussLoads* L = truss.pGetLoads();
  if (!L) return;
  const auto add = [&](CRTruss* p) {
    if (p && p != &truss && std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
  };
  for (const auto& pair : L->m_aTargets) add(pair.first);
  for (const auto* pList : {&L->m_aManual, &L->m_aIncoming, &L->m_aManualIn})
    for (const CRTransferData& t : *pList) add(t.m_pTruss);
}

// ---------------------------------------------------------------- the sweeps

void CRLoadTransferSweeps::vTakeLoadLine(CVogDoc& doc, CRTruss& truss) {
  CRTransferTargets targets = CRTransferTargets::InTrusses();
  targets.vClear(&truss);
  // The wall pairs come from the truss's outline; a truss whose outline is
  // not built yet (a project being read) keeps the pairs it has, because
  // building the outline here would fit the truss to its links and change
  // the project by reading it.
  if (truss.m_bOutlineValid) vTakeWallPairs(doc, truss);
  nCollectManualIn(doc, truss);
  vCheckManual(doc, truss);
}

void CRLoadTransferSweeps::vAssignSupports(CVogDoc& doc, CRTruss& truss) {
  CRTransferTargets targets = CRTransferTargets::InTrusses();
  vTransferLoads(doc, truss, targets);
}

void CRLoadTransferSweeps::vCollectTransfers(CVogDoc& doc, CRTruss& truss) {
  CRTrussLoads* L = truss.pGetLoads();
  if (!L) return;
  L->m_aIncoming.clear();
  CRTransferSweep* pSweep = CRTransferSweep::pActive(doc);
  const CRTransferTargets targets = CRTransferTargets::InTrusses();
  if (!pSweep) {
    vCollectIncoming(doc, truss, targets);
    return;
  }
  // Only the sources whose pairs name the truss are looked at, in array order.
  for (CRTruss* S : pSweep->PairSources(&truss)) {
    ++g_nTrussesVisited;
    if (S == &truss) continue;
    for (const CRTransferPair& pair : targets.GetTargets(S))
      if (pair.first == &truss)
        L->m_aIncoming.emplace_back(pair.second, S, pntTransferPoint(&doc, *S, &truss, pair.second));
  }
}

namespace {
// The sweep of the stage that runs now; one at a time, on the user-interface thread.
std::unique_ptr<CRTransferSweep> g_pStageSweep;
// While a stage runs every truss's supports are asked for (its support
// positions): each search looks only at the trusses near the truss. A stage
// adds, removes or moves no truss but by making an outline again, which the
// search is told of.
std::unique_ptr<CRSupportSearchScope> g_pStageSupportSearch;
}  // namespace

void CRLoadTransferSweeps::vBeginStage(CVogDoc& doc, int) {
  g_pStageSweep.reset();
  g_pStageSupportSearch.reset();
  g_pStageSweep = std::make_unique<CRTransferSweep>(doc);
  g_pStageSupportSearch = std::make_unique<CRSupportSearchScope>(doc);
}

void CRLoadTransferSweeps::vEndStages(CVogDoc&) {
  g_pStageSupportSearch.reset();
  g_pStageSweep.reset();
}

bool CRLoadTransferSweeps::bTransfersDiffer(CVogDoc& doc, const CRTruss& truss) { return bLoadsChanged(doc, truss); }

void CRLoadTransferSweeps::vClearTransfer(CRTruss& truss) {
  // With the automatic transfer switched off nothing is handed on; the
  // hand-made transfers stay stored with the project for when it is on again.
  if (CRTrussLoads* L = truss.pGetLoads()) L->vClearAutomatic();
}

// ---------------------------------------------------------------- the sweep's index

namespace {
// The sweep the functions above find for a document.
CRTransferSweep* g_pActiveSweep = nullptr;
// A truss box spanning more grid cells than this is kept in a list of its own.
constexpr long long kMaxCellsPerBox = 4096;
// Sources of main type 5 take receivers near the infinite lines of either
// truss: they look at every truss.
constexpr short kMainTypeLongReach = kMainTypeInfill;
}  // namespace

CRTransferSweep::CRTransferSweep(CVogDoc& doc) : m_pDoc(&doc), m_pOuter(g_pActiveSweep) {
  m_trusses = ProjectTrusses(doc);
  g_nTrussesVisited += m_trusses.size();
  m_nArraySize = doc.pGetTrussAr() ? static_cast<size_t>(doc.pGetTrussAr()->GetSize()) : 0;
  m_nLifeEvents = nTrussLifeEvents();
  m_order.reserve(m_trusses.size());
  m_boxes.reserve(m_trusses.size());
  double dSum = 0;
  for (size_t i = 0; i < m_trusses.size(); ++i) {
    m_order.emplace(m_trusses[i], i);
    m_boxes.push_back(BoxOf(*m_trusses[i]));
    const CBox& b = m_boxes.back();
    dSum += std::max(b.x1 - b.x0, b.y1 - b.y0);
  }
  // Cells about the size of a typical truss keep both the cells per truss
  // and the trusses per cell small.
  if (!m_trusses.empty()) m_dCell = std::max(500.0, dSum / static_cast<double>(m_trusses.size()));
  for (size_t i = 0; i < m_boxes.size(); ++i) {
    long long i0 = 0;
    long long j0 = 0;
    long long i1 = 0;
    long long j1 = 0;
    vCellRange(m_boxes[i], i0, j0, i1, j1);
    if ((i1 - i0 + 1) * (j1 - j0 + 1) > kMaxCellsPerBox) {
      m_huge.push_back(i);
      continue;
    }
    for (long long a = i0; a <= i1; ++a)
      for (long long b = j0; b <= j1; ++b) m_grid[(a << 32) ^ (b & 0xffffffffLL)].push_back(i);
  }
  g_pActiveSweep = this;
}

CRTransferSweep::~CRTransferSweep() { g_pActiveSweep = m_pOuter; }

CRTransferSweep* CRTransferSweep::pActive(const CVogDoc& doc) {
  // A sweep must not serve a truss array that has changed since it was
  // indexed: its pointers would name trusses that are gone. The same count
  // proves nothing (one truss deleted, another added, perhaps at the same
  // address); no truss made or destroyed since, and the same count, do.
  const CObArray* pAll = const_cast<CVogDoc&>(doc).pGetTrussAr();
  const size_t nNow = pAll ? static_cast<size_t>(pAll->GetSize()) : 0;
  for (CRTransferSweep* p = g_pActiveSweep; p; p = p->m_pOuter)
    if (p->m_pDoc == &doc) return p->m_nArraySize == nNow && p->m_nLifeEvents == nTrussLifeEvents() ? p : nullptr;
  return nullptr;
}

CRTransferSweep::CBox CRTransferSweep::BoxOf(const CRTruss& t) {
  // Both the axis and the side-1 line from the linked ends, widened by the
  // truss's reach: a crossing or a girder's midpoint lies within it.
  const CGPoint pts[] = {t.pntGetEnd(0), t.pntGetEnd(1), t.pntGetSideEndLinked(-1, 0, 1),
                         t.pntGetSideEndLinked(-1, 1, 1)};
  CBox b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (const CGPoint& p : pts) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  const double r = dReach(t) + t.dGetPlanWidth() + 1;
  return {b.x0 - r, b.y0 - r, b.x1 + r, b.y1 + r};
}

namespace {

// The cell of a coordinate, kept within a range whose spans and products
// cannot overflow: a box reaching beyond it (a truss read with absurd
// coordinates), or not a number, spans so many cells that it is tested
// against every truss instead of being put into cells.
long long nTransferCellOf(double d, double dCell, bool bHigh) {
  constexpr double kCellLimit = 1 << 30;
  const double c = std::floor(d / dCell);
  if (std::isnan(c)) return static_cast<long long>(bHigh ? kCellLimit : -kCellLimit);
  return static_cast<long long>(std::clamp(c, -kCellLimit, kCellLimit));
}

}  // namespace

void CRTransferSweep::vCellRange(const CBox& b, long long& i0, long long& j0, long long& i1, long long& j1) const {
  i0 = nTransferCellOf(b.x0, m_dCell, false);
  j0 = nTransferCellOf(b.y0, m_dCell, false);
  i1 = nTransferCellOf(b.x1, m_dCell, true);
  j1 = nTransferCellOf(b.y1, m_dCell, true);
}

bool CRTransferSweep::bContains(const CRTruss* p) const { return m_order.count(p) != 0; }

void CRTransferSweep::vCandidates(const CRTruss& T, std::vector<CRTruss*>& out) const {
  out.clear();
  if (T.m_nMainType == kMainTypeLongReach) {
    out = m_trusses;
    return;
  }
  const CBox q = BoxOf(T);
  std::vector<size_t> found(m_huge);
  long long i0 = 0;
  long long j0 = 0;
  long long i1 = 0;
  long long j1 = 0;
  vCellRange(q, i0, j0, i1, j1);
  if ((i1 - i0 + 1) * (j1 - j0 + 1) > kMaxCellsPerBox) {
    out = m_trusses;
    return;
  }
  for (long long a = i0; a <= i1; ++a)
    for (long long b = j0; b <= j1; ++b) {
      const auto it = m_grid.find((a << 32) ^ (b & 0xffffffffLL));
      if (it == m_grid.end()) continue;
      for (size_t k : it->second) {
        const CBox& m = m_boxes[k];
        if (m.x1 >= q.x0 && m.x0 <= q.x1 && m.y1 >= q.y0 && m.y0 <= q.y1) found.push_back(k);
      }
    }
  // The trusses T names itself count whatever their place: its links and its pair.
  for (int e = 0; e < 2; ++e)
    if (const auto it = m_order.find(dynamic_cast<const CRTruss*>(T.pGetLink(e))); it != m_order.end())
      found.push_back(it->second);
  if (const CRTrussPair* pPair = T.pGetPair())
    if (const auto it = m_order.find(pPair->m_pSecond); it != m_order.end()) found.push_back(it->second);
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  out.reserve(found.size());
  for (size_t k : found) out.push_back(m_trusses[k]);
}

const std::vector<CRTruss*>& CRTransferSweep::ManualSources(const CRTruss* pReceiver) {
  if (!m_bManualRead) {
    m_bManualRead = true;
    for (CRTruss* S : m_trusses)
      if (const CRTrussLoads* L = S->pGetLoads())
        for (const CRTransferData& t : L->m_aManual)
          if (t.m_pTruss) {
            std::vector<CRTruss*>& v = m_manual[t.m_pTruss];
            if (v.empty() || v.back() != S) v.push_back(S);
          }
  }
  static const std::vector<CRTruss*> kNone;
  const auto it = m_manual.find(pReceiver);
  return it == m_manual.end() ? kNone : it->second;
}

const std::vector<CRTruss*>& CRTransferSweep::PairSources(const CRTruss* pReceiver) {
  if (!m_bPairsRead) {
    m_bPairsRead = true;
    const CRTransferTargets targets = CRTransferTargets::InTrusses();
    for (CRTruss* S : m_trusses)
      for (const CRTransferPair& pair : targets.GetTargets(S))
        if (pair.first) {
          std::vector<CRTruss*>& v = m_pairs[pair.first];
          if (v.empty() || v.back() != S) v.push_back(S);
        }
  }
  static const std::vector<CRTruss*> kNone;
  const auto it = m_pairs.find(pReceiver);
  return it == m_pairs.end() ? kNone : it->second;
}
