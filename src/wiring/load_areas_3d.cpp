#include "wiring/load_areas_3d.h"

#include "document/vogdoc.h"
#include "loads/load_area.h"
#include "model/common_settings.h"
#include "model/document_link.h"
#include "opengl/load_area_3d.h"
#include "opengl/renderer.h"

// The load areas of the renderer's project (the 3-D window's, whichever
// project is active). The relief scale is the project's common real setting
// 140 (millimetres per load unit).
void CRLoadAreasIn3D::vDrawLoadAreas(CRRenderer& r, int) {
  CVogDoc* pDoc = r.pGetDoc();
  CRLoadAreaTypedAr* pAreas = pDoc ? pDoc->pGetLoadAreaAr() : nullptr;
  if (!pAreas) return;
  for (int i = 0; i < pAreas->GetSize(); ++i) {
    const CRLoadArea* pArea = pAreas->GetAt(i);
    if (!pArea) continue;
    CRLoadRelief relief;
    relief.polygon = pArea->m_aVertices;
    relief.dHeight = pArea->m_dHeight;
    relief.dScale = pDoc->dGetCommonDouble(kCommonRealLoadAreaScale);
    relief.fnTotalLoad = [pArea](const CGPoint& p) { return pArea->dGetTotalLoadAt(p); };
    vRenderLoadRelief(relief);
  }
}
