/*
 * Fits trusses and floor joists around openings. CROpeningTrim::vTrimTrusses is the way in: it
 * empties the opening's two truss lists, sends floor openings to vTrimFloorOpening, and for the
 * others builds a rectangle, sorts the trusses into cut and side ones and then cuts or doubles
 * them. Rectangle corners 0-1 and 3-2 run along the eaves or headers, 0-3 is the left edge and 1-2
 * the right, and L and R stand for the trusses at those edges. The steps pass their results on
 * through the opening's lists, which must drop a truss before the document deletes it. The last
 * part compares floor loads and lays out two adjacent infill openings.
 */
#include "bracing/opening_trim.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bracing/brace.h"
#include "bracing/infill.h"
#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "marks/run_layout.h"
#include "marks/spacing.h"
#include "marks/split_marks.h"
#include "marks/truss_order.h"
#include "model/common_settings.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "walls/opening.h"
#include "walls/wall.h"

namespace {

// Trusses are laid out only at a spacing of this or more.
constexpr double kTrimLeastSpacing = 1.1;

// Trimmers are trusses of main type 5: this sub-type across the top chords,
// the next across the bottom chords.
constexpr short kMainTrimmer = kMainTypeInfill;
constexpr short kSubTopTrimmer = 6;
constexpr short kSubBottomTrimmer = 7;
// A bottom-chord truss of this kind counts as a side truss of no side.
constexpr short kMainBottomChord = kMainTypeBeam;
constexpr short kSubBottomChord = 2;
// The floor headers among the trimmers.
constexpr short kSubFloorHeader = 15;
// The link state of a truss end resting on another truss.
constexpr short kTrimLinkOnTruss = 2;

// The cast is unchecked, so the lists handed in must hold trusses or null pointers.
CRTruss* TrussOf(CObject* p) { return static_cast<CRTruss*>(p); }

bool bIsKind(const CRTruss& t, short nMain, short nSub) { return t.m_nMainType == nMain && t.m_nSubType == nSub; }

// Turns a pair of distances along and across dAngle (in degrees) into a plan point and keeps the
// origin's height. At angle 0, 100 along and 50 across gives x + 100 and y + 50; at 90 degrees,
// 100 along gives y + 100.
CGPoint pntAt(const CGPoint& origin, double dAlong, double dAcross, double dAngle) {
  const double a = dAngle * dPI / 180.0;
  const double c = std::cos(a);
  const double s = std::sin(a);
  return CGPoint(origin.x + dAlong * c - dAcross * s, origin.y + dAlong * s + dAcross * c, origin.z);
}

// The segment of a long face of the truss (0 or 2).
void vGetFace(const CRTruss& t, int nFace, CGPoint& a, CGPoint& b) {
  a = t.pntGetSideEnd(-1, 0, nFace);
  b = t.pntGetSideEnd(-1, 1, nFace);
}

// Every truss of the list whose plan length lies within 1 of the first one's
// gets one new mark, group after group, until the list is empty.
void vGiveNewMarksByLength(CVogDoc& doc, CObArray& list) {
  // The first truss matches itself, so a round removes at least one and the loop ends. Lengths are
  // compared with the first one's: with 5000, 5000.6 and 5002 the first two share a mark and the
  // third gets another.
  while (list.GetSize() > 0) {
    CRTruss* pFirst = TrussOf(list[0]);
    const double d = pFirst->dGetLength2D();
    const CString sMark = sMakeMarkInDoc(doc, pFirst->nGetTypeIndex(&doc));
    // Walked backwards because matching trusses are taken out of the list on the way.
    for (int i = list.GetSize() - 1; i >= 0; --i) {
      CRTruss* t = TrussOf(list[i]);
      if (std::fabs(t->dGetLength2D() - d) >= 1.0) continue;
      t->iSetMark(sMark);
      list.RemoveAt(i);
    }
  }
}

// The trusses of the list, kind by kind (the first one's kind first), each
// kind given new marks by length; the list ends empty.
void vGiveNewMarksByKindAndLength(CVogDoc& doc, CObArray& list) {
  while (list.GetSize() > 0) {
    const CRTruss* pFirst = TrussOf(list[0]);
    CObArray group;
    for (int i = list.GetSize() - 1; i >= 0; --i)
      if (bIsKind(*TrussOf(list[i]), pFirst->m_nMainType, pFirst->m_nSubType)) {
        // Inserting at the front undoes the backward walk, so the group keeps the list's order and
        // its first truss stays first.
        group.InsertAt(0, list[i]);
        list.RemoveAt(i);
      }
    vGiveNewMarksByLength(doc, group);
  }
}

bool bSameMark(const CRTruss& a, const CRTruss& b) { return a.m_sMark.CompareNoCase(b.m_sMark) == 0; }

// Group by group of equal marks: a group that is not the whole of its mark in
// the project gets a new mark of its own.
void vGiveNewMarks(CVogDoc& doc, CObArray list) {
  // The list comes in by value since it is emptied here, while callers pass the opening's own cut
  // list and go on using it.
  CRTrussAr* pAll = doc.pGetAllTrusses();
  while (list.GetSize() > 0) {
    CRTruss* pFirst = TrussOf(list[0]);
    CObArray group;
    for (int i = list.GetSize() - 1; i >= 0; --i)
      if (bSameMark(*TrussOf(list[i]), *pFirst)) {
        group.InsertAt(0, list[i]);
        list.RemoveAt(i);
      }
    int nInProject = 0;
    for (int i = 0; pAll && i < pAll->GetSize(); ++i)
      if (const CRTruss* t = TrussOf(pAll->GetAt(i)); t && bSameMark(*t, *pFirst)) ++nInProject;
    // Three listed trusses of a mark that five trusses carry get a new mark; if the list holds all
    // five, the mark may stay, for nobody else uses it.
    if (nInProject == group.GetSize()) continue;
    const CString sMark = sMakeMarkInDoc(doc, pFirst->nGetTypeIndex(&doc));
    for (CObject* o : group) TrussOf(o)->iSetMark(sMark);
  }
}

// The cut trusses need marks of their own unless every other truss of their
// mark in the row through the opening is cut alike by another opening of the
// same chord side and method.
bool bNeedsNewMarks(CVogDoc& doc, const CROpening& opening, const CGPoint& centre, double a) {
  // Returns true as soon as one uncut truss in the row shares a mark with a cut one and is not cut
  // alike elsewhere. It changes nothing itself.
  if (!opening.bGetNewMarks()) return false;
  CObArray row;
  for (CObject* o : *doc.pGetTrussAr()) {
    CRTruss* t = TrussOf(o);
    CGPoint x;
    // The row is what the line through the opening's centre in direction a crosses, less the
    // trusses this opening cuts.
    if (t && opening.m_aCutTrusses.Find(t) < 0 && bCutSegByDir(t->m_pntEnd[0], t->m_pntEnd[1], centre, a, x))
      row.Add(t);
  }
  CROpeningTypedAr* pOpenings = doc.pGetOpeningAr();
  for (CObject* oc : opening.m_aCutTrusses) {
    const CRTruss* T = TrussOf(oc);
    double dNear = 0;
    double dFar = 0;
    // The near and far cut distances along this truss. Without them no other cut can count as
    // alike, so a truss of equal mark in the row leads to new marks.
    const bool bThis = opening.bGetCutRange(T->lnGetLine(), dNear, dFar);
    for (CObject* ou : row) {
      const CRTruss* U = TrussOf(ou);
      if (!bSameMark(*T, *U)) continue;
      bool bAlike = false;
      for (int i = 0; bThis && pOpenings && i < pOpenings->GetSize() && !bAlike; ++i) {
        const CROpening* O = pOpenings->GetAt(i);
        if (!O || O == &opening || O->nGetSide() != opening.nGetSide() || O->nGetMethod() != opening.nGetMethod())
          continue;
        // Alike means both distances agree within 1: cuts at 2000 and 3200 match cuts at 2000.5
        // and 3200, but not cuts at 2002 and 3200.
        double dNear2 = 0;
        double dFar2 = 0;
        bAlike = O->bGetCutRange(U->lnGetLine(), dNear2, dFar2) && std::fabs(dNear - dNear2) <= 1.0 &&
                 std::fabs(dFar - dFar2) <= 1.0;
      }
      if (!bAlike) return true;
    }
  }
  return false;
}

// Ends are compared in order, end 0 with p and end 1 with q, with 0.5 allowed in x and in y. This
// keeps a repeated trimming from adding a second trimmer on top of the first.
bool bHasTrimmer(CVogDoc& doc, short nSub, const CGPoint& p, const CGPoint& q) {
  for (CObject* o : *doc.pGetTrussAr()) {
    const CRTruss* t = TrussOf(o);
    if (!t || !bIsKind(*t, kMainTrimmer, nSub)) continue;
    if (std::fabs(t->m_pntEnd[0].x - p.x) <= 0.5 && std::fabs(t->m_pntEnd[0].y - p.y) <= 0.5 &&
        std::fabs(t->m_pntEnd[1].x - q.x) <= 0.5 && std::fabs(t->m_pntEnd[1].y - q.y) <= 0.5)
      return true;
  }
  return false;
}

// The trimmer from L to R along the line through a (on L's side) and b (on
// R's side) in direction e; none when it stands there already or a side
// truss does not reach the line.
CRTruss* pAddTrimmer(CVogDoc& doc, CRTruss& L, CRTruss& R, const CGPoint& a, const CGPoint& b, double e, short nSub,
                     short nRefLine, const CString& sMark) {
  // The trimmer's ends are the points where the opening's edge line meets the two side trusses, so
  // it reaches from truss to truss even when the opening is narrower than the bay.
  CGPoint p;
  CGPoint q;
  if (!bCutSegByDir(L.m_pntEnd[0], L.m_pntEnd[1], a, e, p)) return nullptr;
  if (!bCutSegByDir(R.m_pntEnd[0], R.m_pntEnd[1], b, e, q)) return nullptr;
  // Tested before anything is created, so a refusal leaves the document as it was.
  if (bHasTrimmer(doc, nSub, p, q)) return nullptr;
  auto* t = new CRTruss(&doc, CRTrussKind(kMainTrimmer, nSub));
  t->m_pntEnd[0] = p;
  t->m_pntEnd[1] = q;
  t->m_nRefLine = nRefLine;
  t->iLink(0, &L, kTrimLinkOnTruss);
  t->iLink(1, &R, kTrimLinkOnTruss);
  t->iSetMark(sMark);
  t->vAdd(&doc);
  return t;
}

// The two trimmers of one chord side across the opening, into C.
void vAddTrimmers(CVogDoc& doc, const CGPointArray& rect, CRTruss& L, CRTruss& R, short nSub, CObArray& C) {
  CRFormats* pFormats = doc.pGetFormats();
  const int nType = pFormats ? pFormats->nGetTypeIndex(kMainTrimmer, nSub) : 0;
  const CString sFirst = sMakeMarkInDoc(doc, nType);
  const double e = dGetDirection(rect[0], rect[1]);
  std::vector<CRTruss*> made;
  if (CRTruss* t = pAddTrimmer(doc, L, R, rect[0], rect[1], e, nSub, 2, sFirst)) made.push_back(t);
  // With shared marks switched off the second trimmer asks for a mark of its own, after the first
  // has been added to the document and its mark can count as taken.
  const CString sSecond = doc.nGetCommonShort(kCommonShortSharedMarks) == 0 ? sMakeMarkInDoc(doc, nType) : sFirst;
  if (CRTruss* t = pAddTrimmer(doc, L, R, rect[3], rect[2], e, nSub, 0, sSecond)) made.push_back(t);
  for (CRTruss* t : made) {
    if (nSub == kSubBottomTrimmer) {
      // The ceiling trimmers lie at the side truss's own height over its wall.
      const double h = doc.dGetCommonDouble(kCommonRealWallHeight) + L.m_dHeight[0];
      for (int n = 0; n < 2; ++n) {
        t->m_dHeight[n] = h;
        t->m_bHeightSet[n] = 0;
      }
    }
    C.Add(t);
  }
}

// The ends of the trusses that stop at the opening rest on the trimmer there.
void vLinkToTrimmers(const CObArray& trusses, const CObArray& C) {
  // An end that already rests on something keeps that link. A free end takes the first trimmer of
  // C within 1 of it, so the order in which C was filled matters.
  for (CObject* o : trusses) {
    CRTruss* t = TrussOf(o);
    for (int n = 0; n < 2; ++n) {
      if (t->m_pLink[n]) continue;
      for (CObject* c : C) {
        const CRTruss* pTrimmer = TrussOf(c);
        if (dDistToSeg(t->m_pntEnd[n], pTrimmer->m_pntEnd[0], pTrimmer->m_pntEnd[1]) > 1.0) continue;
        t->iLink(n, TrussOf(c), kTrimLinkOnTruss);
        break;
      }
    }
  }
}

// The trim method: through both chords the trusses are cut at the rectangle
// (their pieces beyond it new trusses); with trimmers the nearest side
// trusses carry trimmers across the opening on each chord side it passes.
void vTrimMethod(CVogDoc& doc, CROpening& opening, const CGPointArray& rect, double dAngle) {
  // Built before the first cut, while the list still describes the whole trusses; pieces split off
  // later are reported to it one by one.
  CRChangedLittra guard(&doc, opening.m_aCutTrusses);
  CObArray B;
  // Here t stays in use as one piece and pNew, when there is one, is the other. A truss without a
  // span in the rectangle is left whole and keeps its mark.
  if (opening.nGetSide() == 2) {
    CObArray A;
    for (CObject* o : opening.m_aCutTrusses) {
      CRTruss* t = TrussOf(o);
      CGPoint p;
      CGPoint q;
      if (!t->bGetOpeningSpan(rect, p, q)) continue;
      CRTruss* pNew = t->pSplitAt(&doc, p, q);
      A.Add(t);
      if (pNew) {
        B.Add(pNew);
        guard.vAddTruss(pNew);
      }
    }
    // Old and new pieces are marked together, so pieces of one kind whose lengths agree within 1
    // share a mark whichever side of the opening they stand on.
    A.Append(B);
    vGiveNewMarksByKindAndLength(doc, A);
  } else if (bNeedsNewMarks(doc, opening, CGPoint((rect[0].x + rect[2].x) / 2, (rect[0].y + rect[2].y) / 2), dAngle)) {
    // Nothing was split here, so marks change only where the group is not the whole of its mark.
    vGiveNewMarks(doc, opening.m_aCutTrusses);
  }
  if (!opening.bGetTrimmers()) return;
  // Both must start as null: vFindSideTrusses reads the incoming pointers as trusses to leave out
  // of the search.
  CRTruss* L = nullptr;
  CRTruss* R = nullptr;
  vFindSideTrusses(opening.m_aSideTrusses, rect, L, R);
  if (!L || !R) return;
  CObArray C;
  // The bottom trimmers go into C first. Both pairs are built on the same plan lines, so a truss
  // end near both is linked to the bottom one.
  if (opening.bUsesSideB()) vAddTrimmers(doc, rect, *L, *R, kSubBottomTrimmer, C);
  if (opening.bUsesSideA()) vAddTrimmers(doc, rect, *L, *R, kSubTopTrimmer, C);
  if (C.GetSize() == 0) return;
  // Both halves of a split truss end at the opening: B holds the new pieces, the cut list the old
  // ones.
  vLinkToTrimmers(B, C);
  vLinkToTrimmers(opening.m_aCutTrusses, C);
  for (CObject* c : C) TrussOf(c)->vSetLayer(opening.nGetLayer());
}

// Some infill section on L also lies on R and one of its trusses is designed.
bool bAlreadyInfilled(const CRTruss& L, const CRTruss& R) {
  for (CObject* o : L.m_aInfill) {
    const auto* pSection = dynamic_cast<const CRInfillSection*>(o);
    if (!pSection || !pSection->bHasTruss(&R)) continue;
    // A shared section without a designed truss does not stop the trimming; vAddInfill finds it
    // later and adds no second one.
    if ((pSection->m_pTruss && pSection->m_pTruss->bHasDesignStatus()) ||
        (pSection->m_pTruss2 && pSection->m_pTruss2->bHasDesignStatus()))
      return true;
  }
  return false;
}

// A new infill section between L and R, unless they share one already.
void vAddInfill(CRTruss& L, CRTruss& R) {
  for (CObject* o : L.m_aInfill)
    if (const auto* pSection = dynamic_cast<const CRInfillSection*>(o); pSection && pSection->bHasTruss(&R)) return;
  // The pointer is not kept here. Code in need of the section looks it up through the trusses'
  // m_aInfill.
  new CRInfillSection(&L, &R, false);
}

// The truss's ends projected onto the line through the point in direction h.
void vProjectOnto(CRTruss& t, const CGPoint& p, double h) {
  // The ends move square to the line and keep their heights, so the truss lies along h afterwards
  // with its extent in that direction unchanged. An end without an intersection stays where it is.
  for (short n = 0; n < 2; ++n) {
    CGPoint x;
    if (bIntersectDir(t.m_pntEnd[n], h + 90, p, h, x)) {
      x.z = t.m_pntEnd[n].z;
      t.vSetEnd(n, x);
    }
  }
}

// The edge trusses along the left (c0-c3) and right (c1-c2) edges, their
// bodies outside the rectangle.
void vMoveToEdges(const CGPointArray& rect, CRTruss* L, CRTruss* R) {
  if (L) {
    const double h = dGetDirection(rect[0], rect[3]);
    vProjectOnto(*L, rect[0], h);
    // The reference line says on which side of the axis the body lies, and that depends on which
    // way the truss runs. Along c0-c3 the left truss takes 0, against it 2; the right truss takes
    // the opposite values.
    L->m_nRefLine = bSameAngle(L->dGetAngle(), h, 0.005) ? 0 : 2;
  }
  if (R) {
    const double h = dGetDirection(rect[1], rect[2]);
    vProjectOnto(*R, rect[1], h);
    R->m_nRefLine = bSameAngle(R->dGetAngle(), h, 0.005) ? 2 : 0;
  }
}

CRTruss* pCopyInto(CVogDoc& doc, const CRTruss& model) {
  auto* pNew = static_cast<CRTruss*>(model.pCopy(nullptr, nullptr, nullptr));
  pNew->vAdd(&doc);
  return pNew;
}

// A run of trusses brought to the count wanted: copies of its first truss are
// added to the document, or its first trusses are deleted from it.
void vResizeRun(CVogDoc& doc, CObArray& run, int nWant) {
  while (run.GetSize() < nWant) run.Add(pCopyInto(doc, *TrussOf(run[0])));
  // Copies of run[0] stand on top of their model until the caller moves them, and growing needs at
  // least one truss in the run. A run of 5 wanted at 3 loses its first two; a run of 2 wanted at 4
  // gains two copies at the end.
  if (run.GetSize() <= nWant) return;
  CObArray gone;
  // The trusses leave the run before the document deletes them, so the run does not keep pointers
  // to them.
  while (run.GetSize() > nWant) {
    gone.Add(run[0]);
    run.RemoveAt(0);
  }
  doc.vDeleteObjects(gone);
}

// The trusses that become the opening's doubled edges: the side trusses at
// the corners, or copies of the first and last truss through the opening.
void vFindEdgeTrusses(CVogDoc& doc, CROpening& opening, const CGPointArray& rect, CRTruss*& L, CRTruss*& R) {
  // L and R come back either as trusses already standing at the edges or as new copies added to
  // the document. Callers must check both, as either can stay null when no model is found.
  L = R = nullptr;
  CObArray cut;
  for (CObject* o : opening.m_aCutTrusses)
    if (!bIsKind(*TrussOf(o), kMainBottomChord, kSubBottomChord)) cut.Add(o);
  const CRTruss* pFirst = nullptr;
  const CRTruss* pSecond = nullptr;
  // Cut trusses serve as models only for the double method at a single opening. In the other cases
  // they are still needed or belong to two openings, so the nearest side trusses take that part.
  if (cut.GetSize() == 0 || opening.nGetMethod() == 2 || opening.m_pAdjacent) {
    CObArray sides;
    for (CObject* o : opening.m_aSideTrusses)
      if (!bIsKind(*TrussOf(o), kMainBottomChord, kSubBottomChord)) sides.Add(o);
    CRTruss* L0 = nullptr;
    CRTruss* R0 = nullptr;
    vFindSideTrusses(sides, rect, L0, R0);
    // A truss moved onto an edge by an earlier trimming is that edge's truss.
    CGPointArray left;
    left.Add(rect[0]);
    left.Add(rect[3]);
    CGPointArray right;
    right.Add(rect[1]);
    right.Add(rect[2]);
    // A side truss becomes the edge truss itself only if it touches the corner or lies along the
    // edge. Otherwise it stays in its place and is merely copied below.
    if (L0 && (bPntOnTruss(*L0, rect[0]) || bLiesAlongEdge(*L0, left))) L = L0;
    if (R0 && (bPntOnTruss(*R0, rect[1]) || bLiesAlongEdge(*R0, right))) R = R0;
    // With a neighbouring opening and one edge already built, the missing edge is copied from the
    // built one, so the two match.
    if (opening.m_pAdjacent && (L != nullptr) != (R != nullptr)) {
      if (L)
        R = pCopyInto(doc, *L);
      else
        L = pCopyInto(doc, *R);
    }
    pFirst = L0;
    pSecond = R0;
  } else {
    // First and last go by the order of the cut list, which vCollectTrusses fills in document
    // order.
    pFirst = TrussOf(cut[0]);
    pSecond = TrussOf(cut[cut.GetSize() - 1]);
  }
  if (!pFirst || !pSecond) return;
  if (!L) L = pCopyInto(doc, *pFirst);
  if (!R) R = pCopyInto(doc, *pSecond);
}

// The trusses between L and R (their segments cross the one joining L's and
// R's middles), main type 5 aside; the infill sections lying on one of them
// and on L or R go, each once.
void vCollectBetween(const CObArray& trusses, CRTruss& L, CRTruss& R, CObArray& out) {
  // A truss counts as between when its segment crosses the line joining the two middles, so one
  // that stops short of that line is left out even if it lies in the bay.
  const CGPoint mL = (L.m_pntEnd[0] + L.m_pntEnd[1]) * 0.5;
  const CGPoint mR = (R.m_pntEnd[0] + R.m_pntEnd[1]) * 0.5;
  // Sections are gathered first and deleted after the loop. A section can turn up on several
  // trusses, so deleting it on sight would change the list being walked and could reach the same
  // section twice.
  std::vector<CRInfillSection*> sections;
  for (CObject* o : trusses) {
    CRTruss* t = TrussOf(o);
    CGPoint x;
    if (!t || t == &L || t == &R || t->m_nMainType == kMainTrimmer ||
        !bSegIntersect(t->m_pntEnd[0], t->m_pntEnd[1], mL, mR, x))
      continue;
    out.Add(t);
    for (CObject* i : t->m_aInfill) {
      auto* pSection = dynamic_cast<CRInfillSection*>(i);
      if (pSection && (pSection->bHasTruss(&L) || pSection->bHasTruss(&R)) &&
          std::find(sections.begin(), sections.end(), pSection) == sections.end())
        sections.push_back(pSection);
    }
  }
  // A section lets go of its trusses as it goes.
  for (CRInfillSection* pSection : sections) delete pSection;
}

CGPoint pntFace1End(const CRTruss& t, int nEnd) { return t.pntGetSideEnd(-1, nEnd, 1); }

}  // namespace

