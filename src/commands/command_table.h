// CRCommandTable: what a frame routes, one entry per command id or range of
// ids: what the id does and how its menu item and tool-bar button show
// (enabled, checked). The entries are added beside the commands they start
// (each command file has its vAdd...Commands), so no switch anywhere knows
// every id; the frame only looks an id up.
#pragma once

#include <functional>
#include <vector>

#include "commands/input_event.h"
#include "platform/tstring.h"
#include "platform/types.h"

struct CRCommandEntry {
  using FnRun = std::function<void(const CRInputEvent& ev)>;
  using FnState = std::function<bool(UINT nID)>;
  using FnReason = std::function<CString(UINT nID)>;

  UINT nFirst = 0;
  UINT nLast = 0;
  FnRun fnRun;
  // Null: always enabled.
  FnState fnEnabled;
  // Null: the item carries no check mark.
  FnState fnChecked;
  // Why the item is greyed (what its command waits for), shown in its tool
  // tip and status tip; null or empty: no reason is given.
  FnReason fnReason;
};

// How a command's item shows now: enabled, checked, and why it is greyed
// (empty when it is enabled or says nothing).
struct CRItemState {
  bool bEnabled = true;
  bool bChecked = false;
  CString sReason;
};

class CRCommandTable {
 public:
  void vAdd(UINT nID, CRCommandEntry::FnRun fnRun, CRCommandEntry::FnState fnEnabled = {},
            CRCommandEntry::FnState fnChecked = {});
  void vAddRange(UINT nFirst, UINT nLast, CRCommandEntry::FnRun fnRun, CRCommandEntry::FnState fnEnabled = {},
                 CRCommandEntry::FnState fnChecked = {});

  // The entry of an id: an entry of the id alone comes before a range that
  // holds it (so a command of its own overrides its range); of two alike the
  // one added first. Null when the table does not route the id.
  const CRCommandEntry* pFind(UINT nID) const;
  bool bHandles(UINT nID) const { return pFind(nID) != nullptr; }
  // Runs the entry of the event's id; false when there is none.
  bool bRun(const CRInputEvent& ev) const;
  // False for ids the table does not route.
  bool bIsEnabled(UINT nID) const;
  // Whether the item has a check mark at all, and whether it shows now.
  bool bHasCheck(UINT nID) const;
  bool bIsChecked(UINT nID) const;
  // Gives the entry of an id (added before) the reason it is greyed.
  void vSetReason(UINT nID, CRCommandEntry::FnReason fnReason);
  // Why a greyed item is greyed; empty while it is enabled or says nothing.
  CString sGetDisabledReason(UINT nID) const;

 private:
  std::vector<CRCommandEntry> m_entries;
};
