/*
 * Draws the building model with fixed-function OpenGL and keeps the camera that views it. A
 * complete picture loads textures, sets the camera and draws the scene; the scene is compiled into
 * display lists on first use and replayed from them afterwards. Walls, roofs, trusses and openings
 * come from the document, filtered by show mode and layers, while further items come from services
 * that may be absent. The extents have to be computed before the camera is set, because the
 * model's centre and size enter its matrix. The camera methods then change angles, shifts and
 * zoom, mostly in different ways for parallel and perspective view.
 */
#include "opengl/renderer.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>
#include <unordered_map>

#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/class_codes.h"
#include "model/common_settings.h"
#include "model/display_items.h"
#include "model/layers.h"
#include "model/obarray.h"
#include "model/show_mode.h"
#include "opengl/drawing_object_3d.h"
#include "opengl/gl_batch.h"
#include "opengl/gl_draw.h"
#include "opengl/gl_state.h"
#include "opengl/light_settings.h"
#include "opengl/opening_3d.h"
#include "opengl/pick.h"
#include "opengl/roof_3d.h"
#include "opengl/scene_services.h"
#include "opengl/wall_3d.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/reports.h"
#include "platform/texture.h"
#include "roof/old_plane.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "util/host.h"
#include "walls/opening.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

double dRad(double dDeg) { return dDeg * dPI / 180.0; }
// Takes off whole turns and keeps the sign: 725 becomes 5 and -725 becomes -5, while exactly 360
// stays as it is.
double dReduce(double a) { return (a > 360.0 || a < -360.0) ? a - std::trunc(a / 360.0) * 360.0 : a; }

const char* pszProgramIni() {
  // The static string keeps the returned pointer valid after the return, until the next call on
  // the same thread assigns it again.
  static thread_local CString s;
  s = sGetProgramIni();
  return s.c_str();
}

// Rotation of angle a (degrees) about the axis (x, y, z), multiplied onto
// the current matrix.
void vRotate(double a, const CGPoint& axis) { glRotated(a, axis.x, axis.y, axis.z); }

CGPoint vRotAboutX(const CGPoint& v, double dDeg) {
  const double a = dRad(dDeg);
  return {v.x, v.y * std::cos(a) - v.z * std::sin(a), v.y * std::sin(a) + v.z * std::cos(a)};
}

CGPoint vRotAboutY(const CGPoint& v, double dDeg) {
  const double a = dRad(dDeg);
  return {v.x * std::cos(a) + v.z * std::sin(a), v.y, -v.x * std::sin(a) + v.z * std::cos(a)};
}

// Fixed texture files of the plates and the plywood members.
struct CFixedTexture {
  const char* pszFile;
  int nSlot;
};
// These slots and the second entries of kProjectTextures must stay distinct, or one picture would
// overwrite another. Together the two tables use each slot from 0 to 16 once.
constexpr CFixedTexture kFixedTextures[] = {
    {"Plate01.bmp", 4}, {"Plate02.bmp", 5}, {"Plate03.bmp", 6}, {"Plate04.bmp", 7}, {"Plywood.bmp", 15}};
// Project text -> slot, in load order.
constexpr int kProjectTextures[][2] = {{4, 0},   {5, 8},  {6, 1},   {8, 9},   {7, 2},   {16, 14},
                                       {10, 10}, {11, 3}, {13, 11}, {14, 12}, {15, 13}, {20, 16}};

}  // namespace

void CRExtent3D::vOffer(int nAxis, double d) {
  // While the axis has no value yet, both tests pass, so the first value becomes minimum and
  // maximum whatever the fields held. The flag must therefore be set last.
  if (!m_abHas[nAxis] || d < m_adMin[nAxis]) m_adMin[nAxis] = d;
  if (!m_abHas[nAxis] || d > m_adMax[nAxis]) m_adMax[nAxis] = d;
  m_abHas[nAxis] = true;
}

void CRExtent3D::vOffer(const CGPoint& p) {
  vOffer(0, p.x);
  vOffer(1, p.y);
  vOffer(2, p.z);
}

CRRenderer::CRRenderer(CVogDoc* pDoc, const CRShowMode* pShowMode, const CRLayers* pLayers, int nCurrentLayer)
    : m_pDoc(pDoc),
      m_pShowMode(pShowMode),
      m_pLayers(pLayers),
      m_nCurrentLayer(nCurrentLayer),
      m_pLight(pGetLightSettings()) {}

CRRenderer::~CRRenderer() = default;

void CRRenderer::vRender(int nType) {
  // The lists and textures of a view belong to the view's context, not to
  // the off-screen one: the picture makes its own and drops them afterwards.
  struct CViewObjects {
    CRRenderer& r;
    unsigned int anLists[kListSlots];
    unsigned int anTextures[kTextureSlots];
    bool bTexturesMade;
    std::vector<CRWallTexture> aNamed;
    // Saves the view's names and detaches them without deleting anything: in the current context
    // the same numbers could belong to other objects. With m_bTexturesMade false, vLoadTextures
    // does not try to delete them either.
    explicit CViewObjects(CRRenderer& rr) : r(rr), bTexturesMade(rr.m_bTexturesMade), aNamed(rr.m_aNamedTextures) {
      std::copy(r.m_anLists, r.m_anLists + kListSlots, anLists);
      std::copy(r.m_anTextures, r.m_anTextures + kTextureSlots, anTextures);
      r.vForgetLists();
      r.m_bTexturesMade = false;
      r.m_aNamedTextures.clear();
    }
    ~CViewObjects() {
      // The picture's own objects go first, while the members still hold their names. After the
      // copy back, the same calls would delete by the view's names. As a destructor this also runs
      // when drawing throws.
      r.vDeleteLists();
      if (r.m_bTexturesMade) glDeleteTextures(kTextureSlots, r.m_anTextures);
      for (const CRWallTexture& t : r.m_aNamedTextures) glDeleteTextures(1, &t.m_nName);
      std::copy(anLists, anLists + kListSlots, r.m_anLists);
      std::copy(anTextures, anTextures + kTextureSlots, r.m_anTextures);
      r.m_bTexturesMade = bTexturesMade;
      r.m_aNamedTextures = aNamed;
    }
  } viewObjects(*this);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glPushMatrix();
  if (nType != kSceneDump) vLoadTextures();
  vSetCamera();
  vDrawScene(nType, false);
  glPopMatrix();
  // Waits until OpenGL has carried out every command, so the picture is complete before its lists
  // and textures are dropped on leaving.
  glFinish();
}

