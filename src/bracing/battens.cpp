/*
 * Lays battens on roof surfaces. A job first sorts the trusses into groups of one direction; for
 * each surface it picks the truss lying most inside it, reads the batten lines from that truss's
 * exchange file and spaces positions along the surface's extent up the slope. The spacing is
 * worked out in truss coordinates and turned back to plan, then each position is cut to the
 * outline and becomes braces. The job's surfaces share m_lines: reading appends to it, so lines
 * read for earlier surfaces stay in the search.
 */
#include "bracing/battens.h"
#include "bracing/sa_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "bracing/brace.h"
#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "exchange/kbi_check.h"
#include "geometry/plane.h"
#include "platform/ini.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "util/stringlist.h"

namespace {

constexpr const char* kBattenSection = "Bracing";
constexpr int kBattenFields = 11;
constexpr int kBattenType = 11;
constexpr int kBattenRoofType = 0;
constexpr double kBattenParallelTol = 0.005;
constexpr double kOnEdge = 0.05;
constexpr double kSamePoint = 0.5;
constexpr double kMinInside = 100;
constexpr double kMinPiece = 100;
constexpr double kNoSecondSpacing = 0.0005;
constexpr double kExactDivision = 0.1;
constexpr double kLookAhead = 1000;

using sa::pntMoved;

// Selection sort by position along the line; a later point moves forward
// only when strictly nearer.
void vSortByDistance(std::vector<CGPoint>& points, const CGLine& line) {
  for (size_t i = 0; i < points.size(); ++i)
    for (size_t j = i + 1; j < points.size(); ++j)
      if (line.dPosOf(points[j]) < line.dPosOf(points[i])) std::swap(points[i], points[j]);
}

// The crossings of the outline's edges with the line through p at the angle.
std::vector<CGPoint> Crossings(const CGPointArray& polygon, const CGPoint& p, double dAngle) {
  // The index wraps with % n so that the last corner joins the first. Hits come in edge order, not
  // in order along the line, so callers sort them before pairing.
  std::vector<CGPoint> out;
  const int n = polygon.GetSize();
  for (int i = 0; i < n; ++i) {
    const CGLine edge(polygon[i], polygon[(i + 1) % n]);
    CGPoint x;
    if (edge.bCutByDir(p, dAngle, x)) out.push_back(x);
  }
  return out;
}

}  // namespace

bool CRBattenAlgorithm::bParse(const CString& sLine) {
  CStringArray f;
  vTokenize(sLine, ',', f, TRUE);
  if (f.GetSize() < kBattenFields) return false;
  // atof gives 0 for text that is not a number, so such a field does not reject the line.
  const auto d = [&](int i) { return std::atof(f[i]); };
  m_dRangeStart = d(0);
  m_dRangeEnd = d(1);
  // Folds a slope past vertical back: 150 becomes 30, while 90 stays 90.
  m_dSlope = d(2) > 90 ? 180 - d(2) : d(2);
  m_dFirstOffset = d(3);
  m_dFirstThickness = d(4);
  m_dFirstWidth = d(5);
  m_dSecondSpacing = d(6);
  m_dThickness = d(7);
  m_dWidth = d(8);
  m_dEndOffset = d(9);
  m_dSpacing = d(10);
  return true;
}

void vReadBattenLines(const CString& sPath, std::vector<CRBattenAlgorithm>& out) {
  // The first missing value ends the list, so a damaged count asks for no
  // more keys than the file holds; the list stays within a file's limit.
  const int n = std::min(nGetIniInt(kBattenSection, "NoBattens", 0, sPath), CRKbiLimits().nMaxItems);
  // The keys count from 1; a count of 0 or below reads nothing.
  for (int i = 1; i <= n; ++i) {
    const CString sValue = sGetIniString(kBattenSection, CString::Formatted("BattenCC_%d", i), "", sPath);
    if (sValue.IsEmpty()) break;
    CRBattenAlgorithm line;
    if (line.bParse(sValue)) out.push_back(line);
  }
}

