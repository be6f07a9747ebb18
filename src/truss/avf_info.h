// CRAvfInfo: the bevel record of one edge: front-edge and back-edge angle in
// degrees (0: square), a signed offset and whether the offset was computed.
#pragma once

#include "platform/tstring.h"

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
};
