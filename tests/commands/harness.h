// The command harness: a real plan view off screen on a small project, the
// program's command engine, and helpers that drive commands through queued
// ids and synthetic mouse and key events. Posted ids run only when a test
// calls Run(), so a test sees that an input posts and never steps itself.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <memory>
#include <set>

#include "commands/command.h"
#include "commands/engine.h"
#include "commands/input.h"
#include "commands/plan_link.h"
#include "document/vogdoc.h"
#include "model/obarray.h"
#include "platform/keys.h"
#include "platform/resources.h"
#include "support/qt_app.h"
#include "truss/truss.h"
#include "truss/truss_services.h"
#include "views/vogview.h"
#include "widgets/entry_keys.h"
#include "widgets/menu_resource.h"
#include "wiring/install_model.h"
#include "wiring/program/object_menu_rules.h"
#include "wiring/program/shell_services.h"

namespace cmdtest {

// The project's truss-mark formats: twenty sub-types per main type.
class CTestTrussFormats : public CRTrussFormatServices {
 public:
  bool bKindOfTypeIndex(CVogDoc*, int nIndex, short& nMain, short& nSub) override {
    nMain = static_cast<short>(nIndex / 20);
    nSub = static_cast<short>(nIndex % 20);
    return true;
  }
  int nTypeIndexOfKind(CVogDoc*, short nMain, short nSub) override { return nMain * 20 + nSub; }
  double dPlyThickness(CVogDoc*, short, short) override { return 0; }
};

// The command bar's keys go where the main frame sends them: Tab to the
// current command, Enter and Esc posted to the engine.
class CEngineKeyTarget : public CREntryKeyTarget {
 public:
  void vOnTab(UINT nChar, UINT nRepCnt, UINT nFlags) override {
    if (CRCommand* pCommand = GetCommandEngine().pGetCommand()) pCommand->vOnTab(nChar, nRepCnt, nFlags);
  }
  void vPostCommand(UINT nCommandId) override { GetCommandEngine().vPostCommand(nCommandId); }
};

inline void vInstallOnce() {
  static bool s_bDone = false;
  if (s_bDone) return;
  s_bDone = true;
  TestQtApp();
  if (!pszGetCatalogueText(62232)) bLoadCatalogue(TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.lang");
  bLoadMenuFile(TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.menu");
  vInstallModel();  // the model libraries, the records and the document's services
  vInstallViewServices();
  ProvideService<CREntryKeyTarget, CEngineKeyTarget>();
  ProvideService<CRTrussFormatServices, CTestTrussFormats>();
  // The object menus ask the rules of every library's commands.
  vInstallMenuRules();
}

// A truss that offers every command (the truss library decides this for real trusses).
class CAllowingTruss : public CRTruss {
 public:
  using CRTruss::CRTruss;
  bool bAllowCommand(UINT) const override { return true; }
};

class CommandHarness : public ::testing::Test {
 protected:
  void SetUp() override {
    vInstallOnce();
    m_pDoc = std::make_unique<CVogDoc>();
    CRCommandEngine& e = Engine();
    e.vClearPosted();
    e.vSetDispatcher(nullptr);
    e.vSetKeySource([this](UINT nKey) { return m_keys.count(nKey) > 0; });
    e.m_fnMainWindowSize = []() { return CSize(1600, 900); };
    e.m_nSelMode = 0;
    e.m_nKindFilter = 0;
    e.m_nNoMenuKind = 0;
    e.m_bMenuClosed = 0;
    m_pView = new CVogView(m_pDoc.get());
    m_pView->resize(800, 600);
    // Trusses shown (a plan window's display settings would say so).
    m_pView->m_ShowMode.vSetValue(6, 1);
    m_pView->show();
    vSetActiveVogView(m_pView);
    m_pView->activateWindow();
    m_pView->setFocus();
    QApplication::processEvents();
    m_pView->OnInitialUpdate();
    // 1:100 (a pixel is about 26 model millimetres), the model origin at the client centre.
    m_pView->m_Transform.dScale = 0.1;
    m_pView->m_Transform.pntOrigin = CGPoint();
    m_pView->GetPicture();
    e.vSetCommand(nullptr);
  }

  void TearDown() override {
    CRCommandEngine& e = Engine();
    e.vClearPosted();
    e.vSetCommand(nullptr);
    e.vSetKeySource(nullptr);
    e.m_fnMainWindowSize = nullptr;
    vSetActiveVogView(nullptr);
    delete m_pView;
    m_pView = nullptr;
    m_pDoc.reset();
  }

  static CRCommandEngine& Engine() { return GetCommandEngine(); }
  CRCommand* Cmd() const { return GetCommandEngine().pGetCommand(); }
  CRInput* Input() const { return m_pView->pGetInput(); }
  CVogDoc& Doc() { return *m_pDoc; }
  CRSelAr& Sel() { return *m_pDoc->m_pSelection; }

  // Runs the posted ids; answers how many ran.
  int Run() { return Engine().nProcessPosted(); }
  void Post(UINT nID) { Engine().vPostCommand(nID); }

  // A model point as a client pixel of the view.
  QPoint Pixel(const CGPoint& pnt) const {
    const CPoint p = TRService<CRPlanLink>::Get()->ptPixelOf(m_pView, m_pView->vToScreen(pnt));
    return QPoint(p.x, p.y);
  }
  // The model point under a client pixel.
  CGPoint Model(const QPoint& pixel) const { return m_pView->vToWorld(m_pView->ptLogicalOf(pixel)); }

  void Mouse(QEvent::Type type, const QPoint& pixel, Qt::MouseButton button, Qt::MouseButtons buttons,
             Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* pPort = m_pView->viewport();
    QCursor::setPos(pPort->mapToGlobal(pixel));
    QMouseEvent event(type, QPointF(pixel), QPointF(pPort->mapToGlobal(pixel)), button, buttons, mods);
    QApplication::sendEvent(pPort, &event);
  }
  void Press(const CGPoint& pnt, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Mouse(QEvent::MouseButtonPress, Pixel(pnt), button, button, mods);
  }
  void Release(const CGPoint& pnt, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Mouse(QEvent::MouseButtonRelease, Pixel(pnt), button, Qt::NoButton, mods);
  }
  void Move(const CGPoint& pnt, Qt::MouseButtons buttons = Qt::NoButton, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Mouse(QEvent::MouseMove, Pixel(pnt), Qt::NoButton, buttons, mods);
  }
  void Click(const CGPoint& pnt, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Press(pnt, Qt::LeftButton, mods);
    Release(pnt, Qt::LeftButton, mods);
  }
  void Drag(const CGPoint& from, const CGPoint& to, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Press(from);
    Run();
    Move(to, Qt::LeftButton, mods);
    Release(to);
    Run();
  }
  // Keys as the view receives them.
  void Key(int nQtKey, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, nQtKey, mods, text);
    QApplication::sendEvent(m_pView, &press);
  }
  void Type(const QString& text) {
    for (QChar c : text) Key(c.unicode() < 0x80 ? c.toUpper().unicode() : 0, QString(c));
  }
  void Enter() { Key(Qt::Key_Return, "\r"); }
  void Escape() { Key(Qt::Key_Escape, QString(QChar(27))); }

  // A truss of main type 0 from a to b in the project's truss array, drawn as
  // its centre line (no ply thickness from the mark formats), so that its
  // ends are the points a click near them snaps to.
  CRTruss* AddTruss(const CGPoint& a, const CGPoint& b, const CString& sMark = "T1", bool bAllowing = false) {
    CRTruss* p =
        bAllowing ? new CAllowingTruss(m_pDoc.get(), CRTrussKind(0, 0)) : new CRTruss(m_pDoc.get(), CRTrussKind(0, 0));
    p->m_dPlyThickness = 0;
    p->iSetMark(sMark);
    p->m_pntEnd[0] = a;
    p->m_pntEnd[1] = b;
    m_pDoc->pGetTrussAr()->Add(p);
    return p;
  }
  // Renders the view anew, so that its point buffer holds the project's drawing.
  void Redraw() {
    m_pView->vRedraw();
    m_pView->GetPicture();
  }

  std::unique_ptr<CVogDoc> m_pDoc;
  CVogView* m_pView = nullptr;
  std::set<UINT> m_keys;
};

}  // namespace cmdtest
