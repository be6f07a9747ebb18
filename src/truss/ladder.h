// CRLadder: the ladder of a gable truss (one or two rafters parallel to the
// truss and noggins between them), one settings object per truss design name,
// read from the truss's exchange file. The project keeps them in a map.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "geometry/point.h"
#include "geometry/point_array.h"
#include "platform/object.h"
#include "platform/tstring.h"

class CRDrawContext;
class CVogDoc;
class CRTruss;

class CRLadder {
 public:
  // The defaults, with the rafter width given.
  explicit CRLadder(double dWidth = 0) : m_dWidth(dWidth) {}

  // Section "Ladder" of the exchange file; without "Dim" the design program's
  // "Gable_Ladder" defaults of the given settings file (none: skipped).
  void vRead(const CString& sKbiPath, const CString& sKbwIni);
  // The plan quadrilateral the ladder covers beside the truss.
  void vGetOutline(const CRTruss& truss, CGPoint pnts[4]) const;
  // Plan drawing from the truss side a-b outwards at the direction, under the document's roof.
  void vDraw(CRDrawContext& ctx, const CVogDoc* pDoc, const CGPoint& a, const CGPoint& b, double dOutward) const;
  void vDrawRafters(CRDrawContext& ctx, const CGPoint& a, const CGPoint& b, double dOutward) const;
  void vDrawNoggins(CRDrawContext& ctx, const CVogDoc* pDoc, const CGPoint& a, const CGPoint& b, double dOutward) const;
  // The noggins' spacing in plan at a point: their spacing along the roof
  // foreshortened by the pitch of the document's first roof surface there.
  double dGetPlanSpacing(const CVogDoc* pDoc, const CGPoint& at) const;
  // Where the noggins start along a-b (plan length dLength, spacing dSpacing).
  int nNogginStarts(double dLength, double dSpacing, double* pStarts, int nMax) const;

  // A noggin's face in 3-D: the clear width across by the member's depth,
  // upright, from the origin.
  void vGetNogginShape(double dDepth, CGPointArray& shape) const;

  double dGetClearWidth() const { return m_dReach - m_nRafters * m_dWidth; }
  bool bValid() const { return m_dNoggCtrs >= 1; }

  int m_bFollow = 0;
  int m_nRafters = 1;
  double m_dNoggCtrs = 600;
  double m_dWidth;
  double m_dReach = 600;
  int m_bHorTC = 1;
};

// The project's ladders by design name.
class CRLadderMap : public CObject {
  DECLARE_DYNCREATE(CRLadderMap)

 public:
  // The ladder of the truss's design name (made and read on first use); its
  // reach is the truss's own. Null for no truss.
  CRLadder* pGetLadder(const CRTruss* pTruss);

 private:
  std::map<std::string, std::unique_ptr<CRLadder>> m_ladders;
};
