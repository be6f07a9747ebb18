// What the 3-D code asks of the subsystems above it or not built yet, one
// interface per providing subsystem, installed by the composition root. An
// interface that is not installed leaves its part out of the picture, as each
// entry says.
#pragma once

#include <memory>

#include "geometry/line.h"
#include "opengl/pick.h"
#include "platform/service.h"

class CObArray;
class CRExtent3D;
class CRPickName;
class CRRenderer;
class CRRoofSurface;
class CRTruss;
class COffscreenContext;

// Trusses in 3-D. Without them the scene has no trusses and they add nothing
// to its extent.
class CRSceneTrussServices {
 public:
  static constexpr const char* kServiceName = "3-D scene <- trusses in 3-D";
  virtual ~CRSceneTrussServices() = default;
  virtual void vDrawTruss(CRTruss& truss, CRRenderer& r, bool bItem24, bool bItem21, int nType, CRPickName& name) = 0;
  virtual void vGetTrussExtent(CRTruss& truss, CRExtent3D& ext) = 0;
};

// Braces in 3-D (the scene's brace pass).
class CRSceneBracingServices {
 public:
  static constexpr const char* kServiceName = "3-D scene <- bracing";
  virtual ~CRSceneBracingServices() = default;
  virtual void vDrawBraces(CRRenderer& r, int nType) = 0;
};

// Cassettes in 3-D (an overlay pass under display item 57).
class CRSceneCassetteServices {
 public:
  static constexpr const char* kServiceName = "3-D scene <- cassettes";
  virtual ~CRSceneCassetteServices() = default;
  virtual void vDrawCassettes(CRRenderer& r, int nType) = 0;
};

// Load areas in 3-D (an overlay pass under display item 60).
class CRSceneLoadServices {
 public:
  static constexpr const char* kServiceName = "3-D scene <- loads";
  virtual ~CRSceneLoadServices() = default;
  virtual void vDrawLoadAreas(CRRenderer& r, int nType) = 0;
};

// What the 3-D drawing objects need of trusses. Without it no crossings are found.
class CR3DObjectTrussServices {
 public:
  static constexpr const char* kServiceName = "3-D drawing objects <- trusses";
  virtual ~CR3DObjectTrussServices() = default;
  // CRTruss::bHasDesignStatus (design-program exchange).
  virtual bool bHasDesignStatus(const CRTruss& truss) = 0;
  // CRTruss::lnGetOuterLine: the line between the truss's two outer end points.
  virtual CGLine lnOuterLine(const CRTruss& truss) = 0;
  // CRTruss::bIntersectsFaces: the upright truss meets one of the triangles.
  virtual bool bIntersectsFaces(const CRTruss& truss, const CRTriangleList& triangles) = 0;
};

// The 3-D drawing objects' properties sheet. Without it the sheet does not open.
class CR3DObjectDialogServices {
 public:
  static constexpr const char* kServiceName = "3-D drawing objects <- dialogs";
  virtual ~CR3DObjectDialogServices() = default;
  // The properties sheet CR3DDrawingObjectDlg on the objects; true on OK.
  virtual bool bPropertiesDlg(CObArray& objects) = 0;
};

// The off-screen context of pictures: OSMesa for tools and tests, a hidden
// context of the window system inside the program. Without it no picture is made.
class COffscreenContextFactory {
 public:
  static constexpr const char* kServiceName = "3-D pictures <- off-screen context";
  virtual ~COffscreenContextFactory() = default;
  virtual std::unique_ptr<COffscreenContext> NewContext() = 0;
};
