/*
 * Splits macro lines into keywords, names, values and pieces, and turns the pieces into numbers.
 * There are two ways to read a number: the strict readers answer false unless the whole piece is
 * one, while the lenient ones take its leading part or 0. Both lenient readers rest on one prefix
 * scanner and report what they had to repair to a list that a scope object installs per thread.
 * The argument class joins splitting and lenient reading, and raises a line error for a missing
 * argument or a wrong count.
 */
#include "services/macro/macro_syntax.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "util/stringlist.h"

// Blanks at the end of the arguments stay. A line that starts with a blank has an empty keyword: "
// X" gives "" and "X". The outputs must be other strings than sLine, which is still read after
// sKeyword is set.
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
  // Later ":=" stay in the value: "A:=b:=c" gives "A" and "b:=c". ":=5" gives an empty name just
  // as a line without ":=" does, so a caller that tests the name for empty refuses both.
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

// On failure d keeps its value. Blanks around the number are allowed, tabs are not.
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
  // The number must reach the end of the piece, so "20mm" fails here although its first part was
  // read.
  if (result.ec != std::errc() || result.ptr != pEnd || !std::isfinite(dValue)) return false;
  d = dValue;
  return true;
}

bool bReadInt(const CString& sPiece, int& n) {
  double d = 0.0;
  if (!bReadReal(sPiece, d)) return false;
  const double dCut = std::trunc(d);
  // Tested while still a double, because converting a value outside the int range is undefined.
  if (dCut < std::numeric_limits<int>::min() || dCut > std::numeric_limits<int>::max()) return false;
  n = static_cast<int>(dCut);
  return true;
}

namespace {

// The list the line being read notes its repairs in.
thread_local CStringArray* t_pMacroRepairs = nullptr;

// How far a piece holds a number as the C library reads it.
struct CRNumberPrefix {
  const char* pBegin = nullptr;  // after the leading blanks
  const char* pEnd = nullptr;    // the whole piece's end
  double dValue = 0.0;
  const char* pStop = nullptr;  // where the number ends (pBegin: no number)
};

// The result points into s, so s must outlive it. pStop stays at pBegin until a number is found; a
// lone sign therefore counts as no number.
CRNumberPrefix ReadPrefix(const std::string& s, bool bInteger) {
  CRNumberPrefix r;
  size_t nFirst = 0;
  while (nFirst < s.size() && (s[nFirst] == ' ' || s[nFirst] == '\t')) ++nFirst;
  r.pBegin = s.data() + nFirst;
  r.pEnd = s.data() + s.size();
  r.pStop = r.pBegin;
  const char* p = r.pBegin;
  bool bNegative = false;
  if (p < r.pEnd && (*p == '+' || *p == '-')) {
    bNegative = *p == '-';
    ++p;
  }
  if (bInteger) {
    // Digits only, as atoi reads them; the value is capped at the int's range.
    const char* q = p;
    // Summed as a double so that a long row of digits cannot overflow an int; nReadMacroInt clamps
    // the result.
    double d = 0.0;
    while (q < r.pEnd && *q >= '0' && *q <= '9') d = d * 10.0 + (*q++ - '0');
    if (q == p) return r;
    r.dValue = bNegative ? -d : d;
    r.pStop = q;
    return r;
  }
  // from_chars takes a minus of its own; without this test "--5" would read as 5.
  if (p < r.pEnd && (*p == '+' || *p == '-')) return r;  // "+-1"
  double d = 0.0;
  const auto result = std::from_chars(p, r.pEnd, d, std::chars_format::general);
  if (result.ptr == p) return r;
  // Infinities and the like are no number a macro writes.
  if (result.ec != std::errc() || !std::isfinite(d)) return r;
  r.dValue = bNegative ? -d : d;
  r.pStop = result.ptr;
  return r;
}

CString sShown(const CString& s) { return s.GetByteLength() > 40 ? s.Left(40) + "..." : s; }

}  // namespace

// Each scope remembers the list before it and puts it back, so scopes must end in reverse order on
// the thread that made them. The notes list must outlive its scope.
CRMacroRepairScope::CRMacroRepairScope(CStringArray& notes) : m_pOuter(t_pMacroRepairs) { t_pMacroRepairs = &notes; }
CRMacroRepairScope::~CRMacroRepairScope() { t_pMacroRepairs = m_pOuter; }

void vNoteMacroRepair(const CString& sNote) {
  if (t_pMacroRepairs) t_pMacroRepairs->Add(sNote);
}

