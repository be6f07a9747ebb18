// The plan's and the 3-D picture's printouts as print jobs: one sheet each,
// printed on the printer the run chose (the print dialog, the application's
// printer, a PDF file or the pages of a preview).
#pragma once

#include <memory>
#include <vector>

#include "geometry/rect.h"
#include "platform/printer_job.h"
#include "printing/records/print_records.h"

class CVogView;
class CR3DView;
class CVogDoc;
class CRBookmark;

// The print settings kinds of the two printouts.
inline constexpr int kPrintKindLayout = 0;
inline constexpr int kPrintKind3D = 2;

// The plan in its page frame (File > Print of the plan view).
class CRPlanPrintJob : public CGPrinterJob {
 public:
  explicit CRPlanPrintJob(CVogView& view, bool bDirect = false) : m_view(view), m_bDirect(bDirect) {}
  bool bPreparePrinting(CPrintInfo* pInfo, bool bNoDialog) override;
  void vPrintPage(CDC* pDC, CPrintInfo* pInfo) override;

 private:
  CVogView& m_view;
  bool m_bDirect;
};

// A model rectangle at 1:scale on one sheet (the snapshot of an area).
class CRPlanAreaPrintJob : public CGPrinterJob {
 public:
  CRPlanAreaPrintJob(CVogView& view, const CGRect& area, int nScale) : m_view(view), m_area(area), m_nScale(nScale) {}
  void vPrintPage(CDC* pDC, CPrintInfo* pInfo) override;

 private:
  CVogView& m_view;
  CGRect m_area;
  int m_nScale;
};

// The 3-D picture in its page frame (File > Print of the 3-D view): one
// page of the current view, or one page for each bookmark number (1-based)
// of the 3-D print settings, in their order; the view returns to what it
// showed before once the run is over.
class CR3DPrintJob : public CGPrinterJob {
 public:
  explicit CR3DPrintJob(CR3DView& view, bool bDirect = false);
  ~CR3DPrintJob() override;
  bool bPreparePrinting(CPrintInfo* pInfo, bool bNoDialog) override;
  void vBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void vPrintPage(CDC* pDC, CPrintInfo* pInfo) override;
  void vEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

 private:
  CR3DView& m_view;
  bool m_bDirect;
  // The bookmark numbers of the pages; none for one page of the current view.
  std::vector<UINT> m_aPages;
  // The view as it was before the bookmark pages, unlisted.
  std::unique_ptr<CRBookmark> m_pKept;
};

// A printed job printed again as the PDF file of its printing type when the
// program INI's switch asks for one: the print settings of the kind run the
// PDF pass. True when a PDF file was written.
bool bPrintPdfCopy(CGPrinterJob& job, CVogDoc& doc, int nPrintingType, int nKind);

// The 3-D picture's print preview, beside the project windows; it closes
// with the 3-D view.
void vOpen3DPrintPreview(CR3DView& view);
