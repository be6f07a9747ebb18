// Taking the design program's results back into a truss: its design status,
// members, plates and supports. The exchange file is checked first as a whole
// (kbi_check.h): a missing, damaged or hostile file leaves the truss exactly
// as it was, and the reason is logged and handed back.
#pragma once

#include "platform/tstring.h"

class CRTruss;
class CVogDoc;
class CRKbiText;

// What a read took back.
struct CRDesignResult {
  int nStatus = 0;  // the truss's design status afterwards
  int nMembers = 0;
  int nPlates = 0;
  int nSupports = 0;
};

// Checks the result sections of a parsed exchange file: the status a whole
// number from 0 on, the member, plate and support lists complete and in range.
bool bCheckDesignResults(const CRKbiText& text, CString& why);

// Reads the results of the truss's own exchange file; false with the reason
// (and the truss unchanged) when the file is missing or not fit.
bool bReadDesignResults(CRTruss& truss, CVogDoc* pDoc, CRDesignResult& result, CString& why);

// The design program's answers taken back as one operation: the exchange
// file's sections (read as vExchangeKbi reads nParts of them), then the
// results. Every file the two read is taken from the disk, checked and
// parsed once for both. As bReadDesignResults answers.
bool bReadBackDesign(CRTruss& truss, CVogDoc* pDoc, int nParts, CRDesignResult& result, CString& why);
