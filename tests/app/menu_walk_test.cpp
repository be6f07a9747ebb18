// The whole menu tree of the running program's project window, item by item:
// every enabled item does something one can see (a dialog or question comes
// up, the project changes, a file is written, the plan is drawn otherwise, a
// window or bar comes or goes, a mark or the current command changes), and
// the items whose work comes with a later part of the program are greyed.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/childfrm.h"
#include "app/doc_commands.h"
#include "app/mainfrm.h"
#include "app/print_preview.h"
#include "app/project_commands.h"
#include "app/test_commands.h"
#include "app_fixture.h"
#include "bracing/cassette.h"
#include "building/cmd_cassette.h"
#include "commands/command.h"
#include "commands/context_menu.h"
#include "commands/engine.h"
#include "commands/menu_ids.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/obarray.h"
#include "platform/messages.h"
#include "platform/qt/dialog.h"
#include "views/vogview.h"
#include "widgets/file_dialog.h"
#include "widgets/menus.h"

namespace {

namespace fs = std::filesystem;

// The project's floor-mode switch among the common 16-bit settings.
constexpr int kFloorModeSetting = 245;

// The test flag that adds the diagnostic items to the object menu.
constexpr int kExtraItemsFlag = 12;

// Everything an item may change that a user sees.
struct CSeen {
  size_t nDialogs = 0;
  bool bModified = false;
  bool bUndo = false;
  bool bRedo = false;
  int nObjects = 0;
  int nSelected = 0;
  UINT nCommand = 0;
  int nWindows = 0;
  size_t nPicture = 0;
  std::vector<bool> checks;
  std::vector<bool> bars;
  std::set<std::string> files;
  bool bPreview = false;
  int nPaints = 0;

  bool operator==(const CSeen&) const = default;
};

// Counts the paintings of a widget.
class CPaintCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* pEvent) override {
    if (pEvent->type() == QEvent::Paint) ++m_nPaints;
    return false;
  }
  int m_nPaints = 0;
};

class MenuWalkTest : public apptest::SampleProgramTest {
 protected:
  void SetUp() override {
    SampleProgramTest::SetUp();
    if (HasFatalFailure()) return;
    m_pPlan = m_pFrame->pGetActiveChildFrame();
    ASSERT_NE(m_pPlan, nullptr);
    m_sProjectDir = m_pDoc->sGetProjectDir().str();
    SetFileDialogDriver([this](CFileDialogEx&) {
      ++m_nFileDialogs;
      return IDCANCEL;
    });
    m_pPrevDriver = pSetModalDriver(&m_dialogs);
    // Dialogs that run their own loop are closed once they are up.
    m_pCloser = new QTimer;
    QObject::connect(m_pCloser, &QTimer::timeout, [this]() {
      if (QWidget* pModal = QApplication::activeModalWidget()) {
        ++m_nClosed;
        m_closedKinds.emplace_back(pModal->metaObject()->className());
        if (auto* pDialog = qobject_cast<QDialog*>(pModal))
          pDialog->reject();
        else
          pModal->close();
      }
    });
    m_pCloser->start(20);
  }
  void TearDown() override {
    delete m_pCloser;
    pSetModalDriver(m_pPrevDriver);
    SetFileDialogDriver(nullptr);
    SampleProgramTest::TearDown();
  }

