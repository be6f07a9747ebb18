// The cut outline of a truss in plan: the strip of its plan width cut where it
// rests on other trusses, meets a truss end to end, stands on roof lines, or
// where the user cut it, and its ends squared by the project's settings. The
// outline is cached in the truss until the truss changes.
#include <cmath>
#include <vector>

#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "model/draw_utils.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "truss/outline_clip.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_loads.h"
#include "truss/truss_roof_links.h"
#include "util/log.h"

namespace {

using drawutil::pntMoved;

// Tolerance shared by the cutting steps; vCutAtRoofLines passes a wider 0.01 when it asks whether
// the truss runs along its roof line.
bool bCuttingParallelDir(double a, double b, double dTol = 0.005) { return bParallel(a, b, dTol); }

// Direction in -180..180, with 180 for the half turn either way.
double dDir180(double a) { return dAngle180(a); }

// Two directions differ by less than 0.1 degree, also a whole turn apart.
bool bSameDir01(double a, double b) {
  const double d = std::fabs(dDir180(a) - dDir180(b));
  // The second test catches directions on either side of the half turn: 179.98 and -179.98 differ
  // by 359.96, which is 0.04 from a whole turn.
  return d < 0.1 || std::fabs(d - 360.0) < 0.1;
}

// The crossing of the lines through two segments (false when parallel).
bool bCrossLines(const CGPoint& a0, const CGPoint& a1, const CGPoint& b0, const CGPoint& b1, CGPoint& out) {
  // Works on the unbounded lines, so the crossing may lie outside both segments. SymLine needs
  // that, because the sides of two trusses often stop short of the corner they form.
  return bIntersectDir(a0, dGetDirection(a0, a1), b0, dGetDirection(b0, b1), out);
}

CGPoint pntMid(const CRTruss& t) { return t.m_pntEnd[0].vGetMid(t.m_pntEnd[1]); }

bool bOnPositive(const CRTruss& axis, const CGPoint& p) {
  return bIsOnPositiveSide(axis.m_pntEnd[0], axis.dGetAngle(), p);
}

CGPoint pntFoot(const CGPoint& a, const CGPoint& b, const CGPoint& p) {
  CGPoint f;
  bPerpFoot(a, b, p, f);
  return f;
}

// Direction from a foot to its point; 0 when they coincide.
double dDirFromFoot(const CGPoint& f, const CGPoint& p) {
  if (std::fabs(f.x - p.x) < 0.0001 && std::fabs(f.y - p.y) < 0.0001) return 0;
  return dGetDirection(f, p);
}

}  // namespace

// ---------------------------------------------------------------- outline helpers

bool bAllOnOneSide(const CGPoint& a, const CGPoint& b, const CGPointArray& points) {
  // The line counts as unbounded and the points are compared with the first one, so a list of one
  // point or none gives true. vCutAtTruss uses the answer to skip a side line that does not pass
  // through the outline.
  const double d = dGetDirection(a, b);
  for (int i = 1; i < points.GetSize(); ++i)
    if (bIsOnPositiveSide(a, d, points[i]) != bIsOnPositiveSide(a, d, points[0])) return false;
  return true;
}

// Angles are folded into 0 up to 180, so a truss drawn from its other end gives the same answer.
// With dN 90, dT 60 and dU 120 both differences are -30 and fold to 150: symmetric. With dU 300
// the difference -210 also folds to 150.
bool bSymmetricAbout(double dN, double dT, double dU) {
  const auto dFold = [](double a) {
    a = dAngle180(a);
    if (a < 0) a += 180;
    if (a >= 180) a -= 180;
    return a;
  };
  return std::fabs(dFold(dT - dN) - dFold(dN - dU)) < 0.1;
}

// Mode 1 keeps the part at p0, mode 2 the part at p1; without a crossing the segment comes back
// whole. vCutAtTruss passes the same two points as input and output, which works because x is
// found before an output is written.
void vClipLine(const CGPoint& p0, const CGPoint& p1, const CGPoint& q0, const CGPoint& q1, int nMode, CGPoint& out0,
               CGPoint& out1) {
  CGPoint x;
  if (!bSegIntersect(p0, p1, q0, q1, x)) {
    out0 = p0;
    out1 = p1;
  } else if (nMode == 1) {
    out0 = p0;
    out1 = x;
  } else if (nMode == 2) {
    out0 = x;
    out1 = p1;
  }
}

// Gives vClip a point that shows which side of the cut a part lies on. Points on the line say
// nothing about that, so they are passed over; out is left alone when none is found.
bool bFirstOffLine(const CGPointArray& points, const CGPoint& a, const CGPoint& b, CGPoint& out) {
  const CGLine line(a, b);
  for (const CGPoint& p : points)
    if (!line.bOnLine(p)) {
      out = p;
      return true;
    }
  return false;
}

