// CRCmdGenerateSection (33309) chooses anew the trusses an existing roof
// section shows: the user picks trusses (a click toggles one, a drag takes a
// rectangle) and Return hands them to the section, which draws itself with
// them. It starts only on a selection of exactly one roof section.
#pragma once

#include "building/cmd_collect.h"
#include "model/command_ids.h"

class CRCommandTable;
class CRMenuRules;
class CRRoofSection;

class CRCmdGenerateSection : public CRCmdPickTrusses {
  DECLARE_DYNAMIC(CRCmdGenerateSection)

 public:
  CRCmdGenerateSection(UINT nID, CRRoofSection* pSection);

  void vOnReturn() override;
  void vOnEscape() override;
  // An undo or redo reads the project anew: the section is found again by
  // its place among the roof sections; when it is gone the command ends.
  void vBeforeReload() override;
  void vAfterReload() override;

  CRRoofSection* pGetSection() const { return m_pSection; }

 private:
  CRRoofSection* m_pSection;
  int m_nSectionIndex = -1;
};

void vAddGenerateSectionCommand(CRCommandTable& table);
// When the object menus offer these commands for the selection.
void vAddGenerateSectionMenuRules(CRMenuRules& rules);
