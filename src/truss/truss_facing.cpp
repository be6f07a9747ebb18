// How far a jack or a hip reaches before it meets the truss it faces, how
// far its neighbour stands, and which truss a hip runs to. The layout of hip
// ends, the placement edges and the design exchange ask these of one truss.
#include <algorithm>
#include <cmath>
#include <vector>

#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "model/common_settings.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_services.h"

namespace {

constexpr int kHipTypeCode = 161;

CGPoint pntFacingMoved(const CGPoint& p, double dDist, double dAngle) {
  CGPoint out;
  vPolarPnt(p, dDist, dAngle, out);
  return out;
}

// Sub type 2 counts under two main types here. The search in pGetSideNeighbour is narrower, as it
// insists on the common main type before it asks for the kind.
bool bIsHip(const CRTruss& t) {
  return (t.m_nMainType == kMainTypeCommon || t.m_nMainType == kMainTypeInfill) && t.m_nSubType == 2;
}
bool bIsJack(const CRTruss& t) { return CRTrussKind(&t).bIs0Sub3or8(); }
bool bIsMain0Hip(const CRTruss& t) { return CRTrussKind(&t).bIs0Sub2(); }

// The plan corners: P0 end 0 on face 0, P1 end 0 on face 2, P2 end 1 on face 2, P3 end 1 on face 0.
void vCorners(const CRTruss& t, CGPoint c[4]) {
  // Ply -1 asks for the width of the whole truss, not of one ply. Callers rely on this order: c[0]
  // to c[3] is one long side and c[1] to c[2] the other, both running from end 0 to end 1.
  c[0] = t.pntGetSideEnd(-1, 0, 0);
  c[1] = t.pntGetSideEnd(-1, 0, 2);
  c[2] = t.pntGetSideEnd(-1, 1, 2);
  c[3] = t.pntGetSideEnd(-1, 1, 0);
}

// The truss's outer line: from the design exchange, else its reference line
// carried to the outermost outline points at both ends.
CGLine lnOuterLine(const CRTruss& t) {
  CGLine outer;
  if (t.bGetOuterLine(outer)) return outer;
  CGPoint pnts[6];
  const int n = t.nGetOutlinePoints(pnts);
  const double theta = t.dGetAngle();
  CGPoint ends[2];
  for (int e = 0; e < 2; ++e) {
    const CGPoint q = t.m_pntEnd[e];
    // The end itself is the fallback, so a truss without outline points gets its plain reference
    // line.
    ends[e] = q;
    if (n == 0) continue;
    int nKept = 0;
    double dKept = 0;
    for (int i = 0; i < n; ++i) {
      CGPoint r;
      // Turning by -theta lays the truss along x, so r.x alone tells how far out a point lies. End
      // 1 keeps the largest r.x and end 0 the smallest.
      vRotateAbout(q, pnts[i], -theta, r);
      if (i == 0 || (e == 1 ? r.x > dKept : r.x < dKept)) {
        nKept = i;
        dKept = r.x;
      }
    }
    // The kept outline point is carried square onto the reference line. The outer line therefore
    // stays on that line and only its length changes.
    bIntersectDir(q, theta, pnts[nKept], theta + 90, ends[e]);
  }
  return CGLine(ends[0], ends[1]);
}

// The segments whose crossings count as crossing a truss: its faces and its outer line.
bool bCrossesAny(const CGLine& segment, const CRTruss& t, CGPoint& out) {
  // The outer line goes first, so when a segment also crosses a face, the point handed back is the
  // one on the outer line. pGetHipTarget measures its distance to this point.
  if (segment.bCrossing(lnOuterLine(t), out)) return true;
  CGPoint c[4];
  vCorners(t, c);
  return segment.bCrossing(CGLine(c[0], c[3]), out) || segment.bCrossing(CGLine(c[1], c[2]), out);
}

// The hips of the document other than this truss whose axis crosses this truss's axis.
std::vector<const CRTruss*> CrossingHips(const CRTruss& self, CVogDoc& doc) {
  std::vector<const CRTruss*> out;
  const CRTrussAr* pTrusses = doc.pGetTrussAr();
  if (!pTrusses) return out;
  // Both lines are the trusses' own axes, without width. The result keeps the order of the
  // document's list, which settles ties in later searches.
  const CGLine axis = self.lnGetLine();
  for (CObject* p : *pTrusses) {
    const auto* t = static_cast<const CRTruss*>(p);
    CGPoint x;
    if (t != &self && bIsHip(*t) && axis.bCrossing(t->lnGetLine(), x)) out.push_back(t);
  }
  return out;
}

// The points where this truss's two long sides meet the other truss's faces:
// for each side the crossing nearer the side's start.
void vSideCrossings(const CRTruss& self, const CRTruss& other, CGPoint& s, CGPoint& p) {
  CGPoint c[4];
  vCorners(self, c);
  s = other.pntGetFaceCrossing(c[0], c[3], c[0]);
  p = other.pntGetFaceCrossing(c[1], c[2], c[1]);
}

}  // namespace

