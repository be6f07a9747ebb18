// The plan view on paper: the page frame of print kind 0 with the drawing in
// its picture areas at the project's drawing scale, File > Print with its
// PDF copy, and one sheet of a model rectangle for the snapshot command.
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "document/draw_passes.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "model/draw_context.h"
#include "model/plan_passes.h"
#include "model/show_mode.h"
#include "opengl/detail_3d.h"
#include "platform/dc_record.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/qt/print_target.h"
#include "platform/qt/qpainter_dc.h"
#include "printing/frame/frame_form.h"
#include "printing/records/detail.h"
#include "printing/records/pdf_output.h"
#include "printing/records/print_records.h"
#include "views/print_jobs.h"
#include "views/view3d.h"
#include "views/vogview.h"

namespace {

// The drawing kinds of output.
constexpr int kOutputPrint = 2;
constexpr int kOutputSnapshot = 10;
// The extents' margins are taken back before the scale is chosen.
constexpr double kPrintedExtentShare = 0.85;

// The painter's page in logical units of a context in the metric mode.
CRFramePage PlanPrintSheet(const CDC& dc, const QRect& page) {
  CPoint a(page.left(), page.top()), b(page.right() + 1, page.bottom() + 1);
  dc.DPtoLP(&a);
  dc.DPtoLP(&b);
  return CRFramePage{std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y)};
}

// The selection emptied while output draws, so that selected objects print
// like the others; put back when the scope ends.
class CPlanPrintSelectionAside {
 public:
  explicit CPlanPrintSelectionAside(CRSelAr* pSelection) : m_pSelection(pSelection) {
    if (!m_pSelection) return;
    m_saved.Copy(*m_pSelection);
    m_pSelection->RemoveAll();
  }
  ~CPlanPrintSelectionAside() {
    if (m_pSelection) m_pSelection->Copy(m_saved);
  }
  CPlanPrintSelectionAside(const CPlanPrintSelectionAside&) = delete;
  CPlanPrintSelectionAside& operator=(const CPlanPrintSelectionAside&) = delete;

 private:
  CRSelAr* m_pSelection;
  CObArray m_saved;
};

// The view's active transform, and the main frame's current one, while a sheet prints.
class CPlanPrintTransformScope {
 public:
  CPlanPrintTransformScope(CVogView& view, CGViewTransform* pTransform)
      : m_view(view), m_pOld(view.m_pActiveTransform), m_pOldFrame(pGetMainFrameTransform()) {
    view.m_pActiveTransform = pTransform;
    vSetMainFrameTransform(pTransform);
  }
  ~CPlanPrintTransformScope() {
    m_view.m_pActiveTransform = m_pOld;
    vSetMainFrameTransform(m_pOldFrame);
  }
  CPlanPrintTransformScope(const CPlanPrintTransformScope&) = delete;
  CPlanPrintTransformScope& operator=(const CPlanPrintTransformScope&) = delete;

 private:
  CVogView& m_view;
  CGViewTransform* m_pOld;
  const CGViewTransform* m_pOldFrame;
};

// The numbered setting that prints details larger by the root of two (A4 to A3).
constexpr int kDetailEnlargeSection = 1;
constexpr int kDetailEnlargeKey = 11;

}  // namespace

