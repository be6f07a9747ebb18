/*
 * Reads a whole number from the program INI, checks it against a range and reports a value it
 * cannot use as stored.
 */
#include "dialogs/prefs/pref_ini.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "dialogs/prefs/pref_prog.h"
#include "document/numbered_settings.h"
#include "platform/ini.h"
#include "platform/reports.h"
#include "util/format.h"

namespace {

// Accepts blanks around the number and a leading plus, which from_chars itself refuses. The whole
// text must be used up: " +12 " gives 12, "12mm" fails, and so does a number too big for long
// long.
bool bWhole(const std::string& sText, long long& nValue) {
  const auto first = sText.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  const std::string s = sText.substr(first, sText.find_last_not_of(" \t") - first + 1);
  const char* pBegin = s.data() + (s[0] == '+' ? 1 : 0);
  const auto [pEnd, ec] = std::from_chars(pBegin, s.data() + s.size(), nValue);
  return ec == std::errc() && pEnd == s.data() + s.size() && pBegin != pEnd;
}

}  // namespace

int nReadIniWhole(const char* pszSection, const char* pszKey, int nDefault, int nMin, int nMax,
                  EIniOutOfRange eOutOfRange) {
  const CString sIni = sGetProgramIni();
  const CString sStored = sGetIniString(pszSection, pszKey, "", sIni.c_str());
  // A missing or empty value is no damage: the default is returned without a report.
  if (sStored.IsEmpty()) return nDefault;
  long long n = 0;
  int nResult = nDefault;
  if (bWhole(sStored.str(), n) && n >= nMin && n <= nMax) return static_cast<int>(n);
  // With a range of 0 to 10, a stored 12 gives 10 here; under kDefault it gives nDefault.
  if (bWhole(sStored.str(), n) && eOutOfRange == EIniOutOfRange::kClamp)
    nResult = static_cast<int>(std::clamp<long long>(n, nMin, nMax));
  const CString sWhere = CString("[") + pszSection + "] " + pszKey;
  CString sLine;
  sLine.Format(IDS_PREF_SETTING_DAMAGED, sWhere.c_str(), sStored.c_str(), CString::Formatted("%d", nResult).c_str());
  vPlatformReportOnce("stored value " + sWhere + "=" + sStored, sLine);
  return nResult;
}
