/*
 * Appends a fixed text to the edit field that last had the focus, and trims two pop-up menus to
 * what the current project offers. The button learns its field from the application's focus
 * changes, so a click works only after the button has taken the focus. Both menus let the base
 * class fill them, then go through the items by command id, submenus included, to delete, grey or
 * retitle them. The conditions come mostly from one shared set of callbacks that other code
 * installs.
 */
#include "commands/insert_menus.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <algorithm>

#include "commands/command_host.h"
#include "commands/menu_ids.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "platform/string_ids.h"
#include "truss/truss_kind.h"
#include "util/format.h"

namespace {

// Calling an empty std::function throws, so a query nobody has installed is answered as no here.
// An int result counts as yes when it is not zero.
template <class F, class... A>
bool bAsk(const std::function<F>& fn, A&&... args) {
  return fn ? static_cast<bool>(fn(std::forward<A>(args)...)) : false;
}

// Every item with a command id, through the submenus.
void vForEachItem(QMenu* pMenu, const std::function<void(QAction*)>& fn) {
  for (QAction* pAction : pMenu->actions()) {
    if (pAction->menu())
      vForEachItem(pAction->menu(), fn);
    else if (!pAction->isSeparator())
      fn(pAction);
  }
}

void vRemoveIds(QMenu* pMenu, std::initializer_list<int> ids) {
  // actions() returns its list by value, so taking out and deleting an item does not disturb this
  // loop. A submenu is only searched: it stays even when all its items go.
  for (QAction* pAction : pMenu->actions()) {
    if (pAction->menu()) {
      vRemoveIds(pAction->menu(), ids);
      continue;
    }
    if (std::find(ids.begin(), ids.end(), nGetActionCommand(pAction)) != ids.end()) {
      pMenu->removeAction(pAction);
      delete pAction;
    }
  }
}

void vGreyIds(QMenu* pMenu, std::initializer_list<int> ids) {
  vForEachItem(pMenu, [&](QAction* pAction) {
    if (std::find(ids.begin(), ids.end(), nGetActionCommand(pAction)) != ids.end()) pAction->setEnabled(false);
  });
}

}  // namespace

CRInsertMenuQueries& GetInsertMenuQueries() {
  static CRInsertMenuQueries s_queries;
  return s_queries;
}

CRInsButton::CRInsButton(QWidget* pParent) : CSXButton(QString(), pParent) {
  // Strong focus lets a mouse click as well as Tab move the focus here, which is what records the
  // field being left.
  setFocusPolicy(Qt::StrongFocus);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* pOld, QWidget* pNow) {
    if (pNow == this) m_pPrevFocus = pOld;
  });
  connect(this, &QPushButton::clicked, this, [this]() { vOnClicked(); });
}

void CRInsButton::vSetTargets(const std::vector<QLineEdit*>& targets) {
  for (QLineEdit* p : targets) m_aTargets.emplace_back(p);
}

void CRInsButton::vOnClicked() {
  QWidget* pPrev = m_pPrevFocus;
  if (!pPrev) return;
  for (const QPointer<QLineEdit>& pTarget : m_aTargets) {
    if (pTarget.data() != pPrev) continue;
    pTarget->setText(pTarget->text() + QString::fromUtf8(m_sInsert.c_str()));
    pTarget->setCursorPosition(static_cast<int>(pTarget->text().size()));
    // With the focus back in the field, the next click records it again, so repeated clicks keep
    // appending.
    pTarget->setFocus();
    return;
  }
  // The focus came from a widget that is no target: it gets the focus back and no text is
  // inserted.
  pPrev->setFocus();
}

CRInsertVariableMenu::CRInsertVariableMenu(QWidget* pParent) : CGContextMenu(IDR_MENU_VARIABLES, pParent) {}

