/*
 * Moves the settings of special truss kinds between the truss objects and named sections of an
 * exchange file. A function that takes both a session and a path works one way per call: with a
 * session it writes and returns, with a null one it reads the path through the kbi_read helpers.
 * List values are parsed in full before a field is stored, so damaged text does not leave half a
 * change. Wind brace places, spandrel ladders and dormer cheeks depend on other trusses; they are
 * worked out from the document's truss array at each write and are not read back here.
 */
#include "exchange/kbi_special.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "exchange/kbi_exchange.h"
#include "exchange/kbi_geometry.h"
#include "exchange/kbi_names.h"
#include "exchange/kbi_read.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "geometry/point_array.h"
#include "geometry/polygon.h"
#include "model/common_settings.h"
#include "platform/service.h"
#include "truss/kbi_file.h"
#include "truss/strongback_data.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_loads.h"
#include "truss/truss_small_ops.h"
#include "walls/opening.h"

namespace {

bool bKbiSpecialInt(const CString& s, int& n) { return bParseKbiInt(s, n); }
bool bKbiSpecialReal(const CString& s, double& d) { return bParseKbiReal(s, d); }

// Null when no service is registered; both callers test for that and go on with what the truss or
// the design code supplies.
CRExchangeRecordServices* pRecords() { return TRService<CRExchangeRecordServices>::Get(); }

}  // namespace

CString sGetJoistSection() { return "Kronfelt"; }

// ---------------------------------------------------------------- sarking

void vExchangeSarking(CRTruss& t, CVogDoc* pDoc, CRKbiSession* pWrite, const CString& sPath) {
  CRTrussLoads* pLoads = t.pGetLoads();
  if (pWrite) {
    pWrite->vSet("Bracing", "Sark", CString::Formatted("%i", pLoads && pLoads->m_nBraceFlag != 0 ? 1 : 0));
    if (pDoc && bIsUkCode(pDoc->m_nDesignCode)) {
      const CString sBuilding = sKbiName(IDS_KBI_BUILDING_SECTION);
      // A truss with a design status has the key removed instead of set, so the section then holds
      // no value for it.
      if (t.bHasDesignStatus())
        pWrite->vDeleteKey(sBuilding, "CeilingDiagBracing");
      else
        pWrite->vSet(sBuilding, "CeilingDiagBracing",
                     CString::Formatted("%i", static_cast<int>(pDoc->nGetCommonShort(kCommonShortUkDesign))));
    }
    return;
  }
  if (!pLoads) return;
  // The current flag serves as both start value and default, so a missing key or a text that is no
  // number keeps its meaning. What is stored is always 0 or 1: a flag of 2 with no key in the file
  // becomes 1.
  int n = pLoads->m_nBraceFlag;
  if (bKbiReadInt(sPath, "Bracing", "Sark", n, n)) pLoads->m_nBraceFlag = n != 0 ? 1 : 0;
}

// ---------------------------------------------------------------- wind brace

namespace {

// The horizontal unit vector across a truss (its direction + 90 degrees).
CGPoint WindBraceAcross(const CRTruss& x) {
  const double a = dDegToRad(x.dGetAngle() + 90);
  return CGPoint(std::cos(a), std::sin(a), 0);
}

// Scales v to length 1. A vector too short to have a direction gives the zero vector instead of a
// division by zero, and a zero normal later makes bWindBraceMeetPlane answer false.
CGPoint WindBraceUnit(const CGPoint& v) {
  const double d = std::sqrt(v.dDot(v));
  return d < 1e-12 ? CGPoint(0, 0, 0) : v * (1 / d);
}

// The point where the line p + s (q - p) meets the plane through o with
// normal n; false when the line runs along the plane.
bool bWindBraceMeetPlane(const CGPoint& p, const CGPoint& q, const CGPoint& o, const CGPoint& n, CGPoint& out) {
  // The line is not limited to the stretch from p to q, so the factor may lie outside 0 to 1.
  // Equal points p and q give a zero denominator and answer false as well; out is then left
  // untouched.
  const double dDen = (q - p).dDot(n);
  if (std::fabs(dDen) < 1e-9) return false;
  out = p + (q - p) * ((o - p).dDot(n) / dDen);
  return true;
}

// The point moved along n onto the plane through o with normal n (unit).
CGPoint WindBraceOntoPlane(const CGPoint& p, const CGPoint& o, const CGPoint& n) { return p - n * (p - o).dDot(n); }

// The end points supply only x and y here; the height of each end is kept apart in m_dHeight and
// is put in as z.
CGPoint WindBraceEnd(const CRTruss& x, int nEnd) {
  return CGPoint(x.m_pntEnd[nEnd].x, x.m_pntEnd[nEnd].y, x.m_dHeight[nEnd]);
}

CGPoint WindBraceMid(const CRTruss& x) { return x.m_pntEnd[0].vGetMid(x.m_pntEnd[1]); }

}  // namespace

