/*
 * Answers whether trusses agree on a property and turns typed field text into numbers.
 * bTrussesAgree leaves the comparison to the first truss, and ReadFieldInteger narrows what
 * ReadFieldNumber accepts.
 */
#include "dialogs/records/truss_sheet_values.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "model/obarray.h"
#include "truss/truss.h"

bool bTrussesAgree(const CRTrussList& trusses, int nCode) {
  if (trusses.empty()) return true;
  CObArray selection;
  for (CRTruss* t : trusses) selection.Add(t);
  return trusses.front()->bIdentical(nCode, selection);
}

int nSharedAttic(const CRTrussList& trusses) {
  constexpr int kAtticCode = 61;
  const std::optional<int> n = SharedTrussValue<int>(trusses, kAtticCode, [](const CRTruss& t) { return t.m_nAttic; });
  // Trusses that differ give -1, so callers must not take it for a setting.
  return n ? *n : -1;
}

CRFieldNumber ReadFieldNumber(const CString& sText) {
  std::string s(sText.c_str());
  const auto first = s.find_first_not_of(" \t");
  // Blank text returns the default result rather than a refusal.
  if (first == std::string::npos) return {};
  s = s.substr(first, s.find_last_not_of(" \t") - first + 1);
  for (char& c : s)
    if (c == ',') c = '.';
  // Only digits, one point and a leading sign: "1e3", "0x10", "inf" are no typed numbers here.
  bool bDigit = false;
  bool bPoint = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      bDigit = true;
    } else if (c == '.' && !bPoint) {
      bPoint = true;
    } else if ((c == '-' || c == '+') && i == 0) {
    } else {
      return {CRFieldNumber::kRefused, 0};
    }
  }
  // Catches a lone sign or point, such as "-" or ".".
  if (!bDigit) return {CRFieldNumber::kRefused, 0};
  // strtod sets errno on a range error but never clears it, so an old ERANGE would refuse a good
  // number.
  errno = 0;
  const double d = std::strtod(s.c_str(), nullptr);
  if (errno == ERANGE || !std::isfinite(d)) return {CRFieldNumber::kRefused, 0};
  return {CRFieldNumber::kNumber, d};
}

CRFieldNumber ReadFieldInteger(const CString& sText) {
  CRFieldNumber n = ReadFieldNumber(sText);
  // The limit keeps the value within a 32-bit int: "12,0" passes as 12, while "12,5" and
  // "3000000000" are refused.
  if (n.eState == CRFieldNumber::kNumber && (n.dValue != std::floor(n.dValue) || std::fabs(n.dValue) > 2e9))
    n = {CRFieldNumber::kRefused, 0};
  return n;
}
