/*
 * Turns the plan geometry of one truss and its neighbours into text values and stores them through
 * a CRKbiSession. The vWrite functions don't depend on each other: each tests the truss's main
 * type and subtype where that matters, computes its values and writes them under its keys. Lengths
 * along a truss come from turning plan points by minus the truss angle, after which a difference
 * in x is the length. The roof surface, the master truss and the ceiling height are fetched
 * through TRService, and a service that isn't registered leads to the same fallback value as a
 * failed search. bToggleChamferModes stands apart: it changes the document instead of describing
 * it.
 */
#include "exchange/kbi_geometry.h"

#include <cmath>

#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "exchange/kbi_exchange.h"
#include "exchange/kbi_names.h"
#include "exchange/kbw_geometry.h"
#include "exchange/truss_bearings.h"
#include "exchange/truss_frame.h"
#include "geometry/plane.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "model/obarray.h"
#include "platform/service.h"
#include "roof/roof_surface.h"
#include "truss/avf_info.h"
#include "truss/truss.h"
#include "truss/truss_pair.h"
#include "truss/truss_small_ops.h"
#include "util/format.h"
#include "walls/opening.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

// Angles are held in degrees here; multiply by this before std::tan or std::cos, and divide by it
// to get back.
constexpr double kDegree = M_PI / 180.0;

// The truss at an end whose link is a truss link (link types below 100); null otherwise.
const CRTruss* pTrussLinkedAt(const CRTruss& t, int nEnd) {
  // An end without a link also ends up null, since dynamic_cast passes a null pointer through.
  if (t.nGetLinkType(nEnd) >= 100) return nullptr;
  return dynamic_cast<const CRTruss*>(t.pGetLink(nEnd));
}

// The outline points turned about end 0 into the truss's direction, and the split index.
int nGetTurnedOutline(const CRTruss& t, CGPoint pnts[6]) {
  CGPoint raw[6];
  const int n = t.nGetOutlinePoints(raw);
  // End 0 is the fixed point of the turn, so x then runs along the truss. The return value is the
  // number of points filled in pnts, which bounds the caller's loop.
  for (int i = 0; i < n; ++i) vRotateAbout(t.pntGetEnd(0), raw[i], -t.dGetAngle(), pnts[i]);
  return n;
}

// An angle brought into [0, 180).
double dInto180(double d) {
  // fmod keeps the sign of its first argument, hence the correction: -30 becomes 150, 200 becomes
  // 20 and 180 becomes 0.
  d = std::fmod(d, 180.0);
  return d < 0 ? d + 180.0 : d;
}

// The trusses the infill keys compare with: those on the truss's layer, or all
// of them when the project compares across layers.
void vGetTrussesOnLayer(CVogDoc& doc, const CRTruss& t, std::vector<const CRTruss*>& out) {
  const CRTrussAr* pAll = doc.pGetTrussAr();
  if (!pAll) return;
  const bool bAll = doc.nGetCommonShort(kCommonShortAllLayersForTruss) != 0;
  // The truss t passes this filter too, so a caller that wants only its neighbours has to skip it.
  // Matches are appended; out is not emptied first.
  for (const CObject* p : *pAll)
    if (const auto* r = dynamic_cast<const CRTruss*>(p); r && (bAll || r->nGetLayer() == t.nGetLayer()))
      out.push_back(r);
}

