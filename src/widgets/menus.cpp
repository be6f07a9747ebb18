/*
 * Turns menu resources into Qt menus and answers questions about them by command id. Loaded
 * resources are trees of CRMenuItem; vAppendMenuItems walks such a tree and stores each command's
 * id as a property on its QAction, which the search functions and nTrackContextMenu read back
 * later. Texts for prompts come from the resource itself, so they need no built menu. A context
 * menu is refilled on each tracking, then either the installed chooser or the screen decides.
 * Remembered command values are read from the program INI through a cache that lasts until
 * vResetIntelligentMenus.
 */
#include "widgets/menus.h"

#include <QCursor>
#include <QMenuBar>
#include <map>

#include "platform/ini.h"
#include "util/host.h"

namespace {

// Name of the dynamic property that links an action to its command; vSetActionCommand writes it
// and nGetActionCommand reads it.
constexpr const char* kCommandProperty = "tegvaldCommand";
constexpr const char* kIntelligentSection = "IntelligentMenus";

QString MenusToQ(const CString& s) { return QString::fromUtf8(s.c_str()); }

// Built on first call and shared by nGetMenuIdValue, which fills it, and vResetIntelligentMenus,
// which empties it.
std::map<int, int>& IntelligentCache() {
  static std::map<int, int> cache;
  return cache;
}

// Searches depth first in resource order, so the first entry with the id wins when it occurs
// twice. On failure text keeps its old content.
bool bFindIn(const std::vector<CRMenuItem>& items, UINT nCommandId, CString& text) {
  for (const CRMenuItem& item : items) {
    if (item.eKind == CRMenuItem::kCommand && item.nId == nCommandId) {
      text = item.sText;
      return true;
    }
    if (item.eKind == CRMenuItem::kPopup && bFindIn(item.items, nCommandId, text)) return true;
  }
  return false;
}

// An action with a sub-menu is not counted even if marked as a separator, so the clean-up
// functions never delete a pop-up.
bool bIsPlainSeparator(const QAction* pAction) { return pAction->isSeparator() && pAction->menu() == nullptr; }

// One chooser for all context menus; while it is empty, menus are shown on screen.
CGContextMenu::Chooser& TheChooser() {
  static CGContextMenu::Chooser chooser;
  return chooser;
}

}  // namespace

// With "&Open...\tCtrl+O" both the argument and the result become "Open".
CString sStripMenuText(CString& text) {
  text.Remove('&');
  text.Replace("...", "");
  const int nTab = text.Find('\t');
  if (nTab >= 0) text.Truncate(nTab);
  return text;
}

bool bFindMenuText(const CRMenuResource& menu, UINT nCommandId, CString& text) {
  return bFindIn(menu, nCommandId, text);
}

// Works on its own copy of the resource text, so the loaded menu is unchanged. "&Open...\tCtrl+O"
// gives "Open", or "Open ?" in mode 1; here the accelerator goes because it follows the dots.
CString sGetMenuText(UINT nCommandId, int nMode, UINT nMenuId) {
  CRMenuResource menu;
  CString text;
  if (!bLoadMenuResource(nMenuId == 0 ? kIdMainMenu : nMenuId, menu) || !bFindMenuText(menu, nCommandId, text))
    return CString();
  const int nAmp = text.Find('&');
  if (nAmp >= 0) text.Delete(nAmp);
  const int nDots = text.Find("...");
  if (nDots >= 0) text.Truncate(nDots);
  if (nMode == 1) text += " ?";
  return text;
}

int nGetActionCommand(const QAction* pAction) {
  if (!pAction) return 0;
  // An action that was never given an id has no such property; the invalid variant then counts as
  // command 0.
  const QVariant v = pAction->property(kCommandProperty);
  return v.isValid() ? v.toInt() : 0;
}

void vSetActionCommand(QAction* pAction, int nCommandId) {
  if (pAction) pAction->setProperty(kCommandProperty, nCommandId);
}

