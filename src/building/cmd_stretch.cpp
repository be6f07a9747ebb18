/*
 * Cuts or extends the selected trusses, braces and lines to a line through a base point, in steps
 * that each handle the answer to the prompt before. vDo stores the point and the direction, and
 * bBuildLine then decides whether there is a side to ask for; if it finds no crossing, vExecute
 * runs at once with side 1. vExecute asks about marks before it records the undo, then stretches
 * plain objects first and trusses mark by mark, renaming them on the way. The base point and the
 * static s_dDirection are shared by drawing, the mark test and the stretching, so both must be set
 * before any of these run. The command owns its selection list, but not the objects in it.
 */
#include "building/cmd_stretch.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "annotation/line.h"
#include "bracing/brace.h"
#include "building/cmd_manual_cut.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/edit_selection.h"
#include "commands/engine.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/menu_rules.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "document/doc_frames.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "geometry/polar_point.h"
#include "marks/design_data_files.h"
#include "marks/mark_lookup.h"
#include "marks/new_marks.h"
#include "marks/split_marks.h"
#include "model/class_codes.h"
#include "model/common_settings.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "model/obarray.h"
#include "model/point_buffer.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "widgets/menus.h"

IMPLEMENT_DYNAMIC(CRCmdStretch, CRCommand)

double CRCmdStretch::s_dDirection = 0;

namespace {

// The object menu of the plan view, whose entry names the command.
constexpr UINT kStretchObjectMenu = 288;
constexpr int kStretchKindPlain = 2;
// The arrow on the stretch line, in pixels.
constexpr double kArrowShaft = 35;
// Measured from the foot of the arrow, not from its tip: the barbs start from a point 35 - 10 = 25
// pixels behind the tip.
constexpr double kArrowHead = 10;

// The segment of a truss, brace or line.
bool bSegmentOf(const CRObject* p, CGPoint& a, CGPoint& b) {
  // A class that is none of the three returns false and leaves a and b untouched, so callers must
  // test the result before they use the points.
  if (const auto* t = dynamic_cast<const CRTruss*>(p)) {
    a = t->pntGetEnd(0);
    b = t->pntGetEnd(1);
    return true;
  }
  if (const auto* l = dynamic_cast<const CRLine*>(p)) {
    l->vGetPnts(a, b);
    return true;
  }
  if (const auto* r = dynamic_cast<const CRBrace*>(p)) {
    a = r->m_pntStart;
    b = r->m_pntEnd;
    return true;
  }
  return false;
}

// Where the object's own line meets the stretch line; false when parallel.
bool bCrossing(const CRObject* p, const CGPoint& base, double dAngle, CGPoint& x, CGPoint* pFirst = nullptr) {
  // pFirst is filled before the intersection is tried, so the caller has the object's first end
  // even when the lines are parallel and the result is false.
  CGPoint a, b;
  if (!bSegmentOf(p, a, b)) return false;
  if (pFirst) *pFirst = a;
  return bIntersectDir(base, dAngle, a, p->dGetAngle(), x);
}

}  // namespace

// Takes over pPntSel, which vTerminate or the destructor frees. The title comes from the object
// menu's entry, or from the general menu text if that is empty.
CRCmdStretch::CRCmdStretch(UINT nID, UINT nPrevCmd, CRSelAr* pPntSel) : m_pPntSel(pPntSel), m_nPrevCmd(nPrevCmd) {
  m_nID = nID;
  CString sTitle = sGetMenuText(nID, 0, kStretchObjectMenu);
  if (sTitle.IsEmpty()) sTitle = sGetMenuText(nID, 0);
  GetCommandHost().vSetTitle(sTitle);
  vGoToQueued(0);
}

// vTerminate may have freed the list already; it leaves a null pointer, so this delete then does
// nothing.
CRCmdStretch::~CRCmdStretch() { delete m_pPntSel; }

// Refuses the objects being stretched. bMayDelete gives the same answer, which keeps the pointers
// in the list valid while a prompt is open. Without a list nothing is refused.
bool CRCmdStretch::bMayPick(CRObject* pObj) {
  if (!m_pPntSel) return true;
  for (int i = 0; i < m_pPntSel->GetSize(); ++i)
    if (m_pPntSel->pGetItem(i) == pObj) return false;
  return true;
}

