// The shell's side of importing the design program's project files: the
// file choice of command 33377, the settings dialog, the active window's
// layer, the status bar and the design program's window.
#pragma once

#include "marks/kbp_import.h"
#include "platform/collections.h"

class CMainFrame;

class CRAppKbpImportShell final : public CRKbpImportShell {
 public:
  explicit CRAppKbpImportShell(CMainFrame* pFrame) : m_pFrame(pFrame) {}
  bool bAskSettings(CVogDoc& doc, CRKbpImportRecord& record, const CString& sFileName) override;
  int nCurrentLayer(CVogDoc& doc) override;
  void vShowStatus(const CString& sText) override;
  bool bSendToKbw(int nCode, const CString& sText) override;

 private:
  CMainFrame* m_pFrame;
};

// Asks for design-program project files (several at once): the dialog opens
// in the folder last chosen ([Directories] "ImportKBP" of the program INI),
// at first in the design program's own ([ENV] "KBW3"), and remembers the
// folder chosen. Fills the full paths; FALSE on Cancel.
BOOL sAskKbpFiles(CVogDoc& doc, CStringArray& paths);
