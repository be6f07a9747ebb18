// The roof-area run as the program runs it: each hip end of a hip roof is
// shown in the program's truss-macro dialog with the macros offered for it,
// and the dialog's buttons decide what the area becomes.
#include <gtest/gtest.h>

#include <vector>

#include "dialogs/truss_macro_dlg.h"
#include "document/undo.h"
#include "document/vogdoc.h"
#include "model/document_link.h"
#include "platform/messages.h"
#include "platform/qt/dialog.h"
#include "platform/service.h"
#include "roof/roof_plane.h"
#include "roof/roof_services.h"
#include "support/qt_app.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "walls/macro_manager.h"
#include "walls/truss_macro_bas.h"
#include "widgets/guide_dlg.h"
#include "wiring/program/install_program.h"
#include "wiring/truss_area_run.h"

namespace truss_area_dialog_test {

// A hip-end macro that lays one truss on its surface.
class CHipEnd final : public CRTrussMacroBas {
 public:
  CHipEnd(CVogDoc* pDoc, int nId) : CRTrussMacroBas(pDoc, 1, 2, false, false), m_nId(nId) {}
  int nGetNameId() const override { return m_nId; }
  bool bAcceptsSurface(const CRRoofSurface&) const override { return true; }
  int nCreate(CObject*) override {
    if (!m_pSurface || !m_pDoc) return 0;
    auto* t = new CRTruss(m_pDoc, CRTrussKind(0, 0));
    t->m_pntEnd[0] = CGPoint(100, 3000);
    t->m_pntEnd[1] = CGPoint(1000, 3000);
    m_pDoc->pGetTrussAr()->Add(t);
    m_aCreated.Add(t);
    return 1;
  }
  void vSetDefaults(CVogDoc*) override {}
  void vSetStoredValue(double) override {}

 private:
  int m_nId;
};

// The application's manager offering two hip-end macros.
class CHipEndCatalogue final : public CRMacroManagerServices {
 public:
  CHipEndCatalogue() {
    const auto make = [](int nId) {
      return CRTrussMacroEntry{[nId](CVogDoc* pDoc) -> CRTrussMacroBas* { return new CHipEnd(pDoc, nId); }, {}};
    };
    m_manager.vSetCatalogue({make(64219), make(64220)});
  }
  CRMacroManager* pGetMacroManager() override { return &m_manager; }
  CRMacroManager m_manager;
};

// A 12 x 6 m hip roof at 30 degrees on every side: two hip ends.
struct CHipRoofProject {
  CHipRoofProject() {
    doc.m_nDesignCode = 4242;  // a code the INI does not know offers every macro
    doc.vSetCommonDouble(9, 600);
    auto* pPlane = new CRRoofPlane;
    const CGPoint c[4] = {{0, 0}, {12000, 0}, {12000, 6000}, {0, 6000}};
    for (int i = 0; i < 4; ++i) pPlane->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
    pPlane->vAdd(&doc);
    for (int i = 0; i < 4; ++i) pPlane->pAddSurface(pPlane->pGetLineAt(i), 30);
    doc.pGetRoofPlaneAr()->vRecutSurfaces();
  }
  struct CProgram {
    CProgram() {
      TestQtApp();
      vInstallProgram();
    }
  } program;
  CVogDoc doc;
};

TEST(TrussAreaDialogTest, TheDialogsButtonsDecideEachHipEnd) {
  struct Case {
    const char* pszName;
    std::vector<int> buttons;  // pressed in the dialog of each area shown, in turn
    bool bBrowseFirst;         // the first area's dialog shows the second macro before its button
    int nTrusses;
    int nRemembered;  // the hip-end choice the project keeps, -1 none
    int nUndoSteps;
  };
  const Case cases[] = {
      // Next on the second macro, then skip: the first hip end gets 64220.
      {"next, skip", {kIdGuideNext, CRTrussMacroDlg::kIdClose}, true, 1, 64220, 1},
      // Next on each: both hip ends get the first macro.
      {"next, next", {kIdGuideNext, kIdGuideNext}, false, 2, 64219, 1},
      // Both hip ends skipped: nothing is made and the undo step is dropped.
      {"skip, skip", {CRTrussMacroDlg::kIdClose, CRTrussMacroDlg::kIdClose}, false, 0, -1, 0},
      // Cancel stops the run; nothing is made and the undo step is dropped.
      {"cancel", {IDCANCEL}, false, 0, -1, 0},
  };
  for (const Case& c : cases) {
    CHipRoofProject project;
    CHipEndCatalogue catalogue;
    const TRServiceScope<CRMacroManagerServices> manager(&catalogue);
    ASSERT_NE(TRService<CRTrussAreaDialogServices>::Get(), nullptr) << "the program provides the dialog";
    CRScriptedDialogs dialogs;
    std::vector<int> shown;
    for (size_t i = 0; i < c.buttons.size(); ++i) {
      const int nButton = c.buttons[i];
      const bool bBrowse = i == 0 && c.bBrowseFirst;
      dialogs.vQueue([nButton, bBrowse, &shown](CDialog& d) {
        auto& dlg = static_cast<CRTrussMacroDlg&>(d);
        shown.push_back(dlg.Macros().GetSize());
        EXPECT_EQ(dlg.nGetMode(), 2) << "the area's macros are handed over";
        if (bBrowse) dlg.vScrollMacro(true);
        dlg.OnCommand(nButton);
      });
    }
    const int nUndo = project.doc.m_pData->m_Undo.nGetCount();
    vRunTrussAreas(&project.doc);
    EXPECT_TRUE(dialogs.bAllStepsUsed()) << c.pszName;
    EXPECT_EQ(shown, std::vector<int>(c.buttons.size(), 2)) << c.pszName << ": both hip-end macros offered";
    EXPECT_EQ(project.doc.pGetTrussAr()->GetSize(), c.nTrusses) << c.pszName;
    EXPECT_EQ(nGetRememberedChoice(&project.doc, 2), c.nRemembered) << c.pszName;
    EXPECT_EQ(project.doc.m_pData->m_Undo.nGetCount(), nUndo + c.nUndoSteps) << c.pszName;
  }
}

}  // namespace truss_area_dialog_test
