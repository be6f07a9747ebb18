// Half-hip ends of the C variants: an end surface that starts above the
// eaves, so that a gable triangle remains below it, and the gable wall under
// it brought up to meet the roof.

#include <cmath>

#include "document/doc_services.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/common_settings.h"
#include "platform/service.h"
#include "roof/plane_macro.h"
#include "roof/roof_surface.h"
#include "walls/wall.h"

namespace {

// A gable wall whose end lies this close to a hip crossing keeps its heights.
constexpr double kWallEndReach = 10.0;
// The line points (two per line) of an end surface that is a triangle.
constexpr int kTrianglePoints = 6;
// The project's dimension value that adds to the wall height in variant 2.
constexpr int kDimensionWallExtra = 2;

// The values m_nVariant is compared with: kWallsAlone leaves the walls untouched, kWallsToHip
// takes the height between the hip crossings from the roof, kWallsToPlate takes it from the
// project's level settings.
enum EWallVariant { kWallsAlone = 0, kWallsToHip = 1, kWallsToPlate = 2 };

// The half-hip ends of each C variant (see HalfHipEnd).
constexpr CRPlaneMacroBas::HalfHipEnd k1CEnds[] = {
    {3, 6, 4, 5, 4, 2, 10, 12, 0, 8},
    {2, 7, 4, 5, 5, 3, 11, 13, 1, 9},
};
constexpr CRPlaneMacroBas::HalfHipEnd k2CEnds[] = {
    {5, 10, 6, 9, 0, 4, 12, 14, -1, -1},
    {4, 11, 7, 8, 1, 5, 13, 15, -1, -1},
};
constexpr CRPlaneMacroBas::HalfHipEnd k3CEnds[] = {
    {3, 12, 7, 8, 0, 4, 14, 17, -1, -1},
    {2, 13, 7, 8, 1, 5, 15, 18, -1, -1},
    {6, 9, 10, 11, 2, 6, 16, 19, -1, -1},
};
// The exact number of surfaces each variant expects. The placing and adjusting methods do nothing
// on any other count, because they address surfaces by fixed index.
constexpr int k1CEntries = 4;
constexpr int k2CEntries = 6;
constexpr int k3CEntries = 7;
constexpr int k5CEntries = 3;

// The height of surface s at plan point p.
double dHalfHipHeightOn(const CRRoofSurface& s, const CGPoint& p) {
  // vSetPointHeight writes z into its argument, so it works on a copy.
  CGPoint q = p;
  s.vSetPointHeight(q);
  return q.z;
}

}  // namespace

double CRPlaneMacroBas::dTanDeg(double dDeg) { return std::tan(dDegToRad(dDeg)); }

// An index outside the state array reads as off, and so does any state other than 1.
bool CRPlaneMacroBas::bSwitchOn(int n) const {
  return n >= 0 && n < m_aSwitchStates.GetSize() && m_aSwitchStates[n] == 1;
}

// Height above the eaves at which the end surface starts. Two slopes over a span L meet at L * tA
// * tB / (tA + tB): with both at 45 degrees and L = 8000, H is 4000. A distance x takes off the
// end slope's rise over x; a width x takes off the height of a gable triangle x wide, so x = 3000
// gives 4000 - 1500 = 2500.
double CRPlaneMacroBas::dGetEndHeight(const CRRoofSurface& end, bool bDistance, double x, int e, int a, int b) const {
  const double tA = dTanDeg(V(a));
  const double tB = dTanDeg(V(b));
  const double tE = dTanDeg(V(e));
  CGLine base;
  end.vGetBaseLine(base);
  const double dRidge = tA * tB / (tA + tB);
  const double H = base.dLength2D() * dRidge;
  const double h = bDistance ? tE * x : x * dRidge;
  return H - h;
}

void CRPlaneMacroBas::vPlaceHalfHipEnds(std::initializer_list<HalfHipEnd> ends, int nEntries, double dEaves) {
  if (m_aSurfaces.GetSize() != nEntries) return;
  for (const HalfHipEnd& end : ends) {
    CRRoofSurface* s = CRPlaneMacroBas::pGetSurface(end.nEntry);
    if (!s) continue;
    const bool bDistance = bSwitchOn(end.nDistanceSwitch);
    const double x = bDistance ? V(end.nOverhang) + V(end.nDistance) : V(end.nWidth);
    // A negative slope switch means the end offers no choice: its slope is given and its height is
    // computed.
    if (end.nSlopeSwitch < 0 || bSwitchOn(end.nSlopeSwitch)) {
      const double h = dGetEndHeight(*s, bDistance, x, end.e, end.a, end.b) + dEaves;
      // Both ends of the base line get one height, which keeps it level.
      s->vSetBaseHeight(0, h);
      s->vSetBaseHeight(1, h);
      continue;
    }
    // The end height is given: the end slope is what reaches the ridge from it.
    const double dHeight = V(end.nEndHeight);
    const double tA = dTanDeg(V(end.a));
    const double tB = dTanDeg(V(end.b));
    CGLine base;
    s->vGetBaseLine(base);
    // The end height is absolute, so the eaves are added to the ridge before it is subtracted.
    // With a ridge 4000 above eaves at 0 and an end height of 2500 the rise is 1500; over a run of
    // 1500 the slope becomes 45 degrees.
    const double dRise = base.dLength2D() * tA * tB / (tA + tB) + dEaves - dHeight;
    const double dRun = V(end.nOverhang) + V(end.nDistance);
    s->vSetBaseHeight(0, dHeight);
    s->vSetBaseHeight(1, dHeight);
    // A zero run cannot be divided by; atan2 then gives a vertical end for a positive rise.
    s->vSetPlaneAngle(dRadToDeg(dRun != 0.0 ? std::atan(dRise / dRun) : std::atan2(dRise, 0.0)));
  }
}

