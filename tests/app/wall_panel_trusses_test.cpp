// Wall panels from walls (the walls' right-click menu) on the
// sample house with walls of its own: one panel along each layer of each
// selected wall, on the side the wall is measured from; a single panel shows
// its property sheet and cancelling it leaves the project as it was; the
// whole command is one undo step and a run that makes nothing leaves none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mainfrm.h"
#include "app_fixture.h"
#include "commands/engine.h"
#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/obarray.h"
#include "platform/qt/dialog.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

constexpr int kLastPanelHeight = 88;
constexpr int kLastPanelEndHeight = 90;

// Far from the house, so that no truss of the sample meets the new panels.
constexpr double kAwayX = 200000.0;

class WallPanelTrussesTest : public apptest::SampleProgramTest {
 protected:
  void SetUp() override {
    SampleProgramTest::SetUp();
    GetCommandEngine().m_nKindFilter = 0;
    GetCommandEngine().m_nSelMode = 0;
    // "P1": one layer 45 thick 10 from the outer face. "P2": two layers, 45
    // and 70 thick, from 10 to 55 and from 155 to 225.
    m_pOne = new CRWallType("P1", 300.0, 45.0, 10.0, CRWallType::kOuter);
    m_pTwo = new CRWallType;
    m_pTwo->vSetName("P2");
    CRDoubleAr values;
    for (double d : {10.0, 45.0, 100.0, 70.0}) values.Add(d);
    m_pTwo->vSetGeometry(300.0, values, CRWallType::kOuter);
    m_pDoc->pGetWallTypeAr()->Add(m_pOne);
    m_pDoc->pGetWallTypeAr()->Add(m_pTwo);
  }
  // A wall along x at height y, body to the right, bottom and top heights per end.
  CRWall* Wall(CRWallType* pType, double y, short nRef, double dBottom0, double dTop0, double dBottom1, double dTop1) {
    auto* w = new CRWall;
    w->vSetWallType(pType);
    w->vSetEnd(0, CGPoint(kAwayX, y));
    w->vSetEnd(1, CGPoint(kAwayX + 4000, y));
    w->vSetRef(nRef);
    w->vSetDir(1);
    w->vSetHeight(0, 0, dBottom0);
    w->vSetHeight(0, 1, dTop0);
    w->vSetHeight(1, 0, dBottom1);
    w->vSetHeight(1, 1, dTop1);
    w->vSetDoc(m_pDoc);
    m_pDoc->pGetWallAr()->Add(w);
    return w;
  }
  void Select(const std::vector<CObject*>& objects) {
    m_pDoc->m_pSelection->vRemoveAll();
    for (CObject* p : objects) m_pDoc->m_pSelection->Add(p);
  }
  CRTruss* Truss(int i) const { return static_cast<CRTruss*>(m_pDoc->pGetTrussAr()->GetAt(i)); }
  int TrussCount() const { return m_pDoc->pGetTrussAr()->GetSize(); }
  std::vector<std::string> Marks() const {
    std::vector<std::string> marks;
    for (int i = 0; i < TrussCount(); ++i) marks.emplace_back(Truss(i)->m_sMark.c_str());
    return marks;
  }
  void Run(UINT nID) {
    m_pFrame->vOnCommand(nID);
    GetCommandEngine().nProcessPosted();
  }
  int PanelTypeIndex() const { return m_pDoc->pGetFormats()->nGetTypeIndex(kMainTypeWallPanel, 0); }

  CRWallType* m_pOne = nullptr;
  CRWallType* m_pTwo = nullptr;
};

