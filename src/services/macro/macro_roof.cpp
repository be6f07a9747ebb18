// Macro keywords for roofs: manual, combined and complex roof planes built
// with the roof library's own operations.
#include "services/macro/macro_roof.h"

#include <cmath>

#include "document/vogdoc.h"
#include "geometry/polygon.h"
#include "model/obarray.h"
#include "roof/limit_line.h"
#include "roof/roof_measure.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "services/macro/macro_reader.h"
#include "services/macro/macro_run_state.h"
#include "services/macro/macro_services.h"
#include "services/macro/macro_syntax.h"

namespace {

// Keywords match in any letter case, so "endmanroof" and "EndManRoof" are the same.
bool bRoofIs(const CString& sKeyword, const char* psz) { return sKeyword.CompareNoCase(psz) == 0; }

constexpr double kDegrees = 180.0 / M_PI;

// The tolerance of the limit lines while a manual plane is built from its points.
constexpr double kManualTolerance = 0.1;

// Cuts the surfaces of one plane against each other.
void vCutPlane(CRRoofPlane& plane) {
  // The array only borrows the plane for the cut. It is emptied again before it goes out of scope,
  // and the caller goes on owning and using the plane.
  CRRoofPlaneAr planes;
  planes.Add(&plane);
  planes.vRecutSurfaces();
  planes.RemoveAll();
}

// The height of a 3-D line at the plan point, interpolated by plan distance.
double dHeightAlong(const CGLine& line, const CGPoint& p) {
  const double dLength = line.m_pntStart.dDist2D(line.m_pntEnd);
  // A vertical or zero-length line has no plan length to divide by, so its start height stands for
  // the whole line.
  if (dLength < 1e-9) return line.m_pntStart.z;
  // For a line of plan length 4000 that rises from 0 to 3000, a point 1000 from the start gives t
  // = 0.25 and a height of 750.
  const double t = p.dDist2D(line.m_pntStart) / dLength;
  return line.m_pntStart.z + t * (line.m_pntEnd.z - line.m_pntStart.z);
}

// Where two lines cross in plan (as infinite lines); false when parallel.
bool bCrossInPlan(const CGLine& a, const CGLine& b, CGPoint& out) {
  const double dx1 = a.m_pntEnd.x - a.m_pntStart.x;
  const double dy1 = a.m_pntEnd.y - a.m_pntStart.y;
  const double dx2 = b.m_pntEnd.x - b.m_pntStart.x;
  const double dy2 = b.m_pntEnd.y - b.m_pntStart.y;
  // The cross product of the two plan directions, which is zero when they are parallel. With a
  // from (0,0) to (10,0) and b from (4,-5) to (4,5), det is 100 and t is 0.4, so the lines cross
  // at (4,0).
  const double det = dx1 * dy2 - dy1 * dx2;
  if (std::fabs(det) < 1e-9) return false;
  const double t = ((b.m_pntStart.x - a.m_pntStart.x) * dy2 - (b.m_pntStart.y - a.m_pntStart.y) * dx2) / det;
  // The crossing carries no height of its own; bEndComplex gets that from dHeightAlong on the line
  // it is working on. As t is not limited to 0..1, the crossing may lie beyond the ends of either
  // line.
  out = CGPoint(a.m_pntStart.x + t * dx1, a.m_pntStart.y + t * dy1, 0.0);
  return true;
}

}  // namespace

// Cutting separately is switched on for type 2 but not switched off for the others, so a surface
// that already has it keeps it.
void vApplyRoofType(CRRoofSurface& surface, int nRoofType) {
  surface.m_nSurfaceType = static_cast<short>(nRoofType == 1 ? 1 : 0);
  if (nRoofType == 2) surface.vSetCutSeparately(true);
}

// Frees the planes that were not handed over by vTakePlanes, for example when a run stops early.
CRMacroRoofBuilder::~CRMacroRoofBuilder() {
  for (CRRoofPlane* p : m_manualPlanes) delete p;
  for (CRRoofPlane* p : m_combinedPlanes) delete p;
}

CRRoofPlane* CRMacroRoofBuilder::pNewPlane() const { return new CRRoofPlane(&m_doc); }

