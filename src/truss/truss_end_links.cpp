// The end links of a truss: the link state of each end, the rules that say
// whether and how an end may rest on another truss, automatic linking and
// attaching, fitting the ends onto what they rest on, the list of trusses
// linked to a truss (kept in document order) and handing links over when a
// truss is divided or replaced.
#include <cmath>

#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "platform/service.h"
#include "roof/roof_surface.h"
#include "truss/chord.h"
#include "truss/truss.h"
#include "truss/truss_design_supports.h"
#include "truss/truss_kind.h"
#include "truss/truss_roof_links.h"

namespace {

// Types from 100 up mean the end holds a CRRoofSurfaceLine, lower non-zero types a CRTruss. The
// casts of m_pLink below are chosen by this split, so a new link type has to be numbered on the
// right side of 100.
bool bIsRoofLineType(short nType) { return nType >= 100; }

// Two directions run the same way or opposite within 0.005 degrees.
bool bLinksParallelDir(double a, double b) { return bParallel(a, b, 0.005); }

bool bIsPanelOrFloor(const CRTruss& t) {
  return t.m_nMainType == kMainTypeWallPanel || t.m_nMainType == kMainTypeRimJoist;
}

bool bIs5Sub18(const CRTruss& t) { return CRTrussKind(&t).bIs5Sub18(); }

// Gives -1 for a null truss, a truss without a document and a truss that is not in the document's
// truss array.
int nDocIndex(const CRTruss* p) {
  const CVogDoc* pDoc = p ? pDocOf(*p) : nullptr;
  const CRTrussAr* pTrusses = pDoc ? const_cast<CVogDoc*>(pDoc)->pGetTrussAr() : nullptr;
  return pTrusses ? pTrusses->Find(const_cast<CRTruss*>(p)) : -1;
}

// Moves a point in plan only; its z stays, so fitting an end sideways does not change its height.
void vSetPlanPnt(CGPoint& p, const CGPoint& to) {
  p.x = to.x;
  p.y = to.y;
}

}  // namespace

// ---------------------------------------------------------------- link state

bool CRTruss::bLinkUsed(int n) const { return m_nLinkUsed[n & 1] == 1 && m_nMainType != kMainTypeRafter; }

// An end in state 2 is fixed and refuses any link. Only this end's fields change: the object on
// the other side is not told, so an old link has to go through vUnlinkEnd first.
void CRTruss::vSetLink(int n, CRObject* pLink) {
  n &= 1;
  if (m_nLinkUsed[n] == 2) return;
  m_pLink[n] = pLink;
  if (pLink) {
    m_nLinkUsed[n] = 1;
  } else {
    m_nLinkUsed[n] = 0;
    m_nLinkType[n] = 0;
  }
  m_bOutlineValid = 0;
}

// Call it after vSetLink, because setting a null link puts the type back to 0. A fixed end keeps
// type 0 whatever is passed.
void CRTruss::vSetLinkType(int n, short nType) {
  n &= 1;
  m_nLinkType[n] = m_nLinkUsed[n] == 2 ? 0 : nType;
  m_bOutlineValid = 0;
}

void CRTruss::vSetLinkUsed(int n, int nState) {
  n &= 1;
  if (nState == 2) {
    // vUnlinkEnd reads the pointer and the type, so it has to run before both are wiped.
    vUnlinkEnd(n);
    m_pLink[n] = nullptr;
    m_nLinkType[n] = 0;
  }
  m_nLinkUsed[n] = nState;
  m_bOutlineValid = 0;
}

// Only the state drops to 0; pointer and type stay, yet bLinkUsed already answers false for the
// end.
void CRTruss::vReleaseLink(int n) {
  if (m_nLinkUsed[n & 1] != 2) m_nLinkUsed[n & 1] = 0;
}

// Wipes this end only. Where the other side still lists this truss, vUnlinkEnd must come first,
// since it finds that side through the pointer and type erased here.
void CRTruss::vClearLink(int n) {
  n &= 1;
  vSetLink(n, nullptr);
  vReleaseLink(n);
  m_nLinkType[n] = 0;
  m_bOutlineValid = 0;
}

