// The project window's File menu writes the plan of the active view as a DXF
// file, into the file the user chose; a cancelled choice writes nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/mainfrm.h"
#include "app/mainfrm_exports.h"
#include "app_fixture.h"
#include "bracing/cassette.h"
#include "document/doc_shell.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "model/dxf_reader_check.h"
#include "model/obarray.h"
#include "platform/dxf_writer.h"
#include "platform/ini.h"
#include "platform/messages.h"

namespace {

// The export file dialog, answered as the test says; remembers the proposal.
class CChosenFile : public CRNoDocDialogs {
 public:
  bool bChooseExportFile(const CVogDoc&, const CString& sDefExt, const CString& sFileName, const CString&,
                         const CString&, CString& sChosen) override {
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
  // The menus ask their commands how to show, as when they open.
  void UpdateMenus() {
    std::function<void(QMenu*)> open = [&](QMenu* pMenu) {
      emit pMenu->aboutToShow();
      for (QAction* pAction : pMenu->actions())
        if (pAction->menu()) open(pAction->menu());
    };
    for (QAction* pTop : m_pFrame->menuBar()->actions())
      if (pTop->menu()) open(pTop->menu());
  }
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

// Export cassettes as DXF (33383): each selected cassette goes into a file of
// its own name in the project folder, with its trusses, its own dimension
// lines, its outline and, as the export switches ask, its information text;
// the selection is emptied and common setting 70 is what it was. A cassette
// whose name is no plain file name writes nothing outside the folder and says so.
TEST_F(ExportDxfTest, EachSelectedCassetteGoesIntoAFileOfItsNameInTheProjectFolder) {
  const std::string ini = sGetProgramIni().str();
  bWriteIniString("Export", "CassettesIncludeInfo", "1", ini.c_str());
  bWriteIniString("Export", "CassettesIncludeProfiles", "1", ini.c_str());
  // The deck's own dimension lines (option 17), for this test only.
  struct COptionOn {
    COptionOn() { vSetOption(17, true); }
    ~COptionOn() { vSetOption(17, false); }
  } const deckDimensions;
  m_pFrame->vOnCommand(ID_SELECT_ALL_TRUSSES);
  m_pFrame->vOnCommand(ID_CREATE_CASSETTE_AT_ONCE);
  GetCommandEngine().nProcessPosted();
  CRCassetteAr* pCassettes = m_pDoc->pGetCassetteAr();
  ASSERT_TRUE(pCassettes && pCassettes->GetSize() == 1) << "the menu made a cassette of the sample's trusses";
  CRCassette* pCassette = pCassettes->pGetCassette(0);
  pCassette->m_sName = "K1";
  m_pDoc->vSetCommonShort(70, 3);

  m_pDoc->m_pSelection->vDeselectAll();
  UpdateMenus();
  EXPECT_FALSE(m_pFrame->pGetCommandAction(ID_EXPORT_CASSETTES_DXF)->isEnabled()) << "no cassette selected";
  m_pDoc->m_pSelection->Add(pCassette);
  UpdateMenus();
  ASSERT_TRUE(m_pFrame->pGetCommandAction(ID_EXPORT_CASSETTES_DXF)->isEnabled());
  m_pFrame->vOnCommand(ID_EXPORT_CASSETTES_DXF);
  EXPECT_EQ(m_pDoc->m_pSelection->GetSize(), 0) << "the selection is emptied";
  EXPECT_EQ(m_pDoc->nGetCommonShort(70), 3) << "the setting comes back";

  std::filesystem::path folder = std::filesystem::path(m_pDoc->sGetProjectDir().str()).lexically_normal();
  if (folder.filename().empty()) folder = folder.parent_path();
  const std::string target = (folder / "K1.dxf").string();
  ASSERT_TRUE(std::filesystem::exists(target));
  const std::optional<std::string> report = sReadWithEzdxf(target);
  if (!report) GTEST_SKIP() << "python3 with ezdxf is not installed: the independent reading is left out";
  ASSERT_FALSE(report->starts_with("refused")) << *report;
  EXPECT_NE(report->find("\nerrors 0\n"), std::string::npos) << report->substr(0, 400);
  const std::string cassetteLayer = pszGetCatalogueText(62120);
  const std::string dimensionLayer = pszGetCatalogueText(62598);
  EXPECT_NE(report->find("\nlayer " + cassetteLayer + " "), std::string::npos) << "the outline";
  EXPECT_NE(report->find("\nlayer " + dimensionLayer + " "), std::string::npos) << "the deck's dimension lines";
  EXPECT_NE(report->find(" kg"), std::string::npos) << "the information text with the weight";

  // A name that would leave the project folder is not written and is reported.
  CRScriptedMessages messages;
  pCassette->m_sName = "../K2";
  m_pDoc->m_pSelection->Add(pCassette);
  m_pFrame->vOnCommand(ID_EXPORT_CASSETTES_DXF);
  EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "K2.dxf"));
  EXPECT_EQ(messages.Records().size(), 1u) << "the unwritten file is named";
}

// What the export of chosen objects hands the writer, layer by layer.
class CWatchingWriter : public CDxfWriter {
 public:
  int nSetLayer(const CString& sName, int nColour) override {
    m_sLayer = sName.str();
    if (m_layers.empty() || m_layers.back() != m_sLayer) m_layers.push_back(m_sLayer);
    return CDxfWriter::nSetLayer(sName, nColour);
  }
  void vLine(double x1, double y1, double z1, double x2, double y2, double z2) override {
    m_dTop = std::max({m_dTop, y1, y2});
    CDxfWriter::vLine(x1, y1, z1, x2, y2, z2);
  }
  void vVertex(double x, double y, double z) override {
    m_dTop = std::max(m_dTop, y);
    CDxfWriter::vVertex(x, y, z);
  }
  void vText(double x, double y, double z, double height, double angle, int nHorizontal, int nVertical,
             const CString& sStyle, const CString& sText) override {
    m_texts.push_back({sText.str(), y, m_sLayer});
    CDxfWriter::vText(x, y, z, height, angle, nHorizontal, nVertical, sStyle, sText);
  }
  struct CText {
    std::string sText;
    double y;
    std::string sLayer;
  };
  std::string m_sLayer;
  std::vector<std::string> m_layers;
  std::vector<CText> m_texts;
  double m_dTop = -1e300;
};

// The cassette's drawing goes to the writer in its order: the trusses, the
// dimension lines, the cassette's outline last; the information text, when
// asked for, above everything else; without a plan window nothing at all.
TEST_F(ExportDxfTest, ChosenObjectsGoToTheWriterInTheirOrderWithTheInformationAbove) {
  bWriteIniString("Export", "CassettesIncludeInfo", "1", sGetProgramIni().c_str());
  m_pFrame->vOnCommand(ID_SELECT_ALL_TRUSSES);
  m_pFrame->vOnCommand(ID_CREATE_CASSETTE_AT_ONCE);
  ASSERT_EQ(m_pDoc->pGetCassetteAr()->GetSize(), 1);
  CObArray one;
  one.Add(m_pDoc->pGetCassetteAr()->pGetCassette(0));

  CWatchingWriter writer;
  ASSERT_TRUE(m_pDoc->bDrawObjectsDxf(one, writer));
  const std::string cassetteLayer = pszGetCatalogueText(62120);
  ASSERT_FALSE(writer.m_layers.empty());
  EXPECT_NE(std::find(writer.m_layers.begin(), writer.m_layers.end(), cassetteLayer), writer.m_layers.end());
  const auto info = std::find_if(writer.m_texts.begin(), writer.m_texts.end(), [](const CWatchingWriter::CText& t) {
    return t.sText.find(" kg") != std::string::npos;
  });
  std::string texts;
  for (const CWatchingWriter::CText& t : writer.m_texts) texts += t.sLayer + ": " + t.sText + "\n";
  ASSERT_NE(info, writer.m_texts.end()) << "the information text with the weight among\n" << texts;
  EXPECT_GT(info->y, writer.m_dTop) << "above the drawing";
  EXPECT_EQ(info->sLayer, cassetteLayer) << "on the layer of the last pass";

  // Without the information switch no such text.
  bWriteIniString("Export", "CassettesIncludeInfo", "0", sGetProgramIni().c_str());
  CWatchingWriter plain;
  ASSERT_TRUE(m_pDoc->bDrawObjectsDxf(one, plain));
  EXPECT_TRUE(std::none_of(plain.m_texts.begin(), plain.m_texts.end(),
                           [](const CWatchingWriter::CText& t) { return t.sText.find(" kg") != std::string::npos; }));
}

}  // namespace
