// CRCmdScaleObject (33297) scales the selected drawing objects about a base
// point by a factor asked in the scale dialog (CRScaleCmdDlg; the last factor
// confirmed is offered next time). What scales is each object's business
// (vTransform); walls, trusses and dimension lines stay as they are. One undo
// step; Cancel changes nothing.
#pragma once

#include <memory>

#include "commands/edit_selection.h"
#include "model/obarray.h"

enum : UINT {
  IDS_SCALE_PROMPT_BASE = 64926,  // the base point of the scaling
};

// The scale dialog: the caption in, the factor in and out; false on Cancel.
// Waits for the scale dialog (CRScaleCmdDlg); until installed nothing scales.
using FnScaleDialog = bool (*)(const CString& sCaption, double& dFactor);
FnScaleDialog pSetScaleDialogHook(FnScaleDialog fn);

class CRCmdScaleObject : public CRCmdOnTaken {
  DECLARE_DYNAMIC(CRCmdScaleObject)

 public:
  enum class EStep : short { kAsk = 0, kBase = 1 };

  CRCmdScaleObject(UINT nID, UINT nPrevID, CRSelAr* pSel);

  void vDo() override;
  // Asks the factor and scales every object about the base point.
  void vScaleAt();

  static double s_dFactor;
  CGPoint m_pntBase;
};
