/*
 * Models one sloping surface of a roof plane as a base line with a height at each end plus a
 * pitch, from which the height at other plan points is worked out. Under a plane that is not
 * combined, the surface keeps its own lines matched to the limit lines of the plane's area, and
 * vUpdate brings them back in step after a change. Limit lines hold back-links to their surfaces
 * and trusses are tied to surface lines, so removal has to undo both. Pointers are stored as
 * indices: Serialize reads them, and vResolveRefs must follow once the document's planes exist.
 */
#include "roof/roof_surface.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "geometry/polygon.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "model/document_link.h"
#include "model/extents.h"
#include "platform/archive.h"
#include "roof/limit_line.h"
#include "roof/roof_plane.h"
#include "roof/roof_services.h"
#include "walls/stored_io.h"

IMPLEMENT_SERIAL(CRRoofSurfaceLine, CRObject, 1)
IMPLEMENT_SERIAL(CRRoofSurface, CRMeasObj, 1)

namespace {

// Gates of the stored surface.
constexpr int kVerTextHeight = 126;
// Serialize tests each gate as archive version >= gate in both directions. Version 130, for
// example, holds the user-heights flag but no sheeting values. The order of fields in the file is
// that of Serialize, not the numeric order of these gates.
constexpr int kVerUserHeights = 127;
constexpr int kVerSheeting = 132;  // hidden lines and on-top sheeting
constexpr int kVerPitchOffset = 133;
constexpr int kVerCutOptions = 135;    // join at top, follow outline
constexpr int kVerOutline = 136;       // visible and hidden edges, polygon
constexpr int kVerSymbolCounts = 160;  // counted pitch symbol, slope symbol and its offset
constexpr int kVerSymbolSize = 180;
constexpr int kVerTopOffset = 205;
constexpr int kVerCutSeparately = 221;
constexpr int kVerKeepCrossing = 275;
constexpr int kVerTexture = 305;  // texture flag and name, surface type
constexpr int kVerColour = 392;   // transparency and colour
constexpr int kVerOwnColour = 394;
constexpr int kVerOwnTransparency = 396;

// One call serves storing and loading, so the two directions cannot drift apart in field order.
template <class T>
void vIo(CArchive& ar, T& v) {
  vStoreOrLoad(ar, v);
}

template <class T>
void vIoByte(CArchive& ar, T& v) {
  vStoreOrLoadFlag(ar, v);
}

// True within 0.005 degrees of 90 and of the angles 180 or 360 away from it: 270 gives d = 180,
// and -90 does too. At these angles the tangent has no usable value, so callers test before
// dividing a slope out of it.
bool bVertical(double a) {
  const double d = std::fabs(a - 90.0);
  return d < 0.005 || std::fabs(d - 180.0) < 0.005 || std::fabs(d - 360.0) < 0.005;
}

// Tangent of an angle in degrees, brought into (-360, 360) by whole turns first.
double dTanDeg(double a) { return std::tan(std::fmod(a, 360.0) * 3.14159265359 / 180.0); }

// A symbol point list with a one-byte count (the pitch symbol of older files: five points).
void vIoSymbol(CArchive& ar, CGPointArray& points, bool bCounted, int nFixed) {
  if (ar.IsStoring()) {
    if (bCounted) ar << static_cast<BYTE>(points.GetSize());
    // Without a count the reader expects exactly nFixed points. Three points with nFixed = 5 are
    // therefore followed by two default ones, and points past the fifth are not written.
    const int n = bCounted ? points.GetSize() : nFixed;
    for (int i = 0; i < n; ++i) {
      CGPoint p = i < points.GetSize() ? points[i] : CGPoint();
      p.Serialize(ar);
    }
    return;
  }
  points.RemoveAll();
  int n = nFixed;
  if (bCounted) {
    BYTE b = 0;
    ar >> b;
    n = b;
  }
  for (int i = 0; i < n; ++i) {
    CGPoint p;
    p.Serialize(ar);
    points.Add(p);
  }
}

}  // namespace

// ---------------------------------------------------------------- surface line

CRRoofSurfaceLine::~CRRoofSurfaceLine() { vReleaseTrusses(); }

// Drops the link on the line's side only; the truss itself is not told. A truss that is not in the
// list is ignored.
void CRRoofSurfaceLine::vRemoveTruss(CObject* pTruss) {
  const int i = m_aConnectedTrusses.Find(pTruss);
  if (i >= 0) m_aConnectedTrusses.RemoveAt(i);
}

// Each truss lets go of this line through the service before the list is emptied. The destructor
// relies on this, so that trusses are not left tied to a deleted line. Without the service only
// the list is cleared.
void CRRoofSurfaceLine::vReleaseTrusses() {
  if (CRRoofTrussServices* pTrusses = TRService<CRRoofTrussServices>::Get())
    for (CObject* p : m_aConnectedTrusses) pTrusses->vReleaseTrussEnd(*p, *this);
  m_aConnectedTrusses.RemoveAll();
}

// Hands over to another line the trusses that have an end on the segment p-q, within 0.05. Used on
// a part of this line, it leaves trusses tied elsewhere along it where they are.
void CRRoofSurfaceLine::vMoveTrussesTo(const CGPoint& p, const CGPoint& q, CRRoofSurfaceLine& other) {
  CRRoofTrussServices* pTrusses = TRService<CRRoofTrussServices>::Get();
  if (!pTrusses) return;
  // Runs backwards because entries are removed on the way: taking out entry 1 of three leaves
  // entry 0, the next one visited, in place.
  for (int i = m_aConnectedTrusses.GetSize() - 1; i >= 0; --i) {
    CObject* pTruss = m_aConnectedTrusses.GetAt(i);
    // The first end found on the segment decides. The break is needed because the truss has by
    // then left the list, and index i no longer stands for it.
    for (int nEnd = 0; nEnd < 2; ++nEnd) {
      CGPoint end;
      if (!pTrusses->bGetTrussEnd(*pTruss, nEnd, end) || !bPntOnSeg(p, q, end, 0.05)) continue;
      other.vAddTruss(pTruss);
      m_aConnectedTrusses.RemoveAt(i);
      pTrusses->vTieTrussEnd(*pTruss, nEnd, other);
      break;
    }
  }
}

// Ties free truss ends of the document that lie on this line. At most one end of a truss is tied
// per call, so a truss lying along the line is not tied to it twice.
void CRRoofSurfaceLine::vCollectTrusses(CVogDoc& doc) {
  CRRoofTrussServices* pTrusses = TRService<CRRoofTrussServices>::Get();
  if (!pTrusses) return;
  CObArray trusses;
  pTrusses->vGetLinkableTrusses(doc, trusses);
  for (CObject* pTruss : trusses) {
    for (int nEnd = 0; nEnd < 2; ++nEnd) {
      CGPoint end;
      if (!pTrusses->bTrussEndFree(*pTruss, nEnd) || !pTrusses->bGetTrussEnd(*pTruss, nEnd, end)) continue;
      if (!bPntOnSeg(m_Pnt1, m_Pnt2, end, 0.05)) continue;
      // The tie type records where the end sits: 101 at the line's first point, 102 at its second,
      // 104 elsewhere on the segment. The first point wins if both coincide.
      const short nType = end.bSame2D(m_Pnt1) ? 101 : end.bSame2D(m_Pnt2) ? 102 : 104;
      pTrusses->vTieTrussEnd(*pTruss, nEnd, *this);
      pTrusses->vSetTrussEndType(*pTruss, nEnd, nType);
      vAddTruss(pTruss);
      break;
    }
  }
}

