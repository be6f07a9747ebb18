// The plan's menus for the selection on the sample house: the keyboard's
// context-menu key opens the menu a right click would, and the Edit menu's
// selection popup offers what the context menu offers.
#include <gtest/gtest.h>

#include <typeinfo>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <string>
#include <vector>

#include "app/childfrm.h"
#include "app/mainfrm.h"
#include "app_fixture.h"
#include "commands/context_menu.h"
#include "commands/engine.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/obarray.h"
#include "platform/qt/dialog.h"
#include "views/vogview.h"
#include "widgets/menus.h"
#include "widgets/splash.h"

namespace {

class PlanMenusTest : public apptest::SampleProgramTest {
 protected:
  CObject* FirstOf(short nCode) {
    CObArray objects;
    m_pDoc->vGetAllObjects(objects);
    for (CObject* p : objects)
      if (nGetClassCode(p) == nCode) return p;
    return nullptr;
  }
  // Presses the key in the plan view; the kind of menu that showed ("" none).
  std::string MenuOfKey(int nKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    std::string shown;
    const CGContextMenu::Chooser old = CGContextMenu::SetChooser([&](CGContextMenu& menu) {
      shown = dynamic_cast<CRWhitespaceMenu*>(&menu) ? "whitespace" : dynamic_cast<CVogMenu*>(&menu) ? "object" : "?";
      return 0;
    });
    CVogView* pView = m_pFrame->pGetActiveChildFrame()->GetView();
    CSplashWnd::vHideSplash();  // a key while the start picture shows only closes it
    QKeyEvent press(QEvent::KeyPress, nKey, modifiers);
    QApplication::sendEvent(pView, &press);
    CGContextMenu::SetChooser(old);
    return shown;
  }
};

TEST_F(PlanMenusTest, TheContextMenuKeyOpensTheSelectionsMenuOrTheWhitespaceMenu) {
  CObject* pWall = FirstOf(kClassWall);
  ASSERT_NE(pWall, nullptr);
  struct Case {
    const char* pszWhat;
    bool bSelectWall;
    int nKey;
    Qt::KeyboardModifiers modifiers;
    const char* pszMenu;
  };
  const Case cases[] = {
      {"menu key, a wall selected", true, Qt::Key_Menu, Qt::NoModifier, "object"},
      {"menu key, nothing selected", false, Qt::Key_Menu, Qt::NoModifier, "whitespace"},
      {"shift+F10, a wall selected", true, Qt::Key_F10, Qt::ShiftModifier, "object"},
      {"F10 alone opens no menu", true, Qt::Key_F10, Qt::NoModifier, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    m_pDoc->m_pSelection->vRemoveAll();
    if (c.bSelectWall) m_pDoc->m_pSelection->Add(pWall);
    EXPECT_EQ(MenuOfKey(c.nKey, c.modifiers), c.pszMenu);
  }
  m_pDoc->m_pSelection->vRemoveAll();
}

// The Edit menu's selection popup: its own four items, and with something
// selected the context menu's items for it, which run their command on the
// selection (one undo step); emptied again once nothing is selected.
TEST_F(PlanMenusTest, TheSelectionPopupOffersTheSelectionsCommands) {
  QMenu* pPopup = nullptr;
  for (QAction* pTop : m_pFrame->menuBar()->actions())
    for (QAction* pAction : pTop->menu() ? pTop->menu()->actions() : QList<QAction*>())
      if (pAction->menu() && !pAction->menu()->actions().isEmpty() &&
          pAction->menu()->actions().front() == m_pFrame->pGetCommandAction(ID_CMD_SELECT))
        pPopup = pAction->menu();
  ASSERT_NE(pPopup, nullptr) << "the Edit menu holds the selection popup";
  const qsizetype nOwn = pPopup->actions().size();
  const auto offered = [&](UINT nID) -> QAction* {
    for (qsizetype i = nOwn; i < pPopup->actions().size(); ++i)
      if (nGetActionCommand(pPopup->actions()[i]) == static_cast<int>(nID)) return pPopup->actions()[i];
    return nullptr;
  };
  m_pDoc->m_pSelection->vRemoveAll();
  emit pPopup->aboutToShow();
  EXPECT_EQ(pPopup->actions().size(), nOwn) << "nothing selected: only its own items";

  CObject* pWall = FirstOf(kClassWall);
  ASSERT_NE(pWall, nullptr);
  m_pDoc->m_pSelection->Add(pWall);
  GetCommandEngine().m_nKindFilter = 0;
  emit pPopup->aboutToShow();
  emit pPopup->aboutToShow();  // opened twice: the items are not doubled
  EXPECT_EQ(GetCommandEngine().m_nKindFilter, kClassWall) << "the selection's one kind: its commands take it";
  QAction* pDelete = offered(ID_EDIT_DELETE);
  ASSERT_NE(pDelete, nullptr);
  const QList<QAction*> shown = pPopup->actions();
  EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                          [](QAction* p) { return nGetActionCommand(p) == static_cast<int>(ID_EDIT_DELETE); }),
            1);
  EXPECT_EQ(offered(ID_SPLIT_CIRCLE), nullptr) << "a wall is no circle";

  CObArray before;
  m_pDoc->vGetAllObjects(before);
  pDelete->trigger();
  GetCommandEngine().nProcessPosted();
  CObArray after;
  m_pDoc->vGetAllObjects(after);
  EXPECT_LT(after.Find(pWall), 0) << "the wall is deleted";
  m_pFrame->vOnCommand(ID_EDIT_UNDO);
  CObArray undone;
  m_pDoc->vGetAllObjects(undone);
  EXPECT_EQ(undone.GetSize(), before.GetSize()) << "one undo step brings it back";

  // A selection of two kinds keeps the filter it had.
  CObject* pTruss = FirstOf(kClassTruss);
  ASSERT_NE(pTruss, nullptr);
  m_pDoc->m_pSelection->vRemoveAll();
  m_pDoc->m_pSelection->Add(pTruss);
  m_pDoc->m_pSelection->Add(FirstOf(kClassWall));
  GetCommandEngine().m_nKindFilter = 0;
  emit pPopup->aboutToShow();
  EXPECT_EQ(GetCommandEngine().m_nKindFilter, 0) << "opening the menu narrows no mixed selection";

  // A truss chosen in the list (no pick set the filter): the popup's
  // Properties opens its property sheet.
  m_pDoc->m_pSelection->vRemoveAll();
  m_pDoc->m_pSelection->Add(pTruss);
  GetCommandEngine().m_nKindFilter = 0;
  emit pPopup->aboutToShow();
  QAction* pProperties = offered(ID_PROPERTIES);
  ASSERT_NE(pProperties, nullptr);
  CRScriptedDialogs dialogs;
  CRModalDriver* pPrevious = pSetModalDriver(&dialogs);
  std::string sOpened;
  dialogs.vQueue([&](CDialog& dlg) {
    sOpened = typeid(dlg).name();
    dlg.OnCommand(IDCANCEL);
  });
  pProperties->trigger();
  GetCommandEngine().nProcessPosted();
  pSetModalDriver(pPrevious);
  EXPECT_TRUE(dialogs.bAllStepsUsed()) << "the truss's property sheet opened";
  EXPECT_NE(sOpened.find("CRTrussSheet"), std::string::npos) << sOpened;

  m_pDoc->m_pSelection->vRemoveAll();
  emit pPopup->aboutToShow();
  EXPECT_EQ(pPopup->actions().size(), nOwn);
}

}  // namespace
