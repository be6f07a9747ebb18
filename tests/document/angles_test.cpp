/*
 * Checks small lookups and conversions against tables of inputs and expected answers. The angle
 * functions take a plain number, the placement switches read their settings from a CRCommon that
 * the tests fill first, and the version functions translate between keys, list positions, names
 * and file versions. The tables hold the limits of the ranges and unknown keys, where a change is
 * most easily missed.
 */
#include "document/angles.h"

#include <gtest/gtest.h>

#include "document/common.h"
#include "document/version_table.h"
#include "platform/collections.h"

namespace {

TEST(Angles, ReduceIntoTheirRanges) {
  struct Case {
    double dAngle;
    double d180;
    double dHalfTurn;
    int nQuadrant;
  };
  // 190 gives 190 - 360 = -170, 190 - 180 = 10 for the half turn, and quadrant 2. A half turn
  // itself counts as 0 there. 180 and -180 both keep their sign, and a right angle belongs to the
  // quadrant it begins.
  const Case cases[] = {
      {190, -170, 10, 2}, {-190, 170, 170, 1}, {180, 180, 0, 2},        {-180, -180, 0, 2},
      {540, 180, 0, 2},   {-90, -90, 90, 3},   {270, -90, 90, 3},       {-10, -10, 170, 3},
      {90, 90, 90, 1},    {0, 0, 0, 0},        {359.5, -0.5, 179.5, 3}, {720, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dAngle);
    EXPECT_DOUBLE_EQ(dAngle180(c.dAngle), c.d180);
    EXPECT_DOUBLE_EQ(dAngleHalfTurn(c.dAngle), c.dHalfTurn);
    EXPECT_EQ(nQuadrant(c.dAngle), c.nQuadrant);
  }
}

TEST(PlacementSwitches, TestTheirSettings) {
  CRCommon common;
  struct Case {
    int n;
    int nValue;
    bool bOn;
  };
  // The values that mean "on" differ by setting: 3 turns 31 on but not 32, 36 needs 3 or 4, 37
  // takes -1, and 97 is on at 0. The numbers 50 and 0 stay off with the values tried.
  const Case cases[] = {
      {31, 2, true},  {31, 3, true}, {31, 1, false},  {39, 3, true},  {145, 2, true}, {153, 4, false}, {32, 2, true},
      {32, 3, false}, {40, 2, true}, {154, 1, false}, {36, 3, true},  {36, 4, true},  {36, 2, false},  {37, -1, true},
      {37, 0, false}, {97, 0, true}, {97, 3, true},   {97, 1, false}, {50, 2, false}, {0, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    common.vSetShort(c.n, c.nValue);
    EXPECT_EQ(bPlacementSwitch(common, c.n), c.bOn);
  }
}

TEST(PlacementSwitches, AnySwitchFallsBackToSetting37ForSubType2) {
  CRCommon common;
  // The six switches are cleared first, so that setting 37 alone decides until 154 is set.
  for (int n : {39, 40, 31, 32, 153, 154}) common.vSetShort(n, 0);
  common.vSetShort(37, 0);
  EXPECT_FALSE(bAnyPlacementSwitch(common, 5, 2));
  common.vSetShort(37, -1);
  EXPECT_TRUE(bAnyPlacementSwitch(common, 5, 2));
  EXPECT_TRUE(bAnyPlacementSwitch(common, 0, 2));
  EXPECT_FALSE(bAnyPlacementSwitch(common, 5, 1)) << "setting 37 counts only for sub-type 2";
  EXPECT_FALSE(bAnyPlacementSwitch(common, 3, 2));
  common.vSetShort(37, 0);
  common.vSetShort(154, 2);
  EXPECT_TRUE(bAnyPlacementSwitch(common, 3, 1));
}

TEST(VersionTable, MapsKeysToFileVersionsAndNames) {
  const int versions[] = {466, 262, 272, 289, 300, 312, 327, 349, 380, 411, 434, 453, 463};
  for (int key = 0; key <= 12; ++key) EXPECT_EQ(nGetFileVersion(key), versions[key]) << key;
  EXPECT_EQ(nGetFileVersion(99), 466);
  EXPECT_EQ(sGetVersionName(0), "");
  EXPECT_EQ(sGetVersionName(12), "2010");
  EXPECT_EQ(sGetVersionName(1), "7.00");
  EXPECT_EQ(sGetVersionName(99), "");
  EXPECT_EQ(nGetVersionIndex(0), 1);
  EXPECT_EQ(nGetVersionIndex(99), 1);
  // Positions count from 1 and run from new to old: after key 0 at 1 comes key 12 at 2, down to
  // key 1 at 13. Positions past the end give key 0.
  EXPECT_EQ(nGetVersionIndex(12), 2);
  EXPECT_EQ(nGetVersionKeyAt(1), 0);
  EXPECT_EQ(nGetVersionKeyAt(13), 1);
  EXPECT_EQ(nGetVersionKeyAt(14), 0);
  EXPECT_EQ(nGetVersionKeyByName("2008"), 10);
  EXPECT_EQ(nGetVersionKeyByName("2008 "), 0);
  CStringArray names;
  vGetVersionNames(names, true);
  ASSERT_EQ(names.GetSize(), 12);
  EXPECT_EQ(names[0], "2010");
  EXPECT_EQ(names[11], "7.00");
}

}  // namespace