// Copies pointers as they are, so the copy still refers to the source's surface, limit line and
// trusses until vReplaceRefs maps them. This also overwrites the surface given to the constructor.
void CRRoofSurfaceLine::vCopyFrom(const CRRoofSurfaceLine& source) {
  m_Pnt1 = source.m_Pnt1;
  m_Pnt2 = source.m_Pnt2;
  m_pLimitLine = source.m_pLimitLine;
  m_bToBeMoved = source.m_bToBeMoved;
  m_pSurface = source.m_pSurface;
  m_aConnectedTrusses.Append(source.m_aConnectedTrusses);
}

// Second half of loading, run when the document's planes are in place. The index is resolved
// through the first plane with the same 3 that Serialize uses to make it; with no planes the line
// stays untied.
void CRRoofSurfaceLine::vResolveRef(CVogDoc* pDoc) {
  CRRoofPlaneAr* pPlanes = pDoc ? pDoc->pGetRoofPlaneAr() : nullptr;
  if (!pPlanes || pPlanes->GetSize() == 0) return;
  CObject* pObj = nullptr;
  // The index names a limit line in files our code writes; one of a damaged
  // file may name a surface or a surface's line, which ties nothing.
  if (pPlanes->pGetAt(0)->bResolveIndex(m_LimitLineIndex, pObj, 3, pPlanes, true)) {
    if (auto* pLine = dynamic_cast<CRPlaneLimitLine*>(pObj)) {
      m_pLimitLine = pLine;
      if (m_pSurface) m_pLimitLine->vAddAssociatedSurface(m_pSurface);
    }
  }
}

void CRRoofSurfaceLine::Serialize(CArchive& ar) {
  m_Pnt1.Serialize(ar);
  m_Pnt2.Serialize(ar);
  if (ar.IsStoring()) {
    CRRoofPlaneAr* pPlanes = pGetDocRoofPlanes(ar.m_pDocument);
    // Reset first, so that an index left from an earlier load or save is not written when there is
    // no plane to make a new one.
    m_LimitLineIndex.vSet(-1, -1, -1);
    if (pPlanes && pPlanes->GetSize() > 0) pPlanes->pGetAt(0)->bMakeIndex(m_LimitLineIndex, m_pLimitLine, 3, true);
  } else {
    // The move flag is not part of the record, so a loaded line starts with it cleared.
    m_bToBeMoved = 0;
  }
  m_LimitLineIndex.Serialize(ar);
}

void CRRoofSurfaceLine::vReplaceRefs(CObArray* pOld, CObArray* pNew) {
  const auto map = [&](CObject* p) { return pCopyCounterpart(p, pOld, pNew); };
  m_pSurface = static_cast<CRRoofSurface*>(map(m_pSurface));
  m_pLimitLine = static_cast<CRPlaneLimitLine*>(map(m_pLimitLine));
  // The index advances only when the entry is kept, since RemoveAt shifts the next truss into the
  // same place. A truss without a counterpart among the copies is dropped.
  for (int i = 0; i < m_aConnectedTrusses.GetSize();) {
    if (CObject* q = map(m_aConnectedTrusses.GetAt(i))) {
      m_aConnectedTrusses.SetAt(i, q);
      ++i;
    } else {
      m_aConnectedTrusses.RemoveAt(i);
    }
  }
}

double CRRoofSurfaceLine::dGetAngle() const { return ::dGetDirection(m_Pnt1, m_Pnt2); }

// ---------------------------------------------------------------- surface

CRRoofSurface::CRRoofSurface(CRRoofPlane* pParent, CVogDoc* pDoc) : m_pMyParent(pParent) {
  // -1 marks a base end that is not set. Otherwise the code tells where the end sits on its limit
  // line: 1 first point, 2 second point, 3 midpoint, 4 another place on it, and 0 for a point
  // without a line.
  m_nBase1 = -1;
  m_nBase2 = -1;
  m_bTexture = true;
  // Without a document the members keep the initial values of their declarations. With one, both
  // base heights start equal, so the base line is level.
  if (pDoc) {
    m_dPlaneAngle = pDoc->dGetCommonDouble(kCommonRealRoofPitch);
    m_dHeightBase1 = m_dHeightBase2 = pDoc->dGetCommonDouble(kCommonRealRoofHeight);
    m_dTextHeight = pDoc->dGetCommonDouble(kCommonRealSurface17);
    m_dSymbolSize = pDoc->dGetCommonDouble(kCommonRealSurface48);
    m_dOnTopSheeting = pDoc->dGetCommonDouble(kCommonRealSurface20);
    m_nHiddenLines = pDoc->nGetCommonShort(kCommonShortSurfaceChoice);
    m_nSurfaceType = pDoc->nGetCommonShort(kCommonShortSurfaceMode);
  }
  // Must come after the document's settings are read: type 1 overrides the hidden-line choice just
  // taken from them, and the type also picks the starting colour.
  if (m_nSurfaceType == 1) {
    m_nHiddenLines = 0;
    m_crColour = RGB(0, 0, 255);
  } else {
    m_crColour = RGB(128, 0, 64);
  }
}

// The surface owns its lines, and deleting a line releases its trusses. Back-links held by limit
// lines are not touched here; vOnRemove takes care of them.
CRRoofSurface::~CRRoofSurface() {
  for (CObject* p : m_aLines) delete p;
  m_aLines.RemoveAll();
}

// The height comes from m_dHeightBase1, since the z held in the base point may lag behind it until
// vResetBasePnts runs.
void CRRoofSurface::vGetBaseStart(CGPoint& out) const {
  out = m_pntBase1;
  out.z = m_dHeightBase1;
}

bool CRRoofSurface::bGetBaseEnd(CGPoint& out) const {
  out = m_pntBase2;
  out.z = m_dHeightBase2;
  // The point is filled in either way. The result tells whether the second end sits at an end or
  // the midpoint of a limit line, so code 4 gives false.
  return m_nBase2 >= 1 && m_nBase2 <= 3;
}

void CRRoofSurface::vGetBaseLine(CGLine& out) const {
  vGetBaseStart(out.m_pntStart);
  bGetBaseEnd(out.m_pntEnd);
}

double CRRoofSurface::dGetBaseHeight(int nEnd) const {
  return nEnd == 0 ? m_dHeightBase1 : nEnd == 1 ? m_dHeightBase2 : 0.0;
}

void CRRoofSurface::vSetBaseHeight(int nEnd, double d) {
  if (nEnd == 0) m_dHeightBase1 = d;
  if (nEnd == 1) m_dHeightBase2 = d;
}

void CRRoofSurface::vSetBaseStart(const CGPoint& p, CRPlaneLimitLine* pLine) {
  m_pntBase1 = p;
  m_pBase1Line = pLine;
  m_nBase1 = pLine ? pLine->nPntPos(p) : 0;
  if (pLine) pLine->vAddAssociatedSurface(this);
}

