// The field references of project notes ("<" code ">", the page frame's
// field codes) resolved for the notes text that a page frame prints.
//
// The codes whose values the project holds are resolved here: today's date
// (10), the project texts (11 to 13 and 101 to 104, with "¤" standing for the
// name of the current layer), the designer text and initials of the signature
// block (14, 115, 116) and the project folder (15). Every other code belongs
// to the page frame of the printing (page numbers, print scale, loads,
// addresses, entry list, tagged texts, ...) and is resolved through
// CRNoteFieldServices; without it such a reference prints empty.
#pragma once

#include "platform/service.h"
#include "platform/tstring.h"

class CVogDoc;

// The page frame's own field values and its notes caption, installed by
// the printing (CRFrameForm::sGetFieldValue, the "Frame" captions).
class CRNoteFieldServices {
 public:
  static constexpr const char* kServiceName = "project notes <- page-frame fields";
  virtual ~CRNoteFieldServices() = default;
  // The value of a field code this file does not resolve; false when the
  // page frame knows none (the reference then prints empty).
  virtual bool bGetFieldValue(CVogDoc& doc, const CString& sCode, CString& sValue) = 0;
  // The caption "QFTR_NOTES_HEAD" of the document's language file.
  virtual CString sGetNotesCaption(CVogDoc& doc) = 0;
};

// The value of one field code; "¤" not yet replaced.
CString sGetNoteFieldValue(CVogDoc& doc, const CString& sCode);
// Replaces the first field reference of the text by its value: the text
// before the first "<", the value, the text after the following ">". A "<"
// without a later ">" leaves the text as it is. Answers true.
bool bResolveNoteField(CVogDoc& doc, CString& sText);
// The text a page frame prints for the project's notes (field code 120).
CString sGetProjectNotesText(CVogDoc& doc);
