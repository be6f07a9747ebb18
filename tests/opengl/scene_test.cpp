// The scene renderer on a small roof, rendered off screen.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "document/vogdoc.h"
#include "gl_test_support.h"
#include "model/document_link.h"
#include "model/layers.h"
#include "model/show_mode.h"
#include "opengl/offscreen.h"
#include "opengl/renderer.h"
#include "opengl/roof_3d.h"
#include "roof/building_fixture.h"
#include "roof/roof_fixtures.h"
#include "support/osmesa_context.h"
#include "support/temp_folder.h"

namespace {

// Count() looks for exactly this colour, so a pixel that shading or blending has altered is not
// counted as roof.
constexpr COLORREF kRoofRed = RGB(200, 20, 20);

// A document with a hip roof whose surfaces all carry kRoofRed, and the display items to show it.
// Renderers receive pointers to both members, so a test must keep its renderer within the
// fixture's life.
class SceneFixture : public ::testing::Test {
 protected:
  SceneFixture() {
    rooftest::BuildRoof(m_doc, rooftest::Roof::kHip);
    // Recut before the loop below, which colours the surfaces it finds at that moment.
    m_doc.pGetRoofPlaneAr()->vRecutSurfaces();
    m_doc.pGetCommon()->vSetString(7, "Roof.bmp");  // the project names a roof texture
    // Items 7 and 51 govern the roof surfaces and 25 the walls; tests below switch them off again.
    for (int n : {7, 23, 25, 26, 51}) m_show.vSetValue(n, 1);
    for (CObject* o : *m_doc.pGetRoofPlaneAr()) {
      auto* p = static_cast<CRRoofPlane*>(o);
      for (int i = 0; i < p->nGetSurfaceCount(); ++i) {
        p->pGetSurface(i)->m_bOwnColour = true;
        p->pGetSurface(i)->m_crColour = kRoofRed;
      }
    }
  }

  struct Census {
    int nNonWhite = 0;
    int nRoof = 0;
  };
  static Census Count(const CDib& pic) {
    Census c;
    for (int y = 0; y < pic.nHeight; ++y)
      for (int x = 0; x < pic.nWidth; ++x) {
        int r = 0, g = 0, b = 0;
        vGetDibPixel(pic, x, y, r, g, b);
        // One channel below 250 is enough, so (252, 252, 252) still passes as background. Roof red
        // (200, 20, 20) counts in both totals.
        if (r < 250 || g < 250 || b < 250) ++c.nNonWhite;
        if (r == GetRValue(kRoofRed) && g == GetGValue(kRoofRed) && b == GetBValue(kRoofRed)) ++c.nRoof;
      }
    return c;
  }

