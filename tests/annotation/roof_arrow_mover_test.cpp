// The drag handler of a roof surface's arrows: the surface makes it for the
// arrow nearest to the picked point, and the handler moves that arrow's
// offset, puts it back, or returns it to its default place.
#include <gtest/gtest.h>

#include <memory>

#include "annotation/movers.h"
#include "document/vogdoc.h"
#include "model/document_link.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"

namespace {

struct CArrowRoof {
  // One face on the south side of a 10 x 8 m plane, rising at 45 degrees;
  // its base line sloped when the end is raised.
  explicit CArrowRoof(double dEndHeight) {
    auto* pPlane = new CRRoofPlane;
    const CGPoint c[4] = {{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}};
    for (int i = 0; i < 4; ++i) pPlane->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
    pPlane->vAdd(&doc);
    surface = pPlane->pAddSurface(pPlane->pGetLineAt(0), 45);
    surface->vSetBaseHeight(1, dEndHeight);
    doc.pGetRoofPlaneAr()->vRecutSurfaces();
    surface->vUpdate();
  }
  CVogDoc doc;
  CRRoofSurface* surface = nullptr;
};

TEST(RoofArrowMover, TheNearestArrowFollowsTheDragAndGoesBackOrToItsDefault) {
  struct Case {
    const char* pszWhat;
    double dEndHeight;
    int nSymbol;  // picked near this arrow
    int nArrow;   // the arrow dragged
  };
  const Case cases[] = {
      {"level eaves: only the pitch arrow", 0, 0, 0},
      {"sloped eaves, near the pitch arrow", 500, 0, 0},
      {"sloped eaves, near the slope arrow", 500, 1, 1},
  };
  for (const Case& c : cases) {
    CArrowRoof roof(c.dEndHeight);
    CRRoofSurface& s = *roof.surface;
    s.m_pntPitchOffset = CGPoint(10, 20);
    s.m_pntSlopeOffset = CGPoint(-30, 40);
    const CGPoint pick = s.pntSymbolAnchor(c.nSymbol) + (c.nSymbol == 1 ? s.m_pntSlopeOffset : s.m_pntPitchOffset);
    std::unique_ptr<CGMoveObject> mover(s.pCreateSymbMover(pick));
    ASSERT_NE(mover, nullptr) << c.pszWhat;
    EXPECT_EQ(mover->pGetObject(), &s) << c.pszWhat;
    CGPoint& moved = c.nArrow == 1 ? s.m_pntSlopeOffset : s.m_pntPitchOffset;
    const CGPoint& other = c.nArrow == 1 ? s.m_pntPitchOffset : s.m_pntSlopeOffset;
    const CGPoint saved = moved;
    const CGPoint otherSaved = other;

    // The preview moves the arrow (no view here to draw on), the drop keeps it there.
    mover->vDrawDrag(CGPoint(100, 200));
    EXPECT_TRUE(moved.bSame2D(saved + CGPoint(100, 200))) << c.pszWhat;
    mover->vDragTo(CGPoint(300, -100));
    EXPECT_NEAR(moved.x, saved.x + 300, 1e-9) << c.pszWhat;
    EXPECT_NEAR(moved.y, saved.y - 100, 1e-9) << c.pszWhat;
    mover->vRestore();
    EXPECT_NEAR(moved.x, saved.x, 1e-9) << c.pszWhat;
    EXPECT_NEAR(moved.y, saved.y, 1e-9) << c.pszWhat;
    mover->vSetDefault();
    EXPECT_EQ(moved.x, 0.0) << c.pszWhat;
    EXPECT_EQ(moved.y, 0.0) << c.pszWhat;
    EXPECT_TRUE(other.bSame2D(otherSaved)) << c.pszWhat << ": the other arrow stays";
  }
}

}  // namespace
