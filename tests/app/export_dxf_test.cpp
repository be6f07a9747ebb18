// The project window's File menu writes the plan of the active view as a DXF
// file, into the file the user chose; a cancelled choice writes nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <filesystem>
#include <string>

#include "app/mainfrm.h"
#include "app_fixture.h"
#include "document/doc_shell.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"

namespace {

// The export file dialog, answered as the test says; remembers the proposal.
class CChosenFile : public CRNoDocDialogs {
 public:
  bool bChooseExportFile(const CString& sDefExt, const CString& sFileName, const CString&, const CString&,
                         CString& sChosen) override {
    m_sProposed = sFileName;
    m_sExtension = sDefExt;
    sChosen = m_sAnswer;
    return !m_sAnswer.IsEmpty();
  }
  CString m_sAnswer;
  CString m_sProposed;
  CString m_sExtension;
};

class ExportDxfTest : public apptest::SampleProgramTest {
 protected:
  CTempFolder m_out;
};

TEST_F(ExportDxfTest, TheChosenFileGetsThePlanAndACancelWritesNothing) {
  QAction* pAction = m_pFrame->pGetCommandAction(ID_EXPORT_DXF);
  ASSERT_NE(pAction, nullptr) << "the project window's menu offers the export";
  EXPECT_TRUE(pAction->isEnabled());

  CChosenFile dialogs;
  const TRServiceScope<CRDocDialogServices> scope(&dialogs);
  const std::string target = m_out / "plan.dxf";
  struct Case {
    const char* pszName;
    CString sAnswer;
    bool bWritten;
  };
  for (const Case& c : {Case{"cancelled", CString(), false}, Case{"chosen", CString(target.c_str()), true}}) {
    SCOPED_TRACE(c.pszName);
    dialogs.m_sAnswer = c.sAnswer;
    m_pFrame->vOnCommand(ID_EXPORT_DXF);
    EXPECT_EQ(dialogs.m_sProposed, "house.dxf") << "the project's name with the extension";
    ASSERT_EQ(std::filesystem::exists(target), c.bWritten);
  }
  const std::string text = CTempFolder::Read(target);
  EXPECT_NE(text.find("ENTITIES"), std::string::npos);
  EXPECT_NE(text.find("LINE"), std::string::npos) << "the walls and trusses of the sample are drawn";
  EXPECT_NE(text.rfind("EOF"), std::string::npos) << "a whole file";
}

}  // namespace
