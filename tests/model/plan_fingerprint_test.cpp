// The plan fingerprint stands for the values a truss's plan is made from: a
// still view draws its kept passes again while no truss's fingerprint
// differs. A change that leaves it alike leaves a stale picture, so the
// changes an edit makes of a run of values must each give another one.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "model/plan_fingerprint.h"

namespace {

std::uint64_t nPrintOf(const std::vector<double>& values) {
  CRPlanFingerprint print;
  for (double v : values) print.vAdd(v);
  return print.nGet();
}

// A truss's ends, heights and offsets, as its fingerprint runs through them.
const std::vector<double> kRun = {1250.5, -340.25, 0, 4800, -340.25, 0,    450,   450,   1,     0, 38,  0,   0, 2, 3,
                                  1,      0,       2, 44,   1200,    -0.5, 0.125, 96000, 12.75, 7, -21, 3.5, 0, 1, 60};

TEST(PlanFingerprintTest, EveryChangeOfOneOrTwoValuesGivesAnotherFingerprint) {
  const std::uint64_t nBase = nPrintOf(kRun);
  EXPECT_EQ(nPrintOf(kRun), nBase);
  struct Case {
    const char* pszName;
    std::vector<double> values;
  };
  const auto with = [](std::initializer_list<std::pair<size_t, double>> changes) {
    std::vector<double> v = kRun;
    for (const auto& [i, d] : changes) v[i] = d;
    return v;
  };
  std::vector<double> longer = kRun;
  longer.push_back(0);
  std::vector<double> shorter = kRun;
  shorter.pop_back();
  const Case cases[] = {
      {"one value moved by its last bit", with({{0, std::nextafter(kRun[0], 1e9)}})},
      {"the last value moved by its last bit", with({{29, std::nextafter(kRun[29], 1e9)}})},
      {"a zero made minus zero", with({{2, -0.0}})},
      {"one sign turned", with({{0, -kRun[0]}})},
      {"mirrored: two signs turned", with({{0, -kRun[0]}, {3, -kRun[3]}})},
      {"neighbours exchanged", with({{6, kRun[7] + 1}, {7, kRun[6] + 1}})},
      {"small values exchanged two apart", with({{13, kRun[15]}, {15, kRun[13]}})},
      {"ends swapped", with({{0, kRun[3]}, {1, kRun[4]}, {3, kRun[0]}, {4, kRun[1]}})},
      // A multiplication after the value joins keeps a sign in the top bit
      // and shifts one copy of it to the middle: a sign turned, and the next
      // value's sign and that one bit turned (a point mirrored through the
      // origin and moved a few thousandths), gave the same fingerprint.
      {"mirrored through the origin and moved a hair",
       with({{0, -kRun[0]},
             {1, std::bit_cast<double>(std::bit_cast<std::uint64_t>(kRun[1]) ^ (1ull << 63) ^ (1ull << 34))}})},
      {"a value added at the end", longer},
      {"the last value left out", shorter},
  };
  std::set<std::uint64_t> prints = {nBase};
  for (const Case& c : cases) {
    EXPECT_NE(nPrintOf(c.values), nBase) << c.pszName;
    prints.insert(nPrintOf(c.values));
  }
  EXPECT_EQ(prints.size(), std::size(cases) + 1) << "two of the changes gave one fingerprint";
}

TEST(PlanFingerprintTest, EverySignPairAndEveryExchangeOfTheRunDiffers) {
  // Every pair of signs turned and every pair of values exchanged: a print
  // made of a sum of the values' bits meets itself in many of these.
  std::set<std::uint64_t> prints = {nPrintOf(kRun)};
  size_t nMade = 1;
  for (size_t i = 0; i < kRun.size(); ++i) {
    for (size_t j = i + 1; j < kRun.size(); ++j) {
      std::vector<double> signs = kRun;
      signs[i] = -signs[i];
      signs[j] = -signs[j];
      if (signs[i] != 0 && signs[j] != 0) {
        prints.insert(nPrintOf(signs));
        ++nMade;
      }
      if (kRun[i] != kRun[j]) {
        std::vector<double> swapped = kRun;
        std::swap(swapped[i], swapped[j]);
        prints.insert(nPrintOf(swapped));
        ++nMade;
      }
    }
  }
  EXPECT_EQ(prints.size(), nMade);
}

TEST(PlanFingerprintTest, TextsCountTheirBytesAndANaNMatchesItself) {
  const auto texts = [](const std::string& a, const std::string& b) {
    CRPlanFingerprint print;
    print.vAddBytes(a.data(), a.size());
    print.vAddBytes(b.data(), b.size());
    return print.nGet();
  };
  EXPECT_NE(texts("H3", "A"), texts("H", "3A"));
  EXPECT_NE(texts("T10", ""), texts("T1", "0"));
  EXPECT_NE(texts("ABCDEFGHI", "J"), texts("ABCDEFGHJ", "I"));
  EXPECT_EQ(texts("H3", "A"), texts("H3", "A"));
  const double dNaN = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(nPrintOf({dNaN, 1}), nPrintOf({dNaN, 1}));
  EXPECT_NE(nPrintOf({dNaN, 1}), nPrintOf({1, dNaN}));
}

}  // namespace