// Sets both sides of a link: the end's own fields, then the truss's list or the roof line's. The
// result is read back from the field, so it is 0 for a null link and when a fixed end refused it.
int CRTruss::iLink(int n, CRObject* pLink, short nType) {
  n &= 1;
  vSetLink(n, pLink);
  vSetLinkType(n, nType);
  if (auto* pTruss = dynamic_cast<CRTruss*>(pLink)) pTruss->vAddLinkedBy(this);
  if (pLink && bIsRoofLineType(nType)) vAddTrussToRoofLine(*pLink, *this);
  return m_pLink[n] == pLink && pLink ? 1 : 0;
}

void CRTruss::vLinkEnd(int n, CRObject* pLink, short nType) { iLink(n, pLink, nType); }

// Takes this truss off the other side's books and leaves its own pointer and type standing;
// callers follow with vClearLink. An end without a pointer or with type 0 has nothing to undo.
void CRTruss::vUnlinkEnd(int n) {
  n &= 1;
  if (!m_pLink[n] || m_nLinkType[n] == 0) return;
  if (bIsRoofLineType(m_nLinkType[n])) {
    if (auto* pLine = dynamic_cast<CRRoofSurfaceLine*>(m_pLink[n])) pLine->vRemoveTruss(this);
  } else if (auto* pTruss = dynamic_cast<CRTruss*>(m_pLink[n])) {
    pTruss->vRemoveLinkedBy(this);
  }
}

// ---------------------------------------------------------------- the trusses linked to this one

void CRTruss::vAddLinkedBy(CRTruss* pTruss) {
  if (!pTruss || m_aLinkedBy.Find(pTruss) >= 0) return;
  // Keeps the list in document order: with linked trusses at indices 2, 5 and 9, one at index 7
  // goes in before 9. A truss with index -1 is put at the end.
  const int nIndex = nDocIndex(pTruss);
  if (nIndex >= 0) {
    for (int i = 0; i < m_aLinkedBy.GetSize(); ++i)
      if (nDocIndex(static_cast<CRTruss*>(m_aLinkedBy[i])) > nIndex) {
        m_aLinkedBy.InsertAt(i, pTruss);
        return;
      }
  }
  m_aLinkedBy.Add(pTruss);
}

void CRTruss::vRemoveLinkedBy(CRTruss* pTruss) {
  const int i = m_aLinkedBy.Find(pTruss);
  if (i >= 0) {
    m_aLinkedBy.RemoveAt(i);
    return;
  }
  // Trusses meeting end to end hold each other at their ends, not in the list.
  for (int n = 0; n < 2; ++n)
    if (pTruss && m_pLink[n] == pTruss && m_nLinkType[n] == 10) {
      // vClearLink does not call back to pTruss, so two trusses joined end to end cannot keep
      // unlinking each other in turn.
      vClearLink(n);
      return;
    }
}

// Swaps the truss in place, so the list order and the type and state of the ends survive. Returns
// the position in the list, or the list's size when pOld was not in it.
int CRTruss::nReplaceLinkRefs(CRTruss* pOld, CRTruss* pNew) {
  const int i = m_aLinkedBy.Find(pOld);
  if (i >= 0) m_aLinkedBy.SetAt(i, pNew);
  for (int n = 0; n < 2; ++n)
    if (pOld && m_pLink[n] == pOld) {
      m_pLink[n] = pNew;
      m_bOutlineValid = 0;
    }
  return i >= 0 ? i : m_aLinkedBy.GetSize();
}

// Changes only what the supporting object remembers. This truss's own end fields stay as they are,
// and those of pNew are not set here.
void CRTruss::vMoveBackLink(int n, CRTruss* pNew) {
  n &= 1;
  if (!m_pLink[n] || !pNew) return;
  if (bIsRoofLineType(m_nLinkType[n])) {
    if (auto* pLine = dynamic_cast<CRRoofSurfaceLine*>(m_pLink[n])) {
      pLine->vRemoveTruss(this);
      vAddTrussToRoofLine(*pLine, *pNew);
    }
  } else if (m_nLinkType[n] != 0) {
    if (auto* pTruss = dynamic_cast<CRTruss*>(m_pLink[n])) pTruss->nReplaceLinkRefs(this, pNew);
  }
}

