// The main frame's bars and menus, its print-preview mode, its link to the
// design program and the document's way to the windows.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QToolBar>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/childfrm.h"
#include "app/kbw_link.h"
#include "app/mainfrm.h"
#include "app/print_preview.h"
#include "app/regression_link.h"
#include "app/single_instance.h"
#include "app/tool_bars.h"
#include "app/vogapp.h"
#include "app_fixture.h"
#include "commands/engine.h"
#include "document/auto_scale.h"
#include "document/doc_frames.h"
#include "document/vogdoc.h"
#include "marks/mark_lookup.h"
#include "model/command_ids.h"
#include "model/display_items.h"
#include "model/draw_context.h"
#include "model/obarray.h"
#include "platform/collections.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/qt/qpainter_dc.h"
#include "truss/truss.h"
#include "views/vogview.h"

namespace {

// The program's pictures are read beside the catalogue of the source tree.
class FrameTest : public apptest::ProgramTest {
 protected:
  CScopedEnv m_catalogue{"TEGVALD_CATALOGUE", TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.lang"};
};

// Stands in for the design program on its socket: takes every request as the
// design link sends it ("VOGCMD <code>", a line break, the text and a zero
// byte) and answers each with notification 0, on a thread of its own, since a
// request waits for its answer.
class CScriptedDesignProgram {
 public:
  struct CRequest {
    int nCode = 0;
    std::string sText;
  };

