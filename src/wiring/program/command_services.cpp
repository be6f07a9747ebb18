/*
 * Fills four function pointers of the shared CRDocSeams table with lambdas that fetch the command
 * engine at each call, so the answers follow the command current at that moment, not the one at
 * install time.
 */
#include "wiring/program/command_services.h"

#include "commands/command.h"
#include "commands/engine.h"
#include "document/doc_seams.h"
#include "model/object.h"

void vInstallCommandServices() {
  CRDocSeams& seams = CRDocSeams::Get();
  seams.pfnBeforeReload = [](CVogDoc&) { GetCommandEngine().vBeforeReload(); };
  seams.pfnAfterReload = [](CVogDoc&) { GetCommandEngine().vAfterReload(); };
  seams.pfnCommandAllowsUndo = []() { return GetCommandEngine().pGetCommand()->bAllowUndo(); };
  seams.pfnCommandMayDelete = [](CObject* pObj) {
    auto* pObject = dynamic_cast<CRObject*>(pObj);
    return !pObject || GetCommandEngine().pGetCommand()->bMayDelete(pObject);
  };
}
