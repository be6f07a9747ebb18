/*
 * Measures a project's roof lines, surfaces, braces and joist ends and turns them into the
 * quotation's quantities. dMeasureQuoKind gives one kind unmultiplied, while vMeasureQuoQuantities
 * fills all kinds, multiplied and formatted as text. Lengths are summed in millimetres and divided
 * by 1000 at the end; areas are already in square metres. Both routes use the same helpers for
 * areas, braces and shoes, but each has its own mapping of the roof lines to kinds, so a change to
 * one must be made in the other.
 */
#include "printing/quote/quote_measure.h"

#include "bracing/brace.h"
#include "bracing/brace_settings.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "roof/roof_measure.h"
#include "roof/roof_plane.h"
#include "roof/roof_provides.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "util/format.h"

namespace {

// The roof-line sums of the quotation's project.
struct CRRoofLineSums {
  // All in millimetres; a sum whose service was not run stays 0.
  double dRidge = 0, dValley = 0, dHip = 0;
  double dEaves = 0, dSloped = 0, dVerge = 0;
  double dConvex = 0, dConcave = 0;
};

// Runs just the one service that yields the asked kind, since each walks the project for a whole
// group of lines. Only the sums of that group are filled.
CRRoofLineSums RoofLineSums(CVogDoc& doc, int nKind) {
  CRRoofLineSums s;
  if (nKind == 1) vGetCommonLineLengths(doc, s.dRidge, s.dValley, s.dHip);
  if (nKind == 2 || nKind == 4 || nKind == 17) vGetEdgeLineLengths(doc, s.dEaves, s.dSloped, s.dVerge);
  if (nKind == 5 || nKind == 6) vGetFoldLengths(doc, s.dConvex, s.dConcave);
  return s;
}

// The true areas of the surfaces of the surface kind over all roof planes, m2.
double dSurfaceArea(CVogDoc& doc, int nSurfaceKind) {
  double dArea = 0;
  const CRRoofPlaneAr* pPlanes = doc.pGetRoofPlaneAr();
  for (int i = 0; pPlanes && i < pPlanes->GetSize(); ++i) {
    // The planes number the surfaces they count; the quotation wants only the area.
    int nCounted = 0;
    // A null entry stays null through the cast and is skipped. The area runs on from plane to
    // plane, while the surface counter starts again at 0 for each.
    if (const auto* pPlane = static_cast<const CRRoofPlane*>(pPlanes->GetAt(i)))
      pPlane->vNumberSurfaces(nCounted, dArea, static_cast<short>(nSurfaceKind));
  }
  return dArea;
}

// The areas the quotation counts: each surface less what higher surfaces cover, m2.
double dQuoteArea(CVogDoc& doc, int nSurfaceKind) {
  CObArray surfaces;
  vCollectSurfacesOfType(doc, nSurfaceKind, surfaces);
  double dArea = 0;
  // The whole collection is passed to each surface so that it can be reduced by the others
  // covering it; the list must therefore be complete before the first area is taken.
  for (CObject* p : surfaces) dArea += static_cast<CRRoofSurface*>(p)->dGetVisibleArea(surfaces);
  return dArea;
}

// Kind 7 takes every brace type that is not 6 to 10 or 16, so a new type number falls into it
// unless excluded here. Type 16 belongs to no kind. Kinds 12 and 13 both take type 9, once as a
// count and once as a length.
bool bBraceOfKind(int nQuoKind, int nBraceType) {
  switch (nQuoKind) {
    case 7:
      return !(nBraceType >= 6 && nBraceType <= 10) && nBraceType != 16;
    case 8:
      return nBraceType == 6 || nBraceType == 7;
    case 10:
      return nBraceType == 8;
    case 12:
    case 13:
      return nBraceType == 9;
    case 14:
      return nBraceType == 10;
    default:
      return false;
  }
}

// Total length in millimetres (kind 13: each strap 150 longer) or the count (kind 12).
double dBraceSum(CVogDoc& doc, int nKind) {
  double d = 0;
  const CRBraceTypedAr* pBraces = doc.pGetBraceAr();
  for (int i = 0; pBraces && i < pBraces->GetSize(); ++i) {
    const CRBrace* b = pBraces->GetAt(i);
    if (!b || !bBraceOfKind(nKind, b->m_nType)) continue;
    // Two straps of 2000 and 3000 mm give 2 for kind 12 and 2150 + 3150 = 5300 for kind 13.
    if (nKind == 12)
      d += 1;
    else
      d += b->dGetLength() + (nKind == 13 ? 150.0 : 0.0);
  }
  return d;
}

// Kind 11: the flagged ends of the floor joists (main type 8), one shoe each.
int nCountJoistShoes(CVogDoc& doc) {
  int n = 0;
  const CRTrussAr* pTrusses = doc.pGetAllTrusses();
  for (int i = 0; pTrusses && i < pTrusses->GetSize(); ++i) {
    const auto* t = static_cast<const CRTruss*>(pTrusses->GetAt(i));
    // A joist with both flags set adds 2, one with neither adds nothing.
    if (t && t->m_nMainType == kMainTypeJoist) n += (t->m_bJoistFlag[0] ? 1 : 0) + (t->m_bJoistFlag[1] ? 1 : 0);
  }
  return n;
}

}  // namespace

