/*
 * Measures trusses by the top of their load line, orders marks by that height, and tests or edits
 * the point arrays of outlines. A mark sort finds one truss per mark, reads its line through the
 * caller's reader and writes the sorted marks back into the same array. No state is kept between
 * calls.
 */
#include "marks/heights.h"

#include <algorithm>
#include <cmath>

#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "marks/mark_lookup.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "truss/truss_services.h"

void vReadLoadLine(const CRTruss& truss, CGPointArray& line) {
  // Without a document or the service the array stays as it was passed in, so a caller that needs
  // an empty result must hand in an empty array.
  CVogDoc* pDoc = pDocOf(truss);
  if (auto* p = TRService<CRTrussSupportServices>::Get(); p && pDoc) p->vGetLoadLine(*pDoc, truss, line, 0);
}

void vGetLoadLineTop(const CRTruss& truss, double& dTop, int& nCount, const LoadLineReader& read) {
  CGPointArray line;
  if (read) read(truss, line);
  nCount = line.GetSize();
  dTop = 0;
  // The first point replaces the starting 0, so a line wholly below zero keeps its negative top: z
  // values -30 and -10 give -10.
  for (int i = 0; i < line.GetSize(); ++i) dTop = i == 0 ? line[i].z : std::max(dTop, line[i].z);
}

void vSortByHeight(std::vector<CRHeightSortingData>& data) {
  // Marks A, B and C with heights 5, 5 and 9 come out as C, B, A: the exchange of A with C carries
  // A behind its equal B.
  for (size_t i = 0; i < data.size(); ++i)
    for (size_t j = i + 1; j < data.size(); ++j)
      if (data[j].dHeight > data[i].dHeight) std::swap(data[i], data[j]);
}

void vSortMarksByHeight(const CObArray& trusses, CStringArray& marks, const LoadLineReader& read) {
  if (marks.GetSize() < 2) return;
  std::vector<CRHeightSortingData> data;
  for (const CString& sMark : marks) {
    CRHeightSortingData d{sMark, 0};
    if (const CRTruss* t = pFindTrussByMark(sMark, trusses)) {
      int nCount = 0;
      vGetLoadLineTop(*t, d.dHeight, nCount, read);
    }
    // A mark without a truss is pushed too, because the write-back below needs exactly one entry
    // per mark.
    data.push_back(d);
  }
  vSortByHeight(data);
  for (size_t i = 0; i < data.size(); ++i) marks[static_cast<int>(i)] = data[i].sMark;
}

int nGetQuantityOfMark(const CString& sMark, const CObArray& trusses) {
  CStringArray one;
  one.Add(sMark);
  CArray<WORD, WORD> quantities;
  vGetQuantitiesOfMarks(one, trusses, quantities);
  return quantities.IsEmpty() ? 0 : quantities[0];
}

bool bFirstOffLine(const CGPointArray& points, const CGLine& line, CGPoint& out) {
  for (int i = 0; i < points.GetSize(); ++i)
    if (!line.bOnLine(points[i])) {
      out = points[i];
      return true;
    }
  return false;
}

bool bAllOnOneSide(const CGPoint& a, const CGPoint& b, const CGPointArray& points) {
  if (points.IsEmpty()) return true;
  const double dAngle = dGetDirection(a, b);
  const bool bFirst = bIsOnPositiveSide(a, dAngle, points[0]);
  for (int i = 1; i < points.GetSize(); ++i)
    if (bIsOnPositiveSide(a, dAngle, points[i]) != bFirst) return false;
  return true;
}

void vSlideEndPair(bool bLast, const CGPoint& p, double dAngle, CGPointArray& points) {
  const int n = points.GetSize();
  if (n < 2) return;
  // The direction is taken once, before either point moves; taken inside the loop, it could turn
  // after the first move and send the second point elsewhere.
  const double d = dGetDirection(points[0], points[n - 1]);
  const int nFirst = bLast ? n - 2 : 0;
  for (int i = nFirst; i < nFirst + 2; ++i) {
    CGPoint q;
    if (bIntersectDir(points[i], d, p, dAngle, q)) points[i] = q;
  }
}

void vMoveEnds(const CGPoint& from, const CGPoint& to, CGPointArray& points) {
  if (from.bSame2D(to)) return;
  for (int i = 0; i + 1 < points.GetSize(); i += 2)
    for (int k : {i, i + 1}) {
      if (!points[k].bSame2D(from)) continue;
      const CGPoint& partner = points[k == i ? i + 1 : i];
      double z = points[k].z;
      const double dLen = points[k].dDist2D(partner);
      if (!points[k].bSame2D(partner) && dLen > 0) {
        // The height the segment's line reaches at `to` projected onto it in plan.
        const double dx = partner.x - points[k].x, dy = partner.y - points[k].y;
        // The share t is not limited to 0..1, so the height is also extended past the segment:
        // from (0,0,0) towards (10,0,5), a move to (-2,0) gives t = -0.2 and z = -1.
        const double t = ((to.x - points[k].x) * dx + (to.y - points[k].y) * dy) / (dLen * dLen);
        z = points[k].z + t * (partner.z - points[k].z);
      }
      points[k] = CGPoint(to.x, to.y, z);
    }
}
