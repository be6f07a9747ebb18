// What the truss asks of the subsystems above it (truss marks and lists, the
// design exchange, loads, bracing, design codes ...), one interface per
// providing subsystem, installed by the composition root. An interface that
// is not installed means that its subsystem is not part of the program yet:
// the callers then skip the step, except where noted.
#pragma once

#include <memory>
#include <vector>

#include "geometry/point.h"
#include "geometry/point_array.h"
#include "platform/service.h"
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
class CRMemberProfile;
class CRChord;
class CRSelAr;
class CRPlanFingerprint;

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

// The project's truss-mark formats: the kinds of the flat type indices and
// the ply thickness of a kind.
class CRTrussFormatServices {
 public:
  static constexpr const char* kServiceName = "trusses <- truss-mark formats";
  virtual ~CRTrussFormatServices() = default;
  // The kind of a flat type index and back. Making a truss by type index
  // without them raises CNotSupportedException.
  virtual bool bKindOfTypeIndex(CVogDoc* pDoc, int nIndex, short& nMain, short& nSub) = 0;
  virtual int nTypeIndexOfKind(CVogDoc* pDoc, short nMain, short nSub) = 0;
  // The ply thickness the mark formats give a kind.
  virtual double dPlyThickness(CVogDoc* pDoc, short nMain, short nSub) = 0;
};

// The truss-mark lists: group marks, quantities by mark, and the label and
// colour the lists show for a kind.
class CRTrussMarkServices {
 public:
  static constexpr const char* kServiceName = "trusses <- truss marks";
  virtual ~CRTrussMarkServices() = default;
  // The group mark lets go of a truss.
  virtual void vGroupmarkDrop(CObject& groupmark, CRTruss& truss) = 0;
  // Reading a project of a file version below 250: quantities set up by mark.
  virtual void vSetupQuantitiesByMark(CVogDoc& doc) = 0;
  // The project's formats show the mark label for a kind (none without a project).
  virtual bool bFormatShowsLabel(CVogDoc* pDoc, short nMain, short nSub) = 0;
  // The colour the project's formats give a kind (false: none).
  virtual bool bFormatColour(CVogDoc* pDoc, short nMain, short nSub, COLORREF& colour) = 0;
  // What the two answers above read of the project's formats, for every
  // kind, added to a fingerprint (nothing without a project).
  virtual void vAddFormatsPlanPrint(CVogDoc* pDoc, CRPlanFingerprint& print) = 0;
};

// The design records (dead and live loads, bracing, dimensions) a truss keeps.
class CRTrussRecordServices {
 public:
  static constexpr const char* kServiceName = "trusses <- design records";
  virtual ~CRTrussRecordServices() = default;
  // A whole design record assigned to another of its class, and the
  // dimension value of a kind set, read and its text cleared.
  virtual void vAssignDesignRecord(CObject& dst, const CObject& src) = 0;
  virtual void vSetDimensionValue(CObject& dims, int nKind, int nValue) = 0;
  virtual int nGetDimensionValue(const CObject& dims, int nKind) = 0;
  // The largest value of a dimension group; 0 when the group has none.
  virtual int nGetMaxDimensionValue(const CObject& dims, int nGroup) = 0;
  virtual void vClearDimensionText(CObject& dims, int nKind) = 0;
  // Fields of the design records addressed by record kind (a live-load kind
  // code stands for a kind and a sub-kind): the field of the first record of
  // the kind (false when the list holds none), and the field of every record
  // of the kind set.
  virtual bool bGetRecordField(const CObject& records, int nField, int nKind, double& dValue) = 0;
  virtual void vSetRecordField(CObject& records, int nField, int nKind, double dValue) = 0;
  // Whether a record list still holds the program's default set: exchanged in
  // its short default form and not read back.
  virtual void vSetDefaultForm(CObject& records, bool bDefault) = 0;
};

// What the loads bring up to date once a project's trusses are read.
class CRTrussReadServices {
 public:
  static constexpr const char* kServiceName = "trusses <- loads (reading)";
  virtual ~CRTrussReadServices() = default;
  // Reading a project: the derived load data and the truss links brought up to date.
  virtual void vAfterReadTrusses(CVogDoc& doc) = 0;
};

