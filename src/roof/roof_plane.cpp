/*
 * Keeps a roof plane: a ring of limit lines and the surfaces standing on them, which the plane
 * owns and deletes. The surfaces take their base ends from limit lines, so limit areas are updated
 * before surfaces wherever both change, and vRecutSurfaces then cuts the surfaces of the whole
 * document against each other. Moves, turns and mirrors act on a ghost of point pairs and on
 * stored sums; the real lines change when vEndMove or vEndRotate runs. References between objects
 * go through indices (bMakeIndex, bResolveIndex) or, when copying, through paired lists of old and
 * new objects. The rest proposes slopes and heights from neighbouring planes and writes the plane
 * as macro text.
 */
#include "roof/roof_plane.h"

#include <cmath>

#include "document/version_table.h"
#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "geometry/polygon.h"
#include "model/display_items.h"
#include "model/document_link.h"
#include "model/draw_context.h"
#include "model/show_mode.h"
#include "platform/archive.h"
#include "roof/roof_measure.h"
#include "roof/roof_surface.h"
#include "roof/surface_cut.h"
#include "util/log.h"

IMPLEMENT_SERIAL(CRRoofPlane, CRObject, 1)
IMPLEMENT_SERIAL(CRRoofPlaneAr, CRObAr, 1)
IMPLEMENT_SERIAL(CRRoofPlaneIndex, CRIndex, 1)
IMPLEMENT_DOC_RECORD(CRRoofPlaneAr, pGetRoofPlaneAr, m_RoofPlanes)

namespace {}  // namespace

// A null document, or one of another class, gives null, so callers need to test only the result.
CRRoofPlaneAr* pGetDocRoofPlanes(CDocument* pDoc) {
  auto* p = dynamic_cast<CVogDoc*>(pDoc);
  return p ? p->pGetRoofPlaneAr() : nullptr;
}

// The height at which a plane of this slope, passing through p, meets the base line s-e. The plane
// rises to the left of the line and falls to the right: with 45 degrees, p at z 5000 and 2000 from
// the line, the base lies at 3000 when p is on the left and at 7000 when it is on the right.
double dBaseHeightThrough(const CGPoint& s, const CGPoint& e, const CGPoint& p, double dSlope) {
  CGPoint f;
  // Without a perpendicular foot the distance is measured from the start point instead.
  if (!bPerpFoot(s, e, p, f)) f = s;
  const double d = p.dDist2D(f);
  const double sign = CGLine(s, e).bIsLeft(p) ? 1.0 : -1.0;
  return p.z - std::tan(dDegToRad(dSlope)) * d * sign;
}

// ---------------------------------------------------------------- index

void CRRoofPlaneIndex::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_nPlane << m_nSurface << m_nLine;
  } else {
    // The document is not part of the stored numbers; it is taken from the archive because
    // pGetObject needs it to reach the plane list.
    m_pDoc = ar.m_pDocument;
    ar >> m_nPlane >> m_nSurface >> m_nLine;
  }
}

CRObject* CRRoofPlaneIndex::pGetObject() const {
  const CRRoofPlaneAr* pPlanes = pGetDocRoofPlanes(m_pDoc);
  if (!pPlanes || m_nPlane < 0 || m_nPlane >= pPlanes->GetSize()) return nullptr;
  const CRRoofPlane* pPlane = pPlanes->pGetAt(m_nPlane);
  // A negative surface number means that m_nLine counts the plane's limit lines. With a surface
  // number the surface itself is returned and m_nLine is not looked at.
  if (m_nSurface < 0) {
    if (m_nLine < 0 || m_nLine >= pPlane->nGetLineCount()) return nullptr;
    return pPlane->pGetLineAt(m_nLine);
  }
  return pPlane->pGetSurface(m_nSurface);
}

// ---------------------------------------------------------------- plane

CRRoofPlane::CRRoofPlane() { m_LimitArea.vSetParent(this); }

CRRoofPlane::CRRoofPlane(CDocument* pDoc) : CRRoofPlane() { vSetDoc(pDoc); }

// Deletes the surfaces still in the list. One that is to outlive the plane must be taken out
// first, as vDeleteEmptied does for selected surfaces.
CRRoofPlane::~CRRoofPlane() {
  for (int i = m_aSurfaces.GetSize() - 1; i >= 0; --i) delete m_aSurfaces.GetAt(i);
  m_aSurfaces.RemoveAll();
  vClearGhost();
}

void CRRoofPlane::vClearGhost() {
  for (CObject* p : m_aGhost) delete p;
  m_aGhost.RemoveAll();
}

// Gives null for a number out of range; pGetObject and bResolveIndex pass stored numbers on
// unchecked and rely on this.
CRRoofSurface* CRRoofPlane::pGetSurface(int n) const {
  return n >= 0 && n < m_aSurfaces.GetSize() ? static_cast<CRRoofSurface*>(m_aSurfaces.GetAt(n)) : nullptr;
}

int CRRoofPlane::nIndexOfSurface(const CRRoofSurface* p) const {
  return m_aSurfaces.Find(const_cast<CRRoofSurface*>(p));
}

// The base line runs over the full limit line, both ends bound to that same line. Only a combined
// plane takes surfaces this way; the plane owns the one returned.
CRRoofSurface* CRRoofPlane::pAddSurface(CRPlaneLimitLine* pLine, double dSlope) {
  if (!m_bCombined || !pLine) return nullptr;
  auto* s = new CRRoofSurface(this, pDocOf(*this));
  m_aSurfaces.Add(s);
  s->vSetBaseStart(pLine->m_Pnt1, pLine);
  s->vSetBaseEnd(pLine->m_Pnt2, pLine);
  s->vSetPlaneAngle(dSlope);
  s->vPlaceSymbols(false);
  return s;
}

