// CRMLine: the dimension line. It keeps measure points bound to points of
// other objects and a line through a stored position at a direction; each
// measure point projects onto that line (its foot point), and the foot points
// are the ends of the measured segments. The position is kept as a signed
// offset from one measure point (the reference point), so the line follows
// the measured objects.
//
// Kinds: 1 chain, 2 chain with equal spacings joined, 3/4 running forward and
// backward, 5 angle (three points: arm, vertex, arm), 6 level mark (one
// point), 7/8 arrow chains forward and backward, 9/10 as 7/8 with equal
// spacings joined.
#pragma once

#include <vector>

#include "model/obarray.h"
#include "model/object.h"
#include "platform/dc.h"

class CRID;
class CVogDoc;
class CRMPoint;
class CRPntBuffer;

// The pens of one dimension-line drawing, all solid and 1 wide.
struct CRDimPens {
  CPen m_color;
  CPen m_inverted;
  CPen m_black;
  CPen m_white;
  CPen m_draw;  // inverted in mode 3, else colour (or black without colours)
};

// A drawing scale "n:d"; its value is n / d. Either part 0 gives 1:1.
class CRScaleRatio {
 public:
  CRScaleRatio() = default;
  CRScaleRatio(int nNumerator, int nDenominator);
  // "n:d", or a bare number d for 1:d.
  explicit CRScaleRatio(const CString& sText);
  double dGetValue() const { return static_cast<double>(m_nNumerator) / m_nDenominator; }
  CString sFormat() const { return CString::Formatted("%d:%d", m_nNumerator, m_nDenominator); }
  bool operator==(const CRScaleRatio& o) const = default;

  int m_nNumerator = 1;
  int m_nDenominator = 1;
};

class CRMLine : public CRObject {
  DECLARE_SERIAL(CRMLine)

 public:
  // A dimension line follows what it measures: it is not turned or moved along an angle of its own.
  bool bKindOffers(UINT nCmd) const override;
  // Loading: no points, kind 1, the default text height and leg length;
  // moved by its position.
  CRMLine();
  // A new line made for the project pDoc, which it knows from now on (before
  // it is added): as above, with text height and leg length from the
  // project's common reals 5 and 6 (the defaults without a project).
  explicit CRMLine(CVogDoc* pDoc);
  // Deletes the align points that are not measure points, then the measure points.
  ~CRMLine() override;
  CRMLine(const CRMLine&) = delete;
  CRMLine& operator=(const CRMLine&) = delete;

