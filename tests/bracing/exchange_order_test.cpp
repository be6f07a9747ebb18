// Records ordered by one sort come out exactly as the exchange sort the
// bracing factories always used leaves them: when every key differs, and
// when keys repeat or are no numbers (the exchange sort is not stable).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "bracing/exchange_order.h"

namespace {

std::vector<int> ExchangeSorted(std::vector<int> items, const std::vector<double>& keys) {
  // Keys looked up by item, as the factories computed them from each record.
  for (size_t i = 0; i < items.size(); ++i)
    for (size_t j = i + 1; j < items.size(); ++j)
      if (keys[static_cast<size_t>(items[j])] < keys[static_cast<size_t>(items[i])]) std::swap(items[i], items[j]);
  return items;
}

TEST(ExchangeOrder, OneSortGivesTheExchangeSortsOrder) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct CCase {
    const char* pszWhat;
    std::vector<double> keys;
    std::vector<int> expected;
  } const cases[] = {
      {"all different", {3, 1, 2}, {1, 2, 0}},
      // The exchange sort moves the second 2 before the first.
      {"equal keys", {2, 3, 2, 1}, {3, 2, 0, 1}},
      {"a key no number", {2, nan, 1}, {2, 1, 0}},
      {"empty", {}, {}},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    std::vector<int> items;
    for (size_t i = 0; i < c.keys.size(); ++i) items.push_back(static_cast<int>(i));
    EXPECT_EQ(ExchangeSorted(items, c.keys), c.expected);
    vOrderAsExchange(items, c.keys);
    EXPECT_EQ(items, c.expected);
  }
  std::mt19937 rng(77);
  for (int nCase = 0; nCase < 500; ++nCase) {
    const size_t n = rng() % 40;
    // Few distinct keys in some cases, all distinct in others.
    const unsigned nRange = nCase % 2 ? 5 : 1000000;
    std::vector<double> keys(n);
    std::vector<int> items(n);
    for (size_t i = 0; i < n; ++i) {
      keys[i] = static_cast<double>(rng() % nRange) * 0.5;
      if (nCase % 7 == 0 && rng() % 10 == 0) keys[i] = nan;
      items[i] = static_cast<int>(i);
    }
    const std::vector<int> expected = ExchangeSorted(items, keys);
    vOrderAsExchange(items, keys);
    ASSERT_EQ(items, expected) << "case " << nCase;
  }
}

}  // namespace
