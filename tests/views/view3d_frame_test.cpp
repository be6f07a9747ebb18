// The 3-D window: the truss list beside the view in one splitter, the
// display commands of the window and their update, the roof shift as one
// undo step, selecting every truss, the switch back to the plan window, and
// the plan window's commands it greys.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSplitter>
#include <memory>
#include <string>
#include <vector>

#include "document/project_data.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "model/display_items.h"
#include "model/obarray.h"
#include "platform/resources.h"
#include "support/qt_app.h"
#include "truss/truss.h"
#include "views/truss_list.h"
#include "views/view3d.h"
#include "views/view_services.h"
#include "wiring/install_model.h"
#include "wiring/program/truss_view_services.h"

namespace {

// Sends menu commands to a 3-D window over a project of three trusses and reads the outcome in
// three places: the view's display settings, the project with its undo history, and the window's
// own answers on what is ticked or enabled. bOnCommand does the work and answers whether the
// command was taken, so both the answer and the effect are checked. Only the test of the delayed
// list runs the event loop; elsewhere a command's effect has to be there when it returns.
class ThreeDFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!pszGetCatalogueText(64187)) bLoadCatalogue(TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.lang");
    TestQtApp();
    vInstallModel();
    vInstallTrussViewServices();
    m_pDoc = std::make_unique<CVogDoc>();
    // The trusses are there before the window is made: ids 1 to 3 at y = 0, 600 and 1200.
    for (int i = 0; i < 3; ++i) AddTruss(i + 1, i * 600.0);
    m_pFrame = std::make_unique<CRThreeDFrame>(m_pDoc.get(), nullptr, 0);
  }
  void TearDown() override {
    // The window goes before the project whose pointer it was given.
    m_pFrame.reset();
    m_pDoc.reset();
  }
  CRTruss* AddTruss(int nId, double y) {
    auto* p = new CRTruss(m_pDoc.get(), CRTrussKind(0, 1));
    p->m_nId = nId;
    // The mark is the text the truss list shows, so id 4 appears there as A4.
    p->iSetMark(CString::Formatted("A%d", nId));
    p->m_pntEnd[0] = CGPoint(0, y);
    p->m_pntEnd[1] = CGPoint(6000, y);
    m_pDoc->pGetTrussAr()->Add(p);
    m_pDoc->pRefillAllTrusses();
    return p;
  }
  // A reference to the view's live settings: a value set through it takes effect without a
  // command, and so without the rules that commands apply to related items.
  CRShowMode& Show() { return m_pFrame->GetView()->rGetShowMode(); }

  std::unique_ptr<CVogDoc> m_pDoc;
  std::unique_ptr<CRThreeDFrame> m_pFrame;
};

TEST_F(ThreeDFrameTest, TheTrussListStandsLeftOfTheViewInOneSplitter) {
  QSplitter* pSplitter = m_pFrame->pGetSplitter();
  ASSERT_NE(pSplitter, nullptr);
  // Stops the test here unless both panes exist, as widget(0) and widget(1) are used next.
  ASSERT_EQ(pSplitter->count(), 2);
  EXPECT_EQ(pSplitter->widget(0), m_pFrame->pGetListForm());
  EXPECT_EQ(pSplitter->widget(1), m_pFrame->GetView());
  // Fills the list directly instead of waiting for the event loop.
  m_pFrame->pGetListForm()->OnUpdate();
  std::vector<CString> leaves;
  m_pFrame->pGetListForm()->vGetLeafTexts(leaves);
  std::vector<std::string> names;
  for (const CString& s : leaves) names.emplace_back(s.c_str());
  EXPECT_EQ(names, (std::vector<std::string>{"A1", "A2", "A3"}));
}

// A change of the project reaches the 3-D window's list once the event loop
// runs again, as the plan windows' lists are built.
TEST_F(ThreeDFrameTest, TheListTakesTheProjectsChangesLater) {
  // Fills the list with the three trusses first, so that a count of 3 after the change means the
  // old state and not a list never filled.
  m_pFrame->pGetListForm()->OnUpdate();
  AddTruss(4, 1800.0);
  vUpdate3DWindows(*m_pDoc);
  std::vector<CString> leaves;
  m_pFrame->pGetListForm()->vGetLeafTexts(leaves);
  EXPECT_EQ(leaves.size(), 3u) << "not while the caller may still hold the old objects";
  QCoreApplication::processEvents();
  // Emptied so that the count does not depend on whether vGetLeafTexts appends or replaces.
  leaves.clear();
  m_pFrame->pGetListForm()->vGetLeafTexts(leaves);
  EXPECT_EQ(leaves.size(), 4u);
}

