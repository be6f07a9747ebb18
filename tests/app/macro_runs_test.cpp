// The shell's side of macro runs and regression tests: the test flags and
// their dialog, the "VOGMACRO" hand-over, the main frame's macro queue, the
// command line's macro flag, and the regression-test commands.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "annotation/text.h"
#include "app/clipboard_paste.h"
#include "app/cmdline.h"
#include "app/mainfrm.h"
#include "app/single_instance.h"
#include "app/test_commands.h"
#include "app/test_flag_dlg.h"
#include "app/test_flags.h"
#include "app/vogapp.h"
#include "app_fixture.h"
#include "commands/clipboard.h"
#include "commands/cmd_import_paste.h"
#include "commands/engine.h"
#include "dialogs/new_dlg.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "fuzz/fuzz_clipboard.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/qt/clipboard.h"
#include "platform/qt/dialog.h"
#include "services/macro/macro_handover.h"
#include "services/macro/test_run.h"
#include "util/log.h"
#include "walls/wall.h"
#include "widgets/file_dialog.h"
#include "widgets/parsed_edit.h"
#include "wiring/program/shell_services.h"

namespace {

namespace fs = std::filesystem;

// The lists follow one rule: an entry without a colon sets its flag to 1, and one with a colon
// sets the number behind it. So "5,12:3" gives flag 5 the value 1 and flag 12 the value 3, and
// "43:0" switches off a flag that otherwise reads 1.
TEST(TestFlagsTest, FlagFortyThreeStartsOn) {
  struct Case {
    const char* list;
    int n43, n5, n12;
  } cases[] = {{"", 1, 0, 0}, {"5,12:3", 1, 1, 3}, {"43:0", 0, 0, 0}, {"43:7,5", 7, 1, 0}};
  for (const Case& c : cases) {
    CRTestFlags flags;
    // Set before the parse to show that a list replaces the earlier values: with "43:0" flag 12
    // must read 0 afterwards, not 99.
    flags.vSet(12, 99);
    flags.vParse(c.list);
    EXPECT_EQ(flags.nGet(43), c.n43) << c.list;
    EXPECT_EQ(flags.nGet(5), c.n5) << c.list;
    EXPECT_EQ(flags.nGet(12), c.n12) << c.list;
  }
  // A set that has not parsed a list must have the same default, so the 1 cannot come from vParse
  // alone.
  EXPECT_EQ(CRTestFlags().nGet(43), 1);
}

class TestFlagDialogTest : public apptest::ShellTest {
 protected:
  CRTestFlags m_flags;
  CRLogSettings m_settings;
};

// Runs the same steps twice, ended once by OK and once by Cancel. The flag goes straight into
// m_flags, while the log target and level reach m_settings only through OK.
TEST_F(TestFlagDialogTest, FlagsAreSetAtOnceAndTheTraceOnlyOnOk) {
  m_settings.m_nLogTarget = 1;
  m_settings.m_nLogLevel = 2;
  m_flags.vSet(40, 3);
  for (const int nEnd : {IDOK, IDCANCEL}) {
    CRScriptedDialogs script;
    // The step is queued before DoModal, which then plays it on the open dialog. It has to end the
    // dialog itself, which its last line does with nEnd.
    script.vQueue([this, nEnd](CDialog& d) {
      auto& dialog = static_cast<CRTestFlagDlg&>(d);
      EXPECT_EQ(nGetCurSel(dialog.GetDlgItem(CRTestFlagDlg::kIdTarget)), 1);
      EXPECT_EQ(nGetCurSel(dialog.GetDlgItem(CRTestFlagDlg::kIdLevel)), 2);
      // The trace target starts without a choice, unlike the two log boxes, and that is what makes
      // bOnTraceNow refuse further down.
      EXPECT_EQ(nGetCurSel(dialog.GetDlgItem(CRTestFlagDlg::kIdTraceTarget)), -1);
      // Leaving the flag number shows its value.
      dialog.SetDlgItemText(CRTestFlagDlg::kIdFlag, "40");
      // Called directly in place of the focus leaving the field; this call is what fetches the 3
      // stored for flag 40 into the value box.
      dialog.vOnFlagNumberLeft();
      EXPECT_EQ(dialog.GetDlgItemText(CRTestFlagDlg::kIdValue), "3");
      dialog.SetDlgItemText(CRTestFlagDlg::kIdFlag, "59");
      dialog.SetDlgItemText(CRTestFlagDlg::kIdValue, "4");
      dialog.OnCommand(CRTestFlagDlg::kIdSetFlag);
      EXPECT_EQ(m_flags.nGet(59), 4);  // at once
      // Trace now without a target chosen does nothing.
      EXPECT_FALSE(dialog.bOnTraceNow());
      // Both choices differ from the starting 1 and 2, so a Cancel that wrote them back would show
      // up in the checks after the dialog.
      vSetCurSel(dialog.GetDlgItem(CRTestFlagDlg::kIdTarget), 4);
      vSetCurSel(dialog.GetDlgItem(CRTestFlagDlg::kIdLevel), 0);
      dialog.OnCommand(nEnd);
    });
    // Cleared in each pass; otherwise the 4 left by the OK pass would let the Cancel pass succeed
    // without setting anything.
    m_flags.vSet(59, 0);
    CRTestFlagDlg dialog(m_flags, m_settings, nullptr);
    dialog.DoModal();
    EXPECT_EQ(m_flags.nGet(59), 4) << "flags set stay set whatever ends the dialog";
    if (nEnd == IDOK) {
      EXPECT_EQ(m_settings.m_nLogTarget, 4);
      EXPECT_EQ(m_settings.m_nLogLevel, 0);
    } else {
      EXPECT_EQ(m_settings.m_nLogTarget, 1);
      EXPECT_EQ(m_settings.m_nLogLevel, 2);
    }
    // The OK pass has stored 4 and 0 in the settings both passes share. The Cancel pass expects to
    // find 1 and 2 in the boxes, so they are put back.
    m_settings.m_nLogTarget = 1;
    m_settings.m_nLogLevel = 2;
  }
}

TEST_F(TestFlagDialogTest, TraceNowWritesTheProjectsTraceFile) {
  CVogDoc doc;
  // The project's path decides where the trace goes: house.vgp leads to house.uts in the same
  // folder.
  doc.SetPathName((m_folder / "house.vgp").c_str(), false);
  // A single wall gives the trace a known first line, "Walls: 1".
  doc.pGetWallAr()->Add(new CRWall);
  CRTestFlagDlg dialog(m_flags, m_settings, &doc);
  dialog.m_nTraceNowTarget = 3;  // "Fil"
  dialog.m_nTraceItem = 5;
  CRScriptedDialogs script;
  script.vQueue([](CDialog& d) {
    auto& dialog = static_cast<CRTestFlagDlg&>(d);
    vSetCurSel(dialog.GetDlgItem(CRTestFlagDlg::kIdTraceTarget), 3);
    dialog.SetDlgItemText(CRTestFlagDlg::kIdTraceItem, "5");
    EXPECT_TRUE(dialog.bOnTraceNow());
  });
  dialog.DoModal();
  // rfind with position 0 tests only the beginning of the file, so the rest of the trace may
  // change without breaking this test.
  EXPECT_EQ(CTempFolder::Read(m_folder / "house.uts").rfind("Walls: 1\n", 0), 0u);
}

// ---------------------------------------------------------------- VOGMACRO

TEST(MacroHandOverMessageTest, OnlyOneWellFormedLineIsAMessage) {
  // A message is the word, a blank, one whole number and one closing line break. A missing line
  // break, a missing number, letters in its place or a second line make the bytes no message.
  struct Case {
    QByteArray bytes;
    bool bOk;
    int nWParam;
  } cases[] = {{"VOGMACRO 1\n", true, 1}, {"VOGMACRO 0\n", true, 0},  {"VOGMACRO -3\n", true, -3},
               {"VOGMACRO 1", false, 0},  {"VOGMACRO x\n", false, 0}, {"VOGMACRO 1\n2\n", false, 0},
               {"VOGMACRO\n", false, 0},  {"VOGCMD 500\n", false, 0}};
  for (const Case& c : cases) {
    // 99 is none of the expected numbers, so an accepted line must really have written its value.
    // For a refused line the test makes no demand on n.
    int n = 99;
    EXPECT_EQ(bParseMacroHandOver(c.bytes, n), c.bOk) << c.bytes.constData();
    if (c.bOk) {
      EXPECT_EQ(n, c.nWParam);
    }
  }
  // The sender's builder and the receiver's parser have to agree on the format, so one is fed with
  // the other's output.
  int n = 0;
  EXPECT_TRUE(bParseMacroHandOver(BuildMacroHandOver(1), n));
  EXPECT_EQ(n, 1);
}

// Takes one channel through its states: no handler, handler set and free, then busy with a run
// waiting. The list of received numbers shows what was really handed on at each stage.
TEST(MacroHandOverMessageTest, TheChannelPassesItToTheMacroQueue) {
  std::vector<int> received;
  bool bBusy = false;
  // The channel asks for the busy state through this callback, so changing bBusy is enough to open
  // or close the imagined dialog.
  CRInstanceChannel channel([](const CString&) {}, [&bBusy]() { return bBusy; });
  // A message that comes before there is a handler is refused and not kept: it does not appear in
  // the list once the handler is set.
  EXPECT_FALSE(channel.bReceive("VOGMACRO 1\n")) << "nobody takes macro runs yet";
  channel.vSetMacroHandler([&received](int n) { received.push_back(n); });
  EXPECT_TRUE(channel.bReceive("VOGMACRO 1\n"));
  // The result does not tell whether the handler was called: 0 gives false here, yet it stands in
  // the list {1, 0} checked below.
  EXPECT_FALSE(channel.bReceive("VOGMACRO 0\n"));  // handed on, and does nothing
  EXPECT_FALSE(channel.bReceive("VOGMACRO one\n"));
  bBusy = true;
  // A run during a dialog is kept (its sender has gone) and starts once the dialog is closed.
  EXPECT_TRUE(channel.bReceive("VOGMACRO 1\n"));
  // An attempt while still busy neither starts the run nor loses it, so the same call succeeds
  // once bBusy is false.
  EXPECT_FALSE(channel.bRunWaitingMacro());
  EXPECT_EQ(received, (std::vector<int>{1, 0}));
  bBusy = false;
  EXPECT_TRUE(channel.bRunWaitingMacro());
  EXPECT_FALSE(channel.bHasWaitingMacro());
  EXPECT_FALSE(channel.bRunWaitingMacro());  // once only
  EXPECT_EQ(received, (std::vector<int>{1, 0, 1}));
}

TEST(MacroCommandLineTest, TheMacroFlag) {
  CVogApp app;
  CRCmdLineInfo info(&app);
  // The macro file comes with the flag behind "=", while the plain argument stays the project to
  // open; neither may end up in the other's field.
  const char* argv[] = {"tegvald", "-vogmacro=/m/a.vgt", "/home/x/house.vgv"};
  info.vParse(3, argv);
  EXPECT_EQ(info.m_bVogMacro, 1);
  EXPECT_EQ(info.m_sMacroFile, "/m/a.vgt");
  EXPECT_EQ(info.m_strFileName, "/home/x/house.vgv");
  CRCmdLineInfo bare(&app);
  // The flag is recognised in capitals too, and without "=" it still asks for a macro run but
  // names no file.
  const char* argv2[] = {"tegvald", "-VOGMACRO"};
  bare.vParse(2, argv2);
  EXPECT_EQ(bare.m_bVogMacro, 1);
  EXPECT_TRUE(bare.m_sMacroFile.IsEmpty());
}

// ---------------------------------------------------------------- the main frame's queue

class MacroQueueTest : public apptest::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    vInstallAppServices();
    // The current names are copied and only the INI path is exchanged, so the other names stay as
    // they were.
    CRAppIniNames names = GetAppIniNames();
    names.m_sIniPath = CString((m_folder / "ZuzUdezuv.ini").c_str());
    // This comes before a test starts its program, so that the start and the macro run read their
    // settings from the test's folder.
    vSetAppIniNames(names);
    bWriteIniInt("General", "ShowQuickRef", 0, (m_folder / "ZuzUdezuv.ini").c_str());
    // The hand-over file lies in the folder of numbered setting (0, 7).
    bWriteIniString("Directories", "TextureDir", m_folder.Path().c_str(), (m_folder / "ZuzUdezuv.ini").c_str());
  }
  std::string HandOver() const { return m_folder / "vog_conv.ini"; }
  // Records the message boxes, which lets the tests read a box's text after the run.
  CRScriptedMessages m_messages;
};

