// CRCmdScaleObject (33297) scales the selected drawing objects about a base
// point by a factor asked in the scale dialog (CRScaleCmdDlg; the last factor
// confirmed is offered next time). What scales is each object's business
// (vTransform); walls, trusses and dimension lines stay as they are. One undo
// step; Cancel changes nothing.
#pragma once

#include <memory>

#include "commands/command.h"
#include "model/obarray.h"

enum : UINT {
  IDS_SCALE_PROMPT_BASE = 64926,  // the base point of the scaling
};

// The scale dialog: the caption in, the factor in and out; false on Cancel.
// Waits for the scale dialog (CRScaleCmdDlg); until installed nothing scales.
using FnScaleDialog = bool (*)(const CString& sCaption, double& dFactor);
FnScaleDialog pSetScaleDialogHook(FnScaleDialog fn);

class CRCmdScaleObject : public CRCommand {
  DECLARE_DYNAMIC(CRCmdScaleObject)

 public:
  enum class EStep : short { kAsk = 0, kBase = 1 };

  CRCmdScaleObject(UINT nID, UINT nPrevID, CRSelAr* pSel);

  void vDo() override;
  void vOnReturn() override { vDo(); }
  void vOnEscape() override { vEnd(); }
  void vDraw(CDC* pDC, CRDrawContext* pCtx) override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override { return nID == ID_CMD_ESCAPE || nID == ID_CMD_RETURN; }
  // Undo stays open while the command waits, but an undo reads the project
  // anew: the objects taken go with it and the command ends. Nor may they
  // be deleted from under it.
  bool bMayDelete(CRObject* pObj) override { return !m_pSel || nFindPtr(*m_pSel, pObj) < 0; }
  void vBeforeReload() override {
    if (m_pSel) m_pSel->RemoveAll();
  }
  void vAfterReload() override { vEnd(); }
  // Asks the factor and scales every object about the base point.
  void vScaleAt();

  static double s_dFactor;

  std::unique_ptr<CRSelAr> m_pSel;
  UINT m_nPrevID = 0;
  CGPoint m_pntBase;
};
