#include "dialogs/truss_sheet/truss_load.h"
#include "dialogs/truss_sheet/truss_page.h"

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
    case ETrussPage::kDraw:  // CRTrussDraw: return new CRTrussDraw;
      return nullptr;
    case ETrussPage::kPricing:  // CRTrussPricingDlg
      return nullptr;
    case ETrussPage::kLoad:
      return new CRTrussLoad;
    case ETrussPage::kTimber:  // CRTrussTimb: return new CRTrussTimb;
      return nullptr;
    case ETrussPage::kFit:  // CRTrussFit: return new CRTrussFit(data.m_observers);
      return nullptr;
    case ETrussPage::kMisc:  // CRTrussMisc: return new CRTrussMisc;
      return nullptr;
    case ETrussPage::kTopHat:
    case ETrussPage::kKronfelt:
    case ETrussPage::kWallPanel:
    case ETrussPage::kFloorTruss:
    case ETrussPage::kSteelBeamPlate:
    case ETrussPage::kRimJoist:
    case ETrussPage::kInfillSections:
      return nullptr;
  }
  return nullptr;
}
