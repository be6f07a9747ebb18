#include "annotation/groupmark.h"

#include "document/vogdoc.h"
#include "platform/archive.h"

IMPLEMENT_SERIAL(CRGroupmark, CRObject, 0)

namespace {

// The project setting that gives a new group mark its orientation.
constexpr int kCommonGroupmarkOrientation = 309;

}  // namespace

CRGroupmark::CRGroupmark() {
  if (CVogDoc* pDoc = pGetCurrentDoc()) m_nOrientation = pDoc->nGetCommonShort(kCommonGroupmarkOrientation);
}

CRGroupmark::~CRGroupmark() {
  for (CObject* p : m_aTrusses)
    if (auto* pTruss = static_cast<CRTruss*>(p); pTruss && pTruss->pGetGroupmark() == this) pTruss->vForgetGroupmark();
}

void CRGroupmark::vAddTruss(CRTruss* pTruss) {
  if (!pTruss) return;
  // A truss belongs to one group mark: the one it had lets it go first.
  if (auto* pOld = dynamic_cast<CRGroupmark*>(pTruss->pGetGroupmark()); pOld && pOld != this) {
    pOld->vRemoveTruss(pTruss);
    pTruss->vForgetGroupmark();
  }
  pTruss->vSetGroupmark(this);
  if (m_aTrusses.Find(pTruss) < 0) m_aTrusses.Add(pTruss);
}

void CRGroupmark::vRemoveTruss(CRTruss* pTruss) {
  const int i = m_aTrusses.Find(pTruss);
  if (i >= 0) m_aTrusses.RemoveAt(i);
}

void CRGroupmark::vTakeAll(CRGroupmark& other) {
  while (other.m_aTrusses.GetSize() > 0) {
    auto* pTruss = static_cast<CRTruss*>(other.m_aTrusses.GetAt(other.m_aTrusses.GetSize() - 1));
    other.m_aTrusses.RemoveAt(other.m_aTrusses.GetSize() - 1);
    pTruss->vForgetGroupmark();
    vAddTruss(pTruss);
  }
}

int CRGroupmark::nGetTrussCount() const {
  int n = 0;
  for (CObject* p : m_aTrusses) n += static_cast<CRTruss*>(p)->nGetCount();
  return n;
}

void CRGroupmark::Serialize(CArchive& ar) {
  CVogDoc* pDoc = dynamic_cast<CVogDoc*>(ar.m_pDocument);
  const CRTrussAr* pTrusses = pDoc ? pDoc->pGetTrussAr() : nullptr;
  if (ar.IsStoring()) {
    ar << m_aTrusses.GetSize();
    for (CObject* p : m_aTrusses) ar << (pTrusses ? pTrusses->Find(p) : -1);
    m_pntLabelOffset.Serialize(ar);
    ar << m_dLineOffset;
    // Written in both directions from its version on, so that every version
    // read can be written.
    if (ar.nGetVersion() >= kVerGroupmarkOrientation) ar << static_cast<short>(m_nOrientation);
    return;
  }
  int nCount = 0;
  ar >> nCount;
  if (nCount < 0) ar.Fail(CArchiveException::badIndex, CString::Formatted("CRGroupmark: %d trusses", nCount));
  ar.CheckCount(static_cast<ULONGLONG>(nCount), 4);
  for (int i = 0; i < nCount; ++i) {
    int nIndex = -1;
    ar >> nIndex;
    if (pTrusses && nIndex >= 0 && nIndex < pTrusses->GetSize()) vAddTruss(pTrusses->pGetTruss(nIndex));
  }
  m_pntLabelOffset.Serialize(ar);
  ar >> m_dLineOffset;
  if (ar.nGetVersion() >= kVerGroupmarkOrientation) {
    short n = 0;
    ar >> n;
    if (n >= 0 && n <= 3) m_nOrientation = n;
  }
}