// Call after vSetBaseStart, because the direction and length used below need both points. After
// placing the second end, it may shift either end's attachment to the adjoining limit line that
// runs along the base line.
void CRRoofSurface::vSetBaseEnd(const CGPoint& p, CRPlaneLimitLine* pLine) {
  m_pntBase2 = p;
  m_pBase2Line = pLine;
  m_nBase2 = pLine ? pLine->nPntPos(p) : 0;
  if (pLine) pLine->vAddAssociatedSurface(this);
  // Two midpoints have no adjoining line to move to.
  if (m_nBase1 == 3 && m_nBase2 == 3) return;
  const double d = ::dGetDirection(m_pntBase1, m_pntBase2);
  const double dLength = m_pntBase1.dDist2D(m_pntBase2);
  // Each base end moves to a neighbour line that runs along the base line.
  const auto reattach = [&](CRPlaneLimitLine*& pBase, short& nPos, CGPoint& pnt, const CGPoint& other) {
    // Only a corner, code 1 or 2, has a neighbour at that position.
    if (!pBase || (nPos != 1 && nPos != 2)) return;
    CRPlaneLimitLine* n = pBase->pGetNeighbour(nPos);
    if (!n) return;
    const CGPoint v = pBase->pntGetEnd(nPos);
    // Parallel in either sense: with d = 10, both a = 10 and a = 190 pass. The tolerance is 0.01
    // degrees.
    const auto par = [&](double a) { return std::fabs(a - d) <= 0.01 || std::fabs(std::fabs(a - d) - 180) <= 0.01; };
    if (!par(n->dGetDirection())) return;
    // A line that already runs along the base line is given up only if its corner lies nearer to
    // the other base point than the base line is long. A line in another direction is given up at
    // once.
    if (!par(pBase->dGetDirection()) || other.dDist2D(v) < dLength) {
      pBase->vRemoveAssociatedSurface(this, false);
      n->vAddAssociatedSurface(this);
      // The position is read again from the neighbour, since the corner that was point 2 of the
      // old line may be point 1 of the new one.
      nPos = n->nPntPos(pnt);
      pBase = n;
    }
  };
  if (m_nBase1 != 1 && m_nBase1 != 2) return;
  reattach(m_pBase1Line, m_nBase1, m_pntBase1, m_pntBase2);
  // The first call may have changed m_nBase1, so it is tested again before the second end is
  // treated.
  if (m_pBase2Line && (m_nBase1 == 1 || m_nBase1 == 2) && (m_nBase2 == 1 || m_nBase2 == 2))
    reattach(m_pBase2Line, m_nBase2, m_pntBase2, m_pntBase1);
}

// Returns the second end to the unset state, code -1, and takes this surface off the limit line it
// was attached to.
void CRRoofSurface::vClearBaseEnd() {
  m_pntBase2 = CGPoint();
  m_nBase2 = -1;
  if (m_pBase2Line) m_pBase2Line->vRemoveAssociatedSurface(this, false);
  m_pBase2Line = nullptr;
}

// Exchanges pointers only. Points, position codes and back-links stay, so the new line must have
// the base point at the same position as the old one.
void CRRoofSurface::vReplaceBaseLine(CRPlaneLimitLine* pOld, CRPlaneLimitLine* pNew) {
  if (m_pBase1Line == pOld) m_pBase1Line = pNew;
  if (m_pBase2Line == pOld) m_pBase2Line = pNew;
}

// Follows a reversal of the limit lines. Codes 1 and 2 are turned as well as swapped: ends with
// codes 1 and 4 become 4 and 2. The pitch keeps its sign, and as it is measured to the left of the
// base line, the rise changes sides with the direction.
void CRRoofSurface::vReverseBaseLine() {
  // A point at one end of a turned line is now at its other end.
  const auto turned = [](short nPos) -> short { return nPos == 1 ? 2 : nPos == 2 ? 1 : nPos; };
  // With no second end placed on a line there is nothing to exchange; only the first end's code is
  // turned.
  if (m_nBase2 < 1 || m_nBase2 > 4) {
    m_nBase1 = turned(m_nBase1);
    return;
  }
  std::swap(m_pntBase1, m_pntBase2);
  std::swap(m_pBase1Line, m_pBase2Line);
  std::swap(m_nBase1, m_nBase2);
  m_nBase1 = turned(m_nBase1);
  m_nBase2 = turned(m_nBase2);
  std::swap(m_dHeightBase1, m_dHeightBase2);
  std::swap(m_bGetHeightP1, m_bGetHeightP2);
  std::swap(m_pGetHeightP1, m_pGetHeightP2);
}

bool CRRoofSurface::bIsFlat() const {
  return std::fabs(m_dPlaneAngle) <= 0.01 && std::fabs(m_dHeightBase1 - m_dHeightBase2) <= 0.1;
}

// Coarser than the limit in bIsFlat: ends that differ by 0.5 make a surface that is not flat, yet
// its base line does not count as sloped.
bool CRRoofSurface::bSlopedBaseLine() const { return std::fabs(m_dHeightBase1 - m_dHeightBase2) > 1.0; }

// Puts the base points back on their limit lines after those have moved, going by the position
// codes. Code 4 has no fixed place: the point stays if it is still within 0.05 of the segment,
// else it drops to the perpendicular foot, or to the midpoint if there is none.
void CRRoofSurface::vResetBasePnts() {
  const auto place = [](CRPlaneLimitLine* pLine, short nPos, CGPoint& pnt) {
    if (!pLine) return;
    if (nPos == 1) {
      pnt = pLine->m_Pnt1;
    } else if (nPos == 2) {
      pnt = pLine->m_Pnt2;
    } else if (nPos == 3) {
      pnt.x = (pLine->m_Pnt1.x + pLine->m_Pnt2.x) / 2.0;
      pnt.y = (pLine->m_Pnt1.y + pLine->m_Pnt2.y) / 2.0;
    } else if (nPos == 4 && !bPntOnSeg(pLine->m_Pnt1, pLine->m_Pnt2, pnt, 0.05)) {
      CGPoint foot;
      if (bPerpFoot(pLine->m_Pnt1, pLine->m_Pnt2, pnt, foot)) {
        pnt.x = foot.x;
        pnt.y = foot.y;
      } else {
        pnt.x = (pLine->m_Pnt1.x + pLine->m_Pnt2.x) / 2.0;
        pnt.y = (pLine->m_Pnt1.y + pLine->m_Pnt2.y) / 2.0;
      }
    }
  };
  // A first end with code 4 is passed as 0 and so stays where it is; only the second end is pulled
  // back onto its line.
  place(m_pBase1Line, m_nBase1 == 4 ? 0 : m_nBase1, m_pntBase1);
  place(m_pBase2Line, m_nBase2, m_pntBase2);
  // An end with its get-height flag set keeps the z it has.
  if (!m_bGetHeightP1) m_pntBase1.z = m_dHeightBase1;
  if (!m_bGetHeightP2) m_pntBase2.z = m_dHeightBase2;
}

