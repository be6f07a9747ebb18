// 3-D drawing objects: footprints, section records for the truss design
// files, crossings, storage across file versions and the body in a picture.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "annotation/annotation_support.h"
#include "document/vogdoc.h"
#include "geometry/point.h"
#include "model/display_items.h"
#include "model/show_mode.h"
#include "opengl/drawing_object_3d.h"
#include "opengl/offscreen.h"
#include "opengl/renderer.h"
#include "opengl/scene_services.h"
#include "roof/building_fixture.h"
#include "roof/roof_fixtures.h"
#include "support/archive_io.h"
#include "truss/truss.h"

namespace {

CR3DDrawingObject Box(const CGPoint& a, const CGPoint& b, double w = 100.0, double h = 200.0) {
  CR3DDrawingObject o;
  o.m_sLabel = "A1";
  o.m_dWidth = w;
  o.m_dHeight = h;
  o.vSetPoints(a, b);
  return o;
}

CR3DDrawingObject Cylinder(const CGPoint& a, const CGPoint& b, double r = 50.0) {
  CR3DDrawingObject o;
  o.m_sLabel = "A1";
  o.m_nShape = k3DShapeCylinder;
  o.m_dRadius = r;
  o.vSetPoints(a, b);
  return o;
}

void Span(const CGPointArray& pts, double& dx, double& dy) {
  double x0 = 1e18, x1 = -1e18, y0 = 1e18, y1 = -1e18;
  for (int i = 0; i < pts.GetSize(); ++i) {
    x0 = std::min(x0, pts[i].x);
    x1 = std::max(x1, pts[i].x);
    y0 = std::min(y0, pts[i].y);
    y1 = std::max(y1, pts[i].y);
  }
  dx = x1 - x0;
  dy = y1 - y0;
}

TEST(DrawingObject3D, FootprintsFollowShapeAndAxis) {
  double dx = 0, dy = 0;
  // A vertical box is not turned: width along x, height along y.
  const CR3DDrawingObject column = Box({500, 0, 0}, {500, 0, 3000}, 100, 200);
  ASSERT_TRUE(column.bIsVertical());
  ASSERT_EQ(column.m_aVertices.GetSize(), 4);
  Span(column.m_aVertices, dx, dy);
  EXPECT_NEAR(dx, 100.0, 1e-9);
  EXPECT_NEAR(dy, 200.0, 1e-9);
  EXPECT_EQ(Cylinder({0, 0, 0}, {0.3, 0.2, 2000}).m_aVertices.GetSize(), 20);
  // A beam along x with the axis in the middle column: the footprint is the
  // width across the axis, to both sides.
  const CR3DDrawingObject beam = Box({0, 0, 3000}, {2000, 0, 3000});
  Span(beam.m_aVertices, dx, dy);
  EXPECT_NEAR(dx, 2000.0, 1e-9);
  EXPECT_NEAR(dy, 100.0, 1e-9);
  EXPECT_NEAR(beam.m_aVertices[0].y, 50.0, 1e-9);
  EXPECT_NEAR(beam.m_aVertices[0].z, 3000.0, 1e-9);
  // Axis in column 0: the body lies to the right of the axis.
  CR3DDrawingObject side = beam;
  side.vSetAxisPos(0);
  side.vRebuildOutline();
  EXPECT_NEAR(side.m_aVertices[0].y, 0.0, 1e-9);
  EXPECT_NEAR(side.m_aVertices[3].y, -100.0, 1e-9);
  EXPECT_EQ(side.nGetAxisPos(), 0);
  side.vSetAxisPos(7);
  EXPECT_EQ(side.m_nAxisCol, 1);
  EXPECT_EQ(side.m_nAxisRow, 2);
}

TEST(DrawingObject3D, SizesAreAtLeastOne) {
  CR3DDrawingObject o = Box({0, 0, 0}, {1000, 0, 0});
  o.vSetRadius(0.5);
  o.vSetWidth(0.5);
  o.vSetHeight(-3);
  EXPECT_EQ(o.m_dRadius, 1.0);
  EXPECT_EQ(o.m_dWidth, 1.0);
  EXPECT_EQ(o.m_dHeight, 1.0);
  o.vSetWidth(250);
  EXPECT_EQ(o.m_dWidth, 250.0);
}

TEST(DrawingObject3D, EditsMoveTheAxisAndRebuildTheFootprint) {
  CR3DDrawingObject o = Box({0, 0, 3000}, {2000, 0, 3000});
  o.vMovePnt(1, 0, 1000);
  EXPECT_NEAR(o.m_pntEnd.y, 1000.0, 1e-9);
  EXPECT_NEAR(o.m_pntEnd.z, 3000.0, 1e-9) << "heights are kept";
  o.vMovePnt(5, 100, 100);  // no such point
  EXPECT_NEAR(o.m_pntStart.x, 0.0, 1e-9);
  o.vRotate({0, 0, 0}, 90.0);
  EXPECT_NEAR(o.m_pntEnd.x, -1000.0, 1e-6);
  EXPECT_NEAR(o.m_pntEnd.y, 2000.0, 1e-6);
  // The footprint follows: its first vertex lies beside the start.
  EXPECT_NEAR(o.m_aVertices[0].dDist2D(o.m_pntStart), 50.0, 1e-6);
  o.vMoveHeight(-500, nullptr, FALSE);
  EXPECT_NEAR(o.m_pntStart.z, 2500.0, 1e-9);
  EXPECT_NEAR(o.m_pntEnd.z, 2500.0, 1e-9);
  CGPoint p;
  o.vGetPnt(7, p);
  EXPECT_TRUE(p.bSame2D(o.m_pntEnd));
}

// The vertical plane through a truss running along y at x = 1000, heights 0.
const CGLine kTrussAcross({1000, -1000, 0}, {1000, 1000, 0});

TEST(DrawingObject3D, SectionRecordsForTheDesignFile) {
  struct Case {
    const char* what;
    CR3DDrawingObject obj;
    CGLine truss;
    std::string expected;  // a whole record, or a prefix ending in ','
  };
  const Case cases[] = {
      {"box at right angles: rectangle", Box({0, 0, 3000}, {2000, 0, 3000}), kTrussAcross,
       "0,1000.00,2900.00,100.00,200.00,-1,-1,-1,A1"},
      {"cylinder at right angles: circle", Cylinder({0, 0, 3000}, {2000, 0, 3000}), kTrussAcross,
       "12,1000.00,2950.00,50.00,-1,-1,-1,A1"},
      {"sloping box crossing obliquely: polygon", Box({0, 0, 2000}, {2000, 1000, 3000}), kTrussAcross, "10,4,"},
      {"cylinder crossing obliquely: ellipse", Cylinder({0, -1000, 3000}, {2000, 1000, 3000}), kTrussAcross, "15,"},
      {"parallel to the truss: nothing", Box({1000, -500, 3000}, {1000, 500, 2000}), kTrussAcross, ""},
      {"not reaching the truss: nothing", Box({0, 0, 3000}, {900, 0, 3000}), kTrussAcross, ""},
      {"column cut twice by the truss line: rectangle", Box({1000, 0, 0}, {1000, 0.2, 3000}, 100, 200), kTrussAcross,
       "0,1000.00,1500.00,200.00,3000.00,-1,-1,-1,A1"},
      {"column beside the truss: nothing", Box({2000, 0, 0}, {2000, 0, 3000}), kTrussAcross, ""},
  };
  for (const Case& c : cases) {
    const std::string s = c.obj.sGetTrussSection(c.truss).c_str();
    if (!c.expected.empty() && c.expected.back() == ',') {
      EXPECT_EQ(s.rfind(c.expected, 0), 0u) << c.what << ": " << s;
      EXPECT_EQ(s.substr(s.size() - 3), ",A1") << c.what << ": " << s;
    } else {
      EXPECT_EQ(s, c.expected) << c.what;
    }
  }
  // The ellipse: axes of the radius across and the radius stretched by the
  // 45-degree crossing along the truss.
  const std::string e = Cylinder({0, -1000, 3000}, {2000, 1000, 3000}).sGetTrussSection(kTrussAcross).c_str();
  EXPECT_NE(e.find(",70.71,50.00,-1,-1,-1,A1"), std::string::npos) << e;
}

TEST(DrawingObject3D, SideTrianglesStayInsideTheBody) {
  const CR3DDrawingObject beam = Box({0, 0, 3000}, {2000, 0, 3000});
  CRTriangleList tris;
  beam.vGetSideTriangles(tris);
  ASSERT_EQ(tris.size(), 8u);  // two per side of the box, no end faces
  for (const CGPointArray& t : tris) {
    ASSERT_EQ(t.GetSize(), 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_LE(std::fabs(t[i].y), 49.5 + 1e-9);
      EXPECT_LE(t[i].z, 3000.0 - 0.5 + 1e-9);  // the axis runs along the top
      EXPECT_GE(t[i].z, 2800.0 + 0.5 - 1e-9);
    }
  }
  // A vertical body's triangles lie as its footprint: height along y.
  const CR3DDrawingObject column = Box({0, 0, 0}, {0, 0, 3000}, 100, 200);
  column.vGetSideTriangles(tris);
  double yMax = 0;
  for (const CGPointArray& t : tris)
    for (int i = 0; i < 3; ++i) yMax = std::max(yMax, std::fabs(t[i].y));
  EXPECT_NEAR(yMax, 99.5, 1e-6);
}

// Standing in for the truss code: every truss is designed, its outer line is
// the truss line, and it meets any body.
class CFakeTrusses : public CR3DObjectTrussServices {
 public:
  bool bHasDesignStatus(const CRTruss&) override { return true; }
  CGLine lnOuterLine(const CRTruss& t) override { return t.lnGetLine(); }
  bool bIntersectsFaces(const CRTruss&, const CRTriangleList& tris) override { return !tris.empty(); }
};
struct FakeTrussHooks {
  CFakeTrusses trusses;
  TRServiceScope<CR3DObjectTrussServices> scope{&trusses};
};

TEST(DrawingObject3D, CrossingsMarkTheTrussesTheBodyPasses) {
  CRTrussAr trusses;
  CRTruss near, far;
  near.vSetEnd(0, {1000, -1000, 0});
  near.vSetEnd(1, {1000, 1000, 0});
  far.vSetEnd(0, {5000, -1000, 0});
  far.vSetEnd(1, {5000, 1000, 0});
  trusses.Add(&near);
  trusses.Add(&far);
  CR3DDrawingObject beam = Box({0, 0, 3000}, {2000, 0, 3000});
  {
    FakeTrussHooks fake;
    beam.vUpdateCrossings(&trusses);
    ASSERT_EQ(beam.m_arCrossings.GetSize(), 1);
    EXPECT_NEAR(beam.m_arCrossings[0].x, 1000.0, 1e-6);
    EXPECT_NEAR(beam.m_arCrossings[0].y, 0.0, 1e-6);
  }
  // Without the truss code nothing is found, and old marks go.
  beam.vUpdateCrossings(&trusses);
  EXPECT_EQ(beam.m_arCrossings.GetSize(), 0);
  trusses.RemoveAll();
}

TEST(DrawingObject3D, StorageKeepsTheValuesAcrossVersions) {
  CR3DDrawingObject o = Box({10, 20, 30}, {1000, 20, 30}, 120, 80);
  o.m_sLabel = "Duct";
  o.m_sFontName = "Courier";
  o.m_dLabelHeight = 4.5;
  o.m_crBody = RGB(10, 200, 30);
  o.m_nTransparency = 40;
  o.m_arCrossings.Add(CGPoint(500, 20, 0));
  const auto bytes = StoreAt(466, [&](CArchive& ar) { o.Serialize(ar); });
  CR3DDrawingObject back;
  LoadAt(466, bytes, [&](CArchive& ar) { back.Serialize(ar); });
  EXPECT_EQ(std::string(back.m_sLabel.c_str()), "Duct");
  EXPECT_EQ(std::string(back.m_sFontName.c_str()), "Courier");
  EXPECT_EQ(back.m_dLabelHeight, 4.5);
  EXPECT_EQ(back.m_dWidth, 120.0);
  EXPECT_EQ(back.m_crBody, RGB(10, 200, 30));
  EXPECT_EQ(back.m_nTransparency, 40);
  EXPECT_TRUE(back.m_pntEnd.bEqual(o.m_pntEnd));
  ASSERT_EQ(back.m_arCrossings.GetSize(), 1);
  EXPECT_EQ(back.m_aVertices.GetSize(), 4);

  // Before 457 neither font nor crossings are stored: the defaults stay.
  const auto old = StoreAt(456, [&](CArchive& ar) { o.Serialize(ar); });
  CR3DDrawingObject back456;
  LoadAt(456, old, [&](CArchive& ar) { back456.Serialize(ar); });
  EXPECT_EQ(std::string(back456.m_sFontName.c_str()), "Arial");
  EXPECT_EQ(back456.m_dLabelHeight, 3.0);
  EXPECT_EQ(back456.m_arCrossings.GetSize(), 0);
}

TEST(DrawingObject3D, OldFilesResetTheColoursOfColumns) {
  CR3DDrawingObject column = Box({0, 0, 0}, {0, 0, 3000});
  column.m_crBody = RGB(255, 0, 0);
  column.m_fillColor = RGB(255, 0, 0);
  for (const auto& [nVersion, crExpected] :
       {std::pair<short, COLORREF>{458, 0x808080}, std::pair<short, COLORREF>{459, RGB(255, 0, 0)}}) {
    const auto bytes = StoreAt(nVersion, [&](CArchive& ar) { column.Serialize(ar); });
    CR3DDrawingObject back;
    LoadAt(nVersion, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.m_crBody, crExpected) << nVersion;
    EXPECT_EQ(back.m_fillColor, crExpected) << nVersion;
  }
  // A beam keeps its colour in the old version too.
  CR3DDrawingObject beam = Box({0, 0, 0}, {1000, 0, 0});
  beam.m_crBody = RGB(255, 0, 0);
  const auto bytes = StoreAt(458, [&](CArchive& ar) { beam.Serialize(ar); });
  CR3DDrawingObject back;
  LoadAt(458, bytes, [&](CArchive& ar) { back.Serialize(ar); });
  EXPECT_EQ(back.m_crBody, RGB(255, 0, 0));
}

// The renderer draws the bodies (item 62) in their colour, see-through.
TEST(DrawingObject3D, TheBodyShowsInThePicture) {
  CVogDoc doc;
  // The scene's size comes from walls, roofs and trusses: a roof that is not
  // shown gives it one.
  rooftest::BuildRoof(doc, rooftest::Roof::kHip);
  doc.pGetRoofPlaneAr()->vRecutSurfaces();
  auto* pObj = new CR3DDrawingObject(&doc, {1000, -2000, 3000}, {9000, -2000, 3000});
  pObj->vSetWidth(2000);
  pObj->vSetHeight(2000);
  pObj->m_crBody = RGB(0, 0, 255);
  pObj->m_nTransparency = 0;
  pObj->vRebuildOutline();
  doc.vAddToDrawList(pObj, 1);
  ASSERT_EQ(doc.pGet3DDrawingObjectAr()->GetSize(), 1);
  CRShowMode show;
  show.vSetValue(SHOW_3D_DRAWING_OBJECTS, 1);
  auto countBlue = [&] {
    CRRenderer r(&doc, &show, doc.pGetLayers(), 0);
    r.vComputeExtents();
    CDib pic;
    EXPECT_TRUE(bRenderPicture(r, 160, 120, pic));
    int n = 0;
    for (int y = 0; y < pic.nHeight; ++y)
      for (int x = 0; x < pic.nWidth; ++x) {
        int red = 0, green = 0, blue = 0;
        vGetDibPixel(pic, x, y, red, green, blue);
        if (blue > 200 && red < 60 && green < 60) ++n;
      }
    return n;
  };
  EXPECT_GT(countBlue(), 160 * 120 / 20);
  show.vSetValue(SHOW_3D_DRAWING_OBJECTS, 0);
  EXPECT_EQ(countBlue(), 0);
}

// The plan: footprint, the label (with its pick segment) and, with display
// item 63 only, a circle and a cross at every crossing.
TEST(DrawingObject3D, PlanShowsFootprintLabelAndCrossings) {
  annotest::CProject project;
  CR3DDrawingObject beam = Box({0, 0, 3000}, {4000, 0, 3000});
  beam.vSetDoc(&project.m_doc);
  beam.m_sLabel = "Duct";
  beam.m_arCrossings.Add(CGPoint(1000, 0, 0));
  beam.m_arCrossings.Add(CGPoint(3000, 0, 0));
  size_t nLines[2] = {0, 0};
  for (const bool bMarks : {false, true}) {
    SCOPED_TRACE(bMarks);
    CRShowMode show;
    show.vSetValue(SHOW_3D_CROSSING_MARKS, bMarks ? 1 : 0);
    annotest::CDrawPass pass;
    // The context takes the view's display settings when it is made.
    pass.m_view.m_pShowMode = &show;
    pass.m_pCtx = std::make_unique<CRDrawContext>(pass.m_dc, pass.m_view, DRAWOUT_SCREEN, nullptr);
    pass.ctx().vSetClipRect(CGRect(-1e7, 1e7, 1e7, -1e7));
    beam.vDraw(&pass.m_dc, &pass.ctx(), 0, 0);
    EXPECT_EQ(pass.Texts(), std::vector<std::string>({"Duct"}));
    // Each mark: a circle (drawn as a polyline) and two crossing lines.
    EXPECT_EQ(pass.m_dc.RecordsOf(CDCRecord::kPolyline).size(), bMarks ? 2u : 0u);
    nLines[bMarks] = pass.m_dc.RecordsOf(CDCRecord::kLine).size();
    // The label's pick segment lies along the beam, above it.
    int nLabel = 0;
    for (int i = 0; i < pass.m_buffer.nGetCount(); ++i) {
      const CRPntBufItem& item = pass.m_buffer.GetItem(i);
      if (item.nShape != CRPntBufItem::kMark || item.pObject != &beam) continue;
      ++nLabel;
      EXPECT_NEAR(item.P1.y, item.P2.y, 1e-6);
      EXPECT_GT(item.P1.y, 50.0);
    }
    EXPECT_EQ(nLabel, 1);
  }
  EXPECT_EQ(nLines[1], nLines[0] + 4);
  // Drawing mode 3 draws nothing.
  annotest::CDrawPass quiet;
  beam.vDraw(&quiet.m_dc, &quiet.ctx(), 3, 0);
  EXPECT_TRUE(quiet.Texts().empty());
}

}  // namespace
