// The project window's File menu writes the plan of the active view as a DXF
// file, into the file the user chose; a cancelled choice writes nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/mainfrm.h"
#include "app_fixture.h"
#include "document/doc_shell.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "model/dxf_reader_check.h"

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

// The sample's plan opens in an independent reader, whose audit finds nothing
// wrong, and holds what the plan shows: the layers of its passes with lines,
// polylines, arcs or circles, and texts.
TEST_F(ExportDxfTest, ThePlanOfTheSampleReadsBackInAnIndependentReader) {
  const std::string target = m_out / "sample.dxf";
  m_pDoc->vExportDxf(CString(target.c_str()));
  ASSERT_TRUE(std::filesystem::exists(target));
  const std::optional<std::string> report = sReadWithEzdxf(target);
  if (!report) GTEST_SKIP() << "python3 with ezdxf is not installed: the independent reading is left out";
  ASSERT_FALSE(report->starts_with("refused")) << *report;
  EXPECT_NE(report->find("\nerrors 0\n"), std::string::npos) << report->substr(0, 400);
  const auto count = [&](const std::string& kind) {
    size_t n = 0;
    for (size_t at = report->find("\n" + kind + " "); at != std::string::npos;
         at = report->find("\n" + kind + " ", at + 1))
      ++n;
    return n;
  };
  EXPECT_GT(count("LINE") + count("POLYLINE"), 10u) << "walls and trusses";
  EXPECT_GT(count("TEXT"), 0u) << "the texts of the plan";
  EXPECT_GT(count("layer"), 2u) << "the passes' layers besides layer 0";
  // Every entity lies on a layer the table declares.
  std::set<std::string> layers;
  std::istringstream lines(*report);
  std::string line;
  std::vector<std::string> entityLayers;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string kind, name;
    words >> kind >> name;
    if (kind == "layer") layers.insert(name);
    if (kind == "LINE" || kind == "POLYLINE" || kind == "ARC" || kind == "CIRCLE" || kind == "TEXT")
      entityLayers.push_back(name);
  }
  for (const std::string& name : entityLayers) EXPECT_TRUE(layers.count(name)) << name;
}

}  // namespace
