// Roof-area lookers: each recognises one shape of roof area on the roof
// surfaces the active window shows and gives its outline in plan, for the
// truss-area run to fill with a truss macro. Lookers change no model object.
//
// The shapes: hip ends (plain, Dutch, mono-pitch, louvre), polygonal hips,
// corners between two runs (right-angled, dog-leg, with a valley), valleys,
// and straight runs between gables, hips, or a gable and a truss.
#pragma once

#include <memory>
#include <vector>

#include "geometry/line.h"
#include "geometry/point_array.h"
#include "roof/truss_area.h"
#include "walls/wall_services.h"

class CRRoofSurface;
class CRRoofSurfaceLine;
class CRWall;
class CVogDoc;

using CRTrussAreaList = std::vector<std::unique_ptr<CRTrussArea>>;

// Roof-area type codes of the lookers.
enum ERoofAreaType : int {
  kAreaHipEnd = 2,
  kAreaValley = 3,
  kAreaPolyHip = 7,
  kAreaGableToGable = 104,
  kAreaHipToHip = 105,
  kAreaDutchHip = 108,
  kAreaHipCorner = 109,
  kAreaGableToTruss = 111,
  kAreaMonoHip = 113,
  kAreaValleyUnder = 114,
  kAreaDogleg = 115,
  kAreaCornerValley = 119,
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
  // The lowest surface of the project at a plan point; null when none.
  CRRoofSurface* pLowestSurfaceAt(const CGPoint& p) const;
  // The surface's entry in the list, when it is there, becomes null.
  void vDropSurface(const CRRoofSurface* pSurface);
  // The project's truss spacing.
  double dSpacing() const;
  // The test segment across the area: 1.5 spacings each way square to d
  // through the point 100 from M along d.
  bool bAreaFree(const CGPoint& M, double d) const;

  CVogDoc* m_pDoc = nullptr;
  std::vector<CRWall*> m_walls;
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

// A fan of triangular faces around one apex: a polygonal hip end, or a
// whole polygonal (pyramid) roof split in two along its first face.
class CRPolyHipLooker : public CRLooker {
 public:
  using CRLooker::CRLooker;
  int nGetAreaType() const override { return kAreaPolyHip; }
  bool bLook(CRRoofSurface& surface, std::vector<CGPointArray>& outlines) override;

 private:
  // The closed fan split along the line through the apex at the first face's direction.
  bool bSplitClosedFan(const CGPoint& apex, std::vector<CGPointArray>& outlines);
  std::vector<CRRoofSurface*> m_fan;
  CGPointArray m_points;
  CRRoofSurface* m_pStartBound = nullptr;
  CRRoofSurface* m_pEndBound = nullptr;
};

// Two roof runs meeting at a corner: the surface looked at and its opposite
// face across the ridge form one run, the two faces found at their base ends
// the other. The outline is I, b, K, c (b the outer and c the inner corner).
class CRCornerLooker : public CRLooker {
 public:
  using CRLooker::CRLooker;
  bool bLook(CRRoofSurface& surface, std::vector<CGPointArray>& outlines) override;
  // The directions of I to b and of b to K make the looker's kind of corner.
  virtual bool bFitsCornerAngle(double dFirst, double dSecond) = 0;

 protected:
  // Steps 1 to 6: the four surfaces and the corner points; false when the
  // surface is no corner of the looker's angle.
  bool bFindCorner(CRRoofSurface& surface);
  void vDropCornerSurfaces();

