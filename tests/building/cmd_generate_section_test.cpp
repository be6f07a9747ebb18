// Choosing a roof section's trusses anew: the command starts only on one
// selected section, clicks toggle trusses, Escape first lets the picked
// trusses go and then ends, Return hands them over and empties the
// selection, and an undo finds the section again or ends the command.
#include "building/cmd_generate_section.h"

#include <QAction>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "annotation/roof_section.h"
#include "annotation/section_view.h"
#include "commands/cmd_sel.h"
#include "commands/harness.h"
#include "document/doc_records.h"
#include "document/project_data.h"
#include "document/undo.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/display_items.h"
#include "reload_commands.h"
#include "support/temp_folder.h"
#include "truss/chord.h"
#include "truss/truss.h"
#include "util/format.h"
#include "util/host.h"
#include "widgets/menus.h"
#include "wiring/program/install_building.h"

namespace {

class GenerateSectionTest : public cmdtest::CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    vInstallBuildingCommands();
    m_pOldUndo = pSetAddUndoHook([](CVogDoc* pDoc, UINT nID, int nKind) { pDoc->vAddUndo(nID, nKind); });
    for (int i = 0; i < 3; ++i) m_t[i] = AddTruss(CGPoint(2000.0 * i, 0), CGPoint(2000.0 * i, 6000), "T1");
    m_pSection = new CRRoofSection(CGPoint(-1000, 3000), CGPoint(5000, 3000));
    Doc().vAddToDrawList(m_pSection, 2);
    m_pView->m_ShowMode.vSetValue(SHOW_DRAWING_OBJECTS, 1);  // the plan shows the section line
    Redraw();
  }
  void TearDown() override {
    pSetAddUndoHook(m_pOldUndo);
    CommandHarness::TearDown();
  }
  CRCmdGenerateSection* Command() const { return dynamic_cast<CRCmdGenerateSection*>(Cmd()); }
  void vStart() {
    Sel().vDeselectAll();
    Sel().Add(m_pSection);
    Post(ID_GENERATE_SECTION);
    Run();
  }
  void vClick(const CGPoint& p) {
    Click(p);
    Run();
  }
  CRTruss* m_t[3] = {};
  CRRoofSection* m_pSection = nullptr;
  FnAddUndo m_pOldUndo = nullptr;
};

TEST_F(GenerateSectionTest, ItStartsOnlyOnOneSelectedSection) {
  for (bool bWithTruss : {true, false}) {
    Sel().vDeselectAll();
    Sel().Add(m_t[0]);
    if (bWithTruss) Sel().Add(m_pSection);
    EXPECT_FALSE(Engine().bIsEnabled(ID_GENERATE_SECTION));
    Post(ID_GENERATE_SECTION);
    Run();
    EXPECT_EQ(Command(), nullptr);
  }
  vStart();
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ(Command()->pGetSection(), m_pSection);
  EXPECT_EQ(Sel().GetSize(), 0) << "the section leaves the selection";
}

TEST_F(GenerateSectionTest, ClicksToggleTrussesAndReturnHandsThemOver) {
  vStart();
  vClick(CGPoint(0, 1500));
  vClick(CGPoint(2000, 1500));
  vClick(CGPoint(2000, 1500));  // the second click lets it go
  ASSERT_EQ(Sel().GetSize(), 1);
  EXPECT_EQ(Sel().pGetObject(0), m_t[0]);
  Post(ID_CMD_RETURN);
  Run();
  EXPECT_EQ(Sel().GetSize(), 0);
  ASSERT_NE(Command(), nullptr) << "the command waits for the next choice";
  // Escape with a truss picked lets it go; with nothing picked it ends.
  vClick(CGPoint(4000, 1500));
  Post(ID_CMD_ESCAPE);
  Run();
  EXPECT_EQ(Sel().GetSize(), 0);
  ASSERT_NE(Command(), nullptr);
  Post(ID_CMD_ESCAPE);
  Run();
  EXPECT_EQ(Command(), nullptr);
}

// The section line in the plan is reached like the plan's other objects: the
// idle selection's click toggles it, a right click on it selects it for its
// object menu, and "Generate section" there starts the command on it.
TEST_F(GenerateSectionTest, TheLineInThePlanIsPickedAndItsMenuStartsTheCommand) {
  Engine().bOnCommand(ID_CMD_SELECT);
  ASSERT_NE(dynamic_cast<CRCmdSel*>(Cmd()), nullptr);
  const CGPoint onLine(3000, 3000);  // half way between two trusses
  vClick(onLine);
  ASSERT_EQ(Sel().GetSize(), 1) << "a click on the line takes the section";
  EXPECT_EQ(Sel().GetAt(0), m_pSection);
  vClick(onLine);
  EXPECT_EQ(Sel().GetSize(), 0) << "a second click lets it go";

  std::vector<int> offered;
  const auto old = CGContextMenu::SetChooser([&](CGContextMenu& menu) {
    for (QAction* p : menu.actions()) offered.push_back(nGetActionCommand(p));
    return static_cast<int>(ID_GENERATE_SECTION);
  });
  Press(onLine, Qt::RightButton);
  Release(onLine, Qt::RightButton);
  CGContextMenu::SetChooser(old);
  EXPECT_EQ(Engine().m_nSelClassCode, kClassRoofSection);
  EXPECT_NE(std::find(offered.begin(), offered.end(), static_cast<int>(ID_GENERATE_SECTION)), offered.end())
      << "the section's object menu offers the command";
  Run();
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ(Command()->pGetSection(), m_pSection);
  EXPECT_EQ(Sel().GetSize(), 0) << "the section leaves the selection";

  // Its clicks now pick trusses only: the line under the click is passed over.
  vClick(onLine);
  EXPECT_EQ(Sel().GetSize(), 0);
  vClick(CGPoint(2000, 1500));
  ASSERT_EQ(Sel().GetSize(), 1);
  EXPECT_EQ(Sel().GetAt(0), m_t[1]);
}

