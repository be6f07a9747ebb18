/*
 * Turns two typed numbers into new beams in the gaps between selected trusses. vDo keeps the
 * numbers in the statics s_nBeamCount and s_dOverhang, and vCreateBeams reads them from there, so
 * both must be settled before it runs. For each pair of neighbours the path goes from
 * lnFacingSide, which gives the two faces, through vInterBeamLines, which divides the gap, to
 * lnFitBeam, which collects wall crossings and lets lnFitInterBeam set the final ends. Marks are
 * given last, when the beams of all runs exist, because beams from different gaps may share one.
 */
#include "building/cmd_inter_beam.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/draw_helpers.h"
#include "commands/engine.h"
#include "commands/inputs.h"
#include "commands/menu_rules.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "geometry/plane.h"
#include "marks/design_supports.h"
#include "marks/split_marks.h"
#include "marks/truss_order.h"
#include "marks/truss_runs.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "model/display_items.h"
#include "model/draw_utils.h"
#include "model/obarray.h"
#include "model/truss_main_types.h"
#include "walls/wall.h"

IMPLEMENT_DYNAMIC(CRCmdInterBeam, CRCommand)

int CRCmdInterBeam::s_nBeamCount = 1;
double CRCmdInterBeam::s_dOverhang = 0;

namespace {

// Beams of one length within this take one mark.
constexpr double kSameLength = 0.9;
// Crossings this close together belong to one wall.
constexpr double kOneWall = 300;
// Serves both as the reach of a near miss in bCrossWithin and as the margin by which a gap must
// exceed the minimum in vInterBeamLines.
constexpr double kTol = 0.0005;

// The angle is in degrees and counts in plan only; z is taken over from p. With d = 100 and dAngle
// = 90 the point moves by 100 in y.
CGPoint pntInterBeamAlong(const CGPoint& p, double d, double dAngle) {
  const double r = dAngle * M_PI / 180.0;
  return CGPoint(p.x + d * std::cos(r), p.y + d * std::sin(r), p.z);
}

// Whether the two segments cross within kTol of both (ends touching included).
bool bCrossWithin(const CGLine& a, const CGLine& b, CGPoint& out) {
  if (a.bCrossing(b, out)) return true;
  // Ends that only just touch can fail the plain crossing test, so the crossing of the lines is
  // tried next and accepted when it lies within kTol of both segments. Parallel lines have no
  // single crossing and are ruled out first.
  if (a.bParallel(b)) return false;
  CGPoint x;
  if (!b.bCutByDir(a.m_pntStart, a.dGetDirection(), x)) return false;
  if (a.dDistToSeg(x) > kTol || b.dDistToSeg(x) > kTol) return false;
  out = x;
  return true;
}

}  // namespace

// ---------------------------------------------------------------- geometry

void vInterBeamLines(const CGLine& fa, const CGLine& fbIn, int n, double dSpacing, std::vector<CGLine>& out) {
  if (n <= 0) return;
  CGLine fb = fbIn;
  // Both sides must run the same way, or the connectors c0 and c1 would join opposite ends and
  // cross each other inside the gap.
  if (!bSameAngle(fa.dGetDirection(), fb.dGetDirection(), 0.005)) fb = fb.vGetReversed();
  const CGLine c0(fa.m_pntStart, fb.m_pntStart);
  const CGLine c1(fa.m_pntEnd, fb.m_pntEnd);
  const double g = fa.dDistToLine(fb.m_pntStart);
  const double dMin = dSpacing / (n + 1);
  if (g < dMin || std::fabs(g - dMin) <= kTol) return;
  const double dStep = g / (n + 1);
  // The shift goes square to fa, toward whichever side fb lies on, so the caller need not order
  // the two trusses.
  const double dAcross = fa.bIsLeft(fb.m_pntStart) ? fa.dGetDirection() + 90 : fa.dGetDirection() - 90;
  CGLine cur = fa;
  for (int k = 1; k <= n; ++k) {
    // Each line is shifted from the one before, already trimmed. Trimming only moves an end along
    // the line, so direction and step stay true; an end whose connector is not met stays as
    // shifted.
    cur = cur.vShift(dStep, dAcross);
    CGPoint x;
    if (bCrossWithin(cur, c0, x)) cur.m_pntStart = CGPoint(x.x, x.y, cur.m_pntStart.z);
    if (bCrossWithin(cur, c1, x)) cur.m_pntEnd = CGPoint(x.x, x.y, cur.m_pntEnd.z);
    out.push_back(cur);
  }
}

