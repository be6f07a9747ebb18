/*
 * Turns a plan polygon and the static settings into a row of parallel truss lines. vGetTrussLines
 * takes the row's direction from the first edge, gets the polygon's reach along it from
 * bGetExtent, moves both ends by the offsets, lets vPositions spread points between them and has
 * bClipLine turn each point into a line across the row. The settings belong to the class, not to
 * one filler, so a change takes effect at the next call for whichever polygon is filled.
 */
#include "dialogs/poly_filler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "exchange/exchange_provides.h"
#include "exchange/formats.h"
#include "geometry/plane.h"
#include "marks/run_layout.h"
#include "model/common_settings.h"

int CRPolyFiller::s_nTypeIndex = 0;
double CRPolyFiller::s_dSpacing = 0;
int CRPolyFiller::s_nStart = 0;
double CRPolyFiller::s_dMidOffset = 0;
int CRPolyFiller::s_nDirection = 0;
int CRPolyFiller::s_bAtStart = 0;
double CRPolyFiller::s_dStartOffset = 0;
double CRPolyFiller::s_dEndOffset = 0;
int CRPolyFiller::s_bAtEnd = 0;
int CRPolyFiller::s_bShowDialog = 1;

namespace {

// Numbered setting (2, 21): the last gap of a row is halved instead of dropped.
constexpr short kSettingType = 2;
constexpr short kSettingHalveLastGap = 21;
// The clearance of a type without a ply thickness of its own.
constexpr double kDefaultClearance = 45;

// The result keeps p's height whatever vPolarPnt leaves in z. A negative d steps backwards, which
// the end offset relies on.
CGPoint pntAlong(const CGPoint& p, double d, double dAngle) {
  CGPoint out;
  vPolarPnt(p, d, dAngle, out);
  out.z = p.z;
  return out;
}

// The positions between a and b at the spacing, as points.
void vPositions(CVogDoc* pDoc, const CGPoint& a, const CGPoint& b, std::vector<CGPoint>& out) {
  const double dLength = a.dDist2D(b);
  const double dAngle = dGetDirection(a, b);
  std::vector<double> at;
  if (nGetSetting(kSettingType, kSettingHalveLastGap) != 0) {
    // The points are reduced to distances from a, so that both branches end in the same loop,
    // which rebuilds them at a's height.
    CGPointArray along;
    vPointsAlongLine(a, b, CRPolyFiller::s_dSpacing, along);
    for (const CGPoint& p : along) at.push_back(a.dDist2D(p));
  } else {
    // The clearance stays at 45 without a document, without formats, or when the type's ply
    // thickness is not above 0.
    double dClearance = kDefaultClearance;
    if (pDoc)
      if (const CRFormats* f = pDoc->pGetFormats()) {
        short nMain = 0;
        short nSub = 0;
        f->nSplitTypeIndex(CRPolyFiller::s_nTypeIndex, nMain, nSub);
        if (const double d = dGetDefaultPlyThickness(pDoc, nMain, nSub); d > 0) dClearance = d;
      }
    vPointsBefore(dLength, dClearance, CRPolyFiller::s_dSpacing, at);
  }
  for (double d : at) out.push_back(pntAlong(a, d, dAngle));
}

}  // namespace

// Appends to out without clearing it. With length 1000, clearance 45 and spacing 300 it gives 300,
// 600 and 900, since 945 is still short of 1000. With length 945.5 the 900 is dropped, because 945
// lies within 1 of the end. A spacing of 0 or less must return at once, or the loop would not
// advance.
void vPointsBefore(double dLength, double dClearance, double dSpacing, std::vector<double>& out) {
  if (dSpacing <= 0) return;
  for (double d = dSpacing; d + dClearance < dLength && std::fabs(d + dClearance - dLength) > 1; d += dSpacing)
    out.push_back(d);
}

void CRPolyFiller::vInitPolySpacing(CVogDoc* pDoc) {
  // The value stays in the static, so later calls keep it, whichever document they pass, until the
  // spacing is near 0 again.
  if (std::fabs(s_dSpacing) <= 0.1 && pDoc) s_dSpacing = pDoc->dGetCommonDouble(kCommonRealTrussSpacing);
}

