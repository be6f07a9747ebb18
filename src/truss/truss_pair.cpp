/*
 * Derives the position of a second truss from a first one and keeps the two tied together through
 * saving, comparison and text output. Construction reads the code and four dimensions from the
 * project settings, creates the second truss, enters it in the document's list and then runs the
 * placement. The placement turns the first truss's apex, slopes and side distance into two end
 * points, and it leaves behind the height that the comparison of pairs reads.
 */
#include "truss/truss_pair.h"

#include <cmath>

#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "model/common_settings.h"
#include "model/draw_utils.h"
#include "platform/archive.h"
#include "truss/truss.h"
#include "truss/truss_services.h"

IMPLEMENT_SERIAL(CRTrussPair, CObject, 0)

namespace {

// Within 0.005 degrees of a multiple of 90.
bool bFlatOrUpright(double dAngle) {
  const double r = std::fmod(std::fabs(dAngle), 90.0);
  return r < 0.005 || 90.0 - r < 0.005;
}

double dFirstPart(int nCode, int nRef, double w) {
  if (nCode == 0) return nRef == 0 ? 0 : nRef == 1 ? w / 2 : w;
  return nRef == 0 ? -w / 2 : nRef == 1 ? 0 : w / 2;
}

double dSecondPart(int nCode, int nRef, double w) {
  if (nCode == 0) return nRef == 0 ? w : nRef == 1 ? w / 2 : 0;
  return nRef == 0 ? w / 2 : nRef == 1 ? 0 : -w / 2;
}

}  // namespace

CRTrussPair::CRTrussPair(CRTruss* pFirst, CVogDoc* pDoc) : m_pFirst(pFirst) {
  const CRCommon& c = *pDoc->pGetCommon();
  vSetCode(c.nGetShort(kCommonShortTopHatKind));
  for (int i = 0; i < 4; ++i) m_dR[i] = c.dGetDouble(54 + i);
  m_pSecond = new CRTruss(pDoc, pFirst->GetKind());
  m_pSecond->m_bCeilRelative = false;
  m_pSecond->m_dCeilHeight = 0;
  if (CRTrussAr* pTrusses = pDoc->pGetTrussAr()) pTrusses->Add(m_pSecond);
  vPlaceSecond();
}

// With m_dR = {10, 20, 30, 40} the first truss gives "1,1,20.00,10.00,30.00" under code 0 and
// "1,2,20.00,10.00,40.00" under code 1.
CString CRTrussPair::sGetPairText(const CRTruss& truss) {
  const CRTrussPair* p = truss.pGetPair();
  if (!p) return "0";
  return CString::Formatted("%d,%d,%.2f,%.2f,%.2f", p->bIsSecond(&truss) ? 2 : 1, p->m_nCode == 1 ? 2 : 1, p->m_dR[1],
                            p->m_dR[0], p->m_nCode != 0 ? p->m_dR[3] : p->m_dR[2]);
}

double CRTrussPair::dGetSideDistance() const {
  if (!m_pFirst || !m_pSecond) return 0;
  const double d = dFirstPart(m_nCode, m_pFirst->m_nRefLine, m_pFirst->dGetPlanWidth()) +
                   dSecondPart(m_nCode, m_pSecond->m_nRefLine, m_pSecond->dGetPlanWidth());
  // Under code 1, equal widths and equal reference lines cancel to 0; the 0.01 keeps the two lines
  // from coinciding.
  return m_nCode == 1 ? d + 0.01 : d;
}