bool bWindBraceOnTruss(const CRTruss& t, const CRTruss& w) {
  const CGPoint m = WindBraceMid(w);
  CGPoint foot;
  if (!t.lnGetLine().bProject(m, foot)) return false;
  if (!bParallel(t.dGetAngle(), w.dGetAngle() + 90, 0.005)) return false;
  return m.dDist2D(foot) < t.m_dDepth + 10;
}

// Works in three steps: move the brace's upright from its axis to its face, cut that line with the
// truss's two faces, then measure from end 0 to the point found. q and r are copies, so the brace
// itself does not change.
double dWindBracePosition(const CRTruss& t, const CRTruss& w) {
  const CGLine up = w.lnGetUpright();
  CGPoint q = up.m_pntStart;
  CGPoint r = up.m_pntEnd;
  const double dPlan = q.dDist2D(r);
  // The lean of the upright in degrees. An upright with almost no extent in plan is taken as 90,
  // which avoids dividing by a length near zero.
  const double s = dPlan < 0.1 ? 90 : dRadToDeg(std::atan((r.z - q.z) / dPlan));
  if (w.bIsUpright()) {
    // The brace's face: the whole upright moves sideways by half its width
    // (moving its foot alone would tilt the line and make the place depend
    // on the brace's height).
    const double dHalf = w.dGetPlanWidth() / 2;
    const double dSide = w.m_nRefLine == 0 ? 1 : w.m_nRefLine == 2 ? -1 : 0;
    const CGPoint shift = WindBraceAcross(w) * (dHalf * dSide);
    q = q + shift;
    r = r + shift;
  } else {
    // A leaning brace has its half width measured square to its slope, so the vertical drop is
    // longer by 1 / cos. With a width of 40 and a lean of 60 degrees the line drops 20 / 0.5 = 40.
    const double dHalf = w.dGetPlanWidth() / 2 / std::cos(dDegToRad(s));
    q.z -= dHalf;
    r.z -= dHalf;
  }
  const CGPoint a = WindBraceEnd(t, 0);
  const CGPoint b = WindBraceEnd(t, 1);
  const CGPoint ab = b - a;
  // The double cross product gives the unit vector square to the truss's slope, in its vertical
  // plane and pointing down; for a level truss it is (0, 0, -1). For a truss whose ends coincide
  // in plan it is zero, both plane cuts below fail and q itself is projected.
  const CGPoint e = WindBraceUnit(CGPoint(0, 0, 1).vCross(ab).vCross(ab));
  const double dSlope = ab.dLength2D() < 0.1 ? 90 : dRadToDeg(std::atan(ab.z / ab.dLength2D()));
  // The vertical distance between the two faces: the width stands square to the slope, so it grows
  // by 1 / cos.
  const double d = t.dGetPlanWidth() / std::cos(dDegToRad(dSlope));
  CGPoint a2 = a;
  // A truss level to within 0.1 degrees has its far face above end 0, a sloping one below it.
  a2.z += std::fabs(dSlope) < 0.1 ? d : -d;
  // Where the brace's line meets the far face of the truss, brought back onto
  // its near face; a brace lying along the faces is taken where it stands.
  CGPoint l = q;
  if (!bWindBraceMeetPlane(q, r, a2, e, l)) l = q;
  CGPoint onNear;
  // Going from l along e crosses the near face at a right angle, so the point keeps its place
  // along the slope.
  l = bWindBraceMeetPlane(l, l + e, a, e, onNear) ? onNear : l;
  CGPoint foot;
  t.lnGetLine().bProject(l, foot);
  // The projection serves for x and y only. The height comes from l, so the result runs along the
  // slope: a foot 300 away in plan and 400 higher than end 0 gives 500.
  foot.z = l.z;
  return a.dDist3D(foot);
}

