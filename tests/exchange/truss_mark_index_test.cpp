// The index of a project's trusses by mark and design name that writing the
// exchange files looks in: any case finds the same list, each list keeps the
// project's order across the arrays, and a change of the arrays shows.
#include <gtest/gtest.h>

#include <vector>

#include "document/vogdoc.h"
#include "exchange/truss_mark_index.h"
#include "support/record_fixtures.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace {

// Fills two arrays with trusses and checks what an index built over them returns and when it
// counts as out of date. The fixture's Add makes each truss, records it for deletion and puts it
// in the chosen array, so a test can move or remove entries freely without losing the objects.
const auto* const g_pMarkIndexEnvironment = ::testing::AddGlobalTestEnvironment(new fixtures::CRecordsEnvironment);

class TrussMarkIndexTest : public ::testing::Test {
 protected:
  // The arrays are emptied before the trusses are deleted, so neither is left with dangling
  // pointers. This body runs before the members are destroyed, so m_doc outlives the trusses made
  // with it.
  ~TrussMarkIndexTest() override {
    for (CObArray* p : {&m_trusses, &m_basic}) p->RemoveAll();
    for (CRTruss* p : m_owned) delete p;
  }
  CRTruss* Add(CObArray& array, const char* pszMark, const char* pszDesign, short nMain = 0) {
    auto* p = new CRTruss(&m_doc, CRTrussKind(nMain, 0));
    m_owned.push_back(p);
    p->iSetMark(pszMark);
    p->vSetDesignName(pszDesign);
    array.Add(p);
    return p;
  }

  CVogDoc m_doc;
  CObArray m_trusses;
  CObArray m_basic;
  // Holds every truss once in order of creation, whatever array it sits in, so m_owned[0] is the
  // first one added.
  std::vector<CRTruss*> m_owned;
};

TEST_F(TrussMarkIndexTest, MarksAndDesignNamesAreFoundInAnyCaseInTheArraysOrder) {
  CRTruss* a = Add(m_trusses, "A1", "A1x");
  CRTruss* b = Add(m_trusses, "B1", "B1");
  CRTruss* girder = Add(m_trusses, "G1", "G1", 3);
  CRTruss* aLower = Add(m_trusses, "a1", "a1X");
  CRTruss* aBasic = Add(m_basic, "A1", "A1y");
  CRTruss* other = Add(m_basic, "Ä1", "Ä1", 3);
  // The null entry has to be passed over, and aBasic still follows the trusses of the first array.
  const CRTrussMarkIndex index({&m_trusses, nullptr, &m_basic});
  using List = std::vector<const CRTruss*>;
  const struct {
    const char* pszText;
    List marks;
    List designs;
  } cases[] = {
      {"A1", {a, aLower, aBasic}, {}},
      {"a1", {a, aLower, aBasic}, {}},
      {"a1x", {}, {a, aLower}},
      {"B1", {b}, {b}},
      {"ä1", {other}, {other}},
      {"A", {}, {}},
      {"", {}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(index.OfMark(c.pszText), c.marks) << c.pszText;
    EXPECT_EQ(index.OfDesign(c.pszText), c.designs) << c.pszText;
  }
  // Trusses of main type 3 are gathered from both arrays, again in array order.
  EXPECT_EQ(index.Main3(), (List{girder, other}));
}

TEST_F(TrussMarkIndexTest, AnArrayChangedInSizeOrAtItsEndsIsNoLongerTheIndexs) {
  Add(m_trusses, "A1", "A1");
  Add(m_trusses, "A2", "A2");
  Add(m_trusses, "A3", "A3");
  const std::vector<const CObArray*> arrays{&m_trusses, &m_basic};
  const CRTrussMarkIndex index(arrays);
  EXPECT_TRUE(index.bBuiltFrom(arrays));
  EXPECT_FALSE(index.bBuiltFrom({&m_trusses})) << "other arrays";
  EXPECT_FALSE(index.bBuiltFrom({&m_basic, &m_trusses})) << "the arrays in another order";
  EXPECT_TRUE(index.bSameArrays(arrays));
  CRTruss* extra = Add(m_basic, "B1", "B1");
  EXPECT_FALSE(index.bBuiltFrom(arrays)) << "a truss added";
  // bSameArrays still holds after the addition, so it answers for the arrays themselves and not
  // for their contents.
  EXPECT_TRUE(index.bSameArrays(arrays));
  // RemoveAll drops only the pointers; extra stays alive in m_owned and is used again below.
  m_basic.RemoveAll();
  EXPECT_TRUE(index.bBuiltFrom(arrays));
  m_trusses.RemoveAt(0);
  EXPECT_FALSE(index.bBuiltFrom(arrays)) << "a truss taken out";
  // The size is back to 3 (B1, A2, A3), so only the first element gives the change away.
  m_trusses.InsertAt(0, extra);
  EXPECT_FALSE(index.bBuiltFrom(arrays)) << "another first truss";
  m_trusses.SetAt(0, m_owned[0]);
  EXPECT_TRUE(index.bBuiltFrom(arrays));
  // Size and first element now match the index (A1, A2, B1), which leaves the last element to show
  // the difference.
  m_trusses.SetAt(2, extra);
  EXPECT_FALSE(index.bBuiltFrom(arrays)) << "another last truss";
}

}  // namespace
