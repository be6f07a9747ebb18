// The truss preference sheet's pages that the truss property sheet owns: the
// pages of the special truss kinds serve both sheets, editing the selected
// trusses there and the project's defaults here. They live with the property
// sheet, above this library, so the preference sheet asks for them through
// this interface; the composition root installs the property pages' side.
// Without it the preference sheet shows its other pages.
#pragma once

#include <memory>

class CRPropPage;
class CVogDoc;

enum class ETrussPrefPage {
  kTopHat,      // CRTrussTopHat
  kKronfelt,    // CRTrussKronfelt
  kWallPanel,   // CRTrussWallPanel
  kFloorTruss,  // CRFloorTrussProp
  kRimJoist,    // CRRimJoistProp
};

class CRTrussPrefPageServices {
 public:
  static constexpr const char* kServiceName = "truss preferences <- truss property pages";
  virtual ~CRTrussPrefPageServices() = default;
  // The page in its defaults mode over the project; the caller owns it.
  virtual std::unique_ptr<CRPropPage> pMakeDefaultsPage(ETrussPrefPage page, CVogDoc& doc) = 0;
  // The sheet's apply-to-all button reached the page: it writes its defaults
  // to every truss of the project it concerns; false when the page has no
  // such answer.
  virtual bool bApplyToAll(CRPropPage& page) = 0;
};
