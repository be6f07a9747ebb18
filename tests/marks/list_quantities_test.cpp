// Quantities of the trusses ordered by number only (the list entries): a
// mark's total counts every entry, the first as well, and a count override
// follows new plies, moving the quantity of the mark's variants by the
// override's change, down as well as up. Cases worked by hand.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "exchange/kbi_exchange.h"
#include "marks/quantities.h"
#include "marks_fixture.h"
#include "platform/service.h"
#include "truss/basic_truss.h"
#include "truss/truss_kind.h"

namespace markstest {
namespace {

class ListQuantitiesTest : public MarksTest {
 protected:
  void SetUp() override {
    MarksTest::SetUp();
    Doc().vSetCommonShort(254, 0);  // no groups
    Doc().vSetCommonShort(155, 1);  // no multiplier
  }
  // Each case starts from a project without trusses.
  void vClearQuantityTrusses() {
    for (CObArray* pArray : {static_cast<CObArray*>(&Trusses()), static_cast<CObArray*>(Doc().pGetBasicTrussAr())}) {
      for (CObject* p : *pArray) delete p;
      pArray->RemoveAll();
    }
    Doc().pRefillAllTrusses();
  }
  CRBasicTruss* AddListEntry(const char* pszMark, int nQuantity, short nPlies = 1, int nOverride = -1) {
    auto* p = new CRBasicTruss(&Doc(), CRTrussKind(0, 0));
    p->iSetMark(pszMark);
    p->m_nQuantity = nQuantity;
    p->m_nPlies = nPlies;
    p->vSetCountOverride(nOverride);
    Doc().pGetBasicTrussAr()->Add(p);
    Doc().pRefillAllTrusses();
    return p;
  }
};

TEST_F(ListQuantitiesTest, TheTotalOfAMarkCountsEveryListEntry) {
  const struct {
    const char* name;
    std::vector<int> listQuantities;  // list entries of mark Q, in order
    int nPlacedQuantity;              // a placed truss of Q after them, or -1 for none
    int nTotal;
  } cases[] = {
      {"one entry", {5}, -1, 5},
      {"two entries: both count", {5, 3}, -1, 8},
      {"three entries", {2, 7, 4}, -1, 13},
      // The placed truss's 6 is shared over the mark: the entry of 5 counts
      // 5 plies and takes 5 of it, the placed truss 1.
      {"an entry and a placed truss", {5}, 6, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vClearQuantityTrusses();
    CObArray set;
    for (int q : c.listQuantities) set.Add(AddListEntry("Q", q));
    if (c.nPlacedQuantity >= 0) {
      CRTruss* t = Add("Q");
      t->vLockQuantity(false);
      t->m_nQuantity = c.nPlacedQuantity;
      set.Add(t);
    }
    EXPECT_EQ(nGetTotalQuantity(Doc(), set), c.nTotal);
  }
}

TEST_F(ListQuantitiesTest, ACountOverrideFollowsNewPliesAndMovesTheQuantity) {
  const struct {
    const char* name;
    int nOverride;
    short nOldPlies, nNewPlies;
    int nNewOverride;
    int nNewQuantity;  // from 20
  } cases[] = {
      {"6 on 2 plies to 3", 6, 2, 3, 9, 23},
      {"6 on 3 plies to 1: the quantity goes down", 6, 3, 1, 2, 16},
      {"7 on 2 plies to 4: whole sets of plies only", 7, 2, 4, 12, 25},
      {"5 on 1 ply to 1", 5, 1, 1, 5, 20},
      {"no override: nothing changes", -1, 2, 3, -1, 20},
  };
  CRExchangeMarkServices* pMarks = TRService<CRExchangeMarkServices>::Get();
  ASSERT_NE(pMarks, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vClearQuantityTrusses();
    CRBasicTruss* p = AddListEntry("L", 20, c.nOldPlies, c.nOverride);
    // The program's own service, as reading a design with new plies calls it.
    pMarks->vScaleCountOverride(Doc(), *p, c.nNewPlies);
    EXPECT_EQ(p->nGetCountOverride(), c.nNewOverride);
    EXPECT_EQ(p->m_nQuantity, c.nNewQuantity);
  }
}

}  // namespace
}  // namespace markstest
