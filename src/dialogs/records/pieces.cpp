/*
 * Stores the separately produced pieces in the project and writes them to the design program's
 * settings file. In that file each piece has a numbered section, and a summary section holds how
 * many there are. vWriteProjectPiecesKbi is the entry for a whole project: it has CRPieceAr write
 * the sections, which in turn has each CRSepPiece write its values, and then removes sections left
 * from a longer list.
 */
#include "dialogs/records/pieces.h"

#include <utility>
#include <vector>

#include "document/vogdoc.h"
#include "exchange/kbi_names.h"
#include "model/common_settings.h"
#include "platform/archive.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/string_ids.h"
#include "util/format.h"

// The schema number is fixed at 1; differences in layout are handled by the archive version that
// Serialize tests.
IMPLEMENT_SERIAL(CRSepPiece, CObject, 1)
IMPLEMENT_SERIAL(CRPieceAr, CObArray, 1)

IMPLEMENT_DOC_RECORD(CRPieceAr, pGetPieceAr, m_pData->m_Pieces)

// Writers use 262 and later; the gates hold in both directions so that every
// version the reader takes can be written too.
void CRSepPiece::Serialize(CArchive& ar) {
  const int v = ar.nGetVersion();
  if (ar.IsStoring()) {
    ar << m_sName << m_nKind << m_nCount << m_dValue1 << m_dValue2 << m_dValue3 << m_sNote;
    if (v >= kVerPieceFourthMeasure) ar << m_dValue4;
    if (v >= kVerPieceGroup) ar << m_nGroup;
    return;
  }
  // Must read in exactly the order written above, under the same version gates, or every later
  // value in the archive is shifted.
  ar >> m_sName >> m_nKind >> m_nCount >> m_dValue1 >> m_dValue2 >> m_dValue3 >> m_sNote;
  // Older files have no fourth measure, so it takes the third: a piece with 2400 there gets 2400
  // for both.
  if (v >= kVerPieceFourthMeasure)
    ar >> m_dValue4;
  else
    m_dValue4 = m_dValue3;
  // For older versions nothing is read and m_nGroup keeps the value it had.
  if (v >= kVerPieceGroup) ar >> m_nGroup;
}

// ---------------------------------------------------------------- the design program's settings file

namespace {

// Section and key names: words the design program reads.
constexpr UINT kIdsPieceSectionFormat = 64149;  // "...%d": the section of piece n
constexpr UINT kIdsPieceNameKey = 64151;
constexpr UINT kIdsPieceKindKey = 63148;
constexpr UINT kIdsPieceValue1Key = 63144;
constexpr UINT kIdsPieceValue2Key = 63145;
constexpr UINT kIdsPieceValue4Key = 64156;
constexpr UINT kIdsPieceNoteKey = 63146;

CString sPieceSection(int n) {
  CString s = sLoadString(kIdsPieceSectionFormat, "SeparatePiece%d");
  // Replaced, never used as a format: a catalogue text must not steer printf.
  if (s.Find("%d") < 0) s += "%d";
  // "SeparatePiece%d" with n = 3 gives SeparatePiece3. A catalogue text without %d gets the number
  // at its end, since otherwise all pieces would share one section.
  s.Replace("%d", CString::Formatted("%d", n));
  return s;
}

CString sPiecesSummarySection() { return sLoadString(IDS_PIECES_SECTION, "SeparatePieces"); }
CString sPiecesCountKey() { return sLoadString(IDS_PIECES_COUNT_KEY, "Pieces"); }

}  // namespace

void CRSepPiece::vWriteKbi(const CVogDoc& doc, const CString& sSection, const CString& sPath) const {
  // The multiplier counts only when its switch is set: 4 pieces with a multiplier of 3 are written
  // as 12. m_nCount itself is not changed.
  const int nFactor =
      doc.nGetCommonShort(kCommonShortPiecesMultiplied) != 0 ? doc.nGetCommonShort(kCommonShortQuantityMultiplier) : 1;
  // The kind counts from 0 in the project and from 1 in the file, where 0 stands for none: kind 0
  // is written as 1, and -1 as 0.
  const std::vector<std::pair<CString, CString>> values = {
      {sLoadString(kIdsPieceNameKey, "Name"), m_sName},
      {sLoadString(kIdsPieceKindKey, "Kind"), CString::Formatted("%d", m_nKind >= 0 ? m_nKind + 1 : 0)},
      {sPiecesCountKey(), CString::Formatted("%d", m_nCount * nFactor)},
      {"SplitProd", CString::Formatted("%d", m_nGroup)},
      {sLoadString(kIdsPieceValue1Key, "Thickness"), CString::Formatted("%f", m_dValue1)},
      {sLoadString(kIdsPieceValue2Key, "Width"), CString::Formatted("%f", m_dValue2)},
      {sKbiName(IDS_KBI_LENGTH_KEY), CString::Formatted("%f", m_dValue3)},
      {sLoadString(kIdsPieceValue4Key, "Length2"), CString::Formatted("%f", m_dValue4)},
      {sLoadString(kIdsPieceNoteKey, "Note"), m_sNote},
  };
  bWriteIniValues(sSection.c_str(), values, sNativePath(sPath).c_str());
}

// An nGroup of 0 or less takes all pieces. The section number rises only for pieces written, so a
// selection of the 2nd and 5th piece becomes sections 1 and 2 with a count of 2. Higher sections
// already in the file are not touched here.
void CRPieceAr::vWriteKbi(const CVogDoc* pDoc, const CString& sPath, int nGroup) const {
  if (!pDoc || sPath.IsEmpty()) return;
  int n = 0;
  for (int i = 0; i < GetSize(); ++i) {
    const CRSepPiece* p = pGetAt(i);
    if (!p || (nGroup > 0 && p->m_nGroup != nGroup)) continue;
    p->vWriteKbi(*pDoc, sPieceSection(++n), sPath);
  }
  bWriteIniString(sPiecesSummarySection().c_str(), sPiecesCountKey().c_str(), CString::Formatted("%d", n).c_str(),
                  sNativePath(sPath).c_str());
}

// The array owns its pieces, while RemoveAll drops only the pointers, so each piece is deleted
// first.
void CRPieceAr::vDeleteAll() {
  for (int i = 0; i < GetSize(); ++i) delete pGetAt(i);
  RemoveAll();
}

void vWriteProjectPiecesKbi(CVogDoc& doc, const CString& sPath) {
  if (sPath.IsEmpty()) return;
  const CString sFile = sNativePath(sPath);
  const CRPieceAr* pPieces = doc.pGetPieceAr();
  const int nNow = pPieces ? static_cast<int>(pPieces->GetSize()) : 0;
  if (nNow > 0)
    pPieces->vWriteKbi(&doc, sPath, 0);
  else
    bWriteIniString(sPiecesSummarySection().c_str(), sPiecesCountKey().c_str(), "0", sFile.c_str());
  // The sections are numbered from 1 without gaps: those of pieces deleted
  // since the last writing follow the new ones.
  std::vector<std::pair<CString, CString>> stale;
  // After going from 5 pieces to 3 this removes sections 4 and 5 and stops at 6, which does not
  // exist. A gap in the numbering would end the search early.
  for (int n = nNow + 1; bGetIniValues(sPieceSection(n).c_str(), stale, sFile.c_str()); ++n) {
    // A null key removes the whole section, not just one value.
    bWriteIniString(sPieceSection(n).c_str(), nullptr, nullptr, sFile.c_str());
    stale.clear();
  }
}
