// The shell's parts of the program below it: the test flags and trace
// settings of the main frame, and the dialog framework's link.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>
#include <optional>

#include "app/about.h"
#include "app/childfrm.h"
#include "app/exception_report.h"
#include "app/mainfrm.h"
#include "app/test_flags.h"
#include "app/vogapp.h"
#include "app/widget_link_app.h"
#include "app_fixture.h"
#include "commands/command.h"
#include "commands/engine.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "platform/exceptions.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "views/vogview.h"
#include "widgets/entry_keys.h"
#include "widgets/splash.h"
#include "widgets/status_bar.h"
#include "widgets/widget_link.h"
#include "wiring/program/shell_services.h"

namespace {

// Each list is parsed into a fresh object in which flag 5 already holds 9. The last list shows two
// rules at once: 5 reads 0 afterwards, so parsing clears earlier values, and the bad item "5:x"
// does not set the flag again. In that list 100 and -1 are out of range, "abc" is no number,
// "12:3:4" has a colon too many and the empty item is passed over, yet 26 behind them is still set
// to 1.
TEST(TestFlagsTest, ListItemsSetFlagsAndBadItemsAreSkipped) {
  struct Case {
    const char* pszList;
    std::vector<std::pair<int, int>> expected;  // flag, value
  };
  const Case cases[] = {
      {"", {{0, 0}, {53, 0}}},
      {"53", {{53, 1}, {52, 0}}},
      {"40:2, 7", {{40, 2}, {7, 1}}},
      {"8:-1,99:4", {{8, -1}, {99, 4}}},
      {"100,-1,abc,5:x,12:3:4,,26", {{26, 1}, {5, 0}, {12, 0}, {0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszList);
    CRTestFlags flags;
    flags.vSet(5, 9);
    flags.vParse(c.pszList);
    for (const auto& [nFlag, nValue] : c.expected) EXPECT_EQ(flags.nGet(nFlag), nValue) << nFlag;
  }
  // Flags run from 0 to 99. Setting 100 has no effect, and reading outside the range gives 0.
  CRTestFlags flags;
  flags.vSet(100, 1);
  EXPECT_EQ(flags.nGet(100), 0) << "no flag 100";
  EXPECT_EQ(flags.nGet(-1), 0);
}

// Fixture for tests that need the links between the shell and the lower parts installed, with the
// program INI placed in the test's own folder.
class ShellLinkTest : public apptest::ProgramTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, and the INI path is replaced after it. The names are read,
    // changed in one member and handed back whole, so the other INI names stay as they were.
    ProgramTest::SetUp();
    vInstallAppServices();
    // The program INI a start resolves in the test's INI folder.
    CRAppIniNames names = GetAppIniNames();
    names.m_sIniPath = CString(StartedIni().c_str());
    vSetAppIniNames(names);
  }
  std::string StartedIni() const { return m_folder / "ZuzUdezuv.ini"; }
};

// The settings are written before the frame exists because its constructor reads them: 990 is the
// flag list, 991 the trace file, 992 the target and 993 the level.
TEST_F(ShellLinkTest, TheFrameReadsItsFlagsAndTraceAndIsTheTraceChannel) {
  const CString sTrace = CString((m_folder / "trace.uts").c_str());
  // The file gets old content so that the later check for an empty text proves that it was
  // emptied, not just that it was new.
  m_folder.Write("trace.uts", "old lines");
  // An item without a colon means the value 1, so this list sets flag 53 to 1 and flag 40 to 3.
  vSetSettingString(SETTING_TRACE, 990, "53,40:3");
  vSetSetting(SETTING_TRACE, 992, kLogTargetFile);
  vSetSetting(SETTING_TRACE, 993, kLogLevelLow);
  vSetSettingString(SETTING_TRACE, 991, sTrace);
  CVogApp app;
  {
    // The inner block ends the frame's life before the last check. Its destruction must withdraw
    // the log channel, which points into the frame itself.
    CMainFrame frame(&app);
    EXPECT_EQ(frame.m_TestFlags.nGet(40), 3);
    // The address is compared, not the contents: the channel is the frame's own member, so it must
    // not be used after the frame is gone.
    ASSERT_EQ(pGetMainFrameLog(), &frame.m_LogSettings);
    EXPECT_EQ(CTempFolder::Read(m_folder / "trace.uts"), "") << "the file target starts an empty trace file";
    vWriteLog(kLogLevelLow, "a line");
    EXPECT_EQ(CTempFolder::Read(m_folder / "trace.uts"), "a line\n");
  }
  EXPECT_EQ(pGetMainFrameLog(), nullptr) << "no frame, no trace";
}

// The start opens the sample, because the document lookup and the commands sent to views need an
// open project. The flag list is stored before the start for the frame to read.
TEST_F(ShellLinkTest, TheDialogFrameworkReachesOptionsFlagsDocumentsAndViews) {
  ASSERT_NE(TRService<CRWidgetLink>::Get(), nullptr);
  vSetSettingString(SETTING_TRACE, 990, "53");
  const char* argv[] = {"tegvald", TEGVALD_SAMPLE};
  CVogApp app;
  ASSERT_TRUE(app.InitInstance(2, argv));
  CMainFrame* pFrame = app.pGetMainFrame();
  EXPECT_EQ(nWidgetTestFlag(kTestFlagShowAllControls), 1);
  EXPECT_EQ(CRStatusBar::pGetMain(), pFrame->pGetStatusBar());

  // Options: only numbers 0 to 19 exist.
  vSetWidgetOption(3, true);
  EXPECT_TRUE(bGetOption(3));
  EXPECT_TRUE(bWidgetOption(3));
  vSetWidgetOption(3, false);
  EXPECT_FALSE(bWidgetOption(3));
  // Number 20 is just past the last option. The write is dropped and the read gives false, as it
  // does for -1.
  vSetWidgetOption(20, true);
  EXPECT_FALSE(bWidgetOption(20));
  EXPECT_FALSE(bWidgetOption(-1));

  // Documents by path, whatever the letter case.
  CVogDoc* pDoc = app.GetDocuments().front();
  CString sUpper = pDoc->GetPathName();
  sUpper.MakeUpper();
  EXPECT_TRUE(TRService<CRWidgetLink>::Get()->bFindDocument(sUpper, true));
  EXPECT_FALSE(TRService<CRWidgetLink>::Get()->bFindDocument(pDoc->GetPathName() + "x", false));
  // An open document is known by two paths: that of its project file and that of the package it
  // was opened from. The next check makes sure that the second does not end in .vgp, so the two
  // lookups really differ.
  EXPECT_TRUE(TRService<CRWidgetLink>::Get()->bFindDocument(app.sGetOpenedPath(pDoc), false)) << "by its package too";
  EXPECT_NE(app.sGetOpenedPath(pDoc).Right(4).CompareNoCase(".vgp"), 0);

  // A command to every view: sent at once, or posted for later.
  CVogView* pView = pFrame->pGetActiveChildFrame()->GetView();
  // Asks the frame for its active child at each call, so the answer is the state at that moment.
  // Command 32951 switches the list, so an odd number of handled commands changes the answer and
  // an even number restores it.
  const auto listShown = [pFrame]() { return pFrame->pGetActiveChildFrame()->bIsListShown(); };
  const bool bShown = listShown();
  TRService<CRWidgetLink>::Get()->vSendToAllViews(false, kMsgCommand, 32951, 0);
  EXPECT_NE(listShown(), bShown);
  // The first argument selects posting. The list still shows the effect of the first command until
  // the event queue is run below, and then the second switch brings it back to bShown.
  TRService<CRWidgetLink>::Get()->vSendToAllViews(true, kMsgCommand, 32951, 0);
  EXPECT_NE(listShown(), bShown) << "a posted command waits";
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(listShown(), bShown);

  double x = 0, y = 0;
  pView->resize(400, 300);
  // The result is not checked, since it depends on where the cursor is on the desktop.
  TRService<CRWidgetLink>::Get()->bCursorInView(x, y);  // wherever the cursor is, it answers a model point
  app.ExitInstance();
  EXPECT_FALSE(TRService<CRWidgetLink>::Get()->bCursorInView(x, y)) << "no plan view";
  EXPECT_EQ(CRStatusBar::pGetMain(), nullptr);
}

// A command that records which keys of the command-entry bar reached it.
class CRKeyProbe : public CRCommand {
 public:
  // The log belongs to the test and must outlive the probe. The test declares it before the
  // application and takes the probe out before exit.
  explicit CRKeyProbe(std::string* pLog) : m_pLog(pLog) {}
  void vOnTab(UINT nChar, UINT, UINT) override { *m_pLog += "tab" + std::to_string(nChar) + " "; }
  void vOnReturn() override { *m_pLog += "return "; }
  void vOnEscape() override { *m_pLog += "escape "; }

