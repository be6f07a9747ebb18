/*
 * Works out the descriptor texts, distances and set numbers of hip trusses under five layout
 * policies. The free functions gather the hips that share a roof surface, order them from low to
 * high and look for the girder or truss to measure against; the policy methods combine these
 * answers with the project's common settings. A descriptor is made by choosing a type number,
 * passing it through nAdjustType and writing it with sFormatDescriptor. A staged distance goes
 * from vGetHipSet over pFindStageGirder or pFindLowestReference to dGetTopDifference. Settings are
 * read anew on each call, so a changed setting takes effect at once.
 */
#include "marks/layout_policies.h"

#include <cmath>
#include <vector>

#include "document/vogdoc.h"
#include "exchange/truss_frame.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "marks/heights.h"
#include "marks/kind_tests.h"
#include "marks/mark_lookup.h"
#include "marks/marks_strings.h"
#include "marks/outline_queries.h"
#include "marks/roof_queries.h"
#include "model/common_settings.h"
#include "platform/service.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "truss/truss_services.h"
#include "util/format.h"

namespace {

// The hip distance once two girders stand up to the truss.
constexpr double kStagedDistance = 20;
// Compared with m_nTypeCode. One truss of this code changes the sort key of a whole set in
// vGetHipSet, and dGetTopDifference accepts such a truss without a level stretch.
constexpr int kShapeSloped = 163;
constexpr int kTraceDescriptors = 28;

using kinds::bIsKind;
bool bIsHip(const CRTruss& t) { return CRTrussKind(&t).bIs0Sub1() || CRTrussKind(&t).bIs0Sub5(); }
bool bIsMono(const CRTruss& t) { return CRTrussKind(&t).bIs0Sub3() || CRTrussKind(&t).bIs0Sub8(); }
using kinds::TrussOf;

CGPoint pntLayoutPoliciesMid(const CGPoint& a, const CGPoint& b) {
  return CGPoint((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
}
CGPoint pntMidOf(const CRTruss& t) { return pntLayoutPoliciesMid(t.pntGetEnd(0), t.pntGetEnd(1)); }
// The direction square to the truss in degrees, 120 for a truss at 30. Together with the midpoint
// it gives the line on which the searches below look for other trusses.
double dAcross(const CRTruss& t) { return t.dGetAngle() + 90; }

// Without the service the array stays as it came. Callers pass a fresh one and then see a line
// with no points, which they must be able to take.
void vLoadLine(CVogDoc& doc, const CRTruss& t, CGPointArray& out) {
  if (auto* p = TRService<CRTrussSupportServices>::Get()) p->vGetLoadLine(doc, t, out, 0);
}

// The truss's raw load line: the bearing services' side-0 load line stands in.
void vLoadLineRaw(CVogDoc& doc, const CRTruss& t, CGPointArray& out) { vLoadLine(doc, t, out); }

// The two top extents of a truss from its side-0 load line wait for the
// truss object's top extents; until then every truss has none (0 and 0).
void vGetTopExtents(const CRTruss&, double& a, double& b) {
  a = 0;
  b = 0;
}

// The overall length plus the axis offset; the axis offset waits for the
// truss object, the overall length stands in.
double dGetLengthWithOffset(const CRTruss& t) { return t.dGetOverallLength(); }

// The number of level stretches (ends' z within 1) of a pair list, and the
// highest one's height.
int nLevelStretches(const CGPointArray& line, double& dTop) {
  // The points are read two by two, each pair being one stretch, and a single last point is left
  // out. Pairs with z 0 to 800, 800 to 800 and 800 to 0 give one level stretch and a dTop of 800.
  // With no level stretch dTop is not written, so callers set it beforehand.
  int n = 0;
  for (int i = 0; i + 1 < line.GetSize(); i += 2)
    if (std::fabs(line[i].z - line[i + 1].z) <= 1) {
      if (n == 0 || line[i].z > dTop) dTop = line[i].z;
      ++n;
    }
  return n;
}

double dPolicyHeightOn(const CRRoofSurface& s, const CGPoint& p) {
  // The height is set on a copy, so the caller's point keeps its own z.
  CGPoint q = p;
  s.vSetPointHeight(q);
  return q.z;
}

// The highest point where the surface's outline crosses the line, its height
// on the surface; 1e6 when the outline does not cross.
double dGetSurfaceTopAlong(const CRRoofSurface& s, const CGLine& axis) {
  bool bFound = false;
  // In the ascending sort of vGetHipSet this start value puts a truss that crosses no outline
  // behind those with ordinary roof heights.
  double dTop = 1e6;
  for (int i = 0; i < s.nGetLineCount(); ++i) {
    const CRRoofSurfaceLine* l = s.pGetLine(i);
    CGPoint x;
    if (!bSegIntersect(axis.m_pntStart, axis.m_pntEnd, l->m_Pnt1, l->m_Pnt2, x)) continue;
    const double h = dPolicyHeightOn(s, x);
    // bFound lets the first crossing replace the start value of 1e6, which no real height would
    // exceed.
    if (!bFound || h > dTop) dTop = h;
    bFound = true;
  }
  return dTop;
}

// Compares by identity, not by mark. The answer -1 is a normal case for the callers, as a hip set
// need not contain the truss it was built for.
int nLayoutPoliciesIndexOf(const CObArray& list, const CObject* p) {
  for (int i = 0; i < list.GetSize(); ++i)
    if (list[i] == p) return i;
  return -1;
}

}  // namespace

// ---------------------------------------------------------------- free functions

bool bIsCentrePolicy(int nNumber) { return nNumber == 1; }
bool bIsNorHipPolicy(int nNumber) { return nNumber == 2 || nNumber == 3; }

// The caller owns the policy and must be ready for null, which any number outside 0 to 4 gives.
// The numbers must stay in step with bIsCentrePolicy and bIsNorHipPolicy, which know the policies
// by number only.
std::unique_ptr<CRPolicy> pCreatePolicy(CVogDoc* pDoc, int nNumber) {
  switch (nNumber) {
    case 0:
      return std::make_unique<CRStandardPolicy>(pDoc);
    case 1:
      return std::make_unique<CRStdCenterPolicy>(pDoc);
    case 2:
      return std::make_unique<CRNorHip2Policy>(pDoc);
    case 3:
      return std::make_unique<CRNorHip2bPolicy>(pDoc);
    case 4:
      return std::make_unique<CRFullHeightPolicy>(pDoc);
    default:
      return nullptr;
  }
}

bool bLiesOnSurfaceLine(CVogDoc& doc, const CRTruss& t) {
  if (!CRTrussKind(&t).bIs0Sub5()) return false;
  const CGPoint e0 = t.pntGetEnd(0);
  const CGPoint e1 = t.pntGetEnd(1);
  CObArray surfaces;
  vCollectSurfaces(doc, surfaces);
  for (CObject* o : surfaces) {
    const auto* s = static_cast<const CRRoofSurface*>(o);
    for (int i = 0; i < s->nGetLineCount(); ++i) {
      const CRRoofSurfaceLine* l = s->pGetLine(i);
      // Being parallel is not enough, since a line far to the side is parallel too; the distance
      // below 1 makes the two lie on one line.
      if (!bParallelSegs(l->m_Pnt1, l->m_Pnt2, e0, e1, 0.005) || dDistToLine(e0, e1, l->m_Pnt1) >= 1) continue;
      CGPoint a;
      CGPoint b;
      // Lying on one line still allows the two to be apart or just to touch, so they must share
      // more than 100 in plan.
      if (bCollinearOverlap(l->m_Pnt1, l->m_Pnt2, e0, e1, a, b) && a.dDist2D(b) > 100) return true;
    }
  }
  return false;
}

bool bHasFlatEnd(CVogDoc& doc, const CRTruss& t) {
  if (!CRTrussKind(&t).bIs0Sub5()) return false;
  CGPointArray line;
  vLoadLine(doc, t, line);
  // Without a usable load line the ends are not examined and the truss counts as having no flat
  // end.
  if (!bHasPairedPoints(line)) return false;
  for (int e = 0; e < 2; ++e)
    if (const CRRoofSurface* s = pGetHighestSurfaceAt(doc, t.pntGetSideEndLinked(-1, e, 1)); s && s->bIsFlat())
      return true;
  return false;
}

// The result is appended to set, ordered from low to high on the roof, and callers read stages
// from that order. Nothing is added without a project, a truss or a surface over the truss.
void vGetHipSet(CVogDoc* pDoc, const CObArray& trusses, CRTruss* pTruss, CObArray& set) {
  if (!pDoc || !pTruss) return;
  CVogDoc& doc = *pDoc;
  const CRRoofSurface* s = pGetSurfaceOver(doc, *pTruss);
  if (!s) return;
  const CGPoint m = pntMidOf(*pTruss);
  const double d = dAcross(*pTruss);
  CObArray found;
  for (CObject* o : trusses) {
    CRTruss* t = TrussOf(o);
    // These tests apply to pTruss as well: if it is no hip, or lies on a surface line, it is
    // missing from its own set.
    if (!t || !bIsHip(*t) || bLiesOnSurfaceLine(doc, *t)) continue;
    CGPoint x;
    // pTruss needs no further test, as s is its own surface. Another hip must lie under the same
    // surface and be crossed by the line through pTruss's midpoint.
    if (t == pTruss || (pGetSurfaceOver(doc, *t) == s && bCutSegByDir(t->pntGetEnd(0), t->pntGetEnd(1), m, d, x)))
      found.Add(t);
  }
  // One sloped truss is enough to sort the whole set by the surface's top along each axis, so that
  // all keys are of one sort and can be compared.
  bool bSloped = false;
  for (CObject* o : found) bSloped = bSloped || TrussOf(o)->m_nTypeCode == kShapeSloped;
  const int n = found.GetSize();
  if (bSloped) {
    std::vector<double> keys;
    for (CObject* o : found)
      keys.push_back(dGetSurfaceTopAlong(*s, CGLine(TrussOf(o)->pntGetEnd(0), TrussOf(o)->pntGetEnd(1))));
    // Exchange sort, ascending.
    for (int i = 0; i + 1 < n; ++i)
      for (int k = i + 1; k < n; ++k)
        if (keys[static_cast<size_t>(k)] < keys[static_cast<size_t>(i)]) {
          std::swap(keys[static_cast<size_t>(i)], keys[static_cast<size_t>(k)]);
          CObject* p = found[i];
          found[i] = found[k];
          found[k] = p;
        }
  } else {
    // Selection sort by the surface's height where each axis meets the line
    // across the midpoint; trusses that do not meet it keep their place.
    std::vector<int> keyed;
    // The keys are indexed by place in found, so each exchange below must move the key along with
    // its truss.
    std::vector<double> keys(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
      const CRTruss* t = TrussOf(found[i]);
      CGPoint x;
      if (!bCutSegByDir(t->pntGetEnd(0), t->pntGetEnd(1), m, d, x)) continue;
      keyed.push_back(i);
      keys[static_cast<size_t>(i)] = dPolicyHeightOn(*s, x);
    }
    // Only places listed in keyed are exchanged. With heights 900, none and 600 the first and
    // third trusses change places and the middle one stays. Only pTruss can be without a key, as
    // the others passed the same crossing test on the way in.
    for (size_t i = 0; i + 1 < keyed.size(); ++i) {
      size_t nMin = i;
      for (size_t k = i + 1; k < keyed.size(); ++k)
        if (keys[static_cast<size_t>(keyed[k])] < keys[static_cast<size_t>(keyed[nMin])]) nMin = k;
      if (nMin == i) continue;
      const int a = keyed[i];
      const int b = keyed[nMin];
      std::swap(keys[static_cast<size_t>(a)], keys[static_cast<size_t>(b)]);
      CObject* p = found[a];
      found[a] = found[b];
      found[b] = p;
    }
  }
  set.Append(found);
}

// A girder is a break under any hip type but 3. Under type 3 it is one only if its load line has
// fewer than two level stretches or fewer than two points.
bool bIsStageBreak(CVogDoc& doc, const CRTruss& t) {
  if (!t.bIsGirder()) return false;
  if (doc.nGetCommonShort(kCommonShortHipType) != 3) return true;
  CGPointArray line;
  vLoadLineRaw(doc, t, line);
  double dTop = 0;
  return line.GetSize() < 2 || nLevelStretches(line, dTop) < 2;
}

CRTruss* pFindStageGirder(CVogDoc& doc, const CObArray& trusses, CRTruss* pTruss) {
  if (!pTruss) return nullptr;
  CGPointArray line;
  vLoadLine(doc, *pTruss, line);
  const double dRise = dGetLoadLineRise(line);
  const CGPoint m = pntMidOf(*pTruss);
  const double d = dAcross(*pTruss);
  CRTruss* pBest = nullptr;
  double dBest = 0;
  for (CObject* o : trusses) {
    CRTruss* g = TrussOf(o);
    if (!g || !g->bIsGirder() || !bIsHip(*g)) continue;
    // A girder hip found in the list is its own stage girder, even if a nearer candidate was noted
    // before it. dStagedDistance relies on this to stop at the base distance.
    if (g == pTruss) return pTruss;
    CGPointArray gLine;
    vLoadLine(doc, *g, gLine);
    // A girder whose load line rises higher than the truss's own cannot be its stage; an equal
    // rise is accepted.
    if (dGetLoadLineRise(gLine) > dRise) continue;
    CGPoint x;
    if (!bCutSegByDir(g->pntGetEnd(0), g->pntGetEnd(1), m, d, x)) continue;
    if (!pBest || m.dDist2D(x) < dBest) {
      pBest = g;
      dBest = m.dDist2D(x);
    }
  }
  return pBest;
}

CRTruss* pFindLowestReference(CVogDoc& doc, const CObArray& trusses, CRTruss* pTruss) {
  if (!pTruss) return nullptr;
  const CGPoint m = pntMidOf(*pTruss);
  const double d = dAcross(*pTruss);
  const CRRoofSurface* f = pGetFirstSurfaceAt(doc, m);
  CRTruss* pBest = nullptr;
  double dBest = 0;
  for (CObject* o : trusses) {
    CRTruss* t = TrussOf(o);
    if (!t) continue;
    // Trusses of the same mark, pTruss included, are taken without a position test. Others must be
    // hips crossed by the line across the midpoint and have the same first surface at their own
    // midpoint.
    if (t->m_sMark.CompareNoCase(pTruss->m_sMark) != 0) {
      CGPoint x;
      if (!bIsHip(*t) || !bCutSegByDir(t->pntGetEnd(0), t->pntGetEnd(1), m, d, x) ||
          pGetFirstSurfaceAt(doc, pntMidOf(*t)) != f)
        continue;
    }
    double dTop = 0;
    int nCount = 0;
    vGetLoadLineTop(*t, dTop, nCount, [&doc](const CRTruss& r, CGPointArray& out) { vLoadLine(doc, r, out); });
    if (!pBest || dTop < dBest) {
      pBest = t;
      dBest = dTop;
    }
  }
  return pBest;
}

// Compares absolute heights, the truss's reference height plus its highest level stretch. With
// 3000 + 800 against 3000 + 500 the answer is 300. It is also 0 when either level cannot be found,
// so 0 does not prove equal tops.
double dGetTopDifference(CVogDoc& doc, const CRTruss& t, const CRTruss& r) {
  CGPointArray line;
  vLoadLine(doc, t, line);
  double dLevel = 0;
  if (nLevelStretches(line, dLevel) == 0) {
    if (t.m_nTypeCode != kShapeSloped || line.GetSize() == 0) return 0;
    // A sloped truss has its highest load line point in place of a level stretch. The reference r
    // gets no such substitute.
    dLevel = line[0].z;
    for (int i = 1; i < line.GetSize(); ++i) dLevel = std::fmax(dLevel, line[i].z);
  }
  CGPointArray rLine;
  vLoadLine(doc, r, rLine);
  double dRefLevel = 0;
  if (nLevelStretches(rLine, dRefLevel) == 0) return 0;
  return (t.m_dHeight[0] + dLevel) - (r.m_dHeight[0] + dRefLevel);
}

CRTruss* pFindLongestMono(const CObArray& trusses, const CRTruss& t) {
  const CGPoint m = pntMidOf(t);
  const double d = dAcross(t);
  const auto bCut = [&](const CRTruss& c) {
    CGPoint x;
    return CGLine(c.pntGetEnd(0), c.pntGetEnd(1)).bCutByDir(m, d, x);
  };
  CRTruss* pBest = nullptr;
  double dBest = 0;
  for (CObject* o : trusses) {
    CRTruss* c = TrussOf(o);
    if (!c || !bIsMono(*c) || c->m_sMark.CompareNoCase(t.m_sMark) != 0) continue;
    const double v = c->dGetFacingDistance();
    if (!pBest) {
      pBest = c;
      dBest = v;
      continue;
    }
    // Facing distances less than 1 apart count as equal, and then the truss crossed by the line
    // across t goes first. With a best of 4000 that is not crossed, a crossed one of 3999.5 takes
    // over; if both are crossed the longer one stays.
    if (std::fabs(v - dBest) < 1) {
      if (!bCut(*c)) continue;
      if (!bCut(*pBest) || v > dBest) {
        pBest = c;
        dBest = v;
      }
    } else if (v > dBest) {
      pBest = c;
      dBest = v;
    }
  }
  return pBest;
}

void vTracePolicies(int nCode, CVogDoc* pDoc) {
  if (nCode != kTraceDescriptors || !pDoc || !pDoc->pGetTrussAr() || pDoc->pGetTrussAr()->GetSize() == 0) return;
  CObArray trusses;
  trusses.Append(*pDoc->pGetTrussAr());
  // sGetDescriptor reads the hip type from the project, so the loop has to change the setting
  // itself. The old value is put back at the end; without that the project would be left with type
  // 3.
  const short nOld = pDoc->nGetCommonShort(kCommonShortHipType);
  CRStandardPolicy base(pDoc);
  CRStdCenterPolicy centre(pDoc);
  for (int nType = 0; nType <= 3; ++nType) {
    pDoc->vSetCommonShort(kCommonShortHipType, nType);
    CString s = CString::Formatted("Type: %d", nType);
    for (CObject* o : trusses)
      if (CRTruss* t = TrussOf(o); t && bIsHip(*t)) s += " " + base.sGetDescriptor(t) + " " + centre.sGetDescriptor(t);
    // The trace texts reach no output.
  }
  pDoc->vSetCommonShort(kCommonShortHipType, nOld);
}

// ---------------------------------------------------------------- CRPolicy

CString CRPolicy::sGetName() const { return sLoadString(nGetNameId()); }

// Type 3 is not used for main type 0 with sub-type 5; type 2 takes its place. Other types pass
// unchanged.
int CRPolicy::nAdjustType(int nType, const CRTruss& t) { return nType == 3 && CRTrussKind(&t).bIs0Sub5() ? 2 : nType; }

const CObArray& CRPolicy::AllTrusses() const {
  // A reference is returned, so the empty list must outlive the call; hence the static.
  static const CObArray kNone;
  if (!m_pDoc) return kNone;
  const CRTrussAr* p = m_pDoc->pGetTrussAr();
  return p ? static_cast<const CObArray&>(*p) : kNone;
}

CString CRPolicy::sFormatDescriptor(int nType, CRTruss& t) {
  switch (nType) {
    case 0:
    case 1:
      return CString::Formatted("%d", nType);
    case 2: {
      CRTruss* n = pFindNeighbour(AllTrusses(), &t);
      // A truss without a neighbour describes itself.
      if (!n) n = &t;
      double a = 0;
      double b = 0;
      vGetTopExtents(*n, a, b);
      if (std::fabs(b) > 1) b = dGetLengthWithOffset(*n) - b;
      return CString::Formatted("%d;%f;%f;%d", 2, a, b, static_cast<int>(n->dGetPlanWidth()));
    }
    case 3: {
      bool bSame = true;
      bool bFirst = true;
      double a0 = 0;
      double b0 = 0;
      if (CRTrussAr* pAll = m_pDoc ? m_pDoc->pGetAllTrusses() : nullptr)
        for (CObject* o : *pAll) {
          const CRTruss* r = TrussOf(o);
          if (!r || r->m_sMark.CompareNoCase(t.m_sMark) != 0) continue;
          double a = 0;
          double b = 0;
          vGetTopExtents(*r, a, b);
          if (bFirst) {
            a0 = a;
            b0 = b;
            bFirst = false;
          } else if (std::fabs(a - a0) > 0.1 || std::fabs(b - b0) > 0.1) {
            bSame = false;
          }
        }
      if (bSame) return sFormatDescriptor(2, t);
      return CString::Formatted("%d;%.f", 3, m_pDoc ? m_pDoc->dGetCommonDouble(kCommonRealHipTypeDim) : 0.0);
    }
    case 4: {
      double dPitch = 0;
      if (m_pDoc) bGetRoofPitchAtTruss(*m_pDoc, t, dPitch);
      // The format keeps no decimals, so a pitch of 22.4 gives "4;22".
      return CString::Formatted("%d;%.f", 4, dPitch);
    }
    default:
      return CString();
  }
}

CString CRPolicy::sGetDescriptor(CRTruss* pTruss) {
  if (!pTruss || !m_pDoc) return CString();
  // The order matters: a flat end overrules everything, then a position on a surface line forces
  // type 4, and only then does the project's hip type count.
  if (bHasFlatEnd(*m_pDoc, *pTruss)) return "4,0";
  const int nType = bLiesOnSurfaceLine(*m_pDoc, *pTruss) ? 4 : m_pDoc->nGetCommonShort(kCommonShortHipType);
  return sFormatDescriptor(nAdjustType(nType, *pTruss), *pTruss);
}

double CRPolicy::dGetTrussMeasure(CRTruss* pTruss) {
  if (!pTruss) return 0;
  // With the setting on, trusses of type index other than 2 take the measure of the longest mono
  // of their mark; if there is none, their own facing distance is used.
  if (m_pDoc && m_pDoc->nGetCommonShort(kCommonShortGirderSideDistance) != 0 && pTruss->nGetTypeIndex(m_pDoc) != 2)
    if (const CRTruss* p = pFindLongestMono(AllTrusses(), *pTruss)) return p->dGetFacingDistance();
  return pTruss->dGetFacingDistance();
}

int CRPolicy::nGetSetIndex(CRTruss*) { return 0; }

CString CRPolicy::sGetHipDescriptor(CRTruss*, const CObArray&) { return "0"; }

CRTruss* CRPolicy::pFindNeighbour(const CObArray& trusses, CRTruss* pTruss) {
  if (!pTruss || !m_pDoc) return nullptr;
  const CGPoint m = pntMidOf(*pTruss);
  const double d = dAcross(*pTruss);
  // The main truss: type index 0, its axis cut nearest to the midpoint.
  CRTruss* pMain = nullptr;
  double dMain = 0;
  for (CObject* o : trusses) {
    CRTruss* t = TrussOf(o);
    CGPoint x;
    if (!t || t->nGetTypeIndex(m_pDoc) != 0 || !bCutSegByDir(t->pntGetEnd(0), t->pntGetEnd(1), m, d, x)) continue;
    if (!pMain || m.dDist2D(x) < dMain) {
      pMain = t;
      dMain = m.dDist2D(x);
    }
  }
  if (!pMain) return nullptr;
  const CGPoint mainEnd = pMain->pntGetEnd(0);
  const double dAngle = pTruss->dGetAngle();
  // The side is judged from a line through the main truss's end 0 in the direction of pTruss. The
  // second pass keeps only hips on the same side as pTruss.
  const bool bSide = bIsOnPositiveSide(mainEnd, dAngle, pTruss->pntGetEnd(0));
  CRTruss* pBest = nullptr;
  double dBest = 0;
  for (CObject* o : trusses) {
    CRTruss* t = TrussOf(o);
    CGPoint q;
    if (!t || !bIsHip(*t) || !bCutSegByDir(t->pntGetEnd(0), t->pntGetEnd(1), m, d, q)) continue;
    if (bIsOnPositiveSide(mainEnd, dAngle, t->pntGetEnd(0)) != bSide) continue;
    // Nearness is measured from the main truss's end here, not from the midpoint as in the first
    // pass. pTruss is not left out, so it can be its own neighbour.
    if (!pBest || q.dDist2D(mainEnd) < dBest) {
      pBest = t;
      dBest = q.dDist2D(mainEnd);
    }
  }
  return pBest;
}

// ---------------------------------------------------------------- the policies

UINT CRStandardPolicy::nGetNameId() const { return marksstr::kPolicyStandard; }
UINT CRStdCenterPolicy::nGetNameId() const { return marksstr::kPolicyStandardCentre; }
UINT CRNorHip2Policy::nGetNameId() const { return marksstr::kPolicySecondHip; }
UINT CRNorHip2bPolicy::nGetNameId() const { return marksstr::kPolicySecondHipB; }
UINT CRFullHeightPolicy::nGetNameId() const { return marksstr::kPolicyFullHeight; }

double CRStandardPolicy::dGetDistance(CRTruss*) {
  return m_pDoc ? m_pDoc->dGetCommonDouble(kCommonRealHipRiseAllowance) : 0;
}
double CRFullHeightPolicy::dGetDistance(CRTruss*) {
  return m_pDoc ? m_pDoc->dGetCommonDouble(kCommonRealHipRiseAllowance) : 0;
}

// Type 5 is written even without a project, a truss or a surface, then as "5;0.00". An angle of
// 35.5 gives "5;35.50".
CString CRFullHeightPolicy::sGetDescriptor(CRTruss* pTruss) {
  double dAngle = 0;
  if (pTruss && m_pDoc)
    if (const CRRoofSurface* s =
            pGetHighestSurfaceAt(*m_pDoc, pntLayoutPoliciesMid(pntGetOuterEnd(*pTruss, 0), pntGetOuterEnd(*pTruss, 1))))
      dAngle = s->dGetPlaneAngle();
  return CString::Formatted("5;%.2f", dAngle);
}

CString CRStdCenterPolicy::sGetDescriptor(CRTruss* pTruss) {
  if (!pTruss || !m_pDoc) return CString();
  CObArray set;
  vGetHipSet(m_pDoc, AllTrusses(), pTruss, set);
  const int nAt = nLayoutPoliciesIndexOf(set, pTruss);
  int nBefore = 0;
  int nAfter = 0;
  for (int i = 0; i < set.GetSize(); ++i)
    if (bIsStageBreak(*m_pDoc, *TrussOf(set[i]))) {
      // For a truss outside its own set each break counts as lying before it, so nAfter stays 0.
      if (nAt < 0 || i < nAt) ++nBefore;
      if (nAt >= 0 && i > nAt) ++nAfter;
    }
  if (bHasFlatEnd(*m_pDoc, *pTruss)) return "4,0";
  int nType = 2;
  // In a set of girder, hip, girder where both girders are breaks, the hip has one on each side
  // and gets type 2. The lower girder has only one after it and gets type 2 by the girder rule
  // below, while the upper one takes the type from the surface line or the setting.
  if (nBefore != 1 || nAfter != 1) {
    nType = bLiesOnSurfaceLine(*m_pDoc, *pTruss) ? 4 : m_pDoc->nGetCommonShort(kCommonShortHipType);
    if (pTruss->bIsGirder() && nAfter == 1) nType = 2;
  }
  return sFormatDescriptor(nAdjustType(nType, *pTruss), *pTruss);
}

namespace {

// The staged hip distance; bCentre counts the girders of the set and looks
// for the stage girder in the set, else among all trusses.
double dStagedDistance(CVogDoc& doc, const CObArray& all, CRTruss& t, bool bCentre) {
  double dBase = doc.dGetCommonDouble(kCommonRealHipRiseAllowance);
  CObArray set;
  vGetHipSet(&doc, all, &t, set);
  if (bCentre) {
    const int nAt = nLayoutPoliciesIndexOf(set, &t);
    int nGirders = 0;
    // The count includes the truss itself and does not run when nAt is -1. In a set of girder,
    // hip, girder the last one counts 2 and starts from 20, while the hip counts 1 and keeps the
    // project's allowance.
    for (int i = 0; i <= nAt; ++i) nGirders += TrussOf(set[i])->bIsGirder() ? 1 : 0;
    if (nAt >= 0 && nGirders > 1) dBase = kStagedDistance;
  }
  CRTruss* r = pFindStageGirder(doc, bCentre ? set : all, &t);
  if (r == &t) return dBase;
  if (!r) r = pFindLowestReference(doc, all, &t);
  // With nothing to measure against, the base distance is the answer.
  if (!r) return dBase;
  const double h = dGetTopDifference(doc, t, *r);
  double c = 0;
  const int nSide = doc.nGetCommonShort(kCommonShortHipReference);
  if (nSide == 0 || nSide == 2) {
    double s = 0;
    if (const CRRoofSurface* f = pGetFirstSurfaceAt(doc, pntMidOf(*r))) s = std::tan(f->dGetPlaneAngle() * dPI / 180);
    // The roof's rise over half the difference in plan width. Widths of 8000 and 6000 under 30
    // degrees give 1000 * 0.577, about 577. With h 600 and a base of 20 the result is about 43 for
    // side 2 and 1197 for side 0; other sides apply no correction.
    c = std::fabs((r->dGetPlanWidth() - t.dGetPlanWidth()) / 2 * s);
    if (nSide == 0) c = -c;
  }
  return h + dBase - c;
}

}  // namespace

double CRStdCenterPolicy::dGetDistance(CRTruss* pTruss) {
  if (!pTruss || !m_pDoc) return 0;
  return dStagedDistance(*m_pDoc, AllTrusses(), *pTruss, true);
}

double CRNorHip2Policy::dGetDistance(CRTruss* pTruss) {
  if (!pTruss || !m_pDoc) return 0;
  return dStagedDistance(*m_pDoc, AllTrusses(), *pTruss, false);
}

// Numbers the stages from 1, with 0 kept for trusses that are no hips. In the order hip, girder,
// hip, girder the answers are 1, 1, 1 and 2, because a girder counts itself and the hips below the
// first girder are lifted to 1.
int CRStdCenterPolicy::nGetSetIndex(CRTruss* pTruss) {
  if (!pTruss || !bIsHip(*pTruss)) return 0;
  CObArray set;
  vGetHipSet(m_pDoc, AllTrusses(), pTruss, set);
  const int nAt = nLayoutPoliciesIndexOf(set, pTruss);
  if (nAt < 0) return 1;
  int n = 0;
  for (int i = 0; i <= nAt; ++i) n += TrussOf(set[i])->bIsGirder() ? 1 : 0;
  return n < 1 ? 1 : n;
}

CRTruss* CRStdCenterPolicy::pFindNeighbour(const CObArray& trusses, CRTruss* pTruss) {
  if (!pTruss) return nullptr;
  CObArray set;
  vGetHipSet(m_pDoc, trusses, pTruss, set);
  CObArray marked;
  vGetTrussesByMark(set, pTruss->m_sMark, marked);
  const int nAt = nLayoutPoliciesIndexOf(marked, pTruss);
  if (nAt < 0) return nullptr;
  // The last truss of the mark before the next girder is the neighbour. If that girder follows
  // directly, this is pTruss itself; with no girder ahead the last of the mark is taken.
  for (int i = nAt + 1; i < marked.GetSize(); ++i)
    if (TrussOf(marked[i])->bIsGirder()) return TrussOf(marked[i - 1]);
  return TrussOf(marked[marked.GetSize() - 1]);
}

CString CRNorHip2Policy::sGetHipDescriptor(CRTruss* pTruss, const CObArray& trusses) {
  CString s = sGetHipCode();
  if (!pTruss || !bIsMono(*pTruss)) return s;
  double dLength = pTruss->dGetOverallLength();
  const auto* pLinked = dynamic_cast<const CRTruss*>(pTruss->pGetLink(1));
  // A mono linked at end 1 to a truss whose own end 1 lies within 100 does not give its own length
  // but that of the nearest parallel truss of its kind.
  if (pTruss->nGetLinkType(1) == 2 && pLinked && pLinked->pntGetEnd(1).dDist2D(pTruss->pntGetEnd(1)) <= 100) {
    const CGPoint a = pTruss->pntGetEnd(0);
    const CGPoint b = pTruss->pntGetEnd(1);
    const CRTruss* pBest = nullptr;
    double dBest = 0;
    for (CObject* o : trusses) {
      const CRTruss* t = TrussOf(o);
      CGPoint foot;
      // bPerpFoot must also find a foot on this truss for the candidate's end 0, since nearness is
      // measured between the two.
      if (!t || t == pTruss || !(t->GetKind() == pTruss->GetKind()) ||
          !bParallelSegs(t->pntGetEnd(0), t->pntGetEnd(1), a, b, 0.005) || !bPerpFoot(a, b, t->pntGetEnd(0), foot))
        continue;
      if (!pBest || t->pntGetEnd(0).dDist2D(foot) < dBest) {
        pBest = t;
        dBest = t->pntGetEnd(0).dDist2D(foot);
      }
    }
    if (pBest) dLength = pBest->dGetOverallLength();
  }
  return s + CString::Formatted(",%.2f", dLength);
}
