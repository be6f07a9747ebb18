// Small number helpers: grouping nearly equal values, choosing the value of
// the largest group, and stepping round a cycle.
#pragma once

#include <vector>

// Groups nearly equal values: for each value from the first, the later
// values within 1 of it are removed and counted with it; its group size
// (itself included) is appended to the counts. The first value of each group
// stays where it stood. Returns how many values are left.
int nMergeNearValues(std::vector<double>& values, std::vector<int>& counts);
// The value with the largest group size; of equal sizes above 0 the larger
// value, of sizes 0 the first. The lists are walked together; an empty list
// gives 0.
double dGetValueOfLargestGroup(const std::vector<double>& values, const std::vector<int>& counts);
// The index after the given one, back to 0 after the last; 0 for a count of 0 or less.
int nNextCyclic(int nIndex, int nCount);
