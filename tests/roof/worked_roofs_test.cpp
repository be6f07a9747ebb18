// Small roofs worked out by hand: after the recut every surface must have the
// exact outline (corners and heights), the base neighbours it cut against,
// the sides it shares with each other surface, the fold kind of every side
// and the triangles its outline is cut into.
//
// All sloped faces rise at 45 degrees from eaves at height 0, so the height of
// a point on a face is its plan distance from that face's eaves; two faces
// meet where those distances are equal (the bisector of their eaves in plan).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <vector>

#include "outline_match.h"
#include "roof/tri_mesh.h"
#include "roof_fixtures.h"

namespace worked_roofs_test {

const double kRoot2 = std::sqrt(2.0);

// Fold kinds of a side as the roof-line measurement sorts it.
constexpr int kLevel = 12;   // eaves and level ridges
constexpr int kHip = 1;      // convex fold
constexpr int kValley = 2;   // concave fold
constexpr int kVerge = 16;   // sloped side of one face only
constexpr int kNoSide = -1;  // not checked

struct Side {
  int nShared;  // index of the surface sharing this side in plan, -1 for an edge of this surface only
  int nKind;
};

struct WantSurface {
  std::vector<CGPoint> outline;  // from the base start, counter-clockwise
  int nBase1Neighbour;           // index of the surface met at the base start, -1 none
  int nBase2Neighbour;
  std::vector<Side> sides;  // per side of the outline; empty: not checked
  int nTriangles;
  double dArea;  // in space, square millimetres
};

struct WorkedRoof {
  const char* pszName;
  std::function<void(CVogDoc&)> build;
  std::vector<WantSurface> surfaces;  // plane by plane, surface by surface
};

std::vector<CRRoofSurface*> Surfaces(CVogDoc& doc) {
  std::vector<CRRoofSurface*> out;
  for (CObject* o : *doc.pGetRoofPlaneAr()) {
    auto* p = static_cast<CRRoofPlane*>(o);
    for (int i = 0; i < p->nGetSurfaceCount(); ++i) out.push_back(p->pGetSurface(i));
  }
  return out;
}

// Exact to 0.01 in every coordinate: the corners are worked in whole millimetres.
::testing::AssertionResult SameOutline(const CGPointArray& got, const std::vector<CGPoint>& want) {
  return rooftest::SameOutline(got, want, 0.01);
}

double dTriangleArea(const CGPoint& a, const CGPoint& b, const CGPoint& c) {
  const CGPoint n = (b - a).vCross(c - a);
  return 0.5 * std::sqrt(n.dDot(n));
}

int nIndexOf(const std::vector<CRRoofSurface*>& s, const CRRoofSurface* p) {
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] == p) return static_cast<int>(i);
  return -1;
}

// ---------------------------------------------------------------- the roofs

using rooftest::AddPolyPlane;
using rooftest::AddRect;
using rooftest::AddSurface;
using rooftest::AddSurfaces;
using rooftest::BuildL;
using rooftest::kSquareWing;

// Two mono-pitch planes over the same 10 x 8 m rectangle, rising towards each
// other; joined at the top they meet at a ridge like a gable.
void BuildFacingPlanes(CVogDoc& d, bool bJoinAtTop) {
  CRRoofSurface* a = AddSurface(AddRect(d), 0, 45.0);
  CRRoofSurface* b = AddSurface(AddRect(d), 2, 45.0);
  a->m_bJoinAtTop = bJoinAtTop;
  b->m_bJoinAtTop = bJoinAtTop;
}

// The main faces as the plain gable leaves them.
const WantSurface kMainSouth = {
    {{0, 0, 0}, {12000, 0, 0}, {12000, 3000, 3000}, {0, 3000, 3000}}, -1, -1, {}, 2, 36e6 * kRoot2};
const WantSurface kMainNorthWhole = {
    {{12000, 6000, 0}, {0, 6000, 0}, {0, 3000, 3000}, {12000, 3000, 3000}}, -1, -1, {}, 2, 36e6 * kRoot2};

