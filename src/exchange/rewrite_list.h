// The project's pending-name list seen as the marks whose exchange files wait
// to be written again: a mark is listed when a truss's design data changed,
// leaves the list when the exchange driver takes a truss of it, follows its
// trusses to a new mark, and the truss-uniqueness command writes the rest.
// The autosave's skip-once flag keeps a timed save from working the list off.
#pragma once

#include "document/pending_names.h"
#include "platform/tstring.h"

class CRTruss;
class CVogDoc;

class CRRewriteList {
 public:
  explicit CRRewriteList(CRPendingNames& names) : m_names(names) {}

  void vAddTruss(const CRTruss& truss);
  void vRemoveTruss(const CRTruss& truss);
  // When the truss's mark is listed, the new mark is listed too.
  void vRename(const CRTruss& truss, const CString& sNewMark);
  // The next rewrite does nothing (the autosave sets it before saving).
  void vSkipNext() { m_names.vSetSkipOnce(true); }
  // Writes the exchange files of every listed mark's trusses (with common
  // setting 148 on meanwhile) and empties the list; after vSkipNext only
  // clears the skip flag.
  void vRewrite(CVogDoc& doc);
  const CStringArray& GetMarks() const { return m_names.GetNames(); }

 private:
  CRPendingNames& m_names;
};

// The truss's mark carried over to the name when it is listed.
void vCarryPendingName(CRPendingNames& names, const CRTruss& truss, const CString& sName);
