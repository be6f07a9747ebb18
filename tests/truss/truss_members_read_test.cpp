// The members, plates and supports a truss reads back from its exchange
// file, what they give in plan, the design program's frame on the plan, and
// overhangs cut at girders. Every expected value is worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_folder.h"
#include "truss/chord.h"
#include "truss/plate.h"
#include "truss_fixture.h"

using namespace trusstest;

namespace {

void ExpectPoint(const CGPoint& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, 1e-6);
  EXPECT_NEAR(p.y, y, 1e-6);
  EXPECT_NEAR(p.z, z, 1e-6);
}

std::unique_ptr<CRChord> Member(const char* pszLine) {
  auto c = std::make_unique<CRChord>();
  EXPECT_TRUE(c->bSetLines(1, pszLine, "", false, ""));
  return c;
}

}  // namespace

class MembersReadTest : public TrussTest {
 protected:
  MembersReadTest() { Doc().m_pData->m_sProjectDir = CString(m_folder.Path().string().c_str()); }
  // A truss along x from (0, 0) to (6000, 0), one ply of 45, ends at 2500, named D1.
  CRTruss* Along() {
    CRTruss* t = Add(0, 0, "D1");
    t->vSetEnd(0, CGPoint(0, 0));
    t->vSetEnd(1, CGPoint(6000, 0));
    t->m_dHeight[0] = t->m_dHeight[1] = 2500;
    t->m_dPlyThickness = 45;
    t->m_nPlies = 1;
    t->m_nRefLine = 1;
    t->m_dRefOffset = 0;
    t->m_dTilt = 0;
    return t;
  }
  std::string Kbi(const std::string& text) { return m_folder.Write("D1.kbi", text); }

  CTempFolder m_folder;
};

TEST_F(MembersReadTest, MembersMissingOrUnreadableAreCountedAndTheRestKept) {
  const std::string path =
      Kbi("[Geo_Kbw]\nMember_no=4\n"
          "Member_1=45,4,0,0,1000,0,1000,97,0,97,0,1,1\n"
          "Member_3=45,0\n"
          "Member_4=45,4,0,0,1000,0,1000,120,0,120,0,3,0\n"
          "Camb_No=2\nCamb_1=4,3,0,0,1000,10,1000,130\n"
          "Chamf_no=2\nChamf_1=1,2,30,15\nChamf_2=1,5,10,10,3\n"
          "Hole_no=3\nHole_1=1,500,10,20\nHole_2=1,500,48,20\nHole_3=9,500,48,20\n");
  CRTruss* t = Along();
  // Member 2 is missing, member 3 does not parse, one camber item is missing.
  EXPECT_EQ(t->iReadMembers(&Doc(), CString(path.c_str())), 1);
  ASSERT_EQ(t->m_aChords.size(), 2u);
  const CRChord& first = *t->m_aChords[0];
  EXPECT_EQ(first.m_nNumber, 1);
  // The chamfer of point 2 bevels edge 1, from (1000, 0) up to (1000, 97), which the
  // cut-out below leaves whole; the one of point 5 of four points sets nothing.
  for (const CRChordPolygon* p : {&first.m_polyDesign, &first.m_polyShape}) {
    const int k = p->nFindEdge(CGPoint(1000, 0, 0), CGPoint(1000, 0, 97));
    ASSERT_GE(k, 0);
    ASSERT_NE(p->pGetBevel(k), nullptr);
    EXPECT_EQ(p->pGetBevel(k)->dFrontAngle, 30);
    EXPECT_EQ(p->pGetBevel(k)->dBackAngle, 15);
    int nBevels = 0;
    for (int i = 0; i < p->nGetCount(); ++i) nBevels += p->pGetBevel(i) != nullptr;
    EXPECT_EQ(nBevels, 1);
  }
  // A hole 10 from the lower edge with radius 20 is cut out of the member's
  // outlines (its 13 corners above the edge and the edge's two crossings
  // join the four corners); 48 up (49 below the top) it stays a hole.
  ASSERT_EQ(first.m_aCutOuts.size(), 1u);
  EXPECT_EQ(first.m_aCutOuts[0]->GetSize(), 20);
  EXPECT_EQ(first.m_polyDesign.nGetCount(), 19);
  EXPECT_EQ(first.m_polyShape.nGetCount(), 19);
  ASSERT_EQ(first.m_aHoles.size(), 1u);
  EXPECT_EQ(first.m_aHoles[0]->dZ, 48);
  // Member 4 took no camber: the camber map holds member 4's text only when it is asked with the flag.
  EXPECT_EQ(t->m_aChords[1]->m_nNumber, 4);
  EXPECT_EQ(t->m_aPolygons.size(), 2u);

  // A new reading replaces what the truss held; a file without members empties it.
  Kbi("[Geo_Kbw]\nMember_no=0\n");
  EXPECT_EQ(t->iReadMembers(&Doc(), CString(path.c_str())), 0);
  EXPECT_TRUE(t->m_aChords.empty());
  EXPECT_TRUE(t->m_aPolygons.empty());
}

