#include <cmath>

#include "document/vogdoc.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "sample.h"

void vSampleRoof(CVogDoc& doc) {
  // One roof plane over the house with an overhang all round, counter-clockwise.
  constexpr double kOverhang = 500.0;
  constexpr double kPitch = 35.0;
  const CGPoint c[4] = {{-kOverhang, -kOverhang},
                        {kHouseLength + kOverhang, -kOverhang},
                        {kHouseLength + kOverhang, kHouseWidth + kOverhang},
                        {-kOverhang, kHouseWidth + kOverhang}};
  auto* pPlane = new CRRoofPlane;
  for (int i = 0; i < 4; ++i) pPlane->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
  pPlane->vAdd(&doc);

  // A hip roof: a surface on every side, its eaves the overhang lower than the wall tops.
  const double dEaves = kWallHeight - kOverhang * std::tan(kPitch * 3.14159265359 / 180.0);
  for (int i = 0; i < 4; ++i) {
    CRRoofSurface* s = pPlane->pAddSurface(pPlane->pGetLineAt(i), kPitch);
    if (!s) continue;
    s->vSetBaseHeight(0, dEaves);
    s->vSetBaseHeight(1, dEaves);
    s->m_dSymbolSize = 1200.0;
    s->m_dTextHeight = 2.5;
  }
  // Cut into the two trapezoids and the two hip ends.
  doc.pGetRoofPlaneAr()->vRecutSurfaces();
}
