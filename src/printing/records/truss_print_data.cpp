/*
 * Keeps the print configuration chosen for each truss mark, in columns that the archive holds as
 * "mark:number" texts. Loading a column first rebuilds the list of configurations from the
 * workstation's INI file and then matches the stored numbers against it. Storing first drops the
 * marks that no truss of the document bears. Only numbers are stored; the names shown with them
 * come from the workstation.
 */
#include "printing/records/truss_print_data.h"

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "platform/archive.h"
#include "platform/ini.h"
#include "platform/resources.h"
#include "platform/string_ids.h"
#include "truss/truss.h"
#include "util/format.h"
#include "util/kbwenv.h"
#include "util/stringlist.h"

IMPLEMENT_DYNCREATE(CRPrintTrussData, CObject)

IMPLEMENT_DOC_RECORD(CRPrintTrussData, pGetTrussPrintConfig, m_pData->m_TrussPrintConfig)

namespace {

// Catalogue texts of the two fixed entries.
constexpr UINT kTextNotPrinted = IDS_NOT_PRINTED;
constexpr UINT kTextStandard = IDS_PRINT_STANDARD;
// The standard entry's position in the list.
constexpr size_t kStandardEntry = 1;

// Ignores case, whereas bLookup and vSetAt compare marks with ==. A null list bears no mark.
bool bMarkBorne(const CObArray* pTrusses, const CString& sMark) {
  if (!pTrusses) return false;
  for (CObject* p : *pTrusses)
    if (p && static_cast<CRTruss*>(p)->m_sMark.CompareNoCase(sMark) == 0) return true;
  return false;
}

}  // namespace

