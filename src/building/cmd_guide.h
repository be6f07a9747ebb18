// CRCmdGuide (32836) leads the user through a whole new building in one run:
// the program and truss preferences (for an empty project), a wall macro
// (the house outline), a roof-plane macro, one truss macro per roof area (or
// floor area), then the outline's place and direction in the plan, the roof
// height and finally the trusses. Each dialog step is a guide dialog with
// Next, Finish and Back; Cancel abandons the guide. Escape after the outline
// was placed undoes the placing completely and goes back one dialog.
#pragma once

#include <memory>
#include <vector>

#include "commands/command.h"
#include "geometry/point.h"
#include "model/command_ids.h"
#include "platform/string_ids.h"

class CRCommandTable;
class CRPlaneMacroBas;
class CRTrussMacroBas;
class CRWallMacroBas;
class CVogDoc;

enum : UINT {
  IDS_GUIDE_PROMPT_POINT = IDS_PROMPT_START_POINT,
  IDS_GUIDE_PROMPT_ANGLE = IDS_PROMPT_NEXT_DIRECTION,
  IDS_GUIDE_PROMPT_HEIGHT = IDS_PROMPT_ROOF_HEIGHT,
  IDS_GUIDE_PROMPT_PNT_OR_HEIGHT = IDS_PROMPT_HEIGHT_POINT_OR_VALUE,
  ID_GUIDE_PREF_SHEET = ID_PROGRAM_PREFS,  // its menu text is the preference step's title
  kGuidePrefEndToCommand = 1631,           // the truss preferences' end that hands over to command 33114
};

// The preference sheets of the guide's first two steps: the program
// preference sheet (CRPrefSheet) and the truss preference sheet
// (CRTrussPref), each run in guide mode with its title; the answer is the
// sheet's end code (Next 1099, Back 1101, 1631, Cancel 2). Waits for the
// preference sheets: without them both steps are passed as with Next, and
// the guide goes on with the project's settings as they are.
class CRGuidePrefServices {
 public:
  static constexpr const char* kServiceName = "house guide <- preference sheets (CRPrefSheet, CRTrussPref)";
  virtual ~CRGuidePrefServices() = default;
  virtual int nRunPrefSheet(CVogDoc& doc, const CString& sTitle) = 0;
  virtual int nRunTrussPref(CVogDoc& doc, const CString& sTitle) = 0;
};

// True when the project has no walls, roof planes, planes, trusses or basic trusses.
bool bIsEmptyProject(CVogDoc& doc);

class CRCmdGuide : public CRCommand {
  DECLARE_DYNAMIC(CRCmdGuide)

 public:
  enum class EStep : short {
    kPrefs = 0,
    kTrussPrefs = 1,
    kWallMacro = 2,
    kPlaneMacro = 3,
    kTrussMacros = 4,
    kPoint = 5,
    kPointGiven = 6,
    kAngleGiven = 7,
    kHeightInput = 8,
    kHeightPoint = 9,
    kHeightGiven = 10,
    kTrusses = 11,
  };

  explicit CRCmdGuide(UINT nID);
  ~CRCmdGuide() override;

  void vOnEscape() override;
  void vOnReturn() override { vDo(); }
  void vDraw(CDC* pDC, CRDrawContext* pCtx) override;
  void vDo() override;
  void vOnMouseMove(UINT nFlags, CPoint point) override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override;
  CString sGetCoordText(const CGPoint& pnt, bool bThree) const override;

  // The steps.
  bool bSkipToWallMacro(CVogDoc* p);
  void vPrefStep();
  void vTrussPrefStep();
  void vWallMacroStep();
  void vPlaneMacroStep();
  void vSingleMacroStep(int nKind);
  void vFloorMacroStep();
  void vAreaMacroStep();
  void vRoofMacroStep();
  void vPlaceMacros();
  void vHeightStep();
  void vCreateTrusses();
  // Each truss macro linked to the one before it and built, in order.
  void vLinkTrussMacros();
  // Out-of-date macros lose their trusses and are built again; all hear the refresh is over.
  void vRefreshTrussMacros();
  // Recalculates with common short 151 held at 0.
  void vRecalcKeep151(int nKind);
  // The wall macro makes floor areas for the truss macros.
  bool bMakesFloorAreas() const;

  // Members, in order.
  std::unique_ptr<CRWallMacroBas> m_pWallMacro;
  std::unique_ptr<CRPlaneMacroBas> m_pPlaneMacro;
  std::vector<std::unique_ptr<CRTrussMacroBas>> m_TrussMacros;
  short m_nTrussStep = 0;
  double m_dAngle = 0.0;
  double m_dHeight = 0.0;
  CGPoint m_pntPlace;
  CGPoint m_pntPreview;
  CGPoint m_pntSavedInsert;
  bool m_bInfoPane = false;

 private:
  // One truss-macro guide step of the dialog kind at position s of n; the
  // chosen macro (may be none) is appended. Answers the end code.
  int nTrussMacroDialog(int nKind, short nStep, short nSteps, int nArea);
  void vDropLastTrussMacros(int nCount);
  void vTakeFloorAreas(bool bWalls);
  void vShowPreview(bool bShow);
  bool m_bPreviewShown = false;
  void vNext(EStep eStep);
  CVogDoc* pDoc() const;
};

void vAddGuideCommand(CRCommandTable& table);
