// Openings the design program leaves in a designed truss: the record read
// from its key, the members it applies to, the cut of member outlines and the
// point test for plates; and the designed outlines read as plain polygons.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "exchange/kbi_check.h"
#include "exchange/kbw_geometry.h"
#include "exchange/kbw_opening.h"
#include "geometry/polygon.h"
#include "kbi_file_fixture.h"
#include "platform/ini.h"
#include "truss/chord.h"
#include "wiring/exchange_services.h"

namespace {

std::vector<CString> Fields(std::initializer_list<const char*> f) {
  std::vector<CString> out;
  for (const char* p : f) out.emplace_back(p);
  return out;
}

CRChordPolygon Poly(std::initializer_list<std::pair<double, double>> xz) {
  CRChordPolygon p;
  for (const auto& [x, z] : xz) p.vAddPnt(CGPoint(x, 0, z));
  return p;
}

double MinX(const CRChordPolygon& p) {
  double d = 1e300;
  for (const CGPoint& q : p.Points()) d = std::min(d, q.x);
  return d;
}
double MaxX(const CRChordPolygon& p) {
  double d = -1e300;
  for (const CGPoint& q : p.Points()) d = std::max(d, q.x);
  return d;
}
double MinZ(const CRChordPolygon& p) {
  double d = 1e300;
  for (const CGPoint& q : p.Points()) d = std::min(d, q.z);
  return d;
}
double MaxZ(const CRChordPolygon& p) {
  double d = -1e300;
  for (const CGPoint& q : p.Points()) d = std::max(d, q.z);
  return d;
}

CRKbwOpening Rect(double x1, double z1, double x2, double z2) {
  CRKbwOpening o;
  o.vSetFromFields({CString::Formatted("%g", x1), CString::Formatted("%g", z1), CString::Formatted("%g", x2),
                    CString::Formatted("%g", z2)});
  return o;
}

TEST(KbwOpening, FourFieldsMakeARectangleInAnyCornerOrder) {
  CRKbwOpening o;
  o.vSetFromFields(Fields({"500", "2000", "300", "1000"}));
  EXPECT_TRUE(o.bIsRectangular());
  EXPECT_DOUBLE_EQ(o.dGetLeftX(), 300);
  EXPECT_DOUBLE_EQ(o.dGetRightX(), 500);
  EXPECT_DOUBLE_EQ(o.dGetTopZ(), 2000);
  EXPECT_DOUBLE_EQ(o.dGetBottomZ(), 1000);
}

// Each number of the list is read as its field alone would be: blanks
// before it and a sign skipped, anything after its digits ignored, numbers
// beyond an unsigned member number's range dropped.
TEST(KbwOpening, AMemberListReadsEachFieldAsItStands) {
  const struct {
    const char* text;
    std::vector<unsigned> members;
  } cases[] = {
      {" 0", {}},
      {"00", {}},
      {"", {}},
      {"0,", {}},
      {"1, 5,+6, 7x,,8 ", {5, 6, 7, 8}},
      {"1,\t4", {4}},
      {"x,3", {3}},
      {"1, ,5", {5}},
      {"1,2147483647,2147483648,99999999999999999999", {2147483647u}},
      {"1,-0,0x9", {}},
  };
  for (const auto& c : cases) {
    CRKbwOpening o;
    o.vSetMembers(c.text);
    EXPECT_EQ(o.m_aMembers, c.members) << c.text;
  }
}

TEST(KbwOpening, EightFieldsMakeAPolygonSixLeaveTheEdgesEmpty) {
  CRKbwOpening o;
  o.vSetFromFields(Fields({"0", "100", "50", "0", "300", "0", "350", "100"}));
  EXPECT_FALSE(o.bIsRectangular());
  EXPECT_DOUBLE_EQ(o.m_right.vGetPnt(1).x, 350);
  CRKbwOpening six;
  six.vSetFromFields(Fields({"0", "100", "50", "0", "300", "0"}));
  EXPECT_FALSE(six.bIsRectangular());  // zero edges have no direction
  CRChordPolygon a, b;
  EXPECT_FALSE(six.bCutMember(Poly({{0, 0}, {1000, 0}, {1000, 100}, {0, 100}}), a, b));
}

TEST(KbwOpening, MemberListSkipsTheFirstFieldAndNonPositiveNumbers) {
  struct Case {
    const char* text;
    std::vector<unsigned> members;
  } cases[] = {{"0", {0}}, {"12,0,7", {7}}, {"3,4,-2,x,9", {4, 9}}, {"5", {}}};
  for (const Case& c : cases) {
    CRKbwOpening o;
    o.vSetMembers(c.text);
    EXPECT_EQ(o.m_aMembers, c.members) << c.text;
  }
  CRKbwOpening all;
  EXPECT_TRUE(all.bAppliesTo(42));
  CRKbwOpening only;
  only.vSetMembers("12,0,7");
  EXPECT_TRUE(only.bAppliesTo(7));
  EXPECT_FALSE(only.bAppliesTo(12));
}

TEST(KbwOpening, AChordThroughTheOpeningIsCutIntoItsTwoSides) {
  const CRKbwOpening o = Rect(300, 0, 500, 1000);
  const CRChordPolygon chord = Poly({{0, 400}, {1000, 400}, {1000, 500}, {0, 500}});
  CRChordPolygon a, b;
  ASSERT_TRUE(o.bCutMember(chord, a, b));
  EXPECT_DOUBLE_EQ(MinX(a), 0);
  EXPECT_DOUBLE_EQ(MaxX(a), 300);
  EXPECT_DOUBLE_EQ(MinX(b), 500);
  EXPECT_DOUBLE_EQ(MaxX(b), 1000);
  EXPECT_DOUBLE_EQ(MinZ(a), 400);
  EXPECT_DOUBLE_EQ(MaxZ(b), 500);
}

TEST(KbwOpening, AWebWithinTheOpeningsWidthIsCutByHeight) {
  const CRKbwOpening o = Rect(300, 1000, 500, 2000);
  const CRChordPolygon web = Poly({{350, 0}, {450, 0}, {450, 3000}, {350, 3000}});
  CRChordPolygon a, b;
  ASSERT_TRUE(o.bCutMember(web, a, b));
  EXPECT_DOUBLE_EQ(MinZ(a), 0);
  EXPECT_DOUBLE_EQ(MaxZ(a), 1000);
  EXPECT_DOUBLE_EQ(MinZ(b), 2000);
  EXPECT_DOUBLE_EQ(MaxZ(b), 3000);
}

TEST(KbwOpening, MembersBesideOrTouchingTheOpeningAreNotCut) {
  const CRKbwOpening o = Rect(300, 1000, 500, 2000);
  CRChordPolygon a = Poly({{9, 9}, {10, 10}, {11, 9}});
  CRChordPolygon b;
  // Above the opening.
  EXPECT_FALSE(o.bCutMember(Poly({{0, 2500}, {1000, 2500}, {1000, 2600}, {0, 2600}}), a, b));
  // Only touching its top corner within 0.2.
  EXPECT_FALSE(o.bCutMember(Poly({{0, 2000.1}, {1000, 2000.1}, {1000, 2100}, {0, 2100}}), a, b));
  EXPECT_EQ(a.nGetCount(), 3);  // untouched
}

TEST(KbwOpening, ACutPartThinnerThanOneIsDropped) {
  const CRKbwOpening o = Rect(0.5, 0, 500, 1000);
  CRChordPolygon a, b;
  ASSERT_TRUE(o.bCutMember(Poly({{0, 400}, {1000, 400}, {1000, 500}, {0, 500}}), a, b));
  EXPECT_EQ(a.nGetCount(), 0);
  EXPECT_GT(b.nGetCount(), 2);
}

TEST(KbwOpening, APolygonalOpeningClipsTheMemberAtItsEdges) {
  // A slanted passage through a chord 0..1000 long, 0..100 high.
  CRKbwOpening o;
  o.vSetFromFields(Fields({"300", "100", "350", "0", "600", "0", "650", "100"}));
  CRChordPolygon a, b;
  ASSERT_TRUE(o.bCutMember(Poly({{0, 0}, {1000, 0}, {1000, 100}, {0, 100}}), a, b));
  EXPECT_DOUBLE_EQ(MinX(a), 0);
  EXPECT_NEAR(MaxX(a), 350, 1e-6);
  EXPECT_NEAR(MinX(b), 600, 1e-6);
  EXPECT_DOUBLE_EQ(MaxX(b), 1000);
}

TEST(KbwOpening, OnlyPointsStrictlyInsideAreInTheOpening) {
  const CRKbwOpening o = Rect(300, 1000, 500, 2000);
  EXPECT_TRUE(o.bContainsPoint(CGPoint(400, 0, 1500)));
  EXPECT_FALSE(o.bContainsPoint(CGPoint(300, 0, 1500)));
  EXPECT_FALSE(o.bContainsPoint(CGPoint(600, 0, 1500)));
}

// Points around the border, at the corners and far off answer as the
// outline's point-in-polygon test does, whatever the opening's shape (a
// rectangle, a slanted quadrilateral, one whose edges cross, one of no width).
TEST(KbwOpening, APointIsInTheOpeningExactlyWhenItsOutlineHasItInside) {
  auto polygonal = [](std::vector<double> xz) {
    CRKbwOpening o;
    std::vector<CString> fields;
    for (const double d : xz) fields.push_back(CString::Formatted("%.17g", d));
    o.vSetFromFields(fields);
    return o;
  };
  const struct {
    const char* pszShape;
    CRKbwOpening opening;
  } shapes[] = {
      {"rectangle", Rect(300, 1000, 500, 2000)},
      {"slanted", polygonal({0, 100, 50, 0, 300, 0, 350, 100})},
      {"edges crossing", polygonal({0, 0, 0, 100, 100, 0, 100, 100})},
      {"no width", Rect(300, 1000, 300, 2000)},
      {"a corner no number", polygonal({0, 100, 50, 0, std::nan(""), 0, 350, 100})},
      {"a corner infinite", polygonal({0, 100, 50, 0, 300, 0, 350, HUGE_VAL})},
  };
  const double offsets[] = {-1, -0.06, -0.05, -0.04, 0, 0.04, 0.05, 0.06, 1};
  for (const auto& s : shapes) {
    SCOPED_TRACE(s.pszShape);
    CGPointArray outline;
    for (const CGPoint& p : {s.opening.m_left.vGetPnt(0), s.opening.m_left.vGetPnt(1), s.opening.m_right.vGetPnt(0),
                             s.opening.m_right.vGetPnt(1)})
      outline.Add(CGPoint(p.x, p.z, 0));
    std::vector<double> xs = {-1e9, 1e9};
    std::vector<double> zs = {-1e9, 1e9};
    for (int i = 0; i < outline.GetSize(); ++i)
      for (const double d : offsets) {
        xs.push_back(outline[i].x + d);
        zs.push_back(outline[i].y + d);
      }
    xs.push_back((outline[0].x + outline[2].x) / 2);
    zs.push_back((outline[0].y + outline[1].y) / 2);
    for (const double x : xs)
      for (const double z : zs)
        ASSERT_EQ(s.opening.bContainsPoint(CGPoint(x, 0, z)), nPntInPoly(CGPoint(x, z, 0), outline, 0.05) == 1)
            << x << ", " << z;
  }
  // Written by hand: the rectangle's middle is in, its edge and beyond are not.
  const CRKbwOpening rect = Rect(300, 1000, 500, 2000);
  EXPECT_TRUE(rect.bContainsPoint(CGPoint(300.06, 0, 1500)));
  EXPECT_FALSE(rect.bContainsPoint(CGPoint(300.04, 0, 1500)));
  EXPECT_FALSE(rect.bContainsPoint(CGPoint(299.9, 0, 1500)));
  EXPECT_FALSE(rect.bContainsPoint(CGPoint(400, 0, 2000.01)));
}

TEST(KbwOpening, TessellatedTrianglesCrossingAPolygon) {
  const std::vector<std::array<CGPoint, 3>> tri = {{CGPoint(0, 0, 0), CGPoint(100, 0, 0), CGPoint(0, 100, 0)}};
  CGPointArray across;  // upright, through the triangle
  for (const CGPoint& p : {CGPoint(20, 20, -50), CGPoint(20, 20, 50), CGPoint(20, -20, 50), CGPoint(20, -20, -50)})
    across.Add(p);
  EXPECT_TRUE(bTessCrosses(tri, across));
  CGPointArray away;
  for (const CGPoint& p : {CGPoint(500, 20, -50), CGPoint(500, 20, 50), CGPoint(500, -20, 50), CGPoint(500, -20, -50)})
    away.Add(p);
  EXPECT_FALSE(bTessCrosses(tri, away));
}

// ---------------------------------------------------------------- reading the designed section

class KbwGeometryRead : public KbiFileTest {};

TEST_F(KbwGeometryRead, MemberLinesBecomePolygonsAndBadItemsAreSkipped) {
  // Written by hand as the design program writes the section: item 2 is
  // missing, item 4 has too few pairs, item 5 carries its depth without the integer after it.
  const CString path = File(
      "[Geo_Kbw]\n"
      "Member_no=6\n"
      "Member_1=5,2,100,0,200,0\n"
      "Member_3=5,2,100,0,200,0,12.5,3\n"
      "Member_4=5,3,100,0,200,0\n"
      "Member_5=5,2,100,0,200,0,12.5\n"
      "Member_6=7,3, 0,0 ,10,0,10,10\n");
  CRKbiText text;
  CString why;
  ASSERT_TRUE(text.bLoad(path, why)) << why.str();
  std::vector<CGPoint> pnts;
  std::vector<int> ends;
  std::vector<std::unique_ptr<CGPointArray>> outline;
  const int n = nGetGeom(path, pnts, ends, outline);
  ASSERT_EQ(n, 4);
  EXPECT_EQ(ends, (std::vector<int>{1, 3, 5, 8}));
  ASSERT_EQ(outline.size(), 4u);
  EXPECT_DOUBLE_EQ((*outline[0])[1].x, 200);
  EXPECT_DOUBLE_EQ((*outline[0])[0].y, 0);
  EXPECT_DOUBLE_EQ((*outline[1])[0].y, 12.5);
  EXPECT_DOUBLE_EQ((*outline[2])[0].y, 0);
  EXPECT_EQ(outline[3]->GetSize(), 3);
  // Read again without emptying: every polygon twice.
  EXPECT_EQ(nGetGeom(path, pnts, ends, outline), 4);
  EXPECT_EQ(outline.size(), 8u);
}

TEST_F(KbwGeometryRead, OpeningsWithTheirMembers) {
  const CString path = File(
      "[GEO_KBW]\n"
      "Open_no=4\n"
      "Open_1=500,2000,300,1000\n"
      "OpenPoly_1=12,0,7\n"
      "Open_2=1,2,3\n"
      "Open_4=0,100,50,0,300,0,350,100\n");
  std::vector<CRKbwOpening> openings;
  vReadKbwOpenings(path, openings);
  ASSERT_EQ(openings.size(), 2u);
  EXPECT_DOUBLE_EQ(openings[0].dGetLeftX(), 300);
  EXPECT_EQ(openings[0].m_aMembers, std::vector<unsigned>{7});
  EXPECT_FALSE(openings[1].bIsRectangular());
  EXPECT_TRUE(openings[1].m_aMembers.empty());
}

TEST_F(KbwGeometryRead, AHostileFileGivesNothing) {
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"huge count", "[Geo_Kbw]\nOpen_no=2000000000\nOpen_1=500,2000,300,1000\n"},
      {"binary", std::string("[Geo_Kbw]\nOpen_no=1\nOpen_1=5\0"
                             "00,2000,300,1000\n",
                             46)},
      {"repeated key", "[Geo_Kbw]\nOpen_no=1\nOpen_1=500,2000,300,1000\nOpen_1=1,1,2,2\n"},
  };
  for (const Case& c : cases) {
    std::vector<CRKbwOpening> openings;
    vReadKbwOpenings(File(c.bytes), openings);
    if (std::string(c.name) == "huge count")
      EXPECT_LE(openings.size(), 1u) << c.name;
    else
      EXPECT_TRUE(openings.empty()) << c.name;
  }
  std::vector<CRKbwOpening> none;
  vReadKbwOpenings(CString((m_folder.Path() / "missing.kbi").string().c_str()), none);
  EXPECT_TRUE(none.empty());
}