// Sets only z, as the base line's height beside the point plus the rise across it. With base
// heights 1000 and 3000 over a length of 4000 and a pitch of 45, a point 1000 along and 2000 to
// the left gets 1000 + 500 + 2000 = 3500. To the right, the last term is subtracted.
void CRRoofSurface::vSetPointHeight(CGPoint& p) const {
  const CGPoint& s = m_pntBase1;
  const CGPoint& e = m_pntBase2;
  const double l = s.dDist2D(e);
  const double dh = m_dHeightBase2 - m_dHeightBase1;
  double ab = 0.0;
  if (!(std::fabs(l) < 0.0001 && std::fabs(dh) < 0.0001)) ab = dNormAngle360(dRadToDeg(std::atan2(dh, l)));
  // A vertical base line or pitch gives no single height for a plan point, so p.z is left as it
  // came. Base points that coincide in plan but differ in height end up here, with ab at 90 or
  // 270.
  if (bVertical(ab) || bVertical(m_dPlaneAngle)) return;
  // The foot on the base line's line: points beyond the base line's ends lie on
  // the same plane as those beside it.
  CGPoint f = s;
  // Coinciding base points give no direction to drop a perpendicular on, so the first point itself
  // serves as the foot.
  if (l >= 0.0001) bPerpFoot(s, e, p, f);
  CGPoint turned;
  // Turning the foot back by the base line's direction lays it along the x axis. The difference in
  // x is then a signed distance, negative for a foot before the start.
  vRotateAbout(s, f, -::dGetDirection(s, e), turned);
  const double t = turned.x - s.x;
  const double zf = m_dHeightBase1 + dTanDeg(ab) * t;
  const double d = f.dDist2D(p);
  const double sign = CGLine(s, e).bIsLeft(p) ? 1.0 : -1.0;
  p.z = zf + dTanDeg(m_dPlaneAngle) * sign * d;
}

// The reverse of vSetPointHeight for a level base line: height 3000 wanted 2000 to the left at
// pitch 45 gives both ends 1000. A sloped base line becomes level by this.
void CRRoofSurface::vSetHeightAtPnt(double dHeight, const CGPoint& at) {
  CGPoint f = m_pntBase1;
  if (m_pntBase1.dDist2D(m_pntBase2) >= 0.0001) bPerpFoot(m_pntBase1, m_pntBase2, at, f);
  const double d = f.dDist2D(at);
  const double s = CGLine(m_pntBase1, m_pntBase2).bIsLeft(at) ? 1.0 : -1.0;
  m_dHeightBase1 = m_dHeightBase2 = dHeight - dTanDeg(m_dPlaneAngle) * d * s;
  m_bUserHeights = 1;
}

// Builds a third point by turning the base end 90 degrees about the start and lifting it onto the
// surface, then crosses the two edges. The result is not a unit vector: a flat surface with a base
// of 4000 gives length 16000. A base line without length gives zero.
void CRRoofSurface::vGetNormal(CGPoint& out) const {
  CGPoint s = m_pntBase1;
  s.z = m_dHeightBase1;
  CGPoint e = m_pntBase2;
  e.z = m_dHeightBase2;
  CGPoint r;
  vRotateAbout(s, e, 90.0, r);
  vSetPointHeight(r);
  out = (e - s).vCross(r - s) * 0.001;
}

void CRRoofSurface::vGetPlaneOutline(CGPointArray& out) const {
  out.RemoveAll();
  if (!m_pMyParent) return;
  const CRPlaneLimitArea& area = m_pMyParent->m_LimitArea;
  for (int k = 0; k < area.nGetLineCount(); k += 2) {
    const CRPlaneLimitLine* p = area.pGetLineAt(k);
    if (!p) break;
    out.Add(p->m_Pnt1);
    out.Add(p->m_Pnt2);
  }
  // An odd number of lines brings the first corner in twice: five lines give six points, and the
  // last repeats the first.
  if (out.GetSize() >= 2 && out[out.GetSize() - 1].bEqual(out[0])) out.RemoveAt(out.GetSize() - 1);
  if (out.GetSize() >= 3 && !bIsCounterClockwise(out)) out.vReverse();
  for (int i = 0; i < out.GetSize(); ++i) vSetPointHeight(out[i]);
}

CRRoofSurfaceLine* CRRoofSurface::pGetLine(int n) const {
  return n >= 0 && n < m_aLines.GetSize() ? static_cast<CRRoofSurfaceLine*>(m_aLines.GetAt(n)) : nullptr;
}

int CRRoofSurface::nFindLine(const CRRoofSurfaceLine* p) const {
  return m_aLines.Find(const_cast<CRRoofSurfaceLine*>(p));
}

CRRoofSurfaceLine* CRRoofSurface::pFindLineOn(const CRPlaneLimitLine* pLine) const {
  for (CObject* o : m_aLines)
    if (static_cast<CRRoofSurfaceLine*>(o)->m_pLimitLine == pLine) return static_cast<CRRoofSurfaceLine*>(o);
  return nullptr;
}

// Deletes the line as well, which releases its trusses. A line that is not in this surface is
// neither removed nor deleted.
void CRRoofSurface::vRemoveLine(CRRoofSurfaceLine* p) {
  const int i = nFindLine(p);
  if (i < 0) return;
  m_aLines.RemoveAt(i);
  delete p;
}

// Orders the lines so that each starts where the one before ends, turning lines round where
// needed. The first line in the list stays the start of the chain and keeps its direction.
void CRRoofSurface::vChainLines() {
  if (m_aLines.GetSize() < 2) return;
  CObArray chained;
  CObArray rest;
  rest.Append(m_aLines);
  chained.Add(rest.GetAt(0));
  rest.RemoveAt(0);
  while (rest.GetSize() > 0) {
    const CGPoint p = static_cast<CRRoofSurfaceLine*>(chained.GetAt(chained.GetSize() - 1))->m_Pnt2;
    int nTake = -1;
    // Lines without length in plan are taken first. Once a longer line has carried the chain away
    // from this point, they could no longer be joined in.
    for (int i = 0; i < rest.GetSize() && nTake < 0; ++i) {
      const auto* l = static_cast<CRRoofSurfaceLine*>(rest.GetAt(i));
      if (l->m_Pnt1.bSame2D(l->m_Pnt2) && l->m_Pnt2.bEqual(p)) nTake = i;
    }
    for (int i = 0; i < rest.GetSize() && nTake < 0; ++i) {
      auto* l = static_cast<CRRoofSurfaceLine*>(rest.GetAt(i));
      if (l->m_Pnt1.bEqual(p)) {
        nTake = i;
      } else if (l->m_Pnt2.bEqual(p)) {
        std::swap(l->m_Pnt1, l->m_Pnt2);
        nTake = i;
      }
    }
    if (nTake < 0) break;
    auto* l = static_cast<CRRoofSurfaceLine*>(rest.GetAt(nTake));
    // Only a line from the first search can get here: its ends agree in plan but not in height,
    // and its second end met the chain. It is turned so that it starts at p.
    if (!l->m_Pnt1.bEqual(p)) {
      l->m_Pnt2 = l->m_Pnt1;
      l->m_Pnt1 = p;
    }
    chained.Add(l);
    rest.RemoveAt(nTake);
  }
  // Lines that did not join the chain are kept, placed before it, so none is lost or leaked.
  m_aLines.RemoveAll();
  m_aLines.Append(rest);
  m_aLines.Append(chained);
}

