/*
 * Prints a truss grid page by page: each cell holds a truss picture with captions, the plan layout
 * or a text. vPrintPage lets the frame form run the page's template, which supplies the picture
 * areas and the numbered instructions for caption places and font heights, and then fills the
 * cells. The quantities beside the marks come from nGetMarkCount, which depends on the job's
 * scope. Coordinates are 0.1 mm with y pointing up, so a rectangle's top is greater than its
 * bottom.
 */
#include "views/grid_print_job.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "document/vogdoc.h"
#include "exchange/kbi_names.h"
#include "geometry/rect.h"
#include "marks/mark_lookup.h"
#include "marks/quantities.h"
#include "marks/truss_searches.h"
#include "model/class_codes.h"
#include "model/common_settings.h"
#include "model/draw_context.h"
#include "model/draw_view.h"
#include "model/obarray.h"
#include "model/view_transform.h"
#include "printing/frame/frame_form.h"
#include "printing/frame/grid_cells.h"
#include "printing/records/pdf_output.h"
#include "printing/records/print_records.h"
#include "truss/basic_truss.h"
#include "truss/kbi_file.h"
#include "truss/plm_layout.h"
#include "truss/truss.h"
#include "truss/truss_picture.h"
#include "util/instr.h"
#include "util/stringlist.h"
#include "views/vogview.h"

namespace {

// The template's instructions placing the captions of a truss cell (x, y
// pairs), and the heights of the fonts.
constexpr int kGridInstrMark = 30;
// The number names the x instruction and the next one up holds y, so pitch uses 32 and 33.
constexpr int kGridInstrPitch = 32;
constexpr int kGridInstrLength = 34;
constexpr int kGridInstrHeight = 36;
constexpr int kGridInstrPlies = 38;
constexpr int kGridInstrThickness = 50;
// The font heights are single values, not pairs; 40 directly follows the y of the plies caption at
// 39.
constexpr int kGridInstrMainFont = 40;
constexpr int kGridInstrCaptionFont = 41;
constexpr int kGridInstrPageText = 42;
constexpr int kGridDefaultMainFont = 20;
constexpr int kGridDefaultCaptionFont = 18;
// The project's number of floors.
constexpr int kGridKbiText = 80;
constexpr int kGridBeamText = 40;
// A truss picture keeps this margin inside its cell (0.1 mm).
constexpr int kGridPictureMarginX = 20;
constexpr int kGridPictureMarginY = 10;
// The plan view's draw passes for a printout.
constexpr int kGridOutputPrint = 2;

bool bGridInstr(int n, int& nValue) { return CRInstr::bGetInstr(n, nValue); }

int nGridInstrOr(int n, int nDefault) {
  int v = 0;
  // A value of zero counts as missing, so a template cannot set a height of 0.
  return bGridInstr(n, v) && v != 0 ? v : nDefault;
}

CFont GridFont(int nHeight) {
  CFont f;
  f.m_nHeight = nHeight;
  f.m_sFaceName = "Arial";
  return f;
}

// A caption's format of the page-frame language file; false when it has none.
bool bGridCaptionFormat(CVogDoc& doc, const char* pszKey, CString& sFormat) {
  return bGetFrameCaptionEx(pszKey, doc.sGetLanguageFilePath(), sFormat);
}

// The first "%" + digit of the text replaced.
void vReplaceFirst(CString& s, const char* pszOld, const CString& sNew) {
  // A format without the placeholder comes back unchanged, so it may leave out either one.
  const int n = s.Find(pszOld);
  if (n >= 0) s = s.Left(n) + sNew + s.Mid(n + static_cast<int>(std::char_traits<char>::length(pszOld)));
}

// A truss stands on the floor; a list truss on each floor it has pieces on.
bool bGridJobTrussOnFloor(const CRTruss& t, int nFloor) {
  if (const auto* b = dynamic_cast<const CRBasicTruss*>(&t)) return b->nGetGroupCount(nFloor) != 0;
  return t.m_nGroup == nFloor;
}

}  // namespace

CRPlmPrinterJob::CRPlmPrinterJob(CVogDoc& doc, const CRPlmLayout& layout, const CRGridScope& scope, CVogView* pView)
    : m_doc(doc), m_layout(layout), m_scope(scope), m_pView(pView) {}