void CVogView::vPrintDetail(CDC& dc, CRDetail& detail) {
  if (!m_pDoc) return;
  if (auto* p3d = dynamic_cast<CR3dDetail*>(&detail)) {
    // The 3-D picture rendered into its rectangle, at the print bitmap's size.
    const CRect rc = p3d->vGetScaledRect();
    CPoint a(rc.left, rc.top), b(rc.right, rc.bottom);
    dc.LPtoDP(&a);
    dc.LPtoDP(&b);
    int nWidth = 0, nHeight = 0;
    CR3DView::vGetBitmapSize(std::abs(b.x - a.x), std::abs(b.y - a.y), nWidth, nHeight);
    p3d->bDraw(&dc, *m_pDoc, rc, m_bPrintPreview, std::max(1, nWidth), std::max(1, nHeight));
    detail.m_rcScreen = CRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    return;
  }
  if (!(detail.m_dScale > 0)) return;
  double dScale = detail.m_dScale;
  if (nGetSetting(kDetailEnlargeSection, kDetailEnlargeKey) != 0) dScale *= 1.4142;
  CGViewTransform transform;
  transform.vSetPrintScale(dScale, 1.0);
  transform.pntOrigin = detail.m_rcSource.vGetCentre();
  transform.vCentreOn(detail.m_rcPage);
  // Only the detail's own rectangle of the page shows it (from the scale it was given).
  const CRect rc = detail.vGetScaledRect();
  CPoint a(rc.left, rc.top), b(rc.right, rc.bottom);
  dc.LPtoDP(&a);
  dc.LPtoDP(&b);
  detail.m_rcScreen = CRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
  const int nSaved = dc.SaveDC();
  dc.IntersectClipRect(std::min(rc.left, rc.right), std::min(rc.top, rc.bottom), std::max(rc.left, rc.right),
                       std::max(rc.top, rc.bottom));
  {
    CPlanPrintTransformScope scope(*this, &transform);
    // The detail's own display settings, layers and current layer.
    CRDrawView view = GetDrawView();
    view.m_pbPainting = nullptr;
    view.m_pPntBuffer = nullptr;
    view.m_pShowMode = detail.pGetShowMode();
    view.m_pLayers = detail.pGetLayers();
    view.m_nFrameLayer = detail.nGetCurrentLayer();
    CRDrawContext ctx(dc, view, DRAWOUT_PRINT, nullptr);
    vDrawForOutput(dc, ctx, kOutputPrint);
  }
  dc.RestoreDC(nSaved);
}

void CVogView::vDrawForOutput(CDC& dc, CRDrawContext& ctx, int nKind) {
  if (!m_pDoc) return;
  CVogDoc& doc = *m_pDoc;
  CPlanPrintSelectionAside aside(doc.m_pSelection);
  const short nMode = static_cast<short>(nKind == kOutputSnapshot ? kOutputPrint : nKind);
  CDC* p = &dc;
  CRDrawContext* c = &ctx;
  CObArray* pTrusses = doc.m_pData->m_Trusses.pGetObArray();
  CObArray* pBasicTrusses = doc.m_pData->m_BasicTrusses.pGetObArray();
  const auto trusses = [&](int nPass) {
    doc.vDrawTrussArray(pTrusses, p, c, nMode, nPass);
    doc.vDrawTrussArray(pBasicTrusses, p, c, nMode, nPass);
  };
  doc.vDrawLowerLoadAreas(p, c, nMode, 0);
  doc.vDrawDrawObjs(p, c, nMode, 0);
  doc.vDrawWalls(p, c, nMode, kWallPassOutline);
  doc.vDrawWalls(p, c, nMode, kWallPassLayers);
  doc.vDrawWalls(p, c, nMode, kWallPassAxis);
  trusses(kTrussPassOutline);
  trusses(kTrussPassCentreLines);
  trusses(kTrussPassLadderOutline);
  trusses(kTrussPassLadderCentre);
  doc.vDrawPlanes(p, c, nMode, 1);
  doc.vDrawPlanes(p, c, nMode, 2);
  doc.vDrawTexts(p, c, nMode, 0);
  doc.vDrawBraces(p, c, nMode, 0);
  doc.vDrawOpenings(p, c, nMode, 0);
  doc.vDrawPlanes(p, c, nMode, 3);
  doc.vDrawMLines(p, c, nMode, 0);
  doc.vDrawCassettes(p, c, nMode, 0);
  trusses(kTrussPassMarks);
  trusses(kTrussPassSupports);
  if (nKind == kOutputSnapshot) trusses(kTrussPassDetail);
  trusses(kTrussPassMetalWork);
  doc.vDrawGroupmarks(p, c, nMode, 0);
  doc.vDrawUpperLoadAreas(p, c, nMode, 0);
  doc.vDrawDrawObjs2(p, c, nMode, 0);
  if (nKind == kOutputSnapshot) doc.vDrawTimeCase(p, c, nMode, 0);
}

