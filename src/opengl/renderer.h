// CRRenderer: draws the roof model with OpenGL. It owns the camera of a 3-D
// view (model angles, translation, tilt and turn, zoom, parallel or
// perspective projection), the model extents that scale the scene into a box
// of side 2, the texture slots of the scene and the two display lists that
// hold the compiled scene (the normal picture and the fast one used while the
// user navigates). Each model class draws itself through the primitives of
// gl_draw.h, gated by the view's display items and the layer table.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "geometry/point.h"
#include "model/command_ids.h"
#include "platform/tstring.h"

class CVogDoc;
class CRShowMode;
class CRLayers;
class CRWall;
class CRTruss;
class CRRoofSurface;
class CRRoofPlane;
class CRPlane;
class CRLightSettings;
class CRRenderer;
class CRBookmarkCamera;

// Drawing types of a scene: the normal picture, the fast picture while the
// user navigates, the geometry dump.
inline constexpr int kSceneNormal = 0;
inline constexpr int kSceneFast = 1;
inline constexpr int kSceneDump = 2;

// Display list names of the two compiled pictures and the hover highlight.
inline constexpr unsigned int kListNormal = 1;
inline constexpr unsigned int kListFast = 2;
inline constexpr unsigned int kListHover = 3;
// The rest of the normal picture from its trusses on (drawn as one batch),
// and the normal picture with the members' names, for picking.
inline constexpr unsigned int kListNormalTail = 4;
inline constexpr unsigned int kListPick = 5;
// The renderer's list slots.
inline constexpr int kSlotNormal = 0;
inline constexpr int kSlotFast = 1;
inline constexpr int kSlotNormalTail = 2;
inline constexpr int kSlotPick = 3;
inline constexpr int kListSlots = 4;

inline constexpr int kTextureSlots = 17;

// Running minimum and maximum of the three coordinates.
class CRExtent3D {
 public:
  double m_adMin[3] = {0, 0, 0};
  double m_adMax[3] = {0, 0, 0};
  bool m_abHas[3] = {false, false, false};
  void vOffer(const CGPoint& p);
  void vOffer(int nAxis, double d);
  void vReset() { *this = CRExtent3D(); }
};

// Pick names of truss members: member index x truss count + truss index.
class CRPickName {
 public:
  int m_nTruss = -1;
  int m_nCount = 1;
  const void* m_pFilter = nullptr;
  CRPickName(int nTruss, int nCount) : m_nTruss(nTruss), m_nCount(nCount > 0 ? nCount : 1) {}
  int nEncode(int nMember) const { return nMember * m_nCount + m_nTruss; }
  void vDecode(int nName, int& nTruss, int& nMember) const {
    nTruss = nName % m_nCount;
    nMember = nName / m_nCount;
  }
  bool bAcceptsMember(const void* pMember) const { return !m_pFilter || m_pFilter == pMember; }
};

struct CRWallTexture {
  unsigned int m_nName = 0;
  CString m_sFile;
};

// The camera as the view remembers and animates it.
struct CRCamera {
  double m_adTrans[3] = {0, 0, 0};
  double m_adAngles[3] = {290, 0, 0};
  double m_dTilt = 0.0;
  double m_dTurn = 0.0;
  double m_dZoom = 1.0;
};

class CRRenderer {
 public:
  CRRenderer(CVogDoc* pDoc, const CRShowMode* pShowMode, const CRLayers* pLayers, int nCurrentLayer);
  virtual ~CRRenderer();
  CRRenderer(const CRRenderer&) = delete;
  CRRenderer& operator=(const CRRenderer&) = delete;

  // The whole picture of an off-screen render.
  virtual void vRender(int nType);
  // GL state of a fresh context of that size.
  virtual bool bResize(int nWidth, int nHeight);

  void vSetGlState(bool bSmoothLinesAllowed);
  void vSetupLightsAndMaterial();
  bool bSetViewTransform();
  bool bSetProjection(double dAspect);
  void vSetProjectionSize(int nWidth, int nHeight);
  static void vGetOrthoExtents(double dAspect, double& w, double& h);
  double dGetScale() const { return 2.0 / m_dModelSize; }

  void vSetCamera();
  void vComputeExtents();
  void vDrawScene(int nType, bool bPicking);
  void vDeleteLists();
  // Forgets the lists without deleting them: their context is gone (a view
  // whose window got a new context compiles its scene again).
  void vForgetLists() {
    for (unsigned int& n : m_anLists) n = 0;
  }
  // Whether the normal picture draws its trusses as one batch (on by
  // default; off draws them member by member, as a pick does).
  void vSetBatchTrusses(bool bBatch) { m_bBatchTrusses = bBatch; }
  bool bHasModel() const { return m_Extent.m_abHas[0]; }
  bool bHasList(int nType) const;