// 0 stands for no floor filter; floors themselves count from 1.
int CRPlmPrinterJob::nFloorOfScope() const { return m_scope.nScope == kScopeGroup ? m_scope.nFloor : 0; }

int CRPlmPrinterJob::nCountInScope(const CString& sMark) const {
  if (m_scope.nScope == kScopeSelected) {
    CObArray selected;
    // Without a selection object the list stays empty and the count is 0.
    if (m_doc.m_pSelection) m_doc.m_pSelection->vGetByCode(kClassTruss, &selected);
    int n = 0;
    for (CObject* p : selected)
      if (const auto* t = dynamic_cast<const CRTruss*>(p); t && t->m_sMark.CompareNoCase(sMark) == 0)
        n += t->nGetCount();
    return n;
  }
  const int g = nFloorOfScope();
  // The floor argument is -1 when the scope names no floor.
  return nCountMarkInScope(m_doc, sMark, m_scope.nScope == kScopeAll, g > 0 ? g : -1);
}

// False as soon as one truss of the mark is hidden in the active window or, in a floor scope, has
// pieces on another floor. A mark that no truss carries is also false, so its caller falls back to
// counting.
bool CRPlmPrinterJob::bMarkWhollyInScope(const CString& sMark) const {
  const CObArray* pAll = m_doc.pRefillAllTrusses();
  if (!pAll) return false;
  const int g = nFloorOfScope();
  const int nFloors = m_doc.nGetCommonShort(kCommonShortGroupCount);
  bool bAny = false;
  for (CObject* p : *pAll) {
    const auto* t = dynamic_cast<const CRTruss*>(p);
    if (!t || t->m_sMark.CompareNoCase(sMark) != 0) continue;
    bAny = true;
    if (!bIsShownInActiveWindow(m_doc, p)) return false;
    if (g <= 0) continue;
    if (const auto* b = dynamic_cast<const CRBasicTruss*>(t)) {
      // A list truss can have pieces on several floors at once, so each floor other than the
      // scope's must be empty of it.
      for (int f = 1; f <= nFloors; ++f)
        if (f != g && b->nGetGroupCount(f) > 0) return false;
    } else if (t->m_nGroup != g) {
      return false;
    }
  }
  return bAny;
}

int CRPlmPrinterJob::nGetMarkCount(const CString& sMark) const {
  // The cell list of the selected trusses counts only them.
  if (m_scope.nScope == kScopeSelected) return nCountInScope(sMark);
  // A mark partly outside the scope counts its pieces inside it; one wholly
  // inside prints its truss's quantity.
  if (m_scope.nScope != kScopeAll && !bMarkWhollyInScope(sMark)) return nCountInScope(sMark);
  // The first truss of the mark on the floor supplies the quantity for the whole mark; the others
  // are not added up. If none matches, the pieces in scope are counted.
  const int g = nFloorOfScope();
  if (const CObArray* pAll = m_doc.pRefillAllTrusses())
    for (CObject* p : *pAll)
      if (const auto* t = dynamic_cast<const CRTruss*>(p);
          t && t->m_sMark.CompareNoCase(sMark) == 0 && (g <= 0 || bGridJobTrussOnFloor(*t, g)))
        return t->nGetQuantity(false);
  return nCountInScope(sMark);
}

int CRPlmPrinterJob::nGetPageCount() const { return nGetGridPageCount(m_layout); }

bool CRPlmPrinterJob::bPreparePrinting(CPrintInfo* pInfo, bool bNoDialog) {
  // Without a dialog the page range is left alone and an empty grid is not refused here.
  if (bNoDialog) return true;
  // No cell, no sheet: a run over an empty range would still print a blank page.
  if (nGetPageCount() == 0) return false;
  pInfo->SetMinPage(1);
  pInfo->SetMaxPage(static_cast<UINT>(nGetPageCount()));
  return bDoPreparePrinting(*pInfo);
}

bool CRPlmPrinterJob::bRun(bool bPdf) { return bRunPrinterJob(*this, m_doc, kPrintKindGrid, kPrintingTypeGrid, bPdf); }