// ---------------------------------------------------------------- faces and span

CGPoint CRTruss::pntGetFaceCrossing(const CGPoint& a, const CGPoint& b, const CGPoint& ref) const {
  // The point b only gives a direction, and the faces are taken by direction too, so the result
  // may lie beyond the ends of this truss. With crossings 1000 and 1050 away from ref, the one at
  // 1000 is returned. On a tie face 0 wins, and with no crossing the start point a comes back.
  CGPoint c[4];
  vCorners(*this, c);
  const double phi = dGetDirection(a, b);
  const double theta = dGetAngle();
  CGPoint x0;
  CGPoint x1;
  const bool b0 = bIntersectDir(a, phi, c[0], theta, x0);
  const bool b1 = bIntersectDir(a, phi, c[1], theta, x1);
  if (!b0 && !b1) return a;
  if (!b1) return x0;
  if (!b0) return x1;
  return x0.dDist2D(ref) <= x1.dDist2D(ref) ? x0 : x1;
}

// A skewed truss meets the two long sides at different distances, so each side is measured on its
// own. With meetings at 2400 and 2435, bMin gives 2400 and otherwise 2435 is returned. nEnd only
// chooses which face of the other truss counts; the measuring starts at end 0 in both cases.
double CRTruss::dGetFlankDistance(const CRTruss& other, bool bMin, int nEnd) const {
  CGPoint c[4];
  vCorners(*this, c);
  const CGPoint s1 = other.pntGetFaceCrossing(c[0], c[3], nEnd ? c[3] : c[0]);
  const CGPoint s2 = other.pntGetFaceCrossing(c[1], c[2], nEnd ? c[2] : c[1]);
  const double d1 = dProjectOnDir(m_pntEnd[0], dGetAngle(), s1);
  const double d2 = dProjectOnDir(m_pntEnd[0], dGetAngle(), s2);
  return bMin ? std::min(d1, d2) : std::max(d1, d2);
}

void CRTruss::vGetSpanLine(CGPoint& a, CGPoint& b) const {
  // The span line the design exchange finds over the supports waits for the
  // exchange; until then the centre line between the ends as they reach their links.
  a = pntGetCentreEndLinked(0);
  b = pntGetCentreEndLinked(1);
}

double CRTruss::dGetSpanDistance(const CGPoint& p) const {
  CGPoint a;
  CGPoint b;
  vGetSpanLine(a, b);
  // The line is carried on past b by its own length. With ends at 0 and 5000 it runs to 10000, so
  // a point whose foot lies beyond end 1 can still be measured.
  const CGPoint far(b.x + (b.x - a.x), b.y + (b.y - a.y), b.z);
  CGPoint foot;
  // A point without a foot on the lengthened line gives 0, the same value as a point level with
  // the start.
  if (!CGLine(a, far).bProject(p, foot)) return 0;
  return a.dDist2D(foot);
}

short CRTruss::nGetHipEndMode(CVogDoc* pDoc) const {
  // Without a document the mode is 0. A setting of 3 becomes 2 for a hip, so the
  // enclosing-rectangle case in dGetFacingDistance is reached only by trusses that bIsHip rejects.
  const short n = pDoc ? pDoc->nGetCommonShort(kCommonShortHipSetting31) : 0;
  return n == 3 && bIsHip(*this) ? 2 : n;
}

bool CRTruss::bSameHipTarget(const CRTruss& a, const CRTruss& b) {
  // The test for a link comes before the comparison, because two trusses with nothing at end 1
  // would otherwise count as having the same target.
  return a.m_nTypeCode == kHipTypeCode && b.m_nTypeCode == kHipTypeCode && a.m_pLink[1] && a.m_pLink[1] == b.m_pLink[1];
}