// Returns true only when the ring was really turned. An open ring, or one already
// counter-clockwise, is left alone together with its surfaces.
bool CRRoofPlane::bTurnCounterClockwise() {
  if (!m_LimitArea.bIsClosedLoop() || m_LimitArea.bRunsCounterClockwise()) return false;
  m_LimitArea.vMakeCounterClockwise();
  for (CObject* o : m_aSurfaces) {
    auto* s = static_cast<CRRoofSurface*>(o);
    // The base lines follow the limit lines, so they are reversed with them before their points
    // are set again.
    s->vReverseBaseLine();
    s->vResetBasePnts();
    s->vPlaceSymbols(false);
  }
  return true;
}

CRRoofSurface* CRRoofPlane::pAddSurfaceAt(const CGPoint& p) {
  // A plane that is not combined holds at most one surface, so a second one is refused here.
  if ((!m_bCombined && m_aSurfaces.GetSize() > 0) || !m_LimitArea.bIsClosedLoop()) return nullptr;
  CRPlaneLimitLine* pLine = pLineAt(p);
  if (!pLine) return nullptr;
  const short n = pLine->nPntPos(p);
  if (n == 0 || n == 4) return nullptr;
  auto* s = new CRRoofSurface(this, pDocOf(*this));
  m_aSurfaces.Add(s);
  // Only the base start is set; the caller still has to give the surface its base end and slope.
  s->vSetBaseStart(p, pLine);
  return s;
}

// The former plane is not told. It has to drop the surface through vRemoveSurface, otherwise both
// planes would delete it.
void CRRoofPlane::vAdoptSurface(CRRoofSurface* p) {
  bAddUnique(m_aSurfaces, p);
  p->vSetParent(this);
}

// The surface is only taken off the list, not deleted, and its parent is not changed. With
// bDeleteWhenEmpty, removing the last surface deletes this plane as well, so the caller must not
// use the plane afterwards.
void CRRoofPlane::vRemoveSurface(CRRoofSurface* p, bool bDeleteWhenEmpty) {
  for (int i = m_aSurfaces.GetSize() - 1; i >= 0; --i)
    if (m_aSurfaces.GetAt(i) == p) m_aSurfaces.RemoveAt(i);
  if (m_aSurfaces.GetSize() == 0) {
    m_bCombined = 1;
    if (bDeleteWhenEmpty) vDeleteEmptied();
  }
}

// Appends to out without clearing it, so that one list can gather the surfaces of several planes.
// A plane that is not combined contributes only when bAll is set.
void CRRoofPlane::vGatherSurfaces(CObArray& out, bool bAll) const {
  if (m_bCombined || bAll) out.Append(m_aSurfaces);
}

void CRRoofPlane::vUpdateSurfaces() {
  for (CObject* p : m_aSurfaces) static_cast<CRRoofSurface*>(p)->vUpdate();
}

void CRRoofPlane::vAttachTrusses() {
  for (CObject* p : m_aSurfaces) static_cast<CRRoofSurface*>(p)->vCollectTrusses();
}

void CRRoofPlane::vCrossingPnts(const CGPoint& a, const CGPoint& b, CGPointArray& out) const {
  for (CObject* p : m_aSurfaces) {
    CGPoint hit;
    if (static_cast<CRRoofSurface*>(p)->bHitSurfaceLine(a, b, hit)) out.Add(hit);
  }
}

CRRoofSurfaceLine* CRRoofPlane::pFindSurfaceLine(const CGPoint& p0, const CGPoint& p1, const CGPoint& p2,
                                                 const CGPoint& p3) const {
  for (CObject* p : m_aSurfaces)
    if (CRRoofSurfaceLine* pLine = static_cast<CRRoofSurface*>(p)->pFindSurfaceLine(p0, p1, p2, p3)) return pLine;
  return nullptr;
}

void CRRoofPlane::vShareWithSameType(const CRRoofSurface& surface, CRSurfaceSegments& segments,
                                     CRSurfaceSegments& hidden) const {
  for (CObject* p : m_aSurfaces) {
    const auto* t = static_cast<const CRRoofSurface*>(p);
    if (t != &surface && t->nGetSurfaceType() == surface.nGetSurfaceType()) t->vHideUnder(segments, hidden);
  }
}

// Counter and area are added to, not reset, so a caller can total several planes. Surfaces that
// are cut separately are left out of both.
void CRRoofPlane::vNumberSurfaces(int& nCounter, double& dArea, short nType) const {
  for (CObject* p : m_aSurfaces) {
    const auto* s = static_cast<const CRRoofSurface*>(p);
    if (s->nGetSurfaceType() != nType || s->bCutSeparately()) continue;
    ++nCounter;
    s->vAddArea(dArea);
  }
}

CRRoofSurfaceLine* CRRoofPlane::pFindTruss(const CGPoint& pnt, double dDirection, int& nCode) const {
  // A line lies along a direction or across it whichever way the direction
  // points: the half turn it is brought into changes no answer.
  double d = std::fmod(dDirection, 180.0);
  // fmod keeps the sign of the direction: -45 stays -45 and becomes 135 here, while 270 has
  // already become 90.
  if (d < 0) d += 180.0;
  nCode = -1;
  for (CObject* p : m_aSurfaces)
    if (CRRoofSurfaceLine* pLine = static_cast<CRRoofSurface*>(p)->pFindTruss(pnt, d, nCode)) return pLine;
  // The surfaces searched without success may have changed the code, so it is reset before
  // reporting that nothing was found.
  nCode = -1;
  return nullptr;
}

