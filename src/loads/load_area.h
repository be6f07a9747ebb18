// CRLoadArea: a closed plan polygon that puts area loads on the trusses under
// it, with a name, a level type, a height, a station step, the load cases of
// the project's design code with one value per case and vertex, and the
// trusses the user excluded from it.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "annotation/polygon.h"
#include "geometry/line.h"
#include "model/obarray.h"
#include "platform/collections.h"
#include "platform/tstring.h"

class CDC;
class CRDrawContext;
class CRTruss;
class CVogDoc;

// One load case of an area.
class CRLoadInfo {
 public:
  CRLoadInfo() = default;
  CRLoadInfo(const CString& sName, int nCase, int nValues);

  // Some value differs from zero by 0.1 or more.
  bool bHasValues() const;
  // Name, case number, the two old values, and the values per vertex (446 on).
  void Serialize(CArchive& ar);

  CString m_sName;
  int m_nCase = 0;
  double m_dOld1 = 0;  // the values of files before 446
  double m_dOld2 = 0;
  CRDoubleAr m_adValues;  // one per polygon vertex
};

// One load record of an area on one truss: a line load from position 1 to
// position 2, or a point load where both positions are equal.
class CRLoadAreaData {
 public:
  CRLoadAreaData() = default;
  virtual ~CRLoadAreaData() = default;
  CRLoadAreaData(const CRLoadAreaData&) = default;
  CRLoadAreaData& operator=(const CRLoadAreaData&) = default;

  // False only when positions and values are each within 5 and level and case equal.
  virtual bool bDiffers(const CRLoadAreaData& other) const;
  // A strict weak order (values, then positions, then level and case, each
  // deciding as soon as the two differ), so the records can go to std::sort.
  bool bLess(const CRLoadAreaData& other) const;
  static bool bLessFwd(const CRLoadAreaData& a, const CRLoadAreaData& b);
  // The load per metre at a position on the line through both ends.
  double dValueAt(double x) const;
  // Joins a record that continues this one on the same line; true when it did.
  bool bMergeWith(const CRLoadAreaData& other);
  // The record's load as a point load at the position.
  void vToPointLoad(double x);
  // "%.1f,%.1f,%d,%.1f,%.1f,%d,%d,%s" with the area's name.
  void vAddText(const CString& sAreaName, CStringArray& texts) const;
  bool bIsPointLoad() const { return dPos1 == dPos2; }

  double dPos1 = 0;
  double dPos2 = 0;
  double dValue1 = 0;
  double dValue2 = 0;
  int nLevel = 0;
  int nCase = 0;
  int nArea = -1;
};

// Adds a point load to the element at its position, or appends it.
void vAddPointLoad(const CRLoadAreaData& record, std::vector<CRLoadAreaData>& records);
// Sorts a truss's area-load records by bLess.
void vSortLoadAreaRecords(std::vector<CRLoadAreaData>& records);
// Joins neighbouring line loads that continue each other.
void vMergeLineLoads(std::vector<CRLoadAreaData>& records);

class CRLoadArea : public CRPolygon {
  DECLARE_SERIAL(CRLoadArea)

 public:
  // A load area stays in the foreground.
  bool bKindOffers(UINT nCmd) const override;
  CRLoadArea();
  // The load-area command's area: the template area's attributes and values,
  // the drawn points, and the design code's load cases.
  CRLoadArea(CVogDoc* pDoc, const CGPointArray& points);
  // Everything but the coverage and the exclusions (and the layer).
  CRLoadArea(const CRLoadArea& other);
  CRLoadArea& operator=(const CRLoadArea&) = delete;

  // The design-code file's load cases, one zero per vertex each.
  void vReadLoadCases(int nVertices, const CString& sCodeFile);
  void vResetLoadCases(CVogDoc* pDoc);
  // Takes the other's name, level, step, options, height, reserved flag, and
  // appends its vertex flags and load cases.
  void vTakeValues(const CRLoadArea& other);
  // The height of a level type over the covered trusses (an area that covers
  // nothing: 2500 for level 2, else 0).
  double dCalcHeight(int nLevel) const;

  // The load value of a case at a plan point, interpolated from the values of
  // the flagged vertices; the sum over the cases that carry values; the load
  // across the straight section between two points.
  double dGetLoadAt(const CGPoint& pnt, int nCase) const;
  double dGetTotalLoadAt(const CGPoint& pnt) const;
  double dIntegrateLoad(const CGPoint& p1, const CGPoint& p2, int nCase) const;

  // ---- coverage and strips: which trusses the area loads and the piece of
  // the area each of them carries.