  CScriptedDesignProgram() : m_sPath(sGetKbwSocket().str()) {
    ::unlink(m_sPath.c_str());
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (m_sPath.empty() || m_sPath.size() >= sizeof addr.sun_path) return;
    std::memcpy(addr.sun_path, m_sPath.c_str(), m_sPath.size() + 1);
    m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    m_bListening =
        m_fd >= 0 && ::bind(m_fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0 && ::listen(m_fd, 8) == 0;
    if (m_bListening) m_thread = std::thread([this]() { vServe(); });
  }
  ~CScriptedDesignProgram() {
    if (m_fd >= 0) {
      ::shutdown(m_fd, SHUT_RDWR);  // ends the waiting accept
      if (m_thread.joinable()) m_thread.join();
      ::close(m_fd);
    }
    ::unlink(m_sPath.c_str());
  }
  CScriptedDesignProgram(const CScriptedDesignProgram&) = delete;
  CScriptedDesignProgram& operator=(const CScriptedDesignProgram&) = delete;

  // Lets the requests in flight arrive.
  std::vector<CRequest> Received(size_t nCount) {
    QElapsedTimer timer;
    timer.start();
    for (;;) {
      {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_received.size() >= nCount || timer.elapsed() >= 3000) return m_received;
      }
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
  }

  bool m_bListening = false;

 private:
  void vServe() {
    for (;;) {
      const int c = ::accept(m_fd, nullptr, nullptr);
      if (c < 0) return;
      std::string bytes;
      char buf[256];
      ssize_t n = 0;
      while ((n = ::recv(c, buf, sizeof buf, 0)) > 0) bytes.append(buf, static_cast<size_t>(n));
      // A look whether the program runs sends nothing and needs no answer.
      const size_t eol = bytes.find('\n');
      if (eol != std::string::npos && bytes.compare(0, 7, "VOGCMD ") == 0) {
        CRequest r;
        r.nCode = std::atoi(bytes.substr(7, eol - 7).c_str());
        r.sText = bytes.substr(eol + 1);
        if (!r.sText.empty() && r.sText.back() == '\0') r.sText.pop_back();
        {
          const std::lock_guard<std::mutex> lock(m_mutex);
          m_received.push_back(r);
        }
        ::send(c, "VOGCMD 0\n", 9, MSG_NOSIGNAL);
      }
      ::close(c);
    }
  }

  std::string m_sPath;
  int m_fd = -1;
  std::thread m_thread;
  std::mutex m_mutex;
  std::vector<CRequest> m_received;
};

// Exit or Close chosen from a menu closes the last window, which changes the
// menu bar while that menu is still handling its click: the old pop-ups must
// live until control is back in the event loop.
TEST_F(FrameTest, AMenuOutlivesTheCommandThatReplacesTheMenuBar) {
  const char* argv[] = {"tegvald", TEGVALD_SAMPLE};
  CVogApp app;
  ASSERT_TRUE(app.InitInstance(2, argv));
  CMainFrame* pFrame = app.pGetMainFrame();
  pFrame->vSetFrameMenu(3071);
  ASSERT_FALSE(pFrame->menuBar()->actions().isEmpty());
  const QPointer<QMenu> pFile = pFrame->menuBar()->actions().front()->menu();
  ASSERT_FALSE(pFile.isNull());
  pFrame->vSetFrameMenu(3072);
  EXPECT_FALSE(pFile.isNull()) << "still alive while the command that changed the bar runs";
  EXPECT_FALSE(pFile->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(pFile.isNull()) << "and gone afterwards";
  app.ExitInstance();
}

TEST_F(FrameTest, TheWallsItemTicksWhileTheWallsAreShown) {
  const char* argv[] = {"tegvald", TEGVALD_SAMPLE};
  CVogApp app;
  ASSERT_TRUE(app.InitInstance(2, argv));
  CMainFrame* pFrame = app.pGetMainFrame();
  CVogView* pView = pFrame->pGetActiveChildFrame()->GetView();
  pFrame->vSetFrameMenu(3072);
  pFrame->vSetFrameMenu(3071);
  QAction* pWalls = pFrame->pGetCommandAction(ID_SHOW_WALLS);
  QAction* pOutside = pFrame->pGetCommandAction(ID_SHOW_WALL_OUTSIDE);
  ASSERT_NE(pWalls, nullptr) << "the plan menu offers the walls themselves";
  ASSERT_NE(pOutside, nullptr);
  EXPECT_EQ(pWalls->text().toStdString(), "&Walls");
  pFrame->vOnCommand(ID_REFRESH_VIEW);
  ASSERT_TRUE(pWalls->isCheckable());
  EXPECT_TRUE(pView->m_ShowMode.bIsOn(SHOW_WALLS));
  EXPECT_TRUE(pWalls->isChecked()) << "the walls are drawn, so their item is ticked";
  EXPECT_EQ(pOutside->isChecked(), pView->m_ShowMode.bIsOn(SHOW_WALL_OUTSIDE) != 0);

  pFrame->vOnCommand(ID_SHOW_WALLS);
  EXPECT_FALSE(pView->m_ShowMode.bIsOn(SHOW_WALLS));
  EXPECT_FALSE(pWalls->isChecked());
  pFrame->vOnCommand(ID_SHOW_WALLS);
  EXPECT_TRUE(pWalls->isChecked());
  // Every display toggle of the menu carries its tick.
  for (UINT nID : {ID_SHOW_TRUSSES, ID_SHOW_ROOF_PLANES, ID_SHOW_BRACING, ID_SHOW_WALL_OUTSIDE})
    if (QAction* p = pFrame->pGetCommandAction(nID)) EXPECT_TRUE(p->isCheckable()) << nID;
  app.ExitInstance();
}

TEST_F(FrameTest, EveryBarHasAPicturePerButton) {
  for (UINT nBar : {IDR_DEFAULT_MENU_IMAGES, IDR_MAIN_BAR, IDR_SECOND_BAR, IDR_LAYER_BAR, IDR_PREVIEW_BAR}) {
    SCOPED_TRACE(nBar);
    std::map<UINT, QIcon> icons;
    ASSERT_TRUE(bLoadToolBarPictures(nBar, icons));
    for (UINT nID : GetToolBarButtons(nBar))
      if (nID != 0) EXPECT_FALSE(icons[nID].isNull()) << nID;
  }
  std::map<UINT, QIcon> icons;
  EXPECT_FALSE(bLoadToolBarPictures(4711, icons)) << "an unknown bar has no pictures";
  CScopedEnv elsewhere{"TEGVALD_CATALOGUE", "/nonexistent/ZuzUdezuv_SA.lang"};
  EXPECT_FALSE(bLoadToolBarPictures(IDR_SECOND_BAR, icons));
  EXPECT_TRUE(icons.empty());
}

TEST_F(FrameTest, ButtonsAndMenuItemsShowTheBarsPictures) {
  const char* argv[] = {"tegvald", TEGVALD_SAMPLE};
  CVogApp app;
  ASSERT_TRUE(app.InitInstance(2, argv));
  CMainFrame* pFrame = app.pGetMainFrame();
  // The plan window's bar holds its buttons in order, each with its picture.
  std::vector<UINT> shown;
  for (QAction* pAction : pFrame->pGetBar1()->actions()) {
    if (pAction->isSeparator()) continue;
    EXPECT_FALSE(pAction->icon().isNull()) << pAction->text().toStdString();
    shown.push_back(0);
  }
  std::vector<UINT> buttons;
  for (UINT nID : GetToolBarButtons(IDR_SECOND_BAR))
    if (nID) buttons.push_back(0);
  EXPECT_EQ(shown.size(), buttons.size());
  // The menu item is the same command: the same picture.
  QAction* pExtents = pFrame->pGetCommandAction(ID_ZOOM_EXTENTS);
  ASSERT_NE(pExtents, nullptr);
  EXPECT_FALSE(pExtents->icon().isNull());
  bool bInMenu = false;
  for (QAction* pTop : pFrame->menuBar()->actions())
    if (pTop->menu() && pTop->menu()->actions().contains(pExtents)) bInMenu = true;
  EXPECT_TRUE(bInMenu);
  // The layer bar holds the current-layer combo in place of its button.
  EXPECT_EQ(pFrame->pGetLayerBar()->actions().size(), 1);
  EXPECT_EQ(pFrame->pGetCommandAction(kLayerComboButton), nullptr);
  app.ExitInstance();
}

TEST_F(FrameTest, OnlyTheBarsOfTheBarListShowAndHide) {
  const char* argv[] = {"tegvald", TEGVALD_SAMPLE};
  CVogApp app;
  ASSERT_TRUE(app.InitInstance(2, argv));
  CMainFrame* pFrame = app.pGetMainFrame();
  const auto visible = [pFrame]() {
    std::vector<bool> shown;
    for (QToolBar* pBar : pFrame->findChildren<QToolBar*>()) shown.push_back(pBar->isVisibleTo(pFrame));
    return shown;
  };
  ASSERT_EQ(pFrame->GetBarList().size(), 2u);
  const std::vector<bool> before = visible();
  // Commands of bars that are not on the list change nothing.
  for (UINT nID : {32940u, 33302u}) {
    pFrame->vOnCommand(nID);
    EXPECT_EQ(visible(), before) << nID;
    EXPECT_FALSE(pFrame->OnUpdateBarToggle(nID));
  }
  EXPECT_TRUE(pFrame->OnUpdateBarToggle(ID_BAR_SECOND));
  pFrame->vOnCommand(ID_BAR_SECOND);
  EXPECT_FALSE(pFrame->pGetBar1()->isVisibleTo(pFrame));
  EXPECT_FALSE(pFrame->OnUpdateBarToggle(ID_BAR_SECOND));
  EXPECT_TRUE(pFrame->pGetLayerBar()->isVisibleTo(pFrame));
  pFrame->vOnCommand(ID_BAR_SECOND);
  EXPECT_TRUE(pFrame->OnUpdateBarToggle(ID_BAR_SECOND));
  app.ExitInstance();
}

TEST_F(FrameTest, ThePreviewBarAndMenuBelongToThePreviewOnly) {
  const char* argv[] = {"tegvald", TEGVALD_SAMPLE};
  CVogApp app;
  ASSERT_TRUE(app.InitInstance(2, argv));
  CMainFrame* pFrame = app.pGetMainFrame();
  QToolBar* pPreview = pFrame->pGetPreviewBar();
  ASSERT_NE(pPreview, nullptr);
  EXPECT_TRUE(pPreview->isHidden());
  pFrame->vShowPreviewBars();
  EXPECT_FALSE(pPreview->isHidden());
  pFrame->vHidePreviewBars();
  EXPECT_TRUE(pPreview->isHidden());

  pFrame->OnSetPreviewMode(true);
  EXPECT_TRUE(pFrame->bIsPreviewMode());
  EXPECT_EQ(pFrame->nGetFrameMenu(), static_cast<UINT>(IDR_PREVIEW_MENU));
  QAction* pClose = pFrame->pGetCommandAction(ID_PREVIEW_CLOSE);
  ASSERT_NE(pClose, nullptr);
  EXPECT_FALSE(pClose->icon().isNull());
  pFrame->OnSetPreviewMode(false);
  EXPECT_EQ(pFrame->nGetFrameMenu(), 3071u) << "the plan window's menu comes back";

  // Without the printing's runner the preview command is disabled; with it the
  // command hands the active plan view over.
  std::optional<TRServiceScope<CRPrintPreviewServices>> none(nullptr);
  pFrame->vOnCommand(ID_REFRESH_VIEW);
  QAction* pCommand = pFrame->pGetCommandAction(ID_FILE_PRINT_PREVIEW);
  ASSERT_NE(pCommand, nullptr);
  EXPECT_FALSE(pCommand->isEnabled());
  none.reset();
  // The printing's runner: it hands the view over and switches the frame into preview mode.
  class CPreviewRunner : public CRPrintPreviewServices {
   public:
    void vRunPrintPreview(CVogView& view, CMainFrame& frame) override {
      m_pPreviewed = &view;
      frame.OnSetPreviewMode(true);
    }
    CVogView* m_pPreviewed = nullptr;
  } runner;
  CVogView*& pPreviewed = runner.m_pPreviewed;
  std::optional<TRServiceScope<CRPrintPreviewServices>> scope(&runner);
  pFrame->vOnCommand(ID_REFRESH_VIEW);
  EXPECT_TRUE(pCommand->isEnabled());
  pFrame->vOnCommand(ID_FILE_PRINT_PREVIEW);
  EXPECT_EQ(pPreviewed, pFrame->pGetActiveChildFrame()->GetView());
  EXPECT_TRUE(pFrame->bIsPreviewMode());
  pFrame->OnSetPreviewMode(false);
  scope.reset();
  app.ExitInstance();
}

TEST_F(FrameTest, WithoutADesignProgramNothingIsSent) {
  CVogApp app;
  const char* argv[] = {"tegvald"};
  ASSERT_TRUE(app.InitInstance(1, argv));
  CMainFrame* pFrame = app.pGetMainFrame();
  EXPECT_EQ(pFrame->pFindKbwWindow(1, 0), nullptr);
  pFrame->vNotifyKbwBatch(1);
  pFrame->vSendToKbw(nullptr, 14, "A|B", true);
  app.ExitInstance();
}

TEST_F(FrameTest, ARunningDesignProgramGetsItsCommandsAndTheBatchNotice) {
  CScriptedDesignProgram peer;
  ASSERT_TRUE(peer.m_bListening);
  CVogApp app;
  const char* argv[] = {"tegvald"};
  ASSERT_TRUE(app.InitInstance(1, argv));
  CMainFrame* pFrame = app.pGetMainFrame();
  const std::unique_ptr<CRKbwWindow> pWindow = pFrame->pFindKbwWindow(1, 0);
  ASSERT_NE(pWindow, nullptr);
  pFrame->vSendToKbw(pWindow.get(), 14, "A1|B2", true);
  pFrame->vNotifyKbwBatch(0);
  const std::vector<CScriptedDesignProgram::CRequest> received = peer.Received(2);
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].nCode, 14);
  EXPECT_EQ(received[0].sText, "A1|B2");
  EXPECT_EQ(received[1].nCode, kKbwCmdBatch);
  EXPECT_EQ(received[1].sText, "0");
  app.ExitInstance();
}

TEST_F(FrameTest, ABatchStartTellsTheDesignProgram) {
  CScriptedDesignProgram peer;
  ASSERT_TRUE(peer.m_bListening);
  class CIdleRunner : public CRRegressionServices {
   public:
    void vStartBatch(const CString&, int) override {}
    void vSetTestScript(const CString&, const CString&) override {}
  } runner;
  const TRServiceScope<CRRegressionServices> scope(&runner);
  CVogApp app;
  const char* argv[] = {"tegvald", "/t:/jobs"};
  ASSERT_TRUE(app.InitInstance(2, argv));
  const std::vector<CScriptedDesignProgram::CRequest> received = peer.Received(1);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].nCode, kKbwCmdBatch);
  EXPECT_EQ(received[0].sText, "1");
  app.ExitInstance();
}

