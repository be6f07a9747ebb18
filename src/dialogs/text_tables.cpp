/*
 * Turns an insert command of the text dialog into the text of its table. Each command's case looks
 * up the service that builds its list, gathers the trusses or their distinct names where the list
 * needs them, and stores the service's text in the caller's string. Joist, stock and schedule
 * tables follow the selection, while metal work, plate and scab tables cover the whole project.
 */
#include "dialogs/text_tables.h"

#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/obarray.h"
#include "truss/truss.h"

namespace {

// The trusses in the selection, or every truss of the project when none is selected.
void vSelectedTrusses(CVogDoc& doc, CObArray& out) {
  // The fallback below tests out itself, so the array must come in empty: an entry left from
  // earlier use would keep the project's trusses out.
  if (doc.m_pSelection) doc.m_pSelection->vGetByCode(kClassTruss, &out);
  if (out.GetSize() == 0)
    if (CObArray* pAll = doc.pRefillAllTrusses()) out.Append(*pAll);
}

void vAllTrusses(CVogDoc& doc, CObArray& out) {
  if (CObArray* pAll = doc.pRefillAllTrusses()) out.Append(*pAll);
}

// The distinct texts of the trusses, in order.
template <class Fn>
void vDistinct(const CObArray& trusses, CStringArray& out, Fn&& text) {
  // Entries that are not trusses are skipped, and a text keeps the place of its first occurrence:
  // marks B, A, B give B, A. The comparison is exact, and an empty text counts as a text like the
  // others.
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

// bFixedFont is set to true even when the function returns false, while sText is written only on
// success, so a caller must look at the result before using either.
bool bBuildTextTable(CVogDoc& doc, int nCommand, CString& sText, bool& bFixedFont) {
  CVogDoc* pDoc = &doc;
  CRTextTableListServices* pLists = TRService<CRTextTableListServices>::Get();
  CObArray trusses;
  CStringArray names;
  bFixedFont = true;
  switch (nCommand) {
    case ID_TABLE_JOISTS_LENGTH:
    case ID_TABLE_JOISTS:
    case ID_TABLE_PROFILED_JOISTS_LENGTH:
    case ID_TABLE_PROFILED_JOISTS:
      if (!pLists) return false;
      vSelectedTrusses(*pDoc, trusses);
      // The >= test relies on the numeric order of the command ids: both profiled commands must
      // lie at or above ID_TABLE_PROFILED_JOISTS_LENGTH and both plain ones below it.
      sText =
          pLists->sJoistList(*pDoc, trusses, nCommand >= static_cast<int>(ID_TABLE_PROFILED_JOISTS_LENGTH),
                             nCommand == ID_TABLE_JOISTS_LENGTH || nCommand == ID_TABLE_PROFILED_JOISTS_LENGTH, false);
      return true;
    case ID_TABLE_METAL_WORK:
    case ID_TABLE_METAL_WORK_SHORT:
      if (!pLists) return false;
      vAllTrusses(*pDoc, trusses);
      // Metal work is listed by design name and plates by mark, so trusses that share the name
      // appear once.
      vDistinct(trusses, names, [](const CRTruss& t) { return t.sGetDesignName(); });
      sText = pLists->sMetalWorkList(*pDoc, names, nCommand == ID_TABLE_METAL_WORK_SHORT ? 1 : 0);
      return true;
    case ID_TABLE_MEMBER_STOCK:
    case ID_TABLE_MEMBER_STOCK_LENGTHS:
      if (!pLists) return false;
      vSelectedTrusses(*pDoc, trusses);
      sText = pLists->sMemberStockList(*pDoc, trusses, nCommand == ID_TABLE_MEMBER_STOCK);
      return true;
    case ID_TABLE_TRUSS_SCHEDULE:
    case ID_TABLE_TRUSS_SCHEDULE_SIZES:
      if (!pLists) return false;
      vSelectedTrusses(*pDoc, trusses);
      sText = pLists->sTrussCountList(*pDoc, trusses, nCommand == ID_TABLE_TRUSS_SCHEDULE_SIZES);
      return true;
    case ID_TABLE_PLATES:
      if (!pLists) return false;
      vAllTrusses(*pDoc, trusses);
      vDistinct(trusses, names, [](const CRTruss& t) { return t.m_sMark; });
      sText = pLists->sPlateList(*pDoc, names, false);
      return true;
    case ID_TABLE_QUOTATION_ROOFS:
      if (CRTextTableQuotationServices* pQuotation = TRService<CRTextTableQuotationServices>::Get())
        sText = pQuotation->sQuoRoofList(*pDoc, false);
      else
        return false;
      return true;
    case ID_TABLE_CASSETTES:
      if (CRTextTableCassetteServices* pCassettes = TRService<CRTextTableCassetteServices>::Get())
        sText = pCassettes->sAllCassettesList(*pDoc, false);
      else
        return false;
      return true;
    case ID_TABLE_PIECES:
      if (CRTextTablePieceServices* pPieces = TRService<CRTextTablePieceServices>::Get()) {
        // Piece and scab tables are the two that do without the fixed font.
        bFixedFont = false;
        sText = pPieces->sPieceList(*pDoc);
        return true;
      }
      return false;
    case ID_TABLE_SCABS:
      if (!pLists) return false;
      bFixedFont = false;
      vAllTrusses(*pDoc, trusses);
      sText = pLists->sScabList(*pDoc, trusses);
      return true;
    default:
      return false;
  }
}