// Splits the outline where segment a-b crosses two of its edges and keeps the part on the dKeep
// side. dKeep must be square to the segment, since it is compared within 0.1 degree with the
// direction from the line to a point of the part. Unless exactly two crossings remain the outline
// stays as it was, so a segment ending inside it cuts nothing.
void CRTruss::vClip(CGPointArray& outline, const CGPoint& a, const CGPoint& b, double dKeep) {
  const CGPointArray in = outline;
  const int n = in.GetSize();
  if (n < 2) return;
  struct Crossing {
    CGPoint pnt;
    int nEdge;
  };
  std::vector<Crossing> xs;
  for (int i = 0; i < n; ++i) {
    const CGPoint& c = in[i];
    const CGPoint& d = in[(i + 1) % n];
    CGPoint q;
    // Both are taken as segments, so a-b has to reach right across the outline. That is why
    // callers lengthen their lines before they clip.
    if (!bSegIntersect(c, d, a, b, q)) continue;
    // A line through a corner crosses both its edges there: count it once.
    if (!xs.empty()) {
      const int e = xs.back().nEdge;
      if (q.bSame2D(in[e]) || q.bSame2D(in[(e + 1) % n])) continue;
    }
    xs.push_back({q, i});
  }
  if (xs.empty()) return;
  // The first and the last edge share point 0, and the check in the loop compares with the
  // previous crossing. A line through that corner is therefore found at both ends of the list and
  // dropped once here.
  if (xs.size() > 1 && xs.back().pnt.bSame2D(xs.front().pnt)) xs.pop_back();
  if (xs.size() != 2) {
    CString sTrace =
        CString::Formatted("CRTruss::vClip   Udda antal skärningar  iAnt = %d", static_cast<int>(xs.size()));
    (void)sTrace;  // the odd count is left to the caller's geometry: nothing changes
    return;
  }
  const int i0 = xs[0].nEdge;
  const int i1 = xs[1].nEdge;
  // Part 1 holds point 0 and part 2 the points between the crossings. For a strip cut across edges
  // 1 and 3, part 1 is points 0 and 1 with crossings 0 and 1, and part 2 is crossing 0, points 2
  // and 3, crossing 1.
  CGPointArray part1;
  for (int i = 0; i <= i0; ++i) part1.Add(in[i]);
  if (!part1[part1.GetSize() - 1].bSame2D(xs[0].pnt)) part1.Add(xs[0].pnt);
  part1.Add(xs[1].pnt);
  for (int i = i1 + 1; i < n; ++i) part1.Add(in[i]);
  CGPointArray part2;
  part2.Add(xs[0].pnt);
  for (int i = i0 + 1; i <= i1; ++i) part2.Add(in[i]);
  if (!part2[part2.GetSize() - 1].bSame2D(xs[1].pnt)) part2.Add(xs[1].pnt);

  CGPoint p;
  if (bFirstOffLine(part1, a, b, p)) {
    const CGPoint f = pntFoot(a, b, p);
    outline = bSameDir01(dDirFromFoot(f, p), dKeep) ? part1 : part2;
    // Keeps the numbering that the later steps count on, with the start corners first. If part 2
    // of a strip cut across edges 1 and 3 is kept, its last point moves to the front: crossing 1,
    // crossing 0, point 2, point 3. The new corners are then 0 and 1 and the long side still runs
    // from 1 to 2.
    if (outline.GetSize() > 0 && !outline[0].bSame2D(in[0])) {
      const CGPoint last = outline[outline.GetSize() - 1];
      outline.RemoveAt(outline.GetSize() - 1);
      outline.InsertAt(0, last);
    }
    // Runs backwards so that a removal does not shift the points still to be compared.
    for (int i = outline.GetSize() - 1; i >= 1; --i)
      if (outline[i].bSame2D(outline[i - 1])) outline.RemoveAt(i);
    // Outlines are handed out in arrays of six points, so a cut that would give more is dropped as
    // a whole.
    if (outline.GetSize() > 6) outline = in;
    return;
  }
  // Reached when part 1 lies wholly on the line, which means the line runs along the border and
  // part 2 is the whole outline. It is emptied if it lies on the side to be removed, so callers
  // must cope with an outline without points.
  CGPoint q;
  if (bFirstOffLine(part2, a, b, q) && !bSameDir01(CGLine(a, b).dNormalTowards(q), dKeep)) outline.RemoveAll();
}

// Slides the two corners of one end along the strip onto the line, so unlike vClip it can lengthen
// the strip as well as shorten it. Heights are kept, and a corner stays where it is if no crossing
// is found.
void CRTruss::vCutEndAtLine(int nEnd, const CGPoint& p, double dAngle, CGPointArray& outline) {
  const int n = outline.GetSize();
  if (n < 2) return;
  // The first and the last point span a long side, so this is the direction of the strip. It is
  // taken before the corners move.
  const double d = dGetDirection(outline[0], outline[n - 1]);
  const int k = nEnd == 0 ? 0 : n - 2;
  for (int i = k; i < k + 2; ++i) {
    CGPoint x;
    if (bIntersectDir(outline[i], d, p, dAngle, x)) {
      outline[i].x = x.x;
      outline[i].y = x.y;
    }
  }
}

// ---------------------------------------------------------------- the outline

int CRTruss::nGetOutlinePoints(CGPoint pnts[6]) const {
  // The cast is needed because the call may fill the cache. It can change more than that: an end
  // on roof lines may be linked to another line by vCutAtRoofLines on the way.
  int n = 0;
  const_cast<CRTruss*>(this)->vGetOutlinePoints(pnts, n);
  return n;
}

