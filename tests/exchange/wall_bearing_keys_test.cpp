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
#include "exchange/kbi_exchange.h"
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
enum EBearingWallType { kPlate45, kInnerPlate70, kNarrow200, kTwoPlates, kWide601, kFire300, kBearingWallTypes };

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

  CRTruss& AddBearingTruss(double dExtraLength) {
    m_truss = std::make_unique<CRTruss>(&m_doc, CRTrussKind(0, 0));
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
    m_doc.pGetTrussAr()->RemoveAll();
    m_doc.pGetWallAr()->RemoveAll();
    m_walls.clear();
    for (const SBearingWall& w : row.walls) AddBearingWall(w);
    CRTruss& t = AddBearingTruss(row.dExtraLength);
    vExchangeKbi(t, &m_doc, true, 0, false);
    EXPECT_EQ(GeoKey(t, "WallCross_No"), std::to_string(row.cross.size()));
    for (size_t i = 0; i < row.cross.size(); ++i)
      EXPECT_EQ(GeoKey(t, "WallCross_" + std::to_string(i + 1)), row.cross[i]) << "WallCross_" << i + 1;
    EXPECT_EQ(GeoKey(t, "WallCross_" + std::to_string(row.cross.size() + 1)), "<none>");
    EXPECT_EQ(GeoKey(t, "Bearing_No"), std::to_string(row.bearings.size()));
    for (size_t i = 0; i < row.bearings.size(); ++i)
      EXPECT_EQ(GeoKey(t, "Bearing_" + std::to_string(i + 1)), row.bearings[i]) << "Bearing_" << i + 1;
    EXPECT_EQ(GeoKey(t, "Bearing_" + std::to_string(row.bearings.size() + 1)), "<none>");
  }
}

}  // namespace
