/*
 * Decides whether two trusses count as identical, and sieves the candidates so that the full
 * comparison runs on few of them. Load and support lines are split into segments and compared in
 * the x-z plane, with conditions on kind, ends, length or direction that depend on the rule. The
 * keys and probes of a rule hash some of the quantities its bMatch compares, cut into cells twice
 * the tolerance wide. A tolerance or a compared line changed in bMatch must therefore change in
 * bGetKeys and vGetProbes too, or true matches are lost. The sieve only narrows the search; bMatch
 * gives the verdict.
 */
#include "marks/comparators.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "marks/find_matching.h"
#include "model/common_settings.h"
#include "truss/truss.h"

namespace {

struct Seg {
  CGPoint a, b;
};

// Takes the points in pairs, so five points give the two segments 0-1 and 2-3, and an empty or
// one-point line gives none.
std::vector<Seg> Segments(const CGPointArray& line) {
  std::vector<Seg> out;
  for (int i = 0; i + 1 < line.GetSize(); i += 2) out.push_back({line[i], line[i + 1]});
  return out;
}

// The result has an even number of points, so a line that goes through Segments and back loses an
// odd last point.
CGPointArray FromSegments(const std::vector<Seg>& segs) {
  CGPointArray out;
  for (const Seg& s : segs) {
    out.Add(s.a);
    out.Add(s.b);
  }
  return out;
}

// Support heights are measured from this level, so two trusses can agree although their support
// lines lie at different absolute heights.
double dMinZ(const CGPointArray& line) {
  if (line.IsEmpty()) return 0;
  double d = line[0].z;
  for (const CGPoint& p : line) d = std::min(d, p.z);
  return d;
}

// The plane helper takes x and y; z is handed over in the place of y to get the direction in the
// truss's elevation.
double dDirXZ(const CGPoint& a, const CGPoint& b) { return dGetDirectionXY(a.x, a.z, b.x, b.z); }
double dLenXZ(const CGPoint& a, const CGPoint& b) { return std::hypot(b.x - a.x, b.z - a.z); }

// A segment may be stored from either end, so differences near 180 and 360 also count as parallel.
// Directions 179.998 and 0.001 differ by 179.997, which is within 0.005 of 180.
bool bParallelDirs(double d1, double d2) {
  const double a = std::fabs(d1 - d2);
  return a < 0.005 || std::fabs(a - 180) < 0.005 || std::fabs(a - 360) < 0.005;
}

bool bVertical(const Seg& s) { return std::fabs(s.a.x - s.b.x) < 0.5; }

// The one number that places a segment: the lower z of a vertical one, the left x of any other. It
// does not depend on which end is stored first.
double dKey(const Seg& s) { return bVertical(s) ? std::min(s.a.z, s.b.z) : std::min(s.a.x, s.b.x); }

// The lower end only for a vertical segment; for any other it is the left end, even when that end
// is the higher one. It is the end whose coordinate dKey returns.
const CGPoint& LowEnd(const Seg& s) {
  if (bVertical(s)) return s.a.z <= s.b.z ? s.a : s.b;
  return s.a.x <= s.b.x ? s.a : s.b;
}

// For a reference from (0, 0) to (4000, 3000), a candidate shifted by 0.4 in x matches, as the
// keys differ by 0.4; one shifted by 0.6 fails the position test. The order of the two ends plays
// no part.
bool bSegMatch(const Seg& s1, const Seg& s2, bool bHeight) {
  if (!bParallelDirs(dDirXZ(s1.a, s1.b), dDirXZ(s2.a, s2.b))) return false;
  if (std::fabs(dLenXZ(s1.a, s1.b) - dLenXZ(s2.a, s2.b)) > 1) return false;
  if (std::fabs(dKey(s1) - dKey(s2)) > 0.5) return false;
  if (bHeight && std::fabs(LowEnd(s1).z - LowEnd(s2).z) > 0.5) return false;
  return true;
}

// Distance in the x-z plane from a point to a segment.
double dDistToSegXZ(const CGPoint& p, const Seg& s) {
  const double dx = s.b.x - s.a.x, dz = s.b.z - s.a.z;
  const double l2 = dx * dx + dz * dz;
  // t is the foot of the perpendicular as a fraction of the segment; a segment without length is
  // treated as its point a. Clamping measures from the nearer end when the foot falls outside: for
  // (0, 0)-(10, 0) and the point (13, 4), t goes from 1.3 to 1 and the distance is 5.
  double t = l2 > 0 ? ((p.x - s.a.x) * dx + (p.z - s.a.z) * dz) / l2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (s.a.x + t * dx), p.z - (s.a.z + t * dz));
}

