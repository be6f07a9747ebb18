#include <algorithm>
#include <cmath>

#include "bracing/brace.h"
#include "bracing/infill.h"
#include "document/project_data.h"
#include "document/vogdoc.h"
#include "marks/quantities.h"
#include "sample.h"
#include "truss/truss.h"

void vSampleBracing(CVogDoc& doc) {
  const double t = std::tan(35.0 * 3.14159265358979 / 180.0);
  // The roof's height over a point across the house (y), on the top chords.
  auto roof = [&](double x, double y) {
    const double d = std::min(y, kHouseWidth - y);
    return CGPoint(x, y, kWallHeight + d * t);
  };
  // Longitudinal binders over the bottom chords at the webs' feet, from the
  // first truss to the last.
  for (const double y : {kHouseWidth / 3, kHouseWidth * 2 / 3}) {
    auto* p =
        new CRBrace(&doc, 0, CGPoint(600, y, kWallHeight + 120), CGPoint(kHouseLength - 600, y, kWallHeight + 120));
    p->vSetPlane(0, 2);
    p->vAdd(&doc);
  }
  // A diagonal rafter brace on each slope, from near the eaves up to the
  // ridge at about 45 degrees in plan, over the trusses under the full ridge.
  const double x0 = 3600, x1 = x0 + kHouseWidth / 2 - 600;
  for (const bool bFront : {true, false}) {
    const double yLow = bFront ? 600 : kHouseWidth - 600;
    const double yHigh = kHouseWidth / 2;
    auto* p = new CRBrace(&doc, 4, roof(x0, yLow), roof(x1, yHigh));
    p->vAdd(&doc);
  }
  // A ceiling tie across the bottom chords.
  auto* pTie = new CRBrace(&doc, 3, CGPoint(7200, 600, kWallHeight), CGPoint(10200, 3600, kWallHeight));
  pTie->vAdd(&doc);
}

void vSampleInfill(CVogDoc& doc) {
  // Infill between the outermost truss at each hip end and the end wall,
  // laid out once the trusses' designs are written (vSampleLayOutInfill).
  // The drawn edge runs past the house so that it lies under the same slope
  // as the truss's ends.
  const double dOuter[2] = {600.0, kHouseLength - 600.0};
  const double dEdge[2] = {0.0, kHouseLength};
  for (int i = 0; i < 2; ++i) {
    CObArray* pTrusses = doc.pGetTrussAr();
    for (int k = 0; pTrusses && k < pTrusses->GetSize(); ++k) {
      auto* t = static_cast<CRTruss*>(pTrusses->GetAt(k));
      if (std::fabs(t->m_pntEnd[0].x - dOuter[i]) > 1.0) continue;
      auto* s = new CRInfillSection(t, CGPoint(dEdge[i], -500.0), CGPoint(dEdge[i], kHouseWidth + 500.0));
      s->vSetSpacing(300.0);
      s->vSetSupportMembers(true);
      break;
    }
  }
}

void vSampleLayOutInfill(CVogDoc& doc, const char* pszFolder) {
  doc.m_pData->m_sProjectDir = CString(pszFolder);
  CObArray* pTrusses = doc.pGetTrussAr();
  for (int k = 0; pTrusses && k < pTrusses->GetSize(); ++k)
    static_cast<CRTruss*>(pTrusses->GetAt(k))->iReadDesignStatus(&doc);
  vRegenerateInfill(doc);
  // The new members count like every placed truss: the recalculation that
  // follows a regeneration in the program gives each locked mark its count.
  if (CRTrussAr* pAll = doc.pGetAllTrusses()) vUpdateLockedQuantities(doc, *pAll);
}
