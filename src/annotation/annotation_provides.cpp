/*
 * Answers the model library's questions about annotation objects by downcasting the referenced
 * object to its concrete class. When the cast fails, the output point keeps the caller's value and
 * the dimension-line test yields false.
 */
#include "annotation/annotation_provides.h"

#include "annotation/arc.h"
#include "annotation/mline.h"
#include "annotation/rectangle.h"
#include "model/meas_obj.h"

void CRAnnotationForModel::vGetArcPoint(const CRIDArc& ref, CGPoint& pnt) {
  if (const auto* p = dynamic_cast<const CRArc*>(ref.pGetObj())) p->vGetPoint(ref.m_nPoint, pnt);
}

void CRAnnotationForModel::vGetRectangleCorner(const CRIDRectangle& ref, CGPoint& pnt) {
  if (const auto* p = dynamic_cast<const CRRectangle*>(ref.pGetObj())) pnt = p->vGetCorner(ref.m_nCorner);
}

bool CRAnnotationForModel::bMLineBoundTo(const CRObject* pMLine, const CRObAr& set) {
  const auto* p = dynamic_cast<const CRMLine*>(pMLine);
  return p && p->bRefersTo(set, TRUE);
}
