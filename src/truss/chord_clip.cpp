// Cutting a member's outline: at a straight line (the truss outline, an
// opening of the design program) and at a range of x (a document opening),
// keeping the bevels of the edges that survive.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "geometry/plane.h"
#include "platform/service.h"
#include "truss/chord.h"
#include "truss/truss_services.h"

namespace {

struct CCrossing {
  CGPoint pnt;
  int nEdge = 0;
  std::unique_ptr<CRAvfInfo> pBevel;
};

std::unique_ptr<CRAvfInfo> BevelCopy(const CRAvfInfo* p) { return p ? std::make_unique<CRAvfInfo>(*p) : nullptr; }

}  // namespace

void CRChordPolygon::vClipPolygon(const CGPoint& p1, const CGPoint& p2, double dKeepAngle) {
  vChanged();
  const int n = nGetCount();
  if (n < 2) return;
  const CGPoint r = m_aPnts[0];
  std::vector<CCrossing> crossings;
  for (int i = 0; i < n; ++i) {
    const CGPoint& a = m_aPnts[static_cast<size_t>(i)];
    const CGPoint& b = m_aPnts[static_cast<size_t>((i + 1) % n)];
    CGPoint x;
    if (!bSegIntersect(a, b, p1, p2, x)) continue;
    // A line through a vertex crosses the two edges that meet there: the
    // vertex counts once.
    if (!crossings.empty()) {
      const int e = crossings.back().nEdge;
      if (x.bSame2D(m_aPnts[static_cast<size_t>(e)]) || x.bSame2D(m_aPnts[static_cast<size_t>((e + 1) % n)])) continue;
    }
    x.z = a.z;
    crossings.push_back(CCrossing{x, i, BevelCopy(pGetBevel(i))});
  }
  if (crossings.size() > 1 && crossings.back().pnt.bSame2D(crossings.front().pnt)) crossings.pop_back();
  // No crossing: nothing to cut; an odd count or more than two: a cut this
  // clip cannot make, the outline stays as it was.
  if (crossings.size() != 2) return;
  const CCrossing& x0 = crossings[0];
  const CCrossing& x1 = crossings[1];
  const int i0 = x0.nEdge;
  const int i1 = x1.nEdge;

  CRChordPolygon A;
  for (int i = 0; i <= i0; ++i) A.vAddPnt(m_aPnts[static_cast<size_t>(i)], pGetBevel(i));
  if (!A.m_aPnts.back().bSame2D(x0.pnt)) A.vAddPnt(x0.pnt);
  A.vAddPnt(x1.pnt, x1.pBevel.get());
  for (int i = i1 + 1; i < n; ++i) A.vAddPnt(m_aPnts[static_cast<size_t>(i)], pGetBevel(i));

  CRChordPolygon B;
  B.vAddPnt(x0.pnt, x0.pBevel.get());
  for (int i = i0 + 1; i <= i1; ++i) B.vAddPnt(m_aPnts[static_cast<size_t>(i)], pGetBevel(i));
  if (!B.m_aPnts.back().bSame2D(x1.pnt)) B.vAddPnt(x1.pnt);

  // The side of A: from the line to A's first point off it.
  const CGPoint* pOff = nullptr;
  for (const CGPoint& s : A.m_aPnts)
    if (!bPntOnSeg(p1, p2, s, 0.05)) {
      pOff = &s;
      break;
    }
  if (!pOff) return;
  CGPoint foot;
  bPerpFoot(p1, p2, *pOff, foot);
  const double d = std::fabs(dAngle180(dGetDirection(foot, *pOff)) - dAngle180(dKeepAngle));
  const bool bKeepA = d < 0.1 || std::fabs(d - 360) < 0.1;
  *this = bKeepA ? A : B;

  if (!m_aPnts.empty() && !m_aPnts.front().bSame2D(r)) {
    const int nLast = nGetCount() - 1;
    const CGPoint last = m_aPnts.back();
    auto pLastBevel = BevelCopy(pGetBevel(nLast));
    vRemovePnt(nLast);
    vInsertPnt(0, last);
    vSetBevel(0, std::move(pLastBevel));
  }
  // A point repeated where the cut meets a vertex leaves an edge of no
  // length: the point before keeps its place and takes the bevel of the edge
  // that goes on from the repeat, so the real edge keeps its own.
  for (int i = nGetCount() - 1; i > 0; --i)
    if (m_aPnts[static_cast<size_t>(i)].bSame2D(m_aPnts[static_cast<size_t>(i - 1)])) {
      vSetBevel(i - 1, BevelCopy(pGetBevel(i)));
      vRemovePnt(i);
    }
}