TEST_F(MacroQueueTest, AHandOverRunsOnTheActiveProject) {
  const char* argv[] = {"tegvald", TEGVALD_SAMPLE};
  CVogApp app;
  ASSERT_TRUE(app.InitInstance(2, argv));
  CVogDoc* pDoc = app.GetDocuments().front();
  // New walls are appended, so the old count is also the index of the first wall the macro adds.
  const int nWalls = pDoc->pGetWallAr()->GetSize();
  const std::string macro = m_folder.Write("one.vgt", "StartWall 0,0\nEndWall 3000,0\n");
  m_folder.Write("vog_conv.ini", "[General]\nMacroFile=" + macro + "\nAutoPaste=1\nDeleteFile=1\n");
  // The two files disagree on purpose: the hand-over asks for deletion and the input tool's
  // setting forbids it. The macro file still being there shows that the setting wins.
  m_folder.Write("Kbred2.ini", "[Options]\nDelete=0\n");
  // Makes sure that program and test mean the same file; otherwise the hand-over written above
  // would lie where nobody reads it.
  EXPECT_EQ(sNativePath(sGetHandOverFile()).str(), HandOver());
  app.pGetMainFrame()->OnVogMacro(1);
  EXPECT_EQ(pDoc->pGetWallAr()->GetSize(), nWalls + 1);
  // Placed beside the house, not over it.
  EXPECT_GT(pDoc->pGetWallAr()->pGetAt(nWalls)->pntGetEnd(0).x, 12000.0);
  // The step's settings are used once; the file stays (the input tool says so).
  EXPECT_EQ(nGetIniInt("General", "AutoPaste", 0, HandOver().c_str()), 0);
  // The default of 9 makes a missing key fail as well: the run has to leave DeleteFile in the file
  // with the value 0.
  EXPECT_EQ(nGetIniInt("General", "DeleteFile", 9, HandOver().c_str()), 0);
  EXPECT_TRUE(fs::exists(macro));
  // One undo step takes it back.
  pDoc->OnUndo();
  EXPECT_EQ(pDoc->pGetWallAr()->GetSize(), nWalls);
  app.ExitInstance();
}

