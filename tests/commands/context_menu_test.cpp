// The context-menu filter: the kind classifier's table on small selections,
// the per-kind submenus of mixed selections and the tidying of separators.
#include <QAction>
#include <QMenu>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "annotation/line.h"
#include "annotation/mline.h"
#include "annotation/mpoint.h"
#include "annotation/rectangle.h"
#include "annotation/text.h"
#include "commands/context_menu.h"
#include "commands/menu_ids.h"
#include "harness.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "platform/ini.h"
#include "support/temp_folder.h"
#include "truss/basic_truss.h"
#include "walls/wall.h"

namespace cmdtest {
namespace {

// Shared fixture for the filter tests. Make() builds objects that m_objects owns, Select() puts
// raw pointers to them into the harness's selection, and Allowed() asks bMenuItemAllowed() about
// one command and one kind code, along with the trusses found in that selection. The kind code is
// passed by hand and need not match what is selected, so a test can vary the kind and the
// selection separately.
class ContextMenuTest : public CommandHarness {
 protected:
  void TearDown() override {
    // The selection holds raw pointers, so it is emptied before the objects they point to are
    // destroyed. The objects go before the base class tears down, because trusses were built with
    // the document's pointer.
    Sel().RemoveAll();
    m_objects.clear();
    CommandHarness::TearDown();
  }
  // Returns a raw pointer for use in selections and tables, while ownership stays in m_objects.
  // Each object has its own heap allocation, so the pointer stays valid when the vector grows,
  // until TearDown() clears it. Callers must not delete it.
  template <class T, class... Args>
  T* Make(Args&&... args) {
    auto p = std::make_unique<T>(std::forward<Args>(args)...);
    T* pRaw = p.get();
    m_objects.push_back(std::move(p));
    return pRaw;
  }
  CRTruss* Truss() { return Make<CAllowingTruss>(m_pDoc.get(), CRTrussKind(0, 0)); }
  // Makes the selection the given objects.
  void Select(std::initializer_list<CRObject*> objects) {
    Sel().RemoveAll();
    for (CRObject* p : objects) Sel().Add(p);
  }
  // Picks the trusses out of the selection by their dynamic type, in selection order; walls, lines
  // and the like are skipped.
  std::vector<CRTruss*> Trusses() {
    std::vector<CRTruss*> out;
    for (int i = 0; i < Sel().GetSize(); ++i)
      if (auto* p = dynamic_cast<CRTruss*>(Sel().pGetItem(i))) out.push_back(p);
    return out;
  }
  // Collects the trusses anew on each call, so a test can change the selection between two calls
  // without passing anything along.
  bool Allowed(UINT nCmd, short nCode) { return bMenuItemAllowed(nCmd, nCode, Trusses()); }

