// The main frame's commands that hand files to the system's separate
// programs (the DXF converter, the converters of other formats, the input
// tool) and the follow-up of a new project.
#include <gtest/gtest.h>

#include <QApplication>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/childfrm.h"
#include "app/exception_report.h"
#include "app/mainfrm.h"
#include "app/project_commands.h"
#include "app/test_commands.h"
#include "app/vogapp.h"
#include "app_fixture.h"
#include "commands/engine.h"
#include "document/vogdoc.h"
#include "model/display_items.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/qt/dialog.h"
#include "services/macro/macro_handover.h"
#include "util/host.h"
#include "views/vogview.h"
#include "walls/wall.h"
#include "widgets/file_dialog.h"
#include "widgets/import_pickers.h"
#include "widgets/small_dlgs.h"

namespace programs_test {

namespace fs = std::filesystem;

// The project's floor-mode switch among the common 16-bit settings.
constexpr int kFloorModeSetting = 245;

class ProgramsTest : public apptest::SampleProgramTest {
 protected:
  void SetUp() override {
    SampleProgramTest::SetUp();
    if (HasFatalFailure()) return;
    // The program INI and the hand-over file beside it in the test's folder.
    CRAppIniNames names = GetAppIniNames();
    names.m_sIniPath = CString(ProgramIni().c_str());
    vSetAppIniNames(names);
    bWriteIniString("Directories", "TextureDir", m_folder.Path().c_str(), ProgramIni().c_str());
    m_sHandOver = sNativePath(sGetHandOverFile()).str();
    ASSERT_EQ(fs::path(m_sHandOver).parent_path(), m_folder.Path());
    fs::create_directories(m_bin.Path());
  }
  void TearDown() override {
    SetFileDialogDriver(nullptr);
    SampleProgramTest::TearDown();
  }
  // A stand-in program that writes its arguments, one a line, into a file.
  // It names mv by its full path: some tests narrow PATH to the stand-ins.
  std::string StandIn(const std::string& sName) {
    const fs::path script = m_bin.Path() / sName;
    const fs::path out = m_bin.Path() / (sName + ".args");
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" << out.string()
                          << ".part\"\n/bin/mv \"" << out.string() << ".part\" \"" << out.string() << "\"\n";
    fs::permissions(script, fs::perms::owner_all);
    return script.string();
  }
  // The arguments the stand-in got, once it wrote them (waited for up to five seconds).
  std::vector<std::string> ArgsOf(const std::string& sName) {
    const fs::path out = m_bin.Path() / (sName + ".args");
    for (int i = 0; i < 250 && !fs::exists(out); ++i) QThread::msleep(20);
    std::vector<std::string> args;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) args.push_back(line);
    return args;
  }
  // The file dialog answers with these paths, or cancels without any.
  void Choose(std::vector<std::string> paths) {
    SetFileDialogDriver([paths](CFileDialogEx& dialog) {
      if (paths.empty()) return IDCANCEL;
      CStringArray chosen;
      // The dialog answers in the stored form, as peers read it.
      for (const std::string& p : paths) chosen.Add(sStoredPath(CString(p.c_str())));
      dialog.vSetResult(chosen, sStoredPath(CString(fs::path(paths.front()).parent_path().c_str())));
      return IDOK;
    });
  }
  std::string ProgramIni() const { return m_folder / "ZuzUdezuv.ini"; }
  // What the DXF converter is told besides the hand-over file.
  static std::vector<std::string> DxfArgs(const std::string& sHandOver) {
    std::vector<std::string> args = {sHandOver, "/LANG=ENG"};
    if (bIsXbVariant()) args.push_back("/XB");
    return args;
  }
  std::string HandOverValue(const char* pszSection, const char* pszKey) const {
    return sGetIniString(pszSection, pszKey, "", m_sHandOver.c_str()).str();
  }

  CTempFolder m_bin;
  std::string m_sHandOver;
  CRScriptedMessages m_messages;
};