// The heights of the lines a DXF drawing puts on a layer.
std::vector<double> LineHeightsOnLayer(const std::string& sFile, const std::string& sLayer) {
  std::ifstream in(sFile);
  std::vector<std::pair<std::string, std::string>> pairs;
  for (std::string code, value; std::getline(in, code) && std::getline(in, value);) {
    const auto trim = [](std::string t) {
      t.erase(0, t.find_first_not_of(" \r"));
      t.erase(t.find_last_not_of(" \r") + 1);
      return t;
    };
    pairs.emplace_back(trim(code), trim(value));
  }
  std::vector<double> heights;
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (pairs[i] != std::make_pair(std::string("0"), std::string("LINE"))) continue;
    std::string sOn;
    std::vector<double> ys;
    for (size_t j = i + 1; j < pairs.size() && pairs[j].first != "0"; ++j) {
      if (pairs[j].first == "8") sOn = pairs[j].second;
      if (pairs[j].first == "20" || pairs[j].first == "21") ys.push_back(std::stod(pairs[j].second));
    }
    if (sOn == sLayer) heights.insert(heights.end(), ys.begin(), ys.end());
  }
  return heights;
}

// Return hands the picked trusses to the section, whose drawing goes to the
// DXF program: every truss the line crosses shows its cut member where it
// stands. The trusses stand 2,750 up; the member, 45 x 195, lies 102.5 to
// 297.5 above their frame, so its cut runs from 2,852.5 to 3,047.5.
TEST_F(GenerateSectionTest, ReturnDrawsTheCutMembersAtTheTrussesHeight) {
  for (CRTruss* t : m_t) {
    t->m_dHeight[0] = 2750;
    t->m_nPlies = 1;
    t->m_dPlyThickness = 45;
    auto c = std::make_unique<CRChord>();
    ASSERT_TRUE(c->bSetLines(1, "45,4,0,102.5,7000,102.5,7000,297.5,0,297.5,0,1,1", "", false, ""));
    t->m_aChords.push_back(std::move(c));
  }
  Redraw();
  // A DXF program that takes the drawing, named by the conversion INI in the
  // folder of a setup INI of the test's own; the drawing stays in TMPDIR.
  CTempFolder dir;
  std::filesystem::create_directory(dir / "tmp");
  const char* pOldTmp = getenv("TMPDIR");
  const std::string sOldTmp = pOldTmp ? pOldTmp : "";
  setenv("TMPDIR", (dir / "tmp").c_str(), 1);
  const CRAppIniNames savedNames = GetAppIniNames();
  CRAppIniNames names = savedNames;
  names.m_sIniPath = CString((dir / "program.ini").c_str());
  names.m_sSetupIni =
      CString(dir.Write("setup.ini", "[Directories]\nTextureDir=" + dir.Path().string() + "/\n").c_str());
  vSetAppIniNames(names);
  dir.Write("vog_conv.ini", "[DXF]\nProg=/bin/true\n");

  vStart();
  vClick(CGPoint(2000, 1500));
  Post(ID_CMD_RETURN);
  Run();
  vSetAppIniNames(savedNames);
  if (pOldTmp)
    setenv("TMPDIR", sOldTmp.c_str(), 1);
  else
    unsetenv("TMPDIR");

  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir / "tmp")) files.push_back(e.path().string());
  ASSERT_EQ(files.size(), 1u) << "one drawing handed over";
  const std::vector<double> cuts = LineHeightsOnLayer(files[0], sLoadString(IDS_SECTION_LAYER_TRUSS_CUTS).str());
  ASSERT_FALSE(cuts.empty()) << "the crossed trusses show their cut members";
  EXPECT_NEAR(*std::min_element(cuts.begin(), cuts.end()), 2852.5, 0.01);
  EXPECT_NEAR(*std::max_element(cuts.begin(), cuts.end()), 3047.5, 0.01);
}

TEST_F(GenerateSectionTest, AnUndoFindsTheSectionAgainOrEndsTheCommand) {
  const CReloadToCommand reload;
  CRUndoStack& undo = Doc().m_pData->m_Undo;
  vStart();
  Doc().vAddUndo(ID_GENERATE_SECTION);
  undo.vRestore(0);
  Redraw();  // the plan shows the project read back
  Run();
  ASSERT_NE(Command(), nullptr);
  ASSERT_NE(Command()->pGetSection(), nullptr);
  EXPECT_EQ(Doc().pGetRoofSectionAr()->Find(Command()->pGetSection()), 0);

  // A snapshot without sections: the command ends.
  Doc().DeleteContents();
  Doc().vAddUndo(ID_GENERATE_SECTION);
  undo.vRestore(1);
  Redraw();  // the plan shows the project read back
  Run();
  EXPECT_EQ(Command(), nullptr);
}

}  // namespace
