/*
 * Cuts trusses in two at walls, beams, lines and points, and connects the pieces again. The
 * existing truss object keeps the part at end 0, and a copy becomes the part beyond the cut and
 * takes over what rested at end 1. CRTrussSplitter handles walls: it collects the crossings, cuts
 * each truss wall by wall, then inserts the pieces and updates marks and loads once for all. The
 * other cuts first choose trusses with one point each and pass both lists to nSplitTrussesAt. The
 * gap functions supply the two cut points on the truss's stored line.
 */
#include "marks/truss_splitter.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "document/doc_shell.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "geometry/plane.h"
#include "geometry/polar_point.h"
#include "marks/find_matching.h"
#include "marks/kind_tests.h"
#include "marks/rename_marks.h"
#include "marks/split_marks.h"
#include "marks/truss_geometry_functions.h"
#include "model/common_settings.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_services.h"
#include "walls/wall.h"

namespace {

using kinds::TrussOf;

constexpr double kOnSegTol = 0.05;
// The link type of an end that rests on a beam truss, and of wall panels
// split into two that go on end to end.
constexpr short kTrussSplitterLinkOnBeam = 2;
constexpr short kLinkEndToEnd = 10;
// A piece shorter than this gets no added short truss.
constexpr double kShortestFiller = 200;

// Only the plan position of an end moves; its height stays.
void vMoveEndTo(CRTruss& t, int nEnd, const CGPoint& pnt) {
  CGPoint end = t.pntGetEnd(static_cast<short>(nEnd));
  end.x = pnt.x;
  end.y = pnt.y;
  t.vSetEnd(static_cast<short>(nEnd), end);
}

int nTrussSplitterTypeIndexOf(CVogDoc& doc, short nMain, short nSub) {
  CRFormats* pFormats = doc.pGetFormats();
  return pFormats ? pFormats->nGetTypeIndex(nMain, nSub) : 0;
}

// The reference side moves points on the centre line onto the stored line.
bool bToReferenceSide(const CRTruss& t, double dAngle, double w, CGPoint& a, CGPoint& b) {
  switch (t.m_nRefLine) {
    case 1:
      return true;
    case 0:
      a = pntPolarAtHeight(a, w, dAngle - 90);
      b = pntPolarAtHeight(b, w, dAngle - 90);
      return true;
    case 2:
      a = pntPolarAtHeight(a, w, dAngle + 90);
      b = pntPolarAtHeight(b, w, dAngle + 90);
      return true;
    default:
      return false;
  }
}

// A gap that reaches over an end of the truss shrinks to that end's side.
void vClampGapToEnds(const CRTruss& t, CGPoint& pntNear, CGPoint& pntFar) {
  // For a truss from x = 0 to 1000 and a gap from -100 to 100, end 0 lies in the gap and both
  // points become 100. Equal points are how vSplitTruss recognises an end inside a fire wall.
  if (bPntOnSeg(pntNear, pntFar, t.pntGetEnd(0), kOnSegTol))
    pntNear = pntFar;
  else if (bPntOnSeg(pntNear, pntFar, t.pntGetEnd(1), kOnSegTol))
    pntFar = pntNear;
}

// Every end that does not hang on a girder is supported there.
std::vector<CGPoint> EndSupportPoints(const CRTruss& t) {
  std::vector<CGPoint> pts;
  for (int n = 0; n < 2; ++n) {
    // The cast gives null for an empty link as well as for a link to something that is not a
    // truss; both count as supported.
    const auto* pOn = dynamic_cast<const CRTruss*>(t.pGetLink(n));
    if (!pOn || !pOn->bIsGirder()) pts.push_back(t.pntGetEnd(static_cast<short>(n)));
  }
  return pts;
}

// Main type 8, 10 or 11, or main type 5 with sub-type 15 to 18.
bool bIsFloorKind(const CRTruss& t) {
  const short m = t.m_nMainType, s = t.m_nSubType;
  return m == kMainTypeJoist || m == kMainTypeFloorTruss || m == kMainTypeRimJoist ||
         (m == kMainTypeInfill && s >= 15 && s <= 18);
}

// New trusses fitted to their links and given the project's data where they have none.
void vRefreshTrusses(CVogDoc& doc, const CObArray& trusses) {
  // Fitting to the links comes first, so the refresh from the document sees the trusses at their
  // fitted ends.
  for (CObject* p : trusses) TrussOf(p)->vFitToLinks(&doc);
  CRTruss::vRefreshFromDoc(trusses, &doc);
}

// Whether the piece A-B ends at a supported end of the truss as it was.
bool bBearingTest(const std::vector<CGPoint>& supports, const CGPoint& e0, const CGPoint& e1, const CGPoint& a,
                  const CGPoint& b) {
  if (supports.size() == 1) {
    const CGPoint& p = supports[0];
    if (p.dDist2D(e0) < p.dDist2D(e1)) return bPntOnSeg(a, p, b, kOnSegTol);
    return bPntOnSeg(b, p, a, kOnSegTol);
  }
  if (supports.size() == 2) return bPntOnSeg(a, supports[0], b, kOnSegTol) || bPntOnSeg(b, supports[1], a, kOnSegTol);
  return false;
}

void vAddOnce(CObArray& list, CObject* p) {
  if (list.Find(p) < 0) list.Add(p);
}

// The nearest crossing of a girder of the document with the segment, seen from A.
CRTruss* pNearestGirderCrossing(CVogDoc& doc, const CGPoint& a, const CGPoint& b, CGPoint& at) {
  CRTruss* pBest = nullptr;
  double dBest = 0;
  for (CObject* p : *doc.pGetTrussAr()) {
    CRTruss* g = TrussOf(p);
    if (!g || !g->bIsGirder()) continue;
    CGPoint x;
    if (!bSegIntersect(a, b, g->pntGetEnd(0), g->pntGetEnd(1), x)) continue;
    const double d = a.dDist2D(x);
    // Of equally near girders the first in the document stays. The point at is written only along
    // with a girder, so it means nothing when null is returned.
    if (!pBest || d < dBest) {
      pBest = g;
      dBest = d;
      at = x;
    }
  }
  return pBest;
}

bool bShown(CVogDoc& doc, CObject* p) { return doc.bPassesLayerTest(p); }

}  // namespace