// Turns a cell's marks, separated by "?", into lines no wider than nWidth where the items allow
// it. With a format of "%1x%2", the entry "T1?T2" and counts of 2 and 3 without beams, the result
// is "5x(2xT1,3xT2)". The list ends up with at least one line, even if that line is empty.
void CRPlmPrinterJob::vGetMarkLines(const CString& sEntry, const CString& sFormat, CDC& dc, int nWidth,
                                    CStringArray& lines) const {
  lines.RemoveAll();
  CStringArray marks;
  vSplitString(sEntry, "?", marks);
  const int n = marks.GetSize();
  const int k = m_doc.nGetCommonShort(kCommonShortQuantityMultiplier);
  // The heading for several marks keeps its placeholders until the totals are known. It starts the
  // first line, so the loop may wrap without losing track of it.
  CString sLine = n > 1 ? sFormat + "(" : CString();
  int nTotal = 0, nBeams = 0;
  for (int i = 0; i < n; ++i) {
    const CString& sMark = marks[i];
    // A mark with no pieces in scope is dropped from the text and the totals.
    const int c = nGetMarkCount(sMark) * k;
    if (c == 0) continue;
    nTotal += c;
    CString sItem = sFormat;
    vReplaceFirst(sItem, "%1", CString::Formatted("%d", c));
    vReplaceFirst(sItem, "%2", sMark);
    // A beam the design adds to the mark, unless the design marks it as left out.
    const CString sBeam =
        CRKbiFile(m_doc.sGetKbiPath(sMark)).sReadText(sKbiTrussSection().c_str(), "IntBeam", kGridBeamText);
    CStringArray parts;
    vSplitString(sBeam.IsEmpty() ? CString("0") : sBeam, ",", parts);
    // The first field is the number of beams and a 1 in the second field cancels it: "2,0" adds "
    // + 2", while "2,1" adds nothing.
    CString v = parts.GetSize() > 0 ? parts[0] : CString();
    if (parts.GetSize() >= 2 && std::atoi(parts[1].c_str()) == 1) v.Empty();
    if (std::atoi(v.c_str()) > 0) {
      sItem += " + " + v;
      nBeams += std::atoi(v.c_str());
    }
    sItem += ",";
    // The check for an empty line keeps an item wider than the cell from pushing out a blank line;
    // such an item gets a line to itself.
    if (!sLine.IsEmpty() && dc.GetTextExtent(sLine + sItem).cx > nWidth) {
      lines.Add(sLine);
      sLine = sItem;
    } else {
      sLine += sItem;
    }
  }
  lines.Add(sLine);
  CString& sLast = lines[lines.GetSize() - 1];
  // Each item ends in a comma, so the last one has to go before the bracket is closed.
  sLast.TrimRight(',');
  if (n > 1) {
    sLast += ")";
    CString& sFirst = lines[0];
    vReplaceFirst(sFirst, "%1", CString::Formatted("%d", nTotal));
    // The beam total takes the place of the mark in the heading; without beams that place becomes
    // empty.
    vReplaceFirst(sFirst, "%2", nBeams > 0 ? CString::Formatted("%d ", nBeams) : CString());
    // A format that begins with a space would otherwise leave a gap after the opening bracket.
    sFirst.Replace("( ", "(");
  }
}