void CRRoofPlane::vApplyToSurfaces(const CGPoint& pnt, double dAngle, CGPointArray& out) const {
  for (CObject* p : m_aSurfaces) static_cast<CRRoofSurface*>(p)->vAddRayCrossings(pnt, dAngle, out);
}

// Switching to not combined is silently ignored while the plane has two or more surfaces, which
// keeps the limit of one surface that pAddSurfaceAt relies on.
void CRRoofPlane::vSetCombined(bool b) {
  if (!b && m_aSurfaces.GetSize() >= 2) return;
  m_bCombined = b ? 1 : 0;
}

// Finds a limit line that has a corner at p and runs along the direction. Start and end come in
// the line's own order, so p may be either of them; they are left untouched when no line fits.
CRPlaneLimitLine* CRRoofPlane::pLineAlong(const CGPoint& p, double dDirection, CGPoint& start, CGPoint& end) const {
  for (int k = 0; k < m_LimitArea.nGetLineCount(); ++k) {
    CRPlaneLimitLine* pLine = m_LimitArea.pGetLineAt(k);
    if (!pLine || !(pLine->m_Pnt1.bSame2D(p) || pLine->m_Pnt2.bSame2D(p))) continue;
    if (!bParallel(pLine->dGetDirection(), dDirection, 0.005)) continue;
    start = pLine->m_Pnt1;
    end = pLine->m_Pnt2;
    return pLine;
  }
  return nullptr;
}

// The first surface whose outline holds the point decides. Besides dHeight, the z of p itself is
// overwritten; when no surface is found neither is changed. The in-polygon result 0 does not count
// here, whereas vSetHeightAt accepts it.
bool CRRoofPlane::bHeightAt(CGPoint& p, double& dHeight) const {
  for (CObject* o : m_aSurfaces) {
    auto* s = static_cast<CRRoofSurface*>(o);
    const CGPointArray& poly = s->rGetPolygon();
    if (poly.GetSize() >= 3 && nPntInPoly(p, poly, 0.05) > 0) {
      s->vSetPointHeight(p);
      dHeight = p.z;
      return true;
    }
  }
  return false;
}

namespace {

// The plane's first surface, which the proposals continue, with the ends of its base line.
const CRRoofSurface* pFirstSurfaceBase(const CObArray& surfaces, CGPoint& S, CGPoint& E) {
  const CRRoofSurface* F = surfaces.GetSize() > 0 ? static_cast<CRRoofSurface*>(surfaces[0]) : nullptr;
  if (!F) return nullptr;
  F->vGetBaseStart(S);
  F->bGetBaseEnd(E);
  return F;
}

}  // namespace

// Starts from the plane's own first surface and lets neighbours sharing at least two outline
// points override it. A sloping shared edge fixes both slope and height and ends the search; a
// level one only passes on the neighbour's slope, and later neighbours may still replace it. False
// means that the plane has no surface yet.
bool CRRoofPlane::bProposeSlope(double& dSlope, double& dHeight) const {
  CGPoint S;
  CGPoint E;
  const CRRoofSurface* F = pFirstSurfaceBase(m_aSurfaces, S, E);
  if (!F) return false;
  const double dBase = ::dGetDirection(S, E);
  double h1 = 0;
  double h2 = 0;
  F->vGetBaseHeights(h1, h2);
  dSlope = F->dGetPlaneAngle();
  dHeight = h1;
  CObArray others;
  vCollectUncutSurfaces(this, others);
  for (CObject* o : others) {
    const auto* other = static_cast<CRRoofSurface*>(o);
    // The points carry the other surface's heights, which the proposal follows.
    CGPointArray shared;
    vGetSharedOutlinePoints(other, F, &shared);
    if (shared.GetSize() < 2) continue;
    bool bSloped = false;
    // Differences of up to 1 mm from the first shared point count as level.
    for (const CGPoint& q : shared) bSloped = bSloped || std::fabs(q.z - shared[0].z) > 1.0;
    CGPoint a;
    CGPoint b;
    vRotateAbout(S, shared[0], -dBase, a);
    vRotateAbout(S, shared[1], -dBase, b);
    // Turned into the base line's frame the plane rises along y: the slope
    // through the shared edge is its rise over its run square to the base
    // (along the base it would make a plane continuing the other one upright).
    if (bSloped && std::fabs(b.y - a.y) > 1e-9) {
      // With shared points at y 0, z 2500 and y 3000, z 5500 the slope is atan(3000 / 3000), 45
      // degrees, and the base height through the second point is 5500 - 3000 = 2500.
      dSlope = dRadToDeg(std::atan((shared[1].z - shared[0].z) / (b.y - a.y)));
      dHeight = dBaseHeightThrough(S, E, shared[1], dSlope);
      return true;
    }
    dSlope = other->dGetPlaneAngle();
  }
  return true;
}

