/*
 * Turns the workstation's trace settings into the flag array and the trace record; vRead fetches
 * the list text and vParse resets the flags before it applies the items.
 */
#include "app/test_flags.h"

#include <cstdlib>
#include <string>

#include "document/numbered_settings.h"

namespace {

// A whole decimal number (sign allowed, blanks around it); false for anything else.
bool bParseInt(std::string s, int& n) {
  const auto first = s.find_first_not_of(" \t");
  const auto last = s.find_last_not_of(" \t");
  if (first == std::string::npos) return false;
  s = s.substr(first, last - first + 1);
  char* pEnd = nullptr;
  const long l = std::strtol(s.c_str(), &pEnd, 10);
  // Text left after the digits, as in "1 2", refuses the whole item.
  if (*pEnd != '\0' || l < -2147483647L || l > 2147483647L) return false;
  n = static_cast<int>(l);
  return true;
}

}  // namespace

void CRTestFlags::vParse(const CString& sList) {
  vReset();
  const std::string list = sList.str();
  size_t nStart = 0;
  // The <= lets an empty last item through, which bParseInt refuses. "7:2,12" sets flag 7 to 2 and
  // flag 12 to 1; "7:" is skipped and sets nothing.
  while (nStart <= list.size()) {
    size_t nEnd = list.find(',', nStart);
    if (nEnd == std::string::npos) nEnd = list.size();
    const std::string item = list.substr(nStart, nEnd - nStart);
    nStart = nEnd + 1;
    const size_t nColon = item.find(':');
    int nFlag = 0;
    int nValue = 1;
    if (!bParseInt(item.substr(0, nColon), nFlag)) continue;
    if (nColon != std::string::npos && !bParseInt(item.substr(nColon + 1), nValue)) continue;
    vSet(nFlag, nValue);
  }
}

// Reading again discards flags set since the last reading, because vParse starts from the reset
// state.
void CRTestFlags::vRead() {
  CString sList;
  vGetSettingString(SETTING_TRACE, 990, sList);
  vParse(sList);
}

CRLogSettings ReadTraceSettings() {
  CRLogSettings settings;
  settings.m_nLogLevel = nGetSetting(SETTING_TRACE, 993);
  settings.m_nLogTarget = nGetSetting(SETTING_TRACE, 992);
  vGetSettingString(SETTING_TRACE, 991, settings.m_sLogFile);
  if (settings.m_nLogTarget == kLogTargetFile) bResetLogFile(settings.m_sLogFile);
  return settings;
}
