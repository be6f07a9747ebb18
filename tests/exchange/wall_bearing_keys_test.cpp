// The wall bearings of the geometry section as the design program reads them:
// "WallCross_n" for the crossings it may take as supports (pairs wider than
// 600 left out), "Bearing_n" for the wall bearings it must take, each with
// the wall's bottom height. A table of wall layouts under a truss from
// (0,0) to (7200,0) at 2500; every key worked out by hand from the walls'
// faces and plates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "exchange/kbi_exchange.h"
#include "exchange/truss_frame.h"
#include "platform/ini.h"
#include "support/record_fixtures.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

const auto* const g_pWallBearingEnvironment = ::testing::AddGlobalTestEnvironment(new fixtures::CRecordsEnvironment);

// The wall types of the layouts: the plate lies the first value in from the
// wall's outer face and is the second value wide.
enum EBearingWallType {
  kPlate45,
  kInnerPlate70,
  kNarrow200,
  kTwoPlates,
  kWide600,
  kWide601,
  kFire300,
  kBearingWallTypes
};

std::unique_ptr<CRWallType> MakeBearingWallType(EBearingWallType e) {
  switch (e) {
    case kPlate45:
      return std::make_unique<CRWallType>("Outer", 300.0, 45.0, 10.0, CRWallType::kOuter);
    case kInnerPlate70:
      return std::make_unique<CRWallType>("Inner", 200.0, 70.0, 20.0, CRWallType::kInner);
    case kNarrow200:
      return std::make_unique<CRWallType>("Narrow", 200.0, 70.0, 20.0, CRWallType::kOuter);
    case kTwoPlates: {
      // Plate 0 at 10..55, plate 1 at 155..200 from the outer face.
      auto p = std::make_unique<CRWallType>("Cavity", 300.0, 45.0, 10.0, CRWallType::kOuter);
      CRDoubleAr values;
      for (double d : {10.0, 45.0, 100.0, 45.0}) values.Add(d);
      p->vSetGeometry(300.0, values, CRWallType::kOuter);
      p->vSetSecondPlate(true);
      return p;
    }
    case kWide600:
      return std::make_unique<CRWallType>("Wide", 600.0, 45.0, 10.0, CRWallType::kOuter);
    case kWide601:
      return std::make_unique<CRWallType>("Wide", 601.0, 45.0, 10.0, CRWallType::kOuter);
    case kFire300:
      return std::make_unique<CRWallType>("Fire", 300.0, 300.0, 0.0, CRWallType::kFire);
    case kBearingWallTypes:
      break;
  }
  return nullptr;
}

// A wall from a to b with its outer face on that line and its body to the
// right of a -> b.
struct SBearingWall {
  EBearingWallType eType;
  CGPoint a, b;
  double dTop = 2500;
  double dBottom = 0;
  int nLayer = 0;  // the truss lies on layer 0
  double dCavity = 0;
  bool bBearing = true;   // a wall that bears no trusses is crossed by none
  double dTopAtEnd = -1;  // the top at the wall's end when it differs from dTop
};

struct SBearingLayout {
  const char* pszName;
  std::vector<SBearingWall> walls;
  double dExtraLength;
  std::vector<std::string> cross;     // "WallCross_1", ...
  std::vector<std::string> bearings;  // "Bearing_1", ...
};

// Vertical walls: at x with the body towards +x (up) or towards -x (down).
SBearingWall BearingWallUp(EBearingWallType e, double x, double dTop = 2500, double dBottom = 0, int nLayer = 0) {
  return {e, CGPoint(x, -1000), CGPoint(x, 1000), dTop, dBottom, nLayer, 0, true, -1};
}
SBearingWall BearingWallDown(EBearingWallType e, double x, double dTop = 2500, double dBottom = 0, int nLayer = 0) {
  return {e, CGPoint(x, 1000), CGPoint(x, -1000), dTop, dBottom, nLayer, 0, true, -1};
}
// A wall that bears no trusses, its top dTop0 at its start and dTop1 at its end.
SBearingWall BearingPartition(double x, double dTop0, double dTop1) {
  return {kPlate45, CGPoint(x, -1000), CGPoint(x, 1000), dTop0, 0, 0, 0, false, dTop1};
}

class WallBearingKeysTest : public ::testing::Test {
 protected:
  WallBearingKeysTest() {
    m_doc.m_pData->m_sProjectDir = CString(m_folder.Path().string().c_str());
    // Trusses meet only the walls of their own layer.
    m_doc.vSetCommonShort(164, 0);
  }
  ~WallBearingKeysTest() override {
    m_doc.pGetTrussAr()->RemoveAll();
    m_doc.pGetWallAr()->RemoveAll();
  }

