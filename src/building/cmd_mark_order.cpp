/*
 * Clicks gather pairs of old and new marks in two lists that run in step by index, and no truss is
 * renamed before Return. A click reads the field, stores the pair and writes the following mark
 * back into the field; drawing looks the trusses up again by old mark to label them. Return tests
 * the whole set against the marks in use, applies or refuses it in one go, and empties both lists.
 * Step back and Escape work only on pairs not yet applied.
 */
#include "building/cmd_mark_order.h"

#include <algorithm>
#include <cctype>

#include "building/cmd_collect.h"
#include "building/shown_items.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/engine.h"
#include "commands/inputs.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "commands/tool_entry.h"
#include "document/doc_frames.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "marks/mark_lookup.h"
#include "marks/rename_marks.h"
#include "model/class_codes.h"
#include "model/draw_context.h"
#include "model/obarray.h"
#include "model/point_buffer.h"
#include "model/view_link.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "truss/truss.h"

IMPLEMENT_DYNAMIC(CRCmdLittOrder, CRCmdSel)

namespace {

constexpr short kMarkOrderModeSelected = 1;
constexpr int kMarkOrderKindPlain = 2;
constexpr int kMarkWidth = 50;
constexpr double kLabelHeight = 350;
constexpr COLORREF kLabelColour = RGB(255, 0, 0);

int nCountNoCase(const CStringArray& a, const CString& s) {
  int n = 0;
  for (int i = 0; i < a.GetSize(); ++i)
    if (a[i].CompareNoCase(s) == 0) ++n;
  return n;
}

bool bMarkInUse(CVogDoc& doc, const CString& sMark) {
  CObArray* pAll = doc.pGetTrussAr();
  if (!pAll) return false;
  for (CObject* o : *pAll)
    if (auto* t = dynamic_cast<CRTruss*>(o); t && t->m_sMark.CompareNoCase(sMark) == 0) return true;
  return false;
}

}  // namespace

// The set is judged as a whole, so marks may trade places: old A1, A2 with new A2, A1 passes,
// because both new marks are being given up and each is given once. Old A1 alone with new A2 fails
// while a truss bears A2. A new mark that no truss bears may be given to several old marks.
bool bCanShiftMarks(CVogDoc& doc, const CStringArray& oldMarks, const CStringArray& newMarks) {
  for (int i = 0; i < oldMarks.GetSize(); ++i)
    if (nCountNoCase(oldMarks, oldMarks[i]) > 1) return false;
  for (int i = 0; i < newMarks.GetSize(); ++i)
    if (bMarkInUse(doc, newMarks[i]) &&
        (nCountNoCase(oldMarks, newMarks[i]) == 0 || nCountNoCase(newMarks, newMarks[i]) > 1))
      return false;
  return true;
}

// Text around the digits is kept: T09b gives T10b, T099 gives T100 and T007 gives T8. Without
// digits the letters count, so Az gives Ba, and an empty mark gives a.
CString sNextMark(const CString& sMark) {
  const std::string s = sMark.c_str();
  // The last run of digits.
  int nEnd = static_cast<int>(s.size());
  while (nEnd > 0 && !std::isdigit(static_cast<unsigned char>(s[static_cast<size_t>(nEnd - 1)]))) --nEnd;
  if (nEnd > 0) {
    int nStart = nEnd;
    while (nStart > 0 && std::isdigit(static_cast<unsigned char>(s[static_cast<size_t>(nStart - 1)]))) --nStart;
    // Counted up digit by digit: a typed run of digits may be longer than any integer holds.
    std::string digits = s.substr(static_cast<size_t>(nStart), static_cast<size_t>(nEnd - nStart));
    // Nines turn to zeros from the right until a digit can take the carry. The index reaches 0
    // only when all digits were nines: 99 becomes 00, then 100.
    size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0)
      digits.insert(digits.begin(), '1');
    else
      ++digits[i - 1];
    // Leading zeros are dropped as a number would drop them.
    const size_t nFirst = std::min(digits.find_first_not_of('0'), digits.size() - 1);
    return CString(
        (s.substr(0, static_cast<size_t>(nStart)) + digits.substr(nFirst) + s.substr(static_cast<size_t>(nEnd)))
            .c_str());
  }
  std::string t = s;
  if (t.empty()) return CString("a");
  int i = static_cast<int>(t.size()) - 1;
  while (i >= 0) {
    char& c = t[static_cast<size_t>(i)];
    if (c == 'z' || c == 'Z') {
      // Twenty-five codes back from z is a, in either case; the loop then carries to the character
      // on the left.
      c = static_cast<char>(c - 25);
      --i;
      continue;
    }
    ++c;
    return CString(t.c_str());
  }
  // Reached only when every character was a z: zz has become aa and grows to aaa, the new letter
  // taking the case of the first.
  t.insert(t.begin(), std::isupper(static_cast<unsigned char>(t[0])) ? 'A' : 'a');
  return CString(t.c_str());
}