// ---------------------------------------------------------------- gaps

bool bSplitsAtWall(CVogDoc& doc, const CRWall& wall, const CRTruss& truss) {
  // Walls that are not fire walls, or that take their height from the roof, split without a height
  // test. Any other wall must rise at least 1 above the bearing level: at level 2700 a height of
  // 2701 splits and 2700 does not.
  if (wall.bHeightFromRoof() || !wall.bIsFireWall()) return true;
  if (truss.m_nMainType == kMainTypeInfill && truss.GetKind().bIs5Side1()) return false;
  return wall.dGetEndHeight(0, 1) >= dGetSplitBearingLevel(doc, truss, nullptr) + 1;
}

bool bGetWallGap(CRWall& wall, const CRTruss& truss, CGPoint& pntNear, CGPoint& pntFar) {
  const double w = truss.dGetPlanWidth() / 2;
  const double a = truss.dGetAngle();
  const CGPoint s0 = truss.pntGetSideEnd(-1, 0, 0), t0 = truss.pntGetSideEnd(-1, 1, 0);
  const CGPoint s2 = truss.pntGetSideEnd(-1, 0, 2), t2 = truss.pntGetSideEnd(-1, 1, 2);
  CGPoint in0, out0, in2, out2;
  if (!wall.bCutsTruss(s0, t0, &in0, &out0) || !wall.bCutsTruss(s2, t2, &in2, &out2)) return false;
  const double m0 = s0.dDist2D(in0);
  const double m2 = s2.dDist2D(in2);
  CGPoint n, f;
  // The near point comes from the side that meets the wall later, the far point from the other
  // side. If side 0 meets the wall from 120 to 220 and side 2 from 100 to 200, the gap runs from
  // 120 to 200. Half the width then brings both points from their sides to the centre line.
  if (m0 + 1 > m2) {
    n = pntPolarAtHeight(in0, w, a + 90);
    f = pntPolarAtHeight(out2, w, a - 90);
  } else {
    n = pntPolarAtHeight(in2, w, a - 90);
    f = pntPolarAtHeight(out0, w, a + 90);
  }
  if (!bToReferenceSide(truss, a, w, n, f)) return false;
  vClampGapToEnds(truss, n, f);
  // The outputs are written only on success, so a caller's points survive a false return.
  pntNear = n;
  pntFar = f;
  return true;
}

