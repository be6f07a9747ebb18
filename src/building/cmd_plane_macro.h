// CRCmdPlaneMacro (32837) builds a whole roof from a plane macro: the user
// chooses the macro and its values in the plane-macro dialog, gives the
// points the macro needs on the plan (some as a direction instead of a
// point), and the macro builds its roof planes; finally the roof height,
// typed or at a clicked point, moves the macro's planes to that height.
// While the points are given a small window over the view shows the
// macro's sketch.
#pragma once

#include <QPointer>
#include <functional>
#include <memory>

#include "commands/command.h"
#include "dialogs/plane_macro_dlg.h"
#include "geometry/point_array.h"
#include "platform/string_ids.h"

class CRCommandTable;
class CRPlaneMacroBas;
class CVogDoc;

// Catalogue ids of the command's prompts.
enum : UINT {
  IDS_PLANE_MACRO_PROMPT_ANGLE = IDS_PROMPT_NEXT_DIRECTION,  // the direction of the next point
  IDS_PLANE_MACRO_PROMPT_HEIGHT = IDS_PROMPT_ROOF_HEIGHT,    // the roof height at the clicked point
  IDS_PLANE_MACRO_PROMPT_PNT_OR_HEIGHT = IDS_PROMPT_HEIGHT_POINT_OR_VALUE,
  IDS_PLANE_MACRO_PROMPT_PNT = IDS_PROMPT_POINT_N,  // "Point %d", one integer
};

class CRCmdPlaneMacro : public CRCommand {
  DECLARE_DYNAMIC(CRCmdPlaneMacro)

 public:
  enum class EStep : short {
    kDialog = 0,
    kAskPoints = 1,
    kPoint = 2,
    kBuild = 3,
    kHeightPoint = 4,
    kHeightValue = 5,
    kFinish = 6,
  };
  // An angle input's point lies this far from the previous point.
  static constexpr double kAngleReach = 400.0;

  explicit CRCmdPlaneMacro(UINT nID);
  ~CRCmdPlaneMacro() override;

  void vOnEscape() override;
  void vOnReturn() override { vDo(); }
  void vStepBack() override;
  void vDo() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override;
  // Chooses the macro: any previous one is deleted, the dialog shown
  // modally; on OK its chosen macro, on Cancel none.
  virtual void vSelectAtPnt();

  CRPlaneMacroBas* pGetMacro() const { return m_pMacro.get(); }
  int nGetPntCount() const { return m_nPnts; }
  const CGPointArray& Pnts() const { return m_aPnts; }
  const CGPoint& pntHeight() const { return m_pntHeight; }
  bool bPictureShown() const;
  // The roof height proposed at a clicked point, and whether the roof-height
  // dialog opens at once there.
  double dProposeHeight(const CGPoint& pnt, bool& bDialog) const;

  // Members, in order.
  std::unique_ptr<CRPlaneMacroBas> m_pMacro;
  int m_nPnts = 0;
  CGPointArray m_aPnts;
  CGPoint m_pntHeight;
  CGPoint m_pntSavedInsert;

 private:
  void vAskNextPnt();
  // The point of the finished input.
  CGPoint pntGetInput() const;
  bool bRoofBuilt() const;
  void vShowPicture(bool bShow);
  void vRemoveRoof();
  void vUpdateViews();
  CVogDoc* pDoc() const;

  // The sketch over the view; the view deletes it when it closes first.
  QPointer<CRPlaneMacroPicture> m_pPicture;
};

// The top height of the wall nearest the point (0 without walls).
double dWallHeightAt(CVogDoc* pDoc, const CGPoint& pnt);

// A roof height typed where a point or a height is asked: a single number,
// not a point; false for anything else.
bool bTypedHeight(const CRInputEvent& ev, double& dHeight);

// The command's id in the table of the program's commands.
void vAddPlaneMacroCommand(CRCommandTable& table);
