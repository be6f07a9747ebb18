#include "wiring/program/install_prefs.h"

#include "building/cmd_guide.h"
#include "commands/engine.h"
#include "dialogs/prefs/truss_pref.h"
#include "document/vogdoc.h"
#include "platform/service.h"
#include "widgets/guide_dlg.h"

namespace {

class CRGuidePrefSheets final : public CRGuidePrefServices {
 public:
  // Waits for the program preference sheet: until it comes, its step goes
  // on as with Next and the project keeps its program settings.
  int nRunPrefSheet(CVogDoc&, const CString&) override { return kIdGuideNext; }
  int nRunTrussPref(CVogDoc& doc, const CString& sTitle) override {
    const CRCurrentDocScope scope(&doc);
    return nRunTrussPrefInGuide(sTitle);
  }
};

CRGuidePrefSheets g_guidePrefSheets;

}  // namespace

void vInstallPrefs() {
  static bool s_bDone = false;
  if (s_bDone) return;
  s_bDone = true;
  vAddTrussPrefCommands(GetCommandEngine().ExtendCommands());
  TRService<CRGuidePrefServices>::Set(&g_guidePrefSheets);
}