BOOL CRInsertVariableMenu::bFillMenu() {
  if (!CGContextMenu::bFillMenu()) return FALSE;
  CVogDoc* pDoc = pGetCommandDoc();
  const CRInsertMenuQueries& q = GetInsertMenuQueries();
  const short nCode = pDoc ? pDoc->m_nDesignCode : 0;
  if (!q.nCodeFileFlag || q.nCodeFileFlag(pDoc) == 0) vRemoveIds(this, {726, 727});
  if (!bAsk(q.bShowBuildingType, pDoc)) vRemoveIds(this, {748});
  // Here a yes removes the item, so 723 stays while the query is not installed.
  if (bAsk(q.bDeadLoadFlag, pDoc) && !bIsUkCode(nCode)) vRemoveIds(this, {723});
  static constexpr short kCodesWith753[] = {2, 7, 14, 101, 103, 104, 105, 106, 107, 108};
  if (std::find(std::begin(kCodesWith753), std::end(kCodesWith753), nCode) == std::end(kCodesWith753))
    vRemoveIds(this, {753});
  vForEachItem(this, [](QAction* pAction) {
    CString sText = sLoadString(IDS_VARIABLE_TEXT_FIRST + static_cast<UINT>(nGetActionCommand(pAction)));
    // Each bracket is stripped on its own: "<Name>" becomes "Name". The length is tested again
    // because a lone "<" is already empty after the first step.
    if (sText.GetLength() > 0 && sText.GetAt(0) == '<') sText = sText.Mid(1);
    if (sText.GetLength() > 0 && sText.GetAt(sText.GetLength() - 1) == '>') sText = sText.Left(sText.GetLength() - 1);
    pAction->setText(QString::fromUtf8(sText.c_str()));
  });
  return TRUE;
}

CRInsertTableMenu::CRInsertTableMenu(const CStringArray& asNames, bool bPrint, QWidget* pParent)
    : CGContextMenu(IDR_MENU_TABLES, pParent), m_bPrint(bPrint ? 1 : 0) {
  m_asNames.Copy(asNames);
}

BOOL CRInsertTableMenu::bFillMenu() {
  if (!CGContextMenu::bFillMenu()) return FALSE;
  CVogDoc* pDoc = pGetCommandDoc();
  const CRInsertMenuQueries& q = GetInsertMenuQueries();
  if (!bAsk(q.bHasPieces, pDoc)) vGreyIds(this, {ID_TABLE_PIECES});
  if (!bAsk(q.bHasSpecialPlates, pDoc, m_asNames)) vGreyIds(this, {ID_TABLE_PLATES});
  if (!bAsk(q.bHasQuoRoofs, pDoc)) vGreyIds(this, {ID_TABLE_QUOTATION_ROOFS});
  if (!bAsk(q.bHasMetalWork, pDoc)) vGreyIds(this, {ID_TABLE_METAL_WORK, ID_TABLE_METAL_WORK_SHORT});
  if (!bAsk(q.bHasOffsetMember, pDoc)) vGreyIds(this, {ID_TABLE_SCABS});
  if (!bAsk(q.bHasType5Truss, pDoc)) vGreyIds(this, {ID_TABLE_MEMBER_STOCK, ID_TABLE_MEMBER_STOCK_LENGTHS});
  if (!bAsk(q.bHasNonType5Trusses, pDoc)) vGreyIds(this, {ID_TABLE_TRUSS_SCHEDULE, ID_TABLE_TRUSS_SCHEDULE_SIZES});
  if (!bAsk(q.bHasTypeData, pDoc, 0)) vGreyIds(this, {ID_TABLE_JOISTS_LENGTH, ID_TABLE_JOISTS});
  if (!bAsk(q.bHasTypeData, pDoc, 1)) vGreyIds(this, {ID_TABLE_PROFILED_JOISTS_LENGTH, ID_TABLE_PROFILED_JOISTS});
  if (!bAsk(q.bHasCassettes, pDoc)) vGreyIds(this, {ID_TABLE_CASSETTES});
  // For printing these four go even if the queries above left them enabled;
  // ID_TABLE_TRUSS_SCHEDULE_SIZES stays, grey or not.
  if (m_bPrint)
    vRemoveIds(this,
               {ID_TABLE_MEMBER_STOCK, ID_TABLE_MEMBER_STOCK_LENGTHS, ID_TABLE_TRUSS_SCHEDULE, ID_TABLE_CASSETTES});
  return TRUE;
}
