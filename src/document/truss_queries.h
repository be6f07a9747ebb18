// Small queries on trusses that the document's services share. The document
// does not know the truss class: the truss library hands over what a query
// needs.
#pragma once

#include "geometry/point.h"

// Where a truss stands in the plan: its two end heights, its plan width and
// its outer line (start and end).
struct CRTrussPlace {
  double dHeight[2] = {0, 0};
  double dPlanWidth = 0;
  CGPoint pntStart;
  CGPoint pntEnd;
};

// Whether two trusses stand at the same place: both end heights within 10 of
// each other, and the outer lines' ends (in either direction) within a
// quarter of the two plan widths together, measured in the plan.
bool bSameTrussPlace(const CRTrussPlace& a, const CRTrussPlace& b);
