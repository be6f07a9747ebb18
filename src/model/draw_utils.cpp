/*
 * Stateless helpers that turn lengths between output and model units, draw simple outlines and
 * arrows through a device context, and compute points, rectangles and sizes. Results come back as
 * return values, through reference parameters or as strokes on the device context. Pens are not
 * selected here, so lines come out in whatever pen the caller has set.
 */
#include "model/draw_utils.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "geometry/plane.h"
#include "model/document_link.h"
#include "model/draw_link.h"
#include "model/view_link.h"
#include "model/view_transform.h"
#include "platform/dc.h"

double dDeviceToWorld(int nPixels, const CDC& /*dc*/, const CGViewTransform& transform) {
  // The difference of two converted positions is taken so that the transformation's offset cancels
  // and only its scale remains.
  return std::fabs(transform.dToWorldX(nPixels) - transform.dToWorldX(0));
}

double dDeviceToWorldLogical(int nPixels, const CDC& dc, const CGViewTransform& transform) {
  const CPoint a = dc.DPtoLP(CPoint(nPixels, 0));
  const CPoint b = dc.DPtoLP(CPoint(0, 0));
  return std::fabs(transform.vToWorld(a).x - transform.vToWorld(b).x);
}

int nWorldToPixels(double dLength, const CDC& dc, const CGViewTransform& transform) {
  const CPoint a = dc.LPtoDP(transform.vToDevice(CGPoint(0, 0, 0)));
  const CPoint b = dc.LPtoDP(transform.vToDevice(CGPoint(dLength, 0, 0)));
  // Both ends are whole pixels before they are subtracted, so a short length can come out as 0.
  return std::abs(b.x - a.x);
}

double dMillimetresToModel(double dMillimetres, const CGViewTransform& transform) {
  return dMillimetres * 10.0 / transform.dPrintScale;
}

int nGetPenWidth(int nThickness, int nDrawMode) {
  //                        mode 1 (edited), mode 2, other modes
  static const int kWidths[5][3] = {{1, 1, 1}, {5, 3, 5}, {1, 33, 33}, {3, 2, 3}, {8, 5, 8}};
  if (nThickness < 1 || nThickness > 5) return 0;
  const int nColumn = nDrawMode == 1 ? 0 : (nDrawMode == 2 ? 1 : 2);
  // Thickness 2 in mode 2 reads row 1, column 1 and gives 3.
  return kWidths[nThickness - 1][nColumn];
}

// Codes 1 and 3 and every unknown code all become 1, so the mapping cannot be reversed.
int nGetMacroThickness(int nThickness) {
  switch (nThickness) {
    case 2:
      return 3;
    case 4:
      return 2;
    case 5:
      return 4;
    default:
      return 1;
  }
}

void vDrawRectOutline(CDC& dc, const CRect& rect) {
  dc.MoveTo(rect.left, rect.top);
  dc.LineTo(rect.left, rect.bottom);
  dc.LineTo(rect.right, rect.bottom);
  dc.LineTo(rect.right, rect.top);
  dc.LineTo(rect.left, rect.top);
}

void vDrawModelLine(CDC& dc, const CGViewTransform& transform, const CGPoint& p, const CGPoint& q) {
  dc.MoveTo(transform.vToDevice(p));
  dc.LineTo(transform.vToDevice(q));
}

void vDrawDirectionArrow(CDC& dc, const CGViewTransform& transform, const CGPoint& pnt, double dDirection) {
  CGPoint tip = pnt;
  vPolarPnt(pnt, transform.dPixelsToModel(35), dDirection, tip);
  CGPoint back = pnt;
  vPolarPnt(pnt, transform.dPixelsToModel(10), dDirection, back);
  CGPoint head1 = back;
  CGPoint head2 = back;
  // The head strokes are the stretch from tip to back turned both ways about the tip, which makes
  // them 35 - 10 = 25 units long.
  vRotateAbout(tip, back, -30.0, head1);
  vRotateAbout(tip, back, 30.0, head2);
  const CPoint t = transform.vToDevice(tip);
  dc.MoveTo(transform.vToDevice(pnt));
  dc.LineTo(t);
  dc.MoveTo(t);
  dc.LineTo(transform.vToDevice(head1));
  dc.MoveTo(t);
  dc.LineTo(transform.vToDevice(head2));
}

