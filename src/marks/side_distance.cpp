/*
 * Measures where a truss's side neighbour begins and turns these distances into shared load
 * positions. bGetSideDistance finds the neighbour, by link or crossing for girders and as the
 * carrying hip otherwise, and measures up to it. vGetLoadTransferPositions runs that over the
 * trusses of one design and merges near-equal results, and nGetSideDistanceIndex looks up one
 * truss's value among them. No state is kept between calls, so the list is rebuilt for each
 * lookup.
 */
#include "marks/side_distance.h"

#include <algorithm>
#include <cmath>

#include "document/vogdoc.h"
#include "exchange/truss_frame.h"
#include "geometry/line.h"
#include "marks/load_lines.h"
#include "marks/outline_queries.h"
#include "marks/roof_queries.h"
#include "model/common_settings.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_services.h"

namespace {

// Of the project's trusses of the type index, the one whose line crosses the
// truss's line nearest to the end; null when none.
const CRTruss* pFindNearestCrossingOfType(CVogDoc& doc, const CRTruss& t, int nTypeIndex, int nEnd) {
  const CRTrussAr* pAll = doc.pGetTrussAr();
  if (!pAll || nTypeIndex < 0) return nullptr;
  const CGLine axis = t.lnGetLine();
  const CRTruss* pBest = nullptr;
  double dBest = 0;
  for (CObject* o : *pAll) {
    const auto* u = static_cast<const CRTruss*>(o);
    CGPoint x;
    if (u == &t || u->nGetTypeIndex(&doc) != nTypeIndex || !axis.bCrossing(u->lnGetLine(), x)) continue;
    const double d = t.m_pntEnd[nEnd & 1].dDist2D(x);
    if (!pBest || d < dBest) {
      pBest = u;
      dBest = d;
    }
  }
  return pBest;
}

}  // namespace

// dDistance is written only when the result is true. The girder branch (sub-types 3 and 8) ignores
// nSide.
bool bGetSideDistance(CVogDoc& doc, const CRTruss& t, int nSide, double& dDistance) {
  if (t.m_nMainType != kMainTypeCommon) return false;
  switch (t.m_nSubType) {
    case 0:
    case 2:
    case 4:
    case 6:
    case 7:
      return false;
    default:
      break;
  }
  double d = 0;
  if (t.m_nSubType == 3 || t.m_nSubType == 8) {
    if (doc.nGetCommonShort(kCommonShortGirderSideDistance) == 0) return false;
    const CRTruss* n = pGetEnd1Valley(t);
    if (!n) {
      // The cast gives null for a link to something other than a truss; with link type 2 or 3 such
      // a girder goes on to the crossing search.
      const auto* pLinked = dynamic_cast<const CRTruss*>(t.pGetLink(1));
      const short nType = t.nGetLinkType(1);
      const bool bOnCommon = (nType == 2 || nType == 3) && pLinked && CRTrussKind(pLinked).bIs0Sub0();
      // A girder that runs out free or onto a common truss carries over its whole length.
      if (bOnCommon || nType == 0) {
        dDistance = t.dGetOverallLength();
        return true;
      }
      n = pFindNearestCrossingOfType(doc, t, 2, 0);
      if (!n)
        if (auto* pFormats = TRService<CRTrussFormatServices>::Get())
          n = pFindNearestCrossingOfType(doc, t, pFormats->nTypeIndexOfKind(&doc, kMainTypeInfill, 2), 0);
      if (!n) {
        dDistance = t.dGetOverallLength();
        return true;
      }
    }
    d = t.dGetFlankDistance(*n, true, 0);
  } else {
    if (doc.nGetCommonShort(kCommonShortHipType) < 2) return false;
    const CRTruss* n = pFindCarryingHip(doc, t, 1 - nSide);
    if (!n) return false;
    d = (nSide == 1 ? t.dGetFlankDistance(*n, true, 0) : t.dGetFlankDistance(*n, false, 1)) + t.m_dExtraLength;
  }
  CGPoint s0;
  CGPoint s1;
  CRRoofSurfaceLine* pLine = nullptr;
  vGetSurfaceCutEnds(doc, t, s0, s1, pLine);
  // Takes off the plan distance between the design origin and the surface cut end s0: with d =
  // 2400 and the two 150 apart the result is 2250. The whole-length returns above skip this step.
  dDistance = d - t.pntGetKbwOrigin(1, -1).dDist2D(s0);
  return true;
}

