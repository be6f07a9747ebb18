/*
 * Loops over the steps with the last answer deciding the direction: it passes from area to area
 * and from step to step, and a back answer at a step's first area returns to the step before. Kept
 * areas and made trusses are stored per step, so a step can be taken back and shown again without
 * a new search. Trusses are made once a whole step is answered, before the lookers of the next
 * step run. The total of kept areas then decides whether the new trusses are matched and read or
 * the undo step is dropped.
 */
#include "wiring/truss_area_run.h"

#include <array>
#include <memory>

#include "document/recalc.h"
#include "document/vogdoc.h"
#include "marks/design_files.h"
#include "marks/rename_marks.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "model/draw_utils.h"
#include "truss/truss.h"
#include "walls/truss_macro_bas.h"

namespace {

// The area's chosen truss macro, when it has one, makes its trusses on the
// area's surface; they join the step's trusses.
void vMakeTrusses(const CRTrussArea& area, CObArray& stepTrusses) {
  CRTrussMacroBas* pMacro = area.pGetChosen();
  if (!pMacro) return;
  // The surface is set before nCreate. A count of 0 or less ends here, so vAfterCreate and
  // vFinishCreate run only for a macro that made something, and the trusses are fetched between
  // these two calls.
  pMacro->vSetSurface(area.pGetSurface());
  if (pMacro->nCreate(nullptr) <= 0) return;
  pMacro->vAfterCreate();
  CObArray made;
  pMacro->vGetCreatedTrusses(made);
  stepTrusses.Append(made);
  pMacro->vFinishCreate();
}

// The candidate truss macros of every area hear that their step was undone or the run completed.
void vTellAreas(const CRTrussAreaList& areas, bool bUndone) {
  for (const auto& pArea : areas) pArea->vTellCandidates(bUndone);
}

}  // namespace

void CRTrussAreaRun::vLookStep(CVogDoc* pDoc, int nStep, CRTrussAreaList& out) {
  const auto look = [&](CRLooker&& l) { l.vLookAll(out); };
  // Each looker is made when its turn comes, so that it sees the areas the
  // lookers before it in the step have taken and the trusses made so far.
  const auto runs = [&] {
    look(CRGableToGableLooker(pDoc));
    look(CRHipToHipLooker(pDoc));
    look(CRGableToTrussLooker(pDoc));
  };
  switch (nStep) {
    case 0:
      look(CRHipcornerLooker(pDoc));
      look(CRDoglegLooker(pDoc));
      return;
    case 1:
      look(CRPolyHipLooker(pDoc));
      return;
    case 2: {
      look(CRHipLooker(pDoc));
      look(CRDutchHipLooker(pDoc));
      look(CRMonoHipLooker(pDoc));
      look(CRLouvreHipLooker(pDoc));
      return;
    }
    // Both steps use the same lookers; step 7 runs after steps 4 to 6 and so sees what they took.
    case 3:
    case 7:
      runs();
      return;
    case 4:
      look(CRValleyLooker(pDoc, 1));
      look(CRValleyLooker(pDoc, 0));
      return;
    case 5: {
      CRHipLooker hip(pDoc);
      hip.m_bFlag = 1;
      look(std::move(hip));
      return;
    }
    case 6:
      look(CRCornerValleyLooker(pDoc));
      return;
    default:
      return;
  }
}

int CRTrussAreaRun::nProcessAreas(CRTrussAreaList& areas, int nResult) {
  std::vector<CRTrussArea*> list;
  for (auto& p : areas) list.push_back(p.get());
  std::vector<bool> gone(list.size(), false);
  // An empty list never enters the loop (i is -1 or 0 with size 0) and returns nResult unchanged,
  // so a back answer passes through empty steps to the one before.
  int i = nResult == kBack ? static_cast<int>(list.size()) - 1 : 0;
  int nCurrent = nResult;
  while (i >= 0 && i < static_cast<int>(list.size())) {
    nCurrent = list[static_cast<size_t>(i)]->nChoose(nCurrent);
    switch (nCurrent) {
      case kCancel:
        areas.clear();
        return kCancel;
      case kBack:
        --i;
        break;
      case kSkip:
        gone[static_cast<size_t>(i)] = true;
        ++i;
        break;
      case kNext:
      case kFinish:
        ++i;
        break;
      default:
        // The same area again: nothing answered otherwise so far, so stop
        // rather than ask without end.
        if (list[static_cast<size_t>(i)]->nGetCandidateCount() == 0) ++i;
        break;
    }
  }
  // Erased from the end so that the indexes still to come stay valid: with 1 and 3 of areas 0 to 3
  // skipped, 3 goes first, then 1, and 0 and 2 remain.
  for (size_t k = gone.size(); k-- > 0;)
    if (gone[k]) areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(k));
  return nCurrent;
}

