/*
 * Shows a print job's pages as pictures and lets the mouse arrange details on the plan's sheet.
 * vRender runs a new job from the factory onto an image target and keeps its pictures; painting
 * only scales them, so a change to the printout needs vRender, while paging and zooming need just
 * a repaint. Mouse events go to the current command in both page units and window pixels; it draws
 * its tracer in pixels and changes the project on release. Page units are tenths of a millimetre
 * from the sheet's top left corner, with y negative down the page, and rcPageOnScreen is the base
 * of the mapping in both directions.
 */
#include "views/print_preview_view.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "opengl/detail_3d.h"
#include "platform/qt/print_target.h"
#include "platform/resources.h"
#include "printing/records/detail.h"
#include "widgets/menu_resource.h"
#include "widgets/menus.h"

namespace {

// The resolution of the preview's page pictures.
constexpr int kPreviewDpi = 100;
// Zoom steps and the largest zoom (1 shows the whole page).
constexpr double kPreviewZoomStep = 1.5;
// Three steps up from the whole page: 1, 1.5, 2.25, 3.375.
constexpr double kPreviewZoomMax = 1.5 * 1.5 * 1.5;
// The gap around and between the pages shown, in pixels.
constexpr int kPreviewGap = 12;
// The preview's frame menu, whose texts the bar shows.
constexpr UINT kPreviewMenuResource = 291;
// The prompts of the mouse commands.
constexpr UINT kIdsPreviewMovePrompt = 69470;
constexpr UINT kIdsPreviewDetailPrompt = 69471;
constexpr UINT kIdsPreviewPlacePrompt = 69472;
// A 3-D detail is at least this wide and high (page units).
constexpr int kPreviewMin3dDetail = 10;

// The items of a menu's sub-menu, in order, without separators.
std::vector<UINT> PreviewMenuCommands(UINT nMenu, int nSubMenu) {
  std::vector<UINT> ids;
  CRMenuResource menu;
  if (!bLoadMenuResource(nMenu, menu) || nSubMenu < 0 || nSubMenu >= static_cast<int>(menu.size())) return ids;
  // A nested pop-up is left out whole; its own items are not collected.
  for (const CRMenuItem& item : menu[static_cast<size_t>(nSubMenu)].items)
    if (item.eKind != CRMenuItem::kPopup && item.nId != 0) ids.push_back(item.nId);
  return ids;
}

// The normalised rectangle of two window points.
QRect PreviewSpan(const QPoint& a, const QPoint& b) {
  // A QRect made from two corners includes both: x 10 and 30 give a width of 21, and two equal
  // points give 1 by 1. A tracer dragged back onto its anchor is therefore not null and stays
  // alive.
  return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
               QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

// The texts of the preview's own commands; the rest come from its menu.
CString sPreviewCommandText(UINT nID) {
  // Tries the string catalogue, then the preview's menu with its pop-ups, and falls back on the
  // bare number.
  if (const char* psz = pszGetCatalogueText(nID)) return CString(psz);
  CRMenuResource menu;
  if (bLoadMenuResource(kPreviewMenuResource, menu)) {
    // The type is spelled out because the lambda calls itself for pop-ups. An empty answer from a
    // pop-up lets the search go on with the items after it.
    std::function<CString(const std::vector<CRMenuItem>&)> find = [&](const std::vector<CRMenuItem>& items) {
      for (const CRMenuItem& item : items) {
        if (item.eKind == CRMenuItem::kPopup) {
          const CString s = find(item.items);
          if (!s.IsEmpty()) return s;
        } else if (item.nId == nID) {
          return item.sText;
        }
      }
      return CString();
    };
    CString s = find(menu);
    s.Remove('&');
    if (!s.IsEmpty()) return s;
  }
  return CString::Formatted("%u", nID);
}

}  // namespace

// ---------------------------------------------------------------- commands

void CRPvCommand::vOnButtonDown(const CPoint& ptPage) {
  // For callers that have only a page point: the window point comes from a rectangle without size,
  // so the command runs as it does for the mouse.
  vOnButtonDown(ptPage, m_owner.vPageRectToWindow(CRect(ptPage.x, ptPage.y, ptPage.x, ptPage.y)).topLeft());
}

void CRPvCommand::vOnButtonUp(const CPoint& ptPage) {
  vOnButtonUp(ptPage, m_owner.vPageRectToWindow(CRect(ptPage.x, ptPage.y, ptPage.x, ptPage.y)).topLeft());
}

void CRPvCommand::vOnMouseMove(const CPoint& /*ptPage*/, const QPoint& ptWindow) {
  // A null tracer means that nothing is being dragged. Otherwise a rubber band stretches from its
  // anchor, and a moving rectangle keeps its size and its distance from the mouse.
  if (m_rcTracer.isNull()) return;
  if (m_bRubberBand)
    m_rcTracer = PreviewSpan(m_ptAnchor, ptWindow);
  else
    m_rcTracer.moveTopLeft(ptWindow - m_ptGrip);
  m_owner.vRedrawNow();
}

void CRPvCommand::vSetPrompt(UINT nStringId) {
  const char* psz = pszGetCatalogueText(nStringId);
  if (psz && *psz) m_owner.vSetPrompt(CString(psz));
}

void CRPvCommand::vSetRubberBand(const QPoint& ptAnchor) {
  m_bRubberBand = true;
  m_ptAnchor = ptAnchor;
  // One pixel rather than nothing: with a null rectangle vOnMouseMove would return at once and the
  // band would never grow.
  m_rcTracer = QRect(ptAnchor, QSize(1, 1));
  m_owner.vRedrawNow();
}

void CRPvCommand::vSetMovingRect(const QRect& rc, const QPoint& ptWindow) {
  m_bRubberBand = false;
  m_rcTracer = rc;
  // The grip is where in the rectangle the mouse holds it: a corner at 100, 50 taken at 130, 70
  // gives 30, 20, and with the mouse at 200, 100 the corner goes to 170, 80.
  m_ptGrip = ptWindow - rc.topLeft();
  m_owner.vRedrawNow();
}

void CRPvCommand::vClearTracer() {
  m_rcTracer = QRect();
  m_owner.vRedrawNow();
}

CRPvCmdMove::CRPvCmdMove(CRPreviewView& owner) : CRPvCommand(ID_PREVIEW_MOVE, owner) { vReset(); }

void CRPvCmdMove::vReset() {
  m_bPressed = false;
  vClearTracer();
  vSetPrompt(kIdsPreviewMovePrompt);
}

void CRPvCmdMove::vOnButtonDown(const CPoint& ptPage, const QPoint& ptWindow) {
  if (!m_owner.pGetPlanDoc()) return;
  // The detail under the press moves; elsewhere on the page the plan does.
  CRDetail* pDetail = m_owner.pFindDetailAt(ptPage);
  if (!pDetail) pDetail = m_owner.pGetDocDetail();
  if (!pDetail) return;
  m_bPressed = true;
  m_ptDown = ptPage;
  // Only the tracer follows the mouse; the detail itself keeps its place until the release.
  vSetMovingRect(m_owner.vPageRectToWindow(pDetail->vGetScaledRect()), ptWindow);
}

void CRPvCmdMove::vOnButtonUp(const CPoint& ptPage, const QPoint& /*ptWindow*/) {
  // A release also arrives when the press was off the page and never reached this command.
  if (!m_bPressed) return;
  CVogDoc* pDoc = m_owner.pGetPlanDoc();
  // Found again: nothing of the project is held between press and release.
  CRDetail* pDetail = m_owner.pFindDetailAt(m_ptDown);
  if (!pDetail) pDetail = m_owner.pGetDocDetail();
  const bool bMoved = ptPage.x != m_ptDown.x || ptPage.y != m_ptDown.y;
  // Reset before the checks, so that the tracer goes even when nothing is moved. m_ptDown outlives
  // the reset and is still needed for the offset below.
  vReset();
  if (!pDoc || !pDetail || !bMoved) return;
  // In page units: a press at 200, -300 and a release at 250, -280 give 50 and 20, which is 5 mm
  // to the right and 2 mm up.
  pDetail->vOffset(ptPage.x - m_ptDown.x, ptPage.y - m_ptDown.y);
  pDoc->vSetChanged();
  m_owner.vRender();
}

CRPvCmdDetail::CRPvCmdDetail(CRPreviewView& owner, UINT nId) : CRPvCommand(nId, owner) { vReset(); }

CRPvCmdDetail::~CRPvCmdDetail() = default;

void CRPvCmdDetail::vReset() {
  // This is also the way out of a cancelled step: a detail not yet handed to the project is
  // destroyed here.
  m_eState = kIdle;
  m_pDetail.reset();
  vClearTracer();
  vSetPrompt(kIdsPreviewDetailPrompt);
}

void CRPvCmdDetail::vOnButtonDown(const CPoint& ptPage, const QPoint& ptWindow) {
  // While a detail waits to be placed, a press does nothing; the release after it places the
  // detail.
  if (m_eState != kIdle || !m_owner.pGetPlanDoc()) return;
  m_ptDown = ptPage;
  vSetRubberBand(ptWindow);
  m_eState = kDragging;
}

bool CRPvCmdDetail::bDraggedRects(const CPoint& ptPage, CRect& rcPage, CGRect& rcModel) const {
  // From the release to the press, as dragged; the plan's part is normalised.
  rcPage = CRect(ptPage.x, ptPage.y, m_ptDown.x, m_ptDown.y);
  CVogView* pView = m_owner.pGetPlanView();
  if (!pView) return false;
  const CGRect rc = pView->m_PrintTransform.vToWorldRect(rcPage);
  // In the plan y grows upwards, so top takes the larger value: corners 8, 2 and 3, 6 give left 3,
  // top 6, right 8, bottom 2.
  rcModel = CGRect(std::min(rc.left, rc.right), std::max(rc.top, rc.bottom), std::max(rc.left, rc.right),
                   std::min(rc.top, rc.bottom));
  return true;
}

void CRPvCmdDetail::vOnButtonUp(const CPoint& ptPage, const QPoint& /*ptWindow*/) {
  CVogDoc* pDoc = m_owner.pGetPlanDoc();
  if (!pDoc) return;
  // A detail takes two releases. The first ends the drag, asks for the scale and leaves the detail
  // in m_pDetail; the second places it and gives it to the project.
  if (m_eState == kDragging) {
    vClearTracer();
    CRect rcPage;
    CGRect rcModel;
    CVogView* pView = m_owner.pGetPlanView();
    if (!bDraggedRects(ptPage, rcPage, rcModel) || !pView) {
      vReset();
      return;
    }
    CRDetail* pDocDetail = m_owner.pGetDocDetail();
    const int nLayer = pDocDetail ? pDocDetail->nGetCurrentLayer() : 0;
    const CRLayers* pLayers = pDoc->pGetLayers();
    m_pDetail = std::make_unique<CRDetail>(rcPage, rcModel, pView->m_ShowMode, pLayers ? *pLayers : CRLayers(), nLayer);
    // Refusing the scale costs the project nothing, as the detail still belongs to this command
    // and vReset destroys it.
    if (!m_pDetail->bScaleDlg(*pDoc)) {
      vReset();
      return;
    }
    // The new detail follows the mouse until a click places it.
    const QPoint ptCursor = m_owner.mapFromGlobal(QCursor::pos());
    // The cursor was read again because the dialog has been open since the release. The rectangle
    // is centred on it, just as the click will centre the detail.
    QRect rc = m_owner.vPageRectToWindow(m_pDetail->vGetScaledRect());
    rc.moveCenter(ptCursor);
    vSetMovingRect(rc, ptCursor);
    vSetPrompt(kIdsPreviewPlacePrompt);
    m_eState = kPlacing;
    return;
  }
  if (m_eState == kPlacing && m_pDetail) {
    m_pDetail->vCenterAt(ptPage);
    pDoc->vSetChanged();
    // From here on the detail is the project's.
    pDoc->vAddDetail(m_pDetail.release());
    // m_pDetail was emptied by release(), so this destroys nothing and only readies the command
    // for another drag.
    vReset();
    m_owner.vRender();
  }
}

void CRPv3dDetail::vOnButtonUp(const CPoint& ptPage, const QPoint& ptWindow) {
  // Only the end of the drag differs from a plain detail: a 3-D detail stays where it was dragged,
  // with no placing step. An idle command has nothing to do in the base method.
  if (m_eState != kDragging) {
    CRPvCmdDetail::vOnButtonUp(ptPage, ptWindow);
    return;
  }
  CVogDoc* pDoc = m_owner.pGetPlanDoc();
  vClearTracer();
  CRect rcPage;
  CGRect rcModel;
  CVogView* pView = m_owner.pGetPlanView();
  // Both sides must reach 10 units, which is 1 mm: a drag of 40 by 9 makes no detail.
  const bool bBigEnough =
      std::abs(ptPage.x - m_ptDown.x) >= kPreviewMin3dDetail && std::abs(ptPage.y - m_ptDown.y) >= kPreviewMin3dDetail;
  if (pDoc && pView && bBigEnough && bDraggedRects(ptPage, rcPage, rcModel)) {
    const CRLayers* pLayers = pDoc->pGetLayers();
    auto pDetail = std::make_unique<CR3dDetail>(rcPage, rcModel, pView->m_ShowMode, pLayers ? *pLayers : CRLayers());
    if (pDetail->bScaleDlg(*pDoc)) {
      pDoc->vSetChanged();
      pDoc->vAddDetail(pDetail.release());
    }
  }
  vReset();
  m_owner.vRender();
}

// ---------------------------------------------------------------- view

CRPreviewView::CRPreviewView(JobFactory makeJob, CVogDoc* pPlanDoc, QWidget* pParent)
    : QWidget(pParent), m_makeJob(std::move(makeJob)), m_pPlanDoc(pPlanDoc) {
  setWindowTitle(QString::fromUtf8(sPreviewCommandText(ID_PREVIEW_PRINT).c_str()).remove("...") + " - Preview");
  auto* pLayout = new QVBoxLayout(this);
  pLayout->setContentsMargins(0, 0, 0, 0);
  m_pBar = new QToolBar(this);
  pLayout->addWidget(m_pBar);
  pLayout->addStretch(1);
  m_pPrompt = new QLabel(this);
  pLayout->addWidget(m_pPrompt);
  std::vector<UINT> ids = {ID_PREVIEW_PRINT,   ID_PREVIEW_NEXT,     ID_PREVIEW_PREV, ID_PREVIEW_PAGES,
                           ID_PREVIEW_ZOOM_IN, ID_PREVIEW_ZOOM_OUT, ID_PREVIEW_CLOSE};
  // These commands work on the plan's project, so a preview without one does not show them.
  if (m_pPlanDoc) {
    for (UINT nID :
         {ID_PREVIEW_MOVE, ID_PREVIEW_NEW_DETAIL, ID_PREVIEW_NEW_3D_DETAIL, ID_PREVIEW_RESET_OFFSET,
          ID_PREVIEW_DELETE_DETAILS, ID_PREVIEW_3D_DETAIL_PICTURES, ID_3D_PREFERENCES, ID_PREVIEW_PRINTER_SETUP})
      ids.push_back(nID);
  }
  for (UINT nID : ids) {
    QAction* a = m_pBar->addAction(QString::fromUtf8(sPreviewCommandText(nID).c_str()));
    // vUpdateActions reads the command back from here to set each button's state.
    a->setData(static_cast<int>(nID));
    connect(a, &QAction::triggered, this, [this, nID]() { bOnCommand(nID); });
  }
  // Needed before the first rendering and before any point is mapped, since the mapping divides by
  // the page size.
  vTakePageSize();
  // Moves must arrive with no button held too, because a detail waiting to be placed follows the
  // mouse between clicks.
  setMouseTracking(true);
  // The command's constructor sets the prompt and redraws through this view, so the bar and the
  // prompt label have to exist by now.
  if (m_pPlanDoc) m_pCommand = std::make_unique<CRPvCmdMove>(*this);
  vRender();
}

CRPreviewView::~CRPreviewView() = default;

void CRPreviewView::vTakePageSize() {
  const QRectF mm = AppPageLayout().fullRect(QPageLayout::Millimeter);
  // The whole sheet, margins included: A4 at 210 by 297 mm gives 2100 by 2970.
  m_pageUnits = QSize(static_cast<int>(std::lround(mm.width() * 10)), static_cast<int>(std::lround(mm.height() * 10)));
}

void CRPreviewView::vRender() {
  m_aPages.clear();
  if (std::unique_ptr<CGPrinterJob> pJob = m_makeJob ? m_makeJob() : nullptr) {
    auto pTarget =
        std::make_unique<CGQtPagesTarget>(m_pageUnits.width() / 10.0, m_pageUnits.height() / 10.0, kPreviewDpi);
    // The job takes the target over and returns it after the run. If it returns none, or one of
    // another kind, the preview has no pages.
    std::unique_ptr<CGPrintTarget> pBack = pJob->pDoPrintOn(std::move(pTarget));
    if (auto* pPages = dynamic_cast<CGQtPagesTarget*>(pBack.get())) m_aPages = pPages->TakePages();
  }
  // The new run may be shorter: index 4 falls to 2 when three pages are left, and to 0 when there
  // are none.
  m_nPage = std::clamp(m_nPage, 0, std::max(0, nPages() - 1));
  vUpdateActions();
  update();
}

bool CRPreviewView::bCommandEnabled(UINT nID) const {
  // This answers for the buttons and guards bOnCommand, whose plan commands use m_pPlanDoc and the
  // preference and printer setup callbacks without testing them again. A condition loosened here
  // must be tested there.
  switch (nID) {
    case ID_PREVIEW_NEXT:
      // With two pages shown, index 2 of 5 pages can go on, as 2 + 2 is below 5; index 4 cannot,
      // as 4 + 2 is not.
      return m_nPage + (m_bTwoPages ? 2 : 1) < nPages();
    case ID_PREVIEW_PREV:
      return m_nPage > 0;
    case ID_PREVIEW_PAGES:
      return nPages() > 1;
    case ID_PREVIEW_ZOOM_IN:
      // The small margin, here and for zooming out, absorbs the rounding of repeated steps, so
      // that the button is disabled at the limit.
      return m_dZoom < kPreviewZoomMax - 1e-9;
    case ID_PREVIEW_ZOOM_OUT:
      return m_dZoom > 1.0 + 1e-9;
    case ID_PREVIEW_PRINT:
    case ID_PREVIEW_CLOSE:
      return true;
    case ID_PREVIEW_MOVE:
    case ID_PREVIEW_RESET_OFFSET:
    case ID_PREVIEW_3D_DETAIL_PICTURES:
      return m_pPlanDoc != nullptr;
    case ID_PREVIEW_NEW_DETAIL:
    case ID_PREVIEW_NEW_3D_DETAIL:
      // New details are parts of the plan the preview's plan view prints.
      return m_pPlanDoc != nullptr && m_pPlanView != nullptr;
    case ID_PREVIEW_DELETE_DETAILS:
      return m_pPlanDoc != nullptr && m_pPlanDoc->m_Details.GetSize() > 0;
    case ID_3D_PREFERENCES:
      return m_pPlanDoc != nullptr && m_fnPreferences != nullptr;
    case ID_PREVIEW_PRINTER_SETUP:
      return m_fnPrinterSetup != nullptr;
    default:
      return false;
  }
}

bool CRPreviewView::bOnCommand(UINT nID) {
  if (!bCommandEnabled(nID)) return false;
  // Cases that break change only the page, the zoom or the tool and share the refresh at the end;
  // cases that return have dealt with the display themselves.
  switch (nID) {
    case ID_PREVIEW_NEXT:
      m_nPage += m_bTwoPages ? 2 : 1;
      break;
    case ID_PREVIEW_PREV:
      m_nPage = std::max(0, m_nPage - (m_bTwoPages ? 2 : 1));
      break;
    case ID_PREVIEW_PAGES:
      m_bTwoPages = !m_bTwoPages;
      break;
    case ID_PREVIEW_ZOOM_IN:
      m_dZoom = std::min(kPreviewZoomMax, m_dZoom * kPreviewZoomStep);
      break;
    case ID_PREVIEW_ZOOM_OUT:
      m_dZoom = std::max(1.0, m_dZoom / kPreviewZoomStep);
      break;
    case ID_PREVIEW_PRINT:
      if (std::unique_ptr<CGPrinterJob> pJob = m_makeJob()) pJob->vDoPrint();
      return true;
    case ID_PREVIEW_CLOSE:
      // In a window area the sub-window goes with the preview.
      if (auto* pSub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        pSub->close();
      else
        close();
      return true;
    case ID_PREVIEW_MOVE:
      // The new command is built first, then the assignment destroys the old one together with a
      // detail it had not placed yet. Choosing the tool in use again thus starts it afresh.
      m_pCommand = std::make_unique<CRPvCmdMove>(*this);
      break;
    case ID_PREVIEW_NEW_DETAIL:
      m_pCommand = std::make_unique<CRPvCmdDetail>(*this);
      break;
    case ID_PREVIEW_NEW_3D_DETAIL:
      m_pCommand = std::make_unique<CRPv3dDetail>(*this);
      break;
    case ID_PREVIEW_RESET_OFFSET:
      m_pPlanDoc->m_ptPrintOffset = CPoint(0, 0);
      m_pPlanDoc->SetModifiedFlag(true);
      vRender();
      return true;
    case ID_PREVIEW_DELETE_DETAILS:
      // One undo step takes every detail back.
      m_pPlanDoc->vAddUndo(ID_PREVIEW_DELETE_DETAILS);
      m_pPlanDoc->vDeleteDetails();
      m_pPlanDoc->vSetChanged();
      vRender();
      return true;
    case ID_PREVIEW_PRINTER_SETUP:
      // Another printer or paper may change the sheet, so its size is read before the pages are
      // drawn again.
      if (m_fnPrinterSetup()) {
        vTakePageSize();
        vRender();
      }
      return true;
    case ID_3D_PREFERENCES:
      // The page frames and the printing settings may have changed: the pages are drawn again.
      if (m_fnPreferences()) {
        m_pPlanDoc->vSetChanged();
        vRender();
      }
      return true;
    case ID_PREVIEW_3D_DETAIL_PICTURES:
      m_pPlanDoc->vSetCommonShort(kCommonShortDetailsInPreview,
                                  m_pPlanDoc->nGetCommonShort(kCommonShortDetailsInPreview) != 0 ? 0 : 1);
      m_pPlanDoc->vSetChanged();
      vRender();
      return true;
    default:
      return false;
  }
  vUpdateActions();
  update();
  return true;
}

void CRPreviewView::vUpdateActions() {
  for (QAction* a : m_pBar->actions()) {
    const UINT nID = static_cast<UINT>(a->data().toInt());
    a->setEnabled(bCommandEnabled(nID));
    const bool bTool = nID == ID_PREVIEW_MOVE || nID == ID_PREVIEW_NEW_DETAIL || nID == ID_PREVIEW_NEW_3D_DETAIL;
    // An action has to be checkable before its mark means anything. A click toggles the mark by
    // itself, so it is set again below from the real state; clicking the tool in use leaves it
    // marked.
    a->setCheckable(bTool || nID == ID_PREVIEW_PAGES || nID == ID_PREVIEW_3D_DETAIL_PICTURES);
    if (bTool) a->setChecked(m_pCommand && m_pCommand->nGetId() == nID);
    if (nID == ID_PREVIEW_PAGES) a->setChecked(m_bTwoPages);
    if (nID == ID_PREVIEW_3D_DETAIL_PICTURES)
      a->setChecked(m_pPlanDoc && m_pPlanDoc->nGetCommonShort(kCommonShortDetailsInPreview) != 0);
  }
}

QRect CRPreviewView::rcPageOnScreen(int nIndex) const {
  const int nTop = m_pBar->geometry().bottom() + 1;
  // At least one pixel each way, however small the window gets. The page below has the same floor,
  // because ptToPage divides by its width and height.
  const QRect area(kPreviewGap, nTop + kPreviewGap, std::max(1, width() - 2 * kPreviewGap),
                   std::max(1, height() - nTop - 2 * kPreviewGap));
  const int nShown = m_bTwoPages ? 2 : 1;
  // One gap lies between two slots: a window 1036 wide has an area of 1012 and slots of 500,
  // centred at 262 and 774.
  const double dSlotW = (area.width() - (nShown - 1) * kPreviewGap) / static_cast<double>(nShown);
  // Zoom 1 is the largest scale at which the whole page fits. For 2100 by 2970 units in a slot of
  // 500 by 700 the ratios are 0.238 and 0.236, so the height decides.
  const double dFit = std::min(dSlotW / m_pageUnits.width(), area.height() / static_cast<double>(m_pageUnits.height()));
  const double dScale = dFit * m_dZoom;
  const int w = std::max(1, static_cast<int>(m_pageUnits.width() * dScale));
  const int h = std::max(1, static_cast<int>(m_pageUnits.height() * dScale));
  const int nSlot = nIndex - m_nPage;
  const double dCentreX = area.left() + dSlotW * (nSlot + 0.5) + nSlot * kPreviewGap;
  return QRect(static_cast<int>(dCentreX - w / 2.0), area.center().y() - h / 2, w, h);
}

CPoint CRPreviewView::ptToPage(const QPoint& pt) const {
  // Measured on the first page shown, even when there are two. With 2970 units drawn 594 pixels
  // high, a point 50 pixels below the top edge gives y = -250. Points off the sheet are not
  // clamped.
  const QRect r = rcPageOnScreen(m_nPage);
  const long x = std::lround(static_cast<double>(pt.x() - r.left()) * m_pageUnits.width() / r.width());
  const long y = std::lround(static_cast<double>(pt.y() - r.top()) * m_pageUnits.height() / r.height());
  return CPoint(static_cast<int>(x), -static_cast<int>(y));
}

void CRPreviewView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(128, 128, 128));
  // A zoomed page is larger than the room between the bar and the prompt:
  // it is shown in that room only, never through the bar's buttons.
  const int nBottom = m_pPrompt && m_pPrompt->isVisible() ? m_pPrompt->geometry().top() : height();
  const int nTop = m_pBar->geometry().bottom() + 1;
  painter.setClipRect(QRect(0, nTop, width(), std::max(0, nBottom - nTop)));
  const int nShown = m_bTwoPages ? 2 : 1;
  for (int i = m_nPage; i < m_nPage + nShown && i < nPages(); ++i) {
    const QRect r = rcPageOnScreen(i);
    // Drawn before the picture, so that only the shifted edge is left to see as a shadow.
    painter.fillRect(r.translated(4, 4), QColor(64, 64, 64));
    painter.drawImage(r, m_aPages[static_cast<size_t>(i)]);
    painter.setPen(Qt::black);
    // A one-pixel outline reaches one pixel past its rectangle on the right and below; taking one
    // off keeps it on the page.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
  }
  // The dragged rectangle, and the detail whose context menu is open, in inverted colour.
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  // Exclusive-or with white turns each colour into its opposite, so the dashes are black on white
  // paper.
  painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
  painter.setBrush(Qt::NoBrush);
  if (m_pCommand && !m_pCommand->rcTracer().isNull()) painter.drawRect(m_pCommand->rcTracer());
  if (m_pContextDetail) painter.drawRect(vPageRectToWindow(m_pContextDetail->vGetScaledRect()));
}