// A macro handed to a program with no project open builds a new project when
// the user names one, and runs nowhere when the user cancels.
TEST_F(MacroQueueTest, AHandOverWithoutAProjectAsksForANewOne) {
  vSetSettingString(SETTING_FOLDERS, 2, m_folder.Path().c_str());
  // The new project starts from the template the program ships.
  const FileDialogDriver savedDriver = SetFileDialogDriver([](CFileDialogEx& dialog) {
    // Answers the file dialog with the template as the chosen path and the template's own folder,
    // so no window needs to be operated.
    CStringArray paths;
    paths.Add(TEGVALD_TEMPLATE);
    dialog.vSetResult(paths, CString(std::filesystem::path(TEGVALD_TEMPLATE).parent_path().c_str()));
    return IDOK;
  });
  const std::string macro = m_folder.Write("one.vgt", "StartWall 0,0\nEndWall 3000,0\n");
  // Each pass starts its own program without a project: first the user cancels, then names the
  // project "Shed".
  for (const bool bOk : {false, true}) {
    const char* argv[] = {"tegvald"};
    CVogApp app;
    ASSERT_TRUE(app.InitInstance(1, argv));
    ASSERT_TRUE(app.GetDocuments().empty());
    // Written anew in each pass because a run uses up AutoPaste, and a second run from the old
    // file would not place its wall at once.
    m_folder.Write("vog_conv.ini", "[General]\nMacroFile=" + macro + "\nAutoPaste=1\n");
    CRScriptedDialogs script;
    script.vQueue([bOk](CDialog& d) {
      auto* pName = qobject_cast<CParsedEdit*>(d.GetDlgItem(CRNewDlg::kIdProjectName));
      ASSERT_NE(pName, nullptr);
      // The name goes in character by character through the edit's own typing, as a user would
      // enter it.
      if (bOk)
        for (const char c : std::string("Shed")) pName->vTypeChar(static_cast<unsigned char>(c));
      d.OnCommand(bOk ? IDOK : IDCANCEL);
    });
    app.pGetMainFrame()->OnVogMacro(1);
    // Without this check the Cancel pass would also succeed if the macro had simply been ignored.
    EXPECT_TRUE(script.bAllStepsUsed()) << "the new-project dialog was shown";
    // The queue is empty after Cancel too, so the macro does not wait for the next project that is
    // opened.
    EXPECT_EQ(app.pGetMainFrame()->nQueuedMacros(), 0u);
    ASSERT_EQ(app.GetDocuments().size(), bOk ? 1u : 0u);
    if (bOk) EXPECT_EQ(app.GetDocuments().front()->pGetWallAr()->GetSize(), 1);
    app.ExitInstance();
  }
  // The driver stays in force beyond this test's programs, so the previous one is put back for the
  // tests that follow.
  SetFileDialogDriver(savedDriver);
}

