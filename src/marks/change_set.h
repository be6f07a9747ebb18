// The document's one truss change set: the girders an edit changed and the
// trusses they carry, so that the caller can offer to redesign the carried
// trusses mark by mark. It is not saved with the project.
#pragma once

#include "platform/collections.h"
#include "platform/object.h"
#include "platform/tstring.h"
#include "truss/truss.h"

class CVogDoc;

class CRTrussChangeSet : public CObject {
  DECLARE_DYNCREATE(CRTrussChangeSet)

 public:
  CRTrussChangeSet() = default;
  CRTrussChangeSet(const CRTrussChangeSet&) = delete;
  CRTrussChangeSet& operator=(const CRTrussChangeSet&) = delete;

  // Empties both arrays.
  void vClear();
  // Records a girder whose main type is not 5, once; any other truss is ignored.
  void vAddChanged(CVogDoc* pDoc, CRTruss* pTruss);
  // Adds the trusses each changed girder carries among the document's
  // trusses, each once, in the order found.
  void vAddCarried(CVogDoc* pDoc);
  // Appends the distinct marks of the carried trusses.
  void vGetCarriedMarks(CStringArray& marks) const;
  // Appends the carried trusses of the mark (compared without regard to case).
  void vGetCarriedByMark(const CString& sMark, CRTrussAr& trusses) const;
  // One trace line per changed, then per carried truss: its design name and
  // its index in the document's truss array (-1 when absent).
  void vTrace(CVogDoc* pDoc) const;
  // The same lines, for callers that show or test them.
  void vGetTraceLines(CVogDoc* pDoc, CStringArray& lines) const;

  const CRTrussAr& GetChanged() const { return m_Changed; }
  const CRTrussAr& GetCarried() const { return m_Carried; }

 private:
  CRTrussAr m_Changed;  // not owned
  CRTrussAr m_Carried;  // not owned
};
