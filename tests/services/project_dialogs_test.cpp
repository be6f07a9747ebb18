// The project-service dialogs without a screen: the search dialog's worker
// posts through the event loop and stops in time; the login dialog's
// automatic and typed logins; the archive dialog's choice of projects.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QThread>
#include <filesystem>
#include <string>

#include "dialogs/archive_dlg.h"
#include "dialogs/login_dlg.h"
#include "dialogs/search_dlg.h"
#include "document/vogdoc.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "services/project/users.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Drives the search, login and archive dialogs without showing them: each test calls
// bInitialize(), fills the controls by their ids, calls the handlers directly and reads back
// cells, results and messages. This helper stores a real project with one text, so the search has
// something to match. The scripted messages record what would otherwise be a box waiting for an
// answer. TestQtApp() has to come first, as Qt's widgets need an application object.
void vWriteProject(const std::string& path, const char* pszText) {
  fs::create_directories(fs::path(path).parent_path());
  CVogDoc doc;
  doc.vSetProjectText(0, pszText);
  CFile file;
  ASSERT_TRUE(file.Open(CString(path.c_str()), CFile::modeCreate | CFile::modeWrite));
  CArchive ar(&file, CArchive::store);
  doc.Serialize(ar);
  ar.Close();
}

TEST(ProjectDialogs, SearchListsTheMatchingProjectsAndStopsInTime) {
  TestQtApp();
  CRScriptedMessages messages;
  CTempFolder folder;
  vWriteProject(folder / "p/house1/house1.vgp", "Villa Berg");
  vWriteProject(folder / "p/barn/barn.vgp", "Barn Dahl");
  vWriteProject(folder / "p/house1/house1.bak", "Villa Berg, older");
  const CString sIni((folder / "vog.ini").c_str());
  CRSearchProjectDlg dlg(sIni, CString((folder / "p").c_str()));
  ASSERT_TRUE(dlg.bInitialize());
  auto* pWords = static_cast<QLineEdit*>(dlg.GetDlgItem(CRSearchProjectDlg::kIdWords));
  auto* pType = static_cast<QComboBox*>(dlg.GetDlgItem(CRSearchProjectDlg::kIdFileType));
  pWords->setText("berg");
  // Entry 2 searches projects and backups together; without it house1.bak would not be a second
  // row.
  pType->setCurrentIndex(2);
  dlg.OnSearch();
  ASSERT_TRUE(dlg.bIsSearching());
  // The worker's posts arrive through the event loop, so the loop below has to pump events or the
  // search would never be seen to end. The timer bounds it at 10 seconds.
  QElapsedTimer timer;
  timer.start();
  while (dlg.bIsSearching() && timer.elapsed() < 10000) vPumpEvents(10);
  ASSERT_FALSE(dlg.bIsSearching());
  // Both house1 files hold "Berg"; the barn's text "Barn Dahl" does not, so its project gets no
  // row.
  ASSERT_EQ(2, dlg.nGetRowCount());
  // Sorting by the first column fixes the row order, which otherwise depends on the order in which
  // the folders are walked.
  dlg.OnHeaderClick(0);
  // Backups show their extension when both kinds are searched; the folder drops the project's own.
  EXPECT_EQ(CString("house1"), dlg.sGetCell(0, 0));
  EXPECT_EQ(CString("house1.bak"), dlg.sGetCell(1, 0));
  EXPECT_EQ(CString("Villa Berg"), dlg.sGetCell(0, 2));
  EXPECT_NE(-1, dlg.sGetCell(0, 1).Find("p"));
  // A search of a large tree, stopped at once: well within two seconds.
  for (int i = 0; i < 300; ++i) folder.Write("big/d" + std::to_string(i) + "/x.vgp", "x");
  static_cast<QLineEdit*>(dlg.GetDlgItem(CRSearchProjectDlg::kIdFolder))
      ->setText(QString::fromStdString(folder / "big"));
  dlg.OnSearch();
  timer.restart();
  // False means the worker ended within the limit and was not let go. No events are pumped between
  // start and stop, so the stop must not depend on the event loop running.
  EXPECT_FALSE(dlg.bStopSearch());
  EXPECT_LT(timer.elapsed(), 2000);
  EXPECT_FALSE(dlg.bIsSearching());
  vPumpEvents(50);  // posts of the stopped search are dropped
  // Each of the 300 folders holds one file, so a full list would have 300 rows.
  EXPECT_LT(dlg.nGetRowCount(), 300);
  dlg.EndDialog(IDCANCEL);
}

