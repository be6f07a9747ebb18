#include "dialogs/truss_sheet/truss_draw.h"
#include "dialogs/truss_sheet/truss_fit.h"
#include "dialogs/truss_sheet/truss_floor_pages.h"
#include "dialogs/truss_sheet/truss_kronfelt.h"
#include "dialogs/truss_sheet/truss_load.h"
#include "dialogs/truss_sheet/truss_misc.h"
#include "dialogs/truss_sheet/truss_page.h"
#include "dialogs/truss_sheet/truss_pref_special_pages.h"
#include "dialogs/truss_sheet/truss_sheet_service.h"
#include "dialogs/truss_sheet/truss_timb.h"
#include "dialogs/truss_sheet/truss_tophat.h"
#include "dialogs/truss_sheet/truss_wallpanel.h"

// One line per page. A page whose class is not here yet answers nullptr and
// the sheet goes on without it.
CRPropPage* pMakeTrussPage(ETrussPage page, CRTrussSheetData& data) {
  (void)data;
  switch (page) {
    case ETrussPage::kPlan:  // the sheet's member
    case ETrussPage::kCode:  // the sheet's own design-code page
      return nullptr;
    case ETrussPage::kSection:  // CRTrussSection
      return nullptr;
    case ETrussPage::kDraw:
      return new CRTrussDraw;
    case ETrussPage::kPricing:  // CRTrussPricingDlg
      return nullptr;
    case ETrussPage::kLoad:
      return new CRTrussLoad;
    case ETrussPage::kTimber:
      return new CRTrussTimb;
    case ETrussPage::kFit:
      return new CRTrussFit(data.m_observers);
    case ETrussPage::kMisc:
      return new CRTrussMisc;
    case ETrussPage::kTopHat:
      return new CRTrussTopHat;
    case ETrussPage::kKronfelt:
      return new CRTrussKronfelt;
    case ETrussPage::kWallPanel:
      return new CRTrussWallPanel;
    case ETrussPage::kFloorTruss:
      return new CRFloorTrussProp(data.m_arTrusses);
    case ETrussPage::kRimJoist:
      return new CRRimJoistProp(data.m_arTrusses);
    case ETrussPage::kSteelBeamPlate:
    case ETrussPage::kInfillSections:
      return nullptr;
  }
  return nullptr;
}

std::unique_ptr<CRPropPage> CRTrussPrefPages::MakeDefaultsPage(ETrussPrefPage page, const CRTrussPrefContext& context) {
  if (!context.pDoc) return nullptr;
  std::unique_ptr<CRTrussPage> pPage;
  switch (page) {
    case ETrussPrefPage::kDraw: {
      auto pDraw = std::make_unique<CRTrussDraw>();
      pDraw->m_bPrefMode = true;
      pPage = std::move(pDraw);
      break;
    }
    case ETrussPrefPage::kLoad:
      pPage = std::make_unique<CRTrussLoad>();
      break;
    case ETrussPrefPage::kTimber:
      pPage = std::make_unique<CRTrussTimb>();
      break;
    case ETrussPrefPage::kPricing:
      return nullptr;
    case ETrussPrefPage::kTopHat:
    case ETrussPrefPage::kKronfelt:
    case ETrussPrefPage::kWallPanel:
    case ETrussPrefPage::kFloorTruss:
    case ETrussPrefPage::kRimJoist:
      return CRTrussPrefSpecialPages().MakeDefaultsPage(page, context);
  }
  if (pPage) pPage->vSetDefaultsMode(context);
  return pPage;
}
