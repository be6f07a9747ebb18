// The report of an exception that leaves an event handler: the user is told
// its type and address and chooses between ending the program (Yes: each
// project with unsaved changes is offered for saving first, then the process
// ends) and staying to save the modified projects (No: a crash-log entry is
// written and the program goes on). The program never ends with unsaved work
// the user was not asked about.
#pragma once

#include <QApplication>
#include <exception>

#include "platform/exceptions.h"
#include "platform/service.h"
#include "platform/tstring.h"

// The question's text for an exception's type and address (string 64590 when
// the catalogue has it, else the built-in text).
CString sExceptionReportText(const CString& sType, const CString& sAddress);
// Asks the user; true when the program is to end.
bool bReportException(const CString& sType, const CString& sAddress);
// Before the program ends after such an error: every open project with
// unsaved changes is offered for saving first (Yes saves it, No leaves it).
// Cancel, or a save that fails, keeps the program running: false.
bool bSaveBeforeEnding();
// The report and, when the user chose to end, the offer to save first: true
// when the program is to end now.
bool bEndAfterException(const CString& sType, const CString& sAddress);
// The type text of a caught exception: the run-time class name where it has
// one, else the C++ type's name.
CString sExceptionTypeName(const std::exception_ptr& pException);

// Where a No writes its entry: the crash log, which comes with the program's
// system utilities; nothing is written while none is installed.
class CRCrashLogServices {
 public:
  static constexpr const char* kServiceName = "shell <- crash log";
  virtual ~CRCrashLogServices() = default;
  virtual void vWriteCrashEntry(const CString& sType, const CString& sText) = 0;
};

// What the developers' fault command (32933) raises in place of a read from
// an invalid address: the report and the crash log are tried without the
// process really faulting.
class CSeException : public CException {
 public:
  CSeException() : CException("Access violation (provoked)") {}
};

// The program's Qt application: event handlers that throw are reported.
class CRApplication : public QApplication {
 public:
  CRApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* pReceiver, QEvent* pEvent) override;
};
