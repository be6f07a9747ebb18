// Services the truss calls that belong to libraries above it (the design
// exchange, marks and lists, loads, bracing, roof surfaces) or to libraries
// built beside it. Each owning library fills in its entries from its install
// function. An entry left empty means that its subsystem is not part of the
// program yet: the callers then skip the step, except where noted.
#pragma once

#include <vector>

#include "geometry/point.h"
#include "geometry/point_array.h"
#include "platform/tstring.h"
#include "platform/types.h"

class CObject;
class CObArray;
class CRObject;
class CRTruss;
class CVogDoc;
class CGLine;
class CGMoveObject;
class CDC;
class CRDrawContext;

// One support of a truss in the plan: where it bears, the index of its
// support record and its width along the truss.
struct CRSupportPos {
  CGPoint pnt;
  int nIndex = 0;
  double dWidth = 0;
};

// One marker of a truss's load container: its kind and plan point.
struct CRLoadMarker {
  int nKind = 0;
  CGPoint pnt;
};

// One plan box of a member of a wall panel, with the member's side code.
struct CRSideBox {
  int nSide = 0;
  CGPointArray pnts;
};

// The fields of the design records that the truss's setters reach.
enum class ERTrussRecordField : int {
  kDeadLoadValue,
  kDeadLoadFactor,
  kLiveLoadValue,
  kLiveLoadFactor,
  kBracingValue,
  kBracingReal,
  kDimensionValue,
  kDimensionInt1,
  kDimensionInt2,
};

struct CRTrussHooks {
  // The project's truss-mark formats: the kind of a flat type index and back.
  // Making a truss by type index without them raises CNotSupportedException.
  bool (*pfnKindOfTypeIndex)(CVogDoc* pDoc, int nIndex, short& nMain, short& nSub) = nullptr;
  int (*pfnTypeIndexOfKind)(CVogDoc* pDoc, short nMain, short nSub) = nullptr;
  // The ply thickness the mark formats give a kind (0 without them).
  double (*pfnPlyThickness)(CVogDoc* pDoc, short nMain, short nSub) = nullptr;

  // Design records (dead and live loads, bracing, dimensions): a whole record
  // assigned to another of its class, and the dimension value of a kind set.
  void (*pfnAssignDesignRecord)(CObject& dst, const CObject& src) = nullptr;
  void (*pfnSetDimensionValue)(CObject& dims, int nKind, int nValue) = nullptr;
  int (*pfnGetDimensionValue)(const CObject& dims, int nKind) = nullptr;
  void (*pfnClearDimensionText)(CObject& dims, int nKind) = nullptr;

  // Fields of the design records addressed by record kind (a live-load kind
  // code stands for a kind and a sub-kind): the field of the first record of
  // the kind (false when the list holds none), and the field of every record
  // of the kind set.
  bool (*pfnGetRecordField)(const CObject& records, int nField, int nKind, double& dValue) = nullptr;
  void (*pfnSetRecordField)(CObject& records, int nField, int nKind, double dValue) = nullptr;
  // The design program's data read from the truss's exchange file (the parts
  // of the exchange a caller asks for).
  void (*pfnReadExchange)(CRTruss& truss, int nParts) = nullptr;

  // Cut outline of a truss (at most six points; the basic outline without it).
  int (*pfnGetOutlinePoints)(const CRTruss& truss, CGPoint* pPnts) = nullptr;
  // The roof-surface line a roof-line index record names, and the record of a line.
  CRObject* (*pfnRoofLineOfIndex)(CVogDoc& doc, const short index[3]) = nullptr;
  void (*pfnIndexOfRoofLine)(const CRObject& line, short index[3]) = nullptr;
  void (*pfnAddTrussToRoofLine)(CRObject& line, CRTruss& truss) = nullptr;
  // The group mark lets go of a truss.
  void (*pfnGroupmarkDrop)(CObject& groupmark, CRTruss& truss) = nullptr;

  // Reading a project: quantities set up by mark (files below 250), the
  // derived load data and the truss links brought up to date.
  void (*pfnSetupQuantitiesByMark)(CVogDoc& doc) = nullptr;
  void (*pfnAfterReadTrusses)(CVogDoc& doc) = nullptr;
  // The trusses that receive load from a truss (its load container).
  void (*pfnGetReceivers)(const CRTruss& truss, CObArray& out) = nullptr;
  // The apex of a truss's load line with the slopes towards end 0 and end 1 (degrees).
  bool (*pfnLoadLineApex)(CVogDoc& doc, const CRTruss& truss, CGPoint& apex, double& dSlope0,
                          double& dSlope1) = nullptr;
  // The height value of the truss's nearest wall crossing.
  bool (*pfnNearestWallHeight)(CVogDoc& doc, const CRTruss& truss, double& dHeight) = nullptr;
  // The bracing flag a new truss's load container takes from the project's brace settings.
  int (*pfnBraceFlag)(CVogDoc& doc) = nullptr;
  // The design code's default building type and duration classes (-1 without them).
  short (*pfnDefaultBuildingType)() = nullptr;
  int (*pfnDefaultSnowDuration)() = nullptr;
  int (*pfnDefaultWindDuration)() = nullptr;