CString sGetWindBracePos(const CRTruss& t, const CRTruss& n) {
  const CGLine up = t.lnGetUpright();
  const CGPoint q = up.m_pntStart;
  const CGPoint qr = up.m_pntEnd - q;
  // k is the normal of the plane that holds the truss's line and its upright; k2 lies in that
  // plane, square to the upright. Both are unit vectors, which WindBraceOntoPlane needs.
  const CGPoint k = WindBraceUnit((t.m_pntEnd[1] - t.m_pntEnd[0]).vCross(qr));
  const CGPoint k2 = WindBraceUnit(k.vCross(qr));
  const CGPoint base = WindBraceEnd(n, 0);
  // N's upright has the same rise and lean wherever it stands.
  const CGLine nUp = n.lnGetUpright();
  const CGPoint top = base + (nUp.m_pntEnd - nUp.m_pntStart);
  // Dropping a point first onto the plane of k and then onto that of k2 leaves only its part along
  // the upright. As k and k2 are square to each other, the second step does not undo the first.
  CGPoint p1 = WindBraceOntoPlane(WindBraceOntoPlane(base, q, k), q, k2);
  CGPoint p2 = WindBraceOntoPlane(WindBraceOntoPlane(top, q, k), q, k2);
  // The order is settled by height, because the distances written next carry no sign. Crossings
  // found at 1200 and then at 1000 above q are written as "1000.0,1200.0".
  if (p2.z < p1.z) std::swap(p1, p2);
  return CString::Formatted("%.1f,%.1f", q.dDist3D(p1), q.dDist3D(p2));
}

void vWriteWindBrace(const CRTruss& t, CVogDoc* pDoc, CRKbiSession& w) {
  if (t.m_nMainType != kMainTypeWindBrace) return;
  const CRTrussAr* pTrusses = pDoc ? pDoc->pGetTrussAr() : nullptr;
  // Answers null for null entries, for objects that are no truss and for other kinds, so the loops
  // below need a single test.
  const auto kindOf = [](const CObject* p, short nSub) -> const CRTruss* {
    const auto* u = dynamic_cast<const CRTruss*>(p);
    return u && u->m_nMainType == kMainTypeWindBrace && u->m_nSubType == nSub ? u : nullptr;
  };
  switch (t.m_nSubType) {
    case 2: {
      // The nearest beam of kind (4, 1) under the brace's middle; of equally
      // near ones the later.
      const CGPoint m = WindBraceMid(t);
      const CRTruss* pBest = nullptr;
      double dBest = 0;
      if (pTrusses)
        for (const CObject* p : *pTrusses) {
          const CRTruss* u = kindOf(p, 1);
          CGPoint foot;
          if (!u || u == &t || !u->lnGetLine().bProject(m, foot)) continue;
          const double dDist = m.dDist2D(foot);
          // The test for pBest lets the first candidate in whatever its distance; after that an
          // equal distance replaces the earlier beam.
          if (!pBest || dDist <= dBest) pBest = u, dBest = dDist;
        }
      w.vSet("WindBrace", "PosL", pBest ? sGetWindBracePos(t, *pBest) : CString());
      break;
    }
    case 1:
      w.vSet("WindBrace", "HorWeb", CString::Formatted("%i", t.m_nHorWeb));
      break;
    case 0: {
      std::vector<double> places;
      if (pTrusses)
        for (const CObject* p : *pTrusses)
          if (const CRTruss* u = kindOf(p, 2); u && bWindBraceOnTruss(t, *u))
            places.push_back(dWindBracePosition(t, *u));
      // The count leads the list, so two braces at 1200 and 3400 give "2,1200.0,3400.0" and none
      // gives "0".
      CString sPlaces = CString::Formatted("%d", static_cast<int>(places.size()));
      for (double d : places) sPlaces += CString::Formatted(",%.1f", d);
      w.vSet("WindBrace", "PosK", sPlaces);
      break;
    }
    default:
      break;
  }
}

