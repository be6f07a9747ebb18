// Bringing the derived data of a document's trusses up to date after an edit:
// fitting, quantities, ladder counts, design-origin shifts, outer supports
// and the load transfer in its stages; chamfers kept equal within a mark; the
// axial shift of the design origin of trusses resting on girders.
#include <algorithm>
#include <vector>

#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "model/common_settings.h"
#include "model/draw_utils.h"
#include "platform/exceptions.h"
#include "platform/ini.h"
#include "truss/chord.h"
#include "truss/kbi_file.h"
#include "truss/truss.h"
#include "truss/truss_services.h"
#include "truss/truss_stage_services.h"

namespace {

// Array order is kept, which vEqualizeChamfers relies on when it picks the first and the last
// trusses of a mark.
std::vector<CRTruss*> Trusses(const CObArray& array) {
  std::vector<CRTruss*> out;
  for (CObject* p : array)
    if (auto* t = dynamic_cast<CRTruss*>(p)) out.push_back(t);
  return out;
}

// The distinct marks in array order, compared without regard to case.
std::vector<CString> Marks(const std::vector<CRTruss*>& trusses) {
  std::vector<CString> marks;
  for (const CRTruss* t : trusses)
    if (std::none_of(marks.begin(), marks.end(), [&](const CString& m) { return m.CompareNoCase(t->m_sMark) == 0; }))
      marks.push_back(t->m_sMark);
  return marks;
}

// Must compare as Marks does: T1, t1 and T2 give the marks T1 and T2, and only a caseless match
// brings t1 back under T1.
std::vector<CRTruss*> OfMark(const std::vector<CRTruss*>& trusses, const CString& sMark) {
  std::vector<CRTruss*> out;
  for (CRTruss* t : trusses)
    if (t->m_sMark.CompareNoCase(sMark) == 0) out.push_back(t);
  return out;
}

}  // namespace

// ---------------------------------------------------------------- the recalculation

void CRTruss::vRecalcTrusses(CVogDoc& doc, CObArray& array, int nKind) {
  CVogDoc* pDoc = &doc;
  const std::vector<CRTruss*> trusses = Trusses(array);
  CRTrussTransferServices* pTransfer = TRService<CRTrussTransferServices>::Get();
  // Only kind 0 equalizes chamfers, and only for a CRTrussAr, because the list of marks waiting
  // for it is a member of that class.
  if (nKind == 0)
    if (auto* pAr = dynamic_cast<CRTrussAr*>(&array)) vEqualizeChamferFlags(*pAr, pDoc);
  // Kind 10 keeps the positions and supports as they are; the outer supports below are skipped for
  // it too.
  if (nKind != 10) {
    for (CRTruss* t : trusses) t->vFitToLinks(pDoc);
    // Fitted to their links, the trusses find what carries their ends.
    if (CRTrussEndSupportServices* pEnds = TRService<CRTrussEndSupportServices>::Get())
      for (CRTruss* t : trusses) pEnds->vFindEndSupports(*pDoc, *t);
  }
  if (pTransfer) pTransfer->vSetLockedQuantities(*pDoc, array);
  for (const CString& sMark : Marks(trusses)) vSetLadderCounts(OfMark(trusses, sMark));
  // Has to follow the fitting loop, since it compares the truss's length with others of its mark.
  // Stage -1 of the load transfer uses the result.
  for (CRTruss* t : trusses) t->vSetExtraLength(array);
  if (nKind != 10 && pDoc->nGetCommonShort(kCommonShortHoistLoadsUpdate) != 0 && pTransfer)
    pTransfer->vComputeOuterSupports(*pDoc, array);
  if (pDoc->nGetCommonShort(kCommonShortLoadTransfer) != 0) {
    // Each stage for every truss before the next begins: a stage reads what
    // the earlier stages of all trusses made.
    CRLoadStagesRun stages(TRService<CRTrussStageServices>::Get(), *pDoc);
    // Stage -1 sets the load line, 0 takes it over, 1 assigns supports, 2 collects the transfers
    // and 3 drops designs whose transfers differ.
    for (int nStage = -1; nStage <= 3; ++nStage) {
      stages.vBegin(nStage);
      for (CRTruss* t : trusses) t->vLoadTransferStage(nStage, pDoc);
    }
  } else {
    // With the load transfer switched off, results of an earlier run must not stay behind.
    for (CRTruss* t : trusses) t->vClearTransfer();
  }
}

// Passing the array itself lets vRecalcTrusses reach the chamfer marks stored in it.
void CRTrussAr::vRefit(CVogDoc& doc, int nKind) { CRTruss::vRecalcTrusses(doc, *this, nKind); }

