// Truss ends tied to roof-surface lines: the stored index record of a line,
// the line's list of trusses standing on it, and letting go when either side
// goes away. The roof library below knows trusses only as objects; it lets go
// of them through CRRoofTrussServices (truss/truss_provides.h).
#include "truss/truss_roof_links.h"

#include <algorithm>

#include "document/vogdoc.h"
#include "model/document_link.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"

namespace {

// Link types from 100 up mean a roof-surface line; m_pLink is cast to one only after this test or
// checked by the cast itself.
bool bIsRoofLineLink(short nType) { return nType >= 100; }

}  // namespace

CRObject* pRoofLineOfIndex(CVogDoc& doc, const short index[3]) {
  const CRRoofPlaneAr* pPlanes = doc.pGetRoofPlaneAr();
  // The -1 that vIndexOfRoofLine writes for an unknown line ends here as null, as does a plane
  // number beyond the present array.
  if (!pPlanes || index[0] < 0 || index[0] >= pPlanes->GetSize()) return nullptr;
  const CRRoofPlane* pPlane = pPlanes->pGetAt(index[0]);
  const CRRoofSurface* pSurface = pPlane ? pPlane->pGetSurface(index[1]) : nullptr;
  return pSurface ? pSurface->pGetLine(index[2]) : nullptr;
}

void vIndexOfRoofLine(CVogDoc* pDoc, const CRObject& obj, short index[3]) {
  // Filled first, so that each early return below leaves the record of no line.
  std::fill(index, index + 3, static_cast<short>(-1));
  const auto* pLine = dynamic_cast<const CRRoofSurfaceLine*>(&obj);
  const CRRoofSurface* pSurface = pLine ? pLine->pGetSurface() : nullptr;
  const CRRoofPlane* pPlane = pSurface ? pSurface->pGetParent() : nullptr;
  const CRRoofPlaneAr* pPlanes = pDoc ? pGetDocRoofPlanes(pDoc) : nullptr;
  if (!pPlanes) return;
  const int nPlane = pPlanes->Find(const_cast<CRRoofPlane*>(pPlane));
  const int nSurface = pPlane ? pPlane->nIndexOfSurface(pSurface) : -1;
  const int nLine = pSurface ? pSurface->nFindLine(pLine) : -1;
  // Written only when all three positions are found; a record is never partly filled.
  if (nPlane < 0 || nSurface < 0 || nLine < 0) return;
  index[0] = static_cast<short>(nPlane);
  index[1] = static_cast<short>(nSurface);
  index[2] = static_cast<short>(nLine);
}

void vAddTrussToRoofLine(CRObject& obj, CRTruss& truss) {
  auto* pLine = dynamic_cast<CRRoofSurfaceLine*>(&obj);
  // An object that is no roof-surface line is ignored.
  if (pLine && pLine->rGetTrusses().Find(&truss) < 0) pLine->vAddTruss(&truss);
}

void CRTruss::vClearLinkTo(const CObject* pLinked) {
  // Both ends are checked, as they may be linked to the same object. Null is refused because it
  // would match every end without a link.
  for (int n = 0; n < 2; ++n)
    if (pLinked && m_pLink[n] == pLinked) vClearLink(n);
}

bool CRTruss::bEndOnRoofLineMovedApart(int n, const CObArray* pMoved) const {
  n &= 1;
  if (m_nLinkUsed[n] != 1 || !bIsRoofLineLink(m_nLinkType[n])) return false;
  const auto* pLine = dynamic_cast<const CRRoofSurfaceLine*>(m_pLink[n]);
  const CRRoofSurface* pSurface = pLine ? pLine->pGetSurface() : nullptr;
  // True when the line's surface is not among the moved objects, so the truss end and its line
  // would part. With a null list every end on a roof line that has a surface counts.
  return pSurface && (!pMoved || pMoved->Find(const_cast<CRRoofSurface*>(pSurface)) < 0);
}

void CRTruss::vUnlinkRoofLines() {
  // Takes the truss off the lines' lists only; its own link fields stay set, unlike in
  // vClearLinkTo, which clears the truss's side.
  for (int n = 0; n < 2; ++n)
    if (bIsRoofLineLink(m_nLinkType[n]))
      if (auto* pLine = dynamic_cast<CRRoofSurfaceLine*>(m_pLink[n])) pLine->vRemoveTruss(this);
}