TEST(ProjectDialogs, LoginTypedAndAutomatic) {
  TestQtApp();
  CRScriptedMessages messages;
  CTempFolder folder;
  const CString sUsers(folder
                           .Write("USERS.INI", "[Users]\r\nUsers=1\r\n[User_1]\r\nUser=anna\r\nPassword=" +
                                                   sHashPassword("pw").str() + "\r\nName=Anna\r\n")
                           .c_str());
  const CString sIni((folder / "vog.ini").c_str());
  {
    // A wrong automatic login shows the dialog without a message.
    bWriteIniString("Login", "AutoLogin", "anna", sIni);
    // The name is right and only the password wrong, so the automatic login is really tried and
    // refused.
    bWriteIniString("Login", "AutoPassword", "wrong", sIni);
    CRSignLoginDlg dlg(CString(), CString(), sUsers, sIni);
    ASSERT_TRUE(dlg.bInitialize());
    EXPECT_TRUE(dlg.bIsOpen());
    EXPECT_TRUE(messages.Records().empty());
    // Typed wrong: message 65179 and the password emptied; typed right: logged in.
    static_cast<QLineEdit*>(dlg.GetDlgItem(CRSignLoginDlg::kIdPassword))->setText("nope");
    dlg.OnCommand(IDOK);
    // Exactly one message: it belongs to the typed attempt, as the failed automatic one added
    // none.
    ASSERT_EQ(1u, messages.Records().size());
    EXPECT_EQ(kIdsLoginWrong, messages.Records()[0].nStringId);
    // The emptied field means the next try starts from nothing; the dialog stays open for it.
    EXPECT_TRUE(static_cast<QLineEdit*>(dlg.GetDlgItem(CRSignLoginDlg::kIdPassword))->text().isEmpty());
    static_cast<QLineEdit*>(dlg.GetDlgItem(CRSignLoginDlg::kIdPassword))->setText("pw");
    dlg.OnCommand(IDOK);
    EXPECT_EQ(IDOK, dlg.nGetResult());
    EXPECT_EQ(CString("Anna"), GetCurrentUser().m_sName);
  }
  {
    // Only the password is changed; the automatic name "anna" is still in the INI file from the
    // block above.
    bWriteIniString("Login", "AutoPassword", "pw", sIni);
    // The first block left anna logged in. Without this the last check could pass with no login at
    // all.
    GetCurrentUser().vEmpty();
    CRSignLoginDlg dlg(CString(), CString(), sUsers, sIni);
    ASSERT_TRUE(dlg.bInitialize());
    EXPECT_TRUE(dlg.bWasAutomatic());
    // The result is there straight after bInitialize(), with no command sent: the automatic login
    // closes the dialog itself.
    EXPECT_EQ(IDOK, dlg.nGetResult());
    EXPECT_EQ(CString("anna"), GetCurrentUser().m_sUser);
  }
}

TEST(ProjectDialogs, AnOpenProjectCannotBeChosenForArchiving) {
  TestQtApp();
  CRScriptedMessages messages;
  CTempFolder folder;
  // The content is no valid project, which does not matter here: the dialog offers a project
  // without reading it.
  folder.Write("projects/house/house.vgp", "x");
  folder.Write("projects/barn/barn.vgp", "x");
  const CString sProjects((folder / "projects").c_str());
  // The last argument tells the dialog which projects are open; here it is any whose text contains
  // "house".
  CRArchiveProjectsDlg dlg(true, sProjects, CString((folder / "archive").c_str()),
                           [](const CString& s) { return s.Find("house") >= 0; });
  ASSERT_TRUE(dlg.bInitialize());
  // Nothing is checked yet, so there is nothing to archive and OK is disabled.
  EXPECT_FALSE(dlg.GetDlgItem(IDOK)->isEnabled());
  // The refusal returns false and reports the open project. The check is not set, which the list
  // of chosen projects confirms at the end.
  EXPECT_FALSE(dlg.bCheck("house", true));
  ASSERT_EQ(1u, messages.Records().size());
  EXPECT_EQ(kIdsProjectIsOpen, messages.Records()[0].nStringId);
  EXPECT_TRUE(dlg.bCheck("barn", true));
  // One accepted check is enough to enable OK.
  EXPECT_TRUE(dlg.GetDlgItem(IDOK)->isEnabled());
  dlg.OnCommand(IDOK);
  EXPECT_EQ(IDOK, dlg.nGetResult());
  EXPECT_EQ(std::vector<CString>{"barn"}, dlg.pGetChosen());
}

}  // namespace
