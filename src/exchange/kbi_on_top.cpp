/*
 * Writes how a truss sits against the roof into its exchange file: the on-top keys, the bevels of
 * valley trusses and the numbered surface lines. The roof queries come through
 * CRExchangeRoofServices; when that service is not registered, the result structures keep their
 * empty defaults and the writers still run. vWriteOnTop fetches the roof data and the crossing
 * truss once and hands both to dGetOnTopOffset, so the offset and the keys beside it describe the
 * same surface.
 */
#include "exchange/kbi_on_top.h"

#include <cmath>

#include "document/vogdoc.h"
#include "exchange/kbi_exchange.h"
#include "exchange/kbi_names.h"
#include "exchange/support_rules.h"
#include "exchange/truss_frame.h"
#include "model/common_settings.h"
#include "platform/service.h"
#include "roof/roof_surface.h"
#include "truss/avf_info.h"
#include "truss/truss.h"
#include "truss/truss_small_ops.h"

namespace {

double dTan(double dDegrees) { return std::tan(dDegrees * M_PI / 180.0); }

// The point is taken by value, so setting its height leaves the caller's point as it was.
double dHeightOn(const CRRoofSurface& s, CGPoint p) {
  s.vSetPointHeight(p);
  return p.z;
}

}  // namespace

// Starts from the vertical thickness r of what lies between truss and surface, then adds or
// subtracts the rise of the roof across the truss's full or half width l.
double dGetOnTopOffset(const CRTruss& t, CVogDoc& doc, const CROnTopRoof& roof, const CRTruss* pCrossing) {
  const CRRoofSurface* f = roof.pSurface;
  if (!f) return 0;
  const double dPitch = f->dGetPlaneAngle();
  const double c = f->m_dOnTopSheeting + (pCrossing ? pCrossing->dGetThickness() : 0.0);
  const double dCos = std::cos(dPitch * M_PI / 180.0);
  // Dividing by the cosine turns a thickness at right angles to the roof into a vertical one: 50
  // at a pitch of 60 degrees becomes 100. A cosine of 0 would divide by zero, so c is then used as
  // it is.
  const double r = dCos == 0 ? c : c / dCos;
  const double l = t.m_nPlies * t.dGetThickness();
  if (t.m_nMainType != kMainTypeInfill) {
    switch (doc.nGetCommonShort(kCommonShortValleyReference)) {
      case 1:
      case -2:
        return r + dTan(dPitch) * l / 2;
      case 2:
        return r + dTan(dPitch) * l;
      default:
        return r;
    }
  }
  if (!roof.bUnderTwoSurfaces) return 0;
  double o = 0;
  // The gap between the truss's own height and the roof beneath it counts only if that roof is a
  // different surface from the one above.
  if (t.m_dHeight[0] != 0 && roof.pUnderMiddle && roof.pUnderMiddle != f)
    o = t.m_dHeight[0] - dHeightOn(*roof.pUnderMiddle, pntGetOuterEnd(t, 0));
  const int s = t.m_nRefLine;
  if (s == 0 || s == 2) {
    const double dOwn = dHeightOn(*f, t.pntGetRectSidePnt(-1, 0, s));
    const double dOpposite = dHeightOn(*f, t.pntGetRectSidePnt(-1, 0, 2 - s));
    if (dOpposite < dOwn) return o + r - dTan(dPitch) * l;
  } else if (s == 1) {
    return o + r - dTan(dPitch) * l / 2;
  }
  return o + r;
}