// Sorted crossings pair up as entry and exit, and only the part of a pair shared with the line
// counts. For a line from 0 to 1000 with crossings at -200, 400, 600 and 1500, the pairs give 400
// and 400, so 800. Crossings closer than kSamePoint are merged first, since a line through a
// corner can meet both edges there and the extra hit would shift the pairing.
double dGetLengthInside(const CGPointArray& polygon, const CGLine& line) {
  std::vector<CGPoint> kept;
  for (const CGPoint& x : Crossings(polygon, line.m_pntStart, line.dGetDirection()))
    if (std::none_of(kept.begin(), kept.end(), [&](const CGPoint& k) { return k.dDist2D(x) < kSamePoint; }))
      kept.push_back(x);
  vSortByDistance(kept, line);
  double dSum = 0;
  for (size_t i = 0; i + 1 < kept.size(); i += 2) {
    CGLine overlap;
    if (line.bGetOverlap(CGLine(kept[i], kept[i + 1]), overlap)) dSum += overlap.dLength2D();
  }
  return dSum;
}

void vClipToSurface(const CRRoofSurface& surface, const CGPoint& P, double g, std::vector<CGLine>& lines) {
  std::vector<CGPoint> points = Crossings(surface.rGetPolygon(), P, g);
  for (CGPoint& x : points) x.z = P.z;
  // The second point only gives the sorting line its direction; kLookAhead does not limit how far
  // the pieces reach.
  vSortByDistance(points, CGLine(P, pntMoved(P, kLookAhead, g)));
  for (size_t i = 0; i + 1 < points.size(); i += 2) {
    CGPoint a = points[i], b = points[i + 1];
    // Measured in plan, before the ends are raised to the surface: 99 is dropped, 100 is kept.
    if (a.dDist2D(b) < kMinPiece) continue;
    surface.vSetPointHeight(a);
    surface.vSetPointHeight(b);
    lines.emplace_back(a, b);
  }
}

// ---------------------------------------------------------------- the job

CRBattenJob::CRBattenJob(CVogDoc* pDoc, const CObArray& trusses, int nLayer) : m_pDoc(pDoc), m_nLayer(nLayer) {
  std::vector<CRTruss*> rest;
  for (CObject* o : trusses)
    if (auto* t = dynamic_cast<CRTruss*>(o)) rest.push_back(t);
  while (!rest.empty()) {
    // Taken by value, since erasing below changes which truss is in front. That truss matches its
    // own angle, so each pass removes at least one and the loop ends.
    const double a = rest.front()->dGetAngle();
    CRTrussGroup& group = m_groups.emplace_back();
    // Runs backwards so that erase does not shift the indices still to visit; a group therefore
    // holds its trusses in reverse input order.
    for (int i = static_cast<int>(rest.size()) - 1; i >= 0; --i)
      if (bParallel(rest[static_cast<size_t>(i)]->dGetAngle(), a, kBattenParallelTol)) {
        group.push_back(rest[static_cast<size_t>(i)]);
        rest.erase(rest.begin() + i);
      }
  }
}

const CRTrussGroup* CRBattenJob::pFindGroup(double dDir) const {
  for (const CRTrussGroup& g : m_groups)
    if (!g.empty() && bParallel(g.front()->dGetAngle(), dDir, kBattenParallelTol)) return &g;
  return nullptr;
}

CRTruss* CRBattenJob::pChooseTruss(const CRTrussGroup& group, const CRRoofSurface& surface) const {
  CRTruss* pBest = nullptr;
  double dBest = 0;
  for (CRTruss* t : group) {
    const double d = dGetLengthInside(surface.rGetPolygon(), t->lnGetOuterLineOrAxis());
    // Strictly greater, so the first of equally long trusses stays.
    if (!pBest || d > dBest) pBest = t, dBest = d;
  }
  return pBest && dBest >= kMinInside ? pBest : nullptr;
}