// Two walls: a one-layer wall measured from its outer face (position 1) and a
// two-layer wall measured from its inner bearing edge (position 3) give three
// panels, worked by hand:
//   wall 1, y 0:     layer 0's first face, 10 right of the axis: y -10, kind 2, 45 thick;
//   wall 2, y 20000: position 3 is 225 from the outer face; layer 0's second
//                    face (55) lies 170 left of it: y 20170, kind 0, 45 thick;
//                    layer 1's second face is the axis: y 20000, kind 0, 70 thick.
// Each panel is as high as its wall's start: wall 1 from 100 to 2600 there
// (the other end's heights are not read), wall 2 from 0 to 3000.
TEST_F(WallPanelTrussesTest, EachLayerOfEachWallGetsAPanel) {
  CRWall* pWall1 = Wall(m_pOne, 0.0, 1, 100, 2600, 0, 2000);
  CRWall* pWall2 = Wall(m_pTwo, 20000.0, 3, 0, 3000, 0, 3000);
  const std::vector<std::string> before = Marks();
  const int nBefore = TrussCount();
  int nPanelsBefore = 0;
  for (int i = 0; i < nBefore; ++i) nPanelsBefore += CRTrussKind(Truss(i)).bIs9Sub0() ? 1 : 0;
  m_pDoc->pGetFormats()->vSetLastType(ID_WALL_PANEL_TRUSSES, -5);
  m_pDoc->SetModifiedFlag(false);
  CRScriptedDialogs dialogs;  // no sheet may open for several panels

  Select({pWall1, pWall2});
  Run(ID_WALL_PANEL_TRUSSES);

  ASSERT_EQ(TrussCount(), nBefore + 3);
  EXPECT_TRUE(dialogs.bAllStepsUsed());
  EXPECT_TRUE(m_pDoc->IsModified());
  EXPECT_TRUE(m_pDoc->m_pSelection->IsEmpty());
  EXPECT_EQ(m_pDoc->pGetFormats()->nGetLastType(ID_WALL_PANEL_TRUSSES), PanelTypeIndex());
  // The new panels follow the project's wall panels; the other trusses keep their order.
  struct Made {
    double dY;
    short nRefLine;
    double dThickness;
    double dPanelHeight;
    double dEndHeight;
  };
  const Made made[] = {
      {-10.0, 2, 45.0, 2500.0, 2600.0}, {20170.0, 0, 45.0, 3000.0, 3000.0}, {20000.0, 0, 70.0, 3000.0, 3000.0}};
  std::vector<std::string> others;
  std::vector<std::string> marks;
  for (int i = 0; i < TrussCount(); ++i) {
    if (i < nPanelsBefore || i >= nPanelsBefore + 3) {
      others.emplace_back(Truss(i)->m_sMark.c_str());
      continue;
    }
    CRTruss* t = Truss(i);
    const Made& m = made[i - nPanelsBefore];
    SCOPED_TRACE("panel at y " + std::to_string(m.dY));
    EXPECT_TRUE(CRTrussKind(t).bIs9Sub0());
    EXPECT_EQ(t->nGetTypeIndex(m_pDoc), PanelTypeIndex());
    EXPECT_NEAR(t->pntGetEnd(0).x, kAwayX, 0.01);
    EXPECT_NEAR(t->pntGetEnd(0).y, m.dY, 0.01);
    EXPECT_NEAR(t->pntGetEnd(1).x, kAwayX + 4000, 0.01);
    EXPECT_NEAR(t->pntGetEnd(1).y, m.dY, 0.01);
    EXPECT_EQ(t->m_nRefLine, m.nRefLine);
    EXPECT_NEAR(t->dGetThickness(), m.dThickness, 1e-9);
    EXPECT_NEAR(t->m_dPanelHeight, m.dPanelHeight, 1e-9);
    EXPECT_NEAR(t->m_dHeight[0], m.dEndHeight, 1e-9);
    EXPECT_NEAR(t->m_dHeight[1], m.dEndHeight, 1e-9);
    marks.emplace_back(t->m_sMark.c_str());
  }
  EXPECT_EQ(others, before);
  // A new mark for each panel, none of them the project's already.
  for (size_t k = 0; k < marks.size(); ++k) {
    EXPECT_FALSE(marks[k].empty());
    for (const std::string& s : before) EXPECT_NE(marks[k], s);
    for (size_t j = 0; j < k; ++j) EXPECT_NE(marks[k], marks[j]);
  }
  // The last panel's heights are what the next one starts from.
  EXPECT_NEAR(m_pDoc->dGetCommonDouble(kLastPanelHeight), 3000.0, 1e-9);
  EXPECT_NEAR(m_pDoc->dGetCommonDouble(kLastPanelEndHeight), 3000.0, 1e-9);

  // One undo takes every panel back.
  Run(ID_EDIT_UNDO);
  EXPECT_EQ(Marks(), before);
}