  // Every command of the menu tree, in menu order.
  std::vector<std::pair<UINT, QString>> Items() const {
    std::vector<std::pair<UINT, QString>> items;
    std::function<void(QMenu*)> walk = [&](QMenu* pMenu) {
      for (QAction* pAction : pMenu->actions()) {
        if (pAction->isSeparator()) continue;
        if (pAction->menu()) {
          walk(pAction->menu());
          continue;
        }
        for (UINT nID : m_ids)
          if (m_pFrame->pGetCommandAction(nID) == pAction) items.emplace_back(nID, pAction->text());
      }
    };
    for (QAction* pTop : m_pFrame->menuBar()->actions())
      if (pTop->menu()) walk(pTop->menu());
    return items;
  }
  // The menus ask their commands how to show, as when they open.
  void Update() {
    std::function<void(QMenu*)> open = [&](QMenu* pMenu) {
      emit pMenu->aboutToShow();
      for (QAction* pAction : pMenu->actions())
        if (pAction->menu()) open(pAction->menu());
    };
    for (QAction* pTop : m_pFrame->menuBar()->actions())
      if (pTop->menu()) open(pTop->menu());
  }
  bool Enabled(UINT nID) {
    Update();
    QAction* pAction = m_pFrame->pGetCommandAction(nID);
    return pAction && pAction->isEnabled();
  }
  CSeen Seen() {
    QApplication::processEvents();
    CSeen seen;
    seen.nDialogs = m_dialogs.Captions().size() + m_messages.Records().size() + m_nFileDialogs + m_nClosed;
    seen.bModified = m_pDoc->IsModified();
    seen.bUndo = m_pDoc->OnUpdateUndo();
    seen.bRedo = m_pDoc->OnUpdateRedo();
    CObArray objects;
    m_pDoc->vGetAllObjects(objects);
    seen.nObjects = objects.GetSize();
    seen.nSelected = m_pDoc->m_pSelection ? m_pDoc->m_pSelection->GetSize() : 0;
    seen.nCommand = m_pFrame->pGetCommand() ? m_pFrame->pGetCommand()->m_nID : 0;
    auto* pArea = m_pFrame->findChild<QMdiArea*>();
    seen.nWindows = pArea ? static_cast<int>(pArea->subWindowList().size()) : 0;
    // The plan as the window shows it now (drawn again only when something asked for it).
    CVogView* pView = m_pPlan->GetView();
    const QImage& picture = pView->GetPicture();
    seen.nPicture = qHashBits(picture.constBits(), static_cast<size_t>(picture.sizeInBytes())) ^
                    (static_cast<size_t>(picture.width()) << 20) ^ static_cast<size_t>(picture.height());
    Update();
    for (UINT nID : m_ids) {
      QAction* pAction = m_pFrame->pGetCommandAction(nID);
      seen.checks.push_back(pAction && pAction->isChecked());
    }
    for (QToolBar* pBar : m_pFrame->findChildren<QToolBar*>()) seen.bars.push_back(pBar->isVisible());
    for (const std::string& folder : {m_sProjectDir, m_temp.Path().string()}) {
      std::error_code ec;
      for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
           it.increment(ec))
        seen.files.insert(it->path().string());
    }
    seen.bPreview = m_pFrame->bIsPreviewMode();
    seen.nPaints = m_paints.m_nPaints;
    return seen;
  }
  // Back to the plan window alone, as the walk found it, with every object
  // that an item deleted brought back.
  void BackToThePlan(int nObjects) {
    for (int n = 0; n < 5 && Seen().nObjects != nObjects && m_pDoc->OnUpdateUndo(); ++n)
      m_pFrame->vOnCommand(ID_EDIT_UNDO);
    auto* pArea = m_pFrame->findChild<QMdiArea*>();
    for (QMdiSubWindow* pWindow : pArea->subWindowList())
      if (pWindow->widget() != m_pPlan) pWindow->close();
    QApplication::processEvents();
    for (QMdiSubWindow* pWindow : pArea->subWindowList())
      if (pWindow->widget() == m_pPlan) pArea->setActiveSubWindow(pWindow);
    QApplication::processEvents();
  }

  CChildFrame* m_pPlan = nullptr;
  std::string m_sProjectDir;
  CRScriptedDialogs m_dialogs;
  CRModalDriver* m_pPrevDriver = nullptr;
  CRScriptedMessages m_messages;
  size_t m_nFileDialogs = 0;
  size_t m_nClosed = 0;
  std::vector<std::string> m_closedKinds;  // the classes of the dialogs closed
  QTimer* m_pCloser = nullptr;
  CPaintCounter m_paints;
  std::vector<UINT> m_ids;

  void WalkContextMenus(bool bExtraItems, std::set<UINT>& walked);
};

