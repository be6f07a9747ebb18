// The design program's project files (".kbp", one per truss design, named
// after its mark) taken into the open project: each file is copied into the
// project folder under its mark and a list-only truss of that mark joins the
// project. The whole run is one undo step, and the exchange files of the
// imported marks are written afterwards.
//
// The files come from outside: the mark is only the file's own name, the
// copy goes nowhere but into the project folder, and a file that cannot be
// copied is reported and left out while the others are still taken.
#pragma once

#include <vector>

#include "platform/tstring.h"

class CRTruss;
class CVogDoc;

// The choices of one import run, kept as common settings 273 to 275.
struct CRKbpImportRecord {
  bool bKeepFileMarks = false;   // the file's name is the mark while no truss has it
  bool bKeepSecondList = false;  // the imported trusses are also sent to the design program
  bool bDoNotAsk = false;        // the settings dialog is not shown
  std::vector<CRTruss*> imported;
  std::vector<CRTruss*> second;

  void vLoad(const CVogDoc& doc);
};

// What the import needs of the program's shell.
class CRKbpImportShell {
 public:
  virtual ~CRKbpImportShell() = default;
  // The settings dialog for one file (its name in the title), with the main
  // window in front; false on Cancel. OK keeps the choices in the record and
  // in the project's common settings.
  virtual bool bAskSettings(CVogDoc& doc, CRKbpImportRecord& record, const CString& sFileName) = 0;
  // The current layer of the project's active window.
  virtual int nCurrentLayer(CVogDoc& doc) = 0;
  // Pane 0 of the status bar, without an immediate repaint.
  virtual void vShowStatus(const CString& sText) = 0;
  // Sends a command to the design program's main window with the foreground
  // flag; false when the design program does not run.
  virtual bool bSendToKbw(int nCode, const CString& sText) = 0;
};

// The design code a design-program project file was made for: from version
// 142 on, its header names the code by two letters at the end of its first
// 39 characters. False (and -1) for an older, short or missing file, or a
// name no code has.
bool bReadKbpDesignCode(const CString& sPath, int& nCode);

// Imports one file. False only when the user cancelled the whole import;
// a skipped file answers true. bUndoPending is cleared once the run has
// recorded its undo step (before its first truss).
bool bImportKbpFile(CVogDoc& doc, const CString& sPath, CRKbpImportRecord& record, bool& bUndoPending,
                    CRKbpImportShell& shell);

// Imports the files in order; files made under another design code are left
// out and reported once. False when the user cancelled (nothing further is
// done then).
bool bImportKbpFiles(CVogDoc& doc, const std::vector<CString>& paths, CRKbpImportShell& shell);
