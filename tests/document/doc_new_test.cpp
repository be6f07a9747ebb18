// A new project through a scripted new-project dialog: the project file, its
// template, its names and lock; cancelling; names that would leave the
// projects folder; the remembered projects folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "doc_fixture.h"
#include "document/doc_new.h"
#include "document/doc_shell.h"
#include "document/numbered_settings.h"
#include "document/project_folders.h"
#include "document/version_table.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "platform/ini.h"
#include "support/temp_folder.h"
#include "util/host.h"

namespace doc_new_test {

namespace fs = std::filesystem;

// What the scripted dialog answers, and what it was given.
struct Script {
  // False plays a cancel: the dialog then returns before it changes the caller's choice, so the
  // answer below is ignored.
  bool bOk = true;
  CRNewProjectChoice answer;
  // Kept apart because the answer overwrites the same field of the choice the document passed in.
  CString sGivenFolder;
  int nRuns = 0;
};
// One script is shared by the dialog and the test bodies. It is static and outlives a test, so
// SetUp has to put it back to its defaults.
Script& TheScript() {
  static Script s;
  return s;
}

// The new-project dialog answers as the script says.
class CScriptedDialogs : public CRNoDocDialogs {
 public:
  bool bNewProjectDialog(CRNewProjectChoice& choice) override {
    Script& s = TheScript();
    ++s.nRuns;
    // Taken before the cancel check and before the choice is overwritten, so even a cancelled run
    // records what the document offered.
    s.sGivenFolder = choice.sProjectFolder;
    if (!s.bOk) return false;
    choice = s.answer;
    return true;
  }
};

class NewProjectTest : public documenttest::DocTest {
 protected:
  // The projects folder must be in the settings before a test calls OnNewDocument, because that is
  // the folder the dialog is offered.
  void SetUp() override {
    DocTest::SetUp();
    fs::create_directories(m_folder.Path() / "projects");
    // Folder settings are read back ending in a backslash.
    vSetSettingString(SETTING_FOLDERS, 2, (m_folder / "projects\\").c_str());
    TheScript() = Script();
  }
  std::string Projects() const { return (m_folder.Path() / "projects").string() + "/"; }
  // The dialog's answer for a project of that name in a folder it created.
  void vAnswer(const std::string& name, const std::string& folder, const std::string& sTemplate = "") {
    fs::create_directories(m_folder.Path() / "projects" / folder);
    // bMakeDefaultFolder is not touched here, so a test that needs it sets it itself.
    CRNewProjectChoice& a = TheScript().answer;
    a.sProjectName = name.c_str();
    a.sProjectFolder = (Projects() + folder).c_str();
    a.sBaseFolder = Projects().c_str();
    a.sTemplatePath = sTemplate.c_str();
  }
  // Writes a template from a scratch document and returns its path. The stem of the file,
  // standard, is the template name that a project made from it is expected to carry.
  std::string Template(const char* pszText6) {
    CVogDoc source;
    source.vSetProjectText(6, pszText6);
    const std::string path = m_folder / "standard.vgt";
    source.vTemplateFile(path.c_str(), true);
    return path;
  }
  std::string Ini() const { return m_folder / "program.ini"; }