// Makes the surface lines of a closed, uncombined plane, then brings everything up to date.
// Nothing happens while the outline is open.
void CRRoofSurface::vBuildFromPlane() {
  if (!m_pMyParent || !m_pMyParent->m_LimitArea.bIsClosedLoop()) return;
  CRPlaneLimitArea& area = m_pMyParent->m_LimitArea;
  area.bCheckClosed();
  if (!m_pMyParent->bIsCombined()) {
    for (int k = 0; k < area.nGetLineCount(); ++k) {
      CRPlaneLimitLine* pLimit = area.pGetLineAt(k);
      if (!pLimit) break;
      // A line already tied to this limit line is reused, which keeps its trusses.
      CRRoofSurfaceLine* l = pFindLineOn(pLimit);
      if (!l) {
        l = new CRRoofSurfaceLine(this);
        l->m_pLimitLine = pLimit;
        pLimit->vAddAssociatedSurface(this);
        m_aLines.Add(l);
      }
      CGPoint a = pLimit->m_Pnt1;
      CGPoint b = pLimit->m_Pnt2;
      vSetPointHeight(a);
      vSetPointHeight(b);
      l->vSetPnts(a, b);
    }
  }
  // vUpdate puts the base points back on their limit lines, recomputes the heights, chains the
  // lines and fills m_aPolygon; the edges are computed after that.
  vPlaceSymbols(false);
  vUpdate();
  vComputeEdges();
}

// Keeps as many existing lines as it can, since a deleted line loses its trusses. Limit lines are
// matched first by pointer, then by direction; what remains is deleted on one side and created on
// the other. The base points are reset first because the heights depend on them.
void CRRoofSurface::vUpdate() {
  vResetBasePnts();
  if (m_pMyParent && !m_pMyParent->bIsCombined() && m_pMyParent->m_LimitArea.bIsClosedLoop()) {
    CObArray limits;
    m_pMyParent->m_LimitArea.vGetLines(limits);
    CObArray lines;
    lines.Append(m_aLines);
    // Gives the line the limit line's ends at surface height and strikes both from the working
    // lists, so neither can be matched again.
    const auto take = [&](CRRoofSurfaceLine* l, CRPlaneLimitLine* pLimit) {
      CGPoint a = pLimit->m_Pnt1;
      CGPoint b = pLimit->m_Pnt2;
      vSetPointHeight(a);
      vSetPointHeight(b);
      l->vSetPnts(a, b);
      lines.RemoveAt(lines.Find(l));
      limits.RemoveAt(limits.Find(pLimit));
    };
    // take removes the entry at i, so the index moves on only when nothing was found.
    for (int i = 0; i < limits.GetSize();) {
      auto* pLimit = static_cast<CRPlaneLimitLine*>(limits.GetAt(i));
      CRRoofSurfaceLine* pFound = nullptr;
      for (CObject* o : lines)
        if (static_cast<CRRoofSurfaceLine*>(o)->m_pLimitLine == pLimit) {
          pFound = static_cast<CRRoofSurfaceLine*>(o);
          break;
        }
      if (pFound)
        take(pFound, pLimit);
      else
        ++i;
    }
    // A limit line that was replaced by another in the same direction gets the old surface line.
    // This must follow the pointer matches, or a line could be taken from its own limit line by a
    // parallel one.
    for (int i = 0; i < limits.GetSize();) {
      auto* pLimit = static_cast<CRPlaneLimitLine*>(limits.GetAt(i));
      CRRoofSurfaceLine* pFound = nullptr;
      for (CObject* o : lines) {
        auto* l = static_cast<CRRoofSurfaceLine*>(o);
        if (bParallel(l->dGetAngle(), pLimit->dGetDirection(), 0.005)) {
          pFound = l;
          break;
        }
      }
      if (pFound) {
        pFound->m_pLimitLine = pLimit;
        pLimit->vAddAssociatedSurface(this);
        take(pFound, pLimit);
      } else {
        ++i;
      }
    }
    // Walks the working copy, so removing lines from m_aLines does not disturb the loop.
    for (CObject* o : lines) vRemoveLine(static_cast<CRRoofSurfaceLine*>(o));
    for (CObject* o : limits) {
      auto* pLimit = static_cast<CRPlaneLimitLine*>(o);
      pLimit->vAddAssociatedSurface(this);
      auto* l = new CRRoofSurfaceLine(this);
      l->m_pLimitLine = pLimit;
      CGPoint a = pLimit->m_Pnt1;
      CGPoint b = pLimit->m_Pnt2;
      vSetPointHeight(a);
      vSetPointHeight(b);
      l->vSetPnts(a, b);
      m_aLines.Add(l);
    }
    vChainLines();
    // Start points alone give the outline, which holds only because vChainLines has put the lines
    // in order just before.
    m_aPolygon.RemoveAll();
    for (CObject* o : m_aLines) m_aPolygon.Add(static_cast<CRRoofSurfaceLine*>(o)->m_Pnt1);
  }
  vPlaceSymbols(false);
}

void CRRoofSurface::vEndPlaneMove() {
  m_bCalledToBeMoved = 0;
  vResetBasePnts();
}

// Both results are -1 without a parent. With a parent that is not in a document's plane array,
// only the plane index is -1.
void CRRoofSurface::vGetIndex(int& nPlane, int& nSurface) const {
  nPlane = -1;
  nSurface = -1;
  if (!m_pMyParent) return;
  nSurface = m_pMyParent->nIndexOfSurface(this);
  if (CRRoofPlaneAr* pPlanes = pGetDocRoofPlanes(pGetProject())) nPlane = pPlanes->Find(m_pMyParent);
}

CVogDoc* CRRoofSurface::pGetProject() const {
  if (CVogDoc* pDoc = m_pMyParent ? pDocOf(*m_pMyParent) : nullptr) return pDoc;
  return pDocOf(*this);
}

bool CRRoofSurface::bParentCombined() const { return m_pMyParent && m_pMyParent->bIsCombined(); }

// Copies settings such as pitch, symbols' offsets, cut options and colour, but no base points,
// base heights, lines or references, so it can be applied to a surface that keeps its own place.
void CRRoofSurface::vCopyValues(const CRRoofSurface& s) {
  m_dPlaneAngle = s.m_dPlaneAngle;
  m_dTextHeight = s.m_dTextHeight;
  m_dSymbolSize = s.m_dSymbolSize;
  m_bClipBaseLine = s.m_bClipBaseLine;
  m_bGetHeightTr = s.m_bGetHeightTr;
  m_bUserHeights = s.m_bUserHeights;
  m_bCalledToBeMoved = s.m_bCalledToBeMoved;
  m_bJoinAtTop = s.m_bJoinAtTop;
  m_bFollowOutline = s.m_bFollowOutline;
  m_bKeepCrossingPath = s.m_bKeepCrossingPath;
  m_dTopOffset = s.m_dTopOffset;
  m_bCutSeparately = s.m_bCutSeparately;
  m_nSurfaceType = s.m_nSurfaceType;
  m_nHiddenLines = s.m_nHiddenLines;
  m_dOnTopSheeting = s.m_dOnTopSheeting;
  m_bTexture = s.m_bTexture;
  m_sTexture = s.m_sTexture;
  m_pntPitchOffset = s.m_pntPitchOffset;
  m_pntSlopeOffset = s.m_pntSlopeOffset;
  m_crColour = s.m_crColour;
  m_nTransparency = s.m_nTransparency;
  m_bOwnColour = s.m_bOwnColour;
  m_bOwnTransparency = s.m_bOwnTransparency;
}