// The service the members' and plates' readers ask keeps the openings of the
// file asked last. A file rewritten in place within one tick of the clock
// that stamps modification times (or with its time set back) is another
// file all the same: its change time and identity tell.
TEST_F(KbwGeometryRead, TheOpeningsServiceSeesAFileRewrittenWithItsOldTime) {
  const CString path = File("[Geo_Kbw]\nOpen_no=1\nOpen_1=300,1000,500,2000\n");
  CRTrussExchangeForTrusses service;
  const CGPoint inFirst(400, 0, 1500);
  const CGPoint inSecond(1400, 0, 1500);
  ASSERT_TRUE(service.bPlateInOpening(path, inFirst));
  EXPECT_FALSE(service.bPlateInOpening(path, inSecond));
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  // The same length, written over the same file, its modification time set back.
  std::FILE* f = std::fopen(path.c_str(), "r+b");
  ASSERT_NE(f, nullptr);
  const std::string moved = "[Geo_Kbw]\nOpen_no=1\nOpen_1=1300,1000,1500,2000\n";
  ASSERT_EQ(std::fwrite(moved.data(), 1, moved.size(), f), moved.size());
  std::fclose(f);
  const timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  EXPECT_FALSE(service.bPlateInOpening(path, inFirst));
  EXPECT_TRUE(service.bPlateInOpening(path, inSecond));
}