// Items of the numbered lists are found by their numbers beyond 9 too, and
// each camber and profile goes to the member its text names, not to the
// member of its place in the list.
TEST_F(MembersReadTest, ListItemsBeyondNineGoToTheMembersTheyName) {
  std::string text = "[Geo_Kbw]\nMember_no=12\n";
  for (int i = 1; i <= 12; ++i) text += "Member_" + std::to_string(i) + "=45,4,0,0,1000,0,1000,97,0,97\n";
  text +=
      "Camb_No=12\nCamb_1=11,3,0,0,1000,10,1000,130\nCamb_12= 2,3,0,0,900,10,900,120\n"
      "Prof_No=11\nProf_11=10,7,5\n"
      "Hole_no=12\nHole_1=9,500,48,20\nHole_12=12,300,48,10\n"
      "[Load_Trans]\nSup_No=11\nSup_10=2,75,10,150,2\nSup_11=2,5925,0,150,2\nSupV_11=4\n";
  const std::string path = Kbi(text);
  CRTruss* t = Along();
  // Missing: 11 camber items, 10 profile items.
  EXPECT_EQ(t->iReadMembers(&Doc(), CString(path.c_str())), 0);
  ASSERT_EQ(t->m_aChords.size(), 12u);
  for (const auto& c : t->m_aChords) {
    SCOPED_TRACE(c->m_nNumber);
    const bool bCambered = c->m_nNumber == 11 || c->m_nNumber == 2;
    EXPECT_EQ(c->m_sCamberLine != c->m_sLine, bCambered);
    EXPECT_EQ(c->m_sProfile.IsEmpty(), c->m_nNumber != 10);
    EXPECT_EQ(c->m_aHoles.size(), c->m_nNumber == 9 || c->m_nNumber == 12 ? 1u : 0u);
  }
  EXPECT_EQ(t->m_aChords[10]->m_sCamberLine, CString("45,3,0,0,1000,10,1000,130"));
  EXPECT_EQ(t->m_aChords[1]->m_sCamberLine, CString("45,3,0,0,900,10,900,120"));
  EXPECT_EQ(t->m_aChords[9]->m_sProfile, CString("10,7,5"));
  EXPECT_EQ(t->m_aChords[11]->m_aHoles[0]->dZ, 48);
  const std::vector<CRSupportResult>& sups = t->GetSupportResults(&Doc());
  ASSERT_EQ(sups.size(), 11u);
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(sups[i].m_nType, -1) << i;
  EXPECT_NEAR(sups[9].m_pntPos.x, 75, 1e-9);
  EXPECT_NEAR(sups[10].m_pntPos.x, 5925, 1e-9);
}

TEST_F(MembersReadTest, PlatesMissingAreSkippedAndPlatesThatFailAreCounted) {
  const std::string path =
      Kbi("[Geo_Kbw]\nPlate_no=5\n"
          "Plate_1=100,200,0,45,30,200,100,0,1\n"
          "Plate_2=300,200,0,45,0,200,100,0,2,1,P2\n"
          "Plate_4=1,2,3\n"
          "Plate_5=161,200,0,45,0,161,100,0,3\n");
  CRTruss* t = Along();
  EXPECT_EQ(t->iReadPlates(CString(path.c_str())), 4) << "only the failed parse counts";
  ASSERT_EQ(t->m_aPlates.size(), 3u);
  EXPECT_EQ(t->m_aPlates[0]->m_nFold, 70);
  EXPECT_EQ(t->m_aPlates[1]->m_sName, "P2");
  EXPECT_EQ(t->m_aPlates[2]->m_nFold, 50);
}

