// The main frame routes undo and redo to the active project, offers them only
// when the project and the current command allow them, and greys the building
// tools whose commands are not there yet.
#include <gtest/gtest.h>

#include <QAction>

#include "app/childfrm.h"
#include "app/mainfrm.h"
#include "app/vogapp.h"
#include "app_fixture.h"
#include "commands/build_tools.h"
#include "commands/command.h"
#include "commands/engine.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "platform/resources.h"

namespace {

// A command in the middle of an object: undo would lose what is half entered.
class CRefusingUndo : public CRCommand {
 public:
  bool bAllowUndo() override { return false; }
};

class UndoRoutingTest : public apptest::SampleProgramTest {
 protected:
  void SetUp() override {
    SampleProgramTest::SetUp();
    if (HasFatalFailure()) return;
    m_pUndo = m_pFrame->pGetCommandAction(ID_EDIT_UNDO);
    m_pRedo = m_pFrame->pGetCommandAction(ID_EDIT_REDO);
    ASSERT_NE(m_pUndo, nullptr) << "the plan menu offers undo";
    ASSERT_NE(m_pRedo, nullptr);
  }
  // The menus ask every command of their items again.
  void Update() { m_pFrame->vOnCommand(ID_REFRESH_VIEW); }
  // A change as a command makes one: an undo point first.
  void Change(const char* pszText) {
    m_pDoc->vAddUndo(ID_CMD_MLINE);
    m_pDoc->vSetProjectText(2, pszText);
  }
  CString Text() const { return m_pDoc->sGetProjectText(2); }

  QAction* m_pUndo = nullptr;
  QAction* m_pRedo = nullptr;
};

TEST_F(UndoRoutingTest, UndoAndRedoGoToTheActiveProjectAndFollowItsStack) {
  const CString sOpened = Text();
  Update();
  EXPECT_FALSE(m_pUndo->isEnabled()) << "nothing to undo in a project just opened";
  EXPECT_FALSE(m_pRedo->isEnabled());

  Change("first change");
  Update();
  EXPECT_TRUE(m_pUndo->isEnabled());
  EXPECT_FALSE(m_pRedo->isEnabled());
  CRCommand* pRunning = m_pFrame->pGetCommand();

  m_pFrame->vOnCommand(ID_EDIT_UNDO);
  EXPECT_EQ(Text(), sOpened) << "the project is back as it was before the change";
  EXPECT_FALSE(m_pUndo->isEnabled()) << "the menu follows at once";
  EXPECT_TRUE(m_pRedo->isEnabled());
  EXPECT_EQ(m_pFrame->pGetCommand(), pRunning) << "the running command was set aside and given back";

  m_pFrame->vOnCommand(ID_EDIT_REDO);
  EXPECT_EQ(Text(), CString("first change"));
  EXPECT_TRUE(m_pUndo->isEnabled());
  EXPECT_FALSE(m_pRedo->isEnabled());
}

TEST_F(UndoRoutingTest, UndoWaitsWhileTheCommandOrTheProjectDoesNotAllowIt) {
  Change("changed");
  // The current command refuses: greyed, and the id does nothing.
  GetCommandEngine().vSetCommand(new CRefusingUndo);
  Update();
  EXPECT_FALSE(m_pUndo->isEnabled());
  m_pFrame->vOnCommand(ID_EDIT_UNDO);
  EXPECT_EQ(Text(), CString("changed"));
  // A command that allows it, but an object is half entered.
  GetCommandEngine().vSetCommand(nullptr);
  m_pDoc->m_bUndoAllowed = 0;
  Update();
  EXPECT_FALSE(m_pUndo->isEnabled());
  m_pDoc->m_bUndoAllowed = 1;
  Update();
  EXPECT_TRUE(m_pUndo->isEnabled());
  m_pFrame->vOnCommand(ID_EDIT_UNDO);
  EXPECT_NE(Text(), CString("changed"));
}

TEST_F(UndoRoutingTest, BuildingToolsWithoutACommandAreGreyedAndSayWhatTheyWaitFor) {
  for (UINT nID : {UINT(ID_BUILD_BEAM_MACRO)}) {
    SCOPED_TRACE(nID);
    QAction* pTool = m_pFrame->pGetCommandAction(nID);
    ASSERT_NE(pTool, nullptr) << "the plan menu lists the tool";
    Update();
    EXPECT_FALSE(pTool->isEnabled());
    const QString sReason = QString::fromUtf8(pszGetCatalogueText(IDS_TOOL_WAITS_TRUSS_MACROS));
    EXPECT_EQ(pTool->statusTip(), sReason);
    EXPECT_TRUE(pTool->toolTip().endsWith(sReason)) << pTool->toolTip().toStdString();
    CRCommand* pRunning = m_pFrame->pGetCommand();
    m_pFrame->vOnCommand(nID);
    EXPECT_EQ(m_pFrame->pGetCommand(), pRunning) << "no inert command replaces the running one";
  }
  // Tools of the range whose commands exist are offered, without a reason.
  for (UINT nID : {UINT(ID_BUILD_LOAD_AREA), UINT(ID_BUILD_LAYOUT_GRID), UINT(ID_BUILD_DORMER_WIZARD)}) {
    SCOPED_TRACE(nID);
    QAction* pTool = m_pFrame->pGetCommandAction(nID);
    ASSERT_NE(pTool, nullptr);
    Update();
    EXPECT_TRUE(pTool->isEnabled());
    EXPECT_TRUE(pTool->statusTip().isEmpty());
  }
}

}  // namespace
