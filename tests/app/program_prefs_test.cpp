// The program preference sheet in the running program: its commands reach the
// main frame's save settings, so that a backup count chosen on the page is the
// count the next save keeps.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "app/childfrm.h"
#include "app_fixture.h"
#include "dialogs/prefs/prog_pref.h"
#include "dialogs/prefs/truss_pref.h"
#include "dialogs/truss_sheet/truss_load.h"
#include "dialogs/wall_sheet.h"
#include "document/numbered_settings.h"
#include "document/project_data.h"
#include "model/common_settings.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/qt/dialog.h"
#include "printing/records/print_records.h"
#include "widgets/parsed_edit.h"

namespace {

using apptest::SampleProgramTest;

TEST_F(SampleProgramTest, TheBackupCountOfTheProgramPageIsWhatTheMainFrameKeeps) {
  CRScriptedDialogs dialogs;
  CRScriptedMessages messages;
  bool bSeen = false;
  dialogs.vQueue([&bSeen](CDialog& dlg) {
    auto& sheet = static_cast<CRPrefSheet&>(dlg);
    ASSERT_EQ(sheet.GetPage(0), &sheet.m_pageProg);
    sheet.SetActivePage(0);
    bSeen = true;
    EXPECT_EQ(sheet.m_pageProg.m_pBackupCount->sGetText(), "5");
    sheet.m_pageProg.m_pBackupCount->setText("2");
    sheet.m_pageProg.m_pAutosaveMinutes->setText("12");
    dlg.OnCommand(IDOK);
  });
  m_pFrame->vOnCommand(ID_PROGRAM_PREFS);
  GetCommandEngine().nProcessPosted();
  ASSERT_TRUE(bSeen) << "the command opened the sheet";
  EXPECT_EQ(m_pFrame->GetAutosave().m_nBackupsKept, 2);
  EXPECT_EQ(m_pFrame->GetAutosave().m_nMinutes, 12);
  // The program INI the started program uses.
  const std::string sIni = CTempFolder::Read(sResolveIniPath(sGetProgramIni()).str());
  EXPECT_NE(sIni.find("BackupsKept=2"), std::string::npos) << sIni;
  EXPECT_NE(sIni.find("AutosaveMinutes=12"), std::string::npos) << sIni;
}

// The wall-macro dialog's wall-types button is served by the sheet's wall-type page.
TEST_F(SampleProgramTest, TheWallTypeEditorOpensTheWallTypePage) {
  ASSERT_NE(TRService<CRWallTypeEditor>::Get(), nullptr);
  CRScriptedDialogs dialogs;
  bool bSeen = false;
  dialogs.vQueue([&bSeen](CDialog& dlg) {
    auto& sheet = static_cast<CRPrefSheet&>(dlg);
    bSeen = true;
    EXPECT_EQ(sheet.GetActivePage(), &sheet.m_pageType);
    dlg.OnCommand(IDCANCEL);
  });
  TRService<CRWallTypeEditor>::Get()->vEditWallTypes(*m_pDoc, CString());
  EXPECT_TRUE(bSeen);
}

// The project pages of the program preferences in the running program: a
// project text and the drawing scale reach the project, which is then changed.
TEST_F(SampleProgramTest, TheProjectPagesOfTheProgramPreferencesReachTheProject) {
  CRScriptedDialogs dialogs;
  CRScriptedMessages messages;
  m_pDoc->SetModifiedFlag(false);
  dialogs.vQueue([](CDialog& dlg) {
    auto& sheet = static_cast<CRPrefSheet&>(dlg);
    sheet.SetActivePage(sheet.GetPageIndex(&sheet.m_pageDraw));
    sheet.m_pageDraw.m_apText[0]->setText("Farm house");
    sheet.SetActivePage(sheet.GetPageIndex(&sheet.m_pagePrn));
    sheet.m_pagePrn.m_pAutoScale->setChecked(false);
    sheet.m_pagePrn.vApplyAutoScaleRule();
    sheet.m_pagePrn.m_pScale->setEditText("75");
    dlg.OnCommand(IDOK);
  });
  m_pFrame->vOnCommand(ID_PROGRAM_PREFS);
  GetCommandEngine().nProcessPosted();
  EXPECT_EQ(m_pDoc->sGetProjectText(0), "Farm house");
  EXPECT_EQ(m_pDoc->m_pData->m_Print.pAs<CRPrint>()->m_dFixedScale, 75);
  EXPECT_TRUE(m_pDoc->IsModified());
}

// The truss preferences in the running program follow the floor mode the main
// frame switches: a floor project has no hip or valley pages.
TEST_F(SampleProgramTest, TheTrussPreferencesFollowTheFloorModeOfTheMainFrame) {
  CRScriptedDialogs dialogs;
  for (bool bFloor : {false, true}) {
    SCOPED_TRACE(bFloor);
    if (m_pDoc->bIsFloorMode() != bFloor) m_pFrame->vOnCommand(ID_TOGGLE_FLOOR_MODE);
    ASSERT_EQ(m_pDoc->bIsFloorMode(), bFloor);
    bool bSeen = false;
    dialogs.vQueue([&bSeen, bFloor](CDialog& dlg) {
      auto& sheet = static_cast<CRTrussPref&>(dlg);
      bSeen = true;
      EXPECT_EQ(sheet.GetPageIndex(sheet.m_pPageHip.get()) >= 0, !bFloor);
      EXPECT_EQ(sheet.GetPageIndex(sheet.m_pPageOnTop.get()) >= 0, !bFloor);
      EXPECT_GE(sheet.GetPageIndex(sheet.m_pPageLittra.get()), 0);
      EXPECT_GE(sheet.GetPageIndex(sheet.m_pPageInfill.get()), 0);
      dlg.OnCommand(IDCANCEL);
    });
    m_pFrame->vOnCommand(ID_TRUSS_PREFS);
    GetCommandEngine().nProcessPosted();
    EXPECT_TRUE(bSeen);
  }
}

// The running program's truss preferences carry the load page the property
// sheet shares, and its program preferences the wall page: both reach the
// project, which is then changed.
TEST_F(SampleProgramTest, TheSharedPagesOfThePreferencesReachTheProject) {
  CRScriptedDialogs dialogs;
  CRScriptedMessages messages;
  m_pDoc->SetModifiedFlag(false);
  dialogs.vQueue([](CDialog& dlg) {
    auto& sheet = static_cast<CRTrussPref&>(dlg);
    ASSERT_NE(sheet.m_pPageLoad, nullptr) << "the program installs the shared pages";
    sheet.SetActivePage(sheet.GetPageIndex(sheet.m_pPageLoad.get()));
    static_cast<CRTrussLoad*>(sheet.m_pPageLoad.get())->m_pCC->setText("585");
    dlg.OnCommand(IDOK);
  });
  m_pFrame->vOnCommand(ID_TRUSS_PREFS);
  GetCommandEngine().nProcessPosted();
  EXPECT_DOUBLE_EQ(m_pDoc->dGetCommonDouble(kCommonRealTrussSpacing), 585);
  EXPECT_TRUE(m_pDoc->IsModified());

  m_pDoc->SetModifiedFlag(false);
  dialogs.vQueue([](CDialog& dlg) {
    auto& sheet = static_cast<CRPrefSheet&>(dlg);
    sheet.SetActivePage(sheet.GetPageIndex(&sheet.m_pageWall));
    auto* pTop = dynamic_cast<CParsedEdit*>(sheet.m_pageWall.GetDlgItem(CRWallProp1::kIdTop));
    ASSERT_NE(pTop, nullptr);
    pTop->setText("2600");
    dlg.OnCommand(IDOK);
  });
  m_pFrame->vOnCommand(ID_PROGRAM_PREFS);
  GetCommandEngine().nProcessPosted();
  EXPECT_DOUBLE_EQ(m_pDoc->dGetCommonDouble(kCommonRealWallHeight), 2600);
  EXPECT_TRUE(m_pDoc->IsModified());
}

}  // namespace
