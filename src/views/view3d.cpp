/*
 * Runs the interactive OpenGL view of a truss model. Mouse, wheel and keys change the camera held
 * in the renderer, and the repaint that follows runs bRenderScene, which draws through the
 * renderer's display lists. m_nMotion says which navigation is under way and so picks full or fast
 * drawing; one shared timer, told apart by m_nTimer, ends a navigation, brings up the rested
 * highlight and steps the animation. Compiling a list also fills m_Cache, and the frame captures
 * m_Projector; picks and the perspective window zoom read both, so they answer for what was last
 * drawn. Code that changes what the lists show must delete them before it asks for a repaint.
 */
#include "views/view3d.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/display_items.h"
#include "model/layers.h"
#include "model/obarray.h"
#include "opengl/geometry_file.h"
#include "opengl/gl_state.h"
#include "opengl/light_settings.h"
#include "opengl/offscreen.h"
#include "opengl/scene_services.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/qt/clipboard.h"
#include "platform/qt/desktop.h"
#include "platform/qt/print_target.h"
#include "platform/resources.h"
#include "platform/string_ids.h"
#include "printing/records/pdf_output.h"
#include "truss/truss.h"
#include "views/draw_alt.h"
#include "views/info_dialog.h"
#include "views/print_jobs.h"
#include "views/records/bookmark.h"
#include "views/view3d_animator.h"
#include "views/view3d_light_dlg.h"
#include "views/view3d_menu.h"
#include "views/view3d_resolution_dlg.h"
#include "views/view_services.h"
#include "widgets/file_dialog.h"
#include "widgets/small_dlgs.h"
#include "widgets/status_bar.h"
#include "widgets/widget_link.h"

namespace {

// The colour-depth information: its text, its do-not-show-again check box and
// the INI section and key that remember the tick.
constexpr UINT kIdsColourDepthText = 64172;
constexpr UINT kIdsNotAgainCheck = IDS_DONT_SHOW_AGAIN;
constexpr UINT kIdsInfoSection = IDS_INFO_DLG_SECTION;
constexpr UINT kIdsColourDepthKey = 64174;
// Test flag that shows the colour-depth information on any display.
constexpr int kTestFlagColourDepthInfo = 10;

// View timers: end of wheel or key navigation, animation step, hover rest.
constexpr int kTimerNavigation = 100;
// Each wheel or key step starts this wait again, so full drawing returns half a second after the
// last one.
constexpr int kNavigationMs = 500;
// The hover timer: the highlight after the cursor rested over a truss.
constexpr int kTimerHover = 102;
constexpr int kHoverMs = 600;
// A mouse jump larger than this (after the cursor wrapped) is no navigation.
constexpr int kMaxJump = 300;

// Option flags 9: highlight the hovered truss after the cursor rests; 10: no
// fast drawing while navigating.
constexpr int kOptionHoverHighlight = 9;
constexpr int kOptionNoFastDrawing = 10;

// A right drag up to this many pixels is a click: the context menu.
constexpr int kMaxClickDrag = 4;

// Print bitmaps: the longer side up to this many pixels in full; larger
// than this many megabytes the user is asked once.
constexpr int kPrintBitmapBase = 1000;
constexpr int kPrintBitmapAskMegabytes = 64;
constexpr UINT kIdBitmapMemoryQuestion = 64615;
// Picture export: the places of the file dialog and its filter list.
constexpr int kPicturePlaces = 3;
constexpr UINT kIdPictureFilter = 64180;

// Turns the bitmap into a Qt image. Its rows are stored bottom up and its pixels as blue, green,
// red, so row y is read from row nHeight - 1 - y and bytes 0 and 2 change places: with a height of
// 3, image row 0 comes from bitmap row 2.
QImage ImageOf(const CDib& dib) {
  QImage img(dib.nWidth, dib.nHeight, QImage::Format_RGB888);
  for (int y = 0; y < dib.nHeight; ++y) {
    // The two formats may pad their rows differently, so source rows are found by nStride and
    // target rows by scanLine, not by one running pointer.
    const BYTE* src = &dib.bits[static_cast<size_t>(dib.nHeight - 1 - y) * dib.nStride()];
    uchar* dst = img.scanLine(y);
    for (int x = 0; x < dib.nWidth; ++x) {
      dst[3 * x] = src[3 * x + 2];
      dst[3 * x + 1] = src[3 * x + 1];
      dst[3 * x + 2] = src[3 * x];
    }
  }
  return img;
}

}  // namespace

int nGetAnimationPause() { return nGetIniInt("InfoSettings", "AnimatePause", 50, sGetProgramIni().c_str()); }

// The fraction is cut off and the direction reversed: 330.7 becomes 330 and shows as 30. Zero is
// handled apart, or it would show as 360.
int nElevationShown(double dAngleZ) {
  const int n = static_cast<int>(dAngleZ);
  return n == 0 ? 0 : 360 - n;
}

// Undoes nElevationShown: 30 gives 330. A shown 0 gives 360, which is the same direction as 0.
double dAngleFromElevation(int nShown) { return 360.0 - nShown; }

// ---------------------------------------------------------------- zoom

void CR3DZoom::vSetFromRects(const QRect& w, const QRect& s) {
  // Right and bottom are built from position plus size, because QRect::right() and bottom() lie
  // one pixel inside the true edge.
  const double l = w.left(), t = w.top(), r = w.left() + w.width(), b = w.top() + w.height();
  const double L = s.left(), T = s.top(), R = s.left() + s.width(), B = s.top() + s.height();
  // An empty rectangle on either side would divide by zero below; the zoom then stays as it was.
  if (B == T || R == L || r == l || b == t) return;
  // The scale is the mean of the height and width ratios, and the offsets are fractions of the
  // window. For a window of 800 x 600 and a selection of 400 x 300 at (200, 150), the scale is 2
  // and both offsets are 0.25.
  m_dScale = ((b - t) / (B - T) + (r - l) / (R - L)) / 2.0;
  m_dOffsetX = (L - l) / (r - l);
  m_dOffsetY = (T - t) / (b - t);
}

// The second selection was made in a picture already enlarged, so its offsets shrink by the
// present scale; the scale must therefore be multiplied last. Combining scale 2, offset 0.25 with
// the same again gives offset 0.25 + 0.125 = 0.375 and scale 4.
void CR3DZoom::vCombine(const CR3DZoom& o) {
  m_dOffsetX += o.m_dOffsetX / m_dScale;
  m_dOffsetY += o.m_dOffsetY / m_dScale;
  m_dScale *= o.m_dScale;
}

// Works in the -1 to 1 range of the finished picture, which is 2 wide, hence the factor 2. OpenGL
// applies the last call to a point first: the selection's corner moves to the top left, which then
// stays fixed while the picture is scaled. With scale 2 and offset 0.25, x = -0.5 moves to -1 and
// stays there.
void CR3DZoom::vApply() const {
  glTranslated(-1.0, 1.0, 0.0);
  glScaled(m_dScale, m_dScale, 1.0);
  glTranslated(1.0, -1.0, 0.0);
  glTranslated(-2.0 * m_dOffsetX, 2.0 * m_dOffsetY, 0.0);
}