// The cut points follow the same rule as at a wall, but the beam's two faces are crossed as lines
// given by point and direction. A truss along x from (0, 0), 40 wide, meets faces at x = 500 and
// 600: face A gives (500, 20), face B (600, -20), and moving back by 20 yields the gap (500, 0) to
// (600, 0). The ends are not clamped here.
bool bGetBeamGap(const CRTruss& beam, const CRTruss& truss, CGPoint& pntNear, CGPoint& pntFar) {
  const CGPoint c0 = truss.pntGetCentreEnd(0), c1 = truss.pntGetCentreEnd(1);
  const double g = dGetDirection(c0, c1);
  const double w = truss.dGetPlanWidth() / 2;
  const double b = beam.dGetAngle();
  const CGPoint beamFace[2] = {beam.pntGetSideEnd(-1, 0, 0), beam.pntGetSideEnd(-1, 0, 2)};
  // Face A lies at g + 90, face B at g - 90; each crossed with both beam faces.
  const CGPoint faceStart[2] = {pntPolarAtHeight(c0, w, g + 90), pntPolarAtHeight(c0, w, g - 90)};
  CGPoint x[2][2];
  for (int f = 0; f < 2; ++f)
    for (int k = 0; k < 2; ++k)
      if (!bIntersectDir(faceStart[f], g, beamFace[k], b, x[f][k])) return false;
  // The beam's near face is the one the truss's face A reaches first.
  const int nNearFace = faceStart[0].dDist2D(x[0][0]) <= faceStart[0].dDist2D(x[0][1]) ? 0 : 1;
  // On a skewed beam the two truss faces reach the near beam face at different distances; the
  // later one sets the near cut and the other the far cut. At a right angle they tie and face A is
  // taken.
  const int nLater = faceStart[0].dDist2D(x[0][nNearFace]) >= faceStart[1].dDist2D(x[1][nNearFace]) ? 0 : 1;
  const int nOther = 1 - nLater;
  const auto back = [&](int f, const CGPoint& p) { return pntPolarAtHeight(p, w, f == 0 ? g - 90 : g + 90); };
  CGPoint n = back(nLater, x[nLater][nNearFace]);
  CGPoint fpt = back(nOther, x[nOther][1 - nNearFace]);
  if (!bToReferenceSide(truss, g, w, n, fpt)) return false;
  pntNear = n;
  pntFar = fpt;
  return true;
}

// ---------------------------------------------------------------- added short trusses