void CRMacroRoofBuilder::vTakePlanes(std::vector<CRRoofPlane*>& out) {
  // Ownership passes with the pointers, so both lists must be cleared afterwards; otherwise the
  // destructor would delete planes the caller now holds.
  out.insert(out.end(), m_combinedPlanes.begin(), m_combinedPlanes.end());
  out.insert(out.end(), m_manualPlanes.begin(), m_manualPlanes.end());
  m_combinedPlanes.clear();
  m_manualPlanes.clear();
}

// ---------------------------------------------------------------- manual roofs

void CRMacroRoofBuilder::vStartManual(const CGPoint& pnt) {
  m_manual.RemoveAll();
  m_manual.Add(pnt);
}

void CRMacroRoofBuilder::vNextManual(const CGPoint& pnt) { m_manual.Add(pnt); }

bool CRMacroRoofBuilder::bEndManual(const CGPoint* pLast, int nLayer) {
  CGPointArray outline;
  // The points move to a local copy at once, so whichever way the build ends, bHasManualPoints is
  // false again and a new manual roof can begin.
  outline.Copy(m_manual);
  m_manual.RemoveAll();
  if (outline.GetSize() == 0) return false;
  outline.Add(pLast ? *pLast : outline[0]);
  if (outline.GetSize() < 4) return false;  // three corners and the closing point
  // A named local, so the tolerance scope lasts until the function returns, on the early returns
  // too.
  const CRLimitSnapTolScope tolerance(kManualTolerance);

  // Counter-clockwise in plan, without the closing point.
  outline.RemoveAt(outline.GetSize() - 1);
  // Reversing changes which corner comes first, but that does not matter here: the start is chosen
  // anew from the base edge below.
  if (!bIsCounterClockwise(outline)) {
    CGPointArray reversed;
    for (int i = outline.GetSize() - 1; i >= 0; --i) reversed.Add(outline[i]);
    outline.Copy(reversed);
  }
  const int n = outline.GetSize();

  // The base edge: the lowest level edge, else the one of least slope.
  int nBase = -1;
  // Edge i runs from corner i to the next one, wrapping at the end, and counts as level when its
  // ends differ by less than 0.1 in height. Corner heights 0, 0, 3000, 3000 give two level edges,
  // 0 and 2, and edge 0 wins as the lower. Among equally low edges the first is kept.
  for (int i = 0; i < n; ++i) {
    const CGPoint& a = outline[i];
    const CGPoint& b = outline[(i + 1) % n];
    if (std::fabs(a.z - b.z) >= 0.1) continue;
    if (nBase < 0 || a.z < outline[nBase].z) nBase = i;
  }
  if (nBase < 0) {
    double dLeast = 0.0;
    for (int i = 0; i < n; ++i) {
      const CGPoint& a = outline[i];
      const CGPoint& b = outline[(i + 1) % n];
      // With atan2 an edge that is vertical in plan terms (no plan length) gives 90 degrees
      // instead of a division by zero. The absolute value makes rising and falling edges compare
      // alike.
      const double dSlope = std::fabs(std::atan2(b.z - a.z, a.dDist2D(b)) * kDegrees);
      if (nBase < 0 || dSlope < dLeast) {
        nBase = i;
        dLeast = dSlope;
      }
    }
  }
  // Rotates the outline so that the base edge runs from pts[0] to pts[1], which the surface set-up
  // below relies on, and closes it again. With four corners and nBase 2 the order is 2, 3, 0, 1,
  // 2.
  CGPointArray pts;
  for (int i = 0; i < n; ++i) pts.Add(outline[(nBase + i) % n]);
  pts.Add(pts[0]);

  auto* pPlane = pNewPlane();
  pPlane->vSetManual();
  for (int i = 0; i < pts.GetSize(); ++i) {
    // Corners that nearly coincide in plan would give an edge without length, so the later one is
    // left out.
    if (i > 0 && pts[i].dDist2D(pts[i - 1]) < kManualTolerance) continue;
    if (pPlane->nAddPoint(pts[i], nullptr) == 0) {
      delete pPlane;
      return false;
    }
  }
  // An outline that has not closed after its last point is kept and marked as locked; it does not
  // make the build fail.
  if (!pPlane->rGetArea().bCheckClosed()) pPlane->rGetArea().m_bIsLocked = 1;
  CRRoofSurface* s = pPlane->pAddSurfaceAt(pts[0]);
  if (!s) {
    delete pPlane;
    return false;
  }
  // Index 0 is the height at the start of the base line and index 1 the height at its end. They
  // differ when the base edge is not level.
  s->vSetBaseHeight(0, pts[0].z);
  s->vSetBaseEnd(pts[1], pPlane->pLineAt(pts[1]));
  s->vSetBaseHeight(1, pts[1].z);
  // The plane's angle: the rise from the base line to the third point.
  const CGPoint& a = pts[0];
  const CGPoint& b = pts[1];
  const CGPoint& c = pts[2];
  const double dLength = a.dDist2D(b);
  double t = 0.0;
  // Projects c onto the base line in plan; t is the fraction of the way from a to b, and h the
  // base height there. For a (0,0,0), b (10,0,0) and c (10,10,10), t is 1, the foot is (10,0), the
  // rise is 10 over a run of 10, and the angle is 45 degrees. A third point below the base line
  // gives a negative angle.
  if (dLength > 1e-9) t = ((c.x - a.x) * (b.x - a.x) + (c.y - a.y) * (b.y - a.y)) / (dLength * dLength);
  const CGPoint foot(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), 0.0);
  const double h = a.z + t * (b.z - a.z);
  s->vSetPlaneAngle(std::atan2(c.z - h, foot.dDist2D(c)) * kDegrees);
  ::vApplyRoofType(*s, m_nRoofType);
  s->vUpdate();
  pPlane->vSetLayer(nLayer);
  // From here the builder owns the plane; up to this point each failing return has to delete it
  // itself.
  m_manualPlanes.push_back(pPlane);
  return true;
}

