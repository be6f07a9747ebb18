// The order a selection sort by exchange gives, in n log n time when few
// exchanges happen:
//
//   for i in 0 .. n-2: for j in i+1 .. n-1: if key[j] < key[i]: swap(i, j)
//
// Equal keys keep the places the exchanges leave them in, which no stable
// sort reproduces. The same exchanges are made here in the same order, but
// each next one is found in a tree of the smallest keys over position
// ranges instead of by testing every later position: the work grows with the
// number of exchanges (a few per position for keys in placement order or
// with many ties, up to n squared for a long run of falling keys) times log n.
// `less` must order the keys strictly and weakly (no value like NaN that is
// neither below nor above others).
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// The positions' items in the exchanged order: out[k] is the index (into
// the original sequence) of the item that ends at position k.
template <typename Less>
std::vector<int> ExchangeOrder(int n, Less less) {
  std::vector<int> at(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) at[static_cast<std::size_t>(i)] = i;
  if (n < 2) return at;
  int nLeaves = 1;
  while (nLeaves < n) nLeaves *= 2;
  // Each node: the position of a smallest item under it (-1 for none).
  std::vector<int> tree(static_cast<std::size_t>(2 * nLeaves), -1);
  const auto smaller = [&](int p, int q) {
    if (p < 0) return q;
    if (q < 0) return p;
    return less(at[static_cast<std::size_t>(q)], at[static_cast<std::size_t>(p)]) ? q : p;
  };
  for (int i = 0; i < n; ++i) tree[static_cast<std::size_t>(nLeaves + i)] = i;
  for (int k = nLeaves - 1; k >= 1; --k)
    tree[static_cast<std::size_t>(k)] =
        smaller(tree[static_cast<std::size_t>(2 * k)], tree[static_cast<std::size_t>(2 * k + 1)]);
  const auto update = [&](int p) {
    for (int k = (nLeaves + p) / 2; k >= 1; k /= 2)
      tree[static_cast<std::size_t>(k)] =
          smaller(tree[static_cast<std::size_t>(2 * k)], tree[static_cast<std::size_t>(2 * k + 1)]);
  };
  // The first position from `from` on whose item is below item x; -1 when none.
  const auto firstBelow = [&](int from, int x) {
    if (from >= n) return -1;
    // Climb from the leaf while the subtrees to the right hold nothing below x.
    int k = nLeaves + from;
    const auto below = [&](int node) {
      const int p = tree[static_cast<std::size_t>(node)];
      return p >= 0 && less(at[static_cast<std::size_t>(p)], x);
    };
    if (below(k)) return from;
    while (k > 1) {
      if ((k & 1) == 0 && below(k + 1)) {
        k = k + 1;
        while (k < nLeaves) k = below(2 * k) ? 2 * k : 2 * k + 1;
        return k - nLeaves;
      }
      k /= 2;
    }
    return -1;
  };
  for (int i = 0; i + 1 < n; ++i) {
    int p = i;
    for (;;) {
      const int j = firstBelow(p + 1, at[static_cast<std::size_t>(i)]);
      if (j < 0) break;
      std::swap(at[static_cast<std::size_t>(i)], at[static_cast<std::size_t>(j)]);
      update(i);
      update(j);
      p = j;
    }
  }
  return at;
}
