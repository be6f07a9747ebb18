#include "wiring/hooks.h"

#include <cassert>
#include <cstdio>
#include <memory>

#include "annotation/draw_object.h"
#include "annotation/mpoint.h"
#include "annotation/rectangle.h"
#include "document/doc_export.h"
#include "document/doc_hooks.h"
#include "document/doc_new.h"
#include "document/record_slot.h"
#include "document/vogdoc.h"
#include "model/document_link.h"
#include "model/draw_link.h"
#include "model/extents.h"
#include "model/meas_obj.h"
#include "roof/roof_surface.h"
#include "truss/truss_hooks.h"
#include "util/host.h"
#include "util/log.h"
#include "walls/wall_hooks.h"
#include "walls/wall_macro.h"

namespace {

// Whether a setter that answers the previous value holds one; the value is put back.
template <class T>
bool bHeld(T (*pfnSet)(T)) {
  const T previous = pfnSet(T{});
  pfnSet(previous);
  return previous != T{};
}

// Whether the record factory creates that class by itself.
bool bFactoryMakes(const char* pszClassName) {
  return std::unique_ptr<CObject>(CRRecordFactory::pCreate(pszClassName)) != nullptr;
}

// Subsystems the hooks below wait for.
constexpr const char* kLoads = "loads (dead, live and wind loads, dimensions)";
constexpr const char* kBracing = "bracing";
constexpr const char* kCodes = "design codes";
constexpr const char* kMarks = "truss-mark formats and lists";
constexpr const char* kExchange = "the design exchange";
constexpr const char* kSettings = "the document's settings section readers";
constexpr const char* kDialogs = "dialogs";
constexpr const char* kElements = "cassettes and openings";
constexpr const char* kShell = "the application shell's option and test flags";

}  // namespace

const char* const kInstalledByProgram = "the program's root (dialogs and windows)";

