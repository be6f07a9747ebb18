// Services that the document's file format and settings call but that belong
// to the libraries above the document (loads, trusses, bracing, design codes,
// the application shell ...). Each library fills in its entries from a static
// initialiser of its own:
//
//   static const bool s_bWind = (CRDocHooks::Get().pfnWindToCommon = &vWindToCommon, true);
//
// An entry left empty means that its subsystem is not part of the program yet;
// the callers then skip the step (nothing of that subsystem exists to act on).
#pragma once

#include <vector>

#include "platform/tstring.h"
#include "platform/types.h"

class CArchive;
class CDC;
class CRDrawContext;
class CObject;
class CVogDoc;
struct CRLineTypeValues;

struct CRDocHooks {
  // Wind-load calculator settings copied into the common settings and back.
  void (*pfnWindToCommon)(CVogDoc& doc) = nullptr;
  void (*pfnCommonToWind)(CVogDoc& doc) = nullptr;
  // The project's dimension value of a kind (CRDimensions::nGetValue).
  int (*pfnDimensionValue)(CVogDoc& doc, int nKind) = nullptr;
  // The project's dead-load value of a kind.
  double (*pfnDeadLoadValue)(CVogDoc& doc, int nKind) = nullptr;
  // The dimension parameters take their design-code values (files before 183).
  void (*pfnDimensionsCodeDefaults)(CVogDoc& doc) = nullptr;
  // The highest point of walls, planes and roof planes, in millimetres.
  double (*pfnModelTop)(CVogDoc& doc) = nullptr;
  // The design-code file of the project ("code_" + code name + ".int").
  CString (*pfnCodeFilePath)(const CVogDoc& doc) = nullptr;
  // The short name of a design code.
  CString (*pfnCodeName)(int nCode) = nullptr;

  // A new document: the records whose defaults depend on the document (dead
  // and live loads, bracing, dimensions, the print record's document defaults,
  // the truss-mark formats of the design code, landscape print settings 1 and 2).
  void (*pfnNewDocumentDefaults)(CVogDoc& doc) = nullptr;
  // Clearing the contents: the program-wide caches of the insert-variable menu
  // and of the colour list control are freed.
  void (*pfnFreeCaches)() = nullptr;
  // Clearing the contents: trusses drop their attached objects; the three macro
  // dialogs (wall, plane, truss) store their defaults for a new project.
  void (*pfnDropAttached)(CVogDoc& doc) = nullptr;
  void (*pfnStoreMacroDefaults)(CVogDoc& doc) = nullptr;

  // Entry n of the project's user line types (the annotation library).
  bool (*pfnGetLineType)(CVogDoc& doc, int nIndex, CRLineTypeValues& values) = nullptr;

  // Settings section.
  void (*pfnSetLogoName)(CVogDoc& doc, const CString& sName) = nullptr;
  void (*pfnFormatsAfterRead)(CVogDoc& doc, CArchive& ar) = nullptr;
  void (*pfnSetFormatText)(CVogDoc& doc, int nGroup, int nEntry, const CString& sText) = nullptr;
  void (*pfnPricingLinks)(CVogDoc& doc) = nullptr;
  void (*pfnSteelBeamPlateFlag)(CVogDoc& doc) = nullptr;
  void (*pfnBattenDefaults)(CVogDoc& doc, int nIndex) = nullptr;
  void (*pfn3DSettingsClearPoints)(CVogDoc& doc) = nullptr;
  // The display settings (a CRShowMode) and the current layer of the
  // document's first window (the application shell); both null without one.
  void (*pfnGetFrameSettings)(CVogDoc& doc, CObject** ppShowMode, int** ppLayer) = nullptr;

  // Draw passes: the metal works stored for a designed truss's design name
  // (the truss library draws them).
  void (*pfnDrawMetalWork)(CVogDoc& doc, CDC* pDC, CRDrawContext* pCtx, CObject* pTruss) = nullptr;

  // Object section.
  void (*pfnSerializeInfills)(CVogDoc& doc, CArchive& ar) = nullptr;
  void (*pfnSerializeBraces)(CVogDoc& doc, CArchive& ar) = nullptr;
  void (*pfnUpdateWallRanges)(CVogDoc& doc) = nullptr;
  void (*pfnClearTrussCaches)(CVogDoc& doc) = nullptr;
  void (*pfnReloadAllKbiData)(CVogDoc& doc) = nullptr;

  // A preview picture of the project file (1: the plan, 2: a truss) as the
  // bytes of an enhanced metafile; left empty without an active plan view.
  void (*pfnCreatePreview)(CVogDoc& doc, int nPicture, std::vector<BYTE>& picture) = nullptr;

  // The shell quits the program.
  void (*pfnQuitApplication)(int nExitCode) = nullptr;
  // Removes the temporary save file of a project path.
  void (*pfnRemoveTempSave)(const CString& sPath) = nullptr;
  // Window titles: whether option flag 14 (append the design code) is on.
  bool (*pfnAppendCodeOption)() = nullptr;

  // The print record's drawing scale (printing): its automatic-scale switch
  // and fixed scale (1:n given as n); false without a print record.
  bool (*pfnGetPrintScale)(CVogDoc& doc, bool& bAuto, double& dFixedScale) = nullptr;
  // The scale the automatic search found, stored in the print record as its
  // scale and marked found (printing).
  void (*pfnSetFoundPrintScale)(CVogDoc& doc, double dScale) = nullptr;

  static CRDocHooks& Get();
};
