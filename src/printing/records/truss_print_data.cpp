#include "printing/records/truss_print_data.h"

#include <cstdlib>

#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "platform/archive.h"
#include "platform/ini.h"
#include "platform/resources.h"
#include "truss/truss.h"
#include "util/kbwenv.h"
#include "util/stringlist.h"

IMPLEMENT_DYNCREATE(CRPrintTrussData, CObject)

IMPLEMENT_DOC_RECORD(CRPrintTrussData, pGetTrussPrintConfig, m_pData->m_TrussPrintConfig)

namespace {

// Catalogue texts of the two fixed entries.
constexpr UINT kTextNotPrinted = 62239;
constexpr UINT kTextStandard = 64292;
// The standard entry's position in the list.
constexpr size_t kStandardEntry = 1;

CString sCatalogue(UINT nId) {
  const char* psz = pszGetCatalogueText(nId);
  return psz ? CString(psz) : CString();
}

bool bMarkBorne(const CObArray* pTrusses, const CString& sMark) {
  if (!pTrusses) return false;
  for (CObject* p : *pTrusses)
    if (p && static_cast<CRTruss*>(p)->m_sMark.CompareNoCase(sMark) == 0) return true;
  return false;
}

}  // namespace

void CRPrintTrussData::vLoadConfigNames(const CVogDoc* pDoc) {
  m_aConfigEntries.clear();
  m_aConfigEntries.push_back({sCatalogue(kTextNotPrinted), -1});
  m_aConfigEntries.push_back({sCatalogue(kTextStandard), 0});
  const CString sCode = pDoc ? sDocCodeName(pDoc->m_nDesignCode) : CString();
  const CString sSection = "DESIGN_" + sCode;
  const CString sFile = sGetKbwIniFile(FALSE);
  if (sFile.IsEmpty()) return;
  const int nMax = nGetIniInt(sSection, "MaxUtsCfg", 40, sFile);
  for (int i = 1; i <= nMax; ++i) {
    const CString sValue = sGetIniString(sSection, CString::Formatted("UtsCfg_%i", i), "", sFile);
    if (!sValue.IsEmpty()) m_aConfigEntries.push_back({sValue, i});
  }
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

void CRPrintTrussData::vRemoveUnknownMarks(int nColumn, const CVogDoc& doc) {
  auto& d = const_cast<CVogDoc&>(doc);
  const CObArray* pTrusses = d.pGetTrussAr();
  const CObArray* pBasic = d.pGetBasicTrussAr();
  CRColumn& column = m_aColumns[nColumn];
  std::erase_if(column,
                [&](const auto& item) { return !bMarkBorne(pTrusses, item.first) && !bMarkBorne(pBasic, item.first); });
}

void CRPrintTrussData::vWriteColumn(int nColumn, CStringArray& out, const CVogDoc* pDoc) {
  if (pDoc) vRemoveUnknownMarks(nColumn, *pDoc);
  out.RemoveAll();
  for (const auto& [sMark, entry] : m_aColumns[nColumn])
    out.Add(CString::Formatted("%s:%i", sMark.c_str(), entry.nNumber));
}

bool CRPrintTrussData::bLookup(int nColumn, const CString& sMark, CRConfigEntry& entry) const {
  for (const auto& [sKey, value] : m_aColumns[nColumn])
    if (sKey == sMark) {
      entry = value;
      return true;
    }
  return false;
}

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