bool CRRenderer::bResize(int nWidth, int nHeight) {
  // Kept at 1 or more, since the panning viewport and the aspect ratio of the standard views are
  // taken from these two values.
  m_nClientWidth = std::max(1, nWidth);
  m_nClientHeight = std::max(1, nHeight);
  vSetGlState(true);
  glViewport(0, 0, nWidth, nHeight);
  vSetProjectionSize(nWidth, nHeight);
  vSetupLightsAndMaterial();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  return bSetViewTransform();
}

void CRRenderer::vSetGlState(bool bSmoothLinesAllowed) {
  glShadeModel(GL_FLAT);
  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);
  // The camera matrix scales the model and with it the normals; lighting needs them back at unit
  // length.
  glEnable(GL_NORMALIZE);
  if (bSmoothLinesAllowed && nGetIniInt("Printer", "OpenGLFatLines", 1, pszProgramIni()) != 0)
    glEnable(GL_LINE_SMOOTH);
  else
    glDisable(GL_LINE_SMOOTH);
}

void CRRenderer::vSetupLightsAndMaterial() {
  glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  m_pLight->vSetLightColours();
  const GLfloat a[4] = {0.1f, 0.1f, 0.1f, 1.0f};
  const GLfloat d[4] = {0.5f, 0.5f, 0.5f, 1.0f};
  const GLfloat s[4] = {0.75f, 0.75f, 0.75f, 0.0f};
  glMaterialfv(GL_FRONT, GL_AMBIENT, a);
  glMaterialfv(GL_FRONT, GL_DIFFUSE, d);
  glMaterialfv(GL_FRONT, GL_SPECULAR, s);
  glMaterialf(GL_FRONT, GL_SHININESS, 0.0f);
}

bool CRRenderer::bSetViewTransform() {
  // Puts the origin 3 units in front of the eye. vSetCamera multiplies onto this matrix and counts
  // on exactly this distance.
  glTranslated(0.0, 0.0, -3.0);
  return true;
}

// Half the width and height of the parallel view. The shorter window side gets 1.1: aspect 2 gives
// w = 2.2 and h = 1.1, aspect 0.5 gives w = 1.1 and h = 2.2.
void CRRenderer::vGetOrthoExtents(double dAspect, double& w, double& h) {
  if (dAspect > 1.0) {
    w = 1.1 * dAspect;
    h = 1.1;
  } else {
    w = 1.1;
    h = 1.1 / dAspect;
  }
}

bool CRRenderer::bSetProjection(double dAspect) {
  if (m_bParallel) {
    double w = 1.0, h = 1.0;
    vGetOrthoExtents(dAspect, w, h);
    // vSetCamera scales depth so that the model's largest extent is 2 units long, centred 3 units
    // away. Without shift or turn even the diagonal of a cube, about 3.5 units, then stays between
    // these depth limits.
    glOrtho(-w, w, -h, h, -0.1, 8.0);
  } else {
    gluPerspective(40.0, dAspect, static_cast<double>(0.01f), 20.0);
  }
  return true;
}

void CRRenderer::vSetProjectionSize(int nWidth, int nHeight) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  bSetProjection(static_cast<double>(nWidth) / std::max(1, nHeight));
  // Leaves the modelview matrix selected, which the camera and drawing calls multiply onto.
  glMatrixMode(GL_MODELVIEW);
}

void CRRenderer::vSetCamera() {
  double s = dGetScale();
  if (m_bParallel) s *= m_dZoom;
  // Takes back the 3 units of bSetViewTransform, so that turn and tilt pivot about the eye; the
  // distance is put on again after them.
  glTranslated(0.0, 0.0, 3.0);
  const double t = dRad(dReduce(m_dTilt));
  // The axis is the y axis already tilted by m_dTilt. Combined with the next rotation, points are
  // first turned about the upright y axis and then tilted.
  glRotated(m_dTurn, 0.0, std::cos(t), std::sin(t));
  glRotated(m_dTilt, 1.0, 0.0, 0.0);
  glTranslated(0.0, 0.0, -3.0);
  // OpenGL transforms a light position by the modelview matrix in force when it is set. The place
  // of this call therefore matters: after turn and tilt, before the model's own scale, shift and
  // angles.
  m_pLight->vSetLightDirection();
  // In parallel view the depth scale depends on the model size alone, so zooming in does not push
  // the model through the near or far plane.
  if (m_bParallel)
    glScaled(s, s, 2.0 / m_dModelSize);
  else
    glScaled(s, s, s);
  glTranslated(m_adTrans[0], m_adTrans[1], m_adTrans[2]);
  // Angle Z about z', then angle Y about y', then angle X about the x axis.
  const CGPoint yAxis = vRotAboutX(CGPoint(0, 1, 0), m_adAngles[0]);
  const CGPoint zAxis = vRotAboutY(vRotAboutX(CGPoint(0, 0, 1), m_adAngles[0]), m_adAngles[1]);
  // With angle X at -90 and Y at 0, the z' axis comes out as (0, 1, 0), upright on the screen, so
  // angle Z spins the building about its own vertical.
  vRotate(m_adAngles[2], zAxis);
  vRotate(m_adAngles[1], yAxis);
  vRotate(m_adAngles[0], CGPoint(1, 0, 0));
  // The transform given last acts on the points first: the centre moves to the origin, and all
  // three angles turn the model about it.
  glTranslated(-m_adCentre[0], -m_adCentre[1], -m_adCentre[2]);
  // vDrawScene inverts this copy to get from view back to model coordinates, so the camera must be
  // set before the scene is drawn.
  glGetDoublev(GL_MODELVIEW_MATRIX, m_adLastModelView);
}

