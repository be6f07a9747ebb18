// The designed frame of a truss as the installed design exchange serves it:
// the outer end points of its outline and the support joints nearest to its
// ends, worked by hand on a truss laid along the plan's x axis.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "truss/truss_joints.h"
#include "truss/truss_services.h"
#include "wiring/install_model.h"

namespace {

// The joint lists the design program returned, by design name.
class CNamedJoints final : public CRTrussJointServices {
 public:
  bool bGetJoints(CVogDoc&, const CString& sName, std::vector<CRJointPos>& out) override {
    const auto it = byName.find(sName.str());
    if (it == byName.end()) return false;
    out = it->second;
    return true;
  }
  std::map<std::string, std::vector<CRJointPos>> byName;
};

CRJointPos Joint(int nType, double x) {
  CRJointPos j;
  j.nType = nType;
  j.x = x;
  return j;
}

class TrussFrameEndsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vInstallModel();
    m_pTruss = new CRTruss;
    m_pTruss->m_dPlyThickness = 45;
    m_pTruss->vSetEnd(0, CGPoint(1000, 500, 0));
    m_pTruss->vSetEnd(1, CGPoint(7000, 500, 0));
    m_pTruss->m_sMark = m_pTruss->m_sDesignName = "D1";
    m_doc.pGetTrussAr()->Add(m_pTruss);
  }
  static CRTrussExchangeServices& Exchange() { return *TRService<CRTrussExchangeServices>::Get(); }

  CVogDoc m_doc;
  CRTruss* m_pTruss = nullptr;
};

// A plain rectangle: the outer end points are the ends of its placed line,
// and its outer line runs between them.
TEST_F(TrussFrameEndsTest, TheOuterEndsOfAPlainTrussAreItsLineEnds) {
  CGPoint p[2];
  for (int e = 0; e < 2; ++e) ASSERT_TRUE(Exchange().bGetOuterEnd(*m_pTruss, e, p[e])) << "end " << e;
  EXPECT_NEAR(p[0].x, 1000, 1e-6);
  EXPECT_NEAR(p[0].y, 500, 1e-6);
  EXPECT_NEAR(p[1].x, 7000, 1e-6);
  EXPECT_NEAR(p[1].y, 500, 1e-6);
  CGLine outer;
  ASSERT_TRUE(m_pTruss->bGetOuterLine(outer));
  EXPECT_NEAR(outer.m_pntStart.x, 1000, 1e-6);
  EXPECT_NEAR(outer.m_pntEnd.x, 7000, 1e-6);
}

// Support joints at 150 and 5900 from the design origin (the truss's start)
// and an ordinary joint at 3000: each end takes the support joint nearest to
// it, measured along the truss from the origin.
TEST_F(TrussFrameEndsTest, EachEndTakesTheNearestSupportJoint) {
  CNamedJoints joints;
  const TRServiceScope<CRTrussJointServices> scope(&joints);
  CGPoint out;
  EXPECT_FALSE(Exchange().bGetSupportJointAt(*m_pTruss, &m_doc, 0, out)) << "no joints returned";
  joints.byName["D1"] = {Joint(2, 150), Joint(1, 3000), Joint(3, 5900)};
  ASSERT_TRUE(Exchange().bGetSupportJointAt(*m_pTruss, &m_doc, 0, out));
  EXPECT_NEAR(out.x, 150, 1e-6);
  ASSERT_TRUE(Exchange().bGetSupportJointAt(*m_pTruss, &m_doc, 1, out));
  EXPECT_NEAR(out.x, 5900, 1e-6);
  joints.byName["D1"] = {Joint(1, 3000)};
  EXPECT_FALSE(Exchange().bGetSupportJointAt(*m_pTruss, &m_doc, 1, out)) << "no support joint";
}

}  // namespace