// One panel from one one-layer wall opens its sheet: no undo while it is
// open; Cancel takes the panel away and leaves the project, its settings and
// its undo stack as before; OK keeps the panel, one undo step.
TEST_F(WallPanelTrussesTest, CancellingTheSheetOfTheOnlyPanelLeavesTheProjectAsItWas) {
  const double dHeightBefore = m_pDoc->dGetCommonDouble(kLastPanelHeight);
  const double dEndHeightBefore = m_pDoc->dGetCommonDouble(kLastPanelEndHeight);
  CRWall* pWall = Wall(m_pOne, 0.0, 0, 0, 2400, 0, 2400);
  m_pDoc->m_pSelection->vRemoveAll();
  m_pDoc->vAddUndo(ID_SELECT_ALL, 0);  // an earlier step, kept through the cancel
  const std::vector<std::string> before = Marks();
  const int nWalls = m_pDoc->pGetWallAr()->GetSize();
  const int nSnapshots = m_pDoc->pGetUndo()->nGetCount();
  const int nUndoIndex = m_pDoc->pGetUndo()->m_nInd;

  CRScriptedDialogs dialogs;
  int nShown = 0;
  dialogs.vQueue([&](CDialog& dlg) {
    ++nShown;
    EXPECT_EQ(TrussCount(), static_cast<int>(before.size()) + 1) << "the panel is in the project while shown";
    m_pFrame->vOnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(TrussCount(), static_cast<int>(before.size()) + 1) << "no undo while the sheet holds the panel";
    dlg.OnCommand(IDCANCEL);
  });
  Select({pWall});
  Run(ID_WALL_PANEL_TRUSSES);
  EXPECT_EQ(nShown, 1);
  EXPECT_EQ(Marks(), before);
  EXPECT_EQ(m_pDoc->pGetWallAr()->GetSize(), nWalls);
  EXPECT_EQ(m_pDoc->pGetUndo()->nGetCount(), nSnapshots);
  EXPECT_EQ(m_pDoc->pGetUndo()->m_nInd, nUndoIndex);
  EXPECT_EQ(m_pDoc->dGetCommonDouble(kLastPanelHeight), dHeightBefore);
  EXPECT_EQ(m_pDoc->dGetCommonDouble(kLastPanelEndHeight), dEndHeightBefore);

  // OK keeps it: the middle of the layer (position 0) on the axis, kind 1.
  CRWall* pAgain = nullptr;
  for (int i = 0; i < m_pDoc->pGetWallAr()->GetSize(); ++i)
    if (m_pDoc->pGetWallAr()->pGetAt(i)->pntGetEnd(0).x == kAwayX) pAgain = m_pDoc->pGetWallAr()->pGetAt(i);
  ASSERT_NE(pAgain, nullptr) << "the wall came back with the project";
  dialogs.vQueue([](CDialog& dlg) { dlg.OnCommand(IDOK); });
  Select({pAgain});
  Run(ID_WALL_PANEL_TRUSSES);
  ASSERT_EQ(TrussCount(), static_cast<int>(before.size()) + 1);
  CRTruss* pPanel = nullptr;
  for (int i = 0; i < TrussCount(); ++i)
    if (Truss(i)->pntGetEnd(0).x == kAwayX) pPanel = Truss(i);
  ASSERT_NE(pPanel, nullptr);
  EXPECT_NEAR(pPanel->pntGetEnd(0).y, 0.0, 0.01);
  EXPECT_EQ(pPanel->m_nRefLine, 1);
  EXPECT_NEAR(pPanel->m_dPanelHeight, 2400.0, 1e-9);
  EXPECT_EQ(m_pDoc->pGetUndo()->m_nInd, nUndoIndex + 1) << "one undo step";
  Run(ID_EDIT_UNDO);
  EXPECT_EQ(Marks(), before);
}

// Walls that give no panel (a reference position outside 0 to 4), or no wall
// at all in the selection: nothing changes and no undo step is left behind.
TEST_F(WallPanelTrussesTest, NothingMadeLeavesNoUndoStep) {
  CRWall* pOdd = Wall(m_pTwo, 0.0, 5, 0, 2400, 0, 2400);
  const std::vector<CObject*> selections[] = {{pOdd}, {Truss(0)}};
  for (const std::vector<CObject*>& selection : selections) {
    const std::vector<std::string> before = Marks();
    const int nUndoIndex = m_pDoc->pGetUndo()->m_nInd;
    const int nSnapshots = m_pDoc->pGetUndo()->nGetCount();
    m_pDoc->SetModifiedFlag(false);
    Select(selection);
    Run(ID_WALL_PANEL_TRUSSES);
    EXPECT_EQ(Marks(), before);
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_EQ(m_pDoc->pGetUndo()->m_nInd, nUndoIndex);
    EXPECT_EQ(m_pDoc->pGetUndo()->nGetCount(), nSnapshots);
  }
}

// The item of the walls' right-click menu is enabled once a wall
// is selected.
TEST_F(WallPanelTrussesTest, EnabledWithAWallSelected) {
  CRWall* pWall = Wall(m_pOne, 0.0, 1, 0, 2400, 0, 2400);
  Select({pWall});
  const CRItemState state = m_pFrame->GetCommandState(ID_WALL_PANEL_TRUSSES);
  EXPECT_TRUE(state.bEnabled);
  EXPECT_TRUE(state.sReason.IsEmpty());
}

}  // namespace
