/*
 * Hands CRIDCassette two callbacks that cast the referenced object to CRCassette without a check
 * and read m_aPoints directly, one for a corner and one for the corner count.
 */
#include "bracing/install.h"

#include "bracing/brace.h"
#include "bracing/brace_settings.h"
#include "bracing/cassette.h"
#include "bracing/infill.h"
#include "model/meas_obj.h"

void vInstallBracing() {
  // References to cassette corners.
  CRIDCassette::s_pfnGetPnt = [](const CRIDCassette& ref, CGPoint& pnt) {
    const auto* p = static_cast<const CRCassette*>(ref.pGetObj());
    pnt = p->m_aPoints.GetAt(ref.m_nPoint);
  };
  CRIDCassette::s_pfnGetPntCount = [](const CRMeasObj& cassette) {
    return static_cast<const CRCassette&>(cassette).m_aPoints.GetSize();
  };
}
