// Openings in the 3-D scene: a roof window lies on the roof, a ceiling hatch
// and a floor opening at the level of the trusses they pass; each shows in
// the geometry dump and the picture, and display item 40 hides them all.
#include "opengl/opening_3d.h"

#include <gtest/gtest.h>

#include <string>

#include "document/vogdoc.h"
#include "gl_test_support.h"
#include "model/display_items.h"
#include "model/document_link.h"
#include "model/show_mode.h"
#include "opengl/offscreen.h"
#include "opengl/renderer.h"
#include "roof/roof_fixtures.h"
#include "support/osmesa_context.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "walls/opening.h"

namespace {

constexpr double kSeat = 2750.0;

class Opening3DTest : public ::testing::Test {
 protected:
  Opening3DTest() {
    // A 10 x 8 m hip roof at 45 degrees from its eaves at height 0.
    rooftest::BuildRoof(m_doc, rooftest::Roof::kHip);
    m_doc.pGetRoofPlaneAr()->vRecutSurfaces();
  }

  CRTruss* AddTruss(short nMain, double x, double dSeat) {
    auto* t = new CRTruss(&m_doc, CRTrussKind(nMain, 0));
    t->vSetEnd(0, CGPoint(x, 0.0));
    t->vSetEnd(1, CGPoint(x, 8000.0));
    t->m_dHeight[0] = t->m_dHeight[1] = dSeat;
    t->vAdd(&m_doc);
    return t;
  }

  CROpening* AddOpening(CROpening* p, int nSide, double x, double y, double w, double l) {
    p->m_PntInsert = CGPoint(x, y);
    p->m_nSide = nSide;
    p->m_dWidth = w;
    p->m_dLength = l;
    p->vBuildOutline();
    p->vAdd(&m_doc);
    return p;
  }

  CVogDoc m_doc;
};

TEST_F(Opening3DTest, EachKindLiesWhereItsTrussesAre) {
  AddTruss(0, 3000.0, kSeat);
  AddTruss(8, 6000.0, 400.0);  // a floor truss
  CGPointArray c;
  // A roof window on the front face: every corner on the roof, 45 degrees
  // from the eaves, just above it.
  CROpening* pWindow = AddOpening(new CROpening, 0, 2600.0, 1000.0, 800.0, 1200.0);
  ASSERT_TRUE(bGetOpeningCorners3D(m_doc, *pWindow, c));
  ASSERT_EQ(c.GetSize(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(c[i].z, c[i].y + 15.0, 2.0) << i;
  // Both chord sides: still a window in the roof.
  pWindow->m_nSide = 2;
  ASSERT_TRUE(bGetOpeningCorners3D(m_doc, *pWindow, c));
  EXPECT_NEAR(c[2].z, c[2].y + 15.0, 2.0);

  struct Case {
    const char* what;
    CROpening* pOpening;
    double dLevel;
  };
  const Case cases[] = {
      // Over the common truss: its seat (its members are not known here).
      {"ceiling hatch over a truss", AddOpening(new CROpening, 1, 2800.0, 3000.0, 700.0, 1000.0), kSeat},
      // Away from every truss it accepts: the ground.
      {"ceiling hatch beside the trusses", AddOpening(new CROpening, 1, 7000.0, 3000.0, 700.0, 1000.0), 0.0},
      // A floor opening passes floor trusses, not the roof truss beside it.
      {"floor opening over a floor truss", AddOpening(new CRFloorOpening, 1, 5500.0, 3000.0, 1000.0, 2000.0), 400.0},
      {"floor opening over a roof truss", AddOpening(new CRFloorOpening, 1, 2500.0, 5000.0, 1000.0, 2000.0), 0.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ASSERT_TRUE(bGetOpeningCorners3D(m_doc, *k.pOpening, c));
    ASSERT_EQ(c.GetSize(), 4);
    for (int i = 0; i < 4; ++i) {
      EXPECT_DOUBLE_EQ(c[i].z, k.dLevel);
      EXPECT_DOUBLE_EQ(c[i].x, k.pOpening->m_aOutline[i].x) << "the plan corners stay";
      EXPECT_DOUBLE_EQ(c[i].y, k.pOpening->m_aOutline[i].y);
    }
  }
  // An opening without its outline has no place.
  CROpening bare;
  EXPECT_FALSE(bGetOpeningCorners3D(m_doc, bare, c));
}

TEST_F(Opening3DTest, TheSceneShowsThemUnderDisplayItem40) {
  AddTruss(0, 3000.0, kSeat);
  AddOpening(new CROpening, 0, 2600.0, 1000.0, 800.0, 1200.0);
  AddOpening(new CROpening, 1, 2800.0, 3000.0, 700.0, 1000.0);
  AddOpening(new CRFloorOpening, 1, 5500.0, 3000.0, 1000.0, 2000.0);
  CRShowMode show;
  ASSERT_TRUE(show.bIsOn(SHOW_OPENINGS)) << "on by default";
  CRRenderer r(&m_doc, &show, m_doc.pGetLayers(), 0);
  r.vComputeExtents();
  CTempFolder dir;
  const std::string path = dir / "openings.txt";
  ASSERT_TRUE(bWriteGeometryDump(path.c_str(), r));
  const std::string dump = CTempFolder::Read(path);
  const auto lines = Lines(dump);
  EXPECT_EQ(CountPrefix(lines, "$Opening roof"), 1) << dump;
  EXPECT_EQ(CountPrefix(lines, "$Opening ceiling"), 1);
  EXPECT_EQ(CountPrefix(lines, "$Opening floor"), 1);
  // The pane and the hatch's leaf are faces; the floor opening is a hole.
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("$Opening", 0) != 0) continue;
    ASSERT_LT(i + 1, lines.size());
    EXPECT_EQ(lines[i + 1].rfind("Poly", 0) == 0, lines[i] != "$Opening floor") << lines[i];
  }
  // The hatch at the truss's seat, in model millimetres.
  EXPECT_NE(dump.find(", 2750.00"), std::string::npos) << dump;

  // The window's pane shows on the roof in the picture.
  CDib pic;
  ASSERT_TRUE(bRenderPicture(r, 240, 160, pic));
  int nGlass = 0;
  for (int y = 0; y < pic.nHeight; ++y)
    for (int x = 0; x < pic.nWidth; ++x) {
      int red = 0, green = 0, blue = 0;
      vGetDibPixel(pic, x, y, red, green, blue);
      if (red == 70 && green == 105 && blue == 140) ++nGlass;
    }
  EXPECT_GT(nGlass, 10);

  show.vSetValue(SHOW_OPENINGS, 0);
  CRRenderer hidden(&m_doc, &show, m_doc.pGetLayers(), 0);
  hidden.vComputeExtents();
  const std::string off = dir / "off.txt";
  ASSERT_TRUE(bWriteGeometryDump(off.c_str(), hidden));
  EXPECT_EQ(CountPrefix(Lines(CTempFolder::Read(off)), "$Opening"), 0);
}

}  // namespace
