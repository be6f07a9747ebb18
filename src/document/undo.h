// CRUndoStack: whole-document snapshots for undo and redo.
//
// A snapshot is the project as CVogDoc::Serialize writes it without preview
// pictures (m_bFullSave 0) but with the background collections
// (m_bWithBackground), always in the current file format whatever the
// project's save-as version, followed by the index of the document's wall type
// for new walls. Restoring one therefore brings back what was moved to or
// taken from the background, and loses nothing an older format would drop.
//
// Positions: m_nInd is the number of snapshots below the present state. While
// it equals the number of snapshots the present state is not on the stack; the
// first undo from there keeps it as the pending snapshot, which the redo back
// to the top restores. The stack belongs to one document and records and
// restores that one, whichever document is current meanwhile.
#pragma once

#include <memory>
#include <vector>

#include "platform/types.h"

class CArchive;
class CVogDoc;

class CRUndoStack {
 public:
  explicit CRUndoStack(CVogDoc& doc) : m_doc(doc) {}
  ~CRUndoStack();
  CRUndoStack(const CRUndoStack&) = delete;
  CRUndoStack& operator=(const CRUndoStack&) = delete;

  void vSetMaximum(short nMax) { m_nMax = nMax; }
  short nGetMaximum() const { return m_nMax; }
  void vSetEnabled(int bEnabled) { m_bEnabled = bEnabled; }
  int bIsEnabled() const { return m_bEnabled; }

  // Records the document. A negative mode keeps it as the pending snapshot;
  // otherwise it goes in at m_nInd. Either way the redo branch goes and, with
  // m_nInd above the maximum, the oldest snapshot, so that the stack holds at
  // most the maximum + 1 snapshots. Always 1.
  int nPush(UINT nCommand, int nMode);
  // Reads snapshot n back into the document (the pending one for n at or past
  // the count; nothing when there is none). A negative n raises the
  // invalid-argument exception.
  void vRestore(int n);
  void vRemoveAt(int n);
  void vClear();
  void vUndo();
  void vRedo();
  // Steps back to the last snapshot, restores and forgets it.
  void vUndoAndDrop();
  // Forgets the last snapshot without restoring it.
  void vDrop();
  // A mark of the present position, for taking back what one step recorded:
  // the snapshot just below it, null when there is none.
  const void* pGetMark() const;
  // Takes back the snapshots recorded above the mark: the earliest of them
  // is read back into the document and all of them are forgotten. The
  // number taken back; 0, with nothing done, when none lies above the mark,
  // the mark is no longer below the present position or the stack is disabled.
  int nUndoToMark(const void* pMark);
  void vSerializeNewWallType(CArchive& ar);
  // The undo stack's entry of the project trace dump: it writes no lines.
  void vTrace(int nKind) const;

  int nGetCount() const { return static_cast<int>(m_snapshots.size()); }
  bool bHasPending() const { return m_pPending != nullptr; }
  UINT nGetCommand(int n) const { return m_commands.at(static_cast<size_t>(n)); }
  bool bCanUndo() const { return m_bEnabled && m_nInd > 0; }
  bool bCanRedo() const { return m_bEnabled && nGetCount() - m_nInd > 0; }

  short m_nMax = 10;
  short m_nInd = 0;
  int m_bEnabled = 1;

 private:
  using Snapshot = std::vector<BYTE>;
  std::unique_ptr<Snapshot> pTake();
  void vRead(const Snapshot& snapshot);

  CVogDoc& m_doc;

  std::unique_ptr<Snapshot> m_pPending;
  std::vector<std::unique_ptr<Snapshot>> m_snapshots;
  std::vector<UINT> m_commands;
};
