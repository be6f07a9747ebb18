#include "util/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/collections.h"
#include "platform/string_ids.h"
#include "util/host.h"
#include "util/stringlist.h"

namespace {

// The angle conversions of the whole program use pi to this precision.
constexpr double kPi = 3.14159265359;

bool LocalTime(LONGLONG tTime, std::tm& tm) {
  const std::time_t t = static_cast<std::time_t>(tTime);
  return localtime_r(&t, &tm) != nullptr;
}

// "-0", "-0.00": a value that rounds to zero is shown without its sign.
void DropSignOfZero(CString& s) {
  const std::string& b = s.str();
  if (b.size() > 1 && b[0] == '-' && b.find_first_not_of("0.", 1) == std::string::npos) s = CString(b.substr(1));
}

}  // namespace

namespace {

// The number rounded half away from zero at decimal n (0 to 10) and written
// with exactly n decimals: half a unit of the last kept decimal is added away
// from zero, and printing with ten decimals then takes off the noise of the
// sum. At ten kept decimals the printing would round the half a second time,
// so its own rounding decides.
std::string RoundedDecimals(double d, int n) {
  if (n < 10) {
    const double dHalf = 5.0 / std::pow(10.0, n + 1);
    d += d >= 0 ? dHalf : -dHalf;
  }
  std::string s = CString::Formatted("%4.10f", d).str();
  const size_t point = s.find('.');
  if (point == std::string::npos) return s;
  s.resize(n == 0 ? point : point + 1 + static_cast<size_t>(n));
  return s;
}

}  // namespace

void vFormatDecimals(const CString& sNumber, CString& sOut, short nMaxDec, short nMinDec) {
  const int nMax = std::clamp<int>(nMaxDec, 0, 10);
  const int nMin = std::clamp<int>(nMinDec, 0, nMax);
  std::string s = RoundedDecimals(dTextToDouble(sNumber), nMax);
  if (s.find('.') != std::string::npos) {
    int nDecimals = nMax;
    while (nDecimals > nMin && s.back() == '0') {
      s.pop_back();
      --nDecimals;
    }
    if (s.back() == '.') s.pop_back();
  }
  sOut = CString(s);
  DropSignOfZero(sOut);
}

void vFormatNumber(double dNumber, CString& sOut, short nMaxDec, short nMinDec) {
  std::string s;
  if (std::fabs(dNumber) < 1e-7) {
    s = "0.0";
  } else {
    s = CString::Formatted("%f", dNumber).str();
    if (s.find('.') != std::string::npos) {
      while (s.back() == '0') s.pop_back();
      if (s.back() == '.') s.pop_back();
    }
  }
  vFormatDecimals(CString(s), sOut, nMaxDec, nMinDec);
}

CString sFormatNumber(double dNumber, short nMaxDec) {
  CString s;
  vFormatNumber(dNumber, s, nMaxDec, 0);
  return s;
}

CString sFormatFixed(double dNumber, int nDecimals) {
  if (nDecimals < 0) return CString::Formatted("%f", dNumber);
  // Not the C library's "%.<n>f": it rounds an exact half to even (1234.5 to 1234).
  return CString(RoundedDecimals(dNumber, std::min(nDecimals, 10)));
}

int nGetYear(LONGLONG tTime) {
  std::tm tm{};
  return LocalTime(tTime, tm) ? tm.tm_year + 1900 : 0;
}

int nGetMonth(LONGLONG tTime) {
  std::tm tm{};
  return LocalTime(tTime, tm) ? tm.tm_mon + 1 : 0;
}

CString sFillDatePattern(const CString& sPattern, LONGLONG tTime) {
  std::tm tm{};
  const bool bOk = LocalTime(tTime, tm);
  const int values[3] = {bOk ? tm.tm_year + 1900 : 0, bOk ? tm.tm_mon + 1 : 0, bOk ? tm.tm_mday : 0};
  const char letters[3] = {'Y', 'M', 'D'};
  const std::u32string pattern = sPattern.ToUtf32();
  std::u32string result = pattern;
  for (int i = 0; i < 3; ++i) {
    const size_t pos = pattern.find(static_cast<char32_t>(letters[i]));
    if (pos == std::u32string::npos) continue;
    size_t n = 0;
    while (pos + n < pattern.size() && pattern[pos + n] == static_cast<char32_t>(letters[i])) ++n;
    const std::string digits = CString::Formatted("%0*d", static_cast<int>(std::max<size_t>(n, 4)), values[i]).str();
    const std::string last = digits.substr(digits.size() - std::min(n, digits.size()));
    for (size_t k = 0; k < last.size(); ++k) result[pos + k] = static_cast<char32_t>(last[k]);
  }
  return CString::FromUtf32(result);
}