bool CRPolyFiller::bGetExtent(double dAngle, CGLine& out) const {
  if (m_pnts.GetSize() == 0) return false;
  // Distances are measured from the first point, which itself projects to 0, so dMin is at most 0
  // and dMax at least 0. If that point lies 1000 inside a reach of 4000, they are -1000 and 3000.
  const CGPoint p0 = m_pnts[0];
  double dMin = std::numeric_limits<double>::max();
  double dMax = std::numeric_limits<double>::lowest();
  for (const CGPoint& p : m_pnts) {
    const double d = dProjectOnDir(p0, dAngle, p);
    dMin = std::min(dMin, d);
    dMax = std::max(dMax, d);
  }
  out = CGLine(pntAlong(p0, dMin, dAngle), pntAlong(p0, dMax, dAngle));
  return true;
}

// Just the outermost crossings count, so in a concave polygon one line runs across the notch
// instead of being split in two.
bool CRPolyFiller::bClipLine(const CGPoint& pnt, double dAngle, CGLine& out) const {
  const int n = m_pnts.GetSize();
  double dMin = std::numeric_limits<double>::max();
  double dMax = std::numeric_limits<double>::lowest();
  bool bAny = false;
  for (int i = 0; i < n; ++i) {
    const CGPoint& a = m_pnts[i];
    // The modulo joins the last point to the first, so the polygon need not repeat its first
    // point.
    const CGPoint& b = m_pnts[(i + 1) % n];
    const double dEdge = dGetDirection(a, b);
    CGPoint x;
    if (!bIntersectDir(pnt, dAngle, a, dEdge, x)) continue;
    // The crossing was computed for the edge's endless line, so it must also lie on the edge
    // itself, within 0.05.
    if (!bPntOnSeg(a, b, x, 0.05)) continue;
    const double d = dProjectOnDir(pnt, dAngle, x);
    dMin = std::min(dMin, d);
    dMax = std::max(dMax, d);
    bAny = true;
  }
  // A line that merely touches a corner finds crossings at one distance and would give a truss of
  // no length.
  if (!bAny || std::fabs(dMax - dMin) <= 0.0005) return false;
  out = CGLine(pntAlong(pnt, dMin, dAngle), pntAlong(pnt, dMax, dAngle));
  return true;
}

void CRPolyFiller::vGetTrussLines(CVogDoc* pDoc, std::vector<CGLine>& out) const {
  out.clear();
  if (m_pnts.GetSize() < 2) return;
  double d = dGetDirection(m_pnts[0], m_pnts[1]);
  // d is the row's direction and the trusses stand at d + 90. With a first edge at 0 degrees,
  // setting 0 gives a row at 90 and trusses at 180, parallel to the edge.
  if (s_nDirection == 0) d += 90;
  CGLine extent;
  if (!bGetExtent(d, extent)) return;
  const CGPoint S = pntAlong(extent.m_pntStart, s_dStartOffset, d);
  const CGPoint E = pntAlong(extent.m_pntEnd, -s_dEndOffset, d);
  std::vector<CGPoint> at;
  switch (s_nStart) {
    case 0:
      if (s_bAtStart) at.push_back(S);
      vPositions(pDoc, S, E, at);
      if (s_bAtEnd) at.push_back(E);
      break;
    case 1: {
      // The middle is that of the whole extent, before the offsets: with an extent of 10000 and a
      // start offset of 1000, M lies at 5000, not 5500.
      const CGPoint M = pntAlong(extent.vGetMidPnt(), s_dMidOffset, d);
      vPositions(pDoc, M, S, at);
      if (s_bAtStart) at.push_back(S);
      // The first half was collected from M outwards; reversing it before M is added makes the row
      // run from S through M to E.
      std::reverse(at.begin(), at.end());
      at.push_back(M);
      vPositions(pDoc, M, E, at);
      if (s_bAtEnd) at.push_back(E);
      break;
    }
    case 2:
      // Here the row is measured and listed from the end line back, so the remaining gap falls at
      // the start line.
      if (s_bAtEnd) at.push_back(E);
      vPositions(pDoc, E, S, at);
      if (s_bAtStart) at.push_back(S);
      break;
    default:
      break;
  }
  for (const CGPoint& p : at) {
    CGLine line;
    // A position whose line misses the polygon or just touches it is left out, so there can be
    // fewer lines than positions.
    if (bClipLine(p, d + 90, line)) out.push_back(line);
  }
}
