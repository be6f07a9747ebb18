/*
 * Registers the preference commands with the engine and the objects behind three preference
 * services. The settings link translates between the page's CRProgValues and the CRSaveSettings
 * that CRAutosave exchanges, in both directions. It works on the main frame's autosave object when
 * there is one and on a temporary one otherwise, so the page can also be used before a frame
 * exists. The service objects live at file level because the services are given their addresses.
 */
#include "wiring/program/install_prefs.h"

#include "app/autosave.h"
#include "app/mainfrm.h"
#include "app/vogapp.h"
#include "building/cmd_guide.h"
#include "commands/engine.h"
#include "dialogs/prefs/prog_pref.h"
#include "dialogs/prefs/truss_pref.h"
#include "dialogs/sep_piece_dlg.h"
#include "document/vogdoc.h"
#include "platform/service.h"
#include "widgets/guide_dlg.h"

namespace {

class CRGuidePrefSheets final : public CRGuidePrefServices {
 public:
  int nRunPrefSheet(CVogDoc& doc, const CString& sTitle) override { return nRunProgramPrefInGuide(doc, sTitle); }
  int nRunTrussPref(CVogDoc& doc, const CString& sTitle) override { return nRunTrussPrefInGuide(doc, sTitle); }
};

CRGuidePrefSheets g_guidePrefSheets;

// The program-settings page reaches the main frame's save settings and the
// application's open projects.
class CRProgSettingsOfFrame final : public CRProgSettingsLink {
 public:
  void vLoad(CRProgValues& values, CVogDoc* pDoc) override {
    // The exchange starts from the caller's values, not from an empty set, and its outcome then
    // replaces them as a whole.
    CRSaveSettings s = ToSettings(values);
    if (CRAutosave* pAutosave = pGetAutosave()) {
      // The first argument gives the direction: false fills s from the saved settings, true in
      // vStore saves what s holds.
      pAutosave->vExchangeSaveSettings(false, s, pDoc);
    } else {
      // Before the frame exists: what the frame would read.
      CRAutosave fresh;
      fresh.vExchangeSaveSettings(false, s, pDoc);
    }
    values = FromSettings(s);
  }
  void vStore(const CRProgValues& values, CVogDoc* pDoc) override {
    CRSaveSettings s = ToSettings(values);
    if (CRAutosave* pAutosave = pGetAutosave()) {
      pAutosave->vExchangeSaveSettings(true, s, pDoc);
    } else {
      // This temporary object lasts for the one exchange; no frame is there whose own autosave
      // would need the new values.
      CRAutosave fresh;
      fresh.vExchangeSaveSettings(true, s, pDoc);
    }
  }
  void vGetDocuments(std::vector<CVogDoc*>& docs) override {
    // Without an application the caller's list is left as it was, not emptied.
    if (CVogApp* pApp = pGetVogApp()) docs = pApp->GetDocuments();
  }

 private:
  // Null when either the application or its main frame is missing; both callers then use a
  // temporary object.
  static CRAutosave* pGetAutosave() {
    CVogApp* pApp = pGetVogApp();
    CMainFrame* pFrame = pApp ? pApp->pGetMainFrame() : nullptr;
    return pFrame ? &pFrame->GetAutosave() : nullptr;
  }
  // A setting added to the page must be copied both here and in FromSettings, since each starts
  // from a new object and carries over just the fields it names. The backup count is nBackups on
  // one side and nBackupsKept on the other.
  static CRSaveSettings ToSettings(const CRProgValues& v) {
    CRSaveSettings s;
    s.bUndo = v.bUndo;
    s.nUndoSteps = v.nUndoSteps;
    s.bBackups = v.bBackups;
    s.bAutosave = v.bAutosave;
    s.nAutosaveMinutes = v.nAutosaveMinutes;
    s.nBackupsKept = v.nBackups;
    return s;
  }
  static CRProgValues FromSettings(const CRSaveSettings& s) {
    CRProgValues v;
    v.bUndo = s.bUndo;
    v.nUndoSteps = s.nUndoSteps;
    v.bBackups = s.bBackups;
    v.bAutosave = s.bAutosave;
    v.nAutosaveMinutes = s.nAutosaveMinutes;
    v.nBackups = s.nBackupsKept;
    return v;
  }
};

CRProgSettingsOfFrame g_progSettings;
CRWallTypePrefs g_wallTypePrefs;

}  // namespace

void vInstallPrefs() {
  // The guard keeps the commands from being added twice; the service slots below it are likewise
  // filled on the first call only.
  static bool s_bDone = false;
  if (s_bDone) return;
  s_bDone = true;
  vAddTrussPrefCommands(GetCommandEngine().ExtendCommands());
  vAddProgramPrefCommands(GetCommandEngine().ExtendCommands());
  vAddSepPieceCommands(GetCommandEngine().ExtendCommands());
  TRService<CRGuidePrefServices>::Set(&g_guidePrefSheets);
  TRService<CRProgSettingsLink>::Set(&g_progSettings);
  TRService<CRWallTypeEditor>::Set(&g_wallTypePrefs);
}
