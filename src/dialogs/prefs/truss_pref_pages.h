// The pages the truss preference sheet shares with the truss property sheet.
//
// The drawing, load and timber pages (and the special-kind pages as they
// come) edit the selected trusses in the property sheet and the project's
// defaults for new trusses in the preference sheet. They live with the
// property sheet, above this library, so the preference sheet asks for them
// through CRTrussPrefPageMaker, which the program's root installs.
//
// CRTrussDefaultsPage: what the preference sheet asks of such a page: the
//   apply-to-all-trusses button (command 1248) routed to the active page, and
//   whether the page's OK changed what the views show.
#pragma once

#include <memory>
#include <vector>

class CRPropPage;
class CVogDoc;

// The shared pages, in the preference sheet's order.
enum class ETrussPrefPage {
  kDraw,
  kPricing,
  kLoad,
  kTimber,
  kTopHat,
  kKronfelt,
  kWallPanel,
  kFloorTruss,
  kRimJoist,
};

// What the preference sheet gives a shared page while it runs.
struct CRTrussPrefContext {
  CVogDoc* pDoc = nullptr;
  // The sheet's copy of the states of the truss-mark formats' group 5 (an
  // entry not 0: the value is fixed by the format); null when there is none.
  const std::vector<unsigned>* pFormatStates = nullptr;
};

class CRTrussPrefPageMaker {
 public:
  static constexpr const char* kServiceName = "truss preference sheet <- truss property pages";
  virtual ~CRTrussPrefPageMaker() = default;
  // The page of that slot, editing the project's defaults; null for a page
  // that is not part of the program yet. The context outlives the page.
  virtual std::unique_ptr<CRPropPage> MakeDefaultsPage(ETrussPrefPage page, const CRTrussPrefContext& context) = 0;
};

class CRTrussDefaultsPage {
 public:
  virtual ~CRTrussDefaultsPage() = default;
  // Command 1248 while the page is active: asks, then writes the page's
  // values into the project's trusses.
  virtual void vApplyToAllTrusses() = 0;
  // The page's OK changed something the views show.
  virtual bool bViewsChanged() const { return false; }
};
