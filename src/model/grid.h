// CRLayoutGrid: the project's rotatable layout grid, shown in the plan view as
// lines (behind the drawing) or dots (on top) and used as a snap target.
#pragma once

#include "geometry/point.h"
#include "platform/types.h"

class CArchive;
class CDC;
class CGViewTransform;
struct CRDrawView;
class CRShowPage;

class CRLayoutGrid {
 public:
  bool bIsOn() const { return m_bOn != 0; }
  void vSetOn(bool bOn) { m_bOn = bOn ? 1 : 0; }
  bool bIsLineStyle() const { return m_bLineStyle != 0; }
  void vSetLineStyle(bool bLines) { m_bLineStyle = bLines ? 1 : 0; }
  void vSetOrigin(double x, double y);
  void vGetOrigin(double& x, double& y) const;
  void vSetSpacing(double dx, double dy);
  void vGetSpacing(double& dx, double& dy) const;
  void vSetAngle(double dDegrees) { m_dAngle = dDegrees; }
  double dGetAngle() const { return m_dAngle; }
  void vGetMajorEvery(int& i, int& j) const;
  // Values below 1 become 1.
  void vSetMajorEvery(int i, int j);

  // Origin + (i * spacing x, j * spacing y) turned by the angle.
  CGPoint pntGridPoint(int i, int j) const;
  // The nearest grid point (z 0) when the grid is on, else the point itself.
  CGPoint pntSnap(const CGPoint& p) const;

  // Lines (recorded as snap candidates of kind 27 without an object, drawn
  // while the view paints) or inverted dots at the major points. Nothing when
  // the grid is off, its major spacing is 10 pixels or less, or there is no
  // active plan view. rcClient is the client rectangle in logical units.
  void vDraw(CDC& dc, const CRect& rcClient, const CGViewTransform& transform, const CRDrawView* pActiveView) const;

  // Copies on, line style, angle, origin, spacing and major-every to the show
  // page of the display-settings sheet, or back from it (clamping major-every).
  // Defined with that page (CRShowPage), whose library comes later.
  void vExchange(bool bToSheet, CRShowPage* pPage);

  // From file version 264 on (the document decides); the line style from 295 on.
  void Serialize(CArchive& ar);

 private:
  BYTE m_bOn = 0;
  BYTE m_bLineStyle = 0;
  double m_dOriginX = 0.0;
  double m_dOriginY = 0.0;
  double m_dSpacingX = 600.0;
  double m_dSpacingY = 600.0;
  int m_nMajorI = 1;
  int m_nMajorJ = 1;
  double m_dAngle = 0.0;
};