// Starts from the basic strip, cuts end 0 and then end 1 into a working copy, shapes the ends and
// stores the result. A change that affects the outline must clear m_bOutlineValid, or the old
// points are handed out again.
void CRTruss::vGetOutlinePoints(CGPoint pnts[6], int& nCount) {
  const auto vCopyOut = [&] {
    nCount = std::min(m_aOutlinePnts.GetSize(), 6);
    for (int i = 0; i < nCount; ++i) pnts[i] = m_aOutlinePnts[i];
  };
  if (m_bOutlineValid) {
    vCopyOut();
    return;
  }
  // Valid before it is computed: a truss asked for its outline while cutting
  // this one answers with what it holds now, the basic strip at the least.
  m_bOutlineValid = 1;
  CGPoint basic[4];
  vGetBasicOutline(basic);
  CGPointArray work;
  for (const CGPoint& p : basic) work.Add(p);
  m_aOutlinePnts = work;
  // These kinds keep the basic strip, without cuts from links or from the user and without end
  // shaping.
  if (m_nMainType == kMainTypeRafter || m_nMainType == kMainTypeWindBrace || GetKind().bIsInfillPost()) {
    vCopyOut();
    return;
  }
  for (int e = 0; e < 2; ++e) {
    // The user's cuts replace the cut from the link: an end that has one is not cut against its
    // link at all.
    if (bHasCutAt(e)) {
      vApplyCuts(e, work);
      continue;
    }
    CRObject* pObject = m_pLink[e];
    short nType = m_nLinkType[e];
    // A girder the end is cut at stands in for the link and is treated as type 2, whatever type
    // the link itself has. pGetLinkSeen makes the same choice.
    if (bEndAtLink(e)) {
      pObject = m_pCutGirder[e];
      nType = 2;
    } else if (!bLinkUsed(e)) {
      continue;
    }
    if (!pObject) continue;
    if (nType == 2 || nType == 3) {
      // The roles turn here: the linked truss does the cutting, with this truss as its argument,
      // because it knows the other trusses linked to it.
      if (auto* pTruss = dynamic_cast<CRTruss*>(pObject)) pTruss->vGetCutPos(this, work);
    } else if (nType == 10) {
      auto* pOther = dynamic_cast<CRTruss*>(pObject);
      if (!pOther) continue;
      int nMitre = 0;
      // Wall panels and rim joists choose their own joint: 1 leaves the end uncut, 2 gives SymLine
      // type 1, 3 gives type 2, and other values give the mitre, as for the remaining kinds.
      const int nPanel = m_nMainType == kMainTypeWallPanel  ? m_nPanelLinkType[e]
                         : m_nMainType == kMainTypeRimJoist ? m_pLoads->m_RimJoist.nEndType[e]
                                                            : 0;
      if (m_nMainType == kMainTypeWallPanel || m_nMainType == kMainTypeRimJoist) {
        if (nPanel == 1) continue;
        nMitre = nPanel == 3 ? 2 : nPanel == 2 ? 1 : 0;
      }
      CGPoint a;
      CGPoint b;
      SymLine(*this, *pOther, nMitre, a, b);
      vCutEndAtLine(e, a, dGetDirection(a, b), work);
    } else if (nType == 101 || nType == 102) {
      vCutAtRoofLines(e, work);
    } else if (nType == 104) {
      if (const auto* pLine = dynamic_cast<const CRRoofSurfaceLine*>(pObject)) {
        CGPoint a;
        CGPoint b;
        pLine->vGetPnts(a, b);
        vCutLine(e, a, b, work);
      }
    }
  }
  // Must follow the cuts of both ends, since the shaping recognises each end by the number of
  // points that the cuts have left there.
  vShapeEnds(pDocOf(*this), work);
  // Repeated points go; the later of two equal points stays.
  for (int i = 0; i < work.GetSize() && work.GetSize() > 1;) {
    // The index wraps round, so the last point is also compared with the first.
    if (work[i].bEqual(work[(i + 1) % work.GetSize()]))
      work.RemoveAt(i);
    else
      ++i;
  }
  while (work.GetSize() > 6) work.RemoveAt(work.GetSize() - 1);
  m_aOutlinePnts = work;
  vCopyOut();
}

// ---------------------------------------------------------------- cutting at trusses

void CRTruss::vGetCutPos(CRTruss* pT, CGPointArray& outline) {
  vWriteLog(1, "CRTruss::vGetCutPos");
  // Cuts the end of pT that rests on this truss. First the end is fitted to this truss, then it is
  // cut against the trusses that share the joint. The order of m_aLinkedBy decides who gives way:
  // pT is cut at those listed before it, and by those after it at most in a mitre with the next
  // one.
  if (!pT || pT == this) return;
  if (!m_bOutlineValid) vUpdate();
  vCutFit(*pT, outline);
  int c = -1;
  for (int e = 0; e < 2 && c < 0; ++e)
    if (pT->pGetLinkSeen(e) == this) c = e;
  // If neither end of pT sees this truss as its link, the fit above is the whole cut.
  if (c < 0) return;
  const CGPoint s = pT->m_pntEnd[c];
  for (int e = 0; e < 2; ++e) {
    const bool bAllowed = m_nMainType == kMainTypeWallPanel  ? m_nPanelLinkType[e] == 4
                          : m_nMainType == kMainTypeRimJoist ? m_pLoads->m_RimJoist.nEndType[e] == 4
                                                             : true;
    // Where pT stands at an end of this truss and another truss continues from there by link type
    // 10, pT is cut at that one too. Wall panels and rim joists do so when their end type is 4.
    if (!bAllowed || !m_pntEnd[e].bSame2D(s) || m_nLinkType[e] != 10) continue;
    if (auto* pBeyond = dynamic_cast<CRTruss*>(m_pLink[e]))
      pBeyond->vCutAtTruss(static_cast<short>(c), *pT, false, outline);
  }
  // Plan width times the square root of two, the diagonal of a square of that width: 45 gives
  // about 63.6. A truss with neither end that near to pT's end does not share the joint.
  const double dReach = pT->dGetPlanWidth() * static_cast<double>(1.4142135f);
  std::vector<CRTruss*> cands;
  for (CObject* pObj : m_aLinkedBy) {
    auto* u = static_cast<CRTruss*>(pObj);
    if (u->m_pntEnd[0].dDist2D(s) > dReach && u->m_pntEnd[1].dDist2D(s) > dReach) continue;
    const CRTrussKind kt = pT->GetKind();
    const CRTrussKind ku = u->GetKind();
    if ((kt.bIs5Side1() && ku.bIs5Side0()) || (kt.bIs5Side0() && ku.bIs5Side1())) continue;
    // Parallel neighbours have no usable crossing with pT. pT itself must pass this test, because
    // its place in the list ends the loop below.
    if (u != pT && bCuttingParallelDir(u->dGetAngle(), pT->dGetAngle())) continue;
    if (bOnPositive(*this, pntMid(*pT)) != bOnPositive(*this, pntMid(*u))) continue;
    if (pT->m_nMainType == kMainTypeInfill && CRTrussKind(u).bIs0Sub6()) continue;
    cands.push_back(u);
  }
  const int n = static_cast<int>(cands.size());
  // With candidates u0, u1, pT, u3: u0 cuts pT plainly, u1 is tried as a mitre and cuts plainly if
  // that fails, and u3 is tried as a mitre without a plain cut to fall back on.
  for (int i = 0; i < n; ++i) {
    if (cands[i] == pT) {
      bCutSymmetric(*pT, i + 1 < n ? cands[i + 1] : nullptr, outline);
      return;
    }
    if (i + 1 < n && cands[i + 1] == pT) {
      if (!bCutSymmetric(*pT, cands[i], outline)) cands[i]->vCutAtTruss(static_cast<short>(c), *pT, false, outline);
      continue;
    }
    bool bExtend = true;
    // The sides of a candidate are lengthened when it lies on the same side as pT of the earlier
    // candidates, leaving out the one just before it. For the third candidate that means the first
    // one alone is tested.
    for (int j = 0; j + 2 <= i && bExtend; ++j)
      bExtend = bOnPositive(*cands[j], pntMid(*cands[i])) == bOnPositive(*cands[j], pntMid(*pT));
    cands[i]->vCutAtTruss(static_cast<short>(c), *pT, bExtend, outline);
  }
}