double dGetSplitBearingLevel(CVogDoc& doc, const CRTruss& truss, const CRTruss* pSecond) {
  // The trusses keep no bearing level of their own yet: it counts as 0 above the wall top.
  const auto wallTop = [&doc](const CRTruss& t, double& dTop) {
    auto* pSupports = TRService<CRTrussSupportServices>::Get();
    if (!pSupports) return false;
    CGPointArray crossings;
    pSupports->vGetWallCrossingsEx(doc, t, crossings, 0);
    // The crossings are read in pairs, one pair for each wall, so fewer than two give no wall top.
    // The caller then tries the second truss and finally the project's wall height.
    if (crossings.GetSize() < 2) return false;
    const CGPoint e0 = t.pntGetEnd(0), e1 = t.pntGetEnd(1);
    bool bAny = false;
    CGPoint nearest0, farthest1;
    for (int i = 0; i + 1 < crossings.GetSize(); i += 2) {
      const CGPoint m = (crossings[i] + crossings[i + 1]) * 0.5;
      if (!bAny || m.dDist2D(e0) < nearest0.dDist2D(e0)) nearest0 = m;
      if (!bAny || m.dDist2D(e1) > farthest1.dDist2D(e1)) farthest1 = m;
      bAny = true;
    }
    // The lower of the two chosen midpoints counts; with a single pair both are the same point.
    dTop = std::min(nearest0.z, farthest1.z);
    return true;
  };
  double dTop = 0;
  if (wallTop(truss, dTop)) return truss.m_dHeight[0] + dTop;
  if (pSecond && wallTop(*pSecond, dTop)) return pSecond->m_dHeight[0] + dTop;
  return truss.m_dHeight[0] + doc.dGetCommonDouble(kCommonRealWallHeight);
}

CRTruss* pMakeFiller(CVogDoc& doc, const CRTruss& truss, const CGPoint& a, const CGPoint& b, const CRTruss* pSecond) {
  if (truss.m_nMainType == kMainTypeInfill) return nullptr;
  const double d = a.dDist2D(b);
  // Both limits are inclusive: a distance of exactly 200 gets a filler, 199.9 does not.
  if (d > doc.dGetCommonDouble(kCommonRealLongestFiller) || d < kShortestFiller) return nullptr;
  // The filler is only built here. The caller has to put the returned object into the document.
  auto* pNew = new CRTruss(&doc, nTrussSplitterTypeIndexOf(doc, kMainTypeInfill, 1));
  const double dLevel = dGetSplitBearingLevel(doc, truss, pSecond);
  pNew->m_pntEnd[0] = CGPoint(a.x, a.y, dLevel);
  pNew->m_pntEnd[1] = CGPoint(b.x, b.y, dLevel);
  pNew->m_dHeight[0] = dLevel;
  pNew->m_dHeight[1] = dLevel;
  return pNew;
}

// Used when no plain filler fits the whole distance: the filler then runs from a only to the
// nearest girder crossing on the way to b. The girder also serves as the second source for the
// bearing level.
CRTruss* pMakeGirderFiller(CVogDoc& doc, CRTruss& truss, const CGPoint& a, const CGPoint& b) {
  if (!truss.GetKind().bIs0Sub3or8()) return nullptr;
  CGPoint at;
  CRTruss* pGirder = pNearestGirderCrossing(doc, a, b, at);
  if (!pGirder) return nullptr;
  truss.vReadOrigin(&doc);
  pGirder->vReadOrigin(&doc);
  return pMakeFiller(doc, truss, a, at, pGirder);
}

// ---------------------------------------------------------------- over walls

