/*
 * Keeps a chain of measured points and the dimension line beside them in step with the plan. A
 * CRMLine owns points bound to plan objects; dGetAngle gives the chain's direction, fixed or from
 * two align points, and vGetFeet projects the points on the line. vPlaceAt turns a picked place
 * into a reference point and a signed offset, and vUpdatePosition turns these back into a place.
 * bValidate drops points that lost their binding and renews the placement; when it returns false,
 * vPurgeMLines deletes the line. An align point may itself be a measure point, so code that
 * deletes points clears those pointers too.
 */
#include "annotation/mline.h"

#include <algorithm>
#include <cmath>

#include "annotation/draw_object.h"
#include "annotation/mpoint.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "model/draw_utils.h"
#include "model/point_buffer.h"
#include "model/version_gates.h"
#include "platform/archive.h"

IMPLEMENT_SERIAL(CRMLine, CRObject, 1)
IMPLEMENT_SERIAL(CRMLineAr, CRObAr, 1)
IMPLEMENT_DOC_RECORD(CRMLineAr, pGetMLineAr, m_pData->m_MLines)

namespace {

// File versions of a dimension line's stored form.
constexpr int kVerMLineScale = 267;  // the scale ratio
constexpr int kVerMLineText = 443;   // its own text and the text's position

CGPoint PosOf(const CRMPoint* p) {
  CGPoint pnt;
  p->vGetPnt(pnt);
  return pnt;
}

// The distance from p to the whole line through o at the angle: its foot may
// lie anywhere on the line, also beyond the helper point 1000 along it or
// behind o.
double dDistFromLine(const CGPoint& o, double a, const CGPoint& p) {
  CGPoint far;
  vPolarPntZ(o, 1000.0, a, far);
  return dDistToLine(o, far, p);
}

// A measure point record: the class code (0 for none), then the point.
void vSerializeMPoint(CArchive& ar, CRMPoint*& p) {
  if (ar.IsStoring()) {
    // A null point is stored as the bare code 0, with no data after it.
    const short nCode = p ? nGetClassCode(p) : 0;
    ar << nCode;
    if (nCode != 0) p->Serialize(ar);
    return;
  }
  short nCode = 0;
  ar >> nCode;
  CRMPoint* pNew = nCode == kClassMPointEnd      ? static_cast<CRMPoint*>(new CRMPointEnd)
                   : nCode == kClassMPointMiddle ? static_cast<CRMPoint*>(new CRMPointMiddle)
                   : nCode == kClassMPointInter  ? static_cast<CRMPoint*>(new CRMPointInter)
                                                 : nullptr;
  // Code 0 or a code not listed above leaves p as the caller set it.
  if (!pNew) return;
  try {
    pNew->Serialize(ar);
  } catch (...) {
    delete pNew;
    throw;
  }
  // Handed over after the whole record is read, so a failed read leaves p untouched and the new
  // point is deleted above.
  p = pNew;
}

}  // namespace

// Sorts in place by position along the direction. Each later point is turned back by the angle
// about the earlier one, after which comparing x is enough. At 180 degrees, (2,0) turned about
// (5,0) lands on (8,0); 5 is not greater than 8, so (5,0) stays in front.
void vSortAlong(double dAngle, CGPointArray& points) {
  for (int i = 0; i + 1 < points.GetSize(); ++i) {
    for (int j = i + 1; j < points.GetSize(); ++j) {
      CGPoint r;
      vRotateAbout(points[i], points[j], -dAngle, r);
      if (points[i].x > r.x) std::swap(points[i], points[j]);
    }
  }
}

// ---------------------------------------------------------------- CRScaleRatio

CRScaleRatio::CRScaleRatio(int nNumerator, int nDenominator) : m_nNumerator(nNumerator), m_nDenominator(nDenominator) {
  if (m_nNumerator == 0 || m_nDenominator == 0) m_nNumerator = m_nDenominator = 1;
}

// "1:50" gives 1 and 50; "50" sets just the denominator and leaves the numerator at its initial
// value. Text without a number reads as 0, and a zero on either side makes the whole ratio 1:1.
CRScaleRatio::CRScaleRatio(const CString& sText) {
  const int i = sText.Find(':');
  if (i < 0) {
    m_nDenominator = std::atoi(sText);
  } else {
    m_nNumerator = std::atoi(sText.Left(i));
    m_nDenominator = std::atoi(sText.Mid(i + 1));
  }
  if (m_nNumerator == 0 || m_nDenominator == 0) m_nNumerator = m_nDenominator = 1;
}

// --------------------------------------------------------------------- CRMLine

CRMLine::CRMLine() { m_bMovesBySymbol = 1; }

CRMLine::CRMLine(CVogDoc* pDoc) : CRMLine() {
  vSetDoc(pDoc);
  if (pDoc) {
    m_dTextHeight = pDoc->dGetCommonDouble(kCommonRealDimTextHeight);
    m_dLegLength = pDoc->dGetCommonDouble(kCommonRealDimLegLength);
  }
}