void CRPreviewView::mousePressEvent(QMouseEvent* pEvent) {
  if (pEvent->button() != Qt::LeftButton || !m_pCommand || nPages() == 0) return;
  const QPoint pt = pEvent->position().toPoint();
  // A drag has to begin on the page ptToPage measures from, so the second of two pages takes no
  // press. Moves and releases are not held to this, and a drag may end off the page.
  if (!rcPageOnScreen(m_nPage).contains(pt)) return;
  m_pCommand->vOnButtonDown(ptToPage(pt), pt);
}

void CRPreviewView::mouseReleaseEvent(QMouseEvent* pEvent) {
  if (nPages() == 0) return;
  const QPoint pt = pEvent->position().toPoint();
  if (pEvent->button() == Qt::RightButton) {
    // The right button is handled here alone and never reaches the current command.
    if (m_pPlanDoc && rcPageOnScreen(m_nPage).contains(pt)) vShowContextMenu(pt, ptToPage(pt));
    return;
  }
  if (pEvent->button() != Qt::LeftButton || !m_pCommand) return;
  m_pCommand->vOnButtonUp(ptToPage(pt), pt);
}

void CRPreviewView::mouseMoveEvent(QMouseEvent* pEvent) {
  if (!m_pCommand || nPages() == 0) return;
  const QPoint pt = pEvent->position().toPoint();
  m_pCommand->vOnMouseMove(ptToPage(pt), pt);
}

