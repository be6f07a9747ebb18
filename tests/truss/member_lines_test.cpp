// The member lines a truss writes where another truss's section line cuts
// its members, and the member solid of one ply they come from. Every
// expected number is worked out by hand.
#include <gtest/gtest.h>

#include <memory>

#include "exchange/kbi_exchange.h"
#include "truss/chord.h"
#include "truss/member_solid.h"
#include "truss_fixture.h"

using namespace trusstest;

namespace {

std::unique_ptr<CRChord> Chord(const char* pszLine) {
  auto c = std::make_unique<CRChord>();
  EXPECT_TRUE(c->bSetLines(1, pszLine, "", false, ""));
  return c;
}

CRChordPolygon MemberRect(double x0, double z0, double x1, double z1) {
  CRChordPolygon p;
  for (const CGPoint& q : {CGPoint(x0, 0, z0), CGPoint(x1, 0, z0), CGPoint(x1, 0, z1), CGPoint(x0, 0, z1)})
    p.vAddPnt(q);
  return p;
}

TEST(MemberSolid, APlainMemberHasTheSlicesOfItsPlyFaces) {
  CRPlyRecord ply;
  ply.vSetFace(0, 45);
  ply.vSetPly(0, 1, false);
  CRMemberSolid solid;
  solid.vBuild(ply, MemberRect(0, 0, 1000, 100), {});
  ASSERT_EQ(solid.nGetSliceCount(), 2);
  EXPECT_DOUBLE_EQ(solid.dGetLevel(0), -45);
  EXPECT_DOUBLE_EQ(solid.dGetLevel(1), 0);
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(solid.GetSlice(i).GetSize(), 4);
    EXPECT_DOUBLE_EQ(solid.GetSlice(i)[2].x, 1000);
    EXPECT_DOUBLE_EQ(solid.GetSlice(i)[2].y, solid.dGetLevel(i));
  }
}

TEST(MemberSolid, ABevelWithAnOffsetAddsItsLevelAndCutsTheSlicesBeyondIt) {
  CRPlyRecord ply;
  ply.vSetFace(0, 45);
  ply.vSetPly(0, 1, false);
  CRChordPolygon outline = MemberRect(0, 0, 1000, 100);
  // The end edge at x = 1000 bevelled by 45 degrees from the middle + 10.
  auto b = std::make_unique<CRAvfInfo>();
  b->dFrontAngle = 45;
  b->bOffsetValid = true;
  b->dOffset = 10;
  outline.vSetBevel(1, std::move(b));
  CRMemberSolid solid;
  solid.vBuild(ply, outline, {});
  // The middle of the ply is -22.5: the bevel's level is -12.5, 32.5 above the ply's bottom.
  ASSERT_EQ(solid.nGetSliceCount(), 3);
  EXPECT_DOUBLE_EQ(solid.dGetLevel(1), -12.5);
  // The bevel's plane turns about the end edge at the level -12.5 by 45
  // degrees: the slices above it keep the end, the bottom face 32.5 below
  // it loses 32.5 of its length.
  EXPECT_NEAR(solid.GetSlice(0)[1].x, 967.5, 1e-6);
  EXPECT_NEAR(solid.GetSlice(0)[2].x, 967.5, 1e-6);
  EXPECT_NEAR(solid.GetSlice(0)[2].z, 100, 1e-6);
  EXPECT_NEAR(solid.GetSlice(1)[1].x, 1000, 1e-6);
  EXPECT_NEAR(solid.GetSlice(2)[1].x, 1000, 1e-6);
}