// Existing points are kept and the first corner is not repeated at the end. Centre (0, 0),
// direction 0, length 4 and width 2 append (2, 1), (-2, 1), (-2, -1), (2, -1).
void vAddRectCorners(const CGPoint& centre, double dDirection, double dLength, double dWidth, CGPointArray& points) {
  CGPoint endMid = centre;
  vPolarPnt(centre, dLength / 2.0, dDirection, endMid);
  CGPoint corner = endMid;
  vPolarPnt(endMid, dWidth / 2.0, dDirection + 90.0, corner);
  points.Add(corner);
  const double steps[3][2] = {{dLength, dDirection + 180.0}, {dWidth, dDirection - 90.0}, {dLength, dDirection}};
  for (const auto& step : steps) {
    CGPoint next = corner;
    vPolarPnt(corner, step[0], step[1], next);
    points.Add(next);
    corner = next;
  }
}

void vExtendSegment(const CGPoint& start, const CGPoint& end, double dDist, CGPoint& before, CGPoint& after) {
  const double dAngle = dGetDirection(start, end);
  before = start;
  after = end;
  vPolarPnt(start, dDist, dAngle + 180.0, before);
  vPolarPnt(end, dDist, dAngle, after);
}

void vSetDefaultExtent(CGRect& rect) {
  // Top is the larger value, as y grows upwards in the model.
  rect.left = -20000.0;
  rect.right = 20000.0;
  rect.top = 20000.0;
  rect.bottom = -20000.0;
}

void vFitRectToAspect(CRect& rect, double dAspect, bool bCover, bool bCentre) {
  const int h = rect.Height();
  const int w = rect.Width();
  const int nNeeded = static_cast<int>(h * dAspect);
  int nNewWidth = nNeeded;
  int nNewHeight = h;
  // The height is kept unless the width it needs breaks the chosen fit. A 200 x 100 rectangle at
  // aspect 1 needs width 100: fitted inside it becomes 100 x 100, covering it keeps width 200 and
  // becomes 200 x 200.
  if ((!bCover && w < nNeeded) || (bCover && w > nNeeded)) {
    nNewHeight = dAspect != 0.0 ? static_cast<int>(w / dAspect) : h;
    nNewWidth = w;
  }
  // Half of the size change goes to each side. This must come before right and bottom are
  // overwritten, as it still reads their old values.
  if (bCentre) {
    rect.left = rect.left - (rect.left + nNewWidth - rect.right) / 2;
    rect.top = rect.top - (rect.top + nNewHeight - rect.bottom) / 2;
  }
  rect.right = rect.left + nNewWidth;
  rect.bottom = rect.top + nNewHeight;
}

int nGetDibSize(int nWidth, int nHeight, int nBitsPerPixel) {
  // The division rounds each row up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, hence
  // 4 words or 16 bytes. Headers and colour tables are not counted.
  return nHeight * (4 * ((nWidth * nBitsPerPixel + 31) / 32));
}

void vDrawBitmapScaled(CDC& dc, const CBitmapImage& image, int x, int y, UINT nFlags, double dScale) {
  CSize size(image.m_nWidth, image.m_nHeight);
  // The pixel size becomes logical units first, so the mapping mode does not change the picture's
  // size on the device.
  dc.DPtoLP(&size);
  const int w = static_cast<int>(size.cx * dScale);
  const int h = static_cast<int>(size.cy * dScale);
  if (nFlags & 0x8000) {
    // A negative width draws leftwards from x + w, so the mirrored picture covers the same area as
    // the plain one.
    dc.StretchBlt(x + w, y, -w, h, image);
  } else {
    dc.StretchBlt(x, y, w, h, image);
  }
}

double dCosDeg(double dAngle) { return std::cos(dDegToRad(dReduceAngle(dAngle))); }

double dSinDeg(double dAngle) { return std::sin(dDegToRad(dReduceAngle(dAngle))); }

void vPolarPntZ(const CGPoint& p, double dDist, double dAngle, CGPoint& out) {
  const CGCosSin& k = CosSinDeg(dAngle);
  // The new point is complete before it is assigned, so out may be the same object as p.
  out = CGPoint(p.x + dDist * k.c, p.y + dDist * k.s, p.z);
}

double dDist2D(const CGPoint& p, const CGPoint& q) { return dDistXY(p.x, p.y, q.x, q.y); }

// A difference equal to the tolerance counts: 1 and 1.5 with tolerance 0.5 give true.
bool bClearlyLess(double a, double b, double dTolerance) { return a < b && std::fabs(a - b) >= dTolerance; }

void vRefreshDocViews(CDocument* pDoc) {
  if (CRViewLink* pLink = TRService<CRViewLink>::Get()) pLink->vRefreshDocViews(pDoc);
}
