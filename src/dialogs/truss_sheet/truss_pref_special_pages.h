// The truss property pages of the special truss kinds in their defaults
// mode, for the truss preference sheet.
#pragma once

#include "dialogs/prefs/truss_pref_pages.h"

class CRTrussPrefSpecialPages final : public CRTrussPrefPageServices {
 public:
  std::unique_ptr<CRPropPage> pMakeDefaultsPage(ETrussPrefPage page, CVogDoc& doc) override;
  bool bApplyToAll(CRPropPage& page) override;
};