// Both ends move by the same amount, so the slope of the base line stays. Calls add up: 500 and
// then -200 leave a plane 300 higher. Combined planes are in the other list and are not touched,
// nor are planes made after the call.
void CRMacroRoofBuilder::vAdjustHeight(double dz) {
  for (CRRoofPlane* p : m_manualPlanes) {
    CRRoofSurface* s = p->pGetSurface(0);
    if (!s) continue;
    s->vSetBaseHeight(0, s->dGetBaseHeight(0) + dz);
    s->vSetBaseHeight(1, s->dGetBaseHeight(1) + dz);
    s->vUpdate();
  }
}

// ---------------------------------------------------------------- combined roofs

void CRMacroRoofBuilder::vStartCombined(const CGPoint& pnt) {
  m_bCombined = true;
  m_combined.RemoveAll();
  m_combinedAngles.clear();
  m_combinedFlags.clear();
  m_combinedTypes.clear();
  m_combined.Add(pnt);
}

// The start point has no angle, so angle i and type i belong to the edge from point i to point i +
// 1. The type is stored now because a later SetRoofType may change it before the roof is finished.
void CRMacroRoofBuilder::vNextCombined(const CGPoint& pnt, double dAngle, bool bFlag) {
  m_combined.Add(pnt);
  m_combinedAngles.push_back(dAngle);
  m_combinedTypes.push_back(m_nRoofType);
  // Flags are stored for sloped edges alone, so their index counts surfaces and not edges: angles
  // 90, 30, 90, 30 leave two flags, for surfaces 0 and 1.
  if (std::fabs(dAngle - 90.0) > 0.1 && std::fabs(dAngle) > 0.1) m_combinedFlags.push_back(bFlag);
}

