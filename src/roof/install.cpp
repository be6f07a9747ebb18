#include "roof/install.h"

#include "document/doc_hooks.h"
#include "document/doc_seams.h"
#include "document/record_slot.h"
#include "document/vogdoc.h"
#include "geometry/polygon.h"
#include "model/document_link.h"
#include "model/meas_obj.h"
#include "platform/stdio_file.h"
#include "roof/plane_macro.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "walls/wall.h"
#include "walls/wall_hooks.h"
#include "walls/wall_macro.h"

namespace {

// Lifts the point onto the highest (or lowest) roof surface of the current document over it.
bool bRoofHeight(CGPoint& p, bool bHighest) {
  const CRRoofPlaneAr* pPlanes = pGetDocRoofPlanes(pGetLinkedDoc());
  if (!pPlanes) return false;
  bool bFound = false;
  double dBest = 0.0;
  for (CObject* o : *pPlanes) {
    const auto* pPlane = static_cast<CRRoofPlane*>(o);
    for (int i = 0; i < pPlane->nGetSurfaceCount(); ++i) {
      const CRRoofSurface* s = pPlane->pGetSurface(i);
      if (s->rGetPolygon().GetSize() < 3 || nPntInPoly(p, s->rGetPolygon(), 0.05) < 0) continue;
      CGPoint q = p;
      s->vSetPointHeight(q);
      if (!bFound || (bHighest ? q.z > dBest : q.z < dBest)) dBest = q.z;
      bFound = true;
    }
  }
  if (bFound) p.z = dBest;
  return bFound;
}

}  // namespace

void vInstallRoof() {
  // The plane-macro values of the settings section, stored under the dialog's name.
  CRRecordFactory::vRegister("CRPlaneMacroDlg", []() -> CObject* { return new CRPlaneMacroValues; });
  // Clearing the contents: the wall macros and then the plane macros store
  // their defaults for a new project.
  CRDocHooks::Get().pfnStoreMacroDefaults = [](CVogDoc& doc) {
    vResetWallMacros(&doc);
    CRPlaneMacroValues::vResetMacroDefaults(&doc);
  };
  CRIDRoofSurface::s_pfnGetPnt = [](const CRIDRoofSurface& ref, CGPoint& pnt) {
    const auto* s = static_cast<const CRRoofSurface*>(ref.pGetObj());
    const CRRoofSurfaceLine* l = s->pGetLine(ref.m_nLine);
    pnt = l ? l->pntGetStart() : CGPoint();
  };
  CRIDRoofSurface::s_pfnGetPlane = [](const CRMeasObj& surface, int& nIndex) -> CObject* {
    const auto& s = static_cast<const CRRoofSurface&>(surface);
    CRRoofPlane* p = s.pGetParent();
    nIndex = p ? p->nIndexOfSurface(&s) : -1;
    return p;
  };
  CRIDRoofSurface::s_pfnGetSurface = [](CObject& plane, int nIndex) -> CRMeasObj* {
    return static_cast<CRRoofPlane&>(plane).pGetSurface(nIndex);
  };
  CRWallHooks::Get().pfnHighestRoofHeight = [](CGPoint& p) { return bRoofHeight(p, true); };
  CRWallHooks::Get().pfnLowestRoofHeight = [](CGPoint& p) { return bRoofHeight(p, false); };
  CRDocHooks::Get().pfnUpdateWallRanges = [](CVogDoc& doc) {
    const CRCurrentDocScope scope(&doc);
    if (CRWallAr* pWalls = doc.pGetWallAr())
      for (CObject* o : *pWalls)
        if (o) static_cast<CRWall*>(o)->vComputePlaneHeights();
  };
  // Recalculation: the roof planes cut their surfaces again.
  CRDocSeams::Get().pfnUpdateRoofSurfaces = [](CVogDoc& doc) {
    const CRCurrentDocScope scope(&doc);
    if (CRRoofPlaneAr* pPlanes = doc.pGetRoofPlaneAr()) pPlanes->vRecutSurfaces();
  };
  // Macro text: every roof plane's lines (a roof type line only when it changes).
  CRDocSeams::Get().pfnWriteRoofMacros = [](CVogDoc& doc, CStdioFile& file) {
    int nLastRoofType = 0;
    // The walls are written first: the reader then holds the top of the last
    // wall's end as its wall height.
    double dWallHeight = doc.dGetCommonDouble(2);
    if (const CRWallAr* pWalls = doc.pGetWallAr())
      for (CObject* o : *pWalls)
        if (o) dWallHeight = static_cast<CRWall*>(o)->dGetHeight(1, 1);
    if (const CRRoofPlaneAr* pPlanes = doc.pGetRoofPlaneAr())
      for (CObject* o : *pPlanes)
        if (o) file.WriteString(static_cast<CRRoofPlane*>(o)->sGetRoofMacro(nLastRoofType, dWallHeight));
  };
}
