/*
 * Builds an opening's outline from its insertion point, width, length and angle, keeps the opening
 * in the document's array, and reads and writes its settings. The outline is derived data that the
 * corner lookup, the load geometry and the hit test all read, so vBuildOutline has to follow a
 * change to those four values. Trimming, side matching and the infill section lookup are passed to
 * a service and do nothing without one. A floor opening's record is split between two Serialize
 * methods, joined by a mark that the base adds to the variant and the derived class takes off.
 */
#include "walls/opening.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "platform/archive.h"
#include "walls/stored_io.h"
#include "walls/wall_services.h"

IMPLEMENT_SERIAL(CROpening, CRMeasObj, 1)
IMPLEMENT_SERIAL(CRFloorOpening, CROpening, 1)

namespace {

// The project's last choices of the opening dialog.
constexpr int kCommonOpeningMethod = 127;
constexpr int kCommonOpeningSide = 128;
constexpr int kCommonOpeningVariant = 130;
constexpr int kCommonOpeningMoveToEdges = 131;
constexpr int kCommonOpeningTrimmers = 134;

// A floor opening stores its variant plus this from kVerFloorOpeningLoads on.
constexpr int kFloorVariantMark = 10;

}  // namespace

// ---------------------------------------------------------------- CROpening

CROpening::CROpening() = default;

// Width and length keep their member defaults because the project supplies neither. The outline
// comes last, since it is computed from the insertion point and angle set just before it.
CROpening::CROpening(CVogDoc* pDoc, const CGPoint& pntInsert, double dAngle) {
  vSetDoc(pDoc);
  if (pDoc) {
    m_nMethod = pDoc->nGetCommonShort(kCommonOpeningMethod);
    m_nSide = pDoc->nGetCommonShort(kCommonOpeningSide);
    m_bInfillLoad = pDoc->nGetCommonShort(kCommonShortOpeningInfillLoad) != 0;
    m_nVariant = pDoc->nGetCommonShort(kCommonOpeningVariant);
    m_bMoveToEdges = pDoc->nGetCommonShort(kCommonOpeningMoveToEdges) != 0;
    m_bTrimmers = pDoc->nGetCommonShort(kCommonOpeningTrimmers) != 0;
  }
  m_PntInsert = pntInsert;
  m_dAngle = dAngle;
  vBuildOutline();
}

void CROpening::vOnRemove(CDocument* pDoc) {
  if (auto* pVogDoc = dynamic_cast<CVogDoc*>(pDoc)) {
    CROpeningTypedAr* pOpenings = pVogDoc->pGetOpeningAr();
    const int i = pOpenings->Find(this);
    if (i >= 0) pOpenings->RemoveAt(i);
  }
}

void CROpening::vOnAdd(CDocument* pDoc) {
  if (auto* pVogDoc = dynamic_cast<CVogDoc*>(pDoc)) pVogDoc->pGetOpeningAr()->Add(this);
}

// The tolerance applies to x and y separately: a point 0.4 off in both still hits, though it is
// about 0.57 away. Height is ignored. Each hit allocates a new reference object.
CRID* CROpening::pGetID(const CGPoint& pnt) {
  for (int i = 0; i < m_aOutline.GetSize(); ++i) {
    const CGPoint& c = m_aOutline[i];
    if (std::abs(c.x - pnt.x) <= 0.5 && std::abs(c.y - pnt.y) <= 0.5)
      return new CRIDOpening(this, static_cast<short>(i));
  }
  return nullptr;
}

void CROpening::vBuildOutline() {
  m_aOutline.RemoveAll();
  vAddRectFromCorner(m_PntInsert, m_dWidth, m_dLength, m_dAngle, m_aOutline);
}

CGPoint CROpening::pntGetCorner(int n) const { return n >= 0 && n < m_aOutline.GetSize() ? m_aOutline[n] : CGPoint(); }