void vGetLoadTransferPositions(CVogDoc& doc, const CRTruss& t, const CObArray& trusses, std::vector<double>& positions,
                               std::vector<double>& others) {
  if (t.m_nMainType != kMainTypeCommon) return;
  const int nSub = t.m_nSubType;
  int nSide = 1;
  if (nSub == 5)
    nSide = nGetLoadSide(doc, t) == 0 ? 1 : 0;
  else if (nSub != 1 && nSub != 3 && nSub != 8)
    return;
  const bool bBoth = nSub == 1;
  // The side distances of one truss on the truss's rule; false when one is missing.
  const auto bDistances = [&](const CRTruss& u, double& p, double& b) {
    if (!bGetSideDistance(doc, u, nSide, p)) return false;
    return !bBoth || bGetSideDistance(doc, u, 0, b);
  };
  double p = 0;
  double b = 0;
  // A truss without a distance of its own yields nothing, even if others of its design have one.
  if (!bDistances(t, p, b)) return;
  std::vector<double> pos;
  std::vector<double> oth;
  for (CObject* o : trusses) {
    const auto* u = dynamic_cast<const CRTruss*>(o);
    if (!u || u->sGetDesignName() != t.sGetDesignName() || !bDistances(*u, p, b)) continue;
    size_t i = 0;
    bool bRepeat = false;
    // pos is kept rising here, and the scan runs to p + 0.1 to see near-equal entries on both
    // sides of p. With a hip entry (100.05, 50) stored, (100, 80) is no repeat, as the other sides
    // differ by 30; i has reached 1, and the step back to 0 puts 100 in front.
    for (; i < pos.size() && pos[i] <= p + 0.1; ++i)
      if (std::fabs(pos[i] - p) <= 0.1 && (!bBoth || std::fabs(oth[i] - b) <= 0.1)) bRepeat = true;
    if (bRepeat) continue;
    while (i > 0 && pos[i - 1] > p) --i;
    pos.insert(pos.begin() + static_cast<long>(i), p);
    oth.insert(oth.begin() + static_cast<long>(i), bBoth ? b : 0.0);
  }
  std::reverse(pos.begin(), pos.end());
  std::reverse(oth.begin(), oth.end());
  // Appended, so entries the caller already has stay in front; for hips both lists must come in
  // equally long to keep their indexes matched.
  positions.insert(positions.end(), pos.begin(), pos.end());
  if (bBoth) others.insert(others.end(), oth.begin(), oth.end());
}

int nGetSideDistanceIndex(CVogDoc& doc, const CRTruss& t, const CObArray& trusses, const CGPoint& pnt) {
  if (t.m_nMainType != kMainTypeCommon) return 0;
  std::vector<double> positions;
  std::vector<double> others;
  vGetLoadTransferPositions(doc, t, trusses, positions, others);
  double d = 0;
  // Only girders use pnt. Hips and jacks recompute their own distance with the side choice of
  // vGetLoadTransferPositions, so that it matches an entry there.
  switch (t.m_nSubType) {
    case 1:
      if (!bGetSideDistance(doc, t, 1, d)) return 0;
      break;
    case 3:
    case 8:
      d = pnt.dDist2D(pntGetOuterEnd(t, 1));
      break;
    case 5:
      if (!bGetSideDistance(doc, t, nGetLoadSide(doc, t) == 0 ? 1 : 0, d)) return 0;
      break;
    default:
      return 0;
  }
  return nFindNearValue(positions, d);
}