void CRTrussSplitter::vCollect(const CObArray& walls, const CObArray& trusses, Run& run) {
  for (CObject* p : trusses) {
    CRTruss* t = TrussOf(p);
    if (!t || !bShown(m_doc, t)) continue;
    std::vector<CRWall*> crossed;
    for (CObject* q : walls) {
      auto* w = dynamic_cast<CRWall*>(q);
      if (w && bShown(m_doc, w) && w->bCutsTruss(t->pntGetEnd(0), t->pntGetEnd(1), nullptr, nullptr))
        crossed.push_back(w);
    }
    if (crossed.empty()) continue;
    // Met in order from end 0: the crossing farthest from end 1 first.
    const CGPoint e0 = t->pntGetEnd(0), e1 = t->pntGetEnd(1);
    const auto dist = [&](CRWall* w) {
      CGPoint x;
      // A wall with no crossing point counts as distance 0 and therefore comes last.
      if (!bIntersectDir(w->pntGetEnd(0), w->dGetAngle(), e0, dGetDirection(e0, e1), x)) return 0.0;
      return x.dDist2D(e1);
    };
    // The order matters because vSplitTruss continues with the piece beyond each cut; a wall
    // nearer end 0 taken later would be tested against a piece that no longer reaches it. Walls at
    // equal distance keep their order in the list.
    std::stable_sort(crossed.begin(), crossed.end(), [&](CRWall* l, CRWall* r) { return dist(l) > dist(r); });
    // Entry i of cut, walls and later added belong to the same truss, so a truss without crossings
    // is entered in none of them.
    run.cut.push_back(t);
    run.walls.push_back(std::move(crossed));
  }
}

bool CRTrussSplitter::bGirderTest(const CRTruss& t, const CGPoint& e0, const CGPoint& e1) const {
  if (!t.GetKind().bIs0Sub3or8()) return false;
  // Of the girders crossing the truss as it was, the one nearest its end 1.
  bool bAny = false;
  CGPoint best;
  for (CObject* p : *m_doc.pGetTrussAr()) {
    CRTruss* g = TrussOf(p);
    if (!g || !g->bIsGirder() || g == &t) continue;
    CGPoint x;
    if (!bSegIntersect(e0, e1, g->pntGetEnd(0), g->pntGetEnd(1), x)) continue;
    if (!bAny || x.dDist2D(e1) < best.dDist2D(e1)) best = x;
    bAny = true;
  }
  // True when the crossing lies outside the stretch from the piece's end 0 to the old end 1. With
  // a truss from 0 to 1000 and a girder at 300, a piece starting at 400 passes and one starting at
  // 0 does not.
  return bAny && !bPntOnSeg(t.pntGetEnd(0), e1, best, kOnSegTol);
}

void CRTrussSplitter::vSplitTruss(CRTruss* t, const std::vector<CRWall*>& walls, Run& run,
                                  std::vector<CRTruss*>& added) {
  // The original ends and supports are recorded before the first cut, since the loop changes both
  // ends and links and the kind tests refer to the truss as it was.
  const CGPoint e0 = t->pntGetEnd(0), e1 = t->pntGetEnd(1);
  const std::vector<CGPoint> supports = EndSupportPoints(*t);
  for (CRWall* w : walls) {
    CGPoint n, f;
    if (!bSplitsAtWall(m_doc, *w, *t) || !bGetWallGap(*w, *t, n, f)) continue;
    if (w->bIsFireWall() && n.bSame2D(f)) {
      // The truss ends inside the wall: it stops at the wall's face.
      const int nEnd = t->pntGetEnd(0).dDist2D(n) < t->pntGetEnd(1).dDist2D(n) ? 0 : 1;
      t->vUnlinkEnd(nEnd);
      t->vClearLink(nEnd);
      vMoveEndTo(*t, nEnd, n);
      // Nothing is split off here, so the same truss goes on to the next wall with its shortened
      // end.
      continue;
    }
    CRTruss* pFiller = pMakeFiller(m_doc, *t, t->pntGetEnd(0), n);
    if (!pFiller) pFiller = pMakeGirderFiller(m_doc, *t, t->pntGetEnd(0), n);
    if (pFiller) added.push_back(pFiller);
    // The copy is taken while the truss still has its full length, which gives the copy the old
    // end 1; only its end 0 has to be moved.
    auto* pCopy = TrussOf(t->pCopy(nullptr, nullptr, nullptr));
    if (!pCopy) continue;
    if (bGirderTest(*t, e0, e1) || bBearingTest(supports, e0, e1, e0, n) || pFiller) vAddOnce(run.changedKind, t);
    // The part beyond the wall is the copy: what end 1 rested on now carries it.
    t->vMoveBackLink(1, pCopy);
    pCopy->vClearLink(0);
    vMoveEndTo(*pCopy, 0, f);
    // This link is cleared only after vMoveBackLink has passed on what it refers to.
    t->vClearLink(1);
    vMoveEndTo(*t, 1, n);
    t->vHandOverLinks(pCopy);
    added.push_back(pCopy);
    // The next wall lies further towards end 1, so it cuts the copy and not the piece just
    // finished.
    t = pCopy;
  }
  // The last piece.
  const bool bForward = added.empty() || t->GetKind().bIs0Sub3or8();
  // The points are read before the truss is turned and are chosen to suit: after vReverse, a is
  // again its end 0 and b its end 1, so the filler calls work the same either way.
  const CGPoint a = t->pntGetEnd(bForward ? 0 : 1), b = t->pntGetEnd(bForward ? 1 : 0);
  if (!bForward) t->vReverse();
  CRTruss* pFiller = pMakeFiller(m_doc, *t, a, b);
  if (!pFiller) pFiller = pMakeGirderFiller(m_doc, *t, a, b);
  if (pFiller) added.push_back(pFiller);
  if (bGirderTest(*t, e0, e1) || bBearingTest(supports, e0, e1, t->pntGetEnd(0), e1) || pFiller)
    vAddOnce(run.changedKind, t);
}