// The walk of the context menus; with the test flag of the extra items set
// the object menus carry the diagnostic items as well. The ids walked are added to the set.
void MenuWalkTest::WalkContextMenus(bool bExtraItems, std::set<UINT>& walked) {
  m_pFrame->m_TestFlags.vSet(kExtraItemsFlag, bExtraItems ? 1 : 0);
  for (UINT nID = 1; nID < 65536; ++nID)
    if (m_pFrame->pGetCommandAction(nID)) m_ids.push_back(nID);
  m_pPlan->GetView()->viewport()->installEventFilter(&m_paints);
  CRCommandHost& engine = GetCommandEngine();

  // An item of a context menu with its state, as it would show now.
  struct CItem {
    UINT nID;
    QString sText;
    bool bEnabled;
    QString sReason;
  };
  const auto itemsOf = [](CGContextMenu& menu) {
    std::vector<CItem> items;
    const CGContextMenu::Chooser old = CGContextMenu::SetChooser([&](CGContextMenu& shown) {
      std::function<void(QMenu*, bool)> walk = [&](QMenu* pMenu, bool bEnabled) {
        for (QAction* pAction : pMenu->actions()) {
          if (pAction->isSeparator()) continue;
          if (pAction->menu()) {
            walk(pAction->menu(), bEnabled && pAction->isEnabled());
            continue;
          }
          if (nGetActionCommand(pAction) > 0)
            items.push_back({static_cast<UINT>(nGetActionCommand(pAction)), pAction->text(),
                             bEnabled && pAction->isEnabled(), pAction->statusTip()});
        }
      };
      walk(&shown, true);
      return 0;
    });
    menu.nTrackContextMenu(nullptr, 0);
    CGContextMenu::SetChooser(old);
    return items;
  };
  const auto greyedIn = [](const std::vector<CItem>& items, UINT nID) {
    return std::any_of(items.begin(), items.end(),
                       [&](const CItem& item) { return item.nID == nID && !item.bEnabled; });
  };

  // One object of each kind the sample holds, and all its trusses.
  CObArray all;
  m_pDoc->vGetAllObjects(all);
  std::map<short, CObject*> firstOfKind;
  for (CObject* p : all) firstOfKind.emplace(nGetClassCode(p), p);
  ASSERT_GT(firstOfKind.size(), 3u) << "walls, trusses, roofs and more";
  struct CSelection {
    std::string sName;
    std::function<void()> select;
  };
  std::vector<CSelection> selections;
  selections.push_back({"nothing (the empty-spot menu)", [this]() { m_pDoc->m_pSelection->vDeselectAll(); }});
  selections.push_back({"all trusses", [this]() {
                          m_pDoc->m_pSelection->vDeselectAll();
                          m_pFrame->vOnCommand(ID_SELECT_ALL_TRUSSES);
                        }});
  // Looked up afresh each time: an item and its undo leave other objects behind.
  for (const auto& entry : firstOfKind) {
    const short nCode = entry.first;
    selections.push_back({"one object of kind " + std::to_string(nCode), [this, nCode]() {
                            m_pDoc->m_pSelection->vDeselectAll();
                            CObArray now;
                            m_pDoc->vGetAllObjects(now);
                            for (CObject* p : now)
                              if (nGetClassCode(p) == nCode) {
                                m_pDoc->m_pSelection->Add(p);
                                break;
                              }
                          }});
  }

  // Commands that need what the offscreen test platform lacks or a running
  // design program: their own tests cover them.
  const std::set<UINT> elsewhere = {ID_AUTO_NEW_JOB, ID_SEND_CHANGED_MARKS};
  const auto menuItems = [&]() {
    if (m_pDoc->m_pSelection->GetSize() == 0) {
      CRWhitespaceMenu menu(IDR_MENU_WHITESPACE);
      return itemsOf(menu);
    }
    CVogMenu menu;
    return itemsOf(menu);
  };

  // What cannot act in the sample shows greyed: the selection command runs
  // already, nothing is copied and the sample has no background. The
  // trusses' property sheet is there: Properties works on trusses.
  engine.vCancelCommand();
  selections[0].select();
  const std::vector<CItem> idle = menuItems();
  for (UINT nID : {UINT(ID_CMD_SELECT), UINT(ID_EDIT_PASTE), UINT(ID_SELECT_BACKGROUND), UINT(ID_DELETE_BACKGROUND),
                   UINT(ID_TAKE_OVER_BACKGROUND)})
    EXPECT_TRUE(greyedIn(idle, nID)) << nID << " greyed on an empty spot";
  selections[1].select();
  EXPECT_FALSE(greyedIn(menuItems(), ID_PROPERTIES)) << "Properties works on trusses";

  const int nObjects = Seen().nObjects;
  std::vector<std::string> inert;
  std::vector<std::string> unexplained;
  size_t nWalked = 0;
  for (const CSelection& selection : selections) {
    SCOPED_TRACE(selection.sName);
    engine.vCancelCommand();
    selection.select();
    const std::vector<CItem> items = menuItems();
    EXPECT_FALSE(items.empty()) << "a right click offers something";
    for (const CItem& item : items) {
      const std::string sItem = selection.sName + ": " + std::to_string(item.nID) + " " + item.sText.toStdString();
      if (!item.bEnabled) {
        // A kind item is greyed while its kind is not selected: it says so by its text.
        if (item.sReason.isEmpty() && !CMainFrame::bIsKindItem(item.nID)) unexplained.push_back(sItem);
        continue;
      }
      if (elsewhere.count(item.nID) || CMainFrame::bIsKindItem(item.nID)) continue;
      SCOPED_TRACE(sItem);
      engine.vCancelCommand();
      selection.select();
      // The fault is provoked only when the question is answered Yes.
      if (item.nID == ID_PROVOKE_FAULT) m_messages.vQueueAnswer(IDNO);
      const CSeen before = Seen();
      walked.insert(item.nID);
      engine.vPostCommand(item.nID);
      engine.nProcessPosted();
      const CSeen after = Seen();
      ++nWalked;
      if (after == before) inert.push_back(sItem);
      engine.vCancelCommand();
      BackToThePlan(nObjects);
    }
  }
  EXPECT_GT(nWalked, 20u);
  EXPECT_TRUE(inert.empty()) << "offered items that did nothing one can see:\n" << ::testing::PrintToString(inert);
  EXPECT_TRUE(unexplained.empty()) << "greyed items without a reason:\n" << ::testing::PrintToString(unexplained);
  m_pFrame->m_TestFlags.vSet(kExtraItemsFlag, 0);
}

