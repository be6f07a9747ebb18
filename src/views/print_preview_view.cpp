#include "views/print_preview_view.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "document/vogdoc.h"
#include "platform/qt/print_target.h"
#include "platform/resources.h"
#include "widgets/menu_resource.h"

namespace {

// The resolution of the preview's page pictures.
constexpr int kPreviewDpi = 100;
// Zoom steps and the largest zoom (1 shows the whole page).
constexpr double kPreviewZoomStep = 1.5;
constexpr double kPreviewZoomMax = 1.5 * 1.5 * 1.5;
// The gap around and between the pages shown, in pixels.
constexpr int kPreviewGap = 12;
// The preview's frame menu, whose texts the bar shows.
constexpr UINT kPreviewMenuResource = 291;

// The texts of the preview's own commands; the rest come from its menu.
CString sPreviewCommandText(UINT nID) {
  if (const char* psz = pszGetCatalogueText(nID)) return CString(psz);
  CRMenuResource menu;
  if (bLoadMenuResource(kPreviewMenuResource, menu)) {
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

void CRPvCmdMove::vOnButtonDown(const CPoint& ptPage) {
  m_bPressed = true;
  m_ptDown = ptPage;
}

void CRPvCmdMove::vOnButtonUp(const CPoint& ptPage) {
  if (!m_bPressed) return;
  m_bPressed = false;
  CVogDoc* pDoc = m_owner.pGetPlanDoc();
  if (!pDoc || (ptPage.x == m_ptDown.x && ptPage.y == m_ptDown.y)) return;
  // The plan follows the mouse on its page.
  pDoc->m_ptPrintOffset.x += ptPage.x - m_ptDown.x;
  pDoc->m_ptPrintOffset.y += ptPage.y - m_ptDown.y;
  pDoc->SetModifiedFlag(true);
  m_owner.vRender();
}

CRPreviewView::CRPreviewView(JobFactory makeJob, CVogDoc* pPlanDoc, QWidget* pParent)
    : QWidget(pParent), m_makeJob(std::move(makeJob)), m_pPlanDoc(pPlanDoc) {
  setWindowTitle(QString::fromUtf8(sPreviewCommandText(ID_PREVIEW_PRINT).c_str()).remove("...") + " - Preview");
  auto* pLayout = new QVBoxLayout(this);
  pLayout->setContentsMargins(0, 0, 0, 0);
  m_pBar = new QToolBar(this);
  pLayout->addWidget(m_pBar);
  pLayout->addStretch(1);
  std::vector<UINT> ids = {ID_PREVIEW_PRINT,   ID_PREVIEW_NEXT,     ID_PREVIEW_PREV, ID_PREVIEW_PAGES,
                           ID_PREVIEW_ZOOM_IN, ID_PREVIEW_ZOOM_OUT, ID_PREVIEW_CLOSE};
  if (m_pPlanDoc) {
    ids.push_back(ID_PREVIEW_MOVE);
    ids.push_back(ID_PREVIEW_RESET_OFFSET);
    m_pCommand = std::make_unique<CRPvCmdMove>(*this);
  }
  for (UINT nID : ids) {
    QAction* a = m_pBar->addAction(QString::fromUtf8(sPreviewCommandText(nID).c_str()));
    a->setData(static_cast<int>(nID));
    connect(a, &QAction::triggered, this, [this, nID]() { bOnCommand(nID); });
  }
  const QPageLayout layout = AppPageLayout();
  const QRectF mm = layout.fullRect(QPageLayout::Millimeter);
  m_pageUnits = QSize(static_cast<int>(std::lround(mm.width() * 10)), static_cast<int>(std::lround(mm.height() * 10)));
  setMouseTracking(false);
  vRender();
}

CRPreviewView::~CRPreviewView() = default;

void CRPreviewView::vRender() {
  m_aPages.clear();
  if (std::unique_ptr<CGPrinterJob> pJob = m_makeJob ? m_makeJob() : nullptr) {
    auto pTarget =
        std::make_unique<CGQtPagesTarget>(m_pageUnits.width() / 10.0, m_pageUnits.height() / 10.0, kPreviewDpi);
    std::unique_ptr<CGPrintTarget> pBack = pJob->pDoPrintOn(std::move(pTarget));
    if (auto* pPages = dynamic_cast<CGQtPagesTarget*>(pBack.get())) m_aPages = pPages->TakePages();
  }
  m_nPage = std::clamp(m_nPage, 0, std::max(0, nPages() - 1));
  vUpdateActions();
  update();
}

bool CRPreviewView::bCommandEnabled(UINT nID) const {
  switch (nID) {
    case ID_PREVIEW_NEXT:
      return m_nPage + (m_bTwoPages ? 2 : 1) < nPages();
    case ID_PREVIEW_PREV:
      return m_nPage > 0;
    case ID_PREVIEW_PAGES:
      return nPages() > 1;
    case ID_PREVIEW_ZOOM_IN:
      return m_dZoom < kPreviewZoomMax - 1e-9;
    case ID_PREVIEW_ZOOM_OUT:
      return m_dZoom > 1.0 + 1e-9;
    case ID_PREVIEW_PRINT:
    case ID_PREVIEW_CLOSE:
      return true;
    case ID_PREVIEW_MOVE:
    case ID_PREVIEW_RESET_OFFSET:
      return m_pPlanDoc != nullptr;
    default:
      return false;
  }
}

bool CRPreviewView::bOnCommand(UINT nID) {
  if (!bCommandEnabled(nID)) return false;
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
      m_pCommand = std::make_unique<CRPvCmdMove>(*this);
      break;
    case ID_PREVIEW_RESET_OFFSET:
      m_pPlanDoc->m_ptPrintOffset = CPoint(0, 0);
      m_pPlanDoc->SetModifiedFlag(true);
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
    a->setCheckable(nID == ID_PREVIEW_MOVE || nID == ID_PREVIEW_PAGES);
    if (nID == ID_PREVIEW_MOVE) a->setChecked(m_pCommand && m_pCommand->nGetId() == ID_PREVIEW_MOVE);
    if (nID == ID_PREVIEW_PAGES) a->setChecked(m_bTwoPages);
  }
}

QRect CRPreviewView::rcPageOnScreen(int nIndex) const {
  const int nTop = m_pBar->geometry().bottom() + 1;
  const QRect area(kPreviewGap, nTop + kPreviewGap, std::max(1, width() - 2 * kPreviewGap),
                   std::max(1, height() - nTop - 2 * kPreviewGap));
  const int nShown = m_bTwoPages ? 2 : 1;
  const double dSlotW = (area.width() - (nShown - 1) * kPreviewGap) / static_cast<double>(nShown);
  const double dFit = std::min(dSlotW / m_pageUnits.width(), area.height() / static_cast<double>(m_pageUnits.height()));
  const double dScale = dFit * m_dZoom;
  const int w = std::max(1, static_cast<int>(m_pageUnits.width() * dScale));
  const int h = std::max(1, static_cast<int>(m_pageUnits.height() * dScale));
  const int nSlot = nIndex - m_nPage;
  const double dCentreX = area.left() + dSlotW * (nSlot + 0.5) + nSlot * kPreviewGap;
  return QRect(static_cast<int>(dCentreX - w / 2.0), area.center().y() - h / 2, w, h);
}

CPoint CRPreviewView::ptToPage(const QPoint& pt) const {
  const QRect r = rcPageOnScreen(m_nPage);
  const long x = std::lround(static_cast<double>(pt.x() - r.left()) * m_pageUnits.width() / r.width());
  const long y = std::lround(static_cast<double>(pt.y() - r.top()) * m_pageUnits.height() / r.height());
  return CPoint(static_cast<int>(x), -static_cast<int>(y));
}

void CRPreviewView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(128, 128, 128));
  const int nShown = m_bTwoPages ? 2 : 1;
  for (int i = m_nPage; i < m_nPage + nShown && i < nPages(); ++i) {
    const QRect r = rcPageOnScreen(i);
    painter.fillRect(r.translated(4, 4), QColor(64, 64, 64));
    painter.drawImage(r, m_aPages[static_cast<size_t>(i)]);
    painter.setPen(Qt::black);
    painter.drawRect(r.adjusted(0, 0, -1, -1));
  }
}

