/*
 * Builds ready-made groups of walls (rectangle, L shape, main body with projection, open annex)
 * from a few stored dimensions and derives floor areas from the result. Each shape's vPlaceAt
 * sends its corners through vStep, then closes the ring or links an open chain to existing walls,
 * and vMakeWalls turns each pair of neighbouring corners into a wall. The same path serves the
 * preview, where vStep draws lines instead of storing points. Key points gathered on the way later
 * feed vGetOutline and the floor areas, so those calls need a placed macro. Dimensions live in a
 * list per macro number in the document; a macro object works on its own copy, while serialization
 * reads and writes the document's list.
 */
#include "walls/wall_macro.h"

#include <cmath>
#include <memory>

#include "document/doc_frames.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "geometry/polar_point.h"
#include "model/common_settings.h"
#include "model/draw_context.h"
#include "platform/archive.h"
#include "platform/exceptions.h"
#include "walls/truss_macro_bas.h"
#include "walls/wall_services.h"
#include "walls/wall_type.h"

IMPLEMENT_SERIAL(CRWallMacroBas, CObject, 1)
IMPLEMENT_SERIAL(CRWallMacro1, CRWallMacroBas, 1)
IMPLEMENT_SERIAL(CRWallMacro2, CRWallMacroBas, 1)
IMPLEMENT_SERIAL(CRWallMacro3, CRWallMacroBas, 1)
IMPLEMENT_SERIAL(CRWallMacro4, CRWallMacroBas, 1)

namespace {

constexpr int kVerMacro3NewOrder = 408;
constexpr int kCommonAnnexOption = 63;

// Without a document or a registered floor service this answers false, so callers need no check of
// their own.
bool bFloorMode(CVogDoc* pDoc) {
  CRWallFloorServices* pFloors = TRService<CRWallFloorServices>::Get();
  return pDoc && pFloors && pFloors->bFloorMacroMode(*pDoc);
}

// The truss macro whose floor area lies on the other side of the outline.
constexpr int kTrussMacroOtherSide = 74;

bool bOtherSide(const CRTrussMacroList* pMacros) {
  return pMacros && !pMacros->empty() && pMacros->front() &&
         pMacros->front()->nGetMacroNumber() == kTrussMacroOtherSide;
}

void vFill(CRDoubleAr& a, std::initializer_list<double> values) {
  a.RemoveAll();
  for (double d : values) a.Add(d);
}

}  // namespace

// ---------------------------------------------------------------- base

CRWallMacroBas::CRWallMacroBas(CVogDoc* pDoc, int nMacroNumber, short nValueCount)
    : m_nValueCount(nValueCount), m_nMacroNumber(nMacroNumber), m_pDoc(pDoc) {
  // The macro works on a copy, taken whole or not at all. Later changes to the document's list do
  // not reach an existing macro object.
  const CRDoubleAr* pList = m_pDoc ? m_pDoc->pGetMacroValues(nMacroNumber) : nullptr;
  // A list too short for the macro (a damaged file) leaves the dimensions
  // empty; placing the macro then refuses, and its defaults can still be stored.
  if (pList && pList->GetSize() >= nValueCount)
    for (int i = 0; i < nValueCount; ++i) m_aValues.Add((*pList)[i]);
  // vMakeWalls copies this mark into m_nWallsMade, and nRemoveWalls acts only while the two are
  // equal.
  m_nWallsMadeMark = 1;
}

CRWallMacroBas::~CRWallMacroBas() {
  m_aKeyPoints.RemoveAll();
  m_aCorners.RemoveAll();
}

// The throw is what stops a macro with missing dimensions: vPlaceAt reads its values before it
// touches any path state, so nothing is half placed.
double CRWallMacroBas::dGetValue(int i) const {
  if (i < 0 || i >= m_aValues.GetSize())
    throw CInvalidArgException(CString::Formatted("wall macro value %d of %d", i, m_aValues.GetSize()));
  return m_aValues[i];
}

int CRWallMacroBas::nGetValues(CRDoubleAr& out) const {
  out.RemoveAll();
  out.Append(m_aValues);
  return out.GetSize();
}

// Surplus values are dropped and a short list is taken as it is, so the result can be below
// m_nValueCount and dGetValue then throws for the missing ones. The document's list stays as it
// was until vSaveValues.
int CRWallMacroBas::nSetValues(const CRDoubleAr& values) {
  const int n = std::min(static_cast<int>(m_nValueCount), values.GetSize());
  m_aValues.RemoveAll();
  for (int i = 0; i < n; ++i) m_aValues.Add(values[i]);
  return n;
}

// Serialize writes the document's list and not m_aValues, so changed dimensions reach a file only
// after this call.
void CRWallMacroBas::vSaveValues() {
  if (CRDoubleAr* pList = m_pDoc ? m_pDoc->pGetMacroValues(m_nMacroNumber) : nullptr) pList->Copy(m_aValues);
}