// Counts far beyond any truss come from a damaged or hostile file: the list
// is read as empty at once instead of asking the file two billion times.
TEST_F(MembersReadTest, AHugeCountInTheFileReadsAsAnEmptyList) {
  const char* const files[] = {
      "[Geo_Kbw]\nMember_no=2000000000\nMember_1=45,2,0,0,1,1\n",
      "[Geo_Kbw]\nMember_no=1\nMember_1=45,2,0,0,1,1\nCamb_No=2000000000\nHole_no=2000000000\n"
      "Chamf_no=2000000000\nHousing_no=2000000000\n",
  };
  const std::string path = Kbi(files[0]);
  CRTruss* t = Along();
  EXPECT_EQ(t->iReadMembers(&Doc(), CString(path.c_str())), 0);
  EXPECT_TRUE(t->m_aChords.empty());
  Kbi(files[1]);
  EXPECT_EQ(t->iReadMembers(&Doc(), CString(path.c_str())), 1) << "the members themselves are read";
  Kbi("[Geo_Kbw]\nPlate_no=2000000000\nPlate_1=100,200,0,45,30,200,100,0,1\n");
  EXPECT_EQ(t->iReadPlates(CString(path.c_str())), 0);
  EXPECT_TRUE(t->m_aPlates.empty());
  Kbi("[Load_Trans]\nSup_No=2000000000\nSup_1=2,75,10,150,2\n");
  std::vector<CRSupportPos> all;
  t->vGetSupportPositions(&Doc(), 0, all);
  EXPECT_TRUE(all.empty());
}

TEST_F(MembersReadTest, MembersAndPlatesLoadOnFirstUseFromTheDesignNameElseTheMark) {
  CRTruss* t = Along();
  t->m_sMark = "M1";
  t->m_sDesignName = "D2";
  m_folder.Write("M1.kbi",
                 "[Geo_Kbw]\nMember_no=1\nMember_1=45,4,0,0,1000,0,1000,97,0,97\n"
                 "Plate_no=1\nPlate_1=100,50,0,45,0,200,100,0,1\n");
  EXPECT_TRUE(t->bLoadMembers(&Doc()));
  EXPECT_TRUE(t->bEnsurePlates(&Doc()));
  EXPECT_EQ(t->m_aChords.size(), 1u);
  // A second call keeps what the truss holds; freeing lets the next call read again.
  m_folder.Write("D2.kbi", "[Geo_Kbw]\nMember_no=2\nMember_1=45,2,0,0,1,1\nMember_2=45,2,0,0,1,1\n");
  EXPECT_TRUE(t->bLoadMembers(&Doc()));
  EXPECT_EQ(t->m_aChords.size(), 1u);
  t->vDeleteMembers();
  EXPECT_TRUE(t->m_aPlates.empty());
  EXPECT_TRUE(t->bLoadMembers(&Doc()));
  EXPECT_EQ(t->m_aChords.size(), 2u);
}