void CRPreviewView::vSetPlanView(CVogView* pView) {
  m_pPlanView = pView;
  // The buttons for new details are enabled only with a plan view.
  vUpdateActions();
}

void CRPreviewView::vSetPrompt(const CString& sText) {
  m_sPrompt = sText;
  if (m_pPrompt) m_pPrompt->setText(QString::fromUtf8(sText.c_str()));
}

CRDetail* CRPreviewView::pGetDocDetail() const { return m_pPlanDoc ? m_pPlanDoc->pGetDocAsDetail() : nullptr; }

CRDetail* CRPreviewView::pFindDetailAt(const CPoint& ptPage) const {
  if (!m_pPlanDoc) return nullptr;
  // The project's details go before the plan, which is hit only where none of them lies; null
  // means that neither was hit.
  if (CRDetail* p = m_pPlanDoc->pFindDetailAt(ptPage)) return p;
  CRDetail* pDoc = pGetDocDetail();
  if (!pDoc) return nullptr;
  const CRect rc = pDoc->vGetScaledRect();
  // The corners may come in either order, so they are sorted. The lower bounds belong to the
  // rectangle and the upper ones do not: from 100 to 600, x = 100 is a hit and x = 600 is not.
  const int l = std::min(rc.left, rc.right), r = std::max(rc.left, rc.right);
  const int t = std::min(rc.top, rc.bottom), b = std::max(rc.top, rc.bottom);
  return ptPage.x >= l && ptPage.x < r && ptPage.y >= t && ptPage.y < b ? pDoc : nullptr;
}

