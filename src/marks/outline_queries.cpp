/*
 * Derives heights, slopes, sides and default dimensions from a truss's outline, its load line and
 * the walls or trusses around it. Load lines and wall crossings come as flat arrays in which two
 * consecutive points form a pair, so most loops step by two. Points along a truss are in its own
 * frame, with x running from end 0 and z upwards. The functions keep no state, and where nothing
 * suitable is found they fall back to a default or report false.
 */
#include "marks/outline_queries.h"

#include <cmath>

#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "exchange/truss_bearings.h"
#include "exchange/truss_frame.h"
#include "geometry/plane.h"
#include "marks/kind_tests.h"
#include "marks/masters.h"
#include "marks/truss_geometry_functions.h"
#include "model/common_settings.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_services.h"
#include "walls/wall.h"

namespace {

// Common reals: the wall-top level without a wall, the ceiling height without a truss.
constexpr short kRoofLineLink = 100;

using kinds::bIsKind;

bool bIsFloorJoistKind(const CRTruss& t) { return t.m_nMainType == kMainTypeJoist || bIs5Sub15(t); }

// Without the service the array is left untouched, which the caller sees as an empty line.
void vOutlineQueriesLoadLine(CVogDoc& doc, const CRTruss& truss, CGPointArray& out) {
  if (auto* p = TRService<CRTrussSupportServices>::Get()) p->vGetLoadLine(doc, truss, out, 0);
}

double dTanDeg(double d) { return std::tan(d * dPI / 180); }

}  // namespace

// The result lies from 0 up to but not including 360: a step of (100, 100) gives 45 and (100,
// -100) gives 315. Points that practically coincide give 0 instead of a random direction.
double dGetDirectionXZ(const CGPoint& p, const CGPoint& q) {
  const double dx = q.x - p.x;
  const double dz = q.z - p.z;
  if (std::fabs(dx) < 0.0001 && std::fabs(dz) < 0.0001) return 0;
  double d = std::atan2(dz, dx) * 180 / dPI;
  if (d < 0) d += 360;
  // A tiny negative angle plus 360 can round to exactly 360, which is turned back to 0.
  return d >= 360 ? d - 360 : d;
}

// Applies only when the joist is linked to this truss; the first such end counts. On false the
// height is not written, so the caller can go on to another rule.
bool bGetFloorBearingHeight(const CRTruss* pTruss, const CRTruss* pJoist, double& dHeight) {
  if (!pTruss || !pJoist || !bIsFloorJoistKind(*pTruss) || !bIsFloorJoistKind(*pJoist)) return false;
  int nEnd = -1;
  for (int e = 0; e < 2 && nEnd < 0; ++e)
    if (pJoist->pGetLink(e) == pTruss) nEnd = e;
  if (nEnd < 0) return false;
  dHeight = pTruss->m_dHeight[0];
  // Both cases start from the height at end 0. A joist subtracts its stack height, while the other
  // kind adds its dimension only for a linked joist whose end value is 0.
  if (pTruss->m_nMainType == kMainTypeJoist)
    dHeight -= dGetStackHeight(*pTruss);
  else if (pJoist->m_nMainType == kMainTypeJoist && pJoist->nGetJoistEnd(nEnd) == 0)
    dHeight += dGetDimValue14(*pTruss);
  return true;
}

// Tries three sources in order: the truss's own relative height, the floor bearing of the linked
// joist, and the walls it crosses. The unnamed point and angle have no influence on the result.
bool bGetCeilingHeight(CVogDoc& doc, const CRTruss& truss, const CGPoint&, double, double& dHeight,
                       const CRTruss* pJoist) {
  if (truss.m_bCeilRelative) {
    dHeight = truss.m_dCeilHeight;
    return true;
  }
  if (bGetFloorBearingHeight(&truss, pJoist, dHeight)) return true;
  CGPointArray pairs;
  vGetWallCrossingsEx(doc, truss, pairs, nullptr, nullptr, false);
  const int nPairs = pairs.GetSize() / 2;
  if (nPairs == 0) return false;
  const CGPoint e0 = truss.pntGetEnd(0);
  const CGPoint e1 = truss.pntGetEnd(1);
  // The pairs are in the truss's frame: x along it from end 0.
  const double dLength = e0.dDist2D(e1);
  // n0 becomes the crossing whose middle is nearest end 0 and n1 the one nearest end 1. With a
  // length of 8000 and middles at 50, 4000 and 7950 they end as 0 and 2.
  int n0 = 0;
  int n1 = 0;
  for (int i = 1; i < nPairs; ++i) {
    const double x = (pairs[2 * i].x + pairs[2 * i + 1].x) / 2;
    const double x0 = (pairs[2 * n0].x + pairs[2 * n0 + 1].x) / 2;
    const double x1 = (pairs[2 * n1].x + pairs[2 * n1 + 1].x) / 2;
    if (std::fabs(x) < std::fabs(x0)) n0 = i;
    if (std::fabs(dLength - x) < std::fabs(dLength - x1)) n1 = i;
  }
  const auto dMidZ = [&pairs](int i) { return (pairs[2 * i].z + pairs[2 * i + 1].z) / 2; };
  // The lower of the two end walls decides: levels 2400 and 2600, a height of 200 and a ceiling
  // height of -20 give 2580.
  double z = dMidZ(n0);
  if (nPairs > 1 && dMidZ(n1) < z) z = dMidZ(n1);
  dHeight = z + truss.m_dHeight[0] + truss.m_dCeilHeight;
  return true;
}