bool bNearXZ(const CGPoint& p, const CGPoint& q, double d) {
  return std::fabs(p.x - q.x) <= d && std::fabs(p.z - q.z) <= d;
}

// The point lies on the segment but not at either of its ends.
bool bOnInside(const CGPoint& p, const Seg& s) {
  // Excluding the ends keeps segments that merely meet end to end from counting as resting on each
  // other.
  return dDistToSegXZ(p, s) <= 0.05 && !bNearXZ(p, s.a, 0.5) && !bNearXZ(p, s.b, 0.5);
}

bool bHorizontal(const Seg& s) { return std::fabs(s.a.z - s.b.z) <= 0.1; }

// Also extrapolates beyond the segment's ends, which the callers rely on to lengthen rafters and
// hip corners. A vertical segment has no single height at x, so the height of a is returned
// instead of dividing by zero.
double dZAtX(const Seg& s, double x) {
  if (std::fabs(s.b.x - s.a.x) < 1e-9) return s.a.z;
  return s.a.z + (x - s.a.x) * (s.b.z - s.a.z) / (s.b.x - s.a.x);
}

bool bKindIs(const CRTruss& t, int nMain, std::initializer_list<int> subs) {
  if (t.m_nMainType != nMain) return false;
  return std::find(subs.begin(), subs.end(), t.m_nSubType) != subs.end();
}

// ---------------------------------------------------------------- sieve keys

// What a key says, so that keys of different kinds of value differ.
enum EMatchKeyTag : std::int64_t {
  kMatchKeyLength = 1,
  kMatchKeySegment,
  kMatchKeyNoSegment,
  kMatchKeyMono,
  kMatchKeyExtent,
  kMatchKeyStaged,
  // These last three are not used as the leading tag of a key but go into the salt, which keeps
  // the segment and length keys of the different rules apart.
  kMatchKeyMain,
  kMatchKeyHipcorner,
  kMatchKeyStd,
};