std::vector<CRHookState> ModelHookStates() {
  const CRDocHooks& d = CRDocHooks::Get();
  const CRWallHooks& w = CRWallHooks::Get();
  const CRTrussHooks& t = CRTrussHooks::Get();
  // clang-format off
  return {
      // Links of the document to the libraries below it.
      {"document link", bHeld(&pSetDocumentLink), nullptr},
      {"drawing link", pGetDrawLink() != nullptr, nullptr},
      {"document services", bHeld(&pSetDocServices), nullptr},
      {"record factory CRUnit", bFactoryMakes("CRUnit"), nullptr},
      {"record factory CRWallMacroDlg", bFactoryMakes("CRWallMacroDlg"), nullptr},
      {"record factory CRPlmData", bFactoryMakes("CRPlmData"), nullptr},
      // References to objects of the libraries above the model.
      {"CRIDWall::s_pfnGetPnt", CRIDWall::s_pfnGetPnt != nullptr, nullptr},
      {"CRIDTruss::s_pfnGetPnt", CRIDTruss::s_pfnGetPnt != nullptr, nullptr},
      {"CRIDTruss::s_pfnGetPlyCount", CRIDTruss::s_pfnGetPlyCount != nullptr, nullptr},
      {"CRIDArc::s_pfnGetPnt", CRIDArc::s_pfnGetPnt != nullptr, nullptr},
      {"CRIDRectangle::s_pfnGetPnt", CRIDRectangle::s_pfnGetPnt != nullptr, nullptr},
      {"CRIDRoofSurface::s_pfnGetPnt", CRIDRoofSurface::s_pfnGetPnt != nullptr, nullptr},
      {"CRIDRoofSurface::s_pfnGetPlane", CRIDRoofSurface::s_pfnGetPlane != nullptr, nullptr},
      {"CRIDRoofSurface::s_pfnGetSurface", CRIDRoofSurface::s_pfnGetSurface != nullptr, nullptr},
      {"CRIDCassette::s_pfnGetPnt", CRIDCassette::s_pfnGetPnt != nullptr, nullptr},
      {"CRIDCassette::s_pfnGetPntCount", CRIDCassette::s_pfnGetPntCount != nullptr, nullptr},
      {"CRIDOpening::s_pfnGetPnt", CRIDOpening::s_pfnGetPnt != nullptr, kElements},
      {"multi-line bound test", bHeld(&pfnSetMLineBoundTest), nullptr},
      {"truss face point", bHeld(&pfnSetTrussFacePoint), "the truss faces of measure points"},
      {"annotation dialogs", bHeld(&pfnSetAnnotationDialogs), kInstalledByProgram},
      {"CRImageRect::s_pfnLoadPicture", CRImageRect::s_pfnLoadPicture != nullptr, nullptr},
      {"CRImageRect::s_pfnPastePicture", CRImageRect::s_pfnPastePicture != nullptr, nullptr},
      // The document's hook table.
      {"CRDocHooks::pfnWindToCommon", d.pfnWindToCommon != nullptr, nullptr},
      {"CRDocHooks::pfnCommonToWind", d.pfnCommonToWind != nullptr, nullptr},
      {"CRDocHooks::pfnDimensionValue", d.pfnDimensionValue != nullptr, nullptr},
      {"CRDocHooks::pfnDeadLoadValue", d.pfnDeadLoadValue != nullptr, nullptr},
      {"CRDocHooks::pfnDimensionsCodeDefaults", d.pfnDimensionsCodeDefaults != nullptr, nullptr},
      {"CRDocHooks::pfnModelTop", d.pfnModelTop != nullptr, "the model's height (3-D views)"},
      {"CRDocHooks::pfnCodeFilePath", d.pfnCodeFilePath != nullptr, kCodes},
      {"CRDocHooks::pfnCodeName", d.pfnCodeName != nullptr, kCodes},
      {"CRDocHooks::pfnNewDocumentDefaults", d.pfnNewDocumentDefaults != nullptr, nullptr},
      {"CRDocHooks::pfnFreeCaches", d.pfnFreeCaches != nullptr, kDialogs},
      {"CRDocHooks::pfnDropAttached", d.pfnDropAttached != nullptr, "attached objects of trusses"},
      {"CRDocHooks::pfnStoreMacroDefaults", d.pfnStoreMacroDefaults != nullptr, nullptr},
      {"CRDocHooks::pfnGetLineType", d.pfnGetLineType != nullptr, nullptr},
      {"CRDocHooks::pfnSetLogoName", d.pfnSetLogoName != nullptr, kSettings},
      {"CRDocHooks::pfnFormatsAfterRead", d.pfnFormatsAfterRead != nullptr, nullptr},
      {"CRDocHooks::pfnSetFormatText", d.pfnSetFormatText != nullptr, nullptr},
      {"CRDocHooks::pfnPricingLinks", d.pfnPricingLinks != nullptr, kSettings},
      {"CRDocHooks::pfnSteelBeamPlateFlag", d.pfnSteelBeamPlateFlag != nullptr, kSettings},
      {"CRDocHooks::pfnBattenDefaults", d.pfnBattenDefaults != nullptr, nullptr},
      {"CRDocHooks::pfn3DSettingsClearPoints", d.pfn3DSettingsClearPoints != nullptr, "3-D views"},
      {"CRDocHooks::pfnDrawMetalWork", d.pfnDrawMetalWork != nullptr, kExchange},
      {"CRDocHooks::pfnSerializeInfills", d.pfnSerializeInfills != nullptr, nullptr},
      {"CRDocHooks::pfnSerializeBraces", d.pfnSerializeBraces != nullptr, nullptr},
      {"CRDocHooks::pfnUpdateWallRanges", d.pfnUpdateWallRanges != nullptr, nullptr},
      {"CRDocHooks::pfnClearTrussCaches", d.pfnClearTrussCaches != nullptr, kExchange},
      {"CRDocHooks::pfnReloadAllKbiData", d.pfnReloadAllKbiData != nullptr, kExchange},
      {"CRDocHooks::pfnCreatePreview", d.pfnCreatePreview != nullptr, "the plan view's preview picture"},
      // New projects and exports of the document.
      {"CRDocNewHooks::pfnNewProjectDialog", CRDocNewHooks::Get().pfnNewProjectDialog != nullptr, kInstalledByProgram},
      {"CRDocNewHooks::pfnNewProjectFollowUp", CRDocNewHooks::Get().pfnNewProjectFollowUp != nullptr,
       "the main frame's follow-up of a new project"},
      {"CRDocNewHooks::pfnFixOldPrintRecord", CRDocNewHooks::Get().pfnFixOldPrintRecord != nullptr, "the print record"},
      {"CRDocNewHooks::pfnValidateBraceSettings", CRDocNewHooks::Get().pfnValidateBraceSettings != nullptr, nullptr},
      {"CRDocExportHooks::pfnChooseExportFile", CRDocExportHooks::Get().pfnChooseExportFile != nullptr,
       kInstalledByProgram},
      {"CRDocExportHooks::pfnViewerPackageOptions", CRDocExportHooks::Get().pfnViewerPackageOptions != nullptr,
       kInstalledByProgram},
      {"vExportDxf (CRDocExportHooks::pfnExportDxf)", CRDocExportHooks::Get().pfnExportDxf != nullptr,
       "the plan-picture/DXF export"},
      {"CRDocHooks::pfnGetPrintScale", d.pfnGetPrintScale != nullptr, "printing (the print record's scale)"},
      {"CRDocHooks::pfnSetFoundPrintScale", d.pfnSetFoundPrintScale != nullptr, "printing (the print record's scale)"},
      // Walls, roofs and trusses.
      {"CRWallHooks::pfnHighestRoofHeight", w.pfnHighestRoofHeight != nullptr, nullptr},
      {"CRWallHooks::pfnLowestRoofHeight", w.pfnLowestRoofHeight != nullptr, nullptr},
      {"CRWallHooks::pfnSplitTrussesOver", w.pfnSplitTrussesOver != nullptr, "truss splitting over walls"},
      {"CRWallMacroBas::s_pfnWallAt", CRWallMacroBas::s_pfnWallAt != nullptr, "the plan views' wall picking"},
      {"CRWallMacroBas::s_pfnFloorMacroMode", CRWallMacroBas::s_pfnFloorMacroMode != nullptr, "floor macros"},
      {"CRRoofSurfaceLine::s_pfnReleaseTrussEnd", CRRoofSurfaceLine::s_pfnReleaseTrussEnd != nullptr, nullptr},
      {"CRTrussHooks::pfnKindOfTypeIndex", t.pfnKindOfTypeIndex != nullptr, nullptr},
      {"CRTrussHooks::pfnTypeIndexOfKind", t.pfnTypeIndexOfKind != nullptr, nullptr},
      {"CRTrussHooks::pfnPlyThickness", t.pfnPlyThickness != nullptr, nullptr},
      {"CRTrussHooks::pfnAssignDesignRecord", t.pfnAssignDesignRecord != nullptr, nullptr},
      {"CRTrussHooks::pfnSetDimensionValue", t.pfnSetDimensionValue != nullptr, nullptr},
      {"CRTrussHooks::pfnGetDimensionValue", t.pfnGetDimensionValue != nullptr, nullptr},
      {"CRTrussHooks::pfnClearDimensionText", t.pfnClearDimensionText != nullptr, nullptr},
      {"CRTrussHooks::pfnGetRecordField", t.pfnGetRecordField != nullptr, nullptr},
      {"CRTrussHooks::pfnSetRecordField", t.pfnSetRecordField != nullptr, nullptr},
      {"CRTrussHooks::pfnReadExchange", t.pfnReadExchange != nullptr, kExchange},
      {"CRTrussHooks::pfnGetOutlinePoints", t.pfnGetOutlinePoints != nullptr, "cut truss outlines"},
      {"CRTrussHooks::pfnRoofLineOfIndex", t.pfnRoofLineOfIndex != nullptr, nullptr},
      {"CRTrussHooks::pfnIndexOfRoofLine", t.pfnIndexOfRoofLine != nullptr, nullptr},
      {"CRTrussHooks::pfnAddTrussToRoofLine", t.pfnAddTrussToRoofLine != nullptr, nullptr},
      {"CRTrussHooks::pfnGroupmarkDrop", t.pfnGroupmarkDrop != nullptr, kMarks},
      {"CRTrussHooks::pfnSetupQuantitiesByMark", t.pfnSetupQuantitiesByMark != nullptr, kMarks},
      {"CRTrussHooks::pfnAfterReadTrusses", t.pfnAfterReadTrusses != nullptr, nullptr},
      {"CRTrussHooks::pfnGetReceivers", t.pfnGetReceivers != nullptr, kLoads},
      {"CRTrussHooks::pfnLoadLineApex", t.pfnLoadLineApex != nullptr, kLoads},
      {"CRTrussHooks::pfnNearestWallHeight", t.pfnNearestWallHeight != nullptr, kLoads},
      {"CRTrussHooks::pfnBraceFlag", t.pfnBraceFlag != nullptr, kBracing},
      {"CRTrussHooks::pfnDefaultBuildingType", t.pfnDefaultBuildingType != nullptr, kCodes},
      {"CRTrussHooks::pfnDefaultSnowDuration", t.pfnDefaultSnowDuration != nullptr, kCodes},
      {"CRTrussHooks::pfnDefaultWindDuration", t.pfnDefaultWindDuration != nullptr, kCodes},
      {"CRTrussHooks::pfnMetalWorkItems", t.pfnMetalWorkItems != nullptr, kLoads},
      {"CRTrussHooks::pfnLayerHiddenInActiveView", t.pfnLayerHiddenInActiveView != nullptr, "the plan views' layers"},
      {"CRTrussHooks::pfnFormatShowsLabel", t.pfnFormatShowsLabel != nullptr, kMarks},
      {"CRTrussHooks::pfnOptionFlag", t.pfnOptionFlag != nullptr, nullptr},
      {"CRTrussHooks::pfnTestFlag", t.pfnTestFlag != nullptr, kInstalledByProgram},
      {"CRTrussHooks::pfnGetChordOutlines", t.pfnGetChordOutlines != nullptr, "truss chords (members read back)"},
      {"CRTrussHooks::pfnGetChordRects", t.pfnGetChordRects != nullptr, "truss chords (members read back)"},
      {"CRTrussHooks::pfnGetPanelBoxes", t.pfnGetPanelBoxes != nullptr, "truss chords and the design origin"},
      {"CRTrussHooks::pfnGetChordTopEdges", t.pfnGetChordTopEdges != nullptr, "truss chords (members read back)"},
      {"CRTrussHooks::pfnGetKbwOrigin", t.pfnGetKbwOrigin != nullptr, "the design program's frame of a truss"},
      {"CRTrussHooks::pfnGetSupportJointAt", t.pfnGetSupportJointAt != nullptr, "the design program's frame of a truss"},
      {"CRTrussHooks::pfnGetOuterEnd", t.pfnGetOuterEnd != nullptr, kExchange},
      {"CRTrussHooks::pfnTakesRovingLoads", t.pfnTakesRovingLoads != nullptr, kLoads},
      {"CRTrussHooks::pfnNewRovingLoadLine", t.pfnNewRovingLoadLine != nullptr, kLoads},
      {"CRTrussHooks::pfnCountInPlan", t.pfnCountInPlan != nullptr, kExchange},
      {"CRTrussHooks::pfnGetSupportPositions", t.pfnGetSupportPositions != nullptr, "truss support positions"},
      {"CRTrussHooks::pfnGetLoadMarkers", t.pfnGetLoadMarkers != nullptr, kLoads},
      {"CRTrussHooks::pfnGetEndPiece", t.pfnGetEndPiece != nullptr, "truss end links and loads"},
      {"CRTrussHooks::pfnDrawJoints", t.pfnDrawJoints != nullptr, kExchange},
      {"CRTrussHooks::pfnDrawInfillPart", t.pfnDrawInfillPart != nullptr, kBracing},
      {"CRTrussHooks::pfnDrawLoadAreasOver", t.pfnDrawLoadAreasOver != nullptr, kLoads},
      {"CRTrussHooks::pfnFormatColour", t.pfnFormatColour != nullptr, kMarks},
      {"CRTrussHooks::pfnMetalWorkFindNearest", t.pfnMetalWorkFindNearest != nullptr, kLoads},
      {"CRTrussHooks::pfnNewMoveTrussmark", t.pfnNewMoveTrussmark != nullptr, "the annotation movers"},
      {"CRTrussHooks::pfnNewMoveMetalWork", t.pfnNewMoveMetalWork != nullptr, "the annotation movers"},
  };
  // clang-format on
}

std::vector<std::string> MissingHooks(const std::vector<CRHookState>& hooks) {
  std::vector<std::string> missing;
  for (const CRHookState& h : hooks)
    if (!h.bInstalled && h.pszAwaits == nullptr) missing.emplace_back(h.pszName);
  return missing;
}

std::vector<std::string> InstalledButAwaited(const std::vector<CRHookState>& hooks) {
  std::vector<std::string> names;
  for (const CRHookState& h : hooks)
    if (h.bInstalled && h.pszAwaits != nullptr) names.emplace_back(h.pszName);
  return names;
}

bool bCheckHooks(const std::vector<CRHookState>& hooks) {
  const std::vector<std::string> missing = MissingHooks(hooks);
  for (const std::string& name : missing) {
    const CString sLine = CString("The program's hook \"") + name.c_str() + "\" is not installed.";
    vWriteLog(0, sLine);
    std::fprintf(stderr, "%s\n", sLine.c_str());
  }
  assert(missing.empty() && "a hook the program needs is not installed (see the log)");
  return missing.empty();
}