  CVogDoc m_doc;
  CRShowMode m_show;
};

TEST_F(SceneFixture, ExtentsFitTheRoofIntoTheScene) {
  CRRenderer r(&m_doc, &m_show, m_doc.pGetLayers(), 0);
  r.vComputeExtents();
  ASSERT_TRUE(r.bHasModel());
  // The size equals the span along x, the longest of the three: 10000 against 8000 along y and
  // 4000 in height. The centre is the middle of each span, hence 5000 and 2000 below.
  EXPECT_NEAR(r.dGetModelSize(), 10000.0, 0.01);
  EXPECT_NEAR(r.pGetModelCentre()[0], 5000.0, 0.01);
  EXPECT_NEAR(r.pGetModelCentre()[2], 2000.0, 0.01);  // ridge at 4 m
}

TEST_F(SceneFixture, EmptyProjectHasNoModelAndDefaultSpans) {
  CVogDoc empty;
  CRRenderer r(&empty, &m_show, empty.pGetLayers(), 0);
  r.vComputeExtents();
  EXPECT_FALSE(r.bHasModel());
  // Without a model the size is still a usable positive span, and the centre lies at the origin.
  EXPECT_DOUBLE_EQ(r.dGetModelSize(), 20000.0);
  EXPECT_DOUBLE_EQ(r.pGetModelCentre()[1], 0.0);
}

TEST_F(SceneFixture, OffScreenPictureShowsTheRoofInItsColour) {
  CRRenderer r(&m_doc, &m_show, m_doc.pGetLayers(), 0);
  r.vComputeExtents();
  CDib pic;
  ASSERT_TRUE(bRenderPicture(r, 240, 160, pic));
  ASSERT_EQ(pic.nWidth, 240);
  ASSERT_EQ(pic.nHeight, 160);
  const Census c = Count(pic);
  // At least a tenth of the 38400 pixels, 3840, must be drawn on, and a fiftieth, 768, must have
  // the exact roof colour.
  EXPECT_GT(c.nNonWhite, 240 * 160 / 10) << "blank picture";
  EXPECT_GT(c.nRoof, 240 * 160 / 50) << "the roof's colour is missing";
  // The background stays white at the corners.
  int red = 0, green = 0, blue = 0;
  vGetDibPixel(pic, 0, 0, red, green, blue);
  EXPECT_EQ(red + green + blue, 3 * 255);
}

// A view paints its scene many times: the first paint compiles the list, the
// later ones replay it and must show the same picture.
TEST_F(SceneFixture, ReplayedListShowsTheSamePicture) {
  // Context, renderer and the read-back in frame() must agree on 160 x 120; change them together.
  COffscreenGl gl(160, 120);
  CRRenderer r(&m_doc, &m_show, m_doc.pGetLayers(), 0);
  r.vComputeExtents();
  r.bResize(160, 120);
  auto frame = [&] {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The matrix is saved around the camera so that the second frame starts from the same one as
    // the first; a leftover camera transform would make the pictures differ.
    glPushMatrix();
    r.vSetCamera();
    r.vDrawScene(kSceneNormal, false);
    glPopMatrix();
    // Four bytes a pixel make rows of 640 bytes, which suit GL's default pack alignment of 4
    // without padding, so the buffer holds the picture exactly.
    std::vector<unsigned char> px(160 * 120 * 4);
    glReadPixels(0, 0, 160, 120, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
  };
  const auto first = frame();
  // Checked between the frames: without a list by now, the second frame would not be a replay and
  // the comparison would prove nothing about one.
  ASSERT_TRUE(r.bHasList(kSceneNormal));
  const auto second = frame();
  int nRoof = 0;
  for (size_t i = 0; i < first.size(); i += 4)
    if (first[i] == GetRValue(kRoofRed) && first[i + 1] == GetGValue(kRoofRed)) ++nRoof;
  // Two blank frames would also be equal, so the roof must be seen in the first.
  EXPECT_GT(nRoof, 100);
  EXPECT_EQ(first, second);
}

TEST_F(SceneFixture, SurfacesSwitchedOffLeaveABlankPicture) {
  // Both items have to go off. Items 23, 25 and 26 stay on from the fixture and draw nothing for
  // this roof.
  m_show.vSetValue(7, 0);
  m_show.vSetValue(51, 0);
  CRRenderer r(&m_doc, &m_show, m_doc.pGetLayers(), 0);
  r.vComputeExtents();
  CDib pic;
  ASSERT_TRUE(bRenderPicture(r, 120, 80, pic));
  EXPECT_EQ(Count(pic).nNonWhite, 0);
}

// Surfaces cut apart from the others are virtual ones: display item 41 shows
// them, whatever items 7 and 51 say.
TEST_F(SceneFixture, VirtualSurfacesFollowTheirOwnDisplayItem) {
  // Marks every surface, so none is left to draw as an ordinary one and the count with item 41 off
  // can be exactly zero.
  for (CObject* o : *m_doc.pGetRoofPlaneAr()) {
    auto* p = static_cast<CRRoofPlane*>(o);
    for (int i = 0; i < p->nGetSurfaceCount(); ++i) p->pGetSurface(i)->vSetCutSeparately(true);
  }
  for (const int nItem41 : {0, 1}) {
    SCOPED_TRACE(nItem41);
    m_show.vSetValue(41, nItem41);
    // A new renderer for each pass, so nothing it built with item 41 off carries over to the pass
    // with it on.
    CRRenderer r(&m_doc, &m_show, m_doc.pGetLayers(), 0);
    r.vComputeExtents();
    CDib pic;
    ASSERT_TRUE(bRenderPicture(r, 120, 80, pic));
    if (nItem41 == 0)
      EXPECT_EQ(Count(pic).nNonWhite, 0) << "items 7 and 51 are on, yet a virtual surface waits for item 41";
    else
      EXPECT_GT(Count(pic).nRoof, 120 * 80 / 50);
  }
}

TEST_F(SceneFixture, GeometryDumpWritesOnePlaneBlockPerSurface) {
  CTempFolder dir;
  const std::string path = dir / "scene.txt";
  CRRenderer r(&m_doc, &m_show, m_doc.pGetLayers(), 0);
  r.vComputeExtents();
  ASSERT_TRUE(bWriteGeometryDump(path.c_str(), r));
  const auto lines = Lines(CTempFolder::Read(path));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "Version 103");
  EXPECT_EQ(CountPrefix(lines, "$Plane"), 4);
  EXPECT_EQ(CountPrefix(lines, "Poly 0,0,"), 4);
  // A plane block: its header, one line per piece, an empty line; points in
  // model millimetres whatever the camera.
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == "$Plane") {
      // Both following lines are read below, so a block cut short at the end of the dump must stop
      // the test here.
      ASSERT_LT(i + 2, lines.size());
      EXPECT_EQ(lines[i + 1].rfind("Poly 0,0,", 0), 0u);
      // The empty line directly after the first Poly shows that the surface came out as a single
      // piece.
      EXPECT_EQ(lines[i + 2], "");
    }
  // Raised by the project's roof offset (common real 29, 1 mm by default).
  EXPECT_NE(CTempFolder::Read(path).find(",10000.00, 0.00, 1.00,"), std::string::npos) << CTempFolder::Read(path);
}