// The load container of a truss: the trusses it loads, its load line, its
// supports and markers, roving loads, metal-work labels, and what the load
// areas draw over it.
class CRTrussLoadServices {
 public:
  static constexpr const char* kServiceName = "trusses <- loads";
  virtual ~CRTrussLoadServices() = default;
  // The trusses that receive load from a truss (its load container).
  virtual void vGetReceivers(const CRTruss& truss, CObArray& out) = 0;
  // The apex of a truss's load line with the slopes towards end 0 and end 1 (degrees).
  virtual bool bLoadLineApex(CVogDoc& doc, const CRTruss& truss, CGPoint& apex, double& dSlope0, double& dSlope1) = 0;
  // The height value of the truss's nearest wall crossing.
  virtual bool bNearestWallHeight(CVogDoc& doc, const CRTruss& truss, double& dHeight) = 0;
  // The items of the truss's metal-work record, in the record's order.
  virtual void vMetalWorkItems(const CRTruss& truss, CObArray& items) = 0;
  // A metal-work item of the truss that is shown tests a plan point against
  // its label: true when nearer than dDist, which it then lowers, with the
  // label's index.
  virtual bool bMetalWorkFindNearest(const CObject& item, const CRTruss& truss, const CGPoint& pnt, double& dDist,
                                     int& nIndex) = 0;
  // Roving loads: whether a truss's kind takes them, and a new roving load
  // line from a truss, a member rectangle and the truss's outer line.
  virtual bool bTakesRovingLoads(const CRTruss& truss) = 0;
  virtual CObject* pNewRovingLoadLine(CRTruss& truss, const CGPointArray& rect, const CGLine& outer) = 0;
  // The truss's supports in plan for a side value (0 all, 1, 2).
  virtual void vGetSupportPositions(const CRTruss& truss, int nSide, std::vector<CRSupportPos>& out) = 0;
  // The markers the load container keeps for a truss.
  virtual void vGetLoadMarkers(const CRTruss& truss, std::vector<CRLoadMarker>& out) = 0;
  // The end piece of an end that reaches its link: false when it does not
  // reach it or the piece is not four points.
  virtual bool bGetEndPiece(const CRTruss& truss, int nEnd, CGPoint pnts[4]) = 0;
  // The document's load areas draw theirs over a selected truss.
  virtual void vDrawLoadAreasOver(CVogDoc& doc, const CRTruss& truss, CDC* pDC, CRDrawContext& ctx) = 0;
};

// The design exchange: what the design program returned for a truss.
class CRTrussExchangeServices {
 public:
  static constexpr const char* kServiceName = "trusses <- design exchange";
  virtual ~CRTrussExchangeServices() = default;
  // The design program's data read from the truss's exchange file (the parts
  // of the exchange a caller asks for).
  virtual void vReadExchange(CRTruss& truss, int nParts) = 0;
  // Members served for a truss that holds none read from its own exchange
  // file (the truss's own members come first): the outlines of the offset
  // members of a side and the merged member rectangles of a side (side 0
  // every member, 1 and 2 one side).
  virtual void vGetChordOutlines(const CRTruss& truss, CVogDoc* pDoc, int nSide, std::vector<CGPointArray>& out) = 0;
  virtual void vGetChordRects(const CRTruss& truss, CVogDoc* pDoc, int nSide, std::vector<CGPointArray>& out) = 0;
  // The plan boxes of a wall panel's studs and plates (member types 5, 6 and
  // 10), each with its side code, placed on the reference line that starts at
  // the design origin of face position 2 and runs the truss's plan length
  // along it.
  virtual void vGetPanelBoxes(const CRTruss& truss, CVogDoc* pDoc, std::vector<CRSideBox>& out) = 0;
  // The top edge of every member in the design program's frame (x along the
  // truss, z up), in member order.
  virtual void vGetChordTopEdges(const CRTruss& truss, std::vector<CGLine>& out) = 0;
  // The plan point of the design program's origin of a truss for a face
  // position and a ply (-1: the whole truss), when the exchange places it
  // apart from the truss's own frame; false: the truss has no frame to use.
  virtual bool bGetKbwOrigin(const CRTruss& truss, int nPosition, int nPly, CGPoint& out) = 0;
  // The support joint of the design program nearest to an end (x along the
  // truss in its frame); false when the truss has none.
  virtual bool bGetSupportJointAt(const CRTruss& truss, CVogDoc* pDoc, int nEnd, CGPoint& out) = 0;
  // The outer end point of an end.
  virtual bool bGetOuterEnd(const CRTruss& truss, int nEnd, CGPoint& out) = 0;
  // Whether a placed truss counts in the plan (without the exchange: bInPlan).
  virtual bool bCountInPlan(const CRTruss& truss) = 0;
  // The joints the design program returned for the truss, drawn on its plies.
  virtual void vDrawJoints(const CRTruss& truss, CDC* pDC, CRDrawContext& ctx, short nMode) = 0;
  // The openings the design program left in the truss (read from the exchange
  // file at sPath, once per reading of members): they cut the members they
  // go through, and a plate whose position lies in one is no plate.
  virtual void vCutMembersByOpenings(const CString& /*sPath*/, std::vector<std::unique_ptr<CRChord>>& /*chords*/) {}
  virtual bool bPlateInOpening(const CString& /*sPath*/, const CGPoint& /*pos*/) { return false; }
  // The design reference height of a truss whose design origin follows it
  // (origin mode 1): from its wall crossings and the file's "Zref" at sPath.
  virtual double dGetZref(const CRTruss& /*truss*/, CVogDoc* /*pDoc*/, const CString& /*sPath*/) { return 0; }
  // The distance along a truss of main type 0 from its design origin to the
  // neighbouring truss on a side (0 or 1); false when there is none.
  virtual bool bGetSideDistance(CVogDoc& /*doc*/, const CRTruss& /*truss*/, int /*nSide*/, double& /*dDistance*/) {
    return false;
  }
  // Where a support of a kind (4 or 5: on a neighbouring truss) lies along a
  // hip or girder, moved to the side distance it belongs to; else dPos.
  virtual double dGetHipSupportPos(CVogDoc& /*doc*/, const CRTruss& /*truss*/, int /*nKind*/, double dPos) {
    return dPos;
  }
};

