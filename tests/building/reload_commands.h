// The program's link from an undo restore to the current command, for the
// tests that undo while a command waits: installed for the test's life.
#pragma once

#include "commands/engine.h"
#include "document/doc_shell.h"
#include "platform/service.h"

class CReloadToCommand : public CRDocCommandServices {
 public:
  CReloadToCommand() : m_pOld(TRService<CRDocCommandServices>::Set(this)) {}
  ~CReloadToCommand() override { TRService<CRDocCommandServices>::Set(m_pOld); }
  CReloadToCommand(const CReloadToCommand&) = delete;
  CReloadToCommand& operator=(const CReloadToCommand&) = delete;

  bool bCommandAllowsUndo() override { return true; }
  bool bCommandMayDelete(CObject*) override { return true; }
  void vBeforeReload(CVogDoc&) override { GetCommandEngine().vBeforeReload(); }
  void vAfterReload(CVogDoc&) override { GetCommandEngine().vAfterReload(); }
  void vRefreshAfterUndo(CVogDoc&) override {}

 private:
  CRDocCommandServices* m_pOld;
};
