// CRCmdGenerateSection (33309) chooses anew the trusses an existing roof
// section shows: the user picks trusses (a click toggles one, a drag takes a
// rectangle) and Return hands them to the section, which draws itself with
// them. It starts only on a selection of exactly one roof section.
#pragma once

#include "commands/cmd_sel.h"
#include "model/command_ids.h"

class CRCommandTable;
class CRRoofSection;

class CRCmdGenerateSection : public CRCmdSel {
  DECLARE_DYNAMIC(CRCmdGenerateSection)

 public:
  enum class EStep : short { kStart = 0, kPick = 1 };

  CRCmdGenerateSection(UINT nID, CRRoofSection* pSection);

  void vDo() override;
  void vOnReturn() override;
  void vOnEscape() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override { return nID != ID_CMD_STEP_BACK && nID != ID_CMD_TOGGLE; }
  // An undo or redo reads the project anew: the section is found again by
  // its place among the roof sections; when it is gone the command ends.
  void vBeforeReload() override;
  void vAfterReload() override;

  CRRoofSection* pGetSection() const { return m_pSection; }

 private:
  CRRoofSection* m_pSection;
  int m_nSectionIndex = -1;
  CGPoint m_pntDown;
};

void vAddGenerateSectionCommand(CRCommandTable& table);