// Shares out the linked trusses by where their axes cross this one, so both trusses must already
// have their final end points. With this truss from 0 to 4000 and pOther from 4000 to 10000, a
// crossing at 7000 moves to pOther, one at 4000 stays because this truss is tested first, and one
// at 12000 loses its link.
void CRTruss::vHandOverLinks(CRTruss* pOther) {
  if (!pOther) return;
  pOther->m_aLinkedBy.RemoveAll();
  const auto vClearEndAt = [this](CRTruss& l) {
    for (int n = 0; n < 2; ++n)
      if (l.m_pLink[n] == this) {
        l.vClearLink(n);
        return;
      }
  };
  // Runs backwards because entries are removed on the way. Inserting at the front of the other
  // list then restores the order: C, B, A taken in turn end up as A, B, C.
  for (int i = m_aLinkedBy.GetSize() - 1; i >= 0; --i) {
    auto* l = static_cast<CRTruss*>(m_aLinkedBy[i]);
    CGPoint x;
    if (bIntersectDir(l->m_pntEnd[0], l->dGetAngle(), m_pntEnd[0], dGetAngle(), x)) {
      // The continue skips the RemoveAt below, which is what keeps this truss in the list.
      if (bPntOnSeg(m_pntEnd[0], m_pntEnd[1], x, 0.05)) continue;
      if (bPntOnSeg(pOther->m_pntEnd[0], pOther->m_pntEnd[1], x, 0.05)) {
        pOther->m_aLinkedBy.InsertAt(0, l);
        for (int n = 0; n < 2; ++n)
          if (l->m_pLink[n] == this) {
            l->m_pLink[n] = pOther;
            l->m_bOutlineValid = 0;
            break;
          }
      } else {
        vClearEndAt(*l);
      }
    } else {
      vClearEndAt(*l);
    }
    m_aLinkedBy.RemoveAt(i);
  }
}

// ---------------------------------------------------------------- linking rules

bool CRTruss::bTakesLinks() const {
  return m_nMainType != kMainTypeRafter && (m_nMainType != kMainTypeBeam || m_nSubType == 2);
}

bool CRTruss::bMayAutoLink() const { return m_nMainType != kMainTypeRafter && m_nMainType != kMainTypeWindBrace; }

bool CRTruss::bLinksToRoofLines() const {
  return !(m_nMainType == kMainTypeJoist && m_nSubType == 0) && !(GetKind().bIs9Sub0());
}

// This truss is the one rested on, l the one that wants to rest. The order matters, since the
// first and last rules are one-sided. Without a document the settings read as 0, which gives the
// strict answer: both trusses must be on the same layer.
bool CRTruss::bCanLinkKinds(const CRTruss& l) const {
  const CVogDoc* pDoc = pDocOf(*this);
  const auto nSetting = [pDoc](int n) { return pDoc ? pDoc->nGetCommonShort(n) : 0; };
  if (GetKind().bIs0Sub6() && (CRTrussKind(&l).bIs0Sub0() || CRTrussKind(&l).bIs2Sub2())) return false;
  if (m_nMainType == kMainTypeWallPanel || l.m_nMainType == kMainTypeWallPanel) {
    if (m_nMainType != kMainTypeWallPanel || l.m_nMainType != kMainTypeWallPanel || m_nSubType != l.m_nSubType)
      return false;
    return nSetting(298) != 0 || nGetLayer() == l.nGetLayer();
  }
  if (m_nMainType == kMainTypeRimJoist || l.m_nMainType == kMainTypeRimJoist)
    return m_nMainType == kMainTypeRimJoist && l.m_nMainType == kMainTypeRimJoist;
  if ((m_nMainType == kMainTypeFloorTruss || l.m_nMainType == kMainTypeFloorTruss) && nSetting(164) == 0 &&
      nGetLayer() != l.nGetLayer())
    return false;
  // One-sided: a joist may not rest on a truss for which bIs5Sub18 holds, while the reverse pair
  // passes.
  return !(bIs5Sub18(*this) && l.m_nMainType == kMainTypeJoist);
}

// Whether end g may take a link at P: not fixed, and free or standing on a
// roof line other than along it.
bool CRTruss::bEndAvailable(int g) const {
  if (m_nLinkUsed[g] == 2) return false;
  return m_nLinkUsed[g] == 0 || (bIsRoofLineType(m_nLinkType[g]) && m_nLinkType[g] != 104);
}

