// The truss-macro values of the project's settings section (stored under the
// record name "CRTrussMacroDlg"): a 16-bit count, then each macro's own
// record, for the macros of the truss-macro registry's list 101, in list
// order. Every macro reads and writes its own record, so the registry decides
// what a project can hold; a record's length is its macro's own, and a file
// that stores more records than the registry knows cannot be read past them:
// such a file is refused by name, before anything of it reaches the document.
#pragma once

#include "platform/object.h"

class CRTrussMacroValues : public CObject {
 public:
  // Writing: the count of list 101's macros (at most 39 in files of save key
  // 1 and older, 0 in a viewer package's project copy) and their records.
  // Reading: as many of those macros as stored each read their record; a
  // count above the macros known raises CArchiveException naming the class.
  // In both directions the macros after the last record, and the macros of
  // other kinds, then take the project's defaults (not in a viewer package).
  void Serialize(CArchive& ar) override;
};