bool CRTruss::bCrossesTruss(const CGLine& segment, const CRTruss& t, CGPoint& out) {
  return bCrossesAny(segment, t, out);
}

bool CRTruss::bDifferentTypeCodes(const CRTruss& other) const {
  // A code of 0 on either side never counts as a difference: 0 against 161 gives false, 161
  // against 162 gives true.
  return m_nTypeCode != 0 && other.m_nTypeCode != 0 && m_nTypeCode != other.m_nTypeCode;
}

bool CRTruss::bEndOnHip() const {
  // A link can point to objects other than trusses, so the cast is a checked one. It gives null
  // for those and for an empty link, and the test below then fails.
  const auto* t = dynamic_cast<const CRTruss*>(m_pLink[1]);
  return m_nLinkUsed[1] == 1 && m_nLinkType[1] >= 1 && m_nLinkType[1] <= 99 && t && bIsHip(*t);
}

bool CRTruss::bSlopeAtDistance(const CGPointArray& line, double dDist) {
  // The points are read in pairs, each pair one segment with the distance along the truss in x and
  // the height in z. A last point without a partner is left out.
  for (int i = 0; i + 1 < line.GetSize(); i += 2) {
    const CGPoint& p = line[i];
    const CGPoint& q = line[i + 1];
    // Only the second point of a pair is compared, with a play of 10. For a distance of 3005, a
    // segment from (0, 0) to (3000, 3000) matches and has a slope of 45 degrees, so the answer is
    // true.
    if (std::fabs(q.x - dDist) > 10) continue;
    const double dRun = std::fabs(q.x - p.x);
    const double dSlope = dRadToDeg(std::atan2(std::fabs(q.z - p.z), dRun));
    // Flat and vertical segments are ruled out, as neither is a sloping piece that ends at the
    // hip.
    if (dSlope > 0.01 && dSlope < 89.99) return true;
  }
  return false;
}

// ---------------------------------------------------------------- facing distance

const CRTruss* CRTruss::pPickFacingHip(const std::vector<const CRTruss*>& hips, const CGPointArray& line) const {
  if (hips.empty()) return nullptr;
  // A single candidate is taken as it is, without looking at its type code or the load line.
  if (hips.size() == 1) return hips.front();
  // The hip that end 1 is linked to goes before any measuring. Only when none of the candidates is
  // that hip does the load line decide.
  for (const CRTruss* h : hips)
    if (h == m_pLink[1]) return h;
  const CGLine axis = lnGetLine();
  const CRTruss* pBest = nullptr;
  double dBest = -1;
  for (const CRTruss* h : hips) {
    if (bDifferentTypeCodes(*h)) continue;
    CGPoint x;
    if (!axis.bCrossing(h->lnGetLine(), x)) continue;
    const double d = m_pntEnd[0].dDist2D(x);
    // Of the hips at which a sloping segment ends, the farthest from end 0 wins, and the first one
    // on a tie. If none fits, the result is null even though hips were offered, and
    // dGetFacingDistance then uses the overall length.
    if (d > dBest && bSlopeAtDistance(line, d)) {
      pBest = h;
      dBest = d;
    }
  }
  return pBest;
}

double CRTruss::dGetHipExtent(CVogDoc* pDoc) const {
  // This return also covers a missing document, whose mode is 0. The code below may therefore
  // dereference pDoc.
  if (nGetHipEndMode(pDoc) != 1) return dGetOverallLength();
  CGPoint pnts[6];
  const int n = nGetOutlinePoints(pnts);
  const double theta = dGetAngle();
  const int k = nGetFirstLongSide(pnts, n, theta);
  double dMin = 0;
  double dMax = 0;
  bool bAny = false;
  // The first offer sets both limits, as 0 need not lie within the measured range.
  const auto vOffer = [&](const CGPoint& p) {
    const double d = dProjectOnDir(m_pntEnd[0], theta, p);
    dMin = bAny ? std::min(dMin, d) : d;
    dMax = bAny ? std::max(dMax, d) : d;
    bAny = true;
  };
  // Points 0 to k form the end 0 part of the outline, k being where the first long side starts.
  // The far limit has to come from the hip crossings below.
  for (int i = 0; i <= k && i < n; ++i) vOffer(pnts[i]);
  CGPoint c[4];
  vCorners(*this, c);
  // Both long sides are tried against both faces of each hip. With outline points at -40 and 0 and
  // crossings at 2960 and 3010, the limits are -40 and 3010 and the extent is 3050.
  for (const CRTruss* h : CrossingHips(*this, *pDoc)) {
    CGPoint hc[4];
    vCorners(*h, hc);
    for (const CGLine& side : {CGLine(c[0], c[3]), CGLine(c[1], c[2])})
      for (const CGLine& face : {CGLine(hc[0], hc[3]), CGLine(hc[1], hc[2])}) {
        CGPoint x;
        if (side.bCrossing(face, x)) vOffer(x);
      }
  }
  // A range of 1 or less means that no real far limit was found, for instance when no hip crosses,
  // so the overall length stands in.
  return bAny && dMax - dMin > 1 ? dMax - dMin : dGetOverallLength();
}

