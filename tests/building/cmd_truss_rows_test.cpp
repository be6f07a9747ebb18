// The truss row commands on a selected model truss: copies by count to the
// clicked side (or the other side for a negative count), up to a work point,
// and evenly between the model and a work point with a rounded spacing.
#include "building/cmd_truss_rows.h"

#include <algorithm>
#include <vector>

#include "commands/command_host.h"
#include "commands/harness.h"
#include "document/numbered_settings.h"
#include "marks/crossing_adjust.h"
#include "model/obarray.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "wiring/program/install_building.h"

namespace {

class TrussRowTest : public cmdtest::CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    vInstallBuildingCommands();
    // The model: an upright truss 45 thick along the y axis on its centre line.
    m_pModel = new CRTruss(&Doc(), CRTrussKind(0, 0));
    m_pModel->vSetPlyThickness(45, false);
    m_pModel->m_nRefLine = 1;
    m_pModel->vSetEnd(0, CGPoint(0, 0));
    m_pModel->vSetEnd(1, CGPoint(0, 8000));
    m_pModel->vAdd(&Doc());
    if (!Doc().m_pSelection) vSetDocSelection(&Doc(), new CRSelAr);
    Sel().Add(m_pModel);
  }
  void vValue(double d, bool bClicked = false, const CGPoint& pnt = CGPoint()) {
    CRInputEvent ev = CRInputEvent::Value(ID_CMD_RETURN, CString::Formatted("%g", d), d);
    ev.bClicked = bClicked;
    ev.pnt = pnt;
    Engine().vPostEvent(ev);
    Run();
  }
  void vPoint(double x, double y) {
    Engine().vPostEvent(CRInputEvent::TypedPoint(CGPoint(x, y), CString::Formatted("%g,%g", x, y)));
    Run();
  }
  // The x of every copy (the trusses after the model), in order.
  std::vector<double> CopyXs() {
    std::vector<double> xs;
    for (int i = 0; i < Doc().pGetTrussAr()->GetSize(); ++i) {
      auto* t = static_cast<CRTruss*>(Doc().pGetTrussAr()->GetAt(i));
      if (t == m_pModel) continue;
      EXPECT_NEAR(t->pntGetEnd(0).x, t->pntGetEnd(1).x, 1e-6);
      EXPECT_NEAR(t->pntGetEnd(0).y, 0, 1e-6);
      EXPECT_NEAR(t->pntGetEnd(1).y, 8000, 1e-6);
      xs.push_back(t->pntGetEnd(0).x);
    }
    std::sort(xs.begin(), xs.end());
    return xs;
  }
  static void vExpectXs(const std::vector<double>& xs, std::initializer_list<double> want) {
    ASSERT_EQ(xs.size(), want.size());
    size_t i = 0;
    for (double x : want) EXPECT_NEAR(xs[i++], x, 1e-6) << i;
  }

  CRTruss* m_pModel = nullptr;
};

TEST_F(TrussRowTest, CopiesByCountGoToTheClickedSide) {
  Post(ID_TC_ANT);
  Run();
  ASSERT_NE(dynamic_cast<CRCmdTCAnt*>(Cmd()), nullptr);
  EXPECT_EQ(Sel().GetSize(), 0);  // the model left the selection
  // A click right of the model (which points up) sends the row that way.
  vValue(600, true, CGPoint(900, 4000));
  vValue(3);
  EXPECT_EQ(dynamic_cast<CRCmdTCAnt*>(Cmd()), nullptr);
  vExpectXs(CopyXs(), {600, 1200, 1800});
}

TEST_F(TrussRowTest, ANegativeCountTurnsTheRowAround) {
  Post(ID_TC_ANT);
  Run();
  vValue(600);
  vValue(-3);
  const std::vector<double> xs = CopyXs();
  ASSERT_EQ(xs.size(), 3u);
  // The row runs along the model's normal or against it: three spacings apart.
  EXPECT_NEAR(std::fabs(xs[2] - xs[0]), 1200, 1e-6);
  EXPECT_NEAR(std::min(std::fabs(xs[0]), std::fabs(xs[2])), 600, 1e-6);
  EXPECT_NEAR(std::max(std::fabs(xs[0]), std::fabs(xs[2])), 1800, 1e-6);
}