std::unique_ptr<CRChordPolygon> CRChordPolygon::pSplitAtRange(double a, double b) {
  const int n = nGetCount();
  CGPointArray low;
  CGPointArray high;
  for (int i = 0; i < n; ++i) {
    const CGPoint& p = m_aPnts[static_cast<size_t>(i)];
    const CGPoint& q = m_aPnts[static_cast<size_t>((i + 1) % n)];
    if (p.x <= a) low.Add(p);
    if (p.x >= b) high.Add(p);
    if (bBetween(p.x, q.x, a, 0.2)) low.Add(CGPoint(a, p.y, dYAtX(p.x, p.z, q.x, q.z, a)));
    if (bBetween(p.x, q.x, b, 0.2)) high.Add(CGPoint(b, p.y, dYAtX(p.x, p.z, q.x, q.z, b)));
  }
  vRemoveAll();
  if (low.GetSize() == 0) {
    vSetPoints(high);
    return nullptr;
  }
  vSetPoints(low);
  if (high.GetSize() == 0) return nullptr;
  auto pHigh = std::make_unique<CRChordPolygon>();
  pHigh->vSetPoints(high);
  return pHigh;
}

void CRChordPolygon::vSwapYZ() {
  vChanged();
  for (CGPoint& p : m_aPnts) std::swap(p.y, p.z);
}

void CRChord::vClipToOutline(const CGPointArray& segments) {
  if (segments.GetSize() < 2) return;
  // Sloping segments rising or falling to the left (90 to 180, 270 to 360)
  // offer their greater x, the others their smaller; the extreme one of each
  // kind is clipped at.
  const CGPoint* pMin = nullptr;
  const CGPoint* pMax = nullptr;
  double dMin = 0;
  double dMax = 0;
  for (int k = 0; k + 1 < segments.GetSize(); k += 2) {
    const CGPoint& p = segments[k];
    const CGPoint& q = segments[k + 1];
    if (std::fabs(q.z - p.z) <= 1) continue;
    const double a = dGetDirectionXY(p.x, p.z, q.x, q.z);
    const int nQuadrant = std::min(3, static_cast<int>(a / 90));
    if (nQuadrant == 1 || nQuadrant == 3) {
      const double x = std::max(p.x, q.x);
      if (!pMax || x > dMax) {
        pMax = &p;
        dMax = x;
      }
    } else {
      const double x = std::min(p.x, q.x);
      if (!pMin || x < dMin) {
        pMin = &p;
        dMin = x;
      }
    }
  }
  if (!pMin && !pMax) return;
  m_polyShape.vSwapYZ();
  for (const CGPoint* pSeg : {pMin, pMax}) {
    if (!pSeg) continue;
    CGPoint a(pSeg[0].x, pSeg[0].z, pSeg[0].y);
    CGPoint b(pSeg[1].x, pSeg[1].z, pSeg[1].y);
    const double d = dGetDirection(a, b);
    // Long enough to cross any member of the truss.
    const double c = std::cos(dDegToRad(d));
    const double s = std::sin(dDegToRad(d));
    a = CGPoint(a.x - 10000 * c, a.y - 10000 * s, a.z);
    b = CGPoint(b.x + 10000 * c, b.y + 10000 * s, b.z);
    m_polyShape.vClipPolygon(a, b, d - 90);
  }
  m_polyShape.vSwapYZ();
}

void CRChordPolygon::vSubtractCutOuts(const std::vector<std::unique_ptr<CGPointArray>>& cutOuts) {
  if (cutOuts.empty() || m_aPnts.size() < 3) return;
  CRTrussSolidServices* pSolids = TRService<CRTrussSolidServices>::Get();
  if (!pSolids) return;
  CGPointArray outline;
  for (const CGPoint& p : m_aPnts) outline.Add(p);
  std::vector<CGPointArray> cuts;
  for (const auto& c : cutOuts)
    if (c && c->GetSize() >= 3) cuts.push_back(*c);
  if (cuts.empty()) return;
  CGPointArray diff;
  if (!pSolids->bSubtract(outline, cuts, diff) || diff.GetSize() < 3) return;
  const int n = nGetCount();
  if (diff.GetSize() == n) {
    bool bSame = true;
    for (int i = 0; i < n && bSame; ++i) bSame = !diff[i].bDiffers(m_aPnts[static_cast<size_t>(i)]);
    if (bSame) return;
  }
  CRChordPolygon result;
  result.vSetPoints(diff);
  vAlignStart(*this, result);
  // The bevels go with the edges that survive, found by their two ends.
  for (int i = 0; i < n; ++i) {
    const CRAvfInfo* pBevel = pGetBevel(i);
    if (!pBevel) continue;
    const int k = result.nFindEdge(m_aPnts[static_cast<size_t>(i)], m_aPnts[static_cast<size_t>((i + 1) % n)]);
    if (k >= 0) result.vSetBevel(k, std::make_unique<CRAvfInfo>(*pBevel));
  }
  *this = std::move(result);
}
