// The quote file "quote.kbi" that hands a project's quotation to the design
// program: the marks and groups of the exported trusses, the project texts,
// the measured roof quantities and the roof lines, the wall lengths, the metal
// work with its prices, the valley sets, the trusses per layer and the brace
// pieces. Its path is announced in "VOG.INI" and in the per-user key store.
#pragma once

#include "platform/collections.h"
#include "platform/string_ids.h"
#include "platform/tstring.h"

class CVogDoc;

// Catalogue texts used as the file's section and key names.
inline constexpr unsigned kIdsQuoteIniSection = 63040;  // in VOG.INI
inline constexpr unsigned kIdsQuoteIniKey = 63041;
inline constexpr unsigned kIdsQuoteMain = 63042;        // the main section
inline constexpr unsigned kIdsQuoteCount = 63043;       // number of marks
inline constexpr unsigned kIdsQuoteMarkKey = 63044;     // "%d": mark i
inline constexpr unsigned kIdsQuoteGroupCount = 63045;  // number of groups
inline constexpr unsigned kIdsQuoteGroupKey = 63046;    // "%d": group i
inline constexpr unsigned kIdsQuoteGroupQty = 63091;    // "%d": pieces of mark j of a group
inline constexpr unsigned kIdsQuoteRoof = 63076;        // the roof section
inline constexpr unsigned kIdsQuoteKind5 = 63070;
inline constexpr unsigned kIdsQuoteKind6 = 63071;
inline constexpr unsigned kIdsQuoteKind4 = 63072;
inline constexpr unsigned kIdsQuoteKind2 = 63073;
inline constexpr unsigned kIdsQuoteKind1 = 63074;
inline constexpr unsigned kIdsQuoteKind3 = 63075;
inline constexpr unsigned kIdsQuoteKind9 = 63077;
inline constexpr unsigned kIdsQuoteKind17 = 63078;
inline constexpr unsigned kIdsQuoteKind16 = 62146;
inline constexpr unsigned kIdsQuoteKind15 = 62147;
// The separate pieces' section of "general.kbi" and its "none" key.
inline constexpr unsigned kIdsPiecesSection = IDS_PIECES_SECTION;
inline constexpr unsigned kIdsPiecesKey = IDS_PIECES_COUNT_KEY;

// The path "quote.kbi" is written to: the project's folder, "tmp", the file.
CString sGetQuotePath(const CVogDoc& doc);

class CRQuoteWriter {
 public:
  explicit CRQuoteWriter(CVogDoc& doc) : m_doc(doc) {}
  // Roof lines that stand in for the document's (the roof page's lines before OK).
  void vSetRoofRecords(const CObArray* pRecords) { m_pRoofRecords = pRecords; }
  // Writes the file for the trusses (in the order given). False, with the
  // reason, when nothing could be written; a project with no truss to
  // quote writes nothing and answers true.
  bool bWrite(const CObArray& trusses);
  // "general.kbi": without pieces the pieces flag "0" (with pieces the
  // pieces write themselves, which the separate-pieces records do).
  void vWritePiecesFlag(bool bWithPieces);
  const CString& sGetError() const { return m_sError; }
  // Prices of the design settings that were refused, with their reasons.
  const CStringArray& Notes() const { return m_notes; }

 private:
  CVogDoc& m_doc;
  const CObArray* m_pRoofRecords = nullptr;
  CString m_sError;
  CStringArray m_notes;
};
