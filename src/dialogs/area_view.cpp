#include "dialogs/area_view.h"

#include <QPainter>

#include "document/doc_frames.h"
#include "document/vogdoc.h"
#include "model/colors.h"
#include "model/display_items.h"
#include "model/draw_link.h"
#include "model/object_queries.h"
#include "model/show_mode.h"
#include "roof/roof_surface.h"
#include "roof/surface_search.h"

namespace {

const CGPointArray* g_pTrussArea = nullptr;

// Colour-table entries of the surface outlines: drawing kind 1, the others.
constexpr int kColourSurfaceKind1 = 27;
constexpr int kColourSurface = 3;

QColor QtColour(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The layer filter of the document's window: its current layer, its display
// item "every normal layer" and the project's layers; without a window every
// surface is shown.
CRLayerFilter LayerFilterOf(CVogDoc& doc) {
  CRLayerFilter filter;
  CObject* pShowMode = nullptr;
  int* pLayer = nullptr;
  vGetDocFrameSettings(doc, &pShowMode, &pLayer);
  if (!pLayer) return filter;
  const auto* pShow = dynamic_cast<const CRShowMode*>(pShowMode);
  filter.nCurrentLayer = *pLayer;
  filter.bAllNormalLayers = pShow && pShow->bIsOn(SHOW_ALL_LAYERS);
  filter.pLayers = doc.pGetLayers();
  return filter;
}

}  // namespace

CRAreaView::CRAreaView(CVogDoc* pDoc, QWidget* pParent) : QPushButton(pParent), m_pDoc(pDoc) {}

void CRAreaView::vSetTrussArea(const CGPointArray* pOutline) { g_pTrussArea = pOutline; }

const CGPointArray* CRAreaView::pGetTrussArea() { return g_pTrussArea; }

bool CRAreaView::bMakePlan(const CRect& client, CPlan& plan) {
  plan = CPlan();
  CGRect extents;
  if (!m_pDoc || !bGetActiveViewRect(extents)) return false;
  // A view without width or height keeps the previous fit.
  m_fit.bFit(extents, client);
  const auto toPixels = [this](const CGPointArray& points) {
    std::vector<QPoint> out;
    for (int i = 0; i < points.GetSize(); ++i) {
      const CPoint p = m_fit.ptToPixel(points[i].x, points[i].y);
      out.emplace_back(p.x, p.y);
    }
    return out;
  };
  // The roof surfaces of every roof plane that the document window's layer
  // filter lets through, in the order of the planes and their surfaces.
  CObArray all;
  CObArray shown;
  vCollectSurfaces(*m_pDoc, all);
  vCollectVisible(LayerFilterOf(*m_pDoc), all, shown);
  for (CObject* o : shown) {
    const auto* pSurface = dynamic_cast<const CRRoofSurface*>(o);
    if (!pSurface || pSurface->rGetPolygon().GetSize() == 0) continue;
    plan.surfaces.push_back(
        {toPixels(pSurface->rGetPolygon()), pSurface->nGetSurfaceType() == 1 ? kColourSurfaceKind1 : kColourSurface});
  }
  if (g_pTrussArea) plan.trussArea = toPixels(*g_pTrussArea);
  return true;
}

void CRAreaView::paintEvent(QPaintEvent* pEvent) {
  CPlan plan;
  const QRect rc = rect();
  if (!bMakePlan(CRect(rc.left(), rc.top(), rc.right() + 1, rc.bottom() + 1), plan)) {
    QPushButton::paintEvent(pEvent);
    return;
  }
  QPainter painter(this);
  painter.setPen(QPen(Qt::white, 1));
  painter.setBrush(Qt::white);
  painter.drawRect(rc.adjusted(0, 0, -1, -1));
  painter.setBrush(Qt::NoBrush);
  for (const CPlan::CSurface& s : plan.surfaces) {
    if (s.points.empty()) continue;
    painter.setPen(QPen(QtColour(nGetColor(s.nColour, false, -1)), 1));
    // From the last point through every point in order: a closed outline.
    QPoint last = s.points.back();
    for (const QPoint& p : s.points) {
      painter.drawLine(last, p);
      last = p;
    }
  }
  if (!plan.trussArea.empty()) {
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    painter.setBrush(palette().button());
    painter.drawPolygon(plan.trussArea.data(), static_cast<int>(plan.trussArea.size()));
  }
}
