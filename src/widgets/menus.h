// Menu texts, menu searches, and the program's menus and context menus.
//
// Menus are QMenus whose actions carry their command id (vSetActionCommand);
// a pop-up is an action with a sub-menu, a separator an action marked as one.
// Commands name themselves in prompts, titles and questions by the text of
// their menu entry (sGetMenuText), so the wording follows the menus.
#pragma once

#include <QMenu>
#include <QPoint>
#include <functional>

#include "platform/tstring.h"
#include "widgets/menu_resource.h"

class QMenuBar;

// The main menu's resource number.
inline constexpr UINT kIdMainMenu = 129;

// Removes every "&" and "...", then cuts at the first tab (the accelerator).
// The argument is changed too.
CString sStripMenuText(CString& text);
// The text of the command's entry in the menu resource (the main menu for 0),
// searched through all sub-menus: the first "&" removed, cut at the first
// "..." (with what follows), " ?" appended in mode 1; empty when the menu has
// no such command.
CString sGetMenuText(UINT nCommandId, int nMode, UINT nMenuId = 0);
// The same search in a resource already loaded; false when it has no such command.
bool bFindMenuText(const CRMenuResource& menu, UINT nCommandId, CString& text);

// The command id an action carries (0 for separators and pop-ups).
int nGetActionCommand(const QAction* pAction);
void vSetActionCommand(QAction* pAction, int nCommandId);
// Whether one of the menu's own items (not its sub-menus') carries the command.
bool bMenuHasCommand(const QMenu* pMenu, int nCommandId);
// The first sub-menu among whose own items the command occurs.
QMenu* pFindSubMenu(const QMenu* pMenu, int nCommandId);
// Of two separators in a row the later goes; leading and trailing ones stay.
void vRemoveDoubleSeparators(QMenu* pMenu);

// Appends the items of a resource's pop-up (commands with their ids, no grey
// or check states) to a menu, pop-ups filled the same way.
void vAppendMenuItems(QMenu* pMenu, const std::vector<CRMenuItem>& items);
// Fills a menu bar with the pop-ups of a menu resource; false when it does not load.
bool bFillMenuBar(QMenuBar* pMenuBar, UINT nMenuId);

class CGMenu : public QMenu {
  Q_OBJECT

 public:
  explicit CGMenu(QWidget* pParent = nullptr);

  void vRemoveDoubleSeparators();
  // While the first item is a separator, it goes.
  void vRemoveLeadingSeparators();
  // From position count - n towards the start, separators go until another item.
  void vRemoveTrailingSeparators(int n = 1);
};

// A pop-up built from the first pop-up of a menu resource and tracked at a
// stored point or at the cursor. Subclasses fill it (bFillMenu) and drop,
// add or check items.
class CGContextMenu : public CGMenu {
  Q_OBJECT

 public:
  explicit CGContextMenu(UINT nMenuId, QWidget* pParent = nullptr);

  void vSetPosition(int x, int y);
  // Fills and shows the menu; answers the chosen command id, 0 for none or
  // when the menu cannot be filled.
  virtual int nTrackContextMenu(QWidget* pOwner, UINT nFlags = 0);
  // Appends the resource's items; false when the resource does not load.
  virtual BOOL bFillMenu();

  UINT nGetMenuId() const { return m_nMenuId; }
  // The plain items copied when the menu was last tracked.
  const CGMenu& Companion() const { return m_companion; }
  // The intelligent-menu values of the items looked up when tracked, summed.
  int nGetCombinedValue() const { return m_nCombinedValue; }

  // Who chooses where nobody can (tests, batch runs): answers the command id.
  using Chooser = std::function<int(CGContextMenu&)>;
  static Chooser SetChooser(Chooser chooser);

 private:
  UINT m_nMenuId;
  bool m_bHasPosition = false;
  QPoint m_position;
  CGMenu m_companion;
  int m_nCombinedValue = 0;
};

// The remembered value of a command in section "IntelligentMenus" of the
// program INI ("MenuID_%d", default 0), cached for the run; ids 0 and -1 have none.
int nGetMenuIdValue(int nCommandId);
// Deletes the whole section and empties the cache.
void vResetIntelligentMenus();
// Whether the section holds an entry (what enables the reset command).
bool bHasIntelligentMenuValues();

// Command of the child frames that resets the intelligent menus.
inline constexpr int kIdResetIntelligentMenus = 33298;
