// The load transfer where walls and neighbours settle a support: a support
// resting on a wall is never handed to a truss that crosses it, the support
// a receiver can take at a distance, the closing pass over the supports left
// open, the double-support rule of the second hip variants, and the wall
// check of a jack beside a girder under the UK codes. Worked by hand on a
// jack along the plan's x axis from (0, 0) to (3000, 0), trusses one ply of
// 47 wide, walls 120 thick from 0 to 2500 high.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "document/vogdoc.h"
#include "loads/load_transfer.h"
#include "truss/support_result.h"
#include "truss/truss.h"
#include "truss/truss_loads.h"
#include "walls/wall.h"
#include "walls/wall_type.h"
#include "wiring/install_model.h"

namespace {

CRSupportResult WallsSupport(double x, double dWidth = 100, double dHeight = 0) {
  CRSupportResult s;
  s.m_pntPos = CGPoint(x, dWidth, dHeight);
  s.m_nFlags = 2;
  return s;
}

using Pairs = std::vector<std::pair<CRTruss*, int>>;

class TransferWallsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vInstallModel();
    m_doc.vSetCommonShort(72, 1);
    m_pType = new CRWallType("Outer", 120.0, 45.0, 0.0, CRWallType::kOuter);
    m_doc.pGetWallTypeAr()->Add(m_pType);
    J = Add(0, 3, CGPoint(0, 0, 0), CGPoint(3000, 0, 0), "J1");
  }
  CRTruss* Add(short nMain, short nSub, CGPoint a, CGPoint b, const char* pszMark) {
    auto* p = new CRTruss;
    p->m_nMainType = nMain;
    p->m_nSubType = nSub;
    p->m_dPlyThickness = 47;
    p->vSetEnd(0, a);
    p->vSetEnd(1, b);
    p->m_sMark = p->m_sDesignName = pszMark;
    m_doc.pGetTrussAr()->Add(p);
    return p;
  }
  // A truss along y crossing the jack's line at x.
  CRTruss* Across(short nMain, short nSub, double x, const char* pszMark) {
    return Add(nMain, nSub, CGPoint(x, -2000, 0), CGPoint(x, 2000, 0), pszMark);
  }
  CRWall* Wall(CGPoint a, CGPoint b) {
    auto* w = new CRWall;
    w->vSetWallType(m_pType);
    w->vSetEnd(0, a);
    w->vSetEnd(1, b);
    for (int e = 0; e < 2; ++e) {
      w->vSetHeight(e, 0, 0.0);
      w->vSetHeight(e, 1, 2500.0);
    }
    m_doc.pGetWallAr()->Add(w);
    return w;
  }
  void vDesign(std::vector<CRSupportResult> sups) {
    J->m_nDesignStatus = 2;
    J->m_aSupports = std::move(sups);
    J->m_bSupportsRead = true;
  }
  // The stages of one recalculation over all trusses.
  void vRecalc() {
    std::vector<CRTruss*> all;
    for (CObject* p : *m_doc.pGetTrussAr()) all.push_back(static_cast<CRTruss*>(p));
    for (CRTruss* t : all) CRLoadTransferSweeps::vTakeLoadLine(m_doc, *t);
    for (CRTruss* t : all)
      if (t->bHasDesignStatus()) CRLoadTransferSweeps::vAssignSupports(m_doc, *t);
    for (CRTruss* t : all) CRLoadTransferSweeps::vCollectTransfers(m_doc, *t);
  }
  const Pairs& Targets() const { return J->pGetLoads()->m_aTargets; }
  const std::vector<unsigned>& Open() const { return J->pGetLoads()->m_aOpenSupports; }

  CVogDoc m_doc;
  CRWallType* m_pType = nullptr;
  CRTruss* J = nullptr;
};

// A girder crosses the jack at 1500 where the jack has a support; a wall
// along the girder under the same place carries the support instead: the
// girder gets nothing and the support is not left open.
TEST_F(TransferWallsTest, ASupportOnAWallIsNeverHandedToACrossingTruss) {
  CRTruss* G = Across(0, 0, 1500, "G1");
  vDesign({WallsSupport(1500), WallsSupport(2990)});
  vRecalc();
  EXPECT_EQ(Targets(), (Pairs{{G, 0}})) << "no wall: the girder takes it";
  EXPECT_EQ(Open(), std::vector<unsigned>{1});

  Wall(CGPoint(1500, -2000, 0), CGPoint(1500, 2000, 0));
  vRecalc();
  ASSERT_EQ(J->pGetLoads()->m_aWallPnts.size(), 2u) << "one crossing pair";
  EXPECT_NEAR(J->pGetLoads()->m_aWallPnts[0].z, 2500, 1e-6) << "the wall's top";
  EXPECT_TRUE(bSupportOnWall(*J, 1500, 100, 0));
  EXPECT_FALSE(bSupportOnWall(*J, 1500, 100, 2601)) << "more than 100 over the wall's top";
  EXPECT_FALSE(bSupportOnWall(*J, 2990, 100, 0));
  EXPECT_EQ(Targets(), Pairs{}) << "the wall carries it";
  EXPECT_TRUE(G->pGetLoads()->m_aIncoming.empty());
  EXPECT_EQ(Open(), std::vector<unsigned>{1}) << "only the support near the free end stays open";
}