  CRRoofSurface* m_pRun1[2] = {nullptr, nullptr};
  CRRoofSurface* m_pRun2[2] = {nullptr, nullptr};
  CGPoint m_b;
  CGPoint m_c;
  CGPoint m_I;
  CGPoint m_K;
  CGPoint m_V;  // the far end of the second run's second surface's line from c
};

class CRHipcornerLooker : public CRCornerLooker {
 public:
  using CRCornerLooker::CRCornerLooker;
  int nGetAreaType() const override { return kAreaHipCorner; }
  bool bFitsCornerAngle(double dFirst, double dSecond) override;
};

class CRDoglegLooker : public CRCornerLooker {
 public:
  using CRCornerLooker::CRCornerLooker;
  int nGetAreaType() const override { return kAreaDogleg; }
  bool bFitsCornerAngle(double dFirst, double dSecond) override;
};

class CRCornerValleyLooker : public CRHipcornerLooker {
 public:
  using CRHipcornerLooker::CRHipcornerLooker;
  int nGetAreaType() const override { return kAreaCornerValley; }
  bool bLook(CRRoofSurface& surface, std::vector<CGPointArray>& outlines) override;
};

// The valley triangle V1, V2, P where a run (A and its opposite face B, or A
// alone) meets a surface C square to it. With the flag set only valleys whose ridge runs
// on over C count (114), with it clear only the others (3).
class CRValleyLooker : public CRLooker {
 public:
  CRValleyLooker(CVogDoc* pDoc, unsigned char bFlag) : CRLooker(pDoc), m_bFlag(bFlag) {}
  int nGetAreaType() const override { return m_bFlag ? kAreaValleyUnder : kAreaValley; }
  bool bLook(CRRoofSurface& surface, std::vector<CGPointArray>& outlines) override;

 private:
  unsigned char m_bFlag = 0;
};

// A straight run between two bounding walls or trusses, probed along the
// surface's top line (or, failing that, the line through its middle).
class CRRunLooker : public CRLooker {
 public:
  using CRLooker::CRLooker;
  bool bLook(CRRoofSurface& surface, std::vector<CGPointArray>& outlines) override;

 protected:
  // One search along the probe line; true with the pair p and q.
  virtual bool bSearch(CRRoofSurface& surface, int nSearch, const CGLine& probe, CGLine& p, CGLine& q) {
    (void)surface, (void)nSearch, (void)probe, (void)p, (void)q;
    return false;
  }
  virtual int nSearchCount() const { return 1; }
  // The longer of a pair of gables is cut back to the shorter one's feet.
  virtual bool bCutsBackLonger() const { return false; }
  bool bRunFits(const CGLine& p, const CGLine& q) const;
  static CGPointArray pMakeRunOutline(const CGLine& p, const CGLine& q);
  // The outer walls and trusses square to the probe and crossing it, with
  // their distance along it from its start.
  struct Crossing {
    CGLine line;
    double dAlong = 0;
    int nOrder = 0;  // the truss's place in the truss list
  };
  void vSquareWalls(const CGLine& probe, std::vector<Crossing>& out) const;
  void vSquareTrusses(const CGLine& probe, short nMain, short nSub, std::vector<Crossing>& out) const;
};

class CRGableToGableLooker : public CRRunLooker {
 public:
  using CRRunLooker::CRRunLooker;
  int nGetAreaType() const override { return kAreaGableToGable; }

 protected:
  bool bSearch(CRRoofSurface& surface, int nSearch, const CGLine& probe, CGLine& p, CGLine& q) override;
  bool bCutsBackLonger() const override { return true; }
};

class CRHipToHipLooker : public CRRunLooker {
 public:
  using CRRunLooker::CRRunLooker;
  int nGetAreaType() const override { return kAreaHipToHip; }

 protected:
  bool bSearch(CRRoofSurface& surface, int nSearch, const CGLine& probe, CGLine& p, CGLine& q) override;
  int nSearchCount() const override { return 2; }
};

class CRGableToTrussLooker : public CRRunLooker {
 public:
  using CRRunLooker::CRRunLooker;
  int nGetAreaType() const override { return kAreaGableToTruss; }

 protected:
  bool bSearch(CRRoofSurface& surface, int nSearch, const CGLine& probe, CGLine& p, CGLine& q) override;
  int nSearchCount() const override { return 2; }
  bool bCutsBackLonger() const override { return true; }
};