// A line that cannot be used is skipped: the rest of the file is built, and
// one message after the run lists the line with its number and why.
TEST_F(MacroQueueTest, ABadLineIsSkippedAndListedAfterTheRun) {
  const char* argv[] = {"tegvald", TEGVALD_SAMPLE};
  CVogApp app;
  ASSERT_TRUE(app.InitInstance(2, argv));
  CVogDoc* pDoc = app.GetDocuments().front();
  const int nWalls = pDoc->pGetWallAr()->GetSize();
  const std::string macro = m_folder.Write("bad.vgt", "StartWall 0,0\nEndWall 3000mm,0\nSET TEXT1 x\nWALL 1\n");
  m_folder.Write("vog_conv.ini", "[General]\nMacroFile=" + macro + "\nAutoPaste=1\n");
  app.pGetMainFrame()->OnVogMacro(1);
  EXPECT_EQ(pDoc->pGetWallAr()->GetSize(), nWalls + 1);
  // The macro counts the project texts from 1 and sGetProjectText from 0, so TEXT1 is index 0.
  EXPECT_EQ(pDoc->sGetProjectText(0), "x");
  ASSERT_FALSE(m_messages.Records().empty());
  const CString& sShown = m_messages.Records().back().sText;
  EXPECT_NE(sShown.Find("line 2: EndWall 3000mm,0\n    read as far as it goes: argument 1 \"3000mm\" read as 3000"), -1)
      << sShown.str();
  EXPECT_NE(sShown.Find("line 4: WALL 1\n    skipped: no keyword \"WALL\" is known"), -1) << sShown.str();
  // A file without such lines shows no message.
  const size_t nShown = m_messages.Records().size();
  // Earlier boxes stay in the record, so the clean run is judged by the count not growing rather
  // than by an empty list.
  m_folder.Write("good.vgt", "LINE 0,0,1000,0\n");
  m_folder.Write("vog_conv.ini", "[General]\nMacroFile=" + (m_folder / "good.vgt") + "\nAutoPaste=1\n");
  app.pGetMainFrame()->OnVogMacro(1);
  EXPECT_EQ(m_messages.Records().size(), nShown);
  app.ExitInstance();
}

// A file that is no text changes nothing and says where.
TEST_F(MacroQueueTest, AFileThatIsNoTextChangesNothingAndSaysWhere) {
  const char* argv[] = {"tegvald", TEGVALD_SAMPLE};
  CVogApp app;
  ASSERT_TRUE(app.InitInstance(2, argv));
  CVogDoc* pDoc = app.GetDocuments().front();
  const int nWalls = pDoc->pGetWallAr()->GetSize();
  const std::string macro = m_folder.Write("bad.vgt", "StartWall 0,0\nEndWall 3000,0\nSET TEXT1 x\nWALL\x01\n");
  m_folder.Write("vog_conv.ini", "[General]\nMacroFile=" + macro + "\nAutoPaste=1\n");
  // The sample may have a text of its own here, so the check is against the old value.
  const CString sText = pDoc->sGetProjectText(0);
  app.pGetMainFrame()->OnVogMacro(1);
  EXPECT_EQ(pDoc->pGetWallAr()->GetSize(), nWalls);
  EXPECT_EQ(pDoc->sGetProjectText(0), sText);
  ASSERT_FALSE(m_messages.Records().empty());
  EXPECT_NE(m_messages.Records().back().sText.Find("line 4: is not a text file (byte 0x01)"), -1);
  app.ExitInstance();
}

