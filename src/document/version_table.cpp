#include "document/version_table.h"

#include "document/numbered_settings.h"
#include "platform/ini.h"
#include "platform/reports.h"
#include "platform/string_ids.h"
#include "util/format.h"

#include <charconv>
#include <string>

namespace {
// Every file version below is one that older releases wrote; the readers of
// each class gate their fields on these and on the versions between them.
const CRVersionTable kTable[kVersionTableRows] = {
    {"", 466, 0},     {"2010", 463, 12}, {"2009", 453, 11}, {"2008", 434, 10}, {"2007", 411, 9},
    {"2006", 380, 8}, {"10.00", 349, 7}, {"9.20", 327, 6},  {"9.00", 312, 5},  {"8.20", 300, 4},
    {"8.00", 289, 3}, {"7.20", 272, 2},  {"7.00", 262, 1},
};
}  // namespace

const CRVersionTable* pGetVersionTable() { return kTable; }

int nGetFileVersion(int nKey) {
  for (const auto& row : kTable)
    if (row.m_nKey == nKey) return row.m_nFileVersion;
  return kCurrentFileVersion;
}

CString sGetVersionName(int nKey) {
  for (int i = 1; i < kVersionTableRows; ++i)
    if (kTable[i].m_nKey == nKey) return kTable[i].m_szName;
  return CString();
}

int nGetVersionIndex(int nKey) {
  for (int i = 0; i < kVersionTableRows; ++i)
    if (kTable[i].m_nKey == nKey) return i + 1;
  return 1;
}

int nGetVersionKeyAt(int nNumber) {
  if (nNumber < 1 || nNumber > kVersionTableRows) return 0;
  return kTable[nNumber - 1].m_nKey;
}

int nGetVersionKeyByName(const CString& sName) {
  for (const auto& row : kTable)
    if (sName.CompareNoCase(row.m_szName) == 0) return row.m_nKey;
  return 0;
}

void vGetVersionNames(CStringArray& names, bool bPlain) {
  for (int i = 1; i < kVersionTableRows; ++i) {
    if (bPlain) {
      names.Add(kTable[i].m_szName);
    } else {
      CString s;
      s.Format(IDS_VERSION_NAME, kTable[i].m_szName);
      names.Add(s);
    }
  }
}

void vFillVersionKeys(CDWordArray& keys) {
  for (const auto& row : kTable) keys.Add(static_cast<DWORD>(row.m_nKey));
}

int nGetDefaultSaveKey() {
  CString section;
  section.LoadString(IDS_INI_SAVE_VERSION_SECTION);
  const CString sStored = sGetIniString(section, "SaveInVersion", "", sGetProgramIni());
  if (sStored.IsEmpty()) return 0;
  // Only a key of the table names a release: anything else would write the
  // current format under an older release's header.
  long long n = 0;
  if (bReadWholeNumber(sStored, n))
    for (const auto& row : kTable)
      if (row.m_nKey == n) return row.m_nKey;
  const CString sWhere = "[" + section + "] SaveInVersion";
  CString sLine;
  sLine.Format(IDS_STORED_SETTING_DAMAGED, sWhere.c_str(), sStored.c_str(), "0");
  vPlatformReportOnce("stored value " + sWhere + "=" + sStored, sLine);
  return 0;
}
