// The exchanged order found through the tree is the one the exchanges made
// one by one give: equal keys end where the exchanges leave them, in lists
// of many ties, falling runs, rising runs and single items; and the orders
// built on it (trusses along a direction, marks in natural order) keep it.
#include "marks/exchange_order.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "marks/mark_lookup.h"
#include "marks/truss_order.h"
#include "marks_fixture.h"

namespace {

// The selection sort by exchange, one comparison at a time.
template <typename Key>
std::vector<int> ExchangedOneByOne(std::vector<Key> keys) {
  std::vector<int> at(keys.size());
  for (size_t i = 0; i < at.size(); ++i) at[i] = static_cast<int>(i);
  for (size_t i = 0; i + 1 < keys.size(); ++i)
    for (size_t j = i + 1; j < keys.size(); ++j)
      if (keys[j] < keys[i]) {
        std::swap(keys[i], keys[j]);
        std::swap(at[i], at[j]);
      }
  return at;
}

std::vector<int> Exchanged(const std::vector<int>& keys) {
  return ExchangeOrder(static_cast<int>(keys.size()),
                       [&keys](int a, int b) { return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)]; });
}

TEST(ExchangeOrderTest, EqualKeysEndWhereTheExchangesLeaveThem) {
  const std::vector<std::vector<int>> cases = {
      {},
      {7},
      {2, 1},
      {1, 1, 1, 1},
      // The first of two equal keys jumps over the second (records 2, 1).
      {2, 2, 1},
      {5, 5, 4, 4, 3, 3, 2, 2, 1, 1},
      {3, 1, 3, 1, 3, 1, 2, 2},
      {1, 2, 3, 4, 5, 1, 2, 3, 4, 5},
  };
  for (const auto& keys : cases) EXPECT_EQ(Exchanged(keys), ExchangedOneByOne(keys)) << keys.size();
  // The jump itself, worked by hand: [2a, 2b, 1] -> [1, 2b, 2a].
  EXPECT_EQ(Exchanged({2, 2, 1}), (std::vector<int>{2, 1, 0}));
}

TEST(ExchangeOrderTest, RandomListsWithManyTiesGetTheOneByOneOrder) {
  std::mt19937 rng(3);
  for (const int nValues : {1, 2, 3, 10, 1000})
    for (const int n : {5, 17, 64, 65, 300}) {
      std::vector<int> keys(static_cast<size_t>(n));
      for (int& k : keys) k = std::uniform_int_distribution<int>(0, nValues - 1)(rng);
      EXPECT_EQ(Exchanged(keys), ExchangedOneByOne(keys)) << nValues << " values, " << n << " keys";
    }
}

using markstest::MarksTest;

class ExchangedListsTest : public MarksTest {};

// Trusses in rows: many share the place along the direction, and a list in
// any order takes the one-by-one exchanged order.
TEST_F(ExchangedListsTest, TrussesAlongADirectionWithEqualPlaces) {
  std::mt19937 rng(9);
  std::vector<double> keys;
  CObArray trusses;
  for (int i = 0; i < 120; ++i) {
    const double x = 600.0 * std::uniform_int_distribution<int>(0, 7)(rng);
    trusses.Add(Add("T", 0, 0, CGPoint(x, 100.0 * i), CGPoint(x + 50, 100.0 * i + 5000)));
    keys.push_back(x);
  }
  const std::vector<int> expected = ExchangedOneByOne(keys);
  CObArray sorted;
  for (CObject* o : trusses) sorted.Add(o);
  vSortTrussesAlong(0, sorted);
  ASSERT_EQ(sorted.GetSize(), trusses.GetSize());
  for (int i = 0; i < sorted.GetSize(); ++i) EXPECT_EQ(sorted[i], trusses[expected[static_cast<size_t>(i)]]) << i;
}

// Marks whose natural keys tie ("A1" and "A001" pad alike) among others.
TEST_F(ExchangedListsTest, MarksWhoseNaturalKeysTie) {
  const char* marks[] = {"B2", "A001", "B002", "A1", "C", "A01", "B2", "C", "A1", "B02"};
  CStringArray texts;
  std::vector<CString> keys;
  for (const char* s : marks) {
    texts.Add(s);
    keys.push_back(sNaturalKey(s));
  }
  const std::vector<int> expected = ExchangedOneByOne(keys);
  vSortStringArray(texts);
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(texts[static_cast<int>(i)], CString(marks[expected[i]])) << i;
}

}  // namespace