// The top height of a truss that its design data give: from the design
// records first, else from the design program's own data; false when the
// source has none.
class CRTrussTopHeightServices {
 public:
  static constexpr const char* kServiceName = "trusses <- design data's top heights";
  virtual ~CRTrussTopHeightServices() = default;
  virtual bool bGetTopHeight(const CRTruss& truss, CVogDoc* pDoc, double& dHeight) = 0;
  virtual bool bGetTopHeightAlt(const CRTruss& truss, CVogDoc* pDoc, bool bFlag, double& dHeight) = 0;
};

// Where a truss bears: its crossings with walls, its ends and its load line,
// as the design exchange finds them. Bearings are pairs of points in the
// truss's own frame (x along the truss, z the height): start and end of each
// stretch that rests on a support.
class CRTrussSupportServices {
 public:
  static constexpr const char* kServiceName = "trusses <- bearings (wall crossings, end and line supports)";
  virtual ~CRTrussSupportServices() = default;
  // The bearings where the truss crosses the document's walls.
  virtual void vGetWallCrossingsEx(CVogDoc& doc, const CRTruss& truss, CGPointArray& out, int nOptions) = 0;
  // Bearings at the ends that the wall bearings leave unsupported.
  virtual void vGetEndSupports(CVogDoc& doc, const CRTruss& truss, const CGPointArray& walls, CGPointArray& out) = 0;
  // The load line of a side (0, 1, or 2 both) in the truss's own frame.
  virtual void vGetLoadLine(CVogDoc& doc, const CRTruss& truss, CGPointArray& out, int nSide) = 0;
  // The supports along the line (pairs of points), less those whose start or
  // end lies on one of the bearings, appended as bearings.
  virtual void vGetLineSupports(CVogDoc& doc, const CRTruss& truss, const CGPointArray& line,
                                const CGPointArray& bearings, CGPointArray& out) = 0;
};

// The load transfer between trusses and the quantities of marks, which the
// document's recalculation runs for its trusses.
class CRTrussTransferServices {
 public:
  static constexpr const char* kServiceName = "trusses <- load transfer and quantities";
  virtual ~CRTrussTransferServices() = default;
  // Trusses whose quantity is locked take the piece counts of their marks.
  virtual void vSetLockedQuantities(CVogDoc& doc, const CObArray& trusses) = 0;
  // The outer supports of the trusses, computed for their marks.
  virtual void vComputeOuterSupports(CVogDoc& doc, const CObArray& trusses) = 0;
  // The outer end point of an end on the truss's axis.
  virtual bool bGetOuterEndOnAxis(const CRTruss& truss, int nEnd, CGPoint& out) = 0;
  // Stage 0: the load container takes the load line and the project's
  // trusses, its wall crossings and end walls are made again, its pair list emptied.
  virtual void vTakeLoadLine(CVogDoc& doc, CRTruss& truss) = 0;
  // Stage 1: the trusses carrying a designed truss take its design's supports.
  virtual void vAssignSupports(CVogDoc& doc, CRTruss& truss) = 0;
  // Stage 2: the loads the other trusses transfer onto the truss collected anew.
  virtual void vCollectTransfers(CVogDoc& doc, CRTruss& truss) = 0;
  // Stage 3: the transferred loads differ from those the design was made for.
  virtual bool bTransfersDiffer(CVogDoc& doc, const CRTruss& truss) = 0;
  // The container's pair list and both lists of transfer records emptied.
  virtual void vClearTransfer(CRTruss& truss) = 0;
};

