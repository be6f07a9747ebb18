/*
 * Creates the pages of the truss sheet and of the truss preference sheet from their enum slots.
 * pMakeTrussPage hands back a raw pointer that the sheet takes over and attaches, with nullptr
 * meaning that the sheet has no page to add from here. MakeDefaultsPage returns an owned page and
 * puts the draw, load and timber pages into defaults mode itself.
 */
#include "dialogs/prefs/pref_pricing.h"
#include "dialogs/truss_sheet/truss_draw.h"
#include "dialogs/truss_sheet/truss_fit.h"
#include "dialogs/truss_sheet/truss_floor_pages.h"
#include "dialogs/truss_sheet/truss_kronfelt.h"
#include "dialogs/truss_sheet/truss_load.h"
#include "dialogs/truss_sheet/truss_misc.h"
#include "dialogs/truss_sheet/truss_page.h"
#include "dialogs/truss_sheet/truss_pref_special_pages.h"
#include "dialogs/truss_sheet/truss_section_page.h"
#include "dialogs/truss_sheet/truss_sheet_service.h"
#include "dialogs/truss_sheet/truss_timb.h"
#include "dialogs/truss_sheet/truss_tophat.h"
#include "dialogs/truss_sheet/truss_wallpanel.h"
#include "document/vogdoc.h"
#include "truss/truss.h"

namespace {

// The pricing page edits the trusses of the sheet's run, read from every
// truss of the project as it stands when the page is made.
CRPropPage* pMakeTrussPricingPage(CRTrussSheetData& data) {
  std::vector<CRTruss*> all;
  if (CRTrussAr* pAll = data.m_doc.pGetAllTrusses())
    for (CObject* o : *pAll)
      if (auto* t = dynamic_cast<CRTruss*>(o)) all.push_back(t);
  // The same-mark list goes in by address because it is filled at OK, long after this page was
  // made; a copy taken here would miss those trusses.
  auto* pPage = new CRTrussPricingDlg(data.m_doc, data.m_arTrusses, all, &data.m_arSameMark);
  // The pricing page is no CRTrussPage, so sibling queries reach it through this function. It
  // captures the bare page pointer and must not be called once the page is gone.
  data.m_otherQueryPages.push_back(
      [pPage](UINT nCode, LPARAM lParam) { return pPage->OnQuerySiblings(nCode, lParam); });
  return pPage;
}

}  // namespace

// One line per page. A page whose class is not here yet answers nullptr and
// the sheet goes on without it.
CRPropPage* pMakeTrussPage(ETrussPage page, CRTrussSheetData& data) {
  (void)data;
  switch (page) {
    case ETrussPage::kPlan:  // the sheet's member
    case ETrussPage::kCode:  // the sheet's own design-code page
      return nullptr;
    case ETrussPage::kSection:
      return new CRTrussSection;
    case ETrussPage::kDraw:
      return new CRTrussDraw;
    case ETrussPage::kPricing:
      return pMakeTrussPricingPage(data);
    case ETrussPage::kLoad:
      return new CRTrussLoad;
    case ETrussPage::kTimber:
      return new CRTrussTimb;
    case ETrussPage::kFit:
      // The fit page gets the run's observer list, over which page events travel to listeners such
      // as the misc page.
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
      // Set while the pointer still has the draw page's own type; the shared pointer below knows
      // only the base.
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
      // Returned directly, since that maker receives the context itself and the call to
      // vSetDefaultsMode below is not for its pages.
      return CRTrussPrefSpecialPages().MakeDefaultsPage(page, context);
  }
  if (pPage) pPage->vSetDefaultsMode(context);
  return pPage;
}
