/*
 * Builds the right-click menus from menu resources and decides which commands and kinds the
 * selection allows. For an object menu, bFillMenu has vBuildMenu take one of three paths (nothing
 * selected, one kind, several kinds), then vGreyInertItems disables what cannot act now. With
 * several kinds, opening a command's popup stores its id in the host's m_nPendingCommand; the kind
 * item chosen there sets m_nKindFilter and posts that id. The host's m_aItemCommands runs parallel
 * to the menu's actions, so both must change together.
 */
#include "commands/context_menu.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "annotation/mline.h"
#include "commands/command.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/menu_ids.h"
#include "commands/plan_link.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/obarray.h"
#include "truss/truss.h"
#include "util/format.h"
#include "util/stringlist.h"

namespace {

// The test flag that appends the extra items to menu 288.
constexpr int kExtraItemsFlag = 12;
// Null without a document, so callers test the result before they use it.
CRSelAr* pSelection() {
  CVogDoc* pDoc = pGetCommandDoc();
  return pDoc ? pDoc->m_pSelection : nullptr;
}

// The result points into the menu passed in, so the resource must outlive every use of it. Null
// when the resource holds no popup.
const std::vector<CRMenuItem>* pFirstPopup(const CRMenuResource& menu) {
  for (const CRMenuItem& item : menu)
    if (item.eKind == CRMenuItem::kPopup) return &item.items;
  return nullptr;
}

QString ToQ(const CString& s) { return QString::fromUtf8(s.c_str()); }

QAction* pAddItem(QMenu* pMenu, UINT nId, const CString& sText) {
  QAction* pAction = pMenu->addAction(ToQ(sText));
  vSetActionCommand(pAction, static_cast<int>(nId));
  return pAction;
}

bool bIsSeparator(const QAction* p) { return p->isSeparator(); }

// A per-kind popup's item carries the command whose kind it chooses.
constexpr const char* kPopupCommand = "tegvaldPopupCommand";
// The command already running, offered again.
constexpr UINT kIdsAlreadyRunning = 65459;

// How an item of the context menus shows: as in the main menu, and greyed
// while its command is the one running.
CRItemState ContextItemState(UINT nID) {
  CRItemState state;
  const CRMenuQueries& q = GetMenuQueries();
  // Without this query the default state stands: enabled, with no reason.
  if (q.itemState) state = q.itemState(nID);
  const CRCommand* pRunning = GetCommandHost().pGetCommand();
  // An item that is already disabled keeps the reason it came with.
  if (state.bEnabled && pRunning && pRunning->m_nID == nID) {
    state.bEnabled = false;
    state.sReason = sLoadString(kIdsAlreadyRunning);
  }
  return state;
}

void vShowItemState(QAction* pAction, const CRItemState& state) {
  pAction->setEnabled(state.bEnabled);
  if (state.bEnabled || state.sReason.IsEmpty()) return;
  const QString sReason = QString::fromUtf8(state.sReason.c_str());
  pAction->setStatusTip(sReason);
  // The ampersand marks the keyboard shortcut letter in an item's text; a tip would show it as a
  // character. Only a copy of the text is changed.
  pAction->setToolTip(pAction->text().remove('&') + ": " + sReason);
}

}  // namespace

// One instance serves the whole program, and callers fill it through the reference. Its functions
// may be unset, so the code here tests each one before calling it.
CRMenuQueries& GetMenuQueries() {
  static CRMenuQueries s_queries;
  return s_queries;
}