void CVogView::vGetDetailExtents(CGRect& rect) {
  // The point buffer refilled by an output drawing that puts nothing anywhere.
  CDeviceInfo device;
  device.m_nWidth = device.m_nHeight = 1000;
  CNullDC dc(device);
  dc.SetMapMode(MM_LOMETRIC);
  m_PntBuffer.vClear();
  const bool bScreen = m_bScreen;
  m_bScreen = false;
  {
    CRDrawView view = GetDrawView();
    CRDrawContext ctx(dc, view, DRAWOUT_PRINT, nullptr);
    vDrawForOutput(dc, ctx, kOutputPrint);
  }
  m_bScreen = bScreen;
  vGetDrawnExtents(rect);
}

bool CVogView::bPrintPage(QPainter& painter, const QRect& page) {
  if (!m_pDoc) return false;
  CVogDoc& doc = *m_pDoc;
  CQPainterDC dc(painter);
  dc.SetMapMode(MM_LOMETRIC);
  const CRFramePage sheet = PlanPrintSheet(dc, page);
  CGRect extents;
  vGetDetailExtents(extents);
  m_PrintTransform = CGViewTransform();
  m_PrintTransform.pntOrigin = extents.vGetCentre();
  CRFrameForm form(&dc, &m_PrintTransform, &doc);
  CRPrint* pPrint = doc.m_pData->m_Print.pAs<CRPrint>();
  form.vSetReduce(pPrint && pPrint->nGetKindValue(kFrameKindPlan) != 0);
  form.vSetPageNumbers(1, 1);
  std::vector<CRFramePage> areas;
  form.vRun(sGetFramePath(doc, kFrameKindPlan), sheet, 1, areas, false);
  if (areas.empty()) areas.push_back(sheet);
  // The printed extents: the drawing without most of the extents' margins.
  const CGPoint centre = extents.vGetCentre();
  const double dHalfW = (extents.right - extents.left) * kPrintedExtentShare / 2;
  const double dHalfH = (extents.top - extents.bottom) * kPrintedExtentShare / 2;
  const CGRect printed(centre.x - dHalfW, centre.y + dHalfH, centre.x + dHalfW, centre.y - dHalfH);
  const CRFramePage& first = areas.front();
  const CRect rcFirst(0, 0, first.right - first.left, -(first.top - first.bottom));
  double dScale = 100.0;
  if (pPrint) {
    dScale = pPrint->dGetScale();
    // Automatic scaling without a scale found yet: the first multiple of 5
    // at which the drawing fits the first area.
    if (pPrint->m_bAutoScale && !pPrint->m_bAutoScaleFound) {
      dScale = nCameraScaleFor(printed, rcFirst) / form.dGetFact();
      // The scale found is the project's drawing scale from now on, and the frame's texts show it.
      pPrint->m_dAutoScale = dScale;
      pPrint->m_bAutoScaleFound = 1;
    }
  }
  if (!(dScale > 0)) dScale = 100.0;
  m_PrintTransform.vSetPrintScale(dScale, form.dGetFact());
  form.vDrawTextJobs();
  // The page's details first, each in its own place; then the plan.
  {
    CRDrawView view = GetDrawView();
    view.m_pbPainting = nullptr;
    view.m_pPntBuffer = nullptr;
    CRDrawContext ctx(dc, view, DRAWOUT_PRINT, nullptr);
    doc.vDrawDetails(&dc, &ctx, kOutputPrint);
  }
  {
    CPlanPrintTransformScope scope(*this, &m_PrintTransform);
    for (const CRFramePage& area : areas) {
      const CRect rc(area.left + doc.m_ptPrintOffset.x, area.top + doc.m_ptPrintOffset.y,
                     area.right + doc.m_ptPrintOffset.x, area.bottom + doc.m_ptPrintOffset.y);
      m_PrintTransform.vCentreOn(rc);
      const int nSaved = dc.SaveDC();
      // The drawing stays inside its area, off the title block.
      dc.IntersectClipRect(rc.left, rc.bottom, rc.right, rc.top);
      // Painting on paper, with nothing recorded for the screen's snapping.
      CRDrawView view = GetDrawView();
      view.m_pbPainting = nullptr;
      view.m_pPntBuffer = nullptr;
      CRDrawContext ctx(dc, view, DRAWOUT_PRINT, nullptr);
      vDrawForOutput(dc, ctx, kOutputPrint);
      dc.RestoreDC(nSaved);
    }
  }
  return true;
}

