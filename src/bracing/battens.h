// Battens over the roof surfaces: for each surface the truss that lies best
// inside it gives the design program's batten lines; their positions up the
// slope become braces of type 11, one per piece of a batten line that lies
// on the surface.
#pragma once

#include <vector>

#include "bracing/brace_factory.h"
#include "geometry/line.h"
#include "geometry/point_array.h"
#include "platform/tstring.h"

class CRRoofSurface;

// One "BattenCC_%d" line of a design's bracing data, in truss coordinates.
struct CRBattenAlgorithm {
  double m_dRangeStart = 0;
  double m_dRangeEnd = 0;
  double m_dSlope = 0;  // above 90 stored as 180 minus the value
  double m_dFirstOffset = 0;
  double m_dSecondSpacing = 0;
  double m_dEndOffset = 0;
  double m_dFirstThickness = 0;
  double m_dFirstWidth = 0;
  double m_dSpacing = 0;  // above 0 at most this apart, below 0 exactly its size
  double m_dThickness = 0;
  double m_dWidth = 0;
  // At least 11 fields, all reals.
  bool bParse(const CString& sLine);
};

// Appends the batten lines of an exchange file; the first empty value ends
// the list, a line of fewer than 11 fields is skipped.
void vReadBattenLines(const CString& sPath, std::vector<CRBattenAlgorithm>& out);

// A batten's place: first in truss coordinates, then in plan.
struct CRBattenPosition {
  double m_dSlope = 0;
  CGPoint m_pnt;
  int m_nChordPlane = 1;
  double m_dWidth = 0;
  double m_dThickness = 0;
  double m_dDirection = 0;  // the surface's direction + 90
};

class CRBattenJob {
 public:
  CRBattenJob(CVogDoc* pDoc, const CObArray& trusses, int nLayer = 0);

  void vBattenSurface(const CRRoofSurface& surface);

  // The first group running in the direction (also reversed).
  const CRTrussGroup* pFindGroup(double dDir) const;
  // The truss with the most of its outer line inside the surface, at least 100.
  CRTruss* pChooseTruss(const CRTrussGroup& group, const CRRoofSurface& surface) const;
  // The surface's extent up its slope, on the line through its first corner.
  static bool bGetSurfaceSpan(const CRRoofSurface& surface, CGLine& span);
  // The lines read so far: the one whose range holds the span's middle, else
  // the nearest range beyond all of them; false between ranges.
  bool bChooseAlgorithm(const CGLine& span, CRBattenAlgorithm& out) const;
  // Positions along the span (truss coordinates) by the batten line.
  static void vPlaceBattens(const CGLine& span, const CRBattenAlgorithm& line, double dDirection,
                            std::vector<CRBattenPosition>& out);
  // The positions of the surface over the truss, in plan.
  void vGetBattenPositions(const CRRoofSurface& surface, const CRTruss& truss, std::vector<CRBattenPosition>& out);
  void vCreateBattens(const CRRoofSurface& surface, const std::vector<CRBattenPosition>& positions);
  // The batten positions of the surface (as battening it would lay them)
  // whose points have their foot within the line.
  void vGetPositionsOn(const CRRoofSurface& surface, const CGLine& line, std::vector<CRBattenPosition>& out);
  // The batten positions of the surface as battening lays them: over the
  // truss chosen from the group across it, by the batten lines of that
  // truss's files (read into Lines()); false without such a truss.
  bool bGetSurfacePositions(const CRRoofSurface& surface, std::vector<CRBattenPosition>& positions);

  std::vector<CRBattenAlgorithm>& Lines() { return m_lines; }

 private:
  std::vector<CRTrussGroup> m_groups;
  CVogDoc* m_pDoc;
  int m_nLayer;
  std::vector<CRBattenAlgorithm> m_lines;
};

// The length of the line that lies inside the polygon.
double dGetLengthInside(const CGPointArray& polygon, const CGLine& line);
// The pieces, 100 and longer, of the line through P at direction g that lie
// on the outline, their ends on the surface.
void vClipToSurface(const CRRoofSurface& surface, const CGPoint& P, double g, std::vector<CGLine>& lines);
// The roof surfaces of the roof planes of type 0 battened in their order.
void vBattenRoofSurfaces(CVogDoc* pDoc, const CObArray& trusses, int nLayer);
