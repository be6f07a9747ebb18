// CR3DView: the OpenGL view of the roof model. It owns a scene renderer that
// holds the camera and draws the model, and adds what is interactive: mouse
// and keyboard navigation, picking and selecting trusses, zoom rectangles, a
// picture zoom, standard views and the light dialog.
//
// CRThreeDFrame is the 3-D window around it: a tool bar from the 3-D menu of
// the menu file and the view; it answers the 3-D window's commands.
#pragma once

#include <QBasicTimer>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "model/show_mode.h"
#include "opengl/detail_3d.h"
#include "opengl/pick.h"
#include "opengl/renderer.h"
#include "views/gl_view.h"

class CVogDoc;
class CRTruss;
class CRBookmark;
class CRBookmarkAr;
class CRAnimator;
class QPageLayout;
class QPainter;
class QPrinter;
class QToolBar;
class QSplitter;
class CRListForm;

// The menu of the 3-D window in the menu file.
inline constexpr UINT kId3DMenu = 3073;
// Catalogue text shown when no project window is open.
inline constexpr UINT kIdNoProjectForView = 61705;

// The elevation dialog shows 360 less the view's angle about z in whole
// degrees (0 for 0); the angle entered there becomes 360 less the value.
int nElevationShown(double dAngleZ);
// The pause between the steps of a glide to a bookmark, in milliseconds.
int nGetAnimationPause();
double dAngleFromElevation(int nShown);

// The picture zoom: a part of the perspective picture fills the window
// without any camera change.
class CR3DZoom {
 public:
  double m_dScale = 1.0;
  double m_dOffsetX = 0.0;
  double m_dOffsetY = 0.0;
  void vReset() { *this = CR3DZoom(); }
  void vSetFromRects(const QRect& window, const QRect& selection);
  void vCombine(const CR3DZoom& other);
  // Multiplies onto the projection matrix, before the projection itself.
  void vApply() const;
};

// Navigation states of the view.
enum : int {
  MOTION_NONE = 0,
  MOTION_PAN = 1,
  MOTION_ROTATE = 2,
  MOTION_WALK = 3,
  MOTION_KEYS = 4,
  MOTION_WHEEL = 5,
  MOTION_TILT_TURN = 6,
  MOTION_RUBBER = 7,
};

// The 3-D view's animation timer: the next step of a bookmark play or of the sun.
inline constexpr int kTimerAnimation = 101;

class CR3DView : public CGOpenGLView {
  Q_OBJECT

 public:
  CR3DView(CVogDoc* pDoc, const CRShowMode* pPlanShowMode, int nCurrentLayer, QWidget* pParent = nullptr);
  ~CR3DView() override;

  CVogDoc* GetDocument() const { return m_pDoc; }
  CRRenderer& rGetRenderer() { return *m_pRenderer; }
  CRShowMode& rGetShowMode() { return m_ShowMode; }
  int nGetMotionState() const { return m_nMotion; }
  const CRTriangleCache& rGetTriangleCache() const { return m_Cache; }