bool CVogView::bPrintToPdf(const CString& sPath, const QPageLayout* pLayout) {
  auto pPdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
  pPdf->setOutputFormat(QPrinter::PdfFormat);
  pPdf->setOutputFileName(QString::fromUtf8(sNativePath(sPath).c_str()));
  if (pLayout) pPdf->setPageLayout(*pLayout);
  CRPlanPrintJob job(*this);
  if (m_pDoc) job.vSetTitle(sGetPrintTitle(*m_pDoc, kPrintingTypeLayout));
  job.pDoPrintOn(std::make_unique<CGQtPrintTarget>(std::move(pPdf)));
  return job.bLastRunPrinted();
}

void CVogView::OnFilePrint(bool bDirect) {
  CRPlanPrintJob job(*this, bDirect);
  if (m_pDoc) job.vSetTitle(sGetPrintTitle(*m_pDoc, kPrintingTypeLayout));
  job.vDoPrint();
  if (!job.bLastRunPrinted() || !m_pDoc || nGetIniInt("PDF", "PRNToPDF", 0, sGetProgramIni().c_str()) == 0) return;
  // The layout's PDF file, on the paper the user just printed on.
  bPrintPdfCopy(job, *m_pDoc, kPrintingTypeLayout, kPrintKindLayout);
}

bool CVogView::bPrintAreaPage(QPainter& painter, const QRect& page, const CGRect& area, int nScale) {
  if (!m_pDoc || nScale <= 0) return false;
  CQPainterDC dc(painter);
  dc.SetMapMode(MM_LOMETRIC);
  const CRFramePage sheet = PlanPrintSheet(dc, page);
  CGViewTransform transform;
  transform.vSetPrintScale(nScale, 1.0);
  transform.pntOrigin = area.vGetCentre();
  transform.vCentreOn(CRect(sheet.left, sheet.top, sheet.right, sheet.bottom));
  CPlanPrintTransformScope scope(*this, &transform);
  const CRect rc = transform.vToDeviceRect(area);
  dc.IntersectClipRect(std::min(rc.left, rc.right), std::min(rc.top, rc.bottom), std::max(rc.left, rc.right),
                       std::max(rc.top, rc.bottom));
  CRDrawView view = GetDrawView();
  view.m_pbPainting = nullptr;
  view.m_pPntBuffer = nullptr;
  CRDrawContext ctx(dc, view, DRAWOUT_PRINT, nullptr);
  vDrawForOutput(dc, ctx, kOutputSnapshot);
  return true;
}

void CVogView::vPrintArea(const CGRect& area, int nScale, bool bPortrait) {
  AppPrinter().m_nOrientation = bPortrait ? kPrintPortrait : kPrintLandscape;
  CRPlanAreaPrintJob job(*this, area, nScale);
  if (m_pDoc) job.vSetTitle(m_pDoc->GetTitle());
  job.vDoPrint();
}