TEST_F(FrameTest, TheDocumentReachesTheListsOfItsWindows) {
  const char* argv[] = {"tegvald", TEGVALD_SAMPLE};
  CVogApp app;
  ASSERT_TRUE(app.InitInstance(2, argv));
  CRDocFrameLink* pLink = TRService<CRDocFrameLink>::Get();
  ASSERT_NE(pLink, nullptr);
  CRDocFrameList frames;
  pLink->vGetFrames(frames);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0]->pGetDocument(), app.GetDocuments().front());
  EXPECT_EQ(pLink->pGetActivePlanDocument(), app.GetDocuments().front());
  const int nWas = pLink->nGetActiveViewItem(54);
  ASSERT_TRUE(pLink->bToggleActiveViewItem(54));
  EXPECT_NE(pLink->nGetActiveViewItem(54), nWas);
  CGRect extents;
  EXPECT_TRUE(pLink->bComputeActiveExtents(extents));
  EXPECT_NE(pLink->pGetScaleList(), nullptr);
  app.ExitInstance();
  EXPECT_EQ(pLink->pGetActivePlanDocument(), nullptr);
  EXPECT_EQ(pLink->nGetActiveViewItem(54), -1);
}

}  // namespace

namespace {

// A template and a project as the two plain parameters of a start.
TEST_F(FrameTest, TwoPlainParametersMakeAProjectFromATemplate) {
  namespace fs = std::filesystem;
  const fs::path folder = m_temp.Path();
  const std::string sTemplate = (folder / "roof.vgt").string();
  {
    CVogDoc source;
    ASSERT_TRUE(source.bNewFromTemplate(CString((folder / "source.vgp").c_str()), CString()));
    source.vTemplateFile(CString(sTemplate.c_str()), true);
    ASSERT_TRUE(fs::exists(sTemplate));
  }
  struct Case {
    std::string sFirst;
    std::string sProject;
    bool bMade;
  };
  const std::string sExisting = (folder / "old.vgp").string();
  std::FILE* pFile = std::fopen(sExisting.c_str(), "wb");
  ASSERT_NE(pFile, nullptr);
  std::fclose(pFile);
  const Case cases[] = {
      {sTemplate, (folder / "new.vgp").string(), true},
      // Not a template: nothing happens.
      {(folder / "roof.txt").string(), (folder / "other.vgp").string(), false},
      // An existing project is left as it is; only packages open.
      {sTemplate, sExisting, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sFirst + " " + c.sProject);
    const auto nSize = fs::file_size(sExisting);
    const char* argv[] = {"tegvald", c.sFirst.c_str(), c.sProject.c_str()};
    CVogApp app;
    ASSERT_TRUE(app.InitInstance(3, argv)) << "the start goes on in every case";
    ASSERT_EQ(app.GetDocuments().size(), c.bMade ? 1u : 0u);
    if (c.bMade) {
      CVogDoc* pDoc = app.GetDocuments().front();
      EXPECT_EQ(sNativePath(pDoc->GetPathName()).str(), c.sProject);
      ASSERT_NE(app.pGetMainFrame()->pGetActiveChildFrame(), nullptr);
      EXPECT_EQ(app.pGetMainFrame()->pGetActiveDocument(), pDoc);
      EXPECT_TRUE(pDoc->IsModified()) << "a new project waits to be saved";
      pDoc->SetModifiedFlag(false);
    }
    EXPECT_EQ(fs::file_size(sExisting), nSize);
    app.ExitInstance();
  }
}

}  // namespace