// Slides the two corners at the end of t nearer to this truss along t, onto one long side or the
// axis of this truss. It may lengthen or shorten t. Outlines of fewer than four points and trusses
// parallel to this one are left alone.
void CRTruss::vCutFit(const CRTruss& t, CGPointArray& outline) const {
  const int n = outline.GetSize();
  if (n < 4) return;
  CGPoint x;
  if (!bIntersectDir(t.m_pntEnd[0], t.dGetAngle(), m_pntEnd[0], dGetAngle(), x)) return;
  const bool bStart = t.m_pntEnd[1].dDist2D(x) > t.m_pntEnd[0].dDist2D(x);
  // The two corners of the cut end and the points their sides come from.
  const int c0 = bStart ? 0 : n - 2;
  // With four points, corners 0 and 1 slide along the sides from 3 and 2 at the start, and corners
  // 2 and 3 along those from 1 and 0 at the end.
  const int s0 = bStart ? n - 1 : n - 3;
  const int c1 = bStart ? 1 : n - 1;
  const int s1 = bStart ? 2 : 0;
  const double dT = t.dGetAngle();
  // Both sides must run along t. If an earlier cut has left a slanting edge beside the corner,
  // moving the corner would bend the outline.
  if (!bCuttingParallelDir(dGetDirection(outline[c0], outline[s0]), dT) ||
      !bCuttingParallelDir(dGetDirection(outline[c1], outline[s1]), dT))
    return;
  CGPoint lineStart = m_pntEnd[0];
  const bool bToAxis = CRTrussKind(&t).bIs0Sub4() &&
                       (m_nMainType == kMainTypeCommon || m_nMainType == kMainTypeInfill) && m_nSubType == 2 &&
                       !bPerpendicular(dT, dGetAngle(), 0.005);
  if (!bToAxis) {
    CGPoint r[4];
    vGetBasicOutline(r);
    const CGPoint& far = bStart ? t.m_pntEnd[1] : t.m_pntEnd[0];
    // The side nearer to t's far end is the one t reaches first, so t normally stops there.
    const bool bNearer0 = dDistToLine(r[0], pntMoved(r[0], 1000, dGetAngle()), far) <=
                          dDistToLine(r[1], pntMoved(r[1], 1000, dGetAngle()), far);
    const int nCutEnd = bStart ? 0 : 1;
    const bool bJoistRule = ((m_nMainType == kMainTypeJoist || m_nMainType == kMainTypeFloorTruss) &&
                             m_nJoistEnd[nCutEnd] == 0 && CRTrussKind(&t).bIs5Sub15()) ||
                            (GetKind().bIs5Sub17() && t.m_nMainType == kMainTypeJoist);
    // The joist rule swaps the choice, so that t runs on to the far side: side 0 is taken if it is
    // the nearer one or the rule holds, but not both.
    lineStart = (bNearer0 != bJoistRule) ? r[0] : r[1];
  }
  for (const auto& [c, src] : {std::pair{c0, s0}, std::pair{c1, s1}}) {
    CGPoint q;
    if (bIntersectDir(outline[src], dT, lineStart, dGetAngle(), q)) {
      outline[c].x = q.x;
      outline[c].y = q.y;
    }
  }
}

// Clips t's outline by both long sides of this truss, keeping what lies towards t's free end.
// Index c is the end of t at the joint.
void CRTruss::vCutAtTruss(short c, const CRTruss& t, bool bExtend, CGPointArray& outline) const {
  CGPoint r[4];
  vGetBasicOutline(r);
  // The end of t more than 0.5 off this truss is the free one; the direction to it from the axis
  // is the side that stays.
  const CGPoint& q = dDistToSeg(t.m_pntEnd[0], m_pntEnd[0], m_pntEnd[1]) > 0.5 ? t.m_pntEnd[0] : t.m_pntEnd[1];
  const double dKeep = dDirFromFoot(pntFoot(m_pntEnd[0], m_pntEnd[1], q), q);
  const int h = t.m_pntEnd[c & 1].bSame2D(m_pntEnd[c & 1]) ? (c & 1) : 1 - (c & 1);
  for (const auto& [i, j] : {std::pair{1, 2}, std::pair{0, 3}}) {
    CGPoint a = r[i];
    CGPoint b = r[j];
    if (bAllOnOneSide(a, b, outline)) continue;
    // This truss may itself be cut at its joint end h by trusses listed before t on the same
    // support. Its side lines are shortened there first, so that t is not cut by a part of this
    // truss that is gone. Link types from 100 are roof lines and have no such list.
    if (m_nLinkType[h] < 100)
      if (const auto* pS = dynamic_cast<const CRTruss*>(m_pLink[h]))
        for (CObject* pObj : pS->m_aLinkedBy) {
          const auto* v = static_cast<const CRTruss*>(pObj);
          if (v == &t) break;
          if (v == this || v->m_nMainType == kMainTypeBeam) continue;
          // Drops the part of the line at the joint: at end 0 the far part is kept by mode 2, at
          // end 1 by mode 1.
          vClipLine(a, b, v->m_pntEnd[0], v->m_pntEnd[1], h == 0 ? 2 : 1, a, b);
        }
    if (bExtend) {
      CGPoint before;
      CGPoint after;
      vExtendSegment(a, b, 100, before, after);
      a = before;
      b = after;
    }
    vClip(outline, a, b, dKeep);
  }
}

