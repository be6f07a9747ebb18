// Items put in the order the exchange sort
//   for each i, for each j after it: if key j < key i, swap i and j
// leaves them in. With keys all different numbers that is the one ascending
// order, which one sort finds; equal keys, or keys that are no numbers, keep
// the exchange sort's own order, found by doing it (it is not stable).
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

template <class T>
void vOrderAsExchange(std::vector<T>& items, std::vector<double> keys) {
  const size_t n = items.size();
  std::vector<std::pair<double, size_t>> keyed(n);
  for (size_t i = 0; i < n; ++i) keyed[i] = {keys[i], i};
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  bool bDistinct = true;
  for (size_t i = 0; i < n && bDistinct; ++i)
    bDistinct = !std::isnan(keyed[i].first) && (i == 0 || keyed[i - 1].first < keyed[i].first);
  if (bDistinct) {
    std::vector<T> sorted;
    sorted.reserve(n);
    for (const auto& k : keyed) sorted.push_back(std::move(items[k.second]));
    items.swap(sorted);
    return;
  }
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      if (keys[j] < keys[i]) {
        std::swap(items[i], items[j]);
        std::swap(keys[i], keys[j]);
      }
}