const WorkedRoof kRoofs[] = {
    {"gable 10 x 8: ridge at y 4000",
     [](CVogDoc& d) {
       AddSurfaces(AddRect(d), {0, 2}, 45.0);
     },
     {{{{0, 0, 0}, {10000, 0, 0}, {10000, 4000, 4000}, {0, 4000, 4000}},
       -1,
       -1,
       {{-1, kLevel}, {-1, kVerge}, {1, kLevel}, {-1, kVerge}},
       2,
       40e6 * kRoot2},
      {{{10000, 8000, 0}, {0, 8000, 0}, {0, 4000, 4000}, {10000, 4000, 4000}},
       -1,
       -1,
       {{-1, kLevel}, {-1, kVerge}, {0, kLevel}, {-1, kVerge}},
       2,
       40e6 * kRoot2}}},

    {"hip 10 x 8: ridge (4000, 4000)-(6000, 4000)",
     [](CVogDoc& d) {
       AddSurfaces(AddRect(d), {0, 1, 2, 3}, 45.0);
     },
     {{{{0, 0, 0}, {10000, 0, 0}, {6000, 4000, 4000}, {4000, 4000, 4000}},
       3,
       1,
       {{-1, kLevel}, {1, kHip}, {2, kLevel}, {3, kHip}},
       2,
       24e6 * kRoot2},
      {{{10000, 0, 0}, {10000, 8000, 0}, {6000, 4000, 4000}},
       0,
       2,
       {{-1, kLevel}, {2, kHip}, {0, kHip}},
       1,
       16e6 * kRoot2},
      {{{10000, 8000, 0}, {0, 8000, 0}, {4000, 4000, 4000}, {6000, 4000, 4000}},
       1,
       3,
       {{-1, kLevel}, {3, kHip}, {0, kLevel}, {1, kHip}},
       2,
       24e6 * kRoot2},
      {{{0, 8000, 0}, {0, 0, 0}, {4000, 4000, 4000}}, 2, 0, {{-1, kLevel}, {0, kHip}, {2, kHip}}, 1, 16e6 * kRoot2}}},

    // The east eaves run from (16000, 0) to (10000, 8000), direction (-0.6, 0.8):
    // a point's distance from it is 12800 - 0.8 x - 0.6 y, which is 4000 (the
    // ridge height) at (8000, 4000). The corners at the oblique eaves are 53.13
    // and 126.87 degrees.
    {"hip with an oblique end: planes meeting at an acute and an obtuse corner",
     [](CVogDoc& d) {
       AddSurfaces(AddPolyPlane(d, {{0, 0}, {16000, 0}, {10000, 8000}, {0, 8000}}), {0, 1, 2, 3}, 45.0);
     },
     {{{{0, 0, 0}, {16000, 0, 0}, {8000, 4000, 4000}, {4000, 4000, 4000}},
       3,
       1,
       {{-1, kLevel}, {1, kHip}, {2, kLevel}, {3, kHip}},
       2,
       40e6 * kRoot2},
      {{{16000, 0, 0}, {10000, 8000, 0}, {8000, 4000, 4000}},
       0,
       2,
       {{-1, kLevel}, {2, kHip}, {0, kHip}},
       1,
       20e6 * kRoot2},
      {{{10000, 8000, 0}, {0, 8000, 0}, {4000, 4000, 4000}, {8000, 4000, 4000}},
       1,
       3,
       {{-1, kLevel}, {3, kHip}, {0, kLevel}, {1, kHip}},
       2,
       28e6 * kRoot2},
      {{{0, 8000, 0}, {0, 0, 0}, {4000, 4000, 4000}}, 2, 0, {{-1, kLevel}, {0, kHip}, {2, kHip}}, 1, 16e6 * kRoot2}}},

    // A 6-8-10 triangle: the three faces meet over its incentre (2000, 2000),
    // the inradius (6000 + 8000 - 10000) / 2 being the apex height.
    {"pyramid on a 6-8-10 triangle",
     [](CVogDoc& d) {
       AddSurfaces(AddPolyPlane(d, {{0, 0}, {8000, 0}, {0, 6000}}), {0, 1, 2}, 45.0);
     },
     {{{{0, 0, 0}, {8000, 0, 0}, {2000, 2000, 2000}}, 2, 1, {{-1, kLevel}, {1, kHip}, {2, kHip}}, 1, 8e6 * kRoot2},
      {{{8000, 0, 0}, {0, 6000, 0}, {2000, 2000, 2000}}, 0, 2, {{-1, kLevel}, {2, kHip}, {0, kHip}}, 1, 10e6 * kRoot2},
      {{{0, 6000, 0}, {0, 0, 0}, {2000, 2000, 2000}}, 1, 0, {{-1, kLevel}, {0, kHip}, {1, kHip}}, 1, 6e6 * kRoot2}}},

    // Two 6 m wings; the valley runs from the inner corner (6000, 6000) up to (3000, 3000).
    {"L with a valley",
     [](CVogDoc& d) {
       AddSurfaces(AddPolyPlane(d, {{0, 0}, {12000, 0}, {12000, 6000}, {6000, 6000}, {6000, 12000}, {0, 12000}}),
                   {0, 1, 2, 3, 4, 5}, 45.0);
     },
     {{{{0, 0, 0}, {12000, 0, 0}, {9000, 3000, 3000}, {3000, 3000, 3000}},
       5,
       1,
       {{-1, kLevel}, {1, kHip}, {2, kLevel}, {5, kHip}},
       2,
       27e6 * kRoot2},
      {{{12000, 0, 0}, {12000, 6000, 0}, {9000, 3000, 3000}},
       0,
       2,
       {{-1, kLevel}, {2, kHip}, {0, kHip}},
       1,
       9e6 * kRoot2},
      {{{12000, 6000, 0}, {6000, 6000, 0}, {3000, 3000, 3000}, {9000, 3000, 3000}},
       1,
       3,
       {{-1, kLevel}, {3, kValley}, {0, kLevel}, {1, kHip}},
       2,
       18e6 * kRoot2},
      {{{6000, 6000, 0}, {6000, 12000, 0}, {3000, 9000, 3000}, {3000, 3000, 3000}},
       2,
       4,
       {{-1, kLevel}, {4, kHip}, {5, kLevel}, {2, kValley}},
       2,
       18e6 * kRoot2},
      {{{6000, 12000, 0}, {0, 12000, 0}, {3000, 9000, 3000}},
       3,
       5,
       {{-1, kLevel}, {5, kHip}, {3, kHip}},
       1,
       9e6 * kRoot2},
      {{{0, 12000, 0}, {0, 0, 0}, {3000, 3000, 3000}, {3000, 9000, 3000}},
       4,
       0,
       {{-1, kLevel}, {0, kHip}, {3, kLevel}, {4, kHip}},
       2,
       27e6 * kRoot2}}},

    // The east eaves raised to 1000: the east face z = 11000 - x meets the
    // south face z = y along x + y = 11000, from (10000, 1000) on its eaves
    // line up to the ridge at (7000, 4000), and the north face along
    // x - y = 3000. Below 1000 the east end belongs to the south and north
    // faces, which are lower there.
    {"hip with one end's eaves raised",
     [](CVogDoc& d) {
       CRRoofPlane* p = AddRect(d);
       AddSurface(p, 0, 45.0);
       AddSurface(p, 1, 45.0, 1000.0);
       AddSurface(p, 2, 45.0);
       AddSurface(p, 3, 45.0);
     },
     {{{{0, 0, 0}, {10000, 0, 0}, {10000, 1000, 1000}, {7000, 4000, 4000}, {4000, 4000, 4000}},
       3,
       1,
       {{-1, kLevel}, {-1, kVerge}, {1, kHip}, {2, kLevel}, {3, kHip}},
       3,
       27.5e6 * kRoot2},
      {{{10000, 1000, 1000}, {10000, 7000, 1000}, {7000, 4000, 4000}},
       0,
       2,
       {{-1, kLevel}, {2, kHip}, {0, kHip}},
       1,
       9e6 * kRoot2},
      {{{10000, 8000, 0}, {0, 8000, 0}, {4000, 4000, 4000}, {7000, 4000, 4000}, {10000, 7000, 1000}},
       1,
       3,
       {{-1, kLevel}, {3, kHip}, {0, kLevel}, {1, kHip}, {-1, kVerge}},
       3,
       27.5e6 * kRoot2},
      {{{0, 8000, 0}, {0, 0, 0}, {4000, 4000, 4000}}, 2, 0, {{-1, kLevel}, {0, kHip}, {2, kHip}}, 1, 16e6 * kRoot2}}},

    // The sloped face reaches the flat part's height 2000 at y 2000.
    {"sloped face against a flat part",
     [](CVogDoc& d) {
       CRRoofPlane* p = AddRect(d);
       AddSurface(p, 0, 45.0);
       AddSurface(p, 2, 0.0, 2000.0);
     },
     {{{{0, 0, 0}, {10000, 0, 0}, {10000, 2000, 2000}, {0, 2000, 2000}},
       -1,
       -1,
       {{-1, kLevel}, {-1, kVerge}, {1, kLevel}, {-1, kVerge}},
       2,
       20e6 * kRoot2},
      {{{10000, 8000, 2000}, {0, 8000, 2000}, {0, 2000, 2000}, {10000, 2000, 2000}},
       -1,
       -1,
       {{-1, kLevel}, {-1, kLevel}, {0, kLevel}, {-1, kLevel}},
       2,
       60e6}}},

    {"two planes joined at the top meet at a ridge",
     [](CVogDoc& d) { BuildFacingPlanes(d, true); },
     {{{{0, 0, 0}, {10000, 0, 0}, {10000, 4000, 4000}, {0, 4000, 4000}},
       -1,
       -1,
       {{-1, kLevel}, {-1, kVerge}, {1, kLevel}, {-1, kVerge}},
       2,
       40e6 * kRoot2},
      {{{10000, 8000, 0}, {0, 8000, 0}, {0, 4000, 4000}, {10000, 4000, 4000}},
       -1,
       -1,
       {{-1, kLevel}, {-1, kVerge}, {0, kLevel}, {-1, kVerge}},
       2,
       40e6 * kRoot2}}},

    // Not joined, neither cuts the other: each keeps its whole plane, up to 8000.
    // In plan the two outlines lie on each other, every side running the same
    // way in both: each side is shared, whatever the heights.
    {"two planes not joined at the top keep their outlines",
     [](CVogDoc& d) { BuildFacingPlanes(d, false); },
     {{{{0, 0, 0}, {10000, 0, 0}, {10000, 8000, 8000}, {0, 8000, 8000}},
       -1,
       -1,
       {{1, kNoSide}, {1, kNoSide}, {1, kNoSide}, {1, kNoSide}},
       2,
       80e6 * kRoot2},
      {{{10000, 8000, 0}, {0, 8000, 0}, {0, 0, 8000}, {10000, 0, 8000}},
       -1,
       -1,
       {{0, kNoSide}, {0, kNoSide}, {0, kNoSide}, {0, kNoSide}},
       2,
       80e6 * kRoot2}}},

    // The south face's top cut back by 500: its top (6000, 4000) gives way to
    // the level line y = 3500 between the hips, C (6500, 3500) and D
    // (3500, 3500). The east face, which shared the old top, takes the piece
    // from C to E (6000, 3500), the foot of the cut point R under the top,
    // and on to the top: at E it is at its own height 10000 - 6000.
    {"hip with the south face's top cut back",
     [](CVogDoc& d) {
       CRRoofPlane* p = AddRect(d);
       AddSurface(p, 0, 45.0)->m_dTopOffset = 500.0;
       AddSurfaces(p, {1, 2, 3}, 45.0);
     },
     {{{{0, 0, 0}, {10000, 0, 0}, {6500, 3500, 3500}, {3500, 3500, 3500}}, 3, 1, {}, 2, 22.75e6 * kRoot2},
      {{{10000, 0, 0}, {10000, 8000, 0}, {6000, 4000, 4000}, {6000, 3500, 4000}, {6500, 3500, 3500}},
       0,
       2,
       {},
       3,
       16.125e6 * kRoot2},
      {{{10000, 8000, 0}, {0, 8000, 0}, {4000, 4000, 4000}, {6000, 4000, 4000}}, 1, 3, {}, 2, 24e6 * kRoot2},
      {{{0, 8000, 0}, {0, 0, 0}, {4000, 4000, 4000}}, 2, 0, {}, 1, 16e6 * kRoot2}}},

    // A square hip (10 x 10, apex (5000, 5000)) with the south face's top cut
    // back by 500: the level line y = 4500 cuts it between the hips at C
    // (5500, 4500) and D (4500, 4500). The apex was shared by all four faces:
    // the east face, holding C on its hip, takes the piece C, E (5000, 4500),
    // apex; the west face, holding D, takes D, E, apex; E lies at each one's
    // own height there (10000 - 5000 and 5000). The north face keeps its apex.
    {"square hip with the south face's top cut back",
     [](CVogDoc& d) {
       CRRoofPlane* p = AddRect(d, 0, 0, 10000, 10000);
       AddSurface(p, 0, 45.0)->m_dTopOffset = 500.0;
       AddSurfaces(p, {1, 2, 3}, 45.0);
     },
     {{{{0, 0, 0}, {10000, 0, 0}, {5500, 4500, 4500}, {4500, 4500, 4500}}, 3, 1, {}, 2, 24.75e6 * kRoot2},
      {{{10000, 0, 0}, {10000, 10000, 0}, {5000, 5000, 5000}, {5000, 4500, 5000}, {5500, 4500, 4500}},
       0,
       2,
       {},
       3,
       25.125e6 * kRoot2},
      {{{10000, 10000, 0}, {0, 10000, 0}, {5000, 5000, 5000}}, 1, 3, {}, 1, 25e6 * kRoot2},
      {{{0, 10000, 0}, {0, 0, 0}, {4500, 4500, 4500}, {5000, 4500, 5000}, {5000, 5000, 5000}},
       2,
       0,
       {},
       3,
       25.125e6 * kRoot2}}},

    // The wing's faces z = x - 4000 (west) and z = 8000 - x (east) meet the
    // north face z = 6000 - y along y = 10000 - x and y = x - 2000: the
    // valleys rise from the eaves crossings (4000, 6000) and (8000, 6000) to
    // (6000, 4000) on the wing ridge. The wing keeps what lies north of them;
    // the north face gives up the triangle under the wing (plan area 4e6).
    // The south face keeps the crossing path too, but the wing's valleys do
    // not reach it: it stays whole.
    {"L: a wing meeting the main eaves, the crossing path kept",
     [](CVogDoc& d) { BuildL(d, {kSquareWing}); },
     {{kMainSouth.outline, -1, -1, {{-1, kLevel}, {-1, kVerge}, {1, kLevel}, {-1, kVerge}}, 2, 36e6 * kRoot2},
      {{{12000, 6000, 0},
        {8000, 6000, 0},
        {6000, 4000, 2000},
        {4000, 6000, 0},
        {0, 6000, 0},
        {0, 3000, 3000},
        {12000, 3000, 3000}},
       -1,
       -1,
       {{-1, kLevel}, {3, kValley}, {2, kValley}, {-1, kLevel}, {-1, kVerge}, {0, kLevel}, {-1, kVerge}},
       5,
       32e6 * kRoot2},
      {{{4000, 12000, 0}, {4000, 6000, 0}, {6000, 4000, 2000}, {6000, 12000, 2000}},
       -1,
       -1,
       {{-1, kLevel}, {1, kValley}, {3, kLevel}, {-1, kVerge}},
       2,
       14e6 * kRoot2},
      {{{8000, 6000, 0}, {8000, 12000, 0}, {6000, 12000, 2000}, {6000, 4000, 2000}},
       -1,
       -1,
       {{-1, kLevel}, {-1, kVerge}, {2, kLevel}, {1, kValley}},
       2,
       14e6 * kRoot2}}},

    // The same L turned half a turn about (6000, 3000): the wing comes from
    // the south and meets the south eaves. Every outline is the one above
    // turned, corner for corner, the south face now giving up the triangle
    // under the wing.
    {"L turned half a turn: the wing meets the south eaves",
     [](CVogDoc& d) { BuildL(d, {{{8000, -6000}, {8000, 3000}, {4000, 3000}, {4000, -6000}}}); },
     {{{{0, 0, 0}, {4000, 0, 0}, {6000, 2000, 2000}, {8000, 0, 0}, {12000, 0, 0}, {12000, 3000, 3000}, {0, 3000, 3000}},
       -1,
       -1,
       {},
       5,
       32e6 * kRoot2},
      {{{12000, 6000, 0}, {0, 6000, 0}, {0, 3000, 3000}, {12000, 3000, 3000}}, -1, -1, {}, 2, 36e6 * kRoot2},
      {{{8000, -6000, 0}, {8000, 0, 0}, {6000, 2000, 2000}, {6000, -6000, 2000}}, -1, -1, {}, 2, 14e6 * kRoot2},
      {{{4000, 0, 0}, {4000, -6000, 0}, {6000, -6000, 2000}, {6000, 2000, 2000}}, -1, -1, {}, 2, 14e6 * kRoot2}}},

    // Without the crossing path kept the north face runs on under the wing
    // whole; the wing is cut all the same.
    {"L: the main face not keeping the crossing path stays whole",
     [](CVogDoc& d) { BuildL(d, {kSquareWing, 0.0, false}); },
     {kMainSouth,
      kMainNorthWhole,
      {{{4000, 12000, 0}, {4000, 6000, 0}, {6000, 4000, 2000}, {6000, 12000, 2000}}, -1, -1, {}, 2, 14e6 * kRoot2},
      {{{8000, 6000, 0}, {8000, 12000, 0}, {6000, 12000, 2000}, {6000, 4000, 2000}}, -1, -1, {}, 2, 14e6 * kRoot2}}},

    // Wing faces not joined at the top are only cut against each other, at
    // their ridge, and reach down to the main ridge.
    {"L: a wing not joined at the top keeps its whole faces",
     [](CVogDoc& d) { BuildL(d, {kSquareWing, 0.0, true, false}); },
     {kMainSouth,
      {{{12000, 6000, 0},
        {8000, 6000, 0},
        {6000, 4000, 2000},
        {4000, 6000, 0},
        {0, 6000, 0},
        {0, 3000, 3000},
        {12000, 3000, 3000}},
       -1,
       -1,
       {},
       5,
       32e6 * kRoot2},
      {{{4000, 12000, 0}, {4000, 3000, 0}, {6000, 3000, 2000}, {6000, 12000, 2000}}, -1, -1, {}, 2, 18e6 * kRoot2},
      {{{8000, 3000, 0}, {8000, 12000, 0}, {6000, 12000, 2000}, {6000, 3000, 2000}}, -1, -1, {}, 2, 18e6 * kRoot2}}},

    // An oblique wing, its side eaves running (3, 4) / 5, through (4000, 6000)
    // and (9000, 6000): 4000 apart, ridge height 2000 along 0.8 x - 0.6 y =
    // 1600. The west face is z = 0.8 x - 0.6 y + 400, the east face
    // z = -0.8 x + 0.6 y + 3600; against the north face z = 6000 - y the
    // valleys are 0.8 x + 0.4 y = 5600 and y = 1500 + x / 2, meeting the wing
    // ridge at (5000, 4000). The notch in the north face has plan area 5e6.
    {"L: an oblique wing meets the main roof at 53 and 127 degrees",
     [](CVogDoc& d) { BuildL(d, {{{8500, 12000}, {1750, 3000}, {6750, 3000}, {13500, 12000}}}); },
     {kMainSouth,
      {{{12000, 6000, 0},
        {9000, 6000, 0},
        {5000, 4000, 2000},
        {4000, 6000, 0},
        {0, 6000, 0},
        {0, 3000, 3000},
        {12000, 3000, 3000}},
       -1,
       -1,
       {{-1, kLevel}, {3, kValley}, {2, kValley}, {-1, kLevel}, {-1, kVerge}, {0, kLevel}, {-1, kVerge}},
       5,
       31e6 * kRoot2},
      {{{8500, 12000, 0}, {4000, 6000, 0}, {5000, 4000, 2000}, {11000, 12000, 2000}},
       -1,
       -1,
       {{-1, kLevel}, {1, kValley}, {3, kLevel}, {-1, kVerge}},
       2,
       17.5e6 * kRoot2},
      {{{9000, 6000, 0}, {13500, 12000, 0}, {11000, 12000, 2000}, {5000, 4000, 2000}},
       -1,
       -1,
       {{-1, kLevel}, {-1, kVerge}, {2, kLevel}, {1, kValley}},
       2,
       17.5e6 * kRoot2}}},

    // The wing's eaves 1000 below the main eaves: its faces z = x - 5000 and
    // z = 7000 - x reach the main eaves height 0 at x 5000 and 7000. Each wing
    // face runs along the main eaves line from its own eaves to there, then
    // up the valley (y = 11000 - x, y = x - 1000) to the wing ridge at
    // (6000, 5000), height 1000. Plan area of a wing face: 2000 x 6000 plus
    // the triangle down to the valley, 0.5e6.
    {"L: a wing lower than the main roof goes along the main eaves",
     [](CVogDoc& d) { BuildL(d, {kSquareWing, -1000.0}); },
     {kMainSouth,
      {{{12000, 6000, 0},
        {7000, 6000, 0},
        {6000, 5000, 1000},
        {5000, 6000, 0},
        {0, 6000, 0},
        {0, 3000, 3000},
        {12000, 3000, 3000}},
       -1,
       -1,
       {},
       5,
       35e6 * kRoot2},
      {{{4000, 12000, -1000}, {4000, 6000, -1000}, {5000, 6000, 0}, {6000, 5000, 1000}, {6000, 12000, 1000}},
       -1,
       -1,
       {},
       3,
       12.5e6 * kRoot2},
      {{{8000, 6000, -1000}, {8000, 12000, -1000}, {6000, 12000, 1000}, {6000, 5000, 1000}, {7000, 6000, 0}},
       -1,
       -1,
       {},
       3,
       12.5e6 * kRoot2}}},
};