CRCmdLittOrder::CRCmdLittOrder(UINT nID) : CRCmdSel(nID) {
  m_nID = nID;
  m_bSnap = 0;
  if (auto* pFrames = TRService<CRDocFrameLink>::Get())
    for (int nItem : {6, 10}) bShowActiveItem(*pFrames, nItem);
  vShowTitle(nID);
  if (CRToolEntry* p = pGetToolEntry()) p->vShowEdit(1, kMarkWidth);
  // The proposal is written into the edit field, so the field has to be shown first.
  vProposeFirstMark();
  m_nStep = 0;
  vDo();
}

bool CRCmdLittOrder::bInUse(UINT nID) const {
  if (nID == ID_CMD_STEP_BACK) return m_asOldMarks.GetSize() > 0;
  return nID == ID_CMD_ESCAPE || nID == ID_CMD_RETURN;
}

// The field wins over m_sNext, so a mark typed by the user counts; m_sNext serves only when there
// is no tool entry.
CString CRCmdLittOrder::sGetNextText() const {
  if (const CRToolEntry* p = pGetToolEntry()) return p->vGetEditText();
  return m_sNext;
}

void CRCmdLittOrder::vSetNextText(const CString& s) {
  m_sNext = s;
  if (CRToolEntry* p = pGetToolEntry()) p->vSetEditText(s);
}

// Without any truss marks the field is emptied.
void CRCmdLittOrder::vProposeFirstMark() {
  // The first mark in the list's natural order of marks.
  CString sFirst;
  if (CVogDoc* pDoc = pGetCommandDoc())
    if (CObArray* pAll = pDoc->pGetTrussAr()) {
      CStringArray marks;
      vGetMarks(*pAll, marks);
      vSortStringArray(marks);
      if (marks.GetSize() > 0) sFirst = marks[0];
    }
  vSetNextText(sFirst);
}

void CRCmdLittOrder::vUpdateViews() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return;
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(*pDoc);
  if (CVogView* pView = pActivePlanView(); pView && pPlanLink()) pPlanLink()->vRedraw(pView);
}

void CRCmdLittOrder::vDo() {
  switch (eGetStep<EStep>()) {
    case EStep::kStart:
      vAskInput<CRInpPoint>(IDS_MARK_ORDER_PROMPT, kMarkOrderKindPlain);
      vGoTo(EStep::kPick);
      return;
    case EStep::kPick: {
      CRPntBuffer* b = pActivePntBuffer();
      CVogDoc* pDoc = pGetCommandDoc();
      if (!b || !pDoc) return;
      CRTruss* pTruss = pTrussAtPoint(*b, LastEvent().pnt);
      if (!pTruss) return;
      const CString sOld = pTruss->m_sMark;
      // A mark clicked again loses its earlier pair, which keeps the old marks free of duplicates
      // as bCanShiftMarks demands. The new pair goes to the end, so stepping back takes the latest
      // click first.
      for (int i = 0; i < m_asOldMarks.GetSize(); ++i)
        if (m_asOldMarks[i].CompareNoCase(sOld) == 0) {
          m_asOldMarks.RemoveAt(i);
          m_asNewMarks.RemoveAt(i);
          break;
        }
      const CString sNew = sGetNextText();
      m_asOldMarks.Add(sOld);
      m_asNewMarks.Add(sNew);
      vSetNextText(sNextMark(sNew));
      vUpdateViews();
      vAskInput<CRInpPoint>(IDS_MARK_ORDER_PROMPT, kMarkOrderKindPlain);
      return;
    }
  }
}