// The dimension of the nearest infill member of the other kind along the truss (0 without one).
int nGetInfillDimension(CVogDoc& doc, const CRTruss& t, bool bCeiling) {
  std::vector<const CRTruss*> trusses;
  vGetTrussesOnLayer(doc, t, trusses);
  const CRTruss* pBest = nullptr;
  double dBest = 0;
  for (const CRTruss* r : trusses) {
    if (r == &t || r->m_nMainType != kMainTypeInfill) continue;
    const bool bOther = bCeiling ? (r->m_nSubType == 1 || r->m_nSubType == 14)   // rafter members
                                 : (r->m_nSubType == 0 || r->m_nSubType == 13);  // ceiling members
    if (!bOther || !bSameAngle(r->dGetAngle(), t.dGetAngle(), 0.005)) continue;
    CGPoint s;
    CGPoint e;
    // Only the fact of an overlap counts here; the stretch returned in s and e is not used.
    if (!bCollinearOverlap(t.pntGetEnd(0), t.pntGetEnd(1), r->pntGetEnd(0), r->pntGetEnd(1), s, e)) continue;
    const double d = r->lnGetLine().dDistToLine(t.pntGetEnd(0));
    // The strict comparison keeps the earlier truss when two are equally near.
    if (!pBest || d < dBest) {
      pBest = r;
      dBest = d;
    }
  }
  // A neighbour 100 or more away counts as none: a nearest distance of 99 is used, one of 120
  // gives 0.
  if (!pBest || dBest >= 100) return 0;
  const auto* pDims = dynamic_cast<const CRDimensions*>(pBest->m_Dimensions.pGet());
  if (!pDims) return 0;
  // The index and the getter both depend on whether the neighbour has a KBI file: maximum value 4
  // or 1 with one, plain value 6 or 5 without.
  if (pBest->bHasKbiFile(&doc)) return pDims->nGetMaxValue(bCeiling ? 4 : 1);
  return pDims->nGetValue(bCeiling ? 6 : 5);
}

}  // namespace

bool bToggleChamferModes(CVogDoc& doc) {
  CRSelAr* pSelection = doc.m_pSelection;
  if (!pSelection || pSelection->IsEmpty()) return false;
  CObArray trusses;
  pSelection->vGetByCode(kClassTruss, &trusses);
  // Leaving before vAddUndo keeps a selection without trusses from recording an undo step that
  // changes nothing.
  if (trusses.IsEmpty()) return false;
  doc.vAddUndo(ID_TRUSS_TOGGLE, 0);
  // The static_cast relies on vGetByCode having collected objects of the truss class code only.
  for (CObject* p : trusses) vToggleChamferMode(*static_cast<CRTruss*>(p));
  pSelection->vRemoveAll();
  doc.vSetChanged();
  doc.vRecalc(kRecalcAll);
  return true;
}

void vSetLineZ(CGLine& line, double dZ) {
  line.m_pntStart.z = dZ;
  line.m_pntEnd.z = dZ;
}

bool bOpeningTouchesTruss(const CROpening& o, const CRTruss& t) {
  CGPointArray outline;
  o.vGetOutline(outline);
  const CGPoint a = t.pntGetEnd(0);
  const CGPoint b = t.pntGetEnd(1);
  // Scales with the member: a plan width of 45 lets the truss ends lie up to 90 from the edge's
  // line.
  const double dReach = 2 * t.dGetPlanWidth();
  for (int i = 0; i < outline.GetSize(); ++i) {
    const CGPoint& p = outline[i];
    // The modulo closes the outline by joining the last point to the first.
    const CGPoint& q = outline[(i + 1) % outline.GetSize()];
    // Coinciding points are skipped first, because an edge without length has no direction to
    // compare.
    if (p.dDist2D(q) < 0.0001 || !bParallel(dGetDirection(p, q), dGetDirection(a, b), 0.005)) continue;
    if (dDistToLine(p, q, a) > dReach || dDistToLine(p, q, b) > dReach) continue;
    CGPoint s;
    CGPoint e;
    // The minimum of 0.5 keeps a truss that merely meets the edge at a corner from counting.
    if (bCollinearOverlap(p, q, a, b, s, e) && s.dDist2D(e) > 0.5) return true;
  }
  return false;
}

CGLine lnGetSideLine(const CRTruss& t, int nSide) {
  CGPoint a = t.bEndAtLink(0) ? t.pntGetSideEnd(-1, 0, nSide) : t.pntGetOutlineSideEnd(0, nSide);
  const CGPoint b = t.bEndAtLink(1) ? t.pntGetSideEnd(-1, 1, nSide) : t.pntGetOutlineSideEnd(1, nSide);
  // Adding 180 points away from end 1, so a positive extension lengthens the line: at angle 0, an
  // extension of 50 moves the start from x = 0 to x = -50.
  if (t.m_dExtraLength != 0) vPolarPnt(a, t.m_dExtraLength, t.dGetAngle() + 180, a);
  return CGLine(a, b);
}

