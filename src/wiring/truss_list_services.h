// What the document asks of the truss marks: the links of trusses that share
// a mark rebuilt on every recalculation, truss pairs placed again, the
// design files offered for deletion when the last truss went, and the
// variant names of truss lists.
#pragma once

#include "document/doc_services.h"
#include "walls/wall_services.h"

class CRTrussListsForDocument final : public CRDocTrussListServices {
 public:
  void vRebuildTrussLinks(CVogDoc& doc) override;
  // Full-height trusses follow the full-height layout policy, which comes
  // with the layout policies of hip trusses: until then they keep their places.
  void vPlaceFullHeight(CVogDoc& doc) override;
  void vUpdateTrussPairs(CVogDoc& doc) override;
  void vOfferDeleteDesignFiles(CVogDoc& doc) override;
  void vGetVariants(const CObArray& trusses, CStringArray& variants) override;
  // The id numbers of the trusses of the variant (design name compared with
  // case), joined by ", ".
  CString sVariantListText(CVogDoc& doc, const CObArray& trusses, const CString& sVariant) override;
};

// A wall placed or changed cuts the document's shown trusses that cross it
// (a fire wall, or a wall set to cut trusses).
class CRTrussSplitForWalls final : public CRWallTrussServices {
 public:
  void vSplitTrussesOver(CVogDoc& doc, CRWall& wall) override;
  void vGetTrussLines(CVogDoc& doc, std::vector<CRWallTrussLine>& out) override;
  void vCreatePost(CRWall& wall, CRTruss& model, CObArray& out) override;
};

// Idempotent.
void vInstallTrussListServices();
