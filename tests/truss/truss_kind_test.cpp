/*
 * Checks which truss kinds, each a pair of main type and sub-type, the predicates of CRTrussKind
 * accept, and what else is derived from a kind. One table of predicates is run against a few
 * sample kinds, each listing by name everything that must hold for it. Predicates that accept only
 * a few kinds are also swept over a whole grid of main types and sub-types. The remaining tests
 * cover the cover ratio, equality, the sides of main type 5, and whether a kind is allowed under a
 * design code or may be designed under given settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "document/common.h"
#include "truss/truss_kind.h"
#include "truss_fixture.h"

namespace {

using Pred = bool (CRTrussKind::*)() const;

// The name is more than a label for messages: the first test looks it up in trueFor to decide what
// the predicate must return.
struct Named {
  const char* name;
  Pred pred;
};

// Makes the name and the member pointer from one token, so the text looked up in trueFor cannot
// drift from the function called.
#define P(x) \
  { #x, &CRTrussKind::x }
// A predicate is covered by the first test only when it is listed here, and it must then be named
// in the row of each sample kind it accepts. Some single-kind predicates, such as bIs0Sub3, appear
// only in the sweep further down.
const Named kPredicates[] = {
    P(bIs0Sub0),
    P(bIs0Sub1),
    P(bIs0Sub2),
    P(bIs0Sub4),
    P(bIs0Sub6),
    P(bIs0Sub238),
    P(bIs2Sub1),
    P(bIs2Sub2),
    P(bIs5Sub0),
    P(bIs5Sub3),
    P(bIs5Sub15),
    P(bIs5Sub17),
    P(bIs5Sub18),
    P(bIs9Sub0),
    P(bIsInfillPost),
    P(bIsTiltedType4),
    P(bIs0Sub0or4),
    P(bIs0Sub1or5),
    P(bIs0Sub3or8),
    P(bIs0Sub015),
    P(bIs0Sub067),
    P(bIs0Sub1358),
    P(bIs0Sub1358Alt),
    P(bIs0Sub01238),
    P(bIs0Sub12358),
    P(bIs0Sub13458),
    P(bIs0To8or3or9),
    P(bIs0Not246or7),
    P(bIs0Not23468or7),
    P(bIs0Not4or7or5),
    P(bIs0Not246or8or10or11),
    P(bIs0Sub1358or5),
    P(bIs0Sub0157or8),
    P(bIs0Sub12358or8),
    P(bIs0or5Sub0to2or13or14),
    P(bIsSub2Of0or5),
    P(bIs0Sub2or5Sub2or4),
    P(bIs0Sub238or5Sub2),
    P(bIs0Sub238or5Sub0213),
    P(bIs0Sub4or5Sub10to12or18or11),
    P(bIsNot0Sub4or5Sub10to12or18or11),
    P(bIs5Sub1or10or14),
    P(bIs5Sub6or7or15or16),
    P(bIs5Side1),
    P(bIs5Side0),
    P(bIs2or5or8),
    P(bIs1to9Not4),
    P(bIsNot0Sub1or5),
    P(bIsNot3Nor0Sub4),
    P(bIsNot3or9Nor0Sub4),
    P(bIsNot1or4Nor5Sub10),
    P(bIsNot1or3or4or6or9),
};
#undef P

// The predicates that hold for a kind; every other one must not.
struct KindCase {
  short main;
  short sub;
  // Must be complete: a predicate left out here is expected to return false for this kind.
  std::vector<std::string> trueFor;
};

// The rows cannot be worked out from the names alone: bIs1to9Not4 is expected of 0:4 but not of
// 0:9, and bIs0Not4or7or5 of 5:10 but not of 7:2. The value -1 stands for an unset type. A wholly
// unset kind satisfies just the bIsNot predicates, and 0:-1 differs from 0:9 only in failing
// bIs0Not246or8or10or11.
const KindCase kCases[] = {
    {-1,
     -1,
     {"bIsNot0Sub4or5Sub10to12or18or11", "bIsNot0Sub1or5", "bIsNot3Nor0Sub4", "bIsNot3or9Nor0Sub4",
      "bIsNot1or4Nor5Sub10", "bIsNot1or3or4or6or9"}},
    {0,
     -1,
     {"bIs0Not246or7", "bIs0Not23468or7", "bIs0Not4or7or5", "bIs0or5Sub0to2or13or14", "bIsNot0Sub4or5Sub10to12or18or11",
      "bIsNot0Sub1or5", "bIsNot3Nor0Sub4", "bIsNot3or9Nor0Sub4", "bIsNot1or4Nor5Sub10", "bIsNot1or3or4or6or9"}},
    {0,
     9,
     {"bIs0Not246or8or10or11", "bIs0Not246or7", "bIs0Not23468or7", "bIs0Not4or7or5", "bIs0or5Sub0to2or13or14",
      "bIsNot0Sub4or5Sub10to12or18or11", "bIsNot0Sub1or5", "bIsNot3Nor0Sub4", "bIsNot3or9Nor0Sub4",
      "bIsNot1or4Nor5Sub10", "bIsNot1or3or4or6or9"}},
    {0,
     4,
     {"bIs0Sub4", "bIs0Sub0or4", "bIs0Sub13458", "bIs0To8or3or9", "bIs0or5Sub0to2or13or14",
      "bIs0Sub4or5Sub10to12or18or11", "bIs1to9Not4", "bIsNot0Sub1or5", "bIsNot1or4Nor5Sub10", "bIsNot1or3or4or6or9"}},
    {5,
     10,
     {"bIsInfillPost", "bIs0Not4or7or5", "bIs0Sub1358or5", "bIs0Sub4or5Sub10to12or18or11", "bIs5Sub1or10or14",
      "bIs1to9Not4", "bIsNot0Sub1or5", "bIsNot3Nor0Sub4", "bIsNot3or9Nor0Sub4", "bIsNot1or3or4or6or9"}},
    {7,
     2,
     {"bIs0Not246or7", "bIs0Not23468or7", "bIsNot0Sub4or5Sub10to12or18or11", "bIs1to9Not4", "bIsNot0Sub1or5",
      "bIsNot3Nor0Sub4", "bIsNot3or9Nor0Sub4", "bIsNot1or4Nor5Sub10"}},
    {8,
     0,
     {"bIs0Not246or8or10or11", "bIs0Sub0157or8", "bIs0Sub12358or8", "bIsNot0Sub4or5Sub10to12or18or11", "bIs2or5or8",
      "bIs1to9Not4", "bIsNot0Sub1or5", "bIsNot3Nor0Sub4", "bIsNot3or9Nor0Sub4", "bIsNot1or4Nor5Sub10",
      "bIsNot1or3or4or6or9"}},
};

TEST(TrussKindTest, PredicatesHoldExactlyForTheirKinds) {
  for (const KindCase& c : kCases) {
    const CRTrussKind kind(c.main, c.sub);
    for (const Named& p : kPredicates) {
      const bool bExpected = std::find(c.trueFor.begin(), c.trueFor.end(), p.name) != c.trueFor.end();
      // The parentheses around kind.*p.pred are required, since a call binds tighter than the
      // member pointer operator.
      EXPECT_EQ((kind.*p.pred)(), bExpected) << "kind " << c.main << ":" << c.sub << " " << p.name;
    }
  }
}

// The predicates of one kind or a few: each holds for exactly its kinds, over
// every main type and sub-type a file can hold, the unset ones included.
TEST(TrussKindTest, SingleKindPredicatesHoldForTheirKindsOnly) {
  struct Case {
    const char* name;
    Pred pred;
    std::vector<std::pair<short, short>> kinds;
  };
  // Names here serve the failure message only; the expected result comes from the list of kinds.
  const Case cases[] = {
      {"bIs0Sub0", &CRTrussKind::bIs0Sub0, {{0, 0}}},
      {"bIs0Sub1", &CRTrussKind::bIs0Sub1, {{0, 1}}},
      {"bIs0Sub2", &CRTrussKind::bIs0Sub2, {{0, 2}}},
      {"bIs0Sub3", &CRTrussKind::bIs0Sub3, {{0, 3}}},
      {"bIs0Sub4", &CRTrussKind::bIs0Sub4, {{0, 4}}},
      {"bIs0Sub5", &CRTrussKind::bIs0Sub5, {{0, 5}}},
      {"bIs0Sub6", &CRTrussKind::bIs0Sub6, {{0, 6}}},
      {"bIs0Sub8", &CRTrussKind::bIs0Sub8, {{0, 8}}},
      {"bIs0Sub238", &CRTrussKind::bIs0Sub238, {{0, 2}, {0, 3}, {0, 8}}},
      {"bIs0Sub1or5", &CRTrussKind::bIs0Sub1or5, {{0, 1}, {0, 5}}},
      {"bIs0Sub3or8", &CRTrussKind::bIs0Sub3or8, {{0, 3}, {0, 8}}},
      {"bIs0Sub1358", &CRTrussKind::bIs0Sub1358, {{0, 1}, {0, 3}, {0, 5}, {0, 8}}},
      {"bIs2Sub1", &CRTrussKind::bIs2Sub1, {{2, 1}}},
      {"bIs2Sub2", &CRTrussKind::bIs2Sub2, {{2, 2}}},
      {"bIs5Sub0", &CRTrussKind::bIs5Sub0, {{5, 0}}},
      {"bIs5Sub2", &CRTrussKind::bIs5Sub2, {{5, 2}}},
      {"bIs5Sub3", &CRTrussKind::bIs5Sub3, {{5, 3}}},
      {"bIs5Sub4", &CRTrussKind::bIs5Sub4, {{5, 4}}},
      {"bIs5Sub8", &CRTrussKind::bIs5Sub8, {{5, 8}}},
      {"bIs5Sub9", &CRTrussKind::bIs5Sub9, {{5, 9}}},
      {"bIs5Sub13", &CRTrussKind::bIs5Sub13, {{5, 13}}},
      {"bIs5Sub14", &CRTrussKind::bIs5Sub14, {{5, 14}}},
      {"bIs5Sub15", &CRTrussKind::bIs5Sub15, {{5, 15}}},
      {"bIs5Sub17", &CRTrussKind::bIs5Sub17, {{5, 17}}},
      {"bIs5Sub18", &CRTrussKind::bIs5Sub18, {{5, 18}}},
      {"bIs9Sub0", &CRTrussKind::bIs9Sub0, {{9, 0}}},
      {"bIsInfillPost", &CRTrussKind::bIsInfillPost, {{5, 10}}},
      {"bIsTiltedType4", &CRTrussKind::bIsTiltedType4, {{4, 1}, {4, 2}}},
  };
  for (const Case& c : cases)
    for (short m = -1; m <= 11; ++m)
      for (short s = -1; s <= 31; ++s) {
        // The loops give 13 main types by 33 sub-types, 429 kinds for each predicate.
        // bIsTiltedType4, for example, must accept 4:1 and 4:2 and refuse the other 427.
        const bool bExpected = std::find(c.kinds.begin(), c.kinds.end(), std::make_pair(m, s)) != c.kinds.end();
        EXPECT_EQ((CRTrussKind(m, s).*c.pred)(), bExpected) << c.name << " " << m << ":" << s;
      }
}

TEST(TrussKindTest, CoverRatioEqualityAndSides) {
  // Exact comparison works because 0.25 and 0.75 have exact binary forms.
  EXPECT_EQ(CRTrussKind(5, 0).dGetCoverRatio(), 0.25);
  EXPECT_EQ(CRTrussKind(5, 13).dGetCoverRatio(), 0.25);
  EXPECT_EQ(CRTrussKind().dGetCoverRatio(), 0.75);
  EXPECT_FALSE(CRTrussKind(5, 1) == CRTrussKind(5, 2));
  EXPECT_TRUE(CRTrussKind(5, 2) == CRTrussKind(5, 2));
  for (short s = 0; s <= 18; ++s) {
    const CRTrussKind k(5, s);
    // Adding the two answers checks both at once: 1 means exactly one side claims the sub-type, 2
    // would mean both do. Sub-type 10 belongs to neither side, so its sum is 0.
    EXPECT_EQ(k.bIs5Side0() + k.bIs5Side1(), s == 10 ? 0 : 1) << s;
  }
}

TEST(TrussKindTest, ValidForCode) {
  struct Case {
    short main, sub, code;
    bool expected;
  };
  // The last two: without a project's code no kind is ruled out, whatever project is current.
  const Case cases[] = {
      {3, 0, 7, false},   {6, 0, 7, false},  {9, 1, 7, false},   {5, 4, 3, false},   {5, 12, 3, false},
      {5, 4, 7, true},    {5, 18, 7, false}, {5, 4, -2, true},   {5, 18, -2, false}, {11, 0, 3, false},
      {11, 0, 102, true}, {11, 0, -2, true}, {0, 4, 102, false}, {0, 4, 7, true},    {2, 1, 3, false},
      {7, 0, 3, false},   {7, 0, 7, true},   {-1, -1, 3, true},  {1, 0, 102, true},  {0, 4, -2, true},
      {7, 0, -2, true},
  };
  // The document holds code 3 but is not passed to the calls. Kind 7:0 is refused under code 3 and
  // accepted under -2, so the answer must come from the argument. Code -2 does not admit
  // everything, though: 5:18 is refused under it just as under 7.
  CVogDoc doc;
  doc.m_nDesignCode = 3;
  for (const Case& c : cases)
    EXPECT_EQ(CRTrussKind(c.main, c.sub).bIsValidForCode(c.code), c.expected)
        << c.main << ":" << c.sub << " code " << c.code;
}

TEST(TrussKindTest, CanDesignFollowsTheProjectSettings) {
  // A bare settings object is enough here, as bCanDesign takes the settings directly and needs no
  // document.
  CRCommon common;
  common.vSetShort(142, 0);
  common.vSetShort(143, 1);
  struct Case {
    short main, sub;
    bool check, expected;
  };
  // Kinds 0:-1 and 2:2 appear with both values of check: they are refused when it is true and
  // allowed when it is false. Kinds 1:0 and 12:0 are refused even with check false, while 0:3, 0:9
  // and 11:3 are allowed with it true.
  const Case cases[] = {
      {0, 1, true, false},  {0, 5, false, true},   {0, 3, true, true},  {0, -1, true, false},
      {0, -1, false, true}, {0, 9, true, true},    {2, 2, true, false}, {2, 2, false, true},
      {1, 0, false, false}, {12, 0, false, false}, {11, 3, true, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CRTrussKind(c.main, c.sub).bCanDesign(common, c.check), c.expected) << c.main << ":" << c.sub;
}

}  // namespace