void vWriteOnTop(const CRTruss& t, CVogDoc& doc, const CString& s, CRKbiSession& w) {
  const int n28 = doc.nGetCommonShort(kCommonShortValleyReference);
  const int n29 = doc.nGetCommonShort(kCommonShortValleyType);
  w.vInt(s, sKbiName(IDS_KBI_ON_TOP_KIND_KEY), n28);
  // 0 and 1 trade places in the file; larger choices pass as they are.
  w.vInt(s, sKbiName(IDS_KBI_ON_TOP_FIX_KEY), n29 >= 2 ? n29 : 1 - n29);
  // Without the service, pSurface stays null and the row count 0, which leads to the branch that
  // deletes the surface keys.
  CROnTopRoof roof;
  if (auto* pRoof = TRService<CRExchangeRoofServices>::Get()) pRoof->vGetOnTopRoof(doc, t, roof);
  const CRTruss* pCrossing = pFindCrossingMain3Truss(t, doc);
  w.vInt(s, sKbiName(IDS_KBI_ON_TOP_CROSSING_KEY), pCrossing ? 1 : 0);
  if (const CRRoofSurface* f = roof.pSurface) {
    const double dPitch = f->dGetPlaneAngle();
    w.vReal(s, sKbiName(IDS_KBI_ON_TOP_PITCH_KEY), dPitch);
    w.vReal(s, sKbiName(IDS_KBI_ON_TOP_OFFSET_KEY), dGetOnTopOffset(t, doc, roof, pCrossing));
    w.vSet(s, "OnTopSheeting", CString::Formatted("%.2f", f->m_dOnTopSheeting));
    // This share complements the one in dGetOnTopOffset: outside the infill type, for choices -2
    // to 2, both add up to one full width's rise. With two plies of 45 at 45 degrees the rise is
    // 90; choice 1 puts 45 into each key, choice 2 all 90 into the offset, and choice 0 all 90
    // here.
    const double k = (n28 == -1 || n28 == 0) ? 1.0 : (n28 == -2 || n28 == 1) ? 0.5 : 0.0;
    w.vReal(s, sKbiName(IDS_KBI_ON_TOP_HEIGHT_KEY),
            doc.dGetCommonDouble(kCommonRealValleyTypeDim) + k * (t.m_nPlies * t.dGetThickness() * dTan(dPitch)));
  } else {
    w.vDeleteKey(s, sKbiName(IDS_KBI_ON_TOP_PITCH_KEY));
    w.vDeleteKey(s, sKbiName(IDS_KBI_ON_TOP_OFFSET_KEY));
    w.vDeleteKey(s, "OnTopSheeting");
    w.vDeleteKey(s, sKbiName(IDS_KBI_ON_TOP_HEIGHT_KEY));
  }
  w.vInt(s, "OnTopNo", roof.nOnTopInRow);
  if (t.m_nMainType != kMainTypeCommon || t.m_nSubType != 4) return;
  // A valley truss's bevels against the roof surface it lies on, by the
  // surface methods the project's settings choose.
  const CString sChamfer = sKbiName(IDS_KBI_CHAMFER_SECTION);
  w.vSet(sChamfer, "Active", sChamferOnText(t, &doc));
  CRAvfInfo rec;
  if (t.bGetSurfaceEdges(&doc, roof.pSurface, rec)) {
    w.vSet(sChamfer, sKbiName(IDS_KBI_CHAMFER_EDGE_L_KEY), rec.sFormat());
    w.vSet(sChamfer, sKbiName(IDS_KBI_CHAMFER_EDGE_L2_KEY), rec.sFormat());
  } else {
    w.vDeleteKey(sChamfer, sKbiName(IDS_KBI_CHAMFER_EDGE_L_KEY));
    w.vDeleteKey(sChamfer, sKbiName(IDS_KBI_CHAMFER_EDGE_L2_KEY));
  }
  // The record is used again for the second query, so it is emptied first to keep the values of
  // the first out of "BC".
  rec.vClear();
  if (t.bGetSurfaceEdgesAlt(&doc, roof.pSurface, rec))
    w.vSet(sChamfer, "BC", rec.sFormat());
  else
    w.vDeleteKey(sChamfer, "BC");
}

void vWriteSurfaceLines(CRKbiSession& w, const CString& s, const CString& sSuffix, const CGPointArray& first,
                        const CGPointArray& second) {
  // Two consecutive points make one segment. Halving each list separately matches the loop below,
  // which leaves out an odd last point: 5 points give 2 segments.
  w.vInt(s, CString::Formatted("Surf%s_no", sSuffix), first.GetSize() / 2 + second.GetSize() / 2);
  int n = 0;
  for (const CGPointArray* pList : {&first, &second})
    for (int i = 0; i + 1 < pList->GetSize(); i += 2) {
      const CGPoint& a = (*pList)[i];
      const CGPoint& b = (*pList)[i + 1];
      CString sValue = CString::Formatted("%f,%f,%f,%f", a.x, a.z, b.x, b.z);
      if (pList == &second) sValue += ",1";
      // The number runs on across both lists and starts at 1. Two segments in the first list and
      // one in the second give items 1, 2 and 3, with the mark on item 3 only.
      w.vSet(s, CString::Formatted("Surf%s_%d", sSuffix, ++n), sValue);
    }
}

void vWriteChordSurfaceLines(const CRTruss& t, CVogDoc& doc, const CString& s, CRKbiSession& w) {
  CGPointArray a[3];
  CGPointArray b[3];
  if (auto* pRoof = TRService<CRExchangeRoofServices>::Get()) {
    pRoof->vGetChordSurfaceLines(doc, t, true, a, 0);
    pRoof->vGetChordSurfaceLines(doc, t, true, b, 1);
  }
  // Sorting must come before writing, because the item numbers follow the order in the arrays.
  for (int i = 0; i < 3; ++i) {
    a[i].vSortSegsByX();
    b[i].vSortSegsByX();
  }
  vWriteSurfaceLines(w, s, CString(), a[1], b[1]);
  vWriteSurfaceLines(w, s, "1", a[0], b[0]);
  vWriteSurfaceLines(w, s, "2", a[2], b[2]);
}
