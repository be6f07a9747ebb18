#include "wiring/hip_values.h"

#include <cmath>

#include "document/vogdoc.h"
#include "exchange/kbi_exchange.h"
#include "exchange/kbi_geometry.h"
#include "exchange/kbi_on_top.h"
#include "exchange/kbw_geometry.h"
#include "exchange/truss_frame.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "marks/change_set.h"
#include "marks/design_data_files.h"
#include "marks/layout_policies.h"
#include "marks/load_lines.h"
#include "marks/mark_lookup.h"
#include "marks/masters.h"
#include "marks/outline_queries.h"
#include "marks/quantities.h"
#include "marks/roof_lines.h"
#include "marks/roof_queries.h"
#include "marks/truss_geometry_functions.h"
#include "marks/truss_searches.h"
#include "model/common_settings.h"
#include "platform/service.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "truss/truss_services.h"

namespace {

// An angle brought into (-90, 90] by steps of 360 and 180.
double dNormAngle90(double d) {
  while (d > 180) d -= 360;
  while (d <= -180) d += 360;
  if (d > 90) d -= 180;
  if (d <= -90) d += 180;
  return d;
}

// Whether "HipCentre" is written for the truss's kind: a hip truss, or a
// main truss (0, 0) whose load line comes in pairs.
bool bTakesCentre(CVogDoc& doc, const CRTruss& t) {
  if (t.m_nMainType != kMainTypeCommon) return false;
  if (t.m_nSubType == 1 || t.m_nSubType == 5) return true;
  if (t.m_nSubType != 0) return false;
  CGPointArray line;
  if (auto* p = TRService<CRTrussSupportServices>::Get()) p->vGetLoadLine(doc, t, line, 0);
  return bHasPairedPoints(line);
}

// The ridge position: the distance along the middle line from its outline
// end A to the foot of the highest roof point over it; false when there is
// no roof over the truss.
bool bGetRidgePosition(CVogDoc& doc, const CRTruss& t, CString& sOut) {
  CGPoint a = pntGetOuterEndOnSide(t, 0, 1);
  const CGPoint b = pntGetOuterEndOnSide(t, 1, 1);
  if (t.bEndAtLink(0))
    a = t.pntGetSideEnd(-1, 0, 1);
  else
    vPolarPnt(a, t.m_dExtraLength, dGetDirection(b, a), a);
  CGPoint top;
  if (!bGetHighestRoofPoint(doc, a, b, top)) return false;
  const double c0 = a.dDist2D(CGLine(a, b).vGetFoot(top));
  // The surface across the ridge, and the ridge distance of two sloped
  // surfaces, wait for the roof's opposite-surface lookups: the distance to
  // the highest point stands, as the rule gives it without an opposite surface.
  sOut = CString::Formatted("%.2f", c0);
  return true;
}

double dGetRafterAngle(CVogDoc& doc, const CRTruss& t) {
  const CRRoofSurface* pLeft = pGetSideSurface(doc, t, 90);
  const CRRoofSurface* pRight = pGetSideSurface(doc, t, -90);
  if (!pLeft || !pRight) return 90;
  double dBest = 0;
  bool bFirst = true;
  for (const CRRoofSurface* s : {pLeft, pRight}) {
    CGLine base;
    s->vGetBaseLine(base);
    const double d = std::fabs(dNormAngle90(base.dGetDirection() - t.dGetAngle()));
    if (bFirst || d < dBest) dBest = d;
    bFirst = false;
  }
  return dBest;
}

class CRHeightsFromMarks final : public CRExchangeHeightServices {
 public:
  bool bGetCeilingHeight(CVogDoc& doc, const CRTruss& truss, const CGPoint& pnt, double dDirection,
                         double& dHeight) override {
    return ::bGetCeilingHeight(doc, truss, pnt, dDirection, dHeight, nullptr);
  }
};

class CRHipValuesFromMarks final : public CRExchangeHipServices {
 public:
  void vGetHipValues(CVogDoc& doc, const CRTruss& truss, CRHipValues& out) override {
    ::vGetHipValues(doc, truss, out);
  }
};

class CROnTopRoofFromMarks final : public CRExchangeRoofServices {
 public:
  void vGetOnTopRoof(CVogDoc& doc, const CRTruss& truss, CROnTopRoof& out) override {
    out.pSurface = pGetRoofSurface(&doc, truss);
    out.bUnderTwoSurfaces = bLiesUnderTwoSurfaces(doc, truss);
    out.pUnderMiddle = pGetFirstSurfaceAt(doc, truss.pntGetEnd(0).vGetMid(truss.pntGetEnd(1)));
    out.nOnTopInRow = nCountOnTopTrusses(truss, doc);
  }
  void vGetChordSurfaceLines(CVogDoc& doc, const CRTruss& truss, bool bSpecial, CGPointArray lines[3],
                             int nSide) override {
    ::vGetChordSurfaceLines(doc, truss, bSpecial, lines, nSide);
  }
};

class CRGeometryFromMarks final : public CRExchangeGeometryServices {
 public:
  CRRoofSurface* pGetSurfaceBeside(CVogDoc& doc, const CRTruss& truss) override {
    return ::pGetSurfaceBeside(doc, truss);
  }
  const CRTruss* pFindDesignedMasterOfLine(CVogDoc& doc, const CGLine& line) override {
    const CRTrussAr* pTrusses = doc.pGetTrussAr();
    return pTrusses ? pFindMasterOfLine(*pTrusses, line, true) : nullptr;
  }
};

// The identity and quantity keys of the exchange count by the marks' rules.
class CRMarkDataFromMarks final : public CRExchangeMarkServices {
 public:
  void vGetTrussesByMark(const CObArray& trusses, const CString& sMark, CObArray& out) override {
    ::vGetTrussesByMark(trusses, sMark, out);
  }
  void vGetTrussesOfSubGroup(const CObArray& trusses, const CString& sText, CObArray& out) override {
    ::vGetTrussesOfSubGroup(trusses, sText, out);
  }
  void vFilterVisible(CVogDoc& doc, const CObArray& objects, CObArray& out) override {
    ::vFilterVisible(doc, objects, out);
  }
  int nGetDefaultDimension(int nValue, int nKind, const CRTruss& truss, CVogDoc& doc) override {
    return ::nGetDefaultDimension(nValue, nKind, truss, doc);
  }
  int nGetVariantQuantity(CVogDoc& doc, const CRTruss& truss, bool bSameSubGroup, bool bShownOnly) override {
    return ::nGetVariantQuantity(doc, truss, bSameSubGroup, bShownOnly);
  }
  void vScaleCountOverride(CVogDoc& doc, CRTruss& truss, int nNewPlies) override {
    ::vScaleCountOverride(doc, truss, nNewPlies);
  }
  void vAddChanged(CVogDoc& doc, CRTruss& truss) override {
    if (CRTrussChangeSet* pChanges = doc.pGetKbwQueue()) pChanges->vAddChanged(&doc, &truss);
  }
  int nGetLoadSide(CVogDoc& doc, const CRTruss& truss) override { return ::nGetLoadSide(doc, truss); }
};

}  // namespace