void CRTruss::vLoadTransferStage(int nStage, CVogDoc* pDoc) {
  if (!pDoc) return;
  CRTrussTransferServices* pTransfer = TRService<CRTrussTransferServices>::Get();
  switch (nStage) {
    case -1: {
      if (!pTransfer) return;
      CGPoint a;
      CGPoint b;
      // Both ends are needed; if one is not found, the load line keeps its former points.
      if (!pTransfer->bGetOuterEndOnAxis(*this, 0, a) || !pTransfer->bGetOuterEndOnAxis(*this, 1, b)) return;
      // The start moves backwards along the axis by the extra length: at angle 0 and an extra
      // length of 500 it lies 500 from a in direction 180, while the other end stays at b. A
      // shorter truss of a mark so gets a load line as long as the longest one's.
      vPolarPntZ(a, m_dExtraLength, dGetAngle() + 180, m_pntLoadLine[0]);
      m_pntLoadLine[1] = b;
      break;
    }
    case 0:
      if (pTransfer) pTransfer->vTakeLoadLine(*pDoc, *this);
      break;
    case 1:
      if (pTransfer && bHasDesignStatus()) pTransfer->vAssignSupports(*pDoc, *this);
      break;
    case 2:
      if (pTransfer) pTransfer->vCollectTransfers(*pDoc, *this);
      break;
    case 3:
      // One differing truss invalidates the design of its whole mark, looked up in the document's
      // own array and not just in the array being recalculated.
      if (m_nDesignStatus > 1 && pTransfer && pTransfer->bTransfersDiffer(*pDoc, *this))
        for (CRTruss* t : Trusses(*pDoc->pGetTrussAr()))
          if (t->m_sMark.CompareNoCase(m_sMark) == 0) t->vInvalidateDesign(pDoc, nullptr);
      break;
    default:
      break;
  }
}

void CRTruss::vClearTransfer() {
  if (CRTrussTransferServices* pTransfer = TRService<CRTrussTransferServices>::Get()) pTransfer->vClearTransfer(*this);
}

// ---------------------------------------------------------------- chamfers and ladders

void CRTrussAr::vAddChamferMark(const CString& sMark) {
  // A mark is listed once whatever its case, so its trusses are equalized once per recalculation.
  for (int i = 0; i < m_asChamferMarks.GetSize(); ++i)
    if (m_asChamferMarks[i].CompareNoCase(sMark) == 0) return;
  m_asChamferMarks.Add(sMark);
}

void CRTruss::vEqualizeChamferFlags(CRTrussAr& array, CVogDoc* pDoc) {
  const std::vector<CRTruss*> trusses = Trusses(array);
  for (const CString& sMark : Marks(trusses)) {
    const std::vector<CRTruss*> same = OfMark(trusses, sMark);
    // A truss without the flag array (none is read or made so) counts as unmarked.
    const auto nMarked = std::count_if(same.begin(), same.end(),
                                       [](CRTruss* t) { return t->m_abFlags.GetSize() > 0 && t->bChamferChanged(); });
    // Nothing to spread when none or all are marked. With 1 of 3 marked, all 3 end up marked.
    if (nMarked == 0 || nMarked == static_cast<std::ptrdiff_t>(same.size())) continue;
    for (CRTruss* t : same) {
      // vSetChamferChanged throws on an empty flag array, so the entry is made first.
      if (t->m_abFlags.GetSize() < 1) t->m_abFlags.SetSize(1);
      t->vSetChamferChanged(true);
    }
  }
  // Comes after the flags are spread, because vEqualizeChamfers passes over a mark whose first
  // truss is flagged as changed.
  for (int i = 0; i < array.m_asChamferMarks.GetSize(); ++i)
    vEqualizeChamfers(OfMark(trusses, array.m_asChamferMarks[i]), pDoc);
  array.m_asChamferMarks.RemoveAll();
}

void CRTruss::vEqualizeChamfers(const std::vector<CRTruss*>& trusses, CVogDoc* pDoc) {
  // The first truss speaks for the whole mark, here and in the checks of the file and the flag
  // below.
  if (trusses.empty() || trusses[0]->bHasChamfer()) return;
  const CString sPath = trusses[0]->sGetKbiPath(pDoc);
  // A missing path or entry gives -1, which leaves the chamfer sides alone; 0 is a real value and
  // puts every truss on side 0.
  const int c = sPath.IsEmpty() ? -1 : nGetIniInt("Chamfer", "Equal_No_Kbw", -1, sPath);
  if (c < 0 || (trusses[0]->m_abFlags.GetSize() > 0 && trusses[0]->bChamferChanged())) return;
  // With 5 trusses and c = 2, indices 0 to 2 get side 0 and indices 3 and 4 side 1; a c of 5 or
  // more puts all on side 1.
  const int n = static_cast<int>(trusses.size());
  // The last c trusses of the mark get their chamfer on the other side.
  for (int i = 0; i < n; ++i) trusses[static_cast<size_t>(i)]->vSetChamferSide(i >= n - c ? 1 : 0);
}

