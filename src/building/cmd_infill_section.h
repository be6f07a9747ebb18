// CRCmdInfillSection (33017) defines an infill section next to a truss: the
// user clicks a truss on the side where the section lies; the command finds
// the neighbouring truss on that side and offers, in the command bar's combo,
// either that neighbour or two points as the section's other limit. A click
// on another truss takes that truss at once. Each new section may open at
// once in the truss property sheet (the command's option, 32800); then the
// command asks for the next first truss.
//
// From the first truss's pick until the choice is made, undo is off, so a
// half-made section cannot be undone under the command's feet.
#pragma once

#include "commands/command.h"
#include "commands/inputs.h"
#include "platform/string_ids.h"

class CRCommandTable;
class CRInfillSection;
class CRTruss;
class CObArray;

enum : UINT {
  IDS_INFILL_SECTION_PROMPT_TRUSS = 64473,                     // click the truss beside the section
  IDS_INFILL_SECTION_PROMPT_OTHER = IDS_PROMPT_CLICK_TRUSS,    // click the other truss, or Enter
  IDS_INFILL_SECTION_PROMPT_FIRST = IDS_PROMPT_FIRST_POINT,    // the first point
  IDS_INFILL_SECTION_PROMPT_SECOND = IDS_PROMPT_SECOND_POINT,  // the second point
  IDS_INFILL_SECTION_CHOICE_COUNT = 64474,                     // how many choices the combo offers
  IDS_INFILL_SECTION_CHOICE_FIRST = 64475,                     // the first choice; the others follow
};

// Lets Tab reach the running command while the wrapped input runs; every other
// character goes to the input.
class CRInpTabbed : public CRInputDecorator {
 public:
  explicit CRInpTabbed(CRInput* pInput) : CRInputDecorator(pInput) {}
  void vOnChar(UINT nChar, UINT nRepeat, UINT nFlags) override;
};

class CRCmdInfillSection : public CRCommand {
  DECLARE_DYNAMIC(CRCmdInfillSection)

 public:
  enum class EStep : short { kStart = 0, kTruss = 1, kChoice = 2, kPoints = 3, kFirstPnt = 4, kSecondPnt = 5 };
  // The combo's choices: the neighbour found, or two points.
  enum EChoice : int { kChoiceNeighbour = 0, kChoicePoints = 1 };

  explicit CRCmdInfillSection(UINT nID);

  void vOnEscape() override;
  void vOnReturn() override;
  void vStepBack() override;
  void vOnTab(UINT nChar, UINT nRepeat, UINT nFlags) override;
  void vDraw(CDC* pDC, CRDrawContext* pCtx) override;
  void vDrawBand() override;
  void vDo() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override;
  void vRestart() override;

  // The truss beyond the first one on the clicked side: the nearest whose
  // segment the line from the click across the first truss meets ahead of
  // the click; none leaves m_pTruss2 empty.
  void vFindNeighbour();
  // The choice the combo shows (or would show without a command bar).
  int nGetChoice() const;
  void vSetChoice(int nChoice);

  CRTruss* m_pTruss1 = nullptr;
  CRTruss* m_pTruss2 = nullptr;
  CGPoint m_pntClick;
  CGPoint m_pnt1;
  CGPoint m_pnt2;

  // Open the property sheet on each new section; for the whole program run.
  static int s_bOpenSheet;

 private:
  void vDrawTrusses(short nMode) const;
  void vAskOther();
  void vShowChoice(int nSelect);
  void vHideChoice();
  void vCreateSection();
  // The truss at a clicked point, or none.
  CRTruss* pTrussAt(const CGPoint& pnt) const;

  bool m_bChoiceShown = false;
  int m_nChoice = kChoiceNeighbour;
};

void vAddInfillSectionCommand(CRCommandTable& table);
