#include "truss/member_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "truss/avf_info.h"

void vSplitFields(std::string_view s, char separator, std::vector<std::string_view>& fields) {
  fields.clear();
  // One allocation for the whole line: a member line has dozens of fields.
  fields.reserve(static_cast<size_t>(std::count(s.begin(), s.end(), separator)) + 1);
  size_t start = 0;
  while (start < s.size()) {
    while (start < s.size() && s[start] == ' ') ++start;
    if (start >= s.size()) break;
    const size_t pos = s.find(separator, start);
    std::string_view piece = s.substr(start, pos == std::string_view::npos ? std::string_view::npos : pos - start);
    while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
    fields.push_back(piece);
    if (pos == std::string_view::npos) break;
    start = pos + 1;
  }
}

namespace {

// A field as a zero-terminated text for the C library's conversions; fields
// are short, so the buffer on the stack takes nearly all of them.
template <class F>
auto vWithText(std::string_view field, F convert) {
  char buffer[64];
  if (field.size() < sizeof buffer) {
    field.copy(buffer, field.size());
    buffer[field.size()] = '\0';
    return convert(buffer);
  }
  const std::string text(field);
  return convert(text.c_str());
}

// A field that is a plain decimal number: an optional minus, digits and, with
// bFraction, one point with more digits. For such a field the exact
// conversion gives what the C library's conversion gives (both round
// correctly), without its locale and copying; every other field (a sign, an
// exponent, blanks, trailing text) goes to the C library as before.
bool bIsPlainDecimal(std::string_view field, bool bFraction) {
  size_t i = !field.empty() && field[0] == '-' ? 1 : 0;
  bool bDigits = false;
  bool bPoint = false;
  for (; i < field.size(); ++i) {
    const char c = field[i];
    if (c >= '0' && c <= '9') {
      bDigits = true;
    } else if (c == '.' && bFraction && !bPoint) {
      bPoint = true;
    } else {
      return false;
    }
  }
  return bDigits;
}

}  // namespace

int nFieldInt(std::string_view field) {
  if (bIsPlainDecimal(field, false)) {
    int n = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), n);
    if (ec == std::errc() && end == field.data() + field.size()) return n;
  }
  return vWithText(field, [](const char* p) { return std::atoi(p); });
}

double dFieldReal(std::string_view field) {
  if (bIsPlainDecimal(field, true)) {
    double d = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), d);
    if (ec == std::errc() && end == field.data() + field.size()) return d;
  }
  return vWithText(field, [](const char* p) { return std::atof(p); });
}

bool CRAvfInfo::bDiffers(const CRAvfInfo& o) const {
  if (std::fabs(dFrontAngle - o.dFrontAngle) > 0.09 || std::fabs(dBackAngle - o.dBackAngle) > 0.09) return true;
  if (bOffsetValid != o.bOffsetValid) return true;
  return bOffsetValid && std::fabs(dOffset - o.dOffset) > 0.09;
}

void CRAvfInfo::vReverse() {
  std::swap(dFrontAngle, dBackAngle);
  dOffset = -dOffset;
}