namespace {

// Answers every message box with one button and counts the questions.
class CAnsweringMessages : public CRMessageService {
 public:
  explicit CAnsweringMessages(int nAnswer) : m_nAnswer(nAnswer), m_pPrevious(TRService<CRMessageService>::Set(this)) {}
  ~CAnsweringMessages() override { TRService<CRMessageService>::Set(m_pPrevious); }
  int nAsk(UINT, const CString&, UINT, const CString&) override {
    ++m_nAsked;
    return m_nAnswer;
  }
  int m_nAnswer;
  int m_nAsked = 0;
  CRMessageService* m_pPrevious;
};

TEST_F(FrameTest, CloseAllAsksSavesOrJustClosesByTheKeysHeld) {
  namespace fs = std::filesystem;
  const std::string sCopy = (fs::path(m_temp.Path()) / "copy.vgv").string();
  fs::copy_file(TEGVALD_SAMPLE, sCopy);
  struct Case {
    Qt::KeyboardModifiers keys;
    int nAnswer;
    int nAsked;
    size_t nLeft;
  };
  const Case cases[] = {
      {Qt::NoModifier, IDCANCEL, 1, 2},  // Cancel stops the whole command
      {Qt::NoModifier, IDNO, 2, 0},
      {Qt::ShiftModifier, IDCANCEL, 0, 0},
      {Qt::ShiftModifier | Qt::ControlModifier, IDCANCEL, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.keys));
    const char* argv[] = {"tegvald", TEGVALD_SAMPLE};
    CVogApp app;
    ASSERT_TRUE(app.InitInstance(2, argv));
    ASSERT_NE(app.OpenDocumentFile(CString(sCopy.c_str())), nullptr);
    ASSERT_EQ(app.GetDocuments().size(), 2u);
    for (CVogDoc* pDoc : app.GetDocuments()) pDoc->SetModifiedFlag(true);
    {
      CAnsweringMessages answers(c.nAnswer);
      app.pGetMainFrame()->vCloseAll(c.keys);
      EXPECT_EQ(answers.m_nAsked, c.nAsked);
    }
    EXPECT_EQ(app.GetDocuments().size(), c.nLeft);
    for (CVogDoc* pDoc : app.GetDocuments()) pDoc->SetModifiedFlag(false);
    app.ExitInstance();
  }
}

}  // namespace