// Works out where trusses belong between F and G, measured square to F from its face 1 at end 0.
// The points step from F towards G by s, and neither F's nor G's own place is among them.
void vGetStations(const CRTruss& F, const CRTruss& G, double s, std::vector<CGPoint>& out) {
  out.clear();
  // A spacing of nothing would never leave the first truss.
  if (!(s > 0)) return;
  const CGPoint P = pntFace1End(F, 0);
  const double a = F.dGetAngle();
  // F may run either way, so the side G lies on decides the direction of travel.
  const double dTravel = bIsOnPositiveSide(P, a, G.m_pntEnd[0]) ? a + 90 : a - 90;
  const double D = dDistToLine(P, pntFace1End(F, 1), pntFace1End(G, 0));
  const auto at = [&](double l) {
    const double t = dDegToRad(dTravel);
    return CGPoint(P.x + l * std::cos(t), P.y + l * std::sin(t), P.z);
  };
  double l = 0;
  // Steps while at least two spacings remain, the 1 allowing for rounding. With D = 3000 and s =
  // 600 the points are at 600, 1200, 1800 and 2400, which leaves exactly one spacing to G.
  while (l < D - 2 * s || std::fabs(l - (D - 2 * s)) < 1) {
    l += s;
    out.push_back(at(l));
  }
  // A remainder of more than one spacing is halved. With D = 3100 and s = 600 the steps end at
  // 2400, and 700 is left, so one more point goes to 2750 and leaves two gaps of 350.
  if (l < D - s - 0.6) out.push_back(at((l + D) / 2));
}

// Keeps the first and last truss of the run in place and spreads the others between them. On true
// the run has lost its two ends and holds only the spread trusses; on false it is untouched.
bool bRedistribute(CVogDoc& doc, CObArray& run, double s) {
  // The test comes before the ends are taken off. It also keeps a tiny spacing from asking for a
  // huge number of trusses, and makes sure one truss is left to copy from.
  if (s < 1.1 || run.GetSize() <= 2) return false;
  CRTruss* F = TrussOf(run[0]);
  CRTruss* G = TrussOf(run[run.GetSize() - 1]);
  run.RemoveAt(run.GetSize() - 1);
  run.RemoveAt(0);
  std::vector<CGPoint> stations;
  vGetStations(*F, *G, s, stations);
  // This can be 0: with F and G 600 apart at a spacing of 600 no station fits, and the trusses
  // between are deleted.
  const int nWant = static_cast<int>(stations.size());
  vResizeRun(doc, run, nWant);
  for (int i = 0; i < run.GetSize(); ++i) {
    CRTruss* t = TrussOf(run[i]);
    const CGPoint a = pntFace1End(*t, 0);
    const CGPoint b = pntFace1End(*t, 1);
    const CGPoint& st = stations[static_cast<size_t>(i)];
    // Trusses take the stations in run order. The distance is measured from face 1, as the
    // stations are, so bodies of different thickness still line up on the same face.
    const double d = dDistToLine(a, b, st);
    const double dAngle = t->dGetAngle();
    t->vMoveDir(bIsOnPositiveSide(a, dAngle, st) ? dAngle + 90 : dAngle - 90, d);
  }
  return true;
}