TEST_F(MenuWalkTest, EveryEnabledItemDoesSomethingAndLaterOnesAreGreyed) {
  // The ids of every action the frame made for its menus.
  for (UINT nID = 1; nID < 65536; ++nID)
    if (m_pFrame->pGetCommandAction(nID)) m_ids.push_back(nID);
  m_pPlan->GetView()->viewport()->installEventFilter(&m_paints);

  // What the walk does before an item so that the item has something to do.
  std::map<UINT, std::function<void()>> prepare = {
      // Already at the extents after opening: from further out.
      {ID_ZOOM_EXTENTS, [this]() { m_pFrame->vOnCommand(ID_ZOOM_OUT_HALF); }},
      // Delete needs a selection.
      {ID_DELETE_KEY, [this]() { m_pFrame->vOnCommand(ID_SELECT_ALL_TRUSSES); }},
      // A cassette is made of selected trusses (the roof-area run before it
      // went back to an empty selection).
      {ID_CREATE_CASSETTE, [this]() { m_pFrame->vOnCommand(ID_SELECT_ALL_TRUSSES); }},
      // The reset shows the bars again.
      {ID_RESET_BARS, [this]() { m_pFrame->pGetBar1()->setVisible(false); }},
      // The roof mode is the sample's own: from the floor mode.
      {ID_FLOOR_MODE_BASE, [this]() { m_pDoc->vSetCommonShort(kFloorModeSetting, 1); }},
  };
  // The 3-D window needs an OpenGL context, which the offscreen platform
  // does not give: the 3-D view's own tests open it off screen.
  // Bringing new trusses in has nothing to take while the design program made
  // none for the sample; the design link's own tests give it some.
  // The changed quantities go to the design program, which does not run here;
  // what the command records is checked by its own test.
  // Tiling one window that already fills the area changes nothing one can
  // see; the window commands' own test tiles several.
  // The sends by mark take the sample's trusses, which have exchange files,
  // and go to the design program as well: their own test gives them a
  // scripted one. So do the cut bill and the production lists, whose own
  // tests answer their dialogs.
  const std::set<UINT> elsewhere = {ID_SHOW_3D_VIEW,           ID_WINDOW_SIDE_BY_SIDE, ID_AUTO_NEW_JOB,
                                    ID_SEND_CHANGED_MARKS,     ID_WINDOW_TILE_VERT,    ID_SEND_SELECTED_MARKS,
                                    ID_SEND_TRUSSES,           ID_SEND_KIND_MARKS,     ID_SEND_TRUSSES_917,
                                    ID_SEND_MARKS_MODE_2_MENU, ID_PRINT_CUT_BILL,      ID_PRINT_PROD,
                                    ID_PRINT_PROD_VALLEYS};
  // They end the project or the program: tried after the walk.
  const std::set<UINT> ending = {ID_FILE_CLOSE, ID_CLOSE_ALL, ID_APP_EXIT};
  // Their work comes with a later part: greyed until then (none now).
  const std::set<UINT> later = {};

  const auto selectAll = [this]() { m_pFrame->vOnCommand(ID_SELECT_ALL); };
  for (UINT nID = ID_KIND_FIRST; nID <= ID_KIND_LAST; ++nID) prepare.emplace(nID, selectAll);
  for (UINT nID : {UINT(ID_KIND_ALL), UINT(ID_KIND_GROUP_OBJECT), UINT(ID_KIND_POLYGON), UINT(ID_KIND_LOAD_AREA),
                   UINT(ID_KIND_3D_OBJECT)})
    prepare.emplace(nID, selectAll);
  const int nObjects = Seen().nObjects;
  const std::vector<std::pair<UINT, QString>> items = Items();
  ASSERT_GT(items.size(), 40u) << "the project window's menus are there";
  // Greyed in the sample as the walk finds it, for a reason of their own
  // (the others are greyed until something is selected, or say why).
  const std::map<UINT, const char*> greyedBecause = {
      {ID_EDIT_UNDO, "nothing done yet"},
      {ID_EDIT_REDO, "nothing undone yet"},
      {ID_EDIT_PASTE, "nothing copied yet"},
      {ID_EDIT_MEASURE_POINTS, "needs one dimension line selected"},
      {ID_SELECT_BACKGROUND, "the sample has no background"},
      {ID_DELETE_BACKGROUND, "the sample has no background"},
      {ID_TAKE_OVER_BACKGROUND, "the sample has no background"},
      {ID_TOGGLE_BACKGROUND, "the sample has no background"},
      {ID_TC_ANT, "needs one truss selected"},
      {ID_TC_AREA, "needs one truss selected"},
      {ID_TC_DIST, "needs one truss selected"},
      {ID_INTER_BEAMS, "needs attic trusses along a valley"},
      {ID_SEND_TRUSS, "needs the trusses of one mark selected"},
      {ID_SEND_SELECTED_TRUSS, "needs one designed mark selected"},
      {ID_DESIGN_REQUEST, "the sample's trusses have no design status"},
      {ID_DELETE_DESIGN_RESULTS, "the sample's trusses have no design status"},
      {ID_COPY_DESIGN, "needs the designed trusses of one mark selected"},
      {ID_PASTE_DESIGN, "no design copied yet"},
      {ID_SEND_NAMES, "the sample's trusses have no design status"},
      {ID_SEND_DESIGNED_TRUSSES, "the sample has no designed truss"},
      {ID_SEND_STATUS_NAMES, "the sample's trusses have no design status"},
      {ID_SEND_MARKS_MODE_1, "no reviewer is signed in"},
      {ID_SEND_MARKS_MODE_0, "no reviewer is signed in"},
      {ID_DIMENSION_CASSETTES, "the sample has no cassette"},
      {ID_EXTEND_CASSETTE, "the sample has no cassette to add to"},
      {ID_EXPORT_CASSETTES_DXF, "needs cassettes selected (their own test exports some)"},
      {ID_PRINT_CASSETTES, "needs cassettes selected (their own test prints some)"},
      {ID_TIME_CASE_NEXT, "the sample has no time cases"},
      {ID_TIME_CASE_PREVIOUS, "the sample has no time cases"},
      {ID_TIME_CASE_TENTH_ON, "the sample has no time cases"},
      {ID_TIME_CASE_TENTH_BACK, "the sample has no time cases"},
      {ID_TIME_CASE_NONE, "the sample has no time cases"},
      {ID_TIME_CASE_LAST, "the sample has no time cases"},
      {ID_SIGN_DESIGNER, "user sign-in is off"},
      {ID_SIGN_REVIEWER, "user sign-in is off"},
      {ID_REMOVE_REVIEW, "user sign-in is off"},
      {ID_SIGNATURES, "user sign-in is off"},
  };
  std::vector<std::pair<UINT, std::string>> greyed;
  std::vector<std::string> inert;
  for (const auto& [nID, sText] : items) {
    SCOPED_TRACE(std::to_string(nID) + " " + sText.toStdString());
    if (later.count(nID)) {
      EXPECT_FALSE(Enabled(nID)) << "comes with a later part: greyed";
      EXPECT_FALSE(m_pFrame->pGetCommandAction(nID)->statusTip().isEmpty()) << "the greyed item says why";
      continue;
    }
    if (ending.count(nID) || elsewhere.count(nID)) continue;
    if (auto it = prepare.find(nID); it != prepare.end()) it->second();
    if (!Enabled(nID)) {
      greyed.emplace_back(nID, sText.toStdString());
      continue;
    }
    const CSeen before = Seen();
    m_pFrame->vOnCommand(nID);
    GetCommandEngine().nProcessPosted();
    const CSeen after = Seen();
    if (after == before) inert.push_back(std::to_string(nID) + " " + sText.toStdString());
    BackToThePlan(nObjects);
  }
  EXPECT_TRUE(inert.empty()) << "enabled items that did nothing one can see:\n" << ::testing::PrintToString(inert);
  // Every greyed item is greyed for a reason: it says why, it waits for a
  // selection (everything selected enables it), a kind item waits for its
  // kind, or the table above names the reason.
  m_pFrame->vOnCommand(ID_SELECT_ALL);
  std::vector<std::string> unexplained;
  for (const auto& [nID, sText] : greyed) {
    QAction* pAction = m_pFrame->pGetCommandAction(nID);
    if (greyedBecause.count(nID) || CMainFrame::bIsKindItem(nID) || Enabled(nID) || !pAction->statusTip().isEmpty())
      continue;
    unexplained.push_back(std::to_string(nID) + " " + sText);
  }
  m_pDoc->m_pSelection->vDeselectAll();
  EXPECT_TRUE(unexplained.empty()) << "greyed items without a reason:\n" << ::testing::PrintToString(unexplained);

  // Close ends the project window.
  ASSERT_TRUE(Enabled(ID_FILE_CLOSE));
  m_pDoc->SetModifiedFlag(false);
  m_pFrame->vOnCommand(ID_FILE_CLOSE);
  QApplication::processEvents();
  EXPECT_EQ(m_pFrame->pGetActiveChildFrame(), nullptr);
}

