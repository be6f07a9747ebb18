// What walls ask of the libraries above them, one interface per providing
// library, installed by the composition root. An interface that is not
// installed means that subsystem is not part of the program; the caller then
// does without it, as each entry says.
#pragma once

#include <vector>

#include "geometry/line.h"
#include "geometry/point.h"
#include "geometry/point_array.h"
#include "platform/service.h"

class CDocument;
class CObArray;
class CObject;
class CRFloorOpening;
class CROpening;
class CRTruss;
class CRWall;
class CVogDoc;

// The roof surfaces. Without them walls take no height from a roof.
class CRWallRoofServices {
 public:
  static constexpr const char* kServiceName = "walls <- roof";
  virtual ~CRWallRoofServices() = default;
  // Lifts the point onto the highest roof surface of the document over it;
  // false when no surface is there (or no document).
  virtual bool bHighestRoofHeight(CDocument* pDoc, CGPoint& p) = 0;
  // Lifts the point onto the lowest roof surface of the document over it; false when no surface is there.
  virtual bool bLowestRoofHeight(CDocument* pDoc, CGPoint& p) = 0;
  // The roof over the plan segment a-b: for each surface of the document's
  // roof planes on the layer (of every plane with bAllLayers), the piece of
  // the segment under it with both ends lifted onto it, in plane order.
  virtual void vGetRoofPieces(CVogDoc& doc, int nLayer, bool bAllLayers, const CGPoint& a, const CGPoint& b,
                              std::vector<CGLine>& out) = 0;
};

// A truss as walls see it: its plan line and kind.
struct CRWallTrussLine {
  CGPoint a;
  CGPoint b;
  short nMainType = 0;
  short nSubType = 0;
  // The truss's type in the project's truss formats (1 a hip truss), -1 unknown.
  int nTypeIndex = -1;
  bool bTypeCode160 = false;
};

// The trusses. Without them no truss is split.
class CRWallTrussServices {
 public:
  static constexpr const char* kServiceName = "walls <- trusses";
  virtual ~CRWallTrussServices() = default;
  // The trusses of the document are split over the wall (a fire wall or a cutting wall).
  virtual void vSplitTrussesOver(CVogDoc& doc, CRWall& wall) = 0;
  // The document's trusses (end 0 to end 1) in document order.
  virtual void vGetTrussLines(CVogDoc& doc, std::vector<CRWallTrussLine>& out) = 0;
  // An infill post of the model truss across the wall (bGetPostEnds), appended
  // to out, not yet in a document. Without the trusses no post is made.
  virtual void vCreatePost(CRWall& /*wall*/, CRTruss& /*model*/, CObArray& /*out*/) {}
};

// The trusses around openings. Without them an opening leaves the trusses as
// they are (the document's recalculation trims nothing).
class CROpeningTrussServices {
 public:
  static constexpr const char* kServiceName = "openings <- trusses";
  virtual ~CROpeningTrussServices() = default;
  // The opening trims, doubles or infills the trusses it crosses by its method.
  virtual void vTrimTrusses(CVogDoc& doc, CROpening& opening) = 0;
  // The opening's edge trusses take the spacing of their neighbours.
  virtual void vMatchSideTrusses(CVogDoc& doc, CROpening& opening) = 0;
  // The floor beam along a floor opening's load side that carries its loads;
  // null when there is none.
  virtual CObject* pGetLoadTruss(CVogDoc& doc, const CRFloorOpening& opening) = 0;
  // The load truss, when there is one, goes back to the design program.
  virtual void vResetLoadTruss(CVogDoc& doc, const CRFloorOpening& opening) = 0;
  // The floor opening's loads differ from the other's (none: no loads), in
  // value or, while it has loads, in their places along the load trusses.
  virtual bool bLoadsDiffer(CVogDoc& doc, const CRFloorOpening& opening, const CRFloorOpening* pOther) = 0;
  // The infill section the opening stands in (on the nearest truss each side
  // of its centre); null when there is none.
  virtual CObject* pFindInfillSection(CVogDoc& doc, const CROpening& opening) = 0;
  // The trim rectangle in the eaves direction a (openings of its row taken in).
  virtual void vMakeTrimRectFor(CVogDoc& doc, const CROpening& opening, double a, CGPointArray& out) = 0;
  // The eaves direction of the lowest roof surface at the point; false where none lies.
  virtual bool bGetEavesDirectionAt(CVogDoc& doc, const CGPoint& pnt, double& a) = 0;
  // The truss lies along an edge of the closed polygon.
  virtual bool bTrussLiesAlongEdge(const CObject& truss, const CGPointArray& polygon) = 0;
};

// The dialogs. Without them the walls' "edit properties" raises CNotSupportedException.
class CRWallDialogServices {
 public:
  static constexpr const char* kServiceName = "walls <- dialogs";
  virtual ~CRWallDialogServices() = default;
  // The wall property sheet on the walls: 0 cancelled, 1 OK, 2 OK and a
  // wall's bearing-wall flag changed.
  virtual int nEditProperties(CObArray& walls) = 0;
};

// The opening dialog. Without it an opening's "edit properties" edits nothing.
class CROpeningDialogServices {
 public:
  static constexpr const char* kServiceName = "openings <- dialogs";
  virtual ~CROpeningDialogServices() = default;
  // The opening dialog on the openings; true when closed with OK.
  virtual bool bEditOpenings(CObArray& openings) = 0;
};

// The floor opening sheet. Without it a floor opening's "edit properties" edits nothing.
class CRFloorOpeningDialogServices {
 public:
  static constexpr const char* kServiceName = "floor openings <- dialogs";
  virtual ~CRFloorOpeningDialogServices() = default;
  // The floor opening sheet on the openings; true when closed with OK.
  virtual bool bEditFloorOpenings(CObArray& openings) = 0;
};

// The plan views. Without them a wall macro's annex joins nothing.
class CRWallViewServices {
 public:
  static constexpr const char* kServiceName = "walls <- plan views";
  virtual ~CRWallViewServices() = default;
  // The plan view's primitive nearest to a point (search kinds 1, 2 and 5):
  // the wall there, null when none.
  virtual CRWall* pWallAt(CVogDoc& doc, const CGPoint& p) = 0;
};

// The floor macros. Without them no document lays out floors.
class CRWallFloorServices {
 public:
  static constexpr const char* kServiceName = "walls <- floor macros";
  virtual ~CRWallFloorServices() = default;
  // Whether the document lays out floors (the document's floor-macro mode).
  virtual bool bFloorMacroMode(CVogDoc& doc) = 0;
};
