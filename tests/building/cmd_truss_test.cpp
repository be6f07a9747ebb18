// The truss placement command: the types its four ids offer, a truss from two
// typed points with the mark of the mark field, the next free mark after it,
// the question about crossed trusses and its answers, and Escape.
#include "building/cmd_truss.h"

#include <algorithm>
#include <cmath>

#include "commands/harness.h"
#include "exchange/formats.h"
#include "platform/qt/dialog.h"
#include "truss/truss.h"
#include "wiring/program/install_building.h"

namespace {

class TrussCommandTest : public cmdtest::CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    vInstallBuildingCommands();
    m_bEdit = CRCmdTruss::s_bEditNewTrusses;
    CRCmdTruss::s_bEditNewTrusses = 0;
  }
  void TearDown() override {
    CRCmdTruss::s_bEditNewTrusses = m_bEdit;
    CommandHarness::TearDown();
  }
  CRFormats& Formats() { return *Doc().pGetFormats(); }
  void vStart(UINT nID, short nMain = 0, short nSub = 0) {
    Post(nID);
    Run();
    ASSERT_NE(Trusses(), nullptr);
    if (nMain >= 0) {
      ASSERT_TRUE(Trusses()->bSelectType(Formats().nGetTypeIndex(nMain, nSub)));
    }
  }
  CRCmdTruss* Trusses() const { return dynamic_cast<CRCmdTruss*>(Cmd()); }
  void vPoint(double x, double y) {
    Engine().vPostEvent(CRInputEvent::TypedPoint(CGPoint(x, y), CString::Formatted("%g,%g", x, y)));
    Run();
  }
  void vValue(UINT nID, double d) {
    Engine().vPostEvent(CRInputEvent::Value(nID, CString::Formatted("%g", d), d));
    Run();
  }
  int nTrusses() { return Doc().pGetTrussAr()->GetSize(); }
  CRTruss* Truss(int n) { return static_cast<CRTruss*>(Doc().pGetTrussAr()->GetAt(n)); }

  int m_bEdit = 1;
  CRScriptedDialogs m_dialogs;
};

TEST_F(TrussCommandTest, EachIdOffersItsOwnTypes) {
  std::vector<int> roof, floor, panels;
  vGetOfferedTypes(Formats(), ID_PLACE_ROOF_TRUSS, roof);
  vGetOfferedTypes(Formats(), ID_PLACE_FLOOR_TRUSS, floor);
  vGetOfferedTypes(Formats(), ID_PLACE_WALL_PANEL, panels);
  ASSERT_FALSE(roof.empty());
  const auto kind = [&](int n) {
    short g = 0, e = 0;
    Formats().nSplitTypeIndex(n, g, e);
    return std::make_pair(g, e);
  };
  // Roof trusses: no floor kind but those of group 10; group 8 comes first.
  for (int n : roof) {
    const auto [g, e] = kind(n);
    EXPECT_TRUE(g == 10 || !bIsFloorType(g, e)) << g << "/" << e;
  }
  // Floor trusses: floor kinds only, but entry 1 of group 2 last.
  ASSERT_FALSE(floor.empty());
  for (size_t i = 0; i + 1 < floor.size(); ++i) {
    const auto [g, e] = kind(floor[i]);
    EXPECT_TRUE(g == 10 || bIsFloorType(g, e)) << g << "/" << e;
  }
  if (Formats().bIsActive(2, 1)) {
    EXPECT_EQ(kind(floor.back()), std::make_pair(short(2), short(1)));
  }
  for (int n : panels) EXPECT_EQ(kind(n).first, 9);
}

