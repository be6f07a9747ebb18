// What the hoist-load dialog shows of several hoist lines and writes back: a
// value is shown only when every line agrees on it (reals within 0.01), and
// on OK only the values left determined are written, the name, label places
// and end points to the selected lines, everything else to every line of
// their chains (the lines of equal names).
#pragma once

#include <optional>
#include <vector>

#include "platform/tstring.h"

class CObArray;
class CRHoistLoadLine;

struct CRHoistLineEdit {
  std::optional<CString> sName;  // empty: not written
  std::optional<short> nTextAlong;
  std::optional<short> nTextAcross;
  std::optional<int> nSide;
  std::optional<int> nKind;
  std::optional<int> nLineType;
  std::optional<int> nThickness;
  std::optional<double> dShare;
  std::optional<double> dSpacing;
  std::optional<double> dStartX;
  std::optional<double> dStartY;
  std::optional<double> dIntensityStart;
  std::optional<bool> bFullShareStart;
  std::optional<double> dEndX;
  std::optional<double> dEndY;
  std::optional<double> dIntensityEnd;
  std::optional<bool> bFullShareEnd;
  std::optional<double> dPointLoad1;
  std::optional<double> dPointLoad2;
};

// The values the lines agree on (start and end points: those of the first
// line when all agree).
CRHoistLineEdit SharedHoistValues(const std::vector<CRHoistLoadLine*>& lines);
// The selected lines' chains among the project's lines: each selected line's
// whole group of equal names, once (a line in no group alone).
std::vector<CRHoistLoadLine*> vChainsOf(const std::vector<CRHoistLoadLine*>& selected, const CObArray& projectLines);
// Writes the determined values, in the dialog's order.
void vApplyHoistEdit(const CRHoistLineEdit& edit, const std::vector<CRHoistLoadLine*>& selected,
                     const CObArray& projectLines);
