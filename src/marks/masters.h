// Masters of trusses: the truss that stands for a mark, the designed attic
// truss that a truss of kind (2, 2) follows, and the designed main truss in
// the middle of the hip end a hip-end truss follows. A search, asked anew by
// every caller.
#pragma once

#include "geometry/line.h"
#include "geometry/rect.h"
#include "platform/tstring.h"

class CRTruss;
class CRTrussAr;
class CVogDoc;

// The nearest truss offered, preferring among near ties (within 1) the one
// pointing the reference direction.
class CRMasterFinder : public CGMinValue<double, CRTruss*> {
 public:
  explicit CRMasterFinder(double dDirection) : m_dDirection(dDirection) {}
  double m_dDirection;
};
void vOfferPreferringAngle(CRMasterFinder& finder, double dDistance, CRTruss* pTruss);

// Top, point count and ridge of the truss's side-0 load line.
void vGetLoadLineShape(CRTruss* pTruss, double& dTop, int& nCount, bool& bRidge);
// The truss that stands for the mark among the trusses: the highest (for
// kinds whose height decides), else the longest, else the simplest load line.
CRTruss* pGetMarkMaster(const CString& sMark, const CRTrussAr& trusses);
// The attic truss parallel to the line and nearest to it.
CRTruss* pFindMasterOfLine(const CRTrussAr& trusses, const CGLine& line, bool bDesignedOnly);
// The candidate carries the dimensions a hip-end truss of the sub-type needs.
bool bHasDimsForSide(const CRTruss& candidate, short nSubType);
CRTruss* pGetMaster(CVogDoc* pDoc, CRTruss* pTruss);

// The midpoint of the base of the nearest hip end that a ray meets and the
// base's direction plus 90 (bFindHipEndBase of the roof queries unless
// another finder is set; without a hip end the nearest main truss is the master).
using PFN_FIND_HIP_END_BASE = bool (*)(CVogDoc& doc, const CGPoint& from, double dAngle, CGPoint& base,
                                       double& dBaseAngle);
PFN_FIND_HIP_END_BASE SetHipEndBaseFinder(PFN_FIND_HIP_END_BASE pfn);
