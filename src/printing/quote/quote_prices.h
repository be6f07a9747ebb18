// The price lists the quotation reads: the design program's price section of
// a designed mark, and the metal-work prices of the project's design
// settings. A value that is there but is no price is refused with its reason;
// the quote then says so instead of counting a wrong figure.
#pragma once

#include <array>

#include "platform/tstring.h"

class CVogDoc;

// The ten figures of one truss in the order of the design program's price
// section.
enum ERQuoFigure {
  kFigTimber,
  kFigPlate,
  kFigTreat,
  kFigPressSetup,
  kFigPressTime,
  kFigCutSetup,
  kFigCutTime,
  kFigArea,
  kFigOpeningArea,
  kFigTotal,
  kFigCount
};
using CRQuoFigures = std::array<double, kFigCount>;

// The key of a figure in the price section ("Timber" ... "Total").
const char* pszQuoFigureKey(int nFigure);

// One price value of a list: blanks around it are allowed, a missing value is
// 0, anything else must be a finite number not below 0 in full ("12.5"; not
// "12,5", "1e999", "-3" or "12 EUR"). False with the reason otherwise.
bool bParseQuoPrice(const CString& sValue, double& dOut, CString& sReason);

// How the figures of a design were found.
enum class ERQuoPrices {
  kRead,      // the design program's figures
  kNoDesign,  // the design has no results (no design project): all 0
  kDamaged,   // a figure is no price: all 0, the reason says which
};

// The figures of the design name's [Price] (or [Price_Ladder]) section when
// its design project exists beside the project.
ERQuoPrices eReadDesignPrices(CVogDoc& doc, const CString& sDesignName, bool bLadder, CRQuoFigures& out,
                              CString& sReason);

// One metal-work price entry, "price,mark-up percent,description": fewer than
// three parts is no entry (price 0, true); a price or mark-up that is no
// number is refused (false with the reason).
bool bParseMetalWorkPrice(const CString& sEntry, double& dPrice, double& dMarkupPct, CString& sDescription,
                          bool& bHasEntry, CString& sReason);