// Values mixed into one key. Equal values give equal keys; two keys that
// collide only make a search test more candidates.
std::uint64_t nMatchKeyOf(std::initializer_list<std::int64_t> values) {
  // The order of the values counts, so a candidate's key and a reference's probe must list tag,
  // salt and cells in the same order. Negative cell numbers are fine, as the conversion to
  // unsigned wraps.
  std::uint64_t h = 0x243F6A8885A308D3ull;
  for (const std::int64_t v : values) {
    h ^= static_cast<std::uint64_t>(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
  }
  return h ^ (h >> 29);
}

// The cell of a value among cells twice the tolerance wide: two values within
// the tolerance lie in the same or neighbouring cells. False for a value
// that is not finite or too large for a cell number.
bool bMatchCell(double v, double dTol, std::int64_t& nCell) {
  // With a tolerance of 0.5 the cells are 1 wide: 7.3 lies in cell 7 and -0.2 in cell -1. Rounding
  // down keeps the cells equally wide on both sides of zero.
  const double c = std::floor(v / (2 * dTol));
  // Checked before the cast, because converting a floating value that does not fit the integer
  // type is undefined.
  if (!std::isfinite(c) || std::fabs(c) > 1e15) return false;
  nCell = static_cast<std::int64_t>(c);
  return true;
}

// The cells a value within the tolerance of v lies in, from nLo to nHi; the
// window is a little wider than the tolerance so that rounding loses nothing.
bool bMatchCells(double v, double dTol, std::int64_t& nLo, std::int64_t& nHi) {
  // For v = 7.3 and a tolerance of 0.5 the window runs from about 6.8 to 7.8, so cells 6 and 7 are
  // given; a candidate at 6.9, filed in cell 6, is found.
  const double m = dTol + 1e-9 * (1 + std::fabs(v));
  return std::isfinite(v) && bMatchCell(v - m, dTol, nLo) && bMatchCell(v + m, dTol, nHi);
}

// Only x and z are tested because lengths, directions and positions of the segments are taken in
// that plane.
bool bMatchLineFinite(const CGPointArray& line) {
  for (const CGPoint& p : line)
    if (!std::isfinite(p.x) || !std::isfinite(p.z)) return false;
  return true;
}

// Two load lines that agree segment by segment have the same number of
// points, and each segment of the reference finds one of the candidate with
// a length within 1 and a position within 0.5: the candidate files every
// segment under (length cell, position cell), the reference probes each of
// its segments' neighbouring cells.
bool bSegmentKeys(std::int64_t nSalt, const CGPointArray& line, MatchKeys& keys) {
  if (!bMatchLineFinite(line)) return false;
  const std::vector<Seg> segs = Segments(line);
  // A line without segments still needs a key, or a reference without segments could not find it.
  // The point count tells an empty line from a one-point line, as bSegmentsMatch does.
  if (segs.empty()) keys.push_back(nMatchKeyOf({kMatchKeyNoSegment, nSalt, line.GetSize()}));
  for (const Seg& s : segs) {
    std::int64_t nLen = 0, nKey = 0;
    // On false, keys may already hold the entries of earlier segments; the result, not the list,
    // tells whether the candidate can be sieved.
    if (!bMatchCell(dLenXZ(s.a, s.b), 1, nLen) || !bMatchCell(dKey(s), 0.5, nKey)) return false;
    keys.push_back(nMatchKeyOf({kMatchKeySegment, nSalt, line.GetSize(), nLen, nKey}));
  }
  return true;
}

void vSegmentProbes(std::int64_t nSalt, const CGPointArray& line, std::vector<MatchKeys>& probes) {
  // Leaving without a probe is the cautious way out: the reference is then tested against every
  // candidate.
  if (!bMatchLineFinite(line)) return;
  const std::vector<Seg> segs = Segments(line);
  if (segs.empty()) probes.push_back({nMatchKeyOf({kMatchKeyNoSegment, nSalt, line.GetSize()})});
  for (const Seg& s : segs) {
    std::int64_t nLenLo = 0, nLenHi = 0, nKeyLo = 0, nKeyHi = 0;
    // Skipping a segment only loses one chance to narrow the search. Each probe holds for every
    // match on its own, so the remaining ones stay valid.
    if (!bMatchCells(dLenXZ(s.a, s.b), 1, nLenLo, nLenHi) || !bMatchCells(dKey(s), 0.5, nKeyLo, nKeyHi)) continue;
    MatchKeys probe;
    // All pairs of neighbouring cells go into one probe, since the matching segment may lie in any
    // of them. Length 5000.3 gives length cells 2499 and 2500, position 7.3 gives cells 6 and 7,
    // so the probe has four keys.
    for (std::int64_t l = nLenLo; l <= nLenHi; ++l)
      for (std::int64_t k = nKeyLo; k <= nKeyHi; ++k)
        probe.push_back(nMatchKeyOf({kMatchKeySegment, nSalt, line.GetSize(), l, k}));
    probes.push_back(std::move(probe));
  }
}

// A value compared within a tolerance: the candidate files its cell, the
// reference probes the neighbouring cells.
bool bValueKey(std::int64_t nTag, std::int64_t nSalt, double v, double dTol, MatchKeys& keys) {
  // The tolerance must be the one vValueProbe gets for the same tag, because it sets the cell
  // width on both sides.
  std::int64_t nCell = 0;
  if (!bMatchCell(v, dTol, nCell)) return false;
  keys.push_back(nMatchKeyOf({nTag, nSalt, nCell}));
  return true;
}

void vValueProbe(std::int64_t nTag, std::int64_t nSalt, double v, double dTol, std::vector<MatchKeys>& probes) {
  std::int64_t nLo = 0, nHi = 0;
  if (!bMatchCells(v, dTol, nLo, nHi)) return;
  MatchKeys probe;
  for (std::int64_t c = nLo; c <= nHi; ++c) probe.push_back(nMatchKeyOf({nTag, nSalt, c}));
  probes.push_back(std::move(probe));
}

// Directions parallel within 0.005 degrees, folded onto half a turn and cut
// into cells of 0.01 degrees that wrap around at 180.
constexpr std::int64_t kMatchDirCells = 18000;

// The remainder of a negative number is negative in C++, hence the second addition: cell -1
// becomes 17999, and cell 18000 becomes 0.
std::int64_t nWrapDirCell(std::int64_t c) { return ((c % kMatchDirCells) + kMatchDirCells) % kMatchDirCells; }

// Opposite directions fall together, as the parallel test wants: 210 becomes 30 and -30 becomes
// 150.
double dFoldHalfTurn(double d) {
  double f = std::fmod(d, 180.0);
  if (f < 0) f += 180.0;
  return f;
}

}  // namespace

double dExtentX(const CGPointArray& line) {
  if (line.IsEmpty()) return 0;
  double lo = line[0].x, hi = line[0].x;
  for (const CGPoint& p : line) {
    lo = std::min(lo, p.x);
    hi = std::max(hi, p.x);
  }
  return hi - lo;
}

