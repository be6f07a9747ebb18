#include "wiring/model_services.h"

#include "annotation/annotation_provides.h"
#include "annotation/annotation_services.h"
#include "annotation/movers.h"
#include "bracing/bracing_dialog_services.h"
#include "bracing/bracing_provides.h"
#include "bracing/cassette_list.h"
#include "bracing/opening_trim.h"
#include "document/record_slot.h"
#include "exchange/design_job.h"
#include "exchange/exchange_provides.h"
#include "exchange/exchange_support_search.h"
#include "exchange/hip_params.h"
#include "exchange/kbi_code.h"
#include "exchange/kbi_exchange.h"
#include "exchange/kbi_geometry.h"
#include "exchange/kbi_on_top.h"
#include "exchange/kbi_special.h"
#include "exchange/kbi_transfer.h"
#include "exchange/kbw_geometry.h"
#include "loads/design_takeover.h"
#include "loads/load_context.h"
#include "loads/load_dialog_services.h"
#include "loads/load_provides.h"
#include "loads/metal_work.h"
#include "loads/time_case.h"
#include "loads/truss_load_services.h"
#include "model/draw_link.h"
#include "model/model_services.h"
#include "model/view_link.h"
#include "opengl/scene_services.h"
#include "roof/plane_macro.h"
#include "roof/roof_provides.h"
#include "roof/roof_services.h"
#include "truss/plm_layout.h"
#include "truss/truss_design_supports.h"
#include "truss/truss_joints.h"
#include "truss/truss_picture.h"
#include "truss/truss_plan_print.h"
#include "truss/truss_provides.h"
#include "truss/truss_section.h"
#include "truss/truss_services.h"
#include "walls/macro_manager.h"
#include "walls/wall_macro.h"
#include "walls/wall_provides.h"
#include "walls/wall_services.h"
#include "wiring/design_job_services.h"
#include "wiring/design_order.h"
#include "wiring/doc_record_accessors.h"
#include "wiring/exchange_services.h"
#include "wiring/exchange_transfer.h"
#include "wiring/hip_values.h"
#include "wiring/hooks.h"
#include "wiring/load_areas_3d.h"
#include "wiring/load_transfer_service.h"
#include "wiring/metal_work_lists.h"
#include "wiring/roof_drawing.h"
#include "wiring/truss_bearing_heights.h"
#include "wiring/truss_design_views.h"
#include "wiring/truss_marks_service.h"
#include "wiring/truss_members.h"

namespace {

// The floor-macro mode comes from the truss-macro manager's tables.
class CRFloorMacroMode final : public CRWallFloorServices {
 public:
  bool bFloorMacroMode(CVogDoc& doc) override { return ::bFloorMacroMode(doc); }
};

// Subsystems the interfaces below wait for.

}  // namespace

void vInstallWallServices() {
  ProvideService<CRModelWallServices, CRWallsForModel>();
  ProvideService<CRModelOpeningServices, CROpeningsForModel>();
  ProvideService<CRWallFloorServices, CRFloorMacroMode>();
  // The wall-macro values of the settings section, stored under the dialog's name.
  CRRecordFactory::vRegister("CRWallMacroDlg", []() -> CObject* { return new CRWallMacroValues; });
}

void vInstallRoofServices() {
  ProvideService<CRModelRoofServices, CRRoofForModel>();
  ProvideService<CRWallRoofServices, CRRoofForWalls>();
  // The plane-macro values of the settings section, stored under the dialog's name.
  CRRecordFactory::vRegister("CRPlaneMacroDlg", []() -> CObject* { return new CRPlaneMacroValues; });
}

void vInstallTrussServices() {
  ProvideService<CRModelTrussServices, CRTrussesForModel>();
  // What the plan view's kept truss passes were drawn from, truss by truss.
  ProvideService<CRPlanFingerprintServices, CRTrussPlanFingerprints>();
  // What every kept truss pass was drawn from of the project itself.
  ProvideService<CRPlanProjectFingerprintServices, CRTrussPlanProjectFingerprint>();
  ProvideService<CRRoofTrussServices, CRTrussesForRoof>();
  // The grid printout's layout stands in the document's slot of the
  // production-list settings (CRPlmData, wiring/doc_record_accessors.h).
  vRegisterDocRecordClasses();
}