// Both align points may be the same object, and either may be in m_arrMPoints. The tests make sure
// each object is deleted once, and they need the list still filled, so the measure points go last.
CRMLine::~CRMLine() {
  if (m_pAlignPoint1 && !bIsMeasurePoint(m_pAlignPoint1)) delete m_pAlignPoint1;
  if (m_pAlignPoint2 && m_pAlignPoint2 != m_pAlignPoint1 && !bIsMeasurePoint(m_pAlignPoint2)) delete m_pAlignPoint2;
  for (CRMPoint* p : m_arrMPoints) delete p;
}

bool CRMLine::bIsMeasurePoint(const CRMPoint* p) const {
  return std::find(m_arrMPoints.begin(), m_arrMPoints.end(), p) != m_arrMPoints.end();
}

void CRMLine::vOnRemove(CDocument* pDoc) {
  if (auto* p = dynamic_cast<CVogDoc*>(pDoc))
    if (CRMLineAr* pLines = p->pGetMLineAr())
      if (const int i = pLines->Find(this); i >= 0) pLines->RemoveAt(i);
}

void CRMLine::vOnAdd(CDocument* pDoc) {
  if (auto* p = dynamic_cast<CVogDoc*>(pDoc))
    if (CRMLineAr* pLines = p->pGetMLineAr()) pLines->Add(this);
}

void CRMLine::vOnAddAlt(CDocument* pDoc) {
  if (auto* p = dynamic_cast<CVogDoc*>(pDoc))
    if (CObArray* pLines = p->m_pData->m_BackgroundMLines.pGetObArray()) pLines->Add(this);
}

int CRMLine::nProperties(CObArray* pSel) { return nEditProperties(FALSE, pSel); }

int CRMLine::nEditProperties(BOOL bFromCommand, CObArray* pSel) {
  const int nResult =
      nRunAnnotationDialog(bFromCommand ? ERAnnotationDialog::mlineFromCommand : ERAnnotationDialog::mline, pSel, this);
  // A line of free direction takes its angle from the align points, so after a confirmed dialog it
  // gets default ones if it has neither.
  if (nResult && m_nDirection == 0 && m_nType != 5 && !m_pAlignPoint1 && !m_pAlignPoint2) vSetDefaultAlignPoints();
  return nResult;
}

// Moves the placement alone: the measure points follow the objects they are bound to. Reference
// point and offset stay as they are, and vUpdatePosition computes the place from those.
void CRMLine::vMove(double dx, double dy) {
  m_PntAlignAbs.x += dx;
  m_PntAlignAbs.y += dy;
}

// The inverse of vPlaceAt: the place lies at the signed offset from the reference point, square to
// the chain. With the reference at (100,40), angle 0 and offset 60 it becomes (100,100). Without a
// valid reference index the stored place stays.
void CRMLine::vUpdatePosition() {
  if (m_nRefPoint < 0 || m_nRefPoint >= static_cast<int>(m_arrMPoints.size())) return;
  vPolarPntZ(PosOf(m_arrMPoints[static_cast<size_t>(m_nRefPoint)]), m_dOffset, dGetAngle() + 90.0, m_PntAlignAbs);
}

void CRMLine::vGetExtent(CGExtent& extent) const {
  if (bIsAngleOrLevel()) {
    // An angle or a level mark contributes its measured points.
    for (const CRMPoint* p : m_arrMPoints) {
      if (!p->bIsBound()) continue;
      const CGPoint q = PosOf(p);
      extent.m_X.vAdd(q.x);
      extent.m_Y.vAdd(q.y);
    }
    return;
  }
  // Measured objects may have moved since the last placement, and vGetFeet projects on the line
  // through m_PntAlignAbs, so that point is renewed first.
  const_cast<CRMLine*>(this)->vUpdatePosition();
  CGPointArray feet;
  vGetFeet(dGetAngle(), feet);
  for (int i = 0; i < feet.GetSize(); ++i) {
    extent.m_X.vAdd(feet[i].x);
    extent.m_Y.vAdd(feet[i].y);
  }
}

// For the other types nothing is turned here; their place follows from the measure points, the
// angle and the offset.
void CRMLine::vRotate(const CGPoint& centre, double dAngle) {
  if (m_nType == 5) vRotateAbout(centre, m_PntAlignAbs, dAngle, m_PntAlignAbs);
}

void CRMLine::vMirror(const CGPoint& pnt, double dAngle) {
  CGPoint p;
  // Mirroring a point equals turning it about a point of the axis by twice the angle between them.
  // For an axis at 90 degrees through (0,0), the point (10,0) has direction 0 and turns by 180 to
  // (-10,0).
  vRotateAbout(pnt, m_PntAlignAbs, 2.0 * (dAngle - dGetDirection(pnt, m_PntAlignAbs)), p);
  vPlaceAt(p);
}

