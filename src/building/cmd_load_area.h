// The load-area commands. CRCmdLoadArea (33136) draws a closed polygon as the
// polygon command does and makes a load area of it: the project's template
// values, a free name of the template's pattern, the height of its level
// type; the option (32800, on at start) opens the area's sheet first, and
// cancelling it adds nothing. CRCmdLoadAreaExclude (33389) edits the one
// selected load area: the user picks among the trusses the area covers and
// still loads those it shall not load; Enter excludes them.
#pragma once

#include <functional>
#include <vector>

#include "building/cmd_collect.h"
#include "commands/cmd_polygon.h"

class CRCommandTable;
class CRMenuRules;
class CRLoadArea;
class CRTruss;
class CVogDoc;

class CRCmdLoadArea : public CRCmdPolygon {
  DECLARE_DYNAMIC(CRCmdLoadArea)

 public:
  explicit CRCmdLoadArea(UINT nID);

  void vShowObjects() override;
  void vCreateObject() override;

  // The option: the sheet on a new area (on at start, for the whole run).
  static int s_bLoadAreaPropsAfterCreate;
};

// The free name of a new area: the template's pattern against the names of
// the project's load areas.
CString sNewLoadAreaName(CVogDoc& doc, const CString& sPattern);

class CRCmdLoadAreaExclude : public CRCmdPickTrusses {
  DECLARE_DYNAMIC(CRCmdLoadAreaExclude)

 public:
  CRCmdLoadAreaExclude(UINT nID, CRLoadArea* pArea);

  void vOnReturn() override;
  void vOnEscape() override;
  // An undo or redo reads the project anew: the area is found again by its
  // place among the load areas, and its trusses with it; when it is gone the
  // command ends.
  void vBeforeReload() override;
  void vAfterReload() override;

  bool bIsCandidate(const CRTruss* pTruss) const;
  CRLoadArea* pGetArea() const { return m_pArea; }

 private:
  CRLoadArea* m_pArea;
  int m_nAreaIndex = -1;
  std::vector<const CRTruss*> m_candidates;

 protected:
  // The area's trusses as the last recalculation found them (an undo reads
  // the project anew and recalculates after the command was told).
  void vBeforePick() override;
  std::function<bool(const CRTruss*)> fnMayJoin() const override {
    return [this](const CRTruss* pTruss) { return bIsCandidate(pTruss); };
  }
};

void vAddLoadAreaCommands(CRCommandTable& table);
// When the object menus offer these commands for the selection.
void vAddLoadAreaMenuRules(CRMenuRules& rules);