// ---------------------------------------------------------------- spandrel ladders

void vGetLadderTrusses(const CObArray& trusses, CObArray& out) {
  for (CObject* p : trusses)
    if (const auto* t = dynamic_cast<const CRTruss*>(p); t && (t->bHasLadder() || t->m_nMainType == kMainTypeLadder))
      out.Add(p);
}

CString sGetSpandrelText(const CRDimensions* pDims, double x0, double x1) {
  int a = 0;
  int b = 0;
  int c = 0;
  // With kind 0 present, one depth holds for both ends. Otherwise each end has its own, taken as
  // the largest value of its index. Without dimensions all three numbers are 0.
  if (pDims && pDims->bHasKind(0)) {
    a = b = pDims->nGetValue(0);
    c = pDims->nGetValue(1);
  } else if (pDims) {
    a = pDims->nGetMaxValue(1);
    b = pDims->nGetMaxValue(2);
    c = pDims->nGetMaxValue(3);
  }
  // The end depths must change places together with the ends. A span from 500 to 200 with depths
  // 10 and 20 and a third value 5 becomes "200.00,500.00,20,10,5".
  if (x1 < x0) {
    std::swap(x0, x1);
    std::swap(a, b);
  }
  return CString::Formatted("%.2f,%.2f,%d,%d,%d", x0, x1, a, b, c);
}

void vWriteSpandrel(const CRTruss& t, CVogDoc* pDoc, CRKbiSession& w) {
  if (t.m_nMainType != kMainTypeSpandrel || !pDoc) return;
  CGPoint rect[4];
  t.vGetEnclosingRect(rect);
  const CGPoint start = t.m_pntEnd[0];
  const double a = t.dGetAngle();
  CObArray ladders;
  if (const CRTrussAr* pTrusses = pDoc->pGetTrussAr()) vGetLadderTrusses(*pTrusses, ladders);
  CStringArray items;
  for (CObject* p : ladders) {
    // The static cast relies on vGetLadderTrusses, which adds only objects that passed its cast to
    // CRTruss.
    const auto* c = static_cast<const CRTruss*>(p);
    CGPointArray outline;
    vGetLadderOutline(*c, *pDoc, outline);
    // The overlap test takes exactly four corners, so a ladder with any other outline is passed
    // over and does not count towards Spandrel_No.
    if (outline.GetSize() != 4) continue;
    const CGPoint quad[4] = {outline[0], outline[1], outline[2], outline[3]};
    if (!bQuadsOverlap(std::span<const CGPoint, 4>(rect), std::span<const CGPoint, 4>(quad))) continue;
    items.Add(sGetSpandrelText(dynamic_cast<const CRDimensions*>(c->m_Dimensions.pGet()),
                               dProjectOnDir(start, a, c->m_pntEnd[0]), dProjectOnDir(start, a, c->m_pntEnd[1])));
  }
  // The items are collected first because their number is known only after the overlap tests; the
  // keys then run from Spandrel_1 without gaps.
  w.vInt("Ladder", "Spandrel_No", items.GetSize());
  for (int i = 0; i < items.GetSize(); ++i) w.vSet("Ladder", CString::Formatted("Spandrel_%d", i + 1), items[i]);
}

// ---------------------------------------------------------------- profit

