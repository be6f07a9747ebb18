// The production printout's order of marks as its dialog keeps it: the two
// stored lists of entries (a mark, marks printed together joined by "?", a
// valley set "*name;mark;mark", an empty separator), their rows in the two
// lists, the stored order merged with the marks in scope, and the print
// flags handed to the design program.
#pragma once

#include <vector>

#include "platform/collections.h"
#include "platform/tstring.h"
#include "printing/frame/grid_order.h"

class CVogDoc;

// Row data of the production lists: a separator, a single mark, a group of
// marks, a valley set's header, and 100 + i for the valley set's further marks.
inline constexpr int kProdRowSeparator = 0;
inline constexpr int kProdRowMark = 1;
inline constexpr int kProdRowGroup = 2;
inline constexpr int kProdRowValleyHead = 3;
inline constexpr int kProdRowValleyMember = 100;

// A separator row shows the grid printout's empty-cell text.
inline constexpr UINT kIdsProdSeparator = kIdsGridEmptyCell;

struct CRProdRow {
  CString sText;
  int nData = kProdRowMark;
  bool operator==(const CRProdRow&) const = default;
};
using CRProdRows = std::vector<CRProdRow>;

// Rows of stored entries: a mark or group one row, a valley set its header
// (name and first mark, sorted) and one row per further mark.
void vProdRowsFromEntries(const CStringArray& entries, CRProdRows& rows);
// Stored entries of rows: groups joined by "?", valley sets rebuilt from
// their rows, separators empty; trailing separators dropped.
void vProdEntriesFromRows(const CRProdRows& rows, CStringArray& entries);

// The stored lists merged with the entries in scope: marks still in scope
// keep their list, place and group; gone marks vanish (with an entry left
// empty); what is left of the scope goes to the end of the first list.
// Entries of the lists come back in display form (", " between marks).
void vMergeProdOrder(CStringArray& first, CStringArray& second, CStringArray& scope);

// The project's stored lists of the production printout (bValleys: of its
// valleys variant), copied out of and into the project.
void vGetOrderLists(const CVogDoc& doc, CStringArray& first, CStringArray& second, bool bValleys);
void vSetOrderLists(CVogDoc& doc, const CStringArray& first, const CStringArray& second, bool bValleys);

// The paper sizes of the printout in their order, their names and their flag bits.
struct CRProdPaper {
  int nCode;
  const char* pszName;
  int nBits;
};
const std::vector<CRProdPaper>& ProdPapers();
int nProdPaperBits(int nCode);

// The choices of the dialog that make the print flags.
struct CRProdFlagChoices {
  int nRowsPerSheet = 1;  // 1 to 4
  bool bValleys = false;
  bool bThin = false;    // 1455
  bool bSigned = false;  // 1987
  bool bPaper = false;
  bool bPdf = false;
  bool bWizard = false;
  bool bJigFiles = false;  // 2116
  int nPaperCode = 9;
};
int nProdPrintFlags(const CRProdFlagChoices& c);