CRObject* CRMLine::pCopy(CObArray*, CObArray*, CObArray*) const {
  auto* pNew = new CRMLine(pDocOf(*this));
  pNew->m_dOffset = m_dOffset;
  pNew->m_nRefPoint = m_nRefPoint;
  pNew->m_PntAlignAbs = m_PntAlignAbs;
  pNew->m_nSide = m_nSide;
  pNew->m_nDirection = m_nDirection;
  pNew->m_nType = m_nType;
  pNew->m_dLegLength = m_dLegLength;
  pNew->m_dTextHeight = m_dTextHeight;
  pNew->m_Scale = m_Scale;
  pNew->m_sText = m_sText;
  pNew->m_nTextPos = m_nTextPos;
  for (const CRMPoint* p : m_arrMPoints) pNew->m_arrMPoints.push_back(p->pCopy());
  // Keeps the sharing of the original: an align point that is a measure point maps to the copy at
  // the same index, otherwise the new line would own a second object in its place. An align point
  // apart from the list gets its own copy.
  const auto copyAlign = [&](const CRMPoint* p) -> CRMPoint* {
    if (!p) return nullptr;
    const auto it = std::find(m_arrMPoints.begin(), m_arrMPoints.end(), p);
    if (it != m_arrMPoints.end()) return pNew->m_arrMPoints[static_cast<size_t>(it - m_arrMPoints.begin())];
    return p->pCopy();
  };
  pNew->m_pAlignPoint1 = copyAlign(m_pAlignPoint1);
  pNew->m_pAlignPoint2 = copyAlign(m_pAlignPoint2);
  return pNew;
}

void CRMLine::vReplaceRefs(CObArray* pOld, CObArray* pNew) {
  for (CRMPoint* p : m_arrMPoints) p->vReplaceRefs(pOld, pNew);
  // Align points that are measure points were already handled in the loop above; a second pass
  // would replace their references twice.
  for (CRMPoint* p : {m_pAlignPoint1, m_pAlignPoint2})
    if (p && !bIsMeasurePoint(p)) p->vReplaceRefs(pOld, pNew);
  bValidate();
}

// Tells whether pnt lies between the outermost feet, ends included, however far it is from the
// line. The chain is turned level about its first foot and just x is compared: for feet (0,0) and
// (0,100), the point (40,30) becomes x = 30, within 0 to 100.
bool CRMLine::bAcceptsPnt(const CGPoint& pnt) const {
  if (bIsAngleOrLevel()) return true;
  const double a = dGetAngle();
  CGPointArray feet;
  vGetFeet(a, feet);
  // vGetFeet doubles a single foot, so this means that no point gave a foot at all.
  if (feet.GetSize() < 2) return true;
  vSortAlong(a, feet);
  const CGPoint& first = feet[0];
  const CGPoint& last = feet[feet.GetSize() - 1];
  const double d = dGetDirection(first, last);
  CGPoint p;
  CGPoint l;
  vRotateAbout(first, pnt, -d, p);
  vRotateAbout(first, last, -d, l);
  return p.x >= first.x && p.x <= l.x;
}

// For type 6 m_PntAlignAbs is a distance from the first measure point, not a place in the plan, so
// the mark moves along with that point.
void CRMLine::vGetMidPnt(CGPoint& pnt) const {
  if (m_nType == 6 && !m_arrMPoints.empty())
    pnt = PosOf(m_arrMPoints[0]) + m_PntAlignAbs;
  else
    pnt = m_PntAlignAbs;
}

// Chooses the measure point nearest to the line as reference and stores its distance with a sign.
// With angle 0, points (0,0) and (100,40) and a place at y = 100, the distances are 100 and 60, so
// the second point becomes the reference with an offset of 60. The sign is negative when the point
// lies on the line's positive side. Type 5 is left as it is.
void CRMLine::vPlaceAt(const CGPoint& pnt) {
  if (m_nType == 6) {
    if (!m_arrMPoints.empty()) m_PntAlignAbs = pnt - PosOf(m_arrMPoints[0]);
    return;
  }
  if (m_nType == 5) return;
  m_PntAlignAbs = pnt;
  const double a = dGetAngle();
  CGMinValue<double, int> nearest;
  for (size_t i = 0; i < m_arrMPoints.size(); ++i)
    nearest.vOffer(dDistFromLine(pnt, a, PosOf(m_arrMPoints[i])), static_cast<int>(i));
  m_bOneSide = bAllOnOneSide() ? 1 : 0;
  m_nRefPoint = nearest.m_bHeld ? static_cast<short>(nearest.m_Item) : -1;
  if (!nearest.m_bHeld) return;
  const CGPoint p = PosOf(m_arrMPoints[static_cast<size_t>(nearest.m_Item)]);
  m_dOffset = bIsOnPositiveSide(m_PntAlignAbs, a, p) ? -nearest.m_Value : nearest.m_Value;
}

// Direction 1 is upright, any other value but 0 is level. Direction 0 follows the align points and
// falls back to level while one is missing.
double CRMLine::dGetAngle() const {
  if (m_nDirection == 1) return 90.0;
  if (m_nDirection != 0) return 0.0;
  if (!m_pAlignPoint1 || !m_pAlignPoint2) return 0.0;
  return dUprightDir(PosOf(m_pAlignPoint1), PosOf(m_pAlignPoint2));
}

bool CRMLine::bAllowCommand(UINT nCmd) const { return nCmd == ID_EDIT_MEASURE_POINTS && m_nType != 5 && m_nType != 6; }