// File > Print on the plan asks the printer first, in the print dialog
// (whose printers include printing to a PDF file); cancelled, it prints nothing.
TEST_F(MenuWalkTest, FilePrintOnThePlanOpensThePrintDialog) {
  m_ids.push_back(ID_FILE_PRINT);
  bool bInFileMenu = false;
  for (const auto& [nID, sText] : Items())
    if (nID == ID_FILE_PRINT) bInFileMenu = sText.contains("Print");
  EXPECT_TRUE(bInFileMenu) << "the project window's menu offers File > Print";
  ASSERT_TRUE(Enabled(ID_FILE_PRINT));
  const CSeen before = Seen();
  m_pFrame->vOnCommand(ID_FILE_PRINT);
  QApplication::processEvents();
  EXPECT_EQ(m_closedKinds, std::vector<std::string>{"QPrintDialog"});
  CSeen after = Seen();
  after.nDialogs = before.nDialogs;
  EXPECT_EQ(after.files, before.files) << "a cancelled print writes nothing";
}

// Design > Print cassettes waits for a selected cassette and then prints it
// through the print dialog of the printouts (cancelled here).
TEST_F(MenuWalkTest, PrintCassettesPrintsTheSelectedCassettesThroughThePrintDialog) {
  m_ids.push_back(ID_PRINT_CASSETTES);
  m_pFrame->vOnCommand(ID_SELECT_ALL_TRUSSES);
  m_pFrame->vOnCommand(ID_CREATE_CASSETTE_AT_ONCE);
  GetCommandEngine().nProcessPosted();
  CRCassetteAr* pCassettes = m_pDoc->pGetCassetteAr();
  ASSERT_TRUE(pCassettes && pCassettes->GetSize() == 1) << "the menu made a cassette of the sample's trusses";
  m_pDoc->m_pSelection->vDeselectAll();
  EXPECT_FALSE(Enabled(ID_PRINT_CASSETTES)) << "no cassette selected";
  m_pDoc->m_pSelection->Add(pCassettes->pGetCassette(0));
  ASSERT_TRUE(Enabled(ID_PRINT_CASSETTES));
  m_closedKinds.clear();
  m_pFrame->vOnCommand(ID_PRINT_CASSETTES);
  QApplication::processEvents();
  EXPECT_EQ(m_closedKinds, std::vector<std::string>{"QPrintDialog"});
}