// Projects the corners on the direction up the slope and keeps the lowest and highest, each moved
// onto the line through the first corner but with its own height. With angle 0 and corners
// (0,0,0), (6000,0,0), (6000,4000,3000), (0,4000,3000), the span runs from (0,0,0) to
// (0,4000,3000).
bool CRBattenJob::bGetSurfaceSpan(const CRRoofSurface& surface, CGLine& span) {
  const CGPointArray& outline = surface.rGetPolygon();
  if (outline.IsEmpty()) return false;
  const double d = surface.dGetAngle() + 90;
  const CGPoint& first = outline[0];
  int nMin = 0, nMax = 0;
  for (int i = 1; i < outline.GetSize(); ++i) {
    const double p = dProjectOnDir(first, d, outline[i]);
    if (p < dProjectOnDir(first, d, outline[nMin])) nMin = i;
    if (p > dProjectOnDir(first, d, outline[nMax])) nMax = i;
  }
  const auto foot = [&](const CGPoint& p) {
    CGPoint q = pntMoved(first, dProjectOnDir(first, d, p), d);
    q.z = p.z;
    return q;
  };
  span = CGLine(foot(outline[nMin]), foot(outline[nMax]));
  return true;
}

// The first line read wins where ranges overlap. With ranges 0 to 4000 and 4200 to 8000, a middle
// at 9000 takes the second, one at -50 the first, and one at 4100 lies between them and gives
// false.
bool CRBattenJob::bChooseAlgorithm(const CGLine& span, CRBattenAlgorithm& out) const {
  if (m_lines.empty()) return false;
  const double m = (span.m_pntStart.x + span.m_pntEnd.x) / 2;
  for (const CRBattenAlgorithm& L : m_lines)
    if (m >= std::min(L.m_dRangeStart, L.m_dRangeEnd) && m <= std::max(L.m_dRangeStart, L.m_dRangeEnd)) {
      out = L;
      return true;
    }
  const auto upper = [](const CRBattenAlgorithm& L) { return std::max(L.m_dRangeStart, L.m_dRangeEnd); };
  const auto lower = [](const CRBattenAlgorithm& L) { return std::min(L.m_dRangeStart, L.m_dRangeEnd); };
  // No range holds m here, so being below a range's upper end means lying below the whole range.
  if (std::all_of(m_lines.begin(), m_lines.end(), [&](const CRBattenAlgorithm& L) { return m < upper(L); })) {
    out =
        *std::min_element(m_lines.begin(), m_lines.end(),
                          [&](const CRBattenAlgorithm& a, const CRBattenAlgorithm& b) { return upper(a) < upper(b); });
    return true;
  }
  if (std::all_of(m_lines.begin(), m_lines.end(), [&](const CRBattenAlgorithm& L) { return m > lower(L); })) {
    out =
        *std::max_element(m_lines.begin(), m_lines.end(),
                          [&](const CRBattenAlgorithm& a, const CRBattenAlgorithm& b) { return lower(a) < lower(b); });
    return true;
  }
  return false;
}