bool bMenuHasCommand(const QMenu* pMenu, int nCommandId) {
  if (!pMenu) return false;
  for (const QAction* pAction : pMenu->actions()) {
    // Pop-ups and separators are passed over first, since both would otherwise answer to id 0.
    if (pAction->menu() == nullptr && !pAction->isSeparator() && nGetActionCommand(pAction) == nCommandId) return true;
  }
  return false;
}

QMenu* pFindSubMenu(const QMenu* pMenu, int nCommandId) {
  if (!pMenu) return nullptr;
  for (const QAction* pAction : pMenu->actions()) {
    // Looks one level down: a command inside a sub-menu of pSub does not make pSub a match.
    if (QMenu* pSub = pAction->menu(); pSub && bMenuHasCommand(pSub, nCommandId)) return pSub;
  }
  return nullptr;
}

void vRemoveDoubleSeparators(QMenu* pMenu) {
  if (!pMenu) return;
  // The list is a copy, so its indices stay valid while actions leave the menu. Going backwards,
  // the deleted entry is not looked at again: of three separators in a row, the third goes at i =
  // 2, the second at i = 1, and the first stays.
  const QList<QAction*> actions = pMenu->actions();
  for (qsizetype i = actions.size() - 1; i >= 1; --i) {
    if (bIsPlainSeparator(actions[i]) && bIsPlainSeparator(actions[i - 1])) {
      pMenu->removeAction(actions[i]);
      // removeAction just detaches the action, so it has to be deleted as well.
      delete actions[i];
    }
  }
}

void vAppendMenuItems(QMenu* pMenu, const std::vector<CRMenuItem>& items) {
  for (const CRMenuItem& item : items) {
    switch (item.eKind) {
      case CRMenuItem::kSeparator:
        pMenu->addSeparator();
        break;
      case CRMenuItem::kPopup: {
        // The new sub-menu belongs to pMenu and is filled by the same function, to whatever depth
        // the resource has.
        QMenu* pSub = pMenu->addMenu(MenusToQ(item.sText));
        vAppendMenuItems(pSub, item.items);
        break;
      }
      case CRMenuItem::kCommand:
        vSetActionCommand(pMenu->addAction(MenusToQ(item.sText)), static_cast<int>(item.nId));
        break;
    }
  }
}

bool bFillMenuBar(QMenuBar* pMenuBar, UINT nMenuId) {
  CRMenuResource menu;
  // Both failures are found before the bar is touched. On success the entries are appended to what
  // the bar already holds.
  if (!pMenuBar || !bLoadMenuResource(nMenuId, menu)) return false;
  for (const CRMenuItem& item : menu) {
    if (item.eKind == CRMenuItem::kPopup) {
      vAppendMenuItems(pMenuBar->addMenu(MenusToQ(item.sText)), item.items);
    } else if (item.eKind == CRMenuItem::kCommand) {
      // A top-level command becomes a direct entry of the bar; top-level separators match neither
      // branch and are dropped.
      vSetActionCommand(pMenuBar->addAction(MenusToQ(item.sText)), static_cast<int>(item.nId));
    }
  }
  return true;
}

// --- CGMenu ---------------------------------------------------------------------

CGMenu::CGMenu(QWidget* pParent) : QMenu(pParent) {}

// The leading :: is needed: without it the name would find this member, which takes no argument.
void CGMenu::vRemoveDoubleSeparators() { ::vRemoveDoubleSeparators(this); }

void CGMenu::vRemoveLeadingSeparators() {
  // The list is fetched anew each time round because the previous pass removed its first entry.
  while (!actions().isEmpty() && bIsPlainSeparator(actions().first())) {
    QAction* pFirst = actions().first();
    removeAction(pFirst);
    delete pFirst;
  }
}

void CGMenu::vRemoveTrailingSeparators(int n) {
  QList<QAction*> list = actions();
  // n = 1 starts at the last item, n = 2 at the one before it, leaving the last alone. The bounds
  // in the condition end the loop at once for an empty menu or an n outside the list.
  for (qsizetype i = list.size() - n; i >= 0 && i < list.size(); --i) {
    if (!bIsPlainSeparator(list[i])) break;
    removeAction(list[i]);
    delete list[i];
  }
}

// --- CGContextMenu ----------------------------------------------------------------