void vExchangeProfit(CRTruss& t, CRKbiSession* pWrite, const CString& sPath) {
  if (CRExchangeRecordServices* pServices = pRecords()) {
    std::array<CRKbiPriceEntry, 9> entries;
    if (pServices->bGetPricing(t, entries)) {
      bool bChanged = false;
      for (CRKbiPriceEntry& e : entries) {
        // Entries that do not apply to the truss or have no key are neither written nor read, but
        // they stay in the array that goes back to the service.
        if (!t.bPricingApplies(e.nType) || e.sKey.IsEmpty()) continue;
        if (pWrite) {
          pWrite->vSet("Profit", e.sKey, CString::Formatted("%d,%.3f", e.bOn ? 1 : 0, e.dValue));
          continue;
        }
        const std::vector<CString> f = KbiFields(sKbiReadText(sPath, "Profit", e.sKey, 80));
        double d = 0;
        // An entry changes only when its value is a number. Any first field other than "0"
        // switches it on, so "1,2.5" and ",2.5" both give on with 2.5.
        if (f.size() >= 2 && bKbiSpecialReal(f[1], d)) {
          e.bOn = f[0] != "0";
          e.dValue = d;
          bChanged = true;
        }
      }
      // All nine entries are handed back together, the untouched ones as bGetPricing gave them;
      // with no usable text in the file the records are left alone.
      if (bChanged) pServices->vSetPricing(t, entries);
    }
  }
  if (pWrite) {
    pWrite->vSet("Profit", "RedPress", CString::Formatted("%i,%f", t.m_nRedPress, t.m_dRedPress));
    return;
  }
  CString s;
  // A missing key counts as "0,0". Unlike the pricing entries, the press reduction does not keep
  // its old values: a wrong number of fields or a bad number also resets both to zero.
  if (!bKbiReadValue(sPath, "Profit", "RedPress", s)) s = "0,0";
  s.Truncate(256);
  const std::vector<CString> f = KbiFields(s);
  int n = 0;
  double d = 0;
  if (f.size() == 2 && bKbiSpecialInt(f[0], n) && bKbiSpecialReal(f[1], d)) {
    t.m_nRedPress = n;
    t.m_dRedPress = d;
  } else {
    t.m_nRedPress = 0;
    t.m_dRedPress = 0;
  }
}

void vWriteBracingSections(CVogDoc& doc, CRKbiSession& general) {
  std::vector<std::pair<double, double>> sizes;
  if (CRExchangeRecordServices* pServices = pRecords()) pServices->vGetBracingSections(doc, sizes);
  // The design code with its own standard bracing timbers.
  if (doc.m_nDesignCode == 15) {
    const std::pair<double, double> standard[] = {{38, 76}, {38, 114}, {38, 228}, {38, 152}};
    // After the settings' three sizes, before the braces.
    const size_t nAt = std::min<size_t>(sizes.size(), 3);
    sizes.insert(sizes.begin() + static_cast<std::ptrdiff_t>(nAt), std::begin(standard), std::end(standard));
  }
  std::vector<CString> texts;
  // Duplicates are found by the written text, so sizes that differ only beyond the sixth decimal
  // count as one. The first of them keeps its place in the order.
  for (const auto& [d1, d2] : sizes) {
    const CString s = CString::Formatted("%f,%f", d1, d2);
    if (std::find(texts.begin(), texts.end(), s) == texts.end()) texts.push_back(s);
  }
  general.vSet("Bracing", "NoBracing", CString::Formatted("%i", static_cast<int>(texts.size())));
  for (size_t i = 0; i < texts.size(); ++i)
    general.vSet("Bracing", CString::Formatted("Bracing_%i", static_cast<int>(i + 1)), texts[i]);
}

// ---------------------------------------------------------------- wall panel

