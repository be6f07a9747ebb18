// The gable ladder and the steel beam's timber plate in 3-D, read back from
// the geometry dump in the truss's own frame: where each rafter, noggin and
// plate lies, worked out by hand from the settings.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "gl_test_support.h"
#include "opengl/truss_parts_3d.h"
#include "support/osmesa_context.h"
#include "truss/chord.h"
#include "truss/ladder.h"
#include "truss/steel_beam_plate.h"
#include "truss/truss.h"

namespace {

// One piece of the dump: its type line (empty for a plate's faces) and the
// points of all its polygons.
struct Piece {
  int nType = -1;
  std::vector<std::vector<CGPoint>> polys;
  double dMin(int axis) const { return dExtreme(axis, true); }
  double dMax(int axis) const { return dExtreme(axis, false); }
  double dExtreme(int axis, bool bMin) const {
    double v = bMin ? 1e300 : -1e300;
    for (const auto& poly : polys)
      for (const CGPoint& p : poly) {
        const double c = axis == 0 ? p.x : axis == 1 ? p.y : p.z;
        v = bMin ? std::min(v, c) : std::max(v, c);
      }
    return v;
  }
};

std::vector<CGPoint> PolyPoints(const std::string& line) {
  std::vector<double> v;
  std::stringstream in(line.substr(5));  // after "Poly "
  std::string field;
  while (std::getline(in, field, ',')) v.push_back(std::strtod(field.c_str(), nullptr));
  std::vector<CGPoint> out;
  for (size_t i = 2; i + 2 < v.size(); i += 3) out.emplace_back(v[i], v[i + 1], v[i + 2]);
  return out;
}

// Pieces announced by "$Timber" with their type; polygons before any
// announcement go to one untyped piece.
std::vector<Piece> Pieces(const std::string& dump) {
  std::vector<Piece> out;
  const std::vector<std::string> lines = Lines(dump);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l == "$Timber") {
      out.emplace_back();
      if (i + 1 < lines.size() && lines[i + 1].rfind("Type ", 0) == 0)
        out.back().nType = std::atoi(lines[++i].c_str() + 5);
    } else if (l.rfind("Poly ", 0) == 0) {
      if (out.empty()) out.emplace_back();
      out.back().polys.push_back(PolyPoints(l));
    }
  }
  return out;
}

std::unique_ptr<CRChord> Chord(const char* pszLine) {
  auto c = std::make_unique<CRChord>();
  EXPECT_TRUE(c->bSetLines(1, pszLine, "", false, ""));
  return c;
}

class TrussParts3DTest : public ::testing::Test {
 protected:
  TrussParts3DTest() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The dump writes the truss's own frame: no camera to undo.
    const double adIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    vSetWorldMatrix(adIdentity);
    m_truss.m_dPlyThickness = 45;
    m_truss.m_nPlies = 1;
  }
  ~TrussParts3DTest() override { m_truss.m_aChords.clear(); }

  COffscreenGl m_gl;
  CRTruss m_truss;
};

// ---------------------------------------------------------------- ladder

// A horizontal top chord 2,000 long at height 100 to 200; a bottom chord
// (type 4) that carries no ladder.
constexpr const char* kTopChord = "45,4,0,200,0,100,2000,100,2000,200,0,1";
constexpr const char* kBottomChord = "45,4,0,0,0,-100,2000,-100,2000,0,0,4";