void vGetHipValues(CVogDoc& doc, const CRTruss& truss, CRHipValues& out) {
  // The policies answer for a truss they do not change; their operations
  // take the truss as the other trusses of the project are taken.
  auto* t = const_cast<CRTruss*>(&truss);
  if (const std::unique_ptr<CRPolicy> pPolicy = pCreatePolicy(&doc, truss.m_nSupportOption)) {
    out.bPolicy = true;
    out.sDescriptor = pPolicy->sGetDescriptor(t);
    out.dDistance = pPolicy->dGetDistance(t);
    out.dMeasure = pPolicy->dGetTrussMeasure(t);
    out.nStage = pPolicy->nGetSetIndex(t);
    CObArray all;
    if (const CRTrussAr* pAll = doc.pGetTrussAr()) all.Append(*pAll);
    out.sHipDescriptor = pPolicy->sGetHipDescriptor(t, all);
  }
  out.bCentre = bTakesCentre(doc, truss) && bGetRidgePosition(doc, truss, out.sCentre);
  const CString sName = doc.sGetCommonString(kCommonTextHipDefinition);
  if (!sName.IsEmpty())
    out.sDefinition = sGetHipDefinitionItem(sName, nGetHipDefinitionItemCount(sName, truss.nGetRowIndex()));
  out.dRafterAngle = dGetRafterAngle(doc, truss);
}

void vInstallHipValueServices() {
  ProvideService<CRExchangeHipServices, CRHipValuesFromMarks>();
  ProvideService<CRExchangeRoofServices, CROnTopRoofFromMarks>();
  ProvideService<CRExchangeHeightServices, CRHeightsFromMarks>();
  ProvideService<CRExchangeGeometryServices, CRGeometryFromMarks>();
  ProvideService<CRExchangeMarkServices, CRMarkDataFromMarks>();
}
