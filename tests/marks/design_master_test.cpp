// The truss whose design a truss takes: only variants of hips, jacks and
// girders under the settings that let them share a master look further;
// every other truss is designed as itself.
#include "marks/design_master.h"

#include "marks_fixture.h"

namespace {

using markstest::MarksTest;

// The tests pass pGetDesignMaster a callback that counts its calls, and check that a truss which
// may not share a design comes back as its own master with no question asked. The kind of truss,
// its design name, its support option and document settings 25 and 55 decide this.
class DesignMasterTest : public MarksTest {};

TEST_F(DesignMasterTest, OnlyVariantsOfSharingKindsLookForAMaster) {
  struct Case {
    const char* name;
    short nMain;
    short nSub;
    bool bVariant;
    int nSetting25;
    int nSetting55;
    int nPolicy;
  };
  const Case cases[] = {
      {"a truss named by its mark", 0, 1, false, 2, 1, 1},
      {"a truss of another main type", 2, 1, true, 2, 1, 1},
      {"a common truss", 0, 0, true, 2, 1, 1},
      {"a hip while hips do not share designs", 0, 1, true, 1, 1, 1},
      {"a hip under another policy than the centre one", 0, 5, true, 2, 1, 0},
      {"a girder while girders do not share designs", 0, 3, true, 2, 0, 1},
  };
  int nAsked = 0;
  const DesignMasterAsk ask = [&nAsked](const CRTruss&, const CRTruss&) {
    ++nAsked;
    return EDesignMasterAnswer::Cancel;
  };
  for (const Case& c : cases) {
    // Trusses from earlier rows stay in the document under the same mark, so later rows have
    // possible masters at hand and must still return the truss itself.
    CRTruss* t = Add("H1", c.nMain, c.nSub);
    // A design name that differs from the mark, H1a against H1, makes the truss a variant.
    if (c.bVariant) t->vSetDesignName("H1a");
    t->m_nSupportOption = c.nPolicy;
    Doc().vSetCommonShort(25, c.nSetting25);
    Doc().vSetCommonShort(55, c.nSetting55);
    EXPECT_EQ(pGetDesignMaster(Doc(), t, Trusses(), ask), t) << c.name;
  }
  EXPECT_EQ(nAsked, 0);
  EXPECT_EQ(pGetDesignMaster(Doc(), nullptr, Trusses(), ask), nullptr);
}

TEST_F(DesignMasterTest, AGirderOfASharedDesignIsItsOwnMasterWithoutAQuestion) {
  CRTruss* g = Add("G1", 0, 3, CGPoint(0, 0), CGPoint(6000, 0));
  g->vSetDesignName("G1a");
  // With 1 girders may share designs, but no other truss exists here to ask about.
  Doc().vSetCommonShort(55, 1);
  int nAsked = 0;
  EXPECT_EQ(pGetDesignMaster(Doc(), g, Trusses(),
                             [&nAsked](const CRTruss&, const CRTruss&) {
                               ++nAsked;
                               return EDesignMasterAnswer::Cancel;
                             }),
            g);
  EXPECT_EQ(nAsked, 0);
}

}  // namespace
