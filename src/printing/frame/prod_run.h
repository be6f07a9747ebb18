// Production lists through the design program: the entries the production
// dialog composed (marks, groups of marks joined by "?", valley entries
// "*run;mark;mark") turned into the design program's notation, the design
// exchange files of every truss named written, and the project's heading
// texts and the job sent.
//
// An ordinary entry names design files, its first one moved to the end; a
// valley entry becomes "<run|design|design:count>", each design with the
// number of its trusses in the run (times the project's multiplier) when that
// is 2 or more. A valley entry naming no run of the project keeps design names only.
#pragma once

#include <memory>
#include <vector>

#include "platform/collections.h"
#include "platform/string_ids.h"
#include "platform/tstring.h"
#include "platform/types.h"

class CVogDoc;
class CRNamedTrussAr;

// What the production lists need of the main frame.
class CRProdFrame {
 public:
  virtual ~CRProdFrame() = default;
  // The design program, found with the group number (0 when not by group).
  virtual bool bFindKbw(short nGroup) = 0;
  virtual void vSendToKbw(int nCode, const CString& sText) = 0;
  // Yes, No or Cancel to the message.
  virtual int nAsk(UINT nMessage) = 0;
  virtual int nGetTestFlag(int /*n*/) const { return 0; }
  // The done message of a wizard step that printed nothing.
  virtual void vPostWizardDone() {}
};

// Request codes of the production lists.
inline constexpr int kProdReqJobNumber = 9;
inline constexpr int kProdReqJobTexts = 10;
inline constexpr int kProdReqJob = 17;
// Option bits of the job: a value follows, and PDF names of the batched printouts.
inline constexpr long kProdOptionValue = 0x100;
inline constexpr long kProdOptionPdfNames = 0x200;
// Test flags: design files named by marks, and valley counts without pieces.
inline constexpr int kTestFlagProdMarks = 20;
inline constexpr int kTestFlagProdPlainCount = 28;
// The question about marks whose trusses lie partly on hidden layers.
inline constexpr UINT kIdsProdMarkPartlyShown = IDS_MARK_ON_HIDDEN_LAYERS;

struct CRProdJob {
  bool bValleys = false;
  bool bWizard = false;
  bool bByGroup = false;  // grouping choice 3
  short nGroup = 0;       // the main frame's group number
  long nOptions = 0;      // the option word
  int nValue = 0;         // sent with option bit 0x100
};

// The valley runs of the project's valley trusses (main type 0, sub-type 4), named.
std::vector<std::unique_ptr<CRNamedTrussAr>> ProdValleyRuns(CVogDoc& doc);

// Runs the job over the entries (the dialog's first list); the processed
// entries come back in it. False when nothing was sent: no entries, the
// layer question cancelled, or no design program (the files are written all
// the same then).
bool bRunProduction(CVogDoc& doc, CStringArray& entries, const CRProdJob& job, CRProdFrame& frame);

// The PDF file names of the batched printouts (cut bills, pick lists,
// production lists and those of valleys), under their key words, and the
// viewer's PDF folder, in section "PDF" of the project's "general.kbi": the
// design program names its PDF files by them.
void vWriteBatchPdfNames(CVogDoc& doc, const CString& sGeneralKbi);

// The text of the job request from the processed entries.
CString sProdJobText(long nOptions, int nValue, const CStringArray& processed);
