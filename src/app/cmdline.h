// CRCmdLineInfo: the program's command line. ParseParam is called once for
// every parameter in order (flags without their leading "/" or "-"); the
// collected values steer the start-up.
//
// Flags that take a value have it after "=" ("vogini=my.ini"); without a value
// they fall through to the later rows and finally to the standard parsing,
// which does not know them. Keys compare without regard to case.
#pragma once

#include "platform/collections.h"
#include "platform/tstring.h"
#include "platform/types.h"

class CVogApp;

// Whether a parameter is a flag: "-" always, "/" unless another "/" follows
// before the value or the text names an existing file ("/VOGLANG=de" is a
// flag, "/home/me/house.vgv" a path).
bool bIsFlagText(const char* psz);

class CRCmdLineInfo {
 public:
  // The standard parsing's shell commands.
  enum EShellCommand { FileNew, FileOpen, FileNothing };

  explicit CRCmdLineInfo(CVogApp* pApp) : m_pApp(pApp) {}

  void ParseParam(const char* pszParam, bool bFlag, bool bLast);
  // Parses a whole argument vector (argv[0] is the program): "-" starts a
  // flag, and so does "/" unless the text is a path (bIsFlagText).
  void vParse(int argc, const char* const* argv);

  // The standard parsing's members.
  CString m_strFileName;
  EShellCommand m_nShellCommand = FileNew;

  BYTE m_bReopen = 0;
  BYTE m_bNoGuide = 0;
  CString m_sBatchFolder;
  CString m_sTestScript;
  CString m_sTestOutput;
  int m_nBatchKind = 0;
  CStringArray m_asParams;
  // "vogmacro": hand a macro run to the running program ("VOGMACRO"); with a
  // value, that macro file first goes into the hand-over file to be placed
  // without interaction.
  BYTE m_bVogMacro = 0;
  CString m_sMacroFile;

 private:
  // The standard parsing: the first plain parameter is the file to open.
  void vParseStandard(const CString& sParam, bool bFlag);

  CVogApp* m_pApp;
};
