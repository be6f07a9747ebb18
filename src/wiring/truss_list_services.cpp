/*
 * Passes requests from the document and from walls on to the functions that work on truss marks
 * and cut trusses. The methods that need the document's trusses fetch its array on each call and
 * leave the trusses alone when there is none. Splitting gets a copy of the array's pointers, not
 * the array itself.
 */
#include "wiring/truss_list_services.h"

#include "document/vogdoc.h"
#include "marks/design_files.h"
#include "marks/link_marks.h"
#include "marks/mark_lookup.h"
#include "marks/truss_splitter.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "truss/truss_pair.h"
#include "truss/truss_services.h"
#include "walls/wall.h"

void CRTrussListsForDocument::vRebuildTrussLinks(CVogDoc& doc) {
  // Beams of the full-height policy cut the trusses that cross them before
  // the marks are linked, so that the pieces are linked with the rest.
  if (const CRTrussAr* pTrusses = doc.pGetTrussAr()) {
    CObArray all;
    all.Append(*pTrusses);
    vSplitAtFullHeightTrusses(doc, all);
  }
  ::vRebuildTrussLinks(doc);
}

void CRTrussSplitForWalls::vSplitTrussesOver(CVogDoc& doc, CRWall& wall) {
  const CRTrussAr* pTrusses = doc.pGetTrussAr();
  if (!pTrusses) return;
  CObArray walls, trusses;
  walls.Add(&wall);
  trusses.Append(*pTrusses);
  nSplitTrussesOverWalls(walls, trusses, &doc);
}

void CRTrussSplitForWalls::vGetTrussLines(CVogDoc& doc, std::vector<CRWallTrussLine>& out) {
  out.clear();
  const CRTrussAr* pTrusses = doc.pGetTrussAr();
  if (!pTrusses) return;
  // Without the truss formats no truss has a type index.
  const bool bFormats = TRService<CRTrussFormatServices>::Get() != nullptr;
  for (CObject* p : *pTrusses)
    if (const auto* t = dynamic_cast<const CRTruss*>(p))
      out.push_back({t->m_pntEnd[0], t->m_pntEnd[1], t->m_nMainType, t->m_nSubType,
                     bFormats ? t->nGetTypeIndex(&doc) : -1, t->bTypeCodeIs160()});
}

void CRTrussSplitForWalls::vCreatePost(CRWall& wall, CRTruss& model, CObArray& out) {
  // Along the model's first face, across the wall's first layer.
  CGPoint p;
  CGPoint q;
  // When the wall gives no post ends for this face line, nothing is added to out.
  if (wall.bGetPostEnds(model.pntGetSideEnd(-1, 0, 0), model.pntGetSideEnd(-1, 1, 0), p, q))
    model.vAppendPost(p, q, out);
}

void CRTrussListsForDocument::vPlaceFullHeight(CVogDoc&) {}

void CRTrussListsForDocument::vUpdateTrussPairs(CVogDoc& doc) {
  const CRTrussAr* pTrusses = doc.pGetTrussAr();
  if (!pTrusses) return;
  for (CObject* p : *pTrusses) {
    auto* t = static_cast<CRTruss*>(p);
    // Acting on the first truss only places each pair once; a first truss without a pair object is
    // passed over.
    if (t->bIsPairFirst() && t->pGetPair()) t->pGetPair()->vPlaceSecond();
  }
}

void CRTrussListsForDocument::vOfferDeleteDesignFiles(CVogDoc& doc) { ::vOfferDeleteDesignFiles(doc); }

void CRTrussListsForDocument::vGetVariants(const CObArray& trusses, CStringArray& variants) {
  ::vGetVariants(trusses, variants);
}

CString CRTrussListsForDocument::sVariantListText(CVogDoc&, const CObArray& trusses, const CString& sVariant) {
  CString sText;
  // The cast is unchecked, so the list must hold trusses only. If trusses 4, 7 and 9 are listed
  // and 4 and 9 bear the variant's name, the text is "4, 9"; without a match it is empty.
  for (CObject* p : trusses) {
    const auto* t = static_cast<const CRTruss*>(p);
    if (t->m_sDesignName.Compare(sVariant) != 0) continue;
    CString sId;
    sId.Format("%d", t->m_nId);
    sText += (sText.IsEmpty() ? "" : ", ") + sId;
  }
  return sText;
}

void vInstallTrussListServices() {
  // The service keeps the address, so the object has to outlive this call; being static, it is
  // also the same one when the install runs again.
  static CRTrussListsForDocument s_lists;
  TRService<CRDocTrussListServices>::Set(&s_lists);
  static CRTrussSplitForWalls s_walls;
  TRService<CRWallTrussServices>::Set(&s_walls);
}
