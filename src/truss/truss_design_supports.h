// What a truss takes from the roof and the trusses around it for its design:
// the heights of the ends that follow the roof, and the supports other
// trusses give it, with the records of the trusses that bear on or cross it.
// The truss-marks library answers; the composition root installs it.
#pragma once

#include "platform/service.h"

class CGPointArray;
class CRSupportDataAr;
class CRTruss;
class CStringArray;
class CVogDoc;

class CRTrussDesignSupportServices {
 public:
  static constexpr const char* kServiceName = "trusses <- end heights from the roof, supports from other trusses";
  virtual ~CRTrussDesignSupportServices() = default;
  // The end heights of the ends that follow the roof, taken again from the
  // roof after the ends moved onto their links.
  virtual void vUpdateHeights(CVogDoc& doc, CRTruss& truss) = 0;
  // The supports other trusses give the truss (the bearings found so far give
  // the lowest bearing height), with their kinds.
  virtual void vGetSupports(CVogDoc& doc, const CRTruss& truss, const CGPointArray& bearings, CRSupportDataAr& out) = 0;
  // One record text for every truss that bears on the truss or crosses it.
  virtual void vGetSupportRecords(CVogDoc& doc, const CRTruss& truss, CStringArray& out) = 0;
};
