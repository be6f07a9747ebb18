// The crash log "zuzudezuv.log": a crash entry when the program fails on a
// signal of the processor (a bad address, a bad instruction, an arithmetic
// fault, a bus error, an abort), an exception entry when code logs an
// exception it caught. Both end with the event history (event_history.h).
// The log is opened and closed for each entry, only appended to, never
// truncated; a log that cannot be opened or created for writing (a read-only
// file, a folder that does not exist) loses the entry silently.
//
// The crash entry is written from the signal handler with nothing but
// system calls into a buffer set aside at start, on a stack of its own (so a
// stack overflow is logged too). Then the handler that was installed before
// ours takes the signal, which ends the program as it would have ended.
#pragma once

#include "platform/tstring.h"

// The version text and the folder of the log (the root folder; the INI folder
// when it is empty): set once at start-up.
void vInitCrashLog(const CString& sVersion, const CString& sRootFolder);
// The log's path ("" before vInitCrashLog).
CString sGetCrashLogPath();

// A pair that may nest: the first installation puts our handler on the
// signals and remembers the handlers it replaced; the last restore puts them back.
void vInstallCrashFilter();
void vRestoreCrashFilter();

// An exception entry: "%s;   Ver: %s;   Exception: %s\n" with the local time,
// the version text and the exception's message (cut to 119 characters),
// then the caller's text unchanged, then the event history.
void vLogException(const CString& sError, const CString& sText);

// The system's text for an error number, for message boxes: "Error %i
// occurred (no further info)" when the system has none.
class CGSysError {
 public:
  // From the last error of the calling thread (errno).
  CGSysError();
  explicit CGSysError(int nError);

  // prefix + "\n" (with a prefix) + the text + "\n" + suffix (with a suffix),
  // in a message box of the type; answers the box's answer.
  int nMessageBox(const CString& sPrefix = CString(), const CString& sSuffix = CString(), unsigned nType = 0) const;

  int m_nError;
  CString m_sText;
};