// Answers 0 for no link, 3 for resting along the truss and 10 for meeting at a free end. The lines
// in faces are tried first, then those in centres, then the axis. p may be shifted in plan onto
// the axis, so callers pass a copy of their end point.
int CRTruss::nGetLinkTypeAt(CGPoint& p, double dAngle) const {
  if (m_nMainType == kMainTypeRoofCutBeam || bLinksParallelDir(dAngle, dGetAngle())) return 0;
  const double dAxis = dGetAngle();
  // One pass over some lines of this truss; -1 when the pass leaves the
  // answer to the next one.
  const auto nPass = [&](const std::vector<std::pair<CGPoint, CGPoint>>& lines, bool bSecondPass) {
    for (const auto& [a, b] : lines) {
      if (dDistToSeg(p, a, b) > 0.5) continue;
      const CGPoint before = p;
      CGPoint moved;
      if (bIntersectDir(m_pntEnd[0], dAxis, p, dAngle, moved)) vSetPlanPnt(p, moved);
      bool bCoincided = false;
      for (int g = 0; g < 2; ++g) {
        if (!m_pntEnd[g].bSame2D(p)) continue;
        // An end already joined end to end does not count as a meeting, so a further truss
        // arriving there can still get 3.
        if (bLinkUsed(g) && m_nLinkType[g] == 10) continue;
        bCoincided = true;
        if (!bEndAvailable(g)) continue;
        const bool bOwnRule = bSecondPass ? bIsPanelOrFloor(*this) : bIsPanelOrFloor(*this) || bIs5Sub18(*this);
        // For these kinds 10 needs p to have been at the end before the shift; a point that only
        // got there by sliding onto the axis gives 3.
        if (bOwnRule) return p.bSame2D(before) ? 10 : 3;
        return 10;
      }
      if (!bCoincided) return 3;
    }
    // Reached when p was too far from each line, or met only ends that can take no link.
    return -1;
  };
  std::vector<std::pair<CGPoint, CGPoint>> faces;
  faces.emplace_back(pntGetSideEnd(-1, 0, 0), pntGetSideEnd(-1, 1, 0));
  for (int j = 0; j < m_nPlies; ++j) faces.emplace_back(pntGetSideEnd(j, 0, 2), pntGetSideEnd(j, 1, 2));
  if (const int n = nPass(faces, false); n >= 0) return n;
  std::vector<std::pair<CGPoint, CGPoint>> centres;
  for (int j = 0; j < m_nPlies; ++j) centres.emplace_back(pntGetSideEnd(j, 0, 1), pntGetSideEnd(j, 1, 1));
  if (const int n = nPass(centres, true); n >= 0) return n;
  if (dDistToSeg(p, m_pntEnd[0], m_pntEnd[1]) > 0.5) return 0;
  bool bNear = false;
  for (int g = 0; g < 2; ++g) {
    if (m_pntEnd[g].dDist2D(p) > 0.1) continue;
    if (bLinkUsed(g) && m_nLinkType[g] == 10) continue;
    bNear = true;
    if (bEndAvailable(g)) return 10;
  }
  // Near an end that is not available there is no link; away from both ends the truss simply rests
  // on the axis.
  return bNear ? 0 : 3;
}

