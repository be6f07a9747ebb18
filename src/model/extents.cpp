/*
 * Computes extents over groups of objects and gathers the dimension lines bound to a group. Null
 * entries are skipped throughout.
 */
#include "model/extents.h"

#include "model/document_link.h"
#include "model/model_services.h"
#include "model/obarray.h"
#include "model/object.h"

namespace {

bool bValid(const CGExtent& e) {
  return e.m_X.m_Min.m_bHeld && e.m_X.m_Max.m_bHeld && e.m_Y.m_Min.m_bHeld && e.m_Y.m_Max.m_bHeld;
}

void vLower(double* pd, double v, bool bFirst) {
  if (pd && (bFirst || v < *pd)) *pd = v;
}

void vRaise(double* pd, double v, bool bFirst) {
  if (pd && (bFirst || v > *pd)) *pd = v;
}

}  // namespace

bool bGetNearestExtentCorner(const CRObAr& objects, const CGPoint& ptRef, CGPoint* pptNearest, double* pdDist,
                             double* pdMinX, double* pdMinY, double* pdMaxX, double* pdMaxY) {
  bool bFound = false;
  double dBest = 0.0;
  for (CObject* p : objects) {
    const auto* pObj = static_cast<const CRObject*>(p);
    if (!pObj) continue;
    CGExtent e;
    pObj->vGetExtent(e);
    if (!bValid(e)) continue;
    // Taken before the corner loop, which changes bFound: all four limits of the first valid
    // extent must be set, not compared with the caller's old values.
    const bool bFirst = !bFound;
    vLower(pdMinX, e.m_X.m_Min.m_Value, bFirst);
    vLower(pdMinY, e.m_Y.m_Min.m_Value, bFirst);
    vRaise(pdMaxX, e.m_X.m_Max.m_Value, bFirst);
    vRaise(pdMaxY, e.m_Y.m_Max.m_Value, bFirst);
    // Only these two corners compete. For x 0 to 10, y 0 to 5 and a reference at (9, 0, 0), the
    // distances are 9 and about 5.1, so (10, 5) wins although (10, 0) is closer.
    const CGPoint corners[2] = {CGPoint(e.m_X.m_Min.m_Value, e.m_Y.m_Min.m_Value, 0.0),
                                CGPoint(e.m_X.m_Max.m_Value, e.m_Y.m_Max.m_Value, 0.0)};
    for (const CGPoint& corner : corners) {
      const double d = corner.dDist3D(ptRef);
      if (!bFound || d < dBest) {
        dBest = d;
        bFound = true;
        if (pptNearest) *pptNearest = corner;
        if (pdDist) *pdDist = d;
      }
    }
  }
  return bFound;
}

bool bGetCommonExtent(const CRObAr& objects, CGMinMax& xRange, CGMinMax& yRange) {
  CGExtent e;
  for (CObject* p : objects) {
    // The same e goes to each object in turn, so the common range relies on vGetExtent widening
    // what e already holds.
    if (p) static_cast<const CRObject*>(p)->vGetExtent(e);
  }
  xRange = e.m_X;
  yRange = e.m_Y;
  return e.m_X.m_Min.m_bHeld && e.m_Y.m_Min.m_bHeld;
}

int nCollectBoundMLines(CDocument& doc, const CRObAr& set, CRObAr& target) {
  CObArray* pMLines = pGetDocArray(&doc, ERDocArray::mlines);
  CRModelAnnotationServices* pAnnotation = TRService<CRModelAnnotationServices>::Get();
  if (!pMLines || !pAnnotation) return 0;
  int nAdded = 0;
  for (CObject* p : *pMLines) {
    const auto* pMLine = static_cast<const CRObject*>(p);
    // Lines already in target are passed over, so repeated calls add no duplicates and the count
    // covers new entries only.
    if (!pMLine || target.Find(pMLine) >= 0) continue;
    if (pAnnotation->bMLineBoundTo(pMLine, set)) {
      target.Add(const_cast<CRObject*>(pMLine));
      ++nAdded;
    }
  }
  return nAdded;
}
