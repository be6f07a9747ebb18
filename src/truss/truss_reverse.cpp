// Operations on a truss's ends as a whole: the panel link type of a wall
// panel's end, reversing a truss, splitting it where an opening crosses it,
// the part of its axis inside an opening, and the bracing value of an end.
#include <algorithm>
#include <cmath>
#include <utility>

#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "geometry/polygon.h"
#include "model/common_settings.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_loads.h"
#include "truss/truss_pair.h"
#include "truss/truss_services.h"

namespace {

// The panel link type the panel on the other side of an end-to-end link takes.
int nMirroredPanelLinkType(int nType) {
  switch (nType) {
    case 2:
      return 3;
    case 3:
      return 2;
    case 4:
      return 4;
    default:
      return 1;
  }
}

// Kinds that keep their direction when split: floor trusses, joists and beams.
bool bKeepsDirectionWhenSplit(const CRTruss& t) {
  return t.m_nMainType == kMainTypeJoist || t.m_nMainType == kMainTypeFloorTruss ||
         t.m_nMainType == kMainTypeRimJoist ||
         (t.m_nMainType == kMainTypeInfill && t.m_nSubType >= 15 && t.m_nSubType <= 18);
}

// Moves a point to the plan position of another; it keeps its height.
void vTrussReverseSetPlanPnt(CGPoint& p, const CGPoint& to) {
  p.x = to.x;
  p.y = to.y;
}

}  // namespace

bool bEndOffLine(const CGLine& line, const CGPoint& pnt, int nMainType) {
  const CGPoint& start = line.m_pntStart;
  if (line.dDistToSeg(pnt) > 1.0) return true;
  if (start.bSame2D(pnt)) return true;
  return nMainType == kMainTypeJoist && start.dDist2D(pnt) < 300.0;
}

// ---------------------------------------------------------------- panel link types

void CRTruss::vSetPanelLinkType(int n, int nType, bool bFollow) {
  if (m_nMainType != kMainTypeWallPanel || n < 0 || n > 1) return;
  if (nType != m_nPanelLinkType[n]) {
    const CVogDoc* pDoc = pDocOf(*this);
    if (nType == 2) {
      m_dPanelTolerance[n] = pDoc ? pDoc->dGetCommonDouble(kCommonRealWallPanelTolerance) : 0.0;
      m_nPanelCorner[n] = 0;
    } else if (nType == 3) {
      m_dPanelTolerance[n] = 0;
      m_nPanelCorner[n] = pDoc ? pDoc->nGetCommonShort(kCommonShortWallPanelCorner) : short{0};
    } else {
      m_dPanelTolerance[n] = 0;
      m_nPanelCorner[n] = 0;
    }
  }
  m_nPanelLinkType[n] = nType;
  if (!bFollow || m_nLinkType[n] != 10) return;
  auto* pOther = dynamic_cast<CRTruss*>(m_pLink[n]);
  if (!pOther || pOther == this) return;
  const int nOtherEnd = pOther->m_pntEnd[0].dDist2D(m_pntEnd[n]) <= 0.5 ? 0 : 1;
  pOther->vSetPanelLinkType(nOtherEnd, nMirroredPanelLinkType(nType), false);
}

double CRTruss::dGetPanelTolerance(int n) const { return m_dPanelTolerance[n & 1]; }

// ---------------------------------------------------------------- reversal

void CRTruss::vReverse() {
  std::swap(m_pntEnd[0], m_pntEnd[1]);
  m_dRefOffset = -m_dRefOffset;
  m_dTilt = -m_dTilt;
  m_nRefLine = static_cast<short>(2 - m_nRefLine);
  std::swap(m_nLinkUsed[0], m_nLinkUsed[1]);
  std::swap(m_pLink[0], m_pLink[1]);
  std::swap(m_nLinkIndex[0], m_nLinkIndex[1]);
  std::swap(m_nLinkType[0], m_nLinkType[1]);
  for (int i = 0; i < 3; ++i) std::swap(m_RoofLineIndex[0][i], m_RoofLineIndex[1][i]);
  std::swap(m_dHeight[0], m_dHeight[1]);
  std::swap(m_bHeightSet[0], m_bHeightSet[1]);
  std::swap(m_bStub[0], m_bStub[1]);
  std::swap(m_nDormerType[0], m_nDormerType[1]);
  CRTrussLoads& loads = *m_pLoads;
  std::swap(loads.m_bEndSupported[0], loads.m_bEndSupported[1]);
  std::swap(loads.m_pntEndSupport[0], loads.m_pntEndSupport[1]);
  std::swap(loads.m_pEndSupport[0], loads.m_pEndSupport[1]);
  std::swap(loads.m_nEndSupportIdx[0], loads.m_nEndSupportIdx[1]);
  // A cut keeps its place: measured from the other end, against the other direction.
  for (CRCutData& cut : loads.m_aCuts) {
    cut.dDistance = -cut.dDistance;
    cut.nEnd = static_cast<short>(1 - cut.nEnd);
  }
  m_bOutlineValid = 0;
  for (int i = 0; i < m_aRefs.GetSize(); ++i)
    if (CRID* pRef = m_aRefs.pGetRef(i)) pRef->nReverse();
  vUpdate();
  if (m_pPair && m_pPair->bIsFirst(this)) m_pPair->vPlaceSecond();
}