// Within the read scope of the operation reading a truss back, the service
// answers from the bytes the fitness check took: a change of the file on the
// disk meanwhile is seen by the next operation, not halfway through this one.
TEST_F(KbwGeometryRead, TheOpeningsServiceTakesTheBytesTheOperationHolds) {
  const CString path = File("[Geo_Kbw]\nOpen_no=1\nOpen_1=300,1000,500,2000\n");
  CRTrussExchangeForTrusses service;
  const CGPoint inFirst(400, 0, 1500);
  {
    const CIniReadScope read;
    CRKbiText text;
    CString why;
    ASSERT_TRUE(text.bLoad(path, why)) << why.str();
    ASSERT_NE(pHeldIniBytes(path.c_str()), nullptr);
    m_folder.Write("r.kbi", "[Geo_Kbw]\nOpen_no=0\n");
    EXPECT_TRUE(service.bPlateInOpening(path, inFirst));
  }
  EXPECT_FALSE(service.bPlateInOpening(path, inFirst));
}

// Within one operation the service answers each question about the file it
// holds from the first answer for those bytes, openings or none, and a file
// asked about in between (its own answer) does not leak into the other's.
TEST_F(KbwGeometryRead, TheOpeningsServiceAnswersEachHeldFileByItsOwnOpenings) {
  std::string listing = "[Geo_Kbw]\nOpen_no=11\n";
  for (int i = 1; i <= 9; ++i) listing += "Open_" + std::to_string(i) + "=1,1\n";  // too few fields: skipped
  listing += "Open_10=300,1000,500,2000\nOpen_11=2300,1000,2500,2000\nOpenPoly_11=0,4\n";
  const CString withOpenings(m_folder.Write("with.kbi", listing).c_str());
  const CString without(m_folder.Write("without.kbi", "[Geo_Kbw]\nMember_no=0\n").c_str());
  const CGPoint inTenth(400, 0, 1500);
  const CGPoint inEleventh(2400, 0, 1500);
  const CGPoint inNone(1400, 0, 1500);
  CRTrussExchangeForTrusses service;
  const CIniReadScope read;
  for (const CString& path : {withOpenings, without}) {
    CRKbiText text;
    CString why;
    ASSERT_TRUE(text.bLoad(path, why)) << why.str();
    ASSERT_NE(pHeldIniBytes(path.c_str()), nullptr);
  }
  const struct {
    const CString& path;
    const CGPoint& pnt;
    bool bIn;
  } questions[] = {
      {without, inTenth, false},        {without, inTenth, false},     {withOpenings, inTenth, true},
      {withOpenings, inEleventh, true}, {without, inEleventh, false},  {withOpenings, inEleventh, true},
      {without, inTenth, false},        {withOpenings, inNone, false},
  };
  int nQuestion = 0;
  for (const auto& q : questions) {
    SCOPED_TRACE(++nQuestion);
    EXPECT_EQ(service.bPlateInOpening(q.path, q.pnt), q.bIn);
  }
}

}  // namespace