void CRWallMacroBas::vSetWallSettings(const CRDoubleAr& values, WORD nRef, short nWallType) {
  CRWallTypeAr* pTypes = m_pDoc ? m_pDoc->pGetWallTypeAr() : nullptr;
  // Everything is checked before the first assignment, so a throw leaves the macro and the
  // document's current wall type unchanged.
  if (!pTypes || nWallType < 0 || nWallType >= pTypes->GetSize() || values.GetSize() < m_nValueCount)
    throw CInvalidArgException("wall macro settings outside the document's wall types or values");
  m_nRef = nRef;
  m_nWallType = nWallType;
  // vMakeWalls takes the type from the document and not from m_nWallType, so both have to be set
  // together.
  m_pDoc->m_pWallType = pTypes->GetAt(nWallType);
  nSetValues(values);
}

void CRWallMacroBas::pntToReference(CGPoint& out, CVogDoc* pDoc, const CGPoint& p, double dAngle) const {
  if (!pDoc || pDoc->nGetCommonShort(kCommonShortRoofWallReference) == 0 || m_nRef == 3) {
    out = p;
    return;
  }
  // The point moves by the same amount along both axes of the macro, and the shift is then turned
  // with it. With a shift of 100 and no rotation, (0, 0) becomes (100, 100).
  const double a = dRefShift(pDoc);
  vRotateAbout(p, CGPoint(p.x + a, p.y + a, p.z), dAngle, out);
}

// Distance between the macro's own wall reference and reference 3. It is zero when m_nRef is 3,
// which is why callers skip the shift in that case.
double CRWallMacroBas::dRefShift(CVogDoc* pDoc) const {
  CRWallTypeAr* pTypes = pDoc ? pDoc->pGetWallTypeAr() : nullptr;
  if (!pTypes || m_nWallType < 0 || m_nWallType >= pTypes->GetSize())
    throw CInvalidArgException(CString::Formatted("wall macro wall type %d", m_nWallType));
  const CRWallType* t = pTypes->pGetAt(m_nWallType);
  return t->dGetRefOffset(m_nRef) - t->dGetRefOffset(3);
}

// Runs the shape's real vPlaceAt with m_bPreview set, so preview and placing cannot differ in
// geometry. The finishing methods check the flag and make no walls; the former record number is
// put back at the end.
void CRWallMacroBas::vDrawAt(CRDrawContext* pCtx, const CGPoint& p) {
  if (!pCtx) return;
  const short nWas = pCtx->nSetRecord(0);
  pCtx->vSelectPen(CPen(PS_SOLID, 0, RGB(255, 255, 255)));
  m_pPreviewCtx = pCtx;
  m_bPreview = 1;
  vPlaceAt(p);
  m_bPreview = 0;
  m_pPreviewCtx = nullptr;
  pCtx->nSetRecord(nWas);
}

// Offsets are relative to the placing point, before rotation. Key points are stored unrotated and
// turned later in vGetOutlineSigned, whereas corners are stored already rotated; mixing the two
// lists would rotate points twice or not at all.
void CRWallMacroBas::vStep(double dx, double dy, bool bKey, bool bCorner) {
  // Kept even for a step that adds no corner, because vOpenFinish uses the last offset as the end
  // of its chain.
  m_pntOffset = CGPoint(dx, dy, 0.0);
  const CGPoint local(m_pntPlace.x + dx, m_pntPlace.y + dy, m_pntPlace.z);
  if (bKey && !m_bPreview) m_aKeyPoints.Add(local);
  if (!bCorner) return;
  // The first corner of a path is the placing point itself, whatever offset was passed. Shapes
  // therefore have to begin with a zero offset.
  CGPoint corner = local;
  if (m_bNewPath)
    corner = m_pntPlace;
  else
    vRotateAbout(m_pntPlace, local, m_dAngle, corner);
  corner.z = m_pntPlace.z;
  if (!m_bPreview) {
    m_bNewPath = 0;
    m_aCorners.Add(corner);
  } else {
    // The first corner only sets the starting point; a line needs two corners.
    if (m_bNewPath)
      m_bNewPath = 0;
    else if (m_pPreviewCtx)
      m_pPreviewCtx->bDrawLine(m_pntPrevCorner, corner);
    m_pntPrevCorner = corner;
  }
}

void CRWallMacroBas::vMakeWalls() {
  if (m_bPreview) return;
  m_nWallsMade = m_nWallsMadeMark;
  CRWall* pPrev = nullptr;
  // N corners give N - 1 walls: the rectangle's four corners plus the repeated first one make
  // five, hence four walls. Fewer than two corners make none.
  for (int i = 0; i + 1 < m_aCorners.GetSize(); ++i) {
    auto* w = new CRWall;
    w->vSetDefaults(m_pDoc);
    w->vSetEnd(0, m_aCorners[i]);
    w->vSetEnd(1, m_aCorners[i + 1]);
    if (m_pDoc) w->vSetWallType(static_cast<CRWallType*>(m_pDoc->m_pWallType));
    w->vSetRef(static_cast<short>(m_nRef));
    w->vSetHeight(0, 1, m_dWallHeight);
    w->vSetHeight(1, 1, m_dWallHeight);
    // Each wall's start is joined to the wall before it. The first wall's start stays free for the
    // finishing method to close or link.
    if (pPrev) w->vJoinEnds(0, pPrev);
    m_aWalls.Add(w);
    pPrev = w;
  }
}