// ---------------------------------------------------------------- view

CR3DView::CR3DView(CVogDoc* pDoc, const CRShowMode* pPlanShowMode, int nCurrentLayer, QWidget* pParent)
    : CGOpenGLView(pParent), m_pDoc(pDoc) {
  m_SavedParallel.m_adTrans[0] = -90.0;
  m_SavedParallel.m_adTrans[2] = 90.0;
  m_SavedParallel.m_adAngles[0] = 0.0;
  for (double& d : m_Remembered.m_adAngles) d = 0.0;
  m_Remembered.m_dZoom = 0.0;
  // The view keeps its own copy of the plan's show mode, and the renderer gets a pointer to that
  // copy.
  if (pPlanShowMode) m_ShowMode = *pPlanShowMode;
  m_pRenderer = std::make_unique<CRRenderer>(pDoc, &m_ShowMode, pDoc ? pDoc->pGetLayers() : nullptr, nCurrentLayer);
  // repaint draws before it returns, while update would merely queue a paint; the renderer can
  // thus show a frame in the middle of its own work.
  m_pRenderer->m_fnPaintNow = [this]() { repaint(); };
  // The home camera is set before it is remembered, so Previous View has a valid target before the
  // first navigation.
  m_pRenderer->vSetHomeCamera();
  vRememberCamera();
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, Qt sends moves only while a button is down, and the hover highlight would
  // get none.
  setMouseTracking(true);
  setMinimumSize(100, 100);
  // The right button belongs to the rubber band; its click shows the menu.
  setContextMenuPolicy(Qt::PreventContextMenu);
  m_bHighlightAtOnce = nGetIniInt("InfoSettings", "HoverHighlight2", 1, sGetProgramIni().c_str()) != 0;
  // Posted, so the window is up before the information shows.
  const QScreen* pScreen = QGuiApplication::primaryScreen();
  if ((pScreen && pScreen->depth() <= 8) || nWidgetTestFlag(kTestFlagColourDepthInfo) != 0)
    QTimer::singleShot(0, this, [this]() { bOnCommand(ID_3D_COLOUR_DEPTH_INFO); });
}

// Display lists belong to the OpenGL context, which must be current to delete them. Without a
// context there are none to delete, but the triangle cache is ordinary memory and is cleared
// either way.
CR3DView::~CR3DView() {
  vKillTimer();
  if (context()) {
    makeCurrent();
    m_pRenderer->vDeleteLists();
    if (m_bHoverList) glDeleteLists(kListHover, 1);
    doneCurrent();
  }
  vClearTriangleCache(m_Cache);
}

// The window in device pixels, as OpenGL counts them, while Qt's width and mouse positions are
// logical: 800 wide at a ratio of 1.5 gives 1200.
CRWindowRect CR3DView::ClientRect() const {
  const qreal r = devicePixelRatioF();
  return CRWindowRect{0, 0, static_cast<int>(width() * r), static_cast<int>(height() * r)};
}

// Mouse positions must pass through here before they meet the projector, or picks would miss on a
// scaled display.
QPoint CR3DView::DevicePoint(const QPoint& p) const {
  const qreal r = devicePixelRatioF();
  return QPoint(static_cast<int>(p.x() * r), static_cast<int>(p.y() * r));
}

void CR3DView::vSetupLights() { m_pRenderer->vSetupLightsAndMaterial(); }

bool CR3DView::SetupContext() {
  // A new context (the window moved into the frame, or got a new surface)
  // holds none of the lists compiled before.
  m_pRenderer->vForgetLists();
  // The texture and state calls below go to the new context, so they have to wait until the base
  // class has set it up.
  if (!CGOpenGLView::SetupContext()) return false;
  m_pRenderer->vLoadTextures();
  m_pRenderer->vSetGlState(false);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  return true;
}

bool CR3DView::bSetPerspective(double dAspect) {
  // The zoom goes onto the matrix before the projection, so that it acts on the projected picture.
  // In parallel projection the zoom belongs to the camera and none is applied here.
  if (!m_pRenderer->bIsParallel() && m_bPictureZoom) m_Zoom.vApply();
  const CRWindowRect rc = ClientRect();
  // At least 1 pixel, so that a collapsed window gives no zero size to divide by.
  m_pRenderer->m_nClientWidth = std::max(1, rc.right);
  m_pRenderer->m_nClientHeight = std::max(1, rc.bottom);
  return m_pRenderer->bSetProjection(dAspect);
}

bool CR3DView::bSetViewTransform() { return m_pRenderer->bSetViewTransform(); }

void CR3DView::OnUpdate() {
  // The hovered truss may be gone with the change.
  m_pHoverTruss = nullptr;
  m_pHoverMember = nullptr;
  m_bRested = false;
  // The hover list goes along with the pointers, since it would still draw the old truss. With the
  // scene lists deleted too, the next frame compiles them again and refills the triangle cache.
  vDeleteHoverList();
  if (context()) {
    makeCurrent();
    m_pRenderer->vDeleteLists();
  }
  m_pRenderer->vComputeExtents();
  m_bExtentsDone = true;
  update();
}

// Deletes the lists without asking for a paint; the caller has to follow with update or repaint.
void CR3DView::vDeleteLists() {
  if (context()) {
    makeCurrent();
    m_pRenderer->vDeleteLists();
  }
}

bool CR3DView::bRenderScene() {
  // The extents are computed once, before the first frame, and again only when OnUpdate reports a
  // change.
  if (!m_bExtentsDone) {
    m_pRenderer->vComputeExtents();
    m_bExtentsDone = true;
  }
  // 1 asks for the fast drawing, 0 for the full one, and each has its own list. A rubber band
  // counts as full, because the scene stands still while it is drawn.
  m_nFast = (m_nMotion == MOTION_NONE || m_nMotion == MOTION_RUBBER || bGetOption(kOptionNoFastDrawing)) ? 0 : 1;
  if (!m_pRenderer->bHasModel()) return false;
  m_pRenderer->vSetCamera();
  // The geometry file is drawn in place of the model. Its message reaches the status bar only when
  // it differs from the last one, so repeated paints do not overwrite the pane again and again.
  if (m_bShowGeometryFile && m_pDoc) {
    CString sReason;
    vDrawGeometryFile(*m_pDoc, &sReason);
    if (sReason != m_sGeometryFileReason && !sReason.IsEmpty())
      if (CRStatusBar* pBar = CRStatusBar::pGetMain()) pBar->vSetPaneText(0, sReason);
    m_sGeometryFileReason = sReason;
    return true;
  }
  // Captured after the camera is set, for the picks and window zooms that happen between two
  // frames.
  m_Projector.vCapture(ClientRect());
  vDrawRubberBand();
  // Triangles are collected only while a list is being compiled; calling a finished list would add
  // none. The cache is emptied first, or the same triangles would be in it twice, and passing
  // nullptr ends the collecting.
  if (!m_pRenderer->bHasList(m_nFast)) {
    vClearTriangleCache(m_Cache);
    vBeginTriangleCache(&m_Cache);
    m_pRenderer->vDrawScene(m_nFast, bPicking);
    vBeginTriangleCache(nullptr);
  } else {
    m_pRenderer->vDrawScene(m_nFast, bPicking);
  }
  // The hovered truss, at once or once the cursor rested on it.
  if (m_pHoverTruss && (m_bHighlightAtOnce || m_bRested)) {
    // The highlight is compiled on first need and then reused until the hover or the rest state
    // changes.
    if (!m_bHoverList) vBuildHoverList();
    if (m_bHoverList) glCallList(kListHover);
  }
  return true;
}