 private:
  std::string* m_pLog;
};

TEST_F(ShellLinkTest, TheCommandEntryKeysGoToTheMainFramesCommand) {
  ASSERT_NE(TRService<CREntryKeyTarget>::Get(), nullptr);
  std::string log;
  // Enter is reported as handled even with no main frame, so the caller does not treat it as
  // ordinary input.
  EXPECT_TRUE(bHandleEntryKey(13)) << "without a frame the key is taken and dropped";
  EXPECT_EQ(log, "");
  const char* argv[] = {"tegvald"};
  CVogApp app;
  ASSERT_TRUE(app.InitInstance(1, argv));
  QCoreApplication::processEvents();
  app.pGetMainFrame()->vSetCommand(std::make_unique<CRKeyProbe>(&log));
  // Tab goes to the command at once; Enter and Escape are posted and run after the key.
  EXPECT_TRUE(bHandleEntryKey(9));
  EXPECT_TRUE(bHandleEntryKey(13));
  EXPECT_TRUE(bHandleEntryKey(27));
  // A letter is not one of the handled keys. False leaves it to the caller, and the log stays as
  // it was.
  EXPECT_FALSE(bHandleEntryKey('a'));
  EXPECT_EQ(log, "tab9 ");
  // Runs the queue in the order of posting, so "return" comes before "escape". Until this call
  // just "tab9 " is in the log.
  GetCommandEngine().nProcessPosted();
  EXPECT_EQ(log, "tab9 return escape ");
  app.pGetMainFrame()->vSetCommand(nullptr);
  app.ExitInstance();
}

TEST_F(ShellLinkTest, TheStartShowsTheSplashAndClosingSavesTheStatusBar) {
  // The start picture lies beside the catalogue.
  CScopedEnv catalogue("TEGVALD_CATALOGUE", TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.lang");
  const char* argv[] = {"tegvald"};
  CVogApp app;
  // The catalogue variable must be set before this call, because the start looks for the picture
  // beside that file.
  ASSERT_TRUE(app.InitInstance(1, argv));
  CMainFrame* pFrame = app.pGetMainFrame();
  EXPECT_NE(CSplashWnd::pGetSplash(), nullptr) << "the start picture is shown over the frame";
  pFrame->vSetMessageText("Working");
  EXPECT_EQ(pFrame->pGetStatusBar()->sGetPaneText(0).str(), "Working");
  pFrame->pGetStatusBar()->vShowInfoPane(false);
  pFrame->close();
  // The default -1 tells a missing entry from a stored 0, so the check proves that closing the
  // frame wrote the hidden state.
  EXPECT_EQ(nGetIniInt("InfoSettings", "Visible", -1, StartedIni().c_str()), 0);
  app.ExitInstance();
  EXPECT_EQ(CSplashWnd::pGetSplash(), nullptr);
}

}  // namespace

namespace {

TEST(ExceptionReportTest, TheUserChoosesBetweenEndingAndStaying) {
  struct Case {
    int nAnswer;
    bool bEnd;
    int nEntries;
  };
  // Static because a member function of a local class cannot use the automatic variables of the
  // function around it. It is set to 0 again for each case.
  static int s_nEntries = 0;
  class CCountingCrashLog : public CRCrashLogServices {
   public:
    void vWriteCrashEntry(const CString&, const CString&) override { ++s_nEntries; }
  } crashLog;
  // Held in an optional so that the crash-log service can be taken out again by reset, ahead of
  // the type-name checks.
  std::optional<TRServiceScope<CRCrashLogServices>> scope(&crashLog);
  // Yes ends the program: the call returns true and writes no entry. No keeps it running: the call
  // returns false and writes one entry.
  for (const Case& c : {Case{IDYES, true, 0}, Case{IDNO, false, 1}}) {
    s_nEntries = 0;
    CRScriptedMessages messages;
    messages.vQueueAnswer(c.nAnswer);
    EXPECT_EQ(bReportException("CFileException", "Unknown"), c.bEnd);
    ASSERT_EQ(messages.Records().size(), 1u);
    EXPECT_EQ(messages.Records()[0].nType, static_cast<UINT>(MB_YESNO | MB_ICONWARNING));
    EXPECT_NE(messages.Records()[0].sText.Find("type\tCFileException\naddress\tUnknown"), -1)
        << messages.Records()[0].sText.c_str();
    EXPECT_EQ(s_nEntries, c.nEntries) << "only staying writes a crash-log entry";
  }
  scope.reset();
  EXPECT_EQ(sExceptionTypeName(std::make_exception_ptr(CFileException())).str(), "CFileException");
  // A thrown int has no type name known to the function, so it gets the fallback text.
  EXPECT_EQ(sExceptionTypeName(std::make_exception_ptr(42)).str(), "Unknown");
}

}  // namespace

namespace {

using AboutTest = apptest::ShellTest;

TEST_F(AboutTest, TheBoxIsCaptionedByItsMenuAndLinksThePathsAsTheyAre) {
  CAboutDlg dlg("/Home/Me/Config/ZuzUdezuv.ini");
  ASSERT_TRUE(dlg.bInitialize());
  EXPECT_EQ(dlg.GetWindowText().str(), "About Tegvald Viewer");
  // Paths keep their letters: a lowered path names another file here.
  EXPECT_EQ(dlg.sGetLinkPath(CAboutDlg::kIdIniFile).str(), "/Home/Me/Config/ZuzUdezuv.ini");
  EXPECT_EQ(dlg.sGetLinkPath(CAboutDlg::kIdProgramFile).str(),
            QCoreApplication::applicationFilePath().toUtf8().constData());
  EXPECT_GE(dlg.width(), 400) << "the window holds the about picture";
  std::filesystem::create_directories(TEGVALD_ARTIFACTS);
  dlg.grab().save(TEGVALD_ARTIFACTS "/about-box.png");
  struct Case {
    const char* pszFile;
    const char* pszFolder;
    const char* pszShown;
  };
  // A known program file is shown as it is. Without one the folder is shown, less its closing
  // slash, but "/" alone must stay, or the path would be empty.
  for (const Case& c : {Case{"/opt/Tegvald/bin/tegvald", "/opt/Tegvald/bin", "/opt/Tegvald/bin/tegvald"},
                        Case{"", "/opt/Tegvald/bin/", "/opt/Tegvald/bin"}, Case{"", "/", "/"}})
    EXPECT_EQ(sAboutProgramPath(c.pszFile, c.pszFolder).str(), c.pszShown) << c.pszFile << " " << c.pszFolder;
  dlg.EndDialog(IDOK);
}

}  // namespace