// From here the same wall objects are in both m_aWalls and the document's array.
void CRWallMacroBas::vAddWallsToDocument() {
  CRWallAr* pWalls = m_pDoc ? m_pDoc->pGetWallAr() : nullptr;
  if (!pWalls) return;
  const int nLayer = nGetDocFrameLayer(*m_pDoc);
  for (CObject* o : m_aWalls) {
    pWalls->Add(o);
    static_cast<CRWall*>(o)->vSetLayer(nLayer);
  }
  // A second loop, so that no wall is updated before the whole chain is in the document and has
  // its layer.
  for (CObject* o : m_aWalls) static_cast<CRWall*>(o)->vUpdate();
  m_pDoc->vSetChanged();
}

// Returning to offset zero repeats the first corner, which yields the last side. The first wall's
// start is then joined to the last wall, the one joint vMakeWalls cannot make.
void CRWallMacroBas::vClosedFinish() {
  vStep(0, 0, false, true);
  vMakeWalls();
  if (m_bPreview || m_aWalls.GetSize() == 0) return;
  m_aWalls.pGetAt(0)->vJoinEnds(0, m_aWalls.pGetAt(m_aWalls.GetSize() - 1));
  vAddWallsToDocument();
}

void CRWallMacroBas::vOpenFinish() {
  // Adds the corner that the shape's last step left out. For the annex this is (b, 0), passed
  // there as a key point only.
  vStep(m_pntOffset.x, m_pntOffset.y, false, true);
  vMakeWalls();
  if (m_bPreview) return;
  if (m_aWalls.GetSize() == 0) throw CInvalidArgException("the open wall macro made no wall");
  CRWall* w0 = m_aWalls.pGetAt(0);
  CRWall* wn = m_aWalls.pGetAt(m_aWalls.GetSize() - 1);
  CGPoint p0 = m_aCorners[0];
  CGPoint pn = m_aCorners[m_aCorners.GetSize() - 1];
  CRWallViewServices* pViews = TRService<CRWallViewServices>::Get();
  CRWall* f0 = pViews && m_pDoc ? pViews->pWallAt(*m_pDoc, p0) : nullptr;
  CRWall* fn = pViews && m_pDoc ? pViews->pWallAt(*m_pDoc, pn) : nullptr;
  // As used below, 1 and 2 stand for the found wall's ends 0 and 1, and other values for a place
  // that is not one of its ends. Zero also covers the case where no wall was found.
  const int r0 = f0 ? f0->nSnapOnWall(p0, -9999.0) : 0;
  const int rn = fn ? fn->nSnapOnWall(pn, -9999.0) : 0;
  // At an end of the found wall, the link is made from that wall to the chain; elsewhere the
  // chain's first wall is linked to the found wall.
  if (f0) {
    if (r0 == 1)
      f0->vLinkTo(0, w0, 1);
    else if (r0 == 2)
      f0->vLinkTo(1, w0, 1);
    else
      w0->vLinkTo(0, f0, r0);
  }
  if (fn) {
    if (r0 == 1) {
      // The join at the start reversed the chain unless the found wall had another reference code.
      const int e = w0->pntGetEnd(0).bSame2D(p0) ? 1 : 0;
      if (rn != 0) wn->vLinkTo(e, fn, rn);
    } else if (r0 == 0 && rn == 1) {
      fn->vLinkTo(0, wn, 2);
    } else if (r0 == 0 && rn == 2) {
      fn->vLinkTo(1, wn, 2);
    } else {
      wn->vLinkTo(1, fn, rn);
    }
  }
  vAddWallsToDocument();
}

int CRWallMacroBas::nRemoveWalls() {
  // Without walls from vMakeWalls there is nothing to undo, and the stored state is returned
  // unchanged. After a removal the result is 0, so a second call does nothing.
  if (m_nWallsMade != m_nWallsMadeMark) return m_nWallsMade;
  if (CRWallAr* pWalls = m_pDoc ? m_pDoc->pGetWallAr() : nullptr) {
    for (int n = m_aCorners.GetSize() - 1; n > 0 && pWalls->GetSize() > 0; --n)
      pWalls->pGetAt(pWalls->GetSize() - 1)->vRemove(m_pDoc);
  }
  m_aKeyPoints.RemoveAll();
  m_aCorners.RemoveAll();
  for (CObject* o : m_aWalls) delete o;
  m_aWalls.RemoveAll();
  m_bPreview = 0;
  m_bNewPath = 0;
  m_nWallsMade = 0;
  return 0;
}

