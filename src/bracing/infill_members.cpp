// The members of an infill section: plan trusses of main type 5 made from the
// member lines, one builder per sub-type, and the links of their ends to the
// boundaries, to each other and to trusses nearby.
#include <cmath>
#include <utility>

#include "bracing/infill.h"
#include "bracing/infill_lines.h"
#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "marks/split_marks.h"
#include "model/common_settings.h"
#include "roof/roof_measure.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace {

// The builders give this type where a member rests on another truss; posts and joists take the
// carried type at the boundaries instead.
constexpr short kLinkSupported = 2;  // an end resting on the other truss
constexpr short kLinkCarried = 3;    // an end carried by a boundary
// A boundary's link is followed to a neighbouring truss only while its type is below this;
// vLinkMemberEnd, vLinkMemberEndEx and vJoinMembers pass over the rest.
constexpr short kFirstRoofCode = 100;
constexpr double kOnLine = 1;           // a point lies on a line within this
constexpr double kSameLength = 1;       // members within this in plan length share a mark
constexpr double kParallelTol = 0.005;  // degrees
// bHasParallelCover treats a line as covered when a parallel truss lies within this distance of it
// and runs beside more than the share below of its length.
constexpr double kCoverReach = 300;
constexpr double kCoverShare = 0.75;

// The distance is to the segment, not the endless line, so a point past an end by 1 or more is off
// it.
bool bOn(const CGPoint& p, const CGPoint& a, const CGPoint& b) { return dDistToSeg(p, a, b) < kOnLine; }

bool bOnTruss(const CGPoint& p, const CRTruss& t) { return bOn(p, t.m_pntEnd[0], t.m_pntEnd[1]); }