// Fits the gable wall under end surface pEnd to its neighbours i and j. It finds the wall,
// projects the two hip crossings onto its axis, sets both end heights from the roof, then splits
// the wall in three and sets the middle part. Each early return before the first vSetHeight leaves
// the wall as it was.
void CRPlaneMacroBas::vAdjustWallHeights(CRRoofSurface* pEnd, int i, int j) {
  if (!pEnd || !m_pDoc) return;
  CGPointArray pts;
  for (int k = 0; k < pEnd->nGetLineCount(); ++k) {
    CGPoint a;
    CGPoint b;
    pEnd->pGetLine(k)->vGetPnts(a, b);
    pts.Add(a);
    pts.Add(b);
  }
  if (pts.GetSize() != kTrianglePoints) return;
  // The first line supplies the two eaves points and the second line's far end supplies the top.
  const CGPoint ptP = pts[0];
  const CGPoint ptQ = pts[1];
  const CGPoint ptR = pts[3];
  const CGPoint M((ptP.x + ptQ.x) / 2, (ptP.y + ptQ.y) / 2, (ptP.z + ptQ.z) / 2);

  // The wall whose faces the line from the eaves' middle to the top crosses first.
  CRWallAr* pWalls = m_pDoc->pGetWallAr();
  if (!pWalls) return;
  CRWall* W = nullptr;
  double dNearest = 0;
  for (int k = 0; k < pWalls->GetSize(); ++k) {
    CRWall* w = pWalls->pGetAt(k);
    CGPointArray cuts;
    if (!w || !w->nCutLine(M, ptR, cuts, false, false)) continue;
    for (int c = 0; c < cuts.GetSize(); ++c)
      if (!W || M.dDist2D(cuts[c]) < dNearest) {
        dNearest = M.dDist2D(cuts[c]);
        W = w;
      }
  }
  if (!W) return;

  CGPoint A;
  CGPoint B;
  CGPoint F1;
  CGPoint F2;
  if (!W->bNearestFaceHit(ptP, ptR, CRWall::kLayer, A) || !W->bNearestFaceHit(ptQ, ptR, CRWall::kLayer, B)) return;
  if (!bPerpFoot(W->PntStart, W->PntEnd, A, F1) || !bPerpFoot(W->PntStart, W->PntEnd, B, F2)) return;
  // F1 must be the crossing nearer the wall's start, since the split below takes the feet in that
  // order.
  if (W->PntStart.dDist2D(F1) > W->PntStart.dDist2D(F2)) std::swap(F1, F2);
  for (const CGPoint& end : {W->PntStart, W->PntEnd})
    if (end.dDist2D(F1) <= kWallEndReach || end.dDist2D(F2) <= kWallEndReach) return;

  CRRoofSurface* pI = CRPlaneMacroBas::pGetSurface(i);
  CRRoofSurface* pJ = CRPlaneMacroBas::pGetSurface(j);
  if (!pI) return;
  CGPoint C;
  CGPoint cEnd;
  W->vNearestFaceCorners(M, C, cEnd);
  CRRoofSurface* pV = pI->bIsInside(C) ? pI : pJ && pJ->bIsInside(C) ? pJ : nullptr;
  if (!pV) return;
  // The gap between the roof over corner C and the wall's present height, measured before any
  // height changes. Roof-derived heights keep it: roof 3000 and wall 2800 give d = 200, so a roof
  // height of 3100 at the end gives a top of 2900.
  const double d = dHalfHipHeightOn(*pV, C) - W->dGetEndHeight(0, 1);
  int nEnd = -1;
  if (pV->bIsInside(W->PntStart))
    nEnd = 0;
  else if (pV->bIsInside(W->PntEnd))
    nEnd = 1;
  if (nEnd < 0) return;
  const double dTop = dHalfHipHeightOn(*pV, W->pntGetEnd(nEnd)) - d;
  W->vSetHeight(0, 1, dTop);
  W->vSetHeight(1, 1, dTop);
  // Without a second neighbour the wall keeps its new level top and is not split.
  if (!pJ) return;

  double G = 0;
  if (m_nVariant == kWallsToHip) {
    // Where two slopes overlap in plan the lower one is the roof, hence the minimum.
    G = std::min(dHalfHipHeightOn(*pI, F1), dHalfHipHeightOn(*pJ, F1)) - d;
  } else if (m_nVariant == kWallsToPlate) {
    auto* pRecords = TRService<CRDocDesignRecordServices>::Get();
    const int nExtra = pRecords ? pRecords->nGetDimensionValue(*m_pDoc, kDimensionWallExtra) : 0;
    // This level comes from settings alone, so the gap d is not taken off.
    G = m_pDoc->dGetCommonDouble(kCommonRealCeilingLevel) + m_pDoc->dGetCommonDouble(kCommonRealRoomHeight) + nExtra;
  } else {
    return;
  }
  W->vSplitThree(*pWalls, F1, F2);
  W->vSetHeight(0, 1, G);
  W->vSetHeight(1, 1, G);
  // The neighbours' ends that touch the middle part take its height; their outer ends are left
  // alone.
  if (CRWall* w0 = W->pGetLink(0)) w0->vSetHeight(1, 1, G);
  if (CRWall* w1 = W->pGetLink(1)) w1->vSetHeight(0, 1, G);
}

