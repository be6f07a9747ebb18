/*
 * Builds printable texts from the project's data: note columns, a plate list and a list of
 * separate pieces. The plate list goes from the marks to their trusses and on to the exchange
 * files, collects plates with their quantities, sorts them and then adds up neighbours of equal
 * size. Lines end in "\r\n" throughout, and the tags around a fixed-pitch list are laid out for
 * vDrawGridText.
 */
#include "printing/frame/list_texts.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/records/pieces.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "platform/ini.h"
#include "platform/string_ids.h"
#include "printing/frame/frame_form.h"
#include "truss/plate.h"
#include "truss/truss.h"
#include "util/format.h"

namespace {

constexpr const char* kListLineEnd = "\r\n";
// Numbering styles of the note table: none, capital letters, else numbers.
constexpr int kNotesUnnumbered = 0;
constexpr int kNotesLettered = 2;
// Plates of these types are listed.
constexpr int kFirstListedPlateType = 2;
constexpr int kLastListedPlateType = 4;
// Plate values are read through a buffer of this size.
constexpr int kPlateValueBuffer = 80;
// The names of the separate pieces' kinds, from the kind 0 on.
constexpr int kPieceKinds = 15;

// The head line of a page-frame column: the frame's own font and size.
CString sFrameFontLine(const CVogDoc& doc) {
  return CString::Formatted("[%s,%i]", doc.sGetCommonString(kCommonTextFrameFont).c_str(),
                            doc.nGetCommonShort(kCommonShortFrameTextSize)) +
         kListLineEnd;
}

}  // namespace

CString sWrapInTag(const CString& sTag, const CString& sBody, const CString& sLead) {
  return "<" + sTag + ">" + sLead + sBody + "</" + sTag + ">";
}

bool bGetNoteColumns(const CVogDoc& doc, CString& sCol1, CString& sCol2, CString& sCol3) {
  const CStringArray& rows = doc.m_asDrawPageTexts;
  if (rows.GetSize() == 0) return false;
  const CString sHead = sFrameFontLine(doc);
  CString c1 = sHead + "[BLOCK_INVERSE_NEWLINE]" + kListLineEnd;
  CString c2 = sHead + "[BLOCK_INVERSE_NEWLINE]" + kListLineEnd + "[BLOCK_ALIGN]" + kListLineEnd;
  CString c3 = c2;
  for (int i = 0; i < rows.GetSize(); ++i) {
    // The cells of a row, empty ones kept.
    std::vector<CString> cells;
    const CString& row = rows[i];
    // Pushes at least one cell even for an empty row, so cells[0] is valid below. "a||b" gives two
    // cells, and the third column gets an empty line.
    for (int nFrom = 0;;) {
      const int nBar = row.Find("||", nFrom);
      cells.push_back(row.Mid(nFrom, (nBar < 0 ? row.GetLength() : nBar) - nFrom));
      if (nBar < 0) break;
      nFrom = nBar + 2;
    }
    CString sPrefix;
    // The letters start over after 26 rows, so i = 26 gives "A. " again. Modes above 0 other than
    // 2 give numbers from 1 on.
    if (doc.m_nDrawPageMode > kNotesUnnumbered)
      sPrefix = doc.m_nDrawPageMode == kNotesLettered ? CString::Formatted("%c. ", 'A' + i % 26)
                                                      : CString::Formatted("%i. ", i + 1);
    // Every column gets a line for every row, so the rows stay side by side.
    c1 += kListLineEnd + sPrefix + cells[0];
    c2 += kListLineEnd + (cells.size() > 1 ? cells[1] : CString());
    c3 += kListLineEnd + (cells.size() > 2 ? cells[2] : CString());
  }
  sCol1 = c1;
  sCol2 = c2;
  sCol3 = c3;
  return true;
}

