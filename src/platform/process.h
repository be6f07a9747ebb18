// Starting other programs: the design program's input tool, converters and the
// programs the user lists.
//
// A program is always started with an argument list, never through a shell, so
// blanks, quotes or ";" in a file name reach the program as they stand. A
// program named without a "/" is looked up in PATH.
#pragma once

#include "platform/collections.h"
#include "platform/tstring.h"

struct CRProcessStatus {
  // Not started: the system's error number and the reason in words, naming the program.
  int nError = 0;
  CString sError;
  // Waited runs: the exit code, or -1 when signal nSignal ended the program.
  int nExitCode = -1;
  int nSignal = 0;
};

// Starts the program and does not wait for it; an empty folder keeps ours.
// False when it could not be started.
bool bStartProcess(const CString& sProgram, const CStringArray& arArgs, const CString& sFolder = CString(),
                   CRProcessStatus* pStatus = nullptr);

// Runs the program and waits for it to end. False when it could not be started;
// true otherwise, whatever its exit code.
bool bRunProcess(const CString& sProgram, const CStringArray& arArgs, const CString& sFolder, CRProcessStatus& status);
