#pragma once

#include "document/doc_state.h"

// A part of the project document (document/vogdoc.h): flagged trusses and the layer copies. The bodies are in
// document/truss_sets.cpp.
class CDocTrussSets : public virtual CDocState {
 public:
  // ---- Layer copies and flagged trusses.
  // The page details, the whole-document detail and the saved 3-D views take
  // the layer table's changes (vSyncLayerCopy); nLayer becomes the current
  // layer of a copy whose current layer went.
  void vSyncLayerCopies(int nLayer);
  // m_FlaggedTrusses rebuilt from the trusses whose special-handling flag is
  // set: per mark one slot per group number; a truss whose slot is taken, or
  // a second one of group 0, has its flag cleared instead.
  void vRebuildFlaggedTrusses();
  void vClearFlaggedTrusses();
  // The flagged truss of the mark at slot nIndex (1-based); else the mark's
  // first flagged truss; else the first truss of the project with that mark.
  CObject* pFindFlaggedTruss(const CString& sMark, int nIndex);
  // Every truss of the array that is the second of a pair lets go of it, so
  // that deleting the trusses afterwards in any order frees each pair once.
  void vDropSecondPairs(const CObArray& trusses);

 protected:
  CDocTrussSets() = default;
  ~CDocTrussSets() = default;
};

// Appends to the target the load lines of the trusses (roving load lines),
// in order, leaving out a line whose truss is free of load transfer among the
// trusses when the target already holds a line of the same truss, or of a
// truss with the same design name that is free of load transfer as well: the
// time cases then take one line per design that carries nothing over.
void vCollectDistinctLoadLines(const CObArray& lines, const CObArray& trusses, CObArray& target);
