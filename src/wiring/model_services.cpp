#include "wiring/model_services.h"

#include "annotation/annotation_provides.h"
#include "annotation/annotation_services.h"
#include "bracing/bracing_provides.h"
#include "exchange/exchange_provides.h"
#include "loads/load_provides.h"
#include "model/draw_link.h"
#include "model/model_services.h"
#include "model/view_link.h"
#include "opengl/scene_services.h"
#include "roof/roof_provides.h"
#include "roof/roof_services.h"
#include "truss/truss_provides.h"
#include "truss/truss_services.h"
#include "walls/wall_provides.h"
#include "walls/wall_services.h"
#include "wiring/document_parts.h"
#include "wiring/hooks.h"
#include "wiring/truss_members.h"

namespace {

// Subsystems the interfaces below wait for.
constexpr const char* kLoadContainer =
    "the load container of trusses (load transfer, supports, roving loads, metal-work labels, load-area drawing)";
constexpr const char* kCodes = "design codes";
constexpr const char* kMarkLists = "the truss-mark lists (group marks, quantities, labels and colours by kind)";
constexpr const char* kExchange = "the design exchange (members, joints and the design program's frame)";

}  // namespace

void vInstallWallServices() {
  ProvideService<CRModelWallServices, CRWallsForModel>();
  ProvideService<CRModelOpeningServices, CROpeningsForModel>();
  vInstallDocumentPartsOfWalls();
}

void vInstallRoofServices() {
  ProvideService<CRModelRoofServices, CRRoofForModel>();
  ProvideService<CRWallRoofServices, CRRoofForWalls>();
  vInstallDocumentPartsOfRoof();
}

void vInstallTrussServices() {
  ProvideService<CRModelTrussServices, CRTrussesForModel>();
  ProvideService<CRRoofTrussServices, CRTrussesForRoof>();
  vInstallDocumentPartsOfTruss();
}

void vInstallAnnotationServices() {
  ProvideService<CRModelAnnotationServices, CRAnnotationForModel>();
  vInstallDocumentPartsOfAnnotation();
}

void vInstallExchangeServices() {
  ProvideService<CRTrussRecordServices, CRDesignRecordsForTrusses>();
  ProvideService<CRTrussFormatServices, CRMarkFormatsForTrusses>();
  vInstallDocumentPartsOfExchange();
}

void vInstallLoadServices() {
  ProvideService<CRTrussReadServices, CRLoadsAfterTrussRead>();
  vInstallDocumentPartsOfLoads();
}

void vInstallBracingServices() {
  ProvideService<CRModelCassetteServices, CRCassettesForModel>();
  vInstallDocumentPartsOfBracing();
}

void vInstallOpenGLServices() { vInstallDocumentPartsOfOpenGL(); }

void vInstallModelServices() {
  vInstallWallServices();
  vInstallRoofServices();
  vInstallTrussServices();
  // The design records, loads and bracing records of the trusses.
  vInstallExchangeServices();
  vInstallLoadServices();
  vInstallBracingServices();
  vInstallAnnotationServices();
  vInstallOpenGLServices();  // the 3-D drawing objects are records of the project too
  vInstallTrussMemberServices();
}

std::vector<CRServiceState> ModelServiceStates() {
  return {
      // The model's references and drawing.
      ServiceState<CRModelWallServices>(),
      ServiceState<CRModelTrussServices>(),
      ServiceState<CRModelRoofServices>(),
      ServiceState<CRModelAnnotationServices>(),
      ServiceState<CRModelCassetteServices>(),
      ServiceState<CRModelOpeningServices>(),
      ServiceState<CRDrawLink>(),
      ServiceState<CRDrawViewServices>(kInstalledByProgram),
      ServiceState<CRViewLink>(kInstalledByProgram),
      // Walls and roofs.
      ServiceState<CRWallRoofServices>(),
      ServiceState<CRWallTrussServices>("truss splitting over walls"),
      ServiceState<CRWallDialogServices>(kInstalledByProgram),
      ServiceState<CRWallViewServices>("the plan views' wall picking"),
      ServiceState<CRWallFloorServices>("floor macros"),
      ServiceState<CRRoofTrussServices>(),
      // Trusses.
      ServiceState<CRTrussFormatServices>(),
      ServiceState<CRTrussRecordServices>(),
      ServiceState<CRTrussReadServices>(),
      ServiceState<CRTrussMarkServices>(kMarkLists),
      ServiceState<CRTrussLoadServices>(kLoadContainer),
      ServiceState<CRTrussExchangeServices>(kExchange),
      ServiceState<CRTrussBracingServices>("the bracing of trusses (brace flags of new trusses, infill parts drawn)"),
      ServiceState<CRTrussCodeServices>(kCodes),
      ServiceState<CRTrussProfileServices>("the members' cross-section profiles in 3-D"),
      ServiceState<CRTrussViewServices>("the plan views' layers"),
      ServiceState<CRTrussMoverServices>("the annotation movers"),
      ServiceState<CRTrussShellServices>(kInstalledByProgram),
      // Annotations.
      ServiceState<CRAnnotationDialogServices>(kInstalledByProgram),
      ServiceState<CRAnnotationTrussServices>("the truss faces of measure points"),
      // The 3-D code.
      ServiceState<CRSceneTrussServices>(),
      ServiceState<CRSceneBracingServices>("braces in 3-D"),
      ServiceState<CRSceneCassetteServices>("cassettes in 3-D"),
      ServiceState<CRSceneLoadServices>("load areas in 3-D"),
      ServiceState<CRRoof3DServices>("the roof surfaces' item-41 flag"),
      ServiceState<CR3DObjectTrussServices>("the trusses' design status, outer lines and faces"),
      ServiceState<CR3DObjectDialogServices>("the 3-D drawing objects' property sheet"),
      ServiceState<COffscreenContextFactory>(kInstalledByProgram),
  };
}
