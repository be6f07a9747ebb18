// The fitting of the truss ends as the fit page of the truss property sheet
// shows and writes it: each end's end type with its two end values, its end
// fitting with a value, its end option and raised-tie support, the two fit
// values with their switch, and the attic setting.
#pragma once

#include <optional>

#include "dialogs/records/truss_sheet_values.h"

struct CRFitValues {
  std::optional<int> nEndType[2];
  std::optional<double> dEndValue5[2];  // the end value of end type 5
  std::optional<double> dEndValue6[2];  // the end value of end type 6
  std::optional<int> nEndFit[2];
  std::optional<double> dEndFitValue[2];
  std::optional<double> dFitValue;
  std::optional<double> dFitValue2;
  std::optional<bool> bFitValueGiven;
  std::optional<int> nEndOption[2];
  std::optional<int> nRaisedTie[2];
  std::optional<int> nAttic;  // 0 or 1
};

// What the edited trusses agree on. The end types and end values count only
// on common trusses (main type 0, any sub-type but 4): without one they stay
// undetermined. A selection of main type 5 alone shows no end option. The
// attic comes from the shared attic setting (-1 none).
CRFitValues FitValuesOf(const CRTrussList& trusses, bool bAllMain5);

// Writes every determined value to each edited truss and then to each truss
// sharing their marks; no design status is reset.
void vApplyFitValues(const CRFitValues& values, const CRTrussList& trusses, const CRTrussList& sameMark);