TEST_F(TrussParts3DTest, LadderRaftersAndNogginsLieBesideTheChordOnTheirSide) {
  m_truss.m_aChords.push_back(Chord(kTopChord));
  m_truss.m_aChords.push_back(Chord(kBottomChord));
  // Reach 600, width 45: clear width 555 with one rafter, 510 with two.
  struct Case {
    int nRafters;
    bool bSide;
    std::vector<std::pair<double, double>> rafters;  // y ranges, in drawing order
    std::pair<double, double> noggins;
  };
  const Case cases[] = {
      {1, true, {{555, 600}}, {0, 555}},
      {1, false, {{-600, -555}}, {-555, 0}},
      {2, true, {{0, 45}, {555, 600}}, {45, 555}},
      {2, false, {{-45, 0}, {-600, -555}}, {-555, -45}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.nRafters << " rafter(s), side " << c.bSide);
    CRLadder ladder(45);
    ladder.m_bFollow = 1;
    ladder.m_nRafters = c.nRafters;
    ladder.m_dReach = 600;
    const std::vector<Piece> pieces = Pieces(DumpOf([&] { vDrawLadder3D(ladder, m_truss, c.bSide, true, false, 2); }));
    // Centres 600 over 2,000: four noggins centred as a group.
    ASSERT_EQ(pieces.size(), c.rafters.size() + 4);
    for (size_t r = 0; r < c.rafters.size(); ++r) {
      const Piece& p = pieces[r];
      EXPECT_EQ(p.nType, 1) << "a rafter is announced with its chord's kind";
      EXPECT_NEAR(p.dMin(1), c.rafters[r].first, 0.01);
      EXPECT_NEAR(p.dMax(1), c.rafters[r].second, 0.01);
      EXPECT_NEAR(p.dMin(0), 0, 0.01);
      EXPECT_NEAR(p.dMax(0), 2000, 0.01);
      EXPECT_NEAR(p.dMax(2), 200, 0.01) << "the chord's own outline";
    }
    const double starts[] = {77.5, 677.5, 1277.5, 1877.5};
    for (int k = 0; k < 4; ++k) {
      const Piece& p = pieces[c.rafters.size() + k];
      EXPECT_EQ(p.nType, 90);
      EXPECT_NEAR(p.dMin(0), starts[k], 0.01);
      EXPECT_NEAR(p.dMax(0), starts[k] + 45, 0.01);
      EXPECT_NEAR(p.dMin(1), c.noggins.first, 0.01);
      EXPECT_NEAR(p.dMax(1), c.noggins.second, 0.01);
      EXPECT_NEAR(p.dMin(2), 200, 0.01) << "noggins stand on the chord's start";
    }
  }
}

// A member drawn along its axis without a truss is its shaped outline, one
// thickness deep: trimmed to 0..1000, it no longer reaches the designed 2000.
TEST_F(TrussParts3DTest, AMemberAlongItsAxisIsItsShapedOutline) {
  auto c = Chord(kTopChord);
  const double y = c->m_polyShape.pntGetAt(0).y;
  CGPointArray shape;
  for (const CGPoint& p : {CGPoint(0, y, 200), CGPoint(0, y, 100), CGPoint(1000, y, 100), CGPoint(1000, y, 200)})
    shape.Add(p);
  c->m_polyShape.vRemoveAll();
  c->m_polyShape.vSetPoints(shape);
  const std::vector<Piece> pieces = Pieces(DumpOf([&] { vDrawAlongAxis(*c, 45, 2, true, false); }));
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_NEAR(pieces[0].dMin(0), 0, 0.01);
  EXPECT_NEAR(pieces[0].dMax(0), 1000, 0.01);
  EXPECT_NEAR(pieces[0].dMin(2), 100, 0.01);
  EXPECT_NEAR(pieces[0].dMax(2), 200, 0.01);
  EXPECT_NEAR(pieces[0].dMax(1) - pieces[0].dMin(1), 45, 0.01);
  // Three points make no solid.
  c->m_polyShape.vRemovePnt(3);
  EXPECT_TRUE(DumpOf([&] { vDrawAlongAxis(*c, 45, 2, true, false); }).empty());
}

TEST_F(TrussParts3DTest, LadderThatDoesNotFollowOrHasNoCentresDrawsNoNoggins) {
  m_truss.m_aChords.push_back(Chord(kTopChord));
  CRLadder ladder(45);
  ladder.m_dReach = 600;
  EXPECT_TRUE(DumpOf([&] { vDrawLadder3D(ladder, m_truss, true, true, false, 2); }).empty());
  ladder.m_bFollow = 1;
  ladder.m_dNoggCtrs = 0.5;
  const std::vector<Piece> pieces = Pieces(DumpOf([&] { vDrawLadder3D(ladder, m_truss, true, true, false, 2); }));
  ASSERT_EQ(pieces.size(), 1u) << "the rafter alone";
  EXPECT_EQ(pieces[0].nType, 1);
}

TEST_F(TrussParts3DTest, LadderFollowsTheChordKindsItIsMadeFor) {
  // Kind 3 (a horizontal top chord) carries it only while HorTC is set.
  m_truss.m_aChords.push_back(Chord("45,4,0,200,0,100,2000,100,2000,200,0,3"));
  CRLadder ladder(45);
  ladder.m_bFollow = 1;
  ladder.m_dNoggCtrs = 0;
  EXPECT_EQ(Pieces(DumpOf([&] { vDrawLadder3D(ladder, m_truss, true, true, false, 2); })).size(), 1u);
  ladder.m_bHorTC = 0;
  EXPECT_TRUE(DumpOf([&] { vDrawLadder3D(ladder, m_truss, true, true, false, 2); }).empty());
}

