// The page frame's field values for the project notes: the notes resolve the
// project's own texts themselves and ask the frame for the rest (page
// numbers, print scale, loads, addresses, tagged texts ...).
#pragma once

#include "services/project/note_fields.h"

class CRFrameNoteFields final : public CRNoteFieldServices {
 public:
  bool bGetFieldValue(CVogDoc& doc, const CString& sCode, CString& sValue) override;
  CString sGetNotesCaption(CVogDoc& doc) override;
};