// Mitres t against u when the two mirror each other about this truss. False means that the outline
// is untouched, which lets vGetCutPos make a plain cut instead.
bool CRTruss::bCutSymmetric(const CRTruss& t, const CRTruss* pU, CGPointArray& outline) const {
  if (!pU) return false;
  const CRTruss& u = *pU;
  // The side offsets must cancel as well, for instance 20 and -20; otherwise the mitre line would
  // not fall on the mirror axis.
  if (!bSymmetricAbout(dGetAngle(), t.dGetAngle(), u.dGetAngle()) || std::fabs(t.m_dRefOffset + u.m_dRefOffset) > 0.1)
    return false;
  CGPoint p;
  // The joint is an end shared by t and u or, if they share none, the end of t nearer to the
  // crossing of their axes.
  if (t.m_pntEnd[0].bSame2D(u.m_pntEnd[0]) || t.m_pntEnd[0].bSame2D(u.m_pntEnd[1])) {
    p = t.m_pntEnd[0];
  } else if (t.m_pntEnd[1].bSame2D(u.m_pntEnd[0]) || t.m_pntEnd[1].bSame2D(u.m_pntEnd[1])) {
    p = t.m_pntEnd[1];
  } else {
    CGPoint x;
    if (!bIntersectDir(t.m_pntEnd[0], t.dGetAngle(), u.m_pntEnd[0], u.dGetAngle(), x)) return false;
    p = t.m_pntEnd[0].dDist2D(x) <= t.m_pntEnd[1].dDist2D(x) ? t.m_pntEnd[0] : t.m_pntEnd[1];
  }
  const CGPoint& tFar = t.m_pntEnd[0].dDist2D(p) >= t.m_pntEnd[1].dDist2D(p) ? t.m_pntEnd[0] : t.m_pntEnd[1];
  const CGPoint& uFar = u.m_pntEnd[0].dDist2D(p) >= u.m_pntEnd[1].dDist2D(p) ? u.m_pntEnd[0] : u.m_pntEnd[1];
  // With the far ends on opposite sides of this truss, the two do not form a corner on one side of
  // it, so there is nothing to mitre.
  if (bOnPositive(*this, tFar) != bOnPositive(*this, uFar)) return false;
  CGPoint a;
  CGPoint b;
  SymLine(t, u, 0, a, b);
  const CGPoint& s = t.m_pntEnd[0].dDist2D(a) >= t.m_pntEnd[1].dDist2D(a) ? t.m_pntEnd[0] : t.m_pntEnd[1];
  vClip(outline, a, b, dDirFromFoot(pntFoot(a, b, s), s));
  return true;
}

// Gives the line on which two trusses meet. Type 1 follows the side of t2 that t1 reaches first,
// type 2 the side beyond it, and other types run from the inner corner to the outer one. The
// corner order of the two strips does not matter, as the sides are sorted first.
void CRTruss::SymLine(const CRTruss& t1, const CRTruss& t2, int nType, CGPoint& a, CGPoint& b) {
  CGPoint r1[4];
  CGPoint r2[4];
  t1.vGetBasicOutline(r1);
  t2.vGetBasicOutline(r2);
  using Side = std::pair<CGPoint, CGPoint>;
  Side A{r1[0], r1[3]};
  Side B{r1[1], r1[2]};
  Side C{r2[0], r2[3]};
  Side D{r2[1], r2[2]};
  const auto bCloserCrossing = [](const Side& s, const Side& first, const Side& second) {
    // s meets `first` nearer to its midpoint than it meets `second`.
    CGPoint x1;
    CGPoint x2;
    if (!bCrossLines(s.first, s.second, first.first, first.second, x1) ||
        !bCrossLines(s.first, s.second, second.first, second.second, x2))
      return false;
    const CGPoint m = s.first.vGetMid(s.second);
    return m.dDist2D(x1) < m.dDist2D(x2);
  };
  // The swaps leave A and C as the inner sides. Take t1 along x and t2 along y from a common end,
  // both 100 wide and 1000 long: the sides y = 50 and x = 50 cross nearest to their midpoints, 450
  // away against 550. They become A and C, and the mitre runs from (50, 50) to (-50, -50).
  if (bCloserCrossing(A, D, C)) std::swap(C, D);
  if (bCloserCrossing(C, B, A)) {
    std::swap(A, B);
    // C and D were sorted by the old A, so the choice is made again after A and B have changed
    // places.
    if (bCloserCrossing(A, D, C)) std::swap(C, D);
  }
  const auto pntCross = [](const Side& s, const Side& o) {
    CGPoint x = s.first;
    bCrossLines(s.first, s.second, o.first, o.second, x);
    return x;
  };
  if (nType == 1) {
    a = pntCross(A, C);
    b = pntCross(B, C);
  } else if (nType == 2) {
    a = pntCross(A, D);
    b = pntCross(B, D);
  } else {
    a = pntCross(A, C);
    b = pntCross(B, D);
  }
}

// Slides the two corners of one end along the truss onto the line. The fixed corner numbers 0, 1
// and 2, 3 hold for a plain strip, so an outline that has gained or lost points is left as it is.
void CRTruss::vCutLine(int nEnd, const CGPoint& a, const CGPoint& b, CGPointArray& outline) const {
  if (outline.GetSize() != 4) return;
  const double dLine = dGetDirection(a, b);
  if (bCuttingParallelDir(dLine, dGetAngle())) return;
  const int k = nEnd == 0 ? 0 : 2;
  for (int i = k; i < k + 2; ++i) {
    CGPoint x;
    if (bIntersectDir(outline[i], dGetAngle(), a, dLine, x)) {
      outline[i].x = x.x;
      outline[i].y = x.y;
    }
  }
}

// ---------------------------------------------------------------- roof lines