void CRRenderer::vComputeExtents() {
  m_Extent.vReset();
  if (m_pDoc) {
    if (CRWallAr* pWalls = m_pDoc->pGetWallAr())
      for (int i = 0; i < pWalls->GetSize(); ++i) vGetWallExtent3D(*pWalls->pGetAt(i), m_Extent);
    if (CRRoofPlaneAr* pRoofs = m_pDoc->pGetRoofPlaneAr())
      for (int i = 0; i < pRoofs->GetSize(); ++i) vGetExtent3D(*pRoofs->pGetAt(i), m_Extent);
    // Without the truss service the trusses do not count towards the extents; walls and roof
    // planes still do.
    CRSceneTrussServices* p3DTrusses = TRService<CRSceneTrussServices>::Get();
    if (CRTrussAr* pTrusses = m_pDoc->pGetTrussAr(); pTrusses && p3DTrusses)
      for (int i = 0; i < pTrusses->GetSize(); ++i) p3DTrusses->vGetTrussExtent(*pTrusses->pGetTruss(i), m_Extent);
  }
  m_dModelSize = 0.0;
  for (int a = 0; a < 3; ++a) {
    // An axis without any value gets -10000 to 10000, so an empty model is centred at 0 with a
    // size of 20000.
    const double lo = m_Extent.m_abHas[a] ? m_Extent.m_adMin[a] : -10000.0;
    const double hi = m_Extent.m_abHas[a] ? m_Extent.m_adMax[a] : 10000.0;
    m_adCentre[a] = (lo + hi) / 2.0;
    m_dModelSize = std::max(m_dModelSize, hi - lo);
  }
  // A model reduced to a single point has size 0, by which vSetCamera and vGetExtentRatio would
  // divide.
  if (m_dModelSize <= 0.0) m_dModelSize = 1.0;
}

// Without a show mode every item counts as switched off.
bool CRRenderer::bShows(int nItem) const { return m_pShowMode && m_pShowMode->bIsOn(nItem) != 0; }

bool CRRenderer::bPassesLayer(int nLayer) const {
  if (!m_pLayers) return true;
  // Showing all layers does not cover background layers; they still have to pass the ordinary
  // visibility test below.
  if (bShows(SHOW_ALL_LAYERS) && !m_pLayers->bIsBackground(nLayer)) return true;
  return m_pLayers->bIsVisible(nLayer, m_nCurrentLayer);
}

bool CRRenderer::bHasList(int nType) const {
  if (nType == kSceneDump) return false;
  return m_anLists[nType == kSceneNormal ? 0 : 1] != 0;
}

void CRRenderer::vDeleteLists() {
  for (unsigned int& n : m_anLists) {
    if (n) glDeleteLists(n, 1);
    // Zero marks a slot as empty, which makes the next vDrawScene compile that list again.
    n = 0;
  }
}

int CRRenderer::nSurfaceStyle(int nType) const {
  if (nType == kSceneFast) return kSurfaceOutline;
  return bShows(SHOW_3D_ROOF_STYLE_C)   ? kSurfacePlain
         : bShows(SHOW_3D_ROOF_STYLE_A) ? kSurfaceOutline
                                        : kSurfaceTextured;
}

// An existing list is replayed and the method returns, so changes to the model, show mode or
// layers appear only after vDeleteLists. The dump is drawn directly each time and has no list.
void CRRenderer::vDrawScene(int nType, bool bPicking) {
  // Runs outside the lists at each call, so new light colours take effect without compiling the
  // scene again.
  vSetupLightsAndMaterial();
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  struct CLightsOff {
    ~CLightsOff() {
      glDisable(GL_LIGHT0);
      glDisable(GL_LIGHTING);
    }
  } lightsOff;
  // A pick needs the members' names, which the batched picture leaves out:
  // it draws from a list of its own, compiled member by member.
  const bool bPickList = bPicking && nType == kSceneNormal;
  const int nList = bPickList ? kSlotPick : nType == kSceneNormal ? kSlotNormal : kSlotFast;
  if (nType != kSceneDump && m_anLists[nList]) {
    glCallList(m_anLists[nList]);
    if (nList == kSlotNormal && m_anLists[kSlotNormalTail]) glCallList(m_anLists[kSlotNormalTail]);
    return;
  }
  // The trusses of the normal picture are drawn as one batch: the list ends
  // before them, they are recorded outside any list, and a second list holds
  // the batch and the rest of the scene.
  const bool bBatch = nType == kSceneNormal && !bPicking && m_bBatchTrusses;
  // The dump and the triangle cache write model coordinates: the world matrix
  // undoes the camera.
  double adWorld[16];
  if (bMatInvert(m_adLastModelView, adWorld)) vSetWorldMatrix(adWorld);
  // Reached when the first list is gone but its tail is left. If this pass does not batch, no new
  // tail is made, and the old one would be replayed after a list that already holds the whole
  // scene.
  if (nList == kSlotNormal && m_anLists[kSlotNormalTail]) {
    glDeleteLists(m_anLists[kSlotNormalTail], 1);
    m_anLists[kSlotNormalTail] = 0;
  }
  if (nType != kSceneDump) {
    // The list names are constants, not names from glGenLists; glNewList replaces whatever the
    // name held before.
    m_anLists[nList] = nList == kSlotPick ? kListPick : nType == kSceneNormal ? kListNormal : kListFast;
    glNewList(m_anLists[nList], GL_COMPILE_AND_EXECUTE);
  }
  struct CEndList {
    // Tells the destructor whether a list is open. It closes the list on every way out, exceptions
    // included, as glNewList fails while another list is still open.
    bool bOpen;
    ~CEndList() {
      if (bOpen) glEndList();
    }
  } endList{nType != kSceneDump};
  CRLightSettings::vSetMaterial(m_pLight->m_afWall);
  vDrawWalls(nType);
  std::vector<CRRoofSurface*> opaque, transparent;
  // Sorted before anything of the roof is drawn, because the opaque surfaces are drawn now and the
  // transparent ones near the end.
  vSplitSurfaces(nType, opaque, transparent);
  CRLightSettings::vSetMaterial(m_pLight->m_afRoof);
  vDraw3DPlanes(nType);
  vDrawSurfaces(nType, opaque);
  CRLightSettings::vSetMaterial(m_pLight->m_afTruss);
  if (bBatch) {
    glEndList();
    endList.bOpen = false;
    CRGlBatch batch;
    batch.vStart();
    struct CStop {
      CRGlBatch& b;
      // Ends the recording if drawing a truss throws. After the regular vStop below there is
      // nothing left for it to do.
      ~CStop() {
        if (b.bRecording()) b.vStop();
      }
    } stop{batch};
    vDrawTrusses(nType, bPicking);
    batch.vStop();
    m_anLists[kSlotNormalTail] = kListNormalTail;
    glNewList(m_anLists[kSlotNormalTail], GL_COMPILE_AND_EXECUTE);
    // The tail list is open from here on, so the destructor has to close it like the first one.
    endList.bOpen = true;
    batch.vReplay();
    batch.vRestoreEndState();
  } else {
    vDrawTrusses(nType, bPicking);
  }
  if (CRSceneBracingServices* pBracing = TRService<CRSceneBracingServices>::Get();
      pBracing && bShows(SHOW_BRACING) && (bShows(SHOW_3D_TRUSS_STYLE_B) || bShows(SHOW_3D_TRUSS_STYLE_A)))
    pBracing->vDrawBraces(*this, nType);
  vDrawOpenings(nType);
  // Set again, because the truss material came in between.
  CRLightSettings::vSetMaterial(m_pLight->m_afRoof);
  // Blending mixes with what is already in the colour buffer, so these surfaces follow the walls,
  // opaque roofs, trusses and openings that may show through them.
  vDrawSurfaces(nType, transparent);
  if (CRSceneCassetteServices* pCassettes = TRService<CRSceneCassetteServices>::Get())
    vDrawOverlayPass(57, [&] { pCassettes->vDrawCassettes(*this, nType); });
  if (CRSceneLoadServices* pLoads = TRService<CRSceneLoadServices>::Get())
    vDrawOverlayPass(60, [&] { pLoads->vDrawLoadAreas(*this, nType); });
  vDrawOverlayPass(62, [&] { vDraw3DDrawingObjects(*this, nType); });
}

