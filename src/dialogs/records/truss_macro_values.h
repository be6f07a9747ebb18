// The truss-macro values of the project's settings section (stored under the
// record name "CRTrussMacroDlg"): a 16-bit count, then each macro's own
// record, for the macros the program's macro registry stores (its list 101).
// The registry of this program knows no truss macros, so it stores none, and
// a project that stores some cannot be read past them (each record's length
// is its macro's own): such a file is refused by name.
#pragma once

#include "platform/object.h"

class CRTrussMacroValues : public CObject {
 public:
  // Writing: the count of stored macros (none here; 0 in a viewer package's
  // project copy, at most 39 in files of save key 1). Reading: a count above
  // the macros known raises CArchiveException naming the class.
  void Serialize(CArchive& ar) override;
};