CRRoofPlane* CRMacroRoofBuilder::pBuildCombined() {
  // Cleared before the checks, so a combined roof that cannot be built is ended as well, and a
  // later point or end keyword finds none begun.
  m_bCombined = false;
  if (m_combined.GetSize() < 3) return nullptr;
  auto* pPlane = pNewPlane();
  std::vector<CRPlaneLimitLine*> lines;
  int nStatus = 0;
  for (int i = 1; i < m_combined.GetSize(); ++i) {
    CRPlaneLimitLine* pLine = nullptr;
    nStatus = pPlane->nAddSegment(m_combined[i - 1], m_combined[i], &pLine);
    // Status 0 means the plane did not take the segment. Deleting the plane is enough here, as it
    // has not entered an owned list yet.
    if (nStatus == 0) {
      delete pPlane;
      return nullptr;
    }
    lines.push_back(pLine);
  }
  // The last point must close the chain onto the first.
  if (nStatus != 3) {
    delete pPlane;
    return nullptr;
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    const double dAngle = m_combinedAngles[i];
    // Edges at 90 degrees, or at zero and below, bound the outline without carrying a surface.
    if (dAngle == 90.0 || dAngle <= 0.0) continue;
    if (CRRoofSurface* s = pPlane->pAddSurface(lines[i], dAngle)) {
      // The outline is flat, so the surfaces start from a common base of 0; the two end methods
      // then set the real height through vSetHeightAt.
      s->vSetBaseHeight(0, 0.0);
      s->vSetBaseHeight(1, 0.0);
      // Each surface takes the roof type given before its edge, as planes write them.
      ::vApplyRoofType(*s, m_combinedTypes[i]);
    }
  }
  for (size_t i = 0; i < m_combinedFlags.size() && static_cast<int>(i) < pPlane->nGetSurfaceCount(); ++i)
    pPlane->pGetSurface(static_cast<int>(i))->m_bJoinAtTop = m_combinedFlags[i] ? 1 : 0;
  return pPlane;
}

bool CRMacroRoofBuilder::bEndCombinedAtLevel(const CGPoint& pnt, double dLevel, int nLayer) {
  CRRoofPlane* pPlane = pBuildCombined();
  if (!pPlane) return false;
  // The surfaces are cut against each other while they still share the base height 0; after that
  // the plane is set to the level at the given point.
  vCutPlane(*pPlane);
  pPlane->vSetHeightAt(dLevel, pnt);
  pPlane->vSetLayer(nLayer);
  pPlane->vUpdate();
  m_combinedPlanes.push_back(pPlane);
  return true;
}

bool CRMacroRoofBuilder::bEndCombinedCantilever(const CGPoint& pnt, double dDistance, double dLevel, double dDepth,
                                                int nLayer) {
  CRRoofPlane* pPlane = pBuildCombined();
  if (!pPlane) return false;
  // This path does no cutting, so the surfaces are brought up to date here before they are asked
  // for the point and their angle.
  for (int i = 0; i < pPlane->nGetSurfaceCount(); ++i) pPlane->pGetSurface(i)->vUpdate();
  CGPoint at = pnt;
  for (int i = 0; i < pPlane->nGetSurfaceCount(); ++i) {
    CRRoofSurface* s = pPlane->pGetSurface(i);
    // The first surface that contains the point fixes the height of the whole plane. If none
    // contains it, the base heights stay at 0 and the plane is still kept.
    if (!s->bIsInside(at)) continue;
    const double a = s->dGetPlaneAngle() / kDegrees;
    const double c = std::cos(a);
    // The height grows with the slope over the distance, and the depth, measured square to the
    // slope, is turned into a vertical one by dividing by the cosine. Angle 30, level 2500,
    // distance 500 and depth 100 give 2500 + 288.7 + 115.5 = 2904.1. Near 90 degrees both terms
    // would run off to huge values, so the depth is simply added.
    const double h = std::fabs(c) < 0.001 ? dLevel + dDepth : dLevel + dDistance * std::tan(a) + dDepth / c;
    pPlane->vSetHeightAt(h, at);
    break;
  }
  pPlane->vSetLayer(nLayer);
  pPlane->vUpdate();
  m_combinedPlanes.push_back(pPlane);
  return true;
}

// ---------------------------------------------------------------- roof complexes

void CRMacroRoofBuilder::vStartComplex() {
  m_bComplex = true;
  // Points of a manual roof that was begun but not ended are dropped when a complex starts.
  m_manual.RemoveAll();
}

void CRMacroRoofBuilder::vAddComplexLine(const CGLine& line, double dAngle) {
  m_complexLines.push_back(line);
  m_complexAngles.push_back(dAngle);
}