double dGetCeilingHeight(CVogDoc& doc, const CRTruss* pTruss) {
  if (!pTruss) return doc.dGetCommonDouble(kCommonRealCeilingLevel);
  if (pTruss->m_bCeilRelative) return pTruss->m_dCeilHeight;
  double d = 0;
  if (bGetCeilingHeight(doc, *pTruss, pTruss->pntGetEnd(0), pTruss->dGetAngle(), d, nullptr)) return d;
  // Without a wall crossing the common wall height replaces the measured level, and the truss's
  // height at end 0 is not added.
  return pTruss->m_dCeilHeight + doc.dGetCommonDouble(kCommonRealWallHeight);
}

// Gives 0 for other kinds, for an end 0 not linked to a roof line and for a truss without
// supports. Otherwise the smallest x counts, since the supports are not assumed to be sorted.
double dGetFirstSupportPos(CVogDoc& doc, const CRTruss& truss) {
  const bool bKind = CRTrussKind(&truss).bIs0Sub2() || CRTrussKind(&truss).bIs0Sub3() ||
                     CRTrussKind(&truss).bIs0Sub8() || CRTrussKind(&truss).bIs5Sub2();
  if (!bKind || truss.nGetLinkType(0) < kRoofLineLink) return 0;
  CGPointArray supports;
  truss.vGetSupportPoints(&doc, nullptr, supports);
  if (supports.GetSize() == 0) return 0;
  double d = supports[0].x;
  for (int i = 1; i < supports.GetSize(); ++i)
    if (supports[i].x < d) d = supports[i].x;
  return d;
}

bool bHasPairedPoints(const CGPointArray& points) { return points.GetSize() > 0 && points.GetSize() % 2 == 0; }

// Touching a segment's end is allowed; only a point strictly within one gives false. A last point
// without a partner is ignored.
bool bNoPointInsideSegments(const CGPointArray& pairs, const CGPoint& a, const CGPoint& b) {
  for (int i = 0; i + 1 < pairs.GetSize(); i += 2) {
    const CGLine seg(pairs[i], pairs[i + 1]);
    for (const CGPoint& p : {a, b})
      if (seg.bOnLine(p) && !seg.bIsEnd(p)) return false;
  }
  return true;
}

// Chooses one sloped pair and extends its slope to the end of the line on its lower side. A pair
// from (1000, 500) to (4000, 2000) on a line starting at x 0 has slope 0.5 and gives 0.5 * 4000 =
// 2000.
double dGetLoadLineRise(const CGPointArray& line) {
  if (line.GetSize() < 2) return 0;
  double dMinX = line[0].x;
  double dMaxX = line[0].x;
  for (int i = 0; i < line.GetSize(); ++i) {
    dMinX = std::fmin(dMinX, line[i].x);
    dMaxX = std::fmax(dMaxX, line[i].x);
  }
  CGPointArray level;
  for (int i = 0; i + 1 < line.GetSize(); i += 2)
    if (std::fabs(line[i].z - line[i + 1].z) < 0.1) {
      level.Add(line[i]);
      level.Add(line[i + 1]);
    }
  int nChosen = -1;
  // First among the sloped pairs clear of the level stretches, then among all.
  for (const bool bClear : {true, false}) {
    for (int i = 0; i + 1 < line.GetSize(); i += 2) {
      if (std::fabs(line[i].z - line[i + 1].z) < 0.1) continue;
      if (bClear && !bNoPointInsideSegments(level, line[i], line[i + 1])) continue;
      if (nChosen < 0 || line[i].z > line[nChosen].z) nChosen = i;
    }
    // The second round, which admits pairs touching level stretches, runs only if the first found
    // nothing.
    if (nChosen >= 0) break;
  }
  if (nChosen < 0) return 0;
  const CGPoint p = line[nChosen];
  const CGPoint q = line[nChosen + 1];
  if (p.z < q.z) return std::fabs(dTanDeg(dGetDirectionXZ(p, q)) * (q.x - dMinX));
  // Seen from the low point a falling pair points backwards, so its tangent is negative and the
  // absolute value is needed. From (4000, 2000) to (8000, 0), the line's end, the rise is again
  // 2000.
  return std::fabs(dTanDeg(dGetDirectionXZ(q, p)) * (dMaxX - p.x));
}

