#include "wiring/load_areas_3d.h"
#include "shell/current_doc.h"

#include "document/vogdoc.h"
#include "loads/load_area.h"
#include "model/document_link.h"
#include "opengl/load_area_3d.h"

// The relief scale is the project's common real setting 140 (millimetres per
// load unit).
void CRLoadAreasIn3D::vDrawLoadAreas(CRRenderer&, int) {
  CVogDoc* pDoc = pGetCurrentDoc();
  CRLoadAreaTypedAr* pAreas = pDoc ? pDoc->pGetLoadAreaAr() : nullptr;
  if (!pAreas) return;
  for (int i = 0; i < pAreas->GetSize(); ++i) {
    const CRLoadArea* pArea = pAreas->GetAt(i);
    if (!pArea) continue;
    CRLoadRelief relief;
    relief.polygon = pArea->m_aVertices;
    relief.dHeight = pArea->m_dHeight;
    relief.dScale = pDoc->dGetCommonDouble(140);
    relief.fnTotalLoad = [pArea](const CGPoint& p) { return pArea->dGetTotalLoadAt(p); };
    vRenderLoadRelief(relief);
  }
}