// Pointers still lead to the source's plane and lines afterwards; vReplaceRefs has to map them.
// The copied lines are appended, so the target is expected to have none.
void CRRoofSurface::vCopyFrom(const CRRoofSurface& s, CObArray* pOld, CObArray* pNew) {
  m_pntBase1 = s.m_pntBase1;
  m_pntBase2 = s.m_pntBase2;
  m_aPitchSymbol.Copy(s.m_aPitchSymbol);
  m_aSlopeSymbol.Copy(s.m_aSlopeSymbol);
  m_pMyParent = s.m_pMyParent;
  m_pBase1Line = s.m_pBase1Line;
  m_pBase2Line = s.m_pBase2Line;
  m_pGetHeightP1 = s.m_pGetHeightP1;
  m_pGetHeightP2 = s.m_pGetHeightP2;
  m_dHeightBase1 = s.m_dHeightBase1;
  m_dHeightBase2 = s.m_dHeightBase2;
  vCopyValues(s);
  m_nBase1 = s.m_nBase1;
  m_nBase2 = s.m_nBase2;
  m_bGetHeightP1 = s.m_bGetHeightP1;
  m_bGetHeightP2 = s.m_bGetHeightP2;
  for (CObject* o : s.m_aLines) {
    auto* l = new CRRoofSurfaceLine(this);
    l->vCopyFrom(*static_cast<CRRoofSurfaceLine*>(o));
    // Source line and copy go into the two lists together, as the pairs from which counterparts
    // are looked up later.
    if (pOld) pOld->Add(o);
    if (pNew) pNew->Add(l);
    m_aLines.Add(l);
  }
  m_aPolygon.Copy(s.m_aPolygon);
}

// Turns the loaded indices into pointers, so the parent must be set and the planes loaded. The
// casts leave a pointer null when an index names an object of another type. Attaching to the base
// lines restores their back-links.
void CRRoofSurface::vResolveRefs(CVogDoc* pDoc) {
  CRRoofPlaneAr* pPlanes = pDoc ? pDoc->pGetRoofPlaneAr() : nullptr;
  if (m_pMyParent && pPlanes) {
    CObject* p = nullptr;
    m_pGetHeightP1 =
        m_pMyParent->bResolveIndex(m_HeightP1Index, p, 0, pPlanes, true) ? dynamic_cast<CRRoofSurface*>(p) : nullptr;
    p = nullptr;
    m_pGetHeightP2 =
        m_pMyParent->bResolveIndex(m_HeightP2Index, p, 0, pPlanes, true) ? dynamic_cast<CRRoofSurface*>(p) : nullptr;
    p = nullptr;
    m_pBase1Line = m_pMyParent->bResolveIndex(m_Base1LineIndex, p, 3, pPlanes, true)
                       ? dynamic_cast<CRPlaneLimitLine*>(p)
                       : nullptr;
    p = nullptr;
    m_pBase2Line = m_pMyParent->bResolveIndex(m_Base2LineIndex, p, 3, pPlanes, true)
                       ? dynamic_cast<CRPlaneLimitLine*>(p)
                       : nullptr;
    if (m_pBase1Line) m_pBase1Line->vAddAssociatedSurface(this);
    if (m_pBase2Line) m_pBase2Line->vAddAssociatedSurface(this);
  }
  for (CObject* o : m_aLines) static_cast<CRRoofSurfaceLine*>(o)->vResolveRef(pDoc);
}

// Called for a limit line that is going away. The surface drops its lines on it and looks for
// another line under each base point it held. If the first base point finds none, the surface
// deletes itself, so the caller must not touch it afterwards.
void CRRoofSurface::vLineDissapears(CRPlaneLimitLine* pLine) {
  if (!pLine || !m_pMyParent) {
    m_pBase1Line = nullptr;
    m_pBase2Line = nullptr;
    return;
  }
  for (int i = m_aLines.GetSize() - 1; i >= 0; --i) {
    auto* l = static_cast<CRRoofSurfaceLine*>(m_aLines.GetAt(i));
    if (l->m_pLimitLine == pLine) {
      m_aLines.RemoveAt(i);
      delete l;
    }
  }
  const auto rebase = [&](CRPlaneLimitLine*& pBase, short& nPos, const CGPoint& pnt) {
    pBase->vRemoveAssociatedSurface(this, true);
    CRPlaneLimitLine* pNew = m_pMyParent->pLineAt(pnt);
    // The vanishing line may still be in the area and be found at its own point; it must not be
    // chosen again.
    if (pNew == pLine) pNew = nullptr;
    const short n = pNew ? pNew->nPntPos(pnt) : 0;
    if (pNew && n >= 1 && n <= 3) {
      nPos = n;
      pNew->vAddAssociatedSurface(this);
    } else {
      nPos = -1;
    }
    pBase = pNew;
  };
  // The second end goes first, because treating the first end may delete this object.
  if (pLine == m_pBase2Line) rebase(m_pBase2Line, m_nBase2, m_pntBase2);
  if (pLine == m_pBase1Line) {
    rebase(m_pBase1Line, m_nBase1, m_pntBase1);
    // The surface cannot stand without a line under its first base point. Trusses and back-links
    // are released before the plane is told to drop it.
    if (m_nBase1 == -1 || m_nBase1 == 0) {
      CRRoofPlane* pParent = m_pMyParent;
      for (CObject* o : m_aLines) static_cast<CRRoofSurfaceLine*>(o)->vReleaseTrusses();
      if (m_pBase1Line) m_pBase1Line->vRemoveAssociatedSurface(this, true);
      if (m_pBase2Line) m_pBase2Line->vRemoveAssociatedSurface(this, true);
      m_pBase1Line = nullptr;
      m_pBase2Line = nullptr;
      pLine->vRemoveAssociatedSurface(this, true);
      // Cleared before the call, so the plane is reached only through the local pointer from here
      // on.
      m_pMyParent = nullptr;
      pParent->vRemoveSurface(this, true);
      delete this;
    }
  }
}

// ---------------------------------------------------------------- stored form

