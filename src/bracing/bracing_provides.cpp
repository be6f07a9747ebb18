/*
 * Reads cassette corners for the model through unchecked casts, so the object behind a reference
 * must be a cassette.
 */
#include "bracing/bracing_provides.h"

#include "bracing/cassette.h"
#include "model/meas_obj.h"

void CRCassettesForModel::vGetCassettePoint(const CRIDCassette& ref, CGPoint& pnt) {
  const auto* p = static_cast<const CRCassette*>(ref.pGetObj());
  pnt = p->m_aPoints.GetAt(ref.m_nPoint);
}

int CRCassettesForModel::nGetCassettePointCount(const CRMeasObj& cassette) {
  return static_cast<const CRCassette&>(cassette).m_aPoints.GetSize();
}