  // The items of the truss's metal-work record, in the record's order.
  void (*pfnMetalWorkItems)(const CRTruss& truss, CObArray& items) = nullptr;

  // The layer is hidden in the active plan view (its view number and the
  // document's layers).
  bool (*pfnLayerHiddenInActiveView)(CVogDoc& doc, int nLayer) = nullptr;

  // The project's truss-mark formats show the mark label for a kind.
  bool (*pfnFormatShowsLabel)(short nMain, short nSub) = nullptr;
  // The members read back from the design program, in plan: the outlines of
  // the offset members of a side and the merged member rectangles of a side
  // (side 0 every member, 1 and 2 one side); none while the truss has none.
  void (*pfnGetChordOutlines)(const CRTruss& truss, CVogDoc* pDoc, int nSide, std::vector<CGPointArray>& out) = nullptr;
  void (*pfnGetChordRects)(const CRTruss& truss, CVogDoc* pDoc, int nSide, std::vector<CGPointArray>& out) = nullptr;
  // The plan boxes of a wall panel's studs and plates (member types 5, 6 and
  // 10), each with its side code, placed on the reference line that starts at
  // the design origin of face position 2 and runs the truss's plan length
  // along it.
  void (*pfnGetPanelBoxes)(const CRTruss& truss, CVogDoc* pDoc, std::vector<CRSideBox>& out) = nullptr;
  // The top edge of every member in the design program's frame (x along the
  // truss, z up), in member order.
  void (*pfnGetChordTopEdges)(const CRTruss& truss, std::vector<CGLine>& out) = nullptr;
  // The plan point of the design program's origin of a truss for a face
  // position and a ply (-1: the whole truss); false without it.
  bool (*pfnGetKbwOrigin)(const CRTruss& truss, int nPosition, int nPly, CGPoint& out) = nullptr;
  // The support joint of the design program nearest to an end (x along the
  // truss in its frame); false when the truss has none.
  bool (*pfnGetSupportJointAt)(const CRTruss& truss, CVogDoc* pDoc, int nEnd, CGPoint& out) = nullptr;
  // The outer end point of an end.
  bool (*pfnGetOuterEnd)(const CRTruss& truss, int nEnd, CGPoint& out) = nullptr;
  // Roving loads: whether a truss's kind takes them, and a new roving load
  // line from a truss, a member rectangle and the truss's outer line.
  bool (*pfnTakesRovingLoads)(const CRTruss& truss) = nullptr;
  CObject* (*pfnNewRovingLoadLine)(CRTruss& truss, const CGPointArray& rect, const CGLine& outer) = nullptr;
  // Whether a placed truss counts in the plan.
  bool (*pfnCountInPlan)(const CRTruss& truss) = nullptr;
  // The truss's supports in plan for a side value (0 all, 1, 2).
  void (*pfnGetSupportPositions)(const CRTruss& truss, int nSide, std::vector<CRSupportPos>& out) = nullptr;
  // The markers the load container keeps for a truss.
  void (*pfnGetLoadMarkers)(const CRTruss& truss, std::vector<CRLoadMarker>& out) = nullptr;
  // The end piece of an end that reaches its link: false when it does not
  // reach it or the piece is not four points.
  bool (*pfnGetEndPiece)(const CRTruss& truss, int nEnd, CGPoint pnts[4]) = nullptr;
  // The joints the design program returned for the truss, drawn on its plies.
  void (*pfnDrawJoints)(const CRTruss& truss, CDC* pDC, CRDrawContext& ctx, short nMode) = nullptr;
  // An infill section draws its part at a truss; the document's load areas
  // draw theirs over a selected truss.
  void (*pfnDrawInfillPart)(CObject& section, const CRTruss& truss, CDC* pDC, CRDrawContext& ctx,
                            short nMode) = nullptr;
  void (*pfnDrawLoadAreasOver)(CVogDoc& doc, const CRTruss& truss, CDC* pDC, CRDrawContext& ctx) = nullptr;
  // The colour the project's truss-mark formats give a kind (false: none).
  bool (*pfnFormatColour)(short nMain, short nSub, COLORREF& colour) = nullptr;
  // A metal-work item of the truss that is shown tests a plan point against
  // its label: true when nearer than dDist, which it then lowers, with the
  // label's index.
  bool (*pfnMetalWorkFindNearest)(const CObject& item, const CRTruss& truss, const CGPoint& pnt, double& dDist,
                                  int& nIndex) = nullptr;
  // The drag objects of a truss's labels.
  CGMoveObject* (*pfnNewMoveTrussmark)(CRTruss& truss) = nullptr;
  CGMoveObject* (*pfnNewMoveMetalWork)(CRTruss& truss, CObject& item, int nIndex) = nullptr;

  // Workstation option flags and test flags (off without them).
  bool (*pfnOptionFlag)(int nFlag) = nullptr;
  bool (*pfnTestFlag)(int nFlag) = nullptr;

  static CRTrussHooks& Get();
};