// Compiles the hovered truss into a list of its own, so that moving the cursor does not force the
// whole scene to be compiled again. It issues OpenGL calls, so the context must be current. On an
// early return m_bHoverList stays false and bRenderScene calls no list.
void CR3DView::vBuildHoverList() {
  vDeleteHoverList();
  CRSceneTrussServices* p3DTrusses = TRService<CRSceneTrussServices>::Get();
  if (!m_pHoverTruss || !p3DTrusses || !m_pDoc) return;
  CRTrussAr* pTrusses = m_pDoc->pGetTrussAr();
  // The truss's place in the document goes into the pick name; it stays -1 if the truss is not
  // found.
  int nIndex = -1;
  for (int i = 0; pTrusses && i < pTrusses->GetSize(); ++i)
    if (pTrusses->pGetTruss(i) == m_pHoverTruss) nIndex = i;
  glNewList(kListHover, GL_COMPILE);
  glPushAttrib(GL_LINE_BIT);
  glLineWidth(2.0f);
  {
    // The block ends the life of state before glEndList, so whatever its destructor issues is
    // still recorded in the list.
    CRGlState state;
    // Once rested, the highlight shows through whatever lies in front.
    if (bGetOption(kOptionHoverHighlight) && m_bRested) state.vDisable(GL_DEPTH_TEST);
    CRPickName name(nIndex, pTrusses ? pTrusses->GetSize() : 1);
    // Shift is read while the list is compiled; pressing it later has no effect until the list is
    // built again.
    if (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) name.m_pFilter = m_pHoverMember;
    p3DTrusses->vDrawTruss(*m_pHoverTruss, *m_pRenderer, false, true, kSceneNormal, name);
  }
  glPopAttrib();
  glEndList();
  m_bHoverList = true;
}

void CR3DView::vDeleteHoverList() {
  if (!m_bHoverList) return;
  if (context()) {
    makeCurrent();
    glDeleteLists(kListHover, 1);
  }
  // Cleared even when there is no context to delete from, so the next highlight builds a fresh
  // list.
  m_bHoverList = false;
}

