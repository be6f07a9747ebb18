// CRAvfInfo: the bevel record of one edge: front-edge and back-edge angle in
// degrees (0: square), a signed offset and whether the offset was computed.
#pragma once

#include "platform/tstring.h"

class CGLine;
class CGPoint;

struct CRAvfInfo {
  double dFrontAngle = 0;
  double dBackAngle = 0;
  double dOffset = 0;
  bool bOffsetValid = false;

  void vClear() { *this = CRAvfInfo(); }
  // "%f,%f,%d,%f": front angle, back angle, valid flag, offset.
  CString sFormat() const {
    return CString::Formatted("%f,%f,%d,%f", dFrontAngle, dBackAngle, bOffsetValid ? 1 : 0, dOffset);
  }
  // Not alike: an angle differs by more than 0.09, or the offsets differ in
  // validity or (both valid) by more than 0.09.
  bool bDiffers(const CRAvfInfo& o) const;
  // Seen from the other end: angles exchanged, offset negated.
  void vReverse();
  double dGetOffset() const { return bOffsetValid ? dOffset : 0.0; }

  // Offset cleared and invalid; the back angle takes a front angle beyond
  // 0.1, else the front angle takes a back angle beyond 0.1.
  void vEqualize();
  // The point's distance from the infinite line, valid, negative when the
  // point does not lie left of the line; whether it lies left.
  bool bSetOffset(const CGLine& line, const CGPoint& pnt);
  // The bevel of the line a-b against the truss direction; false (the record
  // as it was) when the line stands square within 0.09 degrees.
  bool bSetFromLine(const CGPoint& a, const CGPoint& b, double dTrussAngle);
  // One bevel field from an angle relative to the truss, at the start end or the far end.
  void vSetBevelStart(double dAngle);
  void vSetBevelEnd(double dAngle);
  // Bevels (and with three points the apex offset) from the two or three
  // outline points of an end; false for a square end of two points or
  // another number of points.
  bool bSetFromOutlineStart(const CGPoint* pPnts, int nCount, double dTrussAngle);
  bool bSetFromOutlineEnd(const CGPoint* pPnts, int nCount, double dTrussAngle);
};

// An angle folded into [0, 180) after it was brought into [-180, 180].
double dFoldAngle(double dAngle);
// Square to the truss: x - 90 within 0.09 of 0, 180 or 360 degrees.
bool bSquareAngle(double dAngle);