// ---------------------------------------------------------------- 1C, 2C, 3C

void CRPlaneMacro1C::vBuildRoof() {
  CRPlaneMacro1B::vBuildRoof();
  vPlaceHalfHipEnds({k1CEnds[0], k1CEnds[1]}, k1CEntries, 0.0);
}

void CRPlaneMacro1C::vAdjustPlanes() {
  if (m_aSurfaces.GetSize() != k1CEntries) return;
  CRRoofSurface* pFront = CRPlaneMacroBas::pGetSurface(0);
  // The eaves height now comes from surface 0, where vBuildRoof assumed zero.
  vPlaceHalfHipEnds({k1CEnds[0], k1CEnds[1]}, k1CEntries, pFront ? pFront->dGetBaseHeight(0) : 0.0);
  if (m_nVariant == kWallsAlone || !m_pDoc) return;
  // The recalculation has to come between placing the ends and fitting the walls, as
  // vAdjustWallHeights reads the end surface's lines and the neighbours' heights.
  m_pDoc->vRecalc(kRecalcRoof);
  vAdjustWallHeights(CRPlaneMacroBas::pGetSurface(2), 0, 1);
  vAdjustWallHeights(CRPlaneMacroBas::pGetSurface(3), 0, 1);
}

void CRPlaneMacro2C::vBuildRoof() {
  CRPlaneMacro2B::vBuildRoof();
  vPlaceHalfHipEnds({k2CEnds[0], k2CEnds[1]}, k2CEntries, 0.0);
}

void CRPlaneMacro2C::vAdjustPlanes() {
  if (m_aSurfaces.GetSize() != k2CEntries) return;
  // Once over the eaves at zero, then over the matched eaves: the second decides.
  vPlaceHalfHipEnds({k2CEnds[0], k2CEnds[1]}, k2CEntries, 0.0);
  CRRoofSurface* pFront = CRPlaneMacroBas::pGetSurface(0);
  vPlaceHalfHipEnds({k2CEnds[0], k2CEnds[1]}, k2CEntries, pFront ? pFront->dGetBaseHeight(0) : 0.0);
  if (m_nVariant == kWallsAlone || !m_pDoc) return;
  m_pDoc->vRecalc(kRecalcRoof);
  // Each end is passed with its own pair of neighbours, unlike 1C, where both ends share surfaces
  // 0 and 1.
  vAdjustWallHeights(CRPlaneMacroBas::pGetSurface(4), 1, 2);
  vAdjustWallHeights(CRPlaneMacroBas::pGetSurface(5), 0, 3);
}

void CRPlaneMacro3C::vBuildRoof() {
  CRPlaneMacro3B::vBuildRoof();
  vPlaceHalfHipEnds({k3CEnds[0], k3CEnds[1], k3CEnds[2]}, k3CEntries, 0.0);
}

void CRPlaneMacro3C::vAdjustPlanes() {
  if (m_aSurfaces.GetSize() != k3CEntries) return;
  CRRoofSurface* pFront = CRPlaneMacroBas::pGetSurface(0);
  vPlaceHalfHipEnds({k3CEnds[0], k3CEnds[1], k3CEnds[2]}, k3CEntries, pFront ? pFront->dGetBaseHeight(0) : 0.0);
  if (m_nVariant == kWallsAlone || !m_pDoc) return;
  m_pDoc->vRecalc(kRecalcRoof);
  vAdjustWallHeights(CRPlaneMacroBas::pGetSurface(2), 0, 1);
  vAdjustWallHeights(CRPlaneMacroBas::pGetSurface(3), 0, 1);
  vAdjustWallHeights(CRPlaneMacroBas::pGetSurface(6), 4, 5);
}

// ---------------------------------------------------------------- 5C

void CRPlaneMacro5C::vAdjustPlanes() {
  // No end is placed here, so there is no recalculation before the wall is fitted.
  if (m_nVariant == kWallsAlone || m_aSurfaces.GetSize() != k5CEntries) return;
  vAdjustWallHeights(CRPlaneMacroBas::pGetSurface(2), 0, 1);
}