// Appends the key points, rotated about the placing point, to whatever is already in the array.
// The signs say how each point moves by the reference shift along the macro's axes, so the table
// must follow the order in which vPlaceAt marks key points.
void CRWallMacroBas::vGetOutlineSigned(CVogDoc* pDoc, CGPointArray& out, const int (*pSigns)[2], int nSigns) const {
  const int nFirst = out.GetSize();
  for (const CGPoint& k : m_aKeyPoints) {
    CGPoint p;
    vRotateAbout(m_pntPlace, k, m_dAngle, p);
    p.z = k.z;
    out.Add(p);
  }
  // If the number of signs does not match the key points, the outline stays unshifted.
  if (nSigns != m_aKeyPoints.GetSize() || m_nRef == 3 || !pDoc ||
      pDoc->nGetCommonShort(kCommonShortEavesOffsetByWallType) != 1)
    return;
  const double a = dRefShift(pDoc);
  for (int i = 0; i < nSigns; ++i) {
    CGPoint& k = out[nFirst + i];
    // The sign is subtracted: with a shift of 100, {-1, -1} moves the first corner by (100, 100)
    // and {1, 1} moves the opposite one by (-100, -100), so a positive shift draws a rectangle
    // inwards.
    const CGPoint moved(k.x - a * pSigns[i][0], k.y - a * pSigns[i][1], k.z);
    vRotateAbout(k, moved, m_dAngle, k);
  }
}

// Gives the outline as if the eaves offset by wall type were switched on, whatever the document's
// setting is. The setting is changed only for the length of the virtual vGetOutline call.
void CRWallMacroBas::vGetFaceOutline(CVogDoc* pDoc, CGPointArray& out) const {
  if (!pDoc) {
    vGetOutline(pDoc, out);
    return;
  }
  // The setting comes back even when the outline cannot be read.
  struct CHeld {
    CVogDoc& doc;
    short nOld;
    ~CHeld() { doc.vSetCommonShort(kCommonShortEavesOffsetByWallType, nOld); }
  } held{*pDoc, pDoc->nGetCommonShort(kCommonShortEavesOffsetByWallType)};
  pDoc->vSetCommonShort(kCommonShortEavesOffsetByWallType, 1);
  vGetOutline(pDoc, out);
}

double CRWallMacroBas::dFloorInset(CVogDoc* pDoc) const {
  CRWallTypeAr* pTypes = pDoc ? pDoc->pGetWallTypeAr() : nullptr;
  if (!pTypes || m_nWallType < 0 || m_nWallType >= pTypes->GetSize())
    throw CInvalidArgException(CString::Formatted("wall macro wall type %d", m_nWallType));
  return pTypes->pGetAt(m_nWallType)->dGetFloorInset();
}

// Without a line a blank area is still appended, so the caller gets one entry even when the
// outline gave no usable base.
void CRWallMacroBas::vAppendArea(CRFloorAreaAr& out, const CGLine* pLine, const CGPoint& pntRef, CRWall* pOwner,
                                 double i) const {
  CRFloorArea area;
  if (pLine) {
    area.pSet(*pLine, pntRef, pOwner);
    area.vOffsetLine(i);
    area.vMoveRef(i);
    area.m_dReal = i;
  }
  out.push_back(area);
}

CRWall* CRWallMacroBas::pFirstWall() const {
  return m_aWalls.GetSize() > 0 ? static_cast<CRWall*>(m_aWalls[0]) : nullptr;
}

// Works on the document's list for this macro number; m_aValues is neither written nor refreshed.
// A stored record is a WORD count followed by that many doubles.
void CRWallMacroBas::Serialize(CArchive& ar) {
  CVogDoc* pDoc = dynamic_cast<CVogDoc*>(ar.m_pDocument);
  CRDoubleAr* pList = pDoc ? pDoc->pGetMacroValues(m_nMacroNumber) : nullptr;
  if (!pList) ar.Fail(CArchiveException::genericException, "wall macro values without a document");
  if (ar.IsStoring()) {
    if (pList->GetSize() < m_nValueCount)
      throw CInvalidArgException(
          CString::Formatted("wall macro %d has %d values", m_nMacroNumber + 1, pList->GetSize()));
    ar << static_cast<WORD>(m_nValueCount);
    for (int i = 0; i < m_nValueCount; ++i) ar << (*pList)[i];
    return;
  }
  WORD n = 0;
  ar >> n;
  // Done before the list is cleared, so if the check throws, the document still has its earlier
  // values.
  ar.CheckCount(n, sizeof(double));
  pList->RemoveAll();
  for (WORD i = 0; i < n; ++i) {
    double d = 0.0;
    ar >> d;
    pList->Add(d);
  }
}

// ---------------------------------------------------------------- macro 1

CRWallMacro1::CRWallMacro1(CVogDoc* pDoc) : CRWallMacroBas(pDoc, 0, 2) { m_nMacroId = 132; }

// The defaults 16000 and 8000 give corners (0, 0), (16000, 0), (16000, 8000) and (0, 8000). The
// fourth is no key point, since the first three already fix the rectangle.
void CRWallMacro1::vPlaceAt(const CGPoint& p) {
  const double a = dGetValue(0);
  const double b = dGetValue(1);
  m_pntPlace = p;
  m_bNewPath = 1;
  vStep(0, 0, true, true);
  vStep(a, 0, true, true);
  vStep(a, b, true, true);
  vStep(0, b, false, true);
  vClosedFinish();
}

// Too few values is a caller's error and throws; a zero or negative side merely answers false.
bool CRWallMacro1::bValidValues(const CRDoubleAr& v) const {
  if (v.GetSize() < 2) throw CInvalidArgException("rectangle macro needs two values");
  return v[0] > 0 && v[1] > 0;
}