// The widest sloped pair decides, and the answer is the half of the truss in which its low end
// lies. A line without slope gives 0.
int nGetLoadSide(CVogDoc& doc, const CRTruss& truss) {
  CGPointArray line;
  vOutlineQueriesLoadLine(doc, truss, line);
  int nChosen = -1;
  double dWidest = 0;
  for (int i = 0; i + 1 < line.GetSize(); i += 2) {
    if (std::fabs(line[i].z - line[i + 1].z) < 1) continue;
    const double w = std::fabs(line[i + 1].x - line[i].x);
    if (nChosen < 0 || w > dWidest) {
      nChosen = i;
      dWidest = w;
    }
  }
  if (nChosen < 0) return 0;
  const CGPoint& low = line[nChosen].z <= line[nChosen + 1].z ? line[nChosen] : line[nChosen + 1];
  const CGPoint e0 = truss.pntGetEnd(0);
  const CGPoint e1 = truss.pntGetEnd(1);
  const double dHalf = e0.dDist2D(CGPoint((e0.x + e1.x) / 2, (e0.y + e1.y) / 2, 0));
  // Half the plan length is the limit and belongs to side 1: on a truss of 8000, a low end at x
  // 4000 gives 1.
  return low.x >= dHalf ? 1 : 0;
}

// A single pair is a one-sided slope: its higher end is the apex and the missing side gets
// direction 0. With more pairs a rise must end exactly where a fall starts. On false the outputs
// are not written.
bool bGetApex(const CGPointArray& pairs, CGPoint& apex, double& dRising, double& dFalling) {
  if (pairs.GetSize() == 2) {
    const CGPoint p = pairs[0];
    const CGPoint q = pairs[1];
    if (std::fabs(p.z - q.z) < 1) return false;
    if (p.z < q.z) {
      apex = q;
      dRising = dGetDirectionXZ(p, q);
      dFalling = 0;
    } else {
      apex = p;
      dRising = 0;
      dFalling = dGetDirectionXZ(p, q);
    }
    return true;
  }
  for (int i = 0; i + 1 < pairs.GetSize(); i += 2) {
    const CGPoint p = pairs[i];
    const CGPoint q = pairs[i + 1];
    // A pair must climb by at least 1 to count as rising, and the same limit holds for the fall.
    if (q.z - p.z < 1) continue;
    for (int k = 0; k + 1 < pairs.GetSize(); k += 2) {
      const CGPoint r = pairs[k];
      const CGPoint s = pairs[k + 1];
      if (r.z - s.z < 1 || !r.bEqual(q)) continue;
      apex = q;
      dRising = dGetDirectionXZ(p, q);
      dFalling = dGetDirectionXZ(r, s);
      return true;
    }
  }
  return false;
}

// The line between the outer ends is tried first and the lines along faces 0 and 2 after it; the
// first crossing found is returned.
bool bLineCrossesTruss(const CGLine& line, const CRTruss& truss, CGPoint& out) {
  if (line.bCrossing(CGLine(pntGetOuterEnd(truss, 0), pntGetOuterEnd(truss, 1)), out)) return true;
  for (const int nFace : {0, 2})
    if (line.bCrossing(CGLine(truss.pntGetSideEnd(-1, 0, nFace), truss.pntGetSideEnd(-1, 1, nFace)), out)) return true;
  return false;
}

// The first value less than 100 away wins, not the nearest. Among 0 and 600, the value 550 gives
// index 1, but 500 is exactly 100 off and gives 0, the same answer as a match at index 0.
int nFindNearValue(const std::vector<double>& values, double dValue) {
  for (size_t i = 0; i < values.size(); ++i)
    if (std::fabs(values[i] - dValue) < 100) return static_cast<int>(i);
  return 0;
}

