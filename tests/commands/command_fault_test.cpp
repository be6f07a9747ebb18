// An error the program did not expect, thrown out of a command's step, ends
// that command instead of the program: the selection command takes over,
// what the step recorded on the undo stack is taken back (the project is read
// back as it was before the step) and the user is told what went wrong and
// whether the change was taken back.
#include <memory>
#include <stdexcept>

#include "commands/cmd_sel.h"
#include "document/doc_shell.h"
#include "document/undo.h"
#include "harness.h"
#include "model/command_ids.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "platform/string_ids.h"
#include "wiring/program/document_shell.h"

namespace cmdtest {
namespace {

constexpr UINT kFailingCommandId = 33141;

enum class EFault { kCException, kStdException, kUnknown, kUser };

// A command whose second step changes the project, after as many undo points
// as asked, clears the undo-allowed flag as a command with an object half
// entered does, and then fails.
class CFailingStep : public CRCommand {
 public:
  CFailingStep(int nUndoPoints, EFault eFault, int& nTerminated)
      : m_nUndoPoints(nUndoPoints), m_eFault(eFault), m_nTerminated(nTerminated) {
    m_nID = kFailingCommandId;
    m_nStep = 1;
  }
  void vDo() override {
    CVogDoc* pDoc = pGetCommandDoc();
    for (int i = 0; i < m_nUndoPoints; ++i) {
      pDoc->vAddUndo(kFailingCommandId, 0);
      pDoc->vSetProjectText(2, CString::Formatted("half made %d", i));
    }
    pDoc->vSetProjectText(2, "half made");
    vSetUndoAllowed(false);
    // What it posted goes with it.
    GetCommandHost().vPostCommand(ID_CMD_NEXT_STEP);
    switch (m_eFault) {
      case EFault::kCException:
        throw CNotSupportedException("the sheet is not installed");
      case EFault::kStdException:
        throw std::runtime_error("a step out of range");
      case EFault::kUser:
        throw CUserException("told already");
      case EFault::kUnknown:
        throw 42;
    }
  }
  void vTerminate() override { ++m_nTerminated; }

 private:
  int m_nUndoPoints;
  EFault m_eFault;
  int& m_nTerminated;
};

class CommandFaultTest : public CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    m_pLink = std::make_unique<TRServiceScope<CRDocCommandServices>>(&ProgramCommandLink());
    Doc().vSetProjectText(2, "as opened");
  }
  void TearDown() override {
    Engine().vClearPosted();
    Engine().vSetCommand(nullptr);
    m_pLink.reset();
    CommandHarness::TearDown();
  }
  CString Text() const { return m_pDoc->sGetProjectText(2); }
  CRUndoStack& Undo() { return Doc().m_pData->m_Undo; }
  // The expected message for the error's text.
  static CString Told(UINT nId, const char* pszWhat) {
    CString s;
    s.Format(nId, CString(pszWhat));
    return s;
  }

  std::unique_ptr<TRServiceScope<CRDocCommandServices>> m_pLink;
  CRScriptedMessages m_messages;
  int m_nTerminated = 0;
};

