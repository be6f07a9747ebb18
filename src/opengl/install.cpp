#include "opengl/install.h"

#include "opengl/renderer.h"
#include "opengl/wall_3d.h"

void vInstallOpenGL() {
  CRScene3DHooks::s_pfnDrawWall = &vDrawWall3D;
  CRScene3DHooks::s_pfnWallExtent = &vGetWallExtent3D;
}
