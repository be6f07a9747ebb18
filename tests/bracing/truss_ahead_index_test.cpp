// The grid that finds the truss a probe meets first answers exactly as the
// walk of every truss does: on random layouts, and on layouts chosen to hit
// the grid's edges (trusses at equal places, on cell borders, askew, far
// apart, probes along the axes, from outside the grid and from a truss
// itself), with trusses appended or taken away between questions.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bracing/truss_ahead_index.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "marks/truss_geometry_functions.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "wiring/install_model.h"

namespace {

struct CAheadLayout {
  CAheadLayout() { vInstallModel(); }
  ~CAheadLayout() {
    for (int i = doc.pGetTrussAr()->GetSize() - 1; i >= 0; --i) delete doc.pGetTrussAr()->GetAt(i);
    doc.pGetTrussAr()->RemoveAll();
  }
  CRTruss* Add(const CGPoint& a, const CGPoint& b, CRTrussKind kind = CRTrussKind(0, 0)) {
    auto* t = new CRTruss(&doc, kind);
    t->m_pntEnd[0] = a;
    t->m_pntEnd[1] = b;
    doc.pGetTrussAr()->Add(t);
    return t;
  }
  int Type(int i) { return static_cast<CRTruss*>(doc.pGetTrussAr()->GetAt(i))->nGetTypeIndex(&doc); }
  CVogDoc doc;
};

struct CProbe {
  CGPoint pnt;
  double dAngle;
  int nType;
};

// Every probe asked of the grid and of the walk; what differs, described.
struct CAheadCompare {
  std::string sFirstDiff;
  bool bAnyFound = false, bAnyEmpty = false;
  void vAsk(CAheadLayout& l, CRTrussAheadIndex& index, const CProbe& p) {
    CRTruss* pWalk = pFindTrussAhead(l.doc, p.nType, p.pnt, p.dAngle);
    CRTruss* pGrid = index.pFind(p.nType, p.pnt, p.dAngle);
    (pWalk ? bAnyFound : bAnyEmpty) = true;
    if (pWalk == pGrid || !sFirstDiff.empty()) return;
    std::ostringstream s;
    s.precision(17);
    s << "probe (" << p.pnt.x << ", " << p.pnt.y << ") at " << p.dAngle << " type " << p.nType << ": walk "
      << l.doc.pGetTrussAr()->Find(pWalk) << ", grid " << l.doc.pGetTrussAr()->Find(pGrid);
    sFirstDiff = s.str();
  }
};

// The probes the rafter factory sends: from a point on each truss, out of
// both sides across it; and along it both ways.
void vAskFromEachTruss(CAheadLayout& l, CRTrussAheadIndex& index, CAheadCompare& cmp, double dAt) {
  for (int i = 0; i < l.doc.pGetTrussAr()->GetSize(); ++i) {
    const auto* t = static_cast<const CRTruss*>(l.doc.pGetTrussAr()->GetAt(i));
    const CGPoint a = t->pntGetEnd(0), b = t->pntGetEnd(1);
    const CGPoint on(a.x + dAt * (b.x - a.x), a.y + dAt * (b.y - a.y));
    const double d = t->dGetAngle();
    for (double o : {d + 90, d - 90, d, d + 180}) {
      cmp.vAsk(l, index, {on, o, l.Type(i)});
      CGPoint probe;
      vPolarPnt(on, 20, o, probe);
      cmp.vAsk(l, index, {probe, o, l.Type(i)});
    }
  }
}

TEST(TrussAheadIndex, RandomLayoutsAnswerAsTheWalk) {
  std::mt19937 rng(20261218);
  const auto uniform = [&rng](double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(rng() % 1000000) / 1000000.0;
  };
  for (int nCase = 0; nCase < 40; ++nCase) {
    SCOPED_TRACE(testing::Message() << "layout " << nCase);
    CAheadLayout l;
    const int n = 5 + static_cast<int>(rng() % 80);
    // Every third layout on a coarse lattice, so ends, probes and crossings
    // fall on shared lines and equal distances.
    const double dSnap = nCase % 3 == 0 ? 600 : 0;
    const auto snap = [dSnap](double v) { return dSnap > 0 ? std::round(v / dSnap) * dSnap : v; };
    for (int i = 0; i < n; ++i) {
      const CGPoint a(snap(uniform(-20000, 20000)), snap(uniform(-20000, 20000)));
      const double dLength = snap(uniform(300, 14000));
      const double dTurn = nCase % 3 == 0 ? 90.0 * static_cast<double>(rng() % 4) : uniform(0, 360);
      CGPoint b;
      vPolarPnt(a, dLength, dTurn, b);
      l.Add(a, CGPoint(snap(b.x), snap(b.y)), CRTrussKind(0, rng() % 4 == 0 ? 1 : 0));
    }
    // Some trusses twice, at the same place: the first in the list wins.
    for (int k = 0; k < 3; ++k) {
      const auto* t = static_cast<const CRTruss*>(l.doc.pGetTrussAr()->GetAt(static_cast<int>(rng() % n)));
      l.Add(t->pntGetEnd(0), t->pntGetEnd(1), CRTrussKind(t));
    }
    CRTrussAheadIndex index(l.doc);
    CAheadCompare cmp;
    const int nTypes[2] = {l.Type(0), CRTruss(&l.doc, CRTrussKind(0, 1)).nGetTypeIndex(&l.doc)};
    for (int q = 0; q < 300; ++q) {
      const CGPoint p(snap(uniform(-30000, 30000)), snap(uniform(-30000, 30000)));
      const double a = q % 4 == 0 ? 90.0 * static_cast<double>(rng() % 4) : uniform(-360, 720);
      cmp.vAsk(l, index, {p, a, nTypes[q % 5 == 0 ? 1 : 0]});
    }
    vAskFromEachTruss(l, index, cmp, 0.5);
    vAskFromEachTruss(l, index, cmp, 0.0);
    EXPECT_EQ(cmp.sFirstDiff, "");
    EXPECT_TRUE(cmp.bAnyFound);
    EXPECT_TRUE(cmp.bAnyEmpty);
  }
}

TEST(TrussAheadIndex, RowsAtTheGridsEdges) {
  struct CRowCase {
    const char* pszWhat;
    int n;
    double dSpacing, dLength, dTurn;
    bool bTwins;
  } const cases[] = {
      // The cell is the square root of the area per truss: 2000 here, so
      // every third truss lies on a cell border.
      {"on cell borders", 60, 666.6666666666666, 6000, 0, false},
      {"spaced as the cells", 40, 2000, 2000, 0, false},
      {"at equal places", 30, 600, 8000, 0, true},
      {"askew", 50, 600, 8000, 33.3, false},
      {"along y", 50, 600, 8000, 90, true},
      {"short and dense", 200, 5, 40, 12, false},
  };
  for (const CRowCase& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    CAheadLayout l;
    const double r = c.dTurn * dPI / 180;
    const auto turned = [r](double x, double y) {
      return CGPoint(x * std::cos(r) - y * std::sin(r), x * std::sin(r) + y * std::cos(r));
    };
    for (int i = 0; i < c.n; ++i) {
      const double y = i * c.dSpacing;
      l.Add(turned(0, y), turned(c.dLength, y));
      if (c.bTwins && i % 4 == 1) l.Add(turned(c.dLength, y), turned(0, y));
    }
    CRTrussAheadIndex index(l.doc);
    CAheadCompare cmp;
    vAskFromEachTruss(l, index, cmp, 0.5);
    vAskFromEachTruss(l, index, cmp, 1.0);
    // From outside the row, into it and away from it, and along its borders.
    const int nType = l.Type(0);
    for (double a = 0; a < 360; a += 15) {
      cmp.vAsk(l, index, {turned(-5000, -5000), c.dTurn + a, nType});
      cmp.vAsk(l, index, {turned(c.dLength / 2, c.n * c.dSpacing + 3000), c.dTurn + a, nType});
      cmp.vAsk(l, index, {turned(c.dLength, 0), c.dTurn + a, nType});
    }
    EXPECT_EQ(cmp.sFirstDiff, "");
    EXPECT_TRUE(cmp.bAnyFound);
    EXPECT_TRUE(cmp.bAnyEmpty);
  }
}

TEST(TrussAheadIndex, EqualDistancesInCellsMetInTheOtherOrder) {
  // A stands along x 4000; B, later in the list, ends on A where the probe
  // along y 1000 meets both, at exactly the same distance. The probe passes
  // B's cells first; A still wins as the first in the list.
  const CGPoint bEnds[] = {{1000, 0}, {1000, 3000}, {3000, -2000}};
  for (const CGPoint& b : bEnds) {
    SCOPED_TRACE(testing::Message() << "B to " << b.x << ", " << b.y);
    CAheadLayout l;
    CRTruss* pA = l.Add(CGPoint(4000, -5000), CGPoint(4000, 5000));
    l.Add(CGPoint(4000, 1000), b);
    // Small trusses elsewhere make the cells small.
    for (int i = 0; i < 400; ++i)
      l.Add(CGPoint(-20000 + 50.0 * (i % 20), -20000 + 50.0 * (i / 20)),
            CGPoint(-19990 + 50.0 * (i % 20), -20000 + 50.0 * (i / 20)));
    CRTrussAheadIndex index(l.doc);
    const int nType = l.Type(0);
    EXPECT_EQ(pFindTrussAhead(l.doc, nType, CGPoint(1000, 1000), 0), pA);
    EXPECT_EQ(index.pFind(nType, CGPoint(1000, 1000), 0), pA);
  }
}

TEST(TrussAheadIndex, FarApartAndBeyondTheGridsRange) {
  CAheadLayout l;
  for (int i = 0; i < 20; ++i) l.Add(CGPoint(0, i * 600), CGPoint(8000, i * 600));
  // A second row five kilometres off: the cells grow large and sparse.
  for (int i = 0; i < 20; ++i) l.Add(CGPoint(5e6, 5e6 + i * 600), CGPoint(5e6 + 8000, 5e6 + i * 600));
  CRTrussAheadIndex index(l.doc);
  CAheadCompare cmp;
  vAskFromEachTruss(l, index, cmp, 0.5);
  const int nType = l.Type(0);
  cmp.vAsk(l, index, {CGPoint(4000, -100), 45, nType});
  cmp.vAsk(l, index, {CGPoint(4000, 12000), 45, nType});
  // The probe's line from the first row meets the far row only.
  const double dToFar = std::atan2(5e6 + 3000, 5e6) * 180 / dPI;
  cmp.vAsk(l, index, {CGPoint(4000, 12000), dToFar, nType});
  EXPECT_EQ(cmp.sFirstDiff, "");
  // Ends too far out for the grid's precision: every truss is tested.
  l.Add(CGPoint(2e8, 0), CGPoint(2e8, 50000));
  CRTrussAheadIndex far(l.doc);
  CAheadCompare cmpFar;
  vAskFromEachTruss(l, far, cmpFar, 0.5);
  cmpFar.vAsk(l, far, {CGPoint(4000, 12000), 0, nType});
  EXPECT_EQ(cmpFar.sFirstDiff, "");
  EXPECT_EQ(far.pFind(nType, CGPoint(1.9e8, 100), 0), l.doc.pGetTrussAr()->GetAt(40));
}

TEST(TrussAheadIndex, TrussesAppendedOrTakenAwayBetweenQuestions) {
  CAheadLayout l;
  for (int i = 0; i < 10; ++i) l.Add(CGPoint(0, i * 1000), CGPoint(8000, i * 1000));
  CRTrussAheadIndex index(l.doc);
  const int nType = l.Type(0);
  const CGPoint p(4000, 2100);
  EXPECT_EQ(index.pFind(nType, p, 90), l.doc.pGetTrussAr()->GetAt(3));
  // Appended nearer: found among those appended since.
  CRTruss* pNear = l.Add(CGPoint(3000, 2500), CGPoint(5000, 2500));
  EXPECT_EQ(index.pFind(nType, p, 90), pNear);
  // Appended at the same place as a truss in the grid: the one in the grid comes first.
  l.Add(CGPoint(0, 1000), CGPoint(8000, 1000));
  EXPECT_EQ(index.pFind(nType, CGPoint(4000, 500), 90), l.doc.pGetTrussAr()->GetAt(1));
  // Many appended: the grid is made again and still answers as the walk.
  for (int i = 0; i < 150; ++i) l.Add(CGPoint(-9000, 100.0 * i), CGPoint(-1000, 100.0 * i + 50));
  CAheadCompare cmp;
  vAskFromEachTruss(l, index, cmp, 0.5);
  EXPECT_EQ(cmp.sFirstDiff, "");
  // Taken away: a truss the grid held answers no more.
  CObject* pGone = l.doc.pGetTrussAr()->GetAt(2);
  l.doc.pGetTrussAr()->RemoveAt(2);
  EXPECT_EQ(index.pFind(nType, CGPoint(1000, 1500), 90), l.doc.pGetTrussAr()->GetAt(2)) << "the truss at 3000";
  delete pGone;
  vAskFromEachTruss(l, index, cmp, 0.25);
  EXPECT_EQ(cmp.sFirstDiff, "");
}

}  // namespace
