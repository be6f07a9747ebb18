#include "document/undo.h"

#include <algorithm>

#include "document/doc_frames.h"
#include "document/doc_shell.h"
#include "document/vogdoc.h"
#include "platform/archive.h"
#include "platform/exceptions.h"
#include "platform/file.h"

namespace {

// The snapshot archives' buffer, as the recording has always used.
constexpr int kSnapshotBuffer = 1024;

// Keeps the document's file bookkeeping as it was around a snapshot write or
// read: the versions describe the project's file, not the snapshot.
class CRFileStateKeeper {
 public:
  explicit CRFileStateKeeper(CVogDoc& doc)
      : m_doc(doc),
        m_nVerToLoad(doc.m_nVerToLoad),
        m_nVerLoaded(doc.m_nVerLoaded),
        m_bFullSave(doc.m_bFullSave),
        m_nKey(doc.m_pData->m_nSaveVersionKey) {
    doc.m_bFullSave = 0;
    doc.m_bWithBackground = 1;
    doc.m_pData->m_nSaveVersionKey = 0;  // snapshots are always in the current format
  }
  ~CRFileStateKeeper() {
    m_doc.m_nVerToLoad = m_nVerToLoad;
    m_doc.m_nVerLoaded = m_nVerLoaded;
    m_doc.m_bFullSave = m_bFullSave;
    m_doc.m_bWithBackground = 0;
    m_doc.m_pData->m_nSaveVersionKey = m_nKey;
  }
  CRFileStateKeeper(const CRFileStateKeeper&) = delete;
  CRFileStateKeeper& operator=(const CRFileStateKeeper&) = delete;

 private:
  CVogDoc& m_doc;
  short m_nVerToLoad;
  short m_nVerLoaded;
  int m_bFullSave;
  int m_nKey;
};

}  // namespace

CRUndoStack::~CRUndoStack() { vClear(); }

std::unique_ptr<CRUndoStack::Snapshot> CRUndoStack::pTake() {
  CMemFile file;
  {
    const CRFileStateKeeper keep(m_doc);
    CArchive ar(&file, CArchive::store, kSnapshotBuffer);
    ar.m_pDocument = &m_doc;
    m_doc.Serialize(ar);
    if (m_doc.bLastSerializeFailed()) {
      ar.Abort();
      throw CArchiveException(CArchiveException::genericException, "the undo snapshot could not be written");
    }
    vSerializeNewWallType(ar);
    ar.Close();
  }
  return std::make_unique<Snapshot>(file.Detach());
}

int CRUndoStack::nPush(UINT nCommand, int nMode) {
  std::unique_ptr<Snapshot> pSnapshot = pTake();
  m_doc.m_bUndoAllowed = 1;
  if (m_nInd < nGetCount()) {
    // A new edit after undo: the redo branch is gone.
    m_pPending.reset();
    m_snapshots.erase(m_snapshots.begin() + m_nInd, m_snapshots.end());
    m_commands.erase(m_commands.begin() + m_nInd, m_commands.end());
  }
  // Above the maximum the oldest snapshot goes, also when the present state
  // is kept as the pending snapshot by the first undo from the top: the
  // stack never holds more than the maximum + 1 snapshots.
  if (m_nInd > m_nMax && !m_snapshots.empty()) {
    vRemoveAt(0);
    --m_nInd;
  }
  if (nMode < 0) {
    m_pPending = std::move(pSnapshot);
  } else {
    m_snapshots.insert(m_snapshots.begin() + m_nInd, std::move(pSnapshot));
    m_commands.insert(m_commands.begin() + m_nInd, nCommand);
    ++m_nInd;
  }
  return 1;
}