void CRRenderer::vDrawWalls(int nType) {
  if (!bShows(SHOW_WALLS) || !m_pDoc) return;
  CRWallAr* pWalls = m_pDoc->pGetWallAr();
  if (!pWalls) return;
  // Walls are to be visible from both sides. The guard below switches culling on again for the
  // items that follow.
  glDisable(GL_CULL_FACE);
  struct CCullOn {
    ~CCullOn() { glEnable(GL_CULL_FACE); }
  } cullOn;
  for (int i = 0; i < pWalls->GetSize(); ++i) {
    CRWall* p = pWalls->pGetAt(i);
    if (bPassesLayer(p->nGetLayer()))
      vDrawWall3D(*p, *this, bShows(SHOW_3D_WALL_STYLE_B), bShows(SHOW_3D_WALL_STYLE_A), nType);
  }
}

void CRRenderer::vDrawOpenings(int nType) {
  if (!bShows(SHOW_OPENINGS) || !m_pDoc) return;
  CROpeningTypedAr* pOpenings = m_pDoc->pGetOpeningAr();
  if (!pOpenings) return;
  for (int i = 0; i < pOpenings->GetSize(); ++i)
    if (CROpening* p = pOpenings->GetAt(i); p && bPassesLayer(p->nGetLayer())) vDrawOpening3D(*p, *this, nType);
}

// Zero means opaque. Outlines are opaque, and so is a surface in textured style without a texture,
// even if it has a transparency of its own. Otherwise its own value wins, and the project's common
// value applies in plain style alone.
int CRRenderer::nGetSurfaceTransparency(int nStyle, const CRRoofSurface& s) const {
  if (nStyle == kSurfaceOutline) return 0;
  if (nStyle == kSurfaceTextured && s.m_sTexture.IsEmpty()) return 0;
  if (s.m_bOwnTransparency) return s.m_nTransparency;
  if (nStyle == kSurfacePlain && m_pDoc) return m_pDoc->nGetCommonShort(kCommonShortTransparency);
  return 0;
}

void CRRenderer::vSplitSurfaces(int nType, std::vector<CRRoofSurface*>& opaque,
                                std::vector<CRRoofSurface*>& transparent) {
  if (!(bShows(SHOW_ROOF_SURFACES) || bShows(SHOW_ROOF_CEILINGS) || bShows(SHOW_ROOF_VIRTUAL)) ||
      !(bShows(SHOW_3D_ROOF_STYLE_B) || bShows(SHOW_3D_ROOF_STYLE_A) || bShows(SHOW_3D_ROOF_STYLE_C)) || !m_pDoc)
    return;
  CRRoofPlaneAr* pRoofs = m_pDoc->pGetRoofPlaneAr();
  if (!pRoofs) return;
  const int nStyle = nSurfaceStyle(nType);
  // Any transparency other than 0 sends a surface to the second list. Both lists keep document
  // order; nothing is sorted by distance from the eye.
  for (int i = 0; i < pRoofs->GetSize(); ++i) {
    CRRoofPlane* pPlane = pRoofs->pGetAt(i);
    for (int k = 0; k < pPlane->nGetSurfaceCount(); ++k) {
      CRRoofSurface* s = pPlane->pGetSurface(k);
      if (!bPassesLayer(s->nGetLayer())) continue;
      (nGetSurfaceTransparency(nStyle, *s) ? transparent : opaque).push_back(s);
    }
  }
}

void CRRenderer::vDraw3DPlanes(int nType) {
  if (!(bShows(SHOW_3D_ROOF_STYLE_B) || bShows(SHOW_3D_ROOF_STYLE_A) || bShows(SHOW_3D_ROOF_STYLE_C)) || !m_pDoc)
    return;
  CRPlaneAr* pPlanes = m_pDoc->pGetPlaneAr();
  if (!pPlanes) return;
  glEnable(GL_LIGHTING);
  glEnable(GL_TEXTURE_2D);
  for (int i = 0; i < pPlanes->GetSize(); ++i) {
    auto* p = dynamic_cast<CRPlane*>(pPlanes->GetAt(i));
    // Style A passes type 1 in place of the scene's type, so the planes look the same in every
    // kind of picture.
    if (p && bPassesLayer(p->nGetLayer()))
      vDrawPlane3D(*p, *this, bShows(SHOW_3D_ROOF_STYLE_B), bShows(SHOW_3D_ROOF_STYLE_A) ? 1 : nType);
  }
}

void CRRenderer::vDrawSurfaces(int nType, const std::vector<CRRoofSurface*>& surfaces) {
  if (surfaces.empty() ||
      !(bShows(SHOW_3D_ROOF_STYLE_B) || bShows(SHOW_3D_ROOF_STYLE_A) || bShows(SHOW_3D_ROOF_STYLE_C)))
    return;
  glEnable(GL_LIGHTING);
  glEnable(GL_TEXTURE_2D);
  const int nStyle = nSurfaceStyle(nType);
  for (CRRoofSurface* s : surfaces) vDrawRoofSurface3D(*s, *this, nStyle, nType);
}

