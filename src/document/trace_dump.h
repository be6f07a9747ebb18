// The project trace dump: the project's objects written through the main
// frame's trace output for one trace kind, and the special kinds whose lines
// the regression tests collect into a ".uts" file beside the project.
#pragma once

#include "platform/collections.h"
#include "platform/service.h"

class CVogDoc;

// Dumps the project for one kind with the given trace target (1 the
// debugger's output, 4 the trace file; the special kinds collect their lines
// into the project's ".uts" file with target 4). The main frame's target is
// given back afterwards.
void vTraceProject(CVogDoc& doc, int nTarget, int nKind);
// The counts of the project as the summary kind formats them.
void vGetProjectCountSummary(CVogDoc& doc, CStringArray& lines);

// The dump's kinds whose work belongs to the model libraries: the run and
// policy tables (28), the matching trusses (29), the automatic roof planes
// (31), the trusses carried by the selected ones (35) and the time cases (40).
class CRDocTraceServices {
 public:
  static constexpr const char* kServiceName = "document <- model traces";
  virtual ~CRDocTraceServices() = default;
  // Runs the kind's work and writes its lines; false for a kind it does not know.
  virtual bool bTraceSpecial(CVogDoc& doc, int nKind) = 0;
  // The design program's order of marks, as the general dump ends with it.
  virtual void vTraceKbpOrder(CVogDoc& doc, int nKind) = 0;
};

// The dump's parts of the main frame and the active plan view: the dimension
// lines among the objects of the internal copy buffer (kind -2), the number of
// objects there, and the active plan view's point buffer.
class CRDocTraceShellServices {
 public:
  static constexpr const char* kServiceName = "document <- shell traces";
  virtual ~CRDocTraceShellServices() = default;
  virtual void vTraceClipboardMLines() = 0;
  virtual int nGetClipboardCount() = 0;
  virtual void vTraceActiveView(CVogDoc& doc, int nKind) = 0;
};
