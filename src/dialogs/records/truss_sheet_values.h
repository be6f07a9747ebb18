// What the pages of the truss property sheet share below the windows: the
// value a property has when every edited truss agrees on it, and the reading
// of a typed number that a page may refuse.
//
// A page shows a value only when all edited trusses agree on it (the truss's
// own identity test, CRTruss::bIdentical, with the property's comparison
// code); a value left undetermined (std::nullopt) is written to no truss.
#pragma once

#include <optional>
#include <vector>

#include "platform/tstring.h"

class CRTruss;

using CRTrussList = std::vector<CRTruss*>;

// Every truss of the list agrees on the property of the comparison code
// (true for an empty list and for codes that name no property).
bool bTrussesAgree(const CRTrussList& trusses, int nCode);

// The first truss's value when every truss agrees by the code, else none.
template <class T, class Get>
std::optional<T> SharedTrussValue(const CRTrussList& trusses, int nCode, Get get) {
  if (trusses.empty() || !bTrussesAgree(trusses, nCode)) return std::nullopt;
  return static_cast<T>(get(*trusses.front()));
}

// The same for a value that has no comparison code: compared exactly.
template <class T, class Get>
std::optional<T> SharedExact(const CRTrussList& trusses, Get get) {
  if (trusses.empty()) return std::nullopt;
  const T first = static_cast<T>(get(*trusses.front()));
  for (const CRTruss* t : trusses)
    if (static_cast<T>(get(*t)) != first) return std::nullopt;
  return first;
}

// The attic setting of the first truss when every truss agrees on it, else -1
// (also -1 for no truss).
int nSharedAttic(const CRTrussList& trusses);

// A typed field: empty (leaves every truss alone), a number, or refused (text
// that is no number, or a number beyond the representable).
struct CRFieldNumber {
  enum EState { kEmpty, kNumber, kRefused };
  EState eState = kEmpty;
  double dValue = 0;
  bool bEmpty() const { return eState == kEmpty; }
  bool bRefused() const { return eState == kRefused; }
};
// Blanks around the text are ignored; a decimal comma reads as a point.
CRFieldNumber ReadFieldNumber(const CString& sText);
// The same for a whole number: a fraction is refused too.
CRFieldNumber ReadFieldInteger(const CString& sText);