void CRRenderer::vGetDrawnTrusses(std::vector<CRTruss*>& out) const {
  out.clear();
  if (!m_pDoc) return;
  // Selected trusses replace the full set. Basic trusses are skipped here, so a selection of
  // nothing but basic ones leaves the list empty and the whole project is drawn.
  if (CRSelAr* pSel = m_pDoc->m_pSelection)
    for (int i = 0; i < pSel->GetSize(); ++i) {
      CObject* o = pSel->GetAt(i);
      if (nGetClassCode(o) != kClassTruss) continue;
      auto* t = dynamic_cast<CRTruss*>(o);
      if (t && !t->bIsBasic()) out.push_back(t);
    }
  if (!out.empty()) return;
  if (CRTrussAr* pTrusses = m_pDoc->pGetTrussAr())
    for (int i = 0; i < pTrusses->GetSize(); ++i) out.push_back(pTrusses->pGetTruss(i));
}

void CRRenderer::vDrawTrusses(int nType, bool bPicking) {
  if (!(bShows(SHOW_TRUSSES) || bShows(SHOW_TRUSS_STANDARD)) ||
      !(bShows(SHOW_3D_TRUSS_STYLE_B) || bShows(SHOW_3D_TRUSS_STYLE_A)) || !m_pDoc)
    return;
  CRTrussAr* pTrusses = m_pDoc->pGetTrussAr();
  CRSceneTrussServices* p3DTrusses = TRService<CRSceneTrussServices>::Get();
  if (!pTrusses || !p3DTrusses) {
    // Triangles recorded after this belong to no member; the normal end of the method does the
    // same.
    vSetTriangleKey(nullptr);
    return;
  }
  // Lets a pick hit faces that are turned away from the eye as well.
  if (bPicking) glDisable(GL_CULL_FACE);
  const bool bNames = bShows(SHOW_3D_TRUSS_STYLE_B);
  // glLoadName needs an entry on the name stack to replace. The pop below hangs on the same flag,
  // which keeps the stack balanced.
  if (bNames) glPushName(static_cast<GLuint>(-1));
  std::vector<CRTruss*> drawn;
  vGetDrawnTrusses(drawn);
  // Each truss's place in the project names its members for picking: looked
  // up in one table, not by a walk over the project per truss (which made
  // compiling a roof of thousands of trusses grow with their square).
  std::unordered_map<const CRTruss*, int> indexOf;
  indexOf.reserve(static_cast<size_t>(pTrusses->GetSize()));
  for (int i = 0; i < pTrusses->GetSize(); ++i) indexOf[pTrusses->pGetTruss(i)] = i;
  for (CRTruss* t : drawn) {
    if (!bPassesLayer(t->nGetLayer())) continue;
    if (!bShows(t->GetKind().nGetMain() == kMainTypeWallPanel ? 55 : 6)) continue;
    if (bNames && nType == kSceneNormal) vBindTexture(3);
    const auto found = indexOf.find(t);
    // A selected truss that is not in the project's array is still drawn, under index -1.
    const int nIndex = found == indexOf.end() ? -1 : found->second;
    CRPickName name(nIndex, pTrusses->GetSize());
    p3DTrusses->vDrawTruss(*t, *this, bShows(SHOW_3D_TRUSS_STYLE_B), bShows(SHOW_3D_TRUSS_STYLE_A), nType, name);
  }
  if (bNames) glPopName();
  if (bPicking) glEnable(GL_CULL_FACE);
  vSetTriangleKey(nullptr);
}

void CRRenderer::vDrawOverlayPass(int nItem, const std::function<void()>& fnDraw) {
  if (!bShows(nItem)) return;
  CRGlState state;
  state.vDisable(GL_CULL_FACE);
  state.vDisable(GL_LIGHTING);
  state.vDisable(GL_TEXTURE_2D);
  // Overlays do not write depth, so they do not hide one another. The depth test itself is not
  // switched off here, so they can still be hidden by what was drawn before.
  state.vDepthMask(false);
  state.vEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  fnDraw();
}

// ---------------------------------------------------------------- textures

CString CRRenderer::sGetTextureFolder() const {
  // The project's own texture folder is not kept by the document yet; until
  // it is, the workstation's folder setting 7 serves every project.
  // The setting is a stored path (c:\vog\textures): its native form, never a
  // name relative to whatever folder is current.
  CString s;
  vGetSettingString(SETTING_FOLDERS, 7, s);
  std::string t = sNativePath(s).str();
  // Callers append the file name directly, so a folder that is set must end in a slash.
  if (!t.empty() && t.back() != '/') t += '/';
  return CString(t.c_str());
}

void CRRenderer::vLoadTexture(const CString& sFile, unsigned int nName) {
  glBindTexture(GL_TEXTURE_2D, nName);
  // A picture that is not there leaves its slot untextured without a word:
  // the fixed pictures are looked for at every render, and a message box per
  // missing file would stop every picture. A file that is there but cannot
  // be read is reported by the reader.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::path(sFile.c_str()), ec)) return;
  CTexture tex;
  if (!tex.bReadFile(sFile, 0, 0, 24) || !tex.bIsValid()) return;
  // The upload below declares the bytes as red, green, blue, while the reader delivers blue first.
  tex.bSwapRedBlue();
  if (tex.pData.empty()) return;
  // Builds all mipmap levels, scaling the picture to sizes OpenGL accepts. The default minifying
  // filter uses those levels, and a texture without them counts as incomplete and is not applied.
  gluBuild2DMipmaps(GL_TEXTURE_2D, 3, tex.nWidth, tex.nHeight, GL_RGB, GL_UNSIGNED_BYTE, tex.pData.data());
}

void CRRenderer::vLoadTextures() {
  // New names are generated for every slot next, so the old ones must be deleted here or they
  // would be lost.
  if (m_bTexturesMade) glDeleteTextures(kTextureSlots, m_anTextures);
  for (unsigned int& n : m_anTextures) glGenTextures(1, &n);
  m_bTexturesMade = true;
  glEnable(GL_TEXTURE_2D);
  // Rows are read without padding: a row of 3 pixels takes 9 bytes, where the default alignment of
  // 4 would step 12.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  const CString sFolder = sGetTextureFolder();
  vLoadProjectTextures(sFolder);
  for (const CFixedTexture& f : kFixedTextures) vLoadTexture(sFolder + f.pszFile, m_anTextures[f.nSlot]);
  vLoadNamedTextures();
}

namespace {

// A texture name stored in a project names a picture of the texture folder,
// nothing else: a name that would reach outside it ("..", a separator, a
// drive) is refused, told once, and its surface stays untextured.
bool bTextureNameAllowed(const CString& sName) {
  if (bIsPlainFileName(sName)) return true;
  vPlatformReportOnce("texture name " + sName,
                      "The texture name \"" + sName + "\" of the project is refused: it is no plain file name.");
  return false;
}

}  // namespace