void CRPrintTrussData::vLoadConfigNames(const CVogDoc* pDoc) {
  // The fixed entries go in before any early return, so vReadColumn can count on the standard
  // entry at position 1. Their numbers -1 and 0 sit at positions 0 and 1, which sets its rule of
  // number plus one.
  m_aConfigEntries.clear();
  m_aConfigEntries.push_back({sLoadString(kTextNotPrinted), -1});
  m_aConfigEntries.push_back({sLoadString(kTextStandard), 0});
  const CString sCode = pDoc ? sDocCodeName(pDoc->m_nDesignCode) : CString();
  const CString sSection = "DESIGN_" + sCode;
  const CString sFile = sGetKbwIniFile(FALSE);
  if (sFile.IsEmpty()) return;
  const int nMax = nGetIniInt(sSection, "MaxUtsCfg", 40, sFile);
  // The section is read once and its keys matched against the numbers: a
  // lookup per number reads the file each time (a project's every load, every
  // column), and a damaged count would ask for billions of keys.
  std::vector<std::pair<CString, CString>> values;
  if (nMax <= 0 || !bGetIniValues(sSection, values, sFile)) return;
  constexpr int kPrefix = 7;  // "UtsCfg_"
  std::map<int, CString> names;
  for (const auto& [sKey, sValue] : values) {
    if (sKey.GetLength() <= kPrefix || sKey.Left(kPrefix).CompareNoCase("UtsCfg_") != 0) continue;
    const std::string digits = sKey.Mid(kPrefix).str();
    // Ten digits fit a long long, so atoll cannot overflow; the range check that follows then
    // makes the cast to int lossless.
    if (digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const long long n = std::atoll(digits.c_str());
    if (n < 1 || n > nMax) continue;
    // "UtsCfg_07" is no key a lookup of number 7 finds; the first of a key written twice is.
    if (sKey.CompareNoCase(CString::Formatted("UtsCfg_%i", static_cast<int>(n))) != 0) continue;
    names.emplace(static_cast<int>(n), sValue);
  }
  // The map yields the numbers in ascending order, whatever their order in the file. Empty values
  // are dropped only here, so that an empty first key still hides a later one with the same
  // number.
  for (const auto& [n, sValue] : names)
    if (!sValue.IsEmpty()) m_aConfigEntries.push_back({sValue, n});
}

void CRPrintTrussData::vReadColumn(int nColumn, const CStringArray& texts, const CVogDoc* pDoc) {
  vLoadConfigNames(pDoc);
  CRColumn& column = m_aColumns[nColumn];
  column.clear();
  for (int i = 0; i < texts.GetSize(); ++i) {
    CStringArray pieces;
    vTokenize(texts[i], ':', pieces, TRUE);
    if (pieces.GetSize() != 2) continue;
    const int n = std::atoi(pieces[1].c_str());
    // Configuration 1 is expected at position 2, after the two fixed entries. The wider type keeps
    // the addition from overflowing at the largest int, and the entry found is taken only if its
    // own number agrees.
    const long long p = static_cast<long long>(n) + 1;
    CRConfigEntry entry = m_aConfigEntries[kStandardEntry];
    if (p >= 0 && p < static_cast<long long>(m_aConfigEntries.size()) &&
        m_aConfigEntries[static_cast<size_t>(p)].nNumber == n)
      entry = m_aConfigEntries[static_cast<size_t>(p)];
    else
      entry.nNumber = n;  // a configuration this workstation does not list stays as stored
    vSetAt(nColumn, pieces[0], entry);
  }
}

// A mark stays when either the trusses or the basic trusses bear it.
void CRPrintTrussData::vRemoveUnknownMarks(int nColumn, const CVogDoc& doc) {
  auto& d = const_cast<CVogDoc&>(doc);
  const CObArray* pTrusses = d.pGetTrussAr();
  const CObArray* pBasic = d.pGetBasicTrussAr();
  CRColumn& column = m_aColumns[nColumn];
  std::erase_if(column,
                [&](const auto& item) { return !bMarkBorne(pTrusses, item.first) && !bMarkBorne(pBasic, item.first); });
}

// Storing changes the column itself, not just the texts: unknown marks are gone from memory
// afterwards. Without a document nothing is removed.
void CRPrintTrussData::vWriteColumn(int nColumn, CStringArray& out, const CVogDoc* pDoc) {
  if (pDoc) vRemoveUnknownMarks(nColumn, *pDoc);
  out.RemoveAll();
  for (const auto& [sMark, entry] : m_aColumns[nColumn])
    out.Add(CString::Formatted("%s:%i", sMark.c_str(), entry.nNumber));
}

// On false the caller's entry is left untouched.
bool CRPrintTrussData::bLookup(int nColumn, const CString& sMark, CRConfigEntry& entry) const {
  for (const auto& [sKey, value] : m_aColumns[nColumn])
    if (sKey == sMark) {
      entry = value;
      return true;
    }
  return false;
}

// Replaces in place, so a mark keeps its position. When a loaded column names a mark twice, the
// later number wins at the earlier position.
void CRPrintTrussData::vSetAt(int nColumn, const CString& sMark, const CRConfigEntry& entry) {
  for (auto& [sKey, value] : m_aColumns[nColumn])
    if (sKey == sMark) {
      value = entry;
      return;
    }
  m_aColumns[nColumn].emplace_back(sMark, entry);
}

void CRPrintTrussData::Serialize(CArchive& ar) {
  const int v = ar.nGetVersion();
  const auto* pDoc = dynamic_cast<const CVogDoc*>(ar.m_pDocument);
  // Loading has to read the whole text array before interpreting it, and storing has to build it
  // first, hence the opposite order in the two branches. An archive without a CVogDoc gives a null
  // document, and both helpers accept that.
  const auto vColumn = [&](int nColumn) {
    CStringArray texts;
    if (ar.IsStoring()) {
      vWriteColumn(nColumn, texts, pDoc);
      texts.Serialize(ar);
    } else {
      texts.Serialize(ar);
      vReadColumn(nColumn, texts, pDoc);
    }
  };
  vColumn(0);
  if (v >= kVerTrussPrintColumn2) vColumn(1);
  if (v >= kVerTrussPrintViewerColumn) vColumn(2);
  if (v >= kVerTrussPrintOrder) m_asPrintOrder.Serialize(ar);
}
