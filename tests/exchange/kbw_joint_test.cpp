// The joints the design program lists for a designed truss: parsing their
// key values, reading them from an exchange file (skipping what is missing or
// short, refusing what is hostile), the attachment points for infill, and
// their drawing across the truss with the snap segments they record.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "exchange/kbw_joint.h"
#include "model/display_items.h"
#include "model/draw_context.h"
#include "model/draw_view.h"
#include "model/point_buffer.h"
#include "model/show_mode.h"
#include "model/view_transform.h"
#include "platform/dc_record.h"
#include "support/temp_folder.h"

namespace {

CRKbwJoint Joint(const char* psz) {
  CRKbwJoint j;
  EXPECT_TRUE(j.bParse(psz)) << psz;
  return j;
}

void ExpectPoint(const CGPoint& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
  EXPECT_NEAR(p.z, z, 1e-9);
}

TEST(KbwJointTest, SevenFieldsGiveTheJointAndTheBracePointIsTheSecondPoint) {
  const CRKbwJoint j = Joint("5,100,20,1,1500.5,0,1");
  EXPECT_EQ(j.nGetType(), 5);
  EXPECT_EQ(j.nGetSide(), 1);
  EXPECT_DOUBLE_EQ(j.dGetPos(), 1500.5);
  EXPECT_TRUE(j.bIsActive());
  EXPECT_FALSE(j.bIsBraced());
  EXPECT_EQ(j.dGetBraceValue(), 0);
  const CGPoint base(1000, 2000, 300);
  ExpectPoint(j.pntGetSecondPoint(base, 0), 1100, 2000, 320);
  ExpectPoint(j.pntGetBracePoint(base, 0), 1100, 2000, 320);
  ExpectPoint(j.pntGetPoint(base, 90), 1000, 3500.5, 300);
}

TEST(KbwJointTest, OptionalFieldsCountOnlyFromElevenOn) {
  // Ten fields: the brace flag is read, the brace point is still the second point.
  const CRKbwJoint ten = Joint("7, 100 ,20,2,1500,35,1,1,900,80");
  EXPECT_TRUE(ten.bIsBraced());
  ExpectPoint(ten.pntGetBracePoint(CGPoint(), 0), 100, 0, 20);
  EXPECT_EQ(ten.dGetBraceValue(), 0);
  const CRKbwJoint eleven = Joint("7,100,20,2,1500,35,1,1,900,80,2.5");
  ExpectPoint(eleven.pntGetBracePoint(CGPoint(), 0), 900, 0, 80);
  EXPECT_EQ(eleven.dGetBraceValue(), 2.5);
  // Fewer than seven fields: refused, the record untouched.
  CRKbwJoint j = ten;
  EXPECT_FALSE(j.bParse("1,2,3,4,5,6"));
  EXPECT_EQ(j.nGetType(), 7);
  // Rubbish and numbers beyond any range count 0.
  const CRKbwJoint rubbish = Joint("x,1e999,nan,99999999999,inf,-inf,1");
  EXPECT_EQ(rubbish.nGetType(), 0);
  EXPECT_EQ(rubbish.nGetSide(), 0);
  EXPECT_EQ(rubbish.dGetPos(), 0);
  ExpectPoint(rubbish.pntGetSecondPoint(CGPoint(), 0), 0, 0, 0);
}

TEST(KbwJointTest, TestsOfSidesTypesAndRange) {
  struct CCase {
    const char* pszJoint;
    bool bSide1, bSide2, bPlain, bSpecial;
  };
  const CCase cases[] = {
      {"1,0,0,1,0,0,1", true, false, true, false},   {"1,0,0,2,0,0,1", false, true, true, false},
      {"1,0,0,3,0,0,1", true, true, true, false},    {"12,0,0,3,0,0,1", true, true, false, true},
      {"13,0,0,1,0,0,1", true, false, false, true},  {"16,0,0,2,0,0,1", false, true, false, true},
      {"1,0,0,4,0,0,1", false, false, false, false}, {"1,0,0,0,0,0,1", false, false, false, false},
  };
  for (const CCase& c : cases) {
    const CRKbwJoint j = Joint(c.pszJoint);
    EXPECT_EQ(j.bOnSide1(), c.bSide1) << c.pszJoint;
    EXPECT_EQ(j.bOnSide2(), c.bSide2) << c.pszJoint;
    EXPECT_EQ(j.bIsPlain(), c.bPlain) << c.pszJoint;
    EXPECT_EQ(j.bIsSpecial(), c.bSpecial) << c.pszJoint;
  }
  EXPECT_TRUE(Joint("1,0,0,3,0,0,1").bIsShownFor(false, true));
  EXPECT_FALSE(Joint("1,0,0,3,0,0,1").bIsShownFor(false, false));
  EXPECT_FALSE(Joint("1,0,0,2,0,0,1").bIsShownFor(true, false));
  EXPECT_TRUE(Joint("1,0,0,5,0,0,1").bIsShownFor(false, false));
  EXPECT_TRUE(Joint("7,0,0,1,0,0,1").bIsPairedType(Joint("8,0,0,1,0,0,1")));
  EXPECT_TRUE(Joint("8,0,0,1,0,0,1").bIsPairedType(Joint("7,0,0,1,0,0,1")));
  EXPECT_FALSE(Joint("7,0,0,1,0,0,1").bIsPairedType(Joint("7,0,0,1,0,0,1")));
  // Within 1 of the range, both ends.
  EXPECT_TRUE(Joint("1,0,0,1,-1,0,1").bInRange(0, 6000));
  EXPECT_FALSE(Joint("1,0,0,1,-1.01,0,1").bInRange(0, 6000));
  EXPECT_TRUE(Joint("1,0,0,1,6001,0,1").bInRange(0, 6000));
  EXPECT_FALSE(Joint("1,0,0,1,6001.01,0,1").bInRange(0, 6000));
}

TEST(KbwJointTest, ASideTwoJointSharingItsPlaceIsDrawnMovedAlongTheTruss) {
  CRKbwJointAr all;
  all.push_back(std::make_unique<CRKbwJoint>(Joint("1,0,0,1,1000,0,1")));
  all.push_back(std::make_unique<CRKbwJoint>(Joint("1,0,0,2,1000.05,0,1")));
  ExpectPoint(all[0]->pntGetDrawPoint(CGPoint(), 0, all), 1000, 0, 0);
  ExpectPoint(all[1]->pntGetDrawPoint(CGPoint(), 0, all), 1000.06, 0, 0);
}

TEST(KbwJointTest, ReadingSkipsMissingAndShortKeysAndRefusesHostileFiles) {
  CTempFolder folder;
  const auto read = [&](const std::string& bytes) {
    folder.Write("J.kbi", bytes);
    CRKbwJointAr joints;
    vReadKbwJoints(CString((folder.Path() / "J.kbi").string().c_str()), joints);
    return joints;
  };
  // Joint 2 missing, joint 4 short: the joints of keys 1 and 3, in key order.
  CRKbwJointAr joints =
      read("[Geo_Kbw]\r\nJnt_No=4\r\nJnt_1=1,0,0,1,10,0,1\r\nJnt_3=1,0,0,2,30,0,1\r\nJnt_4=1,2,3\r\n");
  ASSERT_EQ(joints.size(), 2u);
  EXPECT_EQ(joints[0]->dGetPos(), 10);
  EXPECT_EQ(joints[1]->dGetPos(), 30);
  // The section's name without regard to case; the count's default is 0.
  EXPECT_EQ(read("[GEO_KBW]\r\nJnt_No=1\r\nJnt_1=1,0,0,1,10,0,1\r\n").size(), 1u);
  EXPECT_TRUE(read("[Geo_Kbw]\r\nJnt_1=1,0,0,1,10,0,1\r\n").empty());
  // Hostile: a huge count, a count that is no number, a repeated key, binary bytes.
  EXPECT_TRUE(read("[Geo_Kbw]\r\nJnt_No=2000000000\r\nJnt_1=1,0,0,1,10,0,1\r\n").empty());
  EXPECT_TRUE(read("[Geo_Kbw]\r\nJnt_No=one\r\nJnt_1=1,0,0,1,10,0,1\r\n").empty());
  EXPECT_TRUE(read("[Geo_Kbw]\r\nJnt_No=1\r\nJnt_1=1,0,0,1,10,0,1\r\njnt_1=1,0,0,1,20,0,1\r\n").empty());
  EXPECT_TRUE(read(std::string("[Geo_Kbw]\r\nJnt_No=1\r\nJnt_1=1,0,0,1,10,0\0,1\r\n", 44)).empty());
  // A missing file gives none.
  CRKbwJointAr none;
  vReadKbwJoints(CString((folder.Path() / "missing.kbi").string().c_str()), none);
  EXPECT_TRUE(none.empty());
}

TEST(KbwJointTest, AttachmentPointsByKind) {
  CRKbwJointAr all;
  for (const char* psz : {"1,0,0,1,100,0,1", "4,50,5,1,200,0,1", "1,0,0,2,300,0,1", "14,0,0,3,400,0,1",
                          "1,0,0,1,500,0,0", "1,0,0,4,600,0,1"})
    all.push_back(std::make_unique<CRKbwJoint>(Joint(psz)));
  const auto xs = [&](int k, bool b14) {
    std::vector<CGPoint> points;
    std::vector<CGPoint> points14;
    vCollectJointPoints(all, k, CGPoint(), 0, points, points14);
    std::vector<double> out;
    for (const CGPoint& p : b14 ? points14 : points) out.push_back(p.x);
    return out;
  };
  EXPECT_EQ(xs(2, false), std::vector<double>({100}));
  EXPECT_EQ(xs(0, false), std::vector<double>({50}));   // type 4: its second point
  EXPECT_EQ(xs(3, false), std::vector<double>({200}));  // type 4 with kind 3: the joint itself
  EXPECT_EQ(xs(1, false), std::vector<double>({300}));
  EXPECT_EQ(xs(1, true), std::vector<double>({400}));
}

// One drawing pass into a recording device and a point buffer.
struct CJointPass {
  explicit CJointPass(bool bTop, bool bBottom) {
    m_show.vSetValue(SHOW_RAFTER_JOINTS, bTop ? 1 : 0);
    m_show.vSetValue(SHOW_CEILING_JOINTS, bBottom ? 1 : 0);
    m_view.m_pTransform = &m_transform;
    m_view.m_pPntBuffer = &m_buffer;
    m_view.m_pShowMode = &m_show;
    m_pCtx = std::make_unique<CRDrawContext>(m_dc, m_view, DRAWOUT_SCREEN, nullptr);
    m_pCtx->vSetClipRect(CGRect(-1e7, 1e7, 1e7, -1e7));
    m_pCtx->vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
  }
  // The filled figures drawn, of any kind.
  std::vector<CDCRecord> Figures() const {
    std::vector<CDCRecord> out = m_dc.RecordsOf(CDCRecord::kPolygon);
    for (const CDCRecord& r : m_dc.RecordsOf(CDCRecord::kEllipse)) out.push_back(r);
    return out;
  }
  CRecordingDC m_dc;
  CGViewTransform m_transform;
  CRPntBuffer m_buffer;
  CRShowMode m_show;
  CRDrawView m_view;
  std::unique_ptr<CRDrawContext> m_pCtx;
};

TEST(KbwJointTest, JointsSharingAPlaceAreDrawnAsTwoHalvesAndAloneAsACircle) {
  CRKbwJointAr all;
  all.push_back(std::make_unique<CRKbwJoint>(Joint("1,0,0,1,1000,0,1")));
  all.push_back(std::make_unique<CRKbwJoint>(Joint("1,0,0,2,1000.05,0,1")));
  {
    CJointPass pass(true, true);
    for (const int k : {2, 1})
      for (const auto& j : all) j->vDraw(&pass.m_dc, *pass.m_pCtx, k, all, CGPoint(0, 0, 0), 0, 45);
    // Two sectors (polygons of 20 arc points and the centre): the bottom
    // chord's joint in the first pass, dark red, then the top chord's, red.
    const std::vector<CDCRecord> polygons = pass.Figures();
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0].m_points.size(), 21u);
    EXPECT_EQ(polygons[0].m_brush.m_color, RGB(128, 0, 0));
    EXPECT_EQ(polygons[1].m_brush.m_color, RGB(255, 0, 0));
    // Two snap segments across the truss, of colour 22; the bottom chord's moved 0.01 along.
    ASSERT_EQ(pass.m_buffer.nGetCount(), 2);
    const CRPntBufItem& bottom = pass.m_buffer.GetItem(0);
    EXPECT_EQ(bottom.nKind, 22);
    EXPECT_NEAR(bottom.P1.x, 1000.06, 1e-9);
    EXPECT_NEAR(std::fabs(bottom.P2.y - bottom.P1.y), 45, 1e-9);
    EXPECT_NEAR(pass.m_buffer.GetItem(1).P1.x, 1000, 1e-9);
  }
  {
    // The bottom chord's joints hidden: the top chord's joint is a full circle, the other not drawn.
    CJointPass pass(true, false);
    for (const int k : {2, 1})
      for (const auto& j : all) j->vDraw(&pass.m_dc, *pass.m_pCtx, k, all, CGPoint(0, 0, 0), 0, 45);
    const std::vector<CDCRecord> figures = pass.Figures();
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_NE(figures[0].m_points.size(), 21u);
    EXPECT_EQ(pass.m_buffer.nGetCount(), 1);
  }
}

TEST(KbwJointTest, ABothSidesJointIsRedWithTheTopChordShownElseDarkRed) {
  CRKbwJointAr all;
  all.push_back(std::make_unique<CRKbwJoint>(Joint("1,0,0,3,500,0,1")));
  for (const bool bTop : {true, false}) {
    CJointPass pass(bTop, true);
    all[0]->vDraw(&pass.m_dc, *pass.m_pCtx, 1, all, CGPoint(), 0, 45);
    const std::vector<CDCRecord> circles = pass.Figures();
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].m_brush.m_color, bTop ? RGB(255, 0, 0) : RGB(128, 0, 0));
  }
}

}  // namespace