  CRWall* AddBearingWall(const SBearingWall& s) {
    auto& pType = m_types[s.eType];
    if (!pType) pType = MakeBearingWallType(s.eType);
    auto w = std::make_unique<CRWall>();
    w->vSetWallType(pType.get());
    w->vSetEnd(0, s.a);
    w->vSetEnd(1, s.b);
    w->vSetRef(1);
    w->vSetDir(1);
    w->vSetLayer(s.nLayer);
    w->vSetCavityZdif(s.dCavity);
    w->vSetSupport(s.bBearing);
    for (int e = 0; e < 2; ++e) {
      w->vSetHeight(e, 0, s.dBottom);
      w->vSetHeight(e, 1, e == 1 && s.dTopAtEnd >= 0 ? s.dTopAtEnd : s.dTop);
    }
    m_doc.pGetWallAr()->Add(w.get());
    m_walls.push_back(std::move(w));
    return m_walls.back().get();
  }

  CRTruss& AddBearingTruss(double dExtraLength, short nMain = 0, short nSub = 0) {
    m_truss = std::make_unique<CRTruss>(&m_doc, CRTrussKind(nMain, nSub));
    CRTruss& t = *m_truss;
    t.iSetMark("A1");
    t.m_pntEnd[0] = CGPoint(0, 0);
    t.m_pntEnd[1] = CGPoint(7200, 0);
    t.m_dHeight[0] = t.m_dHeight[1] = 2500;
    t.m_dPlyThickness = 45;
    t.m_nPlies = 1;
    t.m_dExtraLength = dExtraLength;
    t.vSetLayer(0);
    m_doc.pGetTrussAr()->Add(&t);
    return t;
  }

  std::string GeoKey(const CRTruss& t, const std::string& sKey) {
    return sGetIniString("Geo", sKey.c_str(), "<none>", t.sGetKbiPath(&m_doc)).str();
  }

  void vClearLayout() {
    m_doc.pGetTrussAr()->RemoveAll();
    m_doc.pGetWallAr()->RemoveAll();
    m_walls.clear();
  }

  // Writes the truss's file and checks every key of both lists.
  void vExpectKeys(CRTruss& t, const std::vector<std::string>& cross, const std::vector<std::string>& bearings) {
    vExchangeKbi(t, &m_doc, true, 0, false);
    EXPECT_EQ(GeoKey(t, "WallCross_No"), std::to_string(cross.size()));
    for (size_t i = 0; i < cross.size(); ++i)
      EXPECT_EQ(GeoKey(t, "WallCross_" + std::to_string(i + 1)), cross[i]) << "WallCross_" << i + 1;
    EXPECT_EQ(GeoKey(t, "WallCross_" + std::to_string(cross.size() + 1)), "<none>");
    EXPECT_EQ(GeoKey(t, "Bearing_No"), std::to_string(bearings.size()));
    for (size_t i = 0; i < bearings.size(); ++i)
      EXPECT_EQ(GeoKey(t, "Bearing_" + std::to_string(i + 1)), bearings[i]) << "Bearing_" << i + 1;
    EXPECT_EQ(GeoKey(t, "Bearing_" + std::to_string(bearings.size() + 1)), "<none>");
  }

  CTempFolder m_folder;
  CVogDoc m_doc;
  std::unique_ptr<CRWallType> m_types[kBearingWallTypes];
  std::vector<std::unique_ptr<CRWall>> m_walls;
  std::unique_ptr<CRTruss> m_truss;
};