namespace {

// The infill method spreads the trusses through the opening evenly between
// the edge trusses at the edge truss's spacing.
void vRespaceCut(CVogDoc& doc, CROpening& opening, CRTruss& L, CRTruss& R) {
  if (opening.nGetMethod() != 2) return;
  CObArray run;
  // L and R are put at the two ends because bRedistribute holds the first and last truss still.
  // They are left out of the loop so that neither stands in the run twice.
  run.Add(&L);
  for (CObject* o : opening.m_aCutTrusses)
    if (o != &L && o != &R) run.Add(o);
  run.Add(&R);
  // A copy of the full run, needed because bRedistribute strips the ends from the one it is given.
  CObArray whole;
  whole.Append(run);
  const bool bDone = bRedistribute(doc, run, L.dGetCC());
  // The list is replaced whole: bRedistribute may have deleted trusses it still points to and
  // added copies it does not know.
  opening.m_aCutTrusses.RemoveAll();
  opening.m_aCutTrusses.Append(bDone ? run : whole);
}

// A truss whose place a respacing keeps: a girder, a truss with infill, or
// one that other trusses rest on.
bool bFixedInRun(const CRTruss& t) { return t.bIsGirder() || t.m_aInfill.GetSize() > 0 || t.m_aLinkedBy.GetSize() > 0; }

CGPoint pntFace1(const CRTruss& t, int nEnd) { return t.pntGetSideEnd(-1, nEnd, 1); }

double dToFace1Line(const CRTruss& t, const CGPoint& p) { return dDistToLine(pntFace1(t, 0), pntFace1(t, 1), p); }

}  // namespace

// Collects the run of trusses beside an edge by stepping outwards from it, nearest truss first,
// until a gap, another kind or a fixed truss ends it. Outwards is 90 degrees clockwise from e0 to
// e1, so callers pass the left edge as corner 3 to 0 and the right edge as 1 to 2. run and
// dSpacing are results and are reset first.
void vRespaceRow(CVogDoc& doc, const CGPoint& e0, const CGPoint& e1, const CRTruss* L, const CRTruss* R, CObArray& run,
                 double& dSpacing) {
  run.RemoveAll();
  dSpacing = 0;
  CRTrussAr* pTrusses = doc.pGetTrussAr();
  if (!pTrusses || e0.bSame2D(e1)) return;
  const double dEdge = dGetDirection(e0, e1);
  const CGPoint mid = e0.vGetMid(e1);
  // The row: trusses along the edge, crossed by its perpendicular through its
  // middle, outside the edge's line or meeting the perpendicular on the edge.
  CObArray row;
  for (CObject* o : *pTrusses) {
    CRTruss* t = TrussOf(o);
    if (!t || !bParallel(t->dGetAngle(), dEdge, 0.005)) continue;
    CGPoint x;
    if (!t->lnGetLine().bCutByDir(mid, dEdge + 90, x)) continue;
    // A truss on the inner side is kept only if it meets the middle perpendicular on the edge
    // itself, within 0.1. That lets in an edge truss whose axis lies on the line.
    if (bIsOnPositiveSide(e0, dEdge, t->m_pntEnd[0]) && dDistToSeg(x, e0, e1) > 0.1) continue;
    row.Add(t);
  }
  dSpacing = dGetTrussSpacing(doc, row);
  const double dOut = dEdge - 90;
  // A gap may exceed the row's spacing by less than 10 before the run breaks off: at a spacing of
  // 1200 a truss 1205 away still belongs, one 1215 away does not.
  const double dReach = dSpacing + 10;
  CGPoint cur0 = e0;
  CGPoint cur1 = e1;
  // A round either takes one truss out of the row or leaves the loop, so the walk ends. The truss
  // just taken becomes the line from which the next is measured.
  while (true) {
    CRTruss* pNext = nullptr;
    double dBest = 0;
    for (CObject* o : row) {
      CRTruss* t = TrussOf(o);
      if (t->m_nMainType == kMainTrimmer) continue;
      // The foot on the current line taken as a whole line.
      CGPoint f;
      bPerpFoot(cur0, cur1, t->m_pntEnd[0], f);
      const bool bAtFoot = std::fabs(f.x - t->m_pntEnd[0].x) < 0.0001 && std::fabs(f.y - t->m_pntEnd[0].y) < 0.0001;
      const double dDir = bAtFoot ? 0.0 : dGetDirection(f, t->m_pntEnd[0]);
      if (!bSameAngle(dDir, dOut, 0.005)) continue;
      const double d = f.dDist2D(t->m_pntEnd[0]);
      if (!pNext || d < dBest) pNext = t, dBest = d;
    }
    if (!pNext) break;
    bool bContinues = false;
    // The first truss is measured from the edge and sets the kind for the run. Later ones must be
    // of that kind and within reach of a truss already in it.
    if (run.GetSize() == 0) {
      bContinues = dDistToLine(e0, e1, pntFace1(*pNext, 0)) < dReach;
    } else if (bIsKind(*pNext, TrussOf(run[0])->m_nMainType, TrussOf(run[0])->m_nSubType)) {
      for (CObject* o : run)
        if (dToFace1Line(*TrussOf(o), pntFace1(*pNext, 0)) < dReach) bContinues = true;
    }
    if (!bContinues) break;
    run.Add(pNext);
    row.RemoveAt(row.Find(pNext));
    cur0 = pNext->m_pntEnd[0];
    cur1 = pNext->m_pntEnd[1];
    // A fixed truss still joins the run, as its outer end, and nothing beyond it is looked at. L
    // and R are excepted because they stand at the opening, where the run begins.
    if (bFixedInRun(*pNext) && pNext != L && pNext != R) break;
  }
  // Sorted towards the opening, so the outermost truss comes first and the one at the edge last.
  // vRespaceBeside relies on that when it drops the edge truss.
  vSortTrussesAlong(dEdge + 90, run);
  // A run of hip or jack trusses starts at the girder or common truss beside it.
  if (run.GetSize() > 0 && TrussOf(run[0])->m_nMainType == kMainTypeCommon) {
    const CRTruss& first = *TrussOf(run[0]);
    const short nSub = first.m_nSubType;
    for (CObject* o : row) {
      const CRTruss* t = TrussOf(o);
      // Sub-types 3 and 8 look for a girder and sub-type 1 for a truss of kind 0, sub-type 0. The
      // first one within reach goes to the front, where bRedistribute holds it still.
      const bool bWanted = ((nSub == 3 || nSub == 8) && t->bIsGirder()) || (nSub == 1 && CRTrussKind(t).bIs0Sub0());
      if (!bWanted || dToFace1Line(*t, pntFace1(first, 0)) >= dReach) continue;
      run.InsertAt(0, o);
      break;
    }
  }
  // A fire wall between the run's ends stops the run before it.
  if (CRWallAr* pWalls = doc.pGetWallAr())
    for (int i = 0; i < pWalls->GetSize(); ++i) {
      const auto* w = dynamic_cast<CRWall*>(pWalls->GetAt(i));
      if (!w || !w->bIsFireWall()) continue;
      // Trusses are dropped from the outer end until the wall no longer lies between the run's two
      // ends or overlaps neither of them lengthwise. One truss may remain, and bRedistribute then
      // does nothing.
      while (run.GetSize() > 1) {
        const CRTruss& F = *TrussOf(run[0]);
        const CRTruss& G = *TrussOf(run[run.GetSize() - 1]);
        // A point lies between the two when it is on different sides of them.
        const auto between = [&](const CGPoint& p) {
          return bIsOnPositiveSide(F.m_pntEnd[0], F.dGetAngle(), p) !=
                 bIsOnPositiveSide(G.m_pntEnd[0], G.dGetAngle(), p);
        };
        const auto overlaps = [&](const CRTruss& t) {
          CGPoint a;
          CGPoint b;
          bPerpFoot(t.m_pntEnd[0], t.m_pntEnd[1], w->PntStart, a);
          bPerpFoot(t.m_pntEnd[0], t.m_pntEnd[1], w->PntEnd, b);
          CGPoint o1;
          CGPoint o2;
          return bCollinearOverlap(a, b, t.m_pntEnd[0], t.m_pntEnd[1], o1, o2);
        };
        if (!(between(w->PntStart) || between(w->PntEnd)) || !(overlaps(F) || overlaps(G))) break;
        run.RemoveAt(0);
      }
    }
}

namespace {

// The runs of trusses beside both edges spread again at their own spacing.
void vRespaceBeside(CVogDoc& doc, const CGPointArray& rect, CRTruss* L, CRTruss* R, bool bDropEdgeTruss) {
  CObArray runL;
  CObArray runR;
  double sL = 0;
  double sR = 0;
  // Both runs are collected before either is spread, so the two are read from the same state of
  // the document.
  vRespaceRow(doc, rect[3], rect[0], L, R, runL, sL);
  vRespaceRow(doc, rect[1], rect[2], L, R, runR, sR);
  // Without the edge truss, the next one out becomes the run's inner end and so keeps its place in
  // the spreading.
  if (bDropEdgeTruss) {
    if (runL.GetSize() > 0 && runL[runL.GetSize() - 1] == L) runL.RemoveAt(runL.GetSize() - 1);
    if (runR.GetSize() > 0 && runR[runR.GetSize() - 1] == R) runR.RemoveAt(runR.GetSize() - 1);
  }
  bRedistribute(doc, runL, sL);
  bRedistribute(doc, runR, sR);
}

// Doubles the trusses at the opening's edges: the edge trusses take two plies
// and move onto the edges with an infill between them; the double method
// takes the trusses through the opening away.
void vDoubleAtEdges(CVogDoc& doc, CROpening& opening, const CGPointArray& rect) {
  // The edge trusses are settled first, for they may come from the cut list that the double method
  // empties next.
  CRTruss* L = nullptr;
  CRTruss* R = nullptr;
  vFindEdgeTrusses(doc, opening, rect, L, R);
  if (!L || !R || bAlreadyInfilled(*L, *R)) return;
  if (opening.nGetMethod() == 1) {
    if (opening.m_pAdjacent)
      for (CObject* o : opening.m_aCutTrusses) TrussOf(o)->vDeleteInfills();
    // L or R may itself be in the cut list, so both are kept out of the deletion. The list is
    // emptied before the document deletes the rest.
    CObArray gone;
    for (CObject* o : opening.m_aCutTrusses)
      if (o != L && o != R) gone.Add(o);
    opening.m_aCutTrusses.RemoveAll();
    doc.vDeleteObjects(gone);
  }
  L->vSetPlies(2, false);
  R->vSetPlies(2, false);
  // Moving comes before the respacing, because vRespaceBeside measures its runs from the edges and
  // keeps the edge trusses as fixed ends.
  vMoveToEdges(rect, L, R);
  vAddInfill(*L, *R);
  vRespaceBeside(doc, rect, L, R, false);
  // Two adjacent infill openings share one layout of the trusses between the edges.
  if (opening.m_pAdjacent && opening.nGetMethod() == 2) {
    // A truss without a C/C of its own takes the project's spacing.
    const double dCC = opening.m_aCutTrusses.GetSize() > 0 ? TrussOf(opening.m_aCutTrusses[0])->dGetCC() : 0;
    const double s = dCC >= kTrimLeastSpacing ? dCC : doc.dGetCommonDouble(kCommonRealTrussSpacing);
    vLayoutAdjacentInfill(doc, opening, *L, *R, s);
  } else {
    vRespaceCut(doc, opening, *L, *R);
  }
}

// A narrow opening of variant 1: the edge trusses move onto the edges, and a
// copy of each stands at twice the spacing from it unless the next truss out
// is near enough.
void vDoubleNarrow(CVogDoc& doc, CROpening& opening, const CGPointArray& rect, double s) {
  CRTruss* L = nullptr;
  CRTruss* R = nullptr;
  vFindEdgeTrusses(doc, opening, rect, L, R);
  if (!L || !R || bAlreadyInfilled(*L, *R)) return;
  // L2 and R2 go in as the edge trusses and so are left out of the search; they come back as the
  // next trusses out, or null where none is found.
  CRTruss* L2 = L;
  CRTruss* R2 = R;
  vFindSideTrusses(opening.m_aSideTrusses, rect, L2, R2);
  if (opening.nGetMethod() == 1) {
    CObArray gone;
    for (CObject* o : opening.m_aCutTrusses)
      if (o != L && o != R) gone.Add(o);
    opening.m_aCutTrusses.RemoveAll();
    doc.vDeleteObjects(gone);
  }
  vMoveToEdges(rect, L, R);
  const double h = dGetDirection(rect[0], rect[3]);
  const CGPoint PL = L->pntGetSideEnd(-1, 0, 1);
  const CGPoint PR = R->pntGetSideEnd(-1, 0, 1);
  // The width between the two edge trusses from face 1 to face 1. The 1000 merely gives a second
  // point on the line through PL; its size does not matter.
  const double o = dDistToLine(PL, pntAt(PL, 1000, 0, h), PR);
  const auto place = [&](CRTruss& E, CRTruss* E2, const CGPoint& P, double dDir) {
    if (E2) {
      const CGPoint Q = E2->pntGetSideEnd(-1, 0, 1);
      const double dE = dDistToLine(Q, pntAt(Q, 1000, 0, h), P);
      // A copy is made when the next truss out lies more than 2 * s + 1 from the opposite edge
      // truss. With s = 600 and o = 700, a truss 600 away gives 1300 and calls for a copy, one 450
      // away gives 1150 and does not. Where no next truss is found, the copy is made without this
      // test.
      if (!(2 * s + 1 < dE + o)) return;
    }
    // Puts the copy two spacings from the opposite edge truss: with s = 600 and o = 700 it stands
    // 500 outside its own edge truss.
    const double d = 2 * s - o;
    auto* pCopy = pCopyInto(doc, E);
    // The new ends are taken from face 1 points, so the reference line has to be 1 for the body to
    // sit where it was measured.
    pCopy->m_nRefLine = 1;
    pCopy->vSetEnd(0, pntAt(P, d, 0, dDir));
    pCopy->vSetEnd(1, pntAt(E.pntGetSideEnd(-1, 1, 1), d, 0, dDir));
  };
  // h runs from corner 0 to corner 3, so + 90 points out to the left of the opening and - 90 out
  // to the right.
  place(*L, L2, PL, h + 90);
  place(*R, R2, PR, h - 90);
  vAddInfill(*L, *R);
  vRespaceBeside(doc, rect, L, R, true);
  vRespaceCut(doc, opening, *L, *R);
}

// Doubles the nearest trusses outside the opening where they stand; the
// double method takes the trusses between them away.
void vDoubleOutside(CVogDoc& doc, CROpening& opening, const CGPointArray& rect) {
  // The directions run so that the opening lies on the positive side of both edges, and a truss
  // not on that side is outside.
  const double dLeft = dGetDirection(rect[3], rect[0]);
  const double dRight = dGetDirection(rect[1], rect[2]);
  CRTruss* L = nullptr;
  CRTruss* R = nullptr;
  double dBestL = 0;
  double dBestR = 0;
  for (CObject* o : *doc.pGetTrussAr()) {
    CRTruss* t = TrussOf(o);
    if (!t || bIsKind(*t, kMainBottomChord, kSubBottomChord) || t->m_nMainType == kMainTrimmer) continue;
    const double a = t->dGetAngle();
    CGPoint f;
    // Parallel and outside is not enough: the corner's foot must fall within the truss's length,
    // with 0.05 allowed, so a truss farther up or down the roof is passed over.
    if (bParallel(a, dLeft, 0.005) && !bIsOnPositiveSide(rect[3], dLeft, t->m_pntEnd[0]) &&
        bPerpFoot(t->m_pntEnd[0], t->m_pntEnd[1], rect[3], f) && bPntOnSeg(t->m_pntEnd[0], t->m_pntEnd[1], f, 0.05)) {
      const double d = dDistToLine(rect[3], rect[0], t->m_pntEnd[0]);
      if (!L || d < dBestL) L = t, dBestL = d;
    }
    if (bParallel(a, dRight, 0.005) && !bIsOnPositiveSide(rect[1], dRight, t->m_pntEnd[0]) &&
        bPerpFoot(t->m_pntEnd[0], t->m_pntEnd[1], rect[1], f) && bPntOnSeg(t->m_pntEnd[0], t->m_pntEnd[1], f, 0.05)) {
      const double d = dDistToLine(rect[1], rect[2], t->m_pntEnd[0]);
      if (!R || d < dBestR) R = t, dBestR = d;
    }
  }
  // Everything is checked before the first change; a girder on either side stops the doubling.
  if (!L || !R || L == R || L->bIsGirder() || R->bIsGirder() || bAlreadyInfilled(*L, *R)) return;
  if (opening.nGetMethod() == 1) {
    CObArray between;
    vCollectBetween(*doc.pGetTrussAr(), *L, *R, between);
    for (CObject* o : between) {
      // The trusses leave both of the opening's lists before they are deleted, since the caller
      // goes through the cut list once more afterwards.
      const int i = opening.m_aCutTrusses.Find(o);
      if (i >= 0) opening.m_aCutTrusses.RemoveAt(i);
      const int j = opening.m_aSideTrusses.Find(o);
      if (j >= 0) opening.m_aSideTrusses.RemoveAt(j);
    }
    doc.vDeleteObjects(between);
  }
  L->vSetPlies(2, false);
  R->vSetPlies(2, false);
  vAddInfill(*L, *R);
}

// The double and infill methods by variant; variant 2 of the double method does nothing.
void vDoubleMethod(CVogDoc& doc, CROpening& opening, const CGPointArray& rect) {
  switch (opening.nGetVariant()) {
    case 0:
      if (opening.bGetMoveToEdges())
        vDoubleAtEdges(doc, opening, rect);
      else
        vDoubleOutside(doc, opening, rect);
      return;
    case 1: {
      // Narrower than two spacings: the narrow layout.
      CObArray both;
      both.Append(opening.m_aCutTrusses);
      both.Append(opening.m_aSideTrusses);
      const double s = dGetTrussSpacing(doc, both);
      // The added 1 makes an opening of exactly two spacings narrow: at s = 600 widths below 1201
      // take the narrow layout.
      if (rect[0].dDist2D(rect[1]) < 2 * s + 1)
        vDoubleNarrow(doc, opening, rect, s);
      else
        vDoubleAtEdges(doc, opening, rect);
      return;
    }
    default:
      if (opening.nGetMethod() != 2) return;
      {
        CRTruss* L = nullptr;
        CRTruss* R = nullptr;
        // In this variant the trusses stay where they stand and the nearest side trusses carry the
        // infill as they are.
        vFindSideTrusses(opening.m_aSideTrusses, rect, L, R);
        if (!L || !R || bAlreadyInfilled(*L, *R)) return;
        // British practice doubles the trusses beside an infilled opening.
        if (bIsUkCode(doc.m_nDesignCode)) {
          // Plies are only raised: a truss that already has three keeps them.
          if (L->m_nPlies < 2) L->vSetPlies(2, false);
          if (R->m_nPlies < 2) R->vSetPlies(2, false);
        }
        vAddInfill(*L, *R);
        if (doc.nGetCommonShort(kCommonShortSharedMarks) == 0 && opening.bGetNewMarks()) {
          // vCollectBetween also removes sections that join a truss in between to L or R. The
          // section just added lies on L and R themselves, which it passes over, so that one
          // stays.
          CObArray between;
          vCollectBetween(*doc.pGetTrussAr(), *L, *R, between);
          vGiveNewMarks(doc, between);
          CObArray pair;
          pair.Add(L);
          pair.Add(R);
          vGiveNewMarks(doc, pair);
        }
      }
      return;
  }
}

}  // namespace