bool bSupportsMatch(const CGPointArray& ref, const CGPointArray& cand) {
  if (ref.GetSize() != cand.GetSize()) return false;
  // Each line is measured from its own lowest point, over all its points, including an odd last
  // one.
  const double zr = dMinZ(ref), zc = dMinZ(cand);
  const std::vector<Seg> rs = Segments(ref), cs = Segments(cand);
  // The search runs from reference to candidate only, and one candidate segment may serve several
  // reference segments, so swapping the two lines can change the answer. Against a reference from
  // x 0 to 100, a candidate from 0 to 100.8 passes, while one from 5 to 105 fails because both
  // ends have moved.
  for (const Seg& r : rs) {
    bool bFound = false;
    for (const Seg& c : cs) {
      const double w = std::fabs(r.a.x - r.b.x), wA = std::fabs(c.a.x - c.b.x);
      const bool bWidths = w > 1 && wA > 1 && std::fabs(w - wA) > 1;
      const bool bMoved = std::fabs(r.a.x - c.a.x) > 1 && std::fabs(r.b.x - c.b.x) > 1;
      // Written as a negated test so that a height that is not a number counts as different. Only
      // end a of each segment is compared.
      const bool bHeights = !(std::fabs((r.a.z - zr) - (c.a.z - zc)) < 1);
      if (!bWidths && !bMoved && !bHeights) {
        bFound = true;
        break;
      }
    }
    if (!bFound) return false;
  }
  return true;
}

bool bSegmentsMatch(const CGPointArray& l1, const CGPointArray& l2, bool bHeight) {
  if (l1.GetSize() != l2.GetSize()) return false;
  // As with the supports, every segment of l1 must find a partner in l2, but a partner may be used
  // twice and segments of l2 may stay without one.
  const std::vector<Seg> s1 = Segments(l1), s2 = Segments(l2);
  for (const Seg& a : s1) {
    bool bFound = false;
    for (const Seg& b : s2)
      if (bSegMatch(a, b, bHeight)) {
        bFound = true;
        break;
      }
    if (!bFound) return false;
  }
  return true;
}

CGPointArray CleanMainLoadLine(const CGPointArray& line) {
  std::vector<Seg> segs = Segments(line);
  if (line.IsEmpty()) return line;
  double xmin = line[0].x, xmax = line[0].x;
  for (const CGPoint& p : line) {
    xmin = std::min(xmin, p.x);
    xmax = std::max(xmax, p.x);
  }
  // A ceiling tie: flat, over the whole length, with two or more segments
  // rising from its inside.
  std::vector<double> tieHeights;
  // Works in stages on shrinking lists. Take a tie at z 500 from x 0 to 10000 with rafters rising
  // from (1000, 500) and (9000, 500) to (5000, 4500): the tie is dropped, and the left rafter is
  // lengthened to (0, -500), the right one to (10000, -500). The two still meet at the top, so
  // both survive the last two stages.
  std::vector<Seg> kept;
  for (size_t i = 0; i < segs.size(); ++i) {
    const Seg& s = segs[i];
    const bool bFull = (std::fabs(s.a.x - xmin) <= 0.1 && std::fabs(s.b.x - xmax) <= 0.1) ||
                       (std::fabs(s.b.x - xmin) <= 0.1 && std::fabs(s.a.x - xmax) <= 0.1);
    int nRising = 0;
    if (bHorizontal(s) && bFull)
      for (size_t j = 0; j < segs.size(); ++j) {
        if (j == i) continue;
        const Seg& r = segs[j];
        const CGPoint& low = r.a.z <= r.b.z ? r.a : r.b;
        if (bOnInside(low, s)) ++nRising;
      }
    // One rising segment is not enough; a flat full-length segment is dropped only when two or
    // more start from its inside. Its height is remembered for the rafters that stood on it.
    if (nRising >= 2)
      tieHeights.push_back(s.a.z);
    else
      kept.push_back(s);
  }
  // Rafters that met the tie run down to the truss's ends.
  for (Seg& s : kept) {
    // A flat segment has no slope to follow down and stays as it is.
    if (bHorizontal(s) || std::fabs(s.a.z - s.b.z) < 0.1) continue;
    CGPoint& low = s.a.z <= s.b.z ? s.a : s.b;
    const CGPoint& high = s.a.z <= s.b.z ? s.b : s.a;
    bool bAtTie = false;
    for (double h : tieHeights) bAtTie = bAtTie || std::fabs(low.z - h) <= 0.1;
    if (!bAtTie) continue;
    // A copy of the segment before the change, because low refers into s and the slope must come
    // from the old ends.
    const Seg line0 = s;
    // The low end moves outwards, away from the high end: to the truss's left end when it lies
    // left of the high end, otherwise to the right end.
    const double x = low.x <= high.x ? xmin : xmax;
    low.z = dZAtX(line0, x);
    low.x = x;
  }
  // Segments that only rest on another (an end inside another segment) go.
  std::vector<Seg> rest;
  // Tested against the whole kept list after lengthening, not against rest, so the outcome does
  // not depend on the order of the segments.
  for (size_t i = 0; i < kept.size(); ++i) {
    bool bRests = false;
    for (size_t j = 0; j < kept.size() && !bRests; ++j)
      if (j != i) bRests = bOnInside(kept[i].a, kept[j]) || bOnInside(kept[i].b, kept[j]);
    if (!bRests) rest.push_back(kept[i]);
  }
  // Loose segments that touch no other go, one by one.
  if (rest.size() > 1)
    for (size_t i = 0; i < rest.size();) {
      bool bTouches = false;
      for (size_t j = 0; j < rest.size() && !bTouches; ++j)
        if (j != i)
          bTouches = bNearXZ(rest[i].a, rest[j].a, 0.5) || bNearXZ(rest[i].a, rest[j].b, 0.5) ||
                     bNearXZ(rest[i].b, rest[j].a, 0.5) || bNearXZ(rest[i].b, rest[j].b, 0.5);
      if (bTouches)
        ++i;
      else
        rest.erase(rest.begin() + static_cast<long>(i));
    }
  return FromSegments(rest);
}