void CRRoofSurface::Serialize(CArchive& ar) {
  // Reads and writes share this sequence, and it is the file layout: moving a line or changing a
  // gate makes existing files unreadable.
  const int v = ar.nGetVersion();
  const bool bLoading = ar.IsLoading();
  vIo(ar, m_nBase1);
  vIo(ar, m_nBase2);
  vIoByte(ar, m_bGetHeightP1);
  vIoByte(ar, m_bGetHeightP2);
  vIoByte(ar, m_bClipBaseLine);
  vIoByte(ar, m_bGetHeightTr);
  vIoByte(ar, m_bCalledToBeMoved);
  vIo(ar, m_dHeightBase1);
  vIo(ar, m_dHeightBase2);
  vIo(ar, m_dPlaneAngle);
  m_pntBase1.Serialize(ar);
  m_pntBase2.Serialize(ar);
  // Files below version 160 hold exactly five pitch symbol points without a count, and no slope
  // symbol.
  vIoSymbol(ar, m_aPitchSymbol, v >= kVerSymbolCounts, 5);
  if (v >= kVerSymbolCounts) vIoSymbol(ar, m_aSlopeSymbol, true, 0);
  if (!bLoading) {
    // Indices are made afresh from the pointers at each save; a surface without a parent stores -1
    // in all of them.
    m_HeightP1Index.vSet(-1, -1, -1);
    m_HeightP2Index.vSet(-1, -1, -1);
    m_Base1LineIndex.vSet(-1, -1, -1);
    m_Base2LineIndex.vSet(-1, -1, -1);
    if (m_pMyParent) {
      m_pMyParent->bMakeIndex(m_HeightP1Index, m_pGetHeightP1, 0, true);
      m_pMyParent->bMakeIndex(m_HeightP2Index, m_pGetHeightP2, 0, true);
      m_pMyParent->bMakeIndex(m_Base1LineIndex, m_pBase1Line, 3, true);
      m_pMyParent->bMakeIndex(m_Base2LineIndex, m_pBase2Line, 3, true);
    }
  }
  m_HeightP1Index.Serialize(ar);
  m_HeightP2Index.Serialize(ar);
  m_Base1LineIndex.Serialize(ar);
  m_Base2LineIndex.Serialize(ar);
  if (bLoading) {
    short n = 0;
    ar >> n;
    // A line record is two points and three 16-bit values.
    if (n > 0) ar.CheckCount(static_cast<ULONGLONG>(n), 54);
    for (short i = 0; i < n; ++i) {
      // The line joins m_aLines before it is read, so the surface already owns it if reading
      // throws.
      auto* l = new CRRoofSurfaceLine(this);
      m_aLines.Add(l);
      l->Serialize(ar);
    }
    short nReserved = 0;
    ar >> nReserved;
  } else {
    ar << static_cast<short>(m_aLines.GetSize());
    for (CObject* o : m_aLines) o->Serialize(ar);
    ar << static_cast<short>(0);
  }
  if (v >= kVerTextHeight) vIo(ar, m_dTextHeight);
  if (v >= kVerSymbolSize) vIo(ar, m_dSymbolSize);
  if (v >= kVerUserHeights) vIoByte(ar, m_bUserHeights);
  if (v >= kVerSheeting) {
    vIo(ar, m_nHiddenLines);
    vIo(ar, m_dOnTopSheeting);
  }
  if (v >= kVerPitchOffset) {
    m_pntPitchOffset.Serialize(ar);
    BYTE nReserved = 0;
    vIo(ar, nReserved);
  }
  if (v >= kVerSymbolCounts) m_pntSlopeOffset.Serialize(ar);
  if (v >= kVerCutOptions) {
    vIoByte(ar, m_bJoinAtTop);
    vIoByte(ar, m_bFollowOutline);
  }
  if (v >= kVerOutline) {
    for (CGPointArray* p : {&m_aVisibleEdges, &m_aHiddenEdges, &m_aPolygon}) {
      if (bLoading) p->RemoveAll();
      p->Serialize(ar);
    }
  }
  if (v >= kVerTopOffset) vIo(ar, m_dTopOffset);
  if (v >= kVerCutSeparately) vIoByte(ar, m_bCutSeparately);
  // Older files lack this flag and take it from the join-at-top option, so a version 200 file with
  // that option on loads with the crossing path kept. The option must therefore be read before
  // this point.
  if (v >= kVerKeepCrossing)
    vIoByte(ar, m_bKeepCrossingPath);
  else if (bLoading)
    m_bKeepCrossingPath = m_bJoinAtTop != 0;
  if (v >= kVerTexture) {
    vIoByte(ar, m_bTexture);
    vIo(ar, m_sTexture);
    vIo(ar, m_nSurfaceType);
    // Only 0 and 1 are known types; another value in a file falls back to 0.
    if (bLoading && m_nSurfaceType != 0 && m_nSurfaceType != 1) m_nSurfaceType = 0;
  }
  if (v >= kVerColour) {
    vIo(ar, m_nTransparency);
    vIo(ar, m_crColour);
  } else if (bLoading) {
    // Files without a stored colour get this fixed one in place of the constructor's choice.
    m_crColour = RGB(0, 0, 160);
  }
  if (v >= kVerOwnColour) vIoByte(ar, m_bOwnColour);
  if (v >= kVerOwnTransparency) vIoByte(ar, m_bOwnTransparency);
}

// ---------------------------------------------------------------- object contract

void CRRoofSurface::vOnRemove(CDocument* pDoc) {
  // Undoes the back-links on limit lines before the surface's own lines are deleted, then leaves
  // the parent plane.
  if (m_pBase1Line) m_pBase1Line->vRemoveAssociatedSurface(this, true);
  if (m_pBase2Line) m_pBase2Line->vRemoveAssociatedSurface(this, true);
  m_pBase1Line = nullptr;
  m_pBase2Line = nullptr;
  for (CObject* o : m_aLines) {
    auto* l = static_cast<CRRoofSurfaceLine*>(o);
    if (l->m_pLimitLine) l->m_pLimitLine->vRemoveAssociatedSurface(this, true);
    delete l;
  }
  m_aLines.RemoveAll();
  if (CRRoofPlane* pParent = m_pMyParent) {
    m_pMyParent = nullptr;
    const bool bManual = !pParent->bIsCombined();
    // Counted before the removal, so it is the number of other surfaces. The plane is told with
    // true when this was the last one.
    const int nLeft = pParent->nGetSurfaceCount() - 1;
    pParent->vRemoveSurface(this, nLeft <= 0);
    // An uncombined plane with surfaces left gets a further clean-up, but only if it is still in
    // the document's array, as the removal may have taken it out.
    if (nLeft > 0 && bManual) {
      CRRoofPlaneAr* pPlanes = pGetDocRoofPlanes(pDoc);
      if (pPlanes && pPlanes->Find(pParent) >= 0) pParent->vDeleteEmptied();
    }
  }
}

// Uses the outline from the last vUpdate or load; an empty outline adds nothing.
void CRRoofSurface::vGetExtent(CGExtent& extent) const {
  for (const CGPoint& p : m_aPolygon) {
    extent.m_X.vAdd(p.x);
    extent.m_Y.vAdd(p.y);
  }
}

