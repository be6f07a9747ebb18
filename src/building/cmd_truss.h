// CRCmdTruss places single trusses: the user chooses a type in the command
// bar's combo, may overwrite the proposed mark in the text field beside it and
// gives the truss line by two points; some kinds ask one more value (a height
// or a width). Each line becomes one truss (or one per gap between crossed
// floor beams), linked to the trusses it meets and added to the project.
// When the new truss crosses trusses of certain kinds the command asks in the
// command bar what becomes of them. Then the next truss.
//
// Four menu ids start it, each with its own list of types: roof trusses
// (32793), floor trusses (33346), infill (33027) and wall panels (33368).
#pragma once

#include <memory>
#include <vector>

#include "commands/command.h"
#include "commands/inputs.h"
#include "marks/truss_searches.h"
#include "platform/collections.h"
#include "platform/string_ids.h"

class CRCmdInfillPost;
class CRCommandTable;
class CRFormats;
class CRTruss;
class CVogDoc;

// Catalogue ids of the prompts and the choices of the crossed-truss question.
enum : UINT {
  IDS_TRUSS_PROMPT_START = IDS_PROMPT_FIRST_POINT,
  IDS_TRUSS_PROMPT_END = IDS_PROMPT_SECOND_POINT,
  IDS_TRUSS_PROMPT_HEIGHT = IDS_PROMPT_TRUSS_HEIGHT,
  IDS_TRUSS_PROMPT_HEIGHT_BEAM = IDS_PROMPT_BEAM_HEIGHT,
  IDS_TRUSS_PROMPT_WIDTH = IDS_PROMPT_SIZE,
  IDS_TRUSS_PROMPT_CROSSED = 64351,
  IDS_TRUSS_CROSSED_KEEP = 64361,
  IDS_TRUSS_CROSSED_ADJUST = 64362,
  IDS_TRUSS_CROSSED_SPLIT = 64363,
};

// The flat type indices a command's combo offers, in order.
void vGetOfferedTypes(const CRFormats& formats, UINT nID, std::vector<int>& out);
// The type group of the single-group commands: 9 for wall panels, else 5.
int nGetTypeGroupOfCmd(UINT nID);
// The slot in which a command keeps its last chosen type.
UINT nGetLastTypeSlot(UINT nID);

// The combo input of the crossed-truss question, which also remembers a
// click in the plan (the side of the adjustment).
class CRInpCombo2 : public CRInpCombo {
 public:
  using CRInpCombo::CRInpCombo;
  bool bOnLButtonUp(UINT nFlags, CPoint point) override;
  // The choice, and the point clicked in the plan (pntClick) when there was one.
  void vFillEvent(CRInputEvent& ev) const override;

  CGPoint m_pntClick;
  bool m_bClicked = false;
};

class CRCmdTruss : public CRCommand {
  DECLARE_DYNAMIC(CRCmdTruss)

 public:
  enum class EStep : short { kStart = 0, kFirst = 1, kSecond = 2, kHeight = 4, kCrossed = 5, kWidth = 6 };

  explicit CRCmdTruss(UINT nID);
  ~CRCmdTruss() override;

  // While the combo shows the infill-post type, the posts' own command takes
  // the steps, keys, mouse and drawing.
  void vOnEvent(const CRInputEvent& ev) override;
  void vOnMouseMove(UINT nFlags, CPoint point) override;
  void vOnEscape() override;
  void vOnReturn() override { vDo(); }
  void vOnTab(UINT nChar, UINT nRepeat, UINT nFlags) override;
  void vDraw(CDC* pDC, CRDrawContext* pCtx) override;
  void vDo() override;
  void vTerminate() override;
  // The option (the property sheet of each new truss) is offered only while
  // the truss property sheet is part of the program; greyed, it says why.
  bool bInUse(UINT nID) const override;
  UINT nGetMessageID(UINT nID) const override;
  void vOnComboSelect() override;
  bool bNeedsRefresh() override { return m_nStep != static_cast<short>(EStep::kCrossed); }
  void vRefresh() override;
  // While the crossed-truss question is open the new truss and the trusses
  // it crosses are held: undo waits for the answer, and none of them may be
  // deleted. An undo at any other time takes the last truss with it: the
  // command forgets it before the project is read anew.
  bool bAllowUndo() override;
  bool bMayDelete(CRObject* pObj) override;
  void vBeforeReload() override;
  void vAfterReload() override;

  // The chosen flat type index, -1 when none.
  int nGetBarComboType() const;
  // Chooses a type as the combo would (the tests and the macro replay).
  bool bSelectType(int nTypeIndex);
  CString sGetMarkText() const;
  void vSetMarkText(const CString& sMark);
  const std::vector<int>& OfferedTypes() const { return m_aTypes; }
  // Creates the trusses of the line (width -1: none).
  void vCreate(double dWidth);
  double dGetProposedHeight() const;
  // The infill-post command running inside this one, or null.
  CRCmdInfillPost* pGetInfillPost() const { return m_pInfillPost.get(); }

  // Members, in order.
  CGPoint m_pntStart;
  CGPoint m_pntEnd;
  CGPoint m_pntSavedInsert;
  double m_dHeight = 0;
  CObArray m_aCrossed;
  CRTruss* m_pLastTruss = nullptr;
  double m_dArrowAngle = 0;
  // How the trusses a new truss crosses are adjusted, asked once per command.
  int m_nAdjustState = 0;

  // The option: the property sheet opens for each new single truss.
  static int s_bEditNewTrusses;
  // Whether the option can be used: the truss property sheet is installed.
  static bool bCanEditNewTrusses();
  static int s_nLastWidthMain4;
  static int s_nLastWidthMain6;

 private:
  void vAddBarControls();
  void vRemoveBarControls();
  void vAfterLastTruss();
  void vDrawArrow();
  CVogDoc* pDoc() const;
  bool bInfillPostChosen() const;
  // Starts or ends the infill-post command as the chosen type asks.
  void vSyncInfillPost();

  std::unique_ptr<CRCmdInfillPost> m_pInfillPost;

  std::vector<int> m_aTypes;
  int m_nSel = -1;
  CString m_sMark;
  bool m_bArrowShown = false;
};

void vAddTrussCommands(CRCommandTable& table);