// Both outlines count as closed, the last corner joining the first. Two edges are shared when they
// lie on one line within 0.1 and overlap by more than 0.1, so openings that merely touch at a
// corner are not neighbours.
bool bSharesEdge(const CGPointArray& a, const CGPointArray& b) {
  const int na = a.GetSize();
  const int nb = b.GetSize();
  for (int i = 0; i < na; ++i) {
    const CGPoint& a1 = a[i];
    const CGPoint& a2 = a[(i + 1) % na];
    if (a1.bSame2D(a2)) continue;
    for (int j = 0; j < nb; ++j) {
      const CGPoint& b1 = b[j];
      const CGPoint& b2 = b[(j + 1) % nb];
      if (b1.bSame2D(b2)) continue;
      if (dDistToLine(a1, a2, b1) > 0.1 || dDistToLine(a1, a2, b2) > 0.1) continue;
      CGPoint o1;
      CGPoint o2;
      if (bCollinearOverlap(a1, a2, b1, b2, o1, o2) && o1.dDist2D(o2) > 0.1) return true;
    }
  }
  return false;
}

// The direction is that of the base line of the lowest roof surface at the point. Without a
// surface it returns false and leaves dAngle alone.
bool bGetEavesDirection(CVogDoc& doc, const CGPoint& pnt, double& dAngle) {
  const CRRoofSurface* pSurface = pGetLowestSurfaceAt(&doc, pnt);
  if (!pSurface) return false;
  dAngle = dGetDirection(pSurface->m_pntBase1, pSurface->m_pntBase2);
  return true;
}

// Finds the smallest rectangle around the outline in a frame turned by dAngle about the insertion
// point. A square of 1000 with its insertion corner at the origin, measured at 45 degrees, reaches
// from 0 to 1414 along and from -707 to 707 across. out stays empty when the outline is.
void vMakeTrimRect(const CROpening& opening, double dAngle, CGPointArray& out, CVogDoc* pDoc) {
  out.RemoveAll();
  CGPointArray outline;
  opening.vGetOutline(outline);
  if (outline.GetSize() == 0) return;
  const CGPoint& origin = opening.m_PntInsert;
  const double a = dAngle * dPI / 180.0;
  const auto along = [&](const CGPoint& p) { return (p.x - origin.x) * std::cos(a) + (p.y - origin.y) * std::sin(a); };
  double dMinAlong = 0;
  double dMaxAlong = 0;
  double dMinAcross = 0;
  double dMaxAcross = 0;
  for (int i = 0; i < outline.GetSize(); ++i) {
    const double dx = outline[i].x - origin.x;
    const double dy = outline[i].y - origin.y;
    const double dAlong = along(outline[i]);
    const double dAcross = -dx * std::sin(a) + dy * std::cos(a);
    // On equal values the first corner offered stays.
    if (i == 0 || dAlong < dMinAlong) dMinAlong = dAlong;
    if (i == 0 || dAlong > dMaxAlong) dMaxAlong = dAlong;
    if (i == 0 || dAcross < dMinAcross) dMinAcross = dAcross;
    if (i == 0 || dAcross > dMaxAcross) dMaxAcross = dAcross;
  }
  // Openings of the same row and variant widen the rectangle along the eaves.
  CROpeningTypedAr* pOpenings = pDoc ? pDoc->pGetOpeningAr() : nullptr;
  CGPoint centre;
  if (pOpenings && pOpenings->GetSize() > 1 && opening.bGetCentre(centre)) {
    // The line that decides whether another opening is in the same row. It starts as the outline's
    // own side and gives way to the nearest common truss that the line through the centre crosses.
    CGLine ref(outline[0], outline[std::min(3, outline.GetSize() - 1)]);
    double dNearest = -1;
    if (CRTrussAr* pTrusses = pDoc->pGetTrussAr())
      for (CObject* o : *pTrusses) {
        const CRTruss* t = TrussOf(o);
        CGPoint x;
        if (!t || t->m_nMainType != kMainTypeCommon || !bCutSegByDir(t->m_pntEnd[0], t->m_pntEnd[1], centre, dAngle, x))
          continue;
        const double d = centre.dDist2D(x);
        if (dNearest < 0 || d < dNearest) dNearest = d, ref = t->lnGetLine();
      }
    std::vector<const CROpening*> list;
    for (int i = 0; i < pOpenings->GetSize(); ++i) list.push_back(pOpenings->GetAt(i));
    // Accepts an opening of the same variant whose centre line meets ref and whose stretch along
    // the eaves overlaps the present one.
    const auto aligned = [&](const CROpening& O, const CGPointArray& corners) {
      CGPoint c;
      CGPoint x;
      if (O.nGetVariant() != opening.nGetVariant() || !O.bGetCentre(c) || !ref.bCutByDir(c, dAngle, x)) return false;
      double lo = 0;
      double hi = 0;
      for (int i = 0; i < corners.GetSize(); ++i) {
        const double d = along(corners[i]);
        if (d >= dMinAlong && d <= dMaxAlong) return true;
        if (i == 0 || d < lo) lo = d;
        if (i == 0 || d > hi) hi = d;
      }
      // Covers a larger opening without a corner inside the range: for a range of 0 to 1000,
      // corners at -200 and 1200 enclose it.
      return lo <= dMinAlong && hi >= dMaxAlong;
    };
    bool bFound = true;
    // Starts over after a find, because the widened range may now reach openings that were too far
    // before. From 0-1000, an opening at 900-1800 and then one at 1700-2500 widen it to 0-2500.
    // Found openings leave the list, so the loop ends.
    while (bFound) {
      bFound = false;
      for (size_t i = list.size(); i-- > 0;) {
        const CROpening* O = list[i];
        if (!O || O == &opening) continue;
        CGPointArray corners;
        O->vGetOutline(corners);
        if (corners.GetSize() == 0 || !aligned(*O, corners)) continue;
        for (int k = 0; k < corners.GetSize(); ++k) {
          dMinAlong = std::min(dMinAlong, along(corners[k]));
          dMaxAlong = std::max(dMaxAlong, along(corners[k]));
        }
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        bFound = true;
        break;
      }
    }
  }
  // This corner order is what the other functions count on: 0 to 1 along dAngle, 1 to 2 across it,
  // then back along 2 to 3.
  out.Add(pntAt(origin, dMinAlong, dMinAcross, dAngle));
  out.Add(pntAt(origin, dMaxAlong, dMinAcross, dAngle));
  out.Add(pntAt(origin, dMaxAlong, dMaxAcross, dAngle));
  out.Add(pntAt(origin, dMinAlong, dMaxAcross, dAngle));
}

// Being on the truss means within half its plan width of the outer line, the face itself included
// with 0.05 to spare. At a width of 45 a distance of 22.54 counts and 22.6 does not.
bool bPntOnTruss(const CRTruss& truss, const CGPoint& pnt) {
  const CGLine line = truss.lnGetOuterLineOrAxis();
  const double d = line.dDistToLine(pnt);
  const double dHalf = truss.dGetPlanWidth() / 2.0;
  return d < dHalf || std::fabs(d - dHalf) <= 0.05;
}

// An edge crosses the truss if it cuts one long face with both its ends at least 1 away from that
// face, or if it cuts both faces. An edge that merely ends at a face is thereby not a crossing.
bool bEdgeCrossesTruss(const CGPoint& p, const CGPoint& q, const CRTruss& truss) {
  bool bCross[2] = {false, false};
  bool bAway[2] = {false, false};
  for (int k = 0; k < 2; ++k) {
    CGPoint a;
    CGPoint b;
    vGetFace(truss, k * 2, a, b);
    CGPoint x;
    bCross[k] = bSegIntersect(p, q, a, b, x);
    bAway[k] = dDistToSeg(p, a, b) >= 1.0 && dDistToSeg(q, a, b) >= 1.0;
  }
  return (bCross[0] && bAway[0]) || (bCross[1] && bAway[1]) || (bCross[0] && bCross[1]);
}

