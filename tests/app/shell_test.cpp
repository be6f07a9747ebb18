#include <gtest/gtest.h>

#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/childfrm.h"
#include "app/mainfrm.h"
#include "app/recent_files.h"
#include "app/regression_link.h"
#include "app/vogapp.h"
#include "app_fixture.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "model/show_mode.h"
#include "platform/event_history.h"
#include "platform/file.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/printer_job.h"
#include "platform/zipfile.h"
#include "views/vogdc.h"
#include "views/vogview.h"
#include "widgets/file_dialog.h"
#include "widgets/splash.h"

namespace {

namespace fs = std::filesystem;

using StartTest = apptest::ProgramTest;

// Counts the pixels that are not pure white. The mask removes the alpha byte, so 0xFFFFFFFF counts
// as white, while 0xFFFFFFFE is counted as drawn.
int nNonWhite(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++n;
  return n;
}

TEST_F(StartTest, StartOpenTheSampleDrawAndClose) {
  const char* argv[] = {"tegvald", TEGVALD_SAMPLE};
  CVogApp app;
  ASSERT_TRUE(app.InitInstance(2, argv));
  CMainFrame* pFrame = app.pGetMainFrame();
  ASSERT_NE(pFrame, nullptr);
  ASSERT_EQ(app.GetDocuments().size(), 1u);
  CChildFrame* pChild = pFrame->pGetActiveChildFrame();
  ASSERT_NE(pChild, nullptr);
  CVogView* pView = pChild->GetView();
  ASSERT_EQ(pGetActiveVogView(), pView);
  EXPECT_TRUE(pView->m_ShowMode.bIsOn(6)) << "the sample stores its trusses shown";
  // The windows get fixed sizes before the zoom, so that the extents are fitted to a known area
  // and not to whatever size the start gave.
  pChild->resize(900, 600);
  pView->resize(800, 600);
  pView->OnZoomExtents();

  const QImage picture = pView->GetPicture();
  fs::create_directories(TEGVALD_ARTIFACTS);
  picture.save(TEGVALD_ARTIFACTS "/plan-view.png");
  EXPECT_GT(picture.width(), 100);
  // More drawn pixels than the picture is wide: for a width of 800 at least 801, which a single
  // thin horizontal line cannot reach.
  EXPECT_GT(nNonWhite(picture), picture.width()) << "the plan shows the sample's grid";

  // What a command draws outside painting is removed by drawing it again.
  const QImage before = pView->GetPicture().copy();
  // What it draws is on the picture once its context ends.
  for (int i = 0; i < 2; ++i) {
    {
      // The context lives in its own block because the drawing reaches the picture when it is
      // destroyed. The first pass shows the line, and the second draws the same line and so
      // removes it, which leaves the picture equal to the copy taken before.
      CREraseDC dc;
      dc.dc().MoveTo(pView->vToScreen(CGPoint(-3000, -3000, 0)));
      dc.dc().LineTo(pView->vToScreen(CGPoint(15000, 11000, 0)));
    }
    if (i == 0) {
      EXPECT_NE(pView->GetPicture(), before);
    }
  }
  EXPECT_EQ(pView->GetPicture(), before);

  // The folder name is copied now, since the document cannot be asked for it after the exit.
  const CString sUnpacked = app.GetDocuments().front()->sGetProjectDir();
  EXPECT_TRUE(fs::exists(sUnpacked.str()));
  app.ExitInstance();
  EXPECT_FALSE(fs::exists(sUnpacked.str())) << "closing removes the unpacked package";
}

// A project keeps the display settings and current layer of its window; the
// window made when it is opened again shows what was stored, not the defaults.
TEST_F(StartTest, AnOpenedProjectsWindowTakesTheStoredDisplaySettings) {
  // Starts from the defaults and turns five items to the opposite of their default, so a window
  // that ignored the stored project would differ in each of them. Item 37 gets 2, which a plain
  // on/off store would lose.
  CRShowMode stored;
  for (const int n : {0, 4, 6, 7, 10}) stored.vSetValue(n, stored.bIsOn(n) ? 0 : 1);
  stored.vSetValue(37, 2);
  // Of the items 19, 22 and 30 the reader keeps one on; store a state it keeps.
  stored.vSetValue(30, 0);
  // Guards the test itself: if the stored state equalled the defaults, the comparison at the end
  // would prove nothing.
  ASSERT_FALSE(stored.bEquals(CRShowMode()));
  const fs::path work = m_folder / "work";
  fs::create_directories(work);
  const std::string package = m_folder / "stored.vgv";
  {
    // The first run only makes the project. It changes the window's settings and saves under a new
    // name in the work folder, so the sample is not overwritten.
    const char* argv[] = {"tegvald", TEGVALD_SAMPLE};
    CVogApp app;
    ASSERT_TRUE(app.InitInstance(2, argv));
    CChildFrame* pChild = app.pGetMainFrame()->pGetActiveChildFrame();
    ASSERT_NE(pChild, nullptr);
    pChild->GetView()->m_ShowMode = stored;
    pChild->m_nCurrentLayer = 1;
    ASSERT_TRUE(app.GetDocuments().front()->OnSaveDocument(CString((work / "stored.vgp").string())));
    app.ExitInstance();
  }
  // Packs the saved project from the work folder. The package itself lies outside that folder, and
  // the second run opens it like any other package.
  CGZipFile zip;
  zip.m_sFolder = CString(work.string());
  zip.m_arItems.Add("stored.vgp");
  zip.vSetArchivePath(CString(package));
  ASSERT_TRUE(zip.bZip());

  const char* argv[] = {"tegvald", package.c_str()};
  CVogApp app;
  ASSERT_TRUE(app.InitInstance(2, argv));
  CChildFrame* pChild = app.pGetMainFrame()->pGetActiveChildFrame();
  ASSERT_NE(pChild, nullptr);
  // Compares every item, not just the changed ones, so a reader that shifts or mixes up items is
  // noticed as well.
  for (int n = 0; n < CRShowMode::kItemCount; ++n)
    EXPECT_EQ(pChild->GetView()->m_ShowMode.nGetValue(n), stored.nGetValue(n)) << "display item " << n;
  EXPECT_EQ(pChild->GetView()->m_ShowMode.nGetValue(37), 2);
  EXPECT_EQ(pChild->m_nCurrentLayer, 1);
  app.ExitInstance();
}

// The commands a project window handles and the characters typed into its
// plan are kept as the last events, for a crash log to end its entry with.
TEST_F(StartTest, CommandsAndTypedCharactersGoToTheEventHistory) {
  const char* argv[] = {"tegvald", TEGVALD_SAMPLE};
  CVogApp app;
  ASSERT_TRUE(app.InitInstance(2, argv));
  CMainFrame* pFrame = app.pGetMainFrame();
  ASSERT_NE(pFrame->pGetActiveChildFrame(), nullptr);
  CSplashWnd::vHideSplash();  // a key while the splash shows only closes it
  QApplication::processEvents();
  // The start may have left events of its own. They are removed so that the log begins with the
  // first command sent below.
  GetEventHistory().vRemoveAll();
  pFrame->vOnCommand(ID_ZOOM_EXTENTS);
  pFrame->vOnCommand(ID_CMD_ESCAPE);  // an id of the command engine is noted too
  QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
  // sendEvent delivers the key before it returns, so the character is in the history when the log
  // is written.
  QApplication::sendEvent(pFrame->pGetActiveChildFrame()->GetView(), &key);

  const std::string log = m_folder / "crash.log";
  {
    // The block closes the file before it is read back. Otherwise the text could still be in a
    // buffer.
    CFile file;
    ASSERT_TRUE(file.Open(log.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
    vWriteRecentEvents(file);
  }
  // What Escape posts may run in between; the order of the rest is fixed.
  const std::string written = CTempFolder::Read(log);
  // rfind with start position 0 can match just at the beginning, so this is a test for the prefix.
  // The two ids appear in the order in which the commands were sent.
  EXPECT_EQ(written.rfind("WM_COMMAND: 32787, 0;  0. c\nWM_COMMAND: 32799, 0;  0. c\n", 0), 0u) << written;
  // A typed character is noted with its code: x is 120. It must be the last entry, whatever the
  // posted Escape added before it.
  EXPECT_TRUE(written.ends_with("\nx (120)\n")) << written;
  app.ExitInstance();
  EXPECT_EQ(GetEventHistory().nGetCount(), 0u) << "the program's exit empties the history";
}

TEST_F(StartTest, OnlyViewerPackagesAreOpened) {
  // The file exists but holds plain text, so the start fails because nothing can be opened from
  // it, not because the path is missing.
  const std::string project = m_folder.Write("house.vgp", "not a package");
  const char* argv[] = {"tegvald", project.c_str()};
  CVogApp app;
  EXPECT_FALSE(app.InitInstance(2, argv)) << "a file that yields no document ends the start";
  EXPECT_TRUE(app.GetDocuments().empty());
  // The exit is called after a failed start too, so it has to cope with an application that has no
  // documents.
  app.ExitInstance();
}

// What the start-up handed to the regression-test runner.
struct CRHandedRun {
  CString sFolder, sScript, sOutput;
  // -1 means that no batch was handed over, since both 0 and 1 are real kinds.
  int nKind = -1;
};
CRHandedRun g_handed;

// Each case runs one command line through the start. A leading "/" or "-" works alike: "/t:/jobs/a
// b" hands over that folder, blank included, with kind 0, and "-TCNC:/jobs" hands over "/jobs"
// with kind 1.
TEST_F(StartTest, BatchAndTestRunsGoToTheRegressionRunnerOrAreRefused) {
  // The runner hands over what it was given.
  class CHandedRunner : public CRRegressionServices {
   public:
    void vStartBatch(const CString& sFolder, int nKind) override {
      g_handed.sFolder = sFolder;
      g_handed.nKind = nKind;
    }
    void vSetTestScript(const CString& sScript, const CString& sOutput) override {
      g_handed.sScript = sScript;
      g_handed.sOutput = sOutput;
    }
  } runner;
  struct Case {
    std::vector<const char*> args;
    bool bRunner;
    bool bStarts;
    const char* pszFolder;
    int nKind;
    const char* pszScript;
  };
  const Case cases[] = {
      {{"/t:/jobs/a b"}, true, true, "/jobs/a b", 0, ""},
      {{"-TCNC:/jobs"}, true, true, "/jobs", 1, ""},
      {{"/test=/s/x.test", "/output=/s/out.xml"}, true, true, "", -1, "/s/x.test"},
      // Without the runner the start ends as failed: no idle window for a script to wait on.
      {{"/t:/jobs"}, false, false, "", -1, ""},
      {{"/test=/s/x.test"}, false, false, "", -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    // The record is global and outlives a case, so it is emptied first. Otherwise a refused run
    // could show the values of the run before.
    g_handed = CRHandedRun();
    // A null pointer stands for a program without a runner. The scope ends with each case, so the
    // next one chooses afresh.
    const TRServiceScope<CRRegressionServices> scope(c.bRunner ? &runner : nullptr);
    std::vector<const char*> argv = c.args;
    // The first argument is the program's name, as in a real command line, so the case's own
    // arguments begin at index 1.
    argv.insert(argv.begin(), "tegvald");
    CVogApp app;
    EXPECT_EQ(app.InitInstance(static_cast<int>(argv.size()), argv.data()), c.bStarts);
    EXPECT_EQ(app.m_bStartFailed, !c.bStarts);
    EXPECT_EQ(g_handed.sFolder.str(), c.pszFolder);
    EXPECT_EQ(g_handed.nKind, c.nKind);
    EXPECT_EQ(g_handed.sScript.str(), c.pszScript);
    if (*c.pszScript) {
      EXPECT_EQ(g_handed.sOutput.str(), "/s/out.xml");
    }
    // A batch adds nothing to the recent files.
    EXPECT_EQ(app.m_bNoRecentFiles, *c.pszFolder ? 1 : 0);
    EXPECT_TRUE(app.GetDocuments().empty());
    app.ExitInstance();
  }
}

// Stands for the message boxes on the screen: counts the questions it gets.
class CScreenMessages : public CRMessageService {
 public:
  // Puts itself in as the message service and remembers the one it replaces. The destructor puts
  // that one back, so objects that replace the same service must end in reverse order.
  CScreenMessages() : m_pPrevious(TRService<CRMessageService>::Set(this)) {}
  ~CScreenMessages() override { TRService<CRMessageService>::Set(m_pPrevious); }
  int nAsk(UINT, const CString&, UINT, const CString&) override {
    ++m_nAsked;
    // Cancel is neither of the default answers expected from the batch, so a reply from this
    // service cannot pass for one of the batch's own.
    return IDCANCEL;
  }
  int nAskQuestion(CRQuestion&) override {
    ++m_nAsked;
    return IDCANCEL;
  }
  int m_nAsked = 0;
  CRMessageService* m_pPrevious;
};

// A batch run puts up no message box: every question gets its default button
// at once and is kept for the log; after the run the boxes are back.
TEST_F(StartTest, ABatchRunAnswersMessageBoxesItselfAndLogsThem) {
  static int s_nAnswer = 0;
  // The batch asks two questions.
  class CAskingRunner : public CRRegressionServices {
   public:
    void vStartBatch(const CString&, int) override {
      // MB_DEFBUTTON2 makes the second button of Yes/No the default, so the batch must answer IDNO
      // and not simply take the first button.
      s_nAnswer = nMessageBox(65127, MB_YESNO | MB_DEFBUTTON2);
      CRQuestion question;
      question.sText = "Go on?";
      question.buttons = {IDOK, IDCANCEL};
      // The default is named by its id, not its position. The expected answer is therefore IDOK.
      question.nDefault = IDOK;
      nAskQuestion(question);
    }
    void vSetTestScript(const CString&, const CString&) override {}
  } runner;
  const TRServiceScope<CRRegressionServices> runnerScope(&runner);
  bWriteIniInt("General", "ShowQuickRef", 0, (m_folder / "ZuzUdezuv.ini").c_str());
  // Installed before the application, so it is the service that the batch has to cover during the
  // run and uncover afterwards.
  CScreenMessages screen;
  {
    const char* argv[] = {"tegvald", "/t:/jobs"};
    CVogApp app;
    ASSERT_TRUE(app.InitInstance(2, argv));
    EXPECT_EQ(screen.m_nAsked, 0) << "nobody is asked on the screen";
    EXPECT_EQ(s_nAnswer, IDNO) << "the default button answers";
    ASSERT_NE(app.pGetBatchMessages(), nullptr);
    // The records belong to the application's batch messages, so they are checked before the exit.
    const auto& records = app.pGetBatchMessages()->Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].nStringId, 65127u);
    EXPECT_EQ(records[1].sText.str(), "Go on?");
    EXPECT_EQ(records[1].nAnswer, IDOK);
    app.ExitInstance();
  }
  // Asked with no application left. IDCANCEL and a count of one show that the question reached the
  // screen service again.
  EXPECT_EQ(nMessageBox(65127, MB_YESNO), IDCANCEL) << "after the run the screen answers again";
  EXPECT_EQ(screen.m_nAsked, 1);
  // An ordinary start keeps the screen's boxes.
  {
    const char* argv[] = {"tegvald"};
    CVogApp app;
    ASSERT_TRUE(app.InitInstance(1, argv));
    EXPECT_EQ(app.pGetBatchMessages(), nullptr);
    app.ExitInstance();
  }
}

TEST_F(StartTest, APackageOpenedByARelativePathIsRememberedWhole) {
  const fs::path sample = fs::path(TEGVALD_SAMPLE);
  const fs::path relative = fs::relative(sample, fs::current_path());
  ASSERT_FALSE(relative.is_absolute());
  CVogApp app;
  // This test does without InitInstance, so the recent files must be loaded by hand before the
  // package is opened.
  app.LoadStdProfileSettings(8);
  CVogDoc* pDoc = app.OpenDocumentFile(CString(relative.string()));
  ASSERT_NE(pDoc, nullptr);
  ASSERT_GE(app.pGetRecentFiles()->GetSize(), 1);
  // The newest file is entry 0. It is kept as a whole, normalized path, so it still leads to the
  // package when the program later starts in another folder.
  EXPECT_EQ((*app.pGetRecentFiles())[0].str(), sample.lexically_normal().string());
  // Asked again by its whole path, the open package is found, not opened twice.
  EXPECT_EQ(app.OpenDocumentFile(CString(sample.string())), pDoc);
  EXPECT_EQ(app.GetDocuments().size(), 1u);
  app.ExitInstance();
}

TEST_F(StartTest, AnOlderSaveVersionIsKeptOnlyWhenTheUserSaysSo) {
  const std::string ini = m_folder / "ZuzUdezuv.ini";
  // The order matters: No comes last and leaves 0 in the INI, which the start after the loop needs
  // in order to ask nothing.
  for (const int nAnswer : {IDYES, IDNO}) {
    SCOPED_TRACE(nAnswer);
    bWriteIniInt("SaveVersion", "SaveInVersion", 3, ini.c_str());
    bWriteIniInt("General", "ShowQuickRef", 0, ini.c_str());
    CRScriptedMessages messages;
    // The question is put during InitInstance, so its answer has to be queued before that call.
    messages.vQueueAnswer(nAnswer);
    const char* argv[] = {"tegvald", TEGVALD_SAMPLE};
    CVogApp app;
    ASSERT_TRUE(app.InitInstance(2, argv));
    ASSERT_EQ(messages.Records().size(), 1u);
    EXPECT_EQ(messages.Records()[0].nStringId, 65127u);
    // Yes keeps version 3. No writes 0, which stands for the current version, and both keys of the
    // project opened by the same start must follow.
    const int nKept = nAnswer == IDYES ? 3 : 0;
    EXPECT_EQ(nGetIniInt("SaveVersion", "SaveInVersion", -1, ini.c_str()), nKept);
    // The project already open saves as the answer says.
    ASSERT_EQ(app.GetDocuments().size(), 1u);
    EXPECT_EQ(app.GetDocuments().front()->m_pData->m_nSaveVersionKey, nKept);
    EXPECT_EQ(app.GetDocuments().front()->m_pData->m_nSaveVersionKey2, nKept);
    app.ExitInstance();
  }
  // Saving in the current version asks nothing.
  CRScriptedMessages messages;
  const char* argv[] = {"tegvald"};
  CVogApp app;
  ASSERT_TRUE(app.InitInstance(1, argv));
  EXPECT_TRUE(messages.Records().empty());
  app.ExitInstance();
}

TEST_F(StartTest, TheFlagRReopensThePackagesOpenAtTheLastExit) {
  const std::string ini = m_folder / "ZuzUdezuv.ini";
  bWriteIniInt("General", "ShowQuickRef", 0, ini.c_str());
  {
    const char* argv[] = {"tegvald", TEGVALD_SAMPLE};
    CVogApp app;
    ASSERT_TRUE(app.InitInstance(2, argv));
    // The first run closes its frame as a user would and then exits, so that the open package is
    // remembered for the next start.
    app.pGetMainFrame()->close();
    app.ExitInstance();
  }
  const char* argv[] = {"tegvald", "-r"};
  CVogApp app;
  ASSERT_TRUE(app.InitInstance(2, argv));
  ASSERT_EQ(app.GetDocuments().size(), 1u) << "the package open at the last exit opens again";
  // The document is looked up by its normalized path, which shows that the reopened package is the
  // sample and not merely some document.
  EXPECT_NE(app.pFindOpenDocument(CString(fs::path(TEGVALD_SAMPLE).lexically_normal().string())), nullptr);
  app.ExitInstance();
}

TEST_F(StartTest, OpenAsksForAViewerPackageInTheProjectsFolder) {
  bWriteIniInt("General", "ShowQuickRef", 0, (m_folder / "ZuzUdezuv.ini").c_str());
  const char* argv[] = {"tegvald"};
  CVogApp app;
  ASSERT_TRUE(app.InitInstance(1, argv));
  // Entry 2 of the folder settings is the projects folder. It is written in the stored form of a
  // path, and the check below turns it back to make sure that the setting took.
  vSetSettingString(SETTING_FOLDERS, 2, sStoredPath(CString(m_folder.Path().string())));
  CString sProjects;
  vGetSettingString(SETTING_FOLDERS, 2, sProjects);
  ASSERT_NE(sNativePath(sProjects).Find(CString(m_folder.Path().string())), -1);
  int nRuns = 0;
  bool bChoose = false;
  // The driver answers in place of the dialog and holds references to the local variables of this
  // test, so the previous one must be put back before they go out of scope.
  FileDialogDriver previous = SetFileDialogDriver([&](CFileDialogEx& dialog) {
    ++nRuns;
    EXPECT_EQ(dialog.nGetKind(), kPlacesProject);
    EXPECT_TRUE(dialog.bIsOpenDialog());
    EXPECT_NE(dialog.sGetFilter().Find("*.vgv"), -1);
    EXPECT_EQ(dialog.m_sInitialDir.str(), sProjects.str()) << "the projects folder";
    // The first run cancels and must open nothing. The second returns the sample in stored form,
    // as a real choice would be, and must open one document.
    if (!bChoose) return IDCANCEL;
    CStringArray paths;
    paths.Add(sStoredPath(CString(TEGVALD_SAMPLE)));
    dialog.vSetResult(paths, sStoredPath(CString(fs::path(TEGVALD_SAMPLE).parent_path().string())));
    return IDOK;
  });
  app.pGetMainFrame()->vOnCommand(ID_FILE_OPEN);
  EXPECT_TRUE(app.GetDocuments().empty()) << "cancelled";
  bChoose = true;
  app.pGetMainFrame()->vOnCommand(ID_FILE_OPEN);
  EXPECT_EQ(nRuns, 2);
  EXPECT_EQ(app.GetDocuments().size(), 1u);
  SetFileDialogDriver(std::move(previous));
  app.ExitInstance();
}

TEST_F(StartTest, AMissingCatalogueStopsTheProgram) {
  // The shell sets the variable for this one command, so the test's own environment is unchanged.
  // The redirection adds the error stream to the pipe, as popen reads just the standard output.
  const std::string command = "TEGVALD_CATALOGUE=" + (m_folder / "none.lang") + " " TEGVALD_PROGRAM " 2>&1";
  FILE* pPipe = popen(command.c_str(), "r");
  ASSERT_NE(pPipe, nullptr);
  std::string output;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pPipe)) output += buffer;
  // pclose waits for the program to end and gives its status. Any value but 0 means that it did
  // not end normally with success.
  const int nStatus = pclose(pPipe);
  EXPECT_NE(nStatus, 0);
  EXPECT_NE(output.find("Unable to find ZuzUdezuv_SA.dll."), std::string::npos) << output;
}

}  // namespace