void vInstallAnnotationServices() {
  ProvideService<CRModelAnnotationServices, CRAnnotationForModel>();
  ProvideService<CRTrussMoverServices, CRAnnotationTrussMovers>();
  ProvideService<CRRoofDrawingServices, CRAnnotationForRoof>();
}

void vInstallExchangeServices() {
  ProvideService<CRTrussRecordServices, CRDesignRecordsForTrusses>();
  ProvideService<CRTrussFormatServices, CRMarkFormatsForTrusses>();
  // Reading a truss's exchange file back.
  vInstallExchangeLinkServices();
  vInstallExchangeTransferServices();
  // The design jobs' order of trusses by load transfer.
  vInstallDesignOrderServices();
  // The design jobs' masters, infill trusses, matching and change set.
  vInstallDesignJobServices();
  // The hip parameters of the exchange files from the layout policies.
  vInstallHipValueServices();
  // Group marks, quantities by mark, and the formats' labels and colours.
  vInstallTrussMarkServices();
  // The heights of the trusses that carry a truss's ends, for its bearing points.
  vInstallTrussBearingHeightServices();
}

void vInstallLoadServices() {
  ProvideService<CRTrussReadServices, CRLoadsAfterTrussRead>();
  CRRecordFactory::vRegister("CRMetalWorkData", []() -> CObject* { return new CRMetalWorkData; });
  // The hoist loads distributed and the load areas' cases read again by the document.
  ProvideService<CRDocLoadServices, CRLoadsForDocument>();
  CRRecordFactory::vRegister("CRTimeCaseAr", []() -> CObject* { return new CRTimeCaseAr; });
  // The load areas' reliefs in the 3-D view.
  ProvideService<CRSceneLoadServices, CRLoadAreasIn3D>();
  // The load transfer between trusses in the trusses' recalculation.
  ProvideService<CRTrussTransferServices, CRLoadTransferForTrusses>();
  // The design take-over regenerates the infill sections next to its trusses.
  ProvideService<CRTakeoverServices, CRTakeoverInfill>();
  // What carries the ends of a truss, found when it is fitted to its links.
  ProvideService<CRTrussEndSupportServices, CREndSupportsForTrusses>();
  // The load transfer indexes the trusses once per stage of their recalculation.
  ProvideService<CRTrussStageServices, CRLoadStagesForTrusses>();
  // A truss's load container: receivers, supports, markers, end regions, load-area strips.
  ProvideService<CRTrussLoadServices, CRLoadsForTrusses>();
  // Whether look-alike trusses carry the same transfers, hoist loads and load areas.
  ProvideService<CRTrussContextServices, CRLoadContextForTrusses>();
  // The cassette list's metal work from the loads' metal-work lists.
  ProvideService<CRCassetteListServices, CRCassetteListsFromLoads>();
}

void vInstallModelServices() {
  vInstallWallServices();
  vInstallRoofServices();
  vInstallTrussServices();
  // The design records, loads and bracing records of the trusses.
  vInstallExchangeServices();
  vInstallLoadServices();
  vInstallBracingServices();
  vInstallAnnotationServices();
  vInstallTrussMemberServices();
  vInstallTrussJointServices();
  // The top heights, section cuts and joist depths the drawings and openings ask of the design data.
  vInstallTrussDesignViewServices();
}