// Refills both lists of the opening. Cut trusses are crossed by the lower or upper edge with
// neither corner of that edge on them. The other trusses met by the lines through corners 0 and 3
// become side trusses, however far away they stand, so a search for the nearest must follow.
void vCollectTrusses(CVogDoc& doc, CROpening& opening, const CGPointArray& rect) {
  opening.m_aCutTrusses.RemoveAll();
  opening.m_aSideTrusses.RemoveAll();
  if (rect.GetSize() < 4) return;
  const CGPoint& c0 = rect[0];
  const CGPoint& c1 = rect[1];
  const CGPoint& c2 = rect[2];
  const CGPoint& c3 = rect[3];
  const double d = dGetDirection(c0, c3);
  for (CObject* o : *doc.pGetTrussAr()) {
    CRTruss* t = TrussOf(o);
    if (!t || !opening.bAcceptsTrussKind(t->m_nMainType, t->m_nSubType, opening.bUsesSideB())) continue;
    CGPoint x;
    // Both lines are tried, because a truss cut at an earlier trimming may reach only one end of
    // the opening.
    if (!bCutSegByDir(t->m_pntEnd[0], t->m_pntEnd[1], c0, d + 90, x) &&
        !bCutSegByDir(t->m_pntEnd[0], t->m_pntEnd[1], c3, d + 90, x))
      continue;
    if ((bEdgeCrossesTruss(c0, c1, *t) && !bPntOnTruss(*t, c0) && !bPntOnTruss(*t, c1)) ||
        (bEdgeCrossesTruss(c3, c2, *t) && !bPntOnTruss(*t, c3) && !bPntOnTruss(*t, c2)))
      opening.m_aCutTrusses.Add(t);
    else
      opening.m_aSideTrusses.Add(t);
  }
}

// pLeft and pRight carry values in both directions: on entry they name trusses to leave out, on
// return they hold the nearest truss on either side or null. Callers without a truss to leave out
// must pass null pointers, not unset ones.
void vFindSideTrusses(const CObArray& trusses, const CGPointArray& rect, CRTruss*& pLeft, CRTruss*& pRight) {
  CRTruss* pLeaveLeft = pLeft;
  CRTruss* pLeaveRight = pRight;
  pLeft = pRight = nullptr;
  if (rect.GetSize() < 4) return;
  const CGPoint& c0 = rect[0];
  const CGPoint& c1 = rect[1];
  const CGPoint& c2 = rect[2];
  const CGPoint& c3 = rect[3];
  double d = dGetDirection(c0, c3);
  // Turned round if need be, so that the opening lies on the negative side of the left edge and
  // the tests below hold for either order of corners.
  if (bIsOnPositiveSide(c0, d, c1)) d -= 180.0;
  double dLeft = 0;
  double dRight = 0;
  for (CObject* o : trusses) {
    CRTruss* t = TrussOf(o);
    if (!t || bIsKind(*t, kMainBottomChord, kSubBottomChord)) continue;
    CGPoint r;
    if (!bCutSegByDir(t->m_pntEnd[0], t->m_pntEnd[1], c0, d + 90, r)) continue;
    // A crossing within 1 of the left edge still counts as left, even when it falls just inside
    // the opening.
    if (!bIsOnPositiveSide(c0, d, r) && dDistToSeg(r, c0, c3) >= 1.0) {
      // Past the left edge: beyond the right edge too means through the opening.
      if (bIsOnPositiveSide(c1, d, r) && dDistToSeg(r, c1, c2) >= 1.0) continue;
      if (t == pLeaveRight) continue;
      // Distances are taken on the line through corner 0, from the corner on the truss's own side,
      // so the nearest to that edge wins.
      const double dist = c1.dDist2D(r);
      if (!pRight || dist < dRight) {
        pRight = t;
        dRight = dist;
      }
    } else {
      if (t == pLeaveLeft) continue;
      const double dist = c0.dDist2D(r);
      if (!pLeft || dist < dLeft) {
        pLeft = t;
        dLeft = dist;
      }
    }
  }
}

// ---------------------------------------------------------------- floor openings

namespace {

// A floor header's depth value, and the depth values of the joists it stands in.
constexpr int kDimHeaderDepth = 14;
constexpr int kDimFloorDepth = 26;
constexpr int kDimJoistDepth = 35;
constexpr int kDimGroupDepths = 3;
// Joist end types at an opening edge nothing carries, by header mode.
constexpr int kJoistEndHung = 1;
constexpr int kJoistEndPlain = 0;

bool bIsJoist(const CRTruss& t) { return t.m_nMainType == kMainTypeJoist || t.m_nMainType == kMainTypeFloorTruss; }

double dJoistDepth(const CRTruss& t) {
  // The depth comes from a service that may not be installed; the result is then 0, as it is for a
  // truss that is no joist.
  CRJoistDepthServices* p = TRService<CRJoistDepthServices>::Get();
  return p && bIsJoist(t) ? p->dGetJoistDepth(t) : 0.0;
}

bool bSamePlan(const CGPoint& a, const CGPoint& b) {
  return std::fabs(a.x - b.x) <= 0.5 && std::fabs(a.y - b.y) <= 0.5;
}

// The depth a joist is known by: its floor-depth dimension, or the greatest
// of its depth group once it is designed.
int nRememberedDepth(const CRTruss& t) {
  return t.bHasDesignStatus() ? t.nGetMaxDimensionOfGroup(kDimGroupDepths) : t.nGetDimensionValue(kDimFloorDepth);
}

CGPoint pntOuterStart(const CRTruss& t) { return t.lnGetOuterLineOrAxis().m_pntStart; }

double dToOuterLine(const CGPoint& p, const CRTruss& t) { return t.lnGetOuterLineOrAxis().dDistToLine(p); }

}  // namespace

// The point's feet on the wall's two outermost faces span the wall's thickness there, and the
// point may lie up to 30 outside that stretch. Beside a wall 200 thick, a point 25 from the face
// counts and one 40 away does not.
bool bPntOnWall(const CRWall& wall, const CGPoint& p) {
  const int nLast = std::max(0, wall.nGetLayerCount() - 1);
  CGPoint f1;
  CGPoint f2;
  if (!bPerpFoot(wall.pntFace(0, 1, 0), wall.pntFace(1, 1, 0), p, f1)) return false;
  if (!bPerpFoot(wall.pntFace(0, 4, nLast), wall.pntFace(1, 4, nLast), p, f2)) return false;
  return dDistToSeg(p, f1, f2) < 30.0;
}

// One supporting wall must hold both points. An edge with each corner on a different wall is not
// carried.
CRWall* pWallCarrying(CVogDoc& doc, const CGPoint& a, const CGPoint& b) {
  CRWallAr* pWalls = doc.pGetWallAr();
  for (int i = 0; pWalls && i < pWalls->GetSize(); ++i) {
    auto* w = dynamic_cast<CRWall*>(pWalls->GetAt(i));
    if (w && w->bIsSupport() && bPntOnWall(*w, a) && bPntOnWall(*w, b)) return w;
  }
  return nullptr;
}

// A truss counts only if its two ends match the two points, in either order. One that passes
// through them and runs on does not.
bool bCarriedAt(CVogDoc& doc, const CGPoint& a, const CGPoint& b) {
  if (CRTrussAr* pTrusses = doc.pGetTrussAr())
    for (CObject* o : *pTrusses) {
      const CRTruss* t = TrussOf(o);
      if (t && ((bSamePlan(t->m_pntEnd[0], a) && bSamePlan(t->m_pntEnd[1], b)) ||
                (bSamePlan(t->m_pntEnd[0], b) && bSamePlan(t->m_pntEnd[1], a))))
        return true;
    }
  return pWallCarrying(doc, a, b) != nullptr;
}

// The answer is the direction of the headers, square to the first accepted joist that crosses the
// outline. dAngle is set to 0 when none is found and false is returned.
bool bGetFloorDirection(CVogDoc& doc, const CRFloorOpening& opening, double& dAngle) {
  dAngle = 0;
  CRTrussAr* pTrusses = doc.pGetTrussAr();
  if (!pTrusses) return false;
  CGPointArray outline;
  opening.vGetOutline(outline);
  for (const short nMain : {kMainTypeJoist, kMainTypeFloorTruss}) {
    bool bAny = false;
    for (CObject* o : *pTrusses) {
      const CRTruss* t = TrussOf(o);
      if (!t || t->m_nMainType != nMain) continue;
      bAny = true;
      if (!opening.bAcceptsTrussKind(t->m_nMainType, t->m_nSubType, true)) continue;
      const double a = t->dGetAngle();
      for (int i = 0; i < outline.GetSize(); ++i) {
        const CGPoint& p = outline[i];
        const CGPoint& q = outline.vGetNext(i);
        CGPoint x;
        // An outline edge parallel to the joist gives no true crossing, so it is skipped together
        // with edges of no length.
        if (p.bSame2D(q) || bParallel(dGetDirection(p, q), a, 0.005)) continue;
        if (!bSegIntersect(p, q, t->m_pntEnd[0], t->m_pntEnd[1], x)) continue;
        // Brought into the range from 0 to below 360: a joist at 300 gives 390 and so 30. fmod
        // keeps the sign, so -135 gives -45 and needs the added 360 to become 315.
        dAngle = std::fmod(a + 90.0, 360.0);
        if (dAngle < 0) dAngle += 360.0;
        return true;
      }
    }
    // Metal-web joists count only in a floor without floor trusses.
    if (bAny) return false;
  }
  return false;
}

namespace {

// A truss end on the lower (c0-c1) or upper (c3-c2) edge line: 0 or 1; -1 none.
int nEndAtOpening(const CRTruss& t, const CGPointArray& rect) {
  const CGLine lower(rect[0], rect[1]);
  const CGLine upper(rect[3], rect[2]);
  for (int n = 0; n < 2; ++n)
    if (lower.bOnLine(t.m_pntEnd[n]) || upper.bOnLine(t.m_pntEnd[n])) return n;
  return -1;
}

// Carries out one trimming of a floor opening. It holds references to the document, the opening
// and the rectangle, which must outlive it. In its methods a null L or R means that no joist was
// found for that side, as where a wall carries it.
class CRFloorTrim {
 public:
  CRFloorTrim(CVogDoc& doc, CRFloorOpening& opening, const CGPointArray& rect)
      : m_doc(doc), m_opening(opening), m_rect(rect) {}
  void vRun();

 private:
  void vFindWallEdges();
  bool bBothSidesSupported(CRTruss*& L, CRTruss*& R);
  void vMakeEdgeJoists(CRTruss*& L, CRTruss*& R);
  CRTruss* pNewJoistLike(const CRTruss& model);
  void vKeepClear(CRTruss* L, CRTruss* R, const CObArray& others);
  void vRenameEdgeJoists(CRTruss* L, CRTruss* R);
  void vSpacingFromNeighbours(CRTruss& J);
  void vSetJoistEnd(CRTruss& t);
  void vAddHeaders(CRTruss* L, CRTruss* R, CObArray& C);
  CRTruss* pAddHeader(const CGPoint& q, const CGPoint& r, short nRefLine, CRTruss* p0, CRTruss* p1, double h, double dd,
                      int nType, const CString& sMark, CObArray& C, double dCC);
  void vAddEdgeTrimmers(CRTruss* L, CRTruss* R, CRTruss* pLower, CRTruss* pUpper, CObArray& C);