CGPointArray CompleteHipCorner(const CGPointArray& line) {
  std::vector<Seg> segs = Segments(line);
  size_t h = segs.size();
  // The first segment whose ends differ by less than 1 in height is taken as the flat top; without
  // one the line is returned unchanged.
  for (size_t i = 0; i < segs.size(); ++i)
    if (std::fabs(segs[i].a.z - segs[i].b.z) < 1) {
      h = i;
      break;
    }
  if (h == segs.size()) return line;
  const Seg H = segs[h];
  for (size_t i = 0; i < segs.size(); ++i) {
    if (i == h) continue;
    const Seg& S = segs[i];
    CGPoint p, q, r, s;
    bool bFound = false;
    // Tries the four ways the two segments can share an end, so the stored direction of neither
    // matters. Afterwards q and r are the shared corner, p the outer end of the top and s the far
    // end of the neighbour.
    for (int k = 0; k < 4 && !bFound; ++k) {
      const CGPoint& hq = k < 2 ? H.b : H.a;
      const CGPoint& hp = k < 2 ? H.a : H.b;
      const CGPoint& sr = (k % 2 == 0) ? S.a : S.b;
      const CGPoint& ss = (k % 2 == 0) ? S.b : S.a;
      if (hq.bEqual(sr) && ss.bDiffers(hp)) {
        p = hp;
        q = hq;
        r = sr;
        s = ss;
        bFound = true;
      }
    }
    if (!bFound) continue;
    // S's line meets the vertical through p.
    if (std::fabs(s.x - r.x) < 1e-9) return line;
    CGPoint p2 = p;
    // For a top from (0, 3000) to (1000, 3000) and a neighbour on to (4000, 6000), the neighbour's
    // line has z 2000 at x 0. The two segments become one from (0, 2000) to (4000, 6000).
    p2.z = dZAtX({r, s}, p.x);
    std::vector<Seg> out;
    for (size_t j = 0; j < segs.size(); ++j) {
      if (j == h) continue;
      out.push_back(j == i ? Seg{p2, s} : segs[j]);
    }
    return FromSegments(out);
  }
  return line;
}

bool CRComparator::bPreCheck(const CRTruss&, const CRTruss&) const { return true; }

// A rule that overrides vGetProbes must override this too; otherwise its candidates hold no key of
// any probe and are never found.
bool CRComparator::bGetKeys(const CRTruss&, const CGPointArray&, const CGPointArray&, MatchKeys&) { return true; }

void CRComparator::vGetProbes(const CRTruss&, const CGPointArray&, const CGPointArray&, std::vector<MatchKeys>&) {}

// ---------------------------------------------------------------- the standard rule

bool CRStdComparator::bAccepts(const CRTruss& cand) const {
  // Subtypes 1 and 5 with policy 1 are left to CRStagedHipComparator, whose bAccepts is the exact
  // counterpart.
  return !(bKindIs(cand, kMainTypeCommon, {1, 5}) && m_pInputs->nGetPolicy(cand) == 1);
}

// Answers for the reference of the latest bMatch call and is false before the first one. The
// pointer is kept after the call, so that reference must still exist when this is asked.
bool CRStdComparator::bCompareHeight() const { return m_pRef && bKindIs(*m_pRef, kMainTypeCommon, {7}); }