// Builds the kind of point that fits the snap: middle, end or intersection. The caller owns the
// result. Objects that are not measurable give null references, and a point that ends up unbound
// is deleted and reported as null, like an unknown snap kind.
CRMPoint* CRMLine::pCreateMPoint(const CRPntBuffer& buffer, short nSnapKind) const {
  double dDist = 0;
  CGPoint pnt, p1, p2, q1, q2;
  CRObject* pObj = nullptr;
  CRObject* pPartner = nullptr;
  buffer.vGetSnapDetail(dDist, pnt, p1, p2, pObj, q1, q2, pPartner);
  auto* pMeas = dynamic_cast<CRMeasObj*>(pObj);
  auto* pMeas2 = dynamic_cast<CRMeasObj*>(pPartner);
  const auto ref = [](CRMeasObj* p, const CGPoint& at) -> CRID* { return p ? p->pGetID(at) : nullptr; };
  CRMPoint* pNew = nullptr;
  switch (nSnapKind) {
    case SNAPHOW_MID:
      pNew = new CRMPointMiddle(ref(pMeas, p1), ref(pMeas, p2));
      break;
    case SNAPHOW_END:
      pNew = new CRMPointEnd(ref(pMeas, pnt));
      break;
    case SNAPHOW_INTERSECTION:
      pNew = new CRMPointInter(ref(pMeas, p1), ref(pMeas, p2), ref(pMeas2, q1), ref(pMeas2, q2));
      break;
    default:
      return nullptr;
  }
  if (!pNew->bIsBound()) {
    delete pNew;
    return nullptr;
  }
  return pNew;
}

// Snapping to a place already measured removes that point again, otherwise the new one is
// appended. Both count as success; false means that the snap gave no usable point.
bool CRMLine::bTogglePoint(const CRPntBuffer& buffer, short nSnapKind) {
  CRMPoint* pNew = pCreateMPoint(buffer, nSnapKind);
  if (!pNew) return false;
  const CGPoint at = PosOf(pNew);
  for (size_t i = 0; i < m_arrMPoints.size(); ++i) {
    if (PosOf(m_arrMPoints[i]).bEqual(at)) {
      CRMPoint* pOld = m_arrMPoints[i];
      // Cleared before the delete, because the align point may be this very object.
      if (pOld == m_pAlignPoint1) m_pAlignPoint1 = nullptr;
      if (pOld == m_pAlignPoint2) m_pAlignPoint2 = nullptr;
      delete pOld;
      m_arrMPoints.erase(m_arrMPoints.begin() + static_cast<long>(i));
      delete pNew;
      return true;
    }
  }
  m_arrMPoints.push_back(pNew);
  return true;
}

// Takes over the given points. One that meets an existing point cancels it: both are deleted and
// the given one leaves pPoints. The rest join the line and also stay in pPoints, so the caller
// must not delete them. Running backwards keeps the indices valid during RemoveAt, and appends the
// points in reverse order.
void CRMLine::vTogglePoints(CObArray* pPoints) {
  for (int g = pPoints->GetSize() - 1; g >= 0; --g) {
    auto* pGiven = static_cast<CRMPoint*>(pPoints->GetAt(g));
    if (!pGiven) {
      pPoints->RemoveAt(g);
      continue;
    }
    const CGPoint at = PosOf(pGiven);
    bool bFound = false;
    for (int i = static_cast<int>(m_arrMPoints.size()) - 1; i >= 0; --i) {
      CRMPoint* pOld = m_arrMPoints[static_cast<size_t>(i)];
      if (!PosOf(pOld).bEqual(at)) continue;
      if (pOld == m_pAlignPoint1) m_pAlignPoint1 = nullptr;
      if (pOld == m_pAlignPoint2) m_pAlignPoint2 = nullptr;
      delete pOld;
      m_arrMPoints.erase(m_arrMPoints.begin() + i);
      bFound = true;
    }
    if (bFound) {
      delete pGiven;
      pPoints->RemoveAt(g);
    } else {
      m_arrMPoints.push_back(pGiven);
    }
  }
}

// Takes over p. The old point is deleted unless the other align point or the measure list still
// uses it.
void CRMLine::vSetAlignPoint1(CRMPoint* p) {
  if (m_pAlignPoint1 && m_pAlignPoint1 != m_pAlignPoint2 && !bIsMeasurePoint(m_pAlignPoint1)) delete m_pAlignPoint1;
  m_pAlignPoint1 = p;
}

void CRMLine::vSetAlignPoint2(CRMPoint* p) {
  if (m_pAlignPoint2 && m_pAlignPoint2 != m_pAlignPoint1 && !bIsMeasurePoint(m_pAlignPoint2)) delete m_pAlignPoint2;
  m_pAlignPoint2 = p;
}

// A snap that gives no point clears the align point.
void CRMLine::vSnapAlignPoint1(const CRPntBuffer& buffer, short nSnapKind) {
  vSetAlignPoint1(pCreateMPoint(buffer, nSnapKind));
}

void CRMLine::vSnapAlignPoint2(const CRPntBuffer& buffer, short nSnapKind) {
  vSetAlignPoint2(pCreateMPoint(buffer, nSnapKind));
}

