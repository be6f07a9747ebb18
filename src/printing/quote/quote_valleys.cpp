#include "printing/quote/quote_valleys.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "marks/roof_queries.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace {

// An end of the run's trusses lies this close to the reference line.
constexpr double kReach = 100.0;
// Truss ends link to roof lines with codes from this one up.
constexpr short kFirstRoofLineLink = 100;
// The direction tolerance of parallel trusses, degrees.
constexpr double kParallelTol = 0.005;

bool bIsValley(const CRTruss& t) { return CRTrussKind(&t).bIs0Sub4(); }

// The roof line end 0 of the truss stands on: its linked line, else the line
// of the surface highest just inside the truss that a ray back along the
// truss meets first.
std::optional<CGLine> RefLine(CVogDoc& doc, const CRTruss& t) {
  if (t.nGetLinkType(0) >= kFirstRoofLineLink)
    if (const auto* pLine = dynamic_cast<const CRRoofSurfaceLine*>(t.pGetLink(0))) return pLine->vGetLine();
  const double dDir = t.dGetAngle();
  CGPoint p = t.m_pntEnd[0];
  p.x += kReach * std::cos(dDir * M_PI / 180.0);
  p.y += kReach * std::sin(dDir * M_PI / 180.0);
  const CRRoofSurface* pSurface = pGetHighestSurfaceAt(doc, p);
  if (!pSurface) return std::nullopt;
  std::optional<CGLine> best;
  double dBest = 0;
  for (int i = 0; i < pSurface->nGetLineCount(); ++i) {
    const CRRoofSurfaceLine* pLine = pSurface->pGetLine(i);
    if (!pLine) continue;
    const CGLine l = pLine->vGetLine();
    double x = 0, y = 0;
    if (!bSegCrossRay(l.m_pntStart.x, l.m_pntStart.y, l.m_pntEnd.x, l.m_pntEnd.y, p.x, p.y, dDir + 180.0, x, y))
      continue;
    const double d = dDistXY(p.x, p.y, x, y);
    if (!best || d < dBest) best = l, dBest = d;
  }
  return best;
}

bool bNearLine(const CRTruss& t, const CGLine& line) {
  return dDistToSeg(t.m_pntEnd[0], line.m_pntStart, line.m_pntEnd) < kReach ||
         dDistToSeg(t.m_pntEnd[1], line.m_pntStart, line.m_pntEnd) < kReach;
}

}  // namespace

void vBuildQuoteValleySets(CVogDoc& doc, const CObArray& trusses, std::vector<CRValleySet>& sets) {
  std::vector<CRTruss*> left;
  for (CObject* p : trusses)
    if (auto* t = dynamic_cast<CRTruss*>(p); t && bIsValley(*t)) left.push_back(t);
  while (!left.empty()) {
    CRTruss* pFirst = left.front();
    const std::optional<CGLine> line = RefLine(doc, *pFirst);
    if (!line) {
      // No roof line to run along: the truss alone.
      sets.push_back({pFirst});
      left.erase(left.begin());
      continue;
    }
    CRValleySet set;
    for (auto it = left.begin(); it != left.end();) {
      if (bParallel((*it)->dGetAngle(), pFirst->dGetAngle(), kParallelTol) && bNearLine(**it, *line)) {
        set.push_back(*it);
        it = left.erase(it);
      } else {
        ++it;
      }
    }
    if (set.empty()) break;  // a pass that moves nothing ends the search
    sets.push_back(set);
  }
  for (CRTruss* t : left) sets.push_back({t});
}