bool CRStdComparator::bMatch(const CRTruss& ref, const CGPointArray& refSup, const CGPointArray& refLoad,
                             const CRTruss& cand, const CGPointArray& candSup, const CGPointArray& candLoad) {
  // Must be set before bSegmentsMatch is reached, because bCompareHeight reads it.
  m_pRef = &ref;
  if (bKindIs(ref, kMainTypeCommon, {3, 8}) && ref.bIsGirder() != cand.bIsGirder()) return false;
  if (!bSupportsMatch(refSup, candSup)) return false;
  // For these kinds the load lines are not looked at; supports and overall length decide.
  if (ref.GetKind().bIs2or5or8()) return std::fabs(ref.dGetOverallLength() - cand.dGetOverallLength()) < 0.1;
  return bSegmentsMatch(refLoad, candLoad, bCompareHeight());
}

// Trusses of the kinds compared by their overall length file that length;
// the others their load line's segments.
bool CRStdComparator::bGetKeys(const CRTruss& cand, const CGPointArray&, const CGPointArray& load, MatchKeys& keys) {
  if (cand.GetKind().bIs2or5or8()) return bValueKey(kMatchKeyLength, kMatchKeyStd, cand.dGetOverallLength(), 0.1, keys);
  return bSegmentKeys(kMatchKeyStd, load, keys);
}

void CRStdComparator::vGetProbes(const CRTruss& ref, const CGPointArray&, const CGPointArray& load,
                                 std::vector<MatchKeys>& probes) {
  if (ref.GetKind().bIs2or5or8())
    vValueProbe(kMatchKeyLength, kMatchKeyStd, ref.dGetOverallLength(), 0.1, probes);
  else
    vSegmentProbes(kMatchKeyStd, load, probes);
}

// ---------------------------------------------------------------- mono trusses

bool CRMonoComparator::bAccepts(const CRTruss& cand) const { return bKindIs(cand, kMainTypeCommon, {3, 8}); }

bool CRMonoComparator::bPreCheck(const CRTruss& ref, const CRTruss& cand) const {
  return std::fabs(ref.dGetSpacing() - cand.dGetSpacing()) <= 1;
}

bool CRMonoComparator::bMatch(const CRTruss& ref, const CGPointArray& refSup, const CGPointArray& refLoad,
                              const CRTruss& cand, const CGPointArray& candSup, const CGPointArray& candLoad) {
  if (ref.bIsGirder() != cand.bIsGirder() || !bSupportsMatch(refSup, candSup)) return false;
  const int n = refLoad.GetSize();
  // Also guards the fixed indexes below: points 0 and 1 exist from here on, and points 2 and 3
  // when n is 4.
  if (n != candLoad.GetSize() || (n != 2 && n != 4)) return false;
  if (!bParallel(dDirXZ(refLoad[0], refLoad[1]), dDirXZ(candLoad[0], candLoad[1]), 0.005)) return false;
  if (n == 4 && !bParallel(dDirXZ(refLoad[2], refLoad[3]), dDirXZ(candLoad[2], candLoad[3]), 0.005)) return false;
  const int nShape = ref.nGetTypeCode();
  const bool bShapeKnown =
      cand.nGetTypeCode() == nShape && (nShape == 149 || nShape == 150 || (nShape >= 152 && nShape <= 155));
  // The length test is dropped only when the document's setting is not zero and the two trusses do
  // not share one of the listed type codes. Without a document the lengths are compared.
  const bool bSkipLength = m_pDoc && m_pDoc->nGetCommonShort(kCommonShortGirderSideDistance) != 0 && !bShapeKnown;
  if (!bSkipLength && std::fabs(refLoad[0].dDist2D(refLoad[1]) - candLoad[0].dDist2D(candLoad[1])) > 1) return false;
  // Compares how far right the second points of the two segments reach; this holds even when the
  // length test was dropped.
  if (n == 4 && std::fabs(std::max(refLoad[1].x, refLoad[3].x) - std::max(candLoad[1].x, candLoad[3].x)) > 1)
    return false;
  return true;
}

// Load lines of two or four points whose first segments are parallel: the
// number of points and the first segment's direction cell.
bool CRMonoComparator::bGetKeys(const CRTruss&, const CGPointArray&, const CGPointArray& load, MatchKeys& keys) {
  const int n = load.GetSize();
  if (n != 2 && n != 4) return true;  // never matches under this rule
  // Length is left out of the key on purpose, as bMatch may skip that test; a length key would
  // then hide real matches.
  const double d = dFoldHalfTurn(dDirXZ(load[0], load[1]));
  std::int64_t nCell = 0;
  if (!bMatchCell(d, 0.005, nCell)) return false;
  // Wrapping lets directions on both sides of the half turn meet: a candidate at 179.999 is filed
  // in cell 17999, and a reference at 0.001 probes cells -1 and 0, which become 17999 and 0.
  keys.push_back(nMatchKeyOf({kMatchKeyMono, n, nWrapDirCell(nCell)}));
  return true;
}