TEST_F(WallBearingKeysTest, EachWallLayoutWritesItsCrossingsAndBearings) {
  SBearingWall cavity = BearingWallUp(kTwoPlates, 100);
  cavity.dCavity = -150;
  const SBearingLayout layouts[] = {
      // The far wall (an inner wall, plate 7010..7080, bottom 200) comes first
      // in the project; the keys follow x, each with its own flag and height.
      {"walls out of order",
       {BearingWallDown(kInnerPlate70, 7100, 2500, 200), BearingWallUp(kPlate45, 100)},
       0,
       {"1,0.00,110.00,45.00", "0,0.00,7010.00,70.00"},
       {"1,0.00,110.00,45.00,0.00", "0,0.00,7010.00,70.00,200.00"}},
      // The start offset moves every bearing along the truss.
      {"an extra length of 300",
       {BearingWallUp(kPlate45, 100)},
       300,
       {"1,0.00,410.00,45.00"},
       {"1,0.00,410.00,45.00,0.00"}},
      // A wall of another layer is not crossed, but the truss end resting on
      // it bears over the wall's whole width, at the wall's top.
      {"a wall under the far end only",
       {BearingWallDown(kPlate45, 7200, 2600, 300, 1)},
       0,
       {"1,100.00,6900.00,300.00"},
       {"1,100.00,6900.00,300.00,300.00"}},
      {"a wall under the start only",
       {BearingWallUp(kPlate45, 0, 2500, 100, 1)},
       0,
       {"1,0.00,0.00,300.00"},
       {"1,0.00,0.00,300.00,100.00"}},
      {"the end walls moved by an extra length",
       {BearingWallUp(kPlate45, 100), BearingWallDown(kPlate45, 7200, 2500, 0, 1)},
       300,
       {"1,0.00,410.00,45.00", "1,0.00,7200.00,300.00"},
       {"1,0.00,410.00,45.00,0.00", "1,0.00,7200.00,300.00,0.00"}},
      {"walls under both ends, of different widths",
       {BearingWallDown(kNarrow200, 7200, 2500, 50, 1), BearingWallUp(kPlate45, 0, 2500, 100, 1)},
       0,
       {"1,0.00,0.00,300.00", "1,0.00,7000.00,200.00"},
       {"1,0.00,0.00,300.00,100.00", "1,0.00,7000.00,200.00,50.00"}},
      // A plate crossed 10 from the start holds end 0: the wall under it gives
      // nothing there. The far plate ends 100 before end 1, which stays free:
      // the far end wall's bearing, at the plate's height, takes the plate in.
      {"a crossed plate holds its end, one 100 away does not",
       {BearingWallUp(kPlate45, 0), BearingWallUp(kPlate45, 0, 2500, 0, 1), BearingWallDown(kPlate45, 7110),
        BearingWallDown(kPlate45, 7200, 2500, 400, 1)},
       0,
       {"1,0.00,10.00,45.00", "1,0.00,6900.00,300.00"},
       {"1,0.00,10.00,45.00,0.00", "1,0.00,6900.00,300.00,400.00"}},
      {"a far plate 99 from the end holds it",
       {BearingWallUp(kPlate45, 0), BearingWallDown(kPlate45, 7111), BearingWallDown(kPlate45, 7200, 2500, 400, 1)},
       0,
       {"1,0.00,10.00,45.00", "1,0.00,7056.00,45.00"},
       {"1,0.00,10.00,45.00,0.00", "1,0.00,7056.00,45.00,0.00"}},
      // An end wall 100 above the plate it spans keeps the plate; the pairs
      // follow their midpoints (7050 before 7077.5).
      {"an end wall above the plate it spans",
       {BearingWallUp(kPlate45, 0), BearingWallDown(kPlate45, 7110), BearingWallDown(kPlate45, 7200, 2600, 400, 1)},
       0,
       {"1,0.00,10.00,45.00", "1,100.00,6900.00,300.00", "1,0.00,7055.00,45.00"},
       {"1,0.00,10.00,45.00,0.00", "1,100.00,6900.00,300.00,400.00", "1,0.00,7055.00,45.00,0.00"}},
      // Two counted plates give two pairs; the second at the cavity's height.
      {"two crossing pairs of one wall",
       {cavity},
       0,
       {"1,0.00,110.00,45.00", "1,-150.00,255.00,45.00"},
       {"1,0.00,110.00,45.00,0.00", "1,-150.00,255.00,45.00,0.00"}},
      // A bearing wider than 600 is no crossing the design program may choose,
      // but it is a bearing; the crossings are numbered without it.
      {"a bearing exactly 600 wide",
       {BearingWallUp(kWide600, 0, 2500, 0, 1), BearingWallDown(kPlate45, 7100)},
       0,
       {"1,0.00,0.00,600.00", "1,0.00,7045.00,45.00"},
       {"1,0.00,0.00,600.00,0.00", "1,0.00,7045.00,45.00,0.00"}},
      {"a bearing wider than 600",
       {BearingWallUp(kWide601, 0, 2500, 0, 1), BearingWallDown(kPlate45, 7100)},
       0,
       {"1,0.00,7045.00,45.00"},
       {"1,0.00,0.00,601.00,0.00", "1,0.00,7045.00,45.00,0.00"}},
      // A truss ending inside a fire wall bears 100 there, at the height of
      // the crossing farthest from that end, or without crossings at the top
      // (at its start) of the nearest wall its line meets, less the truss's
      // height; with no such wall at the ground. The bearing at end 1 ends
      // at the length of the truss's middle line.
      {"a fire wall at the start, walls not bearing further on",
       {BearingWallUp(kFire300, -100), BearingPartition(5000, 1800, 2900), BearingPartition(3000, 2000, 2900)},
       0,
       {},
       {"3,-500.00,0.00,100.00"}},
      {"a fire wall at the far end",
       {BearingWallDown(kFire300, 7300), BearingPartition(3000, 2000, 2900), BearingPartition(5000, 1800, 2900)},
       0,
       {},
       {"3,-700.00,7100.00,100.00"}},
      {"a fire wall at the start, no wall along", {BearingWallUp(kFire300, -100)}, 0, {}, {"3,-2500.00,0.00,100.00"}},
      // With no wall near the far end the bearing there lies at the ground;
      // the walls near the start are farther from end 1 than the ones near it.
      {"a fire wall at the far end, no wall along",
       {BearingWallDown(kFire300, 7300)},
       0,
       {},
       {"3,-2500.00,7100.00,100.00"}},
      {"a fire wall at the far end, walls near the start only",
       {BearingPartition(500, 2200, 2900), BearingPartition(1500, 1900, 2900), BearingWallDown(kFire300, 7300)},
       0,
       {},
       {"3,-600.00,7100.00,100.00"}},
      // The far end's bearing ends where the middle line does, that line
      // starting the extra length before end 0.
      {"a fire wall at the far end and an extra length of 300",
       {BearingWallDown(kFire300, 7300)},
       300,
       {},
       {"3,-2500.00,7400.00,100.00"}},
      // The nearest wall is looked for along the truss's whole line: one just
      // beyond the far end is nearer to it than one inside the span.
      {"a fire wall at the far end, a wall beyond it",
       {BearingPartition(3000, 2000, 2900), BearingPartition(7400, 2300, 2900), BearingWallDown(kFire300, 7300)},
       0,
       {},
       {"3,-200.00,7100.00,100.00"}},
      {"fire walls at both ends over two crossings",
       {BearingWallUp(kFire300, -100), BearingWallUp(kPlate45, 1000, 2400), BearingWallUp(kPlate45, 6000, 2300),
        BearingWallDown(kFire300, 7300)},
       0,
       {"1,-100.00,1010.00,45.00", "1,-200.00,6010.00,45.00"},
       {"1,-100.00,1010.00,45.00,0.00", "1,-200.00,6010.00,45.00,0.00", "3,-200.00,0.00,100.00",
        "3,-100.00,7100.00,100.00"}},
  };
  for (const SBearingLayout& row : layouts) {
    SCOPED_TRACE(row.pszName);
    vClearLayout();
    for (const SBearingWall& w : row.walls) AddBearingWall(w);
    vExpectKeys(AddBearingTruss(row.dExtraLength), row.cross, row.bearings);
  }
}

