// Splitting a roof-surface line: the trusses standing on the far piece go
// over to the new line and are tied to it; those on the near piece stay.
#include <gtest/gtest.h>

#include <vector>

#include "platform/service.h"
#include "roof/roof_services.h"
#include "roof/roof_surface.h"
#include "roof_fixtures.h"

namespace surface_line_split_test {

// A truss as the roof sees it: two end points and what each end is tied to.
struct CStandInTruss : CObject {
  CGPoint end[2];
  CRRoofSurfaceLine* tied[2] = {nullptr, nullptr};
};

class CStandInTrusses final : public CRRoofTrussServices {
 public:
  void vReleaseTrussEnd(CObject& truss, CRRoofSurfaceLine& line) override {
    auto& t = static_cast<CStandInTruss&>(truss);
    for (auto*& p : t.tied)
      if (p == &line) p = nullptr;
  }
  bool bGetTrussEnd(const CObject& truss, int nEnd, CGPoint& out) override {
    out = static_cast<const CStandInTruss&>(truss).end[nEnd & 1];
    return true;
  }
  void vTieTrussEnd(CObject& truss, int nEnd, CRRoofSurfaceLine& line) override {
    static_cast<CStandInTruss&>(truss).tied[nEnd & 1] = &line;
  }
};

TEST(SurfaceLineSplit, TheTrussesOnTheFarPieceMoveToTheNewLine) {
  CStandInTrusses trusses;
  const TRServiceScope<CRRoofTrussServices> scope(&trusses);
  CVogDoc doc;
  rooftest::BuildRoof(doc, rooftest::Roof::kGable);
  doc.pGetRoofPlaneAr()->vRecutSurfaces();
  CRRoofSurface* s = doc.pGetRoofPlaneAr()->pGetAt(0)->pGetSurface(0);
  const int i = s->nFindLineByPnts(CGPoint(0, 0), CGPoint(10000, 0));
  ASSERT_GE(i, 0);
  CRRoofSurfaceLine* eaves = s->pGetLine(i);
  // Trusses standing on the eaves at 2, 5 (the split point) and 7 m, one
  // with its end 1 there, and one whose ends both lie elsewhere.
  CStandInTruss near, at, far, away;
  near.end[0] = CGPoint(2000, 0), near.end[1] = CGPoint(2000, 4000);
  at.end[0] = CGPoint(5000, 0), at.end[1] = CGPoint(5000, 4000);
  far.end[0] = CGPoint(7000, 4000), far.end[1] = CGPoint(7000, 0);
  away.end[0] = CGPoint(9000, 1000), away.end[1] = CGPoint(9000, 4000);
  for (CStandInTruss* t : {&near, &at, &far, &away}) {
    eaves->vAddTruss(t);
    t->tied[t == &far ? 1 : 0] = eaves;
  }
  s->vSplitLine(CGPoint(0, 0), CGPoint(10000, 0), CGPoint(5000, 0));
  ASSERT_EQ(s->pGetLine(i), eaves);
  CRRoofSurfaceLine* piece = s->pGetLine(i + 1);
  EXPECT_TRUE(eaves->m_Pnt2.bSame2D(CGPoint(5000, 0)));
  EXPECT_TRUE(piece->m_Pnt1.bSame2D(CGPoint(5000, 0)) && piece->m_Pnt2.bSame2D(CGPoint(10000, 0)));
  const std::vector<CObject*> stay(eaves->rGetTrusses().begin(), eaves->rGetTrusses().end());
  const std::vector<CObject*> moved(piece->rGetTrusses().begin(), piece->rGetTrusses().end());
  EXPECT_EQ(stay, (std::vector<CObject*>{&near, &away}));
  EXPECT_EQ(moved, (std::vector<CObject*>{&far, &at})) << "taken from the last to the first";
  EXPECT_EQ(far.tied[1], piece);
  EXPECT_EQ(at.tied[0], piece);
  EXPECT_EQ(near.tied[0], eaves);
  // Let the lines go without the stand-ins.
  eaves->vClearTrusses();
  piece->vClearTrusses();
}

}  // namespace surface_line_split_test
