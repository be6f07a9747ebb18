// What the model's references and group helpers need of the classes that the
// libraries above the model build: one interface per providing library. Each
// is installed by the composition root (TRService<I>::Set); while one is not,
// the operations that need it raise CNotSupportedException ("... is not part
// of the program") or, for the dimension-line test, find nothing.
#pragma once

#include "geometry/point.h"
#include "platform/service.h"

class CObject;
class CRIDArc;
class CRIDCassette;
class CRIDOpening;
class CRIDRectangle;
class CRIDRoofSurface;
class CRIDTruss;
class CRIDWall;
class CRMeasObj;
class CRObAr;
class CRObject;

// The walls library (CRWall).
class CRModelWallServices {
 public:
  static constexpr const char* kServiceName = "model <- walls";
  virtual ~CRModelWallServices() = default;
  // The wall point for the reference's three selectors, with a wall height as z.
  virtual void vGetWallPoint(const CRIDWall& ref, CGPoint& pnt) = 0;
};

// The truss library (CRTruss).
class CRModelTrussServices {
 public:
  static constexpr const char* kServiceName = "model <- trusses";
  virtual ~CRModelTrussServices() = default;
  // The truss point for the reference's three selectors, with the truss's
  // height at that end as z.
  virtual void vGetTrussPoint(const CRIDTruss& ref, CGPoint& pnt) = 0;
  // The count of the list that a truss reference's third selector indexes.
  virtual int nGetPlyCount(const CRMeasObj& truss) = 0;
};

// The roof library (CRRoofSurface inside its CRRoofPlane).
class CRModelRoofServices {
 public:
  static constexpr const char* kServiceName = "model <- roof";
  virtual ~CRModelRoofServices() = default;
  // The point of the surface's line m_nLine (the origin outside its lines).
  virtual void vGetSurfacePoint(const CRIDRoofSurface& ref, CGPoint& pnt) = 0;
  // The roof plane that owns the surface, and the surface's index in it.
  virtual CObject* pGetPlaneOfSurface(const CRMeasObj& surface, int& nIndexInPlane) = 0;
  // The plane's surface of that index; null beyond its surfaces.
  virtual CRMeasObj* pGetSurfaceOfPlane(CObject& plane, int nIndex) = 0;
};

// The annotation library (CRArc, CRRectangle, the dimension lines CRMLine).
class CRModelAnnotationServices {
 public:
  static constexpr const char* kServiceName = "model <- annotation";
  virtual ~CRModelAnnotationServices() = default;
  // Point m_nPoint of an arc.
  virtual void vGetArcPoint(const CRIDArc& ref, CGPoint& pnt) = 0;
  // Corner m_nCorner of a rectangle or image rectangle.
  virtual void vGetRectangleCorner(const CRIDRectangle& ref, CGPoint& pnt) = 0;
  // Whether every measure point of a dimension line refers to one of the
  // objects of the set (true for a line without measure points).
  virtual bool bMLineBoundTo(const CRObject* pMLine, const CRObAr& set) = 0;
};

// The bracing library's cassettes (CRCassette).
class CRModelCassetteServices {
 public:
  static constexpr const char* kServiceName = "model <- cassettes";
  virtual ~CRModelCassetteServices() = default;
  // Outline corner m_nPoint of a cassette, and the cassette's point count.
  virtual void vGetCassettePoint(const CRIDCassette& ref, CGPoint& pnt) = 0;
  virtual int nGetCassettePointCount(const CRMeasObj& cassette) = 0;
};

// Openings (CROpening).
class CRModelOpeningServices {
 public:
  static constexpr const char* kServiceName = "model <- openings";
  virtual ~CRModelOpeningServices() = default;
  // Outline corner m_nPoint of an opening, or its origin outside the outline.
  virtual void vGetOpeningPoint(const CRIDOpening& ref, CGPoint& pnt) = 0;
};