void CR3DView::vUpdateCursor() {
  setCursor(m_pHoverTruss && m_nMotion == MOTION_NONE ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CR3DView::vOnHover(const QPoint& p) {
  const CRStatusBar* pBar = CRStatusBar::pGetMain();
  const bool bInfo = pBar && pBar->bIsInfoVisible3D();
  const bool bHighlight = m_bHighlightAtOnce || bGetOption(kOptionHoverHighlight);
  // The highlight after a rest needs the pick too, info pane or not.
  CRTruss* pTruss = nullptr;
  CRTriangleKey pMember = nullptr;
  // One pick serves both the info pane and the highlight, and it is skipped when neither wants it.
  if (bInfo || bHighlight) pTruss = pPickTruss(p, &pMember);
  if (CR3DViewInfoServices* pInfo = TRService<CR3DViewInfoServices>::Get(); bInfo && pInfo)
    pInfo->vShowObjectInfo(pTruss);
  // pPickTruss can fill in the member and still find no truss for it, so the member is passed on
  // only together with a truss.
  if (bHighlight)
    vSetHover(pTruss, pTruss ? pMember : nullptr);
  else
    vSetHover(nullptr, nullptr);
}

// Takes the truss and member now under the cursor, null for none. A change swaps the highlight and
// starts the rest wait afresh; the same truss again merely prolongs a wait still running.
void CR3DView::vSetHover(CRTruss* pTruss, CRTriangleKey pMember) {
  const bool bOption = bGetOption(kOptionHoverHighlight);
  if (pTruss != m_pHoverTruss || pMember != m_pHoverMember) {
    // A highlight that came from resting has to vanish at once. The pointers are cleared before
    // the repaint, so that this frame draws none.
    if (m_pHoverTruss && bOption && !m_bHighlightAtOnce) {
      m_pHoverTruss = nullptr;
      m_pHoverMember = nullptr;
      vDeleteHoverList();
      m_bRested = false;
      repaint();
    }
    m_pHoverTruss = pTruss;
    m_pHoverMember = pMember;
    if (bOption) m_bRested = false;
    if (m_bHighlightAtOnce) {
      vDeleteHoverList();
      update();
    }
    vUpdateCursor();
    if (!bOption) return;
    // The timer is shared: a hover wait is replaced, but a running navigation or animation timer
    // keeps its place and no hover wait starts.
    if (m_nTimer == kTimerHover) vKillTimer();
    if (m_nTimer == 0 && m_pHoverTruss) vStartTimer(kTimerHover, kHoverMs);
    return;
  }
  // Further moves over the same truss push the highlight back until the cursor has rested for the
  // full time. Once the timer has fired, m_nTimer is 0 and the highlight stays through such moves.
  if (m_pHoverTruss && bOption && m_nTimer == kTimerHover) {
    m_bRested = false;
    vStartTimer(kTimerHover, kHoverMs);
  }
}

// Draws the selection rectangle with both matrices set to identity, so positions run from -1 to 1,
// and puts matrices and switches back for the scene that follows.
void CR3DView::vDrawRubberBand() {
  if (!m_Rubber) return;
  const double w = std::max(1, width()), h = std::max(1, height());
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  const GLboolean bLight = glIsEnabled(GL_LIGHTING);
  const GLboolean bTex = glIsEnabled(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glColor3d(0.0, 0.0, 0.0);
  const QRect r = m_Rubber->normalized();
  // Pixels become fractions of the window with y turned upward: in a window 800 wide, x = 400
  // gives 0, and y = 0 gives 1. Both sides of the ratio are logical pixels, so no device ratio is
  // needed. Depth -1 is the nearest possible, which keeps the frame in front of the scene drawn
  // after it when depth testing is on.
  auto v = [&](int x, int y) { glVertex3d(-1.0 + 2.0 * x / w, 1.0 - 2.0 * y / h, -1.0); };
  glBegin(GL_LINE_LOOP);
  v(r.left(), r.bottom());
  v(r.right(), r.bottom());
  v(r.right(), r.top());
  v(r.left(), r.top());
  glEnd();
  if (bLight) glEnable(GL_LIGHTING);
  if (bTex) glEnable(GL_TEXTURE_2D);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}

void CR3DView::vRememberCamera() { m_Remembered = m_pRenderer->GetCamera(); }

// Frames painted during the move count as panning and so use the fast drawing. The former motion
// is put back before the last update, which then draws in full if nothing else is going on.
void CR3DView::vAnimateTo(int nPause, const CRCamera& target) {
  const int nSaved = m_nMotion;
  m_nMotion = MOTION_PAN;
  m_pRenderer->vMoveCamera(nPause, target);
  m_nMotion = nSaved;
  update();
}

void CR3DView::vToggleProjection() {
  m_pRenderer->vToggleProjection(m_SavedParallel);
  makeCurrent();
  // The projection matrix still holds the old kind after the switch, so it is set again here with
  // the context current.
  vSetProjectionFromClient();
  update();
}

void CR3DView::vSetStandardView(UINT nCommand) {
  m_pRenderer->vSetStandardView(static_cast<int>(nCommand));
  vResetPictureZoom();
  makeCurrent();
  vSetProjectionFromClient();
  update();
}

// The table's order must match the numbers the renderer gives its standard views, 0 to 4. Any
// other number means no standard view and returns 0.
UINT CR3DView::nGetStandardViewCommand() const {
  static constexpr UINT kCommands[] = {ID_3D_VIEW_BACK, ID_3D_VIEW_FRONT, ID_3D_VIEW_LEFT, ID_3D_VIEW_RIGHT,
                                       ID_3D_VIEW_TOP};
  const int n = m_pRenderer->nGetStandardView();
  return n >= 0 && n <= 4 ? kCommands[n] : 0;
}

void CR3DView::OnHome() {
  vResetPictureZoom();
  // Remembered before the camera moves, so that Previous View leads back here.
  vRememberCamera();
  CRCamera target = m_pRenderer->GetHomeCamera();
  target.m_dTilt = target.m_dTurn = 0.0;
  vAnimateTo(0, target);
}

void CR3DView::OnPreviousView() {
  // Copied first, because vRememberCamera overwrites it. The two cameras thus change places, and a
  // second call returns to where the first began.
  const CRCamera taken = m_Remembered;
  vRememberCamera();
  vAnimateTo(0, taken);
}

void CR3DView::OnLights() {
  if (bEditLightSettings(*pGetLightSettings(), this)) {
    vDeleteLists();
    repaint();
  }
}

void CR3DView::OnReloadTextures() {
  // Loading textures needs the current context, and the lists go afterwards because they may refer
  // to the textures just replaced.
  makeCurrent();
  m_pRenderer->vLoadProjectTextures(m_pRenderer->sGetTextureFolder());
  m_pRenderer->vDeleteLists();
  repaint();
}

void CR3DView::vPictureZoom(QRect sel) {
  // Grow the rectangle to the window's aspect around its centre.
  sel = sel.normalized();
  // The centre is kept because setWidth and setHeight hold the top left corner and grow to one
  // side. In a window of 800 x 400 a selection of 100 x 100 becomes 200 x 100 around the same
  // centre.
  const QPoint c = sel.center();
  const double a = static_cast<double>(width()) / std::max(1, height());
  if (sel.width() < sel.height() * a)
    sel.setWidth(static_cast<int>(sel.height() * a));
  else
    sel.setHeight(static_cast<int>(sel.width() / a));
  sel.moveCenter(c);
  // A new picture zoom starts from none, while a further one adds to what is already shown.
  if (!m_bPictureZoom) m_Zoom.vReset();
  CR3DZoom z;
  z.vSetFromRects(rect(), sel);
  m_Zoom.vCombine(z);
  m_bPictureZoom = true;
  makeCurrent();
  vSetProjectionFromClient();
  update();
}

// Moves the camera so that the rectangle fills the window. It finds the nearest drawn vertex
// inside, unprojects the rectangle at about that depth and the whole window at the front, and
// shifts the camera by the difference between the eye points fitted to the two.
void CR3DView::vZoomWindowPerspective(QRect rect) {
  rect = rect.normalized();
  // With Ctrl the camera stays put and only the finished picture is enlarged.
  if (m_bRubberCtrl) {
    vPictureZoom(rect);
    return;
  }
  // The depth of the nearest drawn vertex inside the rectangle's frustum.
  const QPoint lt = DevicePoint(rect.topLeft()), rb = DevicePoint(rect.bottomRight());
  CRMathPlane rRB, rLB, rLT, rRT;
  m_Projector.vGetPickRay(rb.x(), rb.y(), rRB);
  m_Projector.vGetPickRay(lt.x(), rb.y(), rLB);
  m_Projector.vGetPickRay(lt.x(), lt.y(), rLT);
  m_Projector.vGetPickRay(rb.x(), lt.y(), rRT);
  CRMathPlane planes[5];
  vFrustumPlanes(rRB, rLB, rLT, rRT, planes);
  CGPoint v;
  // Nothing drawn lies inside the rectangle, so there is no depth to aim at and the camera stays.
  if (!bFindVertexInFrustum(m_Cache, planes, v)) return;
  const CGPoint& n = planes[0].m_Normal;
  // The vertex is dropped at right angles onto planes[0]. Dividing by n times n makes this right
  // for a normal of any length, and a zero normal ends the zoom.
  const double nn = n.dDot(n);
  if (nn <= 0.0) return;
  const CGPoint foot = v - n * ((v - planes[0].m_Point).dDot(n) / nn);
  // The depth is read a tenth of the way from the vertex towards that plane, at most 5000 units:
  // at a distance of 20000 the step is 2000, at 80000 it is 5000.
  const double dDepth = m_Projector.dGetWindowDepth(v + vClampLength((foot - v) * 0.1, 5000.0));
  // The rectangle grown to the window's aspect around its centre.
  const QPoint c = rect.center();
  const double a = static_cast<double>(width()) / std::max(1, height());
  if (rect.width() < rect.height() * a)
    rect.setWidth(static_cast<int>(rect.height() * a));
  else
    rect.setHeight(static_cast<int>(rect.width() / a));
  rect.moveCenter(c);
  // Both rectangles read back in scene units in front of the camera: the
  // model-view holds only the view translation.
  double mv[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -3, 1};
  const CRWindowRect rc = ClientRect();
  // Fills out in the order top left, top right, bottom left, bottom right. OpenGL counts window
  // rows from the bottom, hence rc.bottom - d.y().
  auto unproject = [&](const QRect& r, double z, CGPoint out[4]) {
    const QPoint corners[4] = {r.topLeft(), QPoint(r.right(), r.top()), QPoint(r.left(), r.bottom()), r.bottomRight()};
    for (int i = 0; i < 4; ++i) {
      const QPoint d = DevicePoint(corners[i]);
      gluUnProject(d.x(), rc.bottom - d.y(), z, mv, m_Projector.m_adProjection, m_Projector.m_anViewport, &out[i].x,
                   &out[i].y, &out[i].z);
    }
  };
  CGPoint client[4], sel[4];
  unproject(QRect(0, 0, width(), height()), 0.0, client);
  unproject(rect, dDepth, sel);
  const CGPoint diff = pntFittingEye(sel) - pntFittingEye(client);
  CRCamera target = m_pRenderer->GetCamera();
  // Scene units become model units through half the model size: with a size of 20000, a difference
  // of 0.5 moves the camera by 5000. It is subtracted because the translation moves the model,
  // opposite to the eye.
  const double f = m_pRenderer->dGetModelSize() / 2.0;
  for (int i = 0; i < 3; ++i) target.m_adTrans[i] -= (i == 0 ? diff.x : i == 1 ? diff.y : diff.z) * f;
  vRememberCamera();
  vAnimateTo(0, target);
}

void CR3DView::vResetPictureZoom() {
  // Lets callers reset without asking first whether a picture zoom is on.
  if (!m_bPictureZoom) return;
  m_bPictureZoom = false;
  m_Zoom.vReset();
  makeCurrent();
  vSetProjectionFromClient();
  m_pRenderer->vDeleteLists();
  update();
}

// Casts a ray through the pixel and looks it up in the triangles of the last compiled list, so
// nothing is drawn for a pick. *pMemberOut is set as soon as a member is hit, even if no truss is
// found for it, and is left alone on a miss.
CRTruss* CR3DView::pPickTruss(const QPoint& p, CRTriangleKey* pMemberOut) {
  CRMathPlane ray;
  const QPoint d = DevicePoint(p);
  m_Projector.vGetPickRay(d.x(), d.y(), ray);
  const CRTriangleKey pMember = pFindMemberOnRay(m_Cache, ray);
  CR3DViewTrussServices* pTrusses = TRService<CR3DViewTrussServices>::Get();
  if (!pMember || !pTrusses) return nullptr;
  if (pMemberOut) *pMemberOut = pMember;
  return pTrusses->pTrussOfMember(m_pDoc, pMember);
}

void CR3DView::OnLButtonDblClk(const QPoint& p) {
  CRTruss* pTruss = pPickTruss(p);
  CR3DViewDrawingServices* pDrawings = TRService<CR3DViewDrawingServices>::Get();
  if (!pTruss || !pDrawings) return;
  const CString sPath = pDrawings->sGetTrussPdfPath(*pTruss, m_pDoc);
  if (!sPath.IsEmpty()) bOpenWithDesktop(sPath);
}

void CR3DView::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) OnLButtonDblClk(e->position().toPoint());
}

// The elevation is set in parallel projection, so a perspective view is switched first; it stays
// parallel even if the dialog is cancelled.
void CR3DView::OnElevation() {
  if (!m_pRenderer->bIsParallel()) vToggleProjection();
  CRElevationDlg dlg(this);
  dlg.m_nAngle = nElevationShown(m_pRenderer->m_adAngles[2]);
  if (dlg.DoModal() != IDOK) return;
  m_pRenderer->m_adAngles[2] = dAngleFromElevation(dlg.m_nAngle);
  repaint();
}

UINT CR3DView::nShowContextMenu(const QPoint& p) {
  CR3DMenu menu(m_pDoc, this);
  const QPoint g = mapToGlobal(p);
  menu.vSetPosition(g.x(), g.y());
  const int nId = menu.nTrackContextMenu(window());
  if (nId <= 0) return 0;
  // Inside a frame the command goes to the frame; a view without one handles it itself.
  if (auto* pFrame = qobject_cast<CRThreeDFrame*>(parentWidget()))
    pFrame->bOnCommand(static_cast<UINT>(nId));
  else
    bOnCommand(static_cast<UINT>(nId));
  return static_cast<UINT>(nId);
}

// Sizes a print bitmap from the quality setting, 0 to 100 percent. A longer side up to 1000 pixels
// is kept, and of the rest only that percentage is added: 4000 x 3000 at 25 gives 1000 + 25 * 3000
// / 100 = 1750, and the shorter side follows as 1750 * 3000 / 4000 = 1312.
void CR3DView::vGetBitmapSize(int nWidth, int nHeight, int& nOutWidth, int& nOutHeight) {
  const int q = std::clamp(nGetIniInt("Printer", "OpenGLQuality", 25, sGetProgramIni().c_str()), 0, 100);
  const bool bWide = nWidth >= nHeight;
  const int L = bWide ? nWidth : nHeight, S = bWide ? nHeight : nWidth;
  if (L <= 0) {
    nOutWidth = nOutHeight = 0;
    return;
  }
  const int nBase = std::min(L, kPrintBitmapBase);
  const int L2 = nBase + q * (L - nBase) / 100;
  // Multiplied in 64 bits, since the product of two large sides could overflow an int.
  const int S2 = static_cast<int>(static_cast<long long>(L2) * S / L);
  nOutWidth = bWide ? L2 : S2;
  nOutHeight = bWide ? S2 : L2;
}

bool CR3DView::bExportPicture(const CString& sPath, int nWidth, int nHeight) {
  // A picture can be asked for before the view was first painted, so the extents may still be
  // missing.
  if (!m_bExtentsDone) {
    m_pRenderer->vComputeExtents();
    m_bExtentsDone = true;
  }
  CDib dib;
  if (nWidth <= 0 || nHeight <= 0 || !bRenderPicture(*m_pRenderer, nWidth, nHeight, dib)) return false;
  CString sLower = sPath;
  sLower.MakeLower();
  // The ending alone picks the format, whatever its case: .jpg and .jpeg give JPEG, all others
  // BMP.
  const bool bJpeg = sLower.Right(4) == ".jpg" || sLower.Right(5) == ".jpeg";
  if (!bJpeg) return bWriteBmp(dib, sPath);
  return ImageOf(dib).save(QString::fromUtf8(sPath.c_str()), "JPG", 100);
}

void CR3DView::OnExportBitmap() {
  CRSetResolutionDlg dlg(this);
  const CRWindowRect rc = ClientRect();
  dlg.vSetWindowSize(rc.right, rc.bottom);
  if (dlg.exec() != QDialog::Accepted) return;
  int w = 0, h = 0;
  dlg.vGetSize(w, h);
  CString sName = m_pDoc ? m_pDoc->GetPathName() : CString();
  // The document's ending is cut off so that the dialog can suggest the picture's own.
  const int nDot = sName.ReverseFind('.');
  if (nDot > 0) sName = sName.Left(nDot);
  CFileDialogEx file(kPicturePlaces, FALSE, "bmp", sName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     pszGetCatalogueText(kIdPictureFilter), this);
  file.vSetProject(m_pDoc);
  if (file.DoModal() != IDOK) return;
  // The dialog answers in the stored form of paths.
  const CString sPath = sNativePath(file.GetPathName());
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const bool bOk = bExportPicture(sPath, w, h);
  QGuiApplication::restoreOverrideCursor();
  if (!bOk) nMessageBoxText(CString::Formatted("%s: the picture could not be written.", sPath.c_str()));
}

void CR3DView::OnCopyBitmap() {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  vCopyWindowToClipboard(this);
  QGuiApplication::restoreOverrideCursor();
}

bool CR3DView::bConfirmBitmapMemory(int nMegabytes) {
  // Static, so the question comes once in a program run and not once for each view. Exactly 64
  // megabytes still passes unasked.
  static bool s_bAsked = false;
  if (nMegabytes <= kPrintBitmapAskMegabytes || s_bAsked) return true;
  s_bAsked = true;
  CString sText = pszGetCatalogueText(kIdBitmapMemoryQuestion);
  // The number is put in by plain replacement and the text is not used as a format string, so
  // other percent signs in it do no harm.
  sText.Replace("%d", CString::Formatted("%d", nMegabytes));
  return nMessageBoxText(sText, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

bool CR3DView::bPrintTo(QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // The painter's origin already is the corner of the printable area, so the page starts at (0, 0)
  // and only the size is taken over.
  const QRect page(QPoint(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
  const bool bDrawn = bPrintPage(painter, page);
  painter.end();
  return bDrawn;
}

// The page frame runs in two stages around the pictures: stage 0 may supply the boxes to fill,
// stage 1 finishes the page. Without the service or without boxes, one picture takes the whole
// page. True means at least one picture was drawn.
bool CR3DView::bPrintPage(QPainter& painter, const QRect& page) {
  std::vector<QRect> boxes;
  CR3DViewPrintServices* pPrinting = TRService<CR3DViewPrintServices>::Get();
  if (pPrinting) pPrinting->vPageFrame(m_pDoc, painter, page, 0, boxes);
  if (boxes.empty()) boxes.push_back(page);
  const CRWindowRect client = ClientRect();
  bool bDrawn = false;
  if (!m_bExtentsDone) {
    m_pRenderer->vComputeExtents();
    m_bExtentsDone = true;
  }
  for (const QRect& box : boxes) {
    // CRRenderRect's right and bottom lie just past the edge, QRect's on the last pixel, hence + 1
    // going in and - 1 coming back: a box 100 wide at 0 has right() 99 and is passed as 100.
    const CRRenderRect fit = rcFitPictureToPage(std::max(1, client.right), std::max(1, client.bottom),
                                                CRRenderRect{box.left(), box.top(), box.right() + 1, box.bottom() + 1});
    const QRect target(QPoint(fit.left, fit.top), QPoint(fit.right - 1, fit.bottom - 1));
    int w = 0, h = 0;
    vGetBitmapSize(target.width(), target.height(), w, h);
    // A refusal ends the pictures but not the page; the closing frame stage still runs.
    if (!bConfirmBitmapMemory(nPrintBitmapMegabytes(w, h))) break;
    CDib dib;
    if (w <= 0 || h <= 0 || !bRenderPicture(*m_pRenderer, w, h, dib)) continue;
    painter.drawImage(target, ImageOf(dib));
    bDrawn = true;
  }
  if (pPrinting) pPrinting->vPageFrame(m_pDoc, painter, page, 1, boxes);
  return bDrawn;
}

void CR3DView::OnFilePrint(bool bDirect) {
  CR3DPrintJob job(*this, bDirect);
  if (m_pDoc) job.vSetTitle(sGetPrintTitle(*m_pDoc, kPrintingType3D));
  job.vDoPrint();
  // The PDF copy needs a job that really printed, a document and the setting, which is off by
  // default.
  if (!job.bLastRunPrinted() || !m_pDoc || nGetIniInt("PDF", "3DToPDF", 0, sGetProgramIni().c_str()) == 0) return;
  bPrintPdfCopy(job, *m_pDoc, kPrintingType3D, kPrintKind3D);
}

bool CR3DView::bPrintToPdf(const CString& sPath, const QPageLayout* pLayout) {
  auto pPdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
  pPdf->setOutputFormat(QPrinter::PdfFormat);
  pPdf->setOutputFileName(QString::fromUtf8(sPath.c_str()));
  // Without a layout the printer keeps its default page.
  if (pLayout) pPdf->setPageLayout(*pLayout);
  CR3DPrintJob job(*this);
  if (m_pDoc) job.vSetTitle(sGetPrintTitle(*m_pDoc, kPrintingType3D));
  job.pDoPrintOn(std::make_unique<CGQtPrintTarget>(std::move(pPdf)));
  return job.bLastRunPrinted();
}

void CR3DView::vSelectAt(const QPoint& p) {
  CRTruss* pTruss = pPickTruss(p);
  if (!pTruss || !m_pDoc || !m_pDoc->m_pSelection) return;
  CRSelAr* pSel = m_pDoc->m_pSelection;
  // Runs backwards, because RemoveAt shifts the later entries down and a forward loop would skip
  // some. Only trusses leave the selection; other kinds of objects stay.
  for (int i = pSel->GetSize() - 1; i >= 0; --i)
    if (nGetClassCode(pSel->GetAt(i)) == kClassTruss) pSel->RemoveAt(i);
  pSel->Add(pTruss);
  // The compiled lists still show the old selection.
  vDeleteLists();
  repaint();
}

// There is one timer for all purposes, so a new start replaces whatever was running.
void CR3DView::vStartTimer(int nId, int nMs) {
  m_nTimer = nId;
  m_Timer.start(nMs, this);
}

void CR3DView::vKillTimer() {
  m_Timer.stop();
  m_nTimer = 0;
}

void CR3DView::timerEvent(QTimerEvent* e) {
  if (e->timerId() != m_Timer.timerId()) return;
  // The number is copied because vKillTimer sets it to 0. Killing before acting makes every start
  // a single shot and leaves the timer free for a branch that starts it again.
  const int nId = m_nTimer;
  vKillTimer();
  if (nId == kTimerNavigation) {
    m_nMotion = MOTION_NONE;
    update();
  } else if (nId == kTimerHover) {
    m_bRested = true;
    // The list may have been compiled before the rest with the depth test on; it is built anew so
    // that the highlight shows through.
    vDeleteHoverList();
    repaint();
  } else if (nId == kTimerAnimation && m_pAnimator) {
    m_pAnimator->vStep();
  }
}

void CR3DView::mousePressEvent(QMouseEvent* e) {
  setFocus();
  // A button pressed during an animation only stops it.
  if (m_pAnimator) {
    vStopAnimation();
    return;
  }
  // Ends the hover while the motion is still unchanged, so no highlight is carried into the drag.
  vSetHover(nullptr, nullptr);
  const bool bShift = e->modifiers() & Qt::ShiftModifier;
  const bool bCtrl = e->modifiers() & Qt::ControlModifier;
  m_DragPoint = e->position().toPoint();
  if (e->button() == Qt::LeftButton) {
    if (bShift && bCtrl)
      ;  // no navigation starts
    else if (bShift)
      m_nMotion = MOTION_WALK;
    else if (bCtrl)
      m_nMotion = MOTION_TILT_TURN;
    else
      m_nMotion = MOTION_ROTATE;
    vRememberCamera();
    // Stays false until a move event arrives; the release uses it to tell a click from a drag.
    m_bMoved = false;
  } else if (e->button() == Qt::RightButton) {
    // The right button can go down during another navigation, such as the wheel's, which is put
    // back on release.
    m_nSavedMotion = m_nMotion;
    if (bShift) {
      m_nMotion = MOTION_PAN;
      vRememberCamera();
    } else {
      m_nMotion = MOTION_RUBBER;
      m_RubberCorner = m_DragPoint;
      m_bRubberCtrl = bCtrl;
      m_Rubber = QRect(m_DragPoint, QSize(0, 0));
    }
  }
}

void CR3DView::mouseMoveEvent(QMouseEvent* e) {
  m_bMoved = true;
  const QPoint p = e->position().toPoint();
  if (m_nMotion == MOTION_NONE) {
    vOnHover(p);
    return;
  }
  const int dx = p.x() - m_DragPoint.x();
  const int dy = p.y() - m_DragPoint.y();
  // After a wrap, moves still queued from the old edge lie about a window's width from
  // m_DragPoint; dropping them avoids a sudden turn.
  if ((dx == 0 && dy == 0) || std::abs(dx) > kMaxJump || std::abs(dy) > kMaxJump) return;
  CRRenderer& r = *m_pRenderer;
  switch (m_nMotion) {
    case MOTION_ROTATE:
      // Whole-number division: 9 pixels turn the model by 2 degrees, and fewer than 4 turn it by
      // nothing.
      r.m_adAngles[2] += dx / 4;
      r.m_adAngles[0] += dy / 4;
      break;
    case MOTION_WALK:
      // Dragging up enlarges and dragging down shrinks by 5 percent per event, whatever the
      // distance; the walk itself takes 30 units a pixel. A move of 10 pixels up gives 1.05 and
      // -300.
      r.vDragWalk(dy == 0 ? 1.0 : dy < 0 ? 1.05 : 0.95, 30.0 * dy, 0.25 * dx);
      break;
    case MOTION_TILT_TURN:
      r.m_dTurn -= dx / 4;
      r.m_dTilt -= dy / 4;
      break;
    case MOTION_PAN: {
      makeCurrent();
      const QPoint a = DevicePoint(m_DragPoint), b = DevicePoint(p);
      r.vPan(a.x(), a.y(), b.x(), b.y());
      break;
    }
    case MOTION_RUBBER:
      m_Rubber = QRect(m_RubberCorner, p);
      break;
    default:
      break;
  }
  update();
  // The rubber band does not wrap, since its moving corner has to stay with the cursor.
  if (m_nMotion == MOTION_RUBBER) {
    m_DragPoint = p;
    return;
  }
  // The cursor wraps at the window's edges, so dragging can turn without end.
  QPoint w = p;
  if (p.x() <= 0)
    w.setX(width() - 1);
  else if (p.x() >= width() - 1)
    w.setX(0);
  if (p.y() <= 0)
    w.setY(height() - 1);
  else if (p.y() >= height() - 1)
    w.setY(0);
  if (w != p) QCursor::setPos(mapToGlobal(w));
  // Set to the wrapped position, so the jump itself does not count as dragging. In a window 800
  // wide, a cursor at 799 goes on from 0.
  m_DragPoint = w;
}

void CR3DView::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (e->button() == Qt::LeftButton) {
    const bool bClick = !m_bMoved;
    // Cleared before the selection, whose repaint would otherwise still use the fast drawing.
    m_nMotion = MOTION_NONE;
    if (bClick) vSelectAt(p);
    update();
    return;
  }
  if (e->button() != Qt::RightButton) return;
  if (m_nMotion == MOTION_PAN) {
    m_nMotion = m_nSavedMotion;
    update();
    return;
  }
  if (m_nMotion == MOTION_RUBBER) {
    const QRect rect = QRect(m_RubberCorner, p).normalized();
    // Removed before anything paints, or the next frame would still show the rectangle.
    m_Rubber.reset();
    const int dx = p.x() - m_RubberCorner.x(), dy = p.y() - m_RubberCorner.y();
    if (std::abs(dx) <= kMaxClickDrag && std::abs(dy) <= kMaxClickDrag) {
      // Put back before the menu opens, because the menu holds this call until it closes.
      m_nMotion = m_nSavedMotion;
      update();
      nShowContextMenu(p);
      return;
    }
    if (m_pRenderer->bIsParallel()) {
      // The smaller ratio wins, so the whole rectangle fits: 200 x 100 in a window of 800 x 600
      // gives min(6, 4) = 4. A side of 0 counts as 1 to avoid dividing by zero.
      const double f = std::min(static_cast<double>(height()) / std::max(1, std::abs(dy)),
                                static_cast<double>(width()) / std::max(1, std::abs(dx)));
      vRememberCamera();
      makeCurrent();
      const CRGlProjector proj(ClientRect());
      const QPoint a = DevicePoint(m_RubberCorner), b = DevicePoint(p);
      m_pRenderer->vZoomToRect(proj.pntUnprojectDepth(a.x(), a.y()), proj.pntUnprojectDepth(b.x(), b.y()), f);
    } else {
      vZoomWindowPerspective(rect);
    }
    m_nMotion = m_nSavedMotion;
    update();
  }
}

void CR3DView::wheelEvent(QWheelEvent* e) {
  const int delta = e->angleDelta().y();
  const double f = delta <= 0 ? 0.95 : 1.05;
  // Parallel projection zooms about the point under the cursor; perspective moves the camera by
  // 500 units per event.
  if (m_pRenderer->bIsParallel()) {
    makeCurrent();
    const CRGlProjector proj(ClientRect());
    const QPoint d = DevicePoint(e->position().toPoint());
    m_pRenderer->vZoomAt(proj.pntUnprojectDepth(d.x(), d.y()), f);
  } else {
    m_pRenderer->vWheelStep(delta <= 0 ? -500.0 : 500.0, f);
  }
  // Set on each event, so the fast drawing lasts until the wheel has been still for the full wait.
  vStartTimer(kTimerNavigation, kNavigationMs);
  m_nMotion = MOTION_WHEEL;
  update();
  e->accept();
}

void CR3DView::keyPressEvent(QKeyEvent* e) {
  const bool bShift = e->modifiers() & Qt::ShiftModifier;
  const bool bCtrl = e->modifiers() & Qt::ControlModifier;
  CRRenderer& r = *m_pRenderer;
  bool bStep = false;
  // A key pressed during an animation only stops it.
  if (m_pAnimator) {
    vStopAnimation();
    return;
  }
  // Tab and Shift+Tab step through the bookmarks, the digits go to bookmarks
  // 1 to 10 (0 is the tenth), Shift+Ctrl+A plays them.
  if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
    if (e->key() == Qt::Key_Backtab || bShift)
      OnPreviousBookmark();
    else
      OnNextBookmark();
    return;
  }
  if (e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9) {
    const int nDigit = e->key() - Qt::Key_0;
    // Key 1 is offset 0 and key 3 offset 2, while key 0 takes offset 9.
    OnBookmark(ID_3D_BOOKMARK_FIRST + static_cast<UINT>(nDigit == 0 ? 9 : nDigit - 1));
    return;
  }
  if (e->key() == Qt::Key_A && bShift && bCtrl) {
    OnPlayBookmarks();
    return;
  }
  switch (e->key()) {
    case Qt::Key_Escape:
      // Escape first leaves the picture zoom; it takes another press to deselect the trusses.
      if (m_bPictureZoom) {
        vResetPictureZoom();
      } else if (m_pDoc && m_pDoc->m_pSelection) {
        CRSelAr* pSel = m_pDoc->m_pSelection;
        for (int i = pSel->GetSize() - 1; i >= 0; --i)
          if (nGetClassCode(pSel->GetAt(i)) == kClassTruss) pSel->RemoveAt(i);
        vDeleteLists();
        update();
      }
      return;
    case Qt::Key_Menu:
      if (m_nMotion == MOTION_NONE) nShowContextMenu(mapFromGlobal(QCursor::pos()));
      return;
    case Qt::Key_Home:
      // Unlike OnHome, this sets the home camera directly, without the animated move.
      vResetPictureZoom();
      vRememberCamera();
      r.vHome();
      update();
      return;
    case Qt::Key_Left:
    case Qt::Key_Right:
      r.vKeyMove(bShift, bCtrl, 0, e->key() == Qt::Key_Left ? 5 : -5, e->key() == Qt::Key_Left ? 500 : -500);
      bStep = true;
      break;
    case Qt::Key_Up:
    case Qt::Key_Down:
      r.vKeyMove(bShift, bCtrl, 1, e->key() == Qt::Key_Up ? 5 : -5, e->key() == Qt::Key_Up ? -500 : 500);
      bStep = true;
      break;
    case Qt::Key_Plus:
    case Qt::Key_Minus:
      // In a picture zoom these keys only leave it; the camera stays as it is.
      if (m_bPictureZoom) {
        vResetPictureZoom();
        return;
      }
      if (e->key() == Qt::Key_Plus)
        r.vKeyZoom(false, 500, 1.05);
      else
        r.vKeyZoom(true, 500, 0.95);
      bStep = true;
      break;
    default:
      // Unused keys go on to the base class, so they are not swallowed here.
      CGOpenGLView::keyPressEvent(e);
      return;
  }
  if (bStep) {
    // Keys pressed during a mouse drag still move the camera, but they do not take over the motion
    // or start the timer that would end the drag.
    if (m_nMotion == MOTION_NONE || m_nMotion == MOTION_KEYS) {
      vStartTimer(kTimerNavigation, kNavigationMs);
      m_nMotion = MOTION_KEYS;
    }
    update();
  }
}

void CR3DView::vUpdateInfoPane() {
  if (CRStatusBar* pBar = CRStatusBar::pGetMain()) pBar->vApplyInfoPane3D();
}

void CR3DView::focusInEvent(QFocusEvent* e) {
  CGOpenGLView::focusInEvent(e);
  vUpdateInfoPane();
}

void CR3DView::OnToggleGeometryFile() {
  m_bShowGeometryFile = !m_bShowGeometryFile;
  // Forgotten on each switch, so that the same message is shown again the next time the file is
  // turned on.
  m_sGeometryFileReason.Empty();
  repaint();
}

void CR3DView::OnInfo() {
  CRInfoDialog dlg(kIdsInfoSection, kIdsColourDepthKey, this);
  dlg.vLoadText(kIdsColourDepthText);
  dlg.vLoadTexts(kIdsNotAgainCheck, 0);
  dlg.DoModal();
}

// Handles a command by number and returns false for one it does not know, so the caller can try
// elsewhere.
bool CR3DView::bOnCommand(UINT nID) {
  // A command to the view stops a running animation.
  vStopAnimation();
  // Bookmarks are a range of numbers, so they are tested before the switch.
  if (nID >= ID_3D_BOOKMARK_FIRST && nID <= ID_3D_BOOKMARK_LAST) {
    OnBookmark(nID);
    return true;
  }
  switch (nID) {
    case ID_3D_ADD_BOOKMARK:
      OnAddBookmark();
      return true;
    case ID_3D_EDIT_BOOKMARKS:
      OnEditBookmarks();
      return true;
    case ID_3D_NEXT_BOOKMARK:
      OnNextBookmark();
      return true;
    case ID_3D_PREVIOUS_BOOKMARK:
      OnPreviousBookmark();
      return true;
    case ID_3D_PLAY_BOOKMARKS:
      OnPlayBookmarks();
      return true;
    case ID_3D_DAY_ANIMATION:
      OnDayAnimation();
      return true;
    case ID_ZOOM_EXTENTS:
      OnHome();
      return true;
    case ID_ZOOM_PREVIOUS:
      OnPreviousView();
      return true;
    case ID_3D_PROJECTION:
      vToggleProjection();
      return true;
    case ID_3D_LIGHTS:
      OnLights();
      return true;
    case ID_3D_GEOMETRY_FILE:
      OnToggleGeometryFile();
      return true;
    case ID_3D_COLOUR_DEPTH_INFO:
      OnInfo();
      return true;
    case ID_3D_RELOAD_TEXTURES:
      OnReloadTextures();
      return true;
    case ID_REFRESH_DRAWING:
      vDeleteLists();
      update();
      return true;
    case ID_3D_ELEVATION:
      OnElevation();
      return true;
    case ID_3D_EXPORT_BITMAP:
      OnExportBitmap();
      return true;
    case ID_3D_COPY_BITMAP:
      OnCopyBitmap();
      return true;
    case ID_3D_RELOAD_NAMED_TEXTURES:
      // The lists are deleted after loading, so that the next drawing is compiled with the new
      // textures.
      makeCurrent();
      m_pRenderer->vLoadNamedTextures();
      m_pRenderer->vDeleteLists();
      repaint();
      return true;
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT:
      OnFilePrint(nID == ID_FILE_PRINT_DIRECT);
      return true;
    case ID_FILE_PRINT_PREVIEW:
      vOpen3DPrintPreview(*this);
      return true;
    default:
      return false;
  }
}