TEST(ChordPlanTest, RectanglesLieWhereTheMemberSitsAcrossTheTruss) {
  struct Case {
    const char* line;
    double dWidth;
    bool bOffsetSide;
    double y;  // the rectangle's first long side
  } cases[] = {
      // A member on the reference face: y = -0.
      {"45,4,0,0,1000,0,1000,97,0,97,0,1,1", 135, true, 0},
      // Offset 90 towards the far face: r = -width, kept with the flag...
      {"45,4,0,0,1000,0,1000,97,0,97,90,1,1", 135, true, -135},
      // ... and the member's thickness without it.
      {"45,4,0,0,1000,0,1000,97,0,97,90,1,1", 135, false, 45},
      // Offset to the other side (y 30): r = 30 with the flag, -width without.
      {"45,4,0,0,1000,0,1000,97,0,97,-30,1,1", 135, true, 30},
      {"45,4,0,0,1000,0,1000,97,0,97,-30,1,1", 135, false, -135},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line + std::string(c.bOffsetSide ? " flag" : ""));
    const auto m = Member(c.line);
    std::vector<CGPointArray> rects;
    m->vGetPlanRects(c.dWidth, c.bOffsetSide, rects);
    ASSERT_EQ(rects.size(), 1u);
    ExpectPoint(rects[0][0], 0, c.y, 0);
    ExpectPoint(rects[0][1], 1000, c.y, 0);
    ExpectPoint(rects[0][2], 1000, c.y - 45, 0);
    ExpectPoint(rects[0][3], 0, c.y - 45, 0);
  }
  // Section code 7 gives one face, every other code two, 45 apart.
  std::vector<CGPointArray> faces;
  Member("45,3,0,0,100,0,0,50,0,6,7")->vGetPlanFaces(90, true, faces);
  EXPECT_EQ(faces.size(), 1u);
  faces.clear();
  Member("45,3,0,0,100,0,0,50,0,6,1")->vGetPlanFaces(90, true, faces);
  ASSERT_EQ(faces.size(), 2u);
  EXPECT_NEAR(faces[1][0].y - faces[0][0].y, 45, 1e-9);
}

TEST(ChordQueryTest, DepthTopAndAxisOfAMember) {
  const auto pRect = Member("45,4,0,0,1000,0,1000,97,0,97,0,1,1");
  const CRChord& rect = *pRect;
  EXPECT_NEAR(rect.dGetDepthAcross(), 1000, 1e-9) << "the first edge parallel to (0,0)-(0,97)";
  EXPECT_EQ(Member("45,3,0,0,1000,0,500,400,0,1,1")->dGetDepthAcross(), 97) << "no edge parallel";
  double z = 0;
  EXPECT_TRUE(rect.bGetTopAt(1000, z)) << "an end at x spans it";
  EXPECT_NEAR(z, 97, 1e-9);
  EXPECT_FALSE(rect.bGetTopAt(1000.01, z));
  EXPECT_FALSE(rect.bGetTopAt(-0.01, z));
  // A top edge running right to left still comes left end first.
  CGPoint a;
  CGPoint b;
  Member("45,4,2000,0,2000,150,0,150,0,0,0,1,1")->vGetTopEdge(a, b);
  ExpectPoint(a, 0, 0, 150);
  ExpectPoint(b, 2000, 0, 150);
  double dAngle = -1;
  EXPECT_TRUE(Member("45,4,0,0,100,0,100,400,0,400,0,1,1")->bGetAxisAngle(dAngle));
  EXPECT_NEAR(dAngle, 90, 1e-9) << "the longest edge runs up";
  EXPECT_FALSE(CRChord().bGetAxisAngle(dAngle));
  EXPECT_TRUE(bShowChordType(4, 0));
  EXPECT_FALSE(bShowChordType(4, 2));
  EXPECT_FALSE(bShowChordType(1, 1));
  EXPECT_FALSE(bShowChordType(5, 0)) << "never in a side view";
}

TEST(ChordRecordTest, HousingsMoveLastFirstAndShortItemsAreRefused) {
  EXPECT_EQ(CRHousing::pParse("1,1,20"), nullptr);
  std::vector<std::unique_ptr<CRHousing>> housings;
  for (const char* s : {"2,0,5,1,0,0", "1,1,10,2,0,0,100,0", "2,0,6,0", "3,0,7,0", "1,0,11,3,0,0,50,0"})
    housings.push_back(CRHousing::pParse(s));
  // An item declaring more pairs than it holds keeps the complete ones.
  EXPECT_EQ(housings[4]->aPnts.GetSize(), 2);
  CRChord c;
  c.vTakeHousings(housings, 1);
  ASSERT_EQ(c.m_aHousings.size(), 2u);
  EXPECT_EQ(c.m_aHousings[0]->dDepth, 11) << "the later one first";
  EXPECT_TRUE(c.m_aHousings[1]->bFlag);
  EXPECT_EQ(housings.size(), 3u);
  CRChamfer3D ch;
  ASSERT_TRUE(ch.bParse("1,2,300,400"));
  EXPECT_FALSE(ch.bOffsetValid);
  ch.vMirror();
  EXPECT_EQ(ch.dFront, 400);
  EXPECT_EQ(ch.dBack, 300);
  EXPECT_FALSE(ch.bParse("1,2,300"));
}