void vExchangeWallPanel(CRTruss& t, CVogDoc* pDoc, CRKbiSession* pWrite, const CString& sPath) {
  if (t.m_nMainType != kMainTypeWallPanel) return;
  const char* s = "WallPanel";
  // Only AutoWeb and HorSpacing are taken from the file; the other keys of the section are written
  // but not read back.
  if (!pWrite) {
    int n = t.m_nAutoWeb;
    // A missing key sets AutoWeb to 0, while a bad text keeps the present value. The range test
    // guards the cast to short: 40000 is ignored instead of wrapping to a negative number.
    if (bKbiReadInt(sPath, s, "AutoWeb", 0, n) && n >= -32768 && n < 32768) t.m_nAutoWeb = static_cast<short>(n);
    const CString sSpacing = sKbiReadText(sPath, s, "HorSpacing", 100);
    if (sSpacing.IsEmpty()) return;
    const std::vector<CString> f = KbiFields(sSpacing);
    int nOn = 0;
    double d1 = 0;
    double d2 = 0;
    if (f.size() >= 3 && bKbiSpecialInt(f[0], nOn) && bKbiSpecialReal(f[1], d1) && bKbiSpecialReal(f[2], d2)) {
      t.m_bHorSpacing = nOn != 0;
      t.m_dHorSpacing[0] = d1;
      t.m_dHorSpacing[1] = d2;
    }
    return;
  }
  CRKbiSession& w = *pWrite;
  w.vSet(s, "AutoWeb", CString::Formatted("%i", static_cast<int>(t.m_nAutoWeb)));
  CString sLevels;
  // Levels of 0 are left out, so a place in the list does not tell which setting it came from: 0,
  // 900 and 2100 give "900.000000,2100.000000".
  for (int n = 100; n <= 104; ++n) {
    const double d = pDoc ? pDoc->dGetCommonDouble(n) : 0;
    if (d == 0) continue;
    if (!sLevels.IsEmpty()) sLevels += ",";
    sLevels += CString::Formatted("%f", d);
  }
  w.vSet(s, "OpeningLevel", sLevels);
  w.vReal(s, "Height", t.m_dPanelHeight);
  w.vReal(s, "Spacing", t.m_dPanelSpacing);
  w.vInt(s, "NumTC", t.m_nNumTC);
  w.vInt(s, "RotTC", t.m_bRotTC ? 1 : 0);
  w.vInt(s, "RedTC", t.m_bRedTC ? 1 : 0);
  w.vInt(s, "OvlTC", t.m_bOvlTC ? 1 : 0);
  w.vInt(s, "NumBC", t.m_nNumBC);
  w.vInt(s, "TreatBC", t.m_bTreatBC ? 1 : 0);
  w.vReal(s, "StudsOverlap", t.m_dStudsOverlap);
  w.vReal(s, "StudsOverlapSlopingTC", t.m_dStudsOverlapSlopingTC);
  w.vSet(s, "LinkType", CString::Formatted("%d,%d", t.m_nPanelLinkType[0], t.m_nPanelLinkType[1]));
  w.vInt(s, "LintelLayer", t.m_nLintelLayer);
  w.vInt(s, "RotTopLayer", t.m_nRotTopLayer);
  w.vSet(s, "HorSpacing",
         CString::Formatted("%d,%f,%f", t.m_bHorSpacing ? 1 : 0, t.m_dHorSpacing[0], t.m_dHorSpacing[1]));
  w.vSet(s, "Tolerance", CString::Formatted("%f,%f", t.m_dPanelTolerance[0], t.m_dPanelTolerance[1]));
  const char* corners[2] = {"CornerL", "CornerR"};
  for (int e = 0; e < 2; ++e) {
    CString sCorner = CString::Formatted("%i", static_cast<int>(t.m_nPanelCorner[e]));
    // Only corner type 3 carries a measure after the type; other types are written as the number
    // alone.
    if (t.m_nPanelCorner[e] == 3) sCorner += CString::Formatted(",%f", t.m_dPanelCorner[e]);
    w.vSet(s, corners[e], sCorner);
  }
}

// ---------------------------------------------------------------- joist

namespace {

// Some opening of the document runs along the joist.
bool bJoistTrimsOpening(CVogDoc& doc, const CRTruss& t) {
  CROpeningTypedAr* pOpenings = doc.pGetOpeningAr();
  if (!pOpenings) return false;
  for (int i = 0; i < pOpenings->GetSize(); ++i)
    if (const CROpening* o = pOpenings->GetAt(i); o && bOpeningTouchesTruss(*o, t)) return true;
  return false;
}

}  // namespace

