// Trusses standing on trusses: the upright of a truss and where another
// truss's upright meets it (the bevel of a main-type-4 truss against the
// square-standing trusses that cross it), and the bearing points a truss has
// on the trusses that carry its ends.
#include <cmath>

#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "truss/truss.h"
#include "truss/truss_services.h"

namespace {

struct CVec {
  double x, y, z;
};

CVec vecOf(const CGPoint& a, const CGPoint& b) { return {b.x - a.x, b.y - a.y, b.z - a.z}; }
CVec vecCross(const CVec& a, const CVec& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double dDot(const CVec& a, const CVec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Below this cosine an upright stands plumb: raising both its ends does not
// move the line, and dividing by the cosine would only lose its precision.
constexpr double kPlumbCos = 1e-9;

}  // namespace

CGLine CRTruss::lnGetUpright() const {
  const CGPoint mid = m_pntEnd[0].vGetMid(m_pntEnd[1]);
  const double h = m_dDepth;
  const double t = dDegToRad(dGetTilt());
  const double u = dDegToRad(dGetAngle() + 90);
  const CGPoint q(mid.x, mid.y, m_dHeight[0]);
  const CGPoint r(mid.x + h * std::sin(t) * std::cos(u), mid.y + h * std::sin(t) * std::sin(u),
                  m_dHeight[0] + h * std::fabs(std::cos(t)));
  return CGLine(q, r);
}

bool CRTruss::bGetUprightMeet(const CRTruss& other, CGPoint& out) const {
  const CGLine upright = other.lnGetUpright();
  CGPoint q = upright.m_pntStart;
  CGPoint r = upright.m_pntEnd;
  const double c = std::cos(dDegToRad(dReduceAngle(upright.dSlope())));
  if (std::fabs(c) > kPlumbCos) {
    const double dRaise = other.dGetPlanWidth() / c;
    q.z += dRaise;
    r.z += dRaise;
  }
  // The plane through end 0 that holds this truss's line and is level across it.
  const CGPoint a(m_pntEnd[0].x, m_pntEnd[0].y, m_dHeight[0]);
  const CGPoint b(m_pntEnd[1].x, m_pntEnd[1].y, m_dHeight[1]);
  const CVec ab = vecOf(a, b);
  const CVec n = vecCross(vecCross({0, 0, 1}, ab), ab);
  const CVec qr = vecOf(q, r);
  const double dDen = dDot(n, qr);
  if (std::fabs(dDen) < 1e-12) return false;
  const double k = dDot(n, vecOf(q, a)) / dDen;
  const CGPoint s(q.x + k * qr.x, q.y + k * qr.y, q.z + k * qr.z);
  const CGLine line(m_pntEnd[0], m_pntEnd[1]);
  if (m_nRefLine == 0 && !line.bIsLeft(s)) return false;
  if (m_nRefLine == 2 && line.bIsLeft(s)) return false;
  CGPoint foot;
  if (!bPerpFoot(m_pntEnd[0], m_pntEnd[1], s, foot)) return false;
  if (s.dDist2D(foot) > m_dDepth + 5) return false;
  out = s;
  return true;
}

bool CRTruss::bGetEdgesLinks(CVogDoc* pDoc, CRAvfInfo& rec) const {
  if (m_nSubType != 2 || !pDoc || !pDoc->pGetTrussAr()) return false;
  const double dAngle = dGetAngle();
  for (CObject* p : *pDoc->pGetTrussAr()) {
    const auto* w = dynamic_cast<const CRTruss*>(p);
    if (!w || w == this || w->m_nMainType != kMainTypeWindBrace || w->m_nSubType != 0) continue;
    // Standing square on this truss, with its upright meeting it.
    if (!bParallel(w->dGetAngle(), dAngle + 90, 0.005)) continue;
    CGPoint meet;
    if (!bGetUprightMeet(*w, meet)) continue;
    const double dLength = w->m_pntEnd[0].dDist2D(w->m_pntEnd[1]);
    double a = dRadToDeg(std::atan2(std::fabs(w->m_dHeight[1] - w->m_dHeight[0]), dLength));
    const CGPoint& high = w->m_dHeight[1] >= w->m_dHeight[0] ? w->m_pntEnd[1] : w->m_pntEnd[0];
    if (!bIsOnPositiveSide(m_pntEnd[0], dAngle, high)) a = -a;
    const double t = dGetTilt();
    const double d = std::fabs(t) - std::fabs(a);
    if (std::fabs(d) < 0.1) return false;
    rec.vClear();
    if ((90 - a) - t < 90)
      rec.dFrontAngle = std::fabs(d);
    else
      rec.dBackAngle = std::fabs(d);
    return true;
  }
  return false;
}

void CRTruss::vGetBearingPoints(CVogDoc* pDoc, CGPointArray& out) const {
  CRTrussBearingHeightServices* pHeights = TRService<CRTrussBearingHeightServices>::Get();
  for (int nEnd = 0; nEnd < 2; ++nEnd) {
    if (!bEndAtLink(nEnd)) continue;
    const CRTruss* pSupporting = pGetGirderAt(nEnd);
    if (!pSupporting) continue;
    const double x = m_pntEnd[0].dDist2D(pntGetEndCut(nEnd));
    bool bNear = false;
    for (int i = 0; i < out.GetSize() && !bNear; ++i) bNear = std::fabs(out[i].x - x) <= 500;
    if (bNear) continue;
    double z = 0;
    if (double h = 0; pDoc && pHeights && pHeights->bGetBearingHeight(*pDoc, *this, *pSupporting, h)) z = h;
    out.Add(CGPoint(x, 0, z));
    out.Add(CGPoint(x, 0, z));
  }
}