  // The stretches of the truss's outer line (its infinite line) inside the
  // area, in order along it; null when none overlaps the outer line over
  // more than 0.9.
  std::unique_ptr<std::vector<CGLine>> pCalcCoverage(const CRTruss& truss) const;
  // The stretch of the outer line between the nearest and the farthest foot
  // of the area's vertices.
  CGLine lnGetSpan(const CGLine& outer) const;
  // The stations along the span: every m_dStep, the ends of the inside
  // stretches that overlap the outer line, and the span's end.
  void vGetStations(const CGLine& span, const CGLine& outer, CGPointArray& out) const;
  // The truss's share of the area: a left and a right point per station.
  void vGetStrip(const CRTruss& truss, CGPointArray& left, CGPointArray& right) const;
  void vCalcStrip(const CGLine& span, const CRTruss& truss, const std::vector<const CRTruss*>& neighbours,
                  CGPointArray& left, CGPointArray& right) const;
  // The strip outline of a covered truss that is not excluded.
  void vDrawTrussStrip(CDC* pDC, CRDrawContext& ctx, short nMode, const CRTruss& truss) const;
  // The coverage rebuilt over the current document's trusses; exclusions
  // resolved and those no longer covered dropped.
  void vUpdate() override;
  // The area's records on the truss: per load case with values, the line
  // loads along the strip (merged) and then the point loads of the pieces
  // beyond the truss's ends. nArea is the area's place among all load areas.
  void vGetTrussLoads(int nArea, const CRTruss& truss, std::vector<CRLoadAreaData>& out) const;
  bool bCovers(const CRTruss* pTruss) const { return m_mapCoverage.count(pTruss) != 0; }
  bool bIsExcluded(const CRTruss* pTruss) const;
  bool bCanExclude() const;
  void vGetIncludedTrusses(std::vector<const CRTruss*>& out) const;
  void vGetNeighbourTrusses(const CRTruss* pTruss, std::vector<const CRTruss*>& out) const;

  void vExclude(CRTruss* pTruss);
  void vClearExcluded();
  bool bHasExcluded() const { return m_aExcluded.GetSize() > 0; }
  // Excluded-truss positions read from a file become trusses of the array.
  void vResolveExcluded(const CObArray* pTrusses);
  const std::vector<UINT>& GetExcludedIndices() const { return m_anExcludedIdx; }

  // The load-area sheet over the selection's load areas (this area alone
  // without a selection); with bRecalc the current document's loads are
  // recalculated after OK. True when the sheet ended with OK.
  bool bEdit(CObArray* pSel, bool bRecalc);
  // The properties are the sheet's, with recalculation: 1 on OK, else 0.
  int nProperties(CObArray* pSel) override { return bEdit(pSel, true) ? 1 : 0; }

  CRObject* pCopy(CObArray* pCopied, CObArray* pOld, CObArray* pNew) const override;
  // The document keeps its load areas in lists of their own: adding appends
  // to the first, removing takes the area out of both.
  void vOnRemove(CDocument* pDoc) override;
  void vOnAdd(CDocument* pDoc) override;
  void vOnAddAlt(CDocument*) override {}
  // The polygon and the area's name along its first edge.
  void vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) override;
  bool bIsDrawObj() const override { return false; }
  bool bIsDrawObjOrTruss() const override { return true; }
  int nGetColorIndex() const override { return 36; }
  // Inserts a vertex with its flag off and a zero value in every case.
  void vInsertPnt(int nIndex, const CGPoint& pnt) override;

  // The polygon, name, level, cases with their values and the vertex flags
  // (446 on), step and excluded trusses (449 on), height (451 on), the
  // reserved and hide-empty-cases flags (453 on).
  void Serialize(CArchive& ar) override;

  CString m_sName = "A%";
  int m_nLevel = 1;
  bool m_bHideVertices = false;
  bool m_bHideEmptyCases = false;
  CArray<BYTE, BYTE> m_abVertexSet;
  double m_dStep = 100.0;
  double m_dHeight = 0.0;
  // Per covered truss the stretches of its outer line inside the area.
  std::map<const CRTruss*, std::vector<CGLine>> m_mapCoverage;
  CRObAr m_aExcluded;  // not owned
  std::vector<CRLoadInfo> m_aCases;
  bool m_bReserved = false;

 private:
  void vSetNewAreaAttributes();
  std::vector<UINT> m_anExcludedIdx;
};

// The stretches of the line through p at the angle that lie inside the
// polygon, ordered along the angle; with bEdges, polygon edges running along
// the line (within 0.005 degrees and 0.49) count as inside.
void vGetInsideStretches(const CGPointArray& polygon, const CGPoint& p, double dAngle, bool bEdges,
                         std::vector<CGLine>& out);
// The stretch between the smallest and the largest projection of the
// vertices on the direction, measured from vertex 0; false without vertices.
bool bGetExtentAlong(const CGPointArray& polygon, double dAngle, CGLine& out);
// Every load area's records on the truss, sorted, the areas numbered in the
// document's list of all load areas.
void vCollectAreaLoads(CVogDoc& doc, const CRTruss& truss, std::vector<CRLoadAreaData>& out);