TEST_F(SceneFixture, WallsJoinTheExtentsTheDumpAndThePicture) {
  auto* pType = new CRWallType("T300", 300.0, 45.0, 10.0, CRWallType::kOuter);
  m_doc.pGetWallTypeAr()->Add(pType);
  // The wall runs 3000 in front of the eaves at y = 0, so it has to pull the lower y extent
  // outwards.
  rooftest::AddWall(m_doc, pType, {0, -3000}, {10000, -3000})->vUpdate();
  // Item 30 shows only the tops of support walls: one polygon.
  m_show.vSetValue(30, 1);
  CRRenderer top(&m_doc, &m_show, m_doc.pGetLayers(), 0);
  top.vComputeExtents();
  CTempFolder tops;
  ASSERT_TRUE(bWriteGeometryDump((tops / "tops.txt").c_str(), top));
  // Four roof surfaces plus the wall's top.
  EXPECT_EQ(CountPrefix(Lines(CTempFolder::Read(tops / "tops.txt")), "Poly"), 4 + 1);
  m_show.vSetValue(30, 0);
  CRRenderer r(&m_doc, &m_show, m_doc.pGetLayers(), 0);
  r.vComputeExtents();
  // Accepts -3600 to -3000: the wall's own line is enough to pass, the roof alone, ending near y =
  // 0, is not.
  EXPECT_NEAR(r.rGetExtent().m_adMin[1], -3300.0, 300.0);
  // The ridge stays the highest point; the wall must not rise above it.
  EXPECT_NEAR(r.rGetExtent().m_adMax[2], 4000.0, 0.01);
  CTempFolder dir;
  const std::string path = dir / "walls.txt";
  ASSERT_TRUE(bWriteGeometryDump(path.c_str(), r));
  const auto lines = Lines(CTempFolder::Read(path));
  EXPECT_EQ(CountPrefix(lines, "$Wall T300"), 1);
  // Two sides, bottom, top and two free ends.
  EXPECT_EQ(CountPrefix(lines, "Poly"), 4 + 6) << CTempFolder::Read(path);
  CDib pic;
  ASSERT_TRUE(bRenderPicture(r, 240, 160, pic));
  EXPECT_GT(Count(pic).nRoof, 240 * 160 / 50);

  // The same renderer is dumped again without new extents: it reads m_show through its pointer, so
  // the switch takes effect at once.
  m_show.vSetValue(25, 0);  // walls off
  const std::string off = dir / "off.txt";
  ASSERT_TRUE(bWriteGeometryDump(off.c_str(), r));
  EXPECT_EQ(CountPrefix(Lines(CTempFolder::Read(off)), "$Wall"), 0);
}

TEST(RoofOutline, SpikesAndSeamsSplitTheOutline) {
  // Runs out along three points and back: two pieces.
  const CGPointArray seam =
      Pts({{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 20}, {10, 20}, {20, 20}, {20, 10}, {10, 10}, {0, 10}});
  std::vector<CGPointArray> pieces, planes;
  // One outline serves as both inputs here; the two results must pair up piece by piece.
  vSplitAtSeams(seam, seam, pieces, planes);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces.size(), planes.size());
  // A spike running into the surface from its bottom edge goes.
  CGPointArray model = Pts({{0, 0}, {5, 0}, {5, 5}, {5, 0}, {10, 0}, {10, 10}, {0, 10}});
  CGPointArray plane = model;
  // Both arrays are changed in place and must lose the same points, since index i means the same
  // corner in each. The spike's tip is (5, 5), which the loop below looks for.
  vRemoveSpikes(model, plane);
  EXPECT_EQ(model.GetSize(), plane.GetSize());
  for (int i = 0; i < model.GetSize(); ++i)
    EXPECT_FALSE(model[i].y == 5.0 && model[i].x == 5.0) << i << ": " << model[i].x << "," << model[i].y;
}

// The first three results fit fourth + third * tan(angle) + second / cos(angle): 100 + 1000 * 1 =
// 1100, then 200 / 1 = 200, then 100 / 0.5 = 200.
TEST(PitchHeight, TableOfCases) {
  EXPECT_NEAR(dPitchHeight(45.0, 0.0, 1000.0, 100.0), 1100.0, 1e-9);
  EXPECT_NEAR(dPitchHeight(0.0, 200.0, 1000.0, 0.0), 200.0, 1e-9);
  EXPECT_NEAR(dPitchHeight(60.0, 100.0, 0.0, 0.0), 200.0, 1e-9);
  // Upright, tan and 1 / cos have no finite value, so the formula cannot serve: the third argument
  // drops out and 150 + 10 = 160 remains.
  EXPECT_NEAR(dPitchHeight(90.0, 150.0, 1000.0, 10.0), 160.0, 1e-9);
}

}  // namespace