CGLine lnGetExtendedOuterLine(const CRTruss& t) {
  CGPoint a = pntGetOuterEnd(t, 0);
  if (t.m_dExtraLength != 0) vPolarPnt(a, t.m_dExtraLength, t.dGetAngle() + 180, a);
  return CGLine(a, pntGetOuterEnd(t, 1));
}

int nGetOutlineSplit(const CRTruss& t) {
  CGPoint pnts[6];
  const int n = t.nGetOutlinePoints(pnts);
  // The split divides the outline in two: with 4 points and a split of 1, part 0 is points 0 to 1
  // and part 1 is points 2 to 3.
  return CRTruss::nGetFirstLongSide(pnts, n, t.dGetAngle());
}

int nCountHipDiagonals(const CRTruss& t) {
  if (t.m_nMainType != kMainTypeCommon && t.m_nSubType != 2) return 0;
  const CRTruss* pHip = pTrussLinkedAt(t, 1);
  if (!pHip) return 0;
  const CGLine hip = pHip->lnGetLine();
  // The side is judged by midpoints, because end 1 is where the truss meets the hip and would not
  // tell the sides apart. With two matching trusses on the left and three on the right, a left one
  // gets 2.
  const bool bLeft = hip.bIsLeft(t.lnGetLine().vGetMidPnt());
  int n = 0;
  for (const CObject* p : pHip->m_aLinkedBy) {
    const auto* r = dynamic_cast<const CRTruss*>(p);
    if (r && r->m_nMainType == t.m_nMainType && r->m_nSubType == t.m_nSubType &&
        hip.bIsLeft(r->lnGetLine().vGetMidPnt()) == bLeft)
      ++n;
  }
  return n;
}

bool bGetFireLayers(const CRWall& wall, CGPointArray& centres, CRDoubleAr& thicknesses) {
  if (!wall.bIsFireWall()) return false;
  const CRWallType* pType = wall.pGetWallType();
  // A fire wall without a type still returns true but adds no layers, so callers must go by the
  // array size.
  if (!pType) return true;
  // The second layer needs both a type with two layers and the type's consent; otherwise at most
  // one is taken, and none from a type without layers.
  const int nLayers =
      pType->nGetLayerCount() >= 2 && pType->bSecondLayerCounts() ? 2 : std::min(1, pType->nGetLayerCount());
  for (int k = 0; k < nLayers; ++k) {
    // From the layer's outer edge to its inner edge, at the wall's first end.
    const CGPoint outer = wall.pntFace(0, 2, k);
    const CGPoint inner = wall.pntFace(0, 3, k);
    // Both arrays grow together, so one index serves a layer's centre and its thickness.
    centres.Add(outer.vGetMid(inner));
    thicknesses.Add(pType->dGetLayerThickness(k));
  }
  return true;
}

void vWriteFireWalls(const CRTruss& t, CVogDoc& doc, const CString& s, CRKbiSession& w) {
  const CGLine line = lnGetSideLine(t, 1);
  const CGPoint& q = line.m_pntStart;
  const CGPoint& r = line.m_pntEnd;
  const double a = t.dGetAngle();
  const double z0 = t.m_dHeight[0];
  int n = 0;
  if (CRWallAr* pWalls = doc.pGetWallAr())
    for (CObject* p : *pWalls) {
      auto* wall = dynamic_cast<CRWall*>(p);
      // The crossing test is tried with the line in both directions, and one hit is enough.
      if (!wall || !(bFireWallAcross(*wall, q, r) || bFireWallAcross(*wall, r, q))) continue;
      CGPointArray centres;
      CRDoubleAr thicknesses;
      // The result can be ignored: with no layers added, the loop below has nothing to write.
      bGetFireLayers(*wall, centres, thicknesses);
      for (int i = 0; i < centres.GetSize(); ++i) {
        CGPoint x;
        // A layer whose direction gives no intersection with the side line is left out and uses up
        // no number.
        if (!bIntersectDir(q, a, centres[i], wall->dGetAngle(), x)) continue;
        CGPoint turned;
        // Turning the crossing about q makes the x difference its distance from the line's start.
        // With q at (1000, 0), an angle of 90 and a crossing at (1000, 2500), the turned x is 3500
        // and the distance 2500.
        vRotateAbout(q, x, -a, turned);
        // The number counts layers, not walls, so a wall with two layers can take two entries.
        // Heights are relative to the truss at end 0: 2700 against 2400 is written as 300.
        w.vSet(s, CString::Formatted("FireWall_%d", ++n),
               CString::Formatted("%.2f,%.2f,%.2f,%.2f", wall->dGetEndHeight(0, 1) - z0, wall->dGetEndHeight(0, 0) - z0,
                                  turned.x - q.x, thicknesses[i]));
      }
    }
  w.vInt(s, "FireWall_No", n);
}

