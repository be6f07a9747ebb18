// Typed entry: the characters each input kind accepts, the reading of typed
// numbers and slopes, the grammar of typed coordinates, the step keys and the
// prompt texts. Pure functions, so that the tables can be checked without a
// window.
//
// Numbers are read and written with the point as decimal separator whatever
// the process locale; a comma only ever separates the two numbers of a
// coordinate pair.
#pragma once

#include "geometry/point.h"
#include "platform/tstring.h"
#include "platform/types.h"

// The character classes of the input kinds.
enum class ECharRule {
  kControlOnly,  // base, click-point, line, selection and combo inputs, decorators
  kInteger,      // CRInpNum, CRInpNumClick
  kDecimal,      // CRInpFloat and the kinds built on it
  kSlope,        // the decimal kinds with quantity kind 9 (roof pitch)
  kHeight,       // CRInpZHeight, CRInp2pRadius
  kPair,         // CRInpPair
  kPoint,        // CRInpPnt, CRInpPntOrHeight
};

// Whether a character may be appended to the typed text. Backspace, Tab,
// Enter and Esc are accepted by every rule.
bool bAcceptTypedChar(ECharRule eRule, const CString& sText, UINT nChar);

// The longest leading decimal number of the text (12-3 reads 12; a lone minus
// or point, or no digits, reads 0); never the process locale's separator.
double dReadNumber(const CString& sText);
long nReadInteger(const CString& sText);
// A slope typed as a percentage ("50%") or a ratio ("1/2", "/1") becomes its
// angle in degrees written with "%f"; true when the text was converted. A
// ratio with run 0 and any other text stay as they are.
bool bSlopeToAngle(CString& sText);
// Splits the text at the first separator into two numbers with defaults.
void vSplitNumbers(const CString& sText, char chSep, double dDefaultA, double dDefaultB, double& a, double& b);
// (d cos t, d sin t, 0) for t in degrees counter-clockwise from the x axis;
// t outside -360..360 is first reduced by whole turns.
CGPoint pntPolarOffset(double dDist, double dAngle);

// Parses a typed coordinate. P0 is the view's insertion point, nMode the
// document's coordinate mode (0 absolute, 1 relative, 2 polar). A point text
// may use "@", "<" and the forms A(..), P(..), R(..); a pair text is a vector
// (P0 is not added in its last rule). On failure pnt is unchanged and false is
// answered; a mode outside 0..2 leaves pnt unchanged but succeeds.
bool bParsePointText(const CString& sText, const CGPoint& P0, int nMode, CGPoint& pnt);
bool bParsePairText(const CString& sText, const CGPoint& P0, int nMode, CGPoint& pnt);

// The step keys PgUp, PgDn, End, Home, Left, Up, Right, Down: the offset text
// ("%f,%f") for the key. The distance is the typed single number (remembered
// in dStepDist) or, with an empty text and Shift held, dStepDist. False when
// the key is not a step key or the text gives no distance.
bool bStepKeyText(UINT nKey, const CString& sText, bool bShift, double& dStepDist, CString& sOut);

// Prompt texts: "prompt (default): " and the coordinate prompts of the three modes.
CString sPromptWithDefault(const CString& sPrompt, const CString& sDefault);
CString sCoordPrompt(const CString& sPrompt, int nMode, const CGPoint& P0);
// A number with at most nDecimals decimals ("0.0" below 1e-7).
CString sFormatDefault(double dValue, int nDecimals);
