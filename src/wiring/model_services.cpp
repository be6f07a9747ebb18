#include "wiring/model_services.h"

#include "annotation/annotation_provides.h"
#include "annotation/annotation_services.h"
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

namespace {

// Subsystems the interfaces below wait for.
constexpr const char* kLoads = "loads (dead, live and wind loads, dimensions)";
constexpr const char* kBracing = "bracing";
constexpr const char* kCodes = "design codes";
constexpr const char* kMarks = "truss-mark formats and lists";
constexpr const char* kExchange = "the design exchange (members, joints and the design program's frame)";
constexpr const char* kElements = "cassettes and openings";

}  // namespace

void vInstallWallServices() {
  ProvideService<CRModelWallServices, CRWallsForModel>();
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

void vInstallOpenGLServices() { vInstallDocumentPartsOfOpenGL(); }

void vInstallModelServices() {
  vInstallWallServices();
  vInstallRoofServices();
  vInstallTrussServices();
  vInstallAnnotationServices();
  vInstallOpenGLServices();  // the 3-D drawing objects are records of the project too
}

std::vector<CRServiceState> ModelServiceStates() {
  return {
      // The model's references and drawing.
      ServiceState<CRModelWallServices>(),
      ServiceState<CRModelTrussServices>(),
      ServiceState<CRModelRoofServices>(),
      ServiceState<CRModelAnnotationServices>(),
      ServiceState<CRModelElementServices>(kElements),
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
      ServiceState<CRTrussMarkServices>(kMarks),
      ServiceState<CRTrussLoadServices>(kLoads),
      ServiceState<CRTrussExchangeServices>(kExchange),
      ServiceState<CRTrussBracingServices>(kBracing),
      ServiceState<CRTrussCodeServices>(kCodes),
      ServiceState<CRTrussCuttingServices>("cut truss outlines"),
      ServiceState<CRTrussViewServices>("the plan views' layers"),
      ServiceState<CRTrussMoverServices>("the annotation movers"),
      ServiceState<CRTrussShellServices>(kInstalledByProgram),
      // Annotations.
      ServiceState<CRAnnotationDialogServices>(kInstalledByProgram),
      ServiceState<CRAnnotationTrussServices>("the truss faces of measure points"),
      // The 3-D code.
      ServiceState<CRSceneTrussServices>("trusses in 3-D"),
      ServiceState<CRSceneBracingServices>(kBracing),
      ServiceState<CRSceneCassetteServices>("cassettes"),
      ServiceState<CRSceneLoadServices>(kLoads),
      ServiceState<CRRoof3DServices>("the roof surfaces' item-41 flag"),
      ServiceState<CR3DObjectTrussServices>("the trusses' design status, outer lines and faces"),
      ServiceState<CR3DObjectDialogServices>("the 3-D drawing objects' property sheet"),
      ServiceState<COffscreenContextFactory>(kInstalledByProgram),
  };
}