TEST_F(MacroQueueTest, TheBatchListAndTheFileList) {
  const char* argv[] = {"tegvald", TEGVALD_SAMPLE};
  CVogApp app;
  ASSERT_TRUE(app.InitInstance(2, argv));
  CVogDoc* pDoc = app.GetDocuments().front();
  // The array pointer may be null, which counts as zero texts.
  const int nTexts = pDoc->pGetTextAr() ? pDoc->pGetTextAr()->GetSize() : 0;
  const std::string a = m_folder.Write("a.vgt", "TEXT 0,0,0,0,0,1,\"a\"\n");
  const std::string b = m_folder.Write("b.vgt", "TEXT 0,0,0,0,0,1,\"b\"\n");
  // The batch list: without AutoPaste the first file's objects wait in the
  // import paste for the user to place them; the next file takes its place.
  m_folder.Write("vog_conv.ini", "[General]\nMacroFile=\n[Batch]\nFiles=2\nFile0=" + a + "\nFile1=" + b + "\n");
  CMainFrame& frame = *app.pGetMainFrame();
  frame.OnVogMacro(1);
  // Two files were listed; the first has been taken off the queue and is in the import paste,
  // which leaves one.
  EXPECT_EQ(frame.nQueuedMacros(), 1u);
  EXPECT_NE(dynamic_cast<CRCmdImportPaste*>(GetCommandEngine().pGetCommand()), nullptr);
  EXPECT_EQ(pDoc->pGetTextAr()->GetSize(), nTexts);
  // Starting the next file drops the waiting paste of the first without placing it, so the number
  // of texts still has not changed.
  frame.vRunNextMacro();
  EXPECT_EQ(frame.nQueuedMacros(), 0u);
  EXPECT_EQ(pDoc->pGetTextAr()->GetSize(), nTexts);
  // A file list runs each file in sorted order, every one placed at once.
  frame.OnMacroFileList((b + "|" + a).c_str());
  ASSERT_EQ(pDoc->pGetTextAr()->GetSize(), nTexts + 2);
  // The list named b before a, so finding "a" first shows the sorting. The bar separates the file
  // names.
  EXPECT_EQ(pDoc->pGetTextAr()->pGetText(nTexts)->m_sText, "a");
  EXPECT_EQ(pDoc->pGetTextAr()->pGetText(nTexts + 1)->m_sText, "b");
  app.ExitInstance();
}

TEST_F(MacroQueueTest, AHandOverFileOthersMayWriteIsNotUsed) {
  const char* argv[] = {"tegvald", TEGVALD_SAMPLE};
  CVogApp app;
  ASSERT_TRUE(app.InitInstance(2, argv));
  CVogDoc* pDoc = app.GetDocuments().front();
  const int nWalls = pDoc->pGetWallAr()->GetSize();
  const std::string macro = m_folder.Write("one.vgt", "StartWall 0,0\nEndWall 3000,0\n");
  m_folder.Write("vog_conv.ini", "[General]\nMacroFile=" + macro + "\nAutoPaste=1\n");
  // The right is added to those the file has, so the program can still read it. The hand-over
  // would otherwise add a wall, so the unchanged count is due to this one right.
  fs::permissions(HandOver(), fs::perms::others_write, fs::perm_options::add);
  app.pGetMainFrame()->OnVogMacro(1);
  EXPECT_EQ(pDoc->pGetWallAr()->GetSize(), nWalls);
  app.ExitInstance();
}