// A chord rising at 1 in 2 carries its noggins square to its slope: each
// noggin's foot lies on the chord's axis.
TEST_F(TrussParts3DTest, LadderNogginsFollowASlopingChord) {
  // From (0, 0) to (2400, 1200): 2,683.28 long; centres 600 give 4 + 1 noggins.
  m_truss.m_aChords.push_back(Chord("45,4,0,0,0,-100,2400,1100,2400,1200,0,2"));
  CRLadder ladder(45);
  ladder.m_bFollow = 1;
  ladder.m_dReach = 600;
  const std::vector<Piece> pieces = Pieces(DumpOf([&] { vDrawLadder3D(ladder, m_truss, true, true, false, 2); }));
  ASSERT_EQ(pieces.size(), 6u);
  const double L = std::sqrt(2400.0 * 2400 + 1200.0 * 1200);
  const double dFirst = (L - 4 * 600 - 45) / 2;
  const double c = 2400 / L;
  const double s = 1200 / L;
  for (int k = 0; k < 5; ++k) {
    const Piece& p = pieces[1 + k];
    // The front face's first corner: the foot on the axis.
    const CGPoint& foot = p.polys.front().front();
    EXPECT_NEAR(foot.x, (dFirst + k * 600) * c, 0.01) << k;
    EXPECT_NEAR(foot.z, (dFirst + k * 600) * s, 0.01) << k;
  }
}

// ---------------------------------------------------------------- steel beam plate

TEST_F(TrussParts3DTest, BeamPlateStandsOnTheTopEdgeAcrossItsPosition) {
  m_truss.m_dPlyThickness = 200;  // plan width 200
  // Top edge from (0, 120) to (6000, 120).
  m_truss.m_aChords.push_back(Chord("45,4,0,120,0,0,6000,0,6000,120,0,3"));
  struct Case {
    int nPosition;
    double dOffset;
    double dFront;  // y of the face on the edge; the plate runs 100 towards -y
  };
  const Case cases[] = {{0, 0, -100}, {1, 0, -50}, {2, 0, 0}, {0, 30, -70}, {1, -20, -70}, {2, 30, -30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "position " << c.nPosition << ", offset " << c.dOffset);
    CRSteelBeamPlate plate;
    plate.m_bUsed = true;
    plate.m_nPosition = c.nPosition;
    plate.m_dOffset = c.dOffset;
    const std::vector<Piece> pieces = Pieces(DumpOf([&] { vDrawSteelBeamPlate3D(plate, m_truss, true, false); }));
    ASSERT_EQ(pieces.size(), 1u);
    const Piece& p = pieces[0];
    ASSERT_GE(p.polys.size(), 2u);
    EXPECT_NEAR(p.dMax(1), c.dFront, 0.01);
    EXPECT_NEAR(p.dMin(1), c.dFront - 100, 0.01);
    EXPECT_NEAR(p.dMin(0), 0, 0.01);
    EXPECT_NEAR(p.dMax(0), 6000, 0.01);
    EXPECT_NEAR(p.dMin(2), 120, 0.01);
    EXPECT_NEAR(p.dMax(2), 170, 0.01) << "50 high";
  }
  CRSteelBeamPlate unused;
  EXPECT_TRUE(DumpOf([&] { vDrawSteelBeamPlate3D(unused, m_truss, true, false); }).empty());
}

TEST_F(TrussParts3DTest, BeamPlateOnASlopingEdgeRisesSquareToIt) {
  m_truss.m_dPlyThickness = 200;
  // Top edge from (0, 100) to (3000, 1600): slope 1 in 2.
  m_truss.m_aChords.push_back(Chord("45,4,0,100,0,0,3000,1500,3000,1600,0,3"));
  CRSteelBeamPlate plate;
  plate.m_bUsed = true;
  const std::vector<Piece> pieces = Pieces(DumpOf([&] { vDrawSteelBeamPlate3D(plate, m_truss, true, false); }));
  ASSERT_EQ(pieces.size(), 1u);
  const std::vector<CGPoint>& front = pieces[0].polys.front();
  ASSERT_EQ(front.size(), 4u);
  // 50 square to the slope: (-50 sin, 50 cos) with sin = 1/sqrt(5).
  const double dx = -50 / std::sqrt(5.0);
  const double dz = 100 / std::sqrt(5.0);
  const CGPoint expected[] = {{0, 0, 100}, {3000, 0, 1600}, {3000 + dx, 0, 1600 + dz}, {dx, 0, 100 + dz}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(front[i].x, expected[i].x, 0.01) << i;
    EXPECT_NEAR(front[i].z, expected[i].z, 0.01) << i;
  }
}

}  // namespace
