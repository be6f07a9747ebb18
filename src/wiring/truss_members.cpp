#include "wiring/truss_members.h"

#include "opengl/scene_services.h"
#include "opengl/truss_3d.h"
#include "platform/service.h"

void vInstallTrussMemberServices() { ProvideService<CRSceneTrussServices, CRTrussesIn3D>(); }