CRObject* CRTruss::pFindRoofLine(int nEnd) const {
  const int e = nEnd & 1;
  CVogDoc* pDoc = pDocOf(*this);
  CRRoofPlaneAr* pPlanes = pDoc ? pDoc->pGetRoofPlaneAr() : nullptr;
  if (!pPlanes) return nullptr;
  // Types below 100 link to trusses, so there the end has no current roof line.
  const CRObject* pCurrent = m_nLinkType[e] >= 100 ? m_pLink[e] : nullptr;
  const double dDir = dGetAngle();
  std::vector<CRRoofSurfaceLine*> lines;
  for (int i = 0; i < pPlanes->GetSize(); ++i) {
    const CRRoofPlane* pPlane = pPlanes->pGetAt(i);
    if (!pPlane) continue;
    for (int j = 0; j < pPlane->nGetSurfaceCount(); ++j) {
      const CRRoofSurface* pSurface = pPlane->pGetSurface(j);
      int nCode = -1;
      CRRoofSurfaceLine* pLine = pSurface ? pSurface->pFindTruss(m_pntEnd[e], dDir, nCode) : nullptr;
      // A line merely passing the end is no line the end stands on.
      if (pLine && nCode != 4) lines.push_back(pLine);
    }
  }
  // A single line is returned before the filters below, so the result may be the line already
  // linked or one parallel to the truss.
  if (lines.size() == 1) return lines[0];
  std::erase_if(lines, [dDir](const CRRoofSurfaceLine* p) { return bParallel(p->dGetAngle(), dDir, 0.005); });
  // Two surfaces sharing a side each offer their line along it: one is enough.
  for (int i = static_cast<int>(lines.size()) - 1; i > 0; --i) {
    const CGLine li = lines[i]->vGetLine();
    for (int j = 0; j < i; ++j) {
      const CGLine lj = lines[j]->vGetLine();
      CGLine common;
      if (bParallel(li.dGetDirection(), lj.dGetDirection(), 0.005) && lj.bGetOverlap(li, common) &&
          common.m_pntStart.dDist2D(common.m_pntEnd) > 0.5) {
        lines.erase(lines.begin() + i);
        break;
      }
    }
  }
  if (lines.size() == 1) return lines[0];
  // At a corner of two lines the caller gets the one the end is not yet linked to. None left, or
  // three and more, gives null, as there is no clear choice.
  if (lines.size() == 2) return lines[0] == pCurrent ? lines[1] : lines[0];
  return nullptr;
}

// Shifts the truss sideways for an end between two roof surfaces of different slope. True is
// returned when the offset keeps its computed sign; the mirrored case also stores the offset but
// returns false.
bool CRTruss::bFitSideOffsetToRoof() {
  int e = -1;
  for (int n = 0; n < 2 && e < 0; ++n)
    if (m_nLinkType[n] == 101 || m_nLinkType[n] == 102) e = n;
  if (e < 0) return false;
  const auto* pFound = dynamic_cast<const CRRoofSurfaceLine*>(pFindRoofLine(e));
  const auto* pLinked = dynamic_cast<const CRRoofSurfaceLine*>(m_pLink[e]);
  const CRRoofSurface* pS1 = pFound ? pFound->pGetSurface() : nullptr;
  const CRRoofSurface* pS2 = pLinked ? pLinked->pGetSurface() : nullptr;
  if (!pS1 || !pS2) return false;
  const int k1 = pS1->nGetSurfaceType();
  const int k2 = pS2->nGetSurfaceType();
  const double t1 = std::tan(dDegToRad(pS1->dGetPlaneAngle()));
  const double t2 = std::tan(dDegToRad(pS2->dGetPlaneAngle()));
  double r = 0;
  const CRRoofSurfaceLine* pRef = nullptr;
  // One surface must be of type 3 and the other of a higher type. The ratio puts the type 3 slope
  // over the other one, whichever was found or linked, and the reference line is the one of the
  // type 3 surface.
  if (k1 == 3 && k2 > 3 && t2 != 0) {
    r = t1 / t2;
    pRef = pFound;
  } else if (k1 >= 4 && k2 == 3 && t1 != 0) {
    r = t2 / t1;
    pRef = pLinked;
  } else {
    return false;
  }
  const double w = dGetPlanWidth();
  // Divides the width by the squared slope ratio. Equal slopes give r = 1 and offset 0; with a
  // width of 45 and r = 0.5 it is 22.5 - 36 = -13.5.
  m_dRefOffset = w / 2 - w / (r * r + 1);
  // The reference line's far point tells on which side of the axis the
  // steeper surface lies.
  const CGPoint far = pRef->m_Pnt1.bSame2D(m_pntEnd[e]) ? pRef->m_Pnt2 : pRef->m_Pnt1;
  if (bIsOnPositiveSide(m_pntEnd[0], dGetAngle(), far)) {
    m_dRefOffset = -m_dRefOffset;
    return false;
  }
  return true;
}

void CRTruss::vCutAtRoofLines(int e, CGPointArray& outline) {
  e &= 1;
  if (m_nMainType == kMainTypeRoofCutBeam && !m_bCutAtRoofLines) return;
  auto* pL1 = dynamic_cast<CRRoofSurfaceLine*>(m_pLink[e]);
  auto* pL2 = dynamic_cast<CRRoofSurfaceLine*>(pFindRoofLine(e));
  if (!pL1 || !pL2) return;
  if (bCuttingParallelDir(dGetAngle(), pL1->vGetLine().dGetDirection(), 0.01)) {
    // Along the first line the end stands on the second one.
    CRRoofSurfaceLine* pOld = pL1;
    const short nOldType = m_nLinkType[e];
    pOld->vRemoveTruss(this);
    m_pLink[e] = pL2;
    vAddTrussToRoofLine(*pL2, *this);
    m_nLinkType[e] = pL2->pntGetStart().bSame2D(m_pntEnd[e]) ? 101 : 102;
    pL1 = pL2;
    // The search has to be repeated after the new link is set, because it prefers the line that is
    // not the current link.
    pL2 = dynamic_cast<CRRoofSurfaceLine*>(pFindRoofLine(e));
    if (!pL2) {
      // Without a second line the change is undone completely: the link, its type and the entry in
      // the roof line's list have to agree.
      pL1->vRemoveTruss(this);
      m_pLink[e] = pOld;
      vAddTrussToRoofLine(*pOld, *this);
      m_nLinkType[e] = nOldType;
      return;
    }
  }
  const CGLine l1 = pL1->vGetLine();
  const CGLine l2 = pL2->vGetLine();
  if (bCuttingParallelDir(l1.dGetDirection(), l2.dGetDirection())) {
    // Parallel lines form no corner, so one straight cut at the second line is enough.
    vCutLine(e, l2.m_pntStart, l2.m_pntEnd, outline);
    return;
  }
  const CGPoint& other = m_pntEnd[1 - e];
  // Clipping at both lines, on the side of the truss's other end, gives the end a point where the
  // lines meet inside the strip.
  for (const CGLine* l : {&l2, &l1}) {
    CGPoint before;
    CGPoint after;
    vExtendSegment(l->m_pntStart, l->m_pntEnd, 2, before, after);
    const CGPoint f = pntFoot(before, after, other);
    vClip(outline, before, after, dDirFromFoot(f, other));
  }
}