  std::vector<std::unique_ptr<CObject>> m_objects;
};

// Moving to the background takes dimension lines only together with every
// object their measure points refer to, so none is left pointing at an object
// of the other layer.
TEST_F(ContextMenuTest, MoveToBackgroundTakesDimensionLinesOnlyWithWhatTheyMeasure) {
  CRLine* pA = Make<CRLine>(CGPoint(0, 0), CGPoint(1000, 0));
  CRLine* pB = Make<CRLine>(CGPoint(0, 500), CGPoint(1000, 500));
  CRText* pText = Make<CRText>();
  CRMLine* pDim = Make<CRMLine>();
  // The two measure points refer to pA and pB, which makes these the lines that must be in the
  // selection together with pDim. The first row has both and is allowed; the second lacks pB and
  // is refused although pA is there.
  pDim->m_arrMPoints.push_back(new CRMPointEnd(new CRIDLine(pA, 1)));
  pDim->m_arrMPoints.push_back(new CRMPointEnd(new CRIDLine(pB, 1)));
  const struct {
    std::vector<CRObject*> selection;
    short nCode;
    bool bAllowed;
    const char* pszWhy;
  } cases[] = {
      {{pDim, pA, pB}, 5, true, "both measured lines go along"},
      {{pDim, pA}, 5, false, "one measured line stays behind"},
      {{pDim}, 5, false, "the dimension line alone"},
      {{pA, pB, pText}, 7, true, "lines and texts"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszWhy);
    // Select() takes an initializer list, which a vector from the table cannot be turned into, so
    // the row is selected by hand. Clearing first keeps the previous row's objects out.
    Sel().RemoveAll();
    for (CRObject* p : c.selection) Sel().Add(p);
    EXPECT_EQ(Allowed(ID_MOVE_TO_BACKGROUND, c.nCode), c.bAllowed);
  }
}

// Each row gives a selection, a command, the kind code to ask with and the expected answer. Both
// the kind and the whole selection count: 3062 with code 7 is allowed for a line and a text, but
// refused for one line alone and for a line with a wall.
TEST_F(ContextMenuTest, TheKindClassifierFollowsItsTable) {
  CRWall* pWall = Make<CRWall>();
  CRWall* pWall2 = Make<CRWall>();
  CRLine* pLine = Make<CRLine>();
  CRLine* pLine2 = Make<CRLine>();
  CRText* pText = Make<CRText>();
  CRMLine* pMLine = Make<CRMLine>();
  CRMLine* pMLine2 = Make<CRMLine>();
  CRImageRect* pImage = Make<CRImageRect>();
  CRTruss* pT1 = Truss();
  CRTruss* pT2 = Truss();
  struct Case {
    std::vector<CRObject*> selection;
    UINT nCmd;
    short nCode;
    bool bAllowed;
    const char* pszWhy;
  };
  const Case cases[] = {
      {{pWall}, 32773, 2, true, "delete is always offered"},
      {{pWall}, 32775, 2, true, "rotate walls"},
      {{pMLine}, 32775, 5, false, "no rotating dimension lines"},
      {{pImage}, 32775, 19, false, "no rotating image rectangles"},
      {{pWall}, 33359, 2, true, "a wall command for walls"},
      {{pLine}, 33359, 7, false, "not for lines"},
      {{pImage}, 981, 19, true, "image rectangles only"},
      {{pWall}, 981, 2, false, "image rectangles only"},
      {{pWall}, 32816, 2, true, ""},
      {{pImage}, 32816, 19, false, "not for image rectangles"},
      {{pLine, pLine2}, 3062, 7, true, "grouping two drawing objects"},
      {{pLine}, 3062, 7, false, "grouping needs two"},
      {{pLine, pWall}, 3062, 7, false, "a wall cannot be grouped"},
      {{pLine, pText}, 3062, 7, true, "lines and texts group"},
      {{pMLine}, 32784, 5, true, "one dimension line"},
      {{pMLine, pMLine2}, 32784, 5, false, "only one"},
      {{pT1}, 32845, 4, true, "the ant of one truss"},
      {{pT1, pT2}, 32845, 4, false, "one truss only"},
      {{pT1, pT2}, 33301, 4, true, "more than one truss"},
      {{pT1}, 33301, 4, false, "more than one truss"},
      {{pWall}, 32893, 2, true, ""},
      {{pLine}, 32893, 7, false, ""},
      {{pWall, pWall2}, 33236, 2, true, "z level of walls"},
      {{pLine}, 33297, 7, true, "scaling drawing objects"},
      {{pWall}, 33297, 2, false, "no scaling walls"},
      {{pT1}, 32776, 4, true, "copy a truss"},
      {{pMLine}, 32899, 5, false, "no cutting dimension lines"},
      {{pWall}, 12345, 2, false, "ids not in the table are refused"},
  };
  for (const Case& c : cases) {
    Sel().RemoveAll();
    for (CRObject* p : c.selection) Sel().Add(p);
    // The message names the command and the code because some rows have an empty reason text.
    EXPECT_EQ(Allowed(c.nCmd, c.nCode), c.bAllowed) << c.nCmd << " for code " << c.nCode << ": " << c.pszWhy;
  }
}

TEST_F(ContextMenuTest, GroupMarksSuppressedKindsAndAnEmptySelectionOfferNothingElse) {
  Select({Make<CRWall>()});
  // The suppressed kind is compared with the code asked for: 2 refuses delete for code 2, which is
  // otherwise offered. Setting it back to 0 offers delete again for the same selection, so the
  // refusal came from this field alone.
  Engine().m_nNoMenuKind = 2;
  EXPECT_FALSE(Allowed(32773, 2)) << "the running command draws walls: no menu for them";
  Engine().m_nNoMenuKind = 0;
  EXPECT_TRUE(Allowed(32773, 2));
  Select({});
  EXPECT_FALSE(Allowed(32773, 2)) << "nothing selected";
  Select({Make<CRWall>()});
  // A wall is still selected here; passing code 10 instead of 2 is what narrows the answer to
  // 32816.
  EXPECT_TRUE(Allowed(32816, 10)) << "group marks offer 32816 ...";
  EXPECT_FALSE(Allowed(32773, 10)) << "... and nothing else";
}

// A truss that allows no command.
class CRefusingTruss : public CRTruss {
 public:
  using CRTruss::CRTruss;
  // Refuses whatever command it is asked about, so a truss command can be offered only through
  // another truss in the selection.
  bool bAllowCommand(UINT) const override { return false; }
};

TEST_F(ContextMenuTest, ATrussCommandNeedsATrussThatAllowsIt) {
  auto* pPlain = Make<CRefusingTruss>(m_pDoc.get(), CRTrussKind(0, 0));
  Select({pPlain});
  EXPECT_FALSE(Allowed(32773, 4)) << "a truss that allows nothing is offered nothing";
  // The same mixed pair gives two answers: 32773 is satisfied by one willing truss, while 33376 is
  // refused because pPlain does not allow it.
  Select({pPlain, Truss()});
  EXPECT_TRUE(Allowed(32773, 4)) << "one truss allowing it is enough";
  EXPECT_FALSE(Allowed(33376, 4)) << "33376 needs every truss";
  // These trusses are of the class that got 32773 offered above, so a refusal of 33123 comes from
  // the truss kind and not from bAllowCommand(). Kinds (4, 0) and (5, 10) are refused; (5, 2) is
  // allowed, so main type 5 alone does not rule the command out.
  Select({Make<CAllowingTruss>(m_pDoc.get(), CRTrussKind(4, 0))});
  EXPECT_FALSE(Allowed(33123, 4)) << "no manual cut of main type 4";
  Select({Make<CAllowingTruss>(m_pDoc.get(), CRTrussKind(5, 10))});
  EXPECT_FALSE(Allowed(33123, 4));
  Select({Make<CAllowingTruss>(m_pDoc.get(), CRTrussKind(5, 2))});
  EXPECT_TRUE(Allowed(33123, 4));
  EXPECT_TRUE(Allowed(32881, 4)) << "kind (5, 2)";
}

// What each kind of object is offered of the commands whose answer depends
// on the kind alone, with one object selected: one row per kind, one column
// per command ("+" offered, "." not), so that a change of a kind's answers
// shows as a changed row.
TEST_F(ContextMenuTest, EachKindIsOfferedItsOwnCommands) {
  // The order of this list fixes the columns of the row strings below: character i of a row
  // answers commands[i]. Adding, removing or moving a command means editing the same position in
  // each of the rows.
  const UINT commands[] = {
      ID_PROPERTIES,       ID_EDIT_MOVE_ANGLED, ID_EDIT_Z_LEVEL,
      ID_EDIT_SCALE,       ID_EDIT_ROTATE,      ID_EDIT_CUT,
      ID_EDIT_COPY,        ID_UNGROUP,          ID_CMD_MLINE,
      ID_TC_ANT,           ID_TC_AREA,          ID_EDIT_STRETCH,
      ID_TRUSS_RUN,        ID_MATCH_HEIGHT,     ID_IMAGE_RECT_PICTURE,
      ID_GENERATE_SECTION, ID_NOGGINS,          ID_WALL_PANEL_TRUSSES,
      ID_EDIT_DELETE,      ID_TURN_TRUSSES,     ID_SPLIT_INTO_MANUAL_PLANES,
      ID_CHANGE_PITCH,
  };
  // Each string has 22 characters, one per command. In the kClassMLine row the plus signs stand at
  // positions 1, 9 and 19, which are ID_PROPERTIES, ID_CMD_MLINE and ID_EDIT_DELETE. Trusses have
  // no row here.
  const struct {
    short nCode;
    const char* pszRow;
  } rows[] = {
      {kClassHelpLine, ".+..+++...........+..."},       {kClassWall, "+++.+++.....+....++..."},
      {kClassRoofSurface, "+++.+++......+....+.++"},    {kClassMLine, "+.......+.........+..."},
      {kClassPlaneLimitLine, ".+..+++...........+..."}, {kClassLine, "++.++++...........+..."},
      {kClassText, "+..++++...........+..."},           {kClassCircle, "+..++++...........+..."},
      {kClassBrace, "+++.+++....+......+..."},          {kClassOpening, "+...+++...........+..."},
      {kClassRectangle, "+..++++...........+..."},      {kClassArc, "+..++++...........+..."},
      {kClassModuleLine, "++.++++...........+..."},     {kClassHoistLoadLine, "++..+++.........+.+..."},
      {kClassRoofSection, "++..+++........+..+..."},    {kClassFloorOpening, "+...+++...........+..."},
      {kClassImageRect, "...+.++.......+...+..."},      {kClassCassette, "+...+++...........+..."},
      {kClassSpaceLine, ".+..+++...........+..."},      {kClassHelpCircle, "....+++...........+..."},
      {kClassGroupObject, "...+++++..........+..."},    {kClassPolygon, "++.++++...........+..."},
      {kClassLoadArea, "++.++++...........+..."},       {kClass3DDrawingObject, "+++.+++...........+..."},
  };
  // One object whose own answers (its angle, its joins) stay out of the way:
  // the kind given decides.
  Select({Make<CRText>()});
  for (const auto& row : rows) {
    // The answers are gathered into one string before comparing, so a failure prints the expected
    // and the actual row in full instead of a single command.
    std::string sAnswers;
    for (UINT nCmd : commands) sAnswers += Allowed(nCmd, row.nCode) ? '+' : '.';
    EXPECT_EQ(sAnswers, row.pszRow) << "kind " << row.nCode;
  }
}

// A command's own rule answers after the generic checks, asked with the kind,
// the selection, its trusses and the project; a command without a rule is
// not offered, and a second registration replaces the first.
TEST_F(ContextMenuTest, ACommandsOwnRuleAnswersAfterTheGenericChecks) {
  constexpr UINT kProbeCommand = 12345;
  // Records what the rule was asked with. The counter tells a rule that was never reached from one
  // that was asked and refused.
  struct CRAsked {
    int nTimes = 0;
    short nCode = 0;
    int nSelected = 0;
    size_t nTrusses = 0;
    CVogDoc* pDoc = nullptr;
  };
  CRAsked asked;
  // The rule captures the local variable asked by reference, so it must not stay registered after
  // this test. The later registrations for the same command replace it before the function ends.
  GetMenuRules().vAdd(kProbeCommand, [&asked](const CRMenuContext& ctx) {
    ++asked.nTimes;
    asked.nCode = ctx.nCode;
    asked.nSelected = ctx.nSelected();
    asked.nTrusses = ctx.trusses.size();
    asked.pDoc = ctx.pDoc;
    return true;
  });
  CRWall* pWall = Make<CRWall>();
  CRTruss* pTruss = Truss();
  // A wall and a truss together tell the two counts apart: the rule must see two selected objects
  // but one truss.
  Select({pWall, pTruss});
  EXPECT_TRUE(Allowed(kProbeCommand, kClassTruss));
  EXPECT_EQ(asked.nTimes, 1);
  EXPECT_EQ(asked.nCode, kClassTruss);
  EXPECT_EQ(asked.nSelected, 2);
  EXPECT_EQ(asked.nTrusses, 1U);
  // Allowed() passes no document, so the context has to find the project by itself.
  EXPECT_EQ(asked.pDoc, m_pDoc.get());
  // The generic checks come first: the rule is not asked.
  const struct {
    const char* pszWhy;
    std::vector<CRObject*> selection;
    short nCode;
    // The kind the running command suppresses; 0 suppresses none. It is set for each row, so one
    // row's value does not reach the next.
    short nNoMenuKind;
  } refused[] = {
      {"nothing selected", {}, kClassWall, 0},
      {"the running command places walls", {pWall}, kClassWall, kClassWall},
      {"group marks offer only their properties", {pWall}, kClassGroupmark, 0},
      {"no selected truss allows the command", {Make<CRefusingTruss>(m_pDoc.get(), CRTrussKind(0, 0))}, kClassTruss, 0},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.pszWhy);
    Sel().RemoveAll();
    for (CRObject* p : c.selection) Sel().Add(p);
    Engine().m_nNoMenuKind = c.nNoMenuKind;
    // Reset for each row, as the call above has already counted one. The registered rule answers
    // true, so a refusal with the counter still at 0 comes from the checks before it.
    asked.nTimes = 0;
    EXPECT_FALSE(Allowed(kProbeCommand, c.nCode));
    EXPECT_EQ(asked.nTimes, 0);
  }
  Engine().m_nNoMenuKind = 0;
  Select({pWall});
  GetMenuRules().vAdd(kProbeCommand, [](const CRMenuContext&) { return false; });
  EXPECT_FALSE(Allowed(kProbeCommand, kClassWall)) << "the second rule replaces the first";
  // A null rule is accepted and counts as no rule. It also leaves 12345 refused, which the
  // classifier table in this fixture expects of that id.
  GetMenuRules().vAdd(kProbeCommand, nullptr);
  EXPECT_FALSE(Allowed(kProbeCommand, kClassWall)) << "no rule: not offered";
  EXPECT_TRUE(Allowed(ID_EDIT_MOVE, kClassWall)) << "the commands library's own rules are there";
}

TEST_F(ContextMenuTest, UnevenSpacingDropsSpacingsCloseToAnEarlierOne) {
  EXPECT_FALSE(bHasUnevenSpacing({600}));
  EXPECT_FALSE(bHasUnevenSpacing({600, 605})) << "within 10: even";
  EXPECT_TRUE(bHasUnevenSpacing({600, 610})) << "a difference of 10 is not below 10";
  // Each spacing is measured against one already kept, not against all the others: 609 is 9 from
  // 600 and 595 is 5 from it, so both are dropped and one spacing remains, although 609 and 595
  // differ by 14.
  EXPECT_FALSE(bHasUnevenSpacing({600, 600, 609, 595}));
}

// The object menu of a resource built in the test.
class ObjectMenuTest : public ContextMenuTest {
 protected:
  // Replaces both menu resources with small ones, so the expected ids in the tests can be read off
  // these lists. The order matters: the truss pop-up and the ant are the two leading items that an
  // empty selection skips, and the separators between the commands give the tidying something to
  // remove.
  void SetUp() override {
    ContextMenuTest::SetUp();
    vSetMenuResource(
        IDR_MENU_OBJECTS,
        {CRMenuItem::Popup("Objects", {CRMenuItem::Popup("Truss", {CRMenuItem::Command(32863, "Design")}),
                                       CRMenuItem::Command(32845, "Ant"), CRMenuItem::Separator(),
                                       CRMenuItem::Command(32773, "Delete"), CRMenuItem::Separator(),
                                       CRMenuItem::Command(33359, "Wall"), CRMenuItem::Separator(),
                                       CRMenuItem::Command(33376, "Toggle"), CRMenuItem::Command(32846, "Area")})});
    vSetMenuResource(IDR_MENU_TRUSS, {CRMenuItem::Popup("Truss", {CRMenuItem::Command(32863, "Design"),
                                                                  CRMenuItem::Command(33393, "Copy design"),
                                                                  CRMenuItem::Command(32999, "Info")})});
  }
  // Ids of the menu's top level (0 for separators and pop-ups) and of its pop-ups' items.
  static std::vector<int> Ids(const QMenu& menu) {
    std::vector<int> ids;
    // A separator yields -1 here, whereas the engine's m_aItemCommands holds 0 at the same place.
    // The tests compare both forms.
    for (QAction* p : menu.actions()) ids.push_back(p->isSeparator() ? -1 : nGetActionCommand(p));
    return ids;
  }
};

TEST_F(ObjectMenuTest, AnEmptySelectionSkipsTheFirstTwoItemsAndTheTrussCommands) {
  Select({});
  CVogMenu menu;
  menu.vBuildMenu(&menu);
  EXPECT_EQ(Ids(menu), (std::vector<int>{32773, -1, 33359, -1, 33376})) << "no leading separator either";
  // The engine's list runs parallel to the menu's actions, with 0 at each separator, so the two
  // must be shortened together when items are dropped.
  EXPECT_EQ(Engine().m_aItemCommands, (std::vector<UINT>{32773, 0, 33359, 0, 33376}));
}

TEST_F(ObjectMenuTest, OneKindGetsPlainItemsAndTheKindFilter) {
  Select({Make<CRWall>(), Make<CRWall>()});
  CVogMenu menu;
  menu.vBuildMenu(&menu);
  EXPECT_EQ(Ids(menu), (std::vector<int>{32773, -1, 33359})) << "trailing and doubled separators go";
  // With a single kind selected the filter is set while the menu is built, to the walls' code 2;
  // no submenu is needed to choose it.
  EXPECT_EQ(Engine().m_nKindFilter, 2);
}

TEST_F(ObjectMenuTest, MixedKindsGetATrussSubmenuAndPerKindSubmenus) {
  Select({Make<CRWall>(), Truss()});
  CVogMenu menu;
  menu.vBuildMenu(&menu);
  const QList<QAction*> top = menu.actions();
  // These two checks stop the test on failure, because the lines after them index top[0] and use
  // its submenu.
  ASSERT_GE(top.size(), 3);
  ASSERT_NE(top[0]->menu(), nullptr) << "the truss submenu first";
  EXPECT_EQ(top[0]->text(), QString("Truss"));
  EXPECT_EQ(Ids(*top[0]->menu()), (std::vector<int>{32999})) << "undesigned trusses: only the items without a rule";
  // Delete (for both) and the wall command (for walls) each open a per-kind submenu; the
  // toggle is never kept for more than one kind, and the ant wants a single object.
  std::vector<UINT> commands;
  // Entries of 0 carry no command and are passed over, which leaves the commands in menu order.
  for (size_t i = 0; i < Engine().m_aItemCommands.size(); ++i)
    if (Engine().m_aItemCommands[i]) commands.push_back(Engine().m_aItemCommands[i]);
  EXPECT_EQ(commands, (std::vector<UINT>{32773, 33359}));
  for (QAction* p : top) {
    if (!p->menu() || p == top[0]) continue;
    EXPECT_EQ(Ids(*p->menu()), (std::vector<int>{ID_KIND_ALL, 33312, 33314})) << "all kinds, walls, trusses";
  }
  // Choosing a kind sets the filter and posts the command of the submenu.
  Engine().m_nPendingCommand = 32773;
  Engine().bOnCommand(33314);
  EXPECT_EQ(Engine().m_nKindFilter, 4);
  // Must stop the test when nothing was posted, since front() on an empty container is undefined.
  ASSERT_EQ(Engine().nPendingCount(), 1u);
  EXPECT_EQ(Engine().Posted().front(), 32773u);
  Engine().vClearPosted();
  Engine().bOnCommand(ID_KIND_ALL);
  EXPECT_EQ(Engine().m_nKindFilter, 0);
}

TEST_F(ObjectMenuTest, AMenuThatLosesEverythingIsNotShown) {
  auto* pPlain = Make<CRTruss>(m_pDoc.get(), CRTrussKind(0, 0));
  Select({pPlain});
  // Replaces the resource from SetUp() with a single wall command, which a selected truss is not
  // offered, so nothing is left to show.
  vSetMenuResource(IDR_MENU_OBJECTS, {CRMenuItem::Popup("Objects", {CRMenuItem::Command(33359, "Wall")})});
  bool bShown = false;
  // The chooser answers in place of a user. It returns 0 as well, so the result of
  // nTrackContextMenu() alone could not tell a menu that was shown from one that was not; bShown
  // does.
  const auto old = CGContextMenu::SetChooser([&](CGContextMenu&) {
    bShown = true;
    return 0;
  });
  CVogMenu menu;
  EXPECT_EQ(menu.nTrackContextMenu(nullptr, 0), 0);
  // The chooser refers to the local bShown and must be taken out before the function returns. The
  // check above it does not stop the test on failure, so this line is still reached.
  CGContextMenu::SetChooser(old);
  EXPECT_FALSE(bShown);
}

// Copying plates is offered for one designed truss (status above 1) whose
// exchange file counts plates; a file without plates, a truss designed only
// in part, or two designed trusses do not offer it.
TEST_F(ObjectMenuTest, CopyingPlatesWantsOneDesignedTrussWithPlatesInItsExchangeFile) {
  CTempFolder tmp;
  // The project path decides where the exchange file is looked for: next to house.vgp, under the
  // truss's design name, hence dA.kbi for the first truss.
  Doc().SetPathName(CString((tmp / "house.vgp").c_str()), false);
  vSetMenuResource(
      IDR_MENU_TRUSS,
      {CRMenuItem::Popup("Truss", {CRMenuItem::Command(ID_COPY_PLATE, "Plates"), CRMenuItem::Command(32999, "Info")})});
  CRTruss* a = Truss();
  CRTruss* b = Truss();
  a->vSetDesignName("dA");
  b->vSetDesignName("dB");
  const std::string sKbi = tmp / "dA.kbi";
  // The design status as the program's menu queries give it.
  const auto oldStatus = GetMenuQueries().nTrussDesignStatus;
  // Reads the status straight from the field, so each row can set it directly. The query is shared
  // with other tests and is put back at the end.
  GetMenuQueries().nTrussDesignStatus = [](CRTruss* p) { return int{p->m_nDesignStatus}; };
  // Builds the truss items afresh for the given selection and reports whether the plate command is
  // among them, so nothing carries over from an earlier row's menu.
  const auto offered = [&](std::initializer_list<CRObject*> trusses) {
    Select(trusses);
    CVogMenu menu;
    QMenu sub;
    menu.vAddTrussItems(&sub);
    const std::vector<int> ids = Ids(sub);
    return std::find(ids.begin(), ids.end(), static_cast<int>(ID_COPY_PLATE)) != ids.end();
  };
  struct Case {
    const char* pszPlates;  // nullptr: no exchange file
    short nStatusA;
    short nStatusB;
    bool bTwo;
    bool bOffered;
  };
  // The last two rows differ only in the second truss's status: with 0 it does not count as
  // designed and the first one is used, with 2 there are two designed trusses and the command is
  // withheld.
  const Case cases[] = {
      {"3", 2, 0, false, true},       // designed, with plates
      {nullptr, 2, 0, false, false},  // no exchange file
      {"0", 2, 0, false, false},      // no plates
      {"x", 2, 0, false, false},      // a damaged count
      {"3", 1, 0, false, false},      // designed only in part
      {"3", 2, 0, true, true},        // the second truss has no design status
      {"3", 2, 2, true, false},       // two designed trusses
  };
  for (const Case& c : cases) {
    // Removes the file of the previous row; without this the row with no exchange file would still
    // find the count 3. Removing a file that does not exist is no error, so the first row passes
    // here too.
    std::filesystem::remove(sKbi);
    if (c.pszPlates) bWriteIniString("Geo_Kbw", "Plate_no", c.pszPlates, sKbi.c_str());
    a->m_nDesignStatus = c.nStatusA;
    b->m_nDesignStatus = c.nStatusB;
    EXPECT_EQ(c.bTwo ? offered({a, b}) : offered({a}), c.bOffered)
        << "plates " << (c.pszPlates ? c.pszPlates : "(none)") << ", status " << c.nStatusA << "/" << c.nStatusB;
  }
  GetMenuQueries().nTrussDesignStatus = oldStatus;
}

TEST_F(ObjectMenuTest, TidyingKeepsOneSeparatorBetweenItems) {
  QMenu menu;
  std::vector<UINT> list;
  // The 0 entries become separators, the others items with that command, and the list gets the
  // same numbers in step with the menu.
  for (int n : {0, 1, 0, 0, 2, 0}) {
    if (n == 0)
      menu.addSeparator();
    else
      vSetActionCommand(menu.addAction("x"), n);
    list.push_back(static_cast<UINT>(n));
  }
  // A pop-up without items has to go as well. Once it is gone the separator before it is the last
  // entry and must be dropped too, so 0, 1, 0, 0, 2, 0 and the pop-up come down to 1, 0, 2 in the
  // list.
  menu.addMenu("empty");
  list.push_back(0);
  vTidyMenu(&menu, list);
  EXPECT_EQ(Ids(menu), (std::vector<int>{1, -1, 2}));
  EXPECT_EQ(list, (std::vector<UINT>{1, 0, 2}));
}

}  // namespace
}  // namespace cmdtest
