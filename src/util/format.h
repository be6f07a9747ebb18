// Numbers, dates and catalogue texts as dialogs, lists, printouts and exchange
// files show them, and reading slopes typed by the user. No state.
//
// The decimal separator is always "." whatever the process locale; dates are
// 64-bit times (seconds since 1970) shown in local time.
#pragma once

#include "platform/tstring.h"

class CDocument;

// Every number shown to the user goes through this rounding: at most nMaxDec
// (up to 10) decimals, rounded half away from zero, trailing zeros beyond
// nMinDec and a trailing point dropped ("2.50" with 3/0 gives "2.5").
void vFormatDecimals(const CString& sNumber, CString& sOut, short nMaxDec, short nMinDec);
// The number through "%f" (six decimals) and then vFormatDecimals; sizes below 1e-7 count as 0.
void vFormatNumber(double dNumber, CString& sOut, short nMaxDec, short nMinDec);
CString sFormatNumber(double dNumber, short nMaxDec);
// The number with exactly nDecimals decimals (up to 10), rounded half away
// from zero at the last one as every length shown is (1234.5 with 0 gives
// "1235", 1.2345 with 3 gives "1.235"); negative decimals give "%f".
CString sFormatFixed(double dNumber, int nDecimals);

// Local-time year and month (1 to 12); 0 when the time cannot be converted.
int nGetYear(LONGLONG tTime);
int nGetMonth(LONGLONG tTime);
// The first run of "Y", of "M" and of "D" in the pattern filled with the last
// digits of the year, month and day ("DD.MM.YYYY" gives "05.03.2011"). Runs
// longer than four letters get leading zeros.
CString sFillDatePattern(const CString& sPattern, LONGLONG tTime);
// Every run of decimal digits padded in front to the width ("T7b12", 3, '0' gives "T007b012").
CString sPadDigits(const CString& text, int nWidth, CString::XCHAR chPad);

BOOL bIsDigit(CString::XCHAR ch);
// TRUE for an empty text.
BOOL bIsAllDigits(const CString& text);
int nIntTextLength(int n);
int nMaxLength(const CString& text, int nLeast);
int nIntFieldWidth(int n, int nLeast);
int nRealFieldWidth(double d, int nLeast);

// "kN" or "N" by the project's load unit ("kN" without a project), with "/m"
// when per length.
CString sGetLoadUnit(CDocument* pDoc, BOOL bPerLength);

// The whole number a text holds, blanks around it and a leading "+"
// allowed; false for anything else (a sign alone, a fraction, trailing
// text, a number beyond 64 bits).
bool bReadWholeNumber(const CString& sText, long long& nValue);
// Turns a slope typed as "30%" or "1/2" into degrees written back into the text
// ("%f"): 1. A text with neither is left as it is: 0. A zero denominator leaves
// the text as it is: 2.
int nSlopeToDegrees(CString& text);

// The catalogue text, empty when there is none.
CString sLoadString(UINT nId);
// The catalogue text; the fallback when there is none or it is empty.
CString sLoadString(UINT nId, const char* pszFallback);
BOOL bLoadString(UINT nId, CString& text);
// The catalogue text used as a printf format.
template <class... Args>
CString sLoadFormat(UINT nId, const Args&... args) {
  CString s;
  s.Format(nId, args...);
  return s;
}
template <class... Args>
CString sFormat(const char* pszFormat, const Args&... args) {
  return CString::Formatted(pszFormat, args...);
}
CString sPrependChar(CString::XCHAR ch, const CString& text);

// The installation's firm code (catalogue text 65140), compared with "XB" by callers.
CString sGetFirmCode();
// Copies the firm code of the price-file names, "XB", into the buffer (cut to fit).
char* pszCopyFirmCode(char* pszBuffer, int nSize);
