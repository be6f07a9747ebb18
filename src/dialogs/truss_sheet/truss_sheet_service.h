// The truss property sheet as the trusses' service: nEditProperties runs the
// sheet on the given trusses (0 cancelled, 1 OK, 2 OK with the design
// button). Opening a truss in the design program belongs to the main window,
// which the program's composition root gives through the function below.
#pragma once

#include <functional>

#include "dialogs/prefs/truss_pref_pages.h"
#include "truss/truss_services.h"

class CRTrussPropertySheets : public CRTrussSheetServices {
 public:
  using DesignOpener = std::function<void(CRTruss&, bool)>;
  static void vSetDesignOpener(DesignOpener opener);

  int nEditProperties(CObArray& trusses) override;
  void vOpenInDesignProgram(CRTruss& truss, bool bHasExchangeFile) override;
  int nEditInfillSection(CObject& section) override;
};

// The pages the truss preference sheet shares with the property sheet, made
// in defaults mode on the sheet's project.
class CRTrussPrefPages final : public CRTrussPrefPageMaker {
 public:
  std::unique_ptr<CRPropPage> MakeDefaultsPage(ETrussPrefPage page, const CRTrussPrefContext& context) override;
};
