// CRCmdRoofSection (33133) places roof sections: two points give the section
// line; the section takes the settings' name when no section has it yet, else
// the first single letter no section has. It goes into the project as one
// undo step (the option first opens the section's dialog, whose Cancel drops
// it), and its cross-section drawing is then handed to the DXF program,
// with the trusses that were selected when the command started drawn whole.
#pragma once

#include <vector>

#include "commands/cmd_sel.h"
#include "commands/command.h"
#include "model/obarray.h"

class CRCommandTable;
class CRRoofSection;
class CVogDoc;

class CRCmdRoofSection : public CRCommand {
  DECLARE_DYNAMIC(CRCmdRoofSection)

 public:
  enum class EStep : short { kAsk = 0, kFirst = 1, kSecond = 2 };

  CRCmdRoofSection();

  void vDo() override;
  void vOnEscape() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override;
  // The trusses to be drawn whole are kept through an undo by their ids, and
  // none of them may be deleted while the command runs.
  bool bMayDelete(CRObject* pObj) override;
  void vBeforeReload() override;
  void vAfterReload() override;

  // The trusses the drawing shows whole.
  const CObArray& Trusses() const { return m_aTrusses; }

  // The option: the section dialog on a new section before it is added;
  // cancelling it adds nothing (on at start, for the whole run).
  static int s_bOption;

 private:
  void vCreate(const CGPoint& end);

  CGPoint m_pntStart;  // the insertion point a cancelled section puts back
  CGPoint m_pntFirst;
  CObArray m_aTrusses;           // not owned
  std::vector<int> m_aTrussIds;  // while the project is read anew
};

// The name of a new section: the settings' name when no section of the
// project has it, else the first letter A to Z no section has (the settings'
// name when every letter is taken).
CString sNewSectionName(CVogDoc& doc);

void vAddRoofSectionCommand(CRCommandTable& table);
