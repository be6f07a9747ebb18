// Hoist load lines: lines drawn across or along trusses that carry a line load
// and a pair of point loads; the records they put on the trusses they meet;
// and the project's two settings records for new hoist and roving lines.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "annotation/line.h"
#include "geometry/line.h"
#include "model/obarray.h"
#include "model/print_color.h"
#include "platform/tstring.h"

class CObArray;
class CRTruss;
class CVogDoc;
class CRHoistLoadLineAr;
class CRTimeCaseData;

// The record a hoist load line puts on one truss it crosses.
class CRHoistLoadData {
 public:
  CRHoistLoadData() = default;
  virtual ~CRHoistLoadData() = default;

  // Whether two records are not the same load (positions within 50, values within 20).
  virtual bool bDiffers(const CRHoistLoadData& other) const;
  // bDiffers, and the point-load data of kinds 1 and 2.
  virtual bool bDiffersFull(const CRHoistLoadData& other) const;
  // The order of the records on one truss.
  virtual bool bLess(const CRHoistLoadData& other) const;
  // One text line into the point-load list ("%.2f,%.2f,%.2f,%d,%s").
  virtual void vAddText(short nSide, double dShare, const CString& sName, CStringArray& pointTexts,
                        CStringArray& lineTexts) const;
  virtual CRHoistLoadData* pClone() const;
  void vCopyTo(CRHoistLoadData& target) const;

  double dPos = 0;
  double dValue = 0;
  int nSide = 1;
  int nKind = 0;
  bool bEndTruss = false;
  double dPointLoad1 = 0;
  double dPointLoad2 = 0;
  double dShare = 0;
  bool bFullShareStart = false;
  bool bFullShareEnd = false;
  short nType = 0;  // 0 crossing, 1 parallel
};

// The record of a truss that runs along the line: a stretch with the
// intensity at both of its ends.
class CRParallelLoadData : public CRHoistLoadData {
 public:
  CRParallelLoadData() { nType = 1; }

  bool bDiffers(const CRHoistLoadData& other) const override;
  bool bLess(const CRHoistLoadData& other) const override;
  // One text line into the line-load list.
  void vAddText(short nSide, double dShare, const CString& sName, CStringArray& pointTexts,
                CStringArray& lineTexts) const override;
  CRHoistLoadData* pClone() const override;

  double dPos2 = 0;
  double dValue2 = 0;
};

// Sorts records by bLess with an exchange sort.
void vSortLoadRecords(std::vector<CRHoistLoadData*>& records);

// A load triple: first and second point-load value, and the line-load
// intensity (stored in a point's x, y and z).
struct CRLoadTriple {
  double d1 = 400;
  double d2 = 500;
  double d3 = 400;
  // The first two values, then the third from 344 on.
  void Serialize(CArchive& ar);
};

class CRHoistLoadLine : public CRLine {
  DECLARE_SERIAL(CRHoistLoadLine)

 public:
  // A hoist-load line is not scaled and stays in the foreground; it gets noggins.
  bool bKindOffers(UINT nCmd) const override;
  // Loading: both triples (400, 500, 400), no name, no records.
  CRHoistLoadLine();
  // From the project's hoist-line settings (not the name).
  CRHoistLoadLine(CVogDoc* pDoc, const CGPoint& start, const CGPoint& end);
  CRHoistLoadLine(const CRHoistLoadLine&) = delete;
  CRHoistLoadLine& operator=(const CRHoistLoadLine&) = delete;