namespace {

using BarsTest = apptest::ShellTest;

TEST_F(BarsTest, ResettingTheBarsForgetsEverySavedLayout) {
  // Many sections before the layouts: the list of names is longer than any small buffer.
  for (int i = 0; i < 150; ++i)
    bWriteIniString(CString::Formatted("Places_of_some_long_name_%03d", i), "Count", "0", Program().c_str());
  // Three sections hold saved layouts and one does not. "Other" shows that the reset picks
  // sections by name and does not empty the whole file. The 150 names above take 28 characters
  // each, over 4000 in all.
  for (const char* pszSection : {"BarStatus", "BarStatus-Bar0", "BarStatus-Summary", "Other"})
    bWriteIniString(pszSection, "State", "x", Program().c_str());
  CVogApp app;
  CMainFrame frame(&app);
  frame.OnResetBars();
  for (const char* pszSection : {"BarStatus", "BarStatus-Bar0", "BarStatus-Summary"})
    EXPECT_EQ(sGetIniString(pszSection, "State", "gone", Program().c_str()).str(), "gone") << pszSection;
  EXPECT_EQ(sGetIniString("Other", "State", "gone", Program().c_str()).str(), "x");
}

// The printing settings of the program: the 3-D print quality kept within 0
// to 100 when read, the fat lines, the printer's orientation and paper (-1
// keeps the paper), and the print switch that test flag 47 turns.
TEST_F(StartTest, PrintSettingsOfTheProgram) {
  CVogApp app;
  const char* argv[] = {"tegvald", TEGVALD_SAMPLE};
  ASSERT_TRUE(app.InitInstance(2, argv));
  struct QualityCase {
    int nWritten;
    int nRead;
  };
  for (const QualityCase& c : {QualityCase{40, 40}, QualityCase{150, 100}, QualityCase{-5, 0}}) {
    // The value is written unchanged and brought into the range when it is read: 150 reads as 100
    // and -5 as 0. Code that reads the INI entry directly must do its own limiting.
    CVogApp::vSetOpenGLQuality(c.nWritten);
    EXPECT_EQ(CVogApp::nGetOpenGLQuality(), c.nRead) << c.nWritten;
  }
  EXPECT_EQ(nGetIniInt("Printer", "OpenGLQuality", 0, sGetProgramIni().c_str()), -5) << "written as given";
  EXPECT_TRUE(CVogApp::bGetOpenGLFatLines()) << "on by default";
  CVogApp::vSetOpenGLFatLines(0);
  EXPECT_FALSE(CVogApp::bGetOpenGLFatLines());
  // The printer settings are shared by the whole process, so a copy is kept and put back after the
  // checks. Otherwise later tests would find a landscape printer.
  const CGAppPrinter saved = AppPrinter();
  CVogApp::vSetPrinterOrientation(kPrintPortrait, 9);
  // The paper is -1 here, so the 9 from the call before must remain while the orientation changes.
  CVogApp::vSetPrinterOrientation(kPrintLandscape, -1);
  EXPECT_EQ(AppPrinter().m_nOrientation, kPrintLandscape);
  EXPECT_EQ(AppPrinter().m_nPaper, 9);
  AppPrinter() = saved;
  // The switch is 2 while flag 47 is 0 and becomes 1 once the flag is set. It is read through the
  // running program's main frame.
  EXPECT_EQ(CVogApp::nGetPrintSwitch(), 2);
  app.pGetMainFrame()->m_TestFlags.vSet(47, 1);
  EXPECT_EQ(CVogApp::nGetPrintSwitch(), 1);
  app.pGetMainFrame()->m_TestFlags.vSet(47, 0);
  app.ExitInstance();
}

}  // namespace