// The chosen drawings go to the converter as the hand-over file's batch
// list; a cancelled choice writes nothing and starts nothing.
TEST_F(ProgramsTest, ConvertingDxfHandsTheDrawingsOverAsABatchList) {
  StandIn("dxf_conv");
  const std::string sPath = m_bin.Path().string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");
  CScopedEnv path("PATH", sPath.c_str());

  Choose({});
  m_pFrame->vOnCommand(ID_CONVERT_DXF);
  EXPECT_EQ(HandOverValue("Batch", "Files"), "");
  EXPECT_FALSE(fs::exists(m_bin.Path() / "dxf_conv.args"));

  const std::vector<std::string> drawings = {"/tmp/a b.dxf", "/tmp/c.dxf", "/tmp/d;e.dxf"};
  Choose(drawings);
  m_pFrame->vOnCommand(ID_CONVERT_DXF);
  EXPECT_EQ(HandOverValue("Batch", "Files"), "3");
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(sNativePath(CString(HandOverValue("Batch", ("File" + std::to_string(i)).c_str()).c_str())).str(),
              drawings[i]);
  EXPECT_EQ(ArgsOf("dxf_conv"), DxfArgs(m_sHandOver)) << "no INI was named on the command line";
  EXPECT_TRUE(m_messages.Records().empty());
}

// A converter that is not there is named to the user.
TEST_F(ProgramsTest, AConverterThatDoesNotStartIsReported) {
  CScopedEnv path("PATH", m_bin.Path().c_str());
  Choose({"/tmp/a.dxf"});
  m_pFrame->vOnCommand(ID_CONVERT_DXF);
  ASSERT_EQ(m_messages.Records().size(), 1u);
  EXPECT_NE(m_messages.Records()[0].sText.Find("dxf_conv"), -1);
}

// The formats the hand-over file lists make the dialog's filter; each
// picked file goes to its format's converter, DXF drawings as a batch list,
// and a file whose format names none runs at once as a macro file.
TEST_F(ProgramsTest, OtherFormatsGoToTheirConvertersOrRunAsMacros) {
  EXPECT_EQ(CMainFrame::sImportFilter().str(), "|") << "no formats listed";
  bWriteIniString("Formats", "Format1", "Drawings|*.dxf", m_sHandOver.c_str());
  bWriteIniString("Formats", "Format2", "Walls|*.abc", m_sHandOver.c_str());
  bWriteIniString("Formats", "Format4", "not read after a gap|*.x", m_sHandOver.c_str());
  EXPECT_EQ(CMainFrame::sImportFilter().str(), "Drawings|*.dxf|Walls|*.abc||");

  bWriteIniString("ABC", "Prog", StandIn("abc_conv").c_str(), m_sHandOver.c_str());
  bWriteIniString("DXF", "Prog", StandIn("dxf_conv").c_str(), m_sHandOver.c_str());
  const std::string sWalls = (m_bin.Path() / "Walls.abc").string();
  Choose({sWalls, "/tmp/ignored.abc"});
  m_pFrame->vOnCommand(ID_IMPORT_FORMATS);
  EXPECT_EQ(ArgsOf("abc_conv"), (std::vector<std::string>{sWalls, "/LANG=ENG"})) << "the first file only";
  EXPECT_EQ(sNativePath(CString(sGetIniString("Import", "PrevPath", "", ProgramIni().c_str()))).str(),
            m_bin.Path().string() + "/");

  Choose({"/tmp/one.dxf", "/tmp/two.dxf"});
  m_pFrame->vOnCommand(ID_IMPORT_FORMATS);
  EXPECT_EQ(ArgsOf("dxf_conv"), DxfArgs(m_sHandOver));
  EXPECT_EQ(HandOverValue("Batch", "Files"), "2");

  // A macro file of our own format: a wall beside the house.
  const int nWalls = m_pDoc->pGetWallAr()->GetSize();
  const fs::path macro = m_bin.Path() / "wall.vgi";
  std::ofstream(macro) << "StartWall 0,0\nEndWall 3000,0\n";
  bWriteIniString("General", "AutoPaste", "1", m_sHandOver.c_str());
  Choose({macro.string()});
  m_pFrame->vOnCommand(ID_IMPORT_FORMATS);
  GetCommandEngine().nProcessPosted();
  EXPECT_EQ(m_pDoc->pGetWallAr()->GetSize(), nWalls + 1);
}