// Only main type 0, and main type 5 of sub-types 0, 1, 2, 13 and 14, take a
// bearing from a wall their end rests on, and not when end 1 is linked with
// type 2; main type 4 searches no walls at all, not even the ones it crosses.
TEST_F(WallBearingKeysTest, WhichKindsTakeTheirWallsAsBearings) {
  // The far end rests on a wall of another layer (6900..7200, top 2600,
  // bottom 300): a bearing 100 above the truss, 300 long.
  const std::vector<std::string> farCross = {"1,100.00,6900.00,300.00"};
  const std::vector<std::string> farBearing = {"1,100.00,6900.00,300.00,300.00"};
  struct SKindRow {
    const char* pszName;
    short nMain, nSub;
    int nLinkedEnd;     // the end linked with type 2, or -1
    bool bCrossedWall;  // a wall on the truss's layer crossed at 100..145 instead
    std::vector<std::string> cross, bearings;
  };
  const SKindRow rows[] = {
      {"(0, 0)", 0, 0, -1, false, farCross, farBearing},
      {"(5, 0)", 5, 0, -1, false, farCross, farBearing},
      {"(5, 13)", 5, 13, -1, false, farCross, farBearing},
      {"(5, 14)", 5, 14, -1, false, farCross, farBearing},
      {"(5, 3) takes no end wall", 5, 3, -1, false, {}, {}},
      {"(0, 0) with end 1 linked by type 2", 0, 0, 1, false, {}, {}},
      {"(0, 0) with end 0 linked by type 2", 0, 0, 0, false, farCross, farBearing},
      {"(0, 0) over a crossed wall", 0, 0, -1, true, {"1,0.00,110.00,45.00"}, {"1,0.00,110.00,45.00,0.00"}},
      {"(4, 1) over a crossed wall", 4, 1, -1, true, {}, {}},
  };
  for (const SKindRow& row : rows) {
    SCOPED_TRACE(row.pszName);
    vClearLayout();
    if (row.bCrossedWall)
      AddBearingWall(BearingWallUp(kPlate45, 100));
    else
      AddBearingWall(BearingWallDown(kPlate45, 7200, 2600, 300, 1));
    CRTruss& t = AddBearingTruss(0, row.nMain, row.nSub);
    // The end is linked to a wall off the project, which leaves the truss's
    // outline as it is: only the link's type counts here.
    CRWall other;
    if (row.nLinkedEnd >= 0) t.iLink(row.nLinkedEnd, &other, 2);
    vExpectKeys(t, row.cross, row.bearings);
    if (row.nLinkedEnd >= 0) t.vUnlinkEnd(row.nLinkedEnd);
  }
}