  CVogDoc& m_doc;
  CRFloorOpening& m_opening;
  const CGPointArray& m_rect;
};

// Fills m_PntEdge in the order left, right, lower, upper. An edge on a supporting wall gets a
// point on the wall's face; another edge keeps its corner, so the headers have a point to end at
// in either case.
void CRFloorTrim::vFindWallEdges() {
  const CGPointArray& c = m_rect;
  // Per edge: its two corners, the corner projected, the corner the face is nearest to.
  const int edges[4][4] = {{0, 3, 0, 1}, {1, 2, 1, 0}, {0, 1, 0, 3}, {3, 2, 3, 0}};
  for (int k = 0; k < 4; ++k) {
    const CGPoint& corner = c[edges[k][2]];
    m_opening.m_PntEdge[k] = corner;
    CRWall* w = pWallCarrying(m_doc, c[edges[k][0]], c[edges[k][1]]);
    if (!w) continue;
    // The corner on the far side of the opening picks the face, so the one that looks into the
    // opening is taken.
    const CGLine face = w->lnGetNearestFace(c[edges[k][3]]);
    CGPoint f;
    bPerpFoot(face.m_pntStart, face.m_pntEnd, corner, f);
    m_opening.m_PntEdge[k] = f;
  }
}

// L and R are results as well: where a joist was found they name it, and a side held by a wall
// alone leaves null. Sections of the bottom chord kind do not count as sides.
bool CRFloorTrim::bBothSidesSupported(CRTruss*& L, CRTruss*& R) {
  CObArray sides;
  for (CObject* o : m_opening.m_aSideTrusses)
    if (!bIsKind(*TrussOf(o), kMainBottomChord, kSubBottomChord)) sides.Add(o);
  L = R = nullptr;
  vFindSideTrusses(sides, m_rect, L, R);
  // In variant 0 a side joist must touch the opening's corner; a more distant one is dropped, and
  // then only a wall can hold that side. Other variants accept the nearest joist where it stands.
  if (m_opening.nGetVariant() == 0) {
    if (L && !bPntOnTruss(*L, m_rect[0])) L = nullptr;
    if (R && !bPntOnTruss(*R, m_rect[1])) R = nullptr;
  }
  const bool bLeft = L || pWallCarrying(m_doc, m_rect[0], m_rect[3]);
  const bool bRight = R || pWallCarrying(m_doc, m_rect[1], m_rect[2]);
  return bLeft && bRight;
}

CRTruss* CRFloorTrim::pNewJoistLike(const CRTruss& model) {
  CRTruss* t = pCopyInto(m_doc, model);
  t->vSetLayer(m_opening.nGetLayer());
  t->iSetMark(sMakeMarkInDoc(m_doc, t->nGetTypeIndex(&m_doc)));
  t->vReadKbi(&m_doc, true, 0);
  return t;
}

// Finds or makes the joists along the left and right edges. A side carried by a wall gets none, so
// one of the two may well stay null.
void CRFloorTrim::vMakeEdgeJoists(CRTruss*& L, CRTruss*& R) {
  L = R = nullptr;
  CObArray joists;
  short nType = kMainTypeFloorTruss;
  // The two joist types are not mixed: floor trusses are considered only when no joist of the
  // first type is cut.
  for (const short nMain : {kMainTypeJoist, kMainTypeFloorTruss}) {
    for (CObject* o : m_opening.m_aCutTrusses)
      if (TrussOf(o)->m_nMainType == nMain) joists.Add(o);
    if (joists.GetSize() > 0) {
      nType = nMain;
      break;
    }
  }
  const CRTruss* pFirstModel = nullptr;
  const CRTruss* pSecondModel = nullptr;
  // Other variants copy the first and last joist through the opening. Variant 0, or an opening
  // that cuts no joist, goes by the nearest side joists and uses them directly where they touch
  // the corners.
  if (m_opening.nGetVariant() != 0 && joists.GetSize() > 0) {
    pFirstModel = TrussOf(joists[0]);
    pSecondModel = TrussOf(joists[joists.GetSize() - 1]);
  } else {
    CObArray sides;
    for (CObject* o : m_opening.m_aSideTrusses)
      if (TrussOf(o)->m_nMainType == nType) sides.Add(o);
    CRTruss* L0 = nullptr;
    CRTruss* R0 = nullptr;
    vFindSideTrusses(sides, m_rect, L0, R0);
    if (L0 && bPntOnTruss(*L0, m_rect[0])) L = L0;
    if (R0 && bPntOnTruss(*R0, m_rect[1])) R = R0;
    pFirstModel = L0;
    pSecondModel = R0;
  }
  if (pFirstModel && !L && !pWallCarrying(m_doc, m_rect[0], m_rect[3])) L = pNewJoistLike(*pFirstModel);
  if (pSecondModel && !R && !pWallCarrying(m_doc, m_rect[1], m_rect[2])) {
    R = pNewJoistLike(*pSecondModel);
    // Two new edge joists, or a new one opposite a standing one, share the left one's mark.
    if (L) R->iSetMark(L->m_sMark);
  }
}

// Moves joists that stand too close to an edge joist, in variant 0 and with both edge joists
// present. The clearance is L's thickness plus 10, so with 45 it is 55, and a joist 20 away is
// moved by 35.
void CRFloorTrim::vKeepClear(CRTruss* L, CRTruss* R, const CObArray& others) {
  if (!L || !R || m_opening.nGetVariant() != 0) return;
  const CGLine lineL = L->lnGetOuterLineOrAxis();
  const CGLine lineR = R->lnGetOuterLineOrAxis();
  const CGPoint centre = m_rect[0].vGetMid(m_rect[2]);
  const double dClear = L->dGetThickness() + 10.0;
  for (CObject* o : others) {
    CRTruss* t = TrussOf(o);
    if (!t || t == L || t == R) continue;
    const CGPoint s = pntOuterStart(*t);
    const double dL = lineL.dDistToLine(s);
    const double dR = lineR.dDistToLine(s);
    const bool bLeft = dL <= dR;
    const double d = bLeft ? dL : dR;
    if (d >= dClear) continue;
    const CGLine& near = bLeft ? lineL : lineR;
    // Between the two lines: towards the middle of the opening; outside: away from it.
    const bool bBetween = (lineL.dDistToLine(s) + lineR.dDistToLine(s)) <= lineL.dDistToLine(lineR.m_pntStart) + 0.01;
    const double a = near.dGetDirection();
    const bool bCentreLeft = bIsOnPositiveSide(near.m_pntStart, a, centre);
    const bool bTowardsLeft = bBetween ? bCentreLeft : !bCentreLeft;
    const double dMove = dClear - d;
    const double dir = dDegToRad(bTowardsLeft ? a + 90.0 : a - 90.0);
    for (short n = 0; n < 2; ++n) {
      CGPoint p = t->m_pntEnd[n];
      p.x += dMove * std::cos(dir);
      p.y += dMove * std::sin(dir);
      // Both ends move by the same amount, so the joist keeps its direction and length.
      t->vSetEnd(n, p);
    }
  }
}

void CRFloorTrim::vRenameEdgeJoists(CRTruss* L, CRTruss* R) {
  // Read before the marks change and written back at the end to an undesigned joist whose depth
  // dimension is then 0.
  const int nDepthL = L ? nRememberedDepth(*L) : 0;
  const int nDepthR = R ? nRememberedDepth(*R) : 0;
  const bool bSame = L && R && L->m_sMark.CompareNoCase(R->m_sMark) == 0;
  // L and R account for two uses of a mark they share. A higher count means that other trusses
  // carry it too, and the edge joists then need a mark of their own.
  const int nLimit = bSame ? 2 : 1;
  const auto nCount = [&](const CString& sMark) {
    int n = 0;
    if (CRTrussAr* pTrusses = m_doc.pGetTrussAr())
      for (CObject* o : *pTrusses)
        if (const CRTruss* t = TrussOf(o); t && t->m_sMark.CompareNoCase(sMark) == 0) ++n;
    return n;
  };
  if (L) {
    const int n = nCount(L->m_sMark);
    const CString sNew = sMakeMarkInDoc(m_doc, L->nGetTypeIndex(&m_doc));
    if (n > nLimit) {
      L->iSetMark(sNew);
      if (bSame) R->iSetMark(sNew);
    }
  }
  if (R && !bSame) {
    const int n = nCount(R->m_sMark);
    const CString sNew = sMakeMarkInDoc(m_doc, R->nGetTypeIndex(&m_doc));
    if (n > 1) R->iSetMark(sNew);
  }
  // A joist of a new mark keeps the depth it was known by.
  if (L && !L->bHasDesignStatus() && L->nGetDimensionValue(kDimFloorDepth) == 0)
    L->vSetDimensionValue(kDimFloorDepth, nDepthL);
  if (R && !R->bHasDesignStatus() && R->nGetDimensionValue(kDimFloorDepth) == 0)
    R->vSetDimensionValue(kDimFloorDepth, nDepthR);
}

// Sets J's spacing to the mean of its gaps to the nearest cut joist and the nearest side joist:
// gaps of 400 and 600 give 500. If either neighbour is missing, nothing is changed.
void CRFloorTrim::vSpacingFromNeighbours(CRTruss& J) {
  const CGLine lineJ = J.lnGetOuterLineOrAxis();
  // The nearest truss of the list to J's line, and its distance.
  const auto nearest = [&](const CObArray& list, CRTruss*& pBest, double& dBest) {
    pBest = nullptr;
    for (CObject* o : list) {
      CRTruss* t = TrussOf(o);
      if (!t || t == &J) continue;
      const double d = lineJ.dDistToLine(pntOuterStart(*t));
      if (!pBest || d < dBest) pBest = t, dBest = d;
    }
  };
  CRTruss* T1 = nullptr;
  CRTruss* T2 = nullptr;
  double d1 = 0;
  double d2 = 0;
  nearest(m_opening.m_aCutTrusses, T1, d1);
  nearest(m_opening.m_aSideTrusses, T2, d2);
  if (!T1 || !T2) return;
  J.m_dCC = (d1 + d2) / 2.0;
  // The neighbour takes the mean of its gap to J and its gap on the far side.
  const auto vFarSide = [&](const CObArray& list, CRTruss& T, double d) {
    bool bFound = false;
    double e = 0;
    for (CObject* o : list) {
      CRTruss* t = TrussOf(o);
      if (!t || t == &J || t == &T) continue;
      const CGPoint s = pntOuterStart(*t);
      // Joists nearer to J than to T lie on J's side and are skipped, so e becomes the gap on T's
      // far side.
      if (lineJ.dDistToLine(s) < dToOuterLine(s, T)) continue;
      const double dt = dToOuterLine(s, T);
      if (!bFound || dt < e) e = dt, bFound = true;
    }
    if (bFound) T.m_dCC = (d + e) / 2.0;
  };
  vFarSide(m_opening.m_aCutTrusses, *T1, d1);
  vFarSide(m_opening.m_aSideTrusses, *T2, d2);
}

// Sets the end type of the joist end that lies at the opening, the upper edge being tried first.
// It is called before this trimming's headers are added, so the carrying test sees walls and the
// trusses already standing.
void CRFloorTrim::vSetJoistEnd(CRTruss& t) {
  if (!bIsJoist(t)) return;
  const CGLine lower(m_rect[0], m_rect[1]);
  const CGLine upper(m_rect[3], m_rect[2]);
  int nEnd = -1;
  bool bUpper = false;
  for (int n = 0; n < 2 && nEnd < 0; ++n)
    if (upper.bOnLine(t.m_pntEnd[n])) nEnd = n, bUpper = true;
  for (int n = 0; n < 2 && nEnd < 0; ++n)
    if (lower.bOnLine(t.m_pntEnd[n])) nEnd = n;
  if (nEnd < 0) return;
  const CGLine& edge = bUpper ? upper : lower;
  if (bCarriedAt(m_doc, edge.m_pntStart, edge.m_pntEnd)) return;
  t.vSetJoistEnd(nEnd, m_opening.nGetHeaderMode() == 0 ? kJoistEndHung : kJoistEndPlain);
  t.m_bJoistFlag[nEnd] = false;
}

CRTruss* CRFloorTrim::pAddHeader(const CGPoint& q, const CGPoint& r, short nRefLine, CRTruss* p0, CRTruss* p1, double h,
                                 double dd, int nType, const CString& sMark, CObArray& C, double dCC) {
  // No header where a wall carries both ends or a truss with these ends stands already. The result
  // is then null, and callers must allow for it.
  if (bCarriedAt(m_doc, q, r)) return nullptr;
  for (CObject* o : *m_doc.pGetTrussAr()) {
    CRTruss* t = TrussOf(o);
    if (t && bIsKind(*t, kMainTrimmer, kSubFloorHeader) && bSamePlan(t->m_pntEnd[0], q) &&
        bSamePlan(t->m_pntEnd[1], r)) {
      t->m_dCC = dCC;
      return nullptr;
    }
  }
  auto* t = new CRTruss(&m_doc, CRTrussKind(kMainTrimmer, kSubFloorHeader));
  (void)nType;
  t->m_pntEnd[0] = q;
  t->m_pntEnd[1] = r;
  t->m_nRefLine = nRefLine;
  t->vSetLayer(m_opening.nGetLayer());
  // Without a joist on a side the end stays unlinked, as it does where a wall carries it.
  if (p0) t->iLink(0, p0, kTrimLinkOnTruss);
  if (p1) t->iLink(1, p1, kTrimLinkOnTruss);
  for (int n = 0; n < 2; ++n) {
    t->m_dHeight[n] = h;
    t->m_bHeightSet[n] = 0;
  }
  t->vSetDimensionValue(kDimHeaderDepth, static_cast<int>(std::lround(dd)));
  t->iSetMark(sMark);
  t->m_dCC = dCC;
  t->vAdd(&m_doc);
  C.Add(t);
  return t;
}

// Adds the lower and upper header and, in variant 1, the trimmers between them. Height and depth
// are taken from the left edge joist, or from the right one where the left is missing.
void CRFloorTrim::vAddHeaders(CRTruss* L, CRTruss* R, CObArray& C) {
  CRFormats* pFormats = m_doc.pGetFormats();
  const int nType = pFormats ? pFormats->nGetTypeIndex(kMainTrimmer, kSubFloorHeader) : 0;
  CString sMark = sMakeMarkInDoc(m_doc, nType);
  const double e = dGetDirection(m_rect[0], m_rect[1]);
  double dd = 0;
  double h = 0;
  if (const CRTruss* M = L ? L : R) {
    dd = dJoistDepth(*M);
    // A joist of the first type has its depth taken off its height, so the header starts at the
    // underside: height 300 and depth 240 give 60.
    h = M->m_dHeight[0] - (M->m_nMainType == kMainTypeJoist ? dd : 0.0);
    const int k = M->m_nMainType == kMainTypeJoist ? kDimFloorDepth : kDimJoistDepth;
    // In header mode 1 the header is lower than the joist by the joist's remembered depth value:
    // 240 with a value of 22 gives 218.
    if (m_opening.nGetHeaderMode() == 1)
      dd -= M->bHasDesignStatus() ? M->nGetMaxDimensionOfGroup(kDimGroupDepths) : M->nGetDimensionValue(k);
  }
  // Where the header across the corner meets the left or right edge joist, or the wall edge there.
  const auto end = [&](CRTruss* J, const CGPoint& corner, const CGPoint& edge, CGPoint& out) {
    // If the joist's own line does not reach the corner's line, the header ends at the wall edge
    // point instead.
    if (J) return J->lnGetLine().bCutByDir(corner, e, out) || bIntersectDir(edge, e + 90, corner, e, out);
    return bIntersectDir(edge, e + 90, corner, e, out);
  };
  CGPoint q;
  CGPoint r;
  CRTruss* pLower = nullptr;
  CRTruss* pUpper = nullptr;
  if (end(L, m_rect[0], m_opening.m_PntEdge[0], q) && end(R, m_rect[1], m_opening.m_PntEdge[1], r))
    pLower = pAddHeader(q, r, 2, L, R, h, dd, nType, sMark, C, 0.0);
  // Unless marks are shared, the upper header gets its own, asked for after the lower one has been
  // added.
  if (m_doc.nGetCommonShort(kCommonShortSharedMarks) == 0) sMark = sMakeMarkInDoc(m_doc, nType);
  if (end(L, m_rect[3], m_opening.m_PntEdge[0], q) && end(R, m_rect[2], m_opening.m_PntEdge[1], r))
    pUpper = pAddHeader(q, r, 0, L, R, h, dd, nType, sMark, C, 0.0);
  if (m_opening.nGetVariant() == 1) vAddEdgeTrimmers(L, R, pLower, pUpper, C);
}

// Closes the gap where an edge joist stands away from the opening: a trimmer then runs from the
// lower to the upper header at that corner. At least one header must have been made in this run,
// as it supplies the type and the heights.
void CRFloorTrim::vAddEdgeTrimmers(CRTruss* L, CRTruss* R, CRTruss* pLower, CRTruss* pUpper, CObArray& C) {
  const CRTruss* pModel = pLower ? pLower : pUpper;
  if (!pModel) return;
  const CString sMark = sMakeMarkInDoc(m_doc, pModel->nGetTypeIndex(&m_doc));
  const double e = dGetDirection(m_rect[0], m_rect[1]);
  const double dCC = m_doc.dGetCommonDouble(kCommonRealTrussSpacing) * 0.5;
  const auto foot = [&](const CRTruss* pHeader, const CGPoint& corner, const CGPoint& edge, CGPoint& out) {
    // The trimmer ends on the header at the foot of the corner, or on the wall edge where there is
    // no new header.
    if (pHeader) {
      bPerpFoot(pHeader->m_pntEnd[0], pHeader->m_pntEnd[1], corner, out);
      return true;
    }
    return bIntersectDir(edge, e, corner, e + 90, out);
  };
  for (int k = 0; k < 2; ++k) {
    CRTruss* J = k == 0 ? L : R;
    const CGPoint& corner = m_rect[k == 0 ? 0 : 1];
    const CGPoint& other = m_rect[k == 0 ? 1 : 0];
    // A joist that touches the corner already forms this edge.
    if (!J || bPntOnTruss(*J, corner)) continue;
    CGPoint p;
    CGPoint q;
    if (!foot(pLower, corner, m_opening.m_PntEdge[2], p) || !foot(pUpper, corner, m_opening.m_PntEdge[3], q)) continue;
    // The side on which the opposite corner lies picks the reference line, so the rule gives
    // mirrored results for the left and right trimmer.
    const short nRef = bIsOnPositiveSide(p, dGetDirection(p, q), other) ? 2 : 0;
    CRTruss* t = pAddHeader(p, q, nRef, pLower, pUpper, 0, dJoistDepth(*J), 0, sMark, C, dCC);
    if (!t) continue;
    for (int n = 0; n < 2; ++n) {
      // pAddHeader was given height 0; the trimmer now takes over the heights of the header it was
      // modelled on.
      t->m_dHeight[n] = pModel->m_dHeight[n];
      t->m_bHeightSet[n] = pModel->m_bHeightSet[n];
    }
  }
}

// The order matters: edge joists first, then the clearing of their neighbours, marks and spacings,
// then the cutting, and the headers last, since they end on the edge joists and carry the cut
// ends.
void CRFloorTrim::vRun() {
  CRChangedLittra guard(&m_doc, m_opening.m_aCutTrusses);
  vFindWallEdges();
  CRTruss* L = nullptr;
  CRTruss* R = nullptr;
  if (!bBothSidesSupported(L, R)) {
    vMakeEdgeJoists(L, R);
    if (!L && !R) return;
    vMoveToEdges(m_rect, L, R);
    // Started as null so that no truss is left out. The search may return L or R themselves, which
    // vKeepClear passes over.
    CRTruss* sideL = nullptr;
    CRTruss* sideR = nullptr;
    vFindSideTrusses(m_opening.m_aSideTrusses, m_rect, sideL, sideR);
    CObArray nearest;
    if (sideL) nearest.Add(sideL);
    if (sideR) nearest.Add(sideR);
    vKeepClear(L, R, nearest);
  }
  vKeepClear(L, R, m_opening.m_aCutTrusses);
  vRenameEdgeJoists(L, R);
  if (L) vSpacingFromNeighbours(*L);
  if (R) vSpacingFromNeighbours(*R);
  CObArray A;
  CObArray B;
  for (CObject* o : m_opening.m_aCutTrusses) {
    CRTruss* t = TrussOf(o);
    CGPoint p;
    CGPoint q;
    // Edge joists are not cut even if they came from the cut list, and neither is a truss that has
    // no span across the rectangle.
    if (!bIsJoist(*t) || t == L || t == R || !t->bGetOpeningSpan(m_rect, p, q)) continue;
    // A piece cut at an earlier trimming only touches the opening's edge.
    if (p.dDist2D(q) < 1.0) continue;
    CRTruss* pNew = t->pSplitAt(&m_doc, p, q);
    // Done right after the split, when the new ends lie on the opening's edges and can be found
    // there.
    vSetJoistEnd(*t);
    A.Add(t);
    if (pNew) {
      vSetJoistEnd(*pNew);
      guard.vAddTruss(pNew);
      B.Add(pNew);
    }
  }
  A.Append(B);
  // Marks are given once all cutting is done, so that equal pieces from either side of the opening
  // are seen together.
  vGiveNewMarksByKindAndLength(m_doc, A);
  if (!L && !R) return;
  CObArray C;
  vAddHeaders(L, R, C);
  CObArray ends;
  // Works on a separate list, because the loop below changes the order of the document's truss
  // array.
  ends.Append(B);
  ends.Append(m_opening.m_aCutTrusses);
  CRTrussAr* pTrusses = m_doc.pGetTrussAr();
  for (CObject* o : ends) {
    CRTruss* t = TrussOf(o);
    const int n = nEndAtOpening(*t, m_rect);
    if (n < 0) continue;
    if (!t->m_pLink[n])
      for (CObject* c : C) {
        const CRTruss* h = TrussOf(c);
        if (dDistToSeg(t->m_pntEnd[n], h->m_pntEnd[0], h->m_pntEnd[1]) > 1.0) continue;
        t->iLink(n, TrussOf(c), kTrimLinkOnTruss);
        break;
      }
    // The joists resting on the headers come after them.
    if (const int i = pTrusses->Find(t); i >= 0) {
      // Taking the joist out and adding it again puts it at the end, behind the headers added
      // above.
      pTrusses->RemoveAt(i);
      pTrusses->Add(t);
    }
  }
}

}  // namespace

