// The document's life cycle beyond opening: the work after a project was read,
// the undo and redo commands, and the recording calls the commands use.

#include "document/doc_hooks.h"
#include "document/doc_seams.h"
#include "document/vogdoc.h"
#include "platform/exceptions.h"

// ---------------------------------------------------------------- after opening

void CVogDoc::vAfterOpen() {
  const CRCurrentDocScope scope(this);
  const CRDocSeams& s = CRDocSeams::Get();
  // The project's design statuses are of the current kind from now on.
  vSetCommonShort(191, 1);
  if (s.pfnUpdateHoistLoads) s.pfnUpdateHoistLoads(*this, 1);
  if (s.pfnUpdateTrussPairs) s.pfnUpdateTrussPairs(*this);
  if (s.pfnRebuildFlaggedTrusses) s.pfnRebuildFlaggedTrusses(*this);
  if (s.pfnUpdate3DObjects) s.pfnUpdate3DObjects(*this);
  if (s.pfnUpdateAllViews) s.pfnUpdateAllViews(*this);
}

// ---------------------------------------------------------------- undo

void CVogDoc::vAddUndo(UINT nCommand, int nMode) {
  const CRCurrentDocScope scope(this);
  m_pData->m_Undo.nPush(nCommand, nMode);
}

void CVogDoc::vDropUndo() {
  const CRCurrentDocScope scope(this);
  m_pData->m_Undo.vDrop();
}

namespace {

bool bCommandAllowsUndo() {
  const auto pfn = CRDocSeams::Get().pfnCommandAllowsUndo;
  return !pfn || pfn();
}

int nTrussCount(CVogDoc& doc) {
  const CObArray* pAll = doc.pRefillAllTrusses();
  return pAll ? pAll->GetSize() : 0;
}

}  // namespace

bool CVogDoc::OnUpdateUndo() { return m_bUndoAllowed && bCommandAllowsUndo() && m_pData->m_Undo.bCanUndo(); }

bool CVogDoc::OnUpdateRedo() { return m_bUndoAllowed && bCommandAllowsUndo() && m_pData->m_Undo.bCanRedo(); }

void CVogDoc::OnUndo() {
  if (!bCommandAllowsUndo()) return;
  const CRCurrentDocScope scope(this);
  const int nTrussesBefore = nTrussCount(*this);
  m_pData->m_Undo.vUndo();
  vAfterUndo();
  if (nTrussesBefore > 0 && nTrussCount(*this) == 0)
    if (const auto pfn = CRDocSeams::Get().pfnOfferDeleteDesignFiles) pfn(*this);
}

void CVogDoc::OnRedo() {
  if (!bCommandAllowsUndo()) return;
  const CRCurrentDocScope scope(this);
  m_pData->m_Undo.vRedo();
  vAfterUndo();
}

void CVogDoc::vAfterUndo() {
  const CRDocSeams& s = CRDocSeams::Get();
  const short nKept = nGetCommonShort(151);
  vSetCommonShort(151, 0);
  try {
    if (s.pfnUpdateHoistLoads) s.pfnUpdateHoistLoads(*this, 1);
    if (s.pfnRebuildKbpOrder) s.pfnRebuildKbpOrder(*this);
    vRecalc(10);
    if (s.pfnRefreshAfterUndo) s.pfnRefreshAfterUndo(*this);
  } catch (...) {
    vSetCommonShort(151, nKept);
    throw;
  }
  vSetCommonShort(151, nKept);
}

// ---------------------------------------------------------------- saving

bool CVogDoc::bSaveAs(const CString& path, int nVersionKey) {
  const CString sOldPath = GetPathName();
  m_pData->m_nSaveVersionKey = nVersionKey;
  m_pData->m_nSaveVersionKey2 = nVersionKey;
  SetPathName(path, true);
  const bool bSaved = OnSaveDocument(path);
  if (!sOldPath.IsEmpty() && sOldPath.CompareNoCase(path) != 0) {
    if (const auto pfn = CRDocHooks::Get().pfnRemoveTempSave) pfn(sOldPath);
    if (m_pLockFile) vReleaseLock(sOldPath);
  }
  if (!m_pLockFile) vTakeLock(path);
  return bSaved;
}