  void vOnRemove(CDocument* pDoc) override;
  void vOnAdd(CDocument* pDoc) override;
  void vOnAddAlt(CDocument* pDoc) override;
  int nProperties(CObArray* pSel) override;
  // The property dialog on the lines of pSel (or this line alone); from the
  // create command the align-point switch is enabled. After OK, a lone aligned
  // line without align points gets its default ones. TRUE on OK.
  int nEditProperties(BOOL bFromCommand, CObArray* pSel);
  void vMove(double dx, double dy) override;
  void vGetExtent(CGExtent& extent) const override;
  void vRotate(const CGPoint& centre, double dAngle) override;
  void vMirror(const CGPoint& pnt, double dAngle) override;
  CRObject* pCopy(CObArray* pCopied, CObArray* pOld, CObArray* pNew) const override;
  void vReplaceRefs(CObArray* pOld, CObArray* pNew) override;
  void vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) override;
  bool bAcceptsPnt(const CGPoint& pnt) const override;
  void vSetRefPnt(const CGPoint& pnt) override { m_PntAlignAbs = pnt; }
  void vGetMidPnt(CGPoint& pnt) const override;
  void vPlaceAt(const CGPoint& pnt) override;
  // Its position follows a drag (CRMoveMLine, annotation/movers.h).
  CGMoveObject* pCreateSymbMover(const CGPoint& pnt) override;
  double dGetAngle() const override;
  void vUpdate() override { bValidate(); }
  bool bAllowCommand(UINT nCmd) const override;

  // Building and editing.
  CRMPoint* pCreateMPoint(const CRPntBuffer& buffer, short nSnapKind) const;
  bool bTogglePoint(const CRPntBuffer& buffer, short nSnapKind);
  void vTogglePoints(CObArray* pPoints);
  void vSetAlignPoint1(CRMPoint* p);
  void vSetAlignPoint2(CRMPoint* p);
  // The align point made from the buffer's last snap (none when it binds nothing).
  void vSnapAlignPoint1(const CRPntBuffer& buffer, short nSnapKind);
  void vSnapAlignPoint2(const CRPntBuffer& buffer, short nSnapKind);
  void vSetDefaultAlignPoints();
  void vSetDefaultDirection();
  void vCheckSinglePoint();
  void vCheckAlignOnPoints();
  bool bNeedsAlignPoints() const { return m_nType != 5 && m_nDirection == 0 && !m_bNoAlignPoints; }
  bool bIsReversed() const { return m_nType == 4 || m_nType == 8 || m_nType == 10; }
  bool bHasTwoRows() const { return m_nType >= 7 && m_nType <= 10; }
  bool bIsAngleOrLevel() const { return m_nType == 5 || m_nType == 6; }
  bool bAllOnOneSide() const;
  void vUpdateSide(short nMode);
  // The foot points of the bound measure points on the line at the angle.
  void vGetFeet(double dAngle, CGPointArray& out) const;
  bool bSameChain(const CRMLine* pOther) const;
  CGPoint pntGetPlacePnt(CRPntBuffer* pBuffer, const CGPoint& pnt) const;
  bool bGetLastTrussFace(int& nFace) const;
  bool bRefersTo(const CObArray& objects, BOOL bAll) const;
  void vGetMPoints(CObArray& out) const;
  void vSetMPoints(const CObArray& points);
  // Toggles the points in, direction 0, align points at the two references, placed through pnt.
  void vSetFromPoints(CObArray* pPoints, const CGPoint& pnt, CRID* pId1, CRID* pId2);
  // Drops unbound points; false when the line can no longer stand.
  bool bValidate();
  void vUpdatePlacement();
  CString sGetText() const { return m_sText; }
  // The value with the user's text: "#" replaced by the value, else text + " " + value.
  CString sGetLabel(const CString& sValue) const;
  // The dimension line's position recomputed from its reference point.
  void vUpdatePosition();

  void Serialize(CArchive& ar) override;

  std::vector<CRMPoint*> m_arrMPoints;
  CRMPoint* m_pAlignPoint1 = nullptr;
  CRMPoint* m_pAlignPoint2 = nullptr;
  double m_dOffset = 0.0;
  short m_nRefPoint = -1;
  CGPoint m_PntAlignAbs;
  int m_nSide = 0;
  short m_nDirection = 0;
  short m_nType = 1;
  double m_dTextHeight = 2.5;
  double m_dLegLength = 2.5;
  BYTE m_bOneSide = 0;
  CRScaleRatio m_Scale;
  BYTE m_bNoAlignPoints = 0;
  CString m_sText;
  int m_nTextPos = 0;

 private:
  bool bIsMeasurePoint(const CRMPoint* p) const;
  void vDrawLine(CRDrawContext& ctx, int nMode, const CGPointArray& feet, double a, const CRDimPens& pens);
  void vDrawLegs(CRDrawContext& ctx, const CGPointArray& feet, double a);
  void vDrawArrows(CRDrawContext& ctx, int nMode, const CGPointArray& feet, double a, const CRDimPens& pens);
  void vDrawAngle(CDC& dc, CRDrawContext& ctx, int nMode);
  void vDrawLevel(CDC& dc, CRDrawContext& ctx, int nMode);

 public:
  void vDrawTexts(CRDrawContext* pCtx, CDC* pDC, int nMode, const CGPointArray& feet, double dAngle);
};

// The document's dimension lines (not owning): a 16-bit count, then each line.
class CRMLineAr : public CRObAr {
  DECLARE_SERIAL(CRMLineAr)

 public:
  CRMLineAr() = default;
  CRMLine* pGetLine(int i) const { return static_cast<CRMLine*>(GetAt(i)); }
  // Deletes and removes every line that no longer validates.
  void vPurgeMLines();
  void Serialize(CArchive& ar) override;
};

// The dimension lines among the objects that no longer validate (lost
// measure points) are deleted and taken off the array; other objects stay.
void vDropInvalidDimLines(CObArray& objects);

// Sorts points ascending along the direction (an exchange sort).
void vSortAlong(double dAngle, CGPointArray& points);