void CRRenderer::vLoadProjectTextures(const CString& sFolder) {
  if (!m_pDoc) return;
  for (const auto& pair : kProjectTextures) {
    const CString sText = m_pDoc->sGetCommonString(pair[0]);
    // A skipped slot keeps its generated name but gets no picture, so binding it draws untextured.
    if (sText.IsEmpty() || !bTextureNameAllowed(sText)) continue;
    vLoadTexture(sFolder + sText, m_anTextures[pair[1]]);
  }
}

void CRRenderer::vLoadNamedTextures() {
  for (const CRWallTexture& t : m_aNamedTextures) glDeleteTextures(1, &t.m_nName);
  m_aNamedTextures.clear();
  if (!m_pDoc) return;
  const CString sFolder = sGetTextureFolder();
  auto add = [&](const CString& sFile) {
    CRWallTexture t;
    glGenTextures(1, &t.m_nName);
    t.m_sFile = sFile;
    // The entry is added even when the name is refused or the file is absent. The bind methods
    // then find it and leave the surface untextured instead of falling back to a standard slot.
    if (bTextureNameAllowed(sFile)) vLoadTexture(sFolder + sFile, t.m_nName);
    m_aNamedTextures.push_back(t);
  };
  if (CRWallTypeAr* pTypes = m_pDoc->pGetWallTypeAr())
    for (int i = 0; i < pTypes->GetSize(); ++i) {
      auto* t = dynamic_cast<CRWallType*>(pTypes->GetAt(i));
      if (t && !t->sGetTexture().IsEmpty()) add(t->sGetTexture());
    }
  if (CRRoofPlaneAr* pRoofs = m_pDoc->pGetRoofPlaneAr())
    for (int i = 0; i < pRoofs->GetSize(); ++i)
      for (int k = 0; k < pRoofs->pGetAt(i)->nGetSurfaceCount(); ++k) {
        const CRRoofSurface* s = pRoofs->pGetAt(i)->pGetSurface(k);
        // There is no check for duplicates: a file used by three surfaces is loaded three times,
        // and a search by name takes the first entry.
        if (s->m_bTexture && !s->m_sTexture.IsEmpty()) add(s->m_sTexture);
      }
}

void CRRenderer::vBindTexture(int nSlot) {
  if (nSlot < 0 || nSlot >= kTextureSlots) throw CInvalidArgException("texture slot outside 0..16");
  glBindTexture(GL_TEXTURE_2D, m_anTextures[nSlot]);
}

void CRRenderer::vBindPlateTexture(int nPlateType) {
  // Any plate type other than 1, 2 or 3 gets slot 4.
  vBindTexture(nPlateType == 1 ? 5 : nPlateType == 2 ? 6 : nPlateType == 3 ? 7 : 4);
}

// For other kinds nothing is bound, so the texture bound before stays in use.
void CRRenderer::vBindBraceTexture(int nBraceKind) {
  if (nBraceKind == 0) vBindTexture(10);
  if (nBraceKind == 1) vBindTexture(13);
}

void CRRenderer::vBindMemberTexture(int nMemberKind) {
  // Counts as off when there is no document or it has no common settings.
  const bool bSetting1 = m_pDoc && m_pDoc->pGetCommon() && m_pDoc->pGetCommon()->bGetBool(kCommonBoolShow3DOption1);
  switch (nMemberKind) {
    case 1:
      vBindTexture(12);
      break;
    case 2:
      vBindTexture(15);
      break;
    case 3:
      vBindTexture(bSetting1 ? 16 : 3);
      break;
    default:
      vBindTexture(3);
  }
}

void CRRenderer::vBindSurfaceTexture(const CRRoofSurface& surface) {
  for (const CRWallTexture& t : m_aNamedTextures)
    if (t.m_sFile == surface.m_sTexture && !surface.m_sTexture.IsEmpty()) {
      if (t.m_nName) {
        glBindTexture(GL_TEXTURE_2D, t.m_nName);
        return;
      }
      break;
    }
  // Reached when the surface names no texture or none was loaded under that name.
  vBindTexture(surface.m_nSurfaceType == 1 ? 14 : 2);
}

// Binds the wall type's own texture if one is loaded and returns the type's texture factor;
// otherwise binds a standard slot and returns 400. Callers need the result to go with whichever
// texture was bound.
int CRRenderer::vBindWallTexture(const CRWall& wall, bool bFace) {
  const CRWallType* pType = wall.pGetWallType();
  if (pType && !pType->sGetTexture().IsEmpty())
    for (const CRWallTexture& t : m_aNamedTextures)
      if (t.m_sFile == pType->sGetTexture() && t.m_nName) {
        glBindTexture(GL_TEXTURE_2D, t.m_nName);
        return pType->nGetTextureFactor();
      }
  const int nKind = pType ? pType->nGetKind() : 0;
  int nSlot = 0;
  if (bShows(SHOW_WALL_OUTSIDE))
    nSlot = nKind == 1 ? 8 : nKind == 2 ? 9 : 0;
  else
    nSlot = nKind == 2 ? 9 : 1;
  // Slot 0 is meant for the face alone; the other sides get slot 11 in its place.
  if (!bFace && nSlot == 0) nSlot = 11;
  vBindTexture(nSlot);
  return 400;
}

// ---------------------------------------------------------------- camera

CRCamera CRRenderer::GetCamera() const {
  // The copy holds neither the projection kind nor the standard view; restoring it leaves both as
  // they are.
  CRCamera c;
  std::copy(m_adTrans, m_adTrans + 3, c.m_adTrans);
  std::copy(m_adAngles, m_adAngles + 3, c.m_adAngles);
  c.m_dTilt = m_dTilt;
  c.m_dTurn = m_dTurn;
  c.m_dZoom = m_dZoom;
  return c;
}

void CRRenderer::vSetCameraValues(const CRCamera& c) {
  std::copy(c.m_adTrans, c.m_adTrans + 3, m_adTrans);
  std::copy(c.m_adAngles, c.m_adAngles + 3, m_adAngles);
  m_dTilt = c.m_dTilt;
  m_dTurn = c.m_dTurn;
  m_dZoom = c.m_dZoom;
}

