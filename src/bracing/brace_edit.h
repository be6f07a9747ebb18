// What the brace dialog shows of several braces and writes back: a field
// shows only when every brace agrees on it, and OK writes only the fields the
// user left determined, so one dialog edits a whole selection. The rotation
// calculator turns two angles into the section's roll about its axis.
#pragma once

#include <optional>
#include <vector>

#include "platform/tstring.h"

class CRBrace;

// The fields the braces may agree on, numbered as the dialog asks for them.
enum EBraceField : int {
  kBraceFieldName = 1,
  kBraceFieldLineType = 2,
  kBraceFieldStartX = 3,
  kBraceFieldStartY = 4,
  kBraceFieldStartZ = 5,
  kBraceFieldEndX = 6,
  kBraceFieldEndY = 7,
  kBraceFieldEndZ = 8,
  kBraceFieldStartBound = 9,
  kBraceFieldEndBound = 10,
  kBraceFieldWidth = 11,
  kBraceFieldThickness = 12,
  kBraceFieldChordPlane = 13,
  kBraceFieldLineThickness = 14,
};

// True for no brace or one, or when all agree on the field (names exactly,
// coordinates and sizes within 0.1); an unknown field always agrees.
bool bBracesAgree(int nField, const std::vector<CRBrace*>& braces);

struct CRBraceEdit {
  std::optional<CString> sName;
  std::optional<int> nLineType;
  std::optional<int> nLineThickness;
  std::optional<int> nChordPlane;
  std::optional<double> dWidth;
  std::optional<double> dThickness;
  std::optional<double> dRotation;
  std::optional<double> adStart[3];
  std::optional<double> adEnd[3];
  std::optional<bool> bStartBound;
  std::optional<bool> bEndBound;
  std::optional<bool> bAutoRotation;
};

// The values the braces agree on, those of the first brace (the rotation when
// all rotations lie within 0.01).
CRBraceEdit SharedBraceValues(const std::vector<CRBrace*>& braces);
// Writes the determined values into every brace. A name is written when the
// braces agreed on it (so an agreed name can be cleared) or when one was typed.
void vApplyBraceEdit(const CRBraceEdit& edit, bool bNamesAgreed, const std::vector<CRBrace*>& braces);

// The slopes of the braces along the roof, when at least one brace has one
// and all lie within 0.1 of the first: the first.
std::optional<double> SharedRoofSlope(const std::vector<CRBrace*>& braces);

// The roll of a section from the roof pitch a and the angle b between the
// brace and the fall line: asin(|sin a| cos b) in degrees, 0 when out of range.
double dRotateCalculatorResult(double a, double b);
