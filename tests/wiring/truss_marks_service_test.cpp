// What the trusses ask of the truss-mark lists once the program's root is
// installed: a deleted truss leaves its group mark, old projects get their
// quantities by mark, and the mark formats decide labels and kind colours.
#include <gtest/gtest.h>

#include "annotation/groupmark.h"
#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_services.h"
#include "wiring/install_model.h"

namespace {

class TrussMarkServicesTest : public ::testing::Test {
 protected:
  TrussMarkServicesTest() { vInstallModel(); }
  ~TrussMarkServicesTest() override { m_doc.pGetTrussAr()->RemoveAll(); }

  CRTruss* Truss(const char* pszMark) {
    auto* p = new CRTruss(&m_doc, CRTrussKind(0, 0));
    p->iSetMark(pszMark);
    m_doc.pGetTrussAr()->Add(p);
    return p;
  }
  static CRTrussMarkServices& Marks() { return *TRService<CRTrussMarkServices>::Get(); }

  CVogDoc m_doc;
};

// Without the service a deleted truss stayed in its group mark's row and the
// mark later read freed memory.
TEST_F(TrussMarkServicesTest, ADeletedTrussLeavesItsGroupMark) {
  CRTruss* a = Truss("A1");
  CRTruss* b = Truss("A1");
  CRGroupmark mark;
  mark.vAddTruss(a);
  mark.vAddTruss(b);
  ASSERT_EQ(mark.nGetTrussCount(), 2);
  m_doc.pGetTrussAr()->RemoveAt(m_doc.pGetTrussAr()->Find(b));
  delete b;
  EXPECT_EQ(mark.nGetTrussCount(), 1);
  CRTruss* pFirst = nullptr;
  CRTruss* pLast = nullptr;
  ASSERT_TRUE(mark.bGetEndTrusses(pFirst, pLast));
  EXPECT_EQ(pFirst, a);
  EXPECT_EQ(pLast, a);
  m_doc.pGetTrussAr()->RemoveAll();
  delete a;
}

TEST_F(TrussMarkServicesTest, OldProjectsTakeTheirMarksCountsAsQuantities) {
  CRTruss* a1 = Truss("A1");
  CRTruss* a2 = Truss("A1");
  CRTruss* b = Truss("B1");
  a1->vLockQuantity(true);
  a2->vLockQuantity(true);
  b->vLockQuantity(false);
  Marks().vSetupQuantitiesByMark(m_doc);
  EXPECT_EQ(a1->nGetQuantity(false, 0), 2);
  EXPECT_EQ(a2->nGetQuantity(false, 0), 2);
  // A mark whose first truss is not tied to the plan keeps its quantity.
  EXPECT_EQ(b->nGetQuantity(false, 0), -1);
  m_doc.pGetTrussAr()->RemoveAll();
  delete a1;
  delete a2;
  delete b;
}

TEST_F(TrussMarkServicesTest, TheFormatsDecideLabelAndColourOfAKind) {
  CRFormats* pFormats = m_doc.pGetFormats();
  ASSERT_NE(pFormats, nullptr);
  pFormats->vSetShowMark(0, 0, true);
  pFormats->vSetShowMark(1, 0, false);
  pFormats->vSetOwnColor(0, 0, true);
  pFormats->vSetColor(0, 0, RGB(10, 20, 30));
  pFormats->vSetOwnColor(1, 0, false);
  EXPECT_TRUE(Marks().bFormatShowsLabel(&m_doc, 0, 0));
  EXPECT_FALSE(Marks().bFormatShowsLabel(&m_doc, 1, 0));
  COLORREF colour = 0;
  ASSERT_TRUE(Marks().bFormatColour(&m_doc, 0, 0, colour));
  EXPECT_EQ(colour, RGB(10, 20, 30));
  EXPECT_FALSE(Marks().bFormatColour(&m_doc, 1, 0, colour));
  // A kind the formats do not hold has neither, and is no error.
  const short kinds[][2] = {{12, 0}, {-1, 0}, {0, -1}, {0, 999}};
  for (const auto& k : kinds) {
    EXPECT_FALSE(Marks().bFormatShowsLabel(&m_doc, k[0], k[1])) << k[0] << "/" << k[1];
    EXPECT_FALSE(Marks().bFormatColour(&m_doc, k[0], k[1], colour)) << k[0] << "/" << k[1];
  }
}

}  // namespace