// ---------------------------------------------------------------- splitting at an opening

void CRTruss::vClearEndForSplit(int n) {
  n &= 1;
  // The linked object forgets this truss only when the other end does not reach it too.
  if (m_pLink[n] && m_pLink[n] != m_pLink[1 - n]) vUnlinkEnd(n);
  vClearLink(n);
}

CRTruss* CRTruss::pSplitAt(CVogDoc* pDoc, const CGPoint& a, const CGPoint& b) {
  const CGLine axis(m_pntEnd[0], m_pntEnd[1]);
  if (bEndOffLine(axis, a, m_nMainType)) {
    vClearEndForSplit(0);
    vTrussReverseSetPlanPnt(m_pntEnd[0], b);
    m_bOutlineValid = 0;
    return nullptr;
  }
  if (bEndOffLine(axis.vGetReversed(), b, m_nMainType)) {
    vClearEndForSplit(1);
    vTrussReverseSetPlanPnt(m_pntEnd[1], a);
    m_bOutlineValid = 0;
    return nullptr;
  }
  auto* pCopy = static_cast<CRTruss*>(this->pCopy(nullptr, nullptr, nullptr));
  if (bKeepsDirectionWhenSplit(*this)) {
    pCopy->vClearLink(0);
    vTrussReverseSetPlanPnt(pCopy->m_pntEnd[0], b);
  } else {
    pCopy->vReverse();
    pCopy->vClearLink(1);
    vTrussReverseSetPlanPnt(pCopy->m_pntEnd[1], b);
  }
  pCopy->m_bOutlineValid = 0;
  vClearEndForSplit(1);
  vTrussReverseSetPlanPnt(m_pntEnd[1], a);
  m_bOutlineValid = 0;
  if (pDoc) {
    pCopy->vAdd(pDoc);
    // The truss the kept end rests on lists the new piece too.
    for (int n = 0; n < 2; ++n)
      if (auto* pTarget = dynamic_cast<CRTruss*>(pCopy->m_pLink[n]);
          pTarget && pCopy->m_nLinkType[n] > 0 && pCopy->m_nLinkType[n] < 100)
        pTarget->vAddLinkedBy(pCopy);
  }
  return pCopy;
}

// ---------------------------------------------------------------- queries at the ends

bool CRTruss::bGetOpeningSpan(const CGPointArray& polygon, CGPoint& a, CGPoint& b) const {
  const int n = polygon.GetSize();
  if (n < 2) return false;
  const CGPoint& s = m_pntEnd[0];
  const CGPoint& e = m_pntEnd[1];
  double dMin = 0;
  double dMax = 0;
  int nFound = 0;
  for (int i = 0; i < n; ++i) {
    CGPoint x;
    if (!bSegIntersect(s, e, polygon[i], polygon[(i + 1) % n], x)) continue;
    const double d = s.dDist2D(x);
    if (nFound == 0 || d < dMin) {
      dMin = d;
      a = x;
    }
    if (nFound == 0 || d > dMax) {
      dMax = d;
      b = x;
    }
    ++nFound;
  }
  if (nFound == 0) return false;
  if (!a.bSame2D(b)) return true;
  // One crossing: the side of it that lies inside the opening runs to that end.
  if (a.bSame2D(s) || a.bSame2D(e)) return false;
  CGPoint probe;
  vPolarPnt(a, 10.0, dGetAngle(), probe);
  if (nPntInPoly(probe, polygon, 0.05) >= 0)
    vTrussReverseSetPlanPnt(b, e);
  else
    vTrussReverseSetPlanPnt(a, s);
  return !a.bSame2D(b);
}

double CRTruss::dGetEndBraceValue(const CGPoint& pnt) const {
  const int nKey = pnt.dDist2D(m_pntEnd[0]) < pnt.dDist2D(m_pntEnd[1]) ? 1 : 2;
  double d = 0;
  CRTrussRecordServices* pRecords = TRService<CRTrussRecordServices>::Get();
  if (!pRecords || !m_Bracing.pGet() ||
      !pRecords->bGetRecordField(*m_Bracing.pGet(), static_cast<int>(ERTrussRecordField::kBracingValue), nKey, d) ||
      d == 0)
    return 400;
  return d;
}
