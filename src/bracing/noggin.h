// Noggins: short members of main type 5 set between two neighbouring trusses
// along a hoist load line. The line is split where it crosses trusses; each
// piece between two trusses gets noggins at the chosen spacing, each a new
// truss linked to both, with its own height and mark.
#pragma once

#include <vector>

#include "geometry/line.h"
#include "geometry/point.h"
#include "model/obarray.h"

class CRHoistLoadLine;
class CRTruss;
class CVogDoc;

// The common settings the noggin command keeps its distances in.
inline constexpr int kCommonNogginSpacing = 84;
inline constexpr int kCommonNogginFirst = 85;
inline constexpr int kCommonNogginLast = 86;

// The noggin sub-type: 16 beside a floor joist (main type 8); else by the
// line's side: 1 gives 6, 2 gives 9, any other 7.
int nNogginSubType(int nSide, const CRTruss& first);
// The piece's ends moved from the trusses' axes onto their faces.
void vFitToFaces(CGLine& piece, const CRTruss& first, const CRTruss& second);

class CRNogginMaker {
 public:
  void vInit(CVogDoc& doc);
  void vFillLine(const CGLine& line, int nSide, double dSpacing, double dFirst, double dLast);
  void vFillLine(const CRHoistLoadLine& line, double dSpacing, double dFirst, double dLast);
  // The new trusses matched against the project's.
  void vMatchNew();

  bool bLiesOnTruss(const CGLine& line) const;
  void vSplitAtTrusses(const CGLine& line, std::vector<CGLine>& pieces) const;
  void vFindSideTrusses(const CGLine& piece, CRTruss*& pLeft, CRTruss*& pRight) const;
  void vFindBayTrusses(const CGLine& piece, CRTruss*& pFirst, CRTruss*& pSecond) const;
  // The noggin positions along the piece; none when it runs at right angles
  // to the trusses or is too short for the first and last distances.
  void vPlaceAlong(const CGLine& piece, int nSubType, double dTrussAngle, double dSpacing, double dFirst, double dLast,
                   std::vector<CGPoint>& points) const;
  // 1 when a noggin was made.
  int nMakeNoggin(int nSide, int nSubType, const CGPoint& pnt, CRTruss& first, CRTruss& second);
  double dNogginHeight(const CRTruss& noggin, int nSide, const CRTruss& first) const;

  const CObArray& GetMade() const { return m_made; }

 private:
  CVogDoc* m_pDoc = nullptr;
  CObArray m_made;
  std::vector<CRTruss*> m_candidates;
};