QRect CRPreviewView::vPageRectToWindow(const CRect& rcPage) const {
  const QRect r = rcPageOnScreen(m_nPage);
  const auto x = [&](int n) {
    return r.left() + static_cast<int>(std::lround(double(n) * r.width() / m_pageUnits.width()));
  };
  // The minus sign undoes the one in ptToPage: y = -250 on a page of 2970 units drawn 594 pixels
  // high lies 50 pixels below its top.
  const auto y = [&](int n) {
    return r.top() + static_cast<int>(std::lround(double(-n) * r.height() / m_pageUnits.height()));
  };
  return PreviewSpan(QPoint(x(rcPage.left), y(rcPage.top)), QPoint(x(rcPage.right), y(rcPage.bottom)));
}

std::vector<UINT> CRPreviewView::ContextCommands(CRDetail& detail) const {
  std::vector<UINT> ids = PreviewMenuCommands(static_cast<UINT>(detail.m_nMenu), detail.m_nSubMenu);
  if (m_pPlanDoc) detail.vFillMenu(*m_pPlanDoc, ids);
  return ids;
}

void CRPreviewView::vShowContextMenu(const QPoint& ptWindow, const CPoint& ptPage) {
  CRDetail* pDetail = pFindDetailAt(ptPage);
  if (!pDetail) return;
  const std::vector<UINT> ids = ContextCommands(*pDetail);
  if (ids.empty()) return;
  QMenu menu(this);
  for (UINT nID : ids)
    menu.addAction(QString::fromUtf8(sGetMenuText(nID, 0, static_cast<UINT>(pDetail->m_nMenu)).c_str()))
        ->setData(static_cast<int>(nID));
  // paintEvent frames this detail while the menu is open. The pointer is cleared on both ways out,
  // here when nothing is chosen and otherwise in bOnContextCommand.
  m_pContextDetail = pDetail;
  update();
  QAction* pChosen = nullptr;
  {
    // The menu holds one of the project's details: no undo step while it is open.
    const int nUndo = m_pPlanDoc->m_bUndoAllowed;
    // exec runs an event loop of its own, so other events are handled while pDetail is held.
    // Afterwards the earlier value is put back, which may itself have been 0.
    m_pPlanDoc->m_bUndoAllowed = 0;
    pChosen = menu.exec(mapToGlobal(ptWindow));
    m_pPlanDoc->m_bUndoAllowed = nUndo;
  }
  if (!pChosen) {
    m_pContextDetail = nullptr;
    update();
    return;
  }
  bOnContextCommand(static_cast<UINT>(pChosen->data().toInt()), pDetail);
}

