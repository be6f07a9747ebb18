// CRUndoStack: whole-document snapshots for undo and redo.
//
// Only what the project data needs at construction is here yet; pushing,
// restoring and the undo and redo commands come with the undo work.
#pragma once

#include "platform/types.h"

class CRUndoStack {
 public:
  CRUndoStack() = default;
  ~CRUndoStack();
  CRUndoStack(const CRUndoStack&) = delete;
  CRUndoStack& operator=(const CRUndoStack&) = delete;

  void vSetMaximum(short nMax) { m_nMax = nMax; }
  short nGetMaximum() const { return m_nMax; }
  void vSetEnabled(int bEnabled) { m_bEnabled = bEnabled; }
  int bIsEnabled() const { return m_bEnabled; }
  // Deletes every snapshot.
  void vClear();

  short m_nMax = 10;
  short m_nInd = 0;
  int m_bEnabled = 1;
};
