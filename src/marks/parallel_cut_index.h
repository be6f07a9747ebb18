// Which trusses may be parallel to a truss and cut by the line across its
// middle: the trusses of a list filed by their exact angle and, within an
// angle, by the span their ends cover along it. A question looks only at
// the angles within the search's tolerance of the truss's own (a direction
// and its opposite alike) and, within them, at the spans that hold the
// truss's middle, instead of at every truss. A span taken along another
// angle is widened by that angle's difference times the distance it may
// reach, so along the truss's own angle it is widened by rounding only.
//
// The index stands for the list as it was when first asked: when its length
// or its first or last truss changed it is made again. The trusses must not
// move meanwhile.
#pragma once

#include <vector>

class CObArray;
class CRTruss;

class CRParallelCutIndex {
 public:
  explicit CRParallelCutIndex(const CObArray& trusses) : m_trusses(trusses) {}

  // Every truss of the list that may be parallel to the truss (within the
  // identical search's 0.005 degrees) and whose segment the line across the
  // truss's middle may cut, and possibly others; in the list's order.
  void vCandidates(const CRTruss& truss, std::vector<CRTruss*>& out);

 private:
  struct CSpan {
    double dLow, dHigh;
    int nPlace;
  };
  struct CDirection {
    double dAngle = 0;  // the trusses' own angle
    double dMod = 0;    // the same modulo 180
    double ux = 1, uy = 0;
    // Ordered by dLow; maxHigh a tree of the largest dHigh over ranges.
    std::vector<CSpan> spans;
    std::vector<double> maxHigh;
    int nLeaves = 0;
  };

  bool bCurrent() const;
  void vBuild();
  static void vReport(const CDirection& d, int nNode, int nLo, int nHi, int nEnd, double dAtLeast,
                      std::vector<int>& out);

  const CObArray& m_trusses;
  int m_nCount = -1;
  const void* m_pFirst = nullptr;
  const void* m_pLast = nullptr;
  double m_x0 = 0, m_y0 = 0;
  // The farthest end from the origin (m_x0, m_y0): how far another angle
  // can shift a span.
  double m_dRadius = 0;
  // Ordered by dMod.
  std::vector<CDirection> m_directions;
  // Trusses with no number for an end or an angle: offered to every question.
  std::vector<int> m_always;
};
