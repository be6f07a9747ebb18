/*
 * Fills, searches, copies and stores the project's table of line patterns. New patterns go in
 * through nFindOrAdd, which appends at the end, so indices already held by drawing objects keep
 * their meaning. The table deletes its own elements whenever it is emptied: before loading, before
 * copying and on destruction. bGetDocLineTypeValues hands an entry's values out after checking the
 * index.
 */
#include "annotation/line_type.h"

#include "document/vogdoc.h"
#include "platform/archive.h"

IMPLEMENT_SERIAL(CRUserLineType, CRObject, 1)
IMPLEMENT_SERIAL(CRLineTypeAr, CRObAr, 1)
IMPLEMENT_DOC_RECORD(CRLineTypeAr, pGetLineTypeAr, m_pData->m_LineTypes)

void CRUserLineType::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    ar << m_nDash << m_nGap << m_nDot << m_nKind;
  else
    ar >> m_nDash >> m_nGap >> m_nDot >> m_nKind;
}

CRLineTypeValues CRUserLineType::GetValues() const {
  CRLineTypeValues v;
  v.nType = m_nKind;
  v.nDash = static_cast<DWORD>(m_nDash);
  v.nGap = static_cast<DWORD>(m_nGap);
  v.nDot = static_cast<DWORD>(m_nDot);
  return v;
}

CRLineTypeAr::~CRLineTypeAr() { vRemoveAll(); }

CRUserLineType* CRLineTypeAr::pGetType(int i) const { return static_cast<CRUserLineType*>(GetAt(i)); }

int CRLineTypeAr::nFindOrAdd(int nKind, int nDash, int nGap, int nDot) {
  for (int i = 0; i < GetSize(); ++i) {
    const CRUserLineType* p = pGetType(i);
    if (p->m_nKind == nKind && p->m_nDash == nDash && p->m_nGap == nGap && p->m_nDot == nDot) return i;
  }
  return Add(new CRUserLineType(nKind, nDash, nGap, nDot));
}

// The source must be another table, because the own elements are deleted before anything is
// copied.
void CRLineTypeAr::vCopyFrom(const CRLineTypeAr& source) {
  vRemoveAll();
  for (int i = 0; i < source.GetSize(); ++i) Add(new CRUserLineType(*source.pGetType(i)));
}

void CRLineTypeAr::vRemoveAll() {
  for (CObject* p : *this) delete p;
  RemoveAll();
}

// Works through nFindOrAdd, so a filled table gains just the missing entries; the indices 0 to 8
// follow this list when the table starts empty.
void CRLineTypeAr::vSetDefaults() {
  static const int kDefaults[9][4] = {{0, 200, 0, 0},    {1, 200, 200, 0},  {2, 200, 200, 50},
                                      {3, 200, 200, 50}, {1, 30, 90, 0},    {1, 30, 210, 0},
                                      {1, 100, 100, 0},  {2, 100, 100, 25}, {3, 100, 100, 25}};
  for (const auto& d : kDefaults) nFindOrAdd(d[0], d[1], d[2], d[3]);
}

void CRLineTypeAr::Serialize(CArchive& ar) {
  if (ar.nGetVersion() < 240) {
    // Older files keep no table: they get the defaults, whatever was loaded before.
    if (ar.IsLoading()) {
      vRemoveAll();
      vSetDefaults();
    }
    // Storing for such a version writes nothing, not even a count.
    return;
  }
  if (ar.IsStoring()) {
    CObArray::Serialize(ar);
    return;
  }
  vRemoveAll();
  const ULONGLONG n = ar.ReadCount();
  ar.CheckCount(n, 2);
  for (ULONGLONG i = 0; i < n; ++i) {
    // Read one by one, so that each object is requested as a CRUserLineType.
    CObject* p = ar.ReadObject(RUNTIME_CLASS(CRUserLineType));
    Add(p);
  }
}

bool bGetDocLineTypeValues(CVogDoc& doc, int nIndex, CRLineTypeValues& values) {
  const CRLineTypeAr* p = doc.pGetLineTypeAr();
  if (!p || nIndex < 0 || nIndex >= p->GetSize()) return false;
  values = p->pGetType(nIndex)->GetValues();
  return true;
}