CGLine lnFitInterBeam(const CGPoint& k, const CGPoint& l, const std::vector<double>& crossings, double dOverhang) {
  if (crossings.empty()) return CGLine(k, l);
  // Distances are measured from k, so the smallest and largest give the outermost crossings, and
  // the order of the list does not matter.
  double m = *std::min_element(crossings.begin(), crossings.end());
  double M = *std::max_element(crossings.begin(), crossings.end());
  const double dLength = k.dDist2D(l);
  if (M - m <= kOneWall) {
    // One wall: the beam runs on to the line's end farther from it.
    const double d = dLength / 2 > m ? dLength - dOverhang : dOverhang;
    m = std::min(m, d);
    M = std::max(M, d);
  }
  const double u = dGetDirection(k, l);
  // Both ends are reckoned from k and take its z. Between two walls the overhang may carry an end
  // past k or l, since nothing clips the result to the line.
  return CGLine(pntInterBeamAlong(k, m - dOverhang, u), pntInterBeamAlong(k, M + dOverhang, u));
}

CGLine lnFacingSide(const CRTruss& truss, const CGPoint& toward) {
  // The two outer faces of the whole truss; the one nearer the point looks toward it.
  const CGLine side0(truss.pntGetSideEnd(-1, 0, 0), truss.pntGetSideEnd(-1, 1, 0));
  const CGLine side2(truss.pntGetSideEnd(-1, 0, 2), truss.pntGetSideEnd(-1, 1, 2));
  // At equal distances side 0 wins.
  return side0.dDistToLine(toward) <= side2.dDistToLine(toward) ? side0 : side2;
}

CRTruss* pFindMasterTruss(const CObArray& trusses, const CGLine& line) {
  CRTruss* pBest = nullptr;
  double dBest = std::numeric_limits<double>::max();
  for (int i = 0; i < trusses.GetSize(); ++i) {
    auto* t = dynamic_cast<CRTruss*>(trusses.GetAt(i));
    // Entries that are no trusses, no attic trusses or not parallel are passed over, so the result
    // can be null even for a full array; dGetMasterHeight accepts that.
    if (!t || !t->bIsAtticTruss() || !t->lnGetLine().bParallel(line)) continue;
    const double d = t->lnGetLine().dDistToLine(line.vGetMidPnt());
    // The strict comparison keeps the earlier truss when two lie equally near.
    if (d < dBest) {
      dBest = d;
      pBest = t;
    }
  }
  return pBest;
}

double dGetMasterHeight(CVogDoc& doc, const CRTruss* pMaster) {
  if (!pMaster) return doc.dGetCommonDouble(kCommonRealCeilingLevel);
  // A truss keeps no fixed height of its own: the walls under it give the
  // height, else the project's wall height.
  double dHeight = 0;
  if (bHeightOnWalls(doc, *pMaster, dHeight)) return dHeight;
  return doc.dGetCommonDouble(kCommonRealWallHeight);
}

// ---------------------------------------------------------------- the command

CRCmdInterBeam::CRCmdInterBeam(UINT nID, const CObArray& trusses) {
  m_nID = nID;
  m_aTrusses.Append(trusses);
  vShowTitle(nID);
  vShowItemOn(SHOW_TRUSSES);
  vRunStep(EStep::kAsk);
}