// Writers use 262 and later; the gates hold in both directions so that every
// version the reader takes can be written too.
void CROpening::Serialize(CArchive& ar) {
  const int v = ar.nGetVersion();
  if (ar.IsLoading()) m_aOutline.RemoveAll();
  m_aOutline.Serialize(ar);
  m_PntInsert.Serialize(ar);
  if (ar.IsStoring()) {
    // A floor opening of a version without loads reads with its loads off.
    const bool bInfill = m_bInfillLoad && !(bIsFloorOpening() && v < kVerFloorOpeningLoads);
    ar << static_cast<short>(nGetLayer()) << m_nSide << m_dWidth << m_dLength << static_cast<BYTE>(bInfill ? 1 : 0)
       << static_cast<BYTE>(m_nMethod);
    // Works on a copy so that saving leaves the variant in memory unchanged. A floor opening's
    // variant 1 goes out as 11 from kVerFloorOpeningLoads on and as plain 1 before it.
    int nStored = m_nVariant;
    if (bIsFloorOpening() && v >= kVerFloorOpeningLoads)
      nStored += kFloorVariantMark;
    else if (v < kVerOpeningInfillVariant && m_nMethod == 2)
      nStored = 2;  // what such a file reads an infilled opening as
    ar << nStored << static_cast<BYTE>(m_bMoveToEdges ? 1 : 0) << m_dAngle;
  } else {
    short nLayer = 0;
    BYTE bInfill = 0;
    BYTE nMethod = 0;
    BYTE bMove = 0;
    ar >> nLayer >> m_nSide >> m_dWidth >> m_dLength >> bInfill >> nMethod >> m_nVariant >> bMove >> m_dAngle;
    vSetLayer(nLayer);
    m_bInfillLoad = bInfill != 0;
    m_nMethod = nMethod;
    m_bMoveToEdges = bMove != 0;
  }
  // Each flag is present only from its own version on. When an older file is loaded the member
  // keeps the value it had, which for a new object is its default.
  if (v >= kVerOpeningTrimmers) vStoreOrLoadFlag(ar, m_bTrimmers);
  if (v >= kVerOpeningNoTrim) vStoreOrLoadFlag(ar, m_bNoTrim);
  // Must follow the reading of both method and variant, as it overrides the variant just read.
  if (ar.IsLoading() && v < kVerOpeningInfillVariant && m_nMethod == 2) m_nVariant = 2;
  if (v >= kVerOpeningNewMarks) vStoreOrLoadFlag(ar, m_bNewMarks);
}

void CROpening::vTrimTrusses(CVogDoc* pDoc) {
  if (auto* pTrusses = TRService<CROpeningTrussServices>::Get(); pTrusses && pDoc) pTrusses->vTrimTrusses(*pDoc, *this);
}

CObject* CROpening::pFindInfillSection(CVogDoc* pDoc) const {
  auto* pTrusses = TRService<CROpeningTrussServices>::Get();
  return pTrusses && pDoc ? pTrusses->pFindInfillSection(*pDoc, *this) : nullptr;
}

void CROpening::vMatchSideTrusses(CVogDoc* pDoc) {
  if (auto* pTrusses = TRService<CROpeningTrussServices>::Get(); pTrusses && pDoc)
    pTrusses->vMatchSideTrusses(*pDoc, *this);
}

void vGetOpeningCorner(const CRIDOpening& ref, CGPoint& pnt) {
  const auto* pOpening = dynamic_cast<const CROpening*>(ref.pGetObj());
  pnt = pOpening ? pOpening->pntGetCorner(ref.m_nPoint) : CGPoint();
}

// ---------------------------------------------------------------- CRFloorOpening

CRFloorOpening::CRFloorOpening() { vSetFloorDefaults(); }

// The base constructor has already taken the project's side and variant. The floor defaults then
// force the side to 1, and the floor's own common short replaces the variant; method, infill load,
// move-to-edges and trimmers stay as the project gave them.
CRFloorOpening::CRFloorOpening(CVogDoc* pDoc, const CGPoint& pntInsert, double dAngle)
    : CROpening(pDoc, pntInsert, dAngle) {
  vSetFloorDefaults();
  if (pDoc) m_nVariant = pDoc->nGetCommonShort(kCommonShortFloorOpeningVariant);
}

void CRFloorOpening::vSetFloorDefaults() {
  m_nSide = 1;
  m_nHeaderMode = 0;
  m_nLoadCorner = 1;
  m_dLoadOffset[0] = m_dLoadOffset[1] = 50;
  m_dLoad1[0] = m_dLoad1[1] = 0;
  m_dLoad2[0] = m_dLoad2[1] = 0;
  m_dSideLength = 1200;
  m_dSpan[0] = m_dSpan[1] = 1200;
  m_dAreaLoad1 = 410;
  m_dAreaLoad2 = 1500;
  for (CGPoint& p : m_PntEdge) p = CGPoint();
}

// For corners 0 to 3 at (0,0), (1200,0), (1200,1200) and (0,1200), the sort gives 2, 3, 0, 1 and
// the left-right step makes top left 3, top right 2, bottom left 0, bottom right 1. Type 1 then
// yields 3, 0, 2, 1: the load side runs down the left edge. Type 2 runs up the right edge, 3
// leftwards along the top, 4 rightwards along the bottom. On false the indices are untouched.
bool CRFloorOpening::bGetCorners(int nType, int& i0, int& i1, int& i2, int& i3) const {
  if (m_aOutline.GetSize() != 4 || nType < 1 || nType > 4) return false;
  // The two corners with the greatest y are the top pair; in each pair the
  // smaller x is the left one, the earlier corner first on equal values.
  int order[4] = {0, 1, 2, 3};
  std::stable_sort(order, order + 4, [&](int a, int b) { return m_aOutline[a].y > m_aOutline[b].y; });
  const auto leftFirst = [&](int& a, int& b) {
    if (m_aOutline[b].x < m_aOutline[a].x || (m_aOutline[b].x == m_aOutline[a].x && b < a)) std::swap(a, b);
  };
  int tl = order[0];
  int tr = order[1];
  int bl = order[2];
  int br = order[3];
  leftFirst(tl, tr);
  leftFirst(bl, br);
  switch (nType) {
    case 1:
      i0 = tl, i1 = bl, i2 = tr, i3 = br;
      break;
    case 2:
      i0 = br, i1 = tr, i2 = bl, i3 = tl;
      break;
    case 3:
      i0 = tr, i1 = tl, i2 = br, i3 = bl;
      break;
    default:
      i0 = bl, i1 = br, i2 = tl, i3 = tr;
      break;
  }
  return true;
}

