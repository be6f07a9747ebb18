/*
 * Checks menu texts, searches, separators, the menu file parser and the context menu. The fixture
 * puts a two-level menu under number 7100, and the tests look it up by that number or copy its
 * items into a CGMenu. Context menus are answered by a chooser function in place of a user, and
 * their stored values live in the test's ini file.
 */
#include "widgets/menus.h"

#include "widgets_fixture.h"

namespace {

TEST(MenuTexts, StripRemovesAmpersandsDotsAndAccelerator) {
  struct Case {
    const char* pszIn;
    const char* pszOut;
  };
  // Both ampersands of "&&" go, which leaves the two spaces of "Fish  Chips". Dots go even inside
  // a word, and the tab cuts off all that follows. The argument is changed in place as well as
  // returned, hence the second check.
  for (const Case& c : {Case{"&Save As...\tCtrl+S", "Save As"}, Case{"Fish && Chips", "Fish  Chips"},
                        Case{"Plain", "Plain"}, Case{"Go...on\tF5", "Goon"}}) {
    CString text = c.pszIn;
    EXPECT_EQ(sStripMenuText(text), c.pszOut) << c.pszIn;
    EXPECT_EQ(text, c.pszOut);
  }
}

class MenuTextTest : public WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    vSetMenuResource(
        7100, {CRMenuItem::Popup("&Edit", {CRMenuItem::Command(301, "&Print...\tCtrl+P"),
                                           CRMenuItem::Popup("More", {CRMenuItem::Command(302, "&Delete"),
                                                                      CRMenuItem::Command(303, "Cu&t\tCtrl+X")})})});
  }
};

TEST_F(MenuTextTest, GetMenuTextFindsEntriesInSubMenus) {
  struct Case {
    UINT nCommand;
    int nMode;
    const char* pszText;
  };
  // Command 301 loses its accelerator along with the dots, while 303, which has no dots, keeps its
  // own. Mode 1 puts " ?" behind the text. An unknown command, like an unknown menu number below,
  // gives an empty text.
  for (const Case& c :
       {Case{301, 0, "Print"}, Case{302, 1, "Delete ?"}, Case{303, 0, "Cut\tCtrl+X"}, Case{399, 0, ""}}) {
    EXPECT_EQ(sGetMenuText(c.nCommand, c.nMode, 7100), c.pszText) << c.nCommand;
  }
  EXPECT_EQ(sGetMenuText(301, 0, 7199), "");
  // The main menu of the shipped menu file.
  EXPECT_EQ(sGetMenuText(57601, 0), "Open");
}

TEST_F(MenuTextTest, MenuSearchesLookAtOwnItemsOnly) {
  CGMenu menu;
  CRMenuResource resource;
  ASSERT_TRUE(bLoadMenuResource(7100, resource));
  // Only the contents of "&Edit" are appended, so 301 lies directly in the menu and 302 one level
  // down in "More". The search for a command does not descend; pFindSubMenu finds the pop-up that
  // holds it.
  vAppendMenuItems(&menu, resource[0].items);
  EXPECT_TRUE(bMenuHasCommand(&menu, 301));
  EXPECT_FALSE(bMenuHasCommand(&menu, 302));
  QMenu* pSub = pFindSubMenu(&menu, 302);
  ASSERT_NE(pSub, nullptr);
  EXPECT_EQ(pSub->title(), "More");
  EXPECT_EQ(pFindSubMenu(&menu, 301), nullptr);
  EXPECT_FALSE(bMenuHasCommand(nullptr, 301));
}

// Writes a menu as one string, "-" for a separator and the number for a command, so that order and
// count are compared at once.
QString Layout(const QMenu& menu) {
  QString s;
  for (const QAction* a : menu.actions()) s += a->isSeparator() ? QString("-") : QString::number(nGetActionCommand(a));
  return s;
}

TEST_F(MenuTextTest, SeparatorTidying) {
  CGMenu menu;
  vAppendMenuItems(
      &menu, {CRMenuItem::Separator(), CRMenuItem::Command(1, "a"), CRMenuItem::Separator(), CRMenuItem::Separator(),
              CRMenuItem::Separator(), CRMenuItem::Command(2, "b"), CRMenuItem::Separator()});
  menu.vRemoveDoubleSeparators();
  // "-1---2-" becomes "-1-2-": a run shrinks to one separator, but those at the two ends stay
  // until the next two calls remove them.
  EXPECT_EQ(Layout(menu), "-1-2-");
  menu.vRemoveLeadingSeparators();
  menu.vRemoveTrailingSeparators(1);
  EXPECT_EQ(Layout(menu), "1-2");
}