bool CRMacroRoofBuilder::bEndComplex() {
  m_bComplex = false;
  const std::vector<CGLine> lines = std::move(m_complexLines);
  const std::vector<double> angles = std::move(m_complexAngles);
  // A moved-from vector is valid but its content is unspecified; clearing makes sure the next
  // complex starts with none of these lines or angles.
  m_complexLines.clear();
  m_complexAngles.clear();
  const int n = static_cast<int>(lines.size());
  if (n < 3) return false;
  auto* pPlane = pNewPlane();
  std::vector<CRPlaneLimitLine*> limits;
  int nStatus = 0;
  for (const CGLine& line : lines) {
    CRPlaneLimitLine* pLine = nullptr;
    // The lines must come in order around the outline, because they are chained one after another
    // and the last has to close the chain (status 3).
    nStatus = pPlane->nAddSegment(line.m_pntStart, line.m_pntEnd, &pLine);
    if (nStatus == 0) {
      delete pPlane;
      return false;
    }
    limits.push_back(pLine);
  }
  if (nStatus != 3) {
    delete pPlane;
    return false;
  }
  for (int i = 0; i < n; ++i) {
    const double dAngle = angles[static_cast<size_t>(i)];
    if (std::fabs(dAngle - 90.0) < 0.01 || dAngle <= 0.0) continue;
    CRRoofSurface* s = pPlane->pAddSurface(limits[static_cast<size_t>(i)], dAngle);
    if (!s) continue;
    const CGLine& line = lines[static_cast<size_t>(i)];
    const CGLine& before = lines[static_cast<size_t>((i + n - 1) % n)];
    const CGLine& after = lines[static_cast<size_t>((i + 1) % n)];
    CGPoint p;
    // A base end belongs at the corner shared with the neighbour, so the line's height is read
    // where the two cross in plan. With a parallel neighbour there is no crossing, and the line's
    // own end point is used.
    s->vSetBaseHeight(0, dHeightAlong(line, bCrossInPlan(line, before, p) ? p : line.m_pntStart));
    s->vSetBaseHeight(1, dHeightAlong(line, bCrossInPlan(line, after, p) ? p : line.m_pntEnd));
    ::vApplyRoofType(*s, m_nRoofType);
  }
  vCutPlane(*pPlane);
  CObArray planes;
  planes.Add(pPlane);
  // The tiling test needs the surfaces already cut, so it comes after vCutPlane. A plane without
  // surfaces is refused before the test.
  if (pPlane->nGetSurfaceCount() == 0 || !bSurfacesTile(planes)) {
    delete pPlane;
    return false;
  }
  m_bComplexSucceeded = true;
  m_manualPlanes.push_back(pPlane);
  return true;
}

// ---------------------------------------------------------------- the keywords