CString sGetOvhAngle(const CRTruss& t, CVogDoc& doc, int nPart) {
  CGPoint pnts[6];
  const int n = t.nGetOutlinePoints(pnts);
  const int nSplit = nGetOutlineSplit(t);
  const int nFrom = nPart == 0 ? 0 : nSplit + 1;
  const int nTo = nPart == 0 ? nSplit : n - 1;
  // Two points make exactly one edge, the only shape with a single cut angle. The second test
  // keeps the index within the points when the split lies at or past the end.
  if (nTo - nFrom != 1 || nTo >= n) return "0";
  const CRRoofSurface* pSurface = nullptr;
  if (auto* pGeometry = TRService<CRExchangeGeometryServices>::Get()) pSurface = pGeometry->pGetSurfaceBeside(doc, t);
  if (!pSurface) return "0";
  // Reducing to [0, 180) makes the result independent of which way the edge was drawn.
  const double c = dInto180(t.dGetAngle() - dGetDirection(pnts[nFrom], pnts[nTo]));
  // A square cut is answered here, before std::tan would be taken next to its pole at 90 degrees.
  if (std::fabs(c - 90) < 0.005) return "0";
  const double g = pSurface->dGetPlaneAngle() * kDegree;
  // Part 0 divides the tangent by the cosine of the roof angle, part 1 multiplies by it. With c =
  // 45 and a roof angle of 60, they give 63.43 and 26.57. For c = 135 the tangent is negative, and
  // fabs gives the same two texts.
  double dAngle = c * kDegree;
  if (nPart == 0)
    dAngle = std::atan(std::tan(dAngle) / std::cos(g));
  else if (nPart == 1)
    dAngle = std::atan(std::cos(g) * std::tan(dAngle));
  return CString::Formatted("%.2f", std::fabs(dAngle / kDegree));
}

CString sGetOvh(const CRTruss& t, CVogDoc& doc) {
  // The one switch of a main-type-3 truss cuts its ends at the roof lines;
  // such ends stand at an angle, and the design program is told the angles.
  if (t.m_nMainType == kMainTypeRoofCutBeam && t.m_bCutAtRoofLines)
    return sGetOvhAngle(t, doc, 0) + "," + sGetOvhAngle(t, doc, 1);
  return CString::Formatted("%i,%i", t.m_nOvh[0], t.m_nOvh[1]);
}

double dGetChamferLength(const CRTruss& t, int nPart) {
  CGPoint pnts[6];
  const int n = nGetTurnedOutline(t, pnts);
  const int nSplit = nGetOutlineSplit(t);
  bool bAny = false;
  double dMin = 0;
  double dMax = 0;
  // Part 0 stops at the split; another part starts after it and runs to the last point. Turned x
  // values of 0, 0 and 35 give 35, and an end cut square gives 0.
  for (int i = nPart == 0 ? 0 : nSplit + 1; i < n && (nPart != 0 || i <= nSplit); ++i) {
    if (!bAny || pnts[i].x < dMin) dMin = pnts[i].x;
    if (!bAny || pnts[i].x > dMax) dMax = pnts[i].x;
    bAny = true;
  }
  return bAny ? dMax - dMin : 0;
}