void CRCmdInterBeam::vDo() {
  // Each step reads the answer to the prompt of the step before and then puts its own, so the case
  // names tell what has just been asked.
  const CRInputEvent& ev = LastEvent();
  switch (eGetStep<EStep>()) {
    case EStep::kAsk:
      vAskInput<CRInpNum>(IDS_INTER_BEAM_PROMPT_COUNT, kKindLength, s_nBeamCount);
      vGoTo(EStep::kCount);
      return;
    case EStep::kCount:
      // Fractions are cut off and negatives become 0: 2.7 gives 2, -1 gives 0. An event that
      // carries no value leaves the earlier count in force.
      if (ev.eKind == EInputKind::kValue) s_nBeamCount = std::max(0, static_cast<int>(ev.dValue));
      vAskInput<CRInpFloat>(IDS_INTER_BEAM_PROMPT_OVERHANG, kKindLength, s_dOverhang, 0);
      vGoTo(EStep::kOverhang);
      return;
    case EStep::kOverhang:
      if (ev.eKind == EInputKind::kValue) s_dOverhang = ev.dValue;
      vCreateBeams();
      vEnd();
      return;
  }
}

// m_aTrusses holds bare pointers that vCreateBeams uses after the last prompt, so these trusses
// must outlive the questions.
bool CRCmdInterBeam::bMayDelete(CRObject* pObj) { return nFindPtr(m_aTrusses, pObj) < 0; }

void CRCmdInterBeam::vBeamsBetween(CVogDoc& doc, const CRTruss& a, const CRTruss& b, std::vector<CGLine>& out) const {
  // Each truss shows the face turned to the other's middle, so the gap is measured between faces,
  // not between axes.
  const CGLine fa = lnFacingSide(a, b.lnGetLine().vGetMidPnt());
  const CGLine fb = lnFacingSide(b, a.lnGetLine().vGetMidPnt());
  std::vector<CGLine> lines;
  vInterBeamLines(fa, fb, s_nBeamCount, doc.dGetCommonDouble(kCommonRealTrussSpacing), lines);
  for (const CGLine& line : lines) out.push_back(lnFitBeam(doc, line.m_pntStart, line.m_pntEnd));
}

CGLine CRCmdInterBeam::lnFitBeam(CVogDoc& doc, const CGPoint& k, const CGPoint& l) const {
  std::vector<double> crossings;
  if (CRWallAr* pWalls = doc.pGetWallAr())
    for (int i = 0; i < pWalls->GetSize(); ++i) {
      auto* pWall = dynamic_cast<CRWall*>(pWalls->GetAt(i));
      CGPointArray pts;
      if (!pWall || pWall->nCutLine(k, l, pts, false, false) <= 0) continue;
      // Each point a wall reports is counted, so one wall may add several distances;
      // lnFitInterBeam treats crossings up to kOneWall apart as a single wall.
      for (int j = 0; j < pts.GetSize(); ++j) crossings.push_back(k.dDist2D(pts[j]));
    }
  return lnFitInterBeam(k, l, crossings, s_dOverhang);
}

