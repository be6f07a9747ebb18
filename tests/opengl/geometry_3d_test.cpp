// 3-D geometry checked without looking at a picture: the triangles the
// drawing tessellator sends for a face with a hole (read back in feedback
// mode, with their texture coordinates), the texture coordinates along both
// axes of a face in every direction, and the heights of a wall's ends in the
// geometry dump.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "gl_test_support.h"
#include "model/display_items.h"
#include "model/document_link.h"
#include "model/show_mode.h"
#include "opengl/offscreen.h"
#include "opengl/renderer.h"
#include "opengl/solids.h"
#include "support/osmesa_context.h"
#include "support/temp_folder.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

constexpr double kPi = 3.14159265358979;

struct FedVertex {
  double x, y, s, t;
};

// The triangles of one filled face as OpenGL receives them: in an
// orthographic view of -h..h in x and y on a 400 x 400 viewport, read back
// as model x and y with the texture coordinates.
std::vector<std::vector<FedVertex>> FedTriangles(const CGPointArray& outline, const CRHoleList* pHoles, double dScale,
                                                 double dAngle, const CGPoint& offset, double h) {
  glViewport(0, 0, 400, 400);
  std::vector<GLfloat> buf(1 << 16);
  glFeedbackBuffer(static_cast<GLsizei>(buf.size()), GL_3D_COLOR_TEXTURE, buf.data());
  glRenderMode(GL_FEEDBACK);
  glDisable(GL_CULL_FACE);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-h, h, -h, h, -1e5, 1e5);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  vDrawFace(outline, pHoles, kDrawFilled, dScale, dAngle, offset);
  const GLint n = glRenderMode(GL_RENDER);
  std::vector<std::vector<FedVertex>> out;
  // x, y, z, colour (4), texture (4) per vertex.
  const int nPer = 3 + 4 + 4;
  for (GLint i = 0; i < n;) {
    if (static_cast<GLint>(buf[i]) != GL_POLYGON_TOKEN) {
      ADD_FAILURE() << "unexpected token at " << i;
      break;
    }
    const auto nVerts = static_cast<GLint>(buf[i + 1]);
    std::vector<FedVertex> tri;
    for (GLint k = 0; k < nVerts; ++k) {
      const GLfloat* v = &buf[i + 2 + k * nPer];
      tri.push_back({(v[0] / 200.0 - 1.0) * h, (v[1] / 200.0 - 1.0) * h, v[7], v[8]});
    }
    out.push_back(tri);
    i += 2 + nVerts * nPer;
  }
  return out;
}

// Strictly inside, by the crossings of a ray to the right.
bool bInside(const CGPoint& p, const CGPointArray& poly) {
  bool bIn = false;
  for (int i = 0, j = poly.GetSize() - 1; i < poly.GetSize(); j = i++) {
    const CGPoint& a = poly[i];
    const CGPoint& b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) bIn = !bIn;
  }
  return bIn;
}

double dArea(const std::vector<FedVertex>& t) {
  return 0.5 * std::fabs((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[1].y - t[0].y) * (t[2].x - t[0].x));
}

