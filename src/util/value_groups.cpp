/*
 * Thins a list of numbers into groups with their sizes, from which the value of the largest group
 * can then be chosen.
 */
#include "util/value_groups.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

int nMergeNearValues(std::vector<double>& values, std::vector<int>& counts) {
  for (size_t i = 0; i < values.size(); ++i) {
    // Stays fixed for the whole group: 10, 10.4, 10.9, 11.2 leaves 10 and 11.2 with counts 3 and
    // 1. Values exactly 1 apart stay separate.
    const double x = values[i];
    int nCount = 1;
    // From the back, so that removing keeps the positions still to be visited.
    for (size_t k = values.size(); k-- > i + 1;)
      if (std::fabs(values[k] - x) < 1) {
        values.erase(values.begin() + static_cast<std::ptrdiff_t>(k));
        ++nCount;
      }
    // Appended, so counts must be empty on entry for its indexes to match values.
    counts.push_back(nCount);
  }
  return static_cast<int>(values.size());
}

double dGetValueOfLargestGroup(const std::vector<double>& values, const std::vector<int>& counts) {
  const size_t n = std::min(values.size(), counts.size());
  if (n == 0) return 0;
  double dValue = values[0];
  int nSize = counts[0];
  for (size_t i = 1; i < n; ++i) {
    if (counts[i] > nSize || (counts[i] == nSize && nSize > 0 && values[i] > dValue)) {
      dValue = values[i];
      nSize = counts[i];
    }
  }
  return dValue;
}

int nNextCyclic(int nIndex, int nCount) { return nCount > 0 ? (nIndex + 1) % nCount : 0; }