// The support a receiver 47 wide can take at a distance along the jack: a
// support 100 wide reaches 50 + 23.5 + 50 = 123.5 from its centre.
TEST_F(TransferWallsTest, TheSupportAReceiverTakesAtADistance) {
  CRTruss* X = Across(0, 0, 1500, "X1");
  vDesign({WallsSupport(1500), WallsSupport(2990)});
  vRecalc();
  const struct {
    double a;
    int nSupport;
  } cases[] = {{1480, 0}, {1380, 0}, {1370, -1}, {1620, 0}, {2000, -1}, {2980, 1}};
  for (const auto& c : cases) EXPECT_EQ(nFindSupportAt(&m_doc, *J, c.a, *X), c.nSupport) << c.a;

  Wall(CGPoint(1500, -2000, 0), CGPoint(1500, 2000, 0));
  vRecalc();
  J->pGetLoads()->m_aOpenSupports = {0, 1};
  EXPECT_EQ(nFindSupportAt(&m_doc, *J, 1480, *X), -1) << "on the wall";
  EXPECT_EQ(Open(), std::vector<unsigned>{1}) << "the support on the wall leaves the open ones";
  J->m_nMainType = 1;
  EXPECT_EQ(nFindSupportAt(&m_doc, *J, 2980, *X), -1) << "a girder of main type 1 names none";
}

// A truss that takes no load (its receiver flag off) still reaches the
// support at 2990 from the jack's start: the support is not left open.
TEST_F(TransferWallsTest, ASupportReachedByAnotherTrussIsNotLeftOpen) {
  CRTruss* O = Across(0, 0, 2980, "O1");
  O->m_bActLTReceiver = false;
  vDesign({WallsSupport(2990)});
  vRecalc();
  EXPECT_EQ(Targets(), Pairs{});
  EXPECT_EQ(Open(), std::vector<unsigned>{});
  O->vSetEnd(0, CGPoint(2000, 500, 0));
  O->vSetEnd(1, CGPoint(2000, 4000, 0));
  vRecalc();
  EXPECT_EQ(Open(), std::vector<unsigned>{0}) << "a truss beside the jack reaches nothing";
}

// A support reported 100 beyond the jack's end (3100) is looked for along the
// jack only up to that end: a truss standing across at 3050, past the end,
// is not met and the support stays open. At 2990, before the end, the same
// truss reaches it (110 from its centre, within 50 + 23.5 + 50).
TEST_F(TransferWallsTest, ASupportBeyondTheEndIsLookedForUpToTheEndOnly) {
  const struct {
    double x;
    std::vector<unsigned> open;
  } cases[] = {{3050, {0}}, {2990, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    CRTruss* O = Across(0, 0, c.x, "O1");
    O->m_bActLTReceiver = false;
    vDesign({WallsSupport(3100)});
    vRecalc();
    EXPECT_EQ(Targets(), Pairs{});
    EXPECT_EQ(Open(), c.open);
    m_doc.pGetTrussAr()->RemoveAt(m_doc.pGetTrussAr()->GetSize() - 1);
    delete O;
  }
}

// A hip (0, 2) at 1500 and a side truss (0, 1) at 1520 both cross the jack
// where two supports meet (1500 and 1560, 100 wide: 60 apart, less than
// 100). Under the second hip variants the support whose neighbour lies
// higher takes the side truss, the other the hip; otherwise the hip takes
// both.
TEST_F(TransferWallsTest, TheDoubleSupportRuleOfTheSecondHipVariants) {
  CRTruss* H = Across(0, 2, 1500, "H1");
  CRTruss* A = Across(0, 1, 1520, "A1");
  vDesign({WallsSupport(1500, 100, 0), WallsSupport(1560, 100, 50)});
  const struct {
    int nPolicy;
    Pairs want;
  } cases[] = {{0, {{H, 0}, {H, 1}}}, {1, {{H, 0}, {H, 1}}}, {2, {{A, 0}, {H, 1}}}, {3, {{A, 0}, {H, 1}}}};
  for (const auto& c : cases) {
    J->m_nSupportOption = c.nPolicy;
    vRecalc();
    EXPECT_EQ(Targets(), c.want) << "policy " << c.nPolicy;
  }
}

// The jack ends on a truss Q (0, 0) at 3000 that is linked to a hip whose
// end lies 71 from the bearing. Under a UK code Q keeps the support when no
// side truss stands between it and the wall beside it closer than 2410;
// here a side truss (0, 1) at 2000 stands 1000 from Q's axis, between Q and
// the wall at x 0: the support is dropped.
TEST_F(TransferWallsTest, TheGirderCheckLooksAtTheWallBesideTheJack) {
  CRTruss* Q = Add(0, 0, CGPoint(3000, -3000, 0), CGPoint(3000, 3000, 0), "Q1");
  CRTruss* H = Add(0, 2, CGPoint(3050, 50, 0), CGPoint(5000, 2000, 0), "H1");
  Q->vSetLink(1, H);
  Add(0, 1, CGPoint(2000, -3000, 0), CGPoint(2000, 3000, 0), "K1");
  vDesign({WallsSupport(2990)});
  m_doc.m_nDesignCode = 3;
  vRecalc();
  EXPECT_EQ(Targets(), (Pairs{{Q, 0}})) << "no wall beside: Q passes";

  Wall(CGPoint(0, -3000, 0), CGPoint(0, 3000, 0));
  vRecalc();
  EXPECT_EQ(Targets(), Pairs{}) << "the side truss stands 1000 from Q's axis";
  EXPECT_EQ(Open(), std::vector<unsigned>{});

  m_doc.m_nDesignCode = 0;
  vRecalc();
  EXPECT_EQ(Targets(), Pairs{}) << "other codes drop it anyway";
}

}  // namespace
