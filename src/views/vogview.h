// CVogView: the 2-D plan view of a project, the right pane of a plan window.
//
// It draws the whole project through the document's draw passes in a fixed
// order, hands mouse buttons and keys to its current input and mouse moves to
// the main frame's current command, zooms and scrolls, and keeps the drawing's
// extents. Its device contexts use the low-metric mapping (0.1 mm of output a
// logical unit, y up); model points reach them through the view's
// CGViewTransform.
//
// The picture lives in an image of the view's size: a paint renders the
// project into it when something changed and shows it; what commands draw
// between two paints (rubber bands, marks) goes into the same image, so that
// drawing a figure twice with the XOR operation restores every pixel.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <functional>
#include <optional>

#include "geometry/point.h"
#include "geometry/rect.h"
#include "model/draw_view.h"
#include "model/point_buffer.h"
#include "model/show_mode.h"
#include "model/view_transform.h"
#include "platform/qt/qpainter_dc.h"
#include "platform/tstring.h"
#include "views/plan_pass_replay.h"

class CDC;
class QPageLayout;
class QPrinter;
class CRCommand;
class CRInput;
class CRDetail;
class CRDrawContext;
class CRSelAr;
class CVogDoc;

// Scroll modes of the plan view (numbered setting (3, 34)).
enum : int { SCROLL_FREE = 0, SCROLL_CANVAS = 1 };