// Does nothing while both align points exist. If one is missing, both are set anew from the first
// and last measure points; where rebuilding gives null, the old one stays.
void CRMLine::vSetDefaultAlignPoints() {
  if ((m_pAlignPoint1 && m_pAlignPoint2) || m_arrMPoints.empty()) return;
  if (CRMPoint* p = pRebuildMPoint(nGetClassCode(m_arrMPoints.front()), *m_arrMPoints.front())) vSetAlignPoint1(p);
  if (CRMPoint* p = pRebuildMPoint(nGetClassCode(m_arrMPoints.back()), *m_arrMPoints.back())) vSetAlignPoint2(p);
}

// Looks for pairs of points at equal height or equal x, within 0.1. Points (0,0) and (100,0) share
// y alone and give 2, level; (0,0) and (0,50) give 1, upright. The four corners of a rectangle
// show both, scattered points neither, and both cases give 0, the direction of the align points.
void CRMLine::vSetDefaultDirection() {
  bool bSameY = false;
  bool bSameX = false;
  for (size_t i = 0; i < m_arrMPoints.size(); ++i) {
    for (size_t j = i + 1; j < m_arrMPoints.size(); ++j) {
      const CGPoint a = PosOf(m_arrMPoints[i]);
      const CGPoint b = PosOf(m_arrMPoints[j]);
      if (std::fabs(a.y - b.y) <= 0.1) bSameY = true;
      if (std::fabs(a.x - b.x) <= 0.1) bSameX = true;
    }
  }
  m_nDirection = bSameY == bSameX ? 0 : bSameY ? 2 : 1;
}

// A single point can only stand as type 6: bValidate rejects one point for the other types.
void CRMLine::vCheckSinglePoint() {
  if (m_arrMPoints.size() != 1) return;
  m_nType = 6;
  m_nDirection = 2;
}

// Sets the flag when the points lie on one straight line, which two points do by themselves; fewer
// than two leave it at 0.
void CRMLine::vCheckAlignOnPoints() {
  m_bNoAlignPoints = 0;
  if (m_arrMPoints.size() < 2) return;
  const CGPoint first = PosOf(m_arrMPoints[0]);
  const double d0 = dGetDirection(first, PosOf(m_arrMPoints[1]));
  for (size_t i = 2; i < m_arrMPoints.size(); ++i) {
    const CGPoint p = PosOf(m_arrMPoints[i]);
    const bool bAtFirst = std::fabs(p.x - first.x) < 0.0001 && std::fabs(p.y - first.y) < 0.0001;
    const double d = std::fabs((bAtFirst ? 0.0 : dGetDirection(first, p)) - d0);
    // Points behind the first one differ by 180 degrees. Nearly equal directions on both sides of
    // 0, such as 359.999 and 0.001, differ by almost 360 and count as equal too.
    if (!(d <= 0.005 || std::fabs(d - 180.0) <= 0.005 || std::fabs(d - 360.0) <= 0.005)) return;
  }
  m_bNoAlignPoints = 1;
}

// True also when there are no points, since neither side is then seen.
bool CRMLine::bAllOnOneSide() const {
  const double a = dGetAngle();
  bool bPositive = false;
  bool bNegative = false;
  for (const CRMPoint* p : m_arrMPoints) (bIsOnPositiveSide(m_PntAlignAbs, a, PosOf(p)) ? bPositive : bNegative) = true;
  return !(bPositive && bNegative);
}

void CRMLine::vUpdateSide(short nMode) {
  if (nMode != 3 || m_arrMPoints.size() < 2) return;
  const double a = dGetAngle();
  bool bPositive = false;
  bool bNegative = false;
  // Here the question is asked from the measure point: on which side of it the dimension line
  // lies. If the answers differ, m_nSide keeps its value.
  for (const CRMPoint* p : m_arrMPoints) (bIsOnPositiveSide(PosOf(p), a, m_PntAlignAbs) ? bPositive : bNegative) = true;
  if (bPositive && !bNegative) m_nSide = 0;
  if (bNegative && !bPositive) m_nSide = 1;
}

// Points whose feet coincide give one foot: with a level line at y = 200, (0,0) and (0,50) both
// give (0,200). The feet come in the order of the points, unsorted, and are added to what out
// already holds, so callers pass an empty array.
void CRMLine::vGetFeet(double dAngle, CGPointArray& out) const {
  for (const CRMPoint* p : m_arrMPoints) {
    if (!p->bIsBound()) continue;
    CGPoint foot;
    if (!bIntersectDir(m_PntAlignAbs, dAngle, PosOf(p), dAngle + 90.0, foot)) continue;
    bool bSeen = false;
    for (int i = 0; i < out.GetSize() && !bSeen; ++i) bSeen = out[i].bSame2D(foot);
    if (!bSeen) out.Add(foot);
  }
  // A chain of one foot point still has two ends.
  if (out.GetSize() == 1 && !m_arrMPoints.empty()) out.Add(out[0]);
}

