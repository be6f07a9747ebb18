// The strongback points of a metal-web joist: where the strongbacks laid
// across it cross it, as the plan and the design program know them. The
// joist's load container keeps them; the loads library reconciles them.
#pragma once

#include <vector>

#include "geometry/point.h"
#include "platform/tstring.h"

// One strongback point of a metal-web joist.
struct CRStrongbackData {
  int m_nState = 3;  // 1 plan and design, 2 design only, 3 plan only
  CGPoint m_pnt;
  bool m_bSecond = false;
  CGPoint m_pnt2;

  // An "SB" item: distance along the joist and height from the origin, state,
  // and an optional second point ("1", distance, height). False below 3 fields.
  bool bParse(const CString& sText, const CGPoint& origin, double dDirection);
  // Two points are the same strongback point within 20 in x and in y.
  static bool bSamePoint(const CGPoint& a, const CGPoint& b);
};

// Position of the first record at the point (its point or its second point); -1 none.
int nFindStrongback(const CGPoint& pnt, const std::vector<CRStrongbackData>& records);

// The design program's "SB" list of the joist section merged into the
// records: duplicates go, plan-and-design records become plan-only and
// design-only ones go; then each listed point not of state 3 marks its
// record as in both, or is appended as design-only. Points are measured
// along dDirection and upwards from the joist's origin point.
void vReadStrongbacks(std::vector<CRStrongbackData>& records, const CGPoint& origin, double dDirection,
                      const CString& sSection, const CString& sPath);
// Every record as "along,height,state" ("%.2f,%.2f,%d") in the "SB" list.
void vWriteStrongbacks(const std::vector<CRStrongbackData>& records, const CGPoint& origin, double dDirection,
                       const CString& sSection, const CString& sPath);
