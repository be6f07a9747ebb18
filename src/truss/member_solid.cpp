/*
 * Models one ply of a member as a stack of slices, each the member's x-z outline at one level y
 * across the thickness. vBuild collects the levels at which the shape changes, copies the outline
 * to each, then applies bevels and housings, in that order; slice i always belongs to level i.
 * bCutSection passes a plan section line through the finished stack and returns a polygon in the
 * section plane. bSpliceAtSharedEdge then unites the polygons of neighbouring plies.
 */
#include "truss/member_solid.h"

#include <algorithm>
#include <cmath>

#include "geometry/plane.h"
#include "truss/avf_info.h"
#include "truss/chord.h"
#include "truss/truss.h"

namespace {

bool bNear(double a, double b, double dTol) { return std::fabs(a - b) <= dTol; }
bool bZeroAngle(double a) { return std::fabs(a) < 0.0005; }
// An angle of -90 on either side marks a step; vApplyBevels then takes the other angle field as
// the step's distance.
bool bIsStepBevel(const CRAvfInfo& b) {
  return std::fabs(b.dFrontAngle + 90) < 0.0005 || std::fabs(b.dBackAngle + 90) < 0.0005;
}
bool bSamePnt(const CGPoint& a, const CGPoint& b) {
  return bNear(a.x, b.x, 0.01) && bNear(a.y, b.y, 0.01) && bNear(a.z, b.z, 0.01);
}
bool bSameXZ(const CGPoint& a, const CGPoint& b, double dTol) { return bNear(a.x, b.x, dTol) && bNear(a.z, b.z, dTol); }

void vAddLevel(std::vector<double>& levels, double v, double dTol) {
  // The level already there wins: a value within the tolerance of it is not added.
  if (std::none_of(levels.begin(), levels.end(), [&](double l) { return bNear(l, v, dTol); })) levels.push_back(v);
}
int nCountNear(const std::vector<double>& levels, double v, double dTol) {
  return static_cast<int>(std::count_if(levels.begin(), levels.end(), [&](double l) { return bNear(l, v, dTol); }));
}
// v present twice: added twice without a level within 0.05, once with one, not with two.
void vAddLevelTwice(std::vector<double>& levels, double v) {
  const int n = nCountNear(levels, v, 0.05);
  for (int i = n; i < 2; ++i) levels.push_back(v);
}
// Compares exactly, so it finds only values pushed unchanged; -1 comes back when a near level took
// the value's place.
int nFindReal(const std::vector<double>& levels, double v) {
  for (size_t i = 0; i < levels.size(); ++i)
    if (levels[i] == v) return static_cast<int>(i);
  return -1;
}

// Brings an index into 0 to n - 1 from either side, so -1 with n = 5 gives 4; n must not be 0.
int nWrap(int n, int i) { return ((i % n) + n) % n; }

// Direction in the x-z plane, degrees [0, 360); 0 for a degenerate step.
double dAngleXZ(const CGPoint& a, const CGPoint& b) {
  const double dx = b.x - a.x;
  const double dz = b.z - a.z;
  if (std::fabs(dx) < 0.0001 && std::fabs(dz) < 0.0001) return 0;
  double d = dRadToDeg(std::atan2(dz, dx));
  return d < 0 ? d + 360 : d;
}

CGPoint pntMovedXZ(const CGPoint& p, double dDist, double dAngle) {
  const double a = dDegToRad(dAngle);
  return CGPoint(p.x + dDist * std::cos(a), p.y, p.z + dDist * std::sin(a));
}

CGPoint pntCross(const CGPoint& a, const CGPoint& b) {
  return CGPoint(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// Keeps the part of the slice on the side of the plane its normal points to.
void vClipByPlane(CGPointArray& slice, const CGPoint& p0, const CGPoint& n) {
  const int nCount = slice.GetSize();
  if (nCount < 3) return;
  // Positive on the side the normal points to. For a unit normal it is the distance from the
  // plane.
  const auto dSide = [&](const CGPoint& p) { return n.dDot(p - p0); };
  CGPointArray out;
  bool bFirstDroppedBare = false;
  for (int i = 0; i < nCount; ++i) {
    const CGPoint& p = slice[i];
    const CGPoint& q = slice[(i + 1) % nCount];
    // The small tolerance keeps points that lie on the plane despite rounding.
    const bool bKeep = dSide(p) > -0.001;
    if (bKeep) out.Add(p);
    bool bCrossing = false;
    const double dDen = n.dDot(q - p);
    // An edge whose ends differ by less than 0.01 in distance from the plane runs practically
    // along it and gives no crossing.
    if (std::fabs(dDen) >= 0.01) {
      const double t = n.dDot(p0 - p) / dDen;
      if (t >= 0 && t <= 1) {
        const CGPoint x = p + (q - p) * t;
        // A crossing at a vertex is left out, so that no point appears twice.
        if (!bSamePnt(x, p) && !bSamePnt(x, q)) {
          out.Add(x);
          bCrossing = true;
        }
      }
    }
    if (i == 0 && !bKeep && !bCrossing) bFirstDroppedBare = true;
  }
  // Keeps the numbering in step with the outline, which later step bevels index by edge. If points
  // 0 and 1 of a rectangle are cut off, the loop collects the crossing on edge 1-2, points 2 and
  // 3, then the crossing on edge 3-0; that last one replaces point 0 and must stand first.
  if (bFirstDroppedBare && out.GetSize() > 0) {
    const CGPoint last = out[out.GetSize() - 1];
    out.RemoveAt(out.GetSize() - 1);
    out.InsertAt(0, last);
  }
  // With fewer than three points left there is no area, and the slice stays as it was.
  if (out.GetSize() > 2) slice = out;
}

// Distance from p to the segment a-b, and to the infinite line through them, in space.
double dDistToSeg3D(const CGPoint& p, const CGPoint& a, const CGPoint& b, bool bLine) {
  const CGPoint d = b - a;
  const double l2 = d.dDot(d);
  // A segment without length gives t = 0, which makes the result the distance to a.
  double t = l2 > 0 ? (p - a).dDot(d) / l2 : 0.0;
  if (!bLine) t = std::clamp(t, 0.0, 1.0);
  const CGPoint f = a + d * t;
  return std::sqrt((p - f).dDot(p - f));
}

}  // namespace

double dDistToSegment3D(const CGPoint& p, const CGPoint& a, const CGPoint& b) { return dDistToSeg3D(p, a, b, false); }

namespace {

// Appends to a run of section points; a point that carries straight on
// replaces the run's last.
void vAppendSectionPnt(CGPointArray& run, const CGPoint& p) {
  const int n = run.GetSize();
  // Tests whether the run's last point lies within 0.5 of the line from the point before it to the
  // new one. Levels along a straight face thus add no extra vertices.
  if (n >= 2 && dDistToSeg3D(run[n - 1], run[n - 2], p, true) <= 0.5) {
    run[n - 1] = p;
    return;
  }
  run.Add(p);
}

bool bSegmentsOverlap(const CGPoint& a0, const CGPoint& a1, const CGPoint& b0, const CGPoint& b1) {
  const CGPoint mb = (b0 + b1) * 0.5;
  const CGPoint ma = (a0 + a1) * 0.5;
  // Meant for edges already known to be parallel. The middle of one must touch the other, so
  // stretches 0 to 10 and 8 to 18 of one line, with middles 5 and 13, do not count as overlapping.
  return dDistToSeg3D(mb, a0, a1, false) <= 0.05 || dDistToSeg3D(ma, b0, b1, false) <= 0.05;
}

CGPoint pntSolidUnit(const CGPoint& a, const CGPoint& b) {
  const CGPoint d = b - a;
  const double l = std::sqrt(d.dDot(d));
  // Two points at the same place give the zero vector instead of a division by zero.
  return l > 0 ? d * (1.0 / l) : CGPoint();
}

}  // namespace

// ---------------------------------------------------------------- building

void CRMemberSolid::vGetLevels(const CRPlyRecord& ply, const CRChordPolygon& outline,
                               const std::vector<std::unique_ptr<CRHousing>>& housings) {
  m_aLevels.clear();
  m_aLowerSteps.clear();
  m_aUpperSteps.clear();
  const double dLow = ply.dGetPlyBottom();
  const double dHigh = ply.m_dFace;
  m_aLevels.push_back(dLow);
  m_aLevels.push_back(dHigh);
  for (int i = 0; i < outline.nGetCount(); ++i) {
    const CRAvfInfo* b = outline.pGetBevel(i);
    if (!b) continue;
    // Without an offset of its own, a bevel needs a level in the middle only when both its angles
    // are set.
    if (!b->bOffsetValid && (bZeroAngle(b->dFrontAngle) || bZeroAngle(b->dBackAngle))) continue;
    const double v = ply.dGetMiddle() + (b->bOffsetValid ? b->dOffset : 0.0);
    if (v < dLow || v > dHigh) continue;
    vAddLevel(m_aLevels, v, 0.05);
    // A step needs two slices at the same y, one for each side of the jump, because their outlines
    // differ.
    if (bIsStepBevel(*b) && nCountNear(m_aLevels, v, 0.0005) < 2) m_aLevels.push_back(v);
  }
  std::vector<double> bottoms;
  std::vector<double> tops;
  for (const auto& h : housings) {
    if (!h) continue;
    // With bFlag set the housing is cut in from the ply's bottom, otherwise from its face. For a
    // ply from 0 to 45 and a depth of 10 the housing ends at 10 or at 35.
    const double y = h->bFlag ? dLow + h->dDepth : dHigh - h->dDepth;
    vAddLevelTwice(m_aLevels, y);
    vAddLevel(h->bFlag ? bottoms : tops, y, 0.05);
  }
  // The step lists hold indices into the sorted levels, so they can be filled only after this.
  std::sort(m_aLevels.begin(), m_aLevels.end());
  const int nLast = static_cast<int>(m_aLevels.size()) - 1;
  for (double y : bottoms) {
    const int j = nFindReal(m_aLevels, y);
    // Notes which slice of the doubled level stays uncut. With levels 0, 10, 10, 45 and a bottom
    // housing 10 deep it is index 2, so slices 0 and 1 get the housing.
    if (j >= 0 && j < nLast && bNear(m_aLevels[static_cast<size_t>(j + 1)], y, 0.05)) m_aLowerSteps.push_back(j + 1);
  }
  for (double y : tops) {
    const int j = nFindReal(m_aLevels, y);
    // For a housing from the face the lower slice of the pair stays whole: index 1 in 0, 35, 35,
    // 45.
    if (j >= 0 && j < nLast && bNear(m_aLevels[static_cast<size_t>(j + 1)], y, 0.05)) m_aUpperSteps.push_back(j);
  }
}

int CRMemberSolid::nFindSliceAt(double v, bool bLower) const {
  // On a doubled level the search stops at the lower slice, and the index after it is the upper
  // one; -1 means no level lies there.
  for (size_t i = 0; i < m_aLevels.size(); ++i)
    if (bNear(m_aLevels[i], v, 0.0005)) return static_cast<int>(i) + (bLower ? 0 : 1);
  return -1;
}

void CRMemberSolid::vApplyBevels(const CRPlyRecord& ply, const CRChordPolygon& outline) {
  const int n = outline.nGetCount();
  for (int i = 0; i < n; ++i) {
    const CRAvfInfo* b = outline.pGetBevel(i);
    if (!b || (bZeroAngle(b->dFrontAngle) && bZeroAngle(b->dBackAngle))) continue;
    const CGPoint a = outline.pntGetAt(i);
    const CGPoint c = outline.pntGetAt((i + 1) % n);
    if (bIsStepBevel(*b)) {
      const bool bFront = std::fabs(b->dFrontAngle + 90) < 0.0005;
      const double d = bFront ? b->dBackAngle : b->dFrontAngle;
      const int k = nFindSliceAt(ply.dGetMiddle() + b->dGetOffset(), true);
      if (k < 0) continue;
      // A front step changes the slices up to and including the lower one of the doubled level, a
      // back step those above it.
      const int nFrom = bFront ? 0 : k + 1;
      const int nTo = bFront ? k : static_cast<int>(m_aSlices.size()) - 1;
      for (int s = nFrom; s <= nTo; ++s) {
        CGPointArray& slice = m_aSlices[static_cast<size_t>(s)];
        const int m = slice.GetSize();
        // Edge i of the outline is edge i of the slice only while both have the same number of
        // points; a slice whose count a clip has changed is passed over.
        if (m < 3 || m != n) continue;
        const CGPoint pi = slice[i];
        const CGPoint pj = slice[(i + 1) % m];
        // Both ends of the edge slide by d along the neighbouring edges, away from the edge
        // itself, so a positive d takes material off.
        slice[i] = pntMovedXZ(pi, d, dAngleXZ(pi, slice[nWrap(m, i - 1)]));
        slice[(i + 1) % m] = pntMovedXZ(pj, d, dAngleXZ(pj, slice[(i + 2) % m]));
      }
      continue;
    }
    const double dDir = dAngleXZ(a, c);
    const CGPoint u(std::cos(dDegToRad(dDir)), 0, std::sin(dDegToRad(dDir)));
    // The normal points to the left of the edge's direction in the x-z plane. The clip keeps that
    // side, so the outline must run with the member's material on its left.
    const CGPoint nrm(std::cos(dDegToRad(dDir + 90)), 0, std::sin(dDegToRad(dDir + 90)));
    const CGPoint uxn = pntCross(u, nrm);
    const auto turned = [&](double dAngle) {
      const double r = dDegToRad(dAngle);
      return nrm * std::cos(r) + uxn * std::sin(r);
    };
    const bool bMiddle = (!bZeroAngle(b->dFrontAngle) && !bZeroAngle(b->dBackAngle)) || b->bOffsetValid;
    if (!bZeroAngle(b->dFrontAngle)) {
      CGPoint p0 = a;
      p0.y = ply.dGetUpperLevel(bMiddle) + b->dGetOffset();
      // Front and back turn opposite ways about the edge. For an edge along +x and a front angle
      // of 45 the normal leans towards +y, so a slice 10 below p0 loses 10 in height and one at
      // p0's level loses nothing.
      const CGPoint nf = turned(-b->dFrontAngle);
      for (CGPointArray& s : m_aSlices) vClipByPlane(s, p0, nf);
    }
    if (!bZeroAngle(b->dBackAngle)) {
      CGPoint p0 = a;
      p0.y = ply.dGetLowerLevel(bMiddle) + b->dGetOffset();
      const CGPoint nb = turned(b->dBackAngle);
      for (CGPointArray& s : m_aSlices) vClipByPlane(s, p0, nb);
    }
  }
}

void vCutSliceByHousing(const CRHousing& housing, CGPointArray& slice) {
  // Takes the housing's area out of the slice. From a point common to both, the outlines are
  // followed forwards and backwards to where they part; the result is the slice's own stretch
  // between those places, closed by the housing's edge run backwards. Slice A B C D with housing A
  // B E F parts at C/E and D/F and leaves C D F E. Both outlines must run the same way round.
  const int ns = slice.GetSize();
  const int nh = housing.aPnts.GetSize();
  if (ns == 0 || nh == 0) return;
  // A housing's outline holds its pairs as (x, y); the slice's are (x, z).
  struct CPairs {
    CGPointArray aPnts;
  } h;
  for (int k = 0; k < nh; ++k) h.aPnts.Add(CGPoint(housing.aPnts[k].x, 0, housing.aPnts[k].y));
  int s = -1;
  int c = -1;
  for (int i = 0; i < ns && s < 0; ++i)
    for (int k = 0; k < nh; ++k)
      if (bSameXZ(slice[i], h.aPnts[k], 0.5)) {
        s = i;
        c = k;
        break;
      }
  // A housing that has no corner in common with the slice leaves it unchanged.
  if (s < 0) return;
  const int nMin = std::min(ns, nh);
  int c1 = -1;
  int s1 = -1;
  for (int t = 0; t <= nMin - 2; ++t)
    if (!bSameXZ(h.aPnts[nWrap(nh, c + t)], slice[nWrap(ns, s + t)], 0.5)) {
      c1 = nWrap(nh, c + t);
      s1 = nWrap(ns, s + t);
      break;
    }
  int c2 = -1;
  int s2 = -1;
  for (int t = 1; t <= nMin - 1; ++t)
    if (!bSameXZ(h.aPnts[nWrap(nh, c - t)], slice[nWrap(ns, s - t)], 0.5)) {
      c2 = nWrap(nh, c - t);
      s2 = nWrap(ns, s - t);
      break;
    }
  // If the outlines do not part in one of the directions, nothing is taken to remain. The slice is
  // emptied but keeps its place, so indices still match the levels; bCutSection skips it when it
  // lies between the outer ones.
  if (c1 < 0 || c2 < 0) {
    slice.RemoveAll();
    return;
  }
  const double y = slice[0].y;
  CGPointArray out;
  for (int i = s1;; i = nWrap(ns, i + 1)) {
    out.Add(slice[i]);
    if (i == s2 || out.GetSize() > ns) break;
  }
  for (int k = c2;; k = nWrap(nh, k - 1)) {
    out.Add(CGPoint(h.aPnts[k].x, y, h.aPnts[k].z));
    if (k == c1 || out.GetSize() > ns + nh) break;
  }
  slice = out;
}

void CRMemberSolid::vApplyHousings(const CRPlyRecord& ply, const std::vector<std::unique_ptr<CRHousing>>& housings) {
  for (const auto& h : housings) {
    if (!h) continue;
    const double lo = h->bFlag ? ply.dGetPlyBottom() : ply.m_dFace - h->dDepth;
    const double hi = h->bFlag ? lo + h->dDepth : ply.m_dFace;
    const std::vector<int>& steps = h->bFlag ? m_aLowerSteps : m_aUpperSteps;
    for (size_t i = 0; i < m_aSlices.size(); ++i) {
      const double v = m_aLevels[i];
      if (v < lo - 0.001 || v > hi + 0.001) continue;
      // This slice is the uncut side of the doubled level. Cutting it as well would turn the
      // housing's sharp floor into a slope towards the next level.
      if (std::find(steps.begin(), steps.end(), static_cast<int>(i)) != steps.end()) continue;
      vCutSliceByHousing(*h, m_aSlices[i]);
    }
  }
}

void CRMemberSolid::vBuild(const CRPlyRecord& ply, const CRChordPolygon& outline,
                           const std::vector<std::unique_ptr<CRHousing>>& housings) {
  m_aSlices.clear();
  vGetLevels(ply, outline, housings);
  for (double v : m_aLevels) {
    CGPointArray slice;
    // Point i of each slice starts as point i of the outline, which vApplyBevels relies on.
    for (const CGPoint& p : outline.Points()) slice.Add(CGPoint(p.x, v, p.z));
    m_aSlices.push_back(slice);
  }
  // Bevels must come first: they find edges by the outline's numbering, and a housing replaces
  // points and so changes it.
  vApplyBevels(ply, outline);
  vApplyHousings(ply, housings);
}

// ---------------------------------------------------------------- section

bool CRMemberSolid::bCutSection(const CRTruss& truss, const CGPoint& origin, int nPly, const CGLine& section,
                                CGPointArray& out) const {
  out.RemoveAll();
  // The section is spanned between the first and the last level, so both must still have an
  // outline; a housing may have emptied one.
  if (m_aSlices.size() < 2 || m_aSlices.front().GetSize() == 0 || m_aSlices.back().GetSize() == 0) return false;
  const double dDir = truss.dGetAngle();
  CGPoint r;
  CGPoint s;
  bSegIntersect(section.m_pntStart, section.m_pntEnd, truss.pntGetSideEnd(nPly, 0, 0), truss.pntGetSideEnd(nPly, 1, 0),
                r);
  bSegIntersect(section.m_pntStart, section.m_pntEnd, truss.pntGetSideEnd(nPly, 0, 2), truss.pntGetSideEnd(nPly, 1, 2),
                s);
  // Positions along the truss, counted from the origin, at which the section line crosses the
  // ply's two side lines; they belong to the first and the last level.
  const double x0 = dProjectOnDir(origin, dDir, r);
  const double x1 = dProjectOnDir(origin, dDir, s);
  const double yFirst = m_aLevels.front();
  const double yLast = m_aLevels.back();
  CGPointArray lower;
  CGPointArray upper;
  for (size_t k = 0; k < m_aSlices.size(); ++k) {
    const CGPointArray& slice = m_aSlices[k];
    const int n = slice.GetSize();
    if (n == 0) continue;
    const double y = m_aLevels[k];
    // A slanting section line meets each level at another place. With levels from 0 to 45, x0 =
    // 100 and x1 = 145, level 15 is cut at 115. A stack without thickness uses x0.
    const double x = std::fabs(yLast - yFirst) > 1e-9 ? x0 + (y - yFirst) * (x1 - x0) / (yLast - yFirst) : x0;
    bool bAny = false;
    double zMin = 0;
    double zMax = 0;
    for (int i = 0; i < n; ++i) {
      const CGPoint& p = slice[i];
      const CGPoint& q = slice[(i + 1) % n];
      // The tolerance of 0.2 still catches a cut that falls just beside the member's end.
      if (!bBetween(p.x, q.x, x, 0.2)) continue;
      const double z = std::fabs(q.x - p.x) > 1e-9 ? dYAtX(p.x, p.z, q.x, q.z, x) : std::max(p.z, q.z);
      // An upright edge has no single height at x, so it counts with both its ends.
      const double zLo = std::fabs(q.x - p.x) > 1e-9 ? z : std::min(p.z, q.z);
      zMin = bAny ? std::min(zMin, zLo) : zLo;
      zMax = bAny ? std::max(zMax, z) : z;
      bAny = true;
    }
    if (!bAny) continue;
    // Only the lowest and highest points go on, so a gap between them within a level does not show
    // in the section.
    vAppendSectionPnt(lower, CGPoint(x, y, zMin));
    vAppendSectionPnt(upper, CGPoint(x, y, zMax));
  }
  CGPointArray poly = lower;
  // Adding the upper run backwards closes the outline without crossing itself.
  for (int i = upper.GetSize() - 1; i >= 0; --i) poly.Add(upper[i]);
  if (poly.GetSize() < 4) return false;
  for (int i = 0; i < poly.GetSize(); ++i) {
    const CGPoint& p = poly[i];
    const double dAngle =
        std::fabs(p.x) < 0.0001 && std::fabs(p.y) < 0.0001 ? 0.0 : dNormAngle360(dRadToDeg(std::atan2(p.y, p.x)));
    CGPoint plan;
    // Carries the point from the ply's frame into plan by distance and direction: x = 30, y = 40
    // lies 50 from the origin, turned 53.13 degrees from the truss's direction.
    vPolarPnt(origin, std::hypot(p.x, p.y), dDir + dAngle, plan);
    out.Add(CGPoint(section.dPosOf(plan), 0, p.z + origin.z - section.m_pntStart.z));
  }
  return true;
}

// ---------------------------------------------------------------- splice

bool bSpliceAtSharedEdge(CGPointArray& a, const CGPointArray& b) {
  const int na = a.GetSize();
  const int nb = b.GetSize();
  for (int i = 0; i < na; ++i) {
    const CGPoint p = a[i];
    const CGPoint q = a[(i + 1) % na];
    if (bSamePnt(p, q)) continue;
    const CGPoint d = pntSolidUnit(p, q);
    for (int j = 0; j < nb; ++j) {
      const CGPoint& r = b[j];
      const CGPoint& s = b[(j + 1) % nb];
      // Taken backwards, because two polygons that run the same way round pass a shared edge in
      // opposite directions.
      const CGPoint e = pntSolidUnit(s, r);
      if (!bSamePnt(d, e) || !bSegmentsOverlap(p, q, r, s)) continue;
      CGPointArray run;
      // Holds all points of b in order, from the end of the shared edge round to its start, ready
      // to go between p and q.
      for (int k = 0; k < nb; ++k) run.Add(b[(j + 1 + k) % nb]);
      // Ends that coincide with p or q are dropped so that they do not appear twice. Joining a
      // rectangle from 0 to 10 with one from 10 to 20 of equal height inserts just the two corners
      // at 20; the points left at 10 lie on straight edges, and vRemoveCollinear in
      // member_lines.cpp takes them out.
      if (run.GetSize() > 0 && bSamePnt(run[0], p)) run.RemoveAt(0);
      if (run.GetSize() > 0 && bSamePnt(run[run.GetSize() - 1], q)) run.RemoveAt(run.GetSize() - 1);
      for (int k = 0; k < run.GetSize(); ++k) a.InsertAt(i + 1 + k, run[k]);
      // The first matching pair of edges ends the search; without a match a stays unchanged and
      // the answer is false.
      return true;
    }
  }
  return false;
}