// A second start hands its macro run over only through the hand-over file;
// when that cannot be written it says so and ends with a fault, and the
// running program is not asked to run anything.
TEST_F(MacroQueueTest, ASecondStartAnnouncesOnlyAMacroItCouldHandOver) {
  std::vector<int> received;
  // Plays the program already running, within the same process; what it is asked to run ends up in
  // the list.
  CRInstanceChannel first([](const CString&) {}, []() { return false; });
  first.vSetMacroHandler([&received](int n) { received.push_back(n); });
  ASSERT_TRUE(first.bListen());
  const std::string macro = m_folder.Write("one.vgt", "StartWall 0,0\nEndWall 3000,0\n");
  const std::string flag = "-vogmacro=" + macro;
  const char* argv[] = {"tegvald", flag.c_str()};
  // The announcement arrives only while an event loop runs. The 300 ms also give a message time to
  // come in the case where none is expected.
  const auto pump = []() {
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
  };
  const std::string ini = m_folder / "ZuzUdezuv.ini";
  struct Case {
    std::string sFolder;
    bool bHandedOver;
    std::vector<int> received;
  };
  // A hand-over file that cannot be written (here a folder of its name) is not
  // announced; a folder that does not exist gives way to the INI folder.
  const std::string blocked = m_folder / "blocked";
  // A folder with the hand-over file's name cannot be opened for writing, whatever rights the test
  // runs with.
  std::filesystem::create_directories(std::filesystem::path(blocked) / "vog_conv.ini");
  for (const Case& c :
       {Case{blocked, false, {}}, Case{m_folder / "missing", true, {1}}, Case{m_folder.Path(), true, {1}}}) {
    // The handler appends to one list for all three cases, so each case has to start with it
    // empty.
    received.clear();
    bWriteIniString("Directories", "TextureDir", c.sFolder.c_str(), ini.c_str());
    CVogApp app;
    // InitInstance returns false whether or not the hand-over worked, since a second start does
    // not go on either way. The two members below tell the outcomes apart and are opposites of
    // each other.
    EXPECT_FALSE(app.InitInstance(2, argv)) << c.sFolder;
    EXPECT_EQ(app.m_bHandedOver, c.bHandedOver) << c.sFolder;
    EXPECT_EQ(app.m_bStartFailed, !c.bHandedOver) << c.sFolder;
    pump();
    EXPECT_EQ(received, c.received) << c.sFolder;
    app.ExitInstance();
  }
  // The missing folder gives way to the INI's folder, which is the test folder of the last case,
  // so both successful cases wrote this same file.
  EXPECT_EQ(sGetIniString("General", "MacroFile", "", HandOver().c_str()).str(), macro);
}

// ---------------------------------------------------------------- regression commands

class RegressionCommandTest : public apptest::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    vInstallAppServices();
    CRAppIniNames names = GetAppIniNames();
    names.m_sIniPath = CString((m_folder / "ZuzUdezuv.ini").c_str());
    vSetAppIniNames(names);
    bWriteIniInt("General", "ShowQuickRef", 0, (m_folder / "ZuzUdezuv.ini").c_str());
    // The cases lie in a folder of their own, apart from the INI and the result files. Script
    // names such as sub/run.test are looked up from here.
    bWriteIniString("Test", "Path", (m_cases.Path().string() + "/").c_str(), (m_folder / "ZuzUdezuv.ini").c_str());
  }
  // The preset names are static and outlive the program object; left in place, they would give the
  // next test a script or a result file it did not ask for.
  void TearDown() override {
    CRTestRun::s_sPresetScript.Empty();
    CRTestRun::s_sPresetOutput.Empty();
    ProgramTest::TearDown();
  }
  CTempFolder m_cases;
  CRScriptedMessages m_messages;
};

TEST_F(RegressionCommandTest, AScriptOfTheCommandLineWritesItsResultAndEndsTheProgram) {
  m_cases.Write("good.vgt", "LINE 0,0,1,0\n");
  m_cases.Write("good.org", "LineType 0, 1\nLine 0.00,0.00,1.00,0.00\n");
  // "good." with its final dot stands for the pair good.vgt and good.org, the macro and its
  // expected output. The script lies in sub, yet the pair is found in the test folder itself.
  m_cases.Write("sub/run.test", "[Instructions]\nCommand=macrofile\n[Files]\nFile1=good.\n");
  const std::string output = m_folder / "result.xml";
  const std::string arg = "-output=" + output;
  // A script named relative to the test folder.
  const char* argv[] = {"tegvald", "-test=sub/run.test", arg.c_str()};
  CVogApp app;
  ASSERT_TRUE(app.InitInstance(3, argv));
  app.pGetMainFrame()->vOnCommand(ID_RUN_REGRESSION_TEST);
  const std::string xml = CTempFolder::Read(output);
  EXPECT_NE(xml.find("<ProjectsTested>1</ProjectsTested>"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("FailedTest"), std::string::npos) << xml;
  EXPECT_EQ(app.m_nExitStatus, 0);
  EXPECT_EQ(app.m_bNoRecentFiles, 0);
  app.ExitInstance();
}

TEST_F(RegressionCommandTest, AFolderOfMacrosWithADifferenceFails) {
  m_cases.Write("macros/good.vgt", "LINE 0,0,1,0\n");
  m_cases.Write("macros/good.org", "LineType 0, 1\nLine 0.00,0.00,1.00,0.00\n");
  // This macro draws its line to 2 while its expected file says 1.00. The other pair matches, so
  // one difference among the cases is enough for status 1.
  m_cases.Write("macros/drift.vgt", "LINE 0,0,2,0\n");
  m_cases.Write("macros/drift.org", "LineType 0, 1\nLine 0.00,0.00,1.00,0.00\n");
  const std::string output = m_folder / "result.xml";
  // Here the flag names a folder instead of a script; its macros are the cases, and its name
  // "macros" begins the failure line in the result.
  const std::string test = "-test=" + (m_cases / "macros");
  const std::string arg = "-output=" + output;
  const char* argv[] = {"tegvald", test.c_str(), arg.c_str()};
  CVogApp app;
  ASSERT_TRUE(app.InitInstance(3, argv));
  app.pGetMainFrame()->vOnCommand(ID_RUN_REGRESSION_TEST);
  const std::string xml = CTempFolder::Read(output);
  EXPECT_NE(xml.find("<FailedTest>macros: Error in " + (m_cases / "macros/drift.vgt") + "</FailedTest>"),
            std::string::npos)
      << xml;
  EXPECT_EQ(app.m_nExitStatus, 1);
  app.ExitInstance();
}

TEST_F(RegressionCommandTest, AResultFileThatCannotBeWrittenEndsTheRunWithStatus1) {
  m_cases.Write("good.vgt", "LINE 0,0,1,0\n");
  m_cases.Write("good.org", "LineType 0, 1\nLine 0.00,0.00,1.00,0.00\n");
  m_cases.Write("run.test", "[Instructions]\nCommand=macrofile\n[Files]\nFile1=good.\n");
  // Every case passes, but the result file's folder does not exist.
  const std::string output = m_folder / "no/such/folder/result.xml";
  const std::string arg = "-output=" + output;
  const char* argv[] = {"tegvald", "-test=run.test", arg.c_str()};
  CVogApp app;
  ASSERT_TRUE(app.InitInstance(3, argv));
  // Drops what the start has posted, so that the exit command found below must come from the test
  // run.
  GetCommandEngine().vClearPosted();
  // Only the command's own output is captured, without that of the start.
  testing::internal::CaptureStderr();
  app.pGetMainFrame()->vOnCommand(ID_RUN_REGRESSION_TEST);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("the result file " + output + " cannot be written (No such file or directory)"), std::string::npos)
      << err;
  EXPECT_FALSE(std::filesystem::exists(output));
  EXPECT_EQ(app.m_nExitStatus, 1);
  // The run ends the program as one that wrote its file would.
  const std::deque<UINT>& posted = GetCommandEngine().Posted();
  EXPECT_NE(std::find(posted.begin(), posted.end(), static_cast<UINT>(ID_APP_EXIT)), posted.end());
  // The fault goes to standard error and not into a message box, which would hold up a run that
  // nobody watches.
  EXPECT_TRUE(m_messages.Records().empty());
  app.ExitInstance();
}

