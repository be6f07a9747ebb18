// What macro runs need of the program's windows (the interpreter's
// CRMacroShellServices): the active plan window's current layer and display
// items, the layer tool bar, the drawing's extents and the refresh after a
// placement. The composition root installs one for the program.
#pragma once

#include "services/macro/macro_services.h"

class CRAppMacroShell : public CRMacroShellServices {
 public:
  int nCurrentLayer(CVogDoc& doc) override;
  void vShowItem(CVogDoc& doc, int nItem) override;
  void vLayersAdded(CVogDoc& doc) override;
  bool bDrawingExtents(CVogDoc& doc, CGRect& extents) override;
  void vAfterPlacement(CVogDoc& doc) override;
};
