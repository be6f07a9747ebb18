// Grouping nearly equal values, the value of the largest group, and stepping
// round a cycle.
#include <gtest/gtest.h>

#include <vector>

#include "util/value_groups.h"

namespace {

TEST(MergeNearValues, EachGroupKeepsItsFirstValueAndCountsTheOthers) {
  std::vector<double> values = {5.0, 5.4, 9.0, 5.9};
  std::vector<int> counts;
  EXPECT_EQ(nMergeNearValues(values, counts), 2);
  EXPECT_EQ(values, (std::vector<double>{5.0, 9.0}));
  EXPECT_EQ(counts, (std::vector<int>{3, 1}));
  // Within 1 of the group's first value, not of its last: 6.2 is 1.2 from 5.0.
  values = {5.0, 5.9, 6.2};
  counts.clear();
  EXPECT_EQ(nMergeNearValues(values, counts), 2);
  EXPECT_EQ(values, (std::vector<double>{5.0, 6.2}));
  EXPECT_EQ(counts, (std::vector<int>{2, 1}));
}

TEST(ValueOfLargestGroup, TiesGoToTheLargerValueOnlyForGroupsOfSomeSize) {
  struct Case {
    std::vector<double> values;
    std::vector<int> sizes;
    double dWant;
  };
  const Case cases[] = {
      {{2.5, 3.0}, {2, 2}, 3.0},
      {{2.5, 3.0}, {0, 0}, 2.5},
      {{2.5, 3.0, 1.0}, {1, 2, 3}, 1.0},
      {{4.0, 3.0}, {2, 2}, 4.0},
      {{}, {}, 0.0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(dGetValueOfLargestGroup(c.values, c.sizes), c.dWant) << c.values.size() << " values";
}

TEST(NextCyclic, StepsBackToTheFirstAfterTheLast) {
  EXPECT_EQ(nNextCyclic(3, 4), 0);
  EXPECT_EQ(nNextCyclic(0, 4), 1);
  EXPECT_EQ(nNextCyclic(5, 0), 0) << "an empty cycle has no index but 0";
}

}  // namespace