// Keeps the slope of the first surface and lifts its plane to pass through a point shared with a
// neighbour, then reads that plane at p. At 45 degrees, a shared point 1000 left of the base line
// at z 3500 puts the base at 2500, and p 2000 to the left gets 4500. If several neighbours share
// points the last one decides; if none does, the result is the first base height, whatever p is.
bool CRRoofPlane::bProposeHeight(double& dHeight, const CGPoint& p) const {
  CGPoint S;
  CGPoint E;
  const CRRoofSurface* F = pFirstSurfaceBase(m_aSurfaces, S, E);
  if (!F) return false;
  double h2 = 0;
  F->vGetBaseHeights(dHeight, h2);
  const double dSlope = F->dGetPlaneAngle();
  CObArray others;
  vCollectUncutSurfaces(this, others);
  for (CObject* o : others) {
    CGPointArray shared;
    vGetSharedOutlinePoints(static_cast<CRRoofSurface*>(o), F, &shared);
    if (shared.GetSize() == 0) continue;
    const double B = dBaseHeightThrough(S, E, shared[0], dSlope);
    CGPoint f;
    if (!bPerpFoot(S, E, p, f)) f = S;
    const double sign = CGLine(S, E).bIsLeft(p) ? 1.0 : -1.0;
    dHeight = B + std::tan(dDegToRad(dSlope)) * p.dDist2D(f) * sign;
  }
  return true;
}

// The first surface holding p is set to the height there, and its resulting base height is then
// given to both base ends of every surface, so the whole plane ends up with level bases at one
// height. Nothing changes when p lies on no surface.
void CRRoofPlane::vSetHeightAt(double dHeight, const CGPoint& p) {
  for (CObject* o : m_aSurfaces) {
    auto* s = static_cast<CRRoofSurface*>(o);
    const CGPointArray& poly = s->rGetPolygon();
    if (poly.GetSize() >= 3 && nPntInPoly(p, poly, 0.05) >= 0) {
      s->vSetHeightAtPnt(dHeight, p);
      for (CObject* q : m_aSurfaces) {
        static_cast<CRRoofSurface*>(q)->vSetBaseHeight(0, s->dGetBaseHeight(0));
        static_cast<CRRoofSurface*>(q)->vSetBaseHeight(1, s->dGetBaseHeight(0));
      }
      return;
    }
  }
}

void CRRoofPlane::vResolveSurfaceRefs(CVogDoc* pDoc) {
  for (CObject* p : m_aSurfaces) static_cast<CRRoofSurface*>(p)->vResolveRefs(pDoc);
}

// Kind 0 looks for the object among the surfaces, kind 3 among the limit lines; other kinds are
// not found. A null object succeeds with -1 in all three numbers.
bool CRRoofPlane::bMakeIndex(CRRoofPlaneIndex& index, const CObject* pObj, int nKind, bool bAllPlanes) const {
  if (!pObj) {
    index.vSet(-1, -1, -1);
    return true;
  }
  CRRoofPlaneAr* pPlanes = pGetDocRoofPlanes(pGetDoc());
  const auto nPlaneIndex = [&](const CRRoofPlane* p) -> short {
    // A plane not in the document's list gets -1; bResolveIndex then looks the object up in the
    // very plane it is called on.
    return static_cast<short>(pPlanes ? pPlanes->Find(const_cast<CRRoofPlane*>(p)) : -1);
  };
  if (nKind == 0) {
    const int i = m_aSurfaces.Find(const_cast<CObject*>(pObj));
    if (i >= 0) {
      index.vSet(nPlaneIndex(this), static_cast<short>(i), -1);
      return true;
    }
  } else if (nKind == 3) {
    const int i = m_LimitArea.m_aLines.Find(const_cast<CObject*>(pObj));
    if (i >= 0) {
      index.vSet(nPlaneIndex(this), -1, static_cast<short>(i));
      return true;
    }
  }
  if (bAllPlanes && pPlanes)
    for (int i = 0; i < pPlanes->GetSize(); ++i)
      if (pPlanes->pGetAt(i) != this && pPlanes->pGetAt(i)->bMakeIndex(index, pObj, nKind, false)) return true;
  return false;
}

// The reverse of bMakeIndex. The numbers 2, -1, 1 stand for the second limit line of the third
// plane; with a surface number, the line number picks a line of that surface unless it is -1 or
// the kind is 0. On failure pObj is null, which is also what the index of a null object gives.
bool CRRoofPlane::bResolveIndex(const CRRoofPlaneIndex& index, CObject*& pObj, int nKind, const CObArray* pPlanes,
                                bool bCheckPlane) const {
  pObj = nullptr;
  if (bCheckPlane && pPlanes && index.m_nPlane >= 0 && index.m_nPlane < pPlanes->GetSize()) {
    const auto* pOther = static_cast<const CRRoofPlane*>(pPlanes->GetAt(index.m_nPlane));
    // The call is handed to the plane named by the index, with the plane check off so that it is
    // not passed on again.
    if (pOther != this) return pOther->bResolveIndex(index, pObj, nKind, pPlanes, false);
  }
  if (index.m_nSurface < 0) {
    if (index.m_nLine < 0 || index.m_nLine >= m_LimitArea.nGetLineCount()) return false;
    pObj = m_LimitArea.m_aLines.GetAt(index.m_nLine);
    return true;
  }
  const CRRoofSurface* s = pGetSurface(index.m_nSurface);
  if (!s) return false;
  pObj = index.m_nLine == -1 || nKind == 0 ? const_cast<CRRoofSurface*>(s)
                                           : static_cast<CObject*>(s->pGetLine(index.m_nLine));
  return pObj != nullptr;
}