void CRBattenJob::vPlaceBattens(const CGLine& span, const CRBattenAlgorithm& L, double dDirection,
                                std::vector<CRBattenPosition>& out) {
  const CGPoint& S = span.m_pntStart;
  const double d = span.dGetDirection();
  CGPoint E = pntMoved(span.m_pntEnd, L.m_dEndOffset, d + 180);
  E.z = span.m_pntEnd.z;
  // A batten must start before this distance, which leaves its own width and 1 more free ahead of
  // E.
  const double dLimit = S.dDist2D(E) - L.m_dWidth - 1;
  double pos = L.m_dFirstOffset;
  CGPoint last = S;
  const auto add = [&](const CGPoint& p, bool bFirst) {
    CRBattenPosition b;
    b.m_dSlope = L.m_dSlope;
    b.m_pnt = p;
    b.m_dThickness = bFirst ? L.m_dFirstThickness : L.m_dThickness;
    b.m_dWidth = bFirst ? L.m_dFirstWidth : L.m_dWidth;
    b.m_dDirection = dDirection;
    out.push_back(b);
    last = p;
  };
  if (dLimit > pos) add(pntMoved(S, pos, d), true);
  if (std::fabs(L.m_dSecondSpacing) >= kNoSecondSpacing) {
    // The position advances even if the second batten does not fit, so a negative spacing below
    // counts on from here.
    pos += L.m_dSecondSpacing;
    if (pos < dLimit) add(pntMoved(S, pos, d), false);
  }
  if (L.m_dSpacing > 0) {
    // The rest up to E in equal steps no longer than the spacing; more than
    // a file's worth of battens names a damaged spacing.
    const double dRest = last.dDist2D(E);
    const double dWhole = std::floor(dRest / L.m_dSpacing);
    // Tested while still a double, because a value too large for int must not be cast.
    if (dWhole > CRKbiLimits().nMaxItems) return;
    // Rounds up unless the spacing divides the rest within kExactDivision. A rest of 4000 at 350
    // gives 11 whole steps with 150 over, so 12 steps of about 333.3; a rest of 3500.05 stays at
    // 10.
    const int nSteps = static_cast<int>(dWhole) + (std::fabs(dWhole * L.m_dSpacing - dRest) < kExactDivision ? 0 : 1);
    // A fixed start for the interpolation, since add changes last each time. The last step, with f
    // = 1, puts a batten exactly on E.
    const CGPoint from = last;
    for (int k = 1; k <= nSteps; ++k) {
      const double f = static_cast<double>(k) / nSteps;
      add(CGPoint(from.x + (E.x - from.x) * f, from.y + (E.y - from.y) * f, from.z + (E.z - from.z) * f), false);
    }
  } else if (L.m_dSpacing < 0) {
    const double dStep = -L.m_dSpacing;
    if ((dLimit - pos) / dStep > CRKbiLimits().nMaxItems) return;
    // Here the size of the spacing is kept and any remainder stays open: from 400 with a limit of
    // 1750 and a spacing of -600, battens land at 1000 and 1600.
    while (pos + dStep < dLimit) {
      pos += dStep;
      add(pntMoved(S, pos, d), false);
    }
  }
  // A spacing of exactly 0 names no further battens beyond the first two.
}

void CRBattenJob::vGetBattenPositions(const CRRoofSurface& surface, const CRTruss& truss,
                                      std::vector<CRBattenPosition>& out) {
  CGLine span;
  if (!bGetSurfaceSpan(surface, span)) return;
  const CGPoint O = truss.pntGetKbwOrigin(1, -1);
  const double a = truss.dGetAngle();
  // Truss coordinates: x is the distance along the truss from its origin, y is 0 and z is the
  // height above the origin. bChooseAlgorithm compares this x with the ranges.
  const auto toTruss = [&](const CGPoint& p) { return CGPoint(dProjectOnDir(O, a, p), 0, p.z - O.z); };
  const CGLine spanT(toTruss(span.m_pntStart), toTruss(span.m_pntEnd));
  CRBattenAlgorithm line;
  const size_t nFirst = out.size();
  if (bChooseAlgorithm(spanT, line)) vPlaceBattens(spanT, line, surface.dGetAngle() + 90, out);
  // Only the positions added by this call are turned back to plan; earlier entries of out are in
  // plan already.
  for (size_t i = nFirst; i < out.size(); ++i) {
    CGPoint p = pntMoved(O, out[i].m_pnt.x, a);
    p.z = out[i].m_pnt.z + O.z;
    out[i].m_pnt = p;
  }
}