std::vector<CRServiceState> ModelLibraryServiceStates() {
  return {
      // The model's references and drawing.
      ServiceState<CRModelWallServices>(),
      ServiceState<CRModelTrussServices>(),
      ServiceState<CRPlanFingerprintServices>(),
      ServiceState<CRPlanProjectFingerprintServices>(),
      ServiceState<CRModelRoofServices>(),
      ServiceState<CRModelAnnotationServices>(),
      ServiceState<CRModelCassetteServices>(),
      ServiceState<CRModelOpeningServices>(),
      ServiceState<CRDrawLink>(),
      ServiceState<CRDrawViewServices>(kInstalledByProgram),
      ServiceState<CRViewLink>(kInstalledByProgram),
      // Walls and roofs.
      ServiceState<CRWallRoofServices>(),
      ServiceState<CRWallTrussServices>(),
      ServiceState<CRWallDialogServices>(kInstalledByProgram),
      ServiceState<CRWallViewServices>(kInstalledByProgram),
      ServiceState<CRWallFloorServices>(),
      ServiceState<CRMacroManagerServices>(kInstalledByProgram),
      ServiceState<CRTrussAreaDialogServices>(kInstalledByProgram),
      ServiceState<CRRoofTrussServices>(),
      ServiceState<CRRoofDialogServices>(kInstalledByProgram),
      ServiceState<CRRoofDrawingServices>(),
      ServiceState<CROpeningDialogServices>(kInstalledByProgram),
      ServiceState<CRFloorOpeningDialogServices>(kInstalledByProgram),
      ServiceState<CROpeningTrussServices>(),
      ServiceState<CRJoistDepthServices>(),
      // Trusses.
      ServiceState<CRTrussFormatServices>(),
      ServiceState<CRTrussRecordServices>(),
      ServiceState<CRTrussReadServices>(),
      ServiceState<CRTrussMarkServices>(),
      ServiceState<CRTrussLoadServices>(),
      ServiceState<CRTrussExchangeServices>(),
      ServiceState<CRTrussSupportServices>(),
      ServiceState<CRTrussDesignSupportServices>(),
      ServiceState<CRExchangeSupportSearchServices>(),
      ServiceState<CRTrussTopHeightServices>(),
      ServiceState<CRTrussSectionServices>(),
      ServiceState<CRTrussTransferServices>(),
      ServiceState<CRTrussJointServices>(),
      ServiceState<CRTrussEndSupportServices>(),
      ServiceState<CRTrussStageServices>(),
      ServiceState<CRTrussBracingServices>(),
      ServiceState<CRTrussCodeServices>(),
      ServiceState<CRTrussProfileServices>(),
      ServiceState<CRTrussSolidServices>(),
      ServiceState<CRTrussPricingServices>(),
      ServiceState<CRTrussPictureServices>(),
      ServiceState<CRTrussViewServices>(),
      ServiceState<CRTrussMoverServices>(),
      ServiceState<CRTrussShellServices>(kInstalledByProgram),
      ServiceState<CRTrussSheetServices>(kInstalledByProgram),
      ServiceState<CRTrussMeasureServices>(),
      ServiceState<CRTrussContextServices>(),
      ServiceState<CRTrussBearingHeightServices>(),
      ServiceState<CRTrussPlacementServices>(),
      // Annotations.
      ServiceState<CRAnnotationDialogServices>(kInstalledByProgram),
      ServiceState<CRAnnotationTrussServices>(),
      ServiceState<CRAnnotationKeyServices>(kInstalledByProgram),
      ServiceState<CRTrussMacroPlaceServices>(),
      // The 3-D code.
      ServiceState<CRSceneTrussServices>(),
      ServiceState<CRSceneBracingServices>(),
      ServiceState<CRSceneCassetteServices>(),
      ServiceState<CRSceneLoadServices>(),
      ServiceState<CRLoadDialogServices>(kInstalledByProgram),
      ServiceState<CRTakeoverServices>(),
      ServiceState<CRBracingDialogServices>(kInstalledByProgram),
      ServiceState<CRCassetteListServices>(),
      ServiceState<CR3DObjectTrussServices>(),
      ServiceState<CR3DObjectDialogServices>(kInstalledByProgram),
      ServiceState<COffscreenContextFactory>(kInstalledByProgram),
      ServiceState<CRExchangeCodeServices>(),
      ServiceState<CRExchangeListServices>(kInstalledByProgram),
      ServiceState<CRExchangeRecordServices>(),
      ServiceState<CRExchangeTransferServices>(),
      ServiceState<CRDesignOrderServices>(),
      ServiceState<CRDesignJobServices>(),
      ServiceState<CRExchangeModuleLineServices>(),
      ServiceState<CRExchangeDrawingObjectServices>(),
      ServiceState<CRExchangeHipServices>(),
      ServiceState<CRExchangeHeightServices>(),
      ServiceState<CRExchangeRoofServices>(),
      ServiceState<CRExchangeGeometryServices>(),
      ServiceState<CRExchangeMarkServices>(),
      ServiceState<CRExchangeFrameServices>(kInstalledByProgram),
  };
}
