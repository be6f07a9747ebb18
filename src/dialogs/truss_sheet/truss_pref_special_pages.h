// The truss property pages of the special truss kinds in their defaults
// mode, for the truss preference sheet.
#pragma once

#include "dialogs/prefs/truss_pref_pages.h"

class CRTrussPrefSpecialPages final : public CRTrussPrefPageMaker {
 public:
  // The top-hat, metal-web joist, wall-panel, floor-truss and rim-joist
  // pages; null for the others.
  std::unique_ptr<CRPropPage> MakeDefaultsPage(ETrussPrefPage page, const CRTrussPrefContext& context) override;
};