bool CRPreviewView::bOnContextCommand(UINT nID, CRDetail* pDetail) {
  // Cleared first, since the command may delete the detail and the next paint would read it
  // through this pointer.
  m_pContextDetail = nullptr;
  if (!m_pPlanDoc || !pDetail) return false;
  CVogDoc& doc = *m_pPlanDoc;
  bool bDone = false;
  switch (nID) {
    case ID_DETAIL_DELETE:
      // The plan's own detail cannot be deleted. Any other is taken out of the project after the
      // undo step and then destroyed here.
      if (pDetail == pGetDocDetail()) return false;
      doc.vAddUndo(ID_DETAIL_DELETE);
      doc.vRemoveDetail(pDetail);
      delete pDetail;
      bDone = true;
      break;
    case ID_DETAIL_SCALE:
      bDone = pDetail->bScaleDlg(doc);
      break;
    case ID_DETAIL_DISPLAY_SETTINGS:
      bDone = pDetail->bShowModeDlg(doc);
      break;
    case ID_LAYERS:
      bDone = pDetail->bLayersDlg(doc);
      break;
    case ID_DETAIL_FOLLOW_VIEW:
      pDetail->vInvalidate();
      bDone = true;
      break;
    default:
      return false;
  }
  if (bDone) {
    doc.vSetChanged();
    vRender();
  } else {
    // Nothing changed, so the pages stand and a repaint is enough to remove the detail's frame.
    update();
  }
  return bDone;
}

