/*
 * Hands out three callbacks that narrow a general object pointer to an arc, rectangle or dimension
 * line and then ask that object.
 */
#include "annotation/install.h"

#include "annotation/arc.h"
#include "annotation/line_type.h"
#include "annotation/mline.h"
#include "annotation/rectangle.h"
#include "annotation/text.h"
#include "model/extents.h"

namespace {

void vArcPoint(const CRIDArc& ref, CGPoint& pnt) {
  // A reference whose object is absent or of another class leaves pnt as it was, so the caller's
  // earlier value stands.
  if (const auto* p = dynamic_cast<const CRArc*>(ref.pGetObj())) p->vGetPoint(ref.m_nPoint, pnt);
}

void vRectangleCorner(const CRIDRectangle& ref, CGPoint& pnt) {
  if (const auto* p = dynamic_cast<const CRRectangle*>(ref.pGetObj())) pnt = p->vGetCorner(ref.m_nCorner);
}

bool bMLineBoundTo(const CRObject* pMLine, const CRObAr& set) {
  const auto* p = dynamic_cast<const CRMLine*>(pMLine);
  return p && p->bRefersTo(set, TRUE);
}

}  // namespace

void vInstallAnnotation() {
  CRIDArc::s_pfnGetPnt = &vArcPoint;
  CRIDRectangle::s_pfnGetPnt = &vRectangleCorner;
  pfnSetMLineBoundTest(&bMLineBoundTo);
}