// Two lines measure the same chain when their angles agree within 0.1, they have equally many feet
// and the gaps between the feet agree within 0.5. The distance between the two lines does not
// matter.
bool CRMLine::bSameChain(const CRMLine* pOther) const {
  if (pOther == this) return true;
  const double a = dGetAngle();
  if (std::fabs(a - pOther->dGetAngle()) > 0.1) return false;
  CGPointArray mine;
  CGPointArray theirs;
  vGetFeet(a, mine);
  pOther->vGetFeet(a, theirs);
  if (mine.GetSize() != theirs.GetSize()) return false;
  vSortAlong(a, mine);
  vSortAlong(a, theirs);
  const auto bSameSpacing = [](const CGPointArray& x, const CGPointArray& y) {
    for (int i = 0; i + 1 < x.GetSize(); ++i)
      if (std::fabs(x[i].dDist2D(x[i + 1]) - y[i].dDist2D(y[i + 1])) > 0.5) return false;
    return true;
  };
  bool bReversed = false;
  if (!bSameSpacing(mine, theirs)) {
    CGPointArray reversed;
    for (int i = mine.GetSize() - 1; i >= 0; --i) reversed.Add(mine[i]);
    if (!bSameSpacing(reversed, theirs)) return false;
    bReversed = true;
  }
  // With no feet on either side, the equal angle decides.
  if (mine.GetSize() == 0) return true;
  // Equal gaps are not enough, the chains must also lie abreast. The other chain's first foot,
  // projected on the line through the anchor, has to meet the anchor: level chains at y = 0 and y
  // = 500 that both start at x = 0 pass, one starting at x = 100 does not.
  const CGPoint& anchor = bReversed ? mine[mine.GetSize() - 1] : mine[0];
  CGPoint aux;
  vPolarPntZ(anchor, 1000.0, a, aux);
  CGPoint projected;
  if (!bPerpFoot(anchor, aux, theirs[0], projected)) return false;
  return projected.bSame2D(anchor);
}

// A pick beyond the ends of the chain may hit another dimension line, and this line is then set
// flush with it. In each other case pnt comes back unchanged.
CGPoint CRMLine::pntGetPlacePnt(CRPntBuffer* pBuffer, const CGPoint& pnt) const {
  if (bAcceptsPnt(pnt) || !pBuffer) return pnt;
  pBuffer->vClearKinds();
  pBuffer->vAddKind(7);
  CRObject* pObj = nullptr;
  short nCode = 0;
  const bool bFound = pBuffer->bFindObjAt(pnt, pObj, nCode);
  pBuffer->vClearKinds();
  auto* pOther = dynamic_cast<CRMLine*>(pObj);
  if (!bFound || nCode != kClassMLine || !pOther || pOther == this || pOther->bIsAngleOrLevel()) return pnt;
  CGPoint m1, m2;
  vGetMidPnt(m1);
  pOther->vGetMidPnt(m2);
  const double a1 = dGetAngle();
  const double a2 = pOther->dGetAngle();
  if (dNormAngle360(a1 - a2) >= 1.0) return pnt;
  CGPoint x;
  // The point of the other line straight across from this line's place: from (50,0), with a level
  // line at y = 300, it is (50,300).
  return bIntersectDir(m1, a1 + 90.0, m2, a2, x) ? x : pnt;
}

bool CRMLine::bGetLastTrussFace(int& nFace) const {
  return !m_arrMPoints.empty() && m_arrMPoints.back()->bGetTrussFace(nFace);
}

// With bAll every point has to refer to one of the objects, otherwise one is enough. A line
// without points therefore gives true for bAll and false without it.
bool CRMLine::bRefersTo(const CObArray& objects, BOOL bAll) const {
  for (const CRMPoint* p : m_arrMPoints) {
    const bool bRefers = p->bRefersToAny(objects);
    if (bAll && !bRefers) return false;
    if (!bAll && bRefers) return true;
  }
  return bAll != 0;
}

// The line goes on owning the points it lists here.
void CRMLine::vGetMPoints(CObArray& out) const {
  for (CRMPoint* p : m_arrMPoints) out.Add(p);
}

// Makes the given list the new measure points, in its order, and takes them over. Old points that
// are in the list survive, the others are deleted.
void CRMLine::vSetMPoints(const CObArray& points) {
  for (CRMPoint* p : m_arrMPoints) {
    if (points.Find(p) >= 0) continue;
    if (p == m_pAlignPoint1) m_pAlignPoint1 = nullptr;
    if (p == m_pAlignPoint2) m_pAlignPoint2 = nullptr;
    delete p;
  }
  m_arrMPoints.clear();
  for (CObject* p : points) m_arrMPoints.push_back(static_cast<CRMPoint*>(p));
}

void CRMLine::vSetFromPoints(CObArray* pPoints, const CGPoint& pnt, CRID* pId1, CRID* pId2) {
  vTogglePoints(pPoints);
  m_nDirection = 0;
  vSetAlignPoint1(new CRMPointEnd(pId1));
  vSetAlignPoint2(new CRMPointEnd(pId2));
  // Placed last, because vPlaceAt needs the measure points for the reference and the align points
  // for the angle.
  vPlaceAt(pnt);
}

