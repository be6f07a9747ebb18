// An unexpected error in the running program never ends it with the project
// unsaved: a command step that fails ends its command and takes its change
// back, and the program goes on; an error the report offers to end the
// program for first offers every modified project for saving.
#include <gtest/gtest.h>

#include <QAction>
#include <vector>

#include "app/exception_report.h"
#include "app_fixture.h"
#include "building/cmd_truss.h"
#include "commands/cmd_sel.h"
#include "commands/command.h"
#include "commands/engine.h"
#include "commands/tool_entry.h"
#include "document/undo.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "platform/string_ids.h"
#include "util/format.h"

namespace command_fault_app_test {

// A step that changes the project after its undo point, then meets what an
// unfinished part of the program answers.
class CSheetlessStep : public CRCommand {
 public:
  CSheetlessStep() { m_nStep = 1; }
  void vDo() override {
    CVogDoc* pDoc = pGetCommandDoc();
    vAddUndo();
    pDoc->vSetProjectText(2, "half made");
    throw CNotSupportedException("the truss property sheet is not installed");
  }
};

class CommandFaultProgramTest : public apptest::SampleProgramTest {};

TEST_F(CommandFaultProgramTest, AFailedStepEndsItsCommandAndTheProgramGoesOn) {
  const CString sBefore = m_pDoc->sGetProjectText(2);
  const int nUndo = m_pDoc->m_pData->m_Undo.nGetCount();
  CRScriptedMessages messages;
  GetCommandEngine().vSetCommand(new CSheetlessStep);
  m_pFrame->vOnCommand(ID_CMD_NEXT_STEP);
  GetCommandEngine().nProcessPosted();
  EXPECT_NE(dynamic_cast<CRCmdSel*>(m_pFrame->pGetCommand()), nullptr) << "the selection command takes over";
  EXPECT_EQ(m_pDoc->sGetProjectText(2), sBefore) << "the half-made change is taken back";
  EXPECT_EQ(m_pDoc->m_pData->m_Undo.nGetCount(), nUndo);
  ASSERT_EQ(messages.Records().size(), 1u);
  EXPECT_NE(messages.Records()[0].sText.Find("the truss property sheet is not installed"), -1);
  // The program answers as before.
  m_pFrame->vOnCommand(ID_PLACE_ROOF_TRUSS);
  GetCommandEngine().nProcessPosted();
  EXPECT_NE(dynamic_cast<CRCmdTruss*>(m_pFrame->pGetCommand()), nullptr);
}

// The truss command's option opens the truss property sheet on each new
// truss: with the sheet installed it is offered, with no reason to grey it.
TEST_F(CommandFaultProgramTest, TheTrussCommandsOptionIsOfferedWithTheSheet) {
  m_pFrame->vOnCommand(ID_PLACE_ROOF_TRUSS);
  GetCommandEngine().nProcessPosted();
  ASSERT_NE(dynamic_cast<CRCmdTruss*>(m_pFrame->pGetCommand()), nullptr);
  const CRItemState state = m_pFrame->GetCommandState(ID_CMD_TOGGLE);
  EXPECT_TRUE(state.bEnabled);
  EXPECT_TRUE(state.sReason.IsEmpty());
  m_pFrame->vOnCommand(ID_REFRESH_VIEW);
  if (QAction* pOption = m_pFrame->pGetCommandAction(ID_CMD_TOGGLE)) EXPECT_TRUE(pOption->isEnabled());
  // The option's button on the command bar, where the user meets it.
  auto* pBar = dynamic_cast<CRToolEntry*>(GetCommandEngine().pGetCommandBar());
  ASSERT_NE(pBar, nullptr);
  QAction* pButton = nullptr;
  for (QAction* p : pBar->actions())
    if (p->data().toUInt() == ID_CMD_TOGGLE) pButton = p;
  ASSERT_NE(pButton, nullptr);
  EXPECT_TRUE(pButton->isEnabled());
}

// Ending after an unexpected error: Yes to the report asks first about each
// modified project; Cancel keeps the program running, No (do not save)
// lets it end; No to the report stays without asking.
class CQuietCrashLog : public CRCrashLogServices {
 public:
  void vWriteCrashEntry(const CString&, const CString&) override {}
};

TEST_F(CommandFaultProgramTest, EndingAfterAnErrorOffersToSaveFirst) {
  CQuietCrashLog crashLog;
  const TRServiceScope<CRCrashLogServices> scope(&crashLog);
  m_pDoc->SetModifiedFlag(true);
  struct Case {
    const char* pszWhat;
    std::vector<int> answers;
    bool bEnd;
    size_t nQuestions;
  };
  const Case cases[] = {
      {"stay in the program", {IDNO}, false, 1},
      {"end, but cancel at the save question", {IDYES, IDCANCEL}, false, 2},
      {"end without saving", {IDYES, IDNO}, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    CRScriptedMessages messages;
    for (int n : c.answers) messages.vQueueAnswer(n);
    EXPECT_EQ(bEndAfterException("CNotSupportedException", "Unknown"), c.bEnd);
    ASSERT_EQ(messages.Records().size(), c.nQuestions);
    if (c.nQuestions > 1) {
      EXPECT_EQ(messages.Records()[1].nType & MB_YESNOCANCEL, static_cast<UINT>(MB_YESNOCANCEL));
      EXPECT_NE(messages.Records()[1].sText.Find(m_pDoc->sGetSaveQuestionName()), -1)
          << messages.Records()[1].sText.c_str();
    }
    EXPECT_TRUE(m_pDoc->IsModified());
  }
  // Nothing unsaved: nothing to ask.
  m_pDoc->SetModifiedFlag(false);
  CRScriptedMessages messages;
  messages.vQueueAnswer(IDYES);
  EXPECT_TRUE(bEndAfterException("CNotSupportedException", "Unknown"));
  EXPECT_EQ(messages.Records().size(), 1u);
}

}  // namespace command_fault_app_test