void vTrimFloorOpening(CVogDoc& doc, CRFloorOpening& opening) {
  // Emptied before the first test, so a trimming that stops early leaves no trusses from the last
  // one.
  opening.m_aCutTrusses.RemoveAll();
  opening.m_aSideTrusses.RemoveAll();
  CRTrussAr* pTrusses = doc.pGetTrussAr();
  if (!pTrusses || pTrusses->GetSize() == 0 || !opening.bTrimsTrusses()) return;
  double a = 0;
  if (!bGetFloorDirection(doc, opening, a)) return;
  CGPointArray rect;
  vMakeTrimRect(opening, a, rect, &doc);
  if (rect.GetSize() != 4) return;
  vCollectTrusses(doc, opening, rect);
  CRFloorTrim(doc, opening, rect).vRun();
  for (CObject* o : opening.m_aCutTrusses) TrussOf(o)->vDeleteMembers();
}

bool bGetCrossingTrusses(CVogDoc& doc, CRFloorOpening& opening, CObArray& out) {
  // Returns false, with out untouched, when no joist gives a direction. True with an empty out
  // means there was a direction but no rectangle or no cut truss.
  double a = 0;
  if (!bGetFloorDirection(doc, opening, a)) return false;
  CGPointArray rect;
  vMakeTrimRect(opening, a, rect, &doc);
  out.RemoveAll();
  if (rect.GetSize() != 4) return true;
  // The cut trusses a trimming would find, without keeping them.
  CRObAr cut;
  CRObAr side;
  cut.Append(opening.m_aCutTrusses);
  side.Append(opening.m_aSideTrusses);
  // This writes into the opening's own lists, which is why they were copied above and are put back
  // below.
  vCollectTrusses(doc, opening, rect);
  out.Append(opening.m_aCutTrusses);
  opening.m_aCutTrusses.RemoveAll();
  opening.m_aCutTrusses.Append(cut);
  opening.m_aSideTrusses.RemoveAll();
  opening.m_aSideTrusses.Append(side);
  return true;
}

void CROpeningTrim::vTrimTrusses(CVogDoc& doc, CROpening& opening) {
  // The trusses of the last trimming may have been deleted since: a trimming
  // that stops early must not leave them behind.
  opening.m_aCutTrusses.RemoveAll();
  opening.m_aSideTrusses.RemoveAll();
  // Floor openings take their direction from the joists and not from the roof, so they leave here
  // before the eaves and the neighbours are looked at.
  if (auto* pFloor = dynamic_cast<CRFloorOpening*>(&opening)) {
    vTrimFloorOpening(doc, *pFloor);
    return;
  }
  CROpeningTypedAr* pOpenings = doc.pGetOpeningAr();
  // An opening that is not in the document's list gets -1 and is trimmed without regard to
  // neighbours.
  const int nAt = pOpenings ? pOpenings->Find(&opening) : -1;
  CGPointArray outline;
  opening.vGetOutline(outline);
  // Cleared at every trimming, for a neighbour may have moved away since. Afterwards it can only
  // name an opening earlier in the list, and the first that shares an edge is taken.
  opening.m_pAdjacent = nullptr;
  if (pOpenings && nAt >= 0) {
    // A later neighbour sharing an edge treats the trusses of both.
    for (int i = nAt + 1; i < pOpenings->GetSize(); ++i) {
      CGPointArray other;
      pOpenings->GetAt(i)->vGetOutline(other);
      if (bSharesEdge(outline, other)) return;
    }
    for (int i = 0; i < nAt && !opening.m_pAdjacent; ++i) {
      CGPointArray other;
      pOpenings->GetAt(i)->vGetOutline(other);
      if (bSharesEdge(outline, other)) opening.m_pAdjacent = pOpenings->GetAt(i);
    }
  }
  CRTrussAr* pTrusses = doc.pGetTrussAr();
  if (!pTrusses || pTrusses->GetSize() == 0 || !opening.bTrimsTrusses()) return;
  double a = 0;
  if (!bGetEavesDirection(doc, opening.m_PntInsert, a)) return;
  CGPointArray rect;
  vMakeTrimRect(opening, a, rect, &doc);
  if (rect.GetSize() != 4) return;
  vCollectTrusses(doc, opening, rect);
  // A girder through the opening is left alone, and so is everything else.
  for (CObject* o : opening.m_aCutTrusses)
    if (TrussOf(o)->bIsGirder()) return;
  // Method 0 cuts the trusses; the other methods double or infill. Both ways leave a cut list
  // without deleted trusses, which the loop after them depends on.
  if (opening.nGetMethod() == 0)
    vTrimMethod(doc, opening, rect, a);
  else
    vDoubleMethod(doc, opening, rect);
  // The members read back from the design program no longer fit the cut trusses.
  for (CObject* o : opening.m_aCutTrusses) TrussOf(o)->vDeleteMembers();
}

// The truss must run parallel to an edge, have both ends within twice its plan width of that
// edge's line and overlap it by more than 0.5. At a width of 45 the limit is 90. A polygon of two
// points works as a single edge.
bool bLiesAlongEdge(const CRTruss& truss, const CGPointArray& polygon) {
  const int n = polygon.GetSize();
  const double dAngle = truss.dGetAngle();
  const double dNear = 2.0 * truss.dGetPlanWidth();
  for (int i = 0; i < n; ++i) {
    const CGPoint& a = polygon[i];
    const CGPoint& b = polygon[(i + 1) % n];
    if (a.bSame2D(b) || !bParallel(dGetDirection(a, b), dAngle, 0.005)) continue;
    if (dDistToLine(a, b, truss.m_pntEnd[0]) > dNear || dDistToLine(a, b, truss.m_pntEnd[1]) > dNear) continue;
    CGPoint o1;
    CGPoint o2;
    if (bCollinearOverlap(a, b, truss.m_pntEnd[0], truss.m_pntEnd[1], o1, o2) && o1.dDist2D(o2) > 0.5) return true;
  }
  return false;
}

// Looks for the joist or floor header along the side named by m_nLoadCorner. The search runs from
// the end of the list, so of several matches the one added last is returned; null when the opening
// has no infill load.
CObject* CROpeningTrim::pGetLoadTruss(CVogDoc& doc, const CRFloorOpening& opening) {
  int i0 = 0;
  int i1 = 0;
  int i2 = 0;
  int i3 = 0;
  if (!opening.bGetInfillLoad() || !opening.bGetCorners(opening.m_nLoadCorner, i0, i1, i2, i3)) return nullptr;
  CGPointArray side;
  side.Add(opening.pntGetCorner(i0));
  side.Add(opening.pntGetCorner(i1));
  CRTrussAr* pTrusses = doc.pGetTrussAr();
  for (int i = pTrusses ? pTrusses->GetSize() - 1 : -1; i >= 0; --i) {
    CRTruss* t = TrussOf(pTrusses->GetAt(i));
    if (!t || !(t->m_nMainType == kMainTypeJoist || bIsKind(*t, kMainTrimmer, kSubFloorHeader))) continue;
    if (bLiesAlongEdge(*t, side)) return t;
  }
  return nullptr;
}