void vExchangeJoist(CRTruss& t, CVogDoc* pDoc, CRKbiSession* pWrite, const CString& sPath) {
  if (t.m_nMainType != kMainTypeJoist || !pDoc) return;
  const CString s = sGetJoistSection();
  if (pWrite) {
    CRKbiSession& w = *pWrite;
    w.vInt(s, "Height", t.m_nJoistHeight);
    // End types count from 0 in the truss and from 1 in the file; the reading side takes the 1 off
    // again, so both must change together.
    w.vSet(s, "End", CString::Formatted("%d,%d", t.m_nJoistEnd[0] + 1, t.m_nJoistEnd[1] + 1));
    w.vSet(s, "RafterEnd", CString::Formatted("%d,%d", t.m_nRafterEnd[0] + 1, t.m_nRafterEnd[1] + 1));
    w.vInt(s, "EndNum", pDoc->nGetCommonShort(kCommonShortKronfeltEndNum));
    w.vInt(s, "TrimmingJoist", bJoistTrimsOpening(*pDoc, t) ? 1 : 0);
    if (const CRTrussLoads* pLoads = t.pGetLoads()) {
      // The list goes through the session, so that the file is written once.
      CStringArray items;
      vGetStrongbackItems(pLoads->m_aStrongbacks, t.pntGetKbwOrigin(0, -1), t.dGetAngle(), items);
      const CString sList = sStrongbackListName();
      w.vInt(s, sList + "_No", items.GetSize());
      for (int i = 0; i < items.GetSize(); ++i) w.vSet(s, CString::Formatted("%s_%d", sList, i + 1), items[i]);
    }
    return;
  }
  int n = t.m_nJoistHeight;
  // A missing height falls back to the project's depth setting, not to the joist's present height;
  // a text that is no number leaves the joist as it is.
  if (bKbiReadInt(sPath, s, "Height", pDoc->nGetCommonShort(kCommonShortKronfeltDepth), n)) t.m_nJoistHeight = n;
  const auto pair = [&](const char* pszKey, int(&field)[2]) {
    const std::vector<CString> f = KbiFields(sKbiReadText(sPath, s, pszKey, 100));
    int a = 0;
    int b = 0;
    // End types are small numbers; anything else is damage (and would overflow).
    const auto bType = [](int n) { return n >= -32768 && n <= 32767; };
    if (f.size() >= 2 && bKbiSpecialInt(f[0], a) && bKbiSpecialInt(f[1], b) && bType(a) && bType(b)) {
      field[0] = a - 1;
      field[1] = b - 1;
    }
  };
  pair("End", t.m_nJoistEnd);
  pair("RafterEnd", t.m_nRafterEnd);
  // Origin and angle are the same as in the write above, so the strongbacks are read in the frame
  // they were written in.
  if (CRTrussLoads* pLoads = t.pGetLoads())
    vReadStrongbacks(pLoads->m_aStrongbacks, t.pntGetKbwOrigin(0, -1), t.dGetAngle(), s, sPath);
}

// ---------------------------------------------------------------- dormers

void vFindDormerTrusses(const CRTruss& t, const std::vector<CRTruss*>& all, CRTruss*& pLeft, CRTruss*& pRight) {
  pLeft = nullptr;
  pRight = nullptr;
  const CGLine line = t.lnGetLine();
  for (CRTruss* d : all) {
    if (!d || d == &t) continue;
    const CRTrussLoads* pLoads = d->pGetLoads();
    if (!pLoads || !pLoads->m_Dormer.bCheek) continue;
    CGPoint x;
    if (!line.bCrossing(d->lnGetLine(), x)) continue;
    // The crossing is compared with both ends of the truss's line; one exactly in the middle
    // counts as right.
    const bool bLeft = x.dDist2D(line.m_pntEnd) > x.dDist2D(line.m_pntStart);
    CRTruss*& pBest = bLeft ? pLeft : pRight;
    if (!pBest || d->m_nId > pBest->m_nId) pBest = d;
  }
}