TEST_F(CommandFaultTest, AFailedStepEndsItsCommandAndIsTakenBack) {
  struct Case {
    const char* pszWhat;
    int nUndoPoints;
    EFault eFault;
    bool bTakenBack;
    const char* pszTold;  // null: nothing is told
  };
  const Case cases[] = {
      {"a framework error after an undo point", 1, EFault::kCException, true, "the sheet is not installed"},
      {"a library error after two undo points", 2, EFault::kStdException, true, "a step out of range"},
      {"an error of no known kind", 1, EFault::kUnknown, true, "an error of an unknown kind"},
      {"no undo point: the change stays", 0, EFault::kCException, false, "the sheet is not installed"},
      {"an error that told the user itself", 1, EFault::kUser, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    Doc().vSetProjectText(2, "before the step");
    // An earlier step of the project stays on the stack.
    Doc().vAddUndo(ID_CMD_MLINE, 0);
    const int nUndo = Undo().nGetCount();
    m_messages.vClear();
    m_nTerminated = 0;
    Engine().vSetCommand(new CFailingStep(c.nUndoPoints, c.eFault, m_nTerminated));
    EXPECT_TRUE(Engine().bOnCommand(ID_CMD_NEXT_STEP)) << "the program goes on";
    EXPECT_EQ(m_nTerminated, 1);
    EXPECT_NE(dynamic_cast<CRCmdSel*>(Cmd()), nullptr) << "the selection command takes over";
    EXPECT_EQ(Engine().nPendingCount(), 0u) << "what the failed command posted is dropped";
    EXPECT_TRUE(Doc().m_bUndoAllowed) << "undo is offered again";
    EXPECT_EQ(Text(), CString(c.bTakenBack ? "before the step" : "half made"));
    EXPECT_EQ(Undo().nGetCount(), c.bTakenBack ? nUndo : nUndo + c.nUndoPoints);
    if (!c.pszTold) {
      EXPECT_TRUE(m_messages.Records().empty());
      continue;
    }
    ASSERT_EQ(m_messages.Records().size(), 1u);
    EXPECT_EQ(m_messages.Records()[0].sText,
              Told(c.bTakenBack ? IDS_COMMAND_FAULT_UNDONE : IDS_COMMAND_FAULT_KEPT, c.pszTold));
    EXPECT_NE(m_messages.Records()[0].sText.Find(c.pszTold), -1) << m_messages.Records()[0].sText.c_str();
  }
  // The earlier step is still there to undo.
  Doc().OnUndo();
  EXPECT_EQ(Text(), CString("before the step"));
}

// With the undo stack switched off nothing can be taken back: the user is
// told that the change is kept.
TEST_F(CommandFaultTest, WithoutAnUndoStackTheChangeIsKeptAndSaidSo) {
  Undo().vSetEnabled(0);
  Engine().vSetCommand(new CFailingStep(1, EFault::kCException, m_nTerminated));
  Engine().bOnCommand(ID_CMD_NEXT_STEP);
  EXPECT_EQ(Text(), CString("half made"));
  ASSERT_EQ(m_messages.Records().size(), 1u);
  EXPECT_EQ(m_messages.Records()[0].sText, Told(IDS_COMMAND_FAULT_KEPT, "the sheet is not installed"));
  Undo().vSetEnabled(1);
}

// A step that routes another id through the engine: the error of the inner
// one passes to the outer step, which answers for it once.
class CRoutingStep : public CRCommand {
 public:
  explicit CRoutingStep(int& nTerminated) : m_nTerminated(nTerminated) {
    m_nID = kFailingCommandId;
    m_nStep = 1;
  }
  void vDo() override {
    if (m_nStep == 1) {
      pGetCommandDoc()->vAddUndo(kFailingCommandId, 0);
      pGetCommandDoc()->vSetProjectText(2, "outer");
      m_nStep = 2;
      GetCommandEngine().bOnCommand(ID_CMD_NEXT_STEP);
      ADD_FAILURE() << "the inner error passes on";
      return;
    }
    throw CNotSupportedException("inner");
  }
  void vTerminate() override { ++m_nTerminated; }
  int& m_nTerminated;
};

TEST_F(CommandFaultTest, AnErrorOfAnIdRoutedFromInsideAStepIsAnsweredOnce) {
  Engine().vSetCommand(new CRoutingStep(m_nTerminated));
  Engine().bOnCommand(ID_CMD_NEXT_STEP);
  EXPECT_EQ(m_nTerminated, 1);
  EXPECT_EQ(Text(), CString("as opened"));
  EXPECT_EQ(m_messages.Records().size(), 1u);
  EXPECT_NE(dynamic_cast<CRCmdSel*>(Cmd()), nullptr);
  // The engine routes and answers again afterwards.
  Engine().vSetCommand(new CFailingStep(1, EFault::kCException, m_nTerminated));
  Engine().bOnCommand(ID_CMD_NEXT_STEP);
  EXPECT_EQ(m_nTerminated, 2);
  EXPECT_EQ(m_messages.Records().size(), 2u);
}

// A command that fails in its own ending as well is replaced all the same.
class CFailingTwice : public CFailingStep {
 public:
  using CFailingStep::CFailingStep;
  void vTerminate() override {
    CFailingStep::vTerminate();
    throw CNotSupportedException("ending");
  }
};

TEST_F(CommandFaultTest, ACommandThatFailsToEndIsReplacedAllTheSame) {
  Engine().vSetCommand(new CFailingTwice(1, EFault::kCException, m_nTerminated));
  Engine().bOnCommand(ID_CMD_NEXT_STEP);
  EXPECT_EQ(m_nTerminated, 1);
  EXPECT_NE(dynamic_cast<CRCmdSel*>(Cmd()), nullptr);
  EXPECT_EQ(Text(), CString("as opened"));
}

}  // namespace
}  // namespace cmdtest
