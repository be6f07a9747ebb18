#include <vector>

#include "annotation/arc.h"
#include "annotation/line.h"
#include "annotation/mline.h"
#include "annotation/mpoint.h"
#include "annotation/polygon.h"
#include "annotation/text.h"
#include "document/vogdoc.h"
#include "model/meas_obj.h"
#include "sample.h"
#include "walls/wall.h"

namespace {

// Where the path meets the front wall.
constexpr double kDoorX = 5000.0;

// A chain of the wall ends with one foot per distinct x (horizontal, direction
// 2) or y (vertical, 1), placed through the point.
void vDimensionWalls(CVogDoc& doc, short nDirection, const CGPoint& place) {
  auto* pDim = new CRMLine(&doc);
  pDim->m_nDirection = nDirection;
  std::vector<double> seen;
  for (CObject* p : *doc.pGetWallAr()) {
    auto* pWall = dynamic_cast<CRMeasObj*>(p);
    if (!pWall) continue;
    for (int nEnd = 0; nEnd < 2; ++nEnd) {
      CGPoint pnt;
      pWall->vGetPnt(nEnd, pnt);
      const double d = nDirection == 2 ? pnt.x : pnt.y;
      bool bSeen = false;
      for (double s : seen) bSeen = bSeen || (s - d) * (s - d) < 1.0;
      if (bSeen) continue;
      CRID* pId = pWall->pGetID(pnt);
      if (!pId) continue;
      seen.push_back(d);
      pDim->m_arrMPoints.push_back(new CRMPointEnd(pId));
    }
  }
  if (pDim->m_arrMPoints.size() < 2) {
    delete pDim;
    return;
  }
  pDim->vPlaceAt(place);
  pDim->vAdd(&doc);
}

CRText* pText(CVogDoc& doc, const CGPoint& pos, const char* pszText, double dHeight) {
  auto* p = new CRText;
  p->m_pntPos = pos;
  p->m_sText = pszText;
  p->m_dHeight = dHeight;
  p->vAdd(&doc);
  return p;
}

}  // namespace

void vSampleAnnotation(CVogDoc& doc) {
  // The walls measured below and to the left of the house.
  vDimensionWalls(doc, 2, CGPoint(0.0, -1500.0));
  vDimensionWalls(doc, 1, CGPoint(-1500.0, 0.0));

  // A terrace in front of the house, hatched with lines, its edge drawn dashed.
  auto* pTerrace = new CRPolygon;
  for (const CGPoint& v :
       {CGPoint(2000.0, -3500.0), CGPoint(9000.0, -3500.0), CGPoint(9000.0, -2200.0), CGPoint(2000.0, -2200.0)})
    pTerrace->m_aVertices.Add(v);
  pTerrace->m_nPattern = 9;
  pTerrace->m_dSpacing = 250.0;
  pTerrace->m_nLineType = 1;
  pTerrace->vAdd(&doc);
  pText(doc, CGPoint(5500.0, -2850.0), "Terrace", 2.5)->m_nHAlign = 6;

  // The garden path to the door and the door's swing.
  auto* pPath = new CRLine(&doc, CGPoint(kDoorX, -2200.0), CGPoint(kDoorX, -4800.0));
  pPath->m_nThickness = 2;
  pPath->vAdd(&doc);
  (new CRArc(CGPoint(kDoorX + 900.0, 0.0), CGPoint(kDoorX, -900.0), 900.0))->vAdd(&doc);

  // The title and a note with characters beyond ASCII.
  CRText* pTitle = pText(doc, CGPoint(0.0, kHouseWidth + 1500.0), "Sample house", 5.0);
  pTitle->m_nWeight = 1;
  pText(doc, CGPoint(0.0, kHouseWidth + 900.0), "Dach\u00fcberstand 500 mm \u2013 Dachneigung 35\u00b0", 2.5);
}