TEST(MenuFile, ParsesNestedMenusAndRefusesBrokenOnes) {
  std::map<UINT, CRMenuResource> menus;
  CString sError;
  // The doubled backslashes are for C++; the parser itself sees \t and \" and turns them into a
  // tab and a quote. Text after # is skipped.
  ASSERT_TRUE(
      bParseMenuResources("MENU 5\n POPUP \"&A\" # first\n  ITEM 10 \"x\\ty\"\n  SEPARATOR\n"
                          "  POPUP \"B\"\n   ITEM 11 \"\\\"q\\\"\"\n  END\n END\nEND\n",
                          menus, sError))
      << sError.c_str();
  ASSERT_EQ(menus[5].size(), 1u);
  const CRMenuItem& a = menus[5][0];
  ASSERT_EQ(a.items.size(), 3u);
  EXPECT_EQ(a.items[0].sText, "x\ty");
  EXPECT_EQ(a.items[2].items[0].sText, "\"q\"");
  struct Case {
    const char* pszText;
    const char* pszError;
  };
  // Each error names the line where it was noticed; an unended menu is reported at the last line.
  // The map must stay empty even where a complete menu came before the error, as in the case of
  // the number used twice.
  for (const Case& c : {Case{"MENU 5\nITEM 1 \"a\"\n", "line 2: menu not ended"},
                        Case{"MENU 70000\nEND\n", "line 1: MENU needs a number from 1 to 65535"},
                        Case{"ITEM 1 \"a\"\n", "line 1: ITEM outside a menu"},
                        Case{"MENU 1\nITEM 2 \"open\nEND\n", "line 2: ITEM needs a quoted text"},
                        Case{"MENU 1\nEND\nEND\n", "line 3: END without MENU or POPUP"},
                        Case{"MENU 1\nEND\nMENU 1\nEND\n", "line 3: menu number used twice"},
                        Case{"MENU 1\nITEM 2 \"a\" extra\nEND\n", "line 2: text after the item"}}) {
    std::map<UINT, CRMenuResource> none;
    EXPECT_FALSE(bParseMenuResources(c.pszText, none, sError)) << c.pszText;
    EXPECT_EQ(sError, c.pszError);
    EXPECT_TRUE(none.empty());
  }
  std::string deep = "MENU 1\n";
  for (int i = 0; i < 20; ++i) deep += "POPUP \"p\"\n";
  EXPECT_FALSE(bParseMenuResources(deep, menus, sError));
  EXPECT_EQ(sError, "line 18: pop-ups nested too deep");
}

class ContextMenuTest : public MenuTextTest {};

TEST_F(ContextMenuTest, TracksTheFirstPopUpAndAnswersTheChoice) {
  // The chooser is shared by all context menus, so the old one is kept and put back at the end of
  // the test.
  CGContextMenu::Chooser old = CGContextMenu::SetChooser([](CGContextMenu& menu) {
    // The companion copies the plain items, not the pop-ups.
    EXPECT_EQ(menu.Companion().actions().size(), 1);
    return nGetActionCommand(menu.actions().first());
  });
  bWriteIniInt("IntelligentMenus", "MenuID_301", 4, sIni().c_str());
  CGContextMenu menu(7100);
  menu.vSetPosition(10, 10);
  EXPECT_EQ(menu.nTrackContextMenu(nullptr), 301);
  // The value 4 is the one written to the ini file for command 301, which the chooser picked.
  EXPECT_EQ(menu.nGetCombinedValue(), 4);
  CGContextMenu missing(7199);
  // A menu number without a resource answers 0.
  EXPECT_EQ(missing.nTrackContextMenu(nullptr), 0);
  CGContextMenu::SetChooser(old);
}

TEST_F(ContextMenuTest, ResetEmptiesTheIntelligentMenus) {
  bWriteIniInt("IntelligentMenus", "MenuID_77", 3, sIni().c_str());
  EXPECT_TRUE(bHasIntelligentMenuValues());
  EXPECT_EQ(nGetMenuIdValue(77), 3);
  EXPECT_EQ(nGetMenuIdValue(0), 0);
  EXPECT_EQ(nGetMenuIdValue(-1), 0);
  vResetIntelligentMenus();
  EXPECT_FALSE(bHasIntelligentMenuValues());
  EXPECT_EQ(nGetMenuIdValue(77), 0);
}

}  // namespace