TEST_F(MembersReadTest, OriginOfTheDesignFrameOnThePlan) {
  CRTruss* t = Along();
  // No exchange file: mode 0, the origin at end 0 on the chosen face.
  ExpectPoint(t->pntGetKbwOrigin(2, -1), 0, 22.5, 2500);
  ExpectPoint(t->pntGetKbwOrigin(1, -1), 0, 0, 2500);
  ExpectPoint(t->pntGetKbwOrigin(0, -1), 0, -22.5, 2500);
  // The axial shift moves it back along the truss.
  t->m_dExtraLength = 100;
  ExpectPoint(t->pntGetKbwOrigin(1, -1), -100, 0, 2500);
  t->m_dExtraLength = 0;
  // Mode 3 takes the stored point's x and z.
  t->m_nOrigin = 3;
  t->m_pntOrigin = CGPoint(250, 7, 40);
  ExpectPoint(t->pntGetKbwOrigin(1, -1), 250, 0, 2540);
  // The middle of the plan width of the whole truss, face 0 as the base.
  ExpectPoint(t->pntGetKbwOriginMid(), 250, 0, 2540);
  // A tilted truss of three plies: ply 0 as untilted; ply 2 raised by 2 x 45 x sin 30 (flat: no slope part).
  t->m_nOrigin = 0;
  t->m_nPlies = 3;
  const CGPoint untilted = t->pntGetKbwOrigin(2, 0);
  t->m_dTilt = 30;
  const CGPoint ply0 = t->pntGetKbwOrigin(2, 0);
  ExpectPoint(ply0, untilted.x, untilted.y, untilted.z);
  EXPECT_NEAR(t->pntGetKbwOrigin(2, 2).z, 2500 + 45, 1e-9);
  // A tilt of 0.1 or less leaves every ply at the ends' height.
  t->m_dTilt = 0.1;
  EXPECT_NEAR(t->pntGetKbwOrigin(2, 2).z, 2500, 1e-9);
}

TEST_F(MembersReadTest, OriginModeIsReadOnceFromTheFile) {
  CRTruss* t = Along();
  Kbi("[Geo_Kbw]\nOrigin=3\n");
  t->m_nOrigin = -1;
  t->m_pntOrigin = CGPoint(10, 0, 20);
  ExpectPoint(t->pntGetKbwOrigin(1, -1), 10, 0, 2520);
  Kbi("[Geo_Kbw]\nOrigin=4\n");
  // Read once per truss: the changed file is not read again.
  ExpectPoint(t->pntGetKbwOrigin(1, -1), 10, 0, 2520);
}

TEST_F(MembersReadTest, MembersInPlanFromTheDesignOrigin) {
  CRTruss* t = Along();
  t->m_nPlies = 2;
  Kbi("[Geo_Kbw]\nMember_no=3\n"
      "Member_1=45,4,0,0,3000,0,3000,97,0,97,0,1,1\n"
      "Member_2=45,4,2900,0,6000,0,6000,97,2900,97,0,1,1\n"
      "Member_3=45,4,100,200,500,200,500,300,100,300,90,4,1\n");
  std::vector<CGPointArray> rects;
  t->vGetChordRects(&Doc(), 2, rects);
  // Members 1 and 2 overlap along the truss and merge; member 3 is of the other side.
  ASSERT_EQ(rects.size(), 1u);
  // From the origin on face 0 (y -45 for two plies on the centre line), across the plan width of 90.
  ExpectPoint(rects[0][0], 0, -45, 2500);
  ExpectPoint(rects[0][1], 0, 45, 2500);
  ExpectPoint(rects[0][2], 6000, 45, 2500);
  ExpectPoint(rects[0][3], 6000, -45, 2500);
  rects.clear();
  t->vGetChordRects(&Doc(), 1, rects);
  ASSERT_EQ(rects.size(), 1u);
  ExpectPoint(rects[0][0], 100, -45, 2500);
  // Only offset members show as outlines: member 3 lies 90 towards the far face.
  std::vector<CGPointArray> outlines;
  t->vGetChordOutlines(&Doc(), 0, outlines);
  ASSERT_EQ(outlines.size(), 1u);
  // Origin on face 2 (y 45), the member at -width = -90 across: y -45, then 45 further.
  ExpectPoint(outlines[0][0], 100, -45, 2500);
  ExpectPoint(outlines[0][2], 500, -90, 2500);
}

