// A small building for the tests of walls and roofs: two wall types, three
// walls (a corner and a T-joint), a combined and a manual roof plane, two old
// planes and the wall-macro values, in a document of its own.
#pragma once

#include <memory>

#include "document/vogdoc.h"
#include "roof/old_plane.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "walls/wall.h"
#include "walls/wall_macro.h"
#include "walls/wall_type.h"

namespace rooftest {

// The wall gets a floor height of 0 and a top of 2500 at both ends, which the roof tests expect
// again as eaves height. It is allocated with new and its raw pointer goes into the document's
// wall array; AutoPlanesTest deletes the walls through that array. No ends are linked here, so
// callers join or abut walls themselves.
inline CRWall* AddWall(CVogDoc& doc, CRWallType* pType, CGPoint a, CGPoint b) {
  auto* w = new CRWall;
  w->vSetDoc(&doc);
  w->vSetWallType(pType);
  w->vSetEnd(0, a);
  w->vSetEnd(1, b);
  w->nRef = 1;
  w->nDir = 1;
  for (int e = 0; e < 2; ++e) {
    w->vSetHeight(e, 0, 0.0);
    w->vSetHeight(e, 1, 2500.0);
  }
  w->vSetDoc(&doc);
  doc.pGetWallAr()->Add(w);
  return w;
}

// A closed rectangle of limit lines from (x0, y0) to (x1, y1), counter-clockwise.
inline CRRoofPlane* AddRectPlane(CVogDoc& doc, double x0, double y0, double x1, double y1) {
  auto* p = new CRRoofPlane;
  const CGPoint c[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  // The modulo closes the ring: for i = 3 the segment runs from c[3] back to c[0].
  for (int i = 0; i < 4; ++i) p->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
  p->vAdd(&doc);
  return p;
}

inline void FillBuilding(CVogDoc& doc) {
  auto* pOuter = new CRWallType("Outer", 300.0, 45.0, 10.0, CRWallType::kOuter);
  auto* pInner = new CRWallType("Inner", 120.0, 45.0, 0.0, CRWallType::kInner);
  pInner->vSetTexture("brick.bmp");
  pInner->vSetTextureFactor(250);
  pInner->pGetPrintColor()->vSetColor(RGB(10, 20, 30));
  pInner->pGetPrintColor()->vSetOwnColor(true);
  doc.pGetWallTypeAr()->Add(pOuter);
  doc.pGetWallTypeAr()->Add(pInner);
  doc.m_pWallType = pOuter;

  // w2 starts where w1 ends, at (10000, 0), which makes the corner. w3 runs down to (5000, 0), the
  // middle of w1, so its end 1 forms the T-joint.
  CRWall* w1 = AddWall(doc, pOuter, {0, 0}, {10000, 0});
  CRWall* w2 = AddWall(doc, pOuter, {10000, 0}, {10000, 8000});
  CRWall* w3 = AddWall(doc, pInner, {5000, 8000}, {5000, 0});
  w1->vJoinEnds(1, w2);
  // The T-joint is recorded on both sides: w3's end 1 links to w1, and w1 lists w3 as abutting.
  w3->vLinkAbut(1, w1);
  w1->vAddAbutting(w3);
  w2->m_dRefOffset = 12.5;
  w2->vSetCutTruss(true);
  w2->m_nHeightFromRoof = -1;
  w2->vSetRoofTolerance(3.0);
  w2->vSetSupport(false);
  w2->vSetWallRole(2);
  w2->vSetCavityZdif(40.0);
  w2->vSetStrapSet(1, true);
  w2->vSetStrapCount(3, 4);
  w2->vSetAbsEndAngle(1, true);
  w2->vSetEndAngle(1, 45.0);
  w2->vSetLayerSetback(0, 7.0);
  w2->m_PrintColor.vSetColor(RGB(200, 0, 0));
  w2->vSetLayer(3);

  // The outline lies 500 outside the 10000 x 8000 plan on every side.
  CRRoofPlane* pCombined = AddRectPlane(doc, -500, -500, 10500, 8500);
  for (int i = 0; i < 4; ++i) {
    CRRoofSurface* s = pCombined->pAddSurface(pCombined->pGetLineAt(i), 30.0);
    s->vSetBaseHeight(0, 2500);
    s->vSetBaseHeight(1, 2500);
    s->m_sTexture = "roof.bmp";
    s->m_nTransparency = 20;
    // Surfaces 1 and 3 get the flag, 0 and 2 do not.
    s->m_bJoinAtTop = i % 2;
  }
  pCombined->pGetSurface(1)->m_pGetHeightP1 = pCombined->pGetSurface(0);
  pCombined->pGetSurface(1)->m_bGetHeightP1 = 1;
  // This outline is entered by hand, not cut. The third point lies 3500 in from the eaves at y =
  // -500, so at 30 degrees it is 3500 * tan 30 = 2020 above 2500, hence 4520.
  pCombined->pGetSurface(0)->m_aPolygon.Add(CGPoint(-500, -500, 2500));
  pCombined->pGetSurface(0)->m_aPolygon.Add(CGPoint(10500, -500, 2500));
  pCombined->pGetSurface(0)->m_aPolygon.Add(CGPoint(5000, 3000, 4520));

  CRRoofPlane* pManual = AddRectPlane(doc, 20000, 0, 24000, 3000);
  pManual->vSetManual();
  CRRoofSurface* s = pManual->pAddSurfaceAt(CGPoint(20000, 0));
  s->vSetBaseEnd(CGPoint(24000, 0), pManual->pGetLineAt(0));
  s->vSetPlaneAngle(20);
  s->vSetBaseHeight(0, 3000);
  s->vSetBaseHeight(1, 3000);
  // Called last, once the base line, pitch and both base heights are set.
  s->vBuildFromPlane();
  pManual->vSetLayer(2);

  auto* pOld = new CRPlaneMan;
  pOld->m_pntBaseStart = CGPoint(0, 0);
  pOld->m_pntBaseEnd = CGPoint(4000, 0);
  pOld->vAddPoint(CGPoint(4000, 3000));
  pOld->vAddPoint(CGPoint(0, 3000));
  pOld->m_dPitch = 35;
  pOld->vRecalc();
  doc.pGetPlaneAr()->Add(pOld);
  doc.pGetPlaneAr()->Add(new CRPlaneAut);

  // The reset comes before the 17000 is stored, since SetAt overwrites an element that must
  // already exist.
  vResetWallMacros(&doc);
  doc.pGetMacroValues(2)->SetAt(0, 17000);
}

}  // namespace rooftest
