// Cross-section profiles of truss members: a polygon, a round bar, a round
// tube or a rectangular hollow section, read from the member's data text and
// drawn in the y-z plane with the reference corner at y = 0, z = 0 (the
// profile extends towards positive y and negative z). Reading and placing
// need no OpenGL; drawing the swept solid is vDrawProfileSolid.
#pragma once

#include "geometry/line.h"
#include "geometry/point_array.h"
#include "platform/tstring.h"

class CRProfile {
 public:
  enum EKind { kPolygon = 1, kRoundBar = 2, kRoundTube = 3, kHollowRect = 4 };
  // Points of a circle.
  static constexpr int kCirclePoints = 18;

  CGPointArray m_aOuter;
  CGPointArray m_aInner;
  int m_nKind = 0;

  // Fields separated by ","; field 1 the kind, the parameters from field 2.
  // False for fewer than 2 fields, an unknown kind, too few parameters or
  // parameters that are no finite numbers (the profile is then left empty).
  bool bReadProfile(const CString& sText);
  double dGetProfileWidth() const { return dGetProfileExtent(1); }
  // Max - min of the outer outline in x (0), y (1) or z (2); 0 when empty.
  double dGetProfileExtent(int nCoordinate) const;
  // The outer outline placed on a reference line for the design program.
  void vGetProfileOnLine(const CGLine& line, double dAngle, double dThickness, CGPointArray& out) const;

  static void vCircle(double r, CGPointArray& out);
  static void vRectangle(double w, double h, CGPointArray& out);
};
