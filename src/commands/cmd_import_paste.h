// CRCmdImportPaste places the objects read from an import file (a macro file)
// the way Paste places copies: they follow the cursor as a ghost and go in at
// a picked point. It starts in a quick mode that asks only for the insertion
// point; the function button (32981) switches to the full mode with the
// mirror choice and the angle. The undo point is recorded only when the
// objects go in. Objects of import kind 0 go to the project's alternative
// collection and the background is switched on. However it ends (inserted,
// Esc, replaced by another command), the caller's "next" is told once, so
// that the following import file is taken.
#pragma once

#include <functional>

#include "commands/cmd_copy.h"
#include "platform/string_ids.h"

class CVogDoc;

enum : UINT {
  IDS_IMPORT_PROMPT_POINT = IDS_PROMPT_BASE_POINT,  // the insertion point of the imported objects
};

class CRCmdImportPaste : public CRCmdPaste {
  DECLARE_DYNAMIC(CRCmdImportPaste)

 public:
  // Reads the paste buffer (its base point is the file's origin).
  CRCmdImportPaste(UINT nID, const CString& sFile, bool bQuick, int nImportKind, std::function<void()> fnNext);
  ~CRCmdImportPaste() override;

  void vDo() override;
  void vOnEscape() override;
  void vOnFunction() override;
  void vOnBackspace(UINT nChar, UINT nRepeat, UINT nFlags) override;
  void vTerminate() override;
  void vInsertObjects() override;
  bool bInUse(UINT nID) const override { return nID != ID_CMD_TOGGLE && nID != ID_CMD_STEP_BACK; }

  bool bIsQuick() const { return m_bQuick != 0; }
  int nGetImportKind() const { return m_nImportKind; }

 private:
  void vTellNext();

  BYTE m_bQuick = 1;
  int m_nImportKind = 1;
  // What the design files of the buffer's trusses came to (nCopyDesignFiles):
  // 0 not handled, 1 copied under new marks, 2 no trusses.
  int m_nFilesResult = 0;
  std::function<void()> m_fnNext;
};

// Puts the objects (now the buffer's) into the paste buffer with the base
// point at the origin and starts the import paste in quick mode on the
// current command's place. fnNext runs once when it ends.
void vStartImportPaste(CVogDoc& doc, CObArray& objects, const CString& sFile, int nImportKind,
                       std::function<void()> fnNext);