// The first truss in document order that yields a type wins; later ones are not compared. The end
// is then moved in plan to the point found.
void CRTruss::vAutoLinkEnd(int e) {
  e &= 1;
  if (!bMayAutoLink() || m_nLinkUsed[e] == 2 || bLinkUsed(e)) return;
  CVogDoc* pDoc = pDocOf(*this);
  CRTrussAr* pTrusses = pDoc ? pDoc->pGetTrussAr() : nullptr;
  CRTruss* pTarget = nullptr;
  short nType = 0;
  CGPoint p = m_pntEnd[e];
  if (m_nMainType != kMainTypeRoofCutBeam && pTrusses) {
    for (CObject* pObj : *pTrusses) {
      auto* t = static_cast<CRTruss*>(pObj);
      if (t == this || !t->bTakesLinks() || !t->bCanLinkKinds(*this)) continue;
      int n = t->nGetLinkTypeAt(p, dGetAngle());
      const bool bBeamPair =
          (m_nMainType == kMainTypeJoist && bIs5Sub18(*t)) || (bIs5Sub18(*this) && t->m_nMainType == kMainTypeJoist);
      // Ends that meet but differ in plies or reference line are not joined end to end. A
      // single-ply truss at the end of a two-ply one gets type 2 and so goes into the target's
      // list.
      if (n == 10 && !bIsPanelOrFloor(*this) && (bBeamPair || m_nPlies != t->m_nPlies || m_nRefLine != t->m_nRefLine))
        n = 2;
      if (n != 0) {
        pTarget = t;
        nType = static_cast<short>(n);
        break;
      }
    }
  }
  if (pTarget) {
    vSetLink(e, pTarget);
    vSetLinkType(e, nType);
    vSetPlanPnt(m_pntEnd[e], p);
    if (nType != 10) {
      pTarget->vAddLinkedBy(this);
      return;
    }
    // A type 10 link is mutual: each truss points at the other and neither enters a list. The
    // target's end is found by position, so this end must have been moved to p already.
    const int g = m_pntEnd[e].bSame2D(pTarget->m_pntEnd[0]) ? 0 : 1;
    pTarget->vSetLink(g, this);
    pTarget->vSetLinkType(g, 10);
    if (m_nMainType == kMainTypeWallPanel && pTarget->m_nMainType == kMainTypeWallPanel) {
      if (pTarget->m_nPanelLinkType[g] == 1) {
        if (bPerpendicular(dGetAngle(), pTarget->dGetAngle(), 0.005)) {
          // At a right angle the shorter panel gets 2 and the longer 3; on equal lengths the
          // target gets 2. A target of 3000 against 5000 here gives target 2, this panel 3.
          const bool bTargetShorter = pTarget->dGetLength2D() <= dGetLength2D();
          pTarget->vSetPanelLinkType(g, bTargetShorter ? 2 : 3);
          vSetPanelLinkType(e, bTargetShorter ? 3 : 2);
        } else {
          pTarget->vSetPanelLinkType(g, 4);
          vSetPanelLinkType(e, 4);
        }
      } else {
        const int t = pTarget->m_nPanelLinkType[g];
        // The target's end was settled earlier, so this end takes the counterpart: 2 against 3, 3
        // against 2, 4 against 4, otherwise 1.
        vSetPanelLinkType(e, t == 2 ? 3 : t == 3 ? 2 : t == 4 ? 4 : 1);
      }
    }
    return;
  }
  // Linking a free end to a roof-surface line needs the roof surfaces' line
  // search at a point, which the roof library does not offer yet.
}

// Counts ends, not trusses: one resting with both ends adds 2 but is listed once. Unlike
// vAutoLinkEnd, it leaves the end points where they are and skips an unequal type 10 instead of
// turning it into 2.
int CRTruss::nAttachEnds(const CObArray& trusses) {
  int nLinked = 0;
  for (CObject* pObj : trusses) {
    auto* l = dynamic_cast<CRTruss*>(pObj);
    if (!l || l == this || !bCanLinkKinds(*l)) continue;
    for (int e = 0; e < 2; ++e) {
      if (l->bLinkUsed(e) || l->m_nLinkUsed[e] == 2 || l->m_pLink[e] || !l->bMayAutoLink()) continue;
      CGPoint p = l->m_pntEnd[e];
      const int n = nGetLinkTypeAt(p, l->dGetAngle());
      if (n == 0) continue;
      if (n == 10 && (m_nPlies != l->m_nPlies || m_nRefLine != l->m_nRefLine)) continue;
      l->vSetLink(e, this);
      l->vSetLinkType(e, static_cast<short>(n));
      vAddLinkedBy(l);
      ++nLinked;
    }
  }
  return nLinked;
}

// Handles the case nGetLinkTypeAt turns down, two trusses in the same direction. Only the panel
// link types are set to 2; no link pointer is made.
void CRTruss::vJoinParallelEnd(int e, const CObArray& trusses) {
  e &= 1;
  for (CObject* pObj : trusses) {
    auto* t = dynamic_cast<CRTruss*>(pObj);
    if (!t || t == this || !t->bTakesLinks() || !t->bCanLinkKinds(*this)) continue;
    if (!bLinksParallelDir(t->dGetAngle(), dGetAngle())) continue;
    for (int j = 0; j < 2; ++j)
      if (t->m_pntEnd[j].bSame2D(m_pntEnd[e])) {
        t->vSetPanelLinkType(j, 2);
        vSetPanelLinkType(e, 2);
        return;
      }
  }
}