// Squares in plan, counter-clockwise from their lower left corner.
CGPointArray Square(double x0, double y0, double d) {
  CGPointArray a;
  for (const auto& [x, y] : {std::pair{x0, y0}, {x0 + d, y0}, {x0 + d, y0 + d}, {x0, y0 + d}}) a.Add(CGPoint(x, y));
  return a;
}

TEST(PlanPolygons, RotatedCopiesAndPolygonsThatMeet) {
  CGPointArray a;
  a.Add(CGPoint(100, 0, 7));
  a.Add(CGPoint(0, 50, 8));
  const std::unique_ptr<CGPointArray> p = pRotatedCopy(a, 90, CGPoint(1000, 2000, 10));
  ASSERT_EQ(p->GetSize(), 2);
  ExpectPoint((*p)[0], 1000, 2100, 17);
  ExpectPoint((*p)[1], 950, 2000, 18);
  struct {
    CGPointArray other;
    bool bMeets;
    const char* why;
  } cases[] = {
      {Square(50, 50, 100), true, "edges cross"}, {Square(100, 0, 100), true, "a shared corner"},
      {Square(20, 20, 10), true, "inside"},       {Square(-100, -100, 400), true, "around"},
      {Square(300, 300, 10), false, "apart"},
  };
  const CGPointArray square = Square(0, 0, 100);
  for (const auto& c : cases) {
    EXPECT_EQ(bPolygonMeetsAny(square, {Square(5000, 5000, 1), c.other}), c.bMeets) << c.why;
  }
  EXPECT_FALSE(bPolygonMeetsAny(square, {}));
}

// The members of an upright truss meet a polygon in plan; a tilted truss never.
TEST_F(MembersReadTest, MembersTouchPolygonsAndLieOffTheFace) {
  CRTruss* t = Along();
  Kbi("[Geo_Kbw]\nMember_no=2\n"
      "Member_1=45,4,0,0,6000,0,6000,97,0,97,0,1,1\n"
      "Member_2=45,4,100,200,500,200,500,300,100,300,0,2,1\n");
  t->m_nDesignStatus = 1;
  EXPECT_TRUE(t->bMembersTouch({Square(1000, -100, 200)})) << "across the truss";
  EXPECT_TRUE(t->bMembersTouch({Square(-1000, -1000, 8000)})) << "around the whole truss";
  EXPECT_FALSE(t->bMembersTouch({Square(1000, -5, 10)})) << "between the faces, meeting none";
  EXPECT_FALSE(t->bMembersTouch({Square(1000, 500, 200)})) << "beside the truss";
  t->m_dTilt = 5;
  EXPECT_FALSE(t->bMembersTouch({Square(1000, -100, 200)})) << "tilted";
  t->m_dTilt = 0.1;
  EXPECT_TRUE(t->bMembersTouch({Square(1000, -100, 200)})) << "0.1 counts as upright";
  EXPECT_FALSE(t->bHasRaisedChord(&Doc())) << "every member on the reference face";
  t->vDeleteMembers();
  Kbi("[Geo_Kbw]\nMember_no=2\n"
      "Member_1=45,4,0,0,6000,0,6000,97,0,97,0,1,1\n"
      "Member_2=45,4,100,200,500,200,500,300,100,300,-45,2,1\n");
  EXPECT_TRUE(t->bHasRaisedChord(&Doc())) << "member 2 lies 45 off the face";
}

