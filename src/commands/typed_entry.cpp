#include "commands/typed_entry.h"

#include <cmath>

#include "geometry/plane.h"
#include "platform/keys.h"
#include "util/format.h"

namespace {

// The angle unit of typed polar coordinates.
constexpr double kPi = 3.14159265359;

bool bIsDigitChar(UINT c) { return c >= '0' && c <= '9'; }
bool bIsControlChar(UINT c) { return c == VK_BACK || c == VK_TAB || c == VK_RETURN || c == VK_ESCAPE; }

}  // namespace

bool bAcceptTypedChar(ECharRule eRule, const CString& sText, UINT c) {
  if (bIsControlChar(c)) return true;
  const bool bEmpty = sText.IsEmpty();
  switch (eRule) {
    case ECharRule::kControlOnly:
      return false;
    case ECharRule::kInteger:
      return bIsDigitChar(c) || (c == '-' && bEmpty);
    case ECharRule::kDecimal:
    case ECharRule::kHeight:
      return bIsDigitChar(c) || (c == '-' && bEmpty) || (c == '.' && sText.Find('.') < 0);
    case ECharRule::kSlope:
      if (bIsDigitChar(c) || (c == '-' && bEmpty) || (c == '.' && sText.Find('.') < 0)) return true;
      return (c == '/' || c == '%') && sText.Find('/') < 0;
    case ECharRule::kPoint:
      switch (c) {
        case '(':
        case ')':
        case '<':
        case '@':
        case 'A':
        case 'P':
        case 'R':
        case 'a':
        case 'p':
        case 'r':
          return true;
        default:
          break;
      }
      [[fallthrough]];
    case ECharRule::kPair: {
      if (bIsDigitChar(c) || c == '-') return true;
      const int nComma = sText.Find(',');
      if (c == ',') return nComma < 0;
      if (c == '.') {
        const CString sNumber = nComma < 0 ? sText : sText.Mid(nComma);
        return sNumber.Find('.') < 0;
      }
      return false;
    }
  }
  return false;
}

double dReadNumber(const CString& sText) { return dTextToDouble(sText.c_str()); }

long nReadInteger(const CString& sText) { return lTextToLong(sText.c_str()); }

bool bSlopeToAngle(CString& sText) { return nSlopeToDegrees(sText) == 1; }

void vSplitNumbers(const CString& sText, char chSep, double dDefaultA, double dDefaultB, double& a, double& b) {
  if (sText.IsEmpty()) {
    a = dDefaultA;
    b = dDefaultB;
    return;
  }
  const int nSep = sText.Find(chSep);
  if (nSep < 0 || nSep == sText.GetLength() - 1) {
    a = dReadNumber(sText);
    b = dDefaultB;
  } else if (nSep == 0) {
    a = dDefaultA;
    b = dReadNumber(sText.Mid(1));
  } else {
    a = dReadNumber(sText.Left(nSep));
    b = dReadNumber(sText.Mid(nSep + 1));
  }
}

CGPoint pntPolarOffset(double dDist, double dAngle) {
  if (dAngle <= -360.0 || dAngle >= 360.0) dAngle = dReduceAngle(dAngle);
  const double t = dAngle * kPi / 180.0;
  return CGPoint(dDist * std::cos(t), dDist * std::sin(t), 0.0);
}

