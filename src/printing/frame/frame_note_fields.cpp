/*
 * Passes the project notes' requests for field values and for their caption on to the page frame's
 * lookups, and reports each value request as answered whatever text came back.
 */
#include "printing/frame/frame_note_fields.h"

#include "document/vogdoc.h"
#include "printing/frame/frame_form.h"

bool CRFrameNoteFields::bGetFieldValue(CVogDoc& doc, const CString& sCode, CString& sValue) {
  // A form without a device only looks values up.
  CRFrameForm form(nullptr, nullptr, &doc);
  sValue = form.sGetFieldValue(sCode);
  return true;
}

CString CRFrameNoteFields::sGetNotesCaption(CVogDoc& doc) {
  CString sCaption;
  bGetFrameCaptionEx("QFTR_NOTES_HEAD", doc.sGetLanguageFilePath(), sCaption);
  return sCaption;
}
