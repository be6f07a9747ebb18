// Load transfer between trusses: the pairwise choice of a receiver by kinds,
// heights, links and girders; the girder check of jacks beside a girder; the
// rule that two trusses never hand load to each other; the dependency trees
// whose cycles end in a leaf, and the cycles through a truss.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "document/vogdoc.h"
#include "loads/transfer_choice.h"
#include "loads/transfer_tree.h"
#include "truss/truss.h"
#include "truss/truss_loads.h"

namespace {

class TransferTest : public ::testing::Test {
 protected:
  CRTruss* Add(short nMain, short nSub, CGPoint a = CGPoint(0, 0, 0), CGPoint b = CGPoint(1000, 0, 0),
               const char* pszMark = "") {
    auto* p = new CRTruss;
    p->m_nMainType = nMain;
    p->m_nSubType = nSub;
    p->vSetEnd(0, a);
    p->vSetEnd(1, b);
    p->m_sMark = pszMark;
    p->m_sDesignName = pszMark;
    m_doc.pGetTrussAr()->Add(p);
    return p;
  }
  const CObArray& All() { return *m_doc.pGetTrussAr(); }

  CVogDoc m_doc;
};

TEST_F(TransferTest, PairwiseChoiceByKindsHeightsAndGirders) {
  struct {
    const char* name;
    short t[2], a[2], b[2];
    double ha, hb, x;
    bool aGirder, bGirder;
    bool expectA;
  } cases[] = {
      // A hip-side jack of kind (5,0) prefers a receiver of set A over one of main type 5.
      {"(5,0): A in set A against B of main type 5", {5, 0}, {0, 2}, {5, 1}, 0, 0, 0, false, false, true},
      {"(5,0): B in set A against A of main type 5", {5, 0}, {5, 1}, {0, 2}, 0, 0, 0, false, false, false},
      {"side set 1 prefers side set 1", {5, 2}, {5, 0}, {5, 1}, 0, 0, 0, false, false, true},
      {"(0,3) prefers a (0,2) over a (0,1)", {0, 3}, {0, 2}, {0, 1}, 0, 0, 0, false, false, true},
      {"(0,3) prefers a (0,2) over a (0,1), other order", {0, 3}, {0, 1}, {0, 2}, 0, 0, 0, false, false, false},
      {"(0,2) does not rest on a (0,3)", {0, 2}, {0, 3}, {0, 0}, 0, 0, 0, false, false, false},
      // Set M: A at the bearing height (within 100), B not: A.
      {"set M: A at the bearing height", {0, 0}, {2, 0}, {2, 0}, 2950, 2500, 3000, false, false, true},
      // Set M: both off: the nearer; on a tie B.
      {"set M: B nearer", {0, 0}, {2, 0}, {2, 0}, 2000, 2800, 3000, false, false, false},
      {"set M: equal distances keep B", {0, 0}, {2, 0}, {2, 0}, 2800, 3200, 3000, false, false, false},
      {"set M: A nearer", {0, 0}, {2, 0}, {2, 0}, 2800, 2000, 3000, false, false, true},
      // Otherwise a girder wins over a truss that is none.
      {"a girder A", {0, 0}, {0, 0}, {0, 0}, 0, 0, 0, true, false, true},
      {"a girder B", {0, 0}, {0, 0}, {0, 0}, 0, 0, 0, false, true, false},
      {"no rule decides: A", {0, 0}, {0, 0}, {0, 0}, 0, 0, 0, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CVogDoc doc;
    auto make = [&](const short k[2], double h, bool g) {
      auto* p = new CRTruss;
      p->m_nMainType = k[0];
      p->m_nSubType = k[1];
      p->m_dHeight[0] = h;
      p->vSetGirder(g);
      doc.pGetTrussAr()->Add(p);
      return p;
    };
    CRTruss* T = make(c.t, 0, false);
    CRTruss* A = make(c.a, c.ha, c.aGirder);
    CRTruss* B = make(c.b, c.hb, c.bGirder);
    CRSupportFacts S;
    EXPECT_EQ(pChooseReceiver(&doc, *T, A, B, c.x, S, *doc.pGetTrussAr()), c.expectA ? A : B);
  }
}

TEST_F(TransferTest, TheLinkAtEndZeroComesFirst) {
  CRTruss* T = Add(0, 0);
  CRTruss* A = Add(0, 0);
  CRTruss* B = Add(0, 0);
  T->m_pLink[0] = B;
  T->m_pLink[1] = A;
  EXPECT_EQ(pChooseReceiver(&m_doc, *T, A, B, 0, CRSupportFacts(), All()), B);
}

TEST_F(TransferTest, TwoTrussesNeverHandLoadToEachOther) {
  // J already hands its support 1 to T: when T's support would go to J, J's
  // pair loses its receiver and T's support gets none.
  CRTruss* T = Add(0, 0);
  CRTruss* J = Add(0, 2);
  CRTransferTargets targets;
  targets.vAdd(J, T, 1);
  targets.vAdd(J, nullptr, 0);
  CRChoiceContext ctx;
  ctx.pDoc = &m_doc;
  ctx.pAll = &All();
  ctx.pTargets = &targets;
  std::vector<CRTruss*> C = {J};
  std::vector<CGPoint> P = {CGPoint(500, 0, 0)};
  EXPECT_FALSE(bChooseForSupport(ctx, *T, 0, CRSupportFacts(), C, P));
  EXPECT_TRUE(targets.GetTargets(T).empty());
  ASSERT_EQ(targets.GetTargets(J).size(), 2u);
  EXPECT_EQ(targets.GetTargets(J)[0].first, nullptr) << "the return pair lost its receiver";
  EXPECT_FALSE(targets.bTransfersTo(*J, T));

  // A manual transfer counts as handing load too.
  CRTransferTargets fresh;
  J->pGetLoads()->m_aManual.emplace_back(0, T, CGPoint());
  EXPECT_TRUE(fresh.bTransfersTo(*J, T));
  std::vector<CRTruss*> C2 = {J};
  std::vector<CGPoint> P2 = {CGPoint(500, 0, 0)};
  ctx.pTargets = &fresh;
  EXPECT_FALSE(bChooseForSupport(ctx, *T, 0, CRSupportFacts(), C2, P2));
  J->pGetLoads()->m_aManual.clear();
  std::vector<CRTruss*> C3 = {J};
  std::vector<CGPoint> P3 = {CGPoint(500, 0, 0)};
  EXPECT_TRUE(bChooseForSupport(ctx, *T, 3, CRSupportFacts(), C3, P3));
  ASSERT_EQ(fresh.GetTargets(T).size(), 1u);
  EXPECT_EQ(fresh.GetTargets(T)[0], CRTransferPair(J, 3));
}

TEST_F(TransferTest, TheGirderCheckDropsAJackBesideAGirderEnd) {
  // Source T of kind (0,3) rests on Q of kind (0,0); Q is linked to a (0,2)
  // truss whose end lies within 100 of the point where T bears on Q.
  CRTruss* T = Add(0, 3, CGPoint(0, 0, 0), CGPoint(0, 3000, 0));
  CRTruss* Q = Add(0, 0, CGPoint(-2000, 3000, 0), CGPoint(2000, 3000, 0));
  CRTruss* H = Add(0, 2, CGPoint(50, 3000, 0), CGPoint(2000, 5000, 0));
  struct {
    const char* name;
    double dEndOffset;  // of the (0,2) truss's end from the bearing point
    bool bSwitchedOff;
    bool bReceives;
  } cases[] = {
      {"girder end within 100", 100, false, false},
      {"girder end beyond 100", 100.5, false, true},
      {"the check switched off", 50, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    H->vSetEnd(0, CGPoint(c.dEndOffset, 3000, 0));
    Q->m_pLink[1] = H;
    CRTransferTargets targets;
    CRChoiceContext ctx;
    ctx.pDoc = &m_doc;
    ctx.pAll = &All();
    ctx.pTargets = &targets;
    ctx.bGirderCheck = !c.bSwitchedOff;
    std::vector<CRTruss*> C = {Q};
    std::vector<CGPoint> P = {CGPoint(0, 3000, 0)};
    EXPECT_EQ(bChooseForSupport(ctx, *T, 0, CRSupportFacts(), C, P), c.bReceives);
  }
}

TEST_F(TransferTest, GirderSideCheckLooksBetweenTheJackAndTheNearestGirder) {
  // Q runs along x at y 0; a parallel girder lies at y 2000 (within 2410) on
  // the side of E. Between them, a truss of main type 5 lets Q pass; one of
  // main type 0 fails it.
  CRTruss* Q = Add(0, 0, CGPoint(0, 0, 0), CGPoint(4000, 0, 0));
  CRTruss* G = Add(0, 0, CGPoint(0, 2000, 0), CGPoint(4000, 2000, 0));
  G->vSetGirder(true);
  const CGPoint E(2000, 500, 0);
  EXPECT_FALSE(bGirderSideOk(*Q, E, All(), nullptr)) << "nothing between: fails";
  CRTruss* M = Add(5, 2, CGPoint(500, 1000, 0), CGPoint(3500, 1000, 0));
  EXPECT_TRUE(bGirderSideOk(*Q, E, All(), nullptr));
  M->m_nMainType = 0;
  EXPECT_FALSE(bGirderSideOk(*Q, E, All(), nullptr));
  G->vSetEnd(0, CGPoint(0, 2500, 0));
  G->vSetEnd(1, CGPoint(4000, 2500, 0));
  EXPECT_TRUE(bGirderSideOk(*Q, E, All(), nullptr)) << "a girder 2500 away is not near; no wall is beside";
}

TEST_F(TransferTest, TreesEndTheirCyclesInALeaf) {
  CRTruss* a = Add(0, 0, CGPoint(), CGPoint(1000, 0, 0), "A");
  CRTruss* b = Add(0, 0, CGPoint(), CGPoint(1000, 0, 0), "B");
  CRTruss* c = Add(0, 0, CGPoint(), CGPoint(1000, 0, 0), "C");
  CRTransferTargets targets;
  targets.vAdd(a, b, 0);  // A rests on B
  targets.vAdd(b, a, 0);  // and B on A
  targets.vAdd(c, b, 1);  // C rests on B
  const CRTransferIndex index(All(), targets);
  CRLoadTransTree root(b);
  vGrowTree(root, index);
  // B's sources in array order are A and C; the last found is grown first.
  ASSERT_EQ(root.nGetChildCount(), 2);
  EXPECT_EQ(root.pGetChild(0)->pGetTruss(), c);
  const CRLoadTransTree* pA = root.pGetChild(1);
  EXPECT_EQ(pA->pGetTruss(), a);
  ASSERT_EQ(pA->nGetChildCount(), 1);
  EXPECT_EQ(pA->pGetChild(0)->pGetTruss(), b) << "the cycle ends in a leaf for B";
  EXPECT_TRUE(pA->pGetChild(0)->bIsLeaf());
  EXPECT_TRUE(root.bMarkRepeats("b"));
  EXPECT_FALSE(root.bMarkRepeats("A")) << "A's subtree does not hold A again";
  EXPECT_TRUE(root.bCarriesDesign("B"));
  std::vector<CRTruss*> carriers;
  root.vCollectCarriers("A", carriers);
  ASSERT_EQ(carriers.size(), 1u);
  EXPECT_EQ(carriers[0], b);

  const auto clone = root.pClone();
  EXPECT_EQ(clone->pGetChild(1)->pGetChild(0)->pGetParent(), clone->pGetChild(1));

  CRLoadTransTree lone(c);
  vGrowTree(lone, index);
  EXPECT_TRUE(lone.bIsLeaf());
  EXPECT_FALSE(lone.bCarriesDesign("C")) << "a leaf carries no design, not even its own";

  std::vector<std::vector<CRTruss*>> cycles;
  vFindCycles(*a, targets, cycles);
  ASSERT_EQ(cycles.size(), 1u);
  EXPECT_EQ(cycles[0], (std::vector<CRTruss*>{a, b}));
  cycles.clear();
  vFindCycles(*c, targets, cycles);
  EXPECT_TRUE(cycles.empty()) << "C is on no cycle, though its path meets one";
}

TEST_F(TransferTest, DetachingASubtreeKeepsTheOtherChildrenInOrder) {
  CRTruss* t[4] = {Add(0, 0), Add(0, 0), Add(0, 0), Add(0, 0)};
  CRLoadTransTree root(t[0]);
  for (int i = 1; i < 4; ++i) root.vAddChild(std::make_unique<CRLoadTransTree>(t[i]));
  const_cast<CRLoadTransTree*>(root.pGetChild(1))->vDetach();
  ASSERT_EQ(root.nGetChildCount(), 2);
  EXPECT_EQ(root.pGetChild(0)->pGetTruss(), t[1]);
  EXPECT_EQ(root.pGetChild(1)->pGetTruss(), t[3]);
}

}  // namespace

namespace {

TEST(TransferTouch, ATrussTouchesASupportRectangle) {
  // A truss along x from 0 to 4000, 45 wide (faces at y 0 and 45 or so);
  // rectangles of 200 x 100 at various places.
  CRTruss truss;
  truss.m_nPlies = 1;
  truss.m_dPlyThickness = 45;
  truss.vSetEnd(0, CGPoint(0, 0, 0));
  truss.vSetEnd(1, CGPoint(4000, 0, 0));
  const auto rect = [](double x, double y) {
    CGPointArray r;
    r.Add(CGPoint(x, y, 0));
    r.Add(CGPoint(x + 200, y, 0));
    r.Add(CGPoint(x + 200, y + 100, 0));
    r.Add(CGPoint(x, y + 100, 0));
    return r;
  };
  const double top = std::max(truss.pntGetSideEnd(-1, 0, 0).y, truss.pntGetSideEnd(-1, 0, 2).y);
  struct {
    const char* name;
    double x, y;
    bool touches;
  } cases[] = {
      {"across the truss", 1000, -50, true},
      {"a corner 99.9 from a face", 1000, top + 99.9, true},
      {"a corner 100.1 from a face", 1000, top + 100.1, false},
      {"clear beside it", 1000, 400, false},
      {"beyond its end", 4300, -50, false},
      {"a corner within 100 of the end", 4050, -50, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(bTrussTouchesPolygon(truss, rect(c.x, c.y)), c.touches);
  }
}

}  // namespace