bool CRMacroReader::bRoofKeyword(const CString& sKeyword, const CString& sArgs) {
  CRRunState& run = *m_pRun;
  CRMacroRoofBuilder& roof = run.roof;
  const auto vNoArguments = [&] {
    if (!sArgs.IsEmpty()) throw CRMacroLineError("\"" + sKeyword + "\" takes no arguments");
  };
  const auto point3 = [](const CRMacroArgs& args) { return CGPoint(args.dReal(0), args.dReal(1), args.dReal(2)); };
  if (bRoofIs(sKeyword, "SetRoofType")) {
    roof.vSetRoofType(nWholeInt(sArgs));
  } else if (bRoofIs(sKeyword, "StartCatchManRoof")) {
    vNoArguments();
    roof.vStartCatch();
  } else if (bRoofIs(sKeyword, "EndCatchManRoof")) {
    vNoArguments();
    roof.vEndCatch();
  } else if (bRoofIs(sKeyword, "StartTryRoofComplex") || bRoofIs(sKeyword, "EndTryRoofComplex")) {
    vNoArguments();
    roof.vSetTryComplex(bRoofIs(sKeyword, "StartTryRoofComplex"));
  } else if (bRoofIs(sKeyword, "StartRoofComplex")) {
    vNoArguments();
    roof.vStartComplex();
  } else if (bRoofIs(sKeyword, "EndRoofComplex")) {
    vNoArguments();
    // A failed complex is a warning and not a line error, so the run goes on and the manual roofs
    // of a catch block can take its place.
    if (!roof.bEndComplex()) vWarn("the roof complex does not tile one plane and was dropped");
  } else if (bRoofIs(sKeyword, "AddRoofToComplex")) {
    const CRMacroArgs args(sArgs);
    args.vExpectCount(7, 7);
    roof.vAddComplexLine(CGLine(point3(args), CGPoint(args.dReal(3), args.dReal(4), args.dReal(5))), args.dReal(6));
  } else if (bRoofIs(sKeyword, "StartManRoof") || bRoofIs(sKeyword, "NextManPnt")) {
    const CRMacroArgs args(sArgs);
    args.vExpectCount(3, 3);
    const CGPoint pnt = point3(args);
    // The arguments are read before this test, so a malformed line is still reported in a block
    // whose points are skipped.
    if (roof.bManualSkipped()) return true;
    const bool bStart = bRoofIs(sKeyword, "StartManRoof");
    if (bStart && roof.bHasManualPoints())
      vWarn("a manual roof is begun while another is not ended; its point is not taken");
    else if (!bStart && !roof.bHasManualPoints())
      vWarn("a point of a manual roof with no manual roof begun is not taken");
    else if (bStart)
      roof.vStartManual(pnt);
    else
      roof.vNextManual(pnt);
  } else if (bRoofIs(sKeyword, "EndManRoof")) {
    const CRMacroArgs args(sArgs);
    if (args.nCount() != 0 && args.nCount() != 3) throw CRMacroLineError("expects no argument or a point x,y,z");
    // Declared outside the condition because bEndManual gets its address and it must outlive the
    // call.
    CGPoint last;
    if (args.nCount() == 3) last = point3(args);
    if (roof.bManualSkipped()) return true;
    if (!roof.bEndManual(args.nCount() == 3 ? &last : nullptr, m_nLayer)) vWarn("the manual roof gives no roof plane");
  } else if (bRoofIs(sKeyword, "AdjustRoofHeight")) {
    roof.vAdjustHeight(dWholeReal(sArgs));
  } else if (bRoofIs(sKeyword, "StartCombinedRoof")) {
    const CRMacroArgs args(sArgs);
    args.vExpectCount(2, 2);
    roof.vStartCombined(CGPoint(args.dReal(0), args.dReal(1), 0.0));
  } else if (bRoofIs(sKeyword, "NextCombinedPnt")) {
    const CRMacroArgs args(sArgs);
    args.vExpectCount(2, 4);
    const CGPoint pnt(args.dReal(0), args.dReal(1), 0.0);
    // A point without an angle gets 90, which makes its edge a plain boundary with no surface.
    const double dAngle = args.nCount() >= 3 ? args.dReal(2) : 90.0;
    const bool bFlag = args.nCount() >= 4 && args.nInt(3) != 0;
    if (!roof.bHasCombined()) {
      vWarn("a point of a combined roof with no combined roof begun is not taken");
      return true;
    }
    roof.vNextCombined(pnt, dAngle, bFlag);
  } else if (bRoofIs(sKeyword, "EndCombinedRoofZ")) {
    const CRMacroArgs args(sArgs);
    args.vExpectCount(3, 3);
    const CGPoint pnt(args.dReal(0), args.dReal(1), 0.0);
    const double dLevel = args.dReal(2);
    if (!roof.bHasCombined()) {
      vWarn("an end of a combined roof with no combined roof begun changes nothing");
      return true;
    }
    // The level counts from the current wall height.
    if (!roof.bEndCombinedAtLevel(pnt, dLevel + run.dWallHeight, m_nLayer))
      vWarn("the combined roof gives no roof plane (its outline does not close)");
  } else if (bRoofIs(sKeyword, "EndCombinedRoofCant")) {
    const CRMacroArgs args(sArgs);
    args.vExpectCount(3, 4);
    const CGPoint pnt(args.dReal(0), args.dReal(1), 0.0);
    const double dDistance = args.dReal(2);
    // A fourth argument is taken as the level itself; without it the wall height is used.
    // EndCombinedRoofZ differs in that it adds its level to the wall height, so 500 over walls of
    // 2500 means 3000 there.
    const double dLevel = args.nCount() == 4 ? args.dReal(3) : run.dWallHeight;
    if (!roof.bHasCombined()) {
      vWarn("an end of a combined roof with no combined roof begun changes nothing");
      return true;
    }
    double dDepth = s_nTCDepth;
    // A top chord depth below 1 counts as not set, and the timber depth takes its place.
    if (dDepth < 1.0) dDepth = dTimberDepth(0);
    if (!roof.bEndCombinedCantilever(pnt, dDistance, dLevel, dDepth, m_nLayer))
      vWarn("the combined roof gives no roof plane (its outline does not close)");
  } else {
    // False means the keyword is not one of the roof keywords. Lines that were skipped or gave a
    // warning still count as handled and answer true.
    return false;
  }
  return true;
}