  // Textures.
  void vLoadTextures();
  void vLoadProjectTextures(const CString& sFolder);
  void vLoadNamedTextures();
  void vBindTexture(int nSlot);
  void vBindPlateTexture(int nPlateType);
  void vBindBraceTexture(int nBraceKind);
  void vBindMemberTexture(int nMemberKind);
  void vBindSurfaceTexture(const CRRoofSurface& surface);
  // Binds the wall's texture; the wall type's texture factor (400 by default).
  int vBindWallTexture(const CRWall& wall, bool bFace);
  CString sGetTextureFolder() const;

  // Layer test of every pass.
  bool bPassesLayer(int nLayer) const;
  bool bShows(int nItem) const;
  // Transparency percentage of a surface in a surface style.
  int nGetSurfaceTransparency(int nStyle, const CRRoofSurface& surface) const;
  void vSplitSurfaces(int nType, std::vector<CRRoofSurface*>& opaque, std::vector<CRRoofSurface*>& transparent);
  void vGetDrawnTrusses(std::vector<CRTruss*>& out) const;

  // Camera.
  bool bIsParallel() const { return m_bParallel; }
  CRCamera GetCamera() const;
  void vSetCameraValues(const CRCamera& c);
  int nGetStandardView() const;
  void vGetStandardCamera(int nCommand, CRCamera& out) const;
  void vSetStandardView(int nCommand);
  void vRefitStandardView();
  void vToggleProjection(CRCamera& savedParallel);
  void vRestoreHomeCamera();
  void vHome();
  CRCamera GetHomeCamera() const;
  void vSetHomeCamera();
  void vPan(int x0, int y0, int x1, int y1);
  void vZoomAt(const CGPoint& p, double f);
  void vZoomToRect(const CGPoint& a, const CGPoint& b, double f);
  void vWheelStep(double dStep, double dFactor);
  void vWalk(bool bForwards, double d);
  void vDragWalk(double dFactor, double dDistance, double dAngleStep);
  void vKeyMove(bool bShift, bool bCtrl, int nAxis, double dAngleStep, double dMoveStep);
  void vKeyZoom(bool bBackwards, double dDistance, double dFactor);
  void vMoveCamera(int nPauseMs, const CRCamera& target);
  static int nGetAnimationSteps(double dDistance, double dAngle);

  CVogDoc* pGetDoc() const { return m_pDoc; }
  // The layer that counts as current for the visibility test.
  int nGetCurrentLayer() const { return m_nCurrentLayer; }
  void vSetCurrentLayer(int nLayer) { m_nCurrentLayer = nLayer; }
  const CRShowMode* pGetShowMode() const { return m_pShowMode; }
  void vSetShowMode(const CRShowMode* p) { m_pShowMode = p; }
  const double* pGetLastModelView() const { return m_adLastModelView; }
  const CRExtent3D& rGetExtent() const { return m_Extent; }
  const double* pGetModelCentre() const { return m_adCentre; }
  double dGetModelSize() const { return m_dModelSize; }

  // Camera, public as the view animates and stores it.
  double m_adAngles[3] = {290.0, 0.0, 0.0};
  double m_adTrans[3] = {0.0, 0.0, 0.0};
  double m_dTilt = 0.0;
  double m_dTurn = 0.0;
  double m_adHomeAngles[3] = {290.0, 0.0, 0.0};
  double m_adHomeTrans[3] = {0.0, 0.0, 0.0};
  int m_nStandardView = ID_3D_VIEW_FRONT;
  bool m_bParallel = false;
  double m_dZoom = 1.0;
  // Client size of the window (for standard views and animations).
  int m_nClientWidth = 1;
  int m_nClientHeight = 1;
  // Paints the window at once (animated camera moves); none off screen.
  std::function<void()> m_fnPaintNow;

 private:
  void vDrawWalls(int nType);
  void vDrawOpenings(int nType);
  void vDraw3DPlanes(int nType);
  void vDrawSurfaces(int nType, const std::vector<CRRoofSurface*>& surfaces);
  void vDrawTrusses(int nType, bool bPicking);
  void vDrawOverlayPass(int nItem, const std::function<void()>& fnDraw);
  int nSurfaceStyle(int nType) const;
  void vGetExtentRatio(int nCommand, double& eh, double& ev) const;
  void vLoadTexture(const CString& sFile, unsigned int nName);

  CVogDoc* m_pDoc;
  const CRShowMode* m_pShowMode;
  const CRLayers* m_pLayers;
  int m_nCurrentLayer;
  CRExtent3D m_Extent;
  double m_adCentre[3] = {0.0, 0.0, 0.0};
  double m_dModelSize = 1.0;
  unsigned int m_anLists[kListSlots] = {0, 0, 0, 0};
  bool m_bBatchTrusses = true;
  unsigned int m_anTextures[kTextureSlots] = {};
  bool m_bTexturesMade = false;
  std::vector<CRWallTexture> m_aNamedTextures;
  CRLightSettings* m_pLight;
  double m_adLastModelView[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};
