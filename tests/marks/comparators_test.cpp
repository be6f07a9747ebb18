// The identical-truss rules on hand-worked profiles: the support test, the
// segment test, the main rule's cleaning and the hip-corner completion.
#include <gtest/gtest.h>

#include "marks/comparators.h"
#include "marks/find_matching.h"
#include "marks_fixture.h"

namespace markstest {
namespace {

// Drops y, so a comparison made through this says nothing about y. Pairs allow whole lines to be
// compared in order with one EXPECT_EQ.
std::vector<std::pair<double, double>> XZ(const CGPointArray& a) {
  std::vector<std::pair<double, double>> out;
  for (const CGPoint& p : a) out.emplace_back(p.x, p.z);
  return out;
}

TEST(SupportTest, TolerancesOnEachSide) {
  // Two points make one support: 0 to 100 and 5900 to 6000, each 100 wide.
  const CGPointArray ref = Line({{0, 0}, {100, 0}, {5900, 0}, {6000, 0}});
  struct Case {
    const char* what;
    CGPointArray cand;
    bool match;
  };
  // A support needs its width within 1 and at least one end in place within 1. Moving both ends by
  // 1.5 keeps the width at 100 and still fails; moving only the far end to 101.5 keeps the start
  // and fails on width. A position may differ by exactly 1, but a height must differ by less than
  // 1.
  const Case cases[] = {
      {"equal", ref, true},
      {"widths 1 apart", Line({{0, 0}, {101, 0}, {5900, 0}, {6000, 0}}), true},
      {"widths 1.5 apart, one end in place", Line({{0, 0}, {101.5, 0}, {5900, 0}, {6000, 0}}), false},
      {"moved at one end only", Line({{0.9, 0}, {150, 0}, {5900, 0}, {6000, 0}}), false},
      {"a width of 1 is not compared", Line({{0, 0}, {0.5, 0}, {5900, 0}, {6000, 0}}), true},
      {"both ends moved by 1.5", Line({{1.5, 0}, {101.5, 0}, {5900, 0}, {6000, 0}}), false},
      {"both ends moved by 1", Line({{1, 0}, {101, 0}, {5900, 0}, {6000, 0}}), true},
      {"all higher by 500: heights count from the lowest point", Line({{0, 500}, {100, 500}, {5900, 500}, {6000, 500}}),
       true},
      {"one support 0.99 higher", Line({{0, 0.99}, {100, 0.99}, {5900, 0}, {6000, 0}}), true},
      {"one support 1 higher", Line({{0, 1}, {100, 1}, {5900, 0}, {6000, 0}}), false},
      {"another count", Line({{0, 0}, {100, 0}}), false},
  };
  for (const Case& c : cases) EXPECT_EQ(bSupportsMatch(ref, c.cand), c.match) << c.what;
  EXPECT_TRUE(bSupportsMatch(CGPointArray(), CGPointArray())) << "empty matches empty";
}

TEST(SegmentTest, DirectionLengthPositionAndHeight) {
  // Two segments, each a pair of points, that share the apex at x 3000.
  const CGPointArray ref = Line({{0, 0}, {3000, 1000}, {3000, 1000}, {6000, 0}});
  struct Case {
    const char* what;
    CGPointArray cand;
    bool height;
    bool match;
  };
  // A shift of 0.5 in x passes and 0.6 fails, while 0.6 upwards matters only when heights are
  // asked for. The steeper case keeps every x, so it fails on slope and length: 3195.3 against
  // 3162.3.
  const Case cases[] = {
      {"equal", ref, true, true},
      {"reversed segments count as parallel", Line({{3000, 1000}, {0, 0}, {6000, 0}, {3000, 1000}}), true, true},
      {"segments in another order", Line({{3000, 1000}, {6000, 0}, {0, 0}, {3000, 1000}}), true, true},
      {"shifted by 0.5 along", Line({{0.5, 0}, {3000.5, 1000}, {3000.5, 1000}, {6000.5, 0}}), false, true},
      {"shifted by 0.6 along", Line({{0.6, 0}, {3000.6, 1000}, {3000.6, 1000}, {6000.6, 0}}), false, false},
      {"raised by 0.6: positions match, heights do not", Line({{0, 0.6}, {3000, 1000.6}, {3000, 1000.6}, {6000, 0.6}}),
       true, false},
      {"raised by 0.6 without heights", Line({{0, 0.6}, {3000, 1000.6}, {3000, 1000.6}, {6000, 0.6}}), false, true},
      {"steeper", Line({{0, 0}, {3000, 1100}, {3000, 1100}, {6000, 0}}), false, false},
      {"three points: the odd one is ignored, counts differ", Line({{0, 0}, {3000, 1000}, {6000, 0}}), false, false},
  };
  for (const Case& c : cases) EXPECT_EQ(bSegmentsMatch(ref, c.cand, c.height), c.match) << c.what;
  // No segments on either side counts as a match here; the mono rule refuses the same input.
  EXPECT_TRUE(bSegmentsMatch(CGPointArray(), CGPointArray(), true));
}

TEST(MainRule, TheCeilingTieGoesAndTheRaftersRunToTheEnds) {
  // A tie over the whole length at height 500 with two rafters rising from
  // its inside (from x 1000 and x 5000 up to the apex).
  const CGPointArray line = Line({{0, 500}, {6000, 500}, {1000, 500}, {3000, 1500}, {5000, 500}, {3000, 1500}});
  // The left rafter rises 1000 over 2000, a slope of 0.5, so running it back from x 1000 to x 0
  // lowers it from 500 to 0. The right one mirrors this from x 5000 to x 6000.
  const CGPointArray clean = CleanMainLoadLine(line);
  // The rafters are extended down their own lines to x 0 and x 6000 (z 0).
  const std::vector<std::pair<double, double>> expected = {{0, 0}, {3000, 1500}, {6000, 0}, {3000, 1500}};
  // Has to stop the test on failure, because the loop below indexes four points.
  ASSERT_EQ(clean.GetSize(), 4);
  const auto got = XZ(clean);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(got[i].first, expected[i].first, 1e-6) << i;
    EXPECT_NEAR(got[i].second, expected[i].second, 1e-6) << i;
  }
  // A tie with only one segment rising from it stays, and so does the line.
  const CGPointArray one = Line({{0, 0}, {6000, 0}, {0, 0}, {3000, 1500}});
  EXPECT_EQ(XZ(CleanMainLoadLine(one)), XZ(one));
}

TEST(MainRule, SegmentsThatRestOnOthersAndLooseOnesGo) {
  // A post standing on the middle of the bottom line rests on it; a loose
  // segment far away touches nothing.
  const CGPointArray line =
      Line({{0, 0}, {6000, 0}, {3000, 0}, {3000, 800}, {0, 0}, {3000, 1500}, {9000, 0}, {9500, 0}});
  // The first and third segments are left, in their input order and with unchanged coordinates, so
  // an exact comparison works.
  const auto got = XZ(CleanMainLoadLine(line));
  EXPECT_EQ(got, (std::vector<std::pair<double, double>>{{0, 0}, {6000, 0}, {0, 0}, {3000, 1500}}));
}

TEST(HipCornerRule, TheFlatTopIsReplacedByTheRafterExtended) {
  // A rafter from (0, 0) to (2000, 1000) and a flat top from there to (4000, 1000).
  const CGPointArray line = Line({{0, 0}, {2000, 1000}, {2000, 1000}, {4000, 1000}});
  // The rafter's slope is 1000 / 2000 = 0.5, which gives 2000 at x 4000. The result runs
  // downwards: the computed top comes first, the rafter's untouched foot second.
  const auto got = XZ(CompleteHipCorner(line));
  ASSERT_EQ(got.size(), 2u);
  EXPECT_NEAR(got[0].first, 4000, 1e-6);
  EXPECT_NEAR(got[0].second, 2000, 1e-6) << "the rafter's line at x 4000";
  EXPECT_EQ(got[1], (std::pair<double, double>{0, 0}));
  // Without a flat segment the line stays as it is.
  const CGPointArray steep = Line({{0, 0}, {2000, 1000}});
  EXPECT_EQ(XZ(CompleteHipCorner(steep)), XZ(steep));
}

// Inputs of one test: nothing but the policy, end types and staged rises set here.
class CFixedInputs : public CRMatchInputs {
 public:
  // Leaves the array as it came; the tests here hand their lines straight to bMatch instead.
  void vGetLoadLine(CVogDoc&, const CRTruss&, CGPointArray&) override {}
  void vGetWallCrossings(CVogDoc&, const CRTruss&, CGPointArray&) override {}
  void vAddEndBearings(CVogDoc&, const CRTruss&, CGPointArray&) override {}
  int nGetMatchGroup(const CRTruss&) override { return 0; }
  void vSetMatchGroup(CRTruss&, int) override {}
  int nGetPolicy(const CRTruss&) override { return m_nPolicy; }
  // Only end 0 is looked up, and at() throws for a truss that is not in the map, so a test whose
  // rule asks for end types must fill m_endTypes first.
  int nGetEndType(const CRTruss& t, int n) override { return n == 0 ? m_endTypes.at(&t) : 0; }
  bool bGetStagedRise(CVogDoc&, const CRTruss& t, double& d) override {
    const auto it = m_rises.find(&t);
    // A truss without an entry has no staged reference; d is then left unset and the caller must
    // go by the return value.
    if (it == m_rises.end()) return false;
    d = it->second;
    return true;
  }
  int m_nPolicy = 0;
  std::map<const CRTruss*, int> m_endTypes;
  std::map<const CRTruss*, double> m_rises;
};

class RulesTest : public MarksTest {
 protected:
  // GoogleTest builds a new fixture for each test, so every test starts with policy 0 and empty
  // maps. The comparators get a pointer to it and see later changes without being rebuilt.
  CFixedInputs m_inputs;
};

TEST_F(RulesTest, WhichKindsEachRuleAccepts) {
  CRStdComparator std(&Doc(), &m_inputs);
  CRMonoComparator mono(&Doc(), &m_inputs);
  CRCeilingComparator ceiling(&Doc(), &m_inputs);
  CRMainComparator main(&Doc(), &m_inputs);
  CRStagedHipComparator staged(&Doc(), &m_inputs);
  CRTruss* hip = Add("H", 0, 1);
  CRTruss* m3 = Add("M", 0, 3);
  CRTruss* c14 = Add("C", 5, 14);
  CRTruss* m0 = Add("T", 0, 0);
  EXPECT_TRUE(std.bAccepts(*hip));
  EXPECT_FALSE(staged.bAccepts(*hip));
  // The policy alone moves the same 0/1 truss from the standard rule to the staged one; the two
  // rules never both accept it here.
  m_inputs.m_nPolicy = 1;
  EXPECT_FALSE(std.bAccepts(*hip)) << "a staged hip truss is not the standard rule's";
  EXPECT_TRUE(staged.bAccepts(*hip));
  EXPECT_TRUE(mono.bAccepts(*m3));
  EXPECT_FALSE(mono.bAccepts(*m0));
  EXPECT_TRUE(ceiling.bAccepts(*c14));
  EXPECT_TRUE(main.bAccepts(*m0));
  EXPECT_FALSE(main.bAccepts(*m3));
}

TEST_F(RulesTest, MonoTrussesNeedTwoOrFourLoadPoints) {
  CRMonoComparator mono(&Doc(), &m_inputs);
  CRTruss* a = Add("M1", 0, 3);
  CRTruss* b = Add("M2", 0, 3);
  const CGPointArray two = Line({{0, 0}, {3000, 1000}});
  const CGPointArray three = Line({{0, 0}, {3000, 1000}, {3000, 0}});
  // The empty braces are equal on both sides, so the load lines and the trusses themselves decide
  // the result.
  EXPECT_TRUE(mono.bMatch(*a, {}, two, *b, {}, two));
  EXPECT_FALSE(mono.bMatch(*a, {}, three, *b, {}, three));
  EXPECT_FALSE(mono.bMatch(*a, {}, CGPointArray(), *b, {}, CGPointArray())) << "empty lines fail the mono rule";
  // The slope is still one third, so direction cannot be the cause: the length is 3164.4 against
  // 3162.3.
  EXPECT_FALSE(mono.bMatch(*a, {}, two, *b, {}, Line({{0, 0}, {3002, 1000.67}}))) << "longer by 2";
  // Comes last because the flag stays set on b and would make the earlier matches fail.
  b->vSetGirder(true);
  EXPECT_FALSE(mono.bMatch(*a, {}, two, *b, {}, two)) << "girder flags differ";
}

TEST_F(RulesTest, CeilingTrussWithADegenerateLoadLineMatchesByLength) {
  CRCeilingComparator ceiling(&Doc(), &m_inputs);
  CRTruss* a = Add("C1", 5, 1, {0, 0}, {4000, 0});
  CRTruss* b = Add("C2", 5, 1, {0, 0}, {4000.9, 0});
  CRTruss* c = Add("C3", 5, 1, {0, 0}, {4002, 0});
  // Only 0.5 long, too short to compare, so the trusses' own lengths decide: 4000 against 4000.9
  // passes, 4000 against 4002 does not.
  const CGPointArray dot = Line({{0, 0}, {0.5, 0}});
  EXPECT_TRUE(ceiling.bMatch(*a, {}, dot, *b, {}, dot));
  EXPECT_FALSE(ceiling.bMatch(*a, {}, dot, *c, {}, dot));
  const CGPointArray flat = Line({{0, 0}, {4000, 0}});
  EXPECT_TRUE(ceiling.bMatch(*a, {}, flat, *c, {}, flat)) << "a real extent decides alone";
}

TEST_F(RulesTest, MainTrussWithEndType10IsComparedRaw) {
  CRMainComparator main(&Doc(), &m_inputs);
  CRTruss* a = Add("A", 0, 0);
  CRTruss* b = Add("B", 0, 0);
  const CGPointArray withTie = Line({{0, 500}, {6000, 500}, {1000, 500}, {3000, 1500}, {5000, 500}, {3000, 1500}});
  // Exactly what cleaning makes of withTie. Uncleaned, the lines have three segments against two
  // and cannot match.
  const CGPointArray rafters = Line({{0, 0}, {3000, 1500}, {6000, 0}, {3000, 1500}});
  m_inputs.m_endTypes = {{a, 0}, {b, 0}};
  EXPECT_TRUE(main.bMatch(*a, {}, withTie, *b, {}, rafters)) << "both cleaned";
  m_inputs.m_endTypes = {{a, 10}, {b, 10}};
  EXPECT_FALSE(main.bMatch(*a, {}, withTie, *b, {}, rafters)) << "both raw";
  m_inputs.m_endTypes = {{a, 10}, {b, 0}};
  EXPECT_FALSE(main.bMatch(*a, {}, withTie, *b, {}, rafters)) << "end types differ";
}

TEST_F(RulesTest, StagedHipNeedsBothReferencesAndClosRises) {
  CRStagedHipComparator staged(&Doc(), &m_inputs);
  CRTruss* a = Add("A", 0, 1);
  CRTruss* b = Add("B", 0, 1);
  EXPECT_FALSE(staged.bPreCheck(*a, *b)) << "no staged reference";
  // Rises must differ by less than 1: 0.9 passes here, and the 1200 against 1201 below fails.
  m_inputs.m_rises = {{a, 1200}, {b, 1200.9}};
  EXPECT_TRUE(staged.bPreCheck(*a, *b));
  m_inputs.m_rises = {{a, 1200}, {b, 1201}};
  EXPECT_FALSE(staged.bPreCheck(*a, *b));
  const CGPointArray ref = Line({{0, 0}, {2000, 800}});
  // The rises still hold the pair that bPreCheck has just refused, yet this matches: bMatch does
  // not repeat that check, so a caller who needs it must call bPreCheck as well.
  EXPECT_TRUE(staged.bMatch(*a, {}, ref, *b, {}, Line({{0, 0}, {2000.5, 800.2}})));
  // The same segment with its ends swapped; bSegmentsMatch would take it as parallel, so this rule
  // cannot be replaced by that function.
  EXPECT_FALSE(staged.bMatch(*a, {}, ref, *b, {}, Line({{2000, 800}, {0, 0}}))) << "opposite directions do not count";
}

}  // namespace
}  // namespace markstest
