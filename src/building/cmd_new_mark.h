// CRCmdUnique (32851) makes a new truss definition of picked trusses: the user
// picks trusses (click or window), chooses a type in the command bar's combo
// and accepts or edits the proposed mark in its text field; Return gives the
// picked trusses that mark and type and resets their design data to the
// project's. The command stays ready for the next pick.
#pragma once

#include "model/command_ids.h"

#include <vector>

#include "commands/cmd_sel.h"
#include "platform/collections.h"

class CRCommandTable;
class CRTruss;
class CVogDoc;

// The picked trusses take the mark (the existing spelling of a mark that
// exists without regard to case) and the kind, the project's design records
// in place of theirs, and lose the members read back from the design program.
void vMakeNewDefinition(CVogDoc& doc, const CObArray& trusses, const CString& sMark, short nMain, short nSub);

// The design files the first picked truss hands to the new mark: its design
// program's project file, the exchange file that holds its design and its
// result file. Empty without an exchange file of its own.
struct CRNewMarkSources {
  CString sKbp;
  CString sKbi;
  CString sDat;
};
CRNewMarkSources NewMarkSources(CVogDoc& doc, const CRTruss& first);
// The trusses of the new mark that have no exchange file yet take copies of
// the sources (asked once, message 64544): the copied exchange file loses
// its ply key and its UK girder flag, and the mark's data is read again.
void vHandOverNewMarkFiles(CVogDoc& doc, const CObArray& trusses, const CRNewMarkSources& sources);

enum : UINT {
  IDS_NEW_MARK_COPY_DESIGN = 64544,  // copy the design of the first truss to the new mark?
};

class CRCmdUnique : public CRCmdSel {
  DECLARE_DYNAMIC(CRCmdUnique)

 public:
  enum class EStep : short { kStart = 0, kPick = 1 };

  explicit CRCmdUnique(UINT nID);

  void vOnEscape() override;
  void vOnReturn() override;
  void vOnTab(UINT nChar, UINT nRepeat, UINT nFlags) override;
  void vDo() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override { return nID == ID_CMD_ESCAPE || nID == ID_CMD_RETURN; }
  void vOnComboSelect() override;

  // The chosen flat type index, -1 when none; choosing one as the combo would.
  int nGetChosenType() const;
  bool bSelectType(int nTypeIndex);
  CString sGetMarkText() const;
  void vSetMarkText(const CString& sMark);
  const std::vector<int>& OfferedTypes() const { return m_aTypes; }

 private:
  std::vector<int> m_aTypes;
  int m_nSel = -1;
  CString m_sMark;
};

void vAddNewMarkCommand(CRCommandTable& table);