  CRObject* pCopy(CObArray* pCopied, CObArray* pOld, CObArray* pNew) const override;
  int nGetColorIndex() const override { return 31; }
  // The hoist-load dialog over the selected hoist lines (or this line alone);
  // on OK the project's loads are recalculated.
  int nProperties(CObArray* pSel) override;
  // The line, and its name as a label at the place the label settings give.
  void vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) override;
  virtual double dGetSpacing() const { return dSpacing; }
  // The load texts of the record the line keeps for the truss.
  virtual void vAddTrussLoadText(const CRTruss* pTruss, CStringArray& pointTexts, CStringArray& lineTexts) const;
  // Appends the line when it keeps a record for the truss.
  bool bAddIfLoads(const CRTruss* pTruss, CObArray& list) const;
  CGLine lnGetLine() const { return CGLine(m_pntStart, m_pntEnd); }
  // The record kept for a truss, or null; setting replaces (and owns) it.
  const CRHoistLoadData* pGetRecord(const CRTruss* pTruss) const;
  void vSetRecord(const CRTruss* pTruss, std::unique_ptr<CRHoistLoadData> pRecord);
  void vClearRecords() { m_Records.clear(); }
  int nGetRecordCount() const { return static_cast<int>(m_Records.size()); }

  // ---------------------------------------------------------- distribution
  // Empties the records, then puts a record on every truss the line runs
  // along and on every truss it crosses. The document gives the project's
  // hoist lines (the chain beyond a free end) and common setting 266.
  virtual void vDistribute(CVogDoc* pDoc, const CObArray& trusses, const CRHoistLoadLineAr& chain);
  // Whether the line may load the truss at all.
  bool bIsCandidate(CVogDoc* pDoc, const CRTruss& truss) const;
  // Where the line crosses the truss's outer line, else face line 0, else face line 2.
  bool bGetCrossing(const CRTruss& truss, CGPoint& pnt) const;
  // Whether the truss runs along the line; the common part of both.
  bool bIsParallel(const CRTruss& truss, CGLine* pOverlap = nullptr) const;
  // Whether the line takes the truss as crossed (the trusses give a pair's second truss).
  bool bIsCrossed(const CRTruss& truss, const CObArray& trusses) const;
  // The candidates split into trusses along the line and crossed trusses,
  // the crossed ones ordered along the line.
  void vSplitTrusses(CVogDoc* pDoc, const CObArray& trusses, std::vector<CRTruss*>& parallel,
                     std::vector<CRTruss*>& crossed) const;
  // The line-load intensity at a point of the chain, and the load of a stretch.
  double dIntensityAt(const CGPoint& pnt, const CRHoistLoadLineAr& chain) const;
  double dLoadOf(const CGLine& stretch, const CRHoistLoadLineAr& chain) const;
  // The load beyond the outermost crossing at one end of the line, carried
  // on over adjoining lines of the project up to the next truss.
  double dEndShare(CVogDoc* pDoc, const CObArray& trusses, const CRHoistLoadLineAr& chain, const CGPoint& crossing,
                   bool bAtEnd) const;
  // The share c of a point load that the truss under a place keeps, and the
  // share d each neighbouring place takes, for a place first or last in its chain.
  void vGetShares(bool bFirst, bool bLast, double& e, double& d) const;

  // ---------------------------------------------------------- time cases
  // The places where the line's point loads can stand, ordered by plan
  // distance from the line's start: the crossed trusses, then points along
  // the trusses that run along the line.
  virtual void vDistributeTimeCases(CVogDoc* pDoc, const CObArray& trusses,
                                    std::vector<std::unique_ptr<CRTimeCaseData>>& places) const;
  virtual void vTimeCasesCrossing(const std::vector<CRTruss*>& crossed,
                                  std::vector<std::unique_ptr<CRTimeCaseData>>& places) const;
  virtual void vTimeCasesAlong(CVogDoc* pDoc, CRTruss& truss,
                               std::vector<std::unique_ptr<CRTimeCaseData>>& places) const;
  // The load points of a segment: the start, every step at the spacing, the end.
  virtual void vGetLoadPoints(CVogDoc* pDoc, const CGLine& segment, std::vector<CGPoint>& points) const;
  // A new place with a zero point.
  virtual std::unique_ptr<CRTimeCaseData> pNewTimeCaseData() const;

  // The line, both triples, name, label places, side, share, the kind (366 on;
  // older files derive it from the triples), spacing (384 on) and the two
  // full-share flags (325 on). The records are not stored.
  void Serialize(CArchive& ar) override;

  CString sName;
  short nTextAlong = 1;   // 0 start, 1 middle, 2 end
  short nTextAcross = 0;  // 0 above, 1 in line, 2 under
  WORD nSide = 0;
  WORD nKind = 0;  // 0 line load, 1 point loads, 2 both
  double dShare = 1.0;
  CRLoadTriple lvStart;
  CRLoadTriple lvEnd;
  bool bFullShareStart = false;
  bool bFullShareEnd = false;
  double dSpacing = 600;

 private:
  std::unordered_map<const CRTruss*, std::unique_ptr<CRHoistLoadData>> m_Records;
};

// A hoist load line the truss code makes on a truss with time cases: never
// drawn, stored or selected. It lies on its truss's layer.
class CRRovingLoadLine : public CRHoistLoadLine {
 public:
  CRRovingLoadLine(CVogDoc* pDoc, CRTruss* pTruss, const CGLine& line);
  double dGetSpacing() const override;
  CRTruss* pGetTruss() const { return m_pTruss; }
  // The places along the truss; every place but the one nearest to where a
  // truss linked to this one by load transfer crosses it excludes that truss.
  void vDistributeTimeCases(CVogDoc* pDoc, const CObArray& trusses,
                            std::vector<std::unique_ptr<CRTimeCaseData>>& places) const override;
  // A roving line crosses no truss it loads.
  void vTimeCasesCrossing(const std::vector<CRTruss*>&, std::vector<std::unique_ptr<CRTimeCaseData>>&) const override {}
  // The points at the spacing, the end points moved onto the truss's
  // load-transfer joints near them (ends near no joint are dropped), the
  // points between spread again over what is left.
  void vGetLoadPoints(CVogDoc* pDoc, const CGLine& segment, std::vector<CGPoint>& points) const override;
  std::unique_ptr<CRTimeCaseData> pNewTimeCaseData() const override;

 private:
  CVogDoc* m_pDoc;
  CRTruss* m_pTruss;
};

