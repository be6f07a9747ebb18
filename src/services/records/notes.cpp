/*
 * Stores the project's notes as a count followed by title and text pairs. Reading and writing
 * share one version gate, so versions below kVerNotes neither contain nor receive anything.
 */
#include "services/records/notes.h"

#include "document/vogdoc.h"
#include "platform/archive.h"

IMPLEMENT_SERIAL(CRNotesAr, CObject, 1)

IMPLEMENT_DOC_RECORD(CRNotesAr, pGetNotesAr, m_pData->m_Notes)

void CRNotesAr::Serialize(CArchive& ar) {
  if (ar.nGetVersion() < kVerNotes) return;
  if (ar.IsStoring()) {
    ar << GetSize();
    for (const CRNotes& note : m_aNotes) ar << note.sTitle << note.sText;
    return;
  }
  int n = 0;
  ar >> n;
  // Checked before the cast below, which would turn -1 into a huge unsigned count.
  if (n < 0) ar.Fail(CArchiveException::badIndex, CString::Formatted("CRNotesAr: %d notes", n));
  // A note is at least its two text lengths.
  ar.CheckCount(static_cast<ULONGLONG>(n), 2);
  for (int i = 0; i < n; ++i) {
    CRNotes note;
    ar >> note.sTitle >> note.sText;
    m_aNotes.push_back(note);
  }
}