bool CRFloorOpening::bGetSideLengths(int nType, double& dSide, double& dSpan) const {
  int i0 = 0;
  int i1 = 0;
  int i2 = 0;
  int i3 = 0;
  if (!bGetCorners(nType, i0, i1, i2, i3)) return false;
  dSide = m_aOutline[i0].dDist2D(m_aOutline[i1]);
  dSpan = m_aOutline[i0].dDist2D(m_aOutline[i2]);
  return true;
}

// The outline is rebuilt first so that the lengths are measured from the current width and length.
// A type outside 1 to 4 is still stored, but the old side length and first span are kept.
void CRFloorOpening::vSetLoadCorner(int n) {
  m_nLoadCorner = n;
  vBuildOutline();
  double dSide = m_dSideLength;
  double dSpan = m_dSpan[0];
  if (bGetSideLengths(n, dSide, dSpan)) {
    m_dSideLength = dSide;
    m_dSpan[0] = dSpan;
  }
  m_dSpan[1] = m_dSpan[0];
  // With side and spans of 1200, the area loads 410 and 1500 give 1.2 * 0.25 * 1.2 * 410 = 147.6
  // and 540 at each point.
  for (int i = 0; i < 2; ++i) {
    m_dLoad1[i] = dLoadValue(m_dAreaLoad1, m_dSideLength, m_dSpan[i]);
    m_dLoad2[i] = dLoadValue(m_dAreaLoad2, m_dSideLength, m_dSpan[i]);
  }
}

bool CRFloorOpening::bGetLoadPoints(CGPoint& s1, CGPoint& s2) const {
  int i0 = 0;
  int i1 = 0;
  int i2 = 0;
  int i3 = 0;
  if (!m_bInfillLoad || !bGetCorners(m_nLoadCorner, i0, i1, i2, i3)) return false;
  const CGPoint& a = m_aOutline[i0];
  const CGPoint& b = m_aOutline[i1];
  const double d = a.dDist2D(b);
  // Guards the divisions below. For a side of 1200 and offsets of 50, S1 lies 50 and S2 1150 from
  // the reference corner.
  if (d < 0.01) return false;
  s1 = a + (b - a) * (m_dLoadOffset[0] / d);
  s2 = b + (a - b) * (m_dLoadOffset[1] / d);
  return true;
}

void CRFloorOpening::Serialize(CArchive& ar) {
  CROpening::Serialize(ar);
  const int v = ar.nGetVersion();
  if (ar.IsLoading()) {
    // The base has just read the raw stored variant, so 11 here means variant 1 with a load record
    // following. Below 10 no such record follows, and reading on would consume data belonging to
    // whatever comes next in the archive.
    const int nStored = m_nVariant;
    // Older floor openings put no loads on their trusses.
    if (nStored < kFloorVariantMark) m_bInfillLoad = false;
    if (v < kVerFloorOpeningLoads || nStored < kFloorVariantMark) return;
    m_nVariant = nStored - kFloorVariantMark;
  } else if (v < kVerFloorOpeningLoads) {
    return;
  }
  // This order is the file format, shared by both directions; the loads are stored as values and
  // are not recalculated on loading.
  vStoreOrLoad(ar, m_nHeaderMode);
  vStoreOrLoad(ar, m_nLoadCorner);
  vStoreOrLoad(ar, m_dAreaLoad1);
  vStoreOrLoad(ar, m_dAreaLoad2);
  vStoreOrLoad(ar, m_dSideLength);
  for (int i = 0; i < 2; ++i) {
    vStoreOrLoad(ar, m_dLoadOffset[i]);
    vStoreOrLoad(ar, m_dLoad1[i]);
    vStoreOrLoad(ar, m_dLoad2[i]);
    vStoreOrLoad(ar, m_dSpan[i]);
  }
}

bool CROpening::bKindOffers(UINT nCmd) const {
  switch (nCmd) {
    case ID_EDIT_MOVE_ANGLED:
      return false;
    default:
      return CRMeasObj::bKindOffers(nCmd);
  }
}
