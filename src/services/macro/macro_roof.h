// The roof builder of a macro run: manual roofs (the 3-D outline of one
// surface), combined roofs (a plan outline whose edges carry slope angles,
// finished at a level or by a cantilever rule) and roof complexes (3-D lines
// with slope angles that must tile one plane), with catch blocks of manual
// roofs that stand in for a complex that failed.
//
// Every plane is built with the roof library's own operations (limit lines
// added edge by edge, surfaces on lines, the surface cutting, heights set
// through a point). The builder owns its planes until the run hands them on.
#pragma once

#include <vector>

#include "geometry/line.h"
#include "geometry/point.h"
#include "geometry/point_array.h"
#include "platform/types.h"

class CRRoofPlane;
class CRRoofSurface;
class CVogDoc;

class CRMacroRoofBuilder {
 public:
  // Builds the planes of a run on the project: each plane knows it from
  // the start, though it is added only when the run's objects are placed.
  explicit CRMacroRoofBuilder(CVogDoc& doc) : m_doc(doc) {}
  ~CRMacroRoofBuilder();
  CRMacroRoofBuilder(const CRMacroRoofBuilder&) = delete;
  CRMacroRoofBuilder& operator=(const CRMacroRoofBuilder&) = delete;

  // Roof type 0, 1 or 2 (2: type 0 cut separately); others give 0.
  void vSetRoofType(int n) { m_nRoofType = n < 0 || n > 2 ? 0 : n; }
  int nGetRoofType() const { return m_nRoofType; }
  void vStartCatch() { m_bCatch = true; }
  void vEndCatch() {
    m_bCatch = false;
    m_bComplexSucceeded = false;
  }
  void vSetTryComplex(bool b) { m_bTryComplex = b; }
  void vStartComplex();
  void vAddComplexLine(const CGLine& line, double dAngle);
  // Builds the complex plane; false when it was not valid (dropped).
  bool bEndComplex();

  // Manual roofs: points are taken unless a catch block follows a complex
  // that succeeded.
  bool bManualSkipped() const { return m_bCatch && m_bComplexSucceeded; }
  bool bHasManualPoints() const { return m_manual.GetSize() > 0; }
  void vStartManual(const CGPoint& pnt);
  void vNextManual(const CGPoint& pnt);
  // Closes the outline (with the first point again unless a point is given)
  // and builds the plane; false when no plane came of it.
  bool bEndManual(const CGPoint* pLast, int nLayer);
  // Raises both base heights of the first surface of every manual and
  // complex plane made so far.
  void vAdjustHeight(double dz);

  // Combined roofs.
  void vStartCombined(const CGPoint& pnt);
  void vDropCombined() { m_bCombined = false; }
  bool bHasCombined() const { return m_bCombined; }
  // The edge to the point with its angle; the flag is kept for sloped edges.
  void vNextCombined(const CGPoint& pnt, double dAngle, bool bFlag);
  // Finishes the combined roof at a level above the wall height (cutting its
  // surfaces) or by the cantilever rule (without cutting); the roof is
  // dropped either way. False when no plane came of it.
  bool bEndCombinedAtLevel(const CGPoint& pnt, double dLevel, int nLayer);
  bool bEndCombinedCantilever(const CGPoint& pnt, double dDistance, double dLevel, double dDepth, int nLayer);

  // The planes in the order the run hands them on: combined planes, then
  // manual and complex planes, each in creation order. The caller takes
  // them; the builder forgets them.
  void vTakePlanes(std::vector<CRRoofPlane*>& out);

 private:
  // The combined roof's plane with its surfaces, or null.
  CRRoofPlane* pBuildCombined();
  // A new plane of the run's project.
  CRRoofPlane* pNewPlane() const;

  CVogDoc& m_doc;
  int m_nRoofType = 0;
  bool m_bCatch = false;
  bool m_bTryComplex = false;
  bool m_bComplex = false;
  bool m_bComplexSucceeded = false;
  CGPointArray m_manual;
  bool m_bCombined = false;
  CGPointArray m_combined;
  std::vector<double> m_combinedAngles;
  std::vector<bool> m_combinedFlags;
  std::vector<int> m_combinedTypes;  // the roof type of each edge when it was given
  std::vector<CGLine> m_complexLines;
  std::vector<double> m_complexAngles;
  std::vector<CRRoofPlane*> m_manualPlanes;    // manual and complex, owned
  std::vector<CRRoofPlane*> m_combinedPlanes;  // owned
};

// Apply a roof type to a surface: 0 or 1 is the surface's type; 2 is type 0
// cut separately.
void vApplyRoofType(CRRoofSurface& surface, int nRoofType);