// ---------------------------------------------------------------- end shaping

bool CRTruss::bGetEdgesOutline(int e) const {
  // The ends that vSquareBoth may square: those cut by the user and those resting on a truss by
  // link type 2 or 3.
  return bHasCutAt(e) || (m_pLink[e & 1] && (m_nLinkType[e & 1] == 2 || m_nLinkType[e & 1] == 3));
}

namespace {

// A corner slides along its long side (from the side's other point) onto the
// square of the truss through another corner.
void vSlideOntoSquare(CGPointArray& o, int nCorner, int nSideFrom, const CGPoint& through, double dSquare) {
  CGPoint x;
  if (bIntersectDir(o[nSideFrom], dGetDirection(o[nSideFrom], o[nCorner]), through, dSquare, x)) {
    o[nCorner].x = x.x;
    o[nCorner].y = x.y;
  }
}

}  // namespace

// Of the two start corners the one farther from c moves, so the end is squared through the nearer
// one. The moving corner follows its own long side: from the last point for corner 0, from point 2
// for corner 1.
void CRTruss::vSquareStart(CGPointArray& o) const {
  if (o.GetSize() < 4) return;
  const CGPoint c = pntGetSideEnd(-1, 1, 1);
  const int nFar = o[0].dDist2D(c) > o[1].dDist2D(c) ? 0 : 1;
  vSlideOntoSquare(o, nFar, nFar == 0 ? o.GetSize() - 1 : 2, o[1 - nFar], dGetAngle() + 90);
}

// k is the first point of the first long side, so the end corners are k+1 and k+2, or k+1 and k+3
// with a point between them that is removed last. In a plain strip k is 1 and the corners are 2
// and 3.
void CRTruss::vSquareEndAt(CGPointArray& o, int k, bool bOf3) const {
  const int n = o.GetSize();
  const int a = k + 1;
  const int b = bOf3 ? k + 3 : k + 2;
  if (b >= n || a < 1) return;
  const CGPoint c = pntGetSideEnd(-1, 0, 1);
  const bool bAFar = o[a].dDist2D(c) > o[b].dDist2D(c);
  const int nFar = bAFar ? a : b;
  const int nNear = bAFar ? b : a;
  // The long side of each end corner: point k+1's from point k, the last point's to point 0.
  const CGPoint sideFrom = nFar == a ? o[k] : o[(b + 1) % n];
  CGPoint x;
  bPerpFoot(sideFrom, o[nFar], o[nNear], x);
  o[nFar].x = x.x;
  o[nFar].y = x.y;
  if (bOf3) o.RemoveAt(k + 2);
}

void CRTruss::vHalfSquareEnd(CGPointArray& o, int k) const {
  if (k + 2 >= o.GetSize()) return;
  // The middle of the slanting edge has to be taken before the corner moves. Put back between the
  // corners, it leaves half of the end slanting and half square, with one point more.
  const CGPoint mid = o[k + 1].vGetMid(o[k + 2]);
  vSquareEndAt(o, k, false);
  o.InsertAt(k + 2, mid);
}

// k tells the form of the start: 1 for two corners, 2 for a point between them. A point added or
// removed here shifts the long side, so k is updated for the caller, whose tests for the other end
// depend on it.
void CRTruss::vShapeStart(CVogDoc* pDoc, CGPointArray& o, int& k) const {
  const auto nSet = [pDoc](int n) { return pDoc ? pDoc->nGetCommonShort(n) : 0; };
  if (k == 1) {
    int nMode = nSet(153) == 1 ? 1 : nSet(153) == 3 ? 3 : 0;
    const bool bHipKind = GetKind().bIs0Sub238() || (m_nMainType == kMainTypeInfill && m_nSubType == 2);
    // A hip kind whose start is linked to something other than a roof line takes short 97 instead
    // of 153, and there the codes differ: 2 means square and 3 means half square.
    if (bHipKind && bLinkUsed(0) && m_nLinkType[0] < 100) nMode = nSet(97) == 2 ? 1 : nSet(97) == 3 ? 3 : 0;
    if (nMode == 0 || o.GetSize() < 4) return;
    const CGPoint mid = o[0].vGetMid(o[1]);
    vSquareStart(o);
    if (nMode == 3) {
      o.InsertAt(1, mid);
      ++k;
    }
  } else if (k == 2 && nSet(154) == 1 && o.GetSize() >= 4) {
    const CGPoint c = pntGetSideEnd(-1, 1, 1);
    const bool b0Far = o[0].dDist2D(c) > o[2].dDist2D(c);
    const int nFar = b0Far ? 0 : 2;
    vSlideOntoSquare(o, nFar, nFar == 0 ? o.GetSize() - 1 : 3, o[b0Far ? 2 : 0], dGetAngle() + 90);
    // The tip between the two corners goes after the squaring, and the long side moves one place
    // forward.
    o.RemoveAt(1);
    --k;
  }
}

