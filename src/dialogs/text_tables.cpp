#include "dialogs/text_tables.h"

#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/obarray.h"
#include "truss/truss.h"

namespace {

constexpr short kTrussCode = 4;

// The trusses in the selection, or every truss of the project when none is selected.
void vSelectedTrusses(CVogDoc& doc, CObArray& out) {
  if (doc.m_pSelection) doc.m_pSelection->vGetByCode(kTrussCode, &out);
  if (out.GetSize() == 0)
    if (CObArray* pAll = doc.pRefillAllTrusses()) out.Append(*pAll);
}

void vAllTrusses(CVogDoc& doc, CObArray& out) {
  if (CObArray* pAll = doc.pRefillAllTrusses()) out.Append(*pAll);
}

// The distinct texts of the trusses, in order.
template <class Fn>
void vDistinct(const CObArray& trusses, CStringArray& out, Fn&& text) {
  for (CObject* p : trusses) {
    const auto* pTruss = dynamic_cast<const CRTruss*>(p);
    if (!pTruss) continue;
    const CString s = text(*pTruss);
    bool bSeen = false;
    for (int i = 0; i < out.GetSize() && !bSeen; ++i) bSeen = out[i] == s;
    if (!bSeen) out.Add(s);
  }
}

}  // namespace

CRListTextBuilders& CRListTextBuilders::Get() {
  static CRListTextBuilders s_builders;
  return s_builders;
}

bool bBuildTextTable(int nCommand, CString& sText, bool& bFixedFont) {
  CVogDoc* pDoc = pGetCurrentDoc();
  if (!pDoc) return false;
  const CRListTextBuilders& b = CRListTextBuilders::Get();
  CObArray trusses;
  CStringArray names;
  bFixedFont = true;
  switch (nCommand) {
    case 3028:
    case 3029:
    case 3030:
    case 3031:
      if (!b.pfnJoistList) return false;
      vSelectedTrusses(*pDoc, trusses);
      sText = b.pfnJoistList(trusses, nCommand >= 3030, nCommand == 3028 || nCommand == 3030, false);
      return true;
    case 33117:
    case 33300:
      if (!b.pfnMetalWorkList) return false;
      vAllTrusses(*pDoc, trusses);
      vDistinct(trusses, names, [](const CRTruss& t) { return t.sGetDesignName(); });
      sText = b.pfnMetalWorkList(*pDoc, names, nCommand == 33300 ? 1 : 0);
      return true;
    case 614:
    case 615:
      if (!b.pfnMemberStockList) return false;
      vSelectedTrusses(*pDoc, trusses);
      sText = b.pfnMemberStockList(*pDoc, trusses, nCommand == 614);
      return true;
    case 616:
    case 980:
      if (!b.pfnTrussCountList) return false;
      vSelectedTrusses(*pDoc, trusses);
      sText = b.pfnTrussCountList(*pDoc, trusses, nCommand == 980);
      return true;
    case 33115:
      if (!b.pfnPlateList) return false;
      vAllTrusses(*pDoc, trusses);
      vDistinct(trusses, names, [](const CRTruss& t) { return t.m_sMark; });
      sText = b.pfnPlateList(names, false);
      return true;
    case 33116:
      if (!b.pfnQuoRoofList) return false;
      sText = b.pfnQuoRoofList(false);
      return true;
    case 33384:
      if (!b.pfnAllCassettesList) return false;
      sText = b.pfnAllCassettesList(*pDoc, false);
      return true;
    case 32941:
      if (!b.pfnPieceList) return false;
      bFixedFont = false;
      sText = b.pfnPieceList();
      return true;
    case 33252:
      if (!b.pfnScabList) return false;
      bFixedFont = false;
      vAllTrusses(*pDoc, trusses);
      sText = b.pfnScabList(*pDoc, trusses);
      return true;
    default:
      return false;
  }
}