void CRPreviewView::mousePressEvent(QMouseEvent* pEvent) {
  if (pEvent->button() != Qt::LeftButton || !m_pCommand || nPages() == 0) return;
  if (!rcPageOnScreen(m_nPage).contains(pEvent->position().toPoint())) return;
  m_pCommand->vOnButtonDown(ptToPage(pEvent->position().toPoint()));
}

void CRPreviewView::mouseReleaseEvent(QMouseEvent* pEvent) {
  if (pEvent->button() != Qt::LeftButton || !m_pCommand || nPages() == 0) return;
  m_pCommand->vOnButtonUp(ptToPage(pEvent->position().toPoint()));
}

void CRPreviewView::closeEvent(QCloseEvent* pEvent) {
  if (m_fnOnClose) {
    std::function<void()> fn = std::move(m_fnOnClose);
    m_fnOnClose = nullptr;
    fn();
  }
  QWidget::closeEvent(pEvent);
}

void vShowPreview(CRPreviewView* pPreview, QWidget* pNear) {
  QMdiArea* pArea = nullptr;
  for (QWidget* p = pNear; p && !pArea; p = p->parentWidget()) {
    if (auto* pSub = qobject_cast<QMdiSubWindow*>(p)) pArea = pSub->mdiArea();
    if (!pArea) pArea = p->findChild<QMdiArea*>();
  }
  if (pArea) {
    QMdiSubWindow* pSub = pArea->addSubWindow(pPreview);
    pSub->setAttribute(Qt::WA_DeleteOnClose);
    pSub->showMaximized();
    pArea->setActiveSubWindow(pSub);
    return;
  }
  pPreview->setAttribute(Qt::WA_DeleteOnClose);
  pPreview->setWindowFlag(Qt::Window);
  pPreview->resize(1000, 750);
  pPreview->show();
}
