// The strongback points of metal-web joists (main type 8): the points where
// the strongback braces of the plan cross a joist, reconciled with the
// positions the design program reports in the joist's exchange file. Every
// recalculation rebuilds them; the exchange writer writes them back.
#pragma once

#include <vector>

#include "geometry/line.h"
#include "geometry/point.h"
#include "geometry/point_array.h"
#include "platform/tstring.h"
#include "truss/strongback_data.h"

class CRTruss;
class CRTrussLoads;
class CVogDoc;

class CRStrongbacks {
 public:
  // The reconciliation of a joist with the strongback lines of the plan
  // (each brace's axis from its first point): plan-and-design records become
  // design-only, plan-only records go, every line crossing the joist within
  // 200 of its origin height is added, and the design program's positions
  // are read. Trusses of other main types are left alone.
  static void vUpdate(CVogDoc& doc, CRTruss& joist, const std::vector<CGLine>& lines);
  // Marks the record at the point as in the plan and the design, or appends
  // a plan-only record.
  static void vAdd(CRTrussLoads& loads, const CGPoint& pnt);
  // Merges the design program's "SB" list of the joist section.
  static void vRead(CRTruss& joist, const CString& sPath);
  // Writes every record as "along,height,state" in the joist section.
  static void vWrite(const CRTruss& joist, const CString& sPath);
  // The first record within 20 in x and y of the point.
  static bool bFind(const CRTrussLoads& loads, const CGPoint& pnt, CRStrongbackData& out);
  // The points of the records the design program knows (state not 3).
  static void vGetPoints(const CRTrussLoads& loads, CGPointArray& out);
  // The section of the joist product the exchange file holds them in.
  static CString sSection();
};