// The plan's context menus, as a right click opens them: the empty-spot menu,
// and the object menu for one object of every kind the sample holds and for
// all its trusses. Every item offered enabled does something one can see;
// an item that cannot act there is greyed and says why, as in the main menu.
TEST_F(MenuWalkTest, EveryContextMenuItemOfferedDoesSomething) {
  std::set<UINT> walked;
  WalkContextMenus(false, walked);
}

// The same with the test flag that adds the diagnostic items: they are
// offered, and each does something one can see.
TEST_F(MenuWalkTest, EveryDiagnosticItemOfferedDoesSomething) {
  std::set<UINT> walked;
  WalkContextMenus(true, walked);
  for (UINT nID : {UINT(ID_TRACE_SELECTION), UINT(ID_TEST_FLAG_DIALOG), UINT(ID_TIME_REDRAW), UINT(ID_TIME_RECALC),
                   UINT(ID_TIME_TOGGLE), UINT(ID_PROVOKE_FAULT)})
    EXPECT_EQ(walked.count(nID), 1u) << nID << " offered and walked";
}

// Every item of the menus the main window and its plan windows show has a
// handler: an item nothing routes would sit in a menu doing nothing.
TEST_F(MenuWalkTest, EveryMenuItemHasAHandler) {
  // (Menu 129 only lends its texts: the frame never shows it.)
  const UINT menus[] = {
      3072,           3071,           IDR_MENU_OBJECTS, IDR_MENU_OBJECTS_LIST_FOCUS, IDR_MENU_WHITESPACE,
      IDR_MENU_KINDS, IDR_MENU_TRUSS, IDR_MENU_EXTRA,   IDR_MENU_TRUSS_LIST,         IDR_MENU_POINTS};
  std::vector<std::string> unrouted;
  size_t nItems = 0;
  std::function<void(UINT, const std::vector<CRMenuItem>&)> walk = [&](UINT nMenu,
                                                                       const std::vector<CRMenuItem>& items) {
    for (const CRMenuItem& item : items) {
      if (item.eKind == CRMenuItem::kPopup) walk(nMenu, item.items);
      // The recent files' placeholder gives way to the list when it opens.
      if (item.eKind != CRMenuItem::kCommand || item.nId == ID_FILE_MRU_FILE1) continue;
      ++nItems;
      if (!m_pFrame->bRoutes(item.nId))
        unrouted.push_back("menu " + std::to_string(nMenu) + ": " + std::to_string(item.nId) + " " +
                           item.sText.c_str());
    }
  };
  for (UINT nMenu : menus) {
    CRMenuResource menu;
    ASSERT_TRUE(bLoadMenuResource(nMenu, menu)) << nMenu;
    walk(nMenu, menu);
  }
  EXPECT_GT(nItems, 200u) << "the menus are there";
  EXPECT_TRUE(unrouted.empty()) << "menu items without a handler:\n" << ::testing::PrintToString(unrouted);
  // And an id nothing routes shows greyed.
  EXPECT_FALSE(m_pFrame->bRoutes(1));
  EXPECT_FALSE(m_pFrame->GetCommandState(1).bEnabled);
}

}  // namespace