// Two points over a member find their feet on its centre line, 50 above
// the bottom of a member 100 deep, back in plan at the truss's height.
TEST_F(MembersReadTest, FeetOfTwoPointsOnAMembersCentreLine) {
  CRTruss* t = Along();
  CGPoint a, b;
  double w = 0;
  EXPECT_FALSE(t->bGetChordFeet(CGPoint(500, 0, 2580), CGPoint(2500, 0, 2520), a, b, w)) << "no members";
  Kbi("[Geo_Kbw]\nMember_no=2\n"
      "Member_1=45,4,4000,2000,4100,2000,4100,2400,4000,2400,0,2,1\n"
      "Member_2=45,4,0,0,3000,0,3000,100,0,100,0,1,1\n");
  t->vDeleteMembers();
  ASSERT_TRUE(t->bGetChordFeet(CGPoint(500, 0, 2580), CGPoint(2500, 0, 2520), a, b, w)) << "member 2 answers";
  ExpectPoint(a, 500, 0, 2550);
  ExpectPoint(b, 2500, 0, 2550);
  EXPECT_NEAR(w, 100, 1e-9);
  EXPECT_FALSE(t->bGetChordFeet(CGPoint(500, 0, 4000), CGPoint(500, 0, 4100), a, b, w)) << "over no member";
}

// The top centre stands half the plan length along at the design data's top
// height; without a top height from either source there is none.
TEST_F(MembersReadTest, TopCentreFromTheDesignDataTopHeight) {
  class CHeights : public CRTrussTopHeightServices {
   public:
    bool bGetTopHeight(const CRTruss&, CVogDoc*, double& d) override {
      d = m_dFirst;
      return m_dFirst > 0;
    }
    bool bGetTopHeightAlt(const CRTruss&, CVogDoc*, bool, double& d) override {
      d = m_dSecond;
      return m_dSecond > 0;
    }
    double m_dFirst = 0, m_dSecond = 0;
  } heights;
  CRTruss* t = Along();
  CGPoint p(100, 200, 0);
  EXPECT_FALSE(t->bGetTopCentre(&Doc(), p)) << "no source installed";
  const TRServiceScope<CRTrussTopHeightServices> scope(&heights);
  EXPECT_FALSE(t->bGetTopCentre(&Doc(), p)) << "neither source has a height";
  ExpectPoint(p, 100, 200, 0);
  heights.m_dSecond = 3100;
  ASSERT_TRUE(t->bGetTopCentre(&Doc(), p));
  ExpectPoint(p, 3100, 200, 3100);
  heights.m_dFirst = 3300;
  p = CGPoint();
  ASSERT_TRUE(t->bGetTopCentre(&Doc(), p));
  ExpectPoint(p, 3000, 0, 3300);
}

TEST_F(MembersReadTest, SupportsOfTheDesignInPlan) {
  CRTruss* t = Along();
  Kbi("[Load_Trans]\nSup_No=5\n"
      "Sup_1=2,75,10,150,2\n"     // bearing, either side
      "Sup_2=2,3000,0,100,0\n"    // not bearing
      "Sup_3=2,3000,0,100,6,4\n"  // code 4: not bearing
      "Sup_4=2,5925,0,150,2\nSupV_4=4\n"
      "Sup_5=2,5\n");  // too short: skipped, its place kept
  std::vector<CRSupportPos> all;
  t->vGetSupportPositions(&Doc(), 0, all);
  ASSERT_EQ(all.size(), 2u);
  ExpectPoint(all[0].pnt, 75, 0, 2510);
  EXPECT_EQ(all[0].nIndex, 0);
  EXPECT_EQ(all[0].dWidth, 150);
  ExpectPoint(all[1].pnt, 5925, 0, 2500);
  EXPECT_EQ(all[1].nIndex, 3);
  std::vector<CRSupportPos> first;
  t->vGetSupportPositions(&Doc(), 2, first);
  ASSERT_EQ(first.size(), 1u) << "the second-side support is left out of side 2";
  EXPECT_EQ(first[0].nIndex, 0);
  std::vector<CRSupportPos> second;
  t->vGetSupportPositions(&Doc(), 1, second);
  EXPECT_EQ(second.size(), 2u);
}