void CRWallMacro1::vSetDefaults(CVogDoc* pDoc) {
  if (CRDoubleAr* p = pDoc ? pDoc->pGetMacroValues(m_nMacroNumber) : nullptr) vFill(*p, {16000, 8000});
}

void CRWallMacro1::vGetSideCodes(CWordArray& out) const {
  out.Add(3);
  out.Add(1);
}

int CRWallMacro1::nGetStepCount() const { return bFloorMode(m_pDoc) ? 2 : 3; }

// Macros 1 and 4 lay their floor along the first side: the base line from K0
// to the corner square to it opposite K2.
namespace {

struct CFloorFrame {
  double b = 0.0;  // direction of K0 to K1
  CGLine base;
  bool bValid = false;
};

// Fails, leaving bValid false, when there are too few key points or the two construction lines do
// not meet. Callers then append a blank area.
CFloorFrame FloorFrame(const CGPointArray& K, int nNeeded) {
  CFloorFrame f;
  if (K.GetSize() < nNeeded) return f;
  f.b = dGetDirection(K[0], K[1]);
  CGPoint x;
  // For an unrotated default rectangle, the line square to the first side at (0, 0) meets the line
  // through (16000, 8000) parallel to that side at (0, 8000), so the base runs along the side that
  // has no key point at its far end.
  if (!bIntersectDir(K[0], f.b + 90.0, K[2], f.b, x)) return f;
  x.z = K[0].z;
  f.base = CGLine(K[0], x);
  f.bValid = true;
  return f;
}

// X(K0, b; K2, b + 90): the corner of the first side below K2.
bool bSideCorner(const CGPointArray& K, double b, CGPoint& out) {
  if (!bIntersectDir(K[0], b, K[2], b + 90.0, out)) return false;
  out.z = K[2].z;
  return true;
}

}  // namespace

void CRWallMacro1::vCreateFloorAreas(CVogDoc* pDoc, CRFloorAreaAr& out) const {
  CGPointArray K;
  vGetFaceOutline(pDoc, K);
  const CFloorFrame f = FloorFrame(K, 3);
  if (!f.bValid) return vAppendArea(out, nullptr, CGPoint(), nullptr, 0);
  vAppendArea(out, &f.base, K[2], nullptr, dFloorInset(pDoc));
}

void CRWallMacro1::vCreateWalls(CVogDoc* pDoc, CRFloorAreaAr& out, const CRTrussMacroList* pMacros) const {
  CGPointArray K;
  vGetFaceOutline(pDoc, K);
  const CFloorFrame f = FloorFrame(K, 3);
  if (!f.bValid) return vAppendArea(out, nullptr, CGPoint(), nullptr, 0);
  const double i = dFloorInset(pDoc);
  CGPoint ref = pntPolarAtHeight(K[2], i, f.b - 90.0);
  CGPoint corner;
  // With the truss macro for the other side, the reference point starts from the corner on the
  // first side instead of K2, and the inset runs in the opposite direction.
  if (bOtherSide(pMacros) && bSideCorner(K, f.b, corner)) ref = pntPolarAtHeight(corner, i, f.b + 90.0);
  vAppendArea(out, &f.base, ref, pFirstWall(), i);
}

void CRWallMacro1::vGetOutline(CVogDoc* pDoc, CGPointArray& out) const {
  static const int kSigns[][2] = {{-1, -1}, {1, -1}, {1, 1}};
  vGetOutlineSigned(pDoc, out, kSigns, 3);
}

// ---------------------------------------------------------------- macro 2

CRWallMacro2::CRWallMacro2(CVogDoc* pDoc) : CRWallMacroBas(pDoc, 1, 4) { m_nMacroId = 133; }

// The defaults 16000, 16000, 8000, 8000 give (0, 0), (16000, 0), (16000, 16000), (8000, 16000),
// (8000, 8000), (0, 8000). The fourth key point is the inner corner (8000, 8000), which
// vCreateWalls needs as K[3].
void CRWallMacro2::vPlaceAt(const CGPoint& p) {
  const double a = dGetValue(0);
  const double b = dGetValue(1);
  const double c = dGetValue(2);
  const double d = dGetValue(3);
  m_pntPlace = p;
  m_bNewPath = 1;
  vStep(0, 0, true, true);
  vStep(a, 0, true, true);
  vStep(a, b, true, true);
  vStep(a - c, b, false, true);
  vStep(a - c, d, true, true);
  vStep(0, d, false, true);
  vClosedFinish();
}

bool CRWallMacro2::bValidValues(const CRDoubleAr& v) const {
  if (v.GetSize() < 4) throw CInvalidArgException("L-shaped macro needs four values");
  return v[0] > 0 && v[1] > 0 && v[2] > 0 && v[3] != 0 && v[2] < v[0] && v[3] < v[1];
}

void CRWallMacro2::vSetDefaults(CVogDoc* pDoc) {
  if (CRDoubleAr* p = pDoc ? pDoc->pGetMacroValues(m_nMacroNumber) : nullptr) vFill(*p, {16000, 16000, 8000, 8000});
}

