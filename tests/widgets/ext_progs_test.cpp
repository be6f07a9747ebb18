/*
 * Checks how a stored external-program command line turns into a program and its arguments, how
 * the list of programs passes through the ini and its edit dialog, and how folder macros expand.
 * The splitting tests compare results with literal text, and one test starts a real process and
 * looks for the file it makes. Dialog tests queue the user's actions first, because DoModal plays
 * them while it runs.
 */
#include "widgets/ext_progs.h"

#include <QLineEdit>
#include <QListWidget>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/ini.h"
#include "source_catalogue.h"
#include "util/host.h"
#include "widgets/import_pickers.h"
#include "widgets_fixture.h"

namespace {

class ExtProgsTest : public WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    vLoadSourceCatalogue();
  }
};

TEST_F(ExtProgsTest, CommandLineSplitsIntoProgramAndParameters) {
  struct Case {
    const char* pszLine;
    const char* pszDoc;
    const char* pszProgram;
    const char* pszParameters;
  };
  // %p becomes the document's folder without a closing backslash and %f its name without
  // extension, so %p\%f.txt for C:\Jobs\house.vgp gives C:\Jobs\house.txt. Capital letters work
  // too. After a quoted program the blank before the parameters stays, while blanks at the end of
  // the line are dropped.
  const Case cases[] = {
      {"C:\\Tools\\view.exe %p\\%f.txt", "C:\\Jobs\\house.vgp", "C:\\Tools\\view.exe", "C:\\Jobs\\house.txt"},
      {"  \"C:\\My Tools\\v.exe\" %P %F  ", "C:\\Jobs\\house.vgp", "C:\\My Tools\\v.exe", " C:\\Jobs house"},
      {"C:\\My Tools\\v.exe", "C:\\Jobs\\house.vgp", "C:\\My", "Tools\\v.exe"},  // unquoted: cut at the blank
      {"notepad", "", "notepad", ""},
      {"edit %f", "C:\\Jobs\\house", "edit", "house"},  // no extension: the name stays whole
  };
  for (const Case& c : cases) {
    CString program, parameters;
    CRExecProg(CString(), c.pszLine).vGetCommand(c.pszDoc, program, parameters);
    EXPECT_EQ(program, c.pszProgram) << c.pszLine;
    EXPECT_EQ(parameters, c.pszParameters) << c.pszLine;
  }
}

TEST_F(ExtProgsTest, PlaceholdersExpandInsideArgumentsAndNeverSplitThem) {
  const CRExecProg prog("Viewer", "\"/opt/my tools/view\" --in \"%p/%f.txt\" -x %f \"\"");
  CString program;
  CStringArray args;
  // A project folder with a blank and a name with quotes and a semicolon.
  ASSERT_TRUE(prog.bGetArguments("/home/a b/my \"job\";rm.vgp", program, args));
  EXPECT_EQ(program, "/opt/my tools/view");
  ASSERT_EQ(args.GetSize(), 5);
  EXPECT_EQ(args[0], "--in");
  // The folder's blank and the name's quotes arrive as plain characters. That holds only if the
  // line is cut into arguments before the placeholders are filled in.
  EXPECT_EQ(args[1], "/home/a b/my \"job\";rm.txt");
  EXPECT_EQ(args[2], "-x");
  EXPECT_EQ(args[3], "my \"job\";rm");
  // An empty pair of quotes still counts as an argument, hence five and not four.
  EXPECT_EQ(args[4], "");
  // A line of blanks names no program, which is reported as failure.
  EXPECT_FALSE(CRExecProg("x", "   ").bGetArguments("/a/b.vgp", program, args));
}

TEST_F(ExtProgsTest, StartsTheProgramWithItsArgumentsAndNoShell) {
  // A shell would treat the quotes and $(x) as syntax, so cp finds this file only if the path
  // reaches it untouched as one argument.
  const std::string doc = m_dir.Write("a b/my 'job' $(x).vgp", "project");
  const CRExecProg copy("Copy", "/bin/cp \"%p/%f.vgp\" \"%p/copy of %f.bak\"");
  ASSERT_TRUE(bStartExtProg(copy, doc.c_str()));
  const std::string target = m_dir / "a b/copy of my 'job' $(x).bak";
  // The copy may appear after bStartExtProg has returned, so poll for it: at most 200 waits of 10
  // ms, about two seconds.
  for (int i = 0; i < 200 && !std::filesystem::exists(target); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(std::filesystem::exists(target));
}

TEST_F(ExtProgsTest, ListRoundTripsThroughTheIni) {
  const CRExecProgAr programs = {{"Viewer", "\"C:\\A B\\v.exe\" %p"}, {"", "calc.exe"}};
  vWriteExtProgs(programs);
  EXPECT_EQ(sIniValue("ExtProgs", "Prog_No"), "2");
  // An entry is stored as name, bar, command line; without a name the value starts with the bar.
  EXPECT_EQ(sIniValue("ExtProgs", "Prog_2"), "|calc.exe");
  CRExecProgAr read;
  vReadExtProgs(read);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].m_sName, "Viewer");
  EXPECT_EQ(read[0].m_sCommandLine, "\"C:\\A B\\v.exe\" %p");
  EXPECT_EQ(read[1].sGetName(), "calc.exe");  // an empty name shows the command line
}