void CRPlmPrinterJob::vDrawTrussCell(CDC& dc, const CRect& rc, const CString& sEntry) {
  const int nQuestion = sEntry.Find('?');
  // A cell may list several marks, but the picture and the captions for pitch, length, height,
  // thickness and plies come from the first.
  const CString sFirst = nQuestion < 0 ? sEntry : sEntry.Left(nQuestion);
  {
    CRTrussPicture picture;
    picture.m_pDoc = &m_doc;
    picture.m_bDetails = true;
    picture.vSetMark(sFirst);
    picture.vDraw(&dc, rc.left + kGridPictureMarginX, rc.top - kGridPictureMarginY, rc.right - kGridPictureMarginX,
                  rc.bottom + kGridPictureMarginY);
  }
  // A copy, because the caption base moves up below while the picture has used the full cell.
  CRect cell = rc;
  const CFont mainFont = GridFont(nGridInstrOr(kGridInstrMainFont, kGridDefaultMainFont));
  const CFont captionFont = GridFont(nGridInstrOr(kGridInstrCaptionFont, kGridDefaultCaptionFont));
  int x = 0, y = 0;
  CString sFormat;
  // All of both coordinates and the format must be present; otherwise no mark lines are drawn and
  // the base stays where it is.
  if (bGridInstr(kGridInstrMark, x) && bGridInstr(kGridInstrMark + 1, y) &&
      bGridCaptionFormat(m_doc, "QFT_FORMAT", sFormat)) {
    dc.SelectObject(mainFont);
    CStringArray lines;
    vGetMarkLines(sEntry, sFormat, dc, std::abs(cell.right - cell.left), lines);
    const int nLine = std::max(static_cast<int>(dc.GetTextExtent("abc").cy), 1);
    // The block of lines grows upwards from its base; the other captions move up with it.
    cell.bottom += nLine * (lines.GetSize() - 1);
    const UINT nOld = dc.SetTextAlign(TA_BASELINE | TA_CENTER);
    // The raised base puts the last line at the template's own position. With 3 lines of 20, y =
    // 10 and a bottom of -1000, the base becomes -960 and the lines stand at -950, -970 and -990.
    for (int i = 0; i < lines.GetSize(); ++i) dc.TextOut(cell.left + x, cell.bottom + y - i * nLine, lines[i]);
    dc.SetTextAlign(nOld);
  }
  dc.SelectObject(captionFont);
  const CString sPath = m_doc.sGetKbiPath(sFirst);
  const CRKbiFile kbi(sPath);
  const CString sSection = sKbiTrussSection();
  CString sThickness = kbi.sReadText(sKbiName(IDS_KBI_GENERAL_SECTION).c_str(), "Depth", kGridKbiText);
  // The thickness is what follows the first comma of the entry. Without a comma it becomes empty,
  // which leaves out the caption.
  sThickness = sThickness.Find(',') >= 0 ? sThickness.Mid(sThickness.Find(',') + 1) : CString();
  const CObArray* pAll = m_doc.pRefillAllTrusses();
  const CRTruss* pTruss = pAll ? pFindTrussByMark(sFirst, *pAll) : nullptr;
  // A single ply, or a mark with no truss found, gives an empty value and so no caption.
  const CString sPlies =
      pTruss && pTruss->m_nPlies > 1 ? CString::Formatted("%d", static_cast<int>(pTruss->m_nPlies)) : CString();
  struct CGridCaption {
    int nInstr;
    const char* pszFormat;
    CString sValue;
  };
  const CGridCaption captions[] = {
      {kGridInstrPitch, "QFT_PITCH", kbi.sReadText(sSection.c_str(), "Pitch", kGridKbiText)},
      {kGridInstrLength, "QFT_LENGTH", kbi.sReadText(sSection.c_str(), "Length", kGridKbiText)},
      {kGridInstrHeight, "QFT_HEIGHT", kbi.sReadText(sSection.c_str(), "Height", kGridKbiText)},
      {kGridInstrThickness, "QFT_THICKNESS", sThickness},
      {kGridInstrPlies, "QFT_PARTS", sPlies},
  };
  const UINT nOld = dc.SetTextAlign(TA_LEFT | TA_TOP);
  for (const CGridCaption& c : captions) {
    CString sCaption;
    // An empty value, a missing coordinate or a missing format skips just this caption; x and y
    // are read afresh for the next.
    if (c.sValue.IsEmpty() || !bGridInstr(c.nInstr, x) || !bGridInstr(c.nInstr + 1, y) ||
        !bGridCaptionFormat(m_doc, c.pszFormat, sCaption))
      continue;
    // Only the "%" itself is replaced, with no digit after it: "H=% mm" and "250" give "H=250 mm".
    // A caption without "%" is printed as it is.
    const int nPercent = sCaption.Find('%');
    if (nPercent >= 0) sCaption = sCaption.Left(nPercent) + c.sValue + sCaption.Mid(nPercent + 1);
    dc.TextOut(cell.left + x, cell.bottom + y, sCaption);
  }
  dc.SetTextAlign(nOld);
}

