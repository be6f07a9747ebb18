#include "truss/member_text.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "truss/avf_info.h"

void vSplitFields(std::string_view s, char separator, std::vector<std::string_view>& fields) {
  fields.clear();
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

}  // namespace

int nFieldInt(std::string_view field) {
  return vWithText(field, [](const char* p) { return std::atoi(p); });
}

double dFieldReal(std::string_view field) {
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
