// The link to the truss-design program: the requests this program sends it,
// the notifications it answers with, and the socket they travel on.
//
// On this system a running design program listens on a local socket
// ("kbwcmd") in a folder that only the same user can enter. A request is one
// connection: "VOGCMD <code>\n", the request's text and a zero byte; the
// design program handles it and answers on the same connection with
// "VOGCMD <notification>\n" before it closes, so a request returns after the
// design program has handled it, as a window message would. The link talks
// only to a program of the same user: the socket's folder must be ours and
// closed to others, and the peer's credentials must name our user.
#pragma once

#include <vector>

#include "platform/collections.h"
#include "platform/tstring.h"

// Request codes (the variant code is sent instead when the variant choice is set).
enum : int {
  kKbwReqDesign = 5,
  kKbwReqAutofitVariant = 11,
  kKbwReqAutofit = 12,
  kKbwReqTakeTruss = 20,
  kKbwReqTakeBatch = 21,
  kKbwReqDone = 25,
  kKbwReqTakeBatchVariant = 26,
  kKbwReqTakeTrussVariant = 27,
  kKbwReqDesignVariant = 28,
  kKbwReqRelinked = 39,
};

// Request codes of the main frame's own commands.
enum : int {
  kKbwReqSendTruss = 3,      // one truss's design name: take it
  kKbwReqDesignTruss = 4,    // one truss's design name: design it
  kKbwReqSendDesigned = 13,  // designed trusses' design names
  kKbwReqSendMarks = 19,     // the selected trusses' marks, as design names
  kKbwReqTimeCase = 41,      // "<project path>|<time case>"
  kKbwReqStatusNames = 47,   // design names of trusses with a design status
};

// Requests of the printouts and the quotation: nothing is read back, the
// design program answers each with 0 once it has handled it.
enum : int {
  kKbwReqJobNumber = 9,       // project text 4: the first request of a print run
  kKbwReqJobTexts = 10,       // project texts 7 to 10 joined with "|"
  kKbwReqQuote = 14,          // the exported design names; "quote.kbi" is written
  kKbwReqProduction = 17,     // the production lists: option word, entries of design names
  kKbwReqCutBill = 18,        // the cut-bill request of one pass
  kKbwReqPrintTrusses = 30,   // the truss print job text
  kKbwReqQuoteSwitched = 31,  // the automatic quotation export was switched
  kKbwReqMultiCutBill = 38,   // the flags word ending a multi-project cut bill
};

// Notification codes the design program answers with.
enum : int {
  kKbwNoteSave = 100,
  kKbwNoteAutofitDone = 110,
  kKbwNoteLast = 126,
};

// The trace name of a notification code ("$KBW_CMD_SAVE" ...); the empty text
// for 0, the number for codes without a name.
CString sKbwNotificationName(int nCode);

// Whether the design program accepts a name as a design name: 1 to 8
// characters, none of tab, blank and " * , . / : < > ? \ | (so it can never
// name a path outside the project folder either).
bool bIsValidDesignName(const CString& sName);

// The text of a design request: the order joined with "|", after the repeat
// list joined with "?" and a "?" when there is one ("D?E?A1|B|C").
CString sMakeDesignRequestText(const CStringArray& order, const CStringArray& repeat);
// The names of a request text: repeat names and order names in their order.
void vSplitDesignRequestText(const CString& sText, CStringArray& names);

// The names whose trusses' exchange files a design request writes: the repeat
// list then the order list; of names whose trusses share a mark (exact
// comparison) only the last stays; names without a truss (empty mark) stay.
// marks[i] is the mark of names[i]'s truss.
std::vector<int> RequestFileIndices(const CStringArray& names, const CStringArray& marks);

// The socket a design program listens on in a folder.
CString sDesignLinkSocket(const CString& sFolder);

// How long a request waits for the design program's notification: a design
// of a large truss takes tens of seconds.
constexpr int kDesignAnswerTimeoutMs = 60 * 1000;

class CRDesignLink {
 public:
  explicit CRDesignLink(CString sSocket) : m_sSocket(std::move(sSocket)) {}
  const CString& sGetSocket() const { return m_sSocket; }

  // Whether a design program of this user answers on the socket (the
  // window search of the design program).
  bool bFind(CString* pWhy = nullptr) const;
  // Sends one request and waits for its notification (nAnswer); false with
  // the reason when the design program cannot be reached, is not ours, or
  // does not answer within the time.
  bool bSend(int nCode, const CString& sText, int& nAnswer, CString& why,
             int nTimeoutMs = kDesignAnswerTimeoutMs) const;

 private:
  int nConnect(CString& why) const;
  CString m_sSocket;
};
