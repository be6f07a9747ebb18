// Trusses other than main type 5 under a UK design code, plates of types 2 to
// 4 in the trusses' exchange files, and a truss's base height from its
// ceiling value.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "marks/kind_tests.h"
#include "marks/model_queries.h"
#include "marks/truss_geometry_functions.h"
#include "marks_fixture.h"
#include "support/temp_folder.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace markstest {
namespace {

class ModelQueriesTest : public MarksTest {};

// For codes 3 and 102 the answer depends on the trusses: one of another main type makes it true,
// and an empty list gives false. For codes 7 and 15 it is true even when every truss is of main
// type 5.
TEST_F(ModelQueriesTest, OnlyAUkCodeLooksAtTheMainTypes) {
  CObArray none;
  CObArray fives;
  fives.Add(Add("A", 5, 0));
  fives.Add(Add("B", 5, 15));
  CObArray mixed;
  mixed.Append(fives);
  mixed.Add(Add("C", 0, 0));
  struct Case {
    short nCode;
    const CObArray* pTrusses;
    bool bWant;
  } const cases[] = {
      {3, &fives, false}, {102, &fives, false}, {3, &mixed, true},
      {7, &fives, true},  {15, &fives, true},   {3, &none, false},
  };
  for (const Case& c : cases) {
    Doc().m_nDesignCode = c.nCode;
    EXPECT_EQ(bAnyNonType5(Doc(), *c.pTrusses), c.bWant) << "code " << c.nCode << ", " << c.pTrusses->GetSize();
  }
  // Main type 5 alone is not enough; A has it with sub-type 0 and fails.
  EXPECT_TRUE(bIs5Sub15(*static_cast<CRTruss*>(fives[1])));
  EXPECT_FALSE(bIs5Sub15(*static_cast<CRTruss*>(fives[0])));
}

TEST_F(ModelQueriesTest, APlateOfType2To4InAnyExchangeFileIsFound) {
  CTempFolder project;
  // The exchange files are looked for by the document's path, so it must be set before any truss
  // is asked for its file path.
  Doc().SetPathName((project / "house.vgp").c_str(), false);
  CRTruss* a = Add("A");
  CRTruss* b = Add("B", 0, 0, CGPoint(0, 1000), CGPoint(6000, 1000));
  CObArray both;
  both.Add(a);
  both.Add(b);
  // Only the file name is taken from the truss's own path, and the text goes into the temporary
  // folder. Writing again for the same truss replaces its earlier file.
  const auto write = [&](CRTruss* t, const std::string& sText) {
    project.Write(std::filesystem::path(t->sGetKbiPath(&Doc()).c_str()).filename().string(), sText);
  };
  EXPECT_FALSE(bHasPlateOfType2to4(Doc(), both)) << "no exchange files";
  // Types 1 and 5 only, an empty line and a line too short to be a plate.
  write(a,
        "[Geo_KBW]\nPlate_no=4\nPlate_1=100,60,0,45,0,200,100,0,1,0,P\nPlate_2=\n"
        "Plate_3=1,2,3\nPlate_4=900,60,0,45,0,200,100,0,5,0,P\n");
  EXPECT_FALSE(bHasPlateOfType2to4(Doc(), both));
  write(b, "[Geo_KBW]\nPlate_no=2\nPlate_1=100,60,0,45,0,200,100,0,1,0,P\nPlate_2=500,60,0,45,0,200,100,12,4,0,D\n");
  // The type is the ninth value of a plate line, here 4 in B's second plate. A's file still holds
  // only types 1 and 5, so the search has to go on past the first truss.
  EXPECT_TRUE(bHasPlateOfType2to4(Doc(), both));
  // A plate past the count is not read.
  write(b, "[Geo_KBW]\nPlate_no=1\nPlate_1=100,60,0,45,0,200,100,0,1,0,P\nPlate_2=500,60,0,45,0,200,100,0,3,0,D\n");
  // Plate_2 has type 3 and would count, but Plate_no=1 ends the reading before it.
  EXPECT_FALSE(bHasPlateOfType2to4(Doc(), both));
}

// The wall crosses the truss at x = 1000 and is 2500 high, so a ceiling value of 150 gives 2500 +
// 150 = 2650. Without a wall, or with the value kept relative, the 150 comes back unchanged.
TEST_F(ModelQueriesTest, TheBaseHeightIsTheCeilingValueAboveTheNearestWallUnlessKeptRelative) {
  CRTruss* t = Add("A", 0, 0, CGPoint(0, 0), CGPoint(6000, 0));
  t->m_dCeilHeight = 150;
  t->m_bCeilRelative = false;
  EXPECT_DOUBLE_EQ(dGetTrussBaseHeight(Doc(), *t), 150) << "no wall under it";
  auto* pType = new CRWallType("Outer", 300.0, 45.0, 10.0, CRWallType::kOuter);
  Doc().pGetWallTypeAr()->Add(pType);
  auto* w = new CRWall;
  w->vSetWallType(pType);
  w->vSetEnd(0, CGPoint(1000, -2000));
  w->vSetEnd(1, CGPoint(1000, 2000));
  // Both ends get the same height, so the result does not depend on where along the wall the truss
  // crosses.
  for (int e = 0; e < 2; ++e) w->vSetHeight(e, 1, 2500);
  Doc().pGetWallAr()->Add(w);
  EXPECT_DOUBLE_EQ(dGetTrussBaseHeight(Doc(), *t), 2650);
  t->m_bCeilRelative = true;
  EXPECT_DOUBLE_EQ(dGetTrussBaseHeight(Doc(), *t), 150);
}

}  // namespace
}  // namespace markstest