TEST_F(RegressionCommandTest, WithoutAResultFileTheSummaryIsShown) {
  m_cases.Write("empty.test", "[Instructions]\n");
  // Sets the script directly, without the command-line flag, and gives no result file, so the
  // outcome has to go into a message box.
  CRTestRun::s_sPresetScript = "empty.test";
  const char* argv[] = {"tegvald"};
  CVogApp app;
  ASSERT_TRUE(app.InitInstance(1, argv));
  // Forgets the boxes of the start, since exactly one is expected from the run.
  m_messages.vClear();
  app.pGetMainFrame()->vOnCommand(ID_RUN_REGRESSION_TEST);
  ASSERT_EQ(m_messages.Records().size(), 1u);
  EXPECT_EQ(m_messages.Records()[0].sText, "No errors found");
  // 0xF0 masks out the icon part of the type, so the box's buttons do not matter to the
  // comparison.
  EXPECT_EQ(m_messages.Records()[0].nType & 0xF0u, static_cast<UINT>(MB_ICONINFORMATION));
  // A single test the program cannot run yet says so.
  m_messages.vClear();
  app.pGetMainFrame()->vOnCommand(ID_TEST_PLY);  // no project: nothing
  EXPECT_TRUE(m_messages.Records().empty());
  app.ExitInstance();
}

TEST_F(RegressionCommandTest, ABatchOverAFolderWithoutProjectsKeepsRunning) {
  // "-t:" starts a batch over a folder, here one without any project. That is no failed start, and
  // the running flag stays 0.
  const std::string arg = "-t:" + m_cases.Path().string();
  const char* argv[] = {"tegvald", arg.c_str()};
  CVogApp app;
  ASSERT_TRUE(app.InitInstance(2, argv));
  EXPECT_FALSE(app.m_bStartFailed);
  EXPECT_EQ(app.pGetMainFrame()->m_TestFlags.nGet(kTestFlagRunning), 0);  // no run began
  app.ExitInstance();
}

// Macro text another program put on the clipboard: its stamp, its reference
// point and which of it and the copy buffer a paste takes.
TEST(ClipboardPasteTest, TheFuzzCorpusKeepsTheReadersPromises) {
  const std::filesystem::path corpus = std::filesystem::path(TEGVALD_SOURCE_DIR) / "tests/fuzz/corpus/clipboard";
  int nFiles = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    // Names the corpus file in a failure, which the loop would otherwise leave open.
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(fuzz_clipboard::CheckClipboardText(text), "");
    ++nFiles;
  }
  // A corpus folder without files would pass the loop unchecked, so at least one file must have
  // been read.
  EXPECT_GT(nFiles, 0);
}

