/*
 * Checks how a drawing scale is chosen: the list is set from a text, its scales are offered to a
 * checker one after another, and the search goes on beyond the list when none is accepted. A
 * checker with a threshold records the scales it was asked about, which shows the path of the
 * search as well as its answer. The real checker is tested by itself with paper and model sizes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "document/auto_scale.h"

namespace {

// Accepts a scale from a threshold on and records what it was asked.
class CThresholdChecker : public CRAutoScaleChecker {
 public:
  explicit CThresholdChecker(int nFrom) : m_nFrom(nFrom) {}
  bool bAccepts(int nScale) const override {
    m_asked.push_back(nScale);
    return nScale >= m_nFrom;
  }
  // Mutable, because bAccepts is const and still has to record.
  mutable std::vector<int> m_asked;

 private:
  int m_nFrom;
};

TEST(AutoScaleTest, TextsReplaceTheListOnlyWhenValid) {
  struct Case {
    const char* pszText;
    const char* pszResult;
  };
  // Empty parts are dropped, and 0 or no number at all empties the list. A blank or a minus sign
  // makes the text invalid, and the default list stays.
  for (const Case& c : {Case{"10,,50", "10,50"}, Case{"0", ""}, Case{"", ""}, Case{",", ""},
                        Case{"10, 20", "10,20,50,100,200"}, Case{"-5", "10,20,50,100,200"}, Case{"75,150", "75,150"}}) {
    SCOPED_TRACE(c.pszText);
    CRAutoScale scales;
    scales.vSetFromText(c.pszText);
    EXPECT_EQ(scales.sGetText().str(), c.pszResult);
  }
}

TEST(AutoScaleTest, SearchContinuesTheListsProgression) {
  struct Case {
    const char* pszList;
    int nFitsFrom;
    std::vector<int> expectedAfterList;  // candidates tried after the list, up to the answer
  };
  // The step is the difference of the last two scales: 25 - 10 = 15 leads to 40 and 55. Equal
  // scales must not give a step of 0, or the search would never end.
  const Case cases[] = {
      {"10,20,50,100,200", 400, {300, 400}},
      {"10,25", 55, {40, 55}},
      {"100", 300, {200, 300}},
      {"50,50", 150, {100, 150}},
      {"", 100, {50, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszList);
    CRAutoScale scales;
    scales.vSetFromText(c.pszList);
    CThresholdChecker checker(c.nFitsFrom);
    EXPECT_EQ(scales.nFindScale(checker), c.expectedAfterList.back());
    // The scales of the list are asked first, so only the end of the record is compared.
    const std::vector<int> tail(checker.m_asked.end() - static_cast<long>(c.expectedAfterList.size()),
                                checker.m_asked.end());
    EXPECT_EQ(tail, c.expectedAfterList);
  }
  CRAutoScale scales;
  EXPECT_EQ(scales.nFindScale(CThresholdChecker(20)), 20) << "the first fitting scale of the list";
}

TEST(AutoScaleTest, FitTestIsStrictOnBothSides) {
  MyScaleChecker checker;
  checker.m_dModelWidth = 10000;  // 10 m
  checker.m_dModelHeight = 5000;
  checker.m_dPaperWidth = 2000;  // 200 mm
  checker.m_dPaperHeight = 2000;
  EXPECT_FALSE(checker.bAccepts(50)) << "exactly 200 mm wide does not fit";
  // 10000 / 51 is about 196 mm, below the 200 available.
  EXPECT_TRUE(checker.bAccepts(51));
  checker.m_dFactor = 2.0;
  // 101 / 2 = 50.5, and 10000 / 50.5 is about 198 mm.
  EXPECT_TRUE(checker.bAccepts(101)) << "the factor divides the scale";
  MyScaleChecker empty;
  empty.m_dPaperWidth = empty.m_dPaperHeight = 1;
  EXPECT_TRUE(empty.bAccepts(10)) << "a drawing with zero extents fits at once";
}

}  // namespace