void CRMonoComparator::vGetProbes(const CRTruss&, const CGPointArray&, const CGPointArray& load,
                                  std::vector<MatchKeys>& probes) {
  const int n = load.GetSize();
  if (n != 2 && n != 4) {
    // An empty probe differs from no probe: no candidate can hold one of its keys, whereas without
    // probes all candidates would be tested.
    probes.emplace_back();  // nothing matches
    return;
  }
  const double d = dFoldHalfTurn(dDirXZ(load[0], load[1]));
  std::int64_t nLo = 0, nHi = 0;
  if (!bMatchCells(d, 0.005, nLo, nHi)) return;
  MatchKeys probe;
  for (std::int64_t c = nLo; c <= nHi; ++c) probe.push_back(nMatchKeyOf({kMatchKeyMono, n, nWrapDirCell(c)}));
  probes.push_back(std::move(probe));
}

// ---------------------------------------------------------------- ceiling trusses

bool CRCeilingComparator::bAccepts(const CRTruss& cand) const { return bKindIs(cand, kMainTypeInfill, {1, 14}); }

bool CRCeilingComparator::bMatch(const CRTruss& ref, const CGPointArray& refSup, const CGPointArray& refLoad,
                                 const CRTruss& cand, const CGPointArray& candSup, const CGPointArray& candLoad) {
  if (!bSupportsMatch(refSup, candSup)) return false;
  const double dRef = dExtentX(refLoad);
  if (std::fabs(dRef - dExtentX(candLoad)) > 1) return false;
  // A load line narrower than 1, an empty one included, says too little about the truss, so the
  // overall lengths decide instead.
  if (dRef >= 1) return true;
  return std::fabs(ref.dGetOverallLength() - cand.dGetOverallLength()) <= 1;
}

bool CRCeilingComparator::bGetKeys(const CRTruss&, const CGPointArray&, const CGPointArray& load, MatchKeys& keys) {
  // The overall length is not filed, since bMatch uses it only as a fallback for narrow load
  // lines.
  return bValueKey(kMatchKeyExtent, 0, dExtentX(load), 1, keys);
}

void CRCeilingComparator::vGetProbes(const CRTruss&, const CGPointArray&, const CGPointArray& load,
                                     std::vector<MatchKeys>& probes) {
  vValueProbe(kMatchKeyExtent, 0, dExtentX(load), 1, probes);
}

// ---------------------------------------------------------------- main trusses

bool CRMainComparator::bAccepts(const CRTruss& cand) const { return bKindIs(cand, kMainTypeCommon, {0}); }

bool CRMainComparator::bMatch(const CRTruss& ref, const CGPointArray& refSup, const CGPointArray& refLoad,
                              const CRTruss& cand, const CGPointArray& candSup, const CGPointArray& candLoad) {
  if (!bSupportsMatch(refSup, candSup)) return false;
  // End types are compared end by end, so a mirrored truss with two different end types does not
  // match.
  const int r0 = m_pInputs->nGetEndType(ref, 0), r1 = m_pInputs->nGetEndType(ref, 1);
  const int c0 = m_pInputs->nGetEndType(cand, 0), c1 = m_pInputs->nGetEndType(cand, 1);
  if (r0 != c0 || r1 != c1) return false;
  // A truss with an end of type 10 is compared on its raw load line.
  const CGPointArray a = (r0 == 10 || r1 == 10) ? refLoad : CleanMainLoadLine(refLoad);
  const CGPointArray b = (c0 == 10 || c1 == 10) ? candLoad : CleanMainLoadLine(candLoad);
  return bSegmentsMatch(a, b, false);
}

// The end types must agree, and then the lines the rule compares.
namespace {
// The end types become part of the salt, so candidates with other end types land under other keys.
// The shift clears the top bit, which makes the value fit the signed salt.
std::int64_t nMainKeySalt(CRMatchInputs& inputs, const CRTruss& t) {
  return nMatchKeyOf({kMatchKeyMain, inputs.nGetEndType(t, 0), inputs.nGetEndType(t, 1)}) >> 1;
}
// Must choose between raw and cleaned line exactly as bMatch does, or the keys would describe a
// line that is never compared.
CGPointArray MainComparedLine(CRMatchInputs& inputs, const CRTruss& t, const CGPointArray& load) {
  const int e0 = inputs.nGetEndType(t, 0), e1 = inputs.nGetEndType(t, 1);
  return (e0 == 10 || e1 == 10) ? load : CleanMainLoadLine(load);
}
}  // namespace

