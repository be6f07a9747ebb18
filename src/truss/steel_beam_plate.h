// CRSteelBeamPlate: the timber plate that a steel beam (main type 2, sub-type
// 1) can carry along its top. The project holds one record as the default for
// new beams; every truss holds its own in its load container.
#pragma once

#include <vector>

#include "geometry/line.h"
#include "geometry/point.h"
#include "platform/object.h"

class CArchive;
class CDC;
class CRDrawContext;
class CRTruss;
class CStringArray;

class CRSteelBeamPlate : public CObject {
  DECLARE_SERIAL(CRSteelBeamPlate)

 public:
  CRSteelBeamPlate() = default;
  CRSteelBeamPlate(const CRSteelBeamPlate& other) = default;
  CRSteelBeamPlate& operator=(const CRSteelBeamPlate& other) = default;

  // Plain accessors, so that a page editing several plates can pass them as
  // member pointers to its all-agree tests and its apply-to-all step.
  bool bIsUsed() const { return m_bUsed; }
  int nGetType() const { return m_nPosition; }
  // The offset as stored, whatever the position; dGetOffset gives it signed.
  double dGetStoredOffset() const { return m_dOffset; }
  void vSetOffset(double dOffset) { m_dOffset = dOffset; }
  // m_dOffset for positions 0 and 1, minus it for position 2, 0 otherwise.
  double dGetOffset() const;
  // The four corners of the beam narrowed to the plate's band; nCount 4.
  void vGetPlanBand(const CRTruss& beam, CGPoint pnts[4], int& nCount) const;
  // Narrows four corners of a beam (end 0 side 0, end 0 side 2, end 1 side 2,
  // end 1 side 0) to the band; nothing when the plate is not used.
  void vNarrowOutline(CGPoint pnts[4]) const;
  // The band as a filled polygon; nothing when the plate is not used.
  void vDraw(const CRTruss& beam, CDC* pDC, CRDrawContext* pCtx, short nMode) const;

  // The plate's line in the member lines that a crossing truss's section
  // writer collects for the design program: nothing when the plate is not
  // used or the section line misses the plate.
  void vWriteLine(const CRTruss& beam, const CGLine& section, CStringArray& lines) const;
  // The top edge of every member of the beam in the design program's frame
  // (x along the beam, z up), in member order.
  static void vGetChordEdges(const CRTruss& beam, std::vector<CGLine>& edges);
  // The top edge the plate rests on between a and b along the beam.
  static CGLine lnFindChordEdge(const CRTruss& beam, double a, double b);
  static CGLine lnFindChordEdge(const std::vector<CGLine>& edges, double a, double b, double dLength);

  // Used flag (four bytes), height, width, position (32-bit), offset.
  void Serialize(CArchive& ar) override;

  bool m_bUsed = false;
  double m_dHeight = 50;
  double m_dWidth = 100;
  int m_nPosition = 1;  // 0 from side 0, 1 centred, 2 from side 2
  double m_dOffset = 0;
};

// x at least low and at most high.
inline bool bInRange(double dLow, double dHigh, double x) { return x >= dLow && x <= dHigh; }
