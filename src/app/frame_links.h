// What the main frame's commands reach of the libraries beside it through
// the composition root (src/wiring/program/).
#pragma once

#include "platform/service.h"

class CVogDoc;

// The design program's order of truss marks, which the composition root keeps per document.
class CRFrameKbpOrderLink {
 public:
  static constexpr const char* kServiceName = "shell <- the design program's order of marks";
  virtual ~CRFrameKbpOrderLink() = default;
  // The marks that no truss of the document carries any more leave the order.
  virtual void vRemoveUnknownMarks(CVogDoc& doc) = 0;
};