double CRTruss::dGetFacingDistance() const {
  CVogDoc* pDoc = pDocOf(*this);
  if (!pDoc) return 0;
  const int nIndex = nGetTypeIndex(pDoc);
  if (!bIsJack(*this) && nIndex != 2) return 0;
  // Type index 2 is answered before the load line is asked for. From here on the truss is a jack.
  if (nIndex == 2) return dGetOverallLength();
  // Without the support service the line stays empty, and the choice falls to the two returns at
  // the end of the method.
  CGPointArray line;
  if (CRTrussSupportServices* pSupports = TRService<CRTrussSupportServices>::Get())
    pSupports->vGetLoadLine(*pDoc, *this, line, 0);
  vCleanLoadLine(line);
  if (line.GetSize() > 2) {
    const auto* pEnd1 = dynamic_cast<const CRTruss*>(m_pLink[1]);
    // Exactly two segments and an end 1 resting on a truss of kind (0, 0): the segment that starts
    // at end 0 and changes height by more than 1 gives its run. For (0, 0) to (1800, 900) followed
    // by a flat piece, the result is 1800. If no segment fits, the search for a hip goes on.
    if (pEnd1 && m_nLinkType[1] < 100 && CRTrussKind(pEnd1).bIs0Sub0() && line.GetSize() == 4) {
      for (int i = 0; i < 4; i += 2)
        if (std::fabs(line[i].x) <= 0.1 && std::fabs(line[i + 1].z - line[i].z) > 1)
          return std::fabs(line[i + 1].x - line[i].x);
    }
    const CRTruss* pHip = pPickFacingHip(CrossingHips(*this, *pDoc), line);
    if (!pHip) return dGetOverallLength();
    // Mode 1 takes the nearer of the two side crossings and modes 0 and 2 the farther one. Mode 3
    // takes the middle between the crossings of the enclosing rectangle's sides.
    switch (nGetHipEndMode(pDoc)) {
      case 1:
        return dGetFlankDistance(*pHip, true, 0);
      case 3: {
        CGPoint r[4];
        vGetEnclosingRect(r);
        const CGPoint s1 = pHip->pntGetFaceCrossing(r[0], r[3], r[0]);
        const CGPoint s2 = pHip->pntGetFaceCrossing(r[1], r[2], r[1]);
        CGPoint outline[6];
        const int n = nGetOutlinePoints(outline);
        // Mode 3 measures from the first outline point, which may lie before or behind the
        // reference end. The end serves only when there is no outline.
        const CGPoint first = n > 0 ? outline[0] : m_pntEnd[0];
        return dProjectOnDir(first, dGetAngle(), s1.vGetMid(s2));
      }
      default:
        return dGetFlankDistance(*pHip, false, 0);
    }
  }
  if (bEndOnHip()) return dGetOverallLength();
  return dGetHipExtent(pDoc);
}

// ---------------------------------------------------------------- spacing