// Each case starts from the same display settings: walls in style A, roofs
// in style B, trusses on in style A, truss drawing 0.
TEST_F(ThreeDFrameTest, DisplayCommandsFollowTheirStyleRules) {
  struct Item {
    int nItem;
    short nValue;
  };
  // The commands of a case are sent in order, and only the items listed are compared. In the case
  // without walls, style A stays 1 beside style C: styles push each other out only while the walls
  // are shown.
  const struct {
    const char* pszName;
    std::vector<UINT> commands;
    std::vector<Item> expected;
  } kCases[] = {
      {"the shown roof style hides the roofs",
       {ID_SHOW_3D_ROOF_STYLE_B},
       {{SHOW_ROOF_SURFACES, 0}, {SHOW_3D_ROOF_STYLE_B, 1}}},
      {"and shows them again in the same style",
       {ID_SHOW_3D_ROOF_STYLE_B, ID_SHOW_3D_ROOF_STYLE_B},
       {{SHOW_ROOF_SURFACES, 1}, {SHOW_3D_ROOF_STYLE_B, 1}, {SHOW_3D_ROOF_STYLE_A, 0}}},
      {"another roof style replaces the shown one",
       {ID_SHOW_3D_ROOF_STYLE_C},
       {{SHOW_ROOF_SURFACES, 1}, {SHOW_3D_ROOF_STYLE_C, 1}, {SHOW_3D_ROOF_STYLE_B, 0}, {SHOW_3D_ROOF_STYLE_A, 0}}},
      {"without walls another wall style changes nothing else",
       {ID_SHOW_WALLS, ID_SHOW_3D_WALL_STYLE_C},
       {{SHOW_WALLS, 0}, {SHOW_3D_WALL_STYLE_C, 1}, {SHOW_3D_WALL_STYLE_A, 1}}},
      {"the shown wall style hides the walls", {ID_SHOW_3D_WALL_STYLE_A}, {{SHOW_WALLS, 0}, {SHOW_3D_WALL_STYLE_A, 1}}},
      {"a truss drawing shows the trusses at that level",
       {ID_SHOW_TRUSSES, ID_3D_TRUSS_DRAWING_2},
       {{SHOW_TRUSSES, 1}, {SHOW_VIEW_LEVEL, 2}}},
      {"the truss styles do not exclude each other",
       {ID_SHOW_3D_TRUSS_STYLE_B},
       {{SHOW_TRUSSES, 1}, {SHOW_3D_TRUSS_STYLE_A, 1}, {SHOW_3D_TRUSS_STYLE_B, 1}}},
      {"a shown truss style brings hidden trusses back",
       {ID_SHOW_TRUSSES, ID_SHOW_3D_TRUSS_STYLE_A},
       {{SHOW_TRUSSES, 1}, {SHOW_3D_TRUSS_STYLE_A, 1}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.pszName);
    CRShowMode& s = Show();
    // One window serves all cases, so each resets the items first. They are written directly
    // because the commands toggle and would depend on what the last case left.
    for (int n : {SHOW_3D_WALL_STYLE_B, SHOW_3D_WALL_STYLE_C, SHOW_3D_ROOF_STYLE_A, SHOW_3D_ROOF_STYLE_C,
                  SHOW_3D_TRUSS_STYLE_B, SHOW_VIEW_LEVEL})
      s.vSetValue(n, 0);
    for (int n : {SHOW_WALLS, SHOW_3D_WALL_STYLE_A, SHOW_ROOF_SURFACES, SHOW_3D_ROOF_STYLE_B, SHOW_TRUSSES,
                  SHOW_3D_TRUSS_STYLE_A})
      s.vSetValue(n, 1);
    // For style B sent twice, the first command takes SHOW_ROOF_SURFACES from 1 to 0 and leaves
    // the style at 1; the second brings the surfaces back in that style.
    for (UINT nId : c.commands) EXPECT_TRUE(m_pFrame->bOnCommand(nId)) << nId;
    for (const Item& e : c.expected) EXPECT_EQ(s.nGetValue(e.nItem), e.nValue) << "item " << e.nItem;
  }
  // The truss drawing shown is ticked; the old style commands are greyed.
  EXPECT_TRUE(m_pFrame->bIsChecked(ID_3D_TRUSS_DRAWING_0)) << "the last case left level 0 and trusses on";
  EXPECT_FALSE(m_pFrame->bIsChecked(ID_3D_TRUSS_DRAWING_1));
  EXPECT_FALSE(m_pFrame->bIsEnabled(ID_STYLE_0));
  // A greyed command is also refused when it is sent directly.
  EXPECT_FALSE(m_pFrame->bOnCommand(ID_STYLE_0));
}

TEST_F(ThreeDFrameTest, TheRoofShiftStepsThroughZeroAndIsOneUndoStep) {
  // A step against the present sign goes to 0 whatever the size of the shift: -3 up gives 0, not
  // -2, and 2 down gives 0, not 1. From 0 it goes to 1 or -1.
  const struct {
    double dFrom;
    UINT nCommand;
    double dTo;
  } kCases[] = {{-3, ID_3D_ROOF_SHIFT_UP, 0},
                {0, ID_3D_ROOF_SHIFT_UP, 1},
                {2, ID_3D_ROOF_SHIFT_DOWN, 0},
                {0, ID_3D_ROOF_SHIFT_DOWN, -1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.dFrom);
    m_pDoc->vSetCommonDouble(29, c.dFrom);
    // Empties the history so that the OnUndo below can take back nothing but the shift command.
    m_pDoc->vClearUndo();
    const int nUndo = m_pDoc->m_pData->m_Undo.nGetCount();
    ASSERT_TRUE(m_pFrame->bOnCommand(c.nCommand));
    EXPECT_DOUBLE_EQ(m_pDoc->dGetCommonDouble(29), c.dTo);
    EXPECT_EQ(m_pDoc->m_pData->m_Undo.nGetCount(), nUndo + 1);
    // The shift shows on coloured roofs: they are switched on in that style.
    EXPECT_TRUE(Show().bIsOn(SHOW_ROOF_SURFACES));
    // Either style will do, so the test does not depend on which one the case before left on.
    EXPECT_TRUE(Show().bIsOn(SHOW_3D_ROOF_STYLE_C) || Show().bIsOn(SHOW_3D_ROOF_STYLE_B));
    m_pDoc->OnUndo();
    EXPECT_DOUBLE_EQ(m_pDoc->dGetCommonDouble(29), c.dFrom);
  }
  // The tick follows the sign of the shift: with 2 and the roofs shown in style B, up is ticked
  // and down is not.
  m_pDoc->vSetCommonDouble(29, 2);
  Show().vSetValue(SHOW_3D_ROOF_STYLE_A, 0);
  Show().vSetValue(SHOW_3D_ROOF_STYLE_B, 1);
  Show().vSetValue(SHOW_ROOF_SURFACES, 1);
  EXPECT_TRUE(m_pFrame->bIsChecked(ID_3D_ROOF_SHIFT_UP));
  EXPECT_FALSE(m_pFrame->bIsChecked(ID_3D_ROOF_SHIFT_DOWN));
}

TEST_F(ThreeDFrameTest, SelectingAllTrussesAddsThoseNotYetSelected) {
  CRTrussAr* pTrusses = m_pDoc->pGetTrussAr();
  // The middle truss is selected beforehand, so the result has to be in the order 1, 0, 2: what
  // was selected keeps its place, the others follow in the project's order, and none appears
  // twice.
  m_pDoc->m_pSelection->Add(pTrusses->pGetTruss(1));
  ASSERT_TRUE(m_pFrame->bOnCommand(ID_SELECT_ALL));
  ASSERT_EQ(m_pDoc->m_pSelection->GetSize(), 3);
  EXPECT_EQ(m_pDoc->m_pSelection->GetAt(0), pTrusses->pGetTruss(1));
  EXPECT_EQ(m_pDoc->m_pSelection->GetAt(1), pTrusses->pGetTruss(0));
  EXPECT_EQ(m_pDoc->m_pSelection->GetAt(2), pTrusses->pGetTruss(2));
}

// Takes the place of the plan windows: it opens nothing and notes each project it is asked to
// show.
class CPlanWindows : public CR3DFramePlanServices {
 public:
  void vShowPlanView(CVogDoc& doc) override { m_shown.push_back(&doc); }
  std::vector<CVogDoc*> m_shown;
};

TEST_F(ThreeDFrameTest, ThePlanWindowCommandSwitchesBackAndIsAlwaysTicked) {
  CPlanWindows plans;
  // Declared after plans, so it ends first and plans outlives the scope that refers to it.
  const TRServiceScope<CR3DFramePlanServices> scope(&plans);
  EXPECT_TRUE(m_pFrame->bIsChecked(ID_SHOW_3D_VIEW));
  ASSERT_TRUE(m_pFrame->bOnCommand(ID_SHOW_3D_VIEW));
  // Exactly one request, for this window's own project.
  EXPECT_EQ(plans.m_shown, std::vector<CVogDoc*>{m_pDoc.get()});
}

TEST_F(ThreeDFrameTest, BracesOfEveryTypeWaitForBraces) {
  Show().vSetValue(SHOW_BRACING, 0);
  EXPECT_FALSE(m_pFrame->bIsEnabled(ID_SHOW_BRACING_ALL_TYPES));
  // Nothing is refreshed between the change and the question, so bIsEnabled has to go by the
  // setting as it is now.
  Show().vSetValue(SHOW_BRACING, 1);
  EXPECT_TRUE(m_pFrame->bIsEnabled(ID_SHOW_BRACING_ALL_TYPES));
}

TEST_F(ThreeDFrameTest, TheGeometryFileCommandIsTickedWhileTheFileIsShown) {
  EXPECT_FALSE(m_pFrame->bIsChecked(ID_3D_GEOMETRY_FILE));
  ASSERT_TRUE(m_pFrame->bOnCommand(ID_3D_GEOMETRY_FILE));
  EXPECT_TRUE(m_pFrame->GetView()->bShowsGeometryFile());
  EXPECT_TRUE(m_pFrame->bIsChecked(ID_3D_GEOMETRY_FILE));
  // The same command sent again hides the file, and the tick goes with it.
  ASSERT_TRUE(m_pFrame->bOnCommand(ID_3D_GEOMETRY_FILE));
  EXPECT_FALSE(m_pFrame->bIsChecked(ID_3D_GEOMETRY_FILE));
}

}  // namespace