// Ends with delete this, so the plane must have been created with new and must not be touched
// after the call. It leaves the document's list first, so that the list keeps no pointer to it.
void CRRoofPlane::vDeleteEmptied() {
  CVogDoc* pDoc = pDocOf(*this);
  if (CRRoofPlaneAr* pPlanes = pGetDocRoofPlanes(pDoc)) {
    const int i = pPlanes->Find(this);
    if (i >= 0) pPlanes->RemoveAt(i);
  }
  const CObArray* pSelection = pDoc ? pDoc->m_pSelection : nullptr;
  for (int i = m_aSurfaces.GetSize() - 1; i >= 0; --i) {
    auto* s = static_cast<CRRoofSurface*>(m_aSurfaces.GetAt(i));
    for (CObject* o : s->m_aLines) static_cast<CRRoofSurfaceLine*>(o)->vReleaseTrusses();
    // A selected surface outlives the plane, so it must not keep pointers to the plane's limit
    // lines.
    s->m_pBase1Line = nullptr;
    s->m_pBase2Line = nullptr;
    if (pSelection && pSelection->Find(s) >= 0) {
      // Taken off the list, the surface is spared by the destructor; its parent is cleared because
      // the plane is about to go.
      m_aSurfaces.RemoveAt(i);
      s->vSetParent(nullptr);
    }
  }
  m_LimitArea.vReleaseLines(pSelection);
  delete this;
}

// ---------------------------------------------------------------- stored form

void CRRoofPlane::Serialize(CArchive& ar) {
  // Reading and writing must keep the same order and the same version test. The layer exists only
  // from kVerObjectLayer on; for earlier data the plane keeps the layer it was created with.
  const int v = ar.nGetVersion();
  m_LimitArea.Serialize(ar);
  if (ar.IsStoring()) {
    ar << static_cast<BYTE>(m_bCombined ? 1 : 0);
    ar << static_cast<short>(m_aSurfaces.GetSize());
    for (CObject* p : m_aSurfaces) p->Serialize(ar);
    if (v >= kVerObjectLayer) ar << static_cast<short>(nGetLayer());
    return;
  }
  m_LimitArea.vSetParent(this);
  BYTE b = 0;
  ar >> b;
  m_bCombined = b;
  short n = 0;
  ar >> n;
  CVogDoc* pDoc = dynamic_cast<CVogDoc*>(ar.m_pDocument);
  // The count is checked before any surface is created; zero or a negative number skips both the
  // check and the loop.
  if (n > 0) ar.CheckCount(static_cast<ULONGLONG>(n), 100);
  for (short i = 0; i < n; ++i) {
    auto* s = new CRRoofSurface(this, pDoc);
    // Listed before it is read, so that the plane already owns the surface if reading breaks off
    // with an exception.
    m_aSurfaces.Add(s);
    s->Serialize(ar);
  }
  if (v >= kVerObjectLayer) {
    short nLayer = 0;
    ar >> nLayer;
    vSetLayer(nLayer);
  }
}

void CRRoofPlaneAr::Serialize(CArchive& ar) {
  vWriteLog(1, "CRRoofPlaneAr::Serialize");
  if (ar.IsStoring()) {
    ar << static_cast<short>(GetSize());
    for (CObject* p : *this) p->Serialize(ar);
  } else {
    short n = 0;
    ar >> n;
    if (n > 0) ar.CheckCount(static_cast<ULONGLONG>(n), 5);
    for (short i = 0; i < n; ++i) {
      auto* p = new CRRoofPlane(ar.m_pDocument);
      Add(p);
      p->Serialize(ar);
    }
    // A surface may refer to an object of a plane stored after its own, so references are resolved
    // only once the whole list has been read.
    auto* pDoc = dynamic_cast<CVogDoc*>(ar.m_pDocument);
    for (CObject* p : *this) static_cast<CRRoofPlane*>(p)->vResolveSurfaceRefs(pDoc);
  }
  vWriteLog(1, "CRRoofPlaneAr::Serialize,Exit");
}

// The order matters: limit areas are brought up to date first, then the surfaces are cut, then the
// planes updated. The edges come in a pass of their own, after the last plane has been updated.
void CRRoofPlaneAr::vRecutSurfaces() {
  if (GetSize() == 0) return;
  CObArray first;
  for (CObject* p : *this) static_cast<CRRoofPlane*>(p)->vGatherSurfaces(first, true);
  for (CObject* p : *this) static_cast<CRRoofPlane*>(p)->m_LimitArea.vUpdate();
  CObArray second;
  // Running backwards keeps the indices valid while removing, and inserting at the front keeps the
  // order: from A, B, C, D with B and D cut separately come A, C and B, D.
  for (int i = first.GetSize() - 1; i >= 0; --i) {
    if (static_cast<CRRoofSurface*>(first.GetAt(i))->bCutSeparately()) {
      second.InsertAt(0, first.GetAt(i));
      first.RemoveAt(i);
    }
  }
  // The two groups never cut each other.
  const CRCutDebug debug = CutDebugFromShell();
  vCutSurfaces(first, debug);
  vCutSurfaces(second, debug);
  for (CObject* p : *this) static_cast<CRRoofPlane*>(p)->vUpdate();
  for (CObject* p : *this)
    for (CObject* s : static_cast<CRRoofPlane*>(p)->m_aSurfaces) static_cast<CRRoofSurface*>(s)->vComputeEdges();
}

// ---------------------------------------------------------------- object contract

void CRRoofPlane::vOnRemove(CDocument* pDoc) {
  if (CRRoofPlaneAr* pPlanes = pGetDocRoofPlanes(pDoc)) {
    const int i = pPlanes->Find(this);
    // The plane only leaves the list; it is not deleted here.
    if (i >= 0) pPlanes->RemoveAt(i);
  }
}

