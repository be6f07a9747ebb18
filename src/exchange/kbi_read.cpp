#include "exchange/kbi_read.h"

#include <algorithm>
#include <string>
#include <string_view>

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
  const std::string_view text = s.str();
  std::vector<CString> out;
  out.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), ',')) + 1);
  for (size_t start = 0;;) {
    const size_t comma = text.find(',', start);
    out.emplace_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start)).Trim();
    if (comma == std::string_view::npos) return out;
    start = comma + 1;
  }
}