namespace {

// The limit lines a surface's move or turn goes to, each once.
void vGatherMovedLimitLines(const CRRoofSurface& surface, std::vector<CRPlaneLimitLine*>& out) {
  // Under a combined plane the first base line alone stands for the surface; otherwise it is the
  // limit lines of its surface lines. Duplicates are left out because a line listed twice would be
  // moved twice.
  const CRRoofPlane* pPlane = surface.pGetParent();
  if (!pPlane) return;
  const auto add = [&out](CRPlaneLimitLine* p) {
    if (p && std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
  };
  if (pPlane->bIsCombined()) {
    add(surface.m_pBase1Line);
    return;
  }
  for (CObject* o : surface.m_aLines) add(static_cast<CRRoofSurfaceLine*>(o)->pGetLimitLine());
}

// A limit line's move or turn uses up its flag, so its end no longer
// brings the plane up to date: the surface does it, as a whole plane would.
void vFinishPlaneMove(CRRoofPlane* pPlane) {
  if (!pPlane) return;
  // The area comes first, since the surfaces take their outline and heights from its limit lines.
  pPlane->rGetArea().vUpdate();
  pPlane->vUpdateSurfaces();
}

// Each limit line the surface's move takes along, in turn.
template <class Fn>
void vForEachMovedLimitLine(const CRRoofSurface& surface, Fn&& fn) {
  // The lines are gathered before the first call, so a call that changes the surface's own list
  // does not upset the loop.
  std::vector<CRPlaneLimitLine*> lines;
  vGatherMovedLimitLines(surface, lines);
  for (CRPlaneLimitLine* p : lines) fn(*p);
}

}  // namespace

void CRRoofSurface::vBeginMove() {
  vForEachMovedLimitLine(*this, [](CRPlaneLimitLine& l) { l.vBeginMove(); });
}

void CRRoofSurface::vEndMove() {
  // All limit lines finish before the plane is refreshed, so the refresh sees their final
  // positions.
  vForEachMovedLimitLine(*this, [](CRPlaneLimitLine& l) { l.vEndMove(); });
  vFinishPlaneMove(m_pMyParent);
}

void CRRoofSurface::vMove(double dx, double dy) {
  vForEachMovedLimitLine(*this, [&](CRPlaneLimitLine& l) { l.vMove(dx, dy); });
}

void CRRoofSurface::vMoveDir(double dAngle, double dDist) {
  vForEachMovedLimitLine(*this, [&](CRPlaneLimitLine& l) { l.vMoveDir(dAngle, dDist); });
}

void CRRoofSurface::vBeginRotate() {
  vForEachMovedLimitLine(*this, [](CRPlaneLimitLine& l) { l.vBeginRotate(); });
}

void CRRoofSurface::vEndRotate() {
  vForEachMovedLimitLine(*this, [](CRPlaneLimitLine& l) { l.vEndRotate(); });
  vFinishPlaneMove(m_pMyParent);
}

void CRRoofSurface::vRotate(const CGPoint& centre, double dAngle) {
  vForEachMovedLimitLine(*this, [&](CRPlaneLimitLine& l) { l.vRotate(centre, dAngle); });
}

// A surface is copied only as part of its plane, and the returned object is the plane's copy. With
// surfaces A and B of one plane in pCopied, A's entry becomes the plane, which is copied; B then
// finds it there, is set to null and returns nothing. Entries are replaced, not removed, so
// positions in the list hold.
CRObject* CRRoofSurface::pCopy(CObArray* pCopied, CObArray* pOld, CObArray* pNew) const {
  if (!m_pMyParent) return nullptr;
  const int nSelf = pCopied ? pCopied->Find(this) : -1;
  if (pCopied && pCopied->Find(m_pMyParent) >= 0) {
    if (nSelf >= 0) pCopied->SetAt(nSelf, nullptr);
    return nullptr;
  }
  if (nSelf >= 0) pCopied->SetAt(nSelf, m_pMyParent);
  return m_pMyParent->pCopy(pCopied, pOld, pNew);
}

// The point and angle are not needed: base points and outline come from the limit lines through
// vUpdate. What remains to do here is to exchange the two end heights and their flags.
void CRRoofSurface::vMirror(const CGPoint& /*pnt*/, double /*dAngle*/) {
  vUpdate();
  std::swap(m_dHeightBase1, m_dHeightBase2);
  std::swap(m_bGetHeightP1, m_bGetHeightP2);
}

void CRRoofSurface::vReplaceRefs(CObArray* pOld, CObArray* pNew) {
  const auto map = [&](CObject* p, bool& bFound) {
    CObject* q = pCopyCounterpart(p, pOld, pNew);
    bFound = q != nullptr;
    return q;
  };
  bool b = false;
  m_pMyParent = static_cast<CRRoofPlane*>(map(m_pMyParent, b));
  m_pBase1Line = static_cast<CRPlaneLimitLine*>(map(m_pBase1Line, b));
  // Held in a local because the next test still needs the old pointer: an end that had a line but
  // whose line was not copied becomes a free point, code 0.
  CRPlaneLimitLine* pEnd = static_cast<CRPlaneLimitLine*>(map(m_pBase2Line, b));
  if (m_pBase2Line && !b) m_nBase2 = 0;
  m_pBase2Line = pEnd;
  m_pGetHeightP1 = static_cast<CRRoofSurface*>(map(m_pGetHeightP1, b));
  // Without a copied surface to take the height from, the end falls back on its own stored height.
  if (!b) m_bGetHeightP1 = 0;
  m_pGetHeightP2 = static_cast<CRRoofSurface*>(map(m_pGetHeightP2, b));
  if (!b) m_bGetHeightP2 = 0;
  for (CObject* o : m_aLines) static_cast<CRRoofSurfaceLine*>(o)->vReplaceRefs(pOld, pNew);
}

// Only the two base heights change at once; the z values of base points and lines follow at the
// next vUpdate.
void CRRoofSurface::vMoveHeight(double dz, CObArray*, BOOL) {
  m_dHeightBase1 += dz;
  m_dHeightBase2 += dz;
}

int CRRoofSurface::nGetLayer() const { return m_pMyParent ? m_pMyParent->nGetLayer() : 0; }
// The layer belongs to the plane, so setting it through one surface changes it for its sister
// surfaces too.
void CRRoofSurface::vSetLayer(int nLayer) {
  if (m_pMyParent) m_pMyParent->vSetLayer(nLayer);
}

void CRRoofSurface::vGetMidPnt(CGPoint& pnt) const {
  pnt = CGPoint((m_pntBase1.x + m_pntBase2.x) / 2.0, (m_pntBase1.y + m_pntBase2.y) / 2.0, 0.0);
}

double CRRoofSurface::dGetAngle() const { return ::dGetDirection(m_pntBase1, m_pntBase2); }

CRIndex* CRRoofSurface::pCreateIndex() const {
  int nPlane = -1;
  int nSurface = -1;
  vGetIndex(nPlane, nSurface);
  return new CRRoofPlaneIndex(static_cast<short>(nPlane), static_cast<short>(nSurface), -1);
}

// Tests start points only, which reaches each corner once the lines are chained. The ID holds the
// line's place in m_aLines, and that place can change when vUpdate chains them again.
CRID* CRRoofSurface::pGetID(const CGPoint& pnt) {
  for (int i = 0; i < m_aLines.GetSize(); ++i)
    if (pGetLine(i)->m_Pnt1.bSame2D(pnt)) return new CRIDRoofSurface(this, static_cast<short>(i));
  return nullptr;
}

CGMoveObject* CRRoofSurface::pCreateSymbMover(const CGPoint& pnt) {
  CRRoofDrawingServices* p = TRService<CRRoofDrawingServices>::Get();
  return p ? p->pNewMoveArrow(*this, pnt) : nullptr;
}

// At a corner shared by two lines the earlier one in m_aLines is returned. The output is untouched
// when nothing is hit.
bool CRRoofSurface::bGetSegment(const CGPoint& pnt, CGLine& line) const {
  for (CObject* o : m_aLines) {
    const auto* l = static_cast<CRRoofSurfaceLine*>(o);
    if (bPntOnSeg(l->m_Pnt1, l->m_Pnt2, pnt, 0.05)) {
      line = l->vGetLine();
      return true;
    }
  }
  return false;
}

bool CRRoofSurface::bKindOffers(UINT nCmd) const {
  switch (nCmd) {
    case ID_EDIT_Z_LEVEL:
    case ID_SPLIT_INTO_MANUAL_PLANES:
    case ID_MATCH_HEIGHT:
    case ID_CHANGE_PITCH:
    case ID_EQUAL_CANTILEVER:
    case ID_OVERHANG:
      return true;
    default:
      return CRMeasObj::bKindOffers(nCmd);
  }
}
