// Finding trusses by mark, design name and group; natural order of marks.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "marks/mark_lookup.h"
#include "marks_fixture.h"

namespace markstest {
namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class LookupTest : public MarksTest {};

TEST_F(LookupTest, MarksAreListedOnceInTheirFirstSpelling) {
  Add("t1");
  Add("T1");
  Add("B");
  CStringArray marks;
  marks.Add("b");  // already there: kept as it is
  // Appends to the list it is given without clearing it. Case is ignored: "B" is covered by "b",
  // and "T1" by "t1".
  vGetMarks(Trusses(), marks);
  EXPECT_EQ(Texts(marks), (std::vector<CString>{"b", "t1"}));
}

TEST_F(LookupTest, FindByMarkHonoursTheGroupAndTheNameKind) {
  CRTruss* a1 = Add("A");
  CRTruss* a2 = Add("a");
  a1->m_nGroup = 1;
  a2->m_nGroup = 2;
  a2->vSetDesignName("Ab");
  EXPECT_EQ(pFindTrussByMark("A", Trusses(), 0), a1) << "group 0: any group";
  EXPECT_EQ(pFindTrussByMark("A", Trusses(), -1), a1);
  // The mark is compared without case, so the group alone picks a2, whose mark is "a".
  EXPECT_EQ(pFindTrussByMark("A", Trusses(), 2), a2);
  EXPECT_EQ(pFindTrussByMark("A", Trusses(), 3), nullptr);
  EXPECT_EQ(pFindTrussByMark("AB", Trusses(), 0, true), a2) << "design names without regard to case";
  // With false only marks are searched, and "Ab" is a design name.
  EXPECT_EQ(pFindTrussByMark("Ab", Trusses(), 0, false), nullptr);
  EXPECT_EQ(pFindTrussByMarkInGroup(Doc(), "a", 2), a2);
  EXPECT_EQ(pFindTrussByMarkInGroup(Doc(), "a", 0), nullptr) << "group 0 matches only group 0 here";
  // a2 has the same mark in another case, so a1 is not the only one. A null truss gives false too.
  EXPECT_TRUE(bIsOnlyTrussOfMark(a1, Trusses()) == false);
  EXPECT_FALSE(bIsOnlyTrussOfMark(nullptr, Trusses()));
  CObArray out;
  vGetTrussesByMark(Trusses(), "A", out);
  EXPECT_EQ(out.GetSize(), 2);
  vRemoveTrussesByMark(out, "a");
  EXPECT_TRUE(out.IsEmpty());
}

TEST(NaturalOrder, DigitRunsArePaddedAndCaseCounts) {
  CStringArray a;
  for (const char* s : {"A10", "A2", "a1", "T1234", "T999"}) a.Add(s);
  // Short runs are padded to three digits: A2 becomes A002 and sorts before A010. T1234 comes
  // before T999 because '1' is less than '9', and "a1" is last because capitals have the lower
  // codes.
  vSortStringArray(a);
  // Runs of more than three digits stay as they are and then compare byte by byte.
  EXPECT_EQ(Texts(a), (std::vector<CString>{"A2", "A10", "T1234", "T999", "a1"}));
}

// The order marks have always been put in: a later mark whose natural key is
// strictly smaller takes position i. Marks whose digits pad alike ("T1" and
// "T001") keep the places this exchange gives them.
std::vector<CString> ExchangeSorted(std::vector<CString> texts) {
  // Written as i + 1 < size because size() - 1 would wrap round on an empty list. The exchange is
  // not stable: T1, T001, T0 swaps T0 with T1 and ends as T0, T001, T1, where a stable sort would
  // keep T1 before T001.
  for (size_t i = 0; i + 1 < texts.size(); ++i)
    for (size_t j = i + 1; j < texts.size(); ++j)
      if (sNaturalKey(texts[j]).Compare(sNaturalKey(texts[i])) < 0) std::swap(texts[i], texts[j]);
  return texts;
}

TEST(NaturalOrder, LongListsSortAsTheExchangeDoes) {
  struct Case {
    const char* pszWhat;
    std::vector<const char*> pool;
  };
  const Case cases[] = {
      {"distinct keys", {"T", "A", "t", "B", "K", "EW"}},
      {"keys that pad alike", {"T", "T0", "T00", "A0", "a"}},
  };
  for (const Case& c : cases) {
    // Seeded anew for each pool, so a failing round can be repeated with the same library; the
    // distributions may draw other numbers in another one.
    std::mt19937 rng(11);
    for (int nRound = 0; nRound < 20; ++nRound) {
      std::vector<CString> texts;
      std::set<CString> seen;
      // From 0, so that empty lists can be drawn as well.
      const int n = std::uniform_int_distribution<int>(0, 300)(rng);
      for (int i = 0; i < n; ++i) {
        const char* pszPrefix = c.pool[std::uniform_int_distribution<size_t>(0, c.pool.size() - 1)(rng)];
        const CString s = CString::Formatted("%s%d", pszPrefix, std::uniform_int_distribution<int>(0, 2000)(rng));
        // Drops equal texts only. T5, T05 and T005 may all stay in, and share one key; such ties
        // are what the second pool is for.
        if (seen.insert(s).second) texts.push_back(s);
      }
      CStringArray a;
      for (const CString& s : texts) a.Add(s);
      vSortStringArray(a);
      // Compares the whole order, ties included, so replacing the sort by a stable one would fail
      // here.
      EXPECT_EQ(Texts(a), ExchangeSorted(texts)) << c.pszWhat << ", round " << nRound;
    }
  }
}

TEST_F(LookupTest, QuantitiesOfMarksAreParallelToTheMarks) {
  CRTruss* a = Add("A");
  a->m_nQuantity = 4;
  a->vLockQuantity(false);
  CStringArray marks;
  marks.Add("X");
  marks.Add("a");
  CArray<WORD, WORD> q;
  vGetQuantitiesOfMarks(marks, Trusses(), q);
  ASSERT_EQ(q.GetSize(), 2);
  // The unknown mark keeps its place with 0, so q can be read with the index of marks.
  EXPECT_EQ(q[0], 0) << "a mark no truss has";
  EXPECT_EQ(q[1], a->nGetQuantity(true, 0));
}

TEST_F(LookupTest, MarksInARange) {
  for (const char* s : {"T3", "T5b", "T12", "TX3", "U1", "T5b"}) Add(s);
  CStringArray upTo, from, all;
  vGetMarksInRange(Trusses(), "T", upTo, kMarksUpTo, "5");
  // The bound compares as a number and ignores the letter after it: T5b counts as 5, and 12 is
  // above 5 although "12" sorts before "5" as text. T5b is in both ranges, so the bound is
  // inclusive. TX3 is left out because a letter follows the T.
  EXPECT_EQ(Texts(upTo), (std::vector<CString>{"T3", "T5b"}));
  vGetMarksInRange(Trusses(), "T", from, kMarksFrom, "5");
  EXPECT_EQ(Texts(from), (std::vector<CString>{"T5b", "T12"}));
  vGetMarksInRange(Trusses(), "T", all, 0, "");
  EXPECT_EQ(Texts(all), (std::vector<CString>{"T3", "T5b", "T12"}));
}

TEST_F(LookupTest, VariantsCompareWithCaseAndTrussesByVariantWithout) {
  Add("A")->vSetDesignName("Aa");
  Add("A")->vSetDesignName("AA");
  Add("A")->vSetDesignName("Aa");
  CStringArray v;
  vGetVariants(Trusses(), v);
  EXPECT_EQ(Texts(v), (std::vector<CString>{"Aa", "AA"}));
  // Exact case: ignoring it would find truss 0, "Aa", first.
  EXPECT_EQ(pFindTrussByVariant(Trusses(), "AA"), Trusses().pGetTruss(1));
  CObArray out;
  vGetTrussesByVariant(Trusses(), "aa", out);
  EXPECT_EQ(out.GetSize(), 3);
  // Returns the spelling in use, and a mark no truss has comes back unchanged.
  EXPECT_EQ(sGetExistingMark(Trusses(), "a"), CString("A"));
  EXPECT_EQ(sGetExistingMark(Trusses(), "Q7"), CString("Q7"));
}

// Sub-group texts compare exactly: "n" and "N" are two sub-groups, and the
// trusses without a text form none.
TEST_F(LookupTest, SubGroupsCompareExactlyAndEmptyTextsFormNone) {
  const char* texts[] = {"n", "", "N", "n", "s", ""};
  // Creation order makes the index in texts the truss index used below.
  for (const char* s : texts) Add("A")->m_sSortKey = s;
  CStringArray groups;
  vGetSubGroups(Trusses(), groups);
  EXPECT_EQ(Texts(groups), (std::vector<CString>{"n", "N", "s"}));
  CObArray of;
  vGetTrussesOfSubGroup(Trusses(), "n", of);
  // Trusses 0 and 3; the "N" of truss 2 is not taken.
  ASSERT_EQ(of.GetSize(), 2);
  EXPECT_EQ(of[0], Trusses().pGetTruss(0));
  EXPECT_EQ(of[1], Trusses().pGetTruss(3));
  CObArray without;
  CObArray with;
  vSplitBySubGroup(Trusses(), without, with);
  EXPECT_EQ(without.GetSize(), 2);
  EXPECT_EQ(with.GetSize(), 4);
  // Trusses 1 and 5 have no text and keep their order, so the second of them is 5.
  EXPECT_EQ(without[1], Trusses().pGetTruss(5));
}

}  // namespace
}  // namespace markstest