TEST_F(TrussCommandTest, TwoPointsMakeATrussWithTheMarkOfTheField) {
  vStart(ID_PLACE_ROOF_TRUSS);
  const CString sProposed = Trusses()->sGetMarkText();
  ASSERT_FALSE(sProposed.IsEmpty());
  Trusses()->vSetMarkText("K7");
  vPoint(1000, 0);
  EXPECT_EQ(nTrusses(), 0);
  vPoint(1000, 8000);
  ASSERT_EQ(nTrusses(), 1);
  CRTruss* t = Truss(0);
  EXPECT_EQ(t->m_sMark, "K7");
  EXPECT_EQ(t->m_nMainType, 0);
  EXPECT_EQ(t->pntGetEnd(0).x, 1000);
  EXPECT_EQ(t->pntGetEnd(1).x, 1000);
  EXPECT_EQ(t->pntGetEnd(1).y, 8000);
  // Along no wall: the centre line.
  EXPECT_EQ(t->m_nRefLine, 1);
  // The field offers the next free mark and the command waits for the next truss.
  EXPECT_NE(Trusses()->sGetMarkText(), "K7");
  EXPECT_EQ(Trusses()->nGetStep(), static_cast<short>(CRCmdTruss::EStep::kFirst));
  // A line of no length makes nothing.
  vPoint(3000, 3000);
  vPoint(3000, 3000);
  EXPECT_EQ(nTrusses(), 1);
}

TEST_F(TrussCommandTest, EscapeDropsTheFirstPointThenEndsTheCommand) {
  vStart(ID_PLACE_ROOF_TRUSS);
  vPoint(0, 0);
  Post(ID_CMD_ESCAPE);
  Run();
  ASSERT_NE(Trusses(), nullptr);
  EXPECT_EQ(Trusses()->nGetStep(), static_cast<short>(CRCmdTruss::EStep::kFirst));
  Post(ID_CMD_ESCAPE);
  Run();
  EXPECT_EQ(Trusses(), nullptr);
  EXPECT_EQ(nTrusses(), 0);
}

// A common truss across another asks what becomes of it; undo is barred
// while the question is open. Answers: 0 keep, 2 split.
class CrossedTrussTest : public TrussCommandTest {
 protected:
  void vCrossAndAnswer(int nAnswer) {
    vStart(ID_PLACE_ROOF_TRUSS);
    vPoint(0, 0);
    vPoint(10000, 0);
    ASSERT_EQ(nTrusses(), 1);
    vPoint(5000, -3000);
    vPoint(5000, 3000);
    ASSERT_EQ(nTrusses(), 2);
    ASSERT_EQ(Trusses()->nGetStep(), static_cast<short>(CRCmdTruss::EStep::kCrossed));
    EXPECT_FALSE(Doc().m_bUndoAllowed);
    vValue(ID_CMD_RETURN, nAnswer);
    EXPECT_EQ(Trusses()->nGetStep(), static_cast<short>(CRCmdTruss::EStep::kFirst));
    EXPECT_TRUE(Doc().m_bUndoAllowed);
  }
};

TEST_F(CrossedTrussTest, KeepLeavesTheCrossedTrussWhole) {
  vCrossAndAnswer(0);
  EXPECT_EQ(nTrusses(), 2);
  EXPECT_EQ(Truss(0)->pntGetEnd(1).x, 10000);
}

TEST_F(CrossedTrussTest, SplitCutsTheCrossedTrussAtTheNewOne) {
  vCrossAndAnswer(2);
  ASSERT_EQ(nTrusses(), 3);
  // The crossed truss now ends at the new one and a new piece goes on beyond it.
  double dLength = 0;
  int nPieces = 0;
  for (int i = 0; i < nTrusses(); ++i) {
    CRTruss* t = Truss(i);
    if (std::fabs(t->pntGetEnd(0).y) > 1e-6 || std::fabs(t->pntGetEnd(1).y) > 1e-6) continue;
    ++nPieces;
    const double d = t->pntGetEnd(0).dDist2D(t->pntGetEnd(1));
    EXPECT_LE(d, 5000 + 1e-6);
    dLength += d;
  }
  EXPECT_EQ(nPieces, 2);
  EXPECT_LE(dLength, 10000 + 1e-6);
}

}  // namespace