CString sGetPlateList(CVogDoc& doc, const CStringArray& marks, bool bFixedFont) {
  struct CListedPlate {
    std::unique_ptr<CRPlate> pPlate;
    int nQuantity = 0;
  };
  std::vector<CListedPlate> listed;
  CObArray all;
  if (CObArray* pAll = doc.pRefillAllTrusses()) all.Append(*pAll);
  const int nFactor = doc.nGetCommonShort(kCommonShortQuantityMultiplier);
  for (int m = 0; m < marks.GetSize(); ++m) {
    // The first truss with the mark is taken. A mark without a truss, a path or a readable section
    // adds nothing to the list.
    const CRTruss* pTruss = nullptr;
    for (int i = 0; i < all.GetSize() && !pTruss; ++i)
      if (const auto* t = dynamic_cast<const CRTruss*>(all[i]); t && t->m_sMark == marks[m]) pTruss = t;
    if (!pTruss) continue;
    const CString sPath = pTruss->sGetKbiPathOfMark(&doc);
    if (sPath.IsEmpty()) continue;
    const int nQuantity = pTruss->nGetQuantity(true) * nFactor;
    // The section read once; a damaged file may claim any number of plates:
    // only so many are looked up.
    std::vector<std::pair<CString, CString>> values;
    if (!bGetIniValues("Geo_KBW", values, sPath.c_str())) continue;
    // The keys are lowered so that the lookups ignore case, and emplace keeps the first of two
    // equal keys.
    std::map<std::string, CString> byKey;
    for (const auto& [sKey, sValue] : values) {
      CString sLower = sKey;
      sLower.MakeLower();
      byKey.emplace(sLower.str(), sValue);
    }
    const auto it = byKey.find("plate_no");
    // atoi gives 0 for text that does not start with a number, and a count of 0 or less skips the
    // loop.
    const int nPlates = it == byKey.end() ? 0 : std::min(std::atoi(it->second.c_str()), kMaxListedPlates);
    for (int p = 1; p <= nPlates; ++p) {
      const auto itPlate = byKey.find(CString::Formatted("plate_%i", p).str());
      // Gaps in the numbering are passed over: the count limits the highest number tried, not the
      // plates found.
      if (itPlate == byKey.end()) continue;
      const CString sValue = itPlate->second.Left(kPlateValueBuffer - 1);
      if (sValue.IsEmpty()) continue;
      auto pPlate = std::make_unique<CRPlate>();
      if (!pPlate->bSetLine(sValue, CString(), false)) continue;
      if (pPlate->m_nType < kFirstListedPlateType || pPlate->m_nType > kLastListedPlateType) continue;
      // The mark's quantity stays with the plate, because the sort mixes the plates of different
      // marks.
      listed.push_back({std::move(pPlate), nQuantity});
    }
  }
  // The plates in their order, by exchanges as the lists have always sorted them.
  for (size_t i = 0; i + 1 < listed.size(); ++i)
    for (size_t j = i + 1; j < listed.size(); ++j)
      if (listed[j].pPlate->nCompare(*listed[i].pPlate) < 0) std::swap(listed[i], listed[j]);
  // The grouping below joins neighbours only, so it depends on the sort; equal sizes parted by
  // another plate would get a line each.
  CString sText;
  for (size_t i = 0; i < listed.size();) {
    const CString sSize = listed[i].pPlate->sGetSizeText();
    int nTotal = 0;
    size_t j = i;
    // Placement 0 counts twice: a truss quantity of 3 with a multiplier of 2 is stored as 6, so
    // such a plate adds 12, and one with another placement adds 6.
    for (; j < listed.size() && listed[j].pPlate->sGetSizeText().CompareNoCase(sSize) == 0; ++j)
      nTotal += listed[j].pPlate->m_nPlacement != 0 ? listed[j].nQuantity : 2 * listed[j].nQuantity;
    // The count is padded to four places, so the sizes line up in a fixed-pitch font.
    sText += CString::Formatted("%4i %s", nTotal, sSize.c_str()) + kListLineEnd;
    i = j;
  }
  // The lead gives the opening tag a line of its own, and the line end added below finishes the
  // closing tag's line. vDrawGridText needs that line feed to act on the closing tag, and it drops
  // tag lines whole.
  if (bFixedFont) sText = sWrapInTag("FIXEDFONT", sText, kListLineEnd);
  return sText + kListLineEnd;
}

CString sGetPieceList(CVogDoc& doc) {
  // With the setting on, a count of 4 and a multiplier of 3 print as 12; with it off, as 4.
  const int nFactor =
      doc.nGetCommonShort(kCommonShortPiecesMultiplied) != 0 ? doc.nGetCommonShort(kCommonShortQuantityMultiplier) : 1;
  CString sUnit;
  bGetFrameCaptionEx("QFT_COUNT", doc.sGetLanguageFilePath(), sUnit);
  CString sText;
  const CRPieceAr* pPieces = doc.pGetPieceAr();
  // A null piece list ends the loop at once and gives an empty text.
  for (int i = 0; pPieces && i < pPieces->GetSize(); ++i) {
    const CRSepPiece* p = pPieces->pGetAt(i);
    if (!p) continue;
    if (!p->m_sName.IsEmpty()) sText += p->m_sName + " ";
    // The string ids run in step with the kinds, so the range is checked first; a kind outside 0
    // to 14 prints without a name.
    if (p->m_nKind >= 0 && p->m_nKind < kPieceKinds) sText += sLoadString(IDS_PIECE_KIND_FIRST + p->m_nKind) + " ";
    sText += CString::Formatted("%d %s %.0f x %.0f x %.0f %s", p->m_nCount * nFactor, sUnit.c_str(), p->m_dValue1,
                                p->m_dValue2, p->m_dValue3, p->m_sNote.c_str());
    sText += kListLineEnd;
  }
  return sText;
}
