// The drawing texts of the trusses as the drawing page of the truss property
// sheet shows and writes them: seven text lines the design program prints on
// the truss drawing, the production date and the switch of the drawing texts.
#pragma once

#include <array>
#include <optional>

#include "dialogs/records/truss_sheet_values.h"

inline constexpr int kDrawTextLines = 7;

struct CRDrawTexts {
  // Lines 1 to 7, then the production date; empty when the trusses differ.
  std::array<CString, kDrawTextLines + 1> texts;
  std::optional<bool> bDrawTexts;
};

// The truss the page reads from: the first whose main type is not 3, else the first.
CRTruss* pDrawReferenceTruss(const CRTrussList& trusses);

// What the selected trusses agree on (texts exactly).
CRDrawTexts DrawTextsOf(const CRTrussList& trusses);

// Writes each text that differs from the text shown at the start (case
// counts) and the determined switch to every selected truss and every truss
// sharing their marks; a text left as it was shown changes no truss.
void vApplyDrawTexts(const CRDrawTexts& start, const CRDrawTexts& now, const CRTrussList& selected,
                     const CRTrussList& sameMark);
