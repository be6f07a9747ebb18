#include "views/vogview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "commands/command.h"
#include "commands/engine.h"
#include "commands/input.h"
#include "commands/insert_point.h"
#include "commands/view_input.h"
#include "document/draw_passes.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/display_items.h"
#include "model/draw_context.h"
#include "model/draw_context_passes.h"
#include "model/grid.h"
#include "model/layers.h"
#include "model/obarray.h"
#include "model/plan_passes.h"
#include "model/point_buffer.h"
#include "platform/dc_record.h"
#include "platform/event_history.h"
#include "platform/keys.h"
#include "platform/qt/paint_thread.h"
#include "platform/qt/qpainter_dc.h"
#include "widgets/status_bar.h"
#include "widgets/window_utils.h"

namespace {

// The wheel zooms by this factor a step.
constexpr double kWheelFactor = 1.1;
// The End key zooms out by this factor.
constexpr double kEndZoom = 1.41;

std::vector<CVogView*> g_views;
CVogView* g_pActiveView = nullptr;

UINT nFlagsOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  UINT n = 0;
  if (buttons & Qt::LeftButton) n |= MK_LBUTTON;
  if (buttons & Qt::RightButton) n |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) n |= MK_MBUTTON;
  if (modifiers & Qt::ShiftModifier) n |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) n |= MK_CONTROL;
  return n;
}

UINT nVirtualKey(int nQtKey) {
  switch (nQtKey) {
    case Qt::Key_PageUp:
      return VK_PRIOR;
    case Qt::Key_PageDown:
      return VK_NEXT;
    case Qt::Key_End:
      return VK_END;
    case Qt::Key_Home:
      return VK_HOME;
    case Qt::Key_Left:
      return VK_LEFT;
    case Qt::Key_Up:
      return VK_UP;
    case Qt::Key_Right:
      return VK_RIGHT;
    case Qt::Key_Down:
      return VK_DOWN;
    default:
      // Digits, letters and the space bar have virtual keys of their own code; punctuation
      // has none here, so that "(" or "%" never reads as an arrow key (0x25 to 0x28).
      if ((nQtKey >= '0' && nQtKey <= '9') || (nQtKey >= 'A' && nQtKey <= 'Z') || nQtKey == ' ')
        return static_cast<UINT>(nQtKey);
      return 0;
  }
}

CPoint ptOf(const QPoint& p) { return CPoint(p.x(), p.y()); }

CRViewInput::EButton eButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return CRViewInput::EButton::kLeft;
    case Qt::RightButton:
      return CRViewInput::EButton::kRight;
    case Qt::MiddleButton:
      return CRViewInput::EButton::kMiddle;
    default:
      return CRViewInput::EButton::kNone;
  }
}

// A mouse event of the view as the commands take it.
CRViewInput MouseInput(CRViewInput::EKind eKind, const QMouseEvent& event) {
  CRViewInput in;
  in.eKind = eKind;
  in.eButton = eButtonOf(event.button());
  in.nFlags = nFlagsOf(event.buttons(), event.modifiers());
  in.point = ptOf(event.position().toPoint());
  return in;
}

}  // namespace

CVogView* pGetActiveVogView() { return g_pActiveView; }
void vSetActiveVogView(CVogView* pView) { g_pActiveView = pView; }
const std::vector<CVogView*>& GetAllVogViews() { return g_views; }

CVogView::CVogView(CVogDoc* pDoc, QWidget* pParent) : QAbstractScrollArea(pParent), m_pDoc(pDoc) {
  m_PntBuffer.vSetDoc(pDoc);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setMouseTracking(true);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // The previous view starts at half the scale, so that the first swap zooms out.
  m_pntPrevOrigin = m_Transform.pntOrigin;
  m_dPrevScale = m_Transform.dScale / 2;
  m_pInput = new CRInput;
  m_Extents = CGRect();
  m_ShowMode.vSetDefaults();
  g_views.push_back(this);
}

CVogView::~CVogView() {
  delete m_pInput;
  std::erase(g_views, this);
  if (g_pActiveView == this) g_pActiveView = nullptr;
}

// The main frame's current command is the command engine's.
CRCommand* CVogView::pGetCommand() const { return GetCommandEngine().pGetCommand(); }

double CVogView::dPixelsPerLogical() const { return logicalDpiX() / 254.0; }

CPoint CVogView::ptLogicalOf(const QPoint& pixel) const {
  const double d = dPixelsPerLogical();
  int nX = pixel.x();
  int nY = pixel.y();
  if (m_Transform.nScrollMode == SCROLL_CANVAS) {
    nX += horizontalScrollBar()->value();
    nY += verticalScrollBar()->value();
  }
  return CPoint(static_cast<int>(std::lround(nX / d)), -static_cast<int>(std::lround(nY / d)));
}

bool CVogView::bTrussesClipToCanvas() const {
  return m_bScreen && !m_bPrintPreview && m_Transform.nScrollMode == SCROLL_CANVAS &&
         m_pActiveTransform == &m_Transform;
}

CRect CVogView::rcTrussCanvas() const {
  // The client's logical size at the scroll position (0, 0): on an axis where
  // the client is wider than the canvas nothing scrolls.
  const double d = dPixelsPerLogical();
  const int nWidth = static_cast<int>(std::lround(viewport()->width() / d));
  const int nHeight = static_cast<int>(std::lround(viewport()->height() / d));
  return CRect(0, 0, std::max(kCanvasSize, nWidth), -std::max(kCanvasSize, nHeight));
}