const CRTruss* CRTruss::pGetNearestCrossing(CVogDoc* pDoc, int nTypeIndex) const {
  const CRTrussAr* pTrusses = pDoc ? pDoc->pGetTrussAr() : nullptr;
  if (!pTrusses) return nullptr;
  const CGLine axis = lnGetLine();
  const CRTruss* pBest = nullptr;
  double dBest = 0;
  for (CObject* p : *pTrusses) {
    const auto* t = static_cast<const CRTruss*>(p);
    if (t == this || t->nGetTypeIndex(pDoc) != nTypeIndex) continue;
    CGPoint x;
    if (!axis.bCrossing(t->lnGetLine(), x)) continue;
    const double d = m_pntEnd[0].dDist2D(x);
    // Testing pBest first lets the first crossing in at any distance, so dBest needs no special
    // start value. At equal distance the truss earlier in the list stays.
    if (!pBest || d < dBest) {
      pBest = t;
      dBest = d;
    }
  }
  return pBest;
}

double CRTruss::dGetSpacingTo(CVogDoc* pDoc, const CRTruss& n) const {
  // pDoc must be set here, unlike in the searches that accept null; dGetSpacing checks it before
  // calling. The setting read is not the one behind nGetHipEndMode, so spacing and facing distance
  // can follow different rules.
  switch (pDoc->nGetCommonShort(kCommonShortFacingSwitch39)) {
    case 1:
      return dGetFlankDistance(n, true, 0);
    case 3: {
      CGPoint r[4];
      vGetEnclosingRect(r);
      const CGPoint s1 = n.pntGetFaceCrossing(r[0], r[3], r[0]);
      const CGPoint s2 = n.pntGetFaceCrossing(r[1], r[2], r[1]);
      CGPoint a;
      CGPoint b;
      vGetSpanLine(a, b);
      // The distance runs straight from the start of the span line to the middle point. It is not
      // projected on the truss direction, as mode 3 of dGetFacingDistance does.
      return a.dDist2D(s1.vGetMid(s2));
    }
    default:
      return dGetFlankDistance(n, false, 0);
  }
}

const CRTruss* CRTruss::pGetSideNeighbour(CVogDoc* pDoc, const CRTruss& target) const {
  const CRTrussAr* pTrusses = pDoc ? pDoc->pGetTrussAr() : nullptr;
  if (!pTrusses) return nullptr;
  CGPoint f;
  CGPoint r;
  vSideCrossings(*this, target, f, r);
  // This segment is the footprint of the truss on the target. A neighbour counts when at least one
  // of its own side crossings lies within 0.05 of it.
  const CGLine fr(f, r);
  const CRTruss* pBest = nullptr;
  double dBest = 0;
  for (CObject* p : *pTrusses) {
    const auto* t = static_cast<const CRTruss*>(p);
    if (t == this || t == &target || t->m_nMainType != kMainTypeCommon || !(bIsJack(*t) || bIsMain0Hip(*t))) continue;
    CGPoint s;
    CGPoint q;
    vSideCrossings(*t, target, s, q);
    const bool bS = fr.dDistToSeg(s) <= 0.05;
    const bool bQ = fr.dDistToSeg(q) <= 0.05;
    if (!bS && !bQ) continue;
    // When only one crossing touches the footprint, it must not be farther from this end 0 than
    // the one that misses. When both touch, the truss is accepted without this test.
    if (bS != bQ) {
      const CGPoint& on = bS ? s : q;
      const CGPoint& off = bS ? q : s;
      if (on.dDist2D(m_pntEnd[0]) > off.dDist2D(m_pntEnd[0])) continue;
    }
    // Among the accepted trusses the distance between the two ends 0 decides, not the gap along
    // the target.
    const double d = m_pntEnd[0].dDist2D(t->m_pntEnd[0]);
    if (!pBest || d < dBest) {
      pBest = t;
      dBest = d;
    }
  }
  return pBest;
}

const CRTruss* CRTruss::pGetOverlapNeighbour(const CRTruss& crossing) const {
  CGPoint a;
  CGPoint b;
  vSideCrossings(*this, crossing, a, b);
  const CGLine own(a, b);
  // Only trusses that rest on the crossing one are looked at, and the first match is returned
  // without comparing distances. The order of the linked list can therefore decide the result.
  for (CObject* p : crossing.m_aLinkedBy) {
    const auto* t = dynamic_cast<const CRTruss*>(p);
    if (!t || t == this || t == &crossing) continue;
    CGPoint s;
    CGPoint q;
    vSideCrossings(*t, crossing, s, q);
    const bool bS = own.dDistToSeg(s) <= 0.05;
    const bool bQ = own.dDistToSeg(q) <= 0.05;
    // Exactly one side crossing has to touch. A truss lying wholly within the footprint is passed
    // over here, while pGetSideNeighbour accepts it.
    if (bS == bQ) continue;
    const CGPoint& on = bS ? s : q;
    const CGPoint& off = bS ? q : s;
    if (on.dDist2D(m_pntEnd[0]) <= off.dDist2D(m_pntEnd[0])) return t;
  }
  return nullptr;
}