void CRRoofPlane::vOnAdd(CDocument* pDoc) {
  if (CRRoofPlaneAr* pPlanes = pGetDocRoofPlanes(pDoc)) pPlanes->Add(this);
}

// Builds the ghost shown while dragging. Its first array holds the limit lines as point pairs; a
// second one, present only if there are surface lines to show, holds those. vDraw, vGetMidPnt and
// dGetAngle rely on this order.
void CRRoofPlane::vBeginMove() {
  vClearGhost();
  auto* pLines = new CGPointArray;
  m_LimitArea.vGetSegmentPnts(*pLines);
  m_aGhost.Add(pLines);
  auto* pEdges = new CGPointArray;
  for (CObject* o : m_aSurfaces) {
    const auto* s = static_cast<CRRoofSurface*>(o);
    if (!m_LimitArea.bIsLocked() || s->m_nBase1 < 0 || s->m_nBase2 < 0) continue;
    for (CObject* l : s->m_aLines) {
      const auto* line = static_cast<CRRoofSurfaceLine*>(l);
      bool bShared = false;
      // Neighbouring surfaces share edges; a line already listed, in either direction, is skipped
      // so that it appears once. With a single surface there is nothing to compare.
      for (int i = 0; m_aSurfaces.GetSize() > 1 && i + 1 < pEdges->GetSize() && !bShared; i += 2) {
        const CGPoint& a = (*pEdges)[i];
        const CGPoint& b = (*pEdges)[i + 1];
        bShared = (a.bSame2D(line->m_Pnt1) && b.bSame2D(line->m_Pnt2)) ||
                  (a.bSame2D(line->m_Pnt2) && b.bSame2D(line->m_Pnt1));
      }
      if (bShared) continue;
      pEdges->Add(line->m_Pnt1);
      pEdges->Add(line->m_Pnt2);
    }
  }
  if (pEdges->GetSize() > 0)
    m_aGhost.Add(pEdges);
  else
    delete pEdges;
  m_pntMoveBy = CGPoint();
}

// Only the ghost and the running sum change: steps of 100, 0 and 50, 20 make vEndMove shift the
// real lines by 150, 20.
void CRRoofPlane::vMove(double dx, double dy) {
  m_pntMoveBy.x += dx;
  m_pntMoveBy.y += dy;
  for (CObject* o : m_aGhost)
    for (CGPoint& p : *static_cast<CGPointArray*>(o)) {
      p.x += dx;
      p.y += dy;
    }
}

void CRRoofPlane::vEndMove() {
  CObArray lines;
  m_LimitArea.vGetLines(lines);
  // The passes must stay separate: every line begins before any point changes, and ends only after
  // the last one has moved. m_bToBeMoved marks the lines whose turn is still to come.
  for (CObject* o : lines) static_cast<CRPlaneLimitLine*>(o)->vBeginMove();
  for (CObject* o : lines) static_cast<CRPlaneLimitLine*>(o)->m_bToBeMoved = 1;
  for (CObject* o : lines) {
    auto* l = static_cast<CRPlaneLimitLine*>(o);
    l->m_Pnt1.x += m_pntMoveBy.x;
    l->m_Pnt1.y += m_pntMoveBy.y;
    l->m_Pnt2.x += m_pntMoveBy.x;
    l->m_Pnt2.y += m_pntMoveBy.y;
    l->m_bToBeMoved = 0;
  }
  for (CObject* o : lines) static_cast<CRPlaneLimitLine*>(o)->vEndMove();
  m_LimitArea.vUpdate();
  vUpdateSurfaces();
}

void CRRoofPlane::vGetExtent(CGExtent& extent) const {
  for (CObject* p : m_aSurfaces) static_cast<CRRoofSurface*>(p)->vGetExtent(extent);
}

// Resets the sum only. The ghost that vRotate turns is the one built by vBeginMove.
void CRRoofPlane::vBeginRotate() { m_pntRotate = CGPoint(); }

// x and y of m_pntRotate hold the centre and z the summed angle. Only the last centre is kept, so
// the steps of one rotation have to use the same centre.
void CRRoofPlane::vRotate(const CGPoint& centre, double dAngle) {
  m_pntRotate.x = centre.x;
  m_pntRotate.y = centre.y;
  m_pntRotate.z += dAngle;
  for (CObject* o : m_aGhost)
    for (CGPoint& p : *static_cast<CGPointArray*>(o)) vRotateAbout(centre, p, dAngle, p);
}

void CRRoofPlane::vMirror(const CGPoint& pnt, double dAngle) {
  m_pntMirror = CGPoint(pnt.x, pnt.y, dAngle);
  // Mirroring toggles, so a second call cancels the first.
  m_bMirror = m_bMirror ? 0 : 1;
  for (CObject* o : m_aGhost)
    for (CGPoint& q : *static_cast<CGPointArray*>(o)) {
      // A point at the mirror point itself has no direction and stays where it is. Any other is
      // turned by twice the angle between it and the axis: at 30 degrees with an axis at 90 it
      // turns by 120 and lands at 150.
      const bool bAt = std::fabs(q.x - pnt.x) < 0.0001 && std::fabs(q.y - pnt.y) < 0.0001;
      vRotateAbout(pnt, q, 2.0 * (dAngle - (bAt ? 0.0 : ::dGetDirection(pnt, q))), q);
    }
}

