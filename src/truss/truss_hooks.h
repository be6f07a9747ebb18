// Services the truss calls that belong to libraries above it (the design
// exchange, marks and lists, loads, bracing, roof surfaces) or to libraries
// built beside it. Each owning library fills in its entries from its install
// function. An entry left empty means that its subsystem is not part of the
// program yet: the callers then skip the step, except where noted.
#pragma once

#include "platform/tstring.h"
#include "platform/types.h"

class CObject;
class CObArray;
class CRObject;
class CRTruss;
class CVogDoc;
class CGPoint;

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
  // Workstation option flags and test flags (off without them).
  bool (*pfnOptionFlag)(int nFlag) = nullptr;
  bool (*pfnTestFlag)(int nFlag) = nullptr;

  static CRTrussHooks& Get();
};
