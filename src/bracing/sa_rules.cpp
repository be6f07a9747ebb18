/*
 * Works out the limits, counts and angles that bracing code measures runs and trusses by. The span
 * limit is read from a truss's exchange file or, for a run, through its first pair that has a
 * truss; the caller then passes that number to the counting and class functions. The line
 * functions project onto a truss line, compare ends in plan and cut at walls. Nothing is kept
 * between calls, so no order of calls is needed.
 */
#include "bracing/sa_rules.h"

#include <cmath>

#include "geometry/plane.h"
#include "platform/collections.h"
#include "platform/ini.h"
#include "truss/truss.h"
#include "walls/wall.h"

namespace {

constexpr double kRulesDefaultSpanMax = 9000;

}  // namespace

// For example, -100 becomes 260 and then 80, while 270 becomes 90 and stays there because the
// upper bound is included.
double dNormAngle90(double dAngle) {
  while (dAngle < -90) dAngle += 360;
  while (dAngle > 90) dAngle -= 180;
  return dAngle;
}

double dAtan2Deg(double y, double x) {
  if (y == 0 && x == 0) return 0;
  return std::atan2(y, x) * 180 / dPI;
}

double dAxisAngleDiff(double a, double b) {
  double c = dAngle180(std::fabs(a - b));
  if (c >= 180)
    c -= 180;
  else if (c < 0)
    c += 180;
  // Folds the obtuse angle onto the acute one, as a line has no direction: 170 gives 10.
  return c > 90 ? 180 - c : c;
}

double dGetBraceSkew(const CRBracePair& a, const CRBracePair& b) {
  const double dTruss = a.m_pTruss ? a.m_pTruss->dGetAngle() : 0;
  const double dDir = dAtan2Deg(b.m_pnt1.y - a.m_pnt0.y, b.m_pnt1.x - a.m_pnt0.x);
  return std::fabs(dNormAngle90(dDir - (dTruss + 90)));
}

double dGetSpanMax(const CRTruss& truss, const CVogDoc* pDoc) {
  char buffer[120] = {0};
  // The default "0" makes a missing key come out as 0, which nGetCountsPerPosition answers with no
  // positions.
  nGetIniString("Bracing", "SpanMax", "0", buffer, sizeof buffer, truss.sGetKbiPath(pDoc).c_str());
  return std::atof(buffer);
}

double dGetPairSpanMax(const CRBraceRun& run, const CVogDoc* pDoc) {
  for (const CRBracePair& p : run)
    if (p.m_pTruss) return dGetSpanMax(*p.m_pTruss, pDoc);
  // Used only when no pair has a truss; a truss without the key still gives 0.
  return kRulesDefaultSpanMax;
}

int nGetPositionCount(const CRTruss& truss) { return truss.m_nPlies <= 1 ? 1 : truss.m_nPlies + 1; }

int nGetPairPositionCount(const CRBraceRun& run) {
  int n = 0;
  for (const CRBracePair& p : run)
    if (p.m_pTruss) n += nGetPositionCount(*p.m_pTruss);
  return n;
}

int nGetTrussPositionCount(const std::vector<CRTruss*>& trusses) {
  int n = 0;
  for (const CRTruss* t : trusses)
    if (t) n += nGetPositionCount(*t);
  return n;
}

// The cap holds up to a span of about 6667; a span of 9000 gives 13800.
double dGetRunLimit(double dSpan) { return std::min(14500.0, 16500 - 0.3 * dSpan); }

double dGetPairRunLength(const CRBraceRun& run) {
  if (run.size() < 2) return 0;
  return run.front().m_pnt0.dDist2D(run.back().m_pnt0);
}

int nGetCountsPerPosition(double dSpanMax) {
  // The negated test also turns away NaN, which a plain <= 0 would let through.
  if (!(dSpanMax > 0) || dSpanMax > 200000) return 0;
  return static_cast<int>(200000 / dSpanMax);
}

bool bSpanOrBracingHigh(double dSpanMax, double dBracing) { return dBracing > 450 || dSpanMax >= 9000; }

int nGetSpanClass(double dSpanMax, double dBracing) {
  // Both span bounds are exclusive: with bracing 400, spans of 9000 and 10500 fall to class 2.
  if (dBracing < 450 && dSpanMax > 9000 && dSpanMax < 10500) return 0;
  if (dBracing >= 450 && dSpanMax < 15000) return 1;
  return 2;
}

int nGetSecondBay(double dPos, int i) {
  const double f = dPos - std::floor(dPos);
  // Fractions within 0.01 above a whole count, or within 0.0005 of a half, go ahead: 3.25 gives i
  // - 2, 3.005 and 3.5 give i + 1.
  if (!bNearlyEqual(f, 0, 0.01) && f < 0.5 && !bNearlyEqual(f, 0.5, 0.0005)) return i - 2;
  return i + 1;
}

CRTruss* pCommonTruss(CRTruss* a, CRTruss* b) {
  if (!b || b == a) return a;
  if (!a) return b;
  return nullptr;
}

CGLine lnProjectOnLine(const CGLine& trussLine, const CGLine& line) {
  CGPoint a;
  CGPoint b;
  if (!trussLine.bProject(line.m_pntStart, a)) a = CGPoint();
  if (!trussLine.bProject(line.m_pntEnd, b)) b = CGPoint();
  return CGLine(a, b);
}

bool bLineTaken(const CObArray& trusses, const CGLine& line) {
  const auto same = [](const CGPoint& p, const CGPoint& q) {
    return std::fabs(p.x - q.x) <= 0.5 && std::fabs(p.y - q.y) <= 0.5;
  };
  for (CObject* p : trusses)
    if (const auto* t = dynamic_cast<const CRTruss*>(p)) {
      const CGLine l = t->lnGetLine();
      // Ends are compared in order, so the same line drawn the other way round does not match.
      if (same(l.m_pntStart, line.m_pntStart) && same(l.m_pntEnd, line.m_pntEnd)) return true;
    }
  return false;
}

bool bFindWallCut(const CObArray& walls, const CGPoint& a, const CGPoint& b, CGPoint& out) {
  bool bFound = false;
  double dBest = 0;
  for (CObject* p : walls) {
    auto* pWall = dynamic_cast<CRWall*>(p);
    if (!pWall) continue;
    CGPointArray cuts;
    if (pWall->nCutLine(a, b, cuts, true, false) == 0 || cuts.IsEmpty()) continue;
    const CGPoint* pFar = &cuts[0];
    for (const CGPoint& c : cuts)
      if (c.dDist2D(a) > pFar->dDist2D(a)) pFar = &c;
    const double d = pFar->dDist2D(a);
    // With cuts at 100 and 300 on one wall and 200 and 250 on another, 250 wins.
    if (bFound && d >= dBest) continue;
    out = *pFar;
    dBest = d;
    bFound = true;
  }
  return bFound;
}

CGPoint pntClipAtWall(const CGLine& line, const CObArray& walls) {
  CGPoint cut;
  return bFindWallCut(walls, line.m_pntStart, line.m_pntEnd, cut) ? cut : line.m_pntStart;
}
