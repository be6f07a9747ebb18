// A command harness whose Edit > Undo goes the program's way: the document's
// undo reads the project anew and reaches the command engine through the link
// the program installs, as it does while a command waits for a click.
#pragma once

#include <memory>

#include "annotation/line.h"
#include "document/undo.h"
#include "harness.h"
#include "model/command_ids.h"
#include "wiring/program/document_shell.h"

namespace cmdtest {

class UndoHarness : public CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    m_pOldUndo = pSetAddUndoHook([](CVogDoc* pDoc, UINT nID, int nKind) { pDoc->vAddUndo(nID, nKind); });
    m_pLink = std::make_unique<TRServiceScope<CRDocCommandServices>>(&ProgramCommandLink());
  }
  void TearDown() override {
    // The command goes while the program's link is still there.
    Engine().vClearPosted();
    Engine().vSetCommand(nullptr);
    m_pLink.reset();
    pSetAddUndoHook(m_pOldUndo);
    CommandHarness::TearDown();
  }

  // A change as a command makes one, for the undo to take back: a line of
  // the drawing after an undo point.
  void Change() {
    Doc().vAddUndo(ID_CMD_MLINE, 0);
    Doc().vAddToDrawList(new CRLine(CGPoint(-5000, -5000), CGPoint(-4000, -5000)), 0);
  }
  // Edit > Undo as the document runs it; true when the project was read anew.
  bool bUndo() {
    const int nBefore = Doc().m_pData->m_Undo.m_nInd;
    Doc().OnUndo();
    Run();
    return Doc().m_pData->m_Undo.m_nInd != nBefore;
  }
  // A point typed into the current input.
  void vPoint(double x, double y) {
    Engine().vPostEvent(CRInputEvent::TypedPoint(CGPoint(x, y), CString::Formatted("%g,%g", x, y)));
    Run();
  }

 private:
  std::unique_ptr<TRServiceScope<CRDocCommandServices>> m_pLink;
  FnAddUndo m_pOldUndo = nullptr;
};

}  // namespace cmdtest
