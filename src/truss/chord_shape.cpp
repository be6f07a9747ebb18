// What a member becomes after its line is read (bevels, housings, holes),
// its outlines seen from above, and the measures other code takes of it.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "platform/collections.h"
#include "truss/chord.h"
#include "truss/member_text.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_loads.h"
#include "walls/opening.h"

namespace {

// Direction of (dx, dz) in degrees, [0, 360); 0 for a degenerate vector.
double dDirXZ(double dx, double dz) {
  // Vectors shorter than 0.0001 in both axes get a fixed 0, so rounding noise on coincident points
  // does not turn into an arbitrary angle.
  if (std::fabs(dx) < 0.0001 && std::fabs(dz) < 0.0001) return 0.0;
  double a = std::atan2(dz, dx) * 180.0 / dPI;
  // atan2 answers in -180 to 180, so the lower half is lifted by a full turn: (0, -1) gives -90
  // and becomes 270.
  if (a < 0) a += 360.0;
  return a;
}

double dDirXZ(const CGPoint& a, const CGPoint& b) { return dDirXZ(b.x - a.x, b.z - a.z); }

// Parallel within the tolerance, either way round.
bool bParallelDir(double a, double b, double dTol) {
  // Both angles come from [0, 360), so parallel directions differ by about 0, 180 or 360. The last
  // case is the wrap at zero: 0.002 and 359.999 differ by 359.997, which is parallel within 0.01.
  const double d = std::fabs(a - b);
  return d < dTol || std::fabs(d - 180.0) < dTol || std::fabs(d - 360.0) < dTol;
}

// Distance in (x, z) from p to the segment a-b.
double dDistToSegXZ(const CGPoint& p, const CGPoint& a, const CGPoint& b) {
  const double dx = b.x - a.x;
  const double dz = b.z - a.z;
  const double len2 = dx * dx + dz * dz;
  // t is the place of p's projection along the segment, 0 at a and 1 at b. The clamp below makes
  // the nearest end count when the projection falls outside, and a segment of no length is
  // measured from a.
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.z - (a.z + t * dz));
}

// Signed distance of p from the line a-b in (x, z); positive to the left.
double dSideXZ(const CGPoint& p, const CGPoint& a, const CGPoint& b) {
  const double dx = b.x - a.x;
  const double dz = b.z - a.z;
  const double len = std::hypot(dx, dz);
  // The cross product divided by the length. For a = (0, 0), b = (10, 0) and p = (3, 2) it is (10
  // * 2 - 0 * 3) / 10 = 2. A line of no length gives 0.
  return len > 0 ? (dx * (p.z - a.z) - dz * (p.x - a.x)) / len : 0.0;
}

// The polygon must have at least one point, because front() is read unchecked. The callers here
// get their polygons from vGetPieces, which leaves out empty ones.
void vXRange(const CRChordPolygon& poly, double& xMin, double& xMax) {
  const auto& p = poly.Points();
  xMin = xMax = p.front().x;
  for (const CGPoint& q : p) {
    xMin = std::min(xMin, q.x);
    xMax = std::max(xMax, q.x);
  }
}

}  // namespace

// ---------------------------------------------------------------- records of the exchange file

std::unique_ptr<CRHousing> CRHousing::pParse(const CString& sItem) {
  std::vector<std::string_view> f;
  vSplitFields(sItem.str(), ',', f);
  // Member, flag, depth and point count are required; a shorter record yields null and no housing.
  if (f.size() < 4) return nullptr;
  auto p = std::make_unique<CRHousing>();
  p->nMember = nFieldInt(f[0]);
  p->bFlag = f[1] == "1";
  p->dDepth = dFieldReal(f[2]);
  // The declared count is only an upper limit. With 3 declared and 9 fields present, the pairs at
  // 4 and 6 are read and the third would need field 9, so two points result. A negative count
  // gives none.
  const int n = nFieldInt(f[3]);
  // Only complete pairs that are there are read.
  for (int i = 0; i < n && 4 + 2 * static_cast<size_t>(i) + 1 < f.size(); ++i)
    p->aPnts.Add(CGPoint(dFieldReal(f[4 + 2 * i]), dFieldReal(f[5 + 2 * i]), 0.0));
  return p;
}