CGContextMenu::CGContextMenu(UINT nMenuId, QWidget* pParent) : CGMenu(pParent), m_nMenuId(nMenuId) {}

void CGContextMenu::vSetPosition(int x, int y) {
  m_position = QPoint(x, y);
  // A separate flag, so that (0, 0) counts as a real position. Nothing clears it, so later
  // trackings use the point again.
  m_bHasPosition = true;
}

BOOL CGContextMenu::bFillMenu() {
  CRMenuResource menu;
  if (!bLoadMenuResource(m_nMenuId, menu)) return FALSE;
  // The items of the resource's first pop-up.
  for (const CRMenuItem& item : menu) {
    if (item.eKind == CRMenuItem::kPopup) {
      vAppendMenuItems(this, item.items);
      break;
    }
  }
  // Also the answer when the resource has no pop-up; the menu is then empty but counts as filled.
  return TRUE;
}

// Hands back the previous chooser so that the caller can restore it. Passing an empty one brings
// back the display on screen.
CGContextMenu::Chooser CGContextMenu::SetChooser(Chooser chooser) {
  Chooser old = std::move(TheChooser());
  TheChooser() = std::move(chooser);
  return old;
}

int CGContextMenu::nTrackContextMenu(QWidget* pOwner, UINT) {
  // Without this, tracking the same object twice would append its items a second time.
  clear();
  if (!bFillMenu()) return 0;
  const QPoint point = m_bHasPosition ? m_position : QCursor::pos();

  // The companion holds a copy of the plain items with their states, and the
  // remembered values of their commands are looked up.
  m_companion.clear();
  m_nCombinedValue = 0;
  for (const QAction* pAction : actions()) {
    // Pop-ups are left out of the companion, and the commands inside them add nothing to the
    // combined value.
    if (pAction->menu()) continue;
    if (pAction->isSeparator()) {
      m_companion.addSeparator();
      continue;
    }
    QAction* pCopy = m_companion.addAction(pAction->text());
    pCopy->setEnabled(pAction->isEnabled());
    pCopy->setCheckable(pAction->isCheckable());
    pCopy->setChecked(pAction->isChecked());
    vSetActionCommand(pCopy, nGetActionCommand(pAction));
    m_nCombinedValue += nGetMenuIdValue(nGetActionCommand(pAction));
  }

  // Asked after the companion and the sum are ready, so a chooser can read both from the menu it
  // receives.
  if (TheChooser()) return TheChooser()(*this);
  // The window flags are passed along because setParent with a parent alone resets them, and the
  // menu would no longer be a pop-up window.
  if (pOwner && !parentWidget()) setParent(pOwner, windowFlags());
  // exec answers null when the menu is dismissed, which nGetActionCommand turns into 0.
  const QAction* pChosen = exec(point);
  return nGetActionCommand(pChosen);
}

// --- intelligent menus ------------------------------------------------------------

int nGetMenuIdValue(int nCommandId) {
  if (nCommandId == 0 || nCommandId == -1) return 0;
  auto& cache = IntelligentCache();
  if (const auto it = cache.find(nCommandId); it != cache.end()) return it->second;
  const CString key = CString::Formatted("MenuID_%d", nCommandId);
  const int nValue = nGetIniInt(kIntelligentSection, key.c_str(), 0, GetAppIniNames().m_sIniPath.c_str());
  // The default 0 is cached too, so a command without an entry is looked up in the INI once.
  // Command 57601 has the key "MenuID_57601".
  cache[nCommandId] = nValue;
  return nValue;
}

void vResetIntelligentMenus() {
  bWriteIniString(kIntelligentSection, nullptr, nullptr, GetAppIniNames().m_sIniPath.c_str());
  // Without this nGetMenuIdValue would go on answering the deleted values.
  IntelligentCache().clear();
}

bool bHasIntelligentMenuValues() {
  char buffer[8] = {};
  // The text read is thrown away; what counts is whether the result is above zero.
  return nGetIniSection(kIntelligentSection, buffer, sizeof buffer, GetAppIniNames().m_sIniPath.c_str()) > 0;
}