CString sPadDigits(const CString& text, int nWidth, CString::XCHAR chPad) {
  const std::u32string s = text.ToUtf32();
  std::u32string out;
  size_t i = 0;
  while (i < s.size()) {
    if (!bIsDigit(s[i])) {
      out += s[i++];
      continue;
    }
    size_t run = 0;
    while (i + run < s.size() && bIsDigit(s[i + run])) ++run;
    if (static_cast<int>(run) < nWidth) out.append(static_cast<size_t>(nWidth) - run, chPad);
    out.append(s, i, run);
    i += run;
  }
  return CString::FromUtf32(out);
}

BOOL bIsDigit(CString::XCHAR ch) { return ch >= '0' && ch <= '9'; }

BOOL bIsAllDigits(const CString& text) {
  for (const char c : text.str()) {
    if (!bIsDigit(static_cast<unsigned char>(c))) return FALSE;
  }
  return TRUE;
}

int nIntTextLength(int n) { return CString::Formatted("%i", n).GetLength(); }

int nMaxLength(const CString& text, int nLeast) { return std::max(text.GetLength(), nLeast); }

int nIntFieldWidth(int n, int nLeast) { return nMaxLength(CString::Formatted("%i", n), nLeast); }

int nRealFieldWidth(double d, int nLeast) { return nMaxLength(CString::Formatted("%.0f", d), nLeast); }

CString sGetLoadUnit(CDocument* pDoc, BOOL bPerLength) {
  CString s = (!pDoc || DocServices().nGetLoadUnit(pDoc) == 0) ? "kN" : "N";
  if (bPerLength) s += "/m";
  return s;
}

int nSlopeToDegrees(CString& text) {
  double dRadians = 0;
  CStringArray pieces;
  if (text.Find('%') >= 0) {
    vSplitString(text, "%", pieces);
    dRadians = std::atan(dTextToDouble(pieces[0]) / 100.0);
  } else if (text.Find('/') >= 0) {
    vSplitString(text, "/", pieces);
    const double dNumerator = text.GetAt(0) == '/' ? 1.0 : dTextToDouble(pieces[0]);
    const double dDenominator = dTextToDouble(pieces[1]);
    if (dDenominator == 0) return 2;
    dRadians = std::atan(dNumerator / dDenominator);
  } else {
    return 0;
  }
  text.Format("%f", dRadians / kPi * 180.0);
  return 1;
}

CString sLoadString(UINT nId) {
  CString s;
  s.LoadString(nId);
  return s;
}

CString sLoadString(UINT nId, const char* pszFallback) {
  const CString s = sLoadString(nId);
  return s.IsEmpty() ? CString(pszFallback) : s;
}

BOOL bLoadString(UINT nId, CString& text) { return text.LoadString(nId) ? TRUE : FALSE; }

CString sPrependChar(CString::XCHAR ch, const CString& text) { return CString(ch) + text; }

CString sGetFirmCode() { return sLoadString(IDS_FIRM_CODE); }

char* pszCopyFirmCode(char* pszBuffer, int nSize) {
  if (!pszBuffer || nSize <= 0) return pszBuffer;
  const char* pszCode = "XB";
  const size_t n = std::min(std::strlen(pszCode), static_cast<size_t>(nSize - 1));
  std::memcpy(pszBuffer, pszCode, n);
  pszBuffer[n] = '\0';
  return pszBuffer;
}

bool bReadWholeNumber(const CString& sText, long long& nValue) {
  std::string s = sText.str();
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  const auto last = s.find_last_not_of(" \t");
  s = s.substr(first, last - first + 1);
  const char* pBegin = s.data();
  if (*pBegin == '+') ++pBegin;
  const auto [pEnd, ec] = std::from_chars(pBegin, s.data() + s.size(), nValue);
  return ec == std::errc() && pEnd == s.data() + s.size() && pBegin != pEnd;
}
