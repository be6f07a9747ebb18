// The main frame's pending mail job: a mail waiting for something to be done
// first. The mail dialog's "print the trusses first" leaves a job waiting
// for the truss printout; the printout ends it, printed or not.
#pragma once

class CRPendingMail {
 public:
  enum EState : int {
    kNone = 0,
    // A mail follows once the design program has prepared its files.
    kAfterDesignFiles = 1,
    // A mail follows the truss printout.
    kAfterPrinting = 2,
  };

  int nGetState() const { return m_nState; }
  void vSetPrintFirst() { m_nState = kAfterPrinting; }
  // The truss printout closed; answers whether a mail waited for it (the
  // job is over either way).
  bool bEndPrintFirst() {
    const bool bWaited = m_nState == kAfterPrinting;
    if (bWaited) m_nState = kNone;
    return bWaited;
  }

 private:
  int m_nState = kNone;
};
