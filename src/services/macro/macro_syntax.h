// The line syntax of macro files: a keyword before the first blank, comma-
// separated arguments, and name:=value assignments inside blocks.
//
// Numbers are read as the C library reads them (leading blanks skipped, the
// point as decimal separator whatever the locale), but a piece must be a
// number as a whole: "12abc" or an empty piece is an error of the line, not a
// silent 0. An integer given as a real is cut at the point (12.7 reads as 12).
#pragma once

#include <stdexcept>
#include <string>

#include "geometry/point.h"
#include "platform/collections.h"
#include "platform/tstring.h"

// A line of a macro that cannot be carried out: the run stops at it.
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

// The whole argument text as one number (keywords that take one value).
int nWholeInt(const CString& sArgs);
double dWholeReal(const CString& sArgs);

// Exactly two pieces x,y set the point's x and y (z unchanged) and answer
// true; any other count answers false and leaves the point. A piece that is
// no number raises CRMacroLineError.
bool bParsePoint2D(const CString& sText, CGPoint& pnt);
// "a,b" gives a and b; one number gives both.
void vParsePair(const CString& sText, double& a, double& b);

// The arguments of one line, read by position with the line's own errors.
class CRMacroArgs {
 public:
  explicit CRMacroArgs(const CString& sArgs) : m_pieces(SplitArguments(sArgs)) {}
  explicit CRMacroArgs(const CStringArray& pieces);

  int nCount() const { return m_pieces.GetSize(); }
  const CString& sAt(int i) const { return m_pieces[i]; }
  // Piece i as a number: a missing or empty piece and a piece that is no
  // number raise CRMacroLineError naming the argument.
  double dReal(int i) const;
  int nInt(int i) const;
  // The count must lie within the limits (nMax -1: no upper limit).
  void vExpectCount(int nMin, int nMax) const;

 private:
  CStringArray m_pieces;
};