void CRCmdInterBeam::vCreateBeams() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc || m_aTrusses.IsEmpty()) return;
  // The undo step comes before the first change, so the new beams and the m_dIntJoist values below
  // belong to it together.
  vAddUndo();
  CRTrussAr trusses;
  for (int i = 0; i < m_aTrusses.GetSize(); ++i) trusses.Add(m_aTrusses.GetAt(i));
  CRRunSet runs(pDoc, trusses, false);
  CRFormats* pFormats = pDoc->pGetFormats();
  const int nType = pFormats ? pFormats->nGetTypeIndex(kMainTypeBeam, 2) : 0;
  std::vector<CRTruss*> beams;
  for (int r = 0; r < runs.nGetRunCount(); ++r) {
    CRTrussAr* pRun = runs.pGetRun(r);
    if (!pRun || pRun->GetSize() < 2) continue;
    const auto* pFirst = static_cast<CRTruss*>(pRun->GetAt(0));
    // Sorting square to the first truss makes consecutive entries neighbours in plan; the pair
    // loop below relies on it, or beams would be laid across a truss in between.
    vSortTrussesAlong(pFirst->dGetAngle() + 90, *pRun);
    for (int i = 0; i + 1 < pRun->GetSize(); ++i) {
      std::vector<CGLine> lines;
      vBeamsBetween(*pDoc, *static_cast<CRTruss*>(pRun->GetAt(i)), *static_cast<CRTruss*>(pRun->GetAt(i + 1)), lines);
      for (const CGLine& line : lines) {
        auto* t = new CRTruss(pDoc, CRTrussKind(kMainTypeBeam, 2));
        t->vSetEnd(0, line.m_pntStart);
        t->vSetEnd(1, line.m_pntEnd);
        // The beams share the spacing with the gap's own division: with two beams a value of 1200
        // becomes 400.
        t->m_dCC = t->dGetCC() / (s_nBeamCount + 1);
        const double h = dGetMasterHeight(*pDoc, pFindMasterTruss(*pRun, line));
        for (int e = 0; e < 2; ++e) {
          t->m_dHeight[e] = h;
          t->m_bHeightSet[e] = 0;
        }
        pDoc->pGetTrussAr()->InsertAt(0, t);
        beams.push_back(t);
      }
    }
  }
  // Beams of one type and one length (within 0.9) share the next free mark.
  std::vector<CRTruss*> left = beams;
  while (!left.empty()) {
    // The first beam left is the yardstick and matches itself, so each pass shortens the list and
    // the loop ends. Lengths 4000, 4000.5 and 4001 give two marks: 4001 is compared with 4000, not
    // with 4000.5.
    CRTruss* pModel = left.front();
    const CString sMark = sMakeMarkInDoc(*pDoc, nType);
    std::vector<CRTruss*> rest;
    for (CRTruss* t : left) {
      const bool bSame =
          t->GetKind() == pModel->GetKind() && std::fabs(t->dGetLength2D() - pModel->dGetLength2D()) < kSameLength;
      if (bSame)
        t->iSetMark(sMark);
      else
        rest.push_back(t);
    }
    left.swap(rest);
  }
  // All the trusses the command was started on take the count, also those beside a gap too narrow
  // for beams, and a count of 0 is written as well.
  for (int i = 0; i < m_aTrusses.GetSize(); ++i)
    if (auto* t = dynamic_cast<CRTruss*>(m_aTrusses.GetAt(i))) t->m_dIntJoist = s_nBeamCount;
  pDoc->vRecalc(kRecalcAll);
  pDoc->vSetChanged();
  vRefreshDocViews(pDoc);
}

void vAddInterBeamCommand(CRCommandTable& table) {
  const auto trusses = [](CObArray& out) {
    CVogDoc* pDoc = pGetCommandDoc();
    CRSelAr* pSel = pDoc ? pDoc->m_pSelection : nullptr;
    if (!pSel) return;
    for (int i = 0; i < pSel->GetSize(); ++i)
      if (pSel->nGetItemCode(i) == kClassTruss) out.Add(pSel->pGetObject(i));
  };
  table.vAdd(
      ID_INTER_BEAMS,
      [trusses](const CRInputEvent& ev) {
        if (GetCommandEngine().pGetCommand()->nGetID() == ev.nID) return;
        CObArray selected;
        trusses(selected);
        // The factory refers to the local array, so it has to run before this handler returns; the
        // constructor copies the pointers into m_aTrusses.
        GetCommandEngine().vStartCommand(ev.nID, false, [&]() { return new CRCmdInterBeam(ev.nID, selected); });
      },
      [trusses](UINT) {
        CObArray selected;
        trusses(selected);
        return selected.GetSize() > 1;
      },
      &bIsCurrentCommand);
}

void vAddInterBeamMenuRules(CRMenuRules& rules) {
  // Two attic trusses or more of a valley run, in a project that keeps rooms and intermediate joists.
  rules.vAdd(ID_INTER_BEAMS, [](const CRMenuContext& ctx) {
    // Stricter than the command table, which only wants more than one selected truss.
    if (!ctx.bOfTrusses() || !ctx.pDoc || ctx.trusses.size() < 2) return false;
    if (ctx.pDoc->nGetCommonShort(kCommonShortAtticTrusses) == 0 ||
        ctx.pDoc->nGetCommonShort(kCommonShortInterJoists) == 0)
      return false;
    if (!ctx.bEveryTruss([](CRTruss* p) { return p->bIsAtticTruss(); })) return false;
    return bAskMenuQuery(ctx.queries.bHasValleyRun, ctx.trusses);
  });
}