void CRCmdLittOrder::vDrawMarkText(CDC* pDC, CRDrawContext* pCtx, const CRTruss& truss, const CString& sMark) {
  if (!pCtx || sMark.IsEmpty()) return;
  CGPoint a = truss.pntGetEnd(0);
  CGPoint b = truss.pntGetEnd(1);
  double dDir = dGetDirection(a, b);
  // Reading left to right or upwards.
  if (dDir > 90.0 + 1e-9 && dDir <= 270.0 + 1e-9) {
    // Directions above 90 and up to 270 degrees are turned round: 180 becomes 0 and 270 becomes
    // 90, while 90 stays. The small tolerance keeps rounding from flipping a vertical truss.
    std::swap(a, b);
    dDir = dGetDirection(a, b);
  }
  // The text width is estimated at 0.6 of the height per character. Three characters give 630, so
  // the anchor moves back 315 from the middle of the truss to centre the label, then sideways
  // clear of it.
  const double dWidth = kLabelHeight * 0.6 * sMark.GetLength();
  CGPoint mid((a.x + b.x) / 2, (a.y + b.y) / 2);
  CGPoint anchor;
  vPolarPnt(mid, dWidth / 2, dDir + 180, anchor);
  vPolarPnt(anchor, truss.dGetPlanWidth() + kLabelHeight / 2, dDir + 90, anchor);
  CDC& dc = pDC ? *pDC : pCtx->GetDC();
  const COLORREF nOld = dc.SetTextColor(kLabelColour);
  pCtx->vDrawText(anchor, kLabelHeight, dDir, sMark);
  dc.SetTextColor(nOld);
}

void CRCmdLittOrder::vDraw(CDC* pDC, CRDrawContext* pCtx) {
  CVogDoc* pDoc = pGetCommandDoc();
  if (m_nStep >= static_cast<short>(EStep::kPick) && pDoc && pCtx)
    if (CObArray* pAll = pDoc->pGetTrussAr())
      for (int i = 0; i < m_asOldMarks.GetSize(); ++i) {
        CObArray trusses;
        // Looked up by mark on every draw, so all trusses of the old mark are labelled and not
        // just the one clicked.
        vGetTrussesByMark(*pAll, m_asOldMarks[i], trusses);
        for (CObject* o : trusses) {
          auto* t = static_cast<CRTruss*>(o);
          t->vDraw(pDC, pCtx, kMarkOrderModeSelected, 0);
          vDrawMarkText(pDC, pCtx, *t, m_asNewMarks[i]);
        }
      }
  CRCommand::vDraw(pDC, pCtx);
}

void CRCmdLittOrder::vOnReturn() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return;
  vAddUndo();
  pDoc->vSetChanged();
  if (m_asOldMarks.GetSize() > 0) {
    if (bCanShiftMarks(*pDoc, m_asOldMarks, m_asNewMarks))
      bCheckTrussFiles(*pDoc, m_asOldMarks, m_asNewMarks);
    else
      nMessageBox(IDS_MARK_ORDER_REFUSED, MB_OK | MB_ICONWARNING);
  }
  pDoc->vRecalc(kRecalcLoads);
  // The pairs are dropped after a refusal too; the next renumbering starts from an empty list in
  // either case.
  m_asOldMarks.RemoveAll();
  m_asNewMarks.RemoveAll();
  vUpdateViews();
  vProposeFirstMark();
}

void CRCmdLittOrder::vStepBack() {
  const int n = m_asOldMarks.GetSize();
  if (n == 0) return;
  // The field gets back the mark of the removed pair, so the next click gives that same mark
  // again.
  vSetNextText(m_asNewMarks[n - 1]);
  m_asOldMarks.RemoveAt(n - 1);
  m_asNewMarks.RemoveAt(n - 1);
  vUpdateViews();
}

void CRCmdLittOrder::vOnTab(UINT, UINT, UINT) {
  CRToolEntry* p = pGetToolEntry();
  CVogView* pView = pActivePlanView();
  if (!p || !pView || !pPlanLink()) return;
  if (p->bEditHasFocus())
    pPlanLink()->vSetFocus(pView);
  else
    p->vFocusEdit();
}

// The first Escape discards the pairs and starts over; with no pairs left, Escape ends the
// command.
void CRCmdLittOrder::vOnEscape() {
  if (m_asOldMarks.GetSize() == 0) {
    vEnd();
    return;
  }
  m_asOldMarks.RemoveAll();
  m_asNewMarks.RemoveAll();
  vGoTo(EStep::kStart);
  vUpdateViews();
  vProposeFirstMark();
  vDo();
}

void CRCmdLittOrder::vTerminate() {
  vEndFieldPick(eGetStep<EStep>() == EStep::kPick);
  vStopBand();
}

void vAddMarkOrderCommand(CRCommandTable& table) {
  table.vAdd(
      ID_CMD_MARK_ORDER,
      [](const CRInputEvent& ev) {
        // Choosing the command again while it runs leaves it alone, which keeps the pairs
        // collected so far.
        if (auto* p = dynamic_cast<CRCmdLittOrder*>(GetCommandEngine().pGetCommand()); p && p->nGetID() == ev.nID)
          return;
        GetCommandEngine().vStartCommand(ev.nID, false, [&ev]() { return new CRCmdLittOrder(ev.nID); });
      },
      &bHasCommandDoc, &bIsCurrentCommand);
}