void CRPlmPrinterJob::vDrawLayout(CDC& dc, const CRect& rc) {
  if (!m_pView) return;
  CVogView& view = *m_pView;
  CGRect model;
  view.vGetDetailExtents(model);
  const double cx = (model.left + model.right) / 2, cy = (model.top + model.bottom) / 2;
  CGViewTransform transform;
  transform.nScrollMode = 0;
  transform.vSetOffset(CPoint((rc.left + rc.right) / 2, -(rc.top + rc.bottom) / 2));
  transform.pntOrigin = CGPoint(cx, cy, 0);
  // Height and width ratios are compared by cross-multiplying. For a rectangle 800 by 600 and a
  // model 20 by 10, 10 * 800 is less than 20 * 600, so the width decides: 400 / 10 = 40 per model
  // unit, and the height takes 400 of the 600.
  const double w = std::abs(rc.right - rc.left), h = std::abs(rc.top - rc.bottom);
  const double mw = model.right - model.left, mh = model.top - model.bottom;
  // An empty extent leaves before the scale would divide by zero and before the view is touched.
  if (mw <= 0 || mh <= 0) return;
  // Fitted by the side that fills the rectangle first, centred on the other.
  transform.dScale = mh * w > mw * h ? (h / 2) / (model.top - cy) : (w / 2) / (model.right - cx);
  // The view points at a local transform while it draws, so the old pointer must be back in place
  // before this method returns.
  CGViewTransform* pOld = view.m_pActiveTransform;
  view.m_pActiveTransform = &transform;
  // The saved state undoes the clipping, which keeps the plan from spilling beyond its cells.
  const int nSaved = dc.SaveDC();
  dc.IntersectClipRect(rc.left, rc.bottom, rc.right, rc.top);
  CRDrawView drawView = view.GetDrawView();
  drawView.m_pTransform = &transform;
  drawView.m_pbPainting = nullptr;
  drawView.m_pPntBuffer = nullptr;
  CRDrawContext ctx(dc, drawView, DRAWOUT_PRINT, nullptr);
  view.vDrawForOutput(dc, ctx, kGridOutputPrint);
  dc.RestoreDC(nSaved);
  view.m_pActiveTransform = pOld;
}