// The two ends are served independently and may get the same cut. Without any cut each point comes
// back unchanged.
void vGetNearestWallPoints(CVogDoc& doc, const CGPoint& a, const CGPoint& b, CGPoint& aOut, CGPoint& bOut) {
  CGPointArray cuts;
  if (CRWallAr* pWalls = doc.pGetWallAr())
    for (CObject* o : *pWalls)
      if (auto* w = dynamic_cast<CRWall*>(o)) w->nCutLine(a, b, cuts, false, false);
  aOut = a;
  bOut = b;
  // A negative distance marks that no cut has been taken yet.
  double dA = -1;
  double dB = -1;
  for (int i = 0; i < cuts.GetSize(); ++i) {
    if (dA < 0 || a.dDist2D(cuts[i]) < dA) {
      dA = a.dDist2D(cuts[i]);
      aOut = cuts[i];
    }
    if (dB < 0 || b.dDist2D(cuts[i]) < dB) {
      dB = b.dDist2D(cuts[i]);
      bOut = cuts[i];
    }
  }
}

// Looks for a reference truss and reads the dimension from its record. Each failed step, from
// another main type to a missing record, returns the given default.
int nGetDefaultDimension(int nDefault, int nKind, const CRTruss& truss, CVogDoc& doc) {
  if (truss.m_nMainType != kMainTypeInfill) return nDefault;
  // Sub-types that answer for one dimension kind only.
  static constexpr struct {
    short nSub;
    int nKind;
  } kLimited[] = {{0, 5}, {1, 6}, {2, 7}, {3, 8}, {13, 23}, {14, 24}};
  // A sub-type absent from the table passes for every dimension kind, while sub-type 0, for
  // instance, passes only for kind 5.
  for (const auto& l : kLimited)
    if (truss.m_nSubType == l.nSub && nKind != l.nKind) return nDefault;
  const CRFormats* pFormats = doc.pGetFormats();
  const short nState = pFormats ? pFormats->nGetState(truss.m_nSubType) : 0;
  if (nState == 0) return nDefault;
  CRTruss* pRef = nullptr;
  auto* pSelf = const_cast<CRTruss*>(&truss);
  if (bIsFreeType5(truss, doc)) {
    CObArray all;
    if (const CRTrussAr* pAll = doc.pGetTrussAr()) all.Append(*pAll);
    const CGPoint e0 = truss.pntGetEnd(0);
    const CGPoint e1 = truss.pntGetEnd(1);
    const CGPoint m((e0.x + e1.x) / 2, (e0.y + e1.y) / 2, 0);
    const double d = truss.dGetAngle() + 90;
    // Sub-type 5 is asked for only when the ray meets no 1, and 8 only when it meets no 3. Of the
    // two results the one nearer to m wins, and a tie goes to r2.
    CRTruss* r1 = pFindTrussOnRay(&doc, all, 1, m, d);
    if (!r1) r1 = pFindTrussOnRay(&doc, all, 5, m, d);
    CRTruss* r2 = pFindTrussOnRay(&doc, all, 3, m, d);
    if (!r2) r2 = pFindTrussOnRay(&doc, all, 8, m, d);
    if (r1 && r2)
      pRef = dDistToSeg(m, r2->pntGetEnd(0), r2->pntGetEnd(1)) > dDistToSeg(m, r1->pntGetEnd(0), r1->pntGetEnd(1)) ? r1
                                                                                                                   : r2;
    else
      pRef = r1 ? r1 : r2;
    // With none of those four sub-types on the ray, a truss of sub-type 0 is tried, and pGetMaster
    // comes last.
    if (!pRef) pRef = pFindTrussOnRay(&doc, all, 0, m, d);
    if (!pRef) pRef = pGetMaster(&doc, pSelf);
  } else {
    pRef = pGetMaster(&doc, pSelf);
  }
  if (!pRef) return nDefault;
  auto* pRecords = TRService<CRTrussRecordServices>::Get();
  const CObject* pDims = pRef->m_Dimensions.pGet();
  if (!pRecords || !pDims) return nDefault;
  const bool bSecond = truss.m_nSubType == 1 || truss.m_nSubType == 3 || truss.m_nSubType == 14;
  // A reference with an exchange file gives the largest value of a dimension group, one without it
  // a single stored value. The numbers passed differ because the two calls count differently.
  int n = pRef->bHasKbiFile(&doc) ? pRecords->nGetMaxDimensionValue(*pDims, bSecond ? 4 : 1)
                                  : pRecords->nGetDimensionValue(*pDims, bSecond ? 2 : 0);
  // State 2 adds 15 to what was read, so 240 becomes 255; the defaults returned earlier do not get
  // this addition.
  if (nState == 2) n += 15;
  return n;
}
