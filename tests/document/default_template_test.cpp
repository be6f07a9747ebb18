// The template that comes with the program: what the build writes reads back
// through the template reader with its settings, and File > New finds it on a
// first start without the user browsing for it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "doc_fixture.h"
#include "document/doc_new.h"
#include "document/doc_shell.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "model/grid.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "sample.h"
#include "support/temp_folder.h"
#include "util/host.h"
#include "walls/wall_type.h"

namespace {

namespace fs = std::filesystem;

// The settings a new project takes from the default template.
void vExpectTemplateSettings(CVogDoc& doc) {
  CRWallTypeAr* pTypes = doc.pGetWallTypeAr();
  ASSERT_EQ(pTypes->GetSize(), 2);
  auto* pCurrent = dynamic_cast<CRWallType*>(doc.m_pWallType);
  ASSERT_NE(pCurrent, nullptr) << "the template names the current wall type";
  EXPECT_EQ(pCurrent->sGetName(), "Outer wall 300");
  CRLayoutGrid* pGrid = doc.pGetLayoutGrid();
  EXPECT_TRUE(pGrid->bIsOn());
  double dx = 0.0;
  double dy = 0.0;
  pGrid->vGetSpacing(dx, dy);
  EXPECT_DOUBLE_EQ(dx, 1000.0);
  EXPECT_DOUBLE_EQ(dy, 1000.0);
}

void vReadTemplate(CVogDoc& doc, const std::string& path) { doc.vTemplateFile(path.c_str(), false); }

class DefaultTemplateTest : public documenttest::DocTest {
 protected:
  CTempFolder m_folder;
  const documenttest::IniNamesScope m_ini{m_folder, true};
};

TEST_F(DefaultTemplateTest, WrittenTemplateReadsBackWithItsSettingsAndKeepsThemWhenSavedAgain) {
  const std::string path = m_folder / "standard.vgt";
  ASSERT_EQ(nWriteTemplate(path.c_str()), EXIT_SUCCESS);

  CVogDoc doc;
  vReadTemplate(doc, path);
  ASSERT_TRUE(doc.GetLoadResult().bOk()) << doc.GetLoadResult().sReason;
  vExpectTemplateSettings(doc);

  // The reader settles values the writer leaves open (code-file defaults);
  // once settled, a template saved from a read one reads back as it was.
  const std::string once = m_folder / "once.vgt";
  const std::string twice = m_folder / "twice.vgt";
  doc.vTemplateFile(once.c_str(), true);
  CVogDoc again;
  vReadTemplate(again, once);
  ASSERT_TRUE(again.GetLoadResult().bOk()) << again.GetLoadResult().sReason;
  vExpectTemplateSettings(again);
  again.vTemplateFile(twice.c_str(), true);
  EXPECT_EQ(CTempFolder::Read(twice), CTempFolder::Read(once));
}

TEST_F(DefaultTemplateTest, AFolderThatCannotBeWrittenFailsTheGenerator) {
  const std::string path = (m_folder.Path() / "missing" / "standard.vgt").string();
  EXPECT_EQ(nWriteTemplate(path.c_str()), EXIT_FAILURE);
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(DefaultTemplateTest, AnExistingTemplateFolderAndTheLastTemplateUsedWin) {
  fs::create_directories(m_folder.Path() / "own");
  const CString sOwn = sStoredPath((m_folder / "own").c_str()) + "\\";
  vSetSettingString(SETTING_FOLDERS, 4, sOwn);
  EXPECT_EQ(sGetTemplateFolder(), sOwn);
  EXPECT_TRUE(sGetProposedTemplate(sOwn).IsEmpty()) << "a folder without the shipped template proposes nothing";

  vSetSettingString(SETTING_FOLDERS, 5, sOwn + "roof.vgt");
  EXPECT_EQ(sGetProposedTemplate(sOwn), "roof.vgt");
  // The last template of another folder is not proposed here.
  vSetSettingString(SETTING_FOLDERS, 5, sStoredPath((m_folder / "elsewhere.vgt").c_str()));
  EXPECT_TRUE(sGetProposedTemplate(sOwn).IsEmpty());
}

TEST_F(DefaultTemplateTest, WithoutShippedTemplatesTheWorkstationFolderStays) {
  EXPECT_TRUE(sGetShippedDataFolder("no such data").IsEmpty());
  // A template folder setting that names no folder is kept when nothing is shipped either.
  const CString sMissing = sStoredPath((m_folder / "gone").c_str()) + "\\";
  vSetSettingString(SETTING_FOLDERS, 4, sMissing);
  if (sGetShippedDataFolder("templates").IsEmpty()) EXPECT_EQ(sGetTemplateFolder(), sMissing);
  EXPECT_TRUE(sGetProposedTemplate(sMissing).IsEmpty());
}

#ifdef TEGVALD_SHIPPED_TEMPLATES

bool bScriptedDialog(CRNewProjectChoice& choice);
CRNewProjectChoice& TheAnswer() {
  static CRNewProjectChoice s_answer;
  return s_answer;
}
bool bScriptedDialog(CRNewProjectChoice& choice) {
  choice = TheAnswer();
  return true;
}

// The new-project dialog confirms the test's answer.
class CScriptedDialogs : public CRNoDocDialogs {
 public:
  bool bNewProjectDialog(CRNewProjectChoice& choice) override { return bScriptedDialog(choice); }
};

TEST_F(DefaultTemplateTest, TheShippedTemplateReadsBackWithItsSettings) {
  const CString sShipped = sGetShippedDataFolder("templates");
  ASSERT_FALSE(sShipped.IsEmpty()) << "the build writes data/templates beside bin/";
  CVogDoc doc;
  vReadTemplate(doc, (sShipped + kShippedTemplateName).str());
  ASSERT_TRUE(doc.GetLoadResult().bOk()) << doc.GetLoadResult().sReason;
  vExpectTemplateSettings(doc);
}

TEST_F(DefaultTemplateTest, AFirstStartFindsTheShippedTemplateAndNewProjectsTakeItsSettings) {
  // This workstation's template folder does not exist: the shipped one is used.
  vSetSettingString(SETTING_FOLDERS, 4, sStoredPath((m_folder / "no such folder").c_str()) + "\\");
  const CString sFolder = sGetTemplateFolder();
  EXPECT_EQ(sNativePath(sFolder), sGetShippedDataFolder("templates"));
  EXPECT_EQ(sGetProposedTemplate(sFolder), kShippedTemplateName) << "a first start proposes the shipped template";

  // The new-project dialog takes the proposal as it is.
  fs::create_directories(m_folder.Path() / "projects" / "job");
  CRNewProjectChoice& answer = TheAnswer();
  answer = CRNewProjectChoice();
  answer.sProjectName = "Job 1";
  answer.sProjectFolder = sStoredPath((m_folder.Path() / "projects" / "job").c_str());
  answer.sBaseFolder = sStoredPath((m_folder / "projects").c_str()) + "\\";
  answer.sTemplatePath = sFolder + sGetProposedTemplate(sFolder);
  CScriptedDialogs dialogs;
  const TRServiceScope<CRDocDialogServices> scope(&dialogs);

  CVogDoc doc;
  ASSERT_TRUE(doc.OnNewDocument()) << doc.GetLoadResult().sReason;
  vExpectTemplateSettings(doc);
  EXPECT_EQ(doc.m_pData->m_sTemplateName, "standard");
  EXPECT_TRUE(fs::is_regular_file(m_folder.Path() / "projects" / "job" / "Job 1.vgp"));
  // The next new project proposes the template used last.
  EXPECT_EQ(sGetProposedTemplate(sFolder), kShippedTemplateName);
  CString sLast;
  vGetSettingString(SETTING_FOLDERS, 5, sLast);
  EXPECT_EQ(sLast, answer.sTemplatePath);
  doc.OnCloseDocument();
}

#endif

}  // namespace
