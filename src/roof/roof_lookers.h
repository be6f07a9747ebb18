// Roof-area lookers: each recognises one shape of roof area on the roof
// surfaces the active window shows and gives its outline in plan, for the
// truss-area run to fill with a truss macro. Lookers change no model object.
//
// Built here: the hip-end family (hip end, Dutch hip, mono-pitch hip,
// louvre hip). The polygonal-hip, corner, valley and run lookers are not
// built yet: the run's steps that use them find no areas.
#pragma once

#include <memory>
#include <vector>

#include "geometry/point_array.h"
#include "roof/truss_area.h"
#include "walls/wall_services.h"

class CRRoofSurface;
class CVogDoc;

using CRTrussAreaList = std::vector<std::unique_ptr<CRTrussArea>>;

// Roof-area type codes of the lookers.
enum ERoofAreaType : int {
  kAreaHipEnd = 2,
  kAreaDutchHip = 108,
  kAreaMonoHip = 113,
  kAreaLouvreHip = 121,
};

class CRLooker {
 public:
  explicit CRLooker(CVogDoc* pDoc);
  virtual ~CRLooker() = default;
  CRLooker(const CRLooker&) = delete;
  CRLooker& operator=(const CRLooker&) = delete;

  // When the surface shows the looker's shape: appends its outline and true.
  virtual bool bLook(CRRoofSurface& surface, std::vector<CGPointArray>& outlines) = 0;
  virtual int nGetAreaType() const = 0;

  // Every surface in turn; one truss area per area found. Surfaces of type 1
  // never form areas; a surface found takes with it the touching surfaces of
  // its own direction (the other hip end of the same plane).
  void vLookAll(CRTrussAreaList& areas);

  // Some truss of the project (of the kind, for the second form) crosses the
  // segment at least 100 from both its ends.
  bool bHasCrossingTruss(const CGPoint& a, const CGPoint& b) const;
  bool bHasCrossingTrussOfKind(const CGPoint& a, const CGPoint& b, short nMain, short nSub) const;

  const std::vector<CRRoofSurface*>& GetSurfaces() const { return m_surfaces; }

 protected:
  // The project's truss spacing.
  double dSpacing() const;
  // The test segment across the area: 1.5 spacings each way square to d
  // through the point 100 from M along d.
  bool bAreaFree(const CGPoint& M, double d) const;

  CVogDoc* m_pDoc = nullptr;
  std::vector<CRRoofSurface*> m_surfaces;
  std::vector<CRWallTrussLine> m_trusses;
};

class CRHipBaseLooker : public CRLooker {
 public:
  using CRLooker::CRLooker;
  bool bLook(CRRoofSurface& surface, std::vector<CGPointArray>& outlines) override;
  // Whether the triangle S, E, apex A is this looker's kind of hip end.
  virtual bool bFitsHipEnd(CRRoofSurface& surface, const CGPoint& S, const CGPoint& E, const CGPoint& A) = 0;

 protected:
  // The base line lies on the outline's first side.
  static bool bFirstSide(const CRRoofSurface& surface, const CGPoint& S, const CGPoint& E);
  // The apex stands square over an end of the base line.
  static bool bSquareEnd(const CGPoint& S, const CGPoint& E, const CGPoint& A);
  // The lowest surface at A is another one, more than 10 from this one there.
  bool bOverAnotherSurface(CRRoofSurface& surface, const CGPoint& A) const;
  // The lowest surface of the project at a plan point; null when none.
  CRRoofSurface* pLowestSurfaceAt(const CGPoint& p) const;
};

class CRHipLooker : public CRHipBaseLooker {
 public:
  using CRHipBaseLooker::CRHipBaseLooker;
  int nGetAreaType() const override { return kAreaHipEnd; }
  bool bFitsHipEnd(CRRoofSurface& surface, const CGPoint& S, const CGPoint& E, const CGPoint& A) override;
  // 1: the apex stands over a lower surface.
  unsigned char m_bFlag = 0;
};

class CRDutchHipLooker : public CRHipBaseLooker {
 public:
  using CRHipBaseLooker::CRHipBaseLooker;
  int nGetAreaType() const override { return kAreaDutchHip; }
  bool bFitsHipEnd(CRRoofSurface& surface, const CGPoint& S, const CGPoint& E, const CGPoint& A) override;
};

class CRMonoHipLooker : public CRHipBaseLooker {
 public:
  using CRHipBaseLooker::CRHipBaseLooker;
  int nGetAreaType() const override { return kAreaMonoHip; }
  bool bFitsHipEnd(CRRoofSurface& surface, const CGPoint& S, const CGPoint& E, const CGPoint& A) override;
};

class CRLouvreHipLooker : public CRHipBaseLooker {
 public:
  using CRHipBaseLooker::CRHipBaseLooker;
  int nGetAreaType() const override { return kAreaLouvreHip; }
  bool bLook(CRRoofSurface& surface, std::vector<CGPointArray>& outlines) override;
  bool bFitsHipEnd(CRRoofSurface&, const CGPoint&, const CGPoint&, const CGPoint&) override { return false; }
};
