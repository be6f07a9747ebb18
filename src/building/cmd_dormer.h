// The dormer wizards (33129) build a dormer on an existing roof: its outline,
// its roof-plane macro, its height against the main roof and the truss
// macros of its roof areas. The standard wizard takes the dormer's front line
// by two points (or a point and an angle); the UK wizard (UK design codes)
// takes a rectangle, cuts a roof opening there and builds the dormer on the
// opening's outline.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "commands/command.h"
#include "commands/command_host.h"
#include "geometry/point.h"
#include "platform/string_ids.h"

class CRCommandTable;
class CRPlaneMacroBas;
class CRRoofSurface;
class CRTrussMacroBas;
class CRWallMacroBas;
class CVogDoc;

enum : UINT {
  IDS_DORMER_PROMPT_FIRST = IDS_PROMPT_FIRST_POINT,    // the first point of the front line
  IDS_DORMER_PROMPT_SECOND = IDS_PROMPT_SECOND_POINT,  // the second point of the front line
  IDS_DORMER_PROMPT_DEPTH = 65218,                     // how far the dormer's top lies under the main roof's top
};

class CRCmdDormerBase : public CRCommand {
  DECLARE_DYNAMIC(CRCmdDormerBase)

 public:
  ~CRCmdDormerBase() override;

  void vOnReturn() override { vDo(); }

  // A new dormer: no Finish, no truss macros, no plane macro.
  void vReset();
  // The truss-macro dialogs of the dormer's roof areas, then the macros built.
  void vTrussMacroSteps();
  // Each chosen truss macro linked to the previous one and built; the project recalculated.
  void vBuildTrussMacros();
  // Back in the first truss-macro dialog.
  virtual void vBackFromTrussMacros() = 0;

  // The roof built for the dormer taken out again: its planes and trusses
  // removed and the project back as before the dormer's undo point.
  void vUndoEdit();
  // The default of the height input at the point, and the pitch it used.
  double dDefaultHeight(const CGPoint& pnt, double& dPitch, double& dBefore) const;
  // The height input at the height point, its default worked out there.
  void vAskHeight(UINT nPrompt);
  // The height typed: the plane macro matched and adjusted, the roof recalculated.
  void vApplyHeight();

  std::unique_ptr<CRWallMacroBas> m_pWallMacro;
  std::unique_ptr<CRPlaneMacroBas> m_pPlaneMacro;
  bool m_bFinishNow = false;
  std::vector<std::unique_ptr<CRTrussMacroBas>> m_TrussMacros;
  CGPoint m_pntHeight;
  double m_dAngle = 0;
  double m_dHeight = 0;

 protected:
  explicit CRCmdDormerBase(UINT nID);
  CVogDoc* pDoc() const { return pGetCommandDoc(); }
  void vRedraw() const;
  // The dormer's undo point: recorded before it changes the project.
  void vRecordUndo();
  // The dormer's own undo point dropped, when one is open.
  void vDropOwnUndo();
  bool m_bUndoOpen = false;
};

class CRCmdStdDormerWizard : public CRCmdDormerBase {
  DECLARE_DYNAMIC(CRCmdStdDormerWizard)

 public:
  explicit CRCmdStdDormerWizard(UINT nID);

  void vOnEscape() override;
  void vStepBack() override;
  void vOnFunction() override;
  void vDo() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override;
  void vRestart() override;
  void vBackFromTrussMacros() override;

  bool bPlaneMacroStep();
  void vBuildRoof();
  // The main roof surface under the dormer; null when there is none.
  CRRoofSurface* pMainSurface() const;

  CGPoint m_pntFirst;
  CGPoint m_pntSecond;

 private:
  void vEnterStep(short nStep);
  void vEnterHeightPoint();
};

class CRCmdUKDormerWizard : public CRCmdDormerBase {
  DECLARE_DYNAMIC(CRCmdUKDormerWizard)

 public:
  explicit CRCmdUKDormerWizard(UINT nID);

  void vOnEscape() override;
  void vStepBack() override;
  void vDrawBand() override;
  void vDo() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override;
  void vRestart() override;
  CString sGetCoordText(const CGPoint& pnt, bool bThree) const override;
  void vBackFromTrussMacros() override;

  bool bPlaneMacroStep();
  void vNormalise();
  bool bCreateOpening();

  CGPoint m_pntCorner;
  double m_dWidth = 1200;
  double m_dLength = 1200;
  double m_dTopHeight = 0;

 private:
  void vEnterStep(short nStep);
  void vAfterPlaneMacro();
  double dClickedSize(bool bAlongX) const;
};

// Puts the corner of a rectangle (width along the angle, length along the
// angle + 90) at the lower edge of a roof whose height at a plan point the
// function gives: negative sizes made positive, then the rectangle turned so
// that its length runs up the roof. The area covered stays the same.
void vNormaliseDormerRect(const std::function<double(const CGPoint&)>& fnHeight, CGPoint& pntCorner, double& dWidth,
                          double& dLength, double& dAngle);

// The dormer's height over the roof before the roof's slope is allowed for:
// from the truss nearest to the point (by its reference point, end 0), its
// height on the walls under it (else the project's wall height) plus its
// depth (the designed depth once it has a design status, else its rafter
// depth) and its second attic-room size; without trusses the project's
// rafter depth and its eaves and top allowances.
double dDormerHeightBase(CVogDoc& doc, const CGPoint& pnt);

void vAddDormerCommand(CRCommandTable& table);