void CRUndoStack::vRead(const Snapshot& snapshot) {
  // Every way back to a snapshot (undo, redo, a command taking its steps
  // back) replaces the model.
  m_doc.vRaiseModelGeneration();
  CMemFile file(snapshot);
  CRDocCommandServices* pCommands = TRService<CRDocCommandServices>::Get();
  if (pCommands) pCommands->vBeforeReload(m_doc);
  {
    const CRFileStateKeeper keep(m_doc);
    CArchive ar(&file, CArchive::load, kSnapshotBuffer);
    ar.m_pDocument = &m_doc;
    m_doc.DeleteContents();
    m_doc.Serialize(ar);
    if (m_doc.bLastSerializeFailed()) {
      if (pCommands) pCommands->vAfterReload(m_doc);
      throw CArchiveException(CArchiveException::genericException,
                              "the undo snapshot could not be read: " + m_doc.GetLoadResult().sReason);
    }
    vSerializeNewWallType(ar);
    ar.Close();
  }
  if (pCommands) pCommands->vAfterReload(m_doc);
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(m_doc);
  m_doc.vUpdateExtents();
  m_doc.vSetChanged();
}

void CRUndoStack::vRestore(int n) {
  if (n < 0) throw CInvalidArgException(CString::Formatted("undo snapshot %d", n));
  if (n >= nGetCount()) {
    if (!m_pPending) return;
    // The pending snapshot is the present state of the top: used once.
    const std::unique_ptr<Snapshot> pPending = std::move(m_pPending);
    vRead(*pPending);
    return;
  }
  vRead(*m_snapshots[static_cast<size_t>(n)]);
}

void CRUndoStack::vRemoveAt(int n) {
  if (n < 0 || n >= nGetCount()) throw CInvalidArgException(CString::Formatted("undo snapshot %d", n));
  m_snapshots.erase(m_snapshots.begin() + n);
  m_commands.erase(m_commands.begin() + n);
}

void CRUndoStack::vClear() {
  m_snapshots.clear();
  m_commands.clear();
  m_nInd = 0;
  m_pPending.reset();
}

void CRUndoStack::vUndo() {
  if (!m_bEnabled || m_snapshots.empty() || m_nInd <= 0) return;
  if (m_nInd == nGetCount()) nPush(0, -1);
  --m_nInd;
  vRestore(m_nInd);
}

void CRUndoStack::vRedo() {
  if (!m_bEnabled || nGetCount() > m_nMax + 1 || m_nInd > nGetCount()) return;
  // Past the top there is nothing to step to: without a pending snapshot the
  // position would run away from the snapshots.
  if (m_nInd == nGetCount()) return;
  ++m_nInd;
  vRestore(m_nInd);
}

void CRUndoStack::vUndoAndDrop() {
  if (!m_bEnabled || m_snapshots.empty() || m_nInd <= 0) return;
  --m_nInd;
  vRestore(m_nInd);
  vRemoveAt(m_nInd);
}

void CRUndoStack::vDrop() {
  if (!m_bEnabled) return;
  if (m_nInd <= 0) {
    m_nInd = 0;
    return;
  }
  --m_nInd;
  vRemoveAt(m_nInd);
}

const void* CRUndoStack::pGetMark() const {
  return m_nInd > 0 && m_nInd <= nGetCount() ? m_snapshots[static_cast<size_t>(m_nInd - 1)].get() : nullptr;
}

int CRUndoStack::nUndoToMark(const void* pMark) {
  if (!m_bEnabled) return 0;
  const int nTop = std::min<int>(m_nInd, nGetCount());
  int nFirst = 0;
  if (pMark) {
    nFirst = -1;
    for (int i = 0; i < nTop; ++i)
      if (m_snapshots[static_cast<size_t>(i)].get() == pMark) nFirst = i + 1;
    if (nFirst < 0) return 0;
  }
  const int nTaken = nTop - nFirst;
  if (nTaken <= 0) return 0;
  // The snapshot recorded first holds the state before them all.
  m_nInd = static_cast<short>(nFirst);
  vRestore(nFirst);
  for (int i = 0; i < nTaken; ++i) vRemoveAt(nFirst);
  return nTaken;
}

void CRUndoStack::vSerializeNewWallType(CArchive& ar) { m_doc.vSerializeWallTypeIndex(ar, m_doc.m_pNewWallType); }

void CRUndoStack::vTrace(int) const {}
