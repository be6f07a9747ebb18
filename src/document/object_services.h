#pragma once

#include "document/doc_state.h"

// A part of the project document (document/vogdoc.h): drawing order, taking background objects over, time cases and the
// current wall type. The bodies are in document/object_services.cpp.
class CDocObjectServices : public virtual CDocState {
 public:
  // ---- Object services.
  // Moves the object to the top (0) or the bottom (non-zero) of its kind's
  // drawing order: load areas, drawing objects or trusses.
  void vSetDrawOrder(CObject* pObj, int bToBottom);
  // Command 33378: the visible background objects return to normal layers of
  // their layers' names and into the model; emptied background layers go.
  void OnTakeOverBackground();
  // Time cases: 1-based current one, 0 for none.
  int nGetCurTimeCase() const;
  int nGetTimeCaseCount();
  // After the time cases were rebuilt: when their number differs from
  // nBefore, the status bar shows the current case and the new number (an
  // empty text when there are none).
  void vShowTimeCaseCount(int nBefore);
  bool bHasTimeCases() { return nGetTimeCaseCount() > 0; }
  // A negative n selects the last time case, one above the count none.
  void vSetCurTimeCase(int n);
  void vJumpTimeCase(int nKind);
  void vStepTimeCase(int nStep);
  // A current wall type before a wall command starts: the first one, or a new
  // one from the wall-type dialog when there is none (false when cancelled).
  bool bEnsureWallType();

 protected:
  CDocObjectServices() = default;
  ~CDocObjectServices() = default;
};