void CRRoofPlane::vEndRotate() {
  CObArray lines;
  m_LimitArea.vGetLines(lines);
  if (m_bMirror) {
    const CGPoint centre(m_pntRotate.x, m_pntRotate.y, 0.0);
    for (CObject* o : lines) static_cast<CRPlaneLimitLine*>(o)->vMirror(centre, m_pntMirror.z);
    // Mirroring reverses the sense of the ring, so it is made counter-clockwise again before the
    // surfaces are mirrored and the rotation follows.
    m_LimitArea.vMakeCounterClockwise();
    for (CObject* o : m_aSurfaces) static_cast<CRRoofSurface*>(o)->vMirror(centre, m_pntMirror.z);
  }
  const CGPoint centre(m_pntRotate.x, m_pntRotate.y, 0.0);
  for (CObject* o : lines) static_cast<CRPlaneLimitLine*>(o)->vBeginRotate();
  for (CObject* o : lines) static_cast<CRPlaneLimitLine*>(o)->vRotate(centre, m_pntRotate.z);
  m_LimitArea.m_bMoving = 1;
  m_LimitArea.vUpdate();
  vUpdateSurfaces();
  // A copy being placed (not yet in the document's list) takes in the
  // document's planes whose free ends meet its own.
  if (m_bCombined) {
    const CRRoofPlaneAr* pPlanes = pGetDocRoofPlanes(pGetDoc());
    if (pPlanes && pPlanes->Find(this) < 0) m_LimitArea.vJoinAtFreeEnds();
  }
}

// Entries at the same position in the two lists form a pair of original and copy, so both lists
// must grow together. When the caller passes its own lists, references still point to the
// originals until the caller runs vReplaceRefs. The copy is not added to the document.
CRObject* CRRoofPlane::pCopy(CObArray* /*pCopied*/, CObArray* pOld, CObArray* pNew) const {
  CObArray oldLocal;
  CObArray newLocal;
  const bool bOwnLists = !pOld || !pNew;
  CObArray& olds = bOwnLists ? oldLocal : *pOld;
  CObArray& news = bOwnLists ? newLocal : *pNew;
  auto* p = new CRRoofPlane(pGetDoc());
  olds.Add(const_cast<CRPlaneLimitArea*>(&m_LimitArea));
  news.Add(&p->m_LimitArea);
  p->m_LimitArea.vCopyFrom(m_LimitArea, &olds, &news);
  for (CObject* o : m_aSurfaces) {
    auto* s = new CRRoofSurface;
    olds.Add(o);
    news.Add(s);
    p->m_aSurfaces.Add(s);
    s->vCopyFrom(*static_cast<CRRoofSurface*>(o), &olds, &news);
  }
  if (!m_bCombined) p->vSetManual();
  p->vSetLayer(nGetLayer());
  if (bOwnLists) {
    // References back to the plane need a pair too; it is added last, just before the replacement.
    olds.Add(const_cast<CRRoofPlane*>(this));
    news.Add(p);
    p->vReplaceRefs(&olds, &news);
  }
  return p;
}

void CRRoofPlane::vReplaceRefs(CObArray* pOld, CObArray* pNew) {
  m_LimitArea.vReplaceRefs(pOld, pNew);
  m_LimitArea.vSetParent(this);
  for (CObject* p : m_aSurfaces) static_cast<CRRoofSurface*>(p)->vReplaceRefs(pOld, pNew);
}

void CRRoofPlane::vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  if (!pCtx) return;
  if (nMode == 3) {
    const short nWas = pCtx->nSetRecord(0);
    pCtx->vSelectPen(CPen(PS_SOLID, 1, RGB(0, 0, 255)));
    pCtx->vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
    if (m_aGhost.GetSize() > 0) {
      // The surface lines are drawn if the ghost has them, otherwise the limit lines. The points
      // are read in pairs, each pair being one separate line.
      const auto* pGhost = static_cast<CGPointArray*>(m_aGhost.GetAt(m_aGhost.GetSize() >= 2 ? 1 : 0));
      for (int i = 0; i + 1 < pGhost->GetSize(); i += 2) pCtx->bDrawLine((*pGhost)[i], (*pGhost)[i + 1]);
    }
    pCtx->nSetRecord(nWas);
    return;
  }
  if (!pCtx->bLayerVisible(nGetLayer())) return;
  for (CObject* p : m_aSurfaces) static_cast<CRRoofSurface*>(p)->vDraw(pDC, pCtx, nMode, nPass);
  if (pCtx->bIsShown(SHOW_ROOF_PLANES)) m_LimitArea.vDraw(pDC, pCtx, nMode, nPass);
}

// Gives a corner, not a middle: the first ghost point if there is a ghost, else the start of the
// first limit line. With neither, pnt is left unchanged.
void CRRoofPlane::vGetMidPnt(CGPoint& pnt) const {
  if (m_aGhost.GetSize() > 0 && static_cast<CGPointArray*>(m_aGhost.GetAt(0))->GetSize() > 0) {
    pnt = (*static_cast<CGPointArray*>(m_aGhost.GetAt(0)))[0];
  } else if (m_LimitArea.nGetLineCount() > 0) {
    pnt = m_LimitArea.pGetLine(0)->m_Pnt1;
  }
}

double CRRoofPlane::dGetAngle() const {
  if (m_aGhost.GetSize() > 0) {
    const auto* g = static_cast<CGPointArray*>(m_aGhost.GetAt(0));
    if (g->GetSize() >= 2) return ::dGetDirection((*g)[0], (*g)[1]);
  }
  return m_LimitArea.nGetLineCount() > 0 ? m_LimitArea.pGetLine(0)->dGetDirection() : 0.0;
}

void CRRoofPlane::vUpdate() { vUpdateSurfaces(); }

