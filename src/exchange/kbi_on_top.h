// The roof over a truss in its geometry section: the surface lines (its load
// lines and the roof over its side lines) and the on-top keys, how trusses set
// on top of the roof's trusses sit under the roof surface above them. What
// they need of the roof-surface queries of the truss library, which comes
// after the exchange in the library order, the library hands over through
// CRExchangeRoofServices.
#pragma once

#include "geometry/point_array.h"
#include "platform/tstring.h"

class CRKbiSession;
class CRRoofSurface;
class CRTruss;
class CVogDoc;

struct CROnTopRoof {
  // The roof surface above the truss; null when none.
  CRRoofSurface* pSurface = nullptr;
  // The truss lies under two roof surfaces (only a main-type-5 truss can).
  bool bUnderTwoSurfaces = false;
  // The first roof surface under the truss's midpoint; null when none.
  CRRoofSurface* pUnderMiddle = nullptr;
  // The on-top trusses in the truss's row.
  int nOnTopInRow = 0;
};

class CRExchangeRoofServices {
 public:
  static constexpr const char* kServiceName = "design exchange <- roof-surface queries of trusses";
  virtual ~CRExchangeRoofServices() = default;
  virtual void vGetOnTopRoof(CVogDoc& doc, const CRTruss& truss, CROnTopRoof& out) = 0;
  // For side nSide: [1] the load line, [0] and [2] the roof over side lines 0 and 2.
  virtual void vGetChordSurfaceLines(CVogDoc& doc, const CRTruss& truss, bool bSpecial, CGPointArray lines[3],
                                     int nSide) = 0;
};

// The height by which the truss's bearing on the roof lies under the surface:
// the sheeting (and the crossing main-type-3 truss) at right angles to the
// roof, plus the share of the truss's width the roof setting 28 asks for; for
// main type 5 only under two surfaces, from the lower surface. 0 without a surface.
double dGetOnTopOffset(const CRTruss& truss, CVogDoc& doc, const CROnTopRoof& roof, const CRTruss* pCrossing);
// Writes the on-top keys into the geometry section s; without a roof surface
// above the truss its four surface keys are deleted.
void vWriteOnTop(const CRTruss& truss, CVogDoc& doc, const CString& s, CRKbiSession& w);
// "Surf<suffix>_no" and "Surf<suffix>_<n>": the segments of both lists, the
// second list's marked ",1".
void vWriteSurfaceLines(CRKbiSession& w, const CString& s, const CString& sSuffix, const CGPointArray& first,
                        const CGPointArray& second);
// The surface lines of both sides, each list sorted along the truss: the load
// lines without a suffix, the roof over side line 0 as "1" and over side line 2 as "2".
void vWriteChordSurfaceLines(const CRTruss& truss, CVogDoc& doc, const CString& s, CRKbiSession& w);
