// Undo snapshots of the project and the undo and redo commands.

#include "document/doc_undo.h"

#include <unistd.h>
#include <algorithm>
#include <ctime>
#include <filesystem>
#include "document/common.h"
#include "document/doc_frames.h"
#include "document/doc_services.h"
#include "document/doc_shell.h"
#include "document/numbered_settings.h"
#include "document/project_folders.h"
#include "document/recalc.h"
#include "document/version_table.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "model/display_items.h"
#include "platform/exceptions.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/progress.h"
#include "util/log.h"
#include "util/pathutil.h"

// A snapshot is taken before a change: what is drawn of the model is old from here.
void CDocUndo::vAddUndo(UINT nCommand, int nMode) {
  vRaiseModelGeneration();
  m_pData->m_Undo.nPush(nCommand, nMode);
}

void CDocUndo::vClearUndo() { m_pData->m_Undo.vClear(); }

void CDocUndo::vDropUndo() { m_pData->m_Undo.vDrop(); }

namespace {

bool bCommandAllowsUndo() {
  CRDocCommandServices* pCommands = TRService<CRDocCommandServices>::Get();
  return !pCommands || pCommands->bCommandAllowsUndo();
}

int nTrussCount(CVogDoc& doc) {
  const CObArray* pAll = doc.pRefillAllTrusses();
  return pAll ? pAll->GetSize() : 0;
}

}  // namespace

bool CDocUndo::OnUpdateUndo() { return m_bUndoAllowed && bCommandAllowsUndo() && m_pData->m_Undo.bCanUndo(); }

bool CDocUndo::OnUpdateRedo() { return m_bUndoAllowed && bCommandAllowsUndo() && m_pData->m_Undo.bCanRedo(); }

// Undo and redo run only when they are offered: a command that holds an
// object half entered has cleared the undo-allowed flag, and the id may
// still arrive without the menu (a key, a posted id, a macro).
void CDocUndo::OnUndo() {
  if (!m_bUndoAllowed || !bCommandAllowsUndo()) return;
  const int nTrussesBefore = nTrussCount(Doc());
  m_pData->m_Undo.vUndo();
  vAfterUndo();
  if (nTrussesBefore > 0 && nTrussCount(Doc()) == 0)
    if (auto* p = pDocService<CRDocTrussListServices>()) p->vOfferDeleteDesignFiles(Doc());
}

void CDocUndo::OnRedo() {
  if (!m_bUndoAllowed || !bCommandAllowsUndo()) return;
  m_pData->m_Undo.vRedo();
  vAfterUndo();
}

void CDocUndo::vAfterUndo() {
  vRaiseModelGeneration();
  const short nKept = Doc().nGetCommonShort(kCommonShortHoistLoadsUpdate);
  Doc().vSetCommonShort(kCommonShortHoistLoadsUpdate, 0);
  try {
    if (auto* p = pDocService<CRDocLoadServices>()) p->vUpdateHoistLoads(Doc(), 1);
    if (auto* p = pDocService<CRDocExchangeServices>()) p->vRebuildKbpOrder(Doc());
    Doc().vRecalc(kRecalcAfterUndo);
    if (auto* p = pDocService<CRDocCommandServices>()) p->vRefreshAfterUndo(Doc());
  } catch (...) {
    Doc().vSetCommonShort(kCommonShortHoistLoadsUpdate, nKept);
    throw;
  }
  Doc().vSetCommonShort(kCommonShortHoistLoadsUpdate, nKept);
}
