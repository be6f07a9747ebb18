// The dialogs of a page detail's context menu as the details ask for them:
// the scale dialog, the display-settings page and the layer sheet, each on
// the detail's own values.
#pragma once

#include "printing/records/detail.h"

class CRDetailDialogs final : public CRDetailDialogServices {
 public:
  bool bAskScale(double& dScale) override;
  bool bEditShowMode(CVogDoc& doc, CRShowMode& showMode, bool& bChanged) override;
  bool bEditLayers(CVogDoc& doc, CRLayers& layers, int& nCurrentLayer, bool& bAllLayers) override;
};
