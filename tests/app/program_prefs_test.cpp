// The program preference sheet in the running program: its commands reach the
// main frame's save settings, so that a backup count chosen on the page is the
// count the next save keeps.
#include <QApplication>

#include "app_fixture.h"
#include "dialogs/prefs/prog_pref.h"
#include "document/numbered_settings.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/qt/dialog.h"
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

}  // namespace
