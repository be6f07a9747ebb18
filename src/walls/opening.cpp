#include "walls/opening.h"

#include <cmath>

#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "platform/archive.h"
#include "walls/stored_io.h"

IMPLEMENT_SERIAL(CROpening, CRMeasObj, 1)
IMPLEMENT_SERIAL(CRFloorOpening, CROpening, 1)

namespace {

// The project's last choices of the opening dialog.
constexpr int kCommonOpeningMethod = 127;
constexpr int kCommonOpeningSide = 128;
constexpr int kCommonOpeningInfillLoad = 129;
constexpr int kCommonOpeningVariant = 130;
constexpr int kCommonOpeningMoveToEdges = 131;
constexpr int kCommonOpeningTrimmers = 134;
constexpr int kCommonFloorOpeningVariant = 325;

// A floor opening stores its variant plus this from kVerFloorOpeningLoads on.
constexpr int kFloorVariantMark = 10;

}  // namespace

// ---------------------------------------------------------------- CROpening

CROpening::CROpening() = default;

CROpening::CROpening(const CGPoint& pntInsert, double dAngle) {
  if (CVogDoc* pDoc = pGetCurrentDoc()) {
    m_nMethod = pDoc->nGetCommonShort(kCommonOpeningMethod);
    m_nSide = pDoc->nGetCommonShort(kCommonOpeningSide);
    m_bInfillLoad = pDoc->nGetCommonShort(kCommonOpeningInfillLoad) != 0;
    m_nVariant = pDoc->nGetCommonShort(kCommonOpeningVariant);
    m_bMoveToEdges = pDoc->nGetCommonShort(kCommonOpeningMoveToEdges) != 0;
    m_bTrimmers = pDoc->nGetCommonShort(kCommonOpeningTrimmers) != 0;
  }
  m_PntInsert = pntInsert;
  m_dAngle = dAngle;
  vBuildOutline();
}

void CROpening::vRemove(CDocument* pDoc) {
  if (auto* pVogDoc = dynamic_cast<CVogDoc*>(pDoc)) {
    CROpeningTypedAr* pOpenings = pVogDoc->pGetOpeningAr();
    const int i = pOpenings->Find(this);
    if (i >= 0) pOpenings->RemoveAt(i);
  }
}

void CROpening::vAdd(CDocument* pDoc) {
  if (auto* pVogDoc = dynamic_cast<CVogDoc*>(pDoc)) pVogDoc->pGetOpeningAr()->Add(this);
}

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
  if (v >= kVerOpeningTrimmers) vStoreOrLoadFlag(ar, m_bTrimmers);
  if (v >= kVerOpeningNoTrim) vStoreOrLoadFlag(ar, m_bNoTrim);
  if (ar.IsLoading() && v < kVerOpeningInfillVariant && m_nMethod == 2) m_nVariant = 2;
  if (v >= kVerOpeningNewMarks) vStoreOrLoadFlag(ar, m_bNewMarks);
}

void vGetOpeningCorner(const CRIDOpening& ref, CGPoint& pnt) {
  const auto* pOpening = dynamic_cast<const CROpening*>(ref.pGetObj());
  pnt = pOpening ? pOpening->pntGetCorner(ref.m_nPoint) : CGPoint();
}

// ---------------------------------------------------------------- CRFloorOpening

CRFloorOpening::CRFloorOpening() { vSetFloorDefaults(); }

CRFloorOpening::CRFloorOpening(const CGPoint& pntInsert, double dAngle) : CROpening(pntInsert, dAngle) {
  vSetFloorDefaults();
  if (CVogDoc* pDoc = pGetCurrentDoc()) m_nVariant = pDoc->nGetCommonShort(kCommonFloorOpeningVariant);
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

void CRFloorOpening::Serialize(CArchive& ar) {
  CROpening::Serialize(ar);
  const int v = ar.nGetVersion();
  if (ar.IsLoading()) {
    const int nStored = m_nVariant;
    // Older floor openings put no loads on their trusses.
    if (nStored < kFloorVariantMark) m_bInfillLoad = false;
    if (v < kVerFloorOpeningLoads || nStored < kFloorVariantMark) return;
    m_nVariant = nStored - kFloorVariantMark;
  } else if (v < kVerFloorOpeningLoads) {
    return;
  }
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
