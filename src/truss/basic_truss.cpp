/*
 * Builds, copies, stores and reloads truss entries that live only in the project's lists. The base
 * class handles the common truss data first, and the code here adds the count, its override and
 * the counts per group. The quantity is not written by this class's own part of Serialize; after
 * loading, vAfterRead takes it from the definition with the same mark. The quantity lock is held
 * at 0 from construction onwards.
 */
#include "truss/basic_truss.h"

#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "model/version_gates.h"
#include "platform/archive.h"
#include "truss/truss_services.h"

// The schema number stays 0; differences in the stored format are decided by the archive's version
// in Serialize.
IMPLEMENT_SERIAL(CRBasicTruss, CRTruss, 0)

CRBasicTruss::CRBasicTruss() { m_nQuantityLock = 0; }

CRBasicTruss::CRBasicTruss(CVogDoc* pDoc) : CRTruss(pDoc) { m_nQuantityLock = 0; }

// The base class runs first, so the lock is 0 afterwards whatever it did there.
void CRBasicTruss::vTakeArchiveDocument(CDocument* pDoc) {
  CRTruss::vTakeArchiveDocument(pDoc);
  m_nQuantityLock = 0;
}

CRBasicTruss::CRBasicTruss(CVogDoc* pDoc, const CRTrussKind& kind) : CRTruss(pDoc, kind) {
  m_nCount = 1;
  m_nQuantity = 1;
  m_nQuantityLock = 0;
  m_bLadderInput = false;
}

// vCopyTo handles the base part and this class's own members follow by hand, so a new member needs
// a line here as well as in Serialize. The three arrays are not used.
CRObject* CRBasicTruss::pCopy(CObArray*, CObArray*, CObArray*) const {
  auto* pNew = new CRBasicTruss(pDocOf(*this));
  vCopyTo(pNew);
  pNew->m_nCount = m_nCount;
  pNew->m_nCountOverride = m_nCountOverride;
  for (const auto& [nGroup, nCount] : m_GroupCounts) pNew->m_GroupCounts[nGroup] = nCount;
  return pNew;
}

void CRBasicTruss::vOnRemove(CDocument* pDoc) {
  auto* pVogDoc = dynamic_cast<CVogDoc*>(pDoc);
  CRTrussAr* pArray = pVogDoc ? pVogDoc->pGetBasicTrussAr() : nullptr;
  // A null document, one of another class or one without the list leaves nothing to do.
  if (!pArray) return;
  const int i = pArray->Find(this);
  if (i >= 0) pArray->RemoveAt(i);
}

void CRBasicTruss::vTrace(int nLevel) const {
  if (nLevel != 21) return;
  // Traces reach no output: the text is formed and dropped.
  const CString sText = CString::Formatted("%s har %d takstolar\n", m_sMark.c_str(), m_nCount);
  (void)sText;
}

bool CRBasicTruss::bAllowCommand(UINT nCmd) const {
  if (nCmd == ID_DRAW_TO_FRONT || nCmd == ID_DRAW_TO_BACK) return false;
  return CRTruss::bAllowCommand(nCmd);
}

// Without a document the answer is false, as it is when the groups setting is non-zero.
bool CRBasicTruss::bCountInPlan() const {
  const CVogDoc* pDoc = pDocOf(*this);
  return pDoc && pDoc->nGetCommonShort(kCommonShortGroupsInUse) == 0;
}

int CRBasicTruss::nGetGroupCount(int nGroup) const {
  int n = 0;
  // Lookup leaves the map alone, where operator[] would add the missing group.
  return m_GroupCounts.Lookup(nGroup, n) ? n : 0;
}

// The first entry sets the value to match. Null entries and those of another class count as 0, the
// same as an entry without the group; an empty list gives true.
bool CRBasicTruss::bSameGroupCount(const CObArray& entries, int nGroup) {
  bool bFirst = true;
  int nValue = 0;
  for (CObject* p : entries) {
    const auto* pEntry = dynamic_cast<const CRBasicTruss*>(p);
    const int n = pEntry ? pEntry->nGetGroupCount(nGroup) : 0;
    if (bFirst) {
      nValue = n;
      bFirst = false;
    } else if (n != nValue) {
      return false;
    }
  }
  return true;
}

int CRBasicTruss::nGetVisibleCount(bool bAll) const {
  // The layer is tested only when both the view services and the document exist; otherwise the
  // entry counts as visible.
  if (!bAll)
    if (CRTrussViewServices* pViews = TRService<CRTrussViewServices>::Get())
      if (CVogDoc* pDoc = pDocOf(*this); pDoc && pViews->bLayerHiddenInActiveView(*pDoc, nGetLayer())) return 0;
  return m_nPlies * nGetQuantity();
}

// Reading must follow the order and version tests of writing exactly, or every later value shifts.
// Fields absent from an older version keep the value they had.
void CRBasicTruss::Serialize(CArchive& ar) {
  CRTruss::Serialize(ar);
  const int v = ar.nGetVersion();
  if (ar.IsStoring()) {
    ar << m_nCount;
    if (v >= 273) ar << m_nCountOverride;
    if (v >= kVerTrussGroups) {
      ar << m_GroupCounts.GetCount();
      for (const auto& [nGroup, nCount] : m_GroupCounts) ar << nGroup << nCount;
    }
    return;
  }
  ar >> m_nCount;
  if (v >= 273) ar >> m_nCountOverride;
  if (v >= kVerTrussGroups) {
    m_GroupCounts.RemoveAll();
    int n = 0;
    ar >> n;
    // A negative count is caught before the cast below, which would turn it into a huge unsigned
    // number. The 8 is the size of one pair of ints.
    if (n < 0) ar.Fail(CArchiveException::badIndex, CString::Formatted("%d group counts", n));
    ar.CheckCount(static_cast<ULONGLONG>(n), 8);
    for (int i = 0; i < n; ++i) {
      int nGroup = 0;
      int nCount = 0;
      ar >> nGroup >> nCount;
      // If a group occurs twice, the last count stands.
      m_GroupCounts[nGroup] = nCount;
    }
  }
}

void CRBasicTruss::vAfterRead(CVogDoc* pDoc, CObArray* pDefinitions) {
  // The entry's quantity travels in the definition record of its mark, read
  // with it: an entry whose mark no placed truss carries keeps it too. The
  // record of the entry's own mark is met first; another that differs only in
  // case stands in for it.
  const CRTruss* pSame = nullptr;
  if (pDoc && pDefinitions) {
    for (CObject* p : *pDefinitions)
      if (p && static_cast<CRTruss*>(p)->m_sMark == m_sMark) {
        pSame = static_cast<CRTruss*>(p);
        break;
      }
    if (!pSame)
      for (CObject* p : *pDefinitions)
        if (p && static_cast<CRTruss*>(p)->m_sMark.CompareNoCase(m_sMark) == 0) {
          pSame = static_cast<CRTruss*>(p);
          break;
        }
  }
  CRTruss::vAfterRead(pDoc, pDefinitions);
  // A missing definition gives -1. Before kVerTrussQuantities, the entry's own count is used if
  // the definition's quantity is locked, else -1. A match implies that pDoc is not null.
  if (!pSame)
    m_nQuantity = -1;
  else if (pDoc->m_nVerToLoad >= kVerTrussQuantities)
    m_nQuantity = pSame->nGetQuantity();
  else
    m_nQuantity = pSame->bQuantityLocked() ? m_nCount : -1;
}
