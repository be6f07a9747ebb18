// The order a selection sort by exchange gives, in n log n time:
//
//   for i in 0 .. n-2: for j in i+1 .. n-1: if key[j] < key[i]: swap(i, j)
//
// Equal keys end in the places the exchanges leave them in, which no stable
// sort reproduces. An item moves only while it is the smallest so far of
// the remaining list, and then to the place of the next smaller item; so
// among the items of one key only the first can move, and only past the
// others of its key up to the next smaller item. What happens to the items
// of one key therefore depends only on where the smaller items stood in the
// original list, not on their keys: with the items of the key at places
// p1 < p2 < ... < pg, each smaller item standing between pj and pj+1 (or
// after pg) turns the first j of them, in their order by then, by one (the
// first goes behind the j-th). The keys are grouped by one sort, the
// smaller items counted in a tree of places, and the turns made on a
// double-ended queue (each group's turns cost at most the smaller of its
// smaller items and the square of its size).
// `less` must order the keys strictly and weakly (no value like NaN that is
// neither below nor above others).
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <vector>

// The items in the exchanged order: out[k] is the index (into the original
// sequence) of the item that ends at position k.
template <typename Less>
std::vector<int> ExchangeOrder(int n, Less less) {
  std::vector<int> byKey(static_cast<std::size_t>(std::max(n, 0)));
  for (int i = 0; i < n; ++i) byKey[static_cast<std::size_t>(i)] = i;
  // Equal keys keep their places' order: each group lists its places rising.
  std::stable_sort(byKey.begin(), byKey.end(), less);
  std::vector<int> out;
  out.reserve(byKey.size());
  // How many smaller items stand at places below each place (a Fenwick tree).
  std::vector<int> counts(static_cast<std::size_t>(n) + 1, 0);
  const auto smallerBelow = [&counts](int nPlace) {
    int c = 0;
    for (int k = nPlace; k > 0; k -= k & -k) c += counts[static_cast<std::size_t>(k)];
    return c;
  };
  std::deque<int> group;
  for (std::size_t nFirst = 0; nFirst < byKey.size();) {
    std::size_t nEnd = nFirst + 1;
    while (nEnd < byKey.size() && !less(byKey[nFirst], byKey[nEnd])) ++nEnd;
    group.clear();
    for (std::size_t j = nFirst; j < nEnd; ++j) {
      group.push_back(byKey[j]);
      const int nNext = j + 1 < nEnd ? byKey[j + 1] : n;
      const int nSmaller = smallerBelow(nNext) - smallerBelow(byKey[j] + 1);
      const std::size_t nTurns = static_cast<std::size_t>(nSmaller) % group.size();
      // Turning by t is turning back by size - t: the shorter way.
      if (nTurns <= group.size() / 2) {
        for (std::size_t t = 0; t < nTurns; ++t) {
          group.push_back(group.front());
          group.pop_front();
        }
      } else {
        for (std::size_t t = nTurns; t < group.size(); ++t) {
          group.push_front(group.back());
          group.pop_back();
        }
      }
    }
    out.insert(out.end(), group.begin(), group.end());
    for (std::size_t j = nFirst; j < nEnd; ++j)
      for (int k = byKey[j] + 1; k <= n; k += k & -k) ++counts[static_cast<std::size_t>(k)];
    nFirst = nEnd;
  }
  return out;
}
