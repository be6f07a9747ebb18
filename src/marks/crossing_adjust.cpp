/*
 * Cuts back, lengthens or hangs trusses where they cross a reference truss, after settling once
 * which of these is wanted. bAdjustTrussesToGirders tries a selection against the document's other
 * trusses, while vAdjustCrossingTrusses takes one reference and keeps the answer in a state owned
 * by the caller. Both get the choice from bAskAdjustChoice, which prefers the preset to the
 * question. Trusses given a new mark are tracked in two parallel lists, old marks and trusses,
 * which must grow together.
 */
#include "marks/crossing_adjust.h"

#include <cmath>
#include <vector>

#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "geometry/plane.h"
#include "marks/design_files.h"
#include "marks/design_supports.h"
#include "marks/kind_tests.h"
#include "marks/mark_lookup.h"
#include "marks/new_marks.h"
#include "marks/split_marks.h"
#include "marks/truss_geometry_functions.h"
#include "marks/truss_searches.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace {

// -1 stands for no preset. The value is shared by all documents and stays until it is set again.
int g_nAdjustPreset = -1;

using kinds::TrussOf;

// The side of a truss kept when it is cut back or lengthened to the reference.
int nKeptSide(const CRTruss& t, const CRTruss& r, const CGPoint& click) {
  // Gives side 0 or 1 for vExtendTo. For a truss perpendicular to the reference the far end
  // decides, with the click as a further input; otherwise it is the side of the reference the
  // click lies on.
  const CGPoint r0 = r.pntGetEnd(0);
  const double d = r.dGetAngle();
  if (bPerpendicular(t.dGetAngle(), d, 0.005)) return nSideOfFarEnd(t, r0, r.pntGetEnd(1), click) == 2 ? 1 : 0;
  return bIsOnPositiveSide(r0, d, click) ? 1 : 0;
}

}  // namespace

int nGetAdjustPreset() { return g_nAdjustPreset; }
// Anything outside 0 to 2 clears the preset, so passing 3 or -1 brings the question back.
void vSetAdjustPreset(int nChoice) { g_nAdjustPreset = nChoice >= 0 && nChoice <= 2 ? nChoice : -1; }

int nGetDefaultAdjustChoice(const CVogDoc& doc) { return bIsUkCode(doc.m_nDesignCode) ? kAdjustHang : kAdjustNewMarks; }

bool bAskAdjustChoice(CVogDoc& doc, bool& bNewMarks, bool& bHang) {
  // The default is offered to the question and stands when there is neither a preset nor a
  // service. On a refusal the two flags are left untouched; if both end up false, trusses are only
  // cut or lengthened.
  int nChoice = nGetDefaultAdjustChoice(doc);
  if (nGetAdjustPreset() >= 0) {
    nChoice = nGetAdjustPreset();
  } else if (auto* pAsk = TRService<CRAdjustChoiceServices>::Get()) {
    if (!pAsk->bAskAdjustChoice(doc, nChoice)) return false;
  }
  bNewMarks = nChoice == kAdjustNewMarks;
  bHang = nChoice == kAdjustHang;
  return true;
}

bool bAdjustCrossingTrusses(CVogDoc& doc, const CGPoint& click, const CObArray& trusses, CRTruss& r, bool& bAsked,
                            bool& bNewMarks, bool& bHang, CObArray& adjusted) {
  // Returns false only when the question is refused. The answer flags belong to the caller and
  // carry over to the next reference, so a run asks at most once.
  const CGPoint r0 = r.pntGetEnd(0);
  const CGPoint r1 = r.pntGetEnd(1);
  CObArray candidates;
  for (CObject* o : trusses)
    if (CRTruss* t = TrussOf(o); t && t != &r && bCrossesOther(r, *t, r0, r1)) candidates.Add(t);
  if (candidates.IsEmpty()) return true;
  if (!bAsked) {
    vDrawNow(candidates);
    if (!bAskAdjustChoice(doc, bNewMarks, bHang)) return false;
    bAsked = true;
  }
  for (CObject* o : candidates) {
    CRTruss* t = TrussOf(o);
    if (bHang) {
      // The end on the half of the truss where the reference crosses it hangs on the reference.
      CGPoint x;
      // The crossing is taken on the unbounded lines. For a truss 6000 long, a crossing 2000 from
      // end 0 lies on the first half and hangs end 0; one at 4000 hangs end 1.
      if (bIntersectDir(r0, r.dGetAngle(), t->pntGetEnd(0), t->dGetAngle(), x)) {
        const CGPoint mid = t->pntGetEnd(0).vGetMid(t->pntGetEnd(1));
        bSetCarrierAtEnd(doc, *t, bPntOnSeg(t->pntGetEnd(0), mid, x, 0.05) ? 0 : 1, &r);
      }
      continue;
    }
    // A truss crossing several references is added more than once; the caller skips the repeats.
    adjusted.Add(t);
    t->vExtendTo(r0, r.dGetAngle(), nKeptSide(*t, r, click));
  }
  return true;
}