TEST_F(MembersReadTest, OverhangsCutAtGirders) {
  CRTruss* t = Along();
  CRTruss* g = Add(0, 0, "G1");
  g->vSetEnd(0, CGPoint(5800, -3000));
  g->vSetEnd(1, CGPoint(5800, 3000));
  g->vSetGirder(true);
  Doc().m_nDesignCode = 3;  // a UK code: ends may be cut
  // The crossing (5800, 0) lies 300 from the cut-off point: accepted; 300.5: refused.
  EXPECT_FALSE(t->bCutEndAtGirder(&Doc(), 1, g, CGPoint(5499.5, 0)));
  EXPECT_FALSE(t->bEndAtLink(1));
  EXPECT_TRUE(t->bCutEndAtGirder(&Doc(), 1, g, CGPoint(5500, 0)));
  EXPECT_TRUE(t->bEndAtLink(1));
  ExpectPoint(t->pntGetEndCut(1), 5500, 0, 0);
  ExpectPoint(t->pntGetEndCut(0), 0, 0, 0);
  // Under another design code no end counts as cut, whatever the byte says.
  Doc().m_nDesignCode = 1;
  EXPECT_FALSE(t->bEndAtLink(1));
  ExpectPoint(t->pntGetEndCut(1), 6000, 0, 0);
  // An end linked to a girder with a truss link is never cut.
  Doc().m_nDesignCode = 3;
  t->m_nLinkUsed[1] = 1;
  t->m_pLink[1] = g;
  t->m_nLinkType[1] = 2;
  EXPECT_FALSE(t->bEndAtLink(1));
  t->m_nLinkUsed[1] = 0;
  t->m_pLink[1] = nullptr;
}

TEST_F(MembersReadTest, TheGirderCrossingNearestTheMiddle) {
  CRTruss* t = Along();
  const auto girder = [&](double x) {
    CRTruss* g = Add(0, 0, "G");
    g->vSetEnd(0, CGPoint(x, -1000));
    g->vSetEnd(1, CGPoint(x, 1000));
    g->vSetGirder(true);
    return g;
  };
  girder(3000);  // at the middle: ignored
  CRTruss* g1 = girder(1000);
  CRTruss* g2 = girder(2000);
  EXPECT_EQ(t->pGetCrossingGirder(&Doc(), 0), g2);
  EXPECT_EQ(t->pGetCrossingGirder(&Doc(), 1), nullptr) << "none on the half of end 1";
  g2->vSetGirder(false);
  EXPECT_EQ(t->pGetCrossingGirder(&Doc(), 0), g1);
}

// The openings a design lists cut its members; a file that lists none leaves
// them whole, however its count key is written.
TEST_F(MembersReadTest, MembersAreCutByTheOpeningsTheFileListsAndOnlyByThem) {
  struct Case {
    const char* pszName;
    const char* pszOpenings;
    size_t nPieces;
  } cases[] = {
      {"one opening", "Open_no=1\nOpen_1=400,-100,600,200\n", 1},
      {"keys in another case", "OPEN_NO=1\nopen_1=400,-100,600,200\n", 1},
      {"blanks around the count", "Open_no = 1 \nOpen_1=400,-100,600,200\n", 1},
      {"opening for another member", "Open_no=1\nOpen_1=400,-100,600,200\nOpenPoly_1=1,2\n", 0},
      {"no count key", "Open_1=400,-100,600,200\n", 0},
      {"count zero", "Open_no=0\nOpen_1=400,-100,600,200\n", 0},
      {"no openings", "", 0},
      // A file the openings' reader refuses (a key twice) gives no openings.
      {"unfit file", "Open_no=1\nOpen_1=400,-100,600,200\nOpen_1=400,-100,600,200\n", 0},
  };
  CRTruss* t = Along();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    const std::string path =
        Kbi(std::string("[Geo_Kbw]\nMember_no=1\nMember_1=45,4,0,0,1000,0,1000,97,0,97,0,1,1\n") + c.pszOpenings);
    EXPECT_EQ(t->iReadMembers(&Doc(), CString(path.c_str())), 1);
    ASSERT_EQ(t->m_aChords.size(), 1u);
    const CRChord& m = *t->m_aChords[0];
    EXPECT_EQ(m.m_aPieces.size(), c.nPieces);
    double dRight = 0;
    for (const CGPoint& p : m.m_polyShape.Points()) dRight = std::max(dRight, p.x);
    EXPECT_NEAR(dRight, c.nPieces ? 400 : 1000, 1e-6);
  }
}
