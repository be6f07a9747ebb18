// CRCmdMacro (32790) places a wall macro: the user chooses one of the house
// outlines and its dimensions in the wall-macro dialog, clicks the point the
// outline starts from and gives its rotation by a typed angle or a second
// click. The outline follows the mouse as an XOR preview, first moving with
// the cursor, then turning about the placement point. Placing makes the
// walls as one undo step, recalculates, ends the command and shows the whole
// drawing.
#pragma once

#include <memory>

#include "commands/command.h"
#include "geometry/point.h"
#include "platform/string_ids.h"

class CRCommandTable;
class CRWallMacroBas;
class CVogDoc;

// Catalogue ids of the command's prompts.
enum : UINT {
  IDS_WALL_MACRO_PROMPT_POINT = IDS_PROMPT_START_POINT,     // the placement point
  IDS_WALL_MACRO_PROMPT_ANGLE = IDS_PROMPT_NEXT_DIRECTION,  // the direction
};

class CRCmdMacro : public CRCommand {
  DECLARE_DYNAMIC(CRCmdMacro)

 public:
  enum class EStep : short { kDialog = 0, kPoint = 1, kAngle = 2 };

  explicit CRCmdMacro(UINT nID);
  ~CRCmdMacro() override;

  void vOnEscape() override;
  void vOnReturn() override { vDo(); }
  void vDraw(CDC* pDC, CRDrawContext* pCtx) override;
  void vDo() override;
  void vOnMouseMove(UINT nFlags, CPoint point) override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override;
  CString sGetCoordText(const CGPoint& pnt, bool bThree) const override;

  // Runs the dialog: OK replaces the macro by the chosen one, Cancel ends the command.
  void vOnProperties();
  // The XOR preview: the macro's outline at the cursor (step 1) or at the
  // placement point (from step 2 on); nothing at step 0. Answers whether it drew.
  bool bDrawMacro(CRDrawContext* pCtx);
  bool bPreviewShown() const { return m_bPreviewShown; }

  CRWallMacroBas* pGetMacro() const { return m_pMacro.get(); }
  const CGPoint& pntPlace() const { return m_pntPlace; }
  double dGetAngle() const { return m_dAngle; }

  // Members, in order.
  CGPoint m_pntPlace;
  CGPoint m_pntCursor;
  CGPoint m_pntSavedInsert;
  std::unique_ptr<CRWallMacroBas> m_pMacro;
  double m_dAngle = 0.0;

 private:
  // Shows or erases the preview on the active view outside a paint.
  void vShowPreview(bool bShow);
  bool m_bPreviewShown = false;
  void vAskPoint();
  void vUpdateViews();
  CVogDoc* pDoc() const;
};

// The command's id in the table of the program's commands.
void vAddWallMacroCommand(CRCommandTable& table);
