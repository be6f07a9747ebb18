// What the cassette dialog shows of several cassettes and writes back: a
// value shows only when every cassette agrees on it, and OK writes only what
// the user left determined or filled in. The four edge offsets can be edited
// only while every cassette has four outline corners.
#pragma once

#include <optional>
#include <vector>

#include "platform/tstring.h"

class CRCassette;

struct CRCassetteEdit {
  std::optional<CString> sName;
  std::optional<short> nLineType;
  std::optional<short> nThickness;
  bool bOffsetsEditable = false;
  std::optional<double> adOffset[4];
};

// Offsets that differ by less than this show as one.
inline constexpr double kSameCassetteOffset = 0.01;

CRCassetteEdit SharedCassetteValues(const std::vector<CRCassette*>& cassettes);
// An empty name keeps each cassette's own; offsets are written only while
// they are editable.
void vApplyCassetteEdit(const CRCassetteEdit& e, const std::vector<CRCassette*>& cassettes);
