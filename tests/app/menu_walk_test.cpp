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
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/childfrm.h"
#include "app/mainfrm.h"
#include "app/print_preview.h"
#include "app_fixture.h"
#include "commands/command.h"
#include "commands/engine.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "model/obarray.h"
#include "platform/messages.h"
#include "platform/qt/dialog.h"
#include "views/vogview.h"
#include "widgets/file_dialog.h"

namespace {

namespace fs = std::filesystem;

// The project's floor-mode switch among the common 16-bit settings.
constexpr int kFloorModeSetting = 245;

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
  QTimer* m_pCloser = nullptr;
  CPaintCounter m_paints;
  std::vector<UINT> m_ids;
};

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
  const std::set<UINT> elsewhere = {ID_SHOW_3D_VIEW, ID_WINDOW_SIDE_BY_SIDE, ID_AUTO_NEW_JOB, ID_SEND_CHANGED_MARKS,
                                    ID_WINDOW_TILE_VERT};
  // They end the project or the program: tried after the walk.
  const std::set<UINT> ending = {ID_FILE_CLOSE, ID_CLOSE_ALL, ID_APP_EXIT};
  // Their work comes with the printing: greyed until then.
  const std::set<UINT> later = {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_PRINT_WIZARD, ID_PRINT_TRUSSES,
                                ID_PRINT_GRID, ID_PRINT_CUT_BILL,     ID_QUOTATION};

  const auto selectAll = [this]() { m_pFrame->vOnCommand(ID_SELECT_ALL); };
  for (UINT nID = ID_KIND_FIRST; nID <= ID_KIND_LAST; ++nID) prepare.emplace(nID, selectAll);
  for (UINT nID : {UINT(ID_KIND_ALL), UINT(ID_KIND_GROUP_OBJECT), UINT(ID_KIND_POLYGON), UINT(ID_KIND_LOAD_AREA),
                   UINT(ID_KIND_3D_OBJECT)})
    prepare.emplace(nID, selectAll);
  const int nObjects = Seen().nObjects;
  const std::vector<std::pair<UINT, QString>> items = Items();
  ASSERT_GT(items.size(), 40u) << "the project window's menus are there";
  std::vector<std::string> inert;
  for (const auto& [nID, sText] : items) {
    SCOPED_TRACE(std::to_string(nID) + " " + sText.toStdString());
    if (later.count(nID)) {
      EXPECT_FALSE(Enabled(nID)) << "comes with a later part: greyed";
      continue;
    }
    if (ending.count(nID) || elsewhere.count(nID)) continue;
    if (auto it = prepare.find(nID); it != prepare.end()) it->second();
    if (!Enabled(nID)) continue;
    const CSeen before = Seen();
    m_pFrame->vOnCommand(nID);
    GetCommandEngine().nProcessPosted();
    const CSeen after = Seen();
    if (after == before) inert.push_back(std::to_string(nID) + " " + sText.toStdString());
    BackToThePlan(nObjects);
  }
  EXPECT_TRUE(inert.empty()) << "enabled items that did nothing one can see:\n" << ::testing::PrintToString(inert);

  // Close ends the project window.
  ASSERT_TRUE(Enabled(ID_FILE_CLOSE));
  m_pDoc->SetModifiedFlag(false);
  m_pFrame->vOnCommand(ID_FILE_CLOSE);
  QApplication::processEvents();
  EXPECT_EQ(m_pFrame->pGetActiveChildFrame(), nullptr);
}

}  // namespace
