// The record classes of the document's slots that the model libraries leave
// open: the production-list settings (the grid printout's layout) and the
// design program's order of marks.
#pragma once

#include "truss/plm_layout.h"

// The production-list settings of a project: the grid printout's layout.
class CRPlmData : public CRPlmLayout {
 public:
  CRPlmData() = default;
};

// Registers the record classes of the document's slots that have no run-time
// class of their own: the production-list settings, the design program's
// order of marks and the joints.
void vRegisterDocRecordClasses();
