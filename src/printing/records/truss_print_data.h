// The truss printout's columns: per truss mark the configuration the design
// program prints it with, in three columns (two configuration columns and the
// viewer column), and the order of the truss rows of the printout tree.
#pragma once

#include <utility>
#include <vector>

#include "platform/collections.h"
#include "platform/object.h"
#include "platform/tstring.h"

class CArchive;
class CVogDoc;

// The truss printout's record is stored from this version on.
inline constexpr int kVerTrussPrintData = 245;
// The print order of the truss rows is stored from this version on.
inline constexpr int kVerTrussPrintOrder = 280;
// The second configuration column is stored from this version on.
inline constexpr int kVerTrussPrintColumn2 = 400;
// The viewer column is stored from this version on.
inline constexpr int kVerTrussPrintViewerColumn = 450;

// One configuration: its text and number (-1 not printed, 0 the standard
// configuration, i the design program's configuration i).
struct CRConfigEntry {
  CString sText;
  int nNumber = 0;
  bool operator==(const CRConfigEntry&) const = default;
};

// A record object of the project data (so that the document can hold it in
// its record slot).
class CRPrintTrussData : public CObject {
  DECLARE_DYNCREATE(CRPrintTrussData)

 public:
  static constexpr int kColumns = 3;
  // A column: mark and configuration, in the order they were set.
  using CRColumn = std::vector<std::pair<CString, CRConfigEntry>>;

  // The entry list: not printed (-1), standard (0), then the design
  // program's configurations "UtsCfg_1" to "UtsCfg_N" of its section
  // "DESIGN_" + the design code's short name (N "MaxUtsCfg", default 40).
  void vLoadConfigNames(const CVogDoc* pDoc);
  // Fills a column from texts "mark:number": a text that is not two pieces
  // is skipped; a number the entry list does not hold keeps its number with
  // the standard entry's text, so that it is stored again as it came.
  void vReadColumn(int nColumn, const CStringArray& texts, const CVogDoc* pDoc);
  // Removes the marks that no truss or basic truss of the document bears.
  void vRemoveUnknownMarks(int nColumn, const CVogDoc& doc);
  // One text "mark:number" per entry of the column, after the unknown marks went.
  void vWriteColumn(int nColumn, CStringArray& out, const CVogDoc* pDoc);
  // The configuration of a mark in a column; false when it has none.
  bool bLookup(int nColumn, const CString& sMark, CRConfigEntry& entry) const;
  void vSetAt(int nColumn, const CString& sMark, const CRConfigEntry& entry);

  // Column 0, column 1 (400 on), column 2 (450 on), the print order (280 on),
  // each a string array.
  void Serialize(CArchive& ar) override;

  CRColumn m_aColumns[kColumns];
  CStringArray m_asPrintOrder;
  std::vector<CRConfigEntry> m_aConfigEntries;
};