  // Members are built in this order and destroyed in reverse: the folder must exist before m_ini
  // uses it, and m_dialogs must outlive the scope that registers its address.
  CTempFolder m_folder;
  const documenttest::IniNamesScope m_ini{m_folder, true};
  CScriptedDialogs m_dialogs;
  TRServiceScope<CRDocDialogServices> m_dialogScope{&m_dialogs};
};

TEST_F(NewProjectTest, OkMakesTheProjectFileFromTheTemplateNamedAndLocked) {
  const std::string sTemplate = Template("Order <job> (<job#>)");
  vAnswer("Hall 2041", "hall 2041", sTemplate);
  CVogDoc doc;
  ASSERT_TRUE(doc.OnNewDocument()) << doc.GetLoadResult().sReason;

  EXPECT_EQ(TheScript().sGivenFolder, CString((m_folder / "projects\\").c_str()))
      << "the dialog starts in the projects folder";
  // The folder comes from the answer's folder and the file name from the project name. The two
  // differ in case, so swapping them would show where file names are case sensitive.
  const fs::path file = m_folder.Path() / "projects" / "hall 2041" / "Hall 2041.vgp";
  EXPECT_TRUE(fs::is_regular_file(file));
  EXPECT_EQ(fs::path(doc.GetPathName().str()), file);
  // Text 4 receives the project name itself. Text 6 comes from the template with its tags filled
  // in: the job tag gives "Hall 2041" and the number tag its trailing digits, "2041".
  EXPECT_EQ(doc.sGetProjectText(4), "Hall 2041");
  EXPECT_EQ(doc.sGetProjectText(6), "Order Hall 2041 (2041)");
  EXPECT_EQ(doc.m_pData->m_sTemplateName, "standard");
  EXPECT_EQ(doc.m_nVerLoaded, kCurrentFileVersion);
  EXPECT_EQ(doc.nGetCommonShort(kCommonShortDesignStatusCurrent), 1);
  // The full path of the template used is remembered as folder setting 5, next to the projects
  // folder in setting 2.
  CString sLastTemplate;
  vGetSettingString(SETTING_FOLDERS, 5, sLastTemplate);
  EXPECT_EQ(sLastTemplate, CString(sTemplate.c_str()));
  EXPECT_TRUE(doc.bHoldsLock());
  EXPECT_TRUE(fs::exists(sGetLockPath(doc.GetPathName()).str()));
  doc.OnCloseDocument();
}

TEST_F(NewProjectTest, WithoutATemplateTheJobTagsOfAnEmptyTextStayEmpty) {
  vAnswer("Shed", "shed");
  CVogDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_EQ(doc.sGetProjectText(4), "Shed");
  EXPECT_TRUE(doc.m_pData->m_sTemplateName.IsEmpty());
  doc.OnCloseDocument();
}

TEST_F(NewProjectTest, CancelMakesNothing) {
  TheScript().bOk = false;
  CVogDoc doc;
  EXPECT_FALSE(doc.OnNewDocument());
  // One run shows that the dialog was really asked, and the status keeps a cancel apart from a
  // project that failed.
  EXPECT_EQ(TheScript().nRuns, 1);
  EXPECT_EQ(doc.GetLoadResult().eStatus, ELoadStatus::cancelled);
  EXPECT_TRUE(doc.GetPathName().IsEmpty());
  EXPECT_TRUE(fs::is_empty(m_folder.Path() / "projects"));
}

TEST_F(NewProjectTest, WithoutTheDialogThereIsNoNewProject) {
  // Takes away the dialog that the fixture registered, so OnNewDocument has nothing to ask and
  // must return false.
  TRService<CRDocDialogServices>::Set(nullptr);
  CVogDoc doc;
  EXPECT_FALSE(doc.OnNewDocument());
}

TEST_F(NewProjectTest, ANameThatLeavesItsFolderIsRefusedAndNothingIsWritten) {
  for (const char* pszName : {"../escaped", "..", "", "a/b"}) {
    SCOPED_TRACE(pszName);
    vAnswer("x", "job");
    // vAnswer first builds a valid answer with its folder; only the name is then spoiled, so the
    // refusal can come from nothing else.
    TheScript().answer.sProjectName = pszName;
    CVogDoc doc;
    EXPECT_FALSE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetLoadResult().eStatus, ELoadStatus::damaged);
    // Seen from projects/job, the name "../escaped" would land in projects/escaped.vgp, where the
    // check that the job folder is empty would not notice it.
    EXPECT_FALSE(fs::exists(m_folder.Path() / "projects" / "escaped.vgp"));
    EXPECT_TRUE(fs::is_empty(m_folder.Path() / "projects" / "job"));
  }
}

TEST_F(NewProjectTest, ATemplateThatCannotBeReadLeavesAnExistingProjectAlone) {
  // The template is never written, while Barn.vgp below is exactly the file this answer would
  // create. Writing the project before reading the template would destroy it.
  vAnswer("Barn", "barn", (m_folder / "missing.vgt"));
  const std::string existing = m_folder.Write("projects/barn/Barn.vgp", "work of a week");
  CVogDoc doc;
  EXPECT_FALSE(doc.OnNewDocument());
  EXPECT_FALSE(doc.GetLoadResult().bOk());
  EXPECT_EQ(CTempFolder::Read(existing), "work of a week");
  EXPECT_FALSE(doc.bHoldsLock());
}