// True only when a crossing was found and a choice was made. A refusal comes before the first
// change, so no truss has been altered then.
bool bAdjustTrussesToGirders(CVogDoc& doc, const CObArray& trusses, const CGPoint& click) {
  CRTrussAr* pAll = doc.pGetTrussAr();
  if (!pAll) return false;
  bool bAsked = false;
  bool bNewMarks = false;
  bool bHang = false;
  CObArray adjusted;
  CObArray references;
  // Girders serve as references before the other trusses, so trusses are fitted to girders first.
  // The selected trusses themselves are never references.
  for (const bool bGirders : {true, false})
    for (CObject* o : *pAll)
      if (CRTruss* t = TrussOf(o); t && t->bIsGirder() == bGirders && bIs7Or0Not23468(*t) && trusses.Find(t) < 0)
        references.Add(t);
  for (CObject* o : references)
    if (!bAdjustCrossingTrusses(doc, click, trusses, *TrussOf(o), bAsked, bNewMarks, bHang, adjusted)) return false;
  if (bNewMarks && !adjusted.IsEmpty()) {
    CStringArray oldMarks;
    CObArray remarked;
    for (CObject* o : adjusted) {
      CRTruss* t = TrussOf(o);
      if (!t || remarked.Find(t) >= 0) continue;
      CString sMark;
      // A new mark is made only when the search through the trusses already re-marked finds none
      // to share.
      if (!bFindMarkOfSameLength(oldMarks, remarked, *t, sMark)) sMark = sMakeMarkInDoc(doc, t->nGetTypeIndex(&doc));
      // The old mark has to be stored before iSetMark replaces it, at the same index as its truss.
      oldMarks.Add(t->m_sMark);
      remarked.Add(t);
      t->iSetMark(sMark);
    }
    // Runs after all marks are set, and before the trusses are read again.
    vDeleteTrussFiles(doc, remarked);
    for (CObject* o : remarked) TrussOf(o)->vReadKbi(&doc, true, 0);
  }
  return bAsked;
}

namespace {

// Whether the truss's segment crosses the reference's at a point that is no end of the truss.
bool bCrossesAwayFromEnds(const CRTruss& t, const CRTruss& r, CGPoint& x) {
  // Looks at the real extent of both trusses, not their unbounded lines. A truss that ends on the
  // reference does not count, so one already cut back to it is passed over.
  if (!bSegIntersect(t.pntGetEnd(0), t.pntGetEnd(1), r.pntGetEnd(0), r.pntGetEnd(1), x)) return false;
  return !x.bSame2D(t.pntGetEnd(0)) && !x.bSame2D(t.pntGetEnd(1));
}

}  // namespace

void vAdjustCrossingTrusses(const CObArray& trusses, CRTruss* pReference, int nSide, int* pState) {
  // A cancelled state makes later calls with the same state do nothing, so one refusal covers a
  // whole series of references.
  if (!pState || *pState == kAdjustCancelled || !pReference || trusses.IsEmpty()) return;
  CVogDoc* pDoc = pDocOf(*pReference);
  if (!pDoc) return;
  CRTruss& r = *pReference;
  std::vector<CRTruss*> candidates;
  CGPoint x;
  for (CObject* o : trusses)
    if (CRTruss* t = TrussOf(o); t && t != &r && bIsShownInActiveWindow(*pDoc, t) && bCrossesAwayFromEnds(*t, r, x))
      candidates.push_back(t);
  // Nothing crosses, so the state stays unasked and a later reference can still raise the
  // question.
  if (candidates.empty()) return;
  if (*pState == kAdjustNotAsked) {
    bool bNewMarks = false;
    bool bHang = false;
    if (!bAskAdjustChoice(*pDoc, bNewMarks, bHang)) {
      *pState = kAdjustCancelled;
      return;
    }
    *pState = bNewMarks ? kAdjustStateNewMarks : bHang ? kAdjustStateHang : kAdjustStateOnly;
  }
  CStringArray oldMarks;
  CObArray remarked;
  for (CRTruss* t : candidates) {
    // An earlier truss of the list may have moved this one off the reference.
    if (!bCrossesAwayFromEnds(*t, r, x)) continue;
    if (*pState == kAdjustStateHang) {
      // The end nearer the crossing hangs on the reference; the designed
      // members no longer fit.
      const int nEnd = x.dDist2D(t->pntGetEnd(1)) <= x.dDist2D(t->pntGetEnd(0)) ? 1 : 0;
      bSetCarrierAtEnd(*pDoc, *t, nEnd, &r);
      t->vDeleteMembers();
      t->vUpdate();
      continue;
    }
    t->vExtendTo(r.pntGetEnd(0), r.dGetAngle(), nSide);
    // A truss that is the only one of its mark keeps it, since no other truss shares the changed
    // shape.
    if (*pState == kAdjustStateNewMarks && !bIsOnlyTrussOfMark(t, *pDoc->pGetAllTrusses())) {
      CString sMark;
      if (!bFindMarkOfSameLength(oldMarks, remarked, *t, sMark)) sMark = sMakeMarkInDoc(*pDoc, t->nGetTypeIndex(pDoc));
      oldMarks.Add(t->m_sMark);
      remarked.Add(t);
      CObArray one;
      one.Add(t);
      // Called while the truss still carries its old mark; the new one is passed separately.
      vMoveLadderCounts(*pDoc, one, sMark);
      t->iSetMark(sMark);
    }
    t->vUpdate();
  }
  // One recalculation for the whole list, after the last truss has been handled.
  pDoc->vRecalc(kRecalcGroupmarks);
}

void vAdjustCrossingTrussesOnce(const CObArray& trusses, CRTruss* pReference, int nSide) {
  // A fresh state for each call, so an earlier answer or refusal is not remembered.
  int nState = kAdjustNotAsked;
  vAdjustCrossingTrusses(trusses, pReference, nSide, &nState);
}