int CRTrussSplitter::nSplitOverWalls(const CObArray& walls, const CObArray& trusses) {
  Run run;
  vCollect(walls, trusses, run);
  if (run.cut.empty()) return 0;
  CRTrussAr& all = *m_doc.pGetTrussAr();
  run.added.resize(run.cut.size());
  for (size_t i = 0; i < run.cut.size(); ++i) {
    CRTruss* t = run.cut[i];
    vSplitTruss(t, run.walls[i], run, run.added[i]);
    // Pieces go directly behind the truss they came from: if it is at 4, a filler and a copy land
    // at 5 and 6 in that order. A truss that is not in the document's array has its pieces
    // appended at the end.
    int nAt = all.Find(t);
    for (CRTruss* pNew : run.added[i]) {
      if (nAt >= 0)
        all.InsertAt(++nAt, pNew);
      else
        all.Add(pNew);
      run.allNew.Add(pNew);
    }
  }
  // The list of all trusses is refilled after the last insertion and before the marks and loads
  // are worked out.
  m_doc.pRefillAllTrusses();
  CObArray cut;
  for (CRTruss* t : run.cut) cut.Add(t);
  vMarkAfterWallSplit(m_doc, cut, run.changedKind, run.allNew);
  CObArray touched;
  touched.Append(cut);
  touched.Append(run.allNew);
  m_doc.vRecalc(kRecalcLoads);
  vApplyTrussMatching(m_doc, touched, touched);
  m_doc.vRecalc(kRecalcLoads);
  // Fillers are counted too, so the result can exceed the number of cuts.
  return run.allNew.GetSize();
}

int nSplitTrussesOverWalls(const CObArray& walls, const CObArray& trusses, CVogDoc* pDoc) {
  if (!pDoc) return 0;
  return CRTrussSplitter(*pDoc).nSplitOverWalls(walls, trusses);
}

// ---------------------------------------------------------------- at beams, points and lines

void vSplitTrussesAtBeam(CVogDoc* pDoc, const CObArray& trusses, CRTruss& beam) {
  if (!pDoc) return;
  const std::vector<CRTruss*> added = SplitTrussesAtBeam(*pDoc, trusses, beam);
  CObArray fresh;
  // The existing trusses are not refreshed here, just the ones the cut created.
  for (CRTruss* t : added) fresh.Add(t);
  if (!fresh.IsEmpty()) vRefreshTrusses(*pDoc, fresh);
}

