// The design joints of a truss placed in the plan: from the design program's
// origin along the truss, kept within the truss's ends, the joint at a point
// and the support joints that carry the ends.
#include "truss/truss_joints.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "truss_fixture.h"

namespace trusstest {
namespace {

class FakeJoints final : public CRTrussJointServices {
 public:
  bool bGetJoints(CVogDoc&, const CString& sName, std::vector<CRJointPos>& out) override {
    const auto it = byName.find(sName.str());
    if (it == byName.end()) return false;
    out = it->second;
    return true;
  }
  std::map<std::string, std::vector<CRJointPos>> byName;
};

CRJointPos Joint(int nType, double x, double z, double x2 = 0, double z2 = 0) {
  CRJointPos j;
  j.nType = nType;
  j.x = x;
  j.z = z;
  j.x2 = x2;
  j.z2 = z2;
  return j;
}

class TrussJointsTest : public TrussTest {
 protected:
  // A one-ply truss 6000 long along x from (1000, 1000), designed as "D1".
  TrussJointsTest() : m_scope(&m_joints) {
    m_t = Add(0, 0, "J", {1000, 1000}, {7000, 1000});
    m_t->m_sDesignName = "D1";
    m_o = m_t->pntGetKbwOriginMid();
  }
  FakeJoints m_joints;
  TRServiceScope<CRTrussJointServices> m_scope;
  CRTruss* m_t = nullptr;
  CGPoint m_o;
};

TEST_F(TrussJointsTest, JointPointsFromTheOriginAlongTheTruss) {
  m_joints.byName["D1"] = {Joint(1, 1000, 200, 1500, 250), Joint(1, 6000, 0), Joint(1, 6002, 0), Joint(1, -100, 0)};
  struct Case {
    int n;
    bool bSecond;
    bool bFound;
    double dx;  // along the truss from the origin
    double dz;
  };
  const Case cases[] = {
      {0, false, true, 1000, 200}, {0, true, true, 1500, 250},
      {1, false, true, 6000, 0},   {2, false, false, 0, 0},  // beyond end 1 by more than 1
      {3, false, false, 0, 0},                               // behind end 0
      {4, false, false, 0, 0},                               // no such joint
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    CGPoint p;
    ASSERT_EQ(bGetJointPnt(*m_t, &Doc(), c.n, c.bSecond, p), c.bFound);
    if (!c.bFound) continue;
    EXPECT_NEAR(p.x, m_o.x + c.dx, 1e-6);
    EXPECT_NEAR(p.y, m_o.y, 1e-6);
    EXPECT_NEAR(p.z, m_o.z + c.dz, 1e-6);
  }
  std::vector<CRJointPos> kept = m_joints.byName["D1"];
  vKeepJointsInRange(*m_t, kept);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[1].x, 6000);
}

TEST_F(TrussJointsTest, TheJointAtAPointIsTheNearestInHeight) {
  EXPECT_EQ(nFindJointAt(*m_t, &Doc(), m_t->m_pntEnd[0]), -1) << "no joints at all";
  // Without joints of its design name, the truss takes those of its mark.
  m_joints.byName["J"] = {Joint(1, 3000, 0), Joint(1, 3000, 500), Joint(1, 4000, 0)};
  CGPoint at(m_o.x + 3000, m_o.y, m_o.z + 450);
  EXPECT_EQ(nFindJointAt(*m_t, &Doc(), at), 1);
  at.z = m_o.z + 10;
  EXPECT_EQ(nFindJointAt(*m_t, &Doc(), at), 0);
  EXPECT_EQ(nFindJointAt(*m_t, &Doc(), CGPoint(m_o.x + 3500, m_o.y, 0)), -1);
}

TEST_F(TrussJointsTest, SupportJointsAtTheEnds) {
  m_joints.byName["D1"] = {Joint(2, 100, 0), Joint(1, 3000, 0), Joint(3, 5900, 0)};
  CGPoint p0, p1;
  bool b0 = false;
  bool b1 = false;
  vGetEndSupportJoints(*m_t, &Doc(), p0, b0, p1, b1);
  ASSERT_TRUE(b0);
  ASSERT_TRUE(b1);
  EXPECT_NEAR(p0.x, m_o.x + 100, 1e-6);
  EXPECT_NEAR(p1.x, m_o.x + 5900, 1e-6);
  // One support joint only, near end 1: it carries end 1 alone.
  m_joints.byName["D1"] = {Joint(1, 100, 0), Joint(3, 5000, 0)};
  vGetEndSupportJoints(*m_t, &Doc(), p0, b0, p1, b1);
  EXPECT_FALSE(b0);
  EXPECT_TRUE(b1);
  bool bFound = false;
  CGPoint q;
  vGetSupportJointAt(*m_t, &Doc(), 0, q, bFound);
  EXPECT_TRUE(bFound) << "asked for one end, the nearest support joint answers";
  EXPECT_NEAR(q.x, m_o.x + 5000, 1e-6);
  m_joints.byName["D1"] = {Joint(1, 100, 0)};
  vGetSupportJointAt(*m_t, &Doc(), 1, q, bFound);
  EXPECT_FALSE(bFound);
}

}  // namespace
}  // namespace trusstest
