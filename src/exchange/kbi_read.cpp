#include "exchange/kbi_read.h"

#include <string>

#include "platform/ini.h"
#include "truss/kbi_file.h"
#include "util/log.h"

namespace {

void vLogBad(const CString& sPath, const CString& sSection, const CString& sKey, const CString& sValue,
             const char* pszKind) {
  vWriteLog(kLogLevelHigh, CString::Formatted("[%s] %s of %s is no %s: \"%s\"; the value is kept.", sSection, sKey,
                                              sPath, pszKind, sValue.Left(40)));
}

// A number of the file as its parser takes it: the default when the key is
// missing or empty; a text the parser rejects is logged, leaves out as the
// parser left it and answers false.
template <class T>
bool bKbiReadParsed(const CString& sPath, const CString& sSection, const CString& sKey, T tDefault, T& out,
                    bool (*pParse)(const CString&, T&), const char* pszKind) {
  CString value;
  if (!bKbiReadValue(sPath, sSection, sKey, value)) {
    out = tDefault;
    return true;
  }
  if (pParse(value, out)) return true;
  vLogBad(sPath, sSection, sKey, value, pszKind);
  return false;
}

}  // namespace

CRKbiReadScope::CRKbiReadScope([[maybe_unused]] const CString& sPath) {}

bool bKbiReadValue(const CString& sPath, const CString& sSection, const CString& sKey, CString& value) {
  // Within a read scope the INI service answers from the text it holds.
  return bGetIniValue(sSection, sKey, value, sPath);
}

CString sKbiReadText(const CString& sPath, const CString& sSection, const CString& sKey, int nMax) {
  CString value;
  if (!bKbiReadValue(sPath, sSection, sKey, value) || nMax <= 0) return CString();
  const std::string& s = value.str();
  if (s.size() <= static_cast<size_t>(nMax)) return value;
  size_t n = static_cast<size_t>(nMax);
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return CString(s.substr(0, n));
}

bool bKbiReadInt(const CString& sPath, const CString& sSection, const CString& sKey, int nDefault, int& n) {
  return bKbiReadParsed(sPath, sSection, sKey, nDefault, n, bParseKbiInt, "whole number");
}

bool bKbiReadReal(const CString& sPath, const CString& sSection, const CString& sKey, double dDefault, double& d) {
  return bKbiReadParsed(sPath, sSection, sKey, dDefault, d, bParseKbiReal, "number");
}

std::vector<CString> KbiFields(const CString& s) {
  std::vector<CString> out;
  std::string cur;
  for (const char c : s.str()) {
    if (c == ',') {
      out.emplace_back(CString(cur).Trim());
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.emplace_back(CString(cur).Trim());
  return out;
}