bool bHasUnevenSpacing(const std::vector<double>& spacings) {
  if (spacings.size() < 2) return false;
  std::vector<double> kept = spacings;
  // Runs from the last spacing down to index 1, so the first is always kept. 100, 105, 250 loses
  // 105 and leaves two, which is uneven. 100, 105, 112 leaves only 100: 112 goes because 105 is
  // still in the list when it is compared.
  for (size_t i = kept.size(); i-- > 1;) {
    for (size_t j = 0; j < i; ++j) {
      if (std::fabs(kept[i] - kept[j]) < 10.0) {
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
  }
  return kept.size() > 1;
}

// The general refusals come before the command's own rule. For the truss class the caller must
// pass the selected trusses: none_of is true for an empty list, so the command would be refused.
bool bMenuItemAllowed(UINT c, short k, const std::vector<CRTruss*>& trusses) {
  const CRSelAr* pSel = pSelection();
  const CRCommandHost& engine = GetCommandHost();
  // Kind 0 is exempt, so a host value of 0 bars no kind.
  if (k != 0 && k == engine.m_nNoMenuKind) return false;
  if (!pSel || pSel->GetSize() == 0) return false;
  // Group marks are settled here, without asking the command's rule.
  if (k == kClassGroupmark) return c == ID_PROPERTIES;
  // Trusses are offered a command only when one of them allows it.
  if (k == kClassTruss && std::none_of(trusses.begin(), trusses.end(), [c](CRTruss* p) { return p->bAllowCommand(c); }))
    return false;
  // The command answers itself.
  const FnMenuRule* pRule = GetMenuRules().pFind(c);
  // A command without a rule is not offered, the reverse of the truss submenu, where a missing
  // rule lets the item through.
  return pRule && (*pRule)(CRMenuContext{c, k, *pSel, trusses, pGetCommandDoc(), GetMenuQueries()});
}

bool bCommandAllowsClass(UINT nCmd, short nCode, const std::vector<CRTruss*>& trusses) {
  return bMenuItemAllowed(nCmd, nCode, trusses);
}

namespace {

// Both the class code and the cast must agree, so the list holds no null pointers.
std::vector<CRTruss*> SelectedTrussesOf(const CRSelAr& sel) {
  std::vector<CRTruss*> trusses;
  for (int i = 0; i < sel.GetSize(); ++i)
    if (sel.nGetItemCode(i) == kClassTruss)
      if (auto* p = dynamic_cast<CRTruss*>(sel.pGetItem(i))) trusses.push_back(p);
  return trusses;
}

// The distinct classes of the selection in the order first met, space lines
// and help circles counted as help lines.
std::vector<short> SelectedClasses(const CRSelAr& sel) {
  std::vector<short> codes;
  for (int i = 0; i < sel.GetSize(); ++i) {
    const short k = sel.nGetItemMainCode(i);
    if (std::find(codes.begin(), codes.end(), k) == codes.end()) codes.push_back(k);
  }
  return codes;
}

}  // namespace

// The special kinds are settled before the general case. Roof surfaces need only the command's
// consent, not a roof surface in the selection, though an empty selection still fails inside
// bMenuItemAllowed.
bool bKindItemAllowed(UINT nCmd, UINT nItem) {
  const CRSelAr* pSel = pSelection();
  const short nCode = nKindItemCode(nItem);
  if (nCode == 0) return false;
  // Roof surfaces: whether the command takes them at all.
  if (nItem == nKindCommandId(kClassRoofSurface)) return bCommandAllowsClass(nCmd, kClassRoofSurface, {});
  // Dimension lines do not go to the background.
  if (nItem == nKindCommandId(kClassMLine) && nCmd == ID_MOVE_TO_BACKGROUND) return false;
  if (!pSel || pSel->GetSize() == 0) return false;
  // Plane limit lines: only those selected as such.
  if (nItem == nKindCommandId(kClassPlaneLimitLine))
    return bCommandAllowsClass(nCmd, kClassPlaneLimitLine, {}) && pSel->nCountCode(kClassPlaneLimitLine) > 0;
  // Only the truss class needs the list; for other kinds the rule gets an empty one.
  const std::vector<CRTruss*> trusses = nCode == kClassTruss ? SelectedTrussesOf(*pSel) : std::vector<CRTruss*>();
  if (!bCommandAllowsClass(nCmd, nCode, trusses)) return false;
  // The command's consent is not enough: at least one selected object must have this main code.
  for (int i = 0; i < pSel->GetSize(); ++i)
    if (pSel->nGetItemMainCode(i) == nCode) return true;
  return false;
}

bool bAllKindsAllowed(UINT nCmd) {
  const CRSelAr* pSel = pSelection();
  if (!pSel) return false;
  const CRAllKinds eAllKinds = GetMenuRules().eGetAllKinds(nCmd);
  // These two answers are fixed per command and do not depend on what is selected.
  if (eAllKinds == CRAllKinds::kAlways || eAllKinds == CRAllKinds::kNever) return eAllKinds == CRAllKinds::kAlways;
  if (eAllKinds == CRAllKinds::kSameAngle) {
    std::vector<CRObject*> objects;
    for (int i = 0; i < pSel->GetSize(); ++i) objects.push_back(pSel->pGetItem(i));
    return bSameNormalAngle(objects);
  }
  const std::vector<CRTruss*> trusses = SelectedTrussesOf(*pSel);
  const auto allows = [&](short k) {
    return bCommandAllowsClass(nCmd, k, k == kClassTruss ? trusses : std::vector<CRTruss*>());
  };
  const std::vector<short> codes = SelectedClasses(*pSel);
  // One consenting kind is enough here, while the default below needs the consent of all.
  if (eAllKinds == CRAllKinds::kAnyKind) return std::any_of(codes.begin(), codes.end(), allows);
  // Group marks are passed over, as bMenuItemAllowed grants them only the properties command and
  // they would block nearly everything else. With a truss and a group mark selected, the truss
  // alone decides.
  return std::all_of(codes.begin(), codes.end(), [&](short k) { return k == kClassGroupmark || allows(k); });
}

void vTidyMenu(QMenu* pMenu, std::vector<UINT>& aItemCommands) {
  const auto remove = [&](int i) {
    QAction* pAction = pMenu->actions().at(i);
    pMenu->removeAction(pAction);
    delete pAction;
    // Entry i of the list belongs to action i of the menu, so both go together. The list may be
    // shorter than the menu, hence the test.
    if (i < static_cast<int>(aItemCommands.size())) aItemCommands.erase(aItemCommands.begin() + i);
  };
  // Goes backwards so that a removal does not shift the items still to be visited. Popups come
  // before separators because a removed popup can leave separators at an edge or side by side.
  for (int i = static_cast<int>(pMenu->actions().size()) - 1; i >= 0; --i) {
    QAction* pAction = pMenu->actions().at(i);
    if (pAction->menu() && pAction->menu()->actions().isEmpty()) remove(i);
  }
  while (!pMenu->actions().isEmpty() && bIsSeparator(pMenu->actions().first())) remove(0);
  while (!pMenu->actions().isEmpty() && bIsSeparator(pMenu->actions().last()))
    remove(static_cast<int>(pMenu->actions().size()) - 1);
  // After a removal i stays where it is, so three separators in a row shrink to two and then to
  // one before the loop moves on.
  for (int i = 0; i + 1 < static_cast<int>(pMenu->actions().size());) {
    if (bIsSeparator(pMenu->actions().at(i)) && bIsSeparator(pMenu->actions().at(i + 1)))
      remove(i);
    else
      ++i;
  }
}

// Starts with the ordinary object menu and changes to the list's menu when the plan link says the
// active plan view lacks the focus. The change also rules out the extra items, which bFillMenu
// adds to IDR_MENU_OBJECTS only.
CVogMenu::CVogMenu() : CVogMenu(IDR_MENU_OBJECTS) {
  CRPlanLink* pLink = pPlanLink();
  CVogView* pView = pActivePlanView();
  if (pLink && pView && !pLink->bHasFocus(pView)) m_nObjectMenu = IDR_MENU_OBJECTS_LIST_FOCUS;
}

// The base class gets resource id 0 because bFillMenu is overridden and loads the menu by
// m_nObjectMenu instead.
CVogMenu::CVogMenu(UINT nObjectMenu) : CGContextMenu(0), m_nObjectMenu(nObjectMenu) {}

CRListMenu::CRListMenu() : CVogMenu(IDR_MENU_TRUSS_LIST) {}

bool CVogMenu::bHasTrusses() const {
  const CRSelAr* pSel = pSelection();
  return pSel && pSel->nCountCode(kClassTruss) > 0;
}

BOOL CVogMenu::bFillMenu() {
  if (!bCanShow()) return FALSE;
  vBuildMenu(this);
  // Tested before the extra items are added, so they never make up a menu on their own. Greying
  // comes last so that it reaches them too.
  if (actions().isEmpty()) return FALSE;
  const CRCommandHost& engine = GetCommandHost();
  if (m_nObjectMenu == IDR_MENU_OBJECTS && engine.m_fnTestFlag && engine.m_fnTestFlag(kExtraItemsFlag) != 0)
    vAppendExtraItems();
  vGreyInertItems(this);
  return TRUE;
}

void CVogMenu::vBuildMenu(QMenu* pTarget) {
  CRCommandHost& engine = GetCommandHost();
  CRSelAr* pSel = pSelection();
  const auto* pPoints = dynamic_cast<CRSelPntAr*>(pSel);
  // The cast yields null for a missing selection as well as for one that is not a point selection;
  // both fall back to the object menu.
  const bool bPointMenu = engine.m_nSelMode == 2 && pPoints && pPoints->GetSize() > 0;
  CRMenuResource resource;
  if (!bLoadMenuResource(bPointMenu ? IDR_MENU_POINTS : m_nObjectMenu, resource)) return;
  const std::vector<CRMenuItem>* pSource = pFirstPopup(resource);
  if (!pSource) return;
  std::vector<UINT>& list = engine.m_aItemCommands;
  // The target may already hold actions. Each gets a 0 entry so that list positions match menu
  // positions from the start.
  list.assign(pTarget->actions().size(), 0);

  if (!pSel || pSel->GetSize() == 0) {
    // With nothing selected the rules are not asked, since bMenuItemAllowed would refuse every
    // command. Instead the first two entries of the resource are skipped, and the commands from
    // ID_TC_ANT to ID_TC_DIST are left out.
    for (size_t i = 2; i < pSource->size(); ++i) {
      const CRMenuItem& item = (*pSource)[i];
      if (item.eKind == CRMenuItem::kSeparator) {
        pTarget->addSeparator();
        list.push_back(0);
      } else if (item.eKind == CRMenuItem::kPopup) {
        vAppendMenuItems(pTarget->addMenu(ToQ(item.sText)), item.items);
        list.push_back(0);
      } else if (item.nId < ID_TC_ANT || item.nId > ID_TC_DIST) {
        pAddItem(pTarget, item.nId, item.sText);
        list.push_back(item.nId);
      }
    }
    vTidyMenu(pTarget, list);
    return;
  }

  std::vector<CRTruss*> trusses;
  const auto collectTrusses = [&]() {
    for (int i = 0; i < pSel->GetSize(); ++i)
      if (pSel->nGetItemCode(i) == kClassTruss)
        if (auto* pTruss = dynamic_cast<CRTruss*>(pSel->pGetItem(i))) trusses.push_back(pTruss);
  };

  if (pSel->bSameType()) {
    const short k = pSel->nGetItemMainCode(0);
    // No kind item is chosen on this path, so the filter is set while the menu is built.
    engine.m_nKindFilter = k;
    if (k == kClassTruss) collectTrusses();
    // Popups of the resource are passed over here; only separators and allowed commands are taken.
    for (const CRMenuItem& item : *pSource) {
      if (item.eKind == CRMenuItem::kSeparator) {
        pTarget->addSeparator();
        list.push_back(0);
      } else if (item.eKind == CRMenuItem::kCommand && bMenuItemAllowed(item.nId, k, trusses)) {
        QAction* pAction = pAddItem(pTarget, item.nId, item.sText);
        // The check mark needs exactly one truss, because the value is asked of a single one.
        if (item.nId == ID_TRUSS_TOGGLE && trusses.size() == 1 && GetMenuQueries().nTrussToggleValue &&
            GetMenuQueries().nTrussToggleValue(trusses.front()) == 1) {
          pAction->setCheckable(true);
          pAction->setChecked(true);
        }
        list.push_back(item.nId);
      }
    }
    vTidyMenu(pTarget, list);
    return;
  }

  // Several kinds: each command opens a submenu that chooses the kind.
  std::vector<short> codes;
  for (int i = 0; i < pSel->GetSize(); ++i) {
    const short nCode = pSel->nGetItemCode(i);
    if (std::find(codes.begin(), codes.end(), nCode) == codes.end()) codes.push_back(nCode);
  }
  if (std::find(codes.begin(), codes.end(), kClassTruss) != codes.end()) collectTrusses();
  for (size_t i = 0; i < pSource->size(); ++i) {
    const CRMenuItem& item = (*pSource)[i];
    // Outside the point menu the first entry only lends its text to the truss submenu. It is
    // dropped when no truss is selected.
    if (i == 0 && !bPointMenu) {
      if (bHasTrusses()) {
        vAddTrussItems(pTarget->addMenu(ToQ(item.sText)));
        list.push_back(0);
      }
      continue;
    }
    if (item.eKind == CRMenuItem::kSeparator) {
      pTarget->addSeparator();
      list.push_back(0);
      continue;
    }
    if (item.eKind != CRMenuItem::kCommand || item.nId == ID_TRUSS_TOGGLE) continue;
    const UINT c = item.nId;
    // One consenting kind is enough to offer the command.
    const bool bAny = std::any_of(codes.begin(), codes.end(), [&](short k) { return bMenuItemAllowed(c, k, trusses); });
    if (!bAny) continue;
    QMenu* pSub = pTarget->addMenu(ToQ(item.sText));
    // Marks the popup with its command so that vGreyInertItems can tell it from an ordinary
    // submenu.
    pSub->menuAction()->setProperty(kPopupCommand, static_cast<int>(c));
    vAddKindItems(codes, pSub);
    // Greying leaves the id of the last popup it entered in m_nPendingCommand, so the id is set
    // again as a popup opens. With popups for A and then B, it holds B until opening A puts A
    // back.
    QObject::connect(pSub, &QMenu::aboutToShow, pSub, [c]() { GetCommandHost().m_nPendingCommand = c; });
    // Unlike other popups, which get 0, this one is listed under its command.
    list.push_back(c);
  }
  vTidyMenu(pTarget, list);
}

void CVogMenu::vAddTrussItems(QMenu* pSubMenu) {
  CRMenuResource resource;
  // If nothing can be loaded the submenu stays empty, and the vTidyMenu call at the end of
  // vBuildMenu removes it.
  if (!bLoadMenuResource(m_nTrussMenu, resource)) return;
  const std::vector<CRMenuItem>* pSource = pFirstPopup(resource);
  const CRSelAr* pSel = pSelection();
  if (!pSource || !pSel) return;
  std::vector<CRTruss*> trusses;
  for (int i = 0; i < pSel->GetSize(); ++i)
    if (auto* p = dynamic_cast<CRTruss*>(pSel->pGetItem(i))) trusses.push_back(p);
  // The design commands each say whether the selected trusses let them act;
  // an item with no rule of its own is offered.
  CVogDoc* pDoc = pGetCommandDoc();
  const CRMenuRules& rules = GetTrussItemRules();
  for (const CRMenuItem& item : *pSource) {
    // Only commands are looked up; separators and popups pass without a rule.
    const FnMenuRule* pRule = item.eKind == CRMenuItem::kCommand ? rules.pFind(item.nId) : nullptr;
    if (pRule && !(*pRule)(CRMenuContext{item.nId, kClassTruss, *pSel, trusses, pDoc, GetMenuQueries()})) continue;
    if (item.eKind == CRMenuItem::kSeparator)
      pSubMenu->addSeparator();
    else if (item.eKind == CRMenuItem::kPopup)
      vAppendMenuItems(pSubMenu->addMenu(ToQ(item.sText)), item.items);
    else
      pAddItem(pSubMenu, item.nId, item.sText);
  }
  // The engine's list describes the outer menu only, so tidying this submenu works on a throwaway
  // list.
  std::vector<UINT> ignored(pSubMenu->actions().size(), 0);
  vTidyMenu(pSubMenu, ignored);
}

void CVogMenu::vAddKindItems(const std::vector<short>& codes, QMenu* pSubMenu) {
  CDWordArray ids;
  for (short nCode : codes) ids.Add(nKindCommandId(nMenuKindCode(nCode)));
  // Several codes can map to the same kind item, and std::unique drops only equal neighbours, so
  // the ids must be sorted first: 7, 5, 7 becomes 5, 7, 7 and then 5, 7.
  vSortUIntArray(ids);
  ids.Vector().erase(std::unique(ids.begin(), ids.end()), ids.end());
  CRMenuResource resource;
  if (!bLoadMenuResource(IDR_MENU_KINDS, resource)) return;
  const std::vector<CRMenuItem>* pSource = pFirstPopup(resource);
  if (!pSource) return;
  const auto find = [&](UINT nId) -> const CRMenuItem* {
    for (const CRMenuItem& item : *pSource)
      if (item.eKind == CRMenuItem::kCommand && item.nId == nId) return &item;
    return nullptr;
  };
  if (const CRMenuItem* pAll = find(ID_KIND_ALL)) pAddItem(pSubMenu, ID_KIND_ALL, pAll->sText);
  // A kind without an entry in the resource gets no item.
  for (DWORD nId : ids)
    if (const CRMenuItem* pItem = find(nId)) pAddItem(pSubMenu, nId, pItem->sText);
}

void CVogMenu::vAppendExtraItems() {
  const CRSelAr* pSel = pSelection();
  if (!pSel || pSel->GetSize() == 0) return;
  const QList<QAction*> list = actions();
  // A popup after the first action means the menu is the one for several kinds, or otherwise has
  // submenus, and it gets no extra items. A popup in first place does not count.
  for (qsizetype i = 1; i < list.size(); ++i)
    if (list[i]->menu()) return;
  CRMenuResource resource;
  if (!bLoadMenuResource(IDR_MENU_EXTRA, resource)) return;
  const std::vector<CRMenuItem>* pSource = pFirstPopup(resource);
  if (!pSource || pSource->empty()) return;
  addSeparator();
  for (const CRMenuItem& item : *pSource)
    if (item.eKind == CRMenuItem::kCommand) pAddItem(this, item.nId, item.sText);
}

BOOL CRWhitespaceMenu::bFillMenu() {
  if (!CGContextMenu::bFillMenu()) return FALSE;
  CVogDoc* pDoc = pGetCommandDoc();
  const auto removeIds = [this](std::initializer_list<UINT> ids) {
    // actions() returns a list of its own, so removing from the menu does not disturb the loop.
    for (QAction* pAction : actions()) {
      const int nId = nGetActionCommand(pAction);
      if (std::find(ids.begin(), ids.end(), static_cast<UINT>(nId)) != ids.end()) {
        removeAction(pAction);
        delete pAction;
      }
    }
    vRemoveDoubleSeparators();
    vRemoveTrailingSeparators();
    vRemoveLeadingSeparators();
  };
  // A missing document counts as having no objects. The background items go only when both object
  // lists and the dimension lines are empty.
  const bool bNoObjects = !pDoc || (pDoc->m_DrawObjs.IsEmpty() && pDoc->m_DrawObjs2.IsEmpty());
  const CRMLineAr* pMLines = pDoc ? pDoc->pGetMLineAr() : nullptr;
  if (bNoObjects && (!pMLines || pMLines->GetSize() == 0))
    removeIds({ID_SELECT_BACKGROUND, ID_DELETE_BACKGROUND, ID_TAKE_OVER_BACKGROUND, ID_TOGGLE_BACKGROUND,
               ID_LAYER_DIALOG_PAGE_1});
  const CRMenuQueries& q = GetMenuQueries();
  // The time-case steps only where the project's loads have time cases.
  if (!pDoc || !q.nTimeCases || q.nTimeCases(pDoc) == 0)
    removeIds({ID_TIME_CASE_NEXT, ID_TIME_CASE_PREVIOUS, ID_TIME_CASE_NONE, ID_TIME_CASE_LAST});
  vGreyInertItems(this);
  return TRUE;
}

void vGreyInertItems(QMenu* pMenu) {
  if (!pMenu) return;
  for (QAction* pAction : pMenu->actions()) {
    if (pAction->isSeparator()) continue;
    if (QMenu* pSub = pAction->menu()) {
      // A kind popup of a command that cannot act is greyed as a whole.
      const QVariant vCommand = pAction->property(kPopupCommand);
      // Only the kind popups carry this property. Other submenus stay enabled as a whole, and just
      // their items are looked at.
      if (vCommand.isValid()) {
        const CRItemState state = ContextItemState(static_cast<UINT>(vCommand.toInt()));
        vShowItemState(pAction, state);
        // A greyed popup cannot be opened, so its items need no state.
        if (!state.bEnabled) continue;
        // Its kind items show as they restrict that command.
        GetCommandHost().m_nPendingCommand = static_cast<UINT>(vCommand.toInt());
      }
      vGreyInertItems(pSub);
      continue;
    }
    const int nId = nGetActionCommand(pAction);
    if (nId > 0) vShowItemState(pAction, ContextItemState(static_cast<UINT>(nId)));
  }
}

void vShowWhitespaceMenu(UINT nMenuId, const CGPoint&) {
  CRWhitespaceMenu menu(nMenuId);
  GetCommandHost().m_bMenuClosed = 1;
  const int nChosen = menu.nTrackContextMenu(nullptr, TPM_CENTERALIGN);
  // The id is posted, not run here; zero or less means that nothing was chosen.
  if (nChosen > 0) GetCommandHost().vPostCommand(static_cast<UINT>(nChosen));
}

int nTrackSubMenu(QMenu* pMenu, int x, int y, UINT) {
  if (!pMenu) return 0;
  for (QAction* pAction : pMenu->actions()) {
    if (!pAction->menu()) continue;
    // exec waits until the menu closes and gives null when nothing was chosen. The loop ends here,
    // so later submenus are not tracked.
    const QAction* pChosen = pAction->menu()->exec(QPoint(x, y));
    return nGetActionCommand(pChosen);
  }
  return 0;
}

void vAddKindCommands(CRCommandTable& table) {
  // The kind chosen in a per-kind submenu restricts the command the submenu is for, which then runs.
  const auto choose = [](const CRInputEvent& ev) {
    CRCommandHost& host = GetCommandHost();
    // The filter is set before the command is posted, so the command finds it when it runs; 0
    // stands for all kinds.
    host.m_nKindFilter = ev.nID == ID_KIND_ALL ? 0 : nKindItemCode(ev.nID);
    // Without a pending command only the filter changes.
    if (host.m_nPendingCommand) host.vPostCommand(host.m_nPendingCommand);
  };
  table.vAdd(ID_KIND_ALL, choose);
  table.vAddRange(ID_KIND_FIRST, ID_KIND_LAST, choose);
  for (UINT nID : {ID_KIND_GROUP_OBJECT, ID_KIND_POLYGON, ID_KIND_LOAD_AREA, ID_KIND_3D_OBJECT})
    table.vAdd(nID, choose);
}
