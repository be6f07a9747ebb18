// The line syntax of macro files: a keyword before the first blank, comma-
// separated arguments, and name:=value assignments inside blocks.
//
// Numbers are read as the C library reads them: leading blanks skipped, the
// point as decimal separator whatever the locale, and as far as the number
// goes ("20mm" reads as 20, "45,60" read whole as 45); an empty piece or one
// that is no number reads as 0. An integer given as a real is cut at the point
// (12.7 reads as 12). Macro files from other programs rely on this, so a run
// takes such pieces and notes each one (vNoteMacroRepair) for the list of
// lines it repaired.
#pragma once

#include <stdexcept>
#include <string>

#include "geometry/point.h"
#include "platform/collections.h"
#include "platform/tstring.h"

// A line of a macro that cannot be carried out: the run skips it, notes why,
// and goes on with the next line.
class CRMacroLineError : public std::runtime_error {
 public:
  explicit CRMacroLineError(const CString& sReason) : std::runtime_error(sReason.str()) {}
};

// The keyword is the text before the first blank (a tab does not separate);
// the arguments are the rest with leading blanks removed.
void vSplitKeyword(const CString& sLine, CString& sKeyword, CString& sArgs);
// Every blank and every tab removed (lines inside blocks).
void vRemoveBlanks(CString& sLine);
// name:=value split at the first ":="; without one the name is empty and the
// value is the whole line.
void vSplitAssignment(const CString& sLine, CString& sName, CString& sValue);
// The text after the first ":=", empty without one.
CString sValueOf(const CString& sText);
// The comma-separated pieces of an argument text (vTokenize of the shared helpers).
CStringArray SplitArguments(const CString& sArgs);

// A real or an integer read from a whole piece; false when it is none.
bool bReadReal(const CString& sPiece, double& d);
bool bReadInt(const CString& sPiece, int& n);

// Where the pieces read in part or as 0 are noted while a line is read: the
// run installs one list per line it reads (nested for the lines of a block).
class CRMacroRepairScope {
 public:
  explicit CRMacroRepairScope(CStringArray& notes);
  ~CRMacroRepairScope();
  CRMacroRepairScope(const CRMacroRepairScope&) = delete;
  CRMacroRepairScope& operator=(const CRMacroRepairScope&) = delete;

 private:
  CStringArray* m_pOuter;
};
// Notes a repair of the line being read (nothing when no run listens).
void vNoteMacroRepair(const CString& sNote);

// A piece read as the C library reads it (see above); a piece that is not a
// clean number is noted as a repair naming sWhat.
double dReadMacroReal(const CString& sPiece, const CString& sWhat);
int nReadMacroInt(const CString& sPiece, const CString& sWhat);
// An integer cut to 16 bits as a 16-bit setting stores it (70000 gives
// 4464); a cut is noted as a repair.
short nCutTo16Bits(int n, const CString& sWhat);

// The whole argument text as one number (keywords that take one value).
int nWholeInt(const CString& sArgs);
double dWholeReal(const CString& sArgs);

// Exactly two pieces x,y set the point's x and y (z unchanged) and answer
// true; any other count answers false and leaves the point.
bool bParsePoint2D(const CString& sText, CGPoint& pnt);
// "a,b" gives a and b (a further piece is ignored); one number gives both.
void vParsePair(const CString& sText, double& a, double& b);

// The arguments of one line, read by position with the line's own errors.
class CRMacroArgs {
 public:
  explicit CRMacroArgs(const CString& sArgs) : m_pieces(SplitArguments(sArgs)) {}
  explicit CRMacroArgs(const CStringArray& pieces);

  int nCount() const { return m_pieces.GetSize(); }
  const CString& sAt(int i) const { return m_pieces[i]; }
  // Piece i as a number: a piece beyond the count raises CRMacroLineError
  // naming the argument; an empty piece or one that is no number reads as
  // far as it goes (0 when not at all), noted as a repair.
  double dReal(int i) const;
  int nInt(int i) const;
  // The count must lie within the limits (nMax -1: no upper limit).
  void vExpectCount(int nMin, int nMax) const;

 private:
  CStringArray m_pieces;
};