int nSplitTrussesAt(CVogDoc& doc, CRTruss* pBeam, const CObArray& trusses, const std::vector<CGPoint>& points) {
  CObArray cut, pieces;
  std::vector<CObArray> piecesOf;
  // points[i] belongs to trusses[i]; entries beyond the shorter list are ignored.
  for (int i = 0; i < trusses.GetSize() && i < static_cast<int>(points.size()); ++i) {
    CRTruss* t = TrussOf(trusses[i]);
    if (!t) continue;
    auto* n = TrussOf(t->pCopy(nullptr, nullptr, nullptr));
    if (!n) continue;
    // What end 1 rested on carries the new piece.
    t->vMoveBackLink(1, n);
    if (pBeam) {
      CGPoint pntNear, pntFar;
      // When no gap can be worked out, for example because of an unknown reference line, both
      // pieces meet at the given crossing point and are still linked to the beam.
      if (!bGetBeamGap(*pBeam, *t, pntNear, pntFar)) {
        pntNear = points[static_cast<size_t>(i)];
        pntFar = pntNear;
      }
      n->vClearLink(0);
      vMoveEndTo(*n, 0, pntFar);
      n->iLink(0, pBeam, kTrussSplitterLinkOnBeam);
      t->vClearLink(1);
      vMoveEndTo(*t, 1, pntNear);
      t->iLink(1, pBeam, kTrussSplitterLinkOnBeam);
    } else {
      n->vClearLink(0);
      vMoveEndTo(*n, 0, points[static_cast<size_t>(i)]);
      // Without a beam nothing carries the cut ends, so their links are cleared and marked as not
      // used.
      n->vSetLinkUsed(0, 0);
      t->vClearLink(1);
      vMoveEndTo(*t, 1, points[static_cast<size_t>(i)]);
      t->vSetLinkUsed(1, 0);
    }
    t->vHandOverLinks(n);
    if (n->m_nMainType == kMainTypeWallPanel) {
      // Wall panels are linked in both directions, so each half knows the other as its
      // continuation.
      t->vSetLink(1, n);
      t->vSetLinkType(1, kLinkEndToEnd);
      n->vSetLink(0, t);
      n->vSetLinkType(0, kLinkEndToEnd);
    } else if (!bIsFloorKind(*n)) {
      // Floor trusses keep their direction; others turn so the cut end is end 1.
      n->vReverse();
    }
    cut.Add(t);
    pieces.Add(n);
    // piecesOf runs parallel to cut, with one list for each truss, which here holds a single
    // piece.
    piecesOf.emplace_back();
    piecesOf.back().Add(n);
  }
  if (pBeam)
    for (CObject* p : cut) TrussOf(p)->vFitToLinks(&doc);
  // Marks are given before the pieces join the document; refilling the lists and recalculating
  // come after, once for all pieces.
  vMarkPieces(doc, cut, pieces, piecesOf);
  for (CObject* p : pieces) TrussOf(p)->vAdd(&doc);
  if (!pieces.IsEmpty()) {
    doc.pRefillAllTrusses();
    doc.vRecalc(kRecalcLoads);
  }
  return pieces.GetSize();
}

int nSplitAtBeam(CRTruss* pBeam, const CObArray& trusses, CVogDoc* pDoc) {
  if (!pBeam || !pDoc || !bIs7Or0Not23468(*pBeam)) return 0;
  CObArray chosen;
  std::vector<CGPoint> points;
  for (CObject* p : trusses) {
    CRTruss* t = TrussOf(p);
    if (!t || t == pBeam || !bShown(*pDoc, t) || !bIs7Or0Not23468(*t)) continue;
    // The trusses the beam itself is linked to are left whole, as cutting them would break up what
    // holds its ends.
    if (t == pBeam->pGetLink(0) || t == pBeam->pGetLink(1)) continue;
    CGPoint x;
    if (!bSegIntersect(t->pntGetEnd(0), t->pntGetEnd(1), pBeam->pntGetEnd(0), pBeam->pntGetEnd(1), x)) continue;
    if (bEndOnFaces(*t, *pBeam)) continue;
    chosen.Add(t);
    points.push_back(x);
  }
  return chosen.IsEmpty() ? 0 : nSplitTrussesAt(*pDoc, pBeam, chosen, points);
}

