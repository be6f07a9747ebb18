// Guide steps of the plane macros: which truss-macro steps follow a guided
// roof, and which roof-area type each step hands to the truss-macro manager.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "document/vogdoc.h"
#include "roof/plane_macro.h"
#include "walls/wall_macro.h"

namespace {

// A wall macro that gives only its dimensions.
class CDims : public CRWallMacroBas {
 public:
  explicit CDims(std::initializer_list<double> dims) : m_dims(dims) {}
  int nGetValues(CRDoubleAr& out) const override {
    out.RemoveAll();
    for (double d : m_dims) out.Add(d);
    return out.GetSize();
  }

 private:
  std::vector<double> m_dims;
};

void vSet(CRPlaneMacroBas& m, std::initializer_list<double> v) {
  CRDoubleAr a;
  for (double d : v) a.Add(d);
  m.vSetValues(a);
}

std::vector<short> Steps(const CRPlaneMacroBas& m) {
  std::vector<short> out;
  m.vGetGuideSteps({}, out);
  return out;
}

class PlaneMacroGuideTest : public ::testing::Test {
 protected:
  CVogDoc m_doc;
};

// 1B over a wall rectangle A x B (A across the slopes): values 0-3 overhangs,
// 4 and 5 the front and back slopes, 6 and 7 the end slopes.
TEST_F(PlaneMacroGuideTest, RectangleRoofsStepThroughTheirEndsThenTheRun) {
  struct Case {
    const char* pszName;
    std::initializer_list<double> values;
    double A, B;
    std::vector<short> steps;
    int nRun;  // area type of step 0 or 1
    int nEnd;  // area type of steps 2 and 3
  };
  const Case cases[] = {
      {"gables", {500, 500, 500, 500, 30, 30, 90, 90}, 8000, 10000, {0}, 104, 2},
      {"hips", {500, 500, 500, 500, 30, 30, 45, 45}, 8000, 10000, {3, 2, 0}, 105, 2},
      {"a pyramid has no run", {500, 500, 500, 500, 30, 30, 45, 45}, 8000, 8000, {3, 2}, 105, 2},
      {"one hip, a flat back", {500, 500, 500, 500, 30, 90, 45, 90}, 8000, 10000, {3, 1}, 111, 113},
      {"no slope front or back", {500, 500, 500, 500, 90, 90, 45, 45}, 8000, 10000, {}, 105, 113},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CDims wall({c.A, c.B});
    CRPlaneMacro1B m(&m_doc);
    m.m_pWallMacro = &wall;
    vSet(m, c.values);
    EXPECT_EQ(Steps(m), c.steps);
    EXPECT_EQ(m.nGetGuideAreaType(0), c.nRun);
    EXPECT_EQ(m.nGetGuideAreaType(1), c.nRun);
    EXPECT_EQ(m.nGetGuideAreaType(3), c.nEnd);
    EXPECT_EQ(m.nGetGuideAreaType(7), -1);
    EXPECT_EQ(m.nGetRowTextID(3), 173);
    EXPECT_EQ(m.nGetRowTextID(2), 174);
  }
  CRPlaneMacro1C c(&m_doc);
  vSet(c, {500, 500, 500, 500, 30, 30, 45, 45});
  EXPECT_EQ(c.nGetGuideAreaType(2), 108) << "half-hip ends";
  CRPlaneMacro1A a(&m_doc);
  EXPECT_EQ(Steps(a), (std::vector<short>{0}));
  EXPECT_EQ(a.nGetGuideAreaType(0), 104);
  EXPECT_EQ(a.nGetRowTextID(3), 0);
}

// 5B against a roof: the hip is too long when, with all three slopes at 45,
// half of (V0 + B + V1) exceeds V2 + A: 11000 / 2 = 5500 against 4500 (A
// 4000) or 6500 (A 6000).
TEST_F(PlaneMacroGuideTest, AWingHipTooLongForItsRunComesFirst) {
  struct Case {
    double A;
    bool bTooLong;
    std::vector<short> steps;
    int nHip;
  };
  const Case cases[] = {{4000, true, {1, 2}, 114}, {6000, false, {2, 1, 0}, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.A);
    CDims wall({c.A, 10000});
    CRPlaneMacro5B m(&m_doc);
    m.m_pWallMacro = &wall;
    vSet(m, {500, 500, 500, 45, 45, 45});
    EXPECT_EQ(m.bHipTooLong(), c.bTooLong);
    EXPECT_EQ(Steps(m), c.steps);
    EXPECT_EQ(m.nGetGuideAreaType(1), c.nHip);
    EXPECT_EQ(m.nGetGuideAreaType(0), 107);
    EXPECT_EQ(m.nGetGuideAreaType(100), 117);
  }
  CRPlaneMacro5B m(&m_doc);
  vSet(m, {500, 500, 500, 45, 45, 45});
  EXPECT_FALSE(m.bHipTooLong()) << "no wall macro";
  std::vector<short> dormer;
  m.vGetDormerSteps(dormer);
  EXPECT_EQ(dormer, (std::vector<short>{100}));
  CRPlaneMacro6B six(&m_doc);
  six.vGetDormerSteps(dormer);
  EXPECT_EQ(dormer, (std::vector<short>{0}));
  EXPECT_EQ(six.nGetGuideAreaType(0), 120);
  EXPECT_EQ(six.nGetGuideAreaType(1), -1);
}

}  // namespace