// Up to a work point 2000 away at most 600 apart: three copies, and the end truss there.
TEST_F(TrussRowTest, AreaRowsFillUpToTheWorkPoint) {
  Post(ID_TC_AREA);
  Run();
  ASSERT_NE(dynamic_cast<CRCmdTCArea*>(Cmd()), nullptr);
  vValue(600);
  vPoint(2000, 4000);
  vValue(0);  // a truss at the work point
  EXPECT_EQ(dynamic_cast<CRCmdTCArea*>(Cmd()), nullptr);
  // A workstation that centres the last copy before the end truss puts it
  // halfway between the one before and the work point, less a quarter of
  // the plan width (45 / 4).
  if (nGetSetting(2, 21) != 0)
    vExpectXs(CopyXs(), {600, 1200, 1588.75, 2000});
  else
    vExpectXs(CopyXs(), {600, 1200, 1800, 2000});
}

// 2450 with spacing 600 and the end truss: five steps of (2450 - 22.5) / 5 =
// 485.5, the last copy half a thickness further; centres rounded to 500.
TEST_F(TrussRowTest, DistanceRowsShareTheLengthEvenly) {
  Post(ID_TC_DIST);
  Run();
  vValue(600);
  vPoint(2450, 4000);
  vValue(0);
  vExpectXs(CopyXs(), {485.5, 971, 1456.5, 1942, 2450});
  EXPECT_EQ(m_pModel->dGetCC(), 500);
}

TEST_F(TrussRowTest, WithoutAModelTheRowCommandsAreGreyed) {
  for (UINT nID : {ID_TC_ANT, ID_TC_AREA, ID_TC_DIST}) EXPECT_TRUE(Engine().bIsEnabled(nID)) << nID;
  Sel().RemoveAll();
  for (UINT nID : {ID_TC_ANT, ID_TC_AREA, ID_TC_DIST}) EXPECT_FALSE(Engine().bIsEnabled(nID)) << nID;
}

TEST_F(TrussRowTest, CopiesThatCrossAGirderAreCutBackToItOnTheModelsSide) {
  // A girder across the far part of the row.
  auto* pGirder = new CRTruss(&Doc(), CRTrussKind(0, 0));
  pGirder->vSetPlyThickness(45, false);
  pGirder->m_nRefLine = 1;
  pGirder->vSetGirder(true);
  pGirder->vSetEnd(0, CGPoint(-1000, 6000));
  pGirder->vSetEnd(1, CGPoint(5000, 6000));
  pGirder->vAdd(&Doc());
  vSetAdjustPreset(kAdjustOnly);
  Post(ID_TC_ANT);
  Run();
  vValue(600, true, CGPoint(900, 4000));
  vValue(2);
  vSetAdjustPreset(-1);
  std::vector<double> ends;
  for (CObject* o : *Doc().pGetTrussAr()) {
    auto* t = static_cast<CRTruss*>(o);
    if (t == m_pModel || t == pGirder) continue;
    // The part on the model's middle (y 4000) stays; the end beyond the girder comes back to it.
    EXPECT_NEAR(std::min(t->pntGetEnd(0).y, t->pntGetEnd(1).y), 0, 1e-6);
    ends.push_back(std::max(t->pntGetEnd(0).y, t->pntGetEnd(1).y));
  }
  ASSERT_EQ(ends.size(), 2u);
  for (double y : ends) EXPECT_NEAR(y, 6000, 45) << "cut back to the girder";
  EXPECT_NEAR(pGirder->pntGetEnd(0).y, 6000, 1e-6) << "the girder stays";
}

}  // namespace
