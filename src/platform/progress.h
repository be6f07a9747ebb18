// How far a long operation got (reading a project, searching, printing).
//
// A CRProgress lives on the stack of the operation: created at the start with
// its message and the number of items, stepped once per item, destroyed at the
// end. What shows it is the installed progress service: the program's status
// bar (a progress bar beside the message in pane 0), or nothing in headless
// runs and tests, where the steps are only counted. An operation that may be
// stopped asks bIsCancelled between items; without a service nothing cancels.
#pragma once

#include <memory>
#include "platform/service.h"

#include "platform/tstring.h"

// One running report, as a service shows it.
class CRProgressReport {
 public:
  virtual ~CRProgressReport() = default;
  virtual void vSetPos(int nPos) = 0;
  virtual void vStepIt() = 0;
  // Only asked of reports started as cancellable.
  virtual bool bIsCancelled() = 0;
};

// Who shows the reports: the status bar's progress (the composition root
// installs it); without one nothing is shown.
class CRProgressService {
 public:
  static constexpr const char* kServiceName = "progress <- status bar";
  virtual ~CRProgressService() = default;
  // A report over 0..nMax; nullptr when it cannot be shown (no status bar).
  virtual std::unique_ptr<CRProgressReport> pStart(const CString& text, int nMax, bool bCancellable) = 0;
};

class CRProgress {
 public:
  // bCancellable: the user may stop the operation (Escape in the program).
  CRProgress(const CString& text, int nMax, bool bCancellable = false);
  ~CRProgress();
  CRProgress(const CRProgress&) = delete;
  CRProgress& operator=(const CRProgress&) = delete;

  void vStepIt();
  void vSetPos(int nPos);
  int nGetPos() const { return m_nPos; }
  int nGetMax() const { return m_nMax; }
  // True once the user asked to stop a cancellable operation; it stays so.
  bool bIsCancelled();

 private:
  std::unique_ptr<CRProgressReport> m_pReport;
  int m_nMax;
  int m_nPos = 0;
  bool m_bCancellable;
  bool m_bCancelled = false;
};
