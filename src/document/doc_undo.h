#pragma once

#include "document/doc_state.h"

// A part of the project document (document/vogdoc.h): undo snapshots and the undo and redo commands with their menu
// states. The bodies are in document/doc_undo.cpp.
class CDocUndo : public virtual CDocState {
 public:
  void vClearUndo();

  // ---- Undo snapshots.
  void vAddUndo(UINT nCommand, int nMode = 0);
  void vDropUndo();
  bool OnUpdateUndo();
  bool OnUpdateRedo();
  void OnUndo();
  void OnRedo();
  void vAfterUndo();

 protected:
  CDocUndo() = default;
  ~CDocUndo() = default;
};