void vWriteOpenings(const CRTruss& t, CVogDoc& doc, const CString& s, CRKbiSession& w) {
  const short nMain = t.m_nMainType;
  const short nSub = t.m_nSubType;
  CROpeningTypedAr* pOpenings = doc.pGetOpeningAr();
  if (nMain == kMainTypeInfill && (nSub == 6 || nSub == 7 || nSub == 15)) {
    // A trimmer carries the infill load of the opening it runs along.
    bool bLoad = false;
    const int nChoice = t.nGetOpeningSide();
    if (nChoice != 0 && pOpenings)
      for (int i = 0; i < pOpenings->GetSize(); ++i) {
        const CROpening* o = pOpenings->GetAt(i);
        // Choice 1 asks for side B, any other nonzero choice for side A.
        if (!o || !(nChoice == 1 ? o->bUsesSideB() : o->bUsesSideA()) || !bOpeningTouchesTruss(*o, t)) continue;
        bLoad = o->bGetInfillLoad();
        // The first matching opening decides, even when it carries no infill load; later ones are
        // not looked at.
        break;
      }
    // 0 means no load, 1 a load, and 2 a load where a used link leads to an attic truss.
    int nValue = 0;
    if (bLoad) {
      nValue = 1;
      for (int e = 0; e < 2; ++e)
        if (const CRTruss* r = pTrussLinkedAt(t, e); r && t.bLinkUsed(e) && r->bIsAtticTruss()) nValue = 2;
    }
    w.vInt(s, "InfLoad", nValue);
  }
  // Trusses of these kinds get no list but still get "Open_no", with the value 0.
  const bool bNoList = nMain == kMainTypeRafter || nMain == kMainTypeRoofCutBeam || nMain == kMainTypeInfill ||
                       nMain == kMainTypeLadder || nMain == kMainTypeSpandrel || nMain == kMainTypeJoist ||
                       nMain == kMainTypeWallPanel || (nMain == kMainTypeBeam && nSub != 2) ||
                       (nMain == kMainTypeCommon && (nSub == 4 || nSub == 6));
  int n = 0;
  if (!bNoList && pOpenings) {
    const CGLine line = lnGetExtendedOuterLine(t);
    for (int i = 0; i < pOpenings->GetSize(); ++i) {
      const CROpening* o = pOpenings->GetAt(i);
      double dNear = 0;
      double dFar = 0;
      if (!o || !o->bGetCutRange(line, dNear, dFar)) continue;
      w.vSet(s, CString::Formatted("Open_%d", ++n),
             CString::Formatted("%d,%.2f,%.2f,%d", o->nGetSide(), dNear, dFar, o->nGetMethod()));
    }
  }
  w.vInt(s, "Open_no", n);
}

void vWriteInfill(const CRTruss& t, CVogDoc& doc, const CString& s, CRKbiSession& w) {
  if (t.m_nMainType != kMainTypeInfill) return;
  w.vSet(
      s, sKbiName(IDS_KBI_INFILL_REALS_KEY),
      CString::Formatted("%f,%f,%f", doc.dGetCommonDouble(kCommonRealInfillReal1),
                         doc.dGetCommonDouble(kCommonRealInfillReal2), doc.dGetCommonDouble(kCommonRealInfillReal3)));
  w.vInt(s, sKbiName(IDS_KBI_INFILL_SETTING_KEY), doc.nGetCommonShort(kCommonShortSplice));
  const short nSub = t.m_nSubType;
  if (nSub == 0 || nSub == 13) w.vInt(s, "InfCeilDim", nGetInfillDimension(doc, t, true));
  if (nSub == 1 || nSub == 14) w.vInt(s, "InfRaftDim", nGetInfillDimension(doc, t, false));
  if (nSub == 7) {
    // The trimmer overlaps the ceiling of the first linked truss that has one, when it stands clear above it.
    bool bOverlap = false;
    auto* pHeights = TRService<CRExchangeHeightServices>::Get();
    // An end without a linked truss or a ceiling height is passed over; the first that has one
    // settles the answer. Without the height service the loop doesn't run and "0" is written.
    for (int e = 0; e < 2 && pHeights; ++e) {
      const CRTruss* r = pTrussLinkedAt(t, e);
      double h = 0;
      if (!r || !pHeights->bGetCeilingHeight(doc, *r, r->pntGetEnd(0), r->dGetAngle(), h)) continue;
      // With a ceiling at 2400, the truss must stand higher than 2470 at end 0; exactly 2470 is
      // not enough.
      bOverlap = h + 70 < t.m_dHeight[0];
      break;
    }
    w.vSet(s, "InfOverlap", bOverlap ? "1" : "0");
  }
  // The chamfer keys go into their own section, not into s.
  w.vSet("Chamfer", "Active", sChamferOnText(t, &doc));
  // The bottom-chord bevels of a chamfered infill truss (not a hip-end one).
  if (t.bHasChamfer() && nSub != 2) {
    bool found[4] = {false, false, false, false};
    CRAvfInfo rec[4];
    t.vGetPlacementEdges(&doc, found, rec);
    w.vSet("Chamfer", "BCL", found[0] ? rec[0].sFormat() : CString());
    w.vSet("Chamfer", "BCR", found[1] ? rec[1].sFormat() : CString());
  }
}