void CRPreviewView::closeEvent(QCloseEvent* pEvent) {
  if (m_fnOnClose) {
    // Moved out and emptied before the call, so that another close event, even one raised by the
    // callback, does not run it twice.
    std::function<void()> fn = std::move(m_fnOnClose);
    m_fnOnClose = nullptr;
    fn();
  }
  QWidget::closeEvent(pEvent);
}

void vShowPreview(CRPreviewView* pPreview, QWidget* pNear) {
  QMdiArea* pArea = nullptr;
  // Climbs from pNear through its parents. A sub-window names the area it lies in; for any other
  // widget an area somewhere beneath it will do, which finds the main window's area on the way up.
  for (QWidget* p = pNear; p && !pArea; p = p->parentWidget()) {
    if (auto* pSub = qobject_cast<QMdiSubWindow*>(p)) pArea = pSub->mdiArea();
    if (!pArea) pArea = p->findChild<QMdiArea*>();
  }
  if (pArea) {
    QMdiSubWindow* pSub = pArea->addSubWindow(pPreview);
    // The sub-window owns the preview, so closing it destroys both.
    pSub->setAttribute(Qt::WA_DeleteOnClose);
    pSub->showMaximized();
    pArea->setActiveSubWindow(pSub);
    return;
  }
  // Without an area the preview is a window of its own and destroys itself when closed.
  pPreview->setAttribute(Qt::WA_DeleteOnClose);
  pPreview->setWindowFlag(Qt::Window);
  pPreview->resize(1000, 750);
  pPreview->show();
}