void CRTrussAreaRun::vRun(CVogDoc* pDoc) {
  m_nAreaTotal = 0;
  if (!pDoc) return;
  CVogDoc& doc = *pDoc;
  doc.vAddUndo(ID_CMD_CANCEL_ROOF_AREAS);
  // Held at 0 during the loop and put back right after it; a return from inside the loop would
  // leave it at 0.
  const short nHeld = doc.nGetCommonShort(kCommonShortHoistLoadsUpdate);
  doc.vSetCommonShort(kCommonShortHoistLoadsUpdate, 0);
  int nLast = m_nStartMode;
  std::array<CRTrussAreaList, kStepCount> saved;
  std::array<CObArray, kStepCount> stepTrusses;
  int b = 0;
  while (b < kStepCount) {
    CRTrussAreaList list;
    // Areas kept from an earlier visit are shown again; a step that kept none is searched anew.
    if (!saved[static_cast<size_t>(b)].empty())
      list = std::move(saved[static_cast<size_t>(b)]);
    else
      vLookStep(pDoc, b, list);
    saved[static_cast<size_t>(b)].clear();
    nLast = nProcessAreas(list, nLast);
    if (nLast == kCancel) {
      m_nAreaTotal = 0;
      break;
    }
    if (nLast == kBack) {
      saved[static_cast<size_t>(b)] = std::move(list);
      if (b == 0) {
        m_nAreaTotal = 0;
        break;
      }
      stepTrusses[static_cast<size_t>(b - 1)].RemoveAll();
      vTellAreas(saved[static_cast<size_t>(b - 1)], true);
      // Takes off what that step added when it was completed: 3 areas kept in step 0 make the
      // total 3, and going back from step 1 makes it 0 again.
      m_nAreaTotal -= static_cast<int>(saved[static_cast<size_t>(b - 1)].size());
      vRefreshDocViews(pDoc);
      --b;
      continue;
    }
    for (const auto& pArea : list) vMakeTrusses(*pArea, stepTrusses[static_cast<size_t>(b)]);
    if (!list.empty()) {
      if (nLast != kFinish) vRefreshDocViews(pDoc);
      doc.vRecalc(kRecalcLoads);
    }
    m_nAreaTotal += static_cast<int>(list.size());
    saved[static_cast<size_t>(b)] = std::move(list);
    ++b;
  }
  doc.vSetCommonShort(kCommonShortHoistLoadsUpdate, nHeld);
  // The total is 0 after a cancel, after going back before step 0, and when no area was kept.
  if (m_nAreaTotal != 0) {
    if (nLast == kFinish) vRefreshDocViews(pDoc);
    for (const CRTrussAreaList& areas : saved) vTellAreas(areas, false);
    CObArray made;
    for (const CObArray& a : stepTrusses) made.Append(a);
    // Trusses deleted since they were made leave the list.
    CRTrussAr* pTrusses = doc.pGetTrussAr();
    // This must come before the casts below, which use the pointers. Going backwards keeps
    // RemoveAt from shifting entries not yet tested.
    for (int i = made.GetSize() - 1; i >= 0; --i)
      if (!pTrusses || pTrusses->Find(made[i]) < 0) made.RemoveAt(i);
    if (made.GetSize() > 0) {
      if (doc.nGetCommonShort(kCommonShortMatchNewTrusses) != 0 && pTrusses) {
        doc.vRecalc(kRecalcLoads);
        CObArray all;
        all.Append(*pTrusses);
        vApplyTrussMatching(doc, made, all);
      }
      vDeleteTrussFiles(doc, made);
      for (CObject* o : made) {
        auto* t = static_cast<CRTruss*>(o);
        t->vReadKbi(&doc, false, 0);
        t->iReadDesignStatus(&doc);
      }
    }
    doc.vSetChanged();
    doc.vRecalc(kRecalcAll);
    vRefreshDocViews(pDoc);
  } else {
    doc.vDropUndo();
    for (const CRTrussAreaList& areas : saved) vTellAreas(areas, true);
    vRefreshDocViews(pDoc);
  }
}

void vRunTrussAreas(CVogDoc* pDoc) { CRTrussAreaRun(0).vRun(pDoc); }
