/*
 * Answers geometric and height questions about trusses without changing the document. The point
 * functions read their arrays as consecutive start and end pairs. The height functions pick a
 * value from a truss's dimension set, and the choice depends on whether the truss has been
 * designed. The last two search the project's trusses and a list of roof surfaces.
 */
#include "exchange/support_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "exchange/kbi_exchange.h"
#include "exchange/truss_mark_index.h"
#include "geometry/plane.h"
#include "geometry/point_array.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"

namespace {

// A load-line segment whose ends differ less than this in height is level.
constexpr double kLevelTolerance = 1;

const CRDimensions* pDimsOf(const CRTruss& truss) { return truss.m_Dimensions.pAs<CRDimensions>(); }

}  // namespace

double dGetPointsExtentX(const CGPointArray& points) {
  if (points.GetSize() == 0) return 0;
  double dMin = points[0].x;
  double dMax = points[0].x;
  for (const CGPoint& p : points) {
    dMin = std::min(dMin, p.x);
    dMax = std::max(dMax, p.x);
  }
  return dMax - dMin;
}

// Level segments at z 2500 and 2800 over supports starting at z 0 and 100 give 2800 - 0 = 2800. A
// last point without a partner is ignored in both arrays.
double dGetBearingRise(const CGPointArray& loadLine, const CGPointArray& supports) {
  bool bLevel = false;
  // Starts at the lowest double, so level segments at negative heights count too.
  double dHigh = -std::numeric_limits<double>::max();
  for (int i = 0; i + 1 < loadLine.GetSize(); i += 2)
    if (std::fabs(loadLine[i].z - loadLine[i + 1].z) < kLevelTolerance) {
      bLevel = true;
      dHigh = std::max(dHigh, loadLine[i].z);
    }
  // Without a level segment there is nothing to measure from.
  if (!bLevel) return 0;
  if (supports.GetSize() < 2) return dHigh;
  double dLow = std::numeric_limits<double>::max();
  for (int i = 0; i + 1 < supports.GetSize(); i += 2) dLow = std::min(dLow, supports[i].z);
  return dHigh - dLow;
}

double dGetHipHeight(const CRTruss& hip, CVogDoc& doc) {
  const CRDimensions* pDims = pDimsOf(hip);
  // An undesigned hip without a dimension set gives 0; the project's set is not consulted for it.
  if (!hip.bHasDesignStatus()) return pDims ? pDims->nGetValue(0) : 0;
  if (pDims) {
    if (const int n = pDims->nGetMaxValue(1); n != 0) return n;
    if (const int n = pDims->nGetMaxValue(2); n != 0) return n;
  }
  const CRDimensions* pProject = doc.pGetDimensions();
  return pProject ? pProject->nGetValue(0) : 0;
}

int nGetDesignHeight(const CRTruss& truss) {
  const CRDimensions* pDims = pDimsOf(truss);
  if (!pDims) return 0;
  if (!truss.bHasDesignStatus()) return pDims->nGetValue(truss.m_nMainType == kMainTypeInfill ? 5 : 0);
  const bool bChordKind =
      truss.m_nMainType == kMainTypeCommon && (truss.m_nSubType == 1 || truss.m_nSubType == 3 || truss.m_nSubType == 8);
  // With group maxima 200, 300 and 0 these sub-types give 200, while other designed trusses give
  // 300.
  if (bChordKind)
    if (const int n = pDims->nGetMaxValue(1); n != 0) return n;
  return std::max({0, pDims->nGetMaxValue(1), pDims->nGetMaxValue(2), pDims->nGetMaxValue(3)});
}

CRTruss* pFindCrossingMain3Truss(const CRTruss& truss, CVogDoc& doc) {
  if (!doc.pGetTrussAr()) return nullptr;
  const CGPoint a = truss.pntGetEnd(0);
  const CGPoint b = truss.pntGetEnd(1);
  // Declared outside the loop so that an index placed in it lives as long as the walk over its
  // trusses.
  std::unique_ptr<CRTrussMarkIndex> pOwn;
  for (const CRTruss* t : ProjectTrussMarks(doc, pOwn).Main3()) {
    if (t == &truss) continue;
    CGPoint x;
    if (bSegIntersect(a, b, t->pntGetEnd(0), t->pntGetEnd(1), x)) return const_cast<CRTruss*>(t);
  }
  return nullptr;
}

void vGetSurfacesWithEdge(const std::vector<CRRoofSurface*>& surfaces, const CGPoint& p, const CGPoint& q,
                          std::vector<CRRoofSurface*>& out) {
  for (CRRoofSurface* s : surfaces) {
    if (!s) continue;
    const CGPointArray& poly = s->rGetPolygon();
    const int n = poly.GetSize();
    for (int j = 0; j < n; ++j) {
      if (!poly[j].bSame2D(p)) continue;
      // The modulo closes the polygon: with n = 4, corner 3 is followed by corner 0 and corner 0
      // is preceded by corner 3.
      if (poly[(j + 1) % n].bSame2D(q) || poly[(j + n - 1) % n].bSame2D(q)) out.push_back(s);
    }
  }
}
