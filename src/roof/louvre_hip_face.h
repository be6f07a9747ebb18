// The louvre-hip face: whether a roof surface is the four-sided end face of a
// louvre hip (its top cut back), with the three roof lines around it that
// the louvre-hip area needs: a level line beyond each end of its base line
// and a line in front of it.
#pragma once

#include "geometry/point.h"

class CRRoofSurface;
class CRRoofSurfaceLine;
class CVogDoc;

class CRLouvreHipFace {
 public:
  explicit CRLouvreHipFace(CVogDoc* pDoc) : m_pDoc(pDoc) {}

  static bool bMoreThanThreeLines(const CRRoofSurface& surface);
  // The surface is the quadrilateral S, E, C1, C2 (base start, base end and
  // the two outline corners after E) and the side, back and front lines are
  // found; fills the corners and lines.
  bool bFind(const CRRoofSurface& surface);
  void vGetCorners(CGPoint& s, CGPoint& e, CGPoint& c1, CGPoint& c2) const {
    s = m_pntStart;
    e = m_pntEnd;
    c1 = m_pntThird;
    c2 = m_pntFourth;
  }

  CGPoint m_pntStart;
  CGPoint m_pntEnd;
  CGPoint m_pntThird;
  CGPoint m_pntFourth;
  CRRoofSurfaceLine* m_pSideLine = nullptr;
  CRRoofSurfaceLine* m_pBackLine = nullptr;
  CRRoofSurfaceLine* m_pFrontLine = nullptr;
  CVogDoc* m_pDoc = nullptr;
  double m_dDirection = 0;
};

// The nearest roof-surface line a ray from the point at the direction meets,
// over every surface of every roof plane of the document; a later line wins
// only when nearer by more than 0.0005. The surface of that line, null when
// the ray meets none.
CRRoofSurface* pNearestSurface(CVogDoc* pDoc, const CGPoint& pnt, double dDirection,
                               CRRoofSurfaceLine** ppLine = nullptr);