namespace {

int nInked(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++n;
  return n;
}

// The subset draw: only the kinds it knows, through their own passes.
TEST_F(FrameTest, TheSubsetDrawShowsTrussesButNotWalls) {
  const char* argv[] = {"tegvald", TEGVALD_SAMPLE};
  CVogApp app;
  ASSERT_TRUE(app.InitInstance(2, argv));
  CVogView* pView = app.pGetMainFrame()->pGetActiveChildFrame()->GetView();
  CVogDoc* pDoc = pView->GetDocument();
  pView->resize(800, 600);
  pView->OnZoomExtents();
  const auto draw = [pView](const CRSelAr& objects) {
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CQPainterDC dc(painter);
    pView->OnPrepareDC(dc);
    CRDrawView view = pView->GetDrawView();
    view.m_pPntBuffer = nullptr;
    CRDrawContext ctx(dc, view, DRAWOUT_SCREEN, nullptr);
    pView->vDrawSubset(objects, &dc, &ctx, 0);
    dc.GetPainter().end();
    return nInked(image);
  };
  CRSelAr walls, trusses;
  CObArray* pWalls = pDoc->m_pData->m_Walls.pGetObArray();
  CObArray* pTrusses = pDoc->m_pData->m_Trusses.pGetObArray();
  ASSERT_GT(pWalls->GetSize(), 0);
  ASSERT_GT(pTrusses->GetSize(), 0);
  for (int i = 0; i < pWalls->GetSize(); ++i) walls.Add(pWalls->GetAt(i));
  for (int i = 0; i < pTrusses->GetSize(); ++i) trusses.Add(pTrusses->GetAt(i));
  EXPECT_EQ(draw(CRSelAr()), 0);
  EXPECT_EQ(draw(walls), 0) << "walls are not among the kinds of the subset";
  EXPECT_GT(draw(trusses), 0);
  walls.RemoveAll();
  trusses.RemoveAll();
  app.ExitInstance();
}

// The sends by mark take the selected trusses that have an exchange file (or,
// with none selected, every shown one that has one), write their marks' files
// and name each mark once by its design name. Without exchange files they
// are greyed; the send by size waits for the size the files give and sends
// nothing; the marks in scope go sorted.
TEST_F(FrameTest, TheSendsByMarkNameEachMarkOnceAndWriteItsFiles) {
  CRScriptedMessages messages;  // a question on the way is answered by default, never waited for
  CScriptedDesignProgram peer;
  ASSERT_TRUE(peer.m_bListening);
  CVogApp app;
  const char* argv[] = {"tegvald", TEGVALD_SAMPLE};
  ASSERT_TRUE(app.InitInstance(2, argv));
  CMainFrame* pFrame = app.pGetMainFrame();
  CVogDoc* pDoc = pFrame->pGetActiveDocument();
  ASSERT_NE(pDoc, nullptr);
  GetCommandEngine().nProcessPosted();
  // The sample comes with exchange files: they go first.
  CRTrussAr* pTrusses = pDoc->pGetTrussAr();
  ASSERT_NE(pTrusses, nullptr);
  ASSERT_GT(pTrusses->GetSize(), 0);
  const std::filesystem::path folder =
      std::filesystem::path(pTrusses->pGetTruss(0)->sGetKbiPath(pDoc).str()).parent_path();
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".kbi") std::filesystem::remove(entry.path());
  for (UINT nID : {UINT(ID_SEND_TRUSSES), UINT(ID_SEND_KIND_MARKS), UINT(ID_SEND_SELECTED_MARKS)})
    EXPECT_FALSE(pFrame->GetCommandState(nID).bEnabled) << nID << ": no truss has an exchange file yet";

