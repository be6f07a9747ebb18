// Small truss operations the exchange sections use: the production texts
// by number, links between two trusses and lines set to a height.
#include <gtest/gtest.h>

#include <vector>

#include "document/vogdoc.h"
#include "exchange/kbi_geometry.h"
#include "truss/truss.h"
#include "truss/truss_small_ops.h"

namespace {

TEST(TrussSmallOps, ProductionTextsAreNumberedFifteenToTwentyOne) {
  CRTruss t;
  for (int n = 15; n <= 21; ++n) vSetProdText(t, n, CString::Formatted("text %d", n));
  struct Case {
    int n;
    const char* pszText;
  } cases[] = {{14, ""}, {15, "text 15"}, {18, "text 18"}, {21, "text 21"}, {22, ""}, {-1, ""}, {1000, ""}};
  for (const Case& c : cases) EXPECT_EQ(sGetProdText(t, c.n), CString(c.pszText)) << c.n;
  // Numbers outside change nothing, not even a neighbour.
  vSetProdText(t, 14, "x");
  vSetProdText(t, 22, "y");
  EXPECT_EQ(sGetProdText(t, 15), CString("text 15"));
  EXPECT_EQ(sGetProdText(t, 21), CString("text 21"));
  EXPECT_EQ(t.m_sProdText[0], CString("text 15"));
  EXPECT_EQ(t.m_sProdText[6], CString("text 21"));
}

TEST(TrussSmallOps, ATrussLinksToAnotherOnlyThroughALinkInUse) {
  CRTruss a;
  CRTruss b;
  CRTruss c;
  struct Case {
    const char* pszName;
    int nEnd, nUsed;
    CRTruss* pTarget;
    bool bLinks;
  } cases[] = {
      {"end 0 in use", 0, 1, &b, true}, {"end 1 in use", 1, 1, &b, true},   {"end 1 fixed", 1, 2, &b, false},
      {"end 0 free", 0, 0, &b, false},  {"another truss", 0, 1, &c, false},
  };
  for (const Case& k : cases) {
    a.m_nLinkUsed[0] = a.m_nLinkUsed[1] = 0;
    a.m_pLink[0] = a.m_pLink[1] = nullptr;
    a.m_nLinkUsed[k.nEnd] = k.nUsed;
    a.m_pLink[k.nEnd] = k.pTarget;
    EXPECT_EQ(bLinksTo(a, b), k.bLinks) << k.pszName;
    EXPECT_FALSE(bLinksTo(b, a)) << "links are not mutual by themselves";
  }
}

TEST(TrussSmallOps, ALineSetToAHeightKeepsItsPlan) {
  CGLine l(CGPoint(1, 2, 3), CGPoint(4, 5, 6));
  vSetLineZ(l, 2500);
  EXPECT_EQ(l.m_pntStart.x, 1);
  EXPECT_EQ(l.m_pntEnd.y, 5);
  EXPECT_EQ(l.m_pntStart.z, 2500);
  EXPECT_EQ(l.m_pntEnd.z, 2500);
}

}  // namespace

namespace {

// The chamfer toggle: 1 becomes 0 and anything else 1, in selection order;
// a change of side on a truss without the chamfer flag is marked as the
// user's, also on a truss that came without a flag to mark it in.
TEST(TrussSmallOps, TheChamferToggleSwitchesEverySelectedTrussAndLetsGo) {
  CVogDoc doc;
  EXPECT_FALSE(bToggleChamferModes(doc)) << "nothing selected";
  struct Case {
    int nMode;
    bool bChamfer;
    int nAfter;
    bool bMarked;
  } cases[] = {
      {-1, true, 1, false}, {1, true, 0, false}, {0, true, 1, false}, {0, false, 1, true}, {1, false, 0, true}};
  std::vector<CRTruss*> trusses;
  for (const Case& c : cases) {
    auto* t = new CRTruss;
    // Marks of their own: the trusses of one mark share the mark of a change.
    t->iSetMark(CString::Formatted("T%d", static_cast<int>(trusses.size())));
    t->m_nChamfer = c.nMode;
    t->m_bChamfer = c.bChamfer;
    doc.pGetTrussAr()->Add(t);
    doc.m_pSelection->Add(t);
    trusses.push_back(t);
  }
  EXPECT_TRUE(bToggleChamferModes(doc));
  EXPECT_TRUE(doc.m_pSelection->IsEmpty());
  for (size_t i = 0; i < trusses.size(); ++i) {
    EXPECT_EQ(nGetToggleValue(*trusses[i]), cases[i].nAfter) << i;
    EXPECT_EQ(trusses[i]->bChamferChanged(), cases[i].bMarked) << i;
  }
}

}  // namespace