bool CVogView::bTrussesAnchored() const {
  return m_bScreen && !m_bPrintPreview && m_Transform.nScrollMode == SCROLL_FREE && m_pActiveTransform == &m_Transform;
}

void CVogView::vPlaceTrussAnchor() {
  CTrussAnchor& anchor = m_trussAnchor;
  if (!bTrussesAnchored()) {
    anchor.bPlaced = false;
    return;
  }
  // The client rectangle runs downward (y up: its bottom below its top).
  const CRect client = rcClientLogical();
  const int nWidth = client.right - client.left;
  const int nHeight = client.top - client.bottom;
  const CGViewTransform& now = m_Transform;
  const CGViewTransform& then = anchor.transform;
  if (anchor.bPlaced && then.dScale == now.dScale && then.dPrintScale == now.dPrintScale &&
      then.nOffsetX == now.nOffsetX && then.nOffsetY == now.nOffsetY) {
    // Kept while the origin moved by whole logical units and the window,
    // moved as much, lies inside the region.
    const double dx = (now.pntOrigin.x - then.pntOrigin.x) * now.dScale;
    const double dy = (now.pntOrigin.y - then.pntOrigin.y) * now.dScale;
    const double nx = std::round(dx);
    const double ny = std::round(dy);
    constexpr double kWhole = 1e-6;
    const CRect& r = anchor.region;
    if (std::abs(dx - nx) < kWhole && std::abs(dy - ny) < kWhole && client.left + nx >= r.left &&
        client.right + nx <= r.right && client.top + ny <= r.top && client.bottom + ny >= r.bottom) {
      anchor.shift = CPoint(static_cast<int>(nx), static_cast<int>(ny));
      return;
    }
  }
  // The region adds the window's width on the left and the right and its
  // height above and below.
  anchor.bPlaced = true;
  anchor.transform = now;
  anchor.region = CRect(client.left - nWidth, client.top + nHeight, client.right + nWidth, client.bottom - nHeight);
  anchor.shift = CPoint();
}

std::optional<CRect> CVogView::TrussRegion() const {
  if (bTrussesClipToCanvas()) return rcTrussCanvas();
  if (bTrussesAnchored() && m_trussAnchor.bPlaced) return m_trussAnchor.region;
  return std::nullopt;
}

const CGViewTransform& CVogView::TrussTransform() const {
  return bTrussesAnchored() && m_trussAnchor.bPlaced ? m_trussAnchor.transform : m_Transform;
}

CRect CVogView::rcClientLogical() const {
  const CPoint tl = ptLogicalOf(QPoint(0, 0));
  const CPoint br = ptLogicalOf(QPoint(viewport()->width(), viewport()->height()));
  return CRect(tl.x, tl.y, br.x, br.y);
}

