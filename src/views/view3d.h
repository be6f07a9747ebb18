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

#include "model/show_mode.h"
#include "opengl/pick.h"
#include "opengl/renderer.h"
#include "views/gl_view.h"

class CVogDoc;
class CRTruss;
class QToolBar;

// The menu of the 3-D window in the menu file.
inline constexpr UINT kId3DMenu = 3073;
// Catalogue text shown when no project window is open.
inline constexpr UINT kIdNoProjectForView = 61705;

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

class CR3DView : public CGOpenGLView {
  Q_OBJECT

 public:
  // The truss whose member a pick hit (the truss library answers it once it
  // draws in 3-D); null when none.
  using PFN_TrussOfMember = CRTruss* (*)(CVogDoc* pDoc, CRTriangleKey pMember);
  static PFN_TrussOfMember s_pfnTrussOfMember;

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
  void OnReloadTextures();
  void vPictureZoom(QRect sel);
  // A rubber band in perspective: the camera glides to show the rectangle
  // (with Ctrl: the picture zoom).
  void vZoomWindowPerspective(QRect rect);
  void vResetPictureZoom();
  void vSelectAt(const QPoint& p);
  CRTruss* pPickTruss(const QPoint& p);
  // Handles a command of the 3-D view; false for ids it does not know.
  bool bOnCommand(UINT nID);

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

 private:
  void vDrawRubberBand();
  void vStartTimer(int nId, int nMs);
  void vKillTimer();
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
};

class CRThreeDFrame : public QWidget {
  Q_OBJECT

 public:
  CRThreeDFrame(CVogDoc* pDoc, const CRShowMode* pPlanShowMode, int nCurrentLayer, QWidget* pParent = nullptr);
  CR3DView* GetView() const { return m_pView; }
  CVogDoc* GetActiveDocument() const { return m_pDoc; }
  bool bOnCommand(UINT nID);
  void vUpdateActions();

 private:
  void OnStandardView(UINT nID);
  void OnToggleShowItem(UINT nID);
  void OnRoofStyle(UINT nID);
  void OnDisplaySettings();

  CVogDoc* m_pDoc;
  CR3DView* m_pView = nullptr;
  QToolBar* m_pToolBar = nullptr;
};

// A 3-D window for the document, for the main frame to show; the plan
// window's display settings and current layer are taken over.
QWidget* pNew3DWindow(CVogDoc* pDoc, const CRShowMode* pPlanShowMode, int nCurrentLayer, QWidget* pParent);
// The renderer's hooks, the 3-D drawing of walls and the off-screen context
// of the program. Idempotent.
void vInstallViews3D();