void vWriteDormerSide(CRDormerSide& side, CVogDoc* pDoc, const CRTruss& t, bool bLeft, CRKbiSession& w) {
  const char* s = bLeft ? "DormerLeft" : "DormerRight";
  w.vSet(s, "Cheek", side.bCheek ? "1" : "0");
  if (!side.bCheek) return;
  // One side at -1 is enough to have both sizes taken anew. They are stored in the caller's
  // record, so the next write finds them set and does not look them up again.
  if (side.nSize[0] == -1 || side.nSize[1] == -1) {
    const CRDimensions* pDims = nullptr;
    if (t.bHasDesignStatus())
      pDims = pDoc ? pDoc->pGetDimensions() : nullptr;
    else
      pDims = dynamic_cast<const CRDimensions*>(t.m_Dimensions.pGet());
    side.nSize[0] = pDims ? pDims->nGetValue(1) : 0;
    side.nSize[1] = pDims ? pDims->nGetValue(3) : 0;
  }
  w.vSet(s, "Size", CString::Formatted("%d,%d", side.nSize[0], side.nSize[1]));
  w.vSet(s, "Overhang", CString::Formatted("%.2f", side.dOverhang));
  w.vSet(s, "Setback", CString::Formatted("%.2f", side.dSetback));
  w.vSet(s, "Spacing", CString::Formatted("%.2f", side.dSpacing));
}

void vWriteDormer(const CRTruss& t, CVogDoc* pDoc, CRKbiSession& w) {
  if (t.bIsAtticTruss()) {
    std::vector<CRTruss*> all;
    if (CRTrussAr* pAll = pDoc ? pDoc->pGetTrussAr() : nullptr)
      for (CObject* p : *pAll)
        if (auto* pTruss = dynamic_cast<CRTruss*>(p)) all.push_back(pTruss);
    CRTruss* pSide[2] = {nullptr, nullptr};
    vFindDormerTrusses(t, all, pSide[0], pSide[1]);
    for (int i = 0; i < 2; ++i) {
      // A side that was found has loads, as vFindDormerTrusses skips trusses without them. The
      // truss passed along is the attic truss, so missing sizes come from its dimensions, not from
      // the dormer's.
      if (pSide[i])
        vWriteDormerSide(pSide[i]->pGetLoads()->m_Dormer, pDoc, t, i == 0, w);
      else
        w.vSet(i == 0 ? "DormerLeft" : "DormerRight", "Cheek", "0");
    }
  }
  // The notch depends on the truss kind alone and is written whether or not the attic branch ran.
  if (CRTrussKind(&t).bIs0Sub6()) w.vSet("Dormer", "Notch", CString::Formatted("%.2f", t.m_dDormerNotch));
}

// ---------------------------------------------------------------- floor truss and rim joist

void vWriteFloorTruss(const CRFloorTrussData& d, CRKbiSession& w) {
  const char* s = "FloorTruss";
  const auto f2 = [](double v) { return CString::Formatted("%.2f", v); };
  w.vSet(s, "Height", f2(d.dHeight));
  w.vSet(s, "BayLengthFix", f2(d.dFixedBayLength));
  w.vSet(s, "BayLengthMax", f2(d.dMaxBayLength));
  // Written the other way round from the Cheek key: true gives "0" and false gives "1".
  w.vSet(s, "BayLengthType", d.bBayLengthType ? "0" : "1");
  w.vSet(s, "VerticalsLim", f2(d.dVerticalsLimit));
  w.vFlag(s, "Direction", d.bDirection);
  w.vFlag(s, "InsideHeelVertical", d.bInsideHeelVertical);
}

void vWriteRimJoist(const CRRimJoistData& d, CRKbiSession& w) {
  w.vSet("RimJoist", "Height", CString::Formatted("%.2f", d.dHeight));
  w.vSet("RimJoist", "Spacing", CString::Formatted("%.2f", d.dSpacing));
}