void CVogView::OnPrepareDC(CDC& dc) const {
  dc.SetMapMode(MM_LOMETRIC);
  if (m_Transform.nScrollMode == SCROLL_CANVAS)
    dc.SetViewportOrg(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
  else
    dc.SetViewportOrg(0, 0);
}

CRDrawView CVogView::GetDrawView() {
  CRDrawView view;
  view.m_pView = this;
  view.m_pDoc = m_pDoc;
  view.m_pTransform = m_pActiveTransform;
  view.m_pbPainting = &m_bScreen;
  view.m_pPntBuffer = &m_PntBuffer;
  view.m_pShowMode = &m_ShowMode;
  view.m_pLayers = m_pDoc ? m_pDoc->pGetLayers() : nullptr;
  view.m_nFrameLayer = m_pFrameLayer ? *m_pFrameLayer : 0;
  return view;
}

namespace {
const CGViewTransform* g_pFrameTransform = nullptr;
}  // namespace

CRPlanReplayKey CVogView::ReplayKey(const CDC& dc) const {
  CRPlanReplayKey key;
  key.pDoc = m_pDoc;
  vFillSelectionKey(key, m_pDoc ? m_pDoc->m_pSelection : nullptr);
  key.pTransform = m_pActiveTransform;
  key.transform = *m_pActiveTransform;
  key.show = m_ShowMode;
  vFillProjectKey(key, m_pDoc);
  if (const CRLayers* pLayers = m_pDoc ? m_pDoc->pGetLayers() : nullptr) {
    key.layers = *pLayers;
    key.bShowBackground = pLayers->bGetShowBackground();
    key.bOnlyCurrent = pLayers->bIsOnlyCurrent();
  }
  key.nFrameLayer = m_pFrameLayer ? *m_pFrameLayer : 0;
  key.bScreen = m_bScreen;
  key.bPrintPreview = m_bPrintPreview;
  vFillDeviceKey(key, dc);
  // Clipped to a region of their own, the trusses draw the same wherever the
  // window is scrolled or moved by the keys: the key holds the region and
  // the transformation they draw through in place of the window.
  if (const std::optional<CRect> region = TrussRegion()) {
    key.transform = TrussTransform();
    key.viewportOrg = CPoint();
    key.windowOrg = CPoint();
    key.clip = *region;
  }
  // The joints and the metal work are drawn from the design files and the
  // project's lists at each paint, not from the trusses: a frame showing
  // them is not kept.
  for (int nItem :
       {SHOW_RAFTER_SPLICES, SHOW_CEILING_SPLICES, SHOW_RAFTER_JOINTS, SHOW_CEILING_JOINTS, SHOW_METAL_WORK})
    if (m_ShowMode.bIsOn(nItem)) key.bKeepable = false;
  return key;
}

const CGViewTransform* pGetMainFrameTransform() { return g_pFrameTransform; }
void vSetMainFrameTransform(const CGViewTransform* pTransform) { g_pFrameTransform = pTransform; }

void CVogView::OnDraw(CDC& dc) {
  if (!m_pDoc) return;
  CVogDoc& doc = *m_pDoc;
  // Selected objects are drawn once, last, by the selection.
  CRSkipDrawGuard skipSelection(doc.m_pSelection);
  const CRDrawView view = GetDrawView();
  CRDrawContext ctx(dc, view, DRAWOUT_SCREEN, nullptr);
  vPlaceTrussAnchor();
  const bool bAnchored = m_trussAnchor.bPlaced;
  // The trusses' own view and context when they are drawn through the
  // anchor: the context made while the device's window origin holds the
  // pans, so that its clip box is the window in the anchor's mapping.
  CRDrawView trussView = view;
  std::optional<CRDrawContext> anchoredCtx;
  const auto shifted = [&](CDC& device, const auto& draw) {
    if (!bAnchored) return draw();
    const CPoint old = device.GetWindowOrg();
    device.SetWindowOrg(old.x + m_trussAnchor.shift.x, old.y + m_trussAnchor.shift.y);
    draw();
    device.SetWindowOrg(old);
  };
  if (bAnchored) {
    trussView.m_pTransform = &m_trussAnchor.transform;
    shifted(dc, [&] { anchoredCtx.emplace(dc, trussView, DRAWOUT_SCREEN, nullptr); });
  }
  m_PntBuffer.vClear();
  const CRect rcClient = rcClientLogical();
  if (m_bScreen) dc.FillSolidRect(rcClient, RGB(255, 255, 255));
  g_pFrameTransform = &m_Transform;

  CRLayoutGrid* pGrid = doc.pGetLayoutGrid();
  if (pGrid && pGrid->bIsOn() && pGrid->bIsLineStyle()) pGrid->vDraw(dc, rcClient, m_Transform, &view);

  CDC* p = &dc;
  CRDrawContext* c = &ctx;
  const CRShowMode& s = m_ShowMode;
  const bool bDrawLists =
      s.bIsOn(SHOW_DRAWING_OBJECTS) || s.bIsOn(SHOW_MODULE_LINES) || s.bIsOn(SHOW_3D_DRAWING_OBJECTS);
  CObArray* pTrusses = doc.m_pData->m_Trusses.pGetObArray();
  CObArray* pBasicTrusses = doc.m_pData->m_BasicTrusses.pGetObArray();
  // The outline pass, first of the truss passes, lists for the centre-line,
  // detail, ladder and marker passes the trusses that draw anything in them;
  // those passes visit only these, most trusses drawing nothing there.
  CRLaterPassLists later(1u << kTrussPassCentreLines | 1u << kTrussPassDetail | 1u << kTrussPassLadderOutline |
                         1u << kTrussPassLadderCentre | 1u << kTrussPassMarkers);
  // The lists are made only by a walk of the outline pass: a paint that
  // replayed it walks every truss in the later ones.
  bool bLaterListed = false;
  // The rectangle the truss passes clip to when they have a region of their
  // own, in model units, widened as every context widens its clip box.
  const std::optional<CRect> trussRegion = TrussRegion();
  const bool bOwnClip = trussRegion.has_value();
  const CGRect trussClip = bOwnClip ? ClipRectOf(*trussRegion, TrussTransform()) : CGRect();
  const auto drawTrusses = [&](int nPass, CDC* pDC, CRDrawContext* pCtx) {
    if (later.bKeeps(nPass) && bLaterListed) return later.vDraw(nPass, pDC, pCtx, 0);
    if (nPass == kTrussPassOutline) {
      pCtx->vSetLaterPassLists(&later);
      bLaterListed = true;
    }
    doc.vDrawTrussArray(pTrusses, pDC, pCtx, 0, nPass);
    doc.vDrawTrussArray(pBasicTrusses, pDC, pCtx, 0, nPass);
    pCtx->vSetLaterPassLists(nullptr);
  };
  // With the replay on, a paint that keeps draws the truss passes through a
  // context of their own into a recording device (measuring texts as this
  // device does), cut truss by truss, and draws what they recorded here: the
  // next paint under the same key draws the records again without walking
  // the trusses. A paint that patches draws only the changed trusses into
  // that device, each alone, in the passes' order.
  std::unique_ptr<CRecordingDC> pRecording;
  std::unique_ptr<CRDrawContext> pRecordingCtx;
  std::unique_ptr<CRPlanSliceRecorder> pSlices;
  CRPlanPassReplay::Paint paint = CRPlanPassReplay::Paint::kDraw;
  if (CRPlanPassReplay::bEnabled()) {
    paint = m_replay.BeginPaint(ReplayKey(dc), [&doc](CRPlanReplayKey& key) {
      vAddTrussesToKey(key, doc.m_pData->m_Trusses.pGetObArray());
      vAddTrussesToKey(key, doc.m_pData->m_BasicTrusses.pGetObArray());
    });
    if (paint == CRPlanPassReplay::Paint::kKeep || paint == CRPlanPassReplay::Paint::kPatch) {
      pRecording = std::make_unique<CRecordingDC>(dc.GetDeviceInfo());
      OnPrepareDC(*pRecording);
      pRecording->vMeasureTextWith(&dc);
      pRecordingCtx = std::make_unique<CRDrawContext>(*pRecording, trussView, DRAWOUT_SCREEN, nullptr);
      if (bOwnClip) pRecordingCtx->vSetClipRect(trussClip);
    }
    if (paint == CRPlanPassReplay::Paint::kKeep) {
      pSlices = std::make_unique<CRPlanSliceRecorder>(*pRecording, m_PntBuffer, m_replay.Places());
      pRecordingCtx->vSetWalkMarks(pSlices.get());
    }
  } else {
    m_replay.vForget();
  }
  CObArray alone;
  const auto drawAlone = [&](int nPass, const CObject* pObject) {
    alone.RemoveAll();
    alone.Add(const_cast<CObject*>(pObject));
    doc.vDrawTrussArray(&alone, pRecording.get(), pRecordingCtx.get(), 0, nPass);
  };
  const auto trussPass = [&](int nPass) {
    if (paint == CRPlanPassReplay::Paint::kReplay && m_replay.bReplay(nPass, dc, m_PntBuffer)) return;
    if (paint == CRPlanPassReplay::Paint::kPatch &&
        m_replay.bPatch(nPass, dc, m_PntBuffer, *pRecording,
                        [&](const CObject* pObject) { drawAlone(nPass, pObject); }))
      return;
    if (!pSlices) {
      // Drawn, not kept: what lies wholly outside the window is left out, as
      // the window clips; the other passes keep the window's clip.
      CRDrawContext* pCtx = bAnchored ? &*anchoredCtx : c;
      const CGRect windowClip = pCtx->GetClipRect();
      if (bOwnClip) {
        pCtx->vSetClipRect(trussClip);
        pCtx->vSetShownRect(windowClip);
      }
      drawTrusses(nPass, p, pCtx);
      pCtx->vSetClipRect(windowClip);
      pCtx->vClearShownRect();
      return;
    }
    pSlices->vStartPass();
    drawTrusses(nPass, pRecording.get(), pRecordingCtx.get());
    CRKeptPass kept = pSlices->TakePass(nPass);
    vDrawKeptPass(kept, dc);
    m_replay.vKeep(std::move(kept));
  };
  const auto trusses = [&](int nPass) { shifted(dc, [&] { trussPass(nPass); }); };

  if (s.bIsOn(SHOW_BACKGROUND)) doc.vDrawBackground(p, c, 0, 0);
  doc.vDrawLowerLoadAreas(p, c, 0, 0);
  if (bDrawLists) doc.vDrawDrawObjs(p, c, 0, 0);
  if (s.bIsOn(SHOW_WALL_OUTSIDE)) doc.vDrawWalls(p, c, 0, kWallPassOutline);
  if (s.bIsOn(SHOW_WALL_SUPPORT)) doc.vDrawWalls(p, c, 0, kWallPassLayers);
  trusses(kTrussPassOutline);
  trusses(kTrussPassLadderOutline);
  doc.vDrawHelpGeometry(p, c, 0, kHelpPassLinesAndCircles);
  if (s.bIsOn(SHOW_WALL_REFERENCE)) doc.vDrawWalls(p, c, 0, kWallPassAxis);
  doc.vDrawWalls(p, c, 0, kWallPassJoints);
  doc.vDrawPlanes(p, c, 0, 0);
  doc.vDrawHelpGeometry(p, c, 0, kHelpPassSpaces);
  trusses(kTrussPassCentreLines);
  trusses(kTrussPassLadderCentre);
  doc.vDrawTexts(p, c, 0, 0);
  doc.vDrawMLines(p, c, 0, 0);
  if (s.bIsOn(SHOW_TRUSS_PASS_5)) trusses(kTrussPassBandAndDirection);
  trusses(kTrussPassMarks);
  trusses(kTrussPassSupports);
  trusses(kTrussPassDetail);
  doc.vDrawBraces(p, c, 0, 0);
  trusses(kTrussPassMarkers);
  doc.vDrawOpenings(p, c, 0, 0);
  doc.vDrawCassettes(p, c, 0, 0);
  trusses(kTrussPassMetalWork);
  doc.vDrawGroupmarks(p, c, 0, 0);
  doc.vDrawUpperLoadAreas(p, c, 0, 0);
  if (bDrawLists) doc.vDrawDrawObjs2(p, c, 0, 0);
  doc.vDrawTimeCase(p, c, 0, 0);

  skipSelection.vRestore();
  doc.vDrawSelection(p, c, 1, 0);
  CRCommand* pCommand = pGetCommand();
  if (pCommand && !m_bBandSuppressed && m_bScreen) pCommand->vDraw(p, c);
  if (pGrid && pGrid->bIsOn() && !pGrid->bIsLineStyle()) pGrid->vDraw(dc, rcClient, m_Transform, &view);
  // The insertion cross comes last, over the dot grid, with or without a command.
  if (m_bScreen) vDrawInsertPnt(m_pntInsert, p, this);
}

void CVogView::vRender() {
  const QSize size = viewport()->size().expandedTo(QSize(1, 1));
  // With the paint thread the frame is painted beside its drawing into the
  // second picture, so a frame that differs late costs no more than before;
  // without it, the calls are held while they repeat the last frame's and
  // the picture is painted only when one differs. A frame on the screen
  // starts by filling the whole picture, so what the second picture held
  // before does not show.
  const bool bSpeculate = m_bScreen && m_frameCheck.bHasLast() && CPaintThread::pGet() != nullptr;
  m_frameCheck.vSetSpeculating(bSpeculate);
  QImage& target = bSpeculate ? m_nextImage : m_image;
  if (target.size() != size) target = QImage(size, QImage::Format_RGB32);
  const int nDotsPerMetre = static_cast<int>(std::lround(logicalDpiX() / 0.0254));
  target.setDotsPerMeterX(nDotsPerMetre);
  target.setDotsPerMeterY(nDotsPerMetre);
  bool bSame = false;
  {
    QPainter painter(&target);
    CQPainterDC dc(painter, &m_frameCheck);
    OnPrepareDC(dc);
    OnDraw(dc);
    bSame = dc.bEndFrame();
  }
  if (bSpeculate && !bSame) std::swap(m_image, m_nextImage);
  m_bPictureValid = true;
}

const QImage& CVogView::GetPicture() {
  if (!m_bPictureValid || m_image.size() != viewport()->size()) vRender();
  return m_image;
}

void CVogView::paintEvent(QPaintEvent*) {
  const QImage& picture = GetPicture();
  QPainter painter(viewport());
  painter.drawImage(0, 0, picture);
}

void CVogView::vWithClientDC(const std::function<void(CDC& dc)>& fn) {
  {
    QPainter painter(&vBeginClientDraw());
    CQPainterDC dc(painter);
    OnPrepareDC(dc);
    fn(dc);
  }
  vEndClientDraw();
}

QImage& CVogView::vBeginClientDraw() {
  GetPicture();
  // The picture is drawn on apart from a frame: the next frame paints it whole.
  m_frameCheck.vForget();
  return m_image;
}

void CVogView::vEndClientDraw() { viewport()->update(); }

void CVogView::vRedraw() {
  m_bPictureValid = false;
  viewport()->update();
}

void CVogView::vDrawQuick(CDC& dc) {
  if (!m_pDoc) return;
  CVogDoc& doc = *m_pDoc;
  CRDrawView view = GetDrawView();
  view.m_pPntBuffer = nullptr;
  CRDrawContext ctx(dc, view, DRAWOUT_SCREEN, nullptr);
  if (m_bScreen) dc.FillSolidRect(rcClientLogical(), RGB(255, 255, 255));
  CDC* p = &dc;
  CRDrawContext* c = &ctx;
  const CRShowMode& s = m_ShowMode;
  const auto trusses = [&](int nPass) {
    doc.vDrawTrussArray(doc.m_pData->m_Trusses.pGetObArray(), p, c, 0, nPass);
    doc.vDrawTrussArray(doc.m_pData->m_BasicTrusses.pGetObArray(), p, c, 0, nPass);
  };
  if (s.bIsOn(SHOW_WALL_OUTSIDE)) doc.vDrawWalls(p, c, 0, kWallPassOutline);
  if (s.bIsOn(SHOW_WALL_SUPPORT)) doc.vDrawWalls(p, c, 0, kWallPassLayers);
  trusses(kTrussPassOutline);
  doc.vDrawHelpGeometry(p, c, 0, kHelpPassLinesAndCircles);
  if (s.bIsOn(SHOW_WALL_REFERENCE)) doc.vDrawWalls(p, c, 0, kWallPassAxis);
  doc.vDrawWalls(p, c, 0, kWallPassJoints);
  doc.vDrawPlanes(p, c, 0, 0);
  doc.vDrawHelpGeometry(p, c, 0, kHelpPassSpaces);
  trusses(kTrussPassCentreLines);
}

void CVogView::vDrawSubset(const CRSelAr& objects, CDC* pDC, CRDrawContext* pCtx, short nMode) {
  if (!m_pDoc) return;
  CVogDoc& doc = *m_pDoc;
  CObArray cassettes, trusses, mlines, braces;
  objects.vGetByCode(kClassCassette, &cassettes);
  objects.vGetByCode(kClassTruss, &trusses);
  objects.vGetByCode(kClassMLine, &mlines);
  objects.vGetByCode(kClassBrace, &braces);
  for (int nPass : {kTrussPassOutline, kTrussPassCentreLines, kTrussPassLadderOutline, kTrussPassLadderCentre})
    doc.vDrawTrussArray(&trusses, pDC, pCtx, nMode, nPass);
  doc.vDrawMLineArray(&mlines, pDC, pCtx, nMode, 0);
  doc.vDrawBraceArray(&braces, pDC, pCtx, nMode, 0);
  doc.vDrawCassetteArray(&cassettes, pDC, pCtx, nMode, 0);
  for (int nPass : {kTrussPassMarks, kTrussPassSupports, kTrussPassMetalWork})
    doc.vDrawTrussArray(&trusses, pDC, pCtx, nMode, nPass);
}

void CVogView::resizeEvent(QResizeEvent* pEvent) {
  QAbstractScrollArea::resizeEvent(pEvent);
  vUpdateScrollRange();
  OnUpdate();
}

void CVogView::scrollContentsBy(int, int) { vRedraw(); }

void CVogView::vUpdateScrollRange() {
  const bool bCanvas = m_Transform.nScrollMode == SCROLL_CANVAS;
  setHorizontalScrollBarPolicy(bCanvas ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(bCanvas ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  const double d = dPixelsPerLogical();
  const int nCanvas = static_cast<int>(kCanvasSize * d);
  const QSize client = viewport()->size();
  horizontalScrollBar()->setRange(0, std::max(0, nCanvas - client.width()));
  verticalScrollBar()->setRange(0, std::max(0, nCanvas - client.height()));
  horizontalScrollBar()->setPageStep(static_cast<int>(kCanvasPage * d));
  verticalScrollBar()->setPageStep(static_cast<int>(kCanvasPage * d));
  horizontalScrollBar()->setSingleStep(static_cast<int>(kCanvasLine * d));
  verticalScrollBar()->setSingleStep(static_cast<int>(kCanvasLine * d));
}

void CVogView::OnInitialUpdate() {
  m_bCentrePending = 1;
  vUpdateScrollRange();
  OnUpdate();
}

void CVogView::OnUpdate() {
  m_PntBuffer.vClear();
  // An update of the views says the project changed: nothing kept of the
  // truss passes is drawn again, whatever their key says.
  m_replay.vForget();
  if (m_Transform.nScrollMode == SCROLL_CANVAS) {
    m_Transform.vSetOffset(CPoint(kCanvasCentre, kCanvasCentre));
    if (m_bCentrePending) vCentreCanvas();
  } else {
    const double d = dPixelsPerLogical();
    const QSize client = viewport()->size();
    m_Transform.vCentreOn(CRect(0, 0, static_cast<int>(client.width() / d), -static_cast<int>(client.height() / d)));
  }
  vRedraw();
}

void CVogView::vCentreCanvas() {
  vUpdateScrollRange();
  const double d = dPixelsPerLogical();
  const QSize client = viewport()->size();
  horizontalScrollBar()->setValue(static_cast<int>(kCanvasCentre * d) - client.width() / 2);
  verticalScrollBar()->setValue(static_cast<int>(kCanvasCentre * d) - client.height() / 2);
}

void CVogView::vInitScrollMode() {
  m_Transform.nScrollMode = nGetSetting(SETTING_VIEW, 34) != 0 ? SCROLL_CANVAS : SCROLL_FREE;
  if (m_Transform.nScrollMode == SCROLL_CANVAS) vCentreCanvas();
}

void CVogView::vToggleScrollMode() {
  if (m_Transform.nScrollMode == SCROLL_CANVAS) {
    // The picture stays where it is: the model point at the client centre becomes the origin.
    const CPoint centre = ptLogicalOf(QPoint(viewport()->width() / 2, viewport()->height() / 2));
    m_Transform.pntOrigin = vToWorld(centre);
    m_Transform.nScrollMode = SCROLL_FREE;
  } else {
    m_Transform.nScrollMode = SCROLL_CANVAS;
    m_bCentrePending = 1;
  }
  vUpdateScrollRange();
  if (m_Transform.nScrollMode == SCROLL_CANVAS) vCentreCanvas();
  OnUpdate();
}

void CVogView::vSetInput(CRInput* pInput, bool bDelete) {
  CRCommand* pCommand = pGetCommand();
  if (m_pInput && m_pInput->bIsPntInput() && pCommand) pCommand->vDisableMarker();
  if (bDelete && m_pInput != pInput) delete m_pInput;
  m_pInput = pInput ? pInput : new CRInput;
  if (m_pInput->bIsPntInput() && pCommand) pCommand->vEnableMarker();
}

void CVogView::vSetDrawScale(double dFactor) {
  m_Transform.dPrintScale = dFactor;
  m_bCentrePending = 1;
}

void CVogView::vCopyViewState(const CVogView& other) {
  m_bCentrePending = other.m_bCentrePending;
  m_bScreen = other.m_bScreen;
  m_bBandSuppressed = other.m_bBandSuppressed;
  m_ShowMode = other.m_ShowMode;
  m_Transform = other.m_Transform;
  m_PrintTransform = other.m_PrintTransform;
  m_Extents = other.m_Extents;
}

void CVogView::vGetDrawnExtents(CGRect& rect) const {
  bool bAny = false;
  CGRect box;
  const auto take = [&](const CGPoint& pnt) {
    if (!bAny) {
      box = CGRect(pnt.x, pnt.y, pnt.x, pnt.y);
      bAny = true;
    }
    box.vInclude(pnt);
  };
  for (int i = 0; i < m_PntBuffer.nGetCount(); ++i) {
    const CRPntBufItem& item = m_PntBuffer.GetItem(i);
    if (item.nShape == CRPntBufItem::kCleared || (item.nKind == kPntKindGrid && !item.pObject)) continue;
    if (item.nShape == CRPntBufItem::kCircle) {
      take(CGPoint(item.P1.x - item.radius, item.P1.y - item.radius, 0.0));
      take(CGPoint(item.P1.x + item.radius, item.P1.y + item.radius, 0.0));
      continue;
    }
    take(item.P1);
    take(item.P2);
  }
  if (!bAny) {
    rect = CGRect(-20000.0, 20000.0, 20000.0, -20000.0);
    return;
  }
  const double dx = (box.right - box.left) * 0.1;
  const double dy = (box.top - box.bottom) * 0.1;
  rect = CGRect(box.left - dx, box.top + dy, box.right + dx, box.bottom - dy);
}

void CVogView::vRecomputeExtents(CGRect& rect) {
  // Refills the point buffer without putting anything on the screen.
  CDeviceInfo device;
  device.m_nWidth = std::max(1, viewport()->width());
  device.m_nHeight = std::max(1, viewport()->height());
  device.m_nDpiX = device.m_nDpiY = logicalDpiX();
  CNullDC dc(device);
  OnPrepareDC(dc);
  m_bScreen = false;
  OnDraw(dc);
  m_bScreen = true;
  vGetDrawnExtents(rect);
  m_Extents = rect;
}

void CVogView::vFitToExtents(bool bRecompute) {
  if (bRecompute) {
    m_bCentrePending = 1;
    vRecomputeExtents(m_Extents);
  }
  const CRect rc = rcClientLogical();
  const double dWidth = std::abs(static_cast<double>(rc.right - rc.left));
  const double dHeight = std::abs(static_cast<double>(rc.bottom - rc.top));
  const double dExtentW = m_Extents.right - m_Extents.left;
  const double dExtentH = m_Extents.top - m_Extents.bottom;
  // A drawing of one point keeps the scale it has.
  if (dHeight <= 0 || dExtentW <= 0 || dExtentH <= 0) return;
  const double dAspect = dWidth / dHeight;
  const CGPoint centre = m_Extents.vGetCentre();
  m_Transform.pntOrigin = CGPoint(centre.x, centre.y, 0.0);
  if (dExtentH * dAspect > dExtentW)
    m_Transform.dScale = (dHeight / 2) / (m_Extents.top - centre.y);
  else
    m_Transform.dScale = (dWidth / 2) / (m_Extents.right - centre.x);
}

void CVogView::OnZoomExtents() {
  m_pntPrevOrigin = m_Transform.pntOrigin;
  m_dPrevScale = m_Transform.dScale;
  vFitToExtents(false);
  if (m_Transform.nScrollMode == SCROLL_CANVAS) vCentreCanvas();
  m_bCentrePending = 0;
  OnUpdate();
}

void CVogView::vZoomToRect(const CGRect& rect) {
  m_pntPrevOrigin = m_Transform.pntOrigin;
  m_dPrevScale = m_Transform.dScale;
  const CGRect client = m_Transform.vToWorldRect(rcClientLogical());
  const double dClientW = std::abs(client.right - client.left);
  const double dClientH = std::abs(client.top - client.bottom);
  const double dRatio =
      std::max(std::abs(rect.top - rect.bottom) / dClientH, std::abs(rect.right - rect.left) / dClientW);
  if (dRatio > 0) m_Transform.dScale /= dRatio;
  const CGPoint centre = rect.vGetCentre();
  m_Transform.pntOrigin = CGPoint(centre.x, centre.y, 0.0);
  if (m_Transform.nScrollMode == SCROLL_CANVAS) vCentreCanvas();
  OnUpdate();
}

void CVogView::vSwapPreviousView() {
  std::swap(m_Transform.pntOrigin, m_pntPrevOrigin);
  std::swap(m_Transform.dScale, m_dPrevScale);
  OnUpdate();
}

void CVogView::vZoomOutHalf() {
  m_pntPrevOrigin = m_Transform.pntOrigin;
  m_dPrevScale = m_Transform.dScale;
  m_Transform.dScale *= 0.5;
  OnUpdate();
}

void CVogView::vWheelZoom(const QPoint& pixel, int nDelta) {
  m_pntPrevOrigin = m_Transform.pntOrigin;
  m_dPrevScale = m_Transform.dScale;
  const CPoint logical = ptLogicalOf(pixel);
  const CGPoint m1 = m_Transform.vToWorld(logical);
  if (nDelta > 0)
    m_Transform.dScale *= kWheelFactor;
  else
    m_Transform.dScale /= kWheelFactor;
  const CGPoint m2 = m_Transform.vToWorld(logical);
  m_Transform.pntOrigin.x += m1.x - m2.x;
  m_Transform.pntOrigin.y += m1.y - m2.y;
  OnUpdate();
}

CGPoint CVogView::pntRightOfDrawing() const {
  if (!m_pDoc) return CGPoint();
  const CRProjectData& d = *m_pDoc->m_pData;
  const auto bEmpty = [](const CObArray* p) { return !p || p->GetSize() == 0; };
  if (bEmpty(d.m_Walls.pGetObArray()) && bEmpty(m_pDoc->m_RoofPlanes.pGetObArray()) &&
      bEmpty(m_pDoc->m_Planes.pGetObArray()) && bEmpty(d.m_Trusses.pGetObArray()) &&
      bEmpty(d.m_BasicTrusses.pGetObArray()))
    return CGPoint();
  return CGPoint(m_Extents.right + 1000.0, 0.0, 0.0);
}

int nCameraScaleFor(const CGRect& area, const CRect& rcPage) {
  const double dPageWidth = std::abs(rcPage.right - rcPage.left);
  const double dPageHeight = std::abs(rcPage.bottom - rcPage.top);
  const double dAreaWidth = std::abs(area.right - area.left);
  const double dAreaHeight = std::abs(area.top - area.bottom);
  const double dRatio = dPageWidth <= 0.0 || dPageHeight <= 0.0
                            ? 0.0
                            : std::max(dAreaHeight * 10.0 / dPageHeight, dAreaWidth * 10.0 / dPageWidth);
  // An area beyond any plan (or not a number) gets the largest scale a print can use.
  constexpr double kLargestRatio = 1e6;
  if (!(dRatio < kLargestRatio)) return static_cast<int>(kLargestRatio);
  return (static_cast<int>(dRatio) / 5 + 1) * 5;
}

int CVogView::nGetCameraScale(const CGRect& area, bool bLandscape) const {
  // Asking the printer can take a moment.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const CRect rcPage = rcGetPrintableArea(bLandscape ? 2 : 1);
  QApplication::restoreOverrideCursor();
  return nCameraScaleFor(area, rcPage);
}

void CVogView::mousePressEvent(QMouseEvent* pEvent) {
  bRouteViewInput(m_pInput, pGetCommand(), MouseInput(CRViewInput::EKind::kButtonDown, *pEvent));
}

void CVogView::mouseReleaseEvent(QMouseEvent* pEvent) {
  bRouteViewInput(m_pInput, pGetCommand(), MouseInput(CRViewInput::EKind::kButtonUp, *pEvent));
}

void CVogView::mouseDoubleClickEvent(QMouseEvent* pEvent) {
  // The middle button's double click is the view's own: zoom to extents.
  if (pEvent->button() == Qt::MiddleButton) {
    OnZoomExtents();
    return;
  }
  bRouteViewInput(m_pInput, pGetCommand(), MouseInput(CRViewInput::EKind::kDoubleClick, *pEvent));
}

void CVogView::mouseMoveEvent(QMouseEvent* pEvent) {
  bRouteViewInput(m_pInput, pGetCommand(), MouseInput(CRViewInput::EKind::kMove, *pEvent));
}

void CVogView::keyPressEvent(QKeyEvent* pEvent) {
  const UINT nChar = pEvent->text().isEmpty() ? 0 : static_cast<UINT>(pEvent->text().at(0).unicode());
  // Every character typed into the plan is kept for a crash log's entry,
  // also one whose key the input takes before it becomes a character.
  if (nChar) vAddKeyEvent(nChar);
  // The context-menu key opens the menu a right click would, for the selection.
  if (pEvent->key() == Qt::Key_Menu || (pEvent->key() == Qt::Key_F10 && (pEvent->modifiers() & Qt::ShiftModifier))) {
    if (m_pInput) m_pInput->vOpenKeyboardContextMenu();
    return;
  }
  const UINT nKey = nVirtualKey(pEvent->key());
  CRViewInput key;
  key.eKind = CRViewInput::EKind::kKeyDown;
  key.nKey = nKey;
  if (bRouteViewInput(m_pInput, pGetCommand(), key)) return;
  CRViewInput typed;
  typed.eKind = CRViewInput::EKind::kChar;
  typed.nChar = nChar;
  bRouteViewInput(m_pInput, pGetCommand(), typed);
  const bool bCtrl = pEvent->modifiers() & Qt::ControlModifier;
  const bool bCanvas = m_Transform.nScrollMode == SCROLL_CANVAS;
  const double d = dPixelsPerLogical();
  int nStep = kCanvasLine;
  if (bCtrl || nKey == VK_PRIOR || nKey == VK_NEXT) nStep *= 3;
  const double dModel = nStep / m_Transform.dScale;
  const auto scroll = [&](QScrollBar* pBar, int nSign) {
    pBar->setValue(pBar->value() + nSign * static_cast<int>(nStep * d));
  };
  switch (nKey) {
    case VK_HOME:
      OnZoomExtents();
      return;
    case VK_END:
      m_pntPrevOrigin = m_Transform.pntOrigin;
      m_dPrevScale = m_Transform.dScale;
      m_Transform.dScale /= kEndZoom;
      OnUpdate();
      return;
    case VK_PRIOR:
    case VK_UP:
      if (bCanvas)
        scroll(verticalScrollBar(), -1);
      else
        m_Transform.pntOrigin.y += dModel;
      break;
    case VK_NEXT:
    case VK_DOWN:
      if (bCanvas)
        scroll(verticalScrollBar(), 1);
      else
        m_Transform.pntOrigin.y -= dModel;
      break;
    case VK_LEFT:
      if (bCanvas)
        scroll(horizontalScrollBar(), -1);
      else
        m_Transform.pntOrigin.x -= dModel;
      break;
    case VK_RIGHT:
      if (bCanvas)
        scroll(horizontalScrollBar(), 1);
      else
        m_Transform.pntOrigin.x += dModel;
      break;
    default:
      QAbstractScrollArea::keyPressEvent(pEvent);
      return;
  }
  // A scroll repaints without the command's rubber band, which the command draws again itself.
  m_bBandSuppressed = 1;
  vRender();
  m_bBandSuppressed = 0;
  viewport()->update();
}

void CVogView::wheelEvent(QWheelEvent* pEvent) {
  const int nDelta = pEvent->angleDelta().y();
  if (nDelta != 0) vWheelZoom(pEvent->position().toPoint(), nDelta);
  pEvent->accept();
}

void CVogView::vUpdateInfoPane() {
  if (CRStatusBar* pBar = CRStatusBar::pGetMain()) pBar->vApplyInfoPane();
}

void CVogView::focusInEvent(QFocusEvent* pEvent) {
  QAbstractScrollArea::focusInEvent(pEvent);
  vUpdateInfoPane();
  emit activated(this);
}
