// The plan view's context menus. A right click on an empty spot opens the
// whitespace menu; on a selection it opens the object menu, built each time
// from a menu resource and filtered by the class codes of the selected
// objects, so that a command is offered only when the selection allows it.
// When several kinds are selected, each command opens a submenu that chooses
// the kind it applies to. The chosen item is an ordinary command id that the
// main frame dispatches.
#pragma once

#include <functional>
#include <vector>

#include "commands/command_table.h"
#include "commands/menu_rules.h"
#include "geometry/point.h"
#include "platform/tstring.h"
#include "platform/types.h"
#include "widgets/menu_resource.h"
#include "widgets/menus.h"

class CObArray;
class CRCommandTable;
class CRObject;
class CRSelAr;
class CRTruss;
class CVogDoc;

// The kind classifier: whether command nCmd is offered for the selected
// objects of class code nCode (the selection's trusses given apart).
bool bMenuItemAllowed(UINT nCmd, short nCode, const std::vector<CRTruss*>& trusses);
// Whether a command acts on the selected objects of a class (the per-kind
// items of the edit popups): as the kind classifier answers, and never for the
// class the running command is placing.
bool bCommandAllowsClass(UINT nCmd, short nCode, const std::vector<CRTruss*>& trusses);
// The per-kind items of the command's popup for the current selection:
// whether the item of a class code is enabled, and whether "all kinds" is.
bool bKindItemAllowed(UINT nCmd, UINT nItem);
bool bAllKindsAllowed(UINT nCmd);
// Of spacings between neighbouring trusses: those within 10 of an earlier one
// are dropped; true when more than one remains. False for fewer than three trusses.
bool bHasUnevenSpacing(const std::vector<double>& spacings);

class CVogMenu : public CGContextMenu {
  Q_OBJECT

 public:
  CVogMenu();
  BOOL bFillMenu() override;
  virtual bool bHasTrusses() const;
  virtual void vAddTrussItems(QMenu* pSubMenu);
  virtual void vAddKindItems(const std::vector<short>& codes, QMenu* pSubMenu);
  virtual bool bCanShow() const { return true; }

  // Builds the object items into a menu (the main frame's object popup too).
  void vBuildMenu(QMenu* pTarget);
  void vAppendExtraItems();
  UINT nGetObjectMenuId() const { return m_nObjectMenu; }

 protected:
  explicit CVogMenu(UINT nObjectMenu);

  UINT m_nObjectMenu;
  UINT m_nTrussMenu = 290;
};

class CRListMenu : public CVogMenu {
  Q_OBJECT

 public:
  CRListMenu();
  bool bCanShow() const override { return true; }
};

class CRWhitespaceMenu : public CGContextMenu {
  Q_OBJECT

 public:
  explicit CRWhitespaceMenu(UINT nMenuId) : CGContextMenu(nMenuId) {}
  BOOL bFillMenu() override;
};

// The per-kind items of the submenus (32817 all kinds, and one per class
// code): the kind filter is set and the submenu's command posted again.
void vAddKindCommands(CRCommandTable& table);

// Greys every command item of the menu and its submenus that cannot act now,
// as the main menu does, its reason in the status and tool tips; the command
// already running is greyed too, as choosing it again would do nothing.
void vGreyInertItems(QMenu* pMenu);

// Tracks the whitespace menu of the resource over the main window; the chosen command is posted.
void vShowWhitespaceMenu(UINT nMenuId, const CGPoint& pnt);
// Tracks the first submenu of a menu at the screen point; the chosen id, 0 for none.
int nTrackSubMenu(QMenu* pMenu, int x, int y, UINT nFlags);
// Empty popups go (last to first), then leading, trailing and doubled
// separators; the item-command list loses the matching entries.
void vTidyMenu(QMenu* pMenu, std::vector<UINT>& aItemCommands);
