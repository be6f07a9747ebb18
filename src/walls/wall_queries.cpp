/*
 * Answers two questions from the document's state: one scans its walls for a type, the other asks
 * the plan-view service for a wall and falls back to a project setting.
 */
#include "walls/wall_queries.h"

#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "platform/service.h"
#include "walls/wall.h"
#include "walls/wall_services.h"

bool bIsWallTypeUsed(CVogDoc& doc, const CRWallType* pType) {
  const CRWallAr* pWalls = doc.pGetWallAr();
  if (!pType || !pWalls) return false;
  // Types are compared by address, so equal settings in another type object do not count.
  for (int i = 0; i < pWalls->GetSize(); ++i)
    if (const CRWall* w = pWalls->pGetAt(i); w && w->pGetWallType() == pType) return true;
  return false;
}

double dGetWallHeightAt(CVogDoc& doc, const CGPoint& pnt) {
  if (auto* pViews = TRService<CRWallViewServices>::Get())
    if (CRWall* w = pViews->pWallAt(doc, pnt)) {
      const int nEnd = pnt.dDist2D(w->pntGetEnd(0)) < pnt.dDist2D(w->pntGetEnd(1)) ? 0 : 1;
      return w->dGetEndHeight(nEnd, 1);
    }
  return doc.dGetCommonDouble(kCommonRealWallHeight);
}