void vWritePairAndHeels(const CRTruss& t, const CString& s, CRKbiSession& w) {
  if (const CRTrussPair* pPair = t.pGetPair()) {
    const int nCode = pPair->nGetCode();
    // The first field tells which truss of the pair this is, the second is 2 for pair code 1 only.
    // The last field is m_dR[3] for a nonzero code and m_dR[2] for code 0.
    w.vSet(s, "TopHat",
           CString::Formatted("%d,%d,%.2f,%.2f,%.2f", pPair->bIsSecond(&t) ? 2 : 1, nCode == 1 ? 2 : 1, pPair->m_dR[1],
                              pPair->m_dR[0], nCode != 0 ? pPair->m_dR[3] : pPair->m_dR[2]));
  }
  if (t.m_nMainType != kMainTypeCommon) return;
  w.vSet(s, "Heel", CString::Formatted("%i,%i", t.m_nEndSupport[0], t.m_nEndSupport[1]));
  // The strings behind c_str() are temporaries that live until the whole statement ends, so the
  // pointers stay valid while the text is formatted.
  w.vSet(s, "SmallStub",
         CString::Formatted("%s,%s", sFormatNumber(t.dGetEndSupportValue(0), 3).c_str(),
                            sFormatNumber(t.dGetEndSupportValue(1), 3).c_str()));
}

void vWriteAtticReference(const CRTruss& t, CVogDoc& doc, const CString& s, CRKbiSession& w) {
  if (t.m_nMainType != kMainTypeBeam || t.m_nSubType != 2) return;
  const CRTruss* pMaster = nullptr;
  if (auto* pGeometry = TRService<CRExchangeGeometryServices>::Get())
    pMaster = pGeometry->pFindDesignedMasterOfLine(doc, t.lnGetLine());
  if (!pMaster) {
    // Both keys are written even without a master.
    w.vSet(s, "IntRef", "0");
    w.vSet(s, "IntMir", "0");
    return;
  }
  const CGPoint p = t.pntGetEnd(0);
  const CGLine line = t.lnGetLine();
  double dMin = 0;
  for (int e = 0; e < 2; ++e) {
    CGPoint turned;
    // Each master end is dropped onto this truss's line and turned about end 0, leaving its signed
    // position along the truss in x. The smaller of the two is kept, whichever way the master
    // runs.
    vRotateAbout(p, line.vGetFoot(pMaster->pntGetEnd(e)), -t.dGetAngle(), turned);
    if (e == 0 || turned.x - p.x < dMin) dMin = turned.x - p.x;
  }
  // The sign is reversed: a master starting 1200 before end 0 gives dMin = -1200 and the text
  // "1200.00"; one starting after it gives a negative value.
  w.vSet(s, "IntRef", CString::Formatted("%.2f", -dMin));
  w.vInt(s, "IntMir", bSameAngle(t.dGetAngle(), pMaster->dGetAngle(), 0.005) ? 0 : 1);
}

void vWriteRaisedSupport(const CRTruss& t, CVogDoc& doc, const CString& s, CRKbiSession& w) {
  w.vSet(s, "RaiseSup", CString::Formatted("%d,%d", t.m_nDormerCheek[0], t.m_nDormerCheek[1]));
  if (t.m_nDormerCheek[0] == 2) {
    // One project-wide length serves both ends, so the pair repeats it: 45 is written as
    // "45.00,45.00".
    const double d = doc.dGetCommonDouble(kCommonRealWedgeLength);
    w.vSet(s, "RaiseSupDim", CString::Formatted("%.2f,%.2f", d, d));
  }
}