// Trusses of kinds (0, 4) and (5, 10) stand on no walls: they get a bearing at
// each end of the 7200 long truss, as wide as their dimension record says.
TEST_F(WallBearingKeysTest, MadeUpBearingsOfKindsWithoutWalls) {
  struct SDim {
    int nKind, nGroup, nValue;
  };
  struct SMadeUpRow {
    const char* pszName;
    short nMain, nSub;
    bool bDesigned;
    std::vector<SDim> dims;
    int nProjectKind3;
    double w0, w1;
    bool bFireWallAtFarEnd = false;
  };
  const SMadeUpRow rows[] = {
      // Undesigned: the value of kind 3, else of kind 0, at both ends.
      {"(5, 10) undesigned, kinds 0 and 3", 5, 10, false, {{0, 0, 90}, {3, 0, 120}}, 160, 120, 120},
      {"(5, 10) undesigned, kind 0 only", 5, 10, false, {{0, 0, 90}}, 160, 90, 90},
      {"(0, 4) undesigned, kind 3 first", 0, 4, false, {{3, 0, 75}, {0, 0, 90}}, 160, 75, 75},
      // Designed: the largest value of group 5 at the start, of group 6 at
      // the end, each the project's kind 3 when 0.
      {"(0, 4) designed, no group 6", 0, 4, true, {{20, 5, 100}, {21, 5, 140}, {3, 0, 75}}, 160, 140, 160},
      {"(5, 10) designed, no group 5", 5, 10, true, {{22, 6, 130}, {23, 6, 110}}, 160, 160, 130},
      {"(5, 10) designed, both groups", 5, 10, true, {{20, 5, 80}, {22, 6, 130}}, 160, 80, 130},
      // A fire wall at the far end adds its bearing to a (0, 4), at the
      // height of the made-up bearings; a (5, 10) takes none.
      {"(0, 4) ending in a fire wall", 0, 4, false, {{3, 0, 75}}, 160, 75, 75, true},
      {"(5, 10) ending in a fire wall", 5, 10, false, {{3, 0, 75}}, 160, 75, 75, true},
  };
  CRDimensions* pProject = m_doc.pGetDimensions();
  ASSERT_NE(pProject, nullptr);
  for (const SMadeUpRow& row : rows) {
    SCOPED_TRACE(row.pszName);
    vClearLayout();
    pProject->vRemoveAll();
    pProject->vAddRecord(3, 0, row.nProjectKind3, CString(), 0, 0, CString());
    CRTruss& t = AddBearingTruss(0, row.nMain, row.nSub);
    t.m_nDesignStatus = row.bDesigned ? 1 : 0;
    auto* pDims = t.m_Dimensions.pAs<CRDimensions>();
    ASSERT_NE(pDims, nullptr);
    pDims->vRemoveAll();
    for (const SDim& d : row.dims) pDims->vAddRecord(d.nKind, d.nGroup, d.nValue, CString(), 0, 0, CString());
    const std::string first = CString::Formatted("1,0.00,0.00,%.2f", row.w0).str();
    const std::string last = CString::Formatted("1,0.00,%.2f,%.2f", 7200 - row.w1, row.w1).str();
    std::vector<std::string> bearings = {first + ",0.00", last + ",0.00"};
    if (row.bFireWallAtFarEnd) {
      AddBearingWall(BearingWallDown(kFire300, 7300));
      if (row.nMain == kMainTypeCommon) bearings.push_back("3,0.00,7100.00,100.00");
    }
    vExpectKeys(t, {first, last}, bearings);
  }
}