  // Two trusses of one mark, and a truss of another mark.
  std::vector<CRTruss*> chosen;
  for (int i = 0; i < pTrusses->GetSize() && chosen.empty(); ++i)
    for (int j = i + 1; j < pTrusses->GetSize() && chosen.empty(); ++j)
      if (pTrusses->pGetTruss(i)->m_sMark.CompareNoCase(pTrusses->pGetTruss(j)->m_sMark) == 0)
        chosen = {pTrusses->pGetTruss(i), pTrusses->pGetTruss(j)};
  ASSERT_EQ(chosen.size(), 2u) << "the sample has two trusses of one mark";
  for (int i = 0; i < pTrusses->GetSize() && chosen.size() < 3; ++i)
    if (pTrusses->pGetTruss(i)->m_sMark.CompareNoCase(chosen[0]->m_sMark) != 0)
      chosen.push_back(pTrusses->pGetTruss(i));
  ASSERT_EQ(chosen.size(), 3u);
  // Only the first mark gets an exchange file.
  pDoc->m_pSelection->Add(chosen[0]);
  pFrame->vOnCommand(ID_WRITE_EXCHANGE_FILES);
  ASSERT_TRUE(std::filesystem::exists(chosen[0]->sGetKbiPath(pDoc).str()));
  const std::string sOther = chosen[2]->sGetKbiPath(pDoc).str();
  ASSERT_FALSE(std::filesystem::exists(sOther));

