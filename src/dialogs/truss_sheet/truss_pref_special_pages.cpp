#include "dialogs/truss_sheet/truss_pref_special_pages.h"

#include "dialogs/truss_sheet/truss_floor_pages.h"
#include "dialogs/truss_sheet/truss_kronfelt.h"
#include "dialogs/truss_sheet/truss_tophat.h"
#include "dialogs/truss_sheet/truss_wallpanel.h"

std::unique_ptr<CRPropPage> CRTrussPrefSpecialPages::pMakeDefaultsPage(ETrussPrefPage page, CVogDoc& doc) {
  std::unique_ptr<CRSpecialKindPage> pPage;
  switch (page) {
    case ETrussPrefPage::kTopHat:
      pPage = std::make_unique<CRTrussTopHat>();
      break;
    case ETrussPrefPage::kKronfelt:
      pPage = std::make_unique<CRTrussKronfelt>();
      break;
    case ETrussPrefPage::kWallPanel:
      pPage = std::make_unique<CRTrussWallPanel>();
      break;
    case ETrussPrefPage::kFloorTruss:
      return std::make_unique<CRFloorTrussProp>(doc);
    case ETrussPrefPage::kRimJoist:
      return std::make_unique<CRRimJoistProp>(doc);
  }
  if (pPage) pPage->vSetDefaults(doc);
  return pPage;
}

bool CRTrussPrefSpecialPages::bApplyToAll(CRPropPage& page) {
  // Of these pages only the metal-web joist page writes to every truss: the depth.
  if (auto* pJoist = dynamic_cast<CRTrussKronfelt*>(&page)) return pJoist->bApplyDepthToAllJoists();
  return false;
}
