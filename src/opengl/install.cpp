/*
 * Sets two static function pointers for walls, then calls the drawing objects' own installer.
 */
#include "opengl/install.h"

#include "opengl/drawing_object_3d.h"
#include "opengl/renderer.h"
#include "opengl/wall_3d.h"

void vInstallOpenGL() {
  CRScene3DHooks::s_pfnDrawWall = &vDrawWall3D;
  CRScene3DHooks::s_pfnWallExtent = &vGetWallExtent3D;
  vInstall3DDrawingObjects();
}