  // Both trusses of the first mark selected, and the truss without a file.
  for (CRTruss* t : chosen) pDoc->m_pSelection->Add(t);
  EXPECT_TRUE(pFrame->GetCommandState(ID_SEND_TRUSSES).bEnabled);
  pFrame->vOnCommand(ID_SEND_TRUSSES);
  std::vector<CScriptedDesignProgram::CRequest> received = peer.Received(1);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].nCode, 32);
  EXPECT_EQ(received[0].sText, chosen[0]->sGetDesignName().str()) << "one mark, once; the truss without a file is left";
  EXPECT_EQ(pDoc->m_pSelection->GetSize(), 0) << "the send empties the selection";

  // The other members of the family: their request and their mode digit.
  struct CRSendCase {
    UINT nID;
    int nCode;
    const char* pszPrefix;
    bool bWrites;
  };
  const CRSendCase family[] = {
      {ID_SEND_TRUSSES_917, 35, "", true},         {ID_SEND_SELECTED_MARKS, 19, "", true},
      {ID_SEND_MARKS_MODE_2_MENU, 37, "2|", true}, {ID_SEND_MARKS_MODE_2, 37, "2|", true},
      {ID_SEND_PASTED_MARKS, 37, "3|", false},
  };
  size_t nReceived = 1;
  for (const CRSendCase& c : family) {
    SCOPED_TRACE(c.nID);
    for (CRTruss* t : chosen) pDoc->m_pSelection->Add(t);
    pFrame->vOnCommand(c.nID);
    received = peer.Received(++nReceived);
    ASSERT_EQ(received.size(), nReceived);
    EXPECT_EQ(received.back().nCode, c.nCode);
    EXPECT_EQ(received.back().sText, c.pszPrefix + chosen[0]->sGetDesignName().str());
  }
  EXPECT_FALSE(pFrame->GetCommandState(ID_SEND_MARKS_MODE_1).bEnabled) << "no reviewer is signed in";

  // The send by size: no truss gives its size yet, so nothing goes.
  for (CRTruss* t : chosen) pDoc->m_pSelection->Add(t);
  EXPECT_TRUE(pFrame->GetCommandState(ID_SEND_KIND_MARKS).bEnabled);
  pFrame->vOnCommand(ID_SEND_KIND_MARKS);
  // A request returns only once the design program has it: none came.
  EXPECT_EQ(peer.Received(nReceived).size(), nReceived);

  // The marks in scope (the selected trusses' marks, sorted) go with request 34.
  pDoc->m_pSelection->Add(chosen[0]);
  pFrame->vOnCommand(ID_SEND_MARKS_IN_SCOPE);
  received = peer.Received(nReceived + 1);
  ASSERT_EQ(received.size(), nReceived + 1);
  EXPECT_EQ(received.back().nCode, 34);
  EXPECT_EQ(received.back().sText, chosen[0]->sGetDesignName().str());
  pDoc->m_pSelection->vRemoveAll();
  app.ExitInstance();
}

}  // namespace