// ---------------------------------------------------------------- macro text

namespace {

// The roof type line, when the type differs from the one last written.
void vWriteRoofType(CString& out, int nType, int& nLast) {
  if (nType == nLast) return;
  out += CString::Formatted("SetRoofType %i\n", nType);
  nLast = nType;
}

// The first surface of the list lying on the limit line (or it and a neighbour).
CRRoofSurface* pSurfaceOnLine(const CRPlaneLimitLine* l, const CRObAr& surfaces) {
  for (CObject* o : surfaces) {
    auto* s = static_cast<CRRoofSurface*>(o);
    if (!bParallel(s->dGetAngle(), l->dGetDirection(), 0.005)) continue;
    const CRPlaneLimitLine* a = s->m_pBase1Line;
    const CRPlaneLimitLine* b = s->m_pBase2Line;
    // The base ends may lie on the line itself, on the line and one neighbour, or on the two
    // neighbours to either side. The direction test above keeps out surfaces whose base runs
    // across the line.
    if (a == l && (b == l || b == l->m_pNext || b == l->m_pPrev)) return s;
    if (b == l && (a == l->m_pNext || a == l->m_pPrev)) return s;
    if ((a == l->m_pNext && b == l->m_pPrev) || (a == l->m_pPrev && b == l->m_pNext)) return s;
  }
  return nullptr;
}

}  // namespace

// The number of surfaces, not the combined flag, picks the form: exactly one is written as a
// manual roof by its outline points, anything else as a combined roof along the limit lines. Fewer
// than three points or lines give empty text and leave nLastRoofType as it was.
CString CRRoofPlane::sGetRoofMacro(int& nLastRoofType, double dWallHeight) const {
  CString out;
  if (m_aSurfaces.GetSize() == 1) {
    const auto* s = static_cast<CRRoofSurface*>(m_aSurfaces.GetAt(0));
    CGPointArray pts;
    if (m_LimitArea.bIsLocked() && s->m_nBase1 >= 0 && s->m_nBase2 >= 0)
      for (CObject* o : s->m_aLines) {
        for (const CGPoint& p :
             {static_cast<CRRoofSurfaceLine*>(o)->m_Pnt1, static_cast<CRRoofSurfaceLine*>(o)->m_Pnt2}) {
          bool bSeen = false;
          // Adjoining lines meet at a corner, so four lines with eight ends leave four points.
          for (const CGPoint& q : pts) bSeen = bSeen || (!q.bDiffers(p));
          if (!bSeen) pts.Add(p);
        }
      }
    if (pts.GetSize() < 3) return out;
    vWriteRoofType(out, s->nGetRoofType(), nLastRoofType);
    out += CString::Formatted("StartManRoof %.2f,%.2f,%.2f\n", pts[0].x, pts[0].y, pts[0].z);
    for (int i = 1; i < pts.GetSize(); ++i)
      out += CString::Formatted("NextManPnt %.2f,%.2f,%.2f\n", pts[i].x, pts[i].y, pts[i].z);
    out += "EndManRoof\n";
    return out;
  }
  CObArray chain;
  if (m_LimitArea.nGetLineCount() >= 3) {
    CRPlaneLimitLine* pFirst = m_LimitArea.pGetLine(0);
    CRPlaneLimitLine* p = pFirst;
    // The walk ends back at the first line, at the end of an open ring, or once as many lines are
    // listed as the area has, so a wrongly linked ring cannot keep it running.
    do {
      chain.Add(p);
      p = p->m_pNext;
    } while (p && p != pFirst && chain.GetSize() < m_LimitArea.nGetLineCount());
  }
  if (chain.GetSize() < 3) return out;
  const auto* pFirstLine = static_cast<CRPlaneLimitLine*>(chain.GetAt(0));
  out += CString::Formatted("StartCombinedRoof %.2f,%.2f\n", pFirstLine->m_Pnt1.x, pFirstLine->m_Pnt1.y);
  CRRoofSurface* pFirstSurface = nullptr;
  for (CObject* o : chain) {
    const auto* l = static_cast<CRPlaneLimitLine*>(o);
    CRRoofSurface* s = pSurfaceOnLine(l, m_aSurfaces);
    if (s) {
      vWriteRoofType(out, s->nGetRoofType(), nLastRoofType);
      if (!pFirstSurface) pFirstSurface = s;
    }
    // Each line adds its second point, the start having been written above. A line without a
    // surface gets 90 degrees and no join value, which leaves its text one field shorter.
    out +=
        CString::Formatted("NextCombinedPnt %.2f,%.2f,%.2f", l->m_Pnt2.x, l->m_Pnt2.y, s ? s->dGetPlaneAngle() : 90.0);
    if (s) out += CString::Formatted(",%d", s->m_bJoinAtTop);
    out += "\n";
  }
  // The last line's start stands in when no surface was found; otherwise an outline corner of the
  // first surface found supplies the level. A corner at 5600 with a wall height of 2500 is written
  // as 3100.
  CGPoint end = static_cast<CRPlaneLimitLine*>(chain.GetAt(chain.GetSize() - 1))->m_Pnt1;
  if (pFirstSurface && pFirstSurface->rGetPolygon().GetSize() > 0) {
    end = pFirstSurface->rGetPolygon()[0];
    pFirstSurface->vSetPointHeight(end);
  }
  // The reader adds its wall height to the level: the level is written above it.
  out += CString::Formatted("EndCombinedRoofZ %.2f,%.2f,%.2f\n", end.x, end.y, end.z - dWallHeight);
  return out;
}