// A step is named for the input it waits for: in kBase the event that has just come in holds the
// base point. The case therefore reads LastEvent() first and then sets up the next prompt.
void CRCmdStretch::vDo() {
  switch (eGetStep<EStep>()) {
    case EStep::kStart:
      vAskPoint(IDS_CUT_PROMPT_POINT);
      vGoTo(EStep::kBase);
      return;
    case EStep::kBase:
      m_pntBase = LastEvent().pnt;
      vSetActiveInsertPnt(m_pntBase);
      vStartBand(m_pntBase);
      // The last direction is offered as the value. A typed answer arrives in dValue, while a
      // click has to be turned into an angle from the base point.
      vAskInput<CRInpClick>(IDS_CUT_PROMPT_DIRECTION, kKindLength, s_dDirection);
      vGoTo(EStep::kDirection);
      return;
    case EStep::kDirection: {
      vStopBand();
      const CRInputEvent& ev = LastEvent();
      double dDirection = ev.dValue;
      if (ev.bClicked) {
        const CGPoint p = pntSnappedToDrawing(ev.pnt);
        dDirection = dGetDirection(m_pntBase, p);
        vSetActiveInsertPnt(p);
      }
      // Stored before bBuildLine, which reads the direction from the static and not from a
      // parameter.
      s_dDirection = dDirection;
      if (bBuildLine()) {
        vAskInput<CRInpPoint>(IDS_STRETCH_PROMPT_SIDE, kStretchKindPlain);
        vGoTo(EStep::kSide);
        if (CVogDoc* pDoc = pGetCommandDoc()) vRefreshDocViews(pDoc);
        return;
      }
      // No selected object is crossed, so there is no side to choose and no line to show; the
      // positive side is taken.
      vExecute(1);
      return;
    }
    case EStep::kSide:
      vExecute(bIsOnPositiveSide(m_pntBase, s_dDirection, LastEvent().pnt) ? 1 : 0);
      return;
  }
}

// Finds the stretch of the line that covers the crossings and widens it by half a truss spacing at
// both ends. With crossings at 100 and 500 from the base point and a spacing of 600, it runs from
// -200 to 800. The result serves the drawing; vExecute works from the base point and direction.
bool CRCmdStretch::bBuildLine() {
  if (!m_pPntSel) return false;
  double dMin = std::numeric_limits<double>::max();
  // lowest() is needed because min() of a double is the smallest positive value, which would hide
  // crossings behind the base point, where d is negative.
  double dMax = std::numeric_limits<double>::lowest();
  bool bAny = false;
  for (int i = 0; i < m_pPntSel->GetSize(); ++i) {
    const CRObject* p = m_pPntSel->pGetItem(i);
    CGPoint a, b, x;
    if (!bSegmentOf(p, a, b) || !bCrossing(p, m_pntBase, s_dDirection, x)) continue;
    // The intersection is taken on the endless line through the object. A point more than 0.1 off
    // the object itself is no crossing.
    if (dDistToSeg(x, a, b) > 0.1) continue;
    // Its position along the stretch line.
    const double d = dProjectOnDir(m_pntBase, s_dDirection, x);
    dMin = std::min(dMin, d);
    dMax = std::max(dMax, d);
    bAny = true;
  }
  if (!bAny) return false;
  CVogDoc* pDoc = pGetCommandDoc();
  const double dHalf = pDoc ? pDoc->dGetCommonDouble(kCommonRealTrussSpacing) / 2 : 0;
  m_lnStretch = CGLine(pntPolarAtHeight(m_pntBase, dMin - dHalf, s_dDirection),
                       pntPolarAtHeight(m_pntBase, dMax + dHalf, s_dDirection));
  return true;
}

// Sorts the selection into trusses, which carry marks, and lines and braces, which do not. An
// object listed twice is entered once, so it is not stretched twice. The vectors borrow the
// pointers.
void CRCmdStretch::vSplit(std::vector<CRTruss*>& trusses, std::vector<CRObject*>& others) const {
  if (!m_pPntSel) return;
  for (int i = 0; i < m_pPntSel->GetSize(); ++i) {
    CRObject* p = m_pPntSel->pGetItem(i);
    if (auto* t = dynamic_cast<CRTruss*>(p); t && nGetClassCode(p) == kClassTruss) {
      if (std::find(trusses.begin(), trusses.end(), t) == trusses.end()) trusses.push_back(t);
    } else if (dynamic_cast<CRLine*>(p) || dynamic_cast<CRBrace*>(p)) {
      if (std::find(others.begin(), others.end(), p) == others.end()) others.push_back(p);
    }
  }
}

