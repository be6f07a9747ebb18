#include "document/vogdoc.h"
#include "sample.h"
#include "walls/wall.h"
#include "walls/wall_macro.h"
#include "walls/wall_type.h"

void vSampleWalls(CVogDoc& doc) {
  // An outer wall of 300 and an inner wall of 120, each with its plate.
  auto* pOuter = new CRWallType("Outer wall 300", 300.0, 45.0, 10.0, CRWallType::kOuter);
  auto* pInner = new CRWallType("Inner wall 120", 120.0, 45.0, 0.0, CRWallType::kInner);
  doc.pGetWallTypeAr()->Add(pOuter);
  doc.pGetWallTypeAr()->Add(pInner);
  doc.m_pWallType = pOuter;

  // The outline of the house laid out by the rectangle wall macro: four outer
  // walls linked at their corners.
  vResetWallMacros(&doc);
  CRWallMacro1 macro(&doc);
  CRDoubleAr values;
  values.Add(kHouseLength);
  values.Add(kHouseWidth);
  macro.nSetValues(values);
  // The project keeps the dimensions the house was laid out with.
  macro.vSaveValues();
  macro.vSetWallHeight(kWallHeight);
  macro.vPlaceAt(CGPoint(0.0, 0.0));

  // An inner wall across the house, abutting the long walls' inner faces.
  const CRWallAr& outer = macro.rGetWalls();
  if (outer.GetSize() < 3) return;
  CRWall* pFront = outer.pGetAt(0);
  CRWall* pBack = outer.pGetAt(2);
  auto* pWall = new CRWall;
  pWall->vSetWallType(pInner);
  pWall->vSetRef(1);
  pWall->vSetDir(1);
  pWall->vSetEnd(0, CGPoint(kInnerWallX, 300.0));
  pWall->vSetEnd(1, CGPoint(kInnerWallX, kHouseWidth - 300.0));
  for (int e = 0; e < 2; ++e) {
    pWall->vSetHeight(e, 0, 0.0);
    pWall->vSetHeight(e, 1, kWallHeight);
  }
  doc.pGetWallAr()->Add(pWall);
  pWall->vLinkAbut(0, pFront);
  pFront->vAddAbutting(pWall);
  pWall->vLinkAbut(1, pBack);
  pBack->vAddAbutting(pWall);
  for (CObject* o : *doc.pGetWallAr()) static_cast<CRWall*>(o)->vUpdate();
}
