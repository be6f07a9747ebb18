// The export of a project's quotation to the design program: which trusses
// go, the quote file, the pieces flag, the design exchange files of the
// exported marks, the request with their design names, and the documents the
// user listed to open afterwards. The shell's part (the design program's
// window, opening files, the visible layers) comes through CRQuoteExportShell.
#pragma once

#include "exchange/design_link.h"
#include "platform/collections.h"
#include "platform/tstring.h"

class CVogDoc;

// The requests to the design program (kKbwReqQuote with the exported design
// names, kKbwReqQuoteSwitched when the automatic export was switched) are
// named with the design link's other requests.

class CRQuoteExportShell {
 public:
  virtual ~CRQuoteExportShell() = default;
  // Whether the design program runs (its window exists).
  virtual bool bHasDesignProgram() = 0;
  // Sends a request; false when it does not run.
  virtual bool bSendToKbw(int nCode, const CString& sText, bool bForeground) = 0;
  // Opens a document with its program; failures are not reported.
  virtual void vOpenDocument(const CString& sPath) = 0;
  // Whether the layer is shown in the active window.
  virtual bool bLayerVisible(CVogDoc& doc, int nLayer) = 0;
};

// Scopes of the export page.
enum class ERQuoteScope { kAll, kVisible, kSelected };

// The trusses to export: the selected ones or all, each with a quantity and a
// design exchange file, those on hidden layers left out for kVisible, sorted
// by design name.
void vCollectExportTrusses(CVogDoc& doc, ERQuoteScope eScope, CRQuoteExportShell& shell, CObArray& out);

// The file list of the export page: without a double quote the whole text is
// one name; otherwise each text between a pair of double quotes is one. Empty
// names are dropped.
void vSplitFileList(const CString& sText, CStringArray& out);

// The export: the quote file (the roof lines given stand in for the
// document's), the pieces flag, and when the design program runs the
// exchange files of each exported mark and the request with the design names
// ("|" between them; "|" and a currency sign after them with pieces); then
// the listed documents are opened. False with the reason when the quote could
// not be written; nothing is done without trusses.
bool bExportQuotation(CVogDoc& doc, const CObArray& trusses, const CObArray* pRoofLines, bool bWithPieces,
                      bool bVisibleMode, const CString& sFiles, CRQuoteExportShell& shell, CString& sError);

// Before the automatic export the truss-name map (the quantity of each mark as
// the design program was last told it) is asked which names of the exported
// trusses need updating; the user decides whether they are updated first.
class CRQuoteNameMapShell {
 public:
  static constexpr const char* kServiceName = "quotation export <- truss-name map questions";
  virtual ~CRQuoteNameMapShell() = default;
  // Whether the changed names are to be updated now (a Yes/No question).
  virtual bool bAskUpdateNames(CVogDoc& doc, const CStringArray& marks) = 0;
  // Updates them: the design program is handed the marks again.
  virtual void vUpdateNames(CVogDoc& doc, const CStringArray& marks) = 0;
};

// The marks of the trusses (first truss of each, in their order) whose
// quantity differs from the map's, or that the map does not know; a truss
// that keeps no quantity counts as unchanged when the map knows its mark.
void vGetNamesToUpdate(CVogDoc& doc, const CObArray& trusses, CStringArray& marks);
// The map built again from the trusses: each mark with its present quantity.
void vRebuildNameMap(CVogDoc& doc, const CObArray& trusses);
// Asks when names need updating; on Yes updates them and rebuilds the map.
// True when they were updated.
bool bOfferNameUpdate(CVogDoc& doc, const CObArray& trusses, CRQuoteNameMapShell& shell);