bool CRChamfer3D::bParse(const CString& sItem) {
  std::vector<std::string_view> f;
  vSplitFields(sItem.str(), ',', f);
  // The record is checked before the first assignment, so a refused one leaves the object as it
  // was.
  if (f.size() < 4) return false;
  nMember = nFieldInt(f[0]);
  nPoint = nFieldInt(f[1]);
  dFront = dFieldReal(f[2]);
  dBack = dFieldReal(f[3]);
  // The fifth field is optional. The flag keeps a missing offset apart from one given as 0, and
  // vApplyBevels passes it on with the value.
  bOffsetValid = f.size() > 4;
  dOffset = bOffsetValid ? dFieldReal(f[4]) : 0.0;
  return true;
}

void CRChamfer3D::vMirror() {
  std::swap(dFront, dBack);
  dOffset = -dOffset;
}

// ---------------------------------------------------------------- shaping

void CRChord::vApplyBevels(const std::vector<CRChamfer3D>& chamfers, int nMember) {
  for (const CRChamfer3D& c : chamfers) {
    // nPoint counts from 1, while the polygons index from 0. A value below 1 names no point and
    // would give a negative index.
    if (c.nMember != nMember || c.nPoint < 1) continue;
    // Builds a fresh record at each call, since every outline owns its bevels through a unique_ptr
    // and the two cannot share one.
    const auto bevel = [&] {
      auto p = std::make_unique<CRAvfInfo>();
      p->dFrontAngle = c.dFront;
      p->dBackAngle = c.dBack;
      p->dOffset = c.dOffset;
      p->bOffsetValid = c.bOffsetValid;
      return p;
    };
    // The two outlines can differ in their number of points, so each is tested by itself; a point
    // may exist in one and not in the other.
    if (m_polyDesign.nGetCount() >= c.nPoint) m_polyDesign.vSetBevel(c.nPoint - 1, bevel());
    if (m_polyShape.nGetCount() >= c.nPoint) m_polyShape.vSetBevel(c.nPoint - 1, bevel());
  }
}

