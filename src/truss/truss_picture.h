// A small elevation picture of a designed truss: its members fitted into a
// pixel rectangle, with circles at its connector plates and the lateral
// bracing boards of its webs when details are asked for. The truss list's
// preview and the grid printout draw trusses through it.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "geometry/point.h"
#include "geometry/point_array.h"
#include "geometry/rect.h"
#include "platform/collections.h"
#include "platform/tstring.h"
#include "platform/types.h"

class CDC;
class CRChord;
class CRPlate;
class CRTruss;
class CVogDoc;

// What the picture asks of the bracing settings and the truss-link tables.
class CRTrussPictureServices {
 public:
  static constexpr const char* kServiceName = "truss pictures <- bracing boards and truss links";
  virtual ~CRTrussPictureServices() = default;
  // Thickness and width of a bracing board.
  virtual void vGetBoardSize(CVogDoc& doc, double& dThickness, double& dWidth) = 0;
  // The design names the truss-link tables give for the truss.
  virtual void vGetLinkedNames(CVogDoc& doc, const CRTruss& truss, CStringArray& names) = 0;
};

// The kept bracing record of each web (field 0 x 1000 + field 1): its board
// count and its text.
using CRBracingMap = std::map<int, std::pair<int, CString>>;

// The first of the chosen objects that is a truss with a count (zero-count
// trusses are passed over); null when there is none.
CRTruss* pFirstCountedTruss(const CObArray& chosen);

class CRTrussPicture {
 public:
  CRTrussPicture();
  ~CRTrussPicture();
  CRTrussPicture(const CRTrussPicture&) = delete;
  CRTrussPicture& operator=(const CRTrussPicture&) = delete;

  // The truss's mark; its members read from its exchange file when it is designed.
  void vSetTruss(const CRTruss& truss);
  // The first truss of the document with the mark; with details its plates
  // of types 2, 3 and 4 for the circles.
  void vSetMark(const CString& sMark);
  void vFreeMembers();
  void vDraw(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);
  // Drawn alone on a device of logical units with y upwards: one unit per
  // millimetre of the truss, the top left corner of the members' extents at
  // the offset.
  void vDrawAlone(CDC* pDC, CPoint offset);

  // The members' extents (x along, z up), type-15 members stacked below in
  // rows 400 apart; the rows' x positions. False without points.
  bool bGetExtents(CGRect& rect, std::vector<double>& rows) const;
  void vFit(const CGRect& rect, int nLeft, int nTop, int nRight, int nBottom);
  CPoint ptToPixel(const CGPoint& p) const;
  void vDrawPolygon(CDC* pDC, const CGPointArray& pnts) const;
  void vDrawBracing(CDC* pDC);
  void vDrawBracingRecord(CDC* pDC, const CString& sRecord) const;
  // "NoWebs" and "Web_%d" of section "Bracing": records of nine fields or
  // more with boards, the one with the most boards kept per web.
  static void vReadBracing(const CString& sPath, CRBracingMap& map);

  bool m_bDetails = false;
  double m_dScale = 1;
  int m_nOffsetX = 0;
  int m_nOffsetY = 0;
  int m_nYSign = 1;
  std::vector<std::unique_ptr<CRChord>> m_aMembers;
  CString m_sMark;
  std::vector<const CRPlate*> m_aPlates;
  CVogDoc* m_pDoc = nullptr;

 private:
  void vReadMembers(const CRTruss& truss);
  // The row of a type-15 member: how many distinct rows lie before its x.
  static int nRowOf(const std::vector<double>& rows, double x);
};