  // A document change: the scene is compiled again on the next paint.
  void OnUpdate();
  void vDeleteLists();
  void vRememberCamera();
  void vAnimateTo(int nPause, const CRCamera& target);
  void vToggleProjection();
  void vSetStandardView(UINT nCommand);
  UINT nGetStandardViewCommand() const;
  void OnHome();
  void OnPreviousView();
  void OnLights();
  // The colour-depth information: a display of 8 bits per pixel or fewer
  // cannot show the shading; told once until the user ticks it away.
  void OnInfo();
  void OnReloadTextures();
  void vPictureZoom(QRect sel);
  // A rubber band in perspective: the camera glides to show the rectangle
  // (with Ctrl: the picture zoom).
  void vZoomWindowPerspective(QRect rect);
  void vResetPictureZoom();
  void vSelectAt(const QPoint& p);
  CRTruss* pPickTruss(const QPoint& p, CRTriangleKey* pMember = nullptr);
  // Hover highlight: the truss (and member) under the resting cursor.
  void vOnHover(const QPoint& p);
  void vSetHover(CRTruss* pTruss, CRTriangleKey pMember);
  CRTruss* pGetHoverTruss() const { return m_pHoverTruss; }
  bool bIsRested() const { return m_bRested; }
  bool bHighlightAtOnce() const { return m_bHighlightAtOnce; }
  void vSetHighlightAtOnce(bool b) { m_bHighlightAtOnce = b; }
  // Opens the PDF drawing of the truss under the point.
  void OnLButtonDblClk(const QPoint& p);
  void OnElevation();
  // The context menu at a window point; answers the chosen command (0 none).
  UINT nShowContextMenu(const QPoint& p);
  // Prints the picture (one page of the current view) through the printer:
  // rendered off screen at the printer's resolution, fitted to the page or
  // to the page frame's picture boxes. False when nothing could be rendered.
  bool bPrintTo(QPrinter& printer);
  // The same on a page of a painter (page in device units).
  bool bPrintPage(QPainter& painter, const QRect& page);
  // The same page into a PDF file through Qt's PDF writer, on the paper of
  // the layout given (else the writer's default).
  bool bPrintToPdf(const CString& sPath, const QPageLayout* pLayout = nullptr);
  // A picture of the scene of that size into a file: JPEG (quality 100) for
  // a ".jpg" or ".jpeg" name, else BMP. False when it could not be rendered
  // or written.
  bool bExportPicture(const CString& sPath, int nWidth, int nHeight);
  // Picture export with its size dialog and file dialog (32969), and the
  // window's picture on the clipboard (32970).
  void OnExportBitmap();
  void OnCopyBitmap();
  // Print (with the print dialog) and print directly; with [PDF] "3DToPDF"
  // set, a PDF copy follows.
  void OnFilePrint(bool bDirect);
  // The size of the print bitmap for a picture of that size: the longer side
  // at most 1,000 pixels plus [Printer] "OpenGLQuality" per cent of the excess.
  static void vGetBitmapSize(int nWidth, int nHeight, int& nOutWidth, int& nOutHeight);
  // A print bitmap above 64 MB is confirmed by the user, once per run.
  static bool bConfirmBitmapMemory(int nMegabytes);
  // Command 33253: the geometry exchange file beside the project is drawn
  // instead of the scene, or the scene again.
  void OnToggleGeometryFile();
  bool bShowsGeometryFile() const { return m_bShowGeometryFile; }
  // Why the geometry file was not drawn at the last paint; empty when it was.
  const CString& sGetGeometryFileReason() const { return m_sGeometryFileReason; }
  // Handles a command of the 3-D view; false for ids it does not know.
  bool bOnCommand(UINT nID);

  // Bookmarks: saved views of this window (camera, display settings, layer
  // table and current layer, selected trusses), kept by the document.
  // A new bookmark of the view as it is, named against the list given.
  CRBookmark* pNewBookmark(const CRBookmarkAr& list) const;
  // The index becomes the view's bookmark index even out of range; a
  // bookmark of the document at that index is then shown.
  void vGoToBookmarkIndex(int nIndex, bool bAnimate, bool bQuiet);
  void vGoToBookmark(const CRBookmark& bookmark, bool bAnimate, bool bQuiet);
  int nGetBookmarkIndex() const { return m_nBookmark; }
  // A change of the project: one undo step.
  void OnAddBookmark();
  void OnEditBookmarks();
  void OnNextBookmark();
  void OnPreviousBookmark();
  void OnBookmark(UINT nID);
  // Plays the bookmarks without end; a key, a mouse button or a command
  // sent to the view stops it.
  void OnPlayBookmarks();
  void OnAnimationStep(int nIndex);
  // The sun circles in steps of 5 degrees without end.
  void OnDayAnimation();
  void OnSunStep(int nAngle);
  void vStopAnimation();
  CRAnimator* pGetAnimator() const { return m_pAnimator.get(); }
  // The status bar's info pane as the 3-D windows show it (shown or hidden).
  void vUpdateInfoPane();
  // The layer that counts as current in this window.
  int nGetCurrentLayer() const { return m_pRenderer->nGetCurrentLayer(); }