void CRPlmPrinterJob::vPrintPage(CDC* pDC, CPrintInfo* pInfo) {
  if (!pDC || !pInfo || !pInfo->m_pTarget) return;
  const int nPage = static_cast<int>(pInfo->m_nCurPage);
  const int nPages = nGetPageCount();
  // Pages count from 1; a number outside the layout prints nothing.
  if (nPage == 0 || nPage > nPages) return;
  // Only this page's template sets the instructions.
  vFreeInstr();
  std::vector<int> states;
  std::vector<CString> texts;
  vLayoutGridPage(m_layout, nPage, states, texts);
  CGViewTransform frameTransform;
  CRFrameForm form(pDC, &frameTransform, &m_doc, m_scope.nScope == kScopeGroup);
  form.vSetTypes(std::vector<UINT>(states.begin(), states.end()));
  form.vSetRowCol(m_layout.m_nRows, m_layout.m_nColumns);
  form.vSetPageNumbers(nPage, nPages);
  // Must precede the DPtoLP calls, which convert by the map mode in force.
  pDC->SetMapMode(MM_LOMETRIC);
  const CRect device = pInfo->m_pTarget->rcPageDevice();
  CPoint a(0, 0), b(device.right - device.left, device.bottom - device.top);
  pDC->DPtoLP(&a);
  pDC->DPtoLP(&b);
  // Taking minimum and maximum gives left below right and top above bottom: a 210 by 297 mm sheet
  // from the origin becomes 0, 0, 2100, -2970.
  const CRFramePage sheet{std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y)};
  std::vector<CRFramePage> areas;
  form.vRun(sGetFramePath(m_doc, kFrameKindGrid), sheet, 0, areas, false);
  // At least one row and column, since both are divisors below.
  const int nRows = std::max(m_layout.m_nRows, 1), nCols = std::max(m_layout.m_nColumns, 1);
  // The font instructions can be read only after form.vRun, as the template sets them.
  const CFont mainFont = GridFont(nGridInstrOr(kGridInstrMainFont, kGridDefaultMainFont));
  const CFont oldFont = pDC->SelectObject(mainFont);
  pDC->SetBkMode(TRANSPARENT);
  const int nPageTextHeight = nGridInstrOr(kGridInstrPageText, kGridDefaultMainFont);
  // A template that reserves several picture areas hands them out in order:
  // the first to the page text, the next ones to the cells that draw. One
  // that reserves none or only one shares that area (or the sheet) out as
  // the grid, each cell in its own place, under a band for the page text.
  const bool bOwnGrid = areas.size() <= 1;
  std::vector<CRFramePage> cellRects;
  if (bOwnGrid) {
    CRFramePage grid = areas.empty() ? sheet : areas.front();
    if (!m_layout.m_sText2.IsEmpty()) {
      const int nLines =
          1 + static_cast<int>(std::count(m_layout.m_sText2.str().begin(), m_layout.m_sText2.str().end(), '\n'));
      // One line more than the text needs, but at most half the grid's height so that the cells
      // keep room: two lines at height 20 take 60, or 6 mm.
      const int nBand = std::min((nLines + 1) * nPageTextHeight, std::abs(grid.top - grid.bottom) / 2);
      vDrawGridText(*pDC, CRect(grid.left, grid.top, grid.right, grid.top - nBand), m_layout.m_sText2, nPageTextHeight);
      grid.top -= nBand;
    }
    // Whole-number division leaves any remainder unused at the right and bottom edges: 1000 over 3
    // columns gives 333 each and 1 left over. The rectangles are stored row by row, in step with
    // the indices of states.
    const int w = std::abs(grid.right - grid.left) / nCols, h = std::abs(grid.top - grid.bottom) / nRows;
    for (int r = 0; r < nRows; ++r)
      for (int c = 0; c < nCols; ++c)
        cellRects.push_back({grid.left + c * w, grid.top - r * h, grid.left + (c + 1) * w, grid.top - (r + 1) * h});
  }
  size_t nNext = 0;
  if (!bOwnGrid) {
    // The first area is used up even when there is no page text, so the cells begin with the
    // second.
    const CRFramePage& first = areas[nNext++];
    if (!m_layout.m_sText2.IsEmpty())
      vDrawGridText(*pDC, CRect(first.left, first.top, first.right, first.bottom), m_layout.m_sText2, nPageTextHeight);
  }
  CRect layoutRect;
  bool bLayout = false;
  for (size_t i = 0; i < states.size(); ++i) {
    const int s = states[i];
    // Cells that draw nothing are skipped before an area is taken, so they use up none of the
    // reserved ones.
    if (s < kGridCellTruss || s > kGridCellTextAnchor) continue;
    // Once the reserved areas run out, the remaining cells are not printed.
    if (!bOwnGrid && nNext >= areas.size()) continue;
    const CRFramePage& area = bOwnGrid ? cellRects[i] : areas[nNext++];
    const CRect rc(area.left, area.top, area.right, area.bottom);
    if (s == kGridCellTruss) {
      vDrawTrussCell(*pDC, rc, texts[i]);
    } else if (s == kGridCellLayout) {
      // Only the place is noted here; the plan is drawn after the loop, when the other cells are
      // done.
      layoutRect = rc;
      bLayout = true;
    } else {
      // A truss cell leaves its caption font selected, so the main font has to be chosen again.
      pDC->SelectObject(mainFont);
      vDrawGridText(*pDC, rc, m_layout.m_sText, nGridInstrOr(kGridInstrMainFont, kGridDefaultMainFont));
    }
  }
  if (bLayout) {
    // The layout block spans its rows and columns of cells from its anchor's cell.
    CRect rc = layoutRect;
    // A cell 500 wide with 3 plane columns becomes 1500 wide. The height difference is negative,
    // so the same multiplication extends the block downwards.
    rc.right = rc.left + (rc.right - rc.left) * std::max(m_layout.m_nPlaneColumns, 1);
    rc.bottom = rc.top + (rc.bottom - rc.top) * std::max(m_layout.m_nPlaneRows, 1);
    vDrawLayout(*pDC, rc);
  }
  // The form's text jobs wait until the cells and the plan are drawn.
  form.vDrawTextJobs();
  pDC->SelectObject(oldFont);
}
