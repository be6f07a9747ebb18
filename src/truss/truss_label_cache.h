// The mark label's text and its place in the plan, kept for each truss
// between paints (truss_draw.cpp): a plan of thousands of trusses lays out
// the same labels paint after paint. Each part is kept with every value it
// is made from and made again when any of them differs, so no editing path
// has to remember to drop it.
#pragma once

#include "geometry/plane.h"
#include "geometry/point.h"
#include "platform/tstring.h"

class CRTruss;

struct CRMarkLabelCache {
  // The text: the design name and mark, the plies, the girder prefix, the
  // group mark's setting and whether full texts are shown.
  bool bText = false;
  CString sDesignName;
  CString sMark;
  CString sPrefix;
  int nPlies = 0;
  int nGroup = 0;
  bool bFull = false;
  CString sText;
  // The ends the label runs along and its reading angle, from the truss's
  // ends, its linked ends and the side offset.
  bool bEnds = false;
  double ends[13] = {};
  CGPoint q;
  CGPoint r;
  double e = 0;
  // The cosine and sine along the reading angle and across it either way,
  // for laying the label out at every scale without asking for them anew.
  CGCosSin along{};
  CGCosSin up{};
  CGCosSin down{};
  // The label's point and the ends of its picking line, from those ends and
  // the text's size and gap, the anchor, side, half width and offset.
  bool bPlace = false;
  double place[10] = {};
  CGPoint u;
  CGPoint m;
  CGPoint mEnd;
};

// The truss's kept label, made empty on its first use. Only the thread that
// draws the truss uses it; it goes with the truss.
CRMarkLabelCache& MarkLabelCacheOf(const CRTruss& truss);
// Drops the truss's kept label: the next drawing makes it afresh.
void vForgetMarkLabelCache(const CRTruss& truss);