// Two tests decide. A mark diverges if some of its trusses in the project are not being stretched,
// for example 3 selected out of 4. Otherwise it diverges if the line cuts its trusses at different
// distances from their first ends.
bool CRCmdStretch::bMarksDiverge(const std::vector<CRTruss*>& trusses) const {
  CVogDoc* pDoc = pGetCommandDoc();
  const CObArray* pAll = pDoc ? pDoc->pGetTrussAr() : nullptr;
  if (!pAll) return false;
  std::vector<CString> marks;
  for (const CRTruss* t : trusses)
    if (std::none_of(marks.begin(), marks.end(), [&](const CString& m) { return m.Compare(t->m_sMark) == 0; }))
      marks.push_back(t->m_sMark);
  const auto nInProject = [&](const CString& m) {
    int n = 0;
    for (CObject* o : *pAll)
      if (const auto* t = dynamic_cast<const CRTruss*>(o); t && t->m_sMark.Compare(m) == 0) ++n;
    return n;
  };
  for (const CString& m : marks) {
    const auto nAffected =
        std::count_if(trusses.begin(), trusses.end(), [&](const CRTruss* t) { return t->m_sMark.Compare(m) == 0; });
    if (nAffected != nInProject(m)) return true;
  }
  for (const CString& m : marks) {
    // A mark with a single truss has nothing to differ from.
    if (nInProject(m) <= 1) continue;
    bool bFirst = true;
    double dFirst = 0;
    for (const CRTruss* t : trusses) {
      if (t->m_sMark.Compare(m) != 0) continue;
      CGPoint x, a;
      // The distance from the first end to the stretch line stands for the new shape; a truss
      // parallel to the line counts as 0. Differences up to 0.1 are taken as equal.
      const double d = bCrossing(t, m_pntBase, s_dDirection, x, &a) ? a.dDist2D(x) : 0;
      if (bFirst) {
        dFirst = d;
        bFirst = false;
      } else if (std::fabs(d - dFirst) > 0.1) {
        return true;
      }
    }
  }
  return false;
}

// Must be called for the first truss of a mark before the others, since that call sets bHadFiles,
// which the later ones read. Trusses as long as the first, within 0.1, share sNewMark; one of
// another length gets a mark of its own. Both lengths are those after stretching.
void CRCmdStretch::vRenameStretched(CVogDoc& doc, const CRTruss& first, CRTruss& truss, const CString& sNewMark,
                                    bool& bHadFiles) const {
  CObArray one;
  one.Add(&truss);
  // Copied before iSetMark changes it, because the design files are copied from the old mark to
  // the new one.
  const CString sOld = truss.m_sMark;
  if (&truss == &first) {
    // The ladder counts are moved while the truss still carries its old mark; the other two
    // branches keep the same order.
    vMoveLadderCounts(doc, one, sNewMark);
    bHadFiles = truss.bHasKbiFile(&doc);
    truss.iSetMark(sNewMark);
    if (bHadFiles) {
      vCopyDesignFiles(doc, sOld, sNewMark);
      truss.iReadDesignStatus(&doc);
    }
    return;
  }
  if (std::fabs(truss.lnGetLine().dLength2D() - first.lnGetLine().dLength2D()) <= 0.1) {
    vMoveLadderCounts(doc, one, sNewMark);
    truss.iSetMark(sNewMark);
    return;
  }
  const CString sOwn = sMakeMarkInDoc(doc, truss.nGetTypeIndex(&doc));
  vMoveLadderCounts(doc, one, sOwn);
  truss.iSetMark(sOwn);
  if (bHadFiles) {
    vCopyDesignFiles(doc, sOld, sOwn);
    truss.iReadDesignStatus(&doc);
  }
}

// nSide is 1 for the positive side of the line and 0 for the other.
void CRCmdStretch::vExecute(int nSide) {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return;
  std::vector<CRTruss*> trusses;
  std::vector<CRObject*> others;
  vSplit(trusses, others);
  bool bNewMarks = false;
  if (bMarksDiverge(trusses)) {
    const int n = nMessageBox(IDS_STRETCH_NEW_MARKS, MB_YESNOCANCEL | MB_ICONQUESTION);
    // The question comes before vAddUndo, so cancelling leaves the objects and the undo list as
    // they were and asks for a new base point.
    if (n == IDCANCEL) {
      vRunStep(EStep::kStart);
      return;
    }
    bNewMarks = n == IDYES;
  }
  vAddUndo();
  for (CRObject* p : others) p->vExtendTo(m_pntBase, s_dDirection, nSide);
  // Mark by mark, in the order the marks first appear.
  std::vector<CString> marks;
  // The marks and their order are collected before the loop below starts renaming, so new marks do
  // not join the list.
  for (const CRTruss* t : trusses)
    if (std::none_of(marks.begin(), marks.end(), [&](const CString& m) { return m.CompareNoCase(t->m_sMark) == 0; }))
      marks.push_back(t->m_sMark);
  for (const CString& m : marks) {
    std::vector<CRTruss*> same;
    for (CRTruss* t : trusses)
      if (t->m_sMark.CompareNoCase(m) == 0) same.push_back(t);
    // One new mark is made for the group, from the type of its first truss; it stays empty when
    // the old marks are kept.
    const CString sNew = bNewMarks ? sMakeMarkInDoc(*pDoc, same.front()->nGetTypeIndex(pDoc)) : CString();
    bool bHadFiles = false;
    for (CRTruss* t : same) {
      t->vExtendTo(m_pntBase, s_dDirection, nSide);
      if (bNewMarks) vRenameStretched(*pDoc, *same.front(), *t, sNew, bHadFiles);
    }
  }
  // Recalculated once, after the last object has its final length and mark.
  pDoc->vRecalc(kRecalcAll);
  pDoc->vUpdateExtents();
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(*pDoc);
  vRefreshDocViews(pDoc);
  pDoc->vSetChanged();
  GetCommandHost().vPostCommand(ID_CMD_CANCEL);
  vReturnToSelection(m_nPrevCmd);
}