TEST_F(NewProjectTest, TheBaseFolderBecomesTheDefaultOrTheSetupOneComesBack) {
  const std::string other = (m_folder.Path() / "elsewhere").string() + "\\";
  // A base folder other than the setup's becomes the projects folder.
  vAnswer("One", "one");
  TheScript().answer.sBaseFolder = other.c_str();
  TheScript().answer.bMakeDefaultFolder = true;
  {
    CVogDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.OnCloseDocument();
  }
  CString sProjects;
  vGetSettingString(SETTING_FOLDERS, 2, sProjects);
  EXPECT_EQ(sProjects, CString(other.c_str()));

  // The setup's own folder (compared without case and trailing backslash) drops the program's key.
  bWriteIniString("Directories", "Project", "C:\\Vog\\Projects", (m_folder / "setup.ini").c_str());
  // Gives the program its own key, so that its absence at the end can only come from the second
  // project.
  bWriteIniString("Directories", "Project", "c:\\somewhere", Ini().c_str());
  vAnswer("Two", "two");
  TheScript().answer.sBaseFolder = "c:\\vog\\projects\\";
  TheScript().answer.bMakeDefaultFolder = true;
  {
    CVogDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.OnCloseDocument();
  }
  // The default "(none)" comes back only when the key is gone; an empty value left in its place
  // would fail here.
  EXPECT_EQ(sGetIniString("Directories", "Project", "(none)", Ini().c_str()), "(none)");
}

// Each text is judged twice, because a folder may have several parts joined by backslashes while a
// project name must be a single part.
TEST(NewProjectNames, FolderAndProjectNamesThatWouldLeaveTheProjectsFolderAreRefused) {
  struct Case {
    const char* pszText;
    ENameFault eFolder;
    ENameFault eProject;
  };
  const std::string tooLong(261, 'a');
  // Several faults can meet in one text, and the expected values fix which is reported. For a
  // project name a separator wins over dots and colons, so "a\..\..\etc" gives separator. For a
  // folder a leading slash means absolute, but one further in, as in "a/b", is a bad character.
  const Case cases[] = {
      {"job 12", ENameFault::ok, ENameFault::ok},
      {"2024\\job 12", ENameFault::ok, ENameFault::separator},
      {"  ", ENameFault::empty, ENameFault::empty},
      {"", ENameFault::empty, ENameFault::empty},
      {"..", ENameFault::dotPart, ENameFault::dotPart},
      {"a\\..\\..\\etc", ENameFault::dotPart, ENameFault::separator},
      {"a\\.", ENameFault::dotPart, ENameFault::separator},
      {"\\etc", ENameFault::absolute, ENameFault::separator},
      {"/etc", ENameFault::absolute, ENameFault::separator},
      {"c:\\windows", ENameFault::absolute, ENameFault::separator},
      {"c:job", ENameFault::absolute, ENameFault::badCharacter},
      {"a/b", ENameFault::badCharacter, ENameFault::separator},
      {"what?", ENameFault::badCharacter, ENameFault::badCharacter},
      {"tab\there", ENameFault::badCharacter, ENameFault::badCharacter},
      {tooLong.c_str(), ENameFault::tooLong, ENameFault::tooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszText);
    EXPECT_EQ(eCheckFolderName(c.pszText), c.eFolder);
    EXPECT_EQ(eCheckProjectName(c.pszText), c.eProject);
  }
}

TEST(NewProjectNames, JobTagsTakeTheNameAndItsTrailingDigits) {
  struct Case {
    const char* pszName;
    const char* pszText;
    const char* pszExpected;
  };
  // Only digits at the very end count: "12 Main 7" gives 7, not 12, and two number tags in a row
  // give "77". A name without trailing digits leaves the tag's place empty.
  const Case cases[] = {
      {"Hall 2041", "<job>/<job#>", "Hall 2041/2041"},
      {"Hall", "<job>/<job#>", "Hall/"},
      {"12 Main 7", "<job#><job#>", "77"},
      {"A1", "no tags", "no tags"},
  };
  for (const Case& c : cases) EXPECT_EQ(sReplaceJobTags(c.pszText, c.pszName), c.pszExpected) << c.pszName;
  EXPECT_TRUE(bSameFolderPath("C:\\Vog\\", "c:\\vog"));
  EXPECT_FALSE(bSameFolderPath("c:\\vog\\a", "c:\\vog"));
}

}  // namespace doc_new_test
