/*
 * Stores, applies and serialises saved states of the 3-D view. A single Serialize serves both
 * directions, with the archive's version deciding which fields exist; display data an older
 * archive lacks is set to plain values or has its restore switch turned off. The restore methods
 * hand the stored state back to the document or the view, and the layer and display ones report
 * whether anything changed.
 */
#include "views/records/bookmark.h"

#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "platform/archive.h"
#include "truss/truss.h"

IMPLEMENT_SERIAL(CRBookmark, CObject, 1)
IMPLEMENT_SERIAL(CRBookmarkAr, CObArray, 1)

IMPLEMENT_DOC_RECORD(CRBookmarkAr, pGetBookmarkAr, m_pData->m_Bookmarks)

namespace {

// The name format of a new bookmark and of a bookmark of an old file (its
// number, its 1-based position).
constexpr UINT kOldBookmarkName = 64187;

// The switch is an int in memory and in the archive, brought to 0 or 1 in both directions: a
// stored 7 loads as 1.
void vStoreOrLoadBool32(CArchive& ar, int& b) {
  int n = b ? 1 : 0;
  vStoreOrLoad(ar, n);
  b = n != 0 ? 1 : 0;
}

}  // namespace

// Ids are kept instead of pointers, so a truss deleted later leaves just a number that
// vRestoreSelection passes over.
void CRBookmark::vStoreSelection(const CObArray& selection) {
  for (CObject* p : selection)
    if (nGetClassCode(p) == kClassTruss) m_aTrussIds.push_back(static_cast<CRTruss*>(p)->m_nId);
}

// Adds to the selection without emptying it; a caller that wants the bookmark's trusses alone
// empties it first.
void CRBookmark::vRestoreSelection(CVogDoc& doc) const {
  if (!doc.m_pSelection) return;
  CRTrussAr* pAll = doc.pGetAllTrusses();
  for (int nId : m_aTrussIds)
    if (CRTruss* pTruss = pFindTrussById(pAll, nId)) doc.m_pSelection->Add(pTruss);
}

bool CRBookmark::bRestoreLayers(CRLayers& docLayers, int& nCurrentLayer) const {
  if (!m_bRestoreLayers) return false;
  if (m_Layers.bEquals(docLayers) && m_nCurrentLayer == nCurrentLayer) return false;
  nCurrentLayer = m_nCurrentLayer;
  docLayers = m_Layers;
  return true;
}

bool CRBookmark::bRestoreShowMode(CRShowMode& viewShowMode) const {
  if (!m_bRestoreShowMode || m_ShowMode.bEquals(viewShowMode)) return false;
  viewShowMode = m_ShowMode;
  return true;
}

// Writers use 262 and later; the gates hold in both directions so that every
// version the reader takes can be written too.
void CRBookmark::Serialize(CArchive& ar) {
  const int v = ar.nGetVersion();
  const bool bLoading = ar.IsLoading();
  vStoreOrLoad(ar, m_dAngleX);
  vStoreOrLoad(ar, m_dAngleY);
  vStoreOrLoad(ar, m_dAngleZ);
  vStoreOrLoad(ar, m_dTransX);
  vStoreOrLoad(ar, m_dTransY);
  vStoreOrLoad(ar, m_dTransZ);
  // The gates and the order of the fields are the file format. A version 262 archive, for example,
  // holds tilt, turn and name but no zoom, so it loads as not parallel with zoom 1.
  if (v >= kVerBookmarkTilt) {
    vStoreOrLoad(ar, m_dTilt);
    vStoreOrLoad(ar, m_dTurn);
  } else if (bLoading) {
    m_dTilt = m_dTurn = 0;
  }
  // No else branch: the name of an older bookmark depends on its place in the list, so
  // CRBookmarkAr::Serialize sets it.
  if (v >= kVerBookmarkName) vStoreOrLoad(ar, m_sName);
  if (v >= kVerBookmarkZoom) {
    BYTE b = m_bParallel ? 1 : 0;
    vStoreOrLoad(ar, b);
    m_bParallel = b != 0;
    vStoreOrLoad(ar, m_dZoom);
  } else if (bLoading) {
    m_bParallel = false;
    m_dZoom = 1;
  }
  if (v >= kVerBookmarkSelection) {
    if (ar.IsStoring()) {
      ar << static_cast<int>(m_aTrussIds.size());
      for (int n : m_aTrussIds) ar << n;
    } else {
      int n = 0;
      ar >> n;
      // Refused before the cast, which would turn -1 into a huge unsigned count.
      if (n < 0) ar.Fail(CArchiveException::badIndex, CString::Formatted("CRBookmark: %d selected trusses", n));
      ar.CheckCount(static_cast<ULONGLONG>(n), 4);
      m_aTrussIds.assign(static_cast<size_t>(n), 0);
      for (int& nId : m_aTrussIds) ar >> nId;
    }
  }
  // Without stored settings the switch goes off, or restoring would replace the view's settings
  // with defaults.
  if (v >= kVerBookmarkShowMode)
    m_ShowMode.Serialize(ar);
  else if (bLoading)
    m_bRestoreShowMode = 0;
  if (v >= kVerBookmarkLayers) {
    m_Layers.Serialize(ar);
    vStoreOrLoad(ar, m_nCurrentLayer);
  } else if (bLoading) {
    m_bRestoreLayers = 0;
  }
  // Between 426 and 433 the switches keep what the steps above left: a new bookmark read from
  // version 430 restores display settings (1) but not layers (0).
  if (v >= kVerBookmarkRestoreFlags) {
    vStoreOrLoadBool32(ar, m_bRestoreShowMode);
    vStoreOrLoadBool32(ar, m_bRestoreLayers);
  }
}

int CRBookmarkAr::nFind(const CString& sName) const {
  for (int i = 0; i < GetSize(); ++i)
    if (pGetAt(i)->m_sName == sName) return i;
  return -1;
}

CString CRBookmarkAr::sNewName() const {
  CString sName;
  for (int n = GetSize() + 1;; ++n) {
    sName.Format(kOldBookmarkName, n);
    if (nFind(sName) < 0) return sName;
  }
}

void CRBookmarkAr::vDeleteAll() {
  for (CObject* p : *this) delete p;
  RemoveAll();
}

void CRBookmarkAr::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << GetSize();
    for (CObject* p : *this) static_cast<CRBookmark*>(p)->Serialize(ar);
    return;
  }
  int n = 0;
  ar >> n;
  if (n < 0) ar.Fail(CArchiveException::badIndex, CString::Formatted("CRBookmarkAr: %d bookmarks", n));
  // A bookmark is at least its six reals.
  ar.CheckCount(static_cast<ULONGLONG>(n), 48);
  // Positions count on from the bookmarks already in the list: with two present, the first one
  // read is number 3.
  const int nFirst = GetSize();
  for (int i = 0; i < n; ++i) {
    auto* p = new CRBookmark;
    Add(p);  // the document deletes it, also when reading fails below
    p->Serialize(ar);
    if (ar.nGetVersion() < kVerBookmarkName) p->m_sName.Format(kOldBookmarkName, nFirst + i + 1);
  }
}
