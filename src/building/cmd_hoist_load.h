// CRCmdHoistLoad (33132) draws hoist load lines as a polyline, the way the
// line command draws a chain: each click adds a point, the last point entered
// again ends the polyline, and each segment becomes one hoist load line. The
// lines of one polyline share a new free name of the project's pattern. The
// option (32800, on at start) opens the hoist-load dialog on the new lines
// before they are added; cancelling it adds nothing.
#pragma once

#include "commands/cmd_line.h"
#include "model/command_ids.h"

class CRCommandTable;
class CVogDoc;
class CObArray;

class CRCmdHoistLoad : public CRCmdLine {
  DECLARE_DYNAMIC(CRCmdHoistLoad)

 public:
  explicit CRCmdHoistLoad(UINT nID);

  bool bInUse(UINT nID) const override;

  // The option: the hoist-load dialog on new lines (on at start, for the whole run).
  static int s_bHoistPropsAfterCreate;

 protected:
  bool bChain() const override { return true; }
  bool bCreateLines() override;
};

// The free name of a new polyline: the settings' pattern against the names of
// every hoist load line of the project.
CString sNewHoistLineName(CVogDoc& doc);

void vAddHoistLoadCommand(CRCommandTable& table);
