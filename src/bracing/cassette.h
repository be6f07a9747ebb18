// CRCassette: a prefabricated roof or floor panel made of a group of parallel
// trusses, the braces laid over them and a deck: its outline corners, its
// member trusses and braces, four edge offsets that turn the outline into
// the deck outline, a name, a line style and its own print colour.
#pragma once

#include <vector>

#include "geometry/line.h"
#include "geometry/point_array.h"
#include "model/meas_obj.h"
#include "model/obarray.h"
#include "model/print_color.h"
#include "platform/tstring.h"

class CRBrace;
class CRTruss;
class CVogDoc;

class CRCassette : public CRMeasObj {
  DECLARE_SERIAL(CRCassette)

 public:
  // A cassette is not moved along an angle.
  bool bKindOffers(UINT nCmd) const override;
  // Reading: empty arrays and name, line type 1, thickness 2.
  CRCassette();
  // From the selection: the points, the trusses and braces; name "KRC1".
  CRCassette(const CGPointArray& points, const CObArray& trusses, const CObArray& braces);
  // Everything but the layer.
  CRCassette(const CRCassette& other);
  CRCassette& operator=(const CRCassette&) = delete;

  // One zero offset per outline corner.
  void vResetOffsets();
  void vRemoveTruss(CObject* pTruss);
  void vRemoveBrace(CObject* pBrace);
  // The length (corner 0 to 1) and width (corner 1 to 2) of the outline in plan.
  void vGetSize(double& dLength, double& dWidth) const;

  // The deck outline: the outline corners moved out by the edge offsets, at
  // the cassette's height, starting at the corner the offsets count from.
  void vGetDeckOutline(CGPointArray& out) const;
  // The dominant direction of the member joists (main type 8), upright; 0
  // without one.
  double dGetMainAngle() const;

  // Membership: a truss or brace belongs to one cassette at most. Trusses
  // taken from another cassette rebuild its outline, and this one's.
  void vAddTrusses(const CObArray& trusses);
  void vSetBraces(CVogDoc* pDoc, const CObArray& braces);
  void vRebuildOutline();
  // A strongback member leaving the outline at its end (0 start, 1 end) is
  // cut there into two pieces overlapping by one bay, with a lap brace beside
  // the overlap.
  void vLapStrongback(CVogDoc* pDoc, CRBrace& strongback, int nEnd);
  // The first free name of the project's cassette name pattern ("Cassette %"
  // unless the project sets another).
  void vMakeFreeName(CVogDoc* pDoc);
  // Member trusses and braces, and the deck by the project's settings (kg).
  double dGetWeight(const CVogDoc* pDoc) const;

  // Into the document's cassettes: other cassettes give up this one's
  // members, and one left with no members leaves the project and is freed.
  // The cassette dialog over the selected cassettes (this one alone without
  // a selection); 1 on OK.
  int nProperties(CObArray* pSel) override;
  void vOnAdd(CDocument* pDoc) override;
  void vOnRemove(CDocument* pDoc) override;
  void vRotatePnt(int nPnt, const CGPoint& centre, double dAngle) override;
  void vRotate(const CGPoint& centre, double dAngle) override;
  // Reflected corners stay counter-clockwise.
  void vMirror(const CGPoint& pnt, double dAngle) override;
  // A member not among the copied objects leaves; one that is becomes its copy.
  void vReplaceRefs(CObArray* pOld, CObArray* pNew) override;
  void vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) override;
  void vGetPnt(int nPnt, CGPoint& pnt) const override;
  // The deck outline's corners.
  void vGetExtent(CGExtent& extent) const override;
  void vMovePnt(int nPnt, double dx, double dy) override;
  void vMove(double dx, double dy) override;
  bool bIsDrawObj() const override { return true; }
  CRPrintColor* pGetPrintColor() override { return &m_PrintColor; }
  CRPrintColor* pPrintColor() override { return &m_PrintColor; }
  CRObject* pCopy(CObArray* pCopied, CObArray* pOld, CObArray* pNew) const override;
  // A reference to the first deck-outline corner at the point in plan (0.5); none elsewhere.
  CRID* pGetID(const CGPoint& pnt) override;
  // Its dimension lines by the workstation's export options, appended.
  void vCreateDimensions(std::vector<class CRMLine*>& out);
  // What a printout of the cassette shows, appended: the cassette, its
  // member trusses and braces, and the project's dimension lines that measure
  // only its member trusses.
  void vCollectContents(CVogDoc* pDoc, CObArray& out);

  // Name, line type and thickness (16 bits), layer (32 bits), print colour,
  // the outline, the member trusses by their place in the document's combined
  // truss list, the member braces by their place in its brace array (413 on)
  // and the offsets (387 on).
  void Serialize(CArchive& ar) override;

  CGPointArray m_aPoints;
  CRDoubleAr m_aOffsets;
  short m_nLineType = 1;
  short m_nThickness = 2;
  CRPrintColor m_PrintColor;
  CString m_sName;
  CRObAr m_aTrusses;  // not owned
  CRObAr m_aBraces;   // not owned
};

// The greatest height at end 0 among the trusses, plus 1; 0 for none.
double dGetCassetteHeight(const CObArray& trusses);
// The rectangle around the trusses: across from end 0 of each, along from
// both ends, counter-clockwise.
void vRectFromTrusses(const CObArray& trusses, CGPointArray& out);

// The crossing of the line with the outline nearest its start, when the line
// crosses exactly two edges and that crossing lies on it.
bool bFindOutlineCrossing(const CGLine& line, const CGPointArray& corners, CGPoint& out);

// The document's cassettes, stored as an object array.
class CRCassetteAr : public CRObAr {
  DECLARE_SERIAL(CRCassetteAr)

 public:
  CRCassetteAr() = default;
  CRCassette* pGetCassette(int i) const { return static_cast<CRCassette*>(GetAt(i)); }

 protected:
  const CRuntimeClass* GetElementClass() const override { return RUNTIME_CLASS(CRCassette); }
};
