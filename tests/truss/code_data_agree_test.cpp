// Whether the design-code records of several trusses agree in a field: reals
// within 0.1 of the first record, whole numbers and switches exactly.
#include <gtest/gtest.h>

#include <vector>

#include "truss/code_data.h"

namespace {

TEST(CodeDataAgreeTest, RealsWithinATenthOfTheFirst) {
  CRCodeData a, b, c;
  std::vector<CRCodeData*> records = {&a, &b, &c};
  a.dSnowLoad = 1000;
  b.dSnowLoad = 1000.05;
  c.dSnowLoad = 1000.08;
  EXPECT_TRUE(bCodeDataAgree(&CRCodeData::dSnowLoad, records));
  c.dSnowLoad = 1000.2;
  EXPECT_FALSE(bCodeDataAgree(&CRCodeData::dSnowLoad, records));
  EXPECT_TRUE(bCodeDataAgree(&CRCodeData::dSnowLoad, std::vector<CRCodeData*>{}));
}

TEST(CodeDataAgreeTest, WholeNumbersAndSwitchesExactly) {
  CRCodeData a, b;
  std::vector<CRCodeData*> records = {&a, &b};
  a.nChoiceA = b.nChoiceA = 2;
  EXPECT_TRUE(bCodeDataAgree(&CRCodeData::nChoiceA, records));
  b.bUseCodeLoads = !a.bUseCodeLoads;
  EXPECT_FALSE(bCodeDataAgree(&CRCodeData::bUseCodeLoads, records));
  a.vSetValue(5, 3);
  b.vSetValue(5, 3);
  EXPECT_TRUE(bCodeDataValueAgree(5, records));
  b.vSetValue(2, 1);
  EXPECT_FALSE(bCodeDataValueAgree(2, records));
}

}  // namespace
