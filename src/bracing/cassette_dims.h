// Dimension lines of cassettes: the deck size, the member centre lines, the
// overall member size and the diagonal, each kind switched on by its own
// export option.
#pragma once

#include <vector>

#include "geometry/line.h"
#include "geometry/point.h"
#include "model/obarray.h"

class CRCassette;
class CRID;
class CRMLine;
class CRMeasObj;
class CVogDoc;

// The export options that switch the kinds of cassette dimension lines on.
inline constexpr int kOptionCassetteDimCentreLines = 16;
inline constexpr int kOptionCassetteDimDeck = 17;
inline constexpr int kOptionCassetteDimSize = 18;
inline constexpr int kOptionCassetteDimDiagonal = 19;

// The options that are on, as the dimensioning reads them.
struct CRCassetteDimOptions {
  bool bCentreLines = false;
  bool bDeck = false;
  bool bSize = false;
  bool bDiagonal = false;
  // The workstation's export options.
  static CRCassetteDimOptions Current();
};

// The lines of one four-cornered cassette, appended; the distance is the
// project's real setting 51.
void vCreateCassetteDimensions(CRCassette& cassette, double dDist, const CRCassetteDimOptions& options,
                               std::vector<CRMLine*>& out);

// The extremes along a reference line of the points offered, each with its object.
class CRCassetteSpan {
 public:
  CRCassetteSpan(CRCassette& cassette, const CGLine& line) : m_cassette(cassette), m_line(line) {}
  void vAddTrusses(const CObArray& trusses);
  void vAddBraces(const CObArray& braces);
  void vAddPoint(const CGPoint& pnt);
  // The references of the smallest and the greatest point, appended as measure points.
  void vGetEnds(CObArray& points) const;
  CRMLine* pMakeDim(double x) const;

 private:
  void vOffer(const CGPoint& pnt, CRMeasObj* pObj);
  struct CExtreme {
    bool bSet = false;
    double dPos = 0;
    CRMeasObj* pObj = nullptr;
    CGPoint pnt;
  };
  CRCassette& m_cassette;
  CGLine m_line;
  CExtreme m_min;
  CExtreme m_max;
};

// Appends an end measure point made from the reference, when there is one.
void vAddEndPoint(CObArray& points, CRID* pRef);

// The dimension lines of the given cassettes, else the selected ones, else
// every shown one; with bAdd they join the project on the current layer, the
// selection is emptied and the project marked changed. The number of lines.
int nDimensionCassettes(CVogDoc& doc, const CObArray* pGiven, std::vector<CRMLine*>& out, bool bAdd);