double CRTruss::dGetSpacing() const {
  CVogDoc* pDoc = pDocOf(*this);
  if (!pDoc || m_nMainType != kMainTypeCommon) return 0;
  if (bIsJack(*this)) {
    const CRTruss* n = pGetNearestNeighbour(pDoc);
    // A jack without a direct neighbour falls back to the nearest crossing truss of type index 2,
    // and after that to its own length.
    if (!n) n = pGetNearestCrossing(pDoc, 2);
    if (!n) return dGetOverallLength();
    if (bSameHipTarget(*this, *n)) return dGetFacingDistance();
    return dGetSpacingTo(pDoc, *n);
  }
  if (m_nSubType != 2) return 0;
  if (const CRTruss* pTarget = pGetHipTarget()) {
    const CRTruss* n = pGetSideNeighbour(pDoc, *pTarget);
    // Two trusses that end on the same target do not limit each other, so the distance to the
    // faced truss is used. The case without a neighbour follows and measures to the target itself.
    if (n && bSameHipTarget(*this, *n)) return dGetFacingDistance();
    if (!n) return dGetSpacingTo(pDoc, *pTarget);
    double d1 = 0;
    double d2 = 0;
    if (pDoc->nGetCommonShort(kCommonShortFacingSwitch40) == 1) {
      d1 = dGetFlankDistance(*pTarget, true, 0);
      d2 = dGetFlankDistance(*n, true, 0);
    } else {
      CGPoint nc[4];
      vCorners(*n, nc);
      // Here both distances come from the neighbour's two sides where they meet the target,
      // measured along the span line. The branch above measures the truss's own sides against the
      // target and against the neighbour.
      d1 = dGetSpanDistance(pTarget->pntGetFaceCrossing(nc[0], nc[3], nc[0]));
      d2 = dGetSpanDistance(pTarget->pntGetFaceCrossing(nc[1], nc[2], nc[1]));
    }
    return std::min(d1, d2);
  }
  const CRTruss* c = pGetNearestCrossing(pDoc, 0);
  if (!c) return dGetOverallLength();
  const CRTruss* n = pGetOverlapNeighbour(*c);
  if (!n) return dGetSpacingTo(pDoc, *c);
  // A neighbour was found, yet only setting 1 measures to it. Any other value gives the overall
  // length.
  if (pDoc->nGetCommonShort(kCommonShortFacingSwitch40) != 1) return dGetOverallLength();
  return std::min(dGetFlankDistance(*c, true, 0), dGetFlankDistance(*n, true, 0));
}

// ---------------------------------------------------------------- hip targets and faced trusses

const CRTruss* CRTruss::pGetHipTarget() const {
  CVogDoc* pDoc = pDocOf(*this);
  const CRTrussAr* pTrusses = pDoc ? pDoc->pGetTrussAr() : nullptr;
  if (!pTrusses) return nullptr;
  const CGLine axis = lnGetLine();
  CGPoint l0;
  CGPoint l1;
  // The span is worked out once before the loop, as it depends on this truss alone. If it is not
  // available, l0 and l1 are not used.
  const bool bSpan = bGetLoadLineSpan(l0, l1);
  const CRTruss* pBest = nullptr;
  double dBest = 0;
  for (CObject* p : *pTrusses) {
    const auto* t = static_cast<const CRTruss*>(p);
    if (t == this || t->m_nMainType != kMainTypeCommon) continue;
    const short s = t->m_nSubType;
    if ((s == 0 || s == 7) && t != m_pLink[1]) continue;
    CGPoint x;
    if (s == 0 || s == 1 || s == 5 || s == 7) {
      if (!bCrossesAny(axis, *t, x) || t == m_pLink[0] || t == m_pLink[1]) continue;
    } else if (s == 3 || s == 8) {
      // For sub types 3 and 8 the crossing is sought along the load-line span. Without one the
      // axis serves, but only if end 1 lies within 0.05 of the candidate's line; otherwise the
      // candidate is dropped.
      CGLine seg;
      if (bSpan)
        seg = CGLine(l0, l1);
      else if (t->lnGetLine().dDistToLine(m_pntEnd[1]) <= 0.05)
        seg = axis;
      else
        continue;
      if (!seg.bCrossing(t->lnGetLine(), x)) continue;
    } else {
      continue;
    }
    const double d = m_pntEnd[0].dDist2D(x);
    // A crossing less than 100 from end 0 belongs to a truss at the start of the hip and cannot be
    // what it runs to.
    if (d < 100) continue;
    // A later truss must be nearer by more than 0.1. After one at 2400, another at 2399.95 changes
    // nothing, so rounding does not swap the target.
    if (!pBest || d < dBest - 0.1) {
      pBest = t;
      dBest = d;
    }
  }
  return pBest;
}