double dReadMacroReal(const CString& sPiece, const CString& sWhat) {
  const CRNumberPrefix r = ReadPrefix(sPiece.str(), false);
  if (r.pStop == r.pBegin) {
    if (r.pBegin == r.pEnd)
      vNoteMacroRepair(sWhat + " is empty, read as 0");
    else
      vNoteMacroRepair(sWhat + " \"" + sShown(sPiece) + "\" is no number, read as 0");
    return 0.0;
  }
  // Anything behind the number causes a note, a trailing blank too.
  if (r.pStop != r.pEnd)
    vNoteMacroRepair(sWhat + " \"" + sShown(sPiece) + "\" read as " + CString::Formatted("%g", r.dValue));
  return r.dValue;
}

// Exponents are not read here: "1e3" gives 1 with a note, and ".5" has no digit before the point
// and gives 0 with a note.
int nReadMacroInt(const CString& sPiece, const CString& sWhat) {
  const CRNumberPrefix r = ReadPrefix(sPiece.str(), true);
  if (r.pStop == r.pBegin) {
    if (r.pBegin == r.pEnd)
      vNoteMacroRepair(sWhat + " is empty, read as 0");
    else
      vNoteMacroRepair(sWhat + " \"" + sShown(sPiece) + "\" is no number, read as 0");
    return 0;
  }
  double d = r.dValue;
  bool bNote = false;
  if (d > std::numeric_limits<int>::max() || d < std::numeric_limits<int>::min()) {
    // Clamped before the cast below, which needs a value in range: "3000000000" becomes 2147483647
    // and is noted.
    d = std::clamp(d, static_cast<double>(std::numeric_limits<int>::min()),
                   static_cast<double>(std::numeric_limits<int>::max()));
    bNote = true;
  }
  // A real cut at the point is how integers are read, not a repair.
  const char* p = r.pStop;
  // Steps over the fraction, so "12.7" gives 12 without a note while "12.7mm" gives 12 with one.
  if (p < r.pEnd && *p == '.') {
    ++p;
    while (p < r.pEnd && *p >= '0' && *p <= '9') ++p;
  }
  if (p != r.pEnd) bNote = true;
  const int n = static_cast<int>(d);
  if (bNote) vNoteMacroRepair(sWhat + " \"" + sShown(sPiece) + "\" read as " + CString::Formatted("%d", n));
  return n;
}

short nCutTo16Bits(int n, const CString& sWhat) {
  // The low 16 bits are read as a signed value: 40000 becomes -25536.
  const auto nCut = static_cast<short>(static_cast<unsigned short>(static_cast<unsigned>(n) & 0xFFFFu));
  if (nCut != n) vNoteMacroRepair(CString::Formatted("%s %d cut to 16 bits: %d", sWhat.c_str(), n, nCut));
  return nCut;
}

int nWholeInt(const CString& sArgs) { return nReadMacroInt(sArgs, "the value"); }

double dWholeReal(const CString& sArgs) { return dReadMacroReal(sArgs, "the value"); }

// The count alone decides the answer: "5,abc" answers true and sets 5 and 0, with a note.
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
  // A comma after the first character splits the pair: a before it, b after
  // it; otherwise one number gives both.
  const CRMacroArgs args(sText);
  // A comma in first place does not split: ",5" is read whole, is no number, and gives 0 for both.
  if (sText.Find(',') >= 1) {
    a = args.dReal(0);
    b = args.nCount() >= 2 ? args.dReal(1) : dReadMacroReal(CString(), "the second value");
    return;
  }
  a = b = dReadMacroReal(sText, "the value");
}

CRMacroArgs::CRMacroArgs(const CStringArray& pieces) {
  for (int i = 0; i < pieces.GetSize(); ++i) m_pieces.Add(pieces[i]);
}

// Indexes count from 0 and must not be negative; the messages count from 1.
double CRMacroArgs::dReal(int i) const {
  if (i >= nCount()) throw CRMacroLineError(CString::Formatted("argument %d is missing", i + 1));
  return dReadMacroReal(m_pieces[i], CString::Formatted("argument %d", i + 1));
}

int CRMacroArgs::nInt(int i) const {
  if (i >= nCount()) throw CRMacroLineError(CString::Formatted("argument %d is missing", i + 1));
  return nReadMacroInt(m_pieces[i], CString::Formatted("argument %d", i + 1));
}

void CRMacroArgs::vExpectCount(int nMin, int nMax) const {
  const int n = nCount();
  // Within the limits nothing happens; the tests below just choose the wording, so limits 2 and 2
  // with three pieces say "expects 2 arguments, not 3".
  if (n >= nMin && (nMax < 0 || n <= nMax)) return;
  if (nMin == nMax) throw CRMacroLineError(CString::Formatted("expects %d arguments, not %d", nMin, n));
  if (nMax < 0) throw CRMacroLineError(CString::Formatted("expects at least %d arguments, not %d", nMin, n));
  throw CRMacroLineError(CString::Formatted("expects %d to %d arguments, not %d", nMin, nMax, n));
}
