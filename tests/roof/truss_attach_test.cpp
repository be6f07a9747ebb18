// Trusses standing on a roof tie their free ends to the lines of its
// surfaces: the link type says where on the line the end stands, rafters and
// ends already tied (or fixed) are left alone, and one run ties one end of a
// truss per line. Worked on a 10 x 8 m gable (eaves along y 0 and y 8000),
// with the trusses the composition root installs.
#include <gtest/gtest.h>

#include <vector>

#include "document/vogdoc.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "roof_fixtures.h"
#include "truss/truss.h"

namespace truss_attach_test {

class TrussAttach : public ::testing::Test {
 protected:
  TrussAttach() {
    rooftest::BuildRoof(m_doc, rooftest::Roof::kGable);
    m_doc.pGetRoofPlaneAr()->vRecutSurfaces();
  }
  ~TrussAttach() override {
    // The lines let go of the trusses before either goes.
    for (int i = 0; i < m_doc.pGetRoofPlaneAr()->GetSize(); ++i) {
      CRRoofPlane* p = m_doc.pGetRoofPlaneAr()->pGetAt(i);
      for (int s = 0; s < p->nGetSurfaceCount(); ++s) p->pGetSurface(s)->vReleaseLineTrusses();
    }
  }

  CRTruss* Add(short nMain, CGPoint a, CGPoint b) {
    auto* p = new CRTruss(&m_doc, CRTrussKind(nMain, 0));
    p->m_pntEnd[0] = a;
    p->m_pntEnd[1] = b;
    m_doc.pGetTrussAr()->Add(p);
    return p;
  }
  CRRoofSurfaceLine* Line(int nSurface, CGPoint a, CGPoint b) {
    CRRoofSurface* s = m_doc.pGetRoofPlaneAr()->pGetAt(0)->pGetSurface(nSurface);
    const int i = s->nFindLineByPnts(a, b);
    return i >= 0 ? s->pGetLine(i) : nullptr;
  }
  static std::vector<CObject*> Listed(const CRRoofSurfaceLine& line) {
    return {line.rGetTrusses().begin(), line.rGetTrusses().end()};
  }

  CVogDoc m_doc;
};

TEST_F(TrussAttach, FreeEndsOnTheLineAreTiedWithTheirPlace) {
  CRRoofSurfaceLine* eaves = Line(0, CGPoint(0, 0), CGPoint(10000, 0));
  ASSERT_NE(eaves, nullptr);
  struct Case {
    const char* what;
    short nMain;
    CGPoint a, b;
    int nTiedEnd;  // -1 none
    short nType;
  };
  const Case cases[] = {
      {"end 0 at the line's start", 3, {0, 0}, {0, 4000}, 0, 101},
      {"end 1 at the line's end", 3, {10000, 4000}, {10000, 0}, 1, 102},
      {"end 0 between, 0.04 off the line", 3, {5000, 0.04}, {5000, 4000}, 0, 104},
      {"an end 0.1 off the line", 3, {6000, 0.1}, {6000, 4000}, -1, 0},
      {"a rafter", 1, {3000, 0}, {3000, 4000}, -1, 0},
      {"both ends on the line: the first only", 3, {7000, 0}, {9000, 0}, 0, 104},
  };
  std::vector<CRTruss*> trusses;
  for (const Case& c : cases) trusses.push_back(Add(c.nMain, c.a, c.b));
  // An end the user fixed stays free of links, though it stands on the line.
  CRTruss* fixed = Add(3, CGPoint(4000, 0), CGPoint(4000, 4000));
  fixed->vSetLinkUsed(0, 2);

  eaves->vCollectTrusses(m_doc);

  std::vector<CObject*> expected;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    CRTruss* t = trusses[i];
    for (int n = 0; n < 2; ++n) {
      SCOPED_TRACE(testing::Message() << c.what << ", end " << n);
      if (n == c.nTiedEnd) {
        EXPECT_EQ(t->pGetLink(n), eaves);
        EXPECT_EQ(t->nGetLinkUsed(n), 1);
        EXPECT_EQ(t->nGetLinkType(n), c.nType);
      } else {
        EXPECT_EQ(t->pGetLink(n), nullptr);
        EXPECT_EQ(t->nGetLinkUsed(n), 0);
      }
    }
    if (c.nTiedEnd >= 0) expected.push_back(t);
  }
  EXPECT_EQ(fixed->pGetLink(0), nullptr);
  EXPECT_EQ(fixed->nGetLinkUsed(0), 2);
  EXPECT_EQ(Listed(*eaves), expected) << "in the project's order, each once";

  // A second run ties the other end of the truss lying along the line.
  eaves->vCollectTrusses(m_doc);
  CRTruss* along = trusses.back();
  EXPECT_EQ(along->pGetLink(1), eaves);
  EXPECT_EQ(along->nGetLinkType(1), 104);
  expected.push_back(along);
  EXPECT_EQ(Listed(*eaves), expected);
}

TEST_F(TrussAttach, APlaneTiesBothEndsOfATrussAcrossItsEaves) {
  CRTruss* across = Add(3, CGPoint(2000, 0), CGPoint(2000, 8000));
  // Standing on the eaves at the verge corner: tied to whichever line of the
  // surface comes first there, never twice.
  CRTruss* corner = Add(3, CGPoint(0, 0), CGPoint(-2000, -2000));
  m_doc.pGetRoofPlaneAr()->pGetAt(0)->vAttachTrusses();

  CRRoofSurfaceLine* south = Line(0, CGPoint(0, 0), CGPoint(10000, 0));
  CRRoofSurfaceLine* north = Line(1, CGPoint(10000, 8000), CGPoint(0, 8000));
  ASSERT_TRUE(south && north);
  EXPECT_EQ(across->pGetLink(0), south);
  EXPECT_EQ(across->pGetLink(1), north);
  EXPECT_EQ(across->nGetLinkType(0), 104);
  EXPECT_EQ(across->nGetLinkType(1), 104);
  ASSERT_NE(corner->pGetLink(0), nullptr);
  auto* pCornerLine = static_cast<CRRoofSurfaceLine*>(corner->pGetLink(0));
  EXPECT_EQ(pCornerLine->pGetSurface(), m_doc.pGetRoofPlaneAr()->pGetAt(0)->pGetSurface(0));
  EXPECT_NE(corner->nGetLinkType(0), 104) << "a corner is a line's start or end";
  EXPECT_EQ(corner->pGetLink(1), nullptr);
}

}  // namespace truss_attach_test