int CRRenderer::nGetStandardView() const {
  // Exact comparison works because vGetStandardCamera stores these very numbers. Equal directions
  // written otherwise are not recognised: an angle Z of -90 gives 5, although 270 gives 2.
  if (m_adAngles[0] == -90.0 && m_adAngles[1] == 0.0) {
    if (m_adAngles[2] == 90.0) return 3;
    if (m_adAngles[2] == 270.0) return 2;
    if (m_adAngles[2] == 180.0) return 0;
    if (m_adAngles[2] == 0.0) return 1;
  }
  if (m_adAngles[0] == 0.0 && m_adAngles[1] == 0.0 && m_adAngles[2] == 0.0) return 4;
  return 5;
}

void CRRenderer::vGetExtentRatio(int nCommand, double& eh, double& ev) const {
  // The 20000 for an axis without values matches the -10000 to 10000 that vComputeExtents assumes.
  auto span = [&](int a) { return m_Extent.m_abHas[a] ? m_Extent.m_adMax[a] - m_Extent.m_adMin[a] : 20000.0; };
  int h = 0, v = 2;
  // The front and back views show x across and z upwards, the side views y across, and the top
  // view y upwards.
  if (nCommand == ID_3D_VIEW_LEFT || nCommand == ID_3D_VIEW_RIGHT) h = 1;
  if (nCommand == ID_3D_VIEW_TOP) v = 1;
  eh = span(h) / m_dModelSize;
  ev = span(v) / m_dModelSize;
}

void CRRenderer::vGetStandardCamera(int nCommand, CRCamera& out) const {
  double z = 0.0;
  double x = -90.0;
  switch (nCommand) {
    case ID_3D_VIEW_FRONT:
      break;
    case ID_3D_VIEW_BACK:
      z = 180.0;
      break;
    case ID_3D_VIEW_LEFT:
      z = 270.0;
      break;
    case ID_3D_VIEW_RIGHT:
      z = 90.0;
      break;
    case ID_3D_VIEW_TOP:
      x = 0.0;
      break;
    default:
      // An unknown command leaves the result as the caller passed it in. vSetStandardView and
      // vRefitStandardView rely on this by passing the current camera.
      return;
  }
  out = CRCamera();
  out.m_adAngles[0] = x;
  out.m_adAngles[1] = 0.0;
  out.m_adAngles[2] = z;
  double w = 1.0, h = 1.0;
  vGetOrthoExtents(static_cast<double>(m_nClientWidth) / std::max(1, m_nClientHeight), w, h);
  double eh = 1.0, ev = 1.0;
  vGetExtentRatio(nCommand, eh, ev);
  // The tighter direction decides, with a tenth left as margin. In a window of aspect 2, a front
  // view 10000 wide and 5000 high of a model of size 10000 gives min(1.1 / 0.5, 2.2 / 1) = 2.2,
  // hence a zoom of 1.98.
  out.m_dZoom = 0.9 * std::min(ev > 0.0 ? h / ev : 1e9, eh > 0.0 ? w / eh : 1e9);
  if (out.m_dZoom >= 1e9) out.m_dZoom = 1.0;
}

void CRRenderer::vSetStandardView(int nCommand) {
  CRCamera c = GetCamera();
  vGetStandardCamera(nCommand, c);
  vSetCameraValues(c);
  m_nStandardView = nCommand;
  // The flag alone does not change the projection matrix; vSetProjectionSize has to run before the
  // new kind shows.
  m_bParallel = true;
}

void CRRenderer::vRefitStandardView() {
  CRCamera c = GetCamera();
  vGetStandardCamera(m_nStandardView, c);
  std::copy(c.m_adTrans, c.m_adTrans + 3, m_adTrans);
  std::copy(c.m_adAngles, c.m_adAngles + 3, m_adAngles);
  // Tilt and turn are deliberately absent from this copy; vHome clears them itself before it calls
  // here.
  m_dZoom = c.m_dZoom;
}

void CRRenderer::vToggleProjection(CRCamera& saved) {
  m_bParallel = !m_bParallel;
  if (m_bParallel) {
    std::copy(saved.m_adTrans, saved.m_adTrans + 3, m_adTrans);
    std::copy(saved.m_adAngles, saved.m_adAngles + 3, m_adAngles);
    m_dZoom = saved.m_dZoom;
  } else {
    // On leaving parallel view its shifts, angles and zoom go into the caller's camera, from which
    // the next toggle takes them back. The perspective view starts from home each time; its own
    // camera is not kept.
    std::copy(m_adTrans, m_adTrans + 3, saved.m_adTrans);
    std::copy(m_adAngles, m_adAngles + 3, saved.m_adAngles);
    saved.m_dZoom = m_dZoom;
    vRestoreHomeCamera();
  }
}

void CRRenderer::vRestoreHomeCamera() {
  std::copy(m_adHomeTrans, m_adHomeTrans + 3, m_adTrans);
  std::copy(m_adHomeAngles, m_adHomeAngles + 3, m_adAngles);
  m_dTilt = m_dTurn = 0.0;
  m_dZoom = 1.0;
}

void CRRenderer::vHome() {
  if (m_bParallel) {
    m_dTilt = m_dTurn = 0.0;
    vRefitStandardView();
  } else {
    vRestoreHomeCamera();
  }
}

CRCamera CRRenderer::GetHomeCamera() const {
  CRCamera c;
  if (m_bParallel) {
    vGetStandardCamera(m_nStandardView, c);
  } else {
    std::copy(m_adHomeTrans, m_adHomeTrans + 3, c.m_adTrans);
    std::copy(m_adHomeAngles, m_adHomeAngles + 3, c.m_adAngles);
    c.m_dZoom = 1.0;
  }
  return c;
}

void CRRenderer::vSetHomeCamera() {
  // Home consists of shifts and angles. Tilt, turn and zoom are not stored, as vRestoreHomeCamera
  // sets them to 0, 0 and 1.
  std::copy(m_adTrans, m_adTrans + 3, m_adHomeTrans);
  std::copy(m_adAngles, m_adAngles + 3, m_adHomeAngles);
}

void CRRenderer::vPan(int x0, int y0, int x1, int y1) {
  if (m_bParallel) {
    CRGlProjector proj(CRWindowRect{0, 0, m_nClientWidth, m_nClientHeight});
    const CGPoint a = proj.pntUnprojectDepth(x0, y0);
    const CGPoint b = proj.pntUnprojectDepth(x1, y1);
    // The shift lies inside the scale in vSetCamera, so a distance in view units is divided by
    // scale and zoom to become a shift in model units.
    const double f = dGetScale() * m_dZoom;
    m_adTrans[0] += (b.x - a.x) / f;
    m_adTrans[1] += (b.y - a.y) / f;
  } else {
    m_adTrans[0] += 25.0 * (x1 - x0);
    // Subtracted because window y grows downwards while the view's y grows upwards.
    m_adTrans[1] -= 25.0 * (y1 - y0);
  }
}

