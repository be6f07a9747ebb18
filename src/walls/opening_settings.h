// The settings an opening dialog edits over one or more openings: a value is
// set only where every opening agrees on it, and only the values left set are
// written back, to every opening, together with the project's last choices
// that the next opening starts from. The dialogs show and take these; the
// rules that enable their controls live here so they test without windows.
#pragma once

#include <optional>

#include "model/common_settings.h"
#include "platform/collections.h"

class CROpening;
class CVogDoc;

class CROpeningSettings {
 public:
  // The shared values of the openings (objects of other classes are passed over).
  explicit CROpeningSettings(const CObArray& openings);

  // A width or length must be a number other than 0: a negative one lays the
  // outline on the other side (clicked to the left or below, or mirrored).
  static bool bValidLength(double d) { return d != 0.0; }
  // The variant buttons and the move-to-edges switch: off for the trim
  // method only (no method chosen leaves them on).
  static bool bVariantApplies(std::optional<int> nMethod) { return !nMethod || *nMethod != 0; }
  // The new-marks switch: trim unless both chord sides, never double, infill
  // only with variant 2 while the project does not forbid it.
  static bool bNewMarksApplies(std::optional<int> nMethod, bool bBothSides, bool bVariant2, bool bProjectForbids);

  // Writes what is set into every opening, rebuilds their outlines and keeps
  // the project's last choices (not the new-marks switch, which has none).
  void vApply(CVogDoc* pDoc) const;

  std::optional<int> m_nSide;
  std::optional<double> m_dWidth;
  std::optional<double> m_dLength;
  std::optional<bool> m_bInfillLoad;
  std::optional<bool> m_bNewMarks;
  std::optional<int> m_nMethod;
  std::optional<bool> m_bTrimmers;
  std::optional<int> m_nVariant;
  std::optional<bool> m_bMoveToEdges;

 private:
  CObArray m_openings;
};