class WorkedRoofs : public ::testing::TestWithParam<WorkedRoof> {};

TEST_P(WorkedRoofs, SurfacesNeighboursSidesAndTriangles) {
  const WorkedRoof& c = GetParam();
  SCOPED_TRACE(c.pszName);
  CVogDoc doc;
  c.build(doc);
  doc.pGetRoofPlaneAr()->vRecutSurfaces();
  const std::vector<CRRoofSurface*> s = Surfaces(doc);
  ASSERT_EQ(s.size(), c.surfaces.size());

  CObArray all;
  for (CRRoofSurface* p : s) all.Add(p);
  CGTriMesh mesh;
  for (CRRoofSurface* p : s) {
    CGTriPolygon t;
    for (const CGPoint& q : p->rGetPolygon()) t.vAddPoint(q);
    mesh.vAddPolygon(t);
  }
  std::vector<CGTriEdge> edges;
  mesh.vBuildEdges(edges);

  for (size_t i = 0; i < s.size(); ++i) {
    SCOPED_TRACE("surface " + std::to_string(i));
    const WantSurface& w = c.surfaces[i];
    const CGPointArray& poly = s[i]->rGetPolygon();
    EXPECT_TRUE(SameOutline(poly, w.outline));
    EXPECT_EQ(nIndexOf(s, s[i]->m_pBase1Neighbour), w.nBase1Neighbour);
    EXPECT_EQ(nIndexOf(s, s[i]->m_pBase2Neighbour), w.nBase2Neighbour);

    // One surface line per side, from vertex i to vertex i + 1, with heights.
    ASSERT_EQ(s[i]->nGetLineCount(), poly.GetSize());
    for (int k = 0; k < poly.GetSize(); ++k) {
      EXPECT_TRUE(s[i]->pGetLine(k)->m_Pnt1.bEqual(poly[k])) << k;
      EXPECT_TRUE(s[i]->pGetLine(k)->m_Pnt2.bEqual(poly.vGetNext(k))) << k;
    }

    // Triangles of the outline: count and area in space.
    CGTriPolygon t;
    for (const CGPoint& q : poly) t.vAddPoint(q);
    t.vPrepare();
    EXPECT_EQ(static_cast<int>(t.triangles.size()), w.nTriangles);
    double dArea = 0.0;
    for (const CGTriangle& tr : t.triangles) dArea += dTriangleArea(tr.pnt0, tr.pnt1, tr.pnt2);
    EXPECT_NEAR(dArea, w.dArea, 1.0);

    if (w.sides.empty()) continue;
    ASSERT_EQ(static_cast<int>(w.sides.size()), poly.GetSize());
    // Shared sides: the common lines this surface finds, and its edge lines.
    CObArray common;
    s[i]->vGetCommonLines(all, common);
    CObArray edgeLines;
    s[i]->vGetEdgeLines(all, edgeLines);
    for (int k = 0; k < poly.GetSize(); ++k) {
      SCOPED_TRACE("side " + std::to_string(k));
      const CGPoint a = poly[k];
      const CGPoint b = poly.vGetNext(k);
      int nShared = -2;
      for (CObject* o : common) {
        const auto* l = static_cast<CRCommLine*>(o);
        if (l->m_pntStart.bSame2D(a) && l->m_pntEnd.bSame2D(b)) {
          EXPECT_EQ(nShared, -2) << "side listed twice";
          EXPECT_EQ(l->m_pSurface1, s[i]);
          nShared = nIndexOf(s, l->m_pSurface2);
        }
      }
      for (CObject* o : edgeLines) {
        const auto* l = static_cast<CRCommLine*>(o);
        if (l->m_pntStart.bSame2D(a) && l->m_pntEnd.bSame2D(b)) {
          EXPECT_EQ(nShared, -2) << "side both shared and an edge";
          EXPECT_EQ(l->m_pSurface2, s[i]);
          nShared = -1;
        }
      }
      EXPECT_EQ(nShared, w.sides[static_cast<size_t>(k)].nShared);
      if (w.sides[static_cast<size_t>(k)].nKind == kNoSide) continue;
      int nKind = -1;
      for (const CGTriEdge& e : edges)
        if (e.bSameAs(CGTriEdge(a, b))) nKind = e.nKind;
      EXPECT_EQ(nKind, w.sides[static_cast<size_t>(k)].nKind);
    }
    for (CObject* o : common) delete o;
    for (CObject* o : edgeLines) delete o;
  }

  // Cut again, the same outlines, and the lines kept in step side by side.
  doc.pGetRoofPlaneAr()->vRecutSurfaces();
  for (size_t i = 0; i < s.size(); ++i) {
    SCOPED_TRACE("surface " + std::to_string(i) + ", cut again");
    const CGPointArray& poly = s[i]->rGetPolygon();
    EXPECT_TRUE(SameOutline(poly, c.surfaces[i].outline));
    ASSERT_EQ(s[i]->nGetLineCount(), poly.GetSize());
    for (int k = 0; k < poly.GetSize(); ++k) {
      EXPECT_TRUE(s[i]->pGetLine(k)->m_Pnt1.bEqual(poly[k])) << k;
      EXPECT_TRUE(s[i]->pGetLine(k)->m_Pnt2.bEqual(poly.vGetNext(k))) << k;
    }
  }
}