void CRBattenJob::vCreateBattens(const CRRoofSurface& surface, const std::vector<CRBattenPosition>& positions) {
  for (const CRBattenPosition& b : positions) {
    std::vector<CGLine> pieces;
    vClipToSurface(surface, b.m_pnt, b.m_dDirection + 90, pieces);
    for (CGLine piece : pieces) {
      const double f = dReduceAngle(b.m_dSlope);
      const double c = std::fabs(std::cos(f * dPI / 180));
      // Lifts the piece by half the thickness, measured vertically across the slope, so that its
      // axis runs mid-thickness. At thickness 50 and slope 60 that is 25 / 0.5 = 50.
      const double dLift = c > 0 ? b.m_dThickness * 0.5 / c : 0;
      piece.m_pntStart.z += dLift;
      piece.m_pntEnd.z += dLift;
      auto* pBrace = new CRBrace(m_pDoc, kBattenType, piece.m_pntStart, piece.m_pntEnd);
      // The double fmod brings the turn into 0 to 360 for negative angles too. With a batten
      // direction of 90, a piece running at 0 turns by 0 and takes the negative slope, one running
      // at 180 turns by 180 and keeps it positive. A turn just under 360 counts as 0.
      const double dTurn = std::fmod(std::fmod(piece.dGetDirection() + 90 - b.m_dDirection, 360) + 360, 360);
      const bool bSame = dTurn < kBattenParallelTol || dTurn > 360 - kBattenParallelTol;
      pBrace->vSetPlane(bSame ? -b.m_dSlope : b.m_dSlope, b.m_nChordPlane);
      // The constructor took the section from the document's settings and marked the brace manual;
      // both are replaced here, before the brace is added.
      pBrace->vSetSection(b.m_dWidth, b.m_dThickness);
      pBrace->vClearManual();
      pBrace->vSetLayer(m_nLayer);
      pBrace->vAdd(m_pDoc);
    }
  }
}

// Trusses must run up the slope, hence the 90 added to the surface's angle. On false neither
// m_lines nor positions has changed.
bool CRBattenJob::bGetSurfacePositions(const CRRoofSurface& surface, std::vector<CRBattenPosition>& positions) {
  const CRTrussGroup* pGroup = pFindGroup(surface.dGetAngle() + 90);
  CRTruss* pTruss = pGroup ? pChooseTruss(*pGroup, surface) : nullptr;
  if (!pTruss || !m_pDoc) return false;
  vReadBattenLines(pTruss->sGetKbiPath(m_pDoc), m_lines);
  vGetBattenPositions(surface, *pTruss, positions);
  return true;
}

void CRBattenJob::vBattenSurface(const CRRoofSurface& surface) {
  std::vector<CRBattenPosition> positions;
  if (!bGetSurfacePositions(surface, positions)) return;
  vCreateBattens(surface, positions);
}

// Adds nothing to the document. What comes out is the batten position itself, not its foot on the
// line.
void CRBattenJob::vGetPositionsOn(const CRRoofSurface& surface, const CGLine& line,
                                  std::vector<CRBattenPosition>& out) {
  std::vector<CRBattenPosition> positions;
  if (!bGetSurfacePositions(surface, positions)) return;
  for (const CRBattenPosition& b : positions) {
    CGPoint foot;
    if (line.bProject(b.m_pnt, foot)) out.push_back(b);
  }
}

void vBattenRoofSurfaces(CVogDoc* pDoc, const CObArray& trusses, int nLayer) {
  // The surfaces of the roof planes by type come from the roof's queries;
  // without them there is nothing to batten.
  auto* pRoof = pDocService<CRDocRoofQueryServices>();
  if (!pDoc || !pRoof) return;
  CRBattenJob job(pDoc, trusses, nLayer);
  CObArray surfaces;
  pRoof->vCollectSurfacesOfType(*pDoc, kBattenRoofType, surfaces);
  for (CObject* o : surfaces)
    if (auto* s = dynamic_cast<CRRoofSurface*>(o)) job.vBattenSurface(*s);
}
