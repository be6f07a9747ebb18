#include "wiring/hooks.h"

#include <cassert>
#include <cstdio>
#include <memory>

#include "document/doc_export.h"
#include "document/doc_hooks.h"
#include "document/doc_new.h"
#include "document/record_slot.h"
#include "document/vogdoc.h"
#include "model/document_link.h"
#include "util/host.h"
#include "util/log.h"
#include "wiring/model_services.h"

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

}  // namespace

const char* const kInstalledByProgram = "the program's root (dialogs and windows)";

std::vector<CRHookState> ModelHookStates() {
  const CRDocHooks& d = CRDocHooks::Get();
  // clang-format off
  std::vector<CRHookState> hooks = {
      // Links of the document to the libraries below it.
      {"document link", bHeld(&pSetDocumentLink), nullptr},
      {"document services", bHeld(&pSetDocServices), nullptr},
      {"record factory CRUnit", bFactoryMakes("CRUnit"), nullptr},
      {"record factory CRWallMacroDlg", bFactoryMakes("CRWallMacroDlg"), nullptr},
      {"record factory CRPlmData", bFactoryMakes("CRPlmData"), nullptr},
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
  };
  // clang-format on
  const std::vector<CRServiceState> services = ModelServiceStates();
  hooks.insert(hooks.end(), services.begin(), services.end());
  return hooks;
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