// ---------------------------------------------------------------- fitting the ends

bool CRTruss::bFitEndToLine(int e, const CGPoint& a, const CGPoint& b, double dDirection) {
  e &= 1;
  CGPoint x;
  // The crossing may overshoot the segment by 0.5: on one from 0 to 4000, a crossing at 4000.3
  // holds and one at 4001 drops the link. The end slides along the truss's own axis, so the
  // direction stays.
  if (bIntersectDir(m_pntEnd[0], dGetAngle(), a, dDirection, x) && dDistToSeg(x, a, b) <= 0.5) {
    vSetPlanPnt(m_pntEnd[e], x);
    m_bOutlineValid = 0;
    return true;
  }
  // The end no longer meets what it rested on.
  vUnlinkEnd(e);
  vClearLink(e);
  return false;
}

void CRTruss::vFitToLinks(CVogDoc* pDoc) {
  // Taken before any end moves, for the comparison that decides about the design status below.
  const double dOldLength = dGetOverallLength();
  m_bOutlineValid = 0;
  for (int e = 0; e < 2; ++e) {
    if (!m_pLink[e] || !bLinkUsed(e)) continue;
    if (bIsRoofLineType(m_nLinkType[e])) {
      auto* pLine = dynamic_cast<CRRoofSurfaceLine*>(m_pLink[e]);
      if (!pLine) continue;
      CGPoint a;
      CGPoint b;
      pLine->vGetPnts(a, b);
      // Types 101 and 102 pin the end to the line's start or end without looking for a crossing,
      // so the truss may turn.
      if (m_nLinkType[e] == 101) {
        vSetPlanPnt(m_pntEnd[e], a);
      } else if (m_nLinkType[e] == 102) {
        vSetPlanPnt(m_pntEnd[e], b);
      } else if (m_nLinkType[e] == 104 && bLinksParallelDir(dGetAngle(), dGetDirection(a, b))) {
        pLine->vRemoveTruss(this);
        vClearLink(e);
      } else {
        bFitEndToLine(e, a, b, dGetDirection(a, b));
      }
    } else if (const auto* t = dynamic_cast<const CRTruss*>(m_pLink[e])) {
      // Trusses that go on end to end run parallel: there is no crossing to fit to.
      if (m_nLinkType[e] == 10) continue;
      // Measured against the other truss's axis between its end points, not its faces.
      bFitEndToLine(e, t->m_pntEnd[0], t->m_pntEnd[1], t->dGetAngle());
    }
  }
  // Without the active overhang no end stays cut at a girder.
  if (!m_bOvhActive || !bExtendsEnds())
    for (int e = 0; e < 2; ++e) {
      m_bEndCutoff[e] = false;
      m_pCutGirder[e] = nullptr;
    }
  m_bOutlineValid = 0;
  CGPoint pnts[6];
  int n = 0;
  vGetOutlinePoints(pnts, n);
  if (pDoc)
    if (auto* pRoof = TRService<CRTrussDesignSupportServices>::Get()) pRoof->vUpdateHeights(*pDoc, *this);
  // An infill may change length by up to 100 before its design status is reset, other trusses by
  // 0.1: a change of 60 resets a truss but not an infill.
  const double dLimit = m_nMainType == kMainTypeInfill ? 100 : 0.1;
  if (std::fabs(dGetOverallLength() - dOldLength) > dLimit) vResetDesignStatus();
  if (!m_bOffsetChordSide && !bAnyChordOffset()) m_bOffsetChordSide = true;
}

bool CRTruss::bAnyChordOffset() const {
  // No chords counts as true, so vFitToLinks leaves m_bOffsetChordSide alone until there are
  // chords to judge by.
  if (m_aChords.empty()) return true;
  for (const auto& c : m_aChords)
    if (c->bIsOffset(0)) return true;
  return false;
}

// Works without a document too: the ends are still fitted and only the height update is skipped.
void CRTruss::vUpdate() { vFitToLinks(pDocOf(*this)); }
