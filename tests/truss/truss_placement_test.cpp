// Placement edges: bevels from lines, angles and end outlines, the comparison
// of two placements and the placement edges of trusses with cut ends.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/line.h"
#include "roof/roof_surface.h"
#include "truss/avf_info.h"
#include "truss/truss.h"
#include "truss_fixture.h"

namespace trusstest {
namespace {

CRAvfInfo Rec(double dFront, double dBack, double dOffset = 0, bool bValid = false) {
  CRAvfInfo r;
  r.dFrontAngle = dFront;
  r.dBackAngle = dBack;
  r.dOffset = dOffset;
  r.bOffsetValid = bValid;
  return r;
}

void ExpectRec(const CRAvfInfo& r, double dFront, double dBack, double dOffset, bool bValid, const char* what) {
  EXPECT_NEAR(r.dFrontAngle, dFront, 1e-3) << what;
  EXPECT_NEAR(r.dBackAngle, dBack, 1e-3) << what;
  EXPECT_NEAR(r.dOffset, dOffset, 1e-3) << what;
  EXPECT_EQ(r.bOffsetValid, bValid) << what;
}

double dDir(double d) { return d * 3.14159265359 / 180.0; }

TEST(AvfInfo, BevelFromALineAgainstTheTruss) {
  struct Case {
    double dLine, dTruss;
    bool bSet;
    double dFront, dBack;
  } cases[] = {
      {45, 0, true, 45, 0},    {135, 0, true, 0, 45},    {225, 0, true, 45, 0},  // either direction of the line
      {75, 30, true, 45, 0},   {90.1, 0, true, 0, 0.1},  {89.9, 0, true, 0.1, 0}, {90, 0, false, 7, 8},
      {90.08, 0, false, 7, 8}, {270.05, 0, false, 7, 8}, {120, 30, false, 7, 8},  {-30, 240, false, 7, 8},
  };
  for (const Case& c : cases) {
    CRAvfInfo r = Rec(7, 8, 3, true);
    const CGPoint a(100, 100);
    const CGPoint b(100 + 1000 * std::cos(dDir(c.dLine)), 100 + 1000 * std::sin(dDir(c.dLine)));
    ASSERT_EQ(r.bSetFromLine(a, b, c.dTruss), c.bSet) << c.dLine << " " << c.dTruss;
    if (c.bSet)
      ExpectRec(r, c.dFront, c.dBack, 0, false, "set");
    else
      ExpectRec(r, 7, 8, 3, true, "kept as it was");
  }
}

TEST(AvfInfo, BevelFromAnAngleWritesOneFieldByQuadrant) {
  struct Case {
    double dAngle;
    bool bStartFront;  // the start form writes the front angle (else the back angle)
    double dValue;
  } cases[] = {{30, false, 60}, {120, true, 30}, {210, false, 60}, {300, true, 30}, {-60, true, 30}, {0, false, 90}};
  for (const Case& c : cases) {
    CRAvfInfo start = Rec(-1, -1);
    start.vSetBevelStart(c.dAngle);
    EXPECT_NEAR(c.bStartFront ? start.dFrontAngle : start.dBackAngle, c.dValue, 1e-9) << c.dAngle;
    EXPECT_EQ(c.bStartFront ? start.dBackAngle : start.dFrontAngle, -1) << c.dAngle;
    // The far end writes the other field with the same value.
    CRAvfInfo end = Rec(-1, -1);
    end.vSetBevelEnd(c.dAngle);
    EXPECT_NEAR(c.bStartFront ? end.dBackAngle : end.dFrontAngle, c.dValue, 1e-9) << c.dAngle;
    EXPECT_EQ(c.bStartFront ? end.dFrontAngle : end.dBackAngle, -1) << c.dAngle;
  }
}

TEST(AvfInfo, BevelsFromTheOutlineOfAnEnd) {
  // Two points: an end cut at atan(100 / 50) = 63.435 degrees to the truss.
  const CGPoint two[2] = {{0, -50}, {50, 50}};
  CRAvfInfo r = Rec(9, 9, 9, true);
  ASSERT_TRUE(r.bSetFromOutlineStart(two, 2, 0));
  ExpectRec(r, 0, 26.565, 0, false, "two points, start");
  r = Rec(9, 9, 9, true);
  ASSERT_TRUE(r.bSetFromOutlineEnd(two, 2, 0));
  ExpectRec(r, 26.565, 0, 0, false, "two points, end");
  // A square end gives nothing and keeps the record.
  const CGPoint square[2] = {{0, -50}, {0, 50}};
  r = Rec(9, 9, 9, true);
  EXPECT_FALSE(r.bSetFromOutlineStart(square, 2, 0));
  ExpectRec(r, 9, 9, 9, true, "square");

  // Three points: an apex 30 out and 20 left of the middle of a 100 wide end.
  // Front: direction p0-p1 113.199 (quadrant 1) gives 23.199; back: p2-p1 225 gives 45.
  const CGPoint apexLeft[3] = {{0, -50}, {-30, 20}, {0, 50}};
  r = Rec(9, 9);
  ASSERT_TRUE(r.bSetFromOutlineStart(apexLeft, 3, 0));
  ExpectRec(r, 23.199, 45, 20, true, "apex left");
  const CGPoint apexRight[3] = {{0, -50}, {-30, -20}, {0, 50}};
  r = Rec(9, 9);
  ASSERT_TRUE(r.bSetFromOutlineStart(apexRight, 3, 0));
  ExpectRec(r, 45, 23.199, -20, true, "apex right");
  // The same end of a truss running the other way (180 degrees) reads the same.
  const CGPoint turned[3] = {{0, 50}, {30, -20}, {0, -50}};
  r = Rec(9, 9);
  ASSERT_TRUE(r.bSetFromOutlineStart(turned, 3, 180));
  ExpectRec(r, 23.199, 45, 20, true, "turned");

  const CGPoint four[4] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
  EXPECT_FALSE(r.bSetFromOutlineStart(four, 4, 0));
  EXPECT_FALSE(r.bSetFromOutlineStart(four, 1, 0));
}

TEST(AvfInfo, EqualizeAndOffsetSide) {
  struct Case {
    double dFront, dBack, dFrontOut, dBackOut;
  } cases[] = {{30, 10, 30, 30}, {0.1, 20, 20, 20}, {-0.11, 5, -0.11, -0.11}, {0.1, -0.1, 0.1, -0.1}};
  for (const Case& c : cases) {
    CRAvfInfo r = Rec(c.dFront, c.dBack, 12, true);
    r.vEqualize();
    ExpectRec(r, c.dFrontOut, c.dBackOut, 0, false, "equalized");
  }
  const CGLine line(CGPoint(0, 0), CGPoint(1000, 0));
  CRAvfInfo r;
  EXPECT_TRUE(r.bSetOffset(line, CGPoint(5000, 30)));
  ExpectRec(r, 0, 0, 30, true, "left");
  EXPECT_FALSE(r.bSetOffset(line, CGPoint(-50, -40)));
  ExpectRec(r, 0, 0, -40, true, "right");
  EXPECT_FALSE(r.bSetOffset(line.vGetReversed(), CGPoint(5000, 30)));
  EXPECT_NEAR(r.dOffset, -30, 1e-9);
}

TEST(AvfInfo, InvalidOffsetsAreAlikeWhateverTheirValues) {
  EXPECT_FALSE(Rec(10, 0, 5, false).bDiffers(Rec(10.09, 0, 50, false)));
  EXPECT_TRUE(Rec(10, 0, 5, true).bDiffers(Rec(10, 0, 50, true)));
  EXPECT_TRUE(Rec(10, 0, 5, true).bDiffers(Rec(10, 0, 5, false)));
  EXPECT_TRUE(Rec(10, 0).bDiffers(Rec(10.1, 0)));
}

// Two sets over places 0 and 1.
struct Sets {
  bool f1[4] = {true, true, false, false};
  bool f2[4] = {true, true, false, false};
  CRAvfInfo e1[4];
  CRAvfInfo e2[4];
};

TEST(PlacementComparison, SameMirroredPartlyMirroredDifferent) {
  struct Case {
    const char* what;
    CRAvfInfo a0, a1, b0, b1;
    int nStateBefore;
    bool bDiffers;
    int nStateAfter;
  } cases[] = {
      {"same", Rec(10, 0), Rec(0, 20), Rec(10, 0), Rec(0, 20), 1, false, 0},
      {"same keeps state 2", Rec(10, 0), Rec(0, 20), Rec(10, 0), Rec(0, 20), 2, false, 2},
      {"wholly mirrored", Rec(10, 0, 5, true), Rec(0, 20), Rec(0, 10, -5, true), Rec(20, 0), 1, true, 0},
      {"partly mirrored", Rec(10, 0), Rec(0, 20), Rec(0, 10), Rec(0, 20), 0, true, 1},
      // A place alike both ways round counts as mirrored with the others.
      {"mirror-symmetric place", Rec(10, 0), Rec(20, 20), Rec(0, 10), Rec(20, 20), 1, true, 0},
      {"different", Rec(10, 0), Rec(0, 20), Rec(11, 0), Rec(0, 20), 0, true, 2},
  };
  for (const Case& c : cases) {
    Sets s;
    s.e1[0] = c.a0;
    s.e1[1] = c.a1;
    s.e2[0] = c.b0;
    s.e2[1] = c.b1;
    int nState = c.nStateBefore;
    EXPECT_EQ(CRTruss::bPlacementDiffers(s.f1, s.f2, s.e1, s.e2, nState), c.bDiffers) << c.what;
    EXPECT_EQ(nState, c.nStateAfter) << c.what;
  }
  // Places not found in the first set are not compared; found flags that differ are different.
  Sets s;
  s.e1[2] = Rec(40, 0);
  int nState = 0;
  EXPECT_FALSE(CRTruss::bPlacementDiffers(s.f1, s.f2, s.e1, s.e2, nState));
  s.f2[3] = true;
  EXPECT_TRUE(CRTruss::bPlacementDiffers(s.f1, s.f2, s.e1, s.e2, nState));
  EXPECT_EQ(nState, 2);
}

class PlacementTest : public TrussTest {};

TEST_F(PlacementTest, CommonTrussBevelledWhereAUserCutMadeItsEnds) {
  CRTruss* t = Add(0, 0, "P1");
  t->m_dPlyThickness = 100;
  bool found[4];
  CRAvfInfo rec[4];
  // Uncut, unlinked ends: no place applies.
  t->vGetPlacementEdges(&Doc(), found, rec);
  for (bool b : found) EXPECT_FALSE(b);

  // A cut at end 1 at 45 degrees across both long sides (x 5900 to 6000):
  // place 1 finds a 45 degree front bevel.
  t->vAddCut(CGPoint(5950, 0), 45);
  t->vGetPlacementEdges(&Doc(), found, rec);
  EXPECT_FALSE(found[0]);
  ASSERT_TRUE(found[1]);
  ExpectRec(rec[1], 45, 0, 0, false, "cut end 1");
  // Cut at 135 degrees instead: the bevel leans the other way.
  t->vClearCuts();
  t->vAddCut(CGPoint(5950, 0), 135);
  t->vGetPlacementEdges(&Doc(), found, rec);
  ASSERT_TRUE(found[1]);
  ExpectRec(rec[1], 0, 45, 0, false, "cut end 1 the other way");
  t->vClearCuts();
  t->vAddCut(CGPoint(5950, 0), 45);

  // The same truss turned end for end compares as mirrored.
  CRTruss* u = Add(0, 0, "P1", {6000, 1000}, {0, 1000});
  u->m_dPlyThickness = 100;
  EXPECT_TRUE(CRTruss::bDiffersInPlacement(&Doc(), *t, *u));
}

TEST_F(PlacementTest, TiltedBandsBevelTheirTopEdge) {
  struct Case {
    short nSub;
    double dTilt;
    bool bFound;
    double dFront, dBack;
  } cases[] = {{2, 30, true, 0, 30},
               {2, -30, true, 30, 0},
               {2, 0.09, false, 0, 0},
               {2, -0.1, true, 0.1, 0},
               {1, 30, false, 0, 0}};
  for (const Case& c : cases) {
    CRTruss* t = Add(4, c.nSub, "B");
    t->vSetTilt(c.dTilt);
    bool found[4];
    CRAvfInfo rec[4];
    t->vGetPlacementEdges(&Doc(), found, rec);
    EXPECT_EQ(found[0], c.bFound) << c.nSub << " " << c.dTilt;
    EXPECT_NEAR(rec[0].dFrontAngle, c.dFront, 1e-9) << c.dTilt;
    EXPECT_NEAR(rec[0].dBackAngle, c.dBack, 1e-9) << c.dTilt;
  }
}

TEST_F(PlacementTest, ChecksCountThePliesPlacedAlike) {
  CRTruss* a = Add(4, 2, "B", {0, 0}, {6000, 0});
  CRTruss* b = Add(4, 2, "B", {0, 1000}, {6000, 1000});
  CRTruss* c = Add(4, 2, "B", {0, 2000}, {6000, 2000});
  CRTruss* other = Add(4, 2, "C", {0, 3000}, {6000, 3000});
  for (CRTruss* t : {a, b, c, other}) t->vSetTilt(30);
  b->vSetPlies(2, false);
  c->vSetTilt(20);
  int nState = -1;
  // a and b alike (1 + 2 plies); c differs, other is another mark.
  EXPECT_EQ(a->nCheckPlacement(&Doc(), Trusses(), &nState), 3);
  EXPECT_EQ(nState, 2);
  c->vSetTilt(30);
  EXPECT_EQ(a->nCheckPlacement(&Doc(), Trusses(), &nState), 4);
  EXPECT_EQ(nState, 0);

  int nSame = 0, nMirrored = 0, nDifferent = 0;
  c->vSetTilt(-30);
  a->vCountPlacements(&Doc(), nSame, nMirrored, nDifferent);
  // a itself and b the same; c tilted the other way is wholly mirrored.
  EXPECT_EQ(nSame, 2);
  EXPECT_EQ(nMirrored, 1);
  EXPECT_EQ(nDifferent, 0);
}

// A roof surface with its base line and plane angle.
void vSetBase(CRRoofSurface& s, CGPoint a, CGPoint b, double dPlaneAngle) {
  s.m_pntBase1 = a;
  s.m_pntBase2 = b;
  s.m_nBase2 = 1;
  s.vSetPlaneAngle(dPlaneAngle);
}

// The surfaces the placement asks for, as a test sets them.
class CFakePlacement : public CRTrussPlacementServices {
 public:
  const CRTruss* pMetTruss(CVogDoc&, const CRTruss&, int) override { return nullptr; }
  double dNeighbourSearchLimit(CVogDoc&, const CRTruss&) override { return 0; }
  bool bGetRidgeLine(const CRTruss&, CGPoint&, CGPoint&) override { return false; }
  bool bIsHipEndOfTwoSurfaces(CVogDoc&, const CRTruss&) override { return bHipEnd; }
  void vWarnPlacement(CVogDoc&, const CString& sMark, int nState) override {
    sWarned = sMark;
    nWarned = nState;
  }
  const CRRoofSurface* pParallelSurface(CVogDoc&, const CRTruss&) override { return pParallel; }
  const CRRoofSurface* pSurfaceBeside(CVogDoc&, const CRTruss&, double dAngle) override {
    return dAngle > 0 ? pLeft : pRight;
  }
  const CRRoofSurface* pSurfaceBesideChamfered(CVogDoc&, const CRTruss&) override { return pLeft; }
  const CRRoofSurface* pParallel = nullptr;
  const CRRoofSurface* pLeft = nullptr;
  const CRRoofSurface* pRight = nullptr;
  bool bHipEnd = false;
  CString sWarned;
  int nWarned = -1;
};

TEST_F(PlacementTest, SurfaceBevelOnTheSideFacingTheSurface) {
  CRRoofSurface s;
  vSetBase(s, {0, 3000}, {6000, 3000}, 30);
  struct Case {
    CGPoint b1;      // the base line's end
    CGPoint t0, t1;  // the truss
    bool bSet;
    double dFront, dBack;
  } cases[] = {
      {{6000, 3000}, {0, 0}, {6000, 0}, true, 30, 0},
      {{6000, 3000}, {6000, 0}, {0, 0}, true, 0, 30},    // the surface on the right
      {{6000, 3000.5}, {0, 0}, {6000, 0}, true, 30, 0},  // 0.0048 degrees: parallel
      {{6000, 3001}, {0, 0}, {6000, 0}, false, 0, 0},    // 0.0095 degrees
      {{-6000, 3000}, {0, 0}, {6000, 0}, true, 30, 0},   // a base line the other way
      {{0, 9000}, {0, 0}, {6000, 0}, false, 0, 0},
  };
  CRTruss* t = Add(0, 4, "S");
  for (const Case& c : cases) {
    s.m_pntBase2 = c.b1;
    t->m_pntEnd[0] = c.t0;
    t->m_pntEnd[1] = c.t1;
    CRAvfInfo rec;
    ASSERT_EQ(t->bSurfaceBevel(s, rec), c.bSet) << c.b1.y << " " << c.t0.x;
    ExpectRec(rec, c.dFront, c.dBack, 0, false, "surface");
  }
  // The methods by their settings; -2 marks the offset valid.
  t->m_pntEnd[0] = CGPoint(0, 0);
  t->m_pntEnd[1] = CGPoint(6000, 0);
  s.m_pntBase2 = CGPoint(6000, 3000);
  struct Method {
    int n29, n64, n28;
    bool bMain, bAlt, bValid;
  } methods[] = {{0, 1, 0, true, false, false},  {0, 1, -2, true, false, true}, {0, 0, -1, false, false, false},
                 {1, 1, -1, false, true, false}, {1, 0, -2, false, true, true}, {1, 0, 0, false, false, false}};
  for (const Method& m : methods) {
    Doc().vSetCommonShort(29, static_cast<short>(m.n29));
    Doc().vSetCommonShort(64, static_cast<short>(m.n64));
    Doc().vSetCommonShort(28, static_cast<short>(m.n28));
    CRAvfInfo rec;
    EXPECT_EQ(t->bGetSurfaceEdges(&Doc(), &s, rec), m.bMain) << m.n29 << m.n64 << m.n28;
    if (m.bMain) EXPECT_EQ(rec.bOffsetValid, m.bValid);
    CRAvfInfo alt;
    EXPECT_EQ(t->bGetSurfaceEdgesAlt(&Doc(), &s, alt), m.bAlt) << m.n29 << m.n64 << m.n28;
    if (m.bAlt) EXPECT_EQ(alt.bOffsetValid, m.bValid);
    EXPECT_FALSE(t->bGetSurfaceEdges(&Doc(), nullptr, rec));
  }

  // Trusses of the same kind and mark placed alike against their surface.
  CFakePlacement fake;
  TRServiceScope<CRTrussPlacementServices> scope(&fake);
  fake.pParallel = &s;
  Doc().vSetCommonShort(29, 0);
  Doc().vSetCommonShort(64, 1);
  Add(0, 4, "S", {0, 1000}, {6000, 1000});
  Add(0, 4, "S", {6000, 2000}, {0, 2000});  // the surface on its other side
  Add(0, 1, "S", {0, 2500}, {6000, 2500});  // another kind
  Add(0, 4, "T", {0, 2600}, {6000, 2600});  // another mark
  EXPECT_EQ(t->nCountSamePlacement(&Doc()), 2);
  Doc().vSetCommonShort(64, 0);
  EXPECT_EQ(t->nCountSamePlacement(&Doc()), 0);
}

TEST_F(PlacementTest, HipsSlopeAgainstTheSurfacesOnBothSides) {
  CFakePlacement fake;
  TRServiceScope<CRTrussPlacementServices> scope(&fake);
  CRRoofSurface left;
  CRRoofSurface right;
  vSetBase(left, {0, 3000}, {6000, 3000}, 30);
  vSetBase(right, {6000, -3000}, {0, -3000}, 45);
  fake.pLeft = &left;
  fake.pRight = &right;
  CRTruss* hip = Add(0, 2, "H");
  hip->m_dPlyThickness = 45;
  hip->m_dRefOffset = 12;
  CRAvfInfo rec;
  EXPECT_FALSE(hip->bGetEdgesAngle(&Doc(), rec));  // option 37 off
  Doc().vSetCommonShort(37, -1);
  ASSERT_TRUE(hip->bGetEdgesAngle(&Doc(), rec));
  ExpectRec(rec, 45, 30, -12, true, "level hip");
  // Rising 45 degrees over its length: atan(tan 30 cos 45) and atan(tan 45 cos 45).
  hip->m_dHeight[0] = 0;
  hip->m_dHeight[1] = hip->dGetOverallLength();
  ASSERT_TRUE(hip->bGetEdgesAngle(&Doc(), rec));
  ExpectRec(rec, 35.264, 22.208, -12, true, "rising hip");
  // One surface on both sides gives nothing.
  fake.pRight = &left;
  rec = CRAvfInfo();
  EXPECT_FALSE(hip->bGetEdgesAngle(&Doc(), rec));
  fake.pRight = nullptr;
  EXPECT_FALSE(hip->bGetEdgesAngle(&Doc(), rec));
}

// A hip-end truss between two surfaces takes place 0 from its parallel
// surface, and its own end data then stay out of place 0.
TEST_F(PlacementTest, AHipEndTakesItsFirstPlaceFromItsParallelSurface) {
  CFakePlacement fake;
  TRServiceScope<CRTrussPlacementServices> scope(&fake);
  CRRoofSurface s;
  vSetBase(s, {0, 3000}, {6000, 3000}, 30);
  CRTruss* t = Add(5, 0, "J");
  Doc().vSetCommonShort(145, 2);
  struct Case {
    const char* what;
    bool bHipEnd;
    const CRRoofSurface* pParallel;
    bool bFound;
  } cases[] = {
      {"a hip end with its surface", true, &s, true},
      {"a hip end without a parallel surface", true, nullptr, false},
      {"not a hip end: its uncut end 0 applies no bevel", false, &s, false},
  };
  for (const Case& c : cases) {
    fake.bHipEnd = c.bHipEnd;
    fake.pParallel = c.pParallel;
    bool found[4];
    CRAvfInfo rec[4];
    t->vGetPlacementEdges(&Doc(), found, rec);
    EXPECT_EQ(found[0], c.bFound) << c.what;
    if (c.bFound) ExpectRec(rec[0], 30, 0, 0, false, c.what);
  }
  // Without option 145 the hip end is not looked for.
  Doc().vSetCommonShort(145, 0);
  fake.bHipEnd = true;
  fake.pParallel = &s;
  bool found[4];
  CRAvfInfo rec[4];
  t->vGetPlacementEdges(&Doc(), found, rec);
  EXPECT_FALSE(found[0]);
}

// A hip from (0, 0) to (3000, 3000) running to a hip-end truss on x = 2000,
// all trusses 45 wide on their lines: the hip's sides are y = x +- 31.82 and
// the target's near face is x = 1977.5.
TEST_F(PlacementTest, AHipBevelsAgainstTheTrussItRunsToAndTheTrussBesideIt) {
  CRTruss* hip = AddCentred(0, 2, "H", {0, 0}, {3000, 3000});
  CRTruss* target = AddCentred(0, 1, "H", {2000, -500}, {2000, 4000});
  ASSERT_EQ(hip->pGetHipTarget(), target);
  CRAvfInfo rec = Rec(7, 8, 3, true);

  // Nothing beside it: both sides meet the target's face, a line 45 degrees
  // across the hip (setting 39 of 2 or 3; 3 makes the two angles alike).
  Doc().vSetCommonShort(39, 0);
  EXPECT_FALSE(hip->bGetEdgesNeighbour(&Doc(), rec));
  ExpectRec(rec, 7, 8, 3, true, "kept without the option");
  Doc().vSetCommonShort(39, 2);
  ASSERT_TRUE(hip->bGetEdgesNeighbour(&Doc(), rec));
  ExpectRec(rec, 45, 0, 0, false, "against the target");
  Doc().vSetCommonShort(39, 3);
  ASSERT_TRUE(hip->bGetEdgesNeighbour(&Doc(), rec));
  ExpectRec(rec, 45, 45, 0, false, "equalized");

  // A jack on y = 1977.5 arriving at the same place of the target: the hip's
  // rectangle is cut at the target's face and at the jack's lower side
  // (y = 1955), leaving the corner (1977.5, 1955) between the cuts
  // (1923.18, 1955) on the upper side and (1977.5, 1945.68) on the lower.
  CRTruss* jack = AddCentred(0, 3, "H", {0, 1977.5}, {1977.5, 1977.5});
  Doc().vSetCommonShort(40, 0);
  rec = Rec(7, 8, 3, true);
  EXPECT_FALSE(hip->bGetEdgesNeighbour(&Doc(), rec)) << "needs option 40";
  Doc().vSetCommonShort(40, 2);
  ASSERT_TRUE(hip->bGetEdgesNeighbour(&Doc(), rec));
  // Both faces of the corner lie 45 degrees off the hip; the corner is
  // 22.5 / sqrt 2 to the right of the hip's axis.
  ExpectRec(rec, 45, 45, -22.5 / std::sqrt(2.0), true, "between the target and the jack");

  // Hips of code 161 on the same truss are placed by their end's outline.
  hip->m_nTypeCode = jack->m_nTypeCode = 161;
  hip->m_pLink[1] = jack->m_pLink[1] = target;
  CRAvfInfo byEnd = Rec(7, 8, 3, true);
  const bool bByEnd = hip->bGetEdgesEnd(&Doc(), byEnd);
  rec = Rec(7, 8, 3, true);
  EXPECT_EQ(hip->bGetEdgesNeighbour(&Doc(), rec), bByEnd);
  ExpectRec(rec, byEnd.dFrontAngle, byEnd.dBackAngle, byEnd.dOffset, byEnd.bOffsetValid, "by the end");
  hip->m_pLink[1] = jack->m_pLink[1] = nullptr;
}

TEST_F(PlacementTest, ChecksWarnOnceTheMarkIsPlacedDifferently) {
  CFakePlacement fake;
  TRServiceScope<CRTrussPlacementServices> scope(&fake);
  CRTruss* a = Add(4, 2, "W");
  CRTruss* b = Add(4, 2, "W", {0, 1000}, {6000, 1000});
  a->vSetTilt(30);
  b->vSetTilt(30);
  a->nCheckPlacement(&Doc(), Trusses());
  EXPECT_EQ(fake.nWarned, -1);
  b->vSetTilt(31);
  a->nCheckPlacement(&Doc(), Trusses());
  EXPECT_EQ(fake.nWarned, 2);
  EXPECT_EQ(fake.sWarned, "W");
  // Without a chamfer nobody is warned.
  fake.nWarned = -1;
  a->vSetChamfer(false);
  a->nCheckPlacement(&Doc(), Trusses());
  EXPECT_EQ(fake.nWarned, -1);
}

}  // namespace
}  // namespace trusstest