void CROpeningTrim::vResetLoadTruss(CVogDoc& doc, const CRFloorOpening& opening) {
  if (CObject* p = pGetLoadTruss(doc, opening)) TrussOf(p)->vResetDesignStatus();
}

bool CROpeningTrim::bLoadsDiffer(CVogDoc& doc, const CRFloorOpening& opening, const CRFloorOpening* pOther) {
  return ::bLoadsDiffer(doc, &opening, pOther);
}

void CROpeningTrim::vMatchSideTrusses(CVogDoc& doc, CROpening& opening) {
  if (opening.nGetVariant() != 1 || opening.nGetMethod() != 1) return;
  CGPointArray outline;
  opening.vGetOutline(outline);
  if (outline.GetSize() < 4 || !doc.pGetTrussAr()) return;
  // The doubled edge trusses both take the wider of their neighbours' spacings.
  vCollectTrusses(doc, opening, outline);
  CRTruss* L = nullptr;
  CRTruss* R = nullptr;
  vFindEdgeTrusses(doc, opening, outline, L, R);
  if (!L || !R) return;
  // With 600 beside the left truss and 900 beside the right one, both get 900.
  const double c = std::max(dGetFacingSpacing(*L, *doc.pGetTrussAr()), dGetFacingSpacing(*R, *doc.pGetTrussAr()));
  L->m_dCC = c;
  R->m_dCC = c;
}

CObject* CROpeningTrim::pFindInfillSection(CVogDoc& doc, const CROpening& opening) {
  CGPoint centre;
  CRTrussAr* pTrusses = doc.pGetTrussAr();
  if (!pTrusses || !opening.bGetCentre(centre)) return nullptr;
  // The nearest truss on each side of the opening's centre, along its angle.
  const double dSkip = opening.dGetWidth() / 2 - 2;
  CRTruss* pSide[2] = {nullptr, nullptr};
  double dBest[2] = {0, 0};
  for (CObject* o : *pTrusses) {
    CRTruss* t = TrussOf(o);
    CGPoint x;
    if (!t || t->m_nMainType == kMainTrimmer || !t->lnGetLine().bCutByDir(centre, opening.m_dAngle, x)) continue;
    const double d = centre.dDist2D(x);
    if (d < dSkip) continue;
    const int k = bIsOnPositiveSide(centre, opening.m_dAngle + 90, x) ? 0 : 1;
    if (!pSide[k] || d < dBest[k]) pSide[k] = t, dBest[k] = d;
  }
  if (!pSide[0] || !pSide[1]) return nullptr;
  // If the two trusses share several sections, the last in the first truss's list is returned.
  CRInfillSection* pLast = nullptr;
  for (CObject* i : pSide[0]->m_aInfill)
    if (auto* pSection = dynamic_cast<CRInfillSection*>(i); pSection && pSection->bHasTruss(pSide[1])) pLast = pSection;
  return pLast;
}

// ---------------------------------------------------------------- floor-opening loads

namespace {

// The code the design exchange gives a point load on a floor truss, and on any other truss.
constexpr int kLoadCodeFloorTruss = 11;
constexpr int kLoadCodeOther = 10;

// The distance from end 0 to the point's foot on the axis. It has no sign, so it does not tell on
// which side of end 0 the foot lies.
double dAlongTruss(const CRTruss& t, const CGPoint& p) {
  CGPoint f;
  bPerpFoot(t.m_pntEnd[0], t.m_pntEnd[1], p, f);
  return t.m_pntEnd[0].dDist2D(f);
}

struct CRFloorLoads {
  double v[4] = {0, 0, 0, 0};  // first load at S1 and S2, second load at S1 and S2
  double dPos[2] = {0, 0};     // S1 and S2 along the load truss
};

// A missing opening or one without load points gives zeros throughout, so it compares equal to an
// opening whose loads are zero. Positions also stay 0 when no load truss is found.
CRFloorLoads LoadsOf(CVogDoc& doc, const CRFloorOpening* p) {
  CRFloorLoads out;
  CGPoint s[2];
  if (!p || !p->bGetLoadPoints(s[0], s[1])) return out;
  out.v[0] = p->m_dLoad1[0];
  out.v[1] = p->m_dLoad1[1];
  out.v[2] = p->m_dLoad2[0];
  out.v[3] = p->m_dLoad2[1];
  CROpeningTrim trim;
  if (CObject* o = trim.pGetLoadTruss(doc, *p))
    for (int i = 0; i < 2; ++i) out.dPos[i] = dAlongTruss(*TrussOf(o), s[i]);
  return out;
}

}  // namespace

bool bIsFloorBeam(const CRTruss& truss) {
  return truss.m_nMainType == kMainTypeJoist || bIsKind(truss, kMainTrimmer, kSubFloorHeader);
}

// Adds one line for each of the two load points: position along the truss, first load, second
// load, code and name. A joist with 3.5 and 2 at 1250 gives "1250.00,3.50,2.00,11,S1".
void vAddLoadTexts(const CRFloorOpening& opening, const CRTruss& truss, CStringArray& lines) {
  CGPoint s[2];
  if (!opening.bGetLoadPoints(s[0], s[1])) return;
  const int nCode = truss.m_nMainType == kMainTypeJoist ? kLoadCodeFloorTruss : kLoadCodeOther;
  const char* const names[2] = {"S1", "S2"};
  for (int i = 0; i < 2; ++i)
    lines.Add(CString::Formatted("%.2f,%.2f,%.2f,%d,%s", dAlongTruss(truss, s[i]), opening.m_dLoad1[i],
                                 opening.m_dLoad2[i], nCode, names[i]));
}

bool bLoadsDiffer(CVogDoc& doc, const CRFloorOpening* pThis, const CRFloorOpening* pOther) {
  const CRFloorLoads a = LoadsOf(doc, pThis);
  const CRFloorLoads b = LoadsOf(doc, pOther);
  for (int i = 0; i < 4; ++i)
    if (std::fabs(a.v[i] - b.v[i]) > 0.1) return true;
  // At this point the loads agree within 0.1, so looking at the first opening's is enough. Where
  // the loads are nil, a shifted position makes no difference.
  bool bAnyLoad = false;
  for (double v : a.v) bAnyLoad = bAnyLoad || std::fabs(v) > 0.1;
  if (!bAnyLoad) return false;
  return std::fabs(a.dPos[0] - b.dPos[0]) > 0.1 || std::fabs(a.dPos[1] - b.dPos[1]) > 0.1;
}

// ---------------------------------------------------------------- two adjacent infill openings

namespace {

// The line moved across itself by d towards the point.
CGLine lnShiftedTowards(const CGLine& line, const CGPoint& towards, double d) {
  // Tests which side of the line the point lies on and moves both ends the same way, so the result
  // stays parallel to the line and has the same length.
  const double a = line.dGetDirection();
  const double n = bIsOnPositiveSide(line.m_pntStart, a, towards) ? a + 90 : a - 90;
  CGLine out = line;
  vPolarPnt(line.m_pntStart, d, n, out.m_pntStart);
  vPolarPnt(line.m_pntEnd, d, n, out.m_pntEnd);
  return out;
}

// The line at the truss's inner ply: its outer line moved towards the other
// truss by half of what its plan width has beyond one ply.
CGLine lnInnerPly(const CRTruss& t, const CRTruss& other) {
  // Two plies of 45 have a plan width of 90, so the line moves by (90 - 45) / 2 = 22.5. A single
  // ply is not moved.
  const CGPoint m = other.m_pntEnd[0].vGetMid(other.m_pntEnd[1]);
  return lnShiftedTowards(t.lnGetOuterLineOrAxis(), m, (t.dGetPlanWidth() - t.dGetThickness()) / 2);
}

}  // namespace

// Finds places for trusses between L and R: first one beside each opening edge that has room for
// it, then the rest by vLayoutBetweenTrusses at spacing s. Positions are added to out, which is
// not emptied here.
void vGetAdjacentInfillPositions(const CROpening& opening, const CRTruss& L, const CRTruss& R, double s,
                                 CGPointArray& out) {
  const CGLine HL = lnInnerPly(L, R);
  const CGLine HR = lnInnerPly(R, L);
  const CGLine Lo = L.lnGetOuterLineOrAxis();
  if (Lo.m_pntStart.bSame2D(Lo.m_pntEnd) || HL.m_pntStart.bSame2D(HL.m_pntEnd)) return;
  const CGPoint mHL = HL.m_pntStart.vGetMid(HL.m_pntEnd);
  const CGPoint mHR = HR.m_pntStart.vGetMid(HR.m_pntEnd);
  const CGPoint mLo = Lo.m_pntStart.vGetMid(Lo.m_pntEnd);
  const double dLo = Lo.dGetDirection();
  const double n = bIsOnPositiveSide(Lo.m_pntStart, dLo, mHR) ? dLo + 90 : dLo - 90;
  // t is half a ply. w is the distance from L's outer line that an opening edge must exceed for a
  // separate truss to fit: with plies of 45 and a width of 90 it is 67.5.
  const double t = L.dGetThickness() / 2;
  const double w = (L.dGetPlanWidth() + L.dGetThickness()) / 2;
  const double dToHR = Lo.dDistToLine(mHR);

  CGPointArray stations;
  for (const CROpening* o : {&opening, static_cast<const CROpening*>(opening.m_pAdjacent)}) {
    if (!o) continue;
    CGPointArray outline;
    o->vGetOutline(outline);
    if (outline.GetSize() == 0) continue;
    double dMin = 0;
    double dMax = 0;
    for (int i = 0; i < outline.GetSize(); ++i) {
      const double d = Lo.dDistToLine(outline[i]);
      if (i == 0 || d < dMin) dMin = d;
      if (i == 0 || d > dMax) dMax = d;
    }
    CGPoint p;
    if (dMin > w) {
      // The truss stands just outside the opening with its side on the edge: for an edge at 1000
      // and a ply of 45 its centre is at 977.5. The far edge is treated likewise, with t added.
      vPolarPnt(mLo, dMin - t, n, p);
      stations.Add(p);
    }
    if (std::fabs(dToHR - dMax) > w) {
      vPolarPnt(mLo, dMax + t, n, p);
      stations.Add(p);
    }
  }
  // The stations come from two openings in turn, so they are put in order of their distance from
  // L's inner ply.
  stations.vSortByDist(mHL, false);

  const double dHL = HL.dGetDirection();
  std::vector<CGLine> stationLines;
  for (const CGPoint& st : stations) {
    CGLine line;
    // Extends a station to a full line, parallel to L's inner ply and ending level with it.
    if (bIntersectDir(st, dHL, HL.m_pntStart, dHL + 90, line.m_pntStart) &&
        bIntersectDir(st, dHL, HL.m_pntEnd, dHL + 90, line.m_pntEnd))
      stationLines.push_back(line);
  }
  CGPoint xEnd;
  // The point where the perpendicular from the middle of L's inner ply meets R's. Without it there
  // is no stretch to lay trusses on.
  if (!bIntersectDir(HR.m_pntStart, HR.dGetDirection(), mHL, dHL + 90, xEnd)) return;
  for (const CGPoint& st : stations) {
    CGPoint foot;
    if (bPerpFoot(mHL, xEnd, st, foot)) out.Add(st);
  }
  vLayoutBetweenTrusses(HL, HR, stationLines, s, out);
}

// Brings the trusses between the edges to the number of positions found and moves them there in
// order. A run of 6 with 4 positions loses its first two; a run of 3 gains one copy.
void vLayoutAdjacentInfill(CVogDoc& doc, CROpening& opening, CRTruss& L, CRTruss& R, double s) {
  CObArray run;
  for (CObject* o : opening.m_aCutTrusses)
    if (o != &L && o != &R) run.Add(o);
  // Nothing to copy the missing trusses from, or a spacing that would lay
  // the trusses on top of each other (or none, deleting them).
  if (run.GetSize() == 0 || s < kTrimLeastSpacing) return;
  CGPointArray positions;
  vGetAdjacentInfillPositions(opening, L, R, s, positions);
  const int nWant = positions.GetSize();
  vResizeRun(doc, run, nWant);
  for (int i = 0; i < run.GetSize(); ++i) {
    CRTruss* t = TrussOf(run[i]);
    const CGPoint& at = positions[i];
    const double a = t->dGetAngle();
    const double d = dDistToLine(t->m_pntEnd[0], t->m_pntEnd[1], at);
    t->vMoveDir(bIsOnPositiveSide(t->m_pntEnd[0], a, at) ? a + 90 : a - 90, d);
    t->vSetPlies(1, false);
    t->vSetGirder(false);
    t->m_nRefLine = 1;
  }
  // vResizeRun may have deleted trusses that this list still names, so it is refilled from the
  // run. L and R are not in it afterwards.
  opening.m_aCutTrusses.RemoveAll();
  opening.m_aCutTrusses.Append(run);
}

void CROpeningTrim::vMakeTrimRectFor(CVogDoc& doc, const CROpening& opening, double a, CGPointArray& out) {
  ::vMakeTrimRect(opening, a, out, &doc);
}

bool CROpeningTrim::bGetEavesDirectionAt(CVogDoc& doc, const CGPoint& pnt, double& a) {
  return ::bGetEavesDirection(doc, pnt, a);
}

bool CROpeningTrim::bTrussLiesAlongEdge(const CObject& truss, const CGPointArray& polygon) {
  // An object that is no truss gives false.
  const auto* t = dynamic_cast<const CRTruss*>(&truss);
  return t && ::bLiesAlongEdge(*t, polygon);
}