// A 40 x 40 square with a 20 x 20 hole in its middle: 8 corners and one hole
// give 8 + 2 - 2 = 8 triangles, 1600 - 400 = 1200 in area, none over the
// hole. A hole off centre and a triangle hole the same way.
TEST(Geometry3d, FaceWithAHoleInTriangles) {
  COffscreenGl gl;
  struct Case {
    const char* pszName;
    CGPointArray outline;
    CGPointArray hole;
    int nTriangles;
    double dArea;
  };
  const Case cases[] = {
      {"square hole in the middle", Pts({{-20, -20}, {20, -20}, {20, 20}, {-20, 20}}),
       Pts({{-10, -10}, {-10, 10}, {10, 10}, {10, -10}}), 8, 1200},
      {"square hole near a corner", Pts({{-20, -20}, {20, -20}, {20, 20}, {-20, 20}}),
       Pts({{5, 5}, {15, 5}, {15, 15}, {5, 15}}), 8, 1500},
      {"triangle hole", Pts({{-20, -20}, {20, -20}, {20, 20}, {-20, 20}}), Pts({{-10, -10}, {10, -10}, {0, 10}}), 7,
       1400},
      {"no hole", Pts({{-20, -20}, {20, -20}, {20, 20}, {-20, 20}}), CGPointArray(), 2, 1600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CRHoleList holes;
    if (c.hole.GetSize() > 0) holes.push_back(c.hole);
    const auto tris = FedTriangles(c.outline, holes.empty() ? nullptr : &holes, 1.0, 0.0, CGPoint(), 25);
    ASSERT_EQ(static_cast<int>(tris.size()), c.nTriangles);
    double dSum = 0;
    for (const auto& t : tris) {
      ASSERT_EQ(t.size(), 3u);
      dSum += dArea(t);
      if (c.hole.GetSize() == 0) continue;
      // No triangle's centroid lies inside the hole.
      const CGPoint g((t[0].x + t[1].x + t[2].x) / 3, (t[0].y + t[1].y + t[2].y) / 3);
      EXPECT_FALSE(bInside(g, c.hole)) << g.x << ", " << g.y;
    }
    EXPECT_NEAR(dSum, c.dArea, 0.5);
  }
}

// A flat face's texture runs from its first point: s along the texture
// direction, t with the height, both per scale (here 10 per repeat), after
// the offset. Worked for the corner (20, 0) of a square from (0, 0) with
// direction 90: turned by -90 it lies at x 0, so s = 0; the corner (0, 20)
// lies at x 20, s = 2.
TEST(Geometry3d, TextureCoordinatesOfAFlatFace) {
  COffscreenGl gl;
  const CGPointArray square = Pts({{0, 0}, {20, 0}, {20, 20}, {0, 20}});
  struct Case {
    double dAngle;
    CGPoint offset;
    std::map<std::pair<int, int>, double> s;  // per corner
  };
  const double r = std::sqrt(2.0);
  const Case cases[] = {
      {0, {}, {{{0, 0}, 0}, {{20, 0}, 2}, {{20, 20}, 2}, {{0, 20}, 0}}},
      {90, {}, {{{0, 0}, 0}, {{20, 0}, 0}, {{20, 20}, 2}, {{0, 20}, 2}}},
      {180, {}, {{{0, 0}, 0}, {{20, 0}, -2}, {{20, 20}, -2}, {{0, 20}, 0}}},
      {270, {}, {{{0, 0}, 0}, {{20, 0}, 0}, {{20, 20}, -2}, {{0, 20}, -2}}},
      {45, {}, {{{0, 0}, 0}, {{20, 0}, r}, {{20, 20}, 2 * r}, {{0, 20}, r}}},
      {0, {5, 0, 0}, {{{0, 0}, 0.5}, {{20, 0}, 2.5}, {{20, 20}, 2.5}, {{0, 20}, 0.5}}},
      {90, {0, 5, 0}, {{{0, 0}, 0.5}, {{20, 0}, 0.5}, {{20, 20}, 2.5}, {{0, 20}, 2.5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dAngle);
    const auto tris = FedTriangles(square, nullptr, 10.0, c.dAngle, c.offset, 25);
    ASSERT_EQ(tris.size(), 2u);
    for (const auto& t : tris)
      for (const FedVertex& v : t) {
        const std::pair<int, int> key(static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)));
        ASSERT_EQ(c.s.count(key), 1u) << v.x << ", " << v.y;
        EXPECT_NEAR(v.s, c.s.at(key), 1e-4) << v.x << ", " << v.y;
        EXPECT_NEAR(v.t, c.offset.z / 10.0, 1e-4) << "a flat face has no height";
      }
  }
}

// A face of a solid standing upright: the applier made from its outline
// runs s from the first to the last point and t across (u x the normal),
// both per scale, t shifted by the offset. Worked for the wall face
// (0,0,0) (1000,0,0) (1000,0,500) (0,0,500): u = +z, the normal is -y, so
// t runs along +x; the same face turned to other directions in plan keeps
// its coordinates.
TEST(Geometry3d, TextureCoordinatesAlongBothAxesOfAnUprightFace) {
  for (const double dDir : {0.0, 90.0, 180.0, 30.0, 250.0}) {
    SCOPED_TRACE(dDir);
    const double a = dDir * kPi / 180.0;
    const auto along = [&](double x, double z) { return CGPoint(x * std::cos(a), x * std::sin(a), z); };
    CGPointArray face;
    for (const CGPoint& p : {along(0, 0), along(1000, 0), along(1000, 500), along(0, 500)}) face.Add(p);
    const CRFaceApplier applier(face[0], face, 250.0, 0.25);
    struct Corner {
      double x, z, s, t;
    };
    const Corner corners[] = {
        {0, 0, 0, 0.25}, {1000, 0, 0, 4.25}, {1000, 500, 2, 4.25}, {0, 500, 2, 0.25}, {500, 250, 1, 2.25}};
    for (const Corner& c : corners) {
      double s = -1, t = -1;
      applier.vCompute(along(c.x, c.z), s, t);
      EXPECT_NEAR(s, c.s, 1e-9) << c.x << ", " << c.z;
      EXPECT_NEAR(t, c.t, 1e-9) << c.x << ", " << c.z;
    }
    // Drawn the other way round, s runs down from the top and t still along the face.
    CGPointArray back;
    for (int i = face.GetSize() - 1; i >= 0; --i) back.Add(face[i]);
    const CRFaceApplier reverse(back[0], back, 250.0, 0.0);
    double s = -1, t = -1;
    reverse.vCompute(along(1000, 0), s, t);
    EXPECT_NEAR(s, 2, 1e-9);
    EXPECT_NEAR(t, 4, 1e-9);
  }
}

// A free wall from (0, 0) to (4000, 0), 300 wide, from 100 up to 2500 at
// its start and from 300 up to 3500 at its end: every dumped corner at the
// start has one of the start's heights, every one at the end one of the
// end's, and both heights of each end appear; the plate on the top follows
// the top's slope.
TEST(Geometry3d, WallHeightsAtEachEndInTheDump) {
  COffscreenGl gl;
  struct Case {
    double dBottom0, dTop0, dBottom1, dTop1;
  };
  const Case cases[] = {{100, 2500, 300, 3500}, {300, 3500, 100, 2500}, {0, 2500, 0, 2500}};
  for (const Case& c : cases) {
    for (const bool bTopsOnly : {false, true}) {
      SCOPED_TRACE(std::to_string(c.dTop0) + " " + std::to_string(c.dTop1) + (bTopsOnly ? ", tops only" : ""));
      CVogDoc doc;
      auto* pType = new CRWallType("T300", 300.0, 45.0, 10.0, CRWallType::kOuter);
      doc.pGetWallTypeAr()->Add(pType);
      auto* w = new CRWall;
      w->vSetWallType(pType);
      w->vSetEnd(0, CGPoint(0, 0));
      w->vSetEnd(1, CGPoint(4000, 0));
      w->nRef = 1;
      w->nDir = 1;
      w->vSetHeight(0, 0, c.dBottom0);
      w->vSetHeight(0, 1, c.dTop0);
      w->vSetHeight(1, 0, c.dBottom1);
      w->vSetHeight(1, 1, c.dTop1);
      doc.pGetWallAr()->Add(w);
      w->vUpdate();
      CRShowMode show;
      show.vSetValue(SHOW_WALLS, 1);
      show.vSetValue(SHOW_WALL_OUTSIDE, 1);
      show.vSetValue(SHOW_3D_WALL_STYLE_C, bTopsOnly ? 1 : 0);
      CRRenderer renderer(&doc, &show, doc.pGetLayers(), 0);
      renderer.vComputeExtents();
      CTempFolder dir;
      const std::string path = dir / "wall.txt";
      ASSERT_TRUE(bWriteGeometryDump(path.c_str(), renderer));
      std::set<long> startHeights, endHeights;
      std::set<long> plateLift;  // height of the plate's corners above their end's top
      int nPoints = 0;
      int nSides = 0;
      for (const std::string& line : Lines(CTempFolder::Read(path))) {
        if (line.rfind("Poly ", 0) != 0) continue;
        std::vector<double> v;
        std::stringstream in(line.substr(5));
        std::string item;
        while (std::getline(in, item, ',')) v.push_back(std::stod(item));
        ASSERT_EQ((v.size() - 2) % 3, 0u) << line;
        // A side face (four corners on one face line) is the trapezoid
        // between the two ends' heights, its corners in order round it.
        bool bSide = v.size() == 2 + 12;
        for (size_t k = 2; bSide && k + 2 < v.size(); k += 3) bSide = std::fabs(v[k + 1] - v[3]) < 0.01;
        if (bSide && !bTopsOnly && (std::fabs(v[3]) < 0.01 || std::fabs(v[3] + 300) < 0.01)) {
          double dArea2 = 0;
          for (size_t k = 2; k + 2 < v.size(); k += 3) {
            const size_t n = k + 3 < v.size() ? k + 3 : 2;
            dArea2 += v[k] * v[n + 2] - v[n] * v[k + 2];
          }
          ++nSides;
          EXPECT_NEAR(std::fabs(dArea2) / 2, 4000 * ((c.dTop0 - c.dBottom0) + (c.dTop1 - c.dBottom1)) / 2, 1) << line;
        }
        for (size_t k = 2; k + 2 < v.size(); k += 3) {
          const double x = v[k], y = v[k + 1], z = v[k + 2];
          ++nPoints;
          const bool bStart = std::fabs(x) < 0.01;
          if (!bStart && std::fabs(x - 4000) >= 0.01) {
            ADD_FAILURE() << "a corner between the ends: " << line;
            continue;
          }
          if (std::fabs(y) < 0.01 || std::fabs(y + 300) < 0.01) {
            (bStart ? startHeights : endHeights).insert(std::lround(z));
          } else if (std::fabs(y + 10) < 0.01 || std::fabs(y + 55) < 0.01) {
            // The top of the layer (10 from the face, 45 thick) of a support wall.
            plateLift.insert(std::lround(z - (bStart ? c.dTop0 : c.dTop1)));
          } else {
            ADD_FAILURE() << "a corner off the wall's faces: " << line;
          }
        }
      }
      EXPECT_GT(nPoints, 0);
      if (bTopsOnly) {
        // Only the support wall's top layer, lifted alike at both ends.
        EXPECT_EQ(plateLift.size(), 1u) << "the top follows the heights of both ends";
        EXPECT_TRUE(startHeights.empty());
        EXPECT_TRUE(endHeights.empty());
        continue;
      }
      EXPECT_TRUE(plateLift.empty());
      EXPECT_EQ(nSides, 2) << "the two side faces";
      EXPECT_EQ(startHeights, (std::set<long>{std::lround(c.dBottom0), std::lround(c.dTop0)}));
      EXPECT_EQ(endHeights, (std::set<long>{std::lround(c.dBottom1), std::lround(c.dTop1)}));
    }
  }
}

}  // namespace