TEST(ClipboardPasteTest, TheStampAndTheReferenceAreReadAsWritten) {
  // A stamp needs the semicolon, all six numbers and a possible date: the row without ";", the one
  // ending at the minutes, the month 13 and the hour "1x" are refused.
  struct Case {
    const char* text;
    bool bStamped;
  };
  const Case cases[] = {
      {"; Timestamp 2026-12-15 16:05:09\r\nStartWall 0,0\r\n", true},
      // Blanks and line ends first, the tag in capitals, other separators.
      {" \r\n\t; TIMESTAMP 2026/12/15T16.05.09\r\n", true},
      {"Timestamp 2026-12-15 16:05:09", false},
      {"; Timestamp 2026-12-15 16:05", false},
      {"; Timestamp 2026-13-15 16:05:09", false},
      {"; Timestamp 2026-12-15 1x:05:09", false},
      {"", false},
  };
  for (const Case& c : cases) {
    int64_t t = 0;
    EXPECT_EQ(bParsePasteStamp(c.text, t), c.bStamped) << c.text;
  }
  int64_t a = 0, b = 0;
  ASSERT_TRUE(bParsePasteStamp("; Timestamp 2026-12-15 16:05:09", a));
  ASSERT_TRUE(bParsePasteStamp("; Timestamp 2026-12-15 16:05:10", b));
  // Only the difference is compared, so the time zone plays no part; stamps of 09 and 10 seconds
  // lie 1 apart.
  EXPECT_EQ(b - a, 1);

  // A text without a reference line must leave the caller's string as it was.
  CString sRef = "kept";
  EXPECT_FALSE(bGetCopyRef("; Timestamp 2026-12-15 16:05:09\r\n", sRef));
  EXPECT_EQ(sRef, CString("kept"));
  // The reference is found although the stamp above it is unreadable, so the two are read
  // independently.
  EXPECT_TRUE(bGetCopyRef("; Timestamp x\r\n; CopyRef 1000,2000\r\nStartWall 0,0\r\n", sRef));
  EXPECT_EQ(sRef, CString("1000,2000"));
  EXPECT_TRUE(bGetCopyRef("; CopyRef 1000,2000", sRef));
  EXPECT_EQ(sRef, CString("")) << "no line end after it";

  // The clipboard wins when it is not older; the buffer when it is.
  EXPECT_EQ(eChoosePasteSource(true, 100, true, 100), EPasteSource::clipboard);
  EXPECT_EQ(eChoosePasteSource(true, 99, true, 100), EPasteSource::buffer);
  // With one source missing its time does not matter: even a clipboard stamp of 1 is taken.
  EXPECT_EQ(eChoosePasteSource(true, 1, false, 0), EPasteSource::clipboard);
  EXPECT_EQ(eChoosePasteSource(false, 0, true, 1), EPasteSource::buffer);
  EXPECT_EQ(eChoosePasteSource(false, 0, false, 0), EPasteSource::none);
}

TEST_F(MacroQueueTest, PasteRunsStampedClipboardTextThroughTheHandOverAndLeavesNoFile) {
  const char* argv[] = {"tegvald", TEGVALD_SAMPLE};
  CVogApp app;
  ASSERT_TRUE(app.InitInstance(2, argv));
  CMainFrame* pFrame = app.pGetMainFrame();
  CVogDoc* pDoc = app.GetDocuments().front();
  const int nWalls = pDoc->pGetWallAr()->GetSize();
  // The hand-over names no macro file, because the paste supplies its own; AutoPaste makes the
  // wall be placed at once.
  m_folder.Write("vog_conv.ini", "[General]\nAutoPaste=1\n");
  GetPasteBuffer().vStampTime();
  // Copied a minute ahead of the buffer, so the clipboard is the newer one.
  std::time_t tLater = std::time(nullptr) + 60;
  // The format gives 19 characters, as in "2026-12-15 16:05:09", and the closing zero, which fits.
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&tLater));
  const CString sText = CString("; Timestamp ") + stamp + "\r\n; CopyRef 0,0\r\nStartWall 0,0\r\nEndWall 3000,0\r\n";
  ASSERT_TRUE(bSetClipboardText(sText, kClipboardPlainText));
  EXPECT_TRUE(pFrame->bCanPasteClipboard());
  pFrame->vOnCommand(ID_EDIT_PASTE);
  EXPECT_EQ(pDoc->pGetWallAr()->GetSize(), nWalls + 1);
  // The default "none" comes back only when the key is gone, so a reference point left behind
  // cannot move a later run.
  EXPECT_EQ(sGetIniString("General", "ReferencePoint", "none", HandOver().c_str()), CString("none"))
      << "the reference point was used by its run";
  // The paste hands its text over in a file whose name begins with VgiPaste; none may remain in
  // the folder after the run.
  for (const auto& entry : fs::directory_iterator(m_folder.Path()))
    EXPECT_EQ(entry.path().filename().string().rfind("VgiPaste", 0), std::string::npos) << entry.path();

  // Text without the stamp is no paste of ours.
  ASSERT_TRUE(bSetClipboardText("StartWall 0,0\r\nEndWall 3000,0\r\n", kClipboardPlainText));
  // The buffer was stamped earlier, yet neither call falls back on it: with an unstamped clipboard
  // both say no, and the wall count stays where the first paste left it.
  EXPECT_FALSE(pFrame->bCanPasteClipboard());
  EXPECT_FALSE(pFrame->bPasteFromClipboard());
  EXPECT_EQ(pDoc->pGetWallAr()->GetSize(), nWalls + 1);
  app.ExitInstance();
}

}  // namespace