// The exact triangles of the ear clipping: the first ear tried is the last
// vertex, the first and the second; after an ear the search goes on from the
// vertex after the one cut off. A clockwise outline is turned round first.
TEST(WorkedTriangles, EarsInTheirOrder) {
  using Tri = std::vector<CGPoint>;
  struct Case {
    const char* pszName;
    std::vector<CGPoint> outline;
    std::vector<Tri> triangles;
  };
  const Case cases[] = {
      {"hip side",
       {{0, 0}, {10000, 0}, {6000, 4000}, {4000, 4000}},
       {{{4000, 4000}, {0, 0}, {10000, 0}}, {{10000, 0}, {6000, 4000}, {4000, 4000}}}},
      {"hip side clockwise",
       {{4000, 4000}, {6000, 4000}, {10000, 0}, {0, 0}},
       {{{4000, 4000}, {0, 0}, {10000, 0}}, {{10000, 0}, {6000, 4000}, {4000, 4000}}}},
      // The first ear tried has the inner corner (100, 100) on its long side,
      // which blocks it; the ears then come in this order.
      {"L",
       {{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}},
       {{{0, 0}, {200, 0}, {200, 100}},
        {{100, 100}, {100, 200}, {0, 200}},
        {{0, 0}, {200, 100}, {100, 100}},
        {{100, 100}, {0, 200}, {0, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CGPointArray in;
    for (const CGPoint& p : c.outline) in.Add(p);
    CGPointArray out;
    EXPECT_TRUE(bTriangulate(in, out));
    ASSERT_EQ(out.GetSize(), 3 * static_cast<int>(c.triangles.size()));
    for (size_t t = 0; t < c.triangles.size(); ++t)
      for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(out[3 * static_cast<int>(t) + k].bSame2D(c.triangles[t][static_cast<size_t>(k)]))
            << "triangle " << t << ", corner " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(ByHand, WorkedRoofs, ::testing::ValuesIn(kRoofs),
                         [](const auto& info) { return "Roof" + std::to_string(info.index); });

}  // namespace worked_roofs_test
