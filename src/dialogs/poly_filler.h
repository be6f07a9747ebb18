// CRPolyFiller fills a closed plan polygon with a row of parallel truss lines
// at a fixed spacing: the trusses-from-a-polygon command makes trusses of the
// lines, and its dialog's preview draws them. The settings are one set for
// the whole program run, the dialog's controls edit them live.
#pragma once

#include <vector>

#include "geometry/line.h"
#include "geometry/point_array.h"

class CVogDoc;

class CRPolyFiller {
 public:
  // The polygon's points, not owned.
  explicit CRPolyFiller(const CGPointArray& pnts) : m_pnts(pnts) {}

  // The truss lines in row order (see the .cpp); none for fewer than 2 points.
  void vGetTrussLines(CVogDoc* pDoc, std::vector<CGLine>& out) const;
  // The polygon's points projected on the line through the first point at
  // the angle: the segment from the least to the greatest. False without points.
  bool bGetExtent(double dAngle, CGLine& out) const;
  // The line through the point at the angle clipped to the polygon: from the
  // first crossing of an edge to the last. False when it crosses no edge.
  bool bClipLine(const CGPoint& pnt, double dAngle, CGLine& out) const;

  // The settings.
  static int s_nTypeIndex;       // flat truss type index of the new trusses
  static double s_dSpacing;      // centre-to-centre spacing (0: the project's)
  static int s_nStart;           // the row starts 0 at the start line, 1 in the middle, 2 at the end line
  static double s_dMidOffset;    // shift of the middle truss along the row (start 1)
  static int s_nDirection;       // 0: trusses parallel to the first edge, else across it
  static int s_bAtStart;         // a truss stands on the start line
  static double s_dStartOffset;  // the start line's distance from the polygon's first extreme
  static double s_dEndOffset;    // the end line's distance back from the last extreme
  static int s_bAtEnd;           // a truss stands on the end line
  static int s_bShowDialog;      // the command's option: the dialog before the trusses are made

  // A spacing of nothing (within 0.1) becomes the project's truss spacing.
  static void vInitPolySpacing(CVogDoc* pDoc);

 private:
  const CGPointArray& m_pnts;
};

// Positions from a towards b at the spacing while a position and the
// clearance stay short of the distance (and not within 1 of it).
void vPointsBefore(double dLength, double dClearance, double dSpacing, std::vector<double>& out);