void CRTrussPair::vPlaceSecond() {
  CVogDoc* pDoc = m_pFirst ? pDocOf(*m_pFirst) : nullptr;
  CRTrussLoadServices* pLoads = TRService<CRTrussLoadServices>::Get();
  if (!m_pFirst || !m_pSecond || !pDoc || !pLoads) return;
  const CRTruss& f = *m_pFirst;
  CGPoint apex;
  double a0 = 0;
  double a1 = 0;
  if (!pLoads->bLoadLineApex(*pDoc, f, apex, a0, a1)) return;
  double dHeight = apex.z + f.m_dHeight[0];
  if (f.m_bCeilRelative) {
    dHeight -= f.m_dCeilHeight;
  } else {
    double dWall = 0;
    if (!pLoads->bNearestWallHeight(*pDoc, f, dWall)) return;
    dHeight -= f.m_dCeilHeight + dWall;
  }
  // Stored before the test on h, so bAllAgree sees the new height even when the second truss is
  // not moved.
  m_dHeight = dHeight;
  const double h = dHeight - m_dR[1];
  if (h < 0) return;
  // Horizontal run from the apex until the slope has dropped by h: h = 1000 at 45 degrees gives
  // 1000. A flat or upright angle gives 0, which avoids a tangent near zero or without bound.
  const auto dReach = [&](double a) {
    if (bFlatOrUpright(a)) return 0.0;
    double r = h / std::tan(a * M_PI / 180.0);
    if (m_nCode == 0) r += std::cos(a * M_PI / 180.0) * m_dR[2];
    return r;
  };
  // The second slope falls the other way, so its run comes out negative and is negated: 135
  // degrees with h = 1000 gives -1000, then 1000. Both runs are then capped at the first truss's
  // ends.
  double r0 = dReach(a0);
  double r1 = -dReach(a1);
  r0 = std::min(r0, apex.dDist2D(f.m_pntEnd[0]));
  r1 = std::min(r1, apex.dDist2D(f.m_pntEnd[1]));
  const double t = f.dGetAngle();
  const double d = dGetSideDistance();
  CGPoint p;
  CGPoint q;
  vPolarPntZ(f.m_pntEnd[0], d, t - 90, p);
  vPolarPntZ(f.m_pntEnd[1], d, t - 90, q);
  const CGPoint foot = CGLine(p, q).vGetFoot(apex);
  CGPoint e0;
  CGPoint e1;
  vPolarPntZ(foot, r0, t - 180, e0);
  vPolarPntZ(foot, r1, t, e1);
  m_pSecond->vSetEnd(0, e0);
  m_pSecond->vSetEnd(1, e1);
  m_pSecond->vUpdate();
}

void CRTrussPair::Serialize(CArchive& ar) {
  auto* pDoc = dynamic_cast<CVogDoc*>(ar.m_pDocument);
  const CObArray* pTrusses = pDoc ? pDoc->pGetTrussAr() : nullptr;
  if (ar.IsStoring()) {
    ar << m_nCode;
    for (double d : m_dR) ar << d;
    for (const CRTruss* p : {m_pFirst, m_pSecond}) ar << nIndexInTrussArray(pTrusses, p);
    return;
  }
  ar >> m_nCode;
  for (double& d : m_dR) ar >> d;
  int nIndex[2] = {-1, -1};
  ar >> nIndex[0] >> nIndex[1];
  CRTruss** pp[2] = {&m_pFirst, &m_pSecond};
  for (int i = 0; i < 2; ++i) {
    *pp[i] = nullptr;
    // Indices are resolved at once, so the document's list must already hold both trusses when a
    // pair is loaded.
    if (pTrusses && nIndex[i] >= 0 && nIndex[i] < pTrusses->GetSize())
      *pp[i] = static_cast<CRTruss*>(pTrusses->GetAt(nIndex[i]));
  }
}

bool CRTrussPair::bAllAgree(int nProperty, const CObArray& pairs) {
  if (pairs.GetSize() == 0 || nProperty < 1 || nProperty > 6) return true;
  const auto* pFirst = static_cast<const CRTrussPair*>(pairs[0]);
  const auto value = [nProperty](const CRTrussPair& p) {
    if (nProperty == 1) return static_cast<double>(p.m_nCode);
    return nProperty == 6 ? p.m_dHeight : p.m_dR[nProperty - 2];
  };
  for (int i = 1; i < pairs.GetSize(); ++i) {
    const auto* p = static_cast<const CRTrussPair*>(pairs[i]);
    // Compared with the first pair only: r values 10.0, 10.4 and 9.6 agree, though the last two
    // lie 0.8 apart.
    const double d = std::fabs(value(*p) - value(*pFirst));
    if (nProperty == 1 ? d != 0 : d > 0.5) return false;
  }
  return true;
}
