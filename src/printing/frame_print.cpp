#include "printing/frame_print.h"

#include <QPainter>
#include <algorithm>

#include "document/vogdoc.h"
#include "model/view_transform.h"
#include "platform/qt/qpainter_dc.h"
#include "printing/frame/frame_form.h"
#include "printing/records/print_records.h"

QRect rcFrameAreaToDevice(const CDC& dc, int nLeft, int nTop, int nRight, int nBottom) {
  CPoint a(nLeft, nTop), b(nRight, nBottom);
  dc.LPtoDP(&a);
  dc.LPtoDP(&b);
  return QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)), QPoint(std::max(a.x, b.x) - 1, std::max(a.y, b.y) - 1));
}

CRFramePrintFor3D::CRFramePrintFor3D() = default;
CRFramePrintFor3D::~CRFramePrintFor3D() = default;

void CRFramePrintFor3D::vPageFrame(CVogDoc* pDoc, QPainter& painter, const QRect& page, int nPass,
                                   std::vector<QRect>& boxes) {
  if (!pDoc) return;
  CQPainterDC dc(painter);
  if (nPass == 0) {
    m_pForm.reset();
    const CString sPath = sGetFramePath(*pDoc, kFrameKind3D);
    if (sPath.IsEmpty()) return;
    // The sheet in logical units: the painter's page from its top-left corner.
    dc.SetMapMode(MM_LOMETRIC);
    CPoint a(page.left(), page.top()), b(page.right() + 1, page.bottom() + 1);
    dc.DPtoLP(&a);
    dc.DPtoLP(&b);
    const CRFramePage sheet{std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y)};
    m_pTransform = std::make_unique<CGViewTransform>();
    m_pForm = std::make_unique<CRFrameForm>(&dc, m_pTransform.get(), pDoc);
    m_pForm->vSet3D(true);
    // The 3-D picture is a sheet of its own.
    m_pForm->vSetPageNumbers(1, 1);
    std::vector<CRFramePage> areas;
    m_pForm->vRun(sPath, sheet, 0, areas, false);
    for (const CRFramePage& area : areas) {
      const QRect box = rcFrameAreaToDevice(dc, area.left, area.top, area.right, area.bottom).intersected(page);
      if (!box.isEmpty()) boxes.push_back(box);
    }
    m_pForm->vSetDC(nullptr);
    return;
  }
  if (!m_pForm) return;
  dc.SetMapMode(MM_LOMETRIC);
  m_pForm->vSetDC(&dc);
  m_pForm->vDrawTextJobs();
  m_pForm.reset();
}

CString CRFramePrintFor3D::sPdfFileName(CVogDoc* pDoc) {
  if (!pDoc) return CString();
  const CString sPath = pDoc->sGetPdfPath(kPrintingType3D - 1, 1, 0, false);
  return sPath.Right(4).CompareNoCase(".pdf") == 0 ? sPath : CString();
}
