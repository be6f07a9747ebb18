// What the roof asks of the libraries above it, installed by the composition
// root. Without an interface the caller does without it, as the entry says.
#pragma once

#include "geometry/point.h"
#include "platform/service.h"
#include "platform/types.h"

class CObArray;
class CVogDoc;
class CObject;
class CRRoofSurface;
class CRRoofSurfaceLine;
class CGMoveObject;
class CRSurfaceSheetValues;

// The trusses, which tie their ends to roof-surface lines. Without them a
// line going away only forgets its trusses.
class CRRoofTrussServices {
 public:
  static constexpr const char* kServiceName = "roof <- trusses";
  virtual ~CRRoofTrussServices() = default;
  // A truss lets go of its end tied to the line.
  virtual void vReleaseTrussEnd(CObject& truss, CRRoofSurfaceLine& line) = 0;
  // The plan point of a truss's end (0 or 1); false for an object that is no truss.
  virtual bool bGetTrussEnd(const CObject& truss, int nEnd, CGPoint& out) = 0;
  // The truss's end (0 or 1) is tied to the line from now on, its link type kept.
  virtual void vTieTrussEnd(CObject& truss, int nEnd, CRRoofSurfaceLine& line) = 0;
  // The trusses of the project, in its order, that may stand on a roof line:
  // every truss but rafters (main type 1). Without the trusses, none.
  virtual void vGetLinkableTrusses(CVogDoc& /*doc*/, CObArray& /*out*/) {}
  // The truss's end (0 or 1) is tied to nothing and may be tied.
  virtual bool bTrussEndFree(const CObject& /*truss*/, int /*nEnd*/) { return false; }
  // The end's link type (101 at the line's start, 102 at its end, 104 between).
  virtual void vSetTrussEndType(CObject& /*truss*/, int /*nEnd*/, short /*nType*/) {}
};

// The roof-plane property sheet. Without it a surface's properties edit nothing.
class CRRoofDialogServices {
 public:
  static constexpr const char* kServiceName = "roof <- dialogs";
  virtual ~CRRoofDialogServices() = default;
  // Runs the sheet over the surfaces (CRRoofSurface) with the values they
  // offered; the pages write their options to the surfaces and the common
  // values into the record. True on OK.
  virtual bool bRunSurfaceSheet(CVogDoc* pDoc, CRSurfaceSheetValues& values, CObArray& surfaces,
                                bool bFollowHeight) = 0;
};

// The drawing objects. Without them the roof-line measurement's debug mode
// draws nothing and a surface's arrows cannot be dragged.
class CRRoofDrawingServices {
 public:
  static constexpr const char* kServiceName = "roof <- annotation";
  virtual ~CRRoofDrawingServices() = default;
  // A drawn line from a to b in its own colour, added to the document.
  virtual void vAddDebugLine(CVogDoc& doc, const CGPoint& a, const CGPoint& b, COLORREF colour) = 0;
  // The drag handler of the surface's arrow nearest to the point (the caller owns it).
  virtual CGMoveObject* pNewMoveArrow(CRRoofSurface& surface, const CGPoint& pnt) = 0;
};

class CRTrussArea;

// The truss-macro dialog (CRTrussMacroDlg) over one roof area of the
// truss-area run. Without it no area can be given a truss macro: an area
// whose candidates wait for it is skipped like one without any.
class CRTrussAreaDialogServices {
 public:
  static constexpr const char* kServiceName = "roof areas <- truss-macro dialog";
  virtual ~CRTrussAreaDialogServices() = default;
  // Shows the area's candidates (CRTrussMacroBas) with the one at nSelect
  // chosen; bFinishing sets the dialog's finishing flag. Answers the area's
  // result (0 again, 1 cancel, 2 back, 3 next, 4 skip, 5 finish) and, for 3
  // and 5, the index of the candidate chosen in nChosen.
  virtual int nRunForArea(CVogDoc* pDoc, const CRTrussArea& area, int nSelect, bool bFinishing, int& nChosen) = 0;
};