namespace {

// Rules 1 to 3 and the polar form of rule 4, shared by points and pairs;
// answers -1 when the last rule's plain pair is to be read.
int nParseCommon(const CString& sText, const CGPoint& P0, CGPoint& pnt) {
  if (sText.IsEmpty()) {
    pnt = CGPoint(P0.x, P0.y, 0.0);
    return 1;
  }
  double a = 0;
  double b = 0;
  const auto first = sText.GetAt(0);
  if (first == '@') {
    const CString sRest = sText.Mid(1);
    if (sText.Find(',') >= 0) {
      vSplitNumbers(sRest, ',', 0, 0, a, b);
      pnt = CGPoint(P0.x + a, P0.y + b, 0.0);
      return 1;
    }
    if (sText.Find('<') >= 0) {
      vSplitNumbers(sRest, '<', 0, 0, a, b);
      const CGPoint off = pntPolarOffset(a, b);
      pnt = CGPoint(P0.x + off.x, P0.y + off.y, 0.0);
      return 1;
    }
    return 0;
  }
  if (first == 'A' || first == 'a' || first == 'P' || first == 'p' || first == 'R' || first == 'r') {
    const int n = sText.GetLength();
    if (sText.Find(',') < 0 || n < 3 || sText.GetAt(1) != '(' || sText.GetAt(n - 1) != ')') return 0;
    vSplitNumbers(sText.Mid(2, n - 3), ',', 0, 0, a, b);
    if (first == 'A' || first == 'a') {
      pnt = pntPolarOffset(a, b);
    } else if (first == 'P' || first == 'p') {
      const CGPoint off = pntPolarOffset(a, b);
      pnt = CGPoint(P0.x + off.x, P0.y + off.y, 0.0);
    } else {
      pnt = CGPoint(P0.x + a, P0.y + b, 0.0);
    }
    return 1;
  }
  if (sText.Find('<') >= 0) {
    vSplitNumbers(sText, '<', 0, 0, a, b);
    pnt = pntPolarOffset(a, b);
    return 1;
  }
  return -1;
}

// The plain "a,b" form after the common ones: absolute in mode 0 (a number
// left out keeps P0's), else an offset (mode 1) or a length and an angle
// (mode 2) from the origin.
bool bParseWithOrigin(const CString& sText, const CGPoint& P0, int nMode, const CGPoint& origin, CGPoint& pnt) {
  const int n = nParseCommon(sText, P0, pnt);
  if (n >= 0) return n == 1;
  double a = 0;
  double b = 0;
  if (nMode == 0)
    vSplitNumbers(sText, ',', P0.x, P0.y, a, b);
  else
    vSplitNumbers(sText, ',', 0, 0, a, b);
  switch (nMode) {
    case 0:
      pnt = CGPoint(a, b, 0.0);
      break;
    case 1:
      pnt = CGPoint(origin.x + a, origin.y + b, 0.0);
      break;
    case 2: {
      const CGPoint off = pntPolarOffset(a, b);
      pnt = CGPoint(origin.x + off.x, origin.y + off.y, 0.0);
      break;
    }
    default:
      break;
  }
  return true;
}

}  // namespace

// A point: relative and polar entries start at P0.
bool bParsePointText(const CString& sText, const CGPoint& P0, int nMode, CGPoint& pnt) {
  return bParseWithOrigin(sText, P0, nMode, P0, pnt);
}

// A pair of values (a size, a shift): relative and polar entries are taken as they are.
bool bParsePairText(const CString& sText, const CGPoint& P0, int nMode, CGPoint& pnt) {
  return bParseWithOrigin(sText, P0, nMode, CGPoint(), pnt);
}

bool bStepKeyText(UINT nKey, const CString& sText, bool bShift, double& dStepDist, CString& sOut) {
  if (nKey < VK_PRIOR || nKey > VK_DOWN) return false;
  double d = 0;
  if (!sText.IsEmpty() && sText.Find(',') < 0) {
    d = dReadNumber(sText);
    dStepDist = d;
  } else if (sText.IsEmpty() && bShift) {
    d = dStepDist;
  } else {
    return false;
  }
  const double q = d / std::sqrt(2.0);
  double dx = 0;
  double dy = 0;
  switch (nKey) {
    case VK_PRIOR:
      dx = q, dy = q;
      break;
    case VK_NEXT:
      dx = q, dy = -q;
      break;
    case VK_END:
      dx = -q, dy = -q;
      break;
    case VK_HOME:
      dx = -q, dy = q;
      break;
    case VK_LEFT:
      dx = -d;
      break;
    case VK_UP:
      dy = d;
      break;
    case VK_RIGHT:
      dx = d;
      break;
    case VK_DOWN:
      dy = -d;
      break;
    default:
      return false;
  }
  sOut.Format("%f,%f", dx, dy);
  return true;
}

CString sPromptWithDefault(const CString& sPrompt, const CString& sDefault) {
  return sPrompt + " (" + sDefault + "): ";
}

CString sCoordPrompt(const CString& sPrompt, int nMode, const CGPoint& P0) {
  switch (nMode) {
    case 1:
      return sPrompt + " r(0,0): ";
    case 2:
      return sPrompt + " p(0,0): ";
    default: {
      // Whole units, halves away from zero as every length shown.
      return sPromptWithDefault(sPrompt, sFormatFixed(P0.x, 0) + "," + sFormatFixed(P0.y, 0));
    }
  }
}

CString sFormatDefault(double dValue, int nDecimals) {
  CString s;
  vFormatNumber(dValue, s, static_cast<short>(nDecimals), 0);
  return s;
}