// Repairs the line after its objects have changed. False means that it cannot stand any more and
// the caller should drop it; by then some points may already be deleted.
bool CRMLine::bValidate() {
  for (size_t i = 0; i < m_arrMPoints.size();) {
    CRMPoint* p = m_arrMPoints[i];
    if (p->bIsBound()) {
      ++i;
      continue;
    }
    if (p == m_pAlignPoint1) m_pAlignPoint1 = nullptr;
    if (p == m_pAlignPoint2) m_pAlignPoint2 = nullptr;
    delete p;
    // The last point fills the gap and i stays, so the moved one is tested next. This changes the
    // order: A, B, C, D without B becomes A, D, C. The reference index is renewed by
    // vUpdatePlacement below.
    m_arrMPoints[i] = m_arrMPoints.back();
    m_arrMPoints.pop_back();
  }
  if (m_arrMPoints.empty()) return false;
  if (m_arrMPoints.size() == 1 && m_nType != 6) {
    delete m_arrMPoints[0];
    if (m_pAlignPoint1 == m_arrMPoints[0]) m_pAlignPoint1 = nullptr;
    if (m_pAlignPoint2 == m_arrMPoints[0]) m_pAlignPoint2 = nullptr;
    m_arrMPoints.clear();
    return false;
  }
  if (m_nDirection == 0 && m_nType != 5) {
    if (!m_pAlignPoint1 && !m_pAlignPoint2) return false;
    const bool b1 = m_pAlignPoint1 && m_pAlignPoint1->bIsBound();
    const bool b2 = m_pAlignPoint2 && m_pAlignPoint2->bIsBound();
    if (!b1 && !b2) return false;
    const CRMPoint* pFirst = m_arrMPoints.front();
    const CRMPoint* pLast = m_arrMPoints.back();
    // One bound align point is enough to restore the other. Point 2 is bound here, since losing
    // both has returned above. The replacement copies the first measure point, or the last if
    // point 2 sits at the first, to keep the two apart.
    if (m_pAlignPoint1 && !b1) {
      const bool bOtherAtFirst = PosOf(m_pAlignPoint2).bEqual(PosOf(pFirst));
      CRMPoint* pNew = (bOtherAtFirst ? pLast : pFirst)->pCopy();
      pNew->vRegisterRefs();
      vSetAlignPoint1(pNew);
    }
    // The same with the ends exchanged; point 1 was bound from the start in this case.
    if (m_pAlignPoint2 && !b2) {
      const bool bOtherAtLast = PosOf(m_pAlignPoint1).bEqual(PosOf(pLast));
      CRMPoint* pNew = (bOtherAtLast ? pFirst : pLast)->pCopy();
      pNew->vRegisterRefs();
      vSetAlignPoint2(pNew);
    }
  }
  if (m_nType == 5) {
    // An angle that lost an align point loses both; its drawing does not use them.
    if ((m_pAlignPoint1 && !m_pAlignPoint1->bIsBound()) || (m_pAlignPoint2 && !m_pAlignPoint2->bIsBound())) {
      vSetAlignPoint1(nullptr);
      vSetAlignPoint2(nullptr);
    }
  }
  if (m_nType != 6) vUpdatePlacement();
  return true;
}

// Chooses the reference point again after the points have changed. The place itself is not moved
// here; vUpdatePosition does that from the new reference and the offset.
void CRMLine::vUpdatePlacement() {
  if (m_nType == 5 || m_nType == 6) return;
  const double a = dGetAngle();
  // The line ran between its points, so the nearest one is the reference. The offset's size
  // changes only with the reference point, while its sign is set anew each time.
  if (!m_bOneSide) {
    CGMinValue<double, int> nearest;
    for (size_t i = 0; i < m_arrMPoints.size(); ++i) {
      CGPoint foot;
      const CGPoint p = PosOf(m_arrMPoints[i]);
      if (bIntersectDir(m_PntAlignAbs, a, p, a + 90.0, foot)) nearest.vOffer(foot.dDist2D(p), static_cast<int>(i));
    }
    if (nearest.m_bHeld) {
      if (nearest.m_Item != m_nRefPoint) m_dOffset = nearest.m_Value;
      m_nRefPoint = static_cast<short>(nearest.m_Item);
      const CGPoint p = PosOf(m_arrMPoints[static_cast<size_t>(m_nRefPoint)]);
      m_dOffset = bIsOnPositiveSide(m_PntAlignAbs, a, p) ? -std::fabs(m_dOffset) : std::fabs(m_dOffset);
    }
    m_bOneSide = bAllOnOneSide() ? 1 : 0;
    return;
  }
  // With all points on one side, the reference is the point furthest towards the line, and the
  // offset is kept. At angle 0 and offset 500, points at y = 0 and 300 make 300 the reference, so
  // the line goes to y = 800 and clears both by at least 500.
  CGMinValue<double, int> lowest;
  CGMaxValue<double, int> highest;
  for (size_t i = 0; i < m_arrMPoints.size(); ++i) {
    CGPoint r;
    vRotateAbout(CGPoint(), PosOf(m_arrMPoints[i]), -a, r);
    if (m_dOffset < 0)
      lowest.vOffer(r.y, static_cast<int>(i));
    else
      highest.vOffer(r.y, static_cast<int>(i));
  }
  const auto& extreme = m_dOffset < 0 ? static_cast<const CGExtremeValue<double, int>&>(lowest) : highest;
  if (extreme.m_bHeld) m_nRefPoint = static_cast<short>(extreme.m_Item);
}