void CRChord::vTakeHousings(std::vector<std::unique_ptr<CRHousing>>& housings, int nMember) {
  // Walking from the back keeps the indices still to be visited valid after an erase. The housings
  // taken therefore arrive in the reverse of their order in the list.
  for (size_t i = housings.size(); i-- > 0;) {
    if (!housings[i] || housings[i]->nMember != nMember) continue;
    // Ownership moves to this member first, and the emptied slot is erased afterwards. Housings of
    // other members stay in the caller's list for their own call.
    m_aHousings.push_back(std::move(housings[i]));
    housings.erase(housings.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// A circle that stays clear of the outline is kept as a true hole; one that reaches over an edge
// becomes a polygon in m_aCutOuts, which vApplyCutOuts later subtracts. The test is strict, so a
// circle that just touches an edge remains a hole. m_polyDesign must be filled before this call,
// as its edges decide.
void CRChord::vAddHole(double dX, double dZ, double dRadius) {
  const auto& p = m_polyDesign.Points();
  const CGPoint c(dX, 0.0, dZ);
  bool bReachesEdge = false;
  for (size_t i = 0; i < p.size() && !bReachesEdge; ++i)
    bReachesEdge = dDistToSegXZ(c, p[i], p[(i + 1) % p.size()]) < dRadius;
  if (!bReachesEdge) {
    m_aHoles.push_back(std::make_unique<CRHole>(CRHole{dX, dZ, dRadius}));
    return;
  }
  auto pCut = std::make_unique<CGPointArray>();
  // Twenty corners, 18 degrees apart, run from 342 down to 0 degrees. Since 20 * 18 = 360, the
  // first corner is not repeated at the end.
  for (int k = 19; k >= 0; --k) {
    const double a = k * 18.0 * dPI / 180.0;
    pCut->Add(CGPoint(dX + dRadius * std::cos(a), 0.0, dZ + dRadius * std::sin(a)));
  }
  m_aCutOuts.push_back(std::move(pCut));
}

// ---------------------------------------------------------------- plan outlines

void CRChord::vGetPieces(std::vector<const CRChordPolygon*>& out) const {
  // The main outline comes first, then the parts split off by vTrim. The pointers are borrowed
  // from this member and out is appended to, not cleared.
  if (m_polyShape.nGetCount() > 0) out.push_back(&m_polyShape);
  for (const auto& p : m_aPieces)
    if (p && p->nGetCount() > 0) out.push_back(p.get());
}

double CRChord::dGetPlanY(double dWidth, bool bOffsetSide, const CRChordPolygon& piece) const {
  // The first point's y stands for the whole piece.
  const double y0 = piece.nGetCount() > 0 ? piece.pntGetAt(0).y : 0.0;
  if (!bIsOffset(0)) return -y0;
  // With width 100, thickness 38 and y0 = -50, the offset side gets -100 and the other side 38.
  // With y0 = 0 they get 0 and -100.
  const double r = y0 < 0 ? -dWidth : y0;
  if (bOffsetSide) return r;
  return r < 0 ? m_dThickness : -dWidth;
}

void CRChord::vGetPlanFaces(double dWidth, bool bOffsetSide, std::vector<CGPointArray>& out) const {
  std::vector<const CRChordPolygon*> pieces;
  vGetPieces(pieces);
  for (const CRChordPolygon* piece : pieces) {
    const double y = dGetPlanY(dWidth, bOffsetSide, *piece);
    CGPointArray face;
    for (const CGPoint& p : piece->Points()) face.Add(CGPoint(p.x, y, p.z));
    // This must be a copy: the same array is shifted by the thickness below and handed over as the
    // second face.
    out.push_back(face);
    // Section 7 is given by a single face.
    if (m_nSection == 7) continue;
    for (int i = 0; i < face.GetSize(); ++i) face[i].y = y + m_dThickness;
    out.push_back(std::move(face));
  }
}

void CRChord::vGetPlanRects(double dWidth, bool bOffsetSide, std::vector<CGPointArray>& out) const {
  std::vector<const CRChordPolygon*> pieces;
  vGetPieces(pieces);
  for (const CRChordPolygon* piece : pieces) {
    double xMin = 0;
    double xMax = 0;
    vXRange(*piece, xMin, xMax);
    // The rectangle starts at the piece's plan y and extends by the thickness towards smaller y,
    // with z flattened to 0.
    const double y = dGetPlanY(dWidth, bOffsetSide, *piece);
    CGPointArray r;
    r.Add(CGPoint(xMin, y, 0));
    r.Add(CGPoint(xMax, y, 0));
    r.Add(CGPoint(xMax, y - m_dThickness, 0));
    r.Add(CGPoint(xMin, y - m_dThickness, 0));
    out.push_back(std::move(r));
  }
}

void CRChord::vGetPlanBoxes(const CGLine& placement, std::vector<CGPointArray>& out) const {
  std::vector<const CRChordPolygon*> pieces;
  vGetPieces(pieces);
  for (const CRChordPolygon* piece : pieces) {
    double xMin = 0;
    double xMax = 0;
    vXRange(*piece, xMin, xMax);
    // Takes the y of the outline directly, without the side rules of dGetPlanY, because the box is
    // then moved from the truss's own axes onto the placement line.
    const double y0 = piece->pntGetAt(0).y;
    CGPointArray r;
    r.Add(CGPoint(xMin, y0, 0));
    r.Add(CGPoint(xMin, y0 - m_dThickness, 0));
    r.Add(CGPoint(xMax, y0 - m_dThickness, 0));
    r.Add(CGPoint(xMax, y0, 0));
    vPlaceOnLine(r, placement);
    out.push_back(std::move(r));
  }
}

void CRChord::vAddShapePoints(CGPointArray& out) const {
  for (const CGPoint& p : m_polyShape.Points()) out.Add(p);
}

// Turns the points by the line's direction and then shifts them to its start, so local x runs
// along the line. With a start of (100, 50) and a direction of 90 degrees, (10, 0) lands on (100,
// 60). The start's z is added to each height.
void vPlaceOnLine(CGPointArray& pnts, const CGLine& line) {
  const double a = line.dGetDirection() * M_PI / 180.0;
  const double c = std::cos(a);
  const double s = std::sin(a);
  const CGPoint& o = line.m_pntStart;
  for (int i = 0; i < pnts.GetSize(); ++i) {
    const CGPoint p = pnts[i];
    pnts[i] = CGPoint(o.x + p.x * c - p.y * s, o.y + p.x * s + p.y * c, o.z + p.z);
  }
}

void CRChord::vGetPlanSpans(std::vector<CGPointArray>& out) const {
  std::vector<const CRChordPolygon*> pieces;
  vGetPieces(pieces);
  for (const CRChordPolygon* piece : pieces) {
    double xMin = 0;
    double xMax = 0;
    vXRange(*piece, xMin, xMax);
    CGPointArray s;
    s.Add(CGPoint(xMin, 0, 0));
    s.Add(CGPoint(xMax, 0, 0));
    out.push_back(std::move(s));
  }
}

// Widens a range that is carried over several members. The caller starts with bAny false; the
// first point then replaces whatever dMin and dMax hold, and as long as bAny stays false they mean
// nothing.
void CRChord::vOfferZRange(double& dMin, double& dMax, bool& bAny) const {
  if (m_nType != 3 && m_nType != 4) return;
  for (const CGPoint& p : m_polyShape.Points()) {
    dMin = bAny ? std::min(dMin, p.z) : p.z;
    dMax = bAny ? std::max(dMax, p.z) : p.z;
    bAny = true;
  }
}

// ---------------------------------------------------------------- geometry queries

double CRChord::dGetDepthAcross() const {
  const auto& p = m_polyShape.Points();
  // 97 is the answer whenever no depth can be measured, here and after a search without a parallel
  // edge.
  if (p.size() < 2) return 97;
  const CGPoint& first = p.front();
  const CGPoint& last = p.back();
  // The first and last points define the line, and the first edge parallel to it decides. For (0,
  // 0), (0, 140), (1000, 140), (1000, 0) in x and z, the upright edge is passed over and the next
  // one gives 140.
  const double axis = dDirXZ(first, last);
  // The closing edge lies on the line itself and is not asked.
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    const CGPoint& a = p[i];
    const CGPoint& b = p[i + 1];
    if (!bParallelDir(dDirXZ(a, b), axis, 0.01)) continue;
    // The perpendicular distance from the edge's start to the first-to-last line.
    return std::fabs(dSideXZ(a, first, last));
  }
  return 97;
}

// Starts from the line between the first and last points and replaces it with any parallel edge
// that lies higher. An empty outline leaves a and b untouched.
void CRChord::vGetTopEdge(CGPoint& a, CGPoint& b) const {
  const auto& p = m_polyShape.Points();
  if (p.empty()) return;
  a = p.front();
  b = p.back();
  const double axis = dDirXZ(a, b);
  // Whether an edge runs the same way decides which of its ends is compared in height, so that on
  // a sloping member a low end is not measured against a high one.
  const bool bForward = b.x >= a.x;
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    const CGPoint& s = p[i];
    const CGPoint& e = p[i + 1];
    if (!bParallelDir(dDirXZ(s, e), axis, 0.005)) continue;
    const bool bSameWay = (e.x >= s.x) == bForward;
    if ((bSameWay && a.z < s.z) || (!bSameWay && a.z < e.z)) {
      a = s;
      b = e;
    }
  }
  // Callers can rely on a being the left end, whichever way the outline runs.
  if (b.x < a.x) std::swap(a, b);
}

bool CRChord::bGetTopAt(double x, double& z) const {
  const auto& p = m_polyShape.Points();
  bool bAny = false;
  for (size_t i = 0; i < p.size(); ++i) {
    const CGPoint& a = p[i];
    const CGPoint& b = p[(i + 1) % p.size()];
    // Only edges wholly to one side of x are skipped, so an edge that merely touches x with an end
    // still counts.
    if ((a.x < x && b.x < x) || (a.x > x && b.x > x)) continue;
    // An upright edge has no single height at x and would divide by zero, so its upper end is
    // used. Otherwise the height is interpolated: from (0, 0) to (100, 50), x = 40 gives 20.
    const double h = std::fabs(b.x - a.x) < 1e-12 ? std::max(a.z, b.z) : a.z + (b.z - a.z) * (x - a.x) / (b.x - a.x);
    z = bAny ? std::max(z, h) : h;
    bAny = true;
  }
  return bAny;
}

double CRChord::dGetLongestEdgeDir(const CRChordPolygon& poly) {
  const auto& p = poly.Points();
  if (p.size() < 2) return 0.0;
  size_t iBest = 0;
  double dBest = -1;
  for (size_t i = 0; i < p.size(); ++i) {
    const CGPoint& a = p[i];
    const CGPoint& b = p[(i + 1) % p.size()];
    const double len = std::hypot(b.x - a.x, b.z - a.z);
    // Only a strictly longer edge replaces the best one. Of two equal long sides the earlier wins,
    // so the result may differ by 180 degrees with the order of the points.
    if (len > dBest) dBest = len, iBest = i;
  }
  return dDirXZ(p[iBest], p[(iBest + 1) % p.size()]);
}

bool CRChord::bGetAxisAngle(double& dAngle) const {
  if (m_polyShape.nGetCount() == 0) return false;
  dAngle = dGetLongestEdgeDir(m_polyShape);
  return true;
}

namespace {

// The plane of a member as a plan: x stays, z becomes y.
CGPoint pntXZ(const CGPoint& p) { return CGPoint(p.x, p.z, 0); }
// Undoes pntXZ except for the original y, which comes back as 0.
CGPoint pntFromXZ(const CGPoint& p) { return CGPoint(p.x, 0, p.y); }
CGPoint pntMovedXY(const CGPoint& p, double d, double dAngle) {
  const double a = dAngle * M_PI / 180.0;
  return CGPoint(p.x + d * std::cos(a), p.y + d * std::sin(a), p.z);
}

}  // namespace

// Takes the longest edge as one side of the member, finds the parallel edge farthest from it, and
// lays the centre line halfway between. FA and FP are the feet of A and P on that line, and the
// width is the distance between the two edges. Sides at z = 0 and z = 100 give a width of 100 and
// a centre line at z = 50. The results are written only on success.
bool CRChord::bGetCentreLine(const CGPoint& A, const CGPoint& P, CGPoint& FA, CGPoint& FP, double& dWidth) const {
  const auto& p = m_polyShape.Points();
  if (p.size() < 2) return false;
  size_t iLong = 0;
  double dLong = -1;
  for (size_t i = 0; i < p.size(); ++i) {
    const double len = std::hypot(p[(i + 1) % p.size()].x - p[i].x, p[(i + 1) % p.size()].z - p[i].z);
    if (len > dLong) dLong = len, iLong = i;
  }
  if (dLong < 0.0001) return false;
  CGPoint e0 = pntXZ(p[iLong]);
  CGPoint e1 = pntXZ(p[(iLong + 1) % p.size()]);
  const CGPoint a = pntXZ(A);
  const CGPoint q = pntXZ(P);
  // The member must lie across the middle of the two points.
  const CGPoint m = a.vGetMid(q);
  const double dAcross = dGetDirection(a, q) + 90;
  // A probe of 100 to each side of the midpoint, at right angles to A-P. The signs below tell on
  // which side of the longest edge's line its two ends lie; equal signs mean that line does not
  // pass between them.
  const CGPoint s0 = pntMovedXY(m, 100, dAcross);
  const CGPoint s1 = pntMovedXY(m, -100, dAcross);
  const double dSide0 = (e1.x - e0.x) * (s0.y - e0.y) - (e1.y - e0.y) * (s0.x - e0.x);
  const double dSide1 = (e1.x - e0.x) * (s1.y - e0.y) - (e1.y - e0.y) * (s1.x - e0.x);
  if ((dSide0 > 0 && dSide1 > 0) || (dSide0 < 0 && dSide1 < 0) || (dSide0 == 0 && dSide1 == 0)) return false;
  // Orients the edge from A's end towards P's end, which fixes the direction of the axis.
  if (e0.dDist2D(q) < e0.dDist2D(a)) std::swap(e0, e1);
  const double dAxis = dGetDirection(e0, e1);
  // The negative start tells "no parallel edge found" from a distance of 0.
  double w = -1;
  CGPoint far;
  for (size_t i = 0; i < p.size(); ++i) {
    if (i == iLong) continue;
    const CGPoint b0 = pntXZ(p[i]);
    const CGPoint b1 = pntXZ(p[(i + 1) % p.size()]);
    if (b0.dDist2D(b1) < 0.0001 || !bParallel(dGetDirection(b0, b1), dAxis, 0.005)) continue;
    const double d = dDistToLine(e0, e1, b0);
    if (d > w) w = d, far = b0;
  }
  if (w < 0) return false;
  // The centre line must move into the member, towards the far edge, whichever way the outline is
  // wound.
  const double dOffset = bIsOnPositiveSide(e0, dAxis, far) ? dAxis + 90 : dAxis - 90;
  const CGPoint c0 = pntMovedXY(e0, w / 2, dOffset);
  const CGPoint c1 = pntMovedXY(e1, w / 2, dOffset);
  CGPoint fa;
  CGPoint fp;
  bPerpFoot(c0, c1, a, fa);
  bPerpFoot(c0, c1, q, fp);
  FA = pntFromXZ(fa);
  FP = pntFromXZ(fp);
  dWidth = w;
  return true;
}

// Side 1 hides types 1 to 3 and side 2 hides types 4 and 15; any other side value shows both
// groups. Types outside these groups are not shown at all.
bool bShowChordType(int nType, int nSide) {
  if (nType >= 1 && nType <= 3) return nSide != 1;
  if (nType == 4 || nType == 15) return nSide != 2;
  return false;
}

// ---------------------------------------------------------------- trimming after reading

namespace {

// Cuts the outline at the station x = X: the points on the outer side move
// onto the station along an edge to a point inside, or go when both their
// neighbours lie outside too.
void vCutAtStation(CRChordPolygon& poly, double X, bool bOutsideBelow) {
  // A point exactly on the station counts as outside, so a point already moved there is not taken
  // for an inside neighbour later in the loop.
  const auto bOutside = [&](const CGPoint& p) { return bOutsideBelow ? p.x <= X : p.x >= X; };
  for (int i = poly.nGetCount() - 1; i >= 0; --i) {
    const int n = poly.nGetCount();
    if (i >= n) continue;
    const CGPoint p = poly.pntGetAt(i);
    if (!bOutside(p)) continue;
    // The next point is preferred and the previous one is the fallback. Cutting the rectangle (0,
    // 0), (0, 10), (100, 10), (100, 0) above X = 60 moves the last point to (60, 0) along its edge
    // to the first; the third then finds its next neighbour outside and uses the second, giving
    // (60, 10).
    CGPoint q = poly.pntGetAt((i + 1) % n);
    if (bOutside(q)) q = poly.pntGetAt((i + n - 1) % n);
    if (bOutside(q)) {
      poly.vRemovePnt(i);
      continue;
    }
    const double z = std::fabs(q.x - p.x) > 1e-9 ? p.z + (q.z - p.z) * (X - p.x) / (q.x - p.x) : p.z;
    poly.vRemovePnt(i);
    poly.vInsertPnt(i, CGPoint(X, p.y, z));
  }
}

// The opening trims a member of this type: type 7 only with an opening over
// both sides, the first side's types with an opening over side A, the second
// side's with one over side B.
bool bOpeningTrimsType(const CROpening& o, const CRChord& c) {
  if (c.m_nType == 7) return o.nGetSide() == 2;
  if (c.bIsFirstSideType()) return o.bUsesSideA();
  if (c.bIsSecondSideType()) return o.bUsesSideB();
  return false;
}

}  // namespace

void CRChord::vTrim(const CRTruss& truss, const CObArray* pOpenings) {
  const CRTrussKind kind = truss.GetKind();
  if (pOpenings && !kind.bIs1to9Not4()) {
    const CGLine line = truss.lnGetLine();
    for (CObject* p : *pOpenings) {
      const auto* o = dynamic_cast<const CROpening*>(p);
      if (!o || o->nGetMethod() != 2 || !bOpeningTrimsType(*o, *this)) continue;
      double a = 0;
      double b = 0;
      if (!o->bGetCutRange(line, a, b)) continue;
      // Leaves the part below a in m_polyShape and returns the part above b. If only one part
      // exists it stays in m_polyShape and the result is null, so the outline has been cut even
      // when the loop goes on to the next opening.
      std::unique_ptr<CRChordPolygon> pBeyond = m_polyShape.pSplitAtRange(a, b);
      if (!pBeyond) continue;
      m_polyShape.vSubtractCutOuts(m_aCutOuts);
      pBeyond->vSubtractCutOuts(m_aCutOuts);
      m_aPieces.push_back(std::move(pBeyond));
    }
  }
  if (m_nType != 1 && m_nType != 2) return;
  // Ends carried on to a girder end where the girder takes them.
  if (kind.bIs0Sub01238() && truss.bExtendsEnds() && truss.pGetLoads()) {
    const CGPoint o = truss.pntGetKbwOrigin(1, -1);
    const double dDir = truss.dGetAngle() * dPI / 180.0;
    for (int i = 0; i < 2; ++i) {
      if (!truss.pGetLoads()->m_bEndSupported[i]) continue;
      const CGPoint& e = truss.pGetLoads()->m_pntEndSupport[i];
      // Projects the support point onto the truss direction, giving its station from the origin.
      // With direction 0, origin (100, 0) and support (350, 20), X is 250 and the sideways 20
      // drops out.
      const double X = (e.x - o.x) * std::cos(dDir) + (e.y - o.y) * std::sin(dDir);
      vCutAtStation(m_polyShape, X, i == 0);
    }
  }
  // A member of the first side stops short of the neighbouring truss, one of
  // the second side starts beyond it.
  double X = 0;
  // With X = 500, type 1 is cut off above 499 and type 2 below 501. The last argument names the
  // side to drop.
  if (truss.bGetSideDistance(pDocOf(truss), m_nType == 1 ? 1 : 0, X))
    vCutAtStation(m_polyShape, m_nType == 1 ? X - 1 : X + 1, m_nType != 1);
}

// The cut-outs are subtracted from the design outline, the shape and the split-off pieces alike,
// so these stay consistent. An outline for which the subtraction fails or leaves fewer than three
// points keeps its form.
void CRChord::vApplyCutOuts() {
  if (m_aCutOuts.empty()) return;
  m_polyDesign.vSubtractCutOuts(m_aCutOuts);
  m_polyShape.vSubtractCutOuts(m_aCutOuts);
  for (auto& p : m_aPieces)
    if (p) p->vSubtractCutOuts(m_aCutOuts);
}
