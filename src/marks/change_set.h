// The document's change set: girders changed during one edit and the trusses
// they carry, so that the carried trusses can be offered for a new design
// mark by mark. Kept with the document, not saved with the project.
#pragma once

#include "platform/collections.h"
#include "platform/object.h"
#include "platform/tstring.h"
#include "truss/truss.h"

class CVogDoc;

class CRTrussChangeSet : public CObject {
  DECLARE_SERIAL(CRTrussChangeSet)

 public:
  CRTrussChangeSet() = default;
  void vClear();
  // Only girders other than main type 5, each once.
  void vAddChanged(CVogDoc* pDoc, CRTruss* pTruss);
  // The trusses each changed girder carries among the document's trusses, each once.
  void vAddCarried(CVogDoc* pDoc);
  void vGetCarriedMarks(CStringArray& marks) const;
  void vGetCarriedByMark(const CString& sMark, CRTrussAr& trusses) const;
  // One line per changed, then per carried truss: "\t%s, #%d" (design name, index in the document).
  void vTrace(CVogDoc* pDoc, CStringArray& lines) const;
  const CRTrussAr& Changed() const { return m_changed; }
  const CRTrussAr& Carried() const { return m_carried; }

 private:
  CRTrussAr m_changed;
  CRTrussAr m_carried;
};