void CRTruss::vSetChamferSide(int nSide) {
  const int nOld = m_nChamfer;
  m_nChamfer = nSide;
  // A side of -1 means none set and counts as side 0 for the bevels: going from -1 to 1 mirrors
  // them, from -1 to 0 does not. Setting the same side again or going to -1 mirrors nothing, so
  // repeated calls do not flip the chords back.
  const bool bTurns = (nOld != -1 && nSide != -1 && nOld != nSide) || (nOld == -1 && nSide == 1);
  if (bTurns)
    for (const auto& c : m_aChords) c->vMirrorBevels();
}

void CRTruss::vChangeChamferSide(int nSide) {
  // Tested before the side is set, as it needs the old one. The flag keeps vEqualizeChamfers from
  // overriding the change later; a first choice from -1 is not flagged. Without a flag array this
  // throws and the side stays unchanged.
  if (m_nChamfer != -1 && nSide != -1 && m_nChamfer != nSide && !bHasChamfer()) vSetChamferChanged(true);
  vSetChamferSide(nSide);
}

bool CRTruss::bChamferChanged() const {
  // Throws instead of answering false, so callers check the size of m_abFlags first.
  if (m_abFlags.GetSize() < 1) throw CInvalidArgException("the truss has no flag of a changed chamfer");
  return m_abFlags[0] != 0;
}

void CRTruss::vSetChamferChanged(bool bChanged) {
  if (m_abFlags.GetSize() < 1) throw CInvalidArgException("the truss has no flag of a changed chamfer");
  m_abFlags[0] = bChanged ? 1 : 0;
}

void CRTruss::vSetLadderCounts(const std::vector<CRTruss*>& trusses) {
  // The first truss decides for the mark; without its ladder input all counts stay as they were.
  // Otherwise every truss gets the same number, 3 when 3 of 5 are ladders.
  if (trusses.empty() || !trusses[0]->m_bLadderInput) return;
  const int n =
      static_cast<int>(std::count_if(trusses.begin(), trusses.end(), [](CRTruss* t) { return t->m_bLadder; }));
  for (CRTruss* t : trusses) t->m_nLadderCount = n;
}

// ---------------------------------------------------------------- the design origin on girders

bool CRTruss::bEndOnGirder(int nEnd) const {
  const int e = nEnd & 1;
  const auto* pGirder = dynamic_cast<const CRTruss*>(m_pLink[e]);
  // Only link types 2 and 3 count as resting on the girder; any other link to it gives false.
  return pGirder && (m_nLinkType[e] == 2 || m_nLinkType[e] == 3) && pGirder->bIsGirder() &&
         GetKind().bIs0Not246or8or10or11();
}

bool bNearestGirderCrossing(const CObArray& trusses, const CGLine& line, CGPoint& out) {
  // A negative value means no crossing found yet; out is written only when one is, so a false
  // result leaves it untouched.
  double dBest = -1;
  for (CObject* p : trusses) {
    const auto* t = dynamic_cast<const CRTruss*>(p);
    CGPoint x;
    if (!t || !t->bIsGirder() || !line.bCrossing(t->lnGetLine(), x)) continue;
    // Distances are taken in plan from the line's start: of crossings at 40, 3000 and 5000 the
    // first is skipped and 3000 wins.
    const double d = line.m_pntStart.dDist2D(x);
    // A girder at the start is the one the line rests on, not one it passes.
    if (d < 100) continue;
    if (dBest < 0 || d < dBest) {
      dBest = d;
      out = x;
    }
  }
  return dBest >= 0;
}

CGLine CRTruss::lnGetCutLine(const CRTruss& t, const CObArray& trusses) {
  CGLine line = t.lnGetLine();
  CGPoint x;
  // Only the end is moved, so the length then runs from the truss's start to the first girder it
  // passes.
  if (t.GetKind().bIs0Sub3or8() && bNearestGirderCrossing(trusses, line, x)) line.m_pntEnd = x;
  return line;
}

double CRTruss::dGetLengthToLongest(const CRTruss& t, const CObArray& trusses) {
  double dLongest = -1;
  for (CObject* p : trusses) {
    const auto* u = dynamic_cast<const CRTruss*>(p);
    if (u && u->m_sMark.CompareNoCase(t.m_sMark) == 0)
      dLongest = std::max(dLongest, lnGetCutLine(*u, trusses).dLength2D());
  }
  // Cut lengths are compared on both sides: 4200 against a longest of 5000 gives 800, and the
  // longest truss itself gets 0. An array without the mark also gives 0.
  return dLongest < 0 ? 0 : dLongest - lnGetCutLine(t, trusses).dLength2D();
}

void CRTruss::vSetExtraLength(const CObArray& trusses) {
  // Otherwise set to 0, so that a value from an earlier position does not linger.
  m_dExtraLength = bEndOnGirder(0) && !bEndAtLink(0) ? dGetLengthToLongest(*this, trusses) : 0;
}
