/*
 * Turns a preference page kind into a new page that the caller owns, or into null when the context
 * has no document or the kind is not handled here.
 */
#include "dialogs/truss_sheet/truss_pref_special_pages.h"

#include "dialogs/truss_sheet/truss_floor_pages.h"
#include "dialogs/truss_sheet/truss_kronfelt.h"
#include "dialogs/truss_sheet/truss_tophat.h"
#include "dialogs/truss_sheet/truss_wallpanel.h"

std::unique_ptr<CRPropPage> CRTrussPrefSpecialPages::MakeDefaultsPage(ETrussPrefPage page,
                                                                      const CRTrussPrefContext& context) {
  if (!context.pDoc) return nullptr;
  CVogDoc& doc = *context.pDoc;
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
      // This page and the next take the document in their constructors and return at once, so they
      // skip the vSetDefaults call at the end.
      return std::make_unique<CRFloorTrussProp>(doc);
    case ETrussPrefPage::kRimJoist:
      return std::make_unique<CRRimJoistProp>(doc);
    default:  // the drawing, pricing, load and timber pages are made elsewhere
      return nullptr;
  }
  // Each case that breaks has set pPage; a new case must do the same or return.
  pPage->vSetDefaults(doc);
  return pPage;
}