namespace {

// The shown trusses of the list split where bSplitPoint finds a point on
// their centre line; the number of trusses split.
template <class FnSplitPoint>
int nSplitShownTrussesAt(CVogDoc& doc, const CObArray& trusses, const FnSplitPoint& bSplitPoint) {
  CObArray chosen;
  std::vector<CGPoint> points;
  for (CObject* p : trusses) {
    CRTruss* t = TrussOf(p);
    CGPoint x;
    if (!t || !bShown(doc, t) || !bSplitPoint(t->lnGetLine(), x)) continue;
    // The truss and its point are added together, which keeps the two lists in step for
    // nSplitTrussesAt.
    chosen.Add(t);
    points.push_back(x);
  }
  return chosen.IsEmpty() ? 0 : nSplitTrussesAt(doc, nullptr, chosen, points);
}

}  // namespace

int nSplitAtLine(const CGLine& line, const CObArray& trusses, CVogDoc* pDoc) {
  if (!pDoc) return 0;
  return nSplitShownTrussesAt(*pDoc, trusses, [&](const CGLine& l, CGPoint& x) { return l.bCrossing(line, x); });
}

int nSplitAtProjection(const CGPoint& pnt, const CObArray& trusses, CVogDoc* pDoc) {
  if (!pDoc) return 0;
  return nSplitShownTrussesAt(*pDoc, trusses, [&](const CGLine& l, CGPoint& x) { return l.bProject(pnt, x); });
}

void vSplitAtCrossingTrusses(CVogDoc& doc, CRTruss& beam, const CObArray& trusses) {
  const CGLine beamLine = beam.lnGetLine();
  CObArray crossing;
  for (CObject* p : trusses) {
    CRTruss* t = TrussOf(p);
    if (!t || t == &beam) continue;
    const bool bKind = (t->m_nMainType == kMainTypeCommon && t->m_nSubType != 0 && t->m_nSubType != 4) ||
                       t->m_nMainType == kMainTypeInfill;
    if (!bKind) continue;
    const CGLine line = t->lnGetLine();
    CGPoint x;
    if (!line.bCrossing(beamLine, x)) continue;
    // A crossing within 0.5 of either end counts as the truss ending at the beam: at 0.4 from the
    // start it is left alone, at 0.6 it is cut.
    if (x.dDist2D(line.m_pntStart) <= 0.5 || x.dDist2D(line.m_pntEnd) <= 0.5) continue;
    crossing.Add(t);
  }
  if (!crossing.IsEmpty()) vSplitTrussesAtBeam(&doc, crossing, beam);
}

void vSplitAtFullHeightTrusses(CVogDoc& doc, const CObArray& trusses) {
  if (auto* pShell = TRService<CRDocShellServices>::Get(); pShell && pShell->bTestFlag(kTestFlagNoBeamSplit)) return;
  CRModelMatchInputs policies;
  // The array grows while beams cut: walk a snapshot of the beams.
  std::vector<CRTruss*> beams;
  for (CObject* p : trusses) {
    CRTruss* t = TrussOf(p);
    if (t && CRTrussKind(t).bIs0Sub1or5() && policies.nGetPolicy(*t) == kPolicyFullHeight) beams.push_back(t);
  }
  for (CRTruss* b : beams) {
    // Copied anew for each beam, so that pieces an earlier beam added to the array can be cut by
    // the next, while the walk itself runs over a fixed list.
    CObArray snapshot;
    snapshot.Append(trusses);
    vSplitAtCrossingTrusses(doc, *b, snapshot);
  }
}