// The input tool needs the design code's short name: without the design
// codes it says so and starts nothing; in floor mode it is greyed.
TEST_F(ProgramsTest, TheInputToolSaysWhatItWaitsFor) {
  StandIn("kbred");
  CScopedEnv path("PATH", m_bin.Path().c_str());
  m_pFrame->vOnCommand(ID_INPUT_TOOL);
  if (!m_messages.Records().empty()) {
    EXPECT_FALSE(fs::exists(m_bin.Path() / "kbred.args"));
  } else {
    const std::vector<std::string> args = ArgsOf("kbred");
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[0], "/c");
  }
  EXPECT_TRUE(m_pFrame->GetCommandState(ID_INPUT_TOOL).bEnabled);
  m_pDoc->vSetCommonShort(kFloorModeSetting, 1);
  EXPECT_FALSE(m_pFrame->GetCommandState(ID_INPUT_TOOL).bEnabled) << "floor mode";
}

// After a new project: archiving on close as the program INI asks; the
// start-up's "noguide" holds for its own new project only.
TEST_F(ProgramsTest, TheNewProjectFollowUpSetsArchivingAndUsesNoGuideOnce) {
  m_pDoc->m_bArchiveOnClose[1] = 0;
  m_pFrame->OnNewProject(1);
  EXPECT_EQ(m_pDoc->m_bArchiveOnClose[1], 0);
  bWriteIniInt("OpenArchive", "AutoArchiveNewProjects", 1, ProgramIni().c_str());
  m_pFrame->OnNewProject(1);
  EXPECT_EQ(m_pDoc->m_bArchiveOnClose[1], 1);

  m_app.m_bNoGuide = 1;
  m_pFrame->OnNewProject(0);
  EXPECT_EQ(m_app.m_bNoGuide, 0) << "used by the start-up's project";
}

// The timing commands show what they measured in the status bar; the
// recalculation timing also in a box. The fault command raises the
// exception the report handles only when the user says Yes.
TEST_F(ProgramsTest, DiagnosticCommandsMeasureAndReport) {
  CRScriptedDialogs dialogs;
  dialogs.vQueue([](CDialog& d) {
    d.SetDlgItemText(CRRedrawDlg::kIdCount, "3");
    d.OnCommand(IDOK);
  });
  m_pFrame->vSetMessageText("before");
  m_pFrame->vOnCommand(ID_TIME_REDRAW);
  EXPECT_TRUE(dialogs.bAllStepsUsed());
  EXPECT_EQ(m_pFrame->sGetMessageText().GetLength(), 9) << m_pFrame->sGetMessageText().c_str() << ": MM:SS:mmm";

  dialogs.vQueue([](CDialog& d) {
    d.SetDlgItemText(CRUpdateDlg::kIdCount, "2");
    d.SetDlgItemText(CRUpdateDlg::kIdKind, "0");
    d.OnCommand(IDOK);
  });
  m_pFrame->vSetMessageText("before");
  m_pFrame->vOnCommand(ID_TIME_RECALC);
  EXPECT_NE(m_pFrame->sGetMessageText(), CString("before"));
  EXPECT_EQ(m_messages.Records().size(), 1u) << "the time in a box too";

  // Ten switches leave the plan's roof surfaces as they were.
  CChildFrame* pChild = m_pFrame->pGetActiveChildFrame();
  ASSERT_NE(pChild, nullptr);
  const bool bShown = pChild->GetView()->m_ShowMode.bIsOn(SHOW_ROOF_SURFACES);
  m_pFrame->vSetMessageText("before");
  m_pFrame->vOnCommand(ID_TIME_TOGGLE);
  EXPECT_NE(m_pFrame->sGetMessageText(), CString("before"));
  EXPECT_EQ(pChild->GetView()->m_ShowMode.bIsOn(SHOW_ROOF_SURFACES), bShown);

  // A project check around the eleven finds nothing and says so.
  m_messages.vClear();
  m_pFrame->vOnCommand(ID_PROJECT_CHECK_LAST);
  ASSERT_EQ(m_messages.Records().size(), 1u);
  EXPECT_EQ(m_messages.Records()[0].sText, CString("No errors found"));

  m_messages.vQueueAnswer(IDNO);
  EXPECT_NO_THROW(m_pFrame->vOnCommand(ID_PROVOKE_FAULT));
  m_messages.vQueueAnswer(IDYES);
  EXPECT_THROW(m_pFrame->vOnCommand(ID_PROVOKE_FAULT), CSeException);
}

}  // namespace programs_test