bool bIsMember(const CRObAr& members, const CObject* p) {
  for (CObject* m : members)
    if (m == p) return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------- common steps

void CRInfillSection::vAddMember(CVogDoc& doc, CRTruss* pMember) {
  // A new member must stay the last entry of m_aMembers: vCreateType8Members takes a too short
  // binder out again by removing the last index.
  pMember->vAdd(&doc);
  vAttach(pMember);
  m_aMembers.Add(pMember);
}

// The first earlier member of the same builder within the length tolerance lends its mark,
// otherwise a new one is made for the type. Matches can chain: after 3000 and 3000.8, a member of
// 3001.6 misses the first by 1.6 but matches the second by 0.8, and so takes the mark those two
// share.
CString CRInfillSection::sGetMemberMark(CVogDoc& doc, const CRTruss& member,
                                        const std::vector<CRTruss*>& sameBuilder) const {
  const double dLength = member.lnGetLine().dLength2D();
  for (const CRTruss* t : sameBuilder)
    if (std::fabs(t->lnGetLine().dLength2D() - dLength) <= kSameLength) return t->m_sMark;
  return sMakeMarkInDoc(doc, member.nGetTypeIndex(&doc));
}

namespace {

// What a builder gives each of its members besides ends and mark.
struct SMemberMake {
  short nSubType = 0;
  // Without this flag dHeight is ignored and the truss keeps the height it already has; bSpacing
  // does the same for dSpacing.
  bool bHeight = false;
  double dHeight = 0;
  int nOpeningSide = 0;
  bool bSpacing = false;
  double dSpacing = 0;
};

// Where each sub-type's members show their mark: along the member (0 at end
// 0, 1 middle, 2 at end 1) and across it (0 left, 1 on the axis, 2 right).
// Posts stand beside the rafters' and joists' marks, collars and rafters
// carry theirs at the far end, binders at the near end.
std::pair<short, short> InfillMemberDisplayPair(short nSubType) {
  // Sub-types 0, 3, 5 and 6 take the default pair, the middle of the member on its left.
  switch (nSubType) {
    case 7:
      return {1, 2};
    case 1:
    case 9:
      return {2, 0};
    case 8:
      return {0, 0};
    default:
      return {1, 0};
  }
}

}  // namespace

// Common path of the builders: make the truss, place it, mark it, register it with document and
// section, and append it to sameBuilder. Links are left to the caller, since which trusses an end
// may rest on differs by sub-type.
static CRTruss* pMakeMember(CRInfillSection& sec, CVogDoc& doc, const SMemberMake& member, const CGPoint& a,
                            const CGPoint& b, std::vector<CRTruss*>& sameBuilder) {
  auto* t = new CRTruss(&doc, CRTrussKind(kMainTypeInfill, member.nSubType));
  t->vSetEnd(0, a);
  t->vSetEnd(1, b);
  if (member.bHeight) t->m_dHeight[0] = t->m_dHeight[1] = member.dHeight;
  // The ends must be set by now, because the mark is chosen by plan length. The truss joins
  // sameBuilder only further down, so it cannot be matched with itself.
  t->iSetMark(sec.sGetMemberMark(doc, *t, sameBuilder));
  // The member's display pair: where its mark shows, in place of the
  // document's defaults a new truss takes.
  const auto [nAlong, nAcross] = InfillMemberDisplayPair(member.nSubType);
  t->m_nMarkAnchor = nAlong;
  t->m_nMarkSide = nAcross;
  t->vSetOpeningSide(member.nOpeningSide);
  if (member.bSpacing) t->m_dCC = member.dSpacing;
  sec.vAddMember(doc, t);
  sameBuilder.push_back(t);
  return t;
}

// ---------------------------------------------------------------- finding trusses

CRTruss* CRInfillSection::pFindParallelTruss(const CObArray& trusses, const CGPoint& pnt) const {
  // The far edge stands in for a second boundary here. A truss qualifies when it is parallel to
  // that edge, its line passes both edge points and pnt lies on its length; the first in list
  // order wins, and null means there is none.
  const double dEdge = dGetDirection(m_pntEdge1, m_pntEdge2);
  for (CObject* o : trusses) {
    auto* t = dynamic_cast<CRTruss*>(o);
    // The first truss and the section's own members are left out, so a joist lying along the far
    // edge is not taken for the truss behind it.
    if (!t || t == m_pTruss || bIsMember(m_aMembers, t)) continue;
    if (!bParallel(t->dGetAngle(), dEdge, kParallelTol)) continue;
    // Half the plan width plus a small margin: a truss 45 wide accepts points up to 22.6 from its
    // line.
    const double w = t->dGetPlanWidth() / 2 + 0.1;
    const CGLine outer = t->lnGetOuterLineOrAxis();
    if (outer.dDistToLine(m_pntEdge1) <= w && outer.dDistToLine(m_pntEdge2) <= w && outer.dDistToSeg(pnt) <= w)
      return t;
  }
  return nullptr;
}

// The boundaries come before the members, so an end where a member meets a boundary goes to the
// boundary. Null tells vCreateType9Members to drop the collar.
CRTruss* CRInfillSection::pFindTrussAt(const CGPoint& pnt) const {
  if (bOn(pnt, m_pntLine1[0], m_pntLine1[1])) return m_pTruss;
  if (m_pTruss2 && bOn(pnt, m_pntLine2[0], m_pntLine2[1])) return m_pTruss2;
  for (CObject* o : m_aMembers)
    if (auto* t = static_cast<CRTruss*>(o); bOnTruss(pnt, *t)) return t;
  return nullptr;
}

// The truss's ends are projected onto the line from a to b and the common stretch is compared with
// the line's length. For a line of 4000 and a truss from -500 to 3200 the overlap is 3200, above
// 3000, so it is covered; a truss ending at exactly 3000 would not cover it.
bool CRInfillSection::bHasParallelCover(const CObArray& trusses, const CGPoint& a, const CGPoint& b) const {
  const double dLength = a.dDist2D(b);
  const double dDir = dGetDirection(a, b);
  if (dLength <= 0) return false;
  for (CObject* o : trusses) {
    auto* t = dynamic_cast<CRTruss*>(o);
    if (!t || bIsMember(m_aMembers, t)) continue;
    const CRTrussKind kind(t);
    if (!(kind.bIs0Sub0() || kind == CRTrussKind(kMainTypeInfill, 5))) continue;
    if (!bParallel(t->dGetAngle(), dDir, kParallelTol)) continue;
    // Measuring from a alone is enough, as the truss has just been found parallel to the line.
    if (dDistToLine(t->m_pntEnd[0], t->m_pntEnd[1], a) > kCoverReach) continue;
    const double d0 = dProjectOnDir(a, dDir, t->m_pntEnd[0]);
    const double d1 = dProjectOnDir(a, dDir, t->m_pntEnd[1]);
    // Sorting d0 and d1 makes the truss's own direction irrelevant. A truss wholly before or
    // behind the line gives a negative overlap and fails the test.
    const double dOverlap = std::min(std::max(d0, d1), dLength) - std::max(std::min(d0, d1), 0.0);
    if (dOverlap > kCoverShare * dLength) return true;
  }
  return false;
}

// ---------------------------------------------------------------- links

void CRInfillSection::vLinkMemberEnd(CVogDoc& doc, CRTruss& member, int nEnd, const std::vector<CRTruss*>& type5) {
  // An end that is already linked is left as it is. Otherwise the candidates are tried in a fixed
  // order and the first that accepts ends the search, so moving a block changes which truss wins
  // where several meet.
  if (member.nGetLinkUsed(nEnd)) return;
  const CGPoint p = member.pntGetEnd(static_cast<short>(nEnd));
  // Refuses null and the member itself. As it is called behind the position tests with &&, a
  // refusal lets the search go on to the next candidate.
  const auto link = [&](CRTruss* t, short nType) {
    if (!t || t == &member) return false;
    member.iLink(nEnd, t, nType);
    return true;
  };
  if (bOn(p, m_pntLine1[0], m_pntLine1[1]) && link(m_pTruss, kLinkSupported)) return;
  if (m_pTruss2 && bOn(p, m_pntLine2[0], m_pntLine2[1]) && link(m_pTruss2, kLinkSupported)) return;
  const CObArray* pTrusses = doc.pGetTrussAr();
  if (pTrusses)
    for (CObject* o : *pTrusses) {
      auto* t = dynamic_cast<CRTruss*>(o);
      if (t && t != &member && CRTrussKind(t).bIsSub2Of0or5() && bOnTruss(p, *t) && link(t, kLinkSupported)) return;
    }
  for (CRTruss* t : type5)
    if (bOnTruss(p, *t) && link(t, kLinkSupported)) return;
  // Only a section without a second boundary looks for a truss along its far edge.
  if (!m_pTruss2 && pTrusses && link(pFindParallelTruss(*pTrusses, p), kLinkSupported)) return;
  // The trusses roof surfaces report at a point wait for the roof's truss
  // search; the first truss's own links are asked next.
  for (int n = 0; m_pTruss && n < 2; ++n) {
    auto* t = dynamic_cast<CRTruss*>(m_pTruss->pGetLink(n));
    if (t && m_pTruss->bLinkUsed(n) && m_pTruss->nGetLinkType(n) < kFirstRoofCode && bOnTruss(p, *t) &&
        link(t, kLinkSupported))
      return;
  }
}

// Unlike vLinkMemberEnd, this also accepts the section's own members and the trusses linked to the
// first truss, but makes no search for sub-type 2 trusses in the document. It sees just the
// members made so far, so the order in which builders run decides what can be found.
void CRInfillSection::vLinkMemberEndEx(CVogDoc& doc, CRTruss& member, int nEnd) {
  if (member.nGetLinkUsed(nEnd)) return;
  const CGPoint p = member.pntGetEnd(static_cast<short>(nEnd));
  const auto link = [&](CRTruss* t) {
    if (!t || t == &member) return false;
    member.iLink(nEnd, t, kLinkSupported);
    return true;
  };
  if (bOn(p, m_pntLine1[0], m_pntLine1[1]) && link(m_pTruss)) return;
  if (m_pTruss2 && bOn(p, m_pntLine2[0], m_pntLine2[1]) && link(m_pTruss2)) return;
  for (CObject* o : m_aMembers) {
    auto* t = static_cast<CRTruss*>(o);
    // Posts count as a support only where the section lets members rest on them.
    if (t->m_nSubType == 7 && !bLinkToType7()) continue;
    if (t != &member && bOnTruss(p, *t) && link(t)) return;
  }
  const CObArray* pTrusses = doc.pGetTrussAr();
  if (!m_pTruss2 && pTrusses && link(pFindParallelTruss(*pTrusses, p))) return;
  if (!m_pTruss) return;
  for (int n = 0; n < 2; ++n) {
    auto* t = dynamic_cast<CRTruss*>(m_pTruss->pGetLink(n));
    if (t && m_pTruss->bLinkUsed(n) && m_pTruss->nGetLinkType(n) < kFirstRoofCode && bOnTruss(p, *t) && link(t)) return;
  }
  for (CObject* o : m_pTruss->m_aLinkedBy) {
    auto* t = dynamic_cast<CRTruss*>(o);
    if (!t || bIsMember(m_aMembers, t)) continue;
    // Measured against half the plan width, so an end that stops at the face of the truss instead
    // of its axis is still found.
    if (t->lnGetOuterLineOrAxis().dDistToSeg(p) <= t->dGetPlanWidth() / 2 + 0.1 && link(t)) return;
  }
}

// Runs over finished members in two passes: free ends are linked to the other members they touch,
// then the trusses that the boundaries are linked to are offered all members for attaching.
void CRInfillSection::vJoinMembers() {
  for (CObject* o : m_aMembers) {
    auto* m = static_cast<CRTruss*>(o);
    for (int n = 0; n < 2; ++n) {
      if (m->nGetLinkUsed(n)) continue;
      const CGPoint p = m->pntGetEnd(static_cast<short>(n));
      for (CObject* q : m_aMembers) {
        auto* other = static_cast<CRTruss*>(q);
        // Members are joined only when both or neither answer true to bIs5Side1; a touching pair
        // that differs stays unlinked.
        if (other == m || CRTrussKind(other).bIs5Side1() != CRTrussKind(m).bIs5Side1()) continue;
        if (bOnTruss(p, *other)) {
          m->iLink(n, other, kLinkSupported);
          break;
        }
      }
    }
  }
  // The members are handed over in a separate list, so nAttachEnds does not work on m_aMembers
  // itself.
  CObArray members;
  members.Append(m_aMembers);
  for (CRTruss* b : {m_pTruss, m_pTruss2}) {
    if (!b) continue;
    for (int n = 0; n < 2; ++n)
      if (b->bLinkUsed(n) && b->nGetLinkType(n) < kFirstRoofCode)
        if (auto* t = dynamic_cast<CRTruss*>(b->pGetLink(n))) t->nAttachEnds(members);
  }
}

// ---------------------------------------------------------------- builders

namespace {

// The plan slope of a surface in degrees: its rise over a metre square to its base line.
double dInfillSurfaceSlope(const CRRoofSurface& surface, const CGPoint& b0, const CGPoint& b1) {
  // Heights are read at the base line's start and at a point 1000 square to it; a difference of
  // 1000 gives 45 degrees. The absolute value makes the side on which the second point falls
  // irrelevant.
  const double d = dGetDirection(b0, b1);
  CGPoint p = b0, q = CGPoint(b0.x + 1000 * std::cos(dDegToRad(d + 90)), b0.y + 1000 * std::sin(dDegToRad(d + 90)), 0);
  surface.vSetPointHeight(p);
  surface.vSetPointHeight(q);
  return std::atan(std::fabs(q.z - p.z) / 1000) * 180 / dPI;
}

}  // namespace

// Among the surfaces at either end, those whose base line is parallel to the joist and holds one
// of its ends are candidates, and the steepest decides the height. With no candidate the joist
// keeps the height its builder gave it.
void vFitJoistToEaves(const CVogDoc& doc, CRTruss& t) {
  const CRRoofSurface* pSteepest = nullptr;
  double dSteepest = 0;
  for (int n = 0; n < 2; ++n) {
    CObArray surfaces;
    vFindSurfacesAt(&doc, t.m_pntEnd[n], surfaces, true);
    for (CObject* o : surfaces) {
      const auto* s = dynamic_cast<const CRRoofSurface*>(o);
      if (!s) continue;
      CGPoint b0, b1;
      s->vGetBaseStart(b0);
      // The base end must be fetched first, since the direction test to its right reads b1.
      if (!s->bGetBaseEnd(b1) || !bParallel(dGetDirection(b0, b1), t.dGetAngle(), kParallelTol)) continue;
      if (!bOn(t.m_pntEnd[0], b0, b1) && !bOn(t.m_pntEnd[1], b0, b1)) continue;
      const double dSlope = dInfillSurfaceSlope(*s, b0, b1);
      // The first candidate is taken whatever its slope, so a flat surface still counts.
      if (!pSteepest || dSlope > dSteepest) pSteepest = s, dSteepest = dSlope;
    }
  }
  if (!pSteepest) return;
  CGPoint mid((t.m_pntEnd[0].x + t.m_pntEnd[1].x) / 2, (t.m_pntEnd[0].y + t.m_pntEnd[1].y) / 2, 0);
  pSteepest->vSetPointHeight(mid);
  // Half a thickness out from the axis the roof is lower by tan(slope) times that half. At 45
  // degrees, with a thickness of 45 and the roof at 2400 over the middle, the joist gets 2377.5,
  // so its outer upper edge stays under the roof.
  t.m_dHeight[0] = t.m_dHeight[1] = mid.z - std::tan(dDegToRad(dSteepest)) * t.dGetThickness() / 2;
}

void CRInfillSection::vCreateType3Members(CVogDoc& doc, double dDir) {
  if (!m_bSupportMembers) return;
  CGPointArray starts, ends;
  vGetSupportMemberLines(dDir, starts, ends);
  std::vector<CRTruss*> made;
  const CObArray* pTrusses = doc.pGetTrussAr();
  SMemberMake member;
  member.nSubType = 3;
  member.bSpacing = true;
  member.dSpacing = m_dSpacing;
  for (int i = 0; i < starts.GetSize(); ++i) {
    CRTruss* t = pMakeMember(*this, doc, member, starts[i], ends[i], made);
    // One member is made per line, the start linked to the first truss where it lies on its line.
    // The far end tries the second boundary, then another member, then a parallel truss on the far
    // edge.
    if (bOn(starts[i], m_pntLine1[0], m_pntLine1[1])) t->iLink(0, m_pTruss, kLinkSupported);
    if (m_pTruss2 && bOn(ends[i], m_pntLine2[0], m_pntLine2[1])) {
      t->iLink(1, m_pTruss2, kLinkSupported);
      continue;
    }
    for (CObject* o : m_aMembers)
      if (o != t && bOnTruss(ends[i], *static_cast<CRTruss*>(o))) {
        t->iLink(1, static_cast<CRTruss*>(o), kLinkSupported);
        break;
      }
    if (!t->nGetLinkUsed(1) && !m_pTruss2 && pTrusses)
      if (CRTruss* e = pFindParallelTruss(*pTrusses, ends[i])) t->iLink(1, e, kLinkSupported);
  }
}

void CRInfillSection::vCreateType1Members(CVogDoc& doc, double dDir) {
  if (m_bOpeningInfill) return;
  CGPointArray starts, ends;
  vGetType1Lines(doc, dDir, starts, ends);
  // In this layout, and in attics, the lines are split where they cross posts, so the posts must
  // have been made before this builder runs.
  if (m_nMemberLayout == 0 || m_bAttic) {
    std::vector<CRTruss*> posts;
    for (CObject* o : m_aMembers)
      if (auto* t = static_cast<CRTruss*>(o); t->m_nSubType == 7) posts.push_back(t);
    vMergeLineCuts(posts, starts, ends);
  }
  vCutLinesAtSegments(*this, dDir, m_aOpeningsB, starts, ends);
  if (m_nPostLayout != 1) vRemoveNearSegments(m_aOpeningsB, starts, ends);
  // Comes after the cutting and the removal near openings, so those steps do not act on what is
  // put in here.
  vGetType1LinesAtOpenings(doc, starts, ends);
  SMemberMake member;
  member.nSubType = 1;
  // The low support takes precedence over the high one. With neither, bHeight stays false and
  // dHeight is not used.
  member.bHeight = m_bLowSupport || m_bHighSupport;
  member.dHeight = m_bLowSupport ? m_pntLowSupport.z : m_pntHighSupport.z;
  member.bSpacing = true;
  member.dSpacing = m_dSpacing;
  std::vector<CRTruss*> made;
  for (int i = 0; i < starts.GetSize(); ++i) {
    CRTruss* t = pMakeMember(*this, doc, member, starts[i], ends[i], made);
    // Links are made right after each member, so an end can rest only on members that already
    // exist, including earlier ones from this loop.
    vLinkMemberEndEx(doc, *t, 0);
    vLinkMemberEndEx(doc, *t, 1);
  }
}

// The joists are handed back in made, which also serves as the list for sharing marks.
void CRInfillSection::vCreateType5Members(CVogDoc& doc, double dDir, std::vector<CRTruss*>& made) {
  CGPointArray starts, ends;
  vGetType5Lines(doc, dDir, starts, ends);
  const CObArray* pTrusses = doc.pGetTrussAr();
  SMemberMake member;
  member.nSubType = 5;
  member.bHeight = true;
  for (int i = 0; i < starts.GetSize(); ++i) {
    if (starts[i].dDist2D(ends[i]) < kInfillMinLine) continue;
    // A line that an existing truss already runs beside gets no joist. The section's own members
    // do not count as cover.
    if (pTrusses && bHasParallelCover(*pTrusses, starts[i], ends[i])) continue;
    // The members stand at the height of the joints they come from.
    member.dHeight = starts[i].z;
    CRTruss* t = pMakeMember(*this, doc, member, starts[i], ends[i], made);
    t->iLink(0, m_pTruss, kLinkCarried);
    if (m_pTruss2)
      t->iLink(1, m_pTruss2, kLinkCarried);
    else if (CRTruss* e = pTrusses ? pFindParallelTruss(*pTrusses, ends[i]) : nullptr)
      t->iLink(1, e, kLinkCarried);
  }
  // A joist lying on the eaves line of a roof surface follows that surface
  // instead of its joint: its upper edge under the roof at its middle.
  for (CRTruss* t : made) vFitJoistToEaves(doc, *t);
}

// Needs the finished sub-type 5 members: they take part both in laying out the lines and in
// linking the ends.
void CRInfillSection::vCreateType0Members(CVogDoc& doc, double dDir, const std::vector<CRTruss*>& type5) {
  if (m_bOpeningInfill) return;
  CGPointArray starts, ends;
  vGetType0Lines(doc, dDir, type5, starts, ends);
  SMemberMake member;
  member.nSubType = 0;
  member.bSpacing = true;
  member.dSpacing = m_dSpacing;
  std::vector<CRTruss*> made;
  for (int i = 0; i < starts.GetSize(); ++i) {
    CRTruss* t = pMakeMember(*this, doc, member, starts[i], ends[i], made);
    vLinkMemberEnd(doc, *t, 0, type5);
    vLinkMemberEnd(doc, *t, 1, type5);
  }
}

// ---------------------------------------------------------------- posts and raised joints

namespace {

constexpr int kPostDimensionGroup = 4;
constexpr int kOpeningSideB = 1;
constexpr int kOpeningSideA = 2;

}  // namespace

// Minus the design's largest post dimension.
static double dGetPostHeightOffsetOf(const CRTruss& t) {
  const auto* pDims = dynamic_cast<const CRDimensions*>(t.m_Dimensions.pGet());
  // A truss without dimensions gives 0, so heights stay unchanged.
  return pDims ? -pDims->nGetMaxValue(kPostDimensionGroup) : 0;
}

double CRInfillSection::dGetPostHeightOffset() const {
  // The offset applies only in layout 0 with a designed first truss. It is negative or zero for a
  // positive dimension: with 220 as the largest, a start at 2600 puts the posts at 2380.
  if (m_nMemberLayout != 0 || !m_pTruss || !m_pTruss->bHasDesignStatus()) return 0;
  return dGetPostHeightOffsetOf(*m_pTruss);
}

void CRInfillSection::vCreateType7Members(CVogDoc& doc, double dDir) {
  CGPointArray starts, ends;
  int nAtOpenings = 0;
  vGetType7Lines(doc, dDir, starts, ends, nAtOpenings);
  if (starts.IsEmpty()) return;
  // The lines at openings are the last nAtOpenings of the list. With 6 lines and 2 at openings,
  // indices 4 and 5 are treated as such.
  const int nFirstAtOpening = starts.GetSize() - nAtOpenings;
  SMemberMake member;
  member.nSubType = 7;
  member.bHeight = true;
  // All posts stand at one height, taken from the first line, unlike the sub-type 6 members, which
  // follow their own lines.
  member.dHeight = starts[0].z + dGetPostHeightOffset();
  // With the members laid out by the openings, the posts beside them are
  // marked among themselves.
  std::vector<CRTruss*> made, madeAtOpenings;
  // Holds the posts in line order across both mark lists, so that posts[i] still belongs to
  // ends[i] when the links are made.
  std::vector<CRTruss*> posts;
  for (int i = 0; i < starts.GetSize(); ++i) {
    const bool bAtOpening = i >= nFirstAtOpening;
    member.nOpeningSide = bAtOpening ? kOpeningSideB : 0;
    posts.push_back(pMakeMember(*this, doc, member, starts[i], ends[i],
                                bAtOpening && m_nMemberLayout == 1 ? madeAtOpenings : made));
  }
  const CObArray* pTrusses = doc.pGetTrussAr();
  for (size_t i = 0; i < posts.size(); ++i) {
    CRTruss* t = posts[i];
    if (m_pTruss) t->iLink(0, m_pTruss, kLinkCarried);
    if (m_pTruss2)
      t->iLink(1, m_pTruss2, kLinkCarried);
    else if (CRTruss* e = pTrusses ? pFindParallelTruss(*pTrusses, ends[static_cast<int>(i)]) : nullptr)
      t->iLink(1, e, kLinkCarried);
  }
}

// Each member takes the height of its own line. The far end is carried by a second boundary, but
// merely supported by a parallel truss found on the far edge.
void CRInfillSection::vCreateType6Members(CVogDoc& doc, double dDir) {
  CGPointArray starts, ends, crossStarts, crossEnds;
  std::vector<CRTruss*> crossTrusses;
  int nAtOpenings = 0;
  vGetType6Lines(doc, dDir, starts, ends, nAtOpenings, crossStarts, crossEnds, crossTrusses);
  const int nFirstAtOpening = starts.GetSize() - nAtOpenings;
  const CObArray* pTrusses = doc.pGetTrussAr();
  SMemberMake member;
  member.nSubType = 6;
  member.bHeight = true;
  std::vector<CRTruss*> made;
  for (int i = 0; i < starts.GetSize(); ++i) {
    member.dHeight = starts[i].z;
    member.nOpeningSide = i >= nFirstAtOpening ? kOpeningSideA : 0;
    CRTruss* t = pMakeMember(*this, doc, member, starts[i], ends[i], made);
    if (m_pTruss) t->iLink(0, m_pTruss, kLinkCarried);
    if (m_pTruss2)
      t->iLink(1, m_pTruss2, kLinkCarried);
    else if (CRTruss* e = pTrusses ? pFindParallelTruss(*pTrusses, ends[i]) : nullptr)
      t->iLink(1, e, kLinkSupported);
  }
  // The lines that ran into an attic's crossing truss end on it.
  member.bHeight = false;
  member.nOpeningSide = 0;
  // Line i belongs to crossing truss i, so the loop stops at the shorter of the two lists.
  for (int i = 0; i < crossStarts.GetSize() && i < static_cast<int>(crossTrusses.size()); ++i) {
    CRTruss* t = pMakeMember(*this, doc, member, crossStarts[i], crossEnds[i], made);
    if (m_pTruss) t->iLink(0, m_pTruss, kLinkCarried);
    t->iLink(1, crossTrusses[static_cast<size_t>(i)], kLinkCarried);
  }
}

// ---------------------------------------------------------------- attic binders and collars

namespace {

constexpr int kCollarRaiseKind = 13;  // the design's raise of the collars' joints
constexpr int kPostTopKind = 16;      // posts under the collars reach this far above them
constexpr double kMinOverall = 200;   // a binder shorter than this overall is not kept

void vSetMemberHeight(CRTruss& t, double h) { t.m_dHeight[0] = t.m_dHeight[1] = h; }

// Gives 0 for a null truss or one without dimensions, so callers can add or subtract the value
// unconditionally.
int nDimensionValue(const CRTruss* t, int nKind) {
  const auto* pDims = t ? dynamic_cast<const CRDimensions*>(t->m_Dimensions.pGet()) : nullptr;
  return pDims ? pDims->nGetValue(nKind) : 0;
}

}  // namespace

void CRInfillSection::vCreateType8Members(CVogDoc& doc, double dDir) {
  if (m_bOpeningInfill) return;
  CGPointArray starts, ends;
  vGetType8Lines(doc, dDir, starts, ends);
  vCutLinesAtSegments(*this, dDir, m_aOpeningsB, starts, ends);
  if (m_nAtticLayout != 1) vRemoveNearSegments(m_aOpeningsB, starts, ends);
  std::vector<CRTruss*> posts;
  vGetType7Members(posts);
  const CObArray* pTrusses = doc.pGetTrussAr();
  // The base height: from the supports in layout 1, else under a designed
  // truss's posts when the binders do not rest on them.
  double h0 = 0;
  // Low support first, then high support, then the document's wall height.
  if (m_nAtticLayout == 1)
    h0 = m_bLowSupport    ? m_pntLowSupport.z
         : m_bHighSupport ? m_pntHighSupport.z
                          : doc.dGetCommonDouble(kCommonRealWallHeight);
  else if (m_pTruss && m_pTruss->bHasDesignStatus() && !bLinkToType7())
    h0 = dGetPostHeightOffsetOf(*m_pTruss);
  SMemberMake member;
  member.nSubType = 8;
  member.bSpacing = true;
  member.dSpacing = m_dAtticSpacing;
  std::vector<CRTruss*> made;
  for (int i = 0; i < starts.GetSize(); ++i) {
    CRTruss* t = pMakeMember(*this, doc, member, starts[i], ends[i], made);
    // Corners 0 and 1 bound the edge on the first truss, corners 2 and 3 the edge on the second;
    // end n is tested against edge n only.
    const CGPoint* edge[2][2] = {{&m_pntCorner[0], &m_pntCorner[1]}, {&m_pntCorner[2], &m_pntCorner[3]}};
    CRTruss* boundary[2] = {m_pTruss, m_pTruss2};
    for (int n = 0; n < 2; ++n) {
      const CGPoint p = t->pntGetEnd(static_cast<short>(n));
      if (boundary[n] && bOn(p, *edge[n][0], *edge[n][1])) {
        t->iLink(n, boundary[n], kLinkSupported);
      } else if (bLinkToType7()) {
        // There is no break: where several posts hold the point, each later one replaces the link,
        // and the last in the list remains.
        for (CRTruss* post : posts)
          if (bOnTruss(p, *post)) {
            if (t->nGetLinkUsed(n)) t->vUnlinkEnd(n);
            t->iLink(n, post, kLinkSupported);
          }
      } else {
        t->vSetLinkUsed(n, 2);
      }
      if (!t->nGetLinkUsed(n) && !m_pTruss2 && pTrusses)
        if (CRTruss* e = pFindParallelTruss(*pTrusses, p)) t->iLink(n, e, kLinkSupported);
    }
    // On the posts they rest on, or at the base height.
    const auto* pLinked0 = t->nGetLinkUsed(0) ? dynamic_cast<const CRTruss*>(t->pGetLink(0)) : nullptr;
    double h = h0;
    // In layout 0 the height of the truss linked at end 0, or else of the first post, is added to
    // the base. With a base of -220 and the first post at 2380, the binder stands at 2160.
    if (m_nAtticLayout == 0 && (pLinked0 || (!bLinkToType7() && !posts.empty())))
      h = h0 + (pLinked0 ? pLinked0 : posts.front())->m_dHeight[0];
    vSetMemberHeight(*t, h);
    // The overall length is read only after the new height has been set and the truss updated.
    t->vUpdate();
    if (t->dGetOverallLength() < kMinOverall) {
      // Undoes everything done for this binder before deleting it: its links, the list for marks,
      // the attachment, the section's list and the document's lists. Left in made, the deleted
      // truss would be read again when the next binder looks for its mark.
      t->vUnlinkEnd(0);
      t->vUnlinkEnd(1);
      made.pop_back();
      vDetach(t);
      m_aMembers.RemoveAt(m_aMembers.GetSize() - 1);
      doc.vRemoveFromLists(t);
      CObArray gone;
      gone.Add(t);
      doc.vDeleteObjects(gone);
    }
  }
}

void CRInfillSection::vCreateType7At(CVogDoc& doc, const CGPointArray& starts, const CGPointArray& ends) {
  SMemberMake member;
  member.nSubType = 7;
  member.bHeight = true;
  member.nOpeningSide = kOpeningSideA;
  const int nRaise = nDimensionValue(m_pTruss, kCollarRaiseKind);
  std::vector<CRTruss*> made;
  for (int i = 0; i < starts.GetSize(); ++i) {
    // The posts are lowered by the same raise that vCreateType9Members takes off the collars, so
    // both start from their lines' heights in the same way.
    member.dHeight = starts[i].z - nRaise;
    pMakeMember(*this, doc, member, starts[i], ends[i], made);
  }
  const CObArray* pTrusses = doc.pGetTrussAr();
  // Each line yielded exactly one post, so made[i] and ends[i] belong together.
  for (size_t i = 0; i < made.size(); ++i) {
    if (m_pTruss) made[i]->iLink(0, m_pTruss, kLinkCarried);
    if (m_pTruss2)
      made[i]->iLink(1, m_pTruss2, kLinkCarried);
    else if (CRTruss* e = pTrusses ? pFindParallelTruss(*pTrusses, ends[static_cast<int>(i)]) : nullptr)
      made[i]->iLink(1, e, kLinkCarried);
  }
}

void CRInfillSection::vCreateType9Members(CVogDoc& doc, double dDir) {
  if (m_bOpeningInfill) return;
  CGPointArray starts, ends;
  vGetType9Lines(doc, dDir, starts, ends);
  if (starts.IsEmpty()) return;
  // Saved before the cutting below, which can shorten the lists and remove the first line.
  const double t0 = starts[0].z;
  // Collars starting over a side-A opening give way to posts across it.
  CGPointArray postStarts, postEnds;
  vExtendFromOpenings(starts, dDir, postStarts, postEnds);
  // These posts must exist before the collars are made, because pFindTrussAt has to find them as
  // supports.
  vCreateType7At(doc, postStarts, postEnds);
  vCutLinesAtSegments(*this, dDir, m_aOpeningsA, starts, ends);
  const int nRaise = nDimensionValue(m_pTruss, kCollarRaiseKind);
  SMemberMake member;
  member.nSubType = 9;
  member.bHeight = true;
  member.bSpacing = true;
  member.dSpacing = m_dSpacing;
  std::vector<CRTruss*> made;
  for (int i = 0; i < starts.GetSize(); ++i) {
    // A collar needs something to rest on at both ends.
    CRTruss* pAt[2] = {pFindTrussAt(starts[i]), pFindTrussAt(ends[i])};
    if (!pAt[0] || !pAt[1]) continue;
    member.dHeight = starts[i].z - nRaise;
    CRTruss* t = pMakeMember(*this, doc, member, starts[i], ends[i], made);
    t->iLink(0, pAt[0], kLinkSupported);
    t->iLink(1, pAt[1], kLinkSupported);
  }
  // Posts reaching the collars stand up past them.
  const int d16 = nDimensionValue(m_pTruss, kPostTopKind);
  std::vector<CRTruss*> posts;
  vGetType7Members(posts);
  // Only posts at least as high as the first collar line, less 1, are raised. With t0 at 2700 and
  // d16 at 45, a post at 2699.5 goes to 2744.5 and one at 2698 stays. The raise is added to the
  // present height, so a second pass over the same posts would add it again.
  for (CRTruss* p : posts)
    if (p->m_dHeight[0] >= t0 - 1) vSetMemberHeight(*p, p->m_dHeight[0] + d16);
}

void CRInfillSection::vMoveType7ToEnd(CVogDoc& doc) {
  // The posts are gathered first, since the loop reorders m_aMembers. Their order among themselves
  // is kept: p1, r, p2, c becomes r, p2, c, p1 and then r, c, p1, p2.
  std::vector<CRTruss*> posts;
  vGetType7Members(posts);
  CObArray* pTrusses = doc.pGetTrussAr();
  for (CRTruss* p : posts) {
    for (int i = 0; i < m_aMembers.GetSize(); ++i)
      if (m_aMembers[i] == p) {
        // The search stops at once, as removing the entry shifts the indices behind it.
        m_aMembers.RemoveAt(i);
        break;
      }
    m_aMembers.Add(p);
    if (!pTrusses) continue;
    for (int i = 0; i < pTrusses->GetSize(); ++i)
      if (pTrusses->GetAt(i) == p) {
        // The document's list gets the same order as the section's, with the posts behind the
        // other trusses.
        pTrusses->RemoveAt(i);
        pTrusses->Add(p);
        break;
      }
  }
}
