#include "services/macro/macro_syntax.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "util/stringlist.h"

void vSplitKeyword(const CString& sLine, CString& sKeyword, CString& sArgs) {
  const std::string& s = sLine.str();
  const size_t nBlank = s.find(' ');
  if (nBlank == std::string::npos) {
    sKeyword = sLine;
    sArgs.Empty();
    return;
  }
  sKeyword = CString(s.substr(0, nBlank));
  const size_t nFirst = s.find_first_not_of(' ', nBlank);
  sArgs = nFirst == std::string::npos ? CString() : CString(s.substr(nFirst));
}

void vRemoveBlanks(CString& sLine) {
  std::string& s = sLine.str();
  std::erase_if(s, [](char c) { return c == ' ' || c == '\t'; });
}

void vSplitAssignment(const CString& sLine, CString& sName, CString& sValue) {
  const std::string& s = sLine.str();
  const size_t nAt = s.find(":=");
  if (nAt == std::string::npos) {
    sName.Empty();
    sValue = sLine;
    return;
  }
  sName = CString(s.substr(0, nAt));
  sValue = CString(s.substr(nAt + 2));
}

CString sValueOf(const CString& sText) {
  const std::string& s = sText.str();
  const size_t nAt = s.find(":=");
  return nAt == std::string::npos ? CString() : CString(s.substr(nAt + 2));
}

CStringArray SplitArguments(const CString& sArgs) {
  CStringArray pieces;
  vTokenize(sArgs, ',', pieces, TRUE);
  return pieces;
}

bool bReadReal(const CString& sPiece, double& d) {
  const std::string& s = sPiece.str();
  size_t nFirst = s.find_first_not_of(' ');
  if (nFirst == std::string::npos) return false;
  size_t nLast = s.find_last_not_of(' ');
  // The C library takes a leading plus; the standard reader does not.
  if (s[nFirst] == '+' && nFirst < nLast && s[nFirst + 1] != '-') ++nFirst;
  const char* pBegin = s.data() + nFirst;
  const char* pEnd = s.data() + nLast + 1;
  double dValue = 0.0;
  const auto result = std::from_chars(pBegin, pEnd, dValue, std::chars_format::general);
  if (result.ec != std::errc() || result.ptr != pEnd || !std::isfinite(dValue)) return false;
  d = dValue;
  return true;
}

bool bReadInt(const CString& sPiece, int& n) {
  double d = 0.0;
  if (!bReadReal(sPiece, d)) return false;
  const double dCut = std::trunc(d);
  if (dCut < std::numeric_limits<int>::min() || dCut > std::numeric_limits<int>::max()) return false;
  n = static_cast<int>(dCut);
  return true;
}

int nWholeInt(const CString& sArgs) {
  CStringArray pieces;
  pieces.Add(sArgs);
  return CRMacroArgs(pieces).nInt(0);
}

double dWholeReal(const CString& sArgs) {
  CStringArray pieces;
  pieces.Add(sArgs);
  return CRMacroArgs(pieces).dReal(0);
}

bool bParsePoint2D(const CString& sText, CGPoint& pnt) {
  const CRMacroArgs args(sText);
  if (args.nCount() != 2) return false;
  const double x = args.dReal(0);
  const double y = args.dReal(1);
  pnt.x = x;
  pnt.y = y;
  return true;
}

void vParsePair(const CString& sText, double& a, double& b) {
  // A comma after the first character splits the pair; a single number gives both.
  const CRMacroArgs args(sText);
  if (sText.Find(',') >= 1) {
    args.vExpectCount(2, 2);
    a = args.dReal(0);
    b = args.dReal(1);
    return;
  }
  args.vExpectCount(1, 1);
  a = b = args.dReal(0);
}

CRMacroArgs::CRMacroArgs(const CStringArray& pieces) {
  for (int i = 0; i < pieces.GetSize(); ++i) m_pieces.Add(pieces[i]);
}

double CRMacroArgs::dReal(int i) const {
  if (i >= nCount() || m_pieces[i].IsEmpty())
    throw CRMacroLineError(CString::Formatted("argument %d is missing", i + 1));
  double d = 0.0;
  if (!bReadReal(m_pieces[i], d))
    throw CRMacroLineError(CString::Formatted("argument %d \"%s\" is not a number", i + 1, m_pieces[i].c_str()));
  return d;
}

int CRMacroArgs::nInt(int i) const {
  if (i >= nCount() || m_pieces[i].IsEmpty())
    throw CRMacroLineError(CString::Formatted("argument %d is missing", i + 1));
  int n = 0;
  if (!bReadInt(m_pieces[i], n))
    throw CRMacroLineError(CString::Formatted("argument %d \"%s\" is not a number", i + 1, m_pieces[i].c_str()));
  return n;
}

void CRMacroArgs::vExpectCount(int nMin, int nMax) const {
  const int n = nCount();
  if (n >= nMin && (nMax < 0 || n <= nMax)) return;
  if (nMin == nMax) throw CRMacroLineError(CString::Formatted("expects %d arguments, not %d", nMin, n));
  if (nMax < 0) throw CRMacroLineError(CString::Formatted("expects at least %d arguments, not %d", nMin, n));
  throw CRMacroLineError(CString::Formatted("expects %d to %d arguments, not %d", nMin, nMax, n));
}