void CRRenderer::vZoomAt(const CGPoint& p, double f) {
  // Keeps the point p in place while zooming. With scale times zoom 0.5, f = 2 and p.x = 1, d is 1
  // and the shift changes by -1. A point at 2 then moves to 1, and 1 x 0.5 x 2 is again 1 in the
  // view.
  const double d = dGetScale() * f * m_dZoom;
  m_adTrans[0] += p.x * (1.0 - f) / d;
  m_adTrans[1] += p.y * (1.0 - f) / d;
  m_dZoom *= f;
}

void CRRenderer::vZoomToRect(const CGPoint& a, const CGPoint& b, double f) {
  // Uses the zoom from before the change, because a and b were measured under it. The shift brings
  // the middle of the rectangle to the centre of the view.
  const double d = dGetScale() * m_dZoom;
  m_adTrans[0] -= (a.x + b.x) / 2.0 / d;
  m_adTrans[1] -= (a.y + b.y) / 2.0 / d;
  m_dZoom *= f;
}

void CRRenderer::vWheelStep(double dStep, double dFactor) {
  // In parallel view distance does not change the size on screen, so the zoom stands in for moving
  // closer.
  if (m_bParallel)
    m_dZoom *= dFactor;
  else
    m_adTrans[2] += dStep;
}

void CRRenderer::vWalk(bool bForwards, double d) {
  const double t = dRad(dReduce(m_dTilt));
  const double u = dRad(dReduce(m_dTurn));
  // The direction has length 1 for any tilt and turn, so the shift changes by exactly d. With both
  // at 0 it is (0, 0, -1): bForwards lowers the z shift and takes the model away from the eye,
  // which is why vKeyZoom can pass its bBackwards here.
  const double dir[3] = {std::cos(t) * std::sin(u), std::sin(t) * std::sin(u), -std::cos(u)};
  for (int i = 0; i < 3; ++i) m_adTrans[i] += (bForwards ? d : -d) * dir[i];
}

void CRRenderer::vDragWalk(double dFactor, double dDistance, double dAngleStep) {
  if (m_bParallel) {
    m_dZoom *= dFactor;
  } else {
    vWalk(true, dDistance);
    m_adAngles[2] += dAngleStep;
  }
}

void CRRenderer::vKeyMove(bool bShift, bool bCtrl, int nAxis, double dAngleStep, double dMoveStep) {
  if (bShift && !bCtrl) {
    m_adAngles[nAxis == 0 ? 2 : 0] += dAngleStep;
  } else if (bShift && bCtrl) {
  } else if (bCtrl) {
    (nAxis == 0 ? m_dTurn : m_dTilt) += dAngleStep;
  } else {
    // In parallel view only the sign of dMoveStep counts. The step is 0.22 view units, a tenth of
    // the 2.2 that vGetOrthoExtents gives the shorter window side, so it looks the same at any
    // zoom.
    const double m = m_bParallel ? (dMoveStep > 0 ? 1.0 : -1.0) * 0.22 / (dGetScale() * m_dZoom) : dMoveStep;
    m_adTrans[nAxis == 0 ? 0 : 1] += m;
  }
}

void CRRenderer::vKeyZoom(bool bBackwards, double dDistance, double dFactor) {
  if (m_bParallel)
    m_dZoom *= dFactor;
  else
    vWalk(bBackwards, dDistance);
}

int CRRenderer::nGetAnimationSteps(double dDistance, double dAngle) {
  const int s = nGetIniInt("InfoSettings", "AnimationSteps", 10, pszProgramIni());
  if (s == 0) return 0;
  // The share for the distance grows with its square root and is capped at the setting. With 10
  // steps set, a distance of 1000 gives 3 and one of 9000 gives the full 10. A turn of 180 degrees
  // gives 5, and the larger share wins.
  const double m = std::trunc(std::min<double>(s, s * std::sqrt(dDistance / 1000.0) / 3.0));
  const double a = s * std::fabs(dAngle) / 360.0;
  return static_cast<int>(std::trunc(std::max(m, a)));
}

void CRRenderer::vMoveCamera(int nPauseMs, const CRCamera& target) {
  const CRCamera start = GetCamera();
  double dDist = 0.0;
  for (int i = 0; i < 3; ++i)
    dDist += (target.m_adTrans[i] - start.m_adTrans[i]) * (target.m_adTrans[i] - start.m_adTrans[i]);
  double dAngle = target.m_adAngles[2] - start.m_adAngles[2];
  while (dAngle > 180.0) dAngle -= 360.0;
  while (dAngle < -180.0) dAngle += 360.0;
  const int n = nGetAnimationSteps(std::sqrt(dDist), dAngle);
  // A negative pause means no animation: the camera jumps to the target and is painted once.
  if (nPauseMs < 0) {
    vSetCameraValues(target);
    if (m_fnPaintNow) m_fnPaintNow();
    return;
  }
  // With n = 0 the loop does not run, so the division by n below cannot meet a zero.
  for (int i = 1; i <= n; ++i) {
    const double f = static_cast<double>(i) / n;
    CRCamera c;
    for (int k = 0; k < 3; ++k) {
      c.m_adTrans[k] = start.m_adTrans[k] + f * (target.m_adTrans[k] - start.m_adTrans[k]);
      c.m_adAngles[k] = start.m_adAngles[k] + f * (target.m_adAngles[k] - start.m_adAngles[k]);
    }
    c.m_dTilt = start.m_dTilt + f * (target.m_dTilt - start.m_dTilt);
    c.m_dTurn = start.m_dTurn + f * (target.m_dTurn - start.m_dTurn);
    c.m_dZoom = start.m_dZoom + f * (target.m_dZoom - start.m_dZoom);
    vSetCameraValues(c);
    if (m_fnPaintNow) m_fnPaintNow();
    if (nPauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(nPauseMs));
  }
  // Without steps the method still waits for a time in proportion to the setting: 10 steps with a
  // pause of 40 give 200 ms, and 800 ms is the limit.
  if (n == 0) {
    const int s = nGetIniInt("InfoSettings", "AnimationSteps", 10, pszProgramIni());
    const int ms = std::min(800, std::max(0, s * nPauseMs / 2));
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
  // Sets the exact target, because the interpolated last step can differ from it by rounding and
  // the test in nGetStandardView compares exactly. It also covers the case of no steps.
  vSetCameraValues(target);
}