void CRCmdStretch::vOnEscape() {
  // Noted before vGoTo changes the step. The views need a redraw only if the stretch line was
  // showing, and the step must have left kSide by then or vDraw would paint it again.
  const bool bSide = eGetStep<EStep>() == EStep::kSide;
  vStopBand();
  if (eGetStep<EStep>() == EStep::kBase) {
    GetCommandHost().vPostCommand(ID_CMD_CANCEL);
    return;
  }
  vGoTo(EStep::kStart);
  if (bSide)
    if (CVogDoc* pDoc = pGetCommandDoc()) vRefreshDocViews(pDoc);
  vDo();
}

void CRCmdStretch::vDraw(CDC* pDC, CRDrawContext* pCtx) {
  CRCommand::vDraw(pDC, pCtx);
  if (!pCtx) return;
  if (m_pPntSel) m_pPntSel->vDraw(pDC, pCtx, 1, 0);
  if (eGetStep<EStep>() != EStep::kSide) return;
  pCtx->bDrawLine(m_lnStretch.m_pntStart, m_lnStretch.m_pntEnd);
  // The arrow at the middle points at the side the origin lies on.
  const double dPixel = pCtx->GetTransform().dPixelsToModel(1);
  const CGPoint m = m_lnStretch.vGetMidPnt();
  const double a = s_dDirection + (bIsOnPositiveSide(m_pntBase, s_dDirection, CGPoint()) ? 90 : -90);
  const CGPoint tip = pntPolarAtHeight(m, kArrowShaft * dPixel, a);
  pCtx->bDrawLine(m, tip);
  const CGPoint back = pntPolarAtHeight(m, kArrowHead * dPixel, a);
  for (double t : {30.0, -30.0}) {
    CGPoint head;
    vRotateAbout(tip, back, t, head);
    pCtx->bDrawLine(tip, head);
  }
}

// Empties the list but keeps the list object, which vTerminate or the destructor still frees.
void CRCmdStretch::vBeforeReload() {
  if (m_pPntSel) m_pPntSel->vRemoveAll();
}

void CRCmdStretch::vTerminate() {
  // Freed and cleared before the views are updated, so a redraw from there finds no list and skips
  // the selected objects.
  delete m_pPntSel;
  m_pPntSel = nullptr;
  vStopBand();
  if (CVogDoc* pDoc = pGetCommandDoc())
    if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(*pDoc);
}

void vAddStretchCommand(CRCommandTable& table) {
  table.vAdd(
      ID_EDIT_STRETCH,
      [](const CRInputEvent& ev) {
        CRCommandHost& host = GetCommandHost();
        CVogDoc* pDoc = pGetCommandDoc();
        if (!pDoc || !host.pGetCommand()) return;
        // Read before the running command is terminated; vExecute hands it to vReturnToSelection
        // at the end.
        const UINT nPrev = host.pGetCommand()->m_nID;
        CRSelAr* pSel = pTakeSelection(pDoc, ev.nID);
        if (!pSel) return;
        // The list belongs to this function until the new command takes it, so an empty one is
        // freed here and the running command goes on.
        if (pSel->GetSize() == 0) {
          delete pSel;
          return;
        }
        host.pGetCommand()->vTerminate();
        host.vSetCommand(new CRCmdStretch(ev.nID, nPrev, pSel));
      },
      [](UINT) {
        const CVogDoc* pDoc = pGetCommandDoc();
        return pDoc && pDoc->m_pSelection && !pDoc->m_pSelection->IsEmpty();
      });
}

void vAddStretchMenuRules(CRMenuRules& rules) {
  // Trusses, braces and the line kinds stretch.
  rules.vAdd(ID_EDIT_STRETCH, [](const CRMenuContext& ctx) {
    return ctx.bOfTrusses() || ctx.bOfBraces() || bAskMenuQuery(ctx.queries.bIsLineKind, ctx.nCode);
  });
  rules.vSetAllKinds({ID_EDIT_STRETCH}, CRAllKinds::kNever);
}