 protected:
  void vSetupLights() override;
  bool SetupContext() override;
  bool bSetPerspective(double dAspect) override;
  bool bSetViewTransform() override;
  bool bRenderScene() override;

  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void timerEvent(QTimerEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  // Tab belongs to the bookmarks, not to the focus chain.
  bool focusNextPrevChild(bool) override { return false; }

 private:
  void vDrawRubberBand();
  void vBuildHoverList();
  void vDeleteHoverList();
  void vUpdateCursor();
  void vStartTimer(int nId, int nMs);
  void vKillTimer();
  // Starts the animation timer for the next step unless a view timer runs.
  void vScheduleAnimationStep(int nMs);
  void vInstallAnimator(std::unique_ptr<CRAnimator> pAnimator);
  CRWindowRect ClientRect() const;
  QPoint DevicePoint(const QPoint& p) const;

  CVogDoc* m_pDoc;
  CRCamera m_SavedParallel;
  CRCamera m_Remembered;
  int m_nFast = 0;
  CRShowMode m_ShowMode;
  int m_nMotion = MOTION_NONE;
  int m_nSavedMotion = MOTION_NONE;
  QPoint m_RubberCorner;
  QPoint m_DragPoint;
  int m_nTimer = 0;
  QBasicTimer m_Timer;
  bool m_bMoved = false;
  bool m_bRubberCtrl = false;
  bool m_bPictureZoom = false;
  CR3DZoom m_Zoom;
  std::unique_ptr<CRRenderer> m_pRenderer;
  CRTriangleCache m_Cache;
  CRGlProjector m_Projector;
  std::optional<QRect> m_Rubber;
  bool m_bExtentsDone = false;
  // The geometry exchange file is drawn instead of the scene; the reason it
  // was refused the last time, told once in the status bar.
  bool m_bShowGeometryFile = false;
  CString m_sGeometryFileReason;
  CRTruss* m_pHoverTruss = nullptr;
  CRTriangleKey m_pHoverMember = nullptr;
  bool m_bHoverList = false;
  bool m_bRested = false;
  bool m_bHighlightAtOnce = true;
  short m_nBookmark = -1;
  std::unique_ptr<CRAnimator> m_pAnimator;
};

// The camera and projection of a renderer to and from a bookmark:
// vSaveToBookmark and vLoadFromBookmark (opengl/detail_3d.h).

// The 3-D window: a tool bar over a splitter with the truss list on the left
// and the 3-D view on the right. It answers what is shown and how, the
// standard views, the camera commands and the switch back to the plan
// window. While it is active the main frame greys the plan window's editing
// and building commands (app/three_d_greyed.h).
class CRThreeDFrame : public QWidget {
  Q_OBJECT

 public:
  CRThreeDFrame(CVogDoc* pDoc, const CRShowMode* pPlanShowMode, int nCurrentLayer, QWidget* pParent = nullptr);
  ~CRThreeDFrame() override;
  CR3DView* GetView() const { return m_pView; }
  CRListForm* pGetListForm() const { return m_pList; }
  QSplitter* pGetSplitter() const { return m_pSplitter; }
  CVogDoc* GetActiveDocument() const { return m_pDoc; }
  bool bOnCommand(UINT nID);
  // The update of a command's item: enabled, and ticked.
  bool bIsEnabled(UINT nID) const;
  bool bIsChecked(UINT nID) const;
  void vUpdateActions();
  // A change of the document: the view compiles its scene anew and the list
  // is built anew with the document's selection.
  void vOnDocumentChanged();

 private:
  bool bRunCommand(UINT nID);
  void OnStandardView(UINT nID);
  // Each ends by marking the document changed; a visible change refreshes
  // the view's lists and repaints it at once.
  void OnToggleShowItem(UINT nID);
  void OnLayerSwitch();
  void OnTrussDrawing(UINT nID);
  void OnTrussStyle(UINT nID);
  void OnWallStyle(UINT nID);
  void OnRoofStyle(UINT nID);
  void OnRoofShift(UINT nID);
  void OnHoverRest();
  void OnSelectAllTrusses();
  void OnShowPlanView();
  void OnDisplaySettings();
  void OnShowObjectInfo();
  void vRefreshView();
  void vMarkChanged();
  // The common real setting 29: the signed step count of the roof shift.
  double dGetRoofShift() const;

  CVogDoc* m_pDoc;
  CR3DView* m_pView = nullptr;
  CRListForm* m_pList = nullptr;
  QSplitter* m_pSplitter = nullptr;
  QToolBar* m_pToolBar = nullptr;
};

// Every 3-D window of the document takes its changes.
void vUpdate3DWindows(CVogDoc& doc);

// A 3-D window for the document, for the main frame to show; the plan
// window's display settings and current layer are taken over.
QWidget* pNew3DWindow(CVogDoc* pDoc, const CRShowMode* pPlanShowMode, int nCurrentLayer, QWidget* pParent);
// The frame buffer's picture as a 24-bit bottom-up DIB, its colours taken as
// they are whatever alpha the frame buffer holds (a picture is opaque).
struct CDib;
class QImage;
void vFrameImageToDib(const QImage& frame, CDib& out);