void CRWallMacro2::vGetOutline(CVogDoc* pDoc, CGPointArray& out) const {
  static const int kSigns[][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  vGetOutlineSigned(pDoc, out, kSigns, 4);
}

void CRWallMacro2::vCreateWalls(CVogDoc* pDoc, CRFloorAreaAr& out, const CRTrussMacroList*) const {
  CGPointArray K;
  vGetFaceOutline(pDoc, K);
  if (K.GetSize() < 4) return vAppendArea(out, nullptr, CGPoint(), nullptr, 0);
  const double i = dFloorInset(pDoc);
  const CGLine base(K[0], K[1]);
  // The reference point is the inner corner moved by the inset along the first side: with the
  // defaults, no shift and no rotation, (8000 + i, 8000).
  vAppendArea(out, &base, pntPolarAtHeight(K[3], i, dGetDirection(K[0], K[1])), pFirstWall(), i);
}

// The third value may not exceed the fourth, with a tolerance of just under 1.0: 8000.5 against
// 8000 passes, 9000 against 8000 does not.
bool CRWallMacro2::bIsValidShape() const {
  const double c = dGetValue(2);
  const double d = dGetValue(3);
  return std::fabs(d - c) < 1.0 || c < d;
}

// ---------------------------------------------------------------- macro 3

CRWallMacro3::CRWallMacro3(CVogDoc* pDoc) : CRWallMacroBas(pDoc, 2, 5) { m_nMacroId = 134; }

// The defaults 16000, 8000, 4000, 6000, 5000 put the main body at 16000 by 8000 and a projection
// 6000 wide and 4000 deep on its far side, from x = 5000 to x = 11000. The last value is the
// distance from the projection to the end at x = a.
void CRWallMacro3::vPlaceAt(const CGPoint& p) {
  const double a = dGetValue(0);
  const double b = dGetValue(1);
  const double c = dGetValue(2);
  const double d = dGetValue(3);
  const double e = dGetValue(4);
  m_pntPlace = p;
  m_bNewPath = 1;
  vStep(0, 0, true, true);
  vStep(a, 0, true, true);
  vStep(a, b, false, true);
  vStep(a - e, b, false, true);
  vStep(a - e, b + c, true, true);
  vStep(a - d - e, b + c, false, true);
  vStep(a - d - e, b, true, true);
  vStep(0, b, false, true);
  vClosedFinish();
}

void CRWallMacro3::vSetDefaults(CVogDoc* pDoc) {
  if (CRDoubleAr* p = pDoc ? pDoc->pGetMacroValues(m_nMacroNumber) : nullptr)
    vFill(*p, {16000, 8000, 4000, 6000, 5000});
}

void CRWallMacro3::vGetSideCodes(CWordArray& out) const {
  out.Add(1);
  out.Add(7);
}

void CRWallMacro3::vGetExtraWalls(CObArray& out) const {
  // Wall 4 runs from corner 4 to corner 5, the outer side of the projection. The index depends on
  // the order of steps in vPlaceAt.
  if (m_aWalls.GetSize() > 4) out.Add(m_aWalls.GetAt(4));
}

void CRWallMacro3::vGetOutline(CVogDoc* pDoc, CGPointArray& out) const {
  static const int kSigns[][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  vGetOutlineSigned(pDoc, out, kSigns, 4);
}

void CRWallMacro3::Serialize(CArchive& ar) {
  const bool bOldOrder = ar.nGetVersion() < kVerMacro3NewOrder;
  auto* pDoc = dynamic_cast<CVogDoc*>(ar.m_pDocument);
  CRDoubleAr* pList = pDoc ? pDoc->pGetMacroValues(m_nMacroNumber) : nullptr;
  // The base class writes straight from the document's list, so the list is rearranged for the
  // call and put back afterwards, also on a throw. The defaults 16000, 8000, 4000, 6000, 5000 go
  // out as 16000, 12000, 6000, 8000, 5000.
  if (ar.IsStoring() && bOldOrder && pList && pList->GetSize() == 5) {
    // Older files are written in their own order, so that they read back as they were.
    const CRDoubleAr current = *pList;
    (*pList)[1] = current[2] + current[1];
    (*pList)[2] = current[3];
    (*pList)[3] = current[1];
    try {
      CRWallMacroBas::Serialize(ar);
    } catch (...) {
      pList->Copy(current);
      throw;
    }
    pList->Copy(current);
    return;
  }
  CRWallMacroBas::Serialize(ar);
  if (!ar.IsLoading() || !bOldOrder || !pList || pList->GetSize() != 5) return;
  // Old order: length, overall depth, projection width, main depth, distance.
  const double oldB = (*pList)[1];
  const double oldC = (*pList)[2];
  const double oldD = (*pList)[3];
  (*pList)[1] = oldD;
  (*pList)[3] = oldC;
  (*pList)[2] = oldB - oldD;
}

// ---------------------------------------------------------------- macro 4

CRWallMacro4::CRWallMacro4(CVogDoc* pDoc) : CRWallMacroBas(pDoc, 3, 2) { m_nMacroId = 135; }

// The chain starts on the existing wall, goes out by a, along by b and back: (0, 0), (0, -8000),
// (8000, -8000), (8000, 0) with the defaults, so three walls. Key points begin at the second
// corner, so K[0] to K[1] is the annex's outer side.
void CRWallMacro4::vPlaceAt(const CGPoint& p) {
  const double a = dGetValue(0);
  const double b = dGetValue(1);
  m_pntPlace = p;
  m_bNewPath = 1;
  vStep(0, 0, false, true);
  vStep(0, -a, true, true);
  vStep(b, -a, true, true);
  // Key point only; vOpenFinish adds the corner for this offset, and asking for it here would
  // store it twice.
  vStep(b, 0, true, false);
  vOpenFinish();
  // Comes after vOpenFinish because it works from the links made there; a preview has no walls to
  // work with.
  if (!m_bPreview) vOpenExistingWall();
}

bool CRWallMacro4::bValidValues(const CRDoubleAr& v) const {
  if (v.GetSize() < 2) throw CInvalidArgException("annex macro needs two values");
  return v[0] > 0 && v[1] > 0;
}

void CRWallMacro4::vSetDefaults(CVogDoc* pDoc) {
  if (CRDoubleAr* p = pDoc ? pDoc->pGetMacroValues(m_nMacroNumber) : nullptr) vFill(*p, {8000, 8000});
}

void CRWallMacro4::vGetSideCodes(CWordArray& out) const {
  out.Add(0);
  out.Add(2);
}

void CRWallMacro4::vGetExtraWalls(CObArray& out) const {
  // The middle of the three walls, the outer side of the annex.
  if (m_aWalls.GetSize() > 1) out.Add(m_aWalls.GetAt(1));
}

// The option belongs to the document and not to the macro object, so it is shared by every annex
// macro of that document. vOpenExistingWall does nothing while it is 0.
void CRWallMacro4::vSetOption(int n) {
  if (m_pDoc) m_pDoc->vSetCommonShort(kCommonAnnexOption, n);
}

int CRWallMacro4::nGetOption() const { return m_pDoc ? m_pDoc->nGetCommonShort(kCommonAnnexOption) : 0; }

void CRWallMacro4::pntToReference(CGPoint& out, CVogDoc* pDoc, const CGPoint& p, double dAngle) const {
  if (!pDoc || pDoc->nGetCommonShort(kCommonShortRoofWallReference) == 0 || m_nRef == 3) {
    out = p;
    return;
  }
  const double a = dRefShift(pDoc);
  // Unlike the base version, only x is shifted; the start keeps its place across the direction of
  // the existing wall.
  vRotateAbout(p, CGPoint(p.x + a, p.y, p.z), dAngle, out);
}

void CRWallMacro4::vCreateWalls(CVogDoc* pDoc, CRFloorAreaAr& out, const CRTrussMacroList* pMacros) const {
  CGPointArray K;
  vGetFaceOutline(pDoc, K);
  const CFloorFrame f = FloorFrame(K, 3);
  if (!f.bValid) return vAppendArea(out, nullptr, CGPoint(), nullptr, 0);
  const double i = dFloorInset(pDoc);
  CGPoint ref = K[2];
  CGPoint corner;
  if (bOtherSide(pMacros) && bSideCorner(K, f.b, corner)) ref = pntPolarAtHeight(corner, i, f.b - 90.0);
  vAppendArea(out, &f.base, ref, pFirstWall(), i);
}

void CRWallMacro4::vGetOutline(CVogDoc* pDoc, CGPointArray& out) const {
  // The last key point lies at the existing wall, so it has no shift in y, and its shift in x
  // applies only in floor mode. The table depends on the document and so cannot be static.
  const int f = bFloorMode(pDoc) ? 1 : 0;
  const int kSigns[][2] = {{-1, -1}, {1, -1}, {f, 0}};
  vGetOutlineSigned(pDoc, out, kSigns, 3);
}

namespace {

bool bIsWallEnd(const CRWall& w, const CGPoint& p) { return p.bSame2D(w.PntStart) || p.bSame2D(w.PntEnd); }

// Joins the two neighbours of a wall that goes away at a corner link.
void vBridgeRemovedWall(CRWall& v) {
  CRWall* p = v.pLink[0];
  CRWall* q = v.pLink[1];
  if (!p || !q || v.nType[0] == CRWall::kAbut || v.nType[1] == CRWall::kAbut) return;
  // Only a neighbour pair that points back at the wall is joined, the one before by its end and
  // the one after by its start; otherwise the links are left alone.
  if (p->pLink[1] == &v && q->pLink[0] == &v) p->vJoinEnds(1, q);
}

}  // namespace

// Cuts the opening between annex and building: the existing wall x is left in front of the first
// annex wall, and a copy y takes the part behind the third. For a wall from -4000 to 12000 with an
// annex from 0 to 8000, x keeps -4000 to 0 and y gets 8000 to 12000.
void CRWallMacro4::vOpenExistingWall() {
  if (!m_pDoc || m_pDoc->nGetCommonShort(kCommonAnnexOption) == 0 || m_aWalls.GetSize() != 3) return;
  CRWall* w1 = m_aWalls.pGetAt(0);
  CRWall* w3 = m_aWalls.pGetAt(2);
  if (!w1->bIsLinked(0) || !w3->bIsLinked(1)) return;
  CRWall* e = w1->pLink[0];
  CRWall* f = w3->pLink[1];
  CRWall* x = e;
  // Two different walls are accepted only if they meet at one of the annex's ends. The wall to be
  // cut is then the one found at the other end, and the neighbour drops its abutting entries for
  // the annex.
  if (e != f) {
    if (bIsWallEnd(*e, w1->PntStart) && bIsWallEnd(*f, w1->PntStart)) {
      e->vRemoveAbutting(w1);
      e->vRemoveAbutting(w3);
      x = f;
    } else if (bIsWallEnd(*e, w3->PntEnd) && bIsWallEnd(*f, w3->PntEnd)) {
      f->vRemoveAbutting(w1);
      f->vRemoveAbutting(w3);
      x = e;
    } else {
      return;
    }
  }
  // From here on links are changed, so the remaining conditions have to be tested first.
  if (w1->nGetLinkType(0) != CRWall::kAbut || x->nDir != w1->nDir || x->nRef != w1->nRef) return;
  x->vRemoveAbutting(w1);
  x->vRemoveAbutting(w3);
  auto* y = static_cast<CRWall*>(x->pCopy(nullptr, nullptr, nullptr));
  y->vSetLayer(x->nGetLayer());
  // The copy takes over the far end, so the wall linked there must be pointed at y instead of x,
  // by an abutting entry or a corner link depending on the kind of joint.
  if (CRWall* z = x->pLink[1]) {
    if (y->nGetLinkType(1) == CRWall::kAbut) {
      z->vRemoveAbutting(x);
      y->vLinkAbut(1, z);
      z->vAddAbutting(y);
    } else {
      z->vLinkCorner(0, y);
      y->vLinkCorner(1, z);
    }
  }
  x->vJoinEnds(1, w1);
  y->vJoinEnds(0, w3);
  x->vUpdate();
  y->vUpdate();
  // An annex flush with the end of the wall leaves no remainder there. The copy is not in the
  // document yet, so it is bridged and deleted without vRemove.
  if (y->PntStart.dDist2D(y->PntEnd) < 1.0) {
    vBridgeRemovedWall(*y);
    delete y;
  } else {
    y->vAdd(m_pDoc);
  }
  if (x->PntStart.dDist2D(x->PntEnd) < 1.0) {
    vBridgeRemovedWall(*x);
    // Unlike the copy, x is already in the document and has to be taken out before it is deleted.
    x->vRemove(m_pDoc);
    delete x;
  }
}

// ---------------------------------------------------------------- the macros of a document

void vCreateWallMacros(CVogDoc* pDoc, CObArray& out) {
  // The order matches macro numbers 0 to 3 and is also the order of records in the file, so a new
  // macro belongs at the end. The caller owns the objects.
  out.Add(new CRWallMacro1(pDoc));
  out.Add(new CRWallMacro2(pDoc));
  out.Add(new CRWallMacro3(pDoc));
  out.Add(new CRWallMacro4(pDoc));
}

// Short-lived macro objects are made only to reach each shape's vSetDefaults. Macro objects that
// already exist keep the dimensions they copied earlier.
void vResetWallMacros(CVogDoc* pDoc) {
  CObArray macros;
  vCreateWallMacros(pDoc, macros);
  for (CObject* p : macros) {
    static_cast<CRWallMacroBas*>(p)->vSetDefaults(pDoc);
    delete p;
  }
}

void CRWallMacroValues::Serialize(CArchive& ar) {
  CVogDoc* pDoc = dynamic_cast<CVogDoc*>(ar.m_pDocument);
  if (!pDoc) ar.Fail(CArchiveException::genericException, "wall macro values without a document");
  CObArray macros;
  // Frees the temporary macros on both the normal and the throwing path; their values stay in the
  // document's lists.
  const auto vDelete = [&] {
    for (CObject* p : macros) delete p;
    macros.RemoveAll();
  };
  try {
    if (ar.IsStoring()) {
      // A store without values for a macro (a document never cleared) writes its defaults.
      for (int n = 0; n < 4; ++n) {
        const CRDoubleAr* pList = pDoc->pGetMacroValues(n);
        if (pList->GetSize() == 0) vResetWallMacros(pDoc);
      }
      vCreateWallMacros(pDoc, macros);
      ar << static_cast<WORD>(macros.GetSize());
      for (CObject* p : macros) p->Serialize(ar);
    } else {
      vCreateWallMacros(pDoc, macros);
      WORD n = 0;
      ar >> n;
      // A file with fewer macros is accepted: a count of 2 reads the first two and leaves the
      // lists of the others as they are.
      const int nRead = std::min<int>(n, macros.GetSize());
      for (int i = 0; i < nRead; ++i) macros.GetAt(i)->Serialize(ar);
    }
  } catch (...) {
    vDelete();
    throw;
  }
  vDelete();
}