// A fire wall at the far end with no crossings: the bearing takes the height
// of the nearest ordinary wall along the truss, passing over walls whose top
// follows the roof.
TEST_F(WallBearingKeysTest, AFireWallEndPassesOverWallsUnderTheRoof) {
  AddBearingWall(BearingPartition(3000, 2000, 2900));
  CRWall* pUnderRoof = AddBearingWall(BearingPartition(5000, 1800, 2900));
  AddBearingWall(BearingWallDown(kFire300, 7300));
  CRTruss& t = AddBearingTruss(0);
  vExpectKeys(t, {}, {"3,-700.00,7100.00,100.00"});
  pUnderRoof->vSetHeightFromRoof(true);
  vExpectKeys(t, {}, {"3,-500.00,7100.00,100.00"});
}

// Merging new bearing pairs into the collected ones: a pair lying inside
// another (within 1 at both ends) goes, the new one first, when their start
// heights are not more than 50 apart; the new pair is compared moved by the
// truss's start offset; a collected pair takes its list entries with it.
TEST(BearingMerge, PairsInsideOthersGoWithTheirListEntries) {
  struct SPair {
    double a, b, z;
  };
  const struct {
    const char* name;
    double dOffset;
    SPair fresh;
    std::vector<SPair> collected;  // list entries 1, 2, ... in order
    bool bFreshStays;
    std::vector<int> kept;  // the collected pairs kept, by entry
  } cases[] = {
      {"starts 40 apart: the collected pair inside goes", 0, {0, 120, 0}, {{10, 100, 40}}, true, {}},
      {"50 apart: still", 0, {0, 120, 0}, {{10, 100, 50}}, true, {}},
      {"60 apart: both stay", 0, {0, 120, 0}, {{10, 100, 60}}, true, {1}},
      {"the new pair inside within 1 goes", 0, {9.5, 100.5, 0}, {{10, 100, 0}}, false, {1}},
      {"of two collected, the one inside goes", 0, {0, 120, 0}, {{500, 600, 0}, {10, 100, 0}}, true, {1}},
      {"the start offset moves the new pair over the collected one", 300, {0, 120, 0}, {{310, 400, 0}}, true, {}},
      {"without it they lie apart", 0, {0, 120, 0}, {{310, 400, 0}}, true, {1}},
      {"moved by the offset the new pair lies inside the collected one", 300, {0, 120, 0}, {{290, 430, 0}}, false, {1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CRTruss t;
    t.m_dExtraLength = c.dOffset;
    CGPointArray fresh;
    fresh.Add(CGPoint(c.fresh.a, 0, c.fresh.z));
    fresh.Add(CGPoint(c.fresh.b, 0, c.fresh.z));
    CGPointArray collected;
    std::vector<double> reals1, reals2;
    std::vector<int> flags;
    int n = 0;
    for (const SPair& p : c.collected) {
      collected.Add(CGPoint(p.a, 0, p.z));
      collected.Add(CGPoint(p.b, 0, p.z));
      ++n;
      reals1.push_back(n);
      reals2.push_back(10 * n);
      flags.push_back(100 * n);
    }
    vMergeBearings(t, fresh, collected, &reals1, &reals2, &flags);
    EXPECT_EQ(fresh.GetSize(), c.bFreshStays ? 2 : 0);
    ASSERT_EQ(collected.GetSize(), static_cast<int>(2 * c.kept.size()));
    ASSERT_EQ(reals1.size(), c.kept.size());
    ASSERT_EQ(reals2.size(), c.kept.size());
    ASSERT_EQ(flags.size(), c.kept.size());
    for (size_t i = 0; i < c.kept.size(); ++i) {
      const SPair& p = c.collected[static_cast<size_t>(c.kept[i] - 1)];
      EXPECT_EQ(collected[static_cast<int>(2 * i)].x, p.a);
      EXPECT_EQ(reals1[i], c.kept[i]);
      EXPECT_EQ(reals2[i], 10 * c.kept[i]);
      EXPECT_EQ(flags[i], 100 * c.kept[i]);
    }
  }
}

}  // namespace