class CVogView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // The canvas of canvas mode: 15000 x 15000 logical units with the model
  // origin at its centre.
  static constexpr int kCanvasSize = 15000;
  static constexpr int kCanvasCentre = 7500;
  static constexpr int kCanvasPage = 1500;
  static constexpr int kCanvasLine = 150;

  explicit CVogView(CVogDoc* pDoc, QWidget* pParent = nullptr);
  ~CVogView() override;

  CVogDoc* GetDocument() const { return m_pDoc; }
  // The frame's current layer, which the drawing context tests layers against.
  void vSetFrameLayer(const int* pLayer) { m_pFrameLayer = pLayer; }
  // The mapping of a device context on this view: low-metric units, the
  // scroll position in canvas mode.
  void OnPrepareDC(CDC& dc) const;
  // The paint routine on a prepared device context.
  void OnDraw(CDC& dc);
  void OnInitialUpdate();
  // The document changed: the point buffer is emptied and the view repainted.
  void OnUpdate();

  void vSetInput(CRInput* pInput, bool bDelete);
  CRInput* pGetInput() const { return m_pInput; }
  CPoint vToScreen(const CGPoint& pnt) const { return m_Transform.vToDevice(pnt); }
  CGPoint vToWorld(const CPoint& pnt) const { return m_Transform.vToWorld(pnt); }
  CRect vToScreenRect(const CGRect& rect) const { return m_pActiveTransform->vToDeviceRect(rect); }
  CGRect vToWorldRect(const CRect& rect) const { return m_Transform.vToWorldRect(rect); }
  void vSetDrawScale(double dFactor);
  void vCopyViewState(const CVogView& other);
  void vInitScrollMode();

  void vGetDrawnExtents(CGRect& rect) const;
  void vRecomputeExtents(CGRect& rect);
  // The status bar's info pane as the plan windows show it (shown or hidden).
  void vUpdateInfoPane();
  void vFitToExtents(bool bRecompute);
  void vZoomToRect(const CGRect& rect);
  void vSwapPreviousView();
  void vZoomOutHalf();
  void vCentreCanvas();
  void vToggleScrollMode();
  void OnZoomExtents();
  // Zooms by one wheel step about a client pixel (positive: in).
  void vWheelZoom(const QPoint& pixel, int nDelta);
  CGPoint pntRightOfDrawing() const;
  // The drawing scale (1:n) proposed for a snapshot of the area on the
  // default printer's page, portrait or landscape (a multiple of 5).
  int nGetCameraScale(const CGRect& area, bool bLandscape) const;

  // Draws outside a paint on a device context of the view prepared like the
  // paint's; the drawing shows at the next refresh of the screen.
  void vWithClientDC(const std::function<void(CDC& dc)>& fn);
  // The picture a client context draws into, and the end of that drawing.
  QImage& vBeginClientDraw();
  void vEndClientDraw();
  // Renders the picture anew and shows it at once.
  void vRedraw();
  // The quick picture while panning: the background, then walls, roof planes,
  // help geometry and the trusses' outlines. Nothing is recorded to snap to,
  // and texts, dimension lines, markers and bands wait for the full picture
  // that follows the pan.
  void vDrawQuick(CDC& dc);
  // Draws only the trusses, dimension lines, braces and cassettes among the
  // objects, each kind through the document's own passes in the plan's order.
  void vDrawSubset(const CRSelAr& objects, CDC* pDC, CRDrawContext* pCtx, short nMode);
  // The picture as shown (rendered first when out of date).
  const QImage& GetPicture();
  // What a drawing pass of this view needs.
  CRDrawView GetDrawView();

  // ---- Printing: the drawing on paper in the page frame of print kind 0.
  // The draw passes for output: kind 2 a printout, kind 10 a snapshot (which
  // adds the trusses' detail and the current time case). Selected objects
  // print like the others.
  void vDrawForOutput(CDC& dc, CRDrawContext& ctx, int nKind);
  // A page detail on a printed page (page units of 0.1 mm, y up), clipped to
  // its rectangle; remembers where it went in device units.
  void vPrintDetail(CDC& dc, CRDetail& detail);
  // The extents of what the drawing shows on paper (widened by 10 %).
  void vGetDetailExtents(CGRect& rect);
  // One sheet on an active painter: the frame, the drawing at the project's
  // drawing scale centred in each of the frame's picture areas (the whole
  // page without one), the frame's texts. The screen's view is untouched.
  bool bPrintPage(QPainter& painter, const QRect& page);
  // File > Print: the printer dialog (none when direct), then a PDF copy of
  // the layout when [PDF] "PRNToPDF" asks for one and its file is known.
  void OnFilePrint(bool bDirect);
  bool bPrintToPdf(const CString& sPath, const QPageLayout* pLayout = nullptr);
  // One sheet of a model rectangle at 1:nScale, centred on the page.
  void vPrintArea(const CGRect& area, int nScale, bool bPortrait);
  bool bPrintAreaPage(QPainter& painter, const QRect& page, const CGRect& area, int nScale);

  // The pixels per logical unit of the screen.
  double dPixelsPerLogical() const;
  // A client pixel in logical units.
  CPoint ptLogicalOf(const QPoint& pixel) const;
  // The client rectangle in logical units.
  CRect rcClientLogical() const;

  // State, in the order of the plan view's fields.
  CGPoint m_pntInsert;
  CRPntBuffer m_PntBuffer;
  BYTE m_bCentrePending = 0;
  bool m_bScreen = true;
  // Set while a sheet is drawn for the print preview: 3-D details show
  // their outline there unless the project asks for their pictures.
  bool m_bPrintPreview = false;
  CGViewTransform m_Transform;
  CGViewTransform m_PrintTransform;
  CGViewTransform* m_pActiveTransform = &m_Transform;
  CGPoint m_pntPrevOrigin;
  double m_dPrevScale = 0.05;
  CRInput* m_pInput = nullptr;
  BYTE m_bBandSuppressed = 0;
  CRShowMode m_ShowMode;
  CGRect m_Extents;

 protected:
  void paintEvent(QPaintEvent* pEvent) override;
  void resizeEvent(QResizeEvent* pEvent) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* pEvent) override;
  void mouseReleaseEvent(QMouseEvent* pEvent) override;
  void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
  void mouseMoveEvent(QMouseEvent* pEvent) override;
  void keyPressEvent(QKeyEvent* pEvent) override;
  void wheelEvent(QWheelEvent* pEvent) override;
  void focusInEvent(QFocusEvent* pEvent) override;

 signals:
  // The view got the keyboard focus (its frame becomes the active one).
  void activated(CVogView* pView);

 public:
  // The kept truss passes (how the last paint drew them).
  const CRPlanPassReplay& Replay() const { return m_replay; }

 private:
  void vRender();
  void vUpdateScrollRange();
  // What the kept truss passes are made from, for a paint into the device.
  CRPlanReplayKey ReplayKey(const CDC& dc) const;
  // On the screen in canvas mode the picture is a window on a fixed canvas,
  // and what the trusses draw, in its logical units, does not depend on where
  // the window stands but through the clipping. Their passes then clip to
  // the whole canvas (and to the window where it is wider than the canvas),
  // so that what they drew is drawn again after a scroll as it is. Empty in
  // free mode, on paper and in the print preview: the device's clip box holds.
  bool bTrussesClipToCanvas() const;
  // The rectangle they clip to, in logical units, before the widening every
  // drawing context gives its clip box.
  CRect rcTrussCanvas() const;
  // On the screen in free mode a key moves the model origin by a whole
  // number of logical units, which every truss record depends on. The truss
  // passes are then drawn through the transformation the view had when an
  // anchor was placed, onto the device moved by the pans since (its window
  // origin), and clipped to a region three windows wide and tall around the
  // window as it stood: what they draw does not depend on the pans, and the
  // paint after a key replays what was kept. The anchor is placed again when
  // the view changes otherwise (a zoom, a pan by the mouse, a resize) or the
  // window leaves the region. Trusses drawn through it may lie a logical unit
  // (0.1 mm on the screen) from where the view's own transformation puts
  // them, as the transformation truncates toward zero. False in canvas mode,
  // on paper and in the print preview.
  bool bTrussesAnchored() const;
  // Places the anchor, or keeps it, for the paint about to begin.
  void vPlaceTrussAnchor();
  // The region the truss passes clip to, in the logical units of the
  // transformation they draw through: the canvas, or the anchor's region;
  // none where the device's clip box holds.
  std::optional<CRect> TrussRegion() const;
  const CGViewTransform& TrussTransform() const;
  struct CTrussAnchor {
    bool bPlaced = false;
    CGViewTransform transform;
    CRect region;  // logical, in the anchor's mapping (y up)
    CPoint shift;  // the pans since, in logical units: the device's window origin
  };
  CRCommand* pGetCommand() const;

  CVogDoc* m_pDoc;
  const int* m_pFrameLayer = nullptr;
  QImage m_image;
  bool m_bPictureValid = false;
  // What the picture's last frame drew: a frame drawing the same keeps the
  // picture instead of painting it again. Where the paint thread paints
  // beside the drawing, a frame is painted into the second picture while it
  // is compared, and the two change places when it differs.
  CPaintFrameCheck m_frameCheck;
  QImage m_nextImage;
  CRPlanPassReplay m_replay;
  CTrussAnchor m_trussAnchor;
};

// The scale proposal for an area (model millimetres) on a printable page
// (0.1 mm, y up: (0, 0, width, -height)): the larger of the two ratios, cut
// to a whole number, rounded up to the next multiple of 5. A page without
// size gives the smallest proposal, 5.
int nCameraScaleFor(const CGRect& area, const CRect& rcPage);

// The plan view of the active document window, or null.
CVogView* pGetActiveVogView();
void vSetActiveVogView(CVogView* pView);
// The transformation of the view that painted last (the main frame's current one).
const CGViewTransform* pGetMainFrameTransform();
// Printing makes its sheet's transformation the current one for the time of a page.
void vSetMainFrameTransform(const CGViewTransform* pTransform);
// Every plan view that exists, in the order they were made.
const std::vector<CVogView*>& GetAllVogViews();