void CRTruss::vShapeEnds(CVogDoc* pDoc, CGPointArray& o) const {
  const auto nSet = [pDoc](int n) { return pDoc ? pDoc->nGetCommonShort(n) : 0; };
  CGPoint pnts[6];
  const auto nFirstLong = [&] {
    const int n = std::min(o.GetSize(), 6);
    for (int i = 0; i < n; ++i) pnts[i] = o[i];
    return nGetFirstLongSide(pnts, n, dGetAngle());
  };
  int k = nFirstLong();
  const bool bHip5 = GetKind().bIs5Sub2();
  if (GetKind().bIs0Sub238() || bHip5) {
    vShapeStart(pDoc, o, k);
    // Points from k+1 onwards belong to the far end: k+3 equal to the count means two corners, k+4
    // means a tip between them. A strip with k = 1 and four points has two.
    if (k + 4 == o.GetSize()) {
      if (nSet(32) != 1) return;
      // The tip is removed here, so the test for two corners below then holds and short 31 is
      // applied as well.
      vSquareEndAt(o, k, true);
    }
    if (k + 3 == o.GetSize()) {
      int nMode = nSet(31);
      // Mode 2 leaves the end as the cut made it, so sub-type 2 does not get the half square.
      if (nMode == 3 && m_nSubType == 2) nMode = 2;
      if (nMode == 1) vSquareEndAt(o, k, false);
      if (nMode == 3) vHalfSquareEnd(o, k);
    }
    return;
  }
  const auto vSquareBoth = [&](int nMode) {
    if (nMode != 2 && nMode != 3) return;
    if (bGetEdgesOutline(0) && k == 1 && o.GetSize() >= 4) {
      const CGPoint mid = o[0].vGetMid(o[1]);
      vSquareStart(o);
      if (nMode == 3) o.InsertAt(1, mid);
    }
    if (bGetEdgesOutline(1) && k + 3 == o.GetSize()) {
      if (nMode == 3)
        vHalfSquareEnd(o, k);
      else
        vSquareEndAt(o, k, false);
    }
  };
  if (GetKind().bIs0Sub0()) {
    vSquareBoth(nSet(97));
  } else if (m_nMainType == kMainTypeInfill && m_nSubType != 0 && m_nSubType != 13) {
    if (nSet(145) == 1) vSquareBoth(2);
  } else if (m_nMainType == kMainTypeInfill) {
    vShapeStart(pDoc, o, k);
    const int nMode = nSet(145);
    if (nMode != 1 && nMode != 3) return;
    if (!bGetEdgesOutline(1)) return;
    if (k + 3 == o.GetSize()) {
      if (nMode == 3)
        vHalfSquareEnd(o, k);
      else
        vSquareEndAt(o, k, false);
    } else if (k + 4 == o.GetSize() && nMode == 1) {
      vSquareEndAt(o, k, true);
    }
  }
}

// ---------------------------------------------------------------- user cuts

void CRTruss::vAddCut(const CGPoint& pnt, double dAngle) {
  const double d = dGetAngle();
  // A line along the truss does not cross it, so no cut is stored.
  if (bCuttingParallelDir(dAngle, d)) return;
  CGPoint x;
  if (!bIntersectDir(m_pntEnd[0], d, pnt, dAngle, x)) return;
  // The cut is stored relative to the nearer end, as a distance along the truss and an angle from
  // its direction, so it follows when the truss is moved or turned. At equal distance it belongs
  // to end 1.
  CRCutData cut;
  cut.nEnd = x.dDist2D(m_pntEnd[1]) <= x.dDist2D(m_pntEnd[0]) ? 1 : 0;
  CGPoint q;
  // Turning the crossing back by the truss's direction lays the axis along x, so the difference in
  // x is the signed distance. For a truss at 90 degrees with its end at (0, 0) and a crossing at
  // (0, 300) it is 300. Cuts inside end 1 come out negative.
  vRotateAbout(m_pntEnd[cut.nEnd], x, -d, q);
  cut.dDistance = q.x - m_pntEnd[cut.nEnd].x;
  cut.dAngle = dAngle - d;
  m_pLoads->m_aCuts.push_back(cut);
  m_bOutlineValid = 0;
}

bool CRTruss::bHasCutAt(int e) const {
  for (const CRCutData& c : m_pLoads->m_aCuts)
    if (c.nEnd == e) return true;
  return false;
}

// Applies the cuts of one end in the order they were added, each to what the earlier ones left,
// and keeps the side where the middle of the truss lies.
void CRTruss::vApplyCuts(int e, CGPointArray& outline) const {
  const double d = dGetAngle();
  const CGPoint mid = pntMid(*this);
  for (const CRCutData& c : m_pLoads->m_aCuts) {
    if (c.nEnd != e) continue;
    const CGPoint r = pntMoved(m_pntEnd[e & 1], c.dDistance, d);
    const double dCut = d + c.dAngle;
    // The line is drawn 1000 to either side of its point on the axis, because vClip needs a
    // segment that crosses the whole strip.
    const CGPoint a = pntMoved(r, -1000, dCut);
    const CGPoint b = pntMoved(r, 1000, dCut);
    vClip(outline, a, b, bIsOnPositiveSide(r, dCut, mid) ? dCut + 90 : dCut - 90);
  }
}

void CRTruss::vClearCuts() {
  m_pLoads->m_aCuts.clear();
  // The cached points still show the cuts; the next request cuts the ends by their links again.
  m_bOutlineValid = 0;
}

// ---------------------------------------------------------------- what an end is cut against

short CRTruss::nGetLinkTypeSeen(int e) const { return bEndAtLink(e) ? 2 : m_nLinkType[e & 1]; }

// Must make the same choice as nGetLinkTypeSeen, so that type and object belong together.
// vGetCutPos finds the end of a truss that rests on it by this answer.
CRObject* CRTruss::pGetLinkSeen(int e) const { return bEndAtLink(e) ? m_pCutGirder[e & 1] : m_pLink[e & 1]; }