// Each '#' in the own text stands for the value: "b=# cm" with 250 gives "b=250 cm". Text without
// '#' goes in front, so "b" gives "b 250".
CString CRMLine::sGetLabel(const CString& sValue) const {
  if (m_sText.IsEmpty()) return sValue;
  if (m_sText.Find('#') >= 0) {
    CString s = m_sText;
    s.Replace("#", sValue);
    return s;
  }
  return m_sText + " " + sValue;
}

// Reading must follow the order of writing exactly, as the fields carry no marks of their own.
void CRMLine::Serialize(CArchive& ar) {
  const int v = ar.nGetVersion();
  vSerializeMPoint(ar, m_pAlignPoint1);
  vSerializeMPoint(ar, m_pAlignPoint2);
  if (ar.IsStoring()) {
    ar << static_cast<BYTE>(m_nSide) << m_dOffset << m_dTextHeight << m_dLegLength;
    m_PntAlignAbs.Serialize(ar);
    ar << m_nType << m_nDirection << m_nRefPoint;
    // Only points that this file version can hold are written.
    std::vector<CRMPoint*> written;
    for (CRMPoint* p : m_arrMPoints)
      if (p->bIsValidAfterLoad(v)) written.push_back(p);
    // Counts the points really written, not the whole list, so that the reader finds the records
    // it expects.
    ar << static_cast<short>(written.size());
    for (CRMPoint* p : written) vSerializeMPoint(ar, p);
    ar << static_cast<short>(nGetLayer());
    if (v >= kVerMLineScale) ar << m_Scale.m_nNumerator << m_Scale.m_nDenominator;
    if (v >= kVerMLineText) ar << m_sText << m_nTextPos;
    return;
  }
  BYTE nSide = 0;
  ar >> nSide >> m_dOffset >> m_dTextHeight >> m_dLegLength;
  m_nSide = nSide;
  m_PntAlignAbs.Serialize(ar);
  ar >> m_nType >> m_nDirection >> m_nRefPoint;
  WORD nCount = 0;
  ar >> nCount;
  ar.CheckCount(nCount, 2);
  for (WORD i = 0; i < nCount; ++i) {
    CRMPoint* p = nullptr;
    vSerializeMPoint(ar, p);
    if (p) m_arrMPoints.push_back(p);
  }
  // The align points are stored apart; those at a measure point's place stay separate objects.
  short nLayer = 0;
  ar >> nLayer;
  // The layer number is in the stream for every version, so it is read in any case but used from
  // this version on.
  if (v >= kVerObjectLayer) vSetLayer(static_cast<WORD>(nLayer));
  const auto* pDoc = dynamic_cast<const CVogDoc*>(ar.m_pDocument);
  // Not stored but worked out from the loaded points; vUpdatePlacement chooses its method by it.
  if (!pDoc || !pDoc->m_bInfoOnly) m_bOneSide = bAllOnOneSide() ? 1 : 0;
  if (v >= kVerMLineScale) {
    int n = 1;
    int d = 1;
    ar >> n >> d;
    // Built through the constructor, so a zero from the file turns into 1:1.
    m_Scale = CRScaleRatio(n, d);
  }
  if (v >= kVerMLineText) ar >> m_sText >> m_nTextPos;
}

// ------------------------------------------------------------------ CRMLineAr

void CRMLineAr::vPurgeMLines() {
  for (int i = 0; i < GetSize(); ++i) {
    CRMLine* p = pGetLine(i);
    if (p->bValidate()) continue;
    RemoveAt(i);
    delete p;
    --i;
  }
}

void vDropInvalidDimLines(CObArray& objects) {
  CRMLineAr lines;
  for (int i = 0; i < objects.GetSize(); ++i)
    if (objects.GetAt(i) && nGetClassCode(objects.GetAt(i)) == kClassMLine) lines.Add(objects.GetAt(i));
  // The purge deletes the rejected lines, so afterwards these pointers are compared by address and
  // must not be followed.
  const std::vector<CObject*> before(lines.begin(), lines.end());
  lines.vPurgeMLines();
  for (CObject* pLine : before)
    if (nFindPtr(lines, pLine) < 0) objects.RemoveAt(nFindPtr(objects, pLine));
}

void CRMLineAr::Serialize(CArchive& ar) { drawobj::vSerializeCounted16<CRMLine>(ar, *this); }

// Turning and the angled move are refused outright; commands not named here are left to CRObject.
bool CRMLine::bKindOffers(UINT nCmd) const {
  switch (nCmd) {
    case ID_MOVE_TO_BACKGROUND:
    case ID_CMD_MLINE:
      return true;
    case ID_EDIT_ROTATE:
    case ID_EDIT_MOVE_ANGLED:
      return false;
    default:
      return CRObject::bKindOffers(nCmd);
  }
}