TEST(MemberSolid, AHousingFromTheBottomNotchesTheSlicesUpToItsFloor) {
  CRPlyRecord ply;
  ply.vSetFace(45, 45);
  ply.vSetPly(0, 1, false);
  std::vector<std::unique_ptr<CRHousing>> housings;
  housings.push_back(CRHousing::pParse("1,1,20,4,0,0,200,0,200,30,0,30"));
  ASSERT_TRUE(housings.back());
  CRMemberSolid solid;
  solid.vBuild(ply, MemberRect(0, 0, 1000, 100), housings);
  // Level 20 twice; the upper copy closes the notch's floor and is not cut.
  ASSERT_EQ(solid.nGetSliceCount(), 4);
  EXPECT_DOUBLE_EQ(solid.dGetLevel(1), 20);
  EXPECT_DOUBLE_EQ(solid.dGetLevel(2), 20);
  EXPECT_EQ(solid.GetLowerSteps(), std::vector<int>{2});
  for (int i : {0, 1}) {
    const CGPointArray& s = solid.GetSlice(i);
    ASSERT_EQ(s.GetSize(), 6) << i;
    const double want[6][2] = {{1000, 0}, {1000, 100}, {0, 100}, {0, 30}, {200, 30}, {200, 0}};
    for (int k = 0; k < 6; ++k) {
      EXPECT_DOUBLE_EQ(s[k].x, want[k][0]) << i << " " << k;
      EXPECT_DOUBLE_EQ(s[k].z, want[k][1]) << i << " " << k;
    }
  }
  EXPECT_EQ(solid.GetSlice(2).GetSize(), 4);
  EXPECT_EQ(solid.GetSlice(3).GetSize(), 4);
}

TEST(MemberSolid, TheSectionsOfTwoPliesTouchingAlongAnEdgeUniteWithoutRepeats) {
  CGPointArray a;
  CGPointArray b;
  for (const CGPoint& p :
       {CGPoint(1045.5, 0, 102.5), CGPoint(1000.5, 0, 102.5), CGPoint(1000.5, 0, 297.5), CGPoint(1045.5, 0, 297.5)})
    a.Add(p);
  for (const CGPoint& p :
       {CGPoint(1000.5, 0, 102.5), CGPoint(955.5, 0, 102.5), CGPoint(955.5, 0, 297.5), CGPoint(1000.5, 0, 297.5)})
    b.Add(p);
  ASSERT_TRUE(bSpliceAtSharedEdge(a, b));
  ASSERT_EQ(a.GetSize(), 6);
  EXPECT_DOUBLE_EQ(a[2].x, 955.5);
  EXPECT_DOUBLE_EQ(a[3].x, 955.5);
  EXPECT_DOUBLE_EQ(a[4].x, 1000.5);
  // Apart, they share nothing.
  CGPointArray c = b;
  for (int i = 0; i < c.GetSize(); ++i) c[i].x -= 500;
  EXPECT_FALSE(bSpliceAtSharedEdge(a, c));
}

class MemberLinesTest : public TrussTest {
 protected:
  // R along +y through x = 1000.5, its frame's origin at y = -1000, centred
  // on its line; T's section line along x at height 0.
  CRTruss* Crossing(short nPlies) {
    CRTruss* r = Add(0, 0, "R1", CGPoint(1000.5, -1000), CGPoint(1000.5, 3000));
    r->m_nPlies = nPlies;
    r->m_dPlyThickness = 45;
    r->m_nRefLine = 1;
    r->m_dRefOffset = 0;
    r->m_dTilt = 0;
    r->m_nId = 7;
    r->m_sDesignName = "R1";
    return r;
  }
  const CGLine m_section{CGPoint(0, 0, 0), CGPoint(2000, 0, 0)};
  const CGPoint m_origin{1000.5, -1000, 0};
};

TEST_F(MemberLinesTest, ARectangularSectionWritesItsCentreWidthAndHeight) {
  CRTruss* r = Crossing(1);
  // A member 45 thick, 2000 long and 195 high with its centre 200 up.
  auto c = Chord("45,4,0,102.5,2000,102.5,2000,297.5,0,297.5,0,1,1");
  CStringArray out;
  c->vWriteMemberLines(m_origin, 90, *r, m_section, out);
  ASSERT_EQ(out.GetSize(), 1);
  EXPECT_EQ(out[0], CString("1,1000.50,200.00,45.00,195.00,7,0,1,R1"));
}

