#include "wiring/hooks.h"

#include <cassert>
#include <cstdio>
#include <memory>

#include "annotation/draw_object.h"
#include "annotation/mpoint.h"
#include "annotation/rectangle.h"
#include "document/record_slot.h"
#include "model/draw_link.h"
#include "model/extents.h"
#include "model/meas_obj.h"
#include "roof/roof_surface.h"
#include "truss/truss_hooks.h"
#include "util/log.h"
#include "walls/wall_hooks.h"
#include "walls/wall_macro.h"
#include "wiring/document_services.h"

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
constexpr const char* kElements = "cassettes and openings";

template <class T>
void vAppend(std::vector<T>& all, const std::vector<T>& more) {
  all.insert(all.end(), more.begin(), more.end());
}

}  // namespace

const char* const kInstalledByProgram = "the program's root (dialogs and windows)";

std::vector<CRServiceState> ModelServiceStates() {
  const CRWallHooks& w = CRWallHooks::Get();
  const CRTrussHooks& t = CRTrussHooks::Get();
  // The document's services and links, installed or waiting.
  std::vector<CRServiceState> states = DocumentServiceStates();
  // clang-format off
  vAppend(states, {
      {"drawing link", pGetDrawLink() != nullptr, nullptr},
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
  });
  // clang-format on
  return states;
}

std::vector<CRServiceArrival> ServiceArrivals() { return DocumentServiceArrivals(); }

std::vector<std::string> MissingServices(const std::vector<CRServiceState>& services) {
  std::vector<std::string> missing;
  for (const CRServiceState& s : services)
    if (!s.bInstalled && s.pszAwaits == nullptr) missing.emplace_back(s.pszName);
  return missing;
}

std::vector<std::string> InstalledButAwaited(const std::vector<CRServiceState>& services) {
  std::vector<std::string> names;
  for (const CRServiceState& s : services)
    if (s.bInstalled && s.pszAwaits != nullptr) names.emplace_back(s.pszName);
  return names;
}

std::vector<std::string> WaitingServices(const std::vector<CRServiceState>& services) {
  std::vector<std::string> lines;
  for (const CRServiceState& s : services)
    if (!s.bInstalled && s.pszAwaits != nullptr)
      lines.push_back("\"" + std::string(s.pszName) + "\" waits for " + s.pszAwaits);
  return lines;
}

bool bCheckServices(const std::vector<CRServiceState>& services) {
  // At start the program's log has no main frame yet: the lines go to
  // standard error as well.
  for (const std::string& line : WaitingServices(services)) {
    const CString sLine = CString("The program's service ") + line.c_str() + ".";
    vWriteLog(0, sLine);
    std::fprintf(stderr, "%s\n", sLine.c_str());
  }
  const std::vector<std::string> missing = MissingServices(services);
  for (const std::string& name : missing) {
    const CString sLine = CString("The program's service \"") + name.c_str() + "\" is not installed.";
    vWriteLog(0, sLine);
    std::fprintf(stderr, "%s\n", sLine.c_str());
  }
  assert(missing.empty() && "a service the program needs is not installed (see the log)");
  return missing.empty();
}