// A non-owning array of hoist load lines (the project's, derived from the
// drawing-object lists, and one chain of lines).
class CRHoistLoadLineAr : public CRObAr {
  DECLARE_SERIAL(CRHoistLoadLineAr)

 public:
  CRHoistLoadLineAr() = default;
  CRHoistLoadLine* pGetLine(int i) const { return static_cast<CRHoistLoadLine*>(GetAt(i)); }

  // The chain's start: the first line's start, unless the second line ends there.
  CGPoint pntGetStart() const;
  // The sum of the lines' plan lengths.
  double dLength() const;
  // The distance along the chain to a point on one of its lines; the total for any other point.
  double dDistAlong(const CGPoint& pnt) const;
};

// The project's hoist lines grouped into chains of equal names (without
// regard to case), in the order found. The chains do not own their lines.
std::vector<std::unique_ptr<CRHoistLoadLineAr>> vGroupHoistLinesByName(const CObArray& lines);

// The load points of a segment at a spacing: the start, every step and the
// end. A segment shorter than a spacing's tolerance has its start and its end
// only, and one of no length its start (the step would otherwise be a
// division by zero).
void vDivideSegment(const CGLine& segment, double dSpacing, std::vector<CGPoint>& points);

// The truss's outer line as the design exchange serves it; until it does,
// the line between the truss's end points.
CGLine lnOuterLineOf(const CRTruss& truss);

// The trusses of one array filed by their plan boxes while the hoist lines
// are distributed, so a line looks only at the trusses near it instead of at
// every truss of the project. A truss's box holds its line, its outer line
// and both face lines, widened by half its plan width and a millimetre: any
// truss a line crosses, touches or runs along within the parallel tolerance
// has a box that meets the line's. The index serves only the very array it
// filed, for as long as it lives; the trusses must stand still meanwhile.
class CRHoistTrussIndex {
 public:
  explicit CRHoistTrussIndex(const CObArray& trusses);
  ~CRHoistTrussIndex();
  CRHoistTrussIndex(const CRHoistTrussIndex&) = delete;
  CRHoistTrussIndex& operator=(const CRHoistTrussIndex&) = delete;

  // The index living for the array, or none (then every truss is looked at).
  static const CRHoistTrussIndex* pFor(const CObArray& trusses);
  // The trusses whose box meets the segment's, in the array's order.
  void vNear(const CGLine& segment, std::vector<CRTruss*>& out) const;

 private:
  struct CBox {
    double x0, y0, x1, y1;
  };
  void vCells(const CBox& b, long long& i0, long long& j0, long long& i1, long long& j1) const;

  const CObArray* m_pArray;
  size_t m_nSize;
  const CRHoistTrussIndex* m_pOuter;
  std::vector<CRTruss*> m_trusses;
  std::vector<CBox> m_boxes;
  double m_dCell = 4000;
  std::unordered_map<long long, std::vector<size_t>> m_grid;
  std::vector<size_t> m_huge;  // boxes over too many cells: always near
};

// The trusses of the array a line must look at: those near the segment when
// an index serves the array, else every truss of it.
void vHoistTrussesNear(const CObArray& trusses, const CGLine& segment, std::vector<CRTruss*>& out);

// The values a new hoist load line takes, and the label style.
class CRHoistLineSettings : public CObject {
  DECLARE_SERIAL(CRHoistLineSettings)

 public:
  CRHoistLineSettings() { vSetDefaults(); }
  CRHoistLineSettings(const CRHoistLineSettings&) = default;
  CRHoistLineSettings& operator=(const CRHoistLineSettings&) = default;

  // A new project's values.
  void vSetDefaults();
  // Line type, thickness and start triple of a line.
  void vTakeFrom(const CRHoistLoadLine& line);
  // The triple; below 330 a second one; line type and thickness; font face
  // (330 on); text height (335); kind (366); spacing (383); a flag and the
  // share (325); the print colour (366). Reading a file before 366 resets the
  // record to a new project's values.
  void Serialize(CArchive& ar) override;

  int nLineType = 1;
  int nThickness = 2;
  CString sNamePattern = "H%";
  CRLoadTriple triple;
  short nTextAlong = 1;
  short nTextAcross = 0;
  short nReserved = 0;
  short nKind = 0;
  double dTextHeight = 2.0;  // mm on paper; 0: no label
  CString sFontFace = "Arial";
  double dShare = 1.0;
  double dSpacing = 600;
  CRPrintColor printColor;  // colour 255, own colour on
};

// The values a roving load line takes.
class CRRovingLineSettings : public CObject {
  DECLARE_SERIAL(CRRovingLineSettings)

 public:
  CRRovingLineSettings() = default;
  CRRovingLineSettings(const CRRovingLineSettings&) = default;
  CRRovingLineSettings& operator=(const CRRovingLineSettings&) = default;

  // The triple, the name and the spacing.
  void Serialize(CArchive& ar) override;

  CString sName = "H";
  CRLoadTriple triple;
  double dSpacing = 600;
};