// The cast restores the sign: a setting held as 65535 is read as -1.
int nGetQuoMultiplier(CVogDoc& doc) { return static_cast<short>(doc.nGetCommonShort(kCommonShortQuantityMultiplier)); }

double dMeasureQuoKind(CVogDoc& doc, int nKind) {
  switch (nKind) {
    case 1:
      return RoofLineSums(doc, 1).dRidge / 1000.0;
    case 2:
      return RoofLineSums(doc, 2).dEaves / 1000.0;
    case 4:
      return RoofLineSums(doc, 4).dSloped / 1000.0;
    case 17:
      return RoofLineSums(doc, 17).dVerge / 1000.0;
    case 5:
      return RoofLineSums(doc, 5).dConvex / 1000.0;
    case 6:
      return RoofLineSums(doc, 6).dConcave / 1000.0;
    case 3:
      return dSurfaceArea(doc, 0);
    case 9:
      return dSurfaceArea(doc, 1);
    case 15:
      return dQuoteArea(doc, 0);
    case 16:
      return dQuoteArea(doc, 1);
    case 7: {
      const double L = dBraceSum(doc, 7);
      const CRBraceSettings* pSettings = doc.pGetBraceSettings();
      // The extra percentage falls back to 20 only when the document has no brace settings. With
      // 20, a length of 50000 mm becomes 60000 mm, returned as 60 m.
      const double p = pSettings ? pSettings->dGetExtraPct() : 20.0;
      return (L + p * L / 100.0) / 1000.0;
    }
    case 8:
    case 10:
    case 13:
    case 14:
      return dBraceSum(doc, nKind) / 1000.0;
    case 11:
      return nCountJoistShoes(doc);
    case 12:
      return dBraceSum(doc, 12);
    default:
      return 0;
  }
}

void vMeasureQuoQuantities(CVogDoc& doc, CRQuoQuantities& out) {
  const int Q = nGetQuoMultiplier(doc);
  out.m_nMultiplier = Q;
  // The three roof-line services each measure every kind of their lines once.
  CRRoofLineSums s;
  vGetCommonLineLengths(doc, s.dRidge, s.dValley, s.dHip);
  vGetEdgeLineLengths(doc, s.dEaves, s.dSloped, s.dVerge);
  vGetFoldLengths(doc, s.dConvex, s.dConcave);
  // The position in this array is the kind number, with an unused 0 in front, so the entries must
  // stay in kind order: the verge, kind 17, comes last although it is measured together with the
  // eaves.
  const double raw[kQuoKindLast + 1] = {0,
                                        s.dRidge / 1000.0,
                                        s.dEaves / 1000.0,
                                        dSurfaceArea(doc, 0),
                                        s.dSloped / 1000.0,
                                        s.dConvex / 1000.0,
                                        s.dConcave / 1000.0,
                                        dMeasureQuoKind(doc, 7),
                                        dMeasureQuoKind(doc, 8),
                                        dSurfaceArea(doc, 1),
                                        dMeasureQuoKind(doc, 10),
                                        dMeasureQuoKind(doc, 11),
                                        dMeasureQuoKind(doc, 12),
                                        dMeasureQuoKind(doc, 13),
                                        dMeasureQuoKind(doc, 14),
                                        dQuoteArea(doc, 0),
                                        dQuoteArea(doc, 1),
                                        s.dVerge / 1000.0};
  for (int k = 1; k <= kQuoKindLast; ++k) {
    // The multiplier is applied before rounding: 12.3456 m with a multiplier of 2 is 24.6912 and
    // prints as 24.691. A multiplier of 0 makes every quantity 0.
    const double v = raw[k] * Q;
    // Kinds 11 and 12 are whole counts, so the cast to int loses no fraction. They are taken out
    // here, which leaves 10, 13 and 14 of the range below for two decimals.
    if (k == 11 || k == 12)
      out.vSet(k, CString::Formatted("%d", static_cast<int>(v)));
    else
      out.vSet(k, sFormatFixed(v, k == 7 || k == 8 || (k >= 10 && k <= 14) ? 2 : 3));
  }
}