bool CRMainComparator::bGetKeys(const CRTruss& cand, const CGPointArray&, const CGPointArray& load, MatchKeys& keys) {
  return bSegmentKeys(nMainKeySalt(*m_pInputs, cand), MainComparedLine(*m_pInputs, cand, load), keys);
}

void CRMainComparator::vGetProbes(const CRTruss& ref, const CGPointArray&, const CGPointArray& load,
                                  std::vector<MatchKeys>& probes) {
  vSegmentProbes(nMainKeySalt(*m_pInputs, ref), MainComparedLine(*m_pInputs, ref, load), probes);
}

// Accepts the same trusses as CRMainComparator, but compares completed hip corners and does not
// look at the end types.
bool CRMainHipcornerComparator::bAccepts(const CRTruss& cand) const { return bKindIs(cand, kMainTypeCommon, {0}); }

bool CRMainHipcornerComparator::bMatch(const CRTruss&, const CGPointArray& refSup, const CGPointArray& refLoad,
                                       const CRTruss&, const CGPointArray& candSup, const CGPointArray& candLoad) {
  if (!bSupportsMatch(refSup, candSup)) return false;
  return bSegmentsMatch(CompleteHipCorner(refLoad), CompleteHipCorner(candLoad), false);
}

bool CRMainHipcornerComparator::bGetKeys(const CRTruss&, const CGPointArray&, const CGPointArray& load,
                                         MatchKeys& keys) {
  return bSegmentKeys(kMatchKeyHipcorner, CompleteHipCorner(load), keys);
}

void CRMainHipcornerComparator::vGetProbes(const CRTruss&, const CGPointArray&, const CGPointArray& load,
                                           std::vector<MatchKeys>& probes) {
  vSegmentProbes(kMatchKeyHipcorner, CompleteHipCorner(load), probes);
}

// ---------------------------------------------------------------- staged hip trusses

bool CRStagedHipComparator::bAccepts(const CRTruss& cand) const {
  return bKindIs(cand, kMainTypeCommon, {1, 5}) && m_pInputs->nGetPolicy(cand) == 1;
}

bool CRStagedHipComparator::bPreCheck(const CRTruss& ref, const CRTruss& cand) const {
  double dRef = 0, dCand = 0;
  // Both rises must be available; without a document, or when either cannot be had, the pair is
  // rejected before bMatch.
  if (!m_pDoc || !m_pInputs->bGetStagedRise(*m_pDoc, ref, dRef) || !m_pInputs->bGetStagedRise(*m_pDoc, cand, dCand))
    return false;
  return std::fabs(dRef - dCand) < 1;
}

bool CRStagedHipComparator::bMatch(const CRTruss&, const CGPointArray& refSup, const CGPointArray& refLoad,
                                   const CRTruss&, const CGPointArray& candSup, const CGPointArray& candLoad) {
  if (!bSupportsMatch(refSup, candSup)) return false;
  if (refLoad.GetSize() != candLoad.GetSize()) return false;
  if (std::fabs(dExtentX(refLoad) - dExtentX(candLoad)) > 1) return false;
  const std::vector<Seg> rs = Segments(refLoad), cs = Segments(candLoad);
  for (const Seg& r : rs) {
    // Beyond the extent only directions count here, not the length or position of a segment.
    // Unlike bParallelDirs this does not accept a difference of 180, so the stored direction
    // matters.
    const double dr = dAngle180(dDirXZ(r.a, r.b));
    bool bFound = false;
    for (const Seg& c : cs) {
      const double d = std::fabs(dr - dAngle180(dDirXZ(c.a, c.b)));
      if (d <= 0.1 || std::fabs(d - 360) <= 0.1) {
        bFound = true;
        break;
      }
    }
    if (!bFound) return false;
  }
  return true;
}

// The same number of points and extents within 1.
bool CRStagedHipComparator::bGetKeys(const CRTruss&, const CGPointArray&, const CGPointArray& load, MatchKeys& keys) {
  // The point count serves as the salt, so lines with different numbers of points do not meet in
  // the sieve.
  return bValueKey(kMatchKeyStaged, load.GetSize(), dExtentX(load), 1, keys);
}

void CRStagedHipComparator::vGetProbes(const CRTruss&, const CGPointArray&, const CGPointArray& load,
                                       std::vector<MatchKeys>& probes) {
  vValueProbe(kMatchKeyStaged, load.GetSize(), dExtentX(load), 1, probes);
}