const CRTruss* CRTruss::pGetFacedTruss(CVogDoc* pDoc) const {
  // The hip search finds the document through the truss itself, so pDoc matters only for the other
  // kinds.
  if (bIsHip(*this)) return pGetHipTarget();
  if (bIsJack(*this) || GetKind().bIs5Sub0()) {
    if (const CRTruss* n = pGetNearestNeighbour(pDoc)) return n;
    return pGetNearestCrossing(pDoc, 2);
  }
  return nullptr;
}

void CRTruss::vGetCrossingOfKind(CVogDoc* pDoc, short nMain, short nSub, std::vector<const CRTruss*>& out) const {
  const CRTrussAr* pTrusses = pDoc ? pDoc->pGetTrussAr() : nullptr;
  if (!pTrusses) return;
  // Outer lines are compared here, not axes, so trusses that meet only at their outermost points
  // are found as well. Matches are appended and out is not cleared.
  const CGLine own = lnOuterLine(*this);
  for (CObject* p : *pTrusses) {
    const auto* t = static_cast<const CRTruss*>(p);
    CGPoint x;
    if (t != this && t->m_nMainType == nMain && t->m_nSubType == nSub && own.bCrossing(lnOuterLine(*t), x))
      out.push_back(t);
  }
}

bool CRTruss::bIsFacedTruss(CVogDoc* pDoc) const {
  if (!(GetKind().bIs0Sub1or5())) return false;
  static constexpr short kKinds[][2] = {{0, 3}, {0, 8}, {5, 0}, {0, 2}, {5, 2}};
  std::vector<const CRTruss*> crossing;
  // The first kind with any crossing truss ends the search, even if none of its trusses faces this
  // one. With a (0, 3) truss crossing, a (0, 2) truss is no longer asked.
  for (const auto& k : kKinds) {
    vGetCrossingOfKind(pDoc, k[0], k[1], crossing);
    if (!crossing.empty()) break;
  }
  return std::any_of(crossing.begin(), crossing.end(),
                     [&](const CRTruss* t) { return t->pGetFacedTruss(pDoc) == this; });
}

// ---------------------------------------------------------------- load-line span

bool CRTruss::bGetLoadLineSpan(CGPoint& a, CGPoint& b) const {
  CVogDoc* pDoc = pDocOf(*this);
  CRTrussSupportServices* pSupports = TRService<CRTrussSupportServices>::Get();
  if (!pDoc || !pSupports) return false;
  CGPointArray line;
  pSupports->vGetLoadLine(*pDoc, *this, line, 2);
  if (line.GetSize() <= 2) return false;
  std::vector<CGPoint> pnts;
  for (int i = 0; i < line.GetSize(); ++i) pnts.push_back(line[i]);
  // The points are ordered by their distance from the load line's origin in the x-z plane, so the
  // nearest and the farthest mark the span. Points at equal distance keep their order.
  std::stable_sort(pnts.begin(), pnts.end(),
                   [](const CGPoint& p, const CGPoint& q) { return std::hypot(p.x, p.z) < std::hypot(q.x, q.z); });
  CGPoint s;
  CGPoint e;
  vGetSpanLine(s, e);
  // The x of a load-line point is used as a distance along the truss, and both points are set off
  // from the start of the span line. With x running from 0 to 3000, a lies at that start and b
  // 3000 further on.
  a = pntFacingMoved(s, pnts.front().x, dGetAngle());
  b = pntFacingMoved(s, pnts.back().x, dGetAngle());
  return true;
}