// Heights count from the section line's start: a member of a truss standing
// 2750 up is cut at 2750 above its own frame. A neighbour's line at the same
// height (the exchange) sees the frame's own heights, a roof section's line
// at height 0 the member where it stands.
TEST_F(MemberLinesTest, HeightsCountFromTheSectionLinesStartWithTheTrussAtItsHeight) {
  CRTruss* r = Crossing(1);
  auto c = Chord("45,4,0,102.5,2000,102.5,2000,297.5,0,297.5,0,1,1");
  struct Case {
    double dOriginZ;
    double dSectionZ;
    const char* pszLine;
  };
  for (const Case& k : {Case{2750, 2750, "1,1000.50,200.00,45.00,195.00,7,0,1,R1"},
                        Case{2750, 0, "1,1000.50,2950.00,45.00,195.00,7,0,1,R1"},
                        Case{0, 500, "1,1000.50,-300.00,45.00,195.00,7,0,1,R1"}}) {
    const CGPoint origin(m_origin.x, m_origin.y, k.dOriginZ);
    const CGLine section(CGPoint(0, 0, k.dSectionZ), CGPoint(2000, 0, k.dSectionZ));
    CStringArray out;
    c->vWriteMemberLines(origin, 90, *r, section, out);
    ASSERT_EQ(out.GetSize(), 1) << k.pszLine;
    EXPECT_EQ(out[0], CString(k.pszLine));
  }
}

TEST_F(MemberLinesTest, TwoPliesWriteOneSectionAndThePliesInTheType) {
  CRTruss* r = Crossing(2);
  auto c = Chord("45,4,0,102.5,2000,102.5,2000,297.5,0,297.5,0,1,1");
  CStringArray out;
  c->vWriteMemberLines(m_origin, 90, *r, m_section, out);
  ASSERT_EQ(out.GetSize(), 1);
  EXPECT_EQ(out[0], CString("1,1000.50,200.00,90.00,195.00,7,0,201,R1"));
}

TEST_F(MemberLinesTest, ASlopingMemberWritesAPolygonAndMembersItMissesWriteNothing) {
  CRTruss* r = Crossing(1);
  // Rising 1 in 10 along R: at 1000 from the origin it runs from 100 to 300,
  // across the ply's 45 it rises by nothing (the section is square to R).
  auto c = Chord("45,4,0,0,2000,200,2000,400,0,200,0,1,1");
  CStringArray out;
  c->vWriteMemberLines(m_origin, 90, *r, m_section, out);
  ASSERT_EQ(out.GetSize(), 1);
  EXPECT_EQ(out[0], CString("1,1000.50,200.00,45.00,200.00,7,0,1,R1"));
  // A member that ends before the section line (from 0 to 900 along R).
  auto d = Chord("45,4,0,0,900,0,900,100,0,100,0,1,1");
  d->vWriteMemberLines(m_origin, 90, *r, m_section, out);
  EXPECT_EQ(out.GetSize(), 1);
  // Types that are never written.
  auto e = Chord("45,4,0,102.5,2000,102.5,2000,297.5,0,297.5,0,9,1");
  e->vWriteMemberLines(m_origin, 90, *r, m_section, out);
  EXPECT_EQ(out.GetSize(), 1);
}

TEST_F(MemberLinesTest, TheExchangeCollectsTheLinesOfTrussesCrossingTheSectionOnce) {
  CRTruss* r = Crossing(1);
  r->m_aChords.push_back(Chord("45,4,0,102.5,2000,102.5,2000,297.5,0,297.5,0,1,1"));
  r->m_aChords.push_back(Chord("45,4,0,102.5,2000,102.5,2000,297.5,0,297.5,0,1,1"));
  CRTruss* t = Add(0, 0, "T1", CGPoint(0, 0), CGPoint(2000, 0));
  t->m_nPlies = 1;
  t->m_dPlyThickness = 45;
  // A truss that neither crosses nor touches T.
  CRTruss* pFar = Crossing(1);
  pFar->m_pntEnd[0] = CGPoint(5000, -1000);
  pFar->m_pntEnd[1] = CGPoint(5000, 3000);
  pFar->m_aChords.push_back(Chord("45,4,0,102.5,2000,102.5,2000,297.5,0,297.5,0,1,1"));
  CGLine line;
  vGetSectionLine(*t, 1, line);
  // The middle line between the truss's ends (no start extension).
  EXPECT_NEAR(line.m_pntStart.x, 0, 1e-6);
  EXPECT_NEAR(line.m_pntEnd.x, 2000, 1e-6);
  CStringArray out;
  vCollectSectionLines(*t, &Doc(), line, out);
  // R's two equal members give one line; its frame starts at its outline's rear.
  ASSERT_EQ(out.GetSize(), 1);
  EXPECT_EQ(out[0].Left(2), CString("1,"));
  EXPECT_NE(out[0].Find(",7,0,1,R1"), -1);
}

}  // namespace
