// The one trace channel of the program.
//
// Whether and where a line goes is decided by the main frame: it owns the log
// level, target and file, and registers them here while it exists. Before it
// exists (start-up) and after it is gone, every line is dropped.
#pragma once

#include "platform/tstring.h"

// Log targets. Only kLogTargetDebugger (standard error here) and kLogTargetFile write anything.
enum : int {
  kLogTargetOff = 0,
  kLogTargetDebugger = 1,
  kLogTargetTraceWindow = 2,
  kLogTargetPrinter = 3,
  kLogTargetFile = 4,
};

// Log levels: a line is written when its level is at most the current one.
enum : int {
  kLogLevelHigh = 0,
  kLogLevelMiddle = 1,
  kLogLevelLow = 2,
};

// The main frame's three log members. CMainFrame (application shell) fills them
// from the numbered settings of type 999: 991 the log file, 992 the target,
// 993 the level, and changes them from the test-flag dialog.
//
// A record that is destroyed while registered unregisters itself, so the log
// never reads a dead record (a test that installs one on its stack and leaves
// early, an owner that forgets to unregister): later lines are dropped instead
// of going to a file named by stale memory.
struct CRLogSettings {
  CRLogSettings() = default;
  CRLogSettings(const CRLogSettings&) = default;
  CRLogSettings& operator=(const CRLogSettings&) = default;
  ~CRLogSettings();

  int m_nLogLevel = kLogLevelHigh;
  int m_nLogTarget = kLogTargetOff;
  CString m_sLogFile;
};

// Registered by the main frame while it exists; nullptr = no main frame, lines
// are dropped. The record is read on every line, so later changes take effect at
// once. Copying a record does not register the copy.
void vSetMainFrameLog(const CRLogSettings* pSettings);
const CRLogSettings* pGetMainFrameLog();

// Creates the log file empty (an existing one is emptied), as the main frame does
// when the file target is chosen. False when the file cannot be created or is held
// by another program.
bool bResetLogFile(const CString& sPath);

// Writes sLine plus a line feed when the main frame's level and target allow it.
// Never reports failure: a file that cannot be opened drops the line.
void vWriteLog(int nLevel, const CString& sLine);

// Diverts file-target lines into memory while it lives and writes them to its own
// file when it ends (an older file of that name is replaced). One at a time: the
// capture state is shared by the whole process.
class CRLogCapture {
 public:
  explicit CRLogCapture(const CString& sPath);
  ~CRLogCapture();
  CRLogCapture(const CRLogCapture&) = delete;
  CRLogCapture& operator=(const CRLogCapture&) = delete;

 private:
  CString m_sPath;
};