// The truss property sheet of the truss dialogs. It edits the given trusses
// and answers 0 when it was cancelled, 1 when it was closed with OK, 2 when
// it was closed with OK and asked for the design program.
class CRTrussSheetServices {
 public:
  static constexpr const char* kServiceName = "trusses <- truss property sheet";
  virtual ~CRTrussSheetServices() = default;
  virtual int nEditProperties(CObArray& trusses) = 0;
  // The main window opens the truss in the design program when it has an
  // exchange file, else starts a new design of it.
  virtual void vOpenInDesignProgram(CRTruss& truss, bool bHasExchangeFile) = 0;
  // The sheet on a new infill section (CRTrussSheet::vSetInfillSection): 0
  // when it was cancelled. A sheet without the section's page keeps it.
  virtual int nEditInfillSection(CObject& /*section*/) { return 1; }
};

// The bracing.
class CRTrussBracingServices {
 public:
  static constexpr const char* kServiceName = "trusses <- bracing";
  virtual ~CRTrussBracingServices() = default;
  // The bracing flag a new truss's load container takes from the project's brace settings.
  virtual int nBraceFlag(CVogDoc& doc) = 0;
  // An infill section draws its part at a truss.
  virtual void vDrawInfillPart(CObject& section, const CRTruss& truss, CDC* pDC, CRDrawContext& ctx, short nMode) = 0;
  // Whether that part draws anything; what it draws is then worked out from
  // the project (its trusses, openings and settings) at each paint.
  virtual bool bInfillPartDrawn(CObject&, const CRTruss&) { return true; }
  // An infill section of the truss allows a command on it.
  virtual bool bInfillAllowsCommand(CObject&, const CRTruss&, UINT) { return false; }
  // An infill section of the truss adjusts a selection before a command.
  virtual void vInfillFilterSel(CObject& /*section*/, UINT /*nCmd*/, CRSelAr& /*sel*/) {}
};

// The design codes. Without them the defaults are -1.
class CRTrussCodeServices {
 public:
  static constexpr const char* kServiceName = "trusses <- design codes";
  virtual ~CRTrussCodeServices() = default;
  // The default building type and duration classes of the project's design
  // code (the defaults without a project).
  virtual short nDefaultBuildingType(const CVogDoc* pDoc) = 0;
  virtual int nDefaultSnowDuration(const CVogDoc* pDoc) = 0;
  virtual int nDefaultWindDuration(const CVogDoc* pDoc) = 0;
};

// The 3-D drawing library's cross-section profiles of members.
class CRTrussProfileServices {
 public:
  static constexpr const char* kServiceName = "trusses <- member profiles";
  virtual ~CRTrussProfileServices() = default;
  // A new, empty profile that reads a member's profile text.
  virtual std::unique_ptr<CRMemberProfile> pNewProfile() = 0;
};

// The plan views' layers.
class CRTrussViewServices {
 public:
  static constexpr const char* kServiceName = "trusses <- plan views";
  virtual ~CRTrussViewServices() = default;
  // The layer is hidden in the active plan view (its view number and the
  // document's layers).
  virtual bool bLayerHiddenInActiveView(CVogDoc& doc, int nLayer) = 0;
  // A display item of the active plan view is on; off while no view answers.
  virtual bool bShowItemInActiveView(CVogDoc&, int) { return false; }
};

// The annotation movers: the drag objects of a truss's labels.
class CRTrussMoverServices {
 public:
  static constexpr const char* kServiceName = "trusses <- annotation movers";
  virtual ~CRTrussMoverServices() = default;
  virtual CGMoveObject* pNewMoveTrussmark(CRTruss& truss) = 0;
  virtual CGMoveObject* pNewMoveMetalWork(CRTruss& truss, CObject& item, int nIndex) = 0;
};

// The application shell's test flags (off without it).
class CRTrussShellServices {
 public:
  static constexpr const char* kServiceName = "trusses <- shell";
  virtual ~CRTrussShellServices() = default;
  virtual bool bTestFlag(int nFlag) = 0;
};