TEST_F(ExtProgsTest, DialogEditsEntriesAndOnlyOkWritesThemBack) {
  CRExecProgAr programs = {{"One", "one.exe"}, {"Two", "two.exe"}};
  CRScriptedDialogs dialogs;
  // The first run edits both entries and cancels. The caller's list must stay as it was, so edits
  // may not reach it before OK.
  dialogs.vQueue([](CDialog& d) {
    EXPECT_EQ(d.GetDlgItemText(CRExecPropDlg::kIdName), "One");
    d.SetDlgItemText(CRExecPropDlg::kIdName, "First");
    static_cast<QListWidget*>(d.GetDlgItem(CRExecPropDlg::kIdList))->setCurrentRow(1);
    EXPECT_EQ(d.GetDlgItemText(CRExecPropDlg::kIdCommandLine), "two.exe");
    d.SetDlgItemText(CRExecPropDlg::kIdCommandLine, "\"C:\\x y\\two.exe\" %p");
    d.OnCommand(IDCANCEL);
  });
  // Moving to row 1 has to keep the name typed for row 0, since nothing else saves it before OK.
  dialogs.vQueue([](CDialog& d) {
    d.SetDlgItemText(CRExecPropDlg::kIdName, "First");
    static_cast<QListWidget*>(d.GetDlgItem(CRExecPropDlg::kIdList))->setCurrentRow(1);
    d.SetDlgItemText(CRExecPropDlg::kIdName, "");
    d.OnCommand(IDOK);
  });
  {
    CRExecPropDlg dlg(programs);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  EXPECT_EQ(programs[0].m_sName, "One");
  EXPECT_EQ(programs[1].m_sCommandLine, "two.exe");
  {
    CRExecPropDlg dlg(programs);
    EXPECT_EQ(dlg.DoModal(), IDOK);
  }
  ASSERT_EQ(programs.size(), 2u);
  EXPECT_EQ(programs[0].m_sName, "First");
  EXPECT_EQ(programs[1].sGetName(), "two.exe");

  // No programs: empty list, OK changes nothing.
  CRExecProgAr none;
  dialogs.vQueueCommand(IDOK);
  CRExecPropDlg empty(none);
  EXPECT_EQ(empty.DoModal(), IDOK);
  EXPECT_TRUE(none.empty());
}

// The project as the helpers see it.
class CRFakeDocServices : public CRDocServices {
 public:
  // This folder and the name below are what %p and %f expand to; the folder has no closing
  // backslash.
  CString sGetProjectDir(CDocument*) override { return "C:\\Jobs\\House"; }
  CString sGetProjectName(CDocument*) override { return "House"; }
  short nGetCommonShort(const CDocument*, int) override { return 0; }
  int nGetDesignCode(const CDocument*) override { return 0; }
  int nGetLoadUnit(CDocument*) override { return 0; }
  CString sGetSiteFile(BOOL) override { return CString(); }
  CString sGetCodeName(int) override { return CString(); }
  void vGetSettingString(int, int, CString& s) override { s.Empty(); }
  void vSetSettingString(int, int, const CString&) override {}
};

TEST_F(ExtProgsTest, FolderMacrosExpandAndEndWithABackslash) {
  CRFakeDocServices services;
  // Set returns the service it replaces. The fake is a local object, so the old one must be put
  // back before the test returns.
  CRDocServices* pOld = TRService<CRDocServices>::Set(&services);
  const std::pair<const char*, const char*> cases[] = {
      {"", "\\"},
      {"%p\\Viewer", "C:\\Jobs\\House\\Viewer\\"},
      {"D:\\Out\\%f\\", "D:\\Out\\House\\"},
      {"%p\\%f_%f", "C:\\Jobs\\House\\House_House\\"},
  };
  for (const auto& [in, out] : cases) {
    CString folder = in;
    vExpandFolderMacros(nullptr, folder);
    EXPECT_EQ(folder, out) << in;
  }
  TRService<CRDocServices>::Set(pOld);
}

}  // namespace
