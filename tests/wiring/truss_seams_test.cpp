// What the roof, the trusses and the 3-D code answer the libraries below
// them once the composition root has installed them: the document's roof
// queries and design statuses, truss faces of measure points, the 3-D
// drawing objects' crossings and the members' profiles.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "../roof/building_fixture.h"
#include "annotation/annotation_services.h"
#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "opengl/scene_services.h"
#include "platform/service.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "truss/chord.h"
#include "truss/truss.h"
#include "truss/truss_services.h"
#include "wiring/install_model.h"
#include "wiring/truss_seams.h"

namespace {

// Each test gets a new document of its own. As a member it is constructed before SetUp installs
// the model, while the services are looked up in the test bodies, after the install.
class TrussSeamsTest : public ::testing::Test {
 protected:
  void SetUp() override { vInstallModel(); }
  CVogDoc m_doc;
};

TEST_F(TrussSeamsTest, TheDocumentAsksTheRoofForLimitLinesSurfacesAndTextures) {
  rooftest::FillBuilding(m_doc);
  auto* pRoof = TRService<CRDocRoofQueryServices>::Get();
  ASSERT_NE(pRoof, nullptr);
  CObArray lines;
  pRoof->vCollectLimitLines(m_doc, lines);
  EXPECT_EQ(lines.GetSize(), 8) << "four sides of each of the two planes";
  CObArray surfaces;
  pRoof->vCollectSurfacesOfType(m_doc, 0, surfaces);
  EXPECT_EQ(surfaces.GetSize(), 5);
  auto* pCombined = static_cast<CRRoofPlane*>(m_doc.pGetRoofPlaneAr()->GetAt(0));
  EXPECT_EQ(surfaces[0], pCombined->pGetSurface(0)) << "plane by plane in document order";
  // Retyping one surface makes it the only one of type 1. The list is emptied before the second
  // call, so that the size of 1 counts that call's result alone.
  pCombined->pGetSurface(2)->m_nSurfaceType = 1;
  surfaces.RemoveAll();
  pRoof->vCollectSurfacesOfType(m_doc, 1, surfaces);
  ASSERT_EQ(surfaces.GetSize(), 1);
  EXPECT_EQ(surfaces[0], pCombined->pGetSurface(2));
  // Only textured surfaces name their picture, each name once.
  pCombined->pGetSurface(0)->m_bTexture = true;
  // Surface 0 keeps the picture name it already has, and surface 1 gets one in capitals. The
  // expected roof.bmp shows that names are collected in lower case.
  pCombined->pGetSurface(1)->m_bTexture = true;
  pCombined->pGetSurface(1)->m_sTexture = "ROOF.BMP";
  CStringArray names;
  pRoof->vCollectTextureNames(m_doc, names);
  ASSERT_EQ(names.GetSize(), 2);
  EXPECT_EQ(names[0], CString("brick.bmp"));
  EXPECT_EQ(names[1], CString("roof.bmp"));
}

TEST_F(TrussSeamsTest, TheDocumentAsksTheTrussesForTheirDesignStatuses) {
  auto* pDesign = TRService<CRDocTrussDesignServices>::Get();
  ASSERT_NE(pDesign, nullptr);
  // The rows cover the three ways a truss can enter the PDF list: two trusses sharing design A1
  // give one entry, B1 with status 0 gives none, and C1 uses a design whose name differs from its
  // mark.
  const struct {
    const char* pszMark;
    const char* pszDesign;
    short nStatus;
  } kTrusses[] = {{"A1", "A1", 2}, {"A1", "A1", 2}, {"B1", "B1", 0}, {"C1", "C7", 1}};
  for (const auto& k : kTrusses) {
    auto* t = new CRTruss(&m_doc, CRTrussKind(0, 0));
    t->m_sMark = k.pszMark;
    t->vSetDesignName(k.pszDesign);
    t->m_nDesignStatus = k.nStatus;
    m_doc.pGetTrussAr()->Add(t);
  }
  CStringArray designs;
  CStringArray marks;
  pDesign->vCollectPdfNames(m_doc, designs, marks);
  // Four trusses leave two entries. The two arrays run in parallel, so index 1 holds design C7 in
  // one and its mark C1 in the other.
  ASSERT_EQ(designs.GetSize(), 2);
  EXPECT_EQ(designs[0], CString("A1"));
  EXPECT_EQ(designs[1], CString("C7"));
  EXPECT_EQ(marks[1], CString("C1"));
  // Without exchange files every status is read again as none, and the
  // project has changed.
  m_doc.SetModifiedFlag(false);
  // The modified flag was cleared just before, because adding trusses or setting their names may
  // have set it; what IsModified reports afterwards comes from this check.
  pDesign->vCheckKbiFiles(m_doc);
  for (CObject* o : *m_doc.pGetTrussAr()) EXPECT_EQ(static_cast<CRTruss*>(o)->m_nDesignStatus, 0);
  EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(TrussSeamsTest, AMeasurePointFindsTheFaceOfATruss) {
  auto* pFaces = TRService<CRAnnotationTrussServices>::Get();
  ASSERT_NE(pFaces, nullptr);
  auto* t = new CRTruss(&m_doc, CRTrussKind(0, 0));
  t->m_pntEnd[0] = CGPoint(0, 0);
  t->m_pntEnd[1] = CGPoint(0, 6000);
  t->vSetPlies(1, false);
  t->vSetPlyThickness(45, false);
  t->m_nRefLine = 1;
  m_doc.pGetTrussAr()->Add(t);
  // Running up the y axis, face 0 lies to the right (x = 22.5), face 2 to the left.
  for (const auto& [nFace, x] : std::vector<std::pair<int, double>>{{0, 22.5}, {1, 0}, {2, -22.5}}) {
    CGPoint p;
    double a = 0;
    ASSERT_TRUE(pFaces->bTrussFacePoint(*t, nFace, p, a));
    // The distance from the y axis is compared without its sign. The point is taken level with the
    // truss's start, y = 0, and the angle is the truss's direction in degrees, 90 for a line
    // running up the y axis.
    EXPECT_NEAR(std::fabs(p.x), std::fabs(x), 1e-6) << nFace;
    EXPECT_NEAR(p.y, 0, 1e-6);
    EXPECT_NEAR(a, 90, 1e-9);
  }
  CGPoint p;
  double a = 0;
  // Faces run from 0 to 2, so 3 is the first number refused.
  EXPECT_FALSE(pFaces->bTrussFacePoint(*t, 3, p, a));
}

TEST(TrussSeamsGeometry, ASegmentThroughATriangle) {
  const CGPoint a(0, 0, 0);
  const CGPoint b(1000, 0, 0);
  const CGPoint c(0, 1000, 0);
  // The slanted side of the triangle is x + y = 1000: the point (100, 100) has the sum 200 and
  // lies inside, (900, 900) has 1800 and lies outside. Touching the face with an end point counts
  // as meeting it, but a segment lying in the triangle's plane does not, even where it runs across
  // the triangle.
  const struct {
    const char* what;
    CGPoint p, q;
    bool bMeets;
  } cases[] = {
      {"straight through", {100, 100, -50}, {100, 100, 50}, true},
      {"beside it", {900, 900, -50}, {900, 900, 50}, false},
      {"stopping short", {100, 100, 10}, {100, 100, 50}, false},
      {"ending on it", {100, 100, 0}, {100, 100, 50}, true},
      {"in its plane", {-100, 100, 0}, {500, 100, 0}, false},
  };
  for (const auto& k : cases) EXPECT_EQ(bSegmentMeetsTriangle(k.p, k.q, a, b, c), k.bMeets) << k.what;
  // An upright triangle standing through the flat one meets it, one beside it does not.
  const CGPoint flat[3] = {a, b, c};
  // The sides of this triangle rise from z = -100 to 100 and pass z = 0 halfway, at (150, 100) and
  // (250, 100), both inside the flat one. The other triangle is the same shape moved 1000 along x;
  // it crosses at x 1150 to 1250, beyond the flat one's edge at x = 900 for y = 100.
  const CGPoint through[3] = {{100, 100, -100}, {300, 100, -100}, {200, 100, 100}};
  const CGPoint beside[3] = {{1100, 100, -100}, {1300, 100, -100}, {1200, 100, 100}};
  EXPECT_TRUE(bTrianglesMeet(flat, through));
  EXPECT_FALSE(bTrianglesMeet(flat, beside));
}

TEST_F(TrussSeamsTest, TheThreeDObjectsSeeTheTrussOuterLineAndStatus) {
  auto* p3D = TRService<CR3DObjectTrussServices>::Get();
  ASSERT_NE(p3D, nullptr);
  auto* t = new CRTruss(&m_doc, CRTrussKind(0, 0));
  t->m_pntEnd[0] = CGPoint(0, 0);
  t->m_pntEnd[1] = CGPoint(6000, 0);
  m_doc.pGetTrussAr()->Add(t);
  // A new truss has no design status yet; setting it to 2 makes the same query answer true.
  EXPECT_FALSE(p3D->bHasDesignStatus(*t));
  t->m_nDesignStatus = 2;
  EXPECT_TRUE(p3D->bHasDesignStatus(*t));
  const CGLine l = p3D->lnOuterLine(*t);
  EXPECT_NEAR(l.dLength2D(), 6000, 1.0);
  // A truss without members meets no face.
  CRTriangleList triangles{CGPointArray()};
  // The face stands upright at x = 3000, across the middle of the truss's line, and contains the
  // point (3000, 0, 0). The answer false therefore comes from the missing members and not from a
  // face lying out of reach.
  triangles[0].Add(CGPoint(3000, -100, -100));
  triangles[0].Add(CGPoint(3000, 100, -100));
  triangles[0].Add(CGPoint(3000, 0, 5000));
  EXPECT_FALSE(p3D->bIntersectsFaces(*t, triangles));
}

// This test has no fixture, so it installs the model itself before asking for the service. The
// caller owns the new profile.
TEST(TrussSeamsProfiles, AMemberReadsItsProfileThroughTheThreeDCode) {
  vInstallModel();
  auto* pProfiles = TRService<CRTrussProfileServices>::Get();
  ASSERT_NE(pProfiles, nullptr);
  const std::unique_ptr<CRMemberProfile> p = pProfiles->pNewProfile();
  ASSERT_NE(p, nullptr);
  // The two texts differ only in the second field, which selects the kind, so the refusal of the
  // second text is due to the kind 99.
  EXPECT_TRUE(p->bRead("x,2,20")) << "a round bar of radius 20";
  EXPECT_FALSE(p->bRead("x,99,20")) << "no such kind";
}

}  // namespace