// What the load context of a truss holds beyond its own fields, kept by the
// loads library: the load container's transfer records with the loads their
// sources hand over, the hoist loads and load-area rows on the truss, the
// floor opening it carries, and the design code's gable-wind setting. Each
// test answers whether the aspect differs between two trusses (a truss whose
// hoist-load switch is off carries no hoist loads).
class CRTrussContextServices {
 public:
  static constexpr const char* kServiceName = "trusses <- load context (transfers, hoist loads, load areas)";
  virtual ~CRTrussContextServices() = default;
  virtual bool bGableWind(CVogDoc& doc) = 0;
  virtual bool bTransferDiffers(CVogDoc& doc, const CRTruss& a, const CRTruss& b) = 0;
  virtual bool bFloorOpeningDiffers(CVogDoc& doc, const CRTruss& a, const CRTruss& b) = 0;
  virtual bool bHoistLoadsDiffer(CVogDoc& doc, const CRTruss& a, const CRTruss& b) = 0;
  virtual bool bLoadAreasDiffer(CVogDoc& doc, const CRTruss& a, const CRTruss& b) = 0;
};

// The lookups the placement edges of a truss need from the mark lists and
// the roof surfaces: the truss met at an end, how near a neighbour may be,
// the ridge line of a hip-side truss, whether a hip end lies between two roof
// surfaces, and the warning when trusses of one mark are placed differently
// (state 1 partly mirrored, 2 different).
class CRRoofSurface;
class CRTrussPlacementServices {
 public:
  static constexpr const char* kServiceName = "trusses <- placement lookups (met trusses, neighbours, ridges)";
  virtual ~CRTrussPlacementServices() = default;
  virtual const CRTruss* pMetTruss(CVogDoc& doc, const CRTruss& truss, int nEnd) = 0;
  virtual double dNeighbourSearchLimit(CVogDoc& doc, const CRTruss& truss) = 0;
  virtual bool bGetRidgeLine(const CRTruss& truss, CGPoint& a, CGPoint& b) = 0;
  virtual bool bIsHipEndOfTwoSurfaces(CVogDoc& doc, const CRTruss& truss) = 0;
  virtual void vWarnPlacement(CVogDoc& doc, const CString& sMark, int nState) = 0;
  // The roof surface parallel to the truss over its midpoint, nearest its
  // lower end's height; the surface found 100 beside the truss's midpoint at
  // the truss angle plus the angle (+90 or -90); the surface beside a
  // chamfered truss (0.2 ply thickness to its left). Null when there is none.
  virtual const CRRoofSurface* pParallelSurface(CVogDoc& doc, const CRTruss& truss) = 0;
  virtual const CRRoofSurface* pSurfaceBeside(CVogDoc& doc, const CRTruss& truss, double dAngle) = 0;
  virtual const CRRoofSurface* pSurfaceBesideChamfered(CVogDoc& doc, const CRTruss& truss) = 0;
};

// The measure points of the annotations: a reference to a truss point wrapped
// in a new end measure point, which takes the reference over; null when the
// measure point is not bound (the reference is then deleted, and so unbound).
class CRID;
class CRTrussMeasureServices {
 public:
  static constexpr const char* kServiceName = "trusses <- measure points";
  virtual ~CRTrussMeasureServices() = default;
  virtual CObject* pNewBoundMeasurePoint(CRID* pRef) = 0;
};

// The 3-D code's solid modeller, for the cut-outs of members.
class CRTrussSolidServices {
 public:
  static constexpr const char* kServiceName = "trusses <- solid modeller";
  virtual ~CRTrussSolidServices() = default;
  // The outline less the cut-outs, all in the truss plane (x along, z up; y
  // is the outline's and is kept): one closed outline turning the way the
  // given one turns. False when the difference is empty or falls apart into
  // more than one outline.
  virtual bool bSubtract(const CGPointArray& outline, const std::vector<CGPointArray>& cutOuts,
                         CGPointArray& result) = 0;
};

// One price entry of a truss: switched on or off, its value, its category (0 to 8).
struct CRTrussPriceItem {
  bool bOn = false;
  double dValue = 0;
  int nCategory = 0;
};

// The quotation's pricing table each truss keeps in its load container.
class CRTrussPricingServices {
 public:
  static constexpr const char* kServiceName = "trusses <- pricing tables";
  virtual ~CRTrussPricingServices() = default;
  // The truss's nine entries in order; false when it holds no table.
  virtual bool bGetPriceEntries(const CRTruss& truss, std::vector<CRTrussPriceItem>& out) = 0;
};

// The height of a supporting truss where a truss rests on it, for the bearing
// points of the truss (its ceiling height at the reference point a truss's
// start extension lies beyond its outer end 0), over the truss's end-0 height.
class CRTrussBearingHeightServices {
 public:
  static constexpr const char* kServiceName = "trusses <- heights of supporting trusses";
  virtual ~CRTrussBearingHeightServices() = default;
  // False when the supporting truss gives no height there.
  virtual bool bGetBearingHeight(CVogDoc& doc, const CRTruss& truss, const CRTruss& supporting, double& dHeight) = 0;
};
